/*
 * Turns key presses, pointer strokes and typed characters into edits of a course held in memory.
 * press() hands each input to the handler of the current mode, and whatever needs a file or a play
 * goes back to the caller as a Request. After a Save request the caller reports through saved(),
 * which alone takes over the new path and marks the history as saved. Edits become steps in the
 * history, and each one calls changed(), which arms the autosave that tick() asks for later.
 */
#include "Editor.h"

#include <algorithm>
#include <utility>

#include "CourseFile.h"
#include "CourseName.h"
#include "Rules.h"

namespace editor {

namespace {

// Cells lie row after row: with a width of 20, column 3 of row 2 is cell 43. The row is widened
// before multiplying so that the product is not worked out as an int.
std::size_t cellAt(const vorn::MapContents& map, int column, int row) {
    return static_cast<std::size_t>(row) * map.width + column;
}

// When high is below low, the result is low.
int clamp(int value, int low, int high) { return std::max(low, std::min(value, high)); }

}  // namespace

// Cuts rows off the top so that the given row comes to where the craft flies. If the craft were 5
// cells down, row 12 would cut the first 7 rows, while row 3 would cut none, as there is nothing
// above the course to add.
vorn::MapContents courseFrom(const vorn::MapContents& course, int row) {
    const int first = clamp(row - rules::kCraftY / rules::kCell, 0, course.height);
    vorn::MapContents part = course;
    part.height = course.height - first;
    part.cells.erase(part.cells.begin(), part.cells.begin() + cellAt(course, 0, first));
    return part;
}

Editor::Editor(Setup setup)
    : map(std::move(setup.course)),
      file(std::move(setup.path)),
      folder(std::move(setup.coursesFolder)),
      taken(std::move(setup.taken)),
      viewColumns(std::max(1, setup.viewColumns)),
      viewRows(std::max(1, setup.viewRows)) {
    // Calling an empty std::function throws, so without a test from the caller every name counts
    // as free.
    if (!taken) taken = [](const std::string&) { return false; };
}

Request Editor::press(Input input) {
    // A message lasts until the next press, unless that press sets one of its own.
    note.clear();
    switch (current) {
        case Mode::Editing:
            return pressEditing(input);
        case Mode::AskLeave:
            return pressAskLeave(input);
        case Mode::Naming:
            return pressNaming(input);
        case Mode::Recover:
            return pressRecover(input);
        case Mode::Done:
            break;
    }
    return Request();
}

Request Editor::pressEditing(Input input) {
    if (moveCursor(input)) return Request();
    // Moving the cursor goes on with a stroke, but any other input ends it first. Undo relies on
    // this: the stroke is in the history before undo looks there, and the cursor move that follows
    // paints nothing.
    endStroke();
    switch (input) {
        case Input::NextTile:
            chosen = (chosen + 1) % kTiles;
            break;
        case Input::PreviousTile:
            // kTiles is added before the remainder is taken, as -1 % kTiles would be negative when
            // chosen is 0.
            chosen = (chosen + kTiles - 1) % kTiles;
            break;
        case Input::Clear:
            clearCell();
            break;
        case Input::Undo:
            undo();
            break;
        case Input::Redo:
            redo();
            break;
        case Input::InsertRow:
            insertRow();
            break;
        case Input::RemoveRow:
            removeRow();
            break;
        case Input::Save:
            return save(false);
        case Input::TestPlay: {
            Request play{Request::Kind::TestPlay};
            play.row = row;
            return play;
        }
        case Input::ToggleRoute:
            showRoute = !showRoute;
            break;
        case Input::Escape:
        case Input::Close:
            if (!unsaved()) return leave();
            current = Mode::AskLeave;
            break;
        default:
            break;
    }
    return Request();
}

// Y saves and leaves, N leaves without saving, Escape goes on editing.
Request Editor::pressAskLeave(Input input) {
    switch (input) {
        case Input::Yes:
            // Set before save(), which changes the mode to Naming when the course has no file yet;
            // the wish to leave is then kept until the named save succeeds.
            current = Mode::Editing;
            return save(true);
        case Input::No:
            return leave();
        case Input::Escape:
            current = Mode::Editing;
            break;
        default:
            break;
    }
    return Request();
}

Request Editor::pressNaming(Input input) {
    switch (input) {
        case Input::Enter:
            return saveNamed();
        case Input::Backspace:
            if (!typed.empty()) typed.pop_back();
            break;
        case Input::Escape:
            // The typed name is kept, so the next save of an unnamed course starts from it.
            current = Mode::Editing;
            leaveAfterSave = false;
            break;
        default:
            break;
    }
    return Request();
}

Request Editor::pressRecover(Input input) {
    switch (input) {
        case Input::Yes: {
            // Recovery is a step holding both whole maps, so undo can bring back the course as it
            // was opened.
            Step replace = stepHere(Step::Kind::Replace);
            replace.before = map;
            replace.after = recovered;
            history.apply(std::move(replace), map);
            // The recovered course may be smaller, so the cursor is brought back inside it.
            moveTo(column, row);
            changed();
            current = Mode::Editing;
            note = "Recovered the changes from " + recoveredFrom + ".";
            return Request();
        }
        case Input::No:
            current = Mode::Editing;
            return Request{Request::Kind::DropAutosave};
        case Input::Escape:
            // Asked again the next time the course is opened.
            current = Mode::Editing;
            break;
        default:
            break;
    }
    return Request();
}

void Editor::type(char c) {
    note.clear();
    if (current != Mode::Naming) return;
    // The name is checked with the new character in place, so typed is at all times either empty
    // or a valid name.
    const std::string fault = nameFault(typed + c);
    if (!fault.empty()) {
        note = fault;
        return;
    }
    typed += c;
}

Request Editor::leave() {
    endStroke();
    current = Mode::Done;
    return Request{Request::Kind::Leave};
}

Request Editor::save(bool thenLeave) {
    leaveAfterSave = thenLeave;
    if (file.empty()) {
        current = Mode::Naming;
        return Request();
    }
    // The path is only noted here; file changes in saved(), once the write has worked.
    savingTo = file;
    Request request{Request::Kind::Save};
    request.path = file;
    return request;
}

Request Editor::saveNamed() {
    const std::string fault = nameFault(typed);
    if (!fault.empty()) {
        note = fault;
        return Request();
    }
    // Enter on an empty name is caught above. A name already taken leaves the mode at Naming, so
    // the player can correct it.
    const std::string path = coursePath(folder, typed);
    if (taken(path)) {
        note = "There is a course called " + typed + " already: choose another name.";
        return Request();
    }
    current = Mode::Editing;
    savingTo = path;
    Request request{Request::Kind::Save};
    request.path = path;
    return request;
}

Request Editor::saved(bool ok, const std::string& message) {
    note = message;
    // A failed save cancels leaving and keeps file as it was, so the changes stay open in the
    // editor and an unnamed course is asked for its name again.
    if (!ok) {
        leaveAfterSave = false;
        return Request();
    }
    file = savingTo;
    history.markSaved();
    autosaveWanted = false;
    autosaveClockRuns = false;
    if (leaveAfterSave) return leave();
    return Request();
}

void Editor::offerRecovery(const vorn::MapContents& autosaved, const std::string& when) {
    recovered = autosaved;
    recoveredFrom = when;
    current = Mode::Recover;
}

// The clock starts at the first tick after a change, and further changes do not restart it, so
// steady editing cannot put the autosave off for ever. nowMs must not run backwards: the unsigned
// difference would wrap to a huge value and end the wait at once.
Request Editor::tick(std::uint64_t nowMs) {
    if (!autosaveWanted) return Request();
    if (!autosaveClockRuns) {
        autosaveClockRuns = true;
        autosaveFromMs = nowMs;
    }
    if (nowMs - autosaveFromMs < kAutosaveMs) return Request();
    autosaveWanted = false;
    autosaveClockRuns = false;
    // Undone back to the course as saved: an autosave would only offer it again.
    return Request{unsaved() ? Request::Kind::Autosave : Request::Kind::DropAutosave};
}

// The arrows move a cell, Page Up and Page Down a screen of rows.
bool Editor::moveCursor(Input input) {
    switch (input) {
        case Input::Up:
            moveTo(column, row - 1);
            return true;
        case Input::Down:
            moveTo(column, row + 1);
            return true;
        case Input::Left:
            moveTo(column - 1, row);
            return true;
        case Input::Right:
            moveTo(column + 1, row);
            return true;
        case Input::PageUp:
            // The view moves as far as the cursor, which so keeps its place on the screen: with 15
            // rows in view, top 20 and row 25 become 5 and 10. follow() then corrects a top
            // outside the course.
            top -= viewRows;
            moveTo(column, row - viewRows);
            return true;
        case Input::PageDown:
            top += viewRows;
            moveTo(column, row + viewRows);
            return true;
        default:
            return false;
    }
}

void Editor::moveTo(int newColumn, int newRow) {
    column = clamp(newColumn, 0, map.width - 1);
    row = clamp(newRow, 0, map.height - 1);
    follow();
    // During a stroke every move paints the cell arrived at, whether it came from the keys, the
    // pointer or scrolling. Cells jumped over are not painted.
    if (inStroke) paintHere();
}

// The view keeps the cursor inside it, and itself inside the course.
void Editor::follow() {
    // The view shifts by the least that shows the cursor: with 15 rows in view from top 0, row 15
    // makes top 1. A course smaller than the view stays at 0.
    if (column < left) left = column;
    if (column >= left + viewColumns) left = column - viewColumns + 1;
    if (row < top) top = row;
    if (row >= top + viewRows) top = row - viewRows + 1;
    left = clamp(left, 0, std::max(0, map.width - viewColumns));
    top = clamp(top, 0, std::max(0, map.height - viewRows));
}

void Editor::pointAt(int newColumn, int newRow) {
    if (current != Mode::Editing) return;
    // A pointer resting on the same cell does nothing, so the view does not jump back to the
    // cursor.
    if (newColumn == column && newRow == row) return;
    moveTo(newColumn, newRow);
}

void Editor::scroll(int rows) {
    if (current != Mode::Editing) return;
    top = clamp(top + rows, 0, std::max(0, map.height - viewRows));
    // The cursor is pushed along by the edge of the view. Left outside, it would make follow()
    // undo the scroll.
    moveTo(column, clamp(row, top, top + viewRows - 1));
}

void Editor::chooseTile(int tile) {
    if (current == Mode::Editing && tile >= 0 && tile < kTiles) chosen = tile;
}

Step Editor::stepHere(Step::Kind kind) const {
    Step step;
    step.kind = kind;
    step.cursorColumn = column;
    step.cursorRow = row;
    return step;
}

void Editor::strokeDown(bool clearing) {
    // A second press during a stroke is ignored, so the stroke goes on painting or clearing as it
    // began.
    if (current != Mode::Editing || inStroke) return;
    note.clear();
    inStroke = true;
    strokeClears = clearing;
    // The step keeps the cursor's place at the start of the stroke, where undo and redo return it.
    stroke = stepHere(Step::Kind::Cells);
    paintHere();
}

void Editor::strokeUp() { endStroke(); }

void Editor::endStroke() {
    if (!inStroke) return;
    inStroke = false;
    // Recorded and not applied, since paintHere() has already changed the map cell by cell. The
    // whole stroke is thus one step to undo.
    history.record(std::move(stroke));
    stroke = Step();
}

void Editor::paintHere() {
    const std::uint8_t tile = static_cast<std::uint8_t>(strokeClears ? kOpenGround : chosen);
    std::uint8_t& cell = map.cells[cellAt(map, column, row)];
    // A cell that already holds the tile adds nothing to the step and does not arm the autosave.
    if (cell == tile) return;
    // cell refers into the map, so its old value must be noted before it is overwritten.
    stroke.cells.push_back({column, row, cell, tile});
    cell = tile;
    changed();
}

void Editor::clearCell() {
    Step step = stepHere(Step::Kind::Cells);
    const std::uint8_t cell = map.cells[cellAt(map, column, row)];
    // Clearing open ground leaves no step behind, so undo never seems to do nothing because of it.
    if (cell == kOpenGround) return;
    step.cells.push_back({column, row, cell, static_cast<std::uint8_t>(kOpenGround)});
    history.apply(std::move(step), map);
    changed();
}

void Editor::undo() {
    const Step* step = nullptr;
    if (!history.undo(map, &step)) {
        note = "Nothing to undo.";
        return;
    }
    // The step may have changed the number of rows, so moveTo() also fits the cursor to the course
    // as it now is.
    moveTo(step->cursorColumn, step->cursorRow);
    changed();
}

void Editor::redo() {
    const Step* step = nullptr;
    if (!history.redo(map, &step)) {
        note = "Nothing to redo.";
        return;
    }
    moveTo(step->cursorColumn, step->cursorRow);
    changed();
}

void Editor::insertRow() {
    if (map.height >= kMaxRows) {
        note = "A course has at most " + std::to_string(kMaxRows) + " rows.";
        return;
    }
    Step step = stepHere(Step::Kind::InsertRow);
    step.row = row;
    step.rowCells.assign(static_cast<std::size_t>(map.width), kOpenGround);
    history.apply(std::move(step), map);
    // The course only grew, so the cursor is still inside it and just the view needs fitting.
    follow();
    changed();
}

void Editor::removeRow() {
    if (map.height <= kMinRows) {
        note = "A course has at least " + std::to_string(kMinRows) + " rows.";
        return;
    }
    Step step = stepHere(Step::Kind::RemoveRow);
    step.row = row;
    const auto first = map.cells.begin() + cellAt(map, 0, row);
    // The removed tiles go into the step before the row is gone, as undo has nowhere else to get
    // them from.
    step.rowCells.assign(first, first + map.width);
    history.apply(std::move(step), map);
    // Removing the last row leaves the cursor below the course: row 59 of 60 moves up to 58.
    moveTo(column, row);
    changed();
}

// Undo and redo count as changes too; tick() later finds out whether the course really differs
// from the saved one.
void Editor::changed() {
    changes += 1;
    autosaveWanted = true;
}

}  // namespace editor
