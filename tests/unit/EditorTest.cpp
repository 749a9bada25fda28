// The course editor's state machine, driven by events alone: the cursor and
// the view, the palette, strokes and their undo, rows, unsaved changes, the
// questions before leaving and on naming, recovery and the autosave's clock.
#include <gtest/gtest.h>

#include <set>

#include "CourseFile.h"
#include "Editor.h"

using editor::Editor;
using editor::Input;
using editor::Mode;
using editor::Request;

namespace {

// Marks the recovered course below. It differs from 95, the tile that a new editor paints with, so
// it can't be mistaken for a stroke.
const int kWall = 97;

// An empty course: the cells lie row after row in one vector, columns times rows of them, all 0.
// The cast widens the product before it is taken.
vorn::MapContents openCourse(int columns, int rows) {
    vorn::MapContents course;
    course.width = columns;
    course.height = rows;
    course.sheetName = "tiles.bmp";
    course.cells.assign(static_cast<std::size_t>(columns) * rows, 0);
    return course;
}

// Uses the width of the course as it is now, and stays right after rows are inserted or removed.
// There is no bounds check, so the caller must ask for a cell on the course.
int cell(const Editor& e, int column, int row) {
    return e.course().cells[static_cast<std::size_t>(row) * e.course().width + column];
}

// GoogleTest builds a new fixture for each test, so each starts with an unchanged course of 20 by
// 40 that already has a path. files is declared before editor because members are initialised in
// that order and the editor's setup refers to files.
struct EditorFixture : ::testing::Test {
    std::set<std::string> files = {"/courses/taken.map"};
    Editor editor{setup(openCourse(20, 40), "/courses/mine.map")};

    editor::Setup setup(vorn::MapContents course, const std::string& path) {
        editor::Setup s;
        s.course = std::move(course);
        s.path = path;
        s.coursesFolder = "/courses";
        // Captures the fixture and not a copy of the set, so an editor made from this setup must
        // not outlive the fixture.
        s.taken = [this](const std::string& p) { return files.count(p) > 0; };
        return s;
    }
    // Returns the request of the last press; those of the earlier ones are dropped.
    Request pressAll(Editor& e, std::initializer_list<Input> inputs) {
        Request last;
        for (Input input : inputs) last = e.press(input);
        return last;
    }
    // One whole stroke on one cell, and so one step of undo if it changes the cell. The cursor is
    // left there, which later presses in the tests rely on.
    void paintAt(Editor& e, int column, int row) {
        e.pointAt(column, row);
        e.strokeDown(false);
        e.strokeUp();
    }
};

}  // namespace

TEST_F(EditorFixture, TheViewFollowsTheCursorAndStaysOnTheCourse) {
    EXPECT_EQ(editor.cursorColumn(), 0);
    EXPECT_EQ(editor.cursorRow(), 0);
    pressAll(editor, {Input::Up, Input::Left});
    EXPECT_EQ(editor.cursorColumn(), 0);
    EXPECT_EQ(editor.cursorRow(), 0);
    // The view is 16 columns wide. With the cursor on column 16 it must show columns 1 to 16, so
    // it moves by just one column.
    for (int i = 0; i < 16; ++i) editor.press(Input::Right);
    EXPECT_EQ(editor.cursorColumn(), 16);
    EXPECT_EQ(editor.leftColumn(), 1);
    // Ten more steps would reach column 26; the cursor stops at 19, the last one.
    for (int i = 0; i < 10; ++i) editor.press(Input::Right);
    EXPECT_EQ(editor.cursorColumn(), 19);
    EXPECT_EQ(editor.leftColumn(), 4);  // the last 16 of 20 columns
    // The view is 14 rows high: row 14 comes into sight as the last of rows 1 to 14.
    for (int i = 0; i < 14; ++i) editor.press(Input::Down);
    EXPECT_EQ(editor.topRow(), 1);

    // A page is 14 rows and moves the cursor and the view together: 14 to 28 and 1 to 15. The next
    // would reach row 42 and is held at 39.
    editor.press(Input::PageDown);
    EXPECT_EQ(editor.cursorRow(), 28);
    EXPECT_EQ(editor.topRow(), 15);
    editor.press(Input::PageDown);
    EXPECT_EQ(editor.cursorRow(), 39);
    EXPECT_EQ(editor.topRow(), 26);  // the last 14 of 40 rows
    // Row 25 is just one row above the view. Merely following the cursor would give a top row of
    // 25; 12 shows that the view goes back a whole page as well, from 26.
    editor.press(Input::PageUp);
    EXPECT_EQ(editor.cursorRow(), 25);
    EXPECT_EQ(editor.topRow(), 12);
}

TEST_F(EditorFixture, ThePaletteStartsOnTheFirstSolidTileAndWraps) {
    EXPECT_EQ(editor.tile(), 95);
    // The tiles run from 0 to 99, so four steps from 95 reach the last and the fifth wraps to 0.
    pressAll(editor, {Input::NextTile, Input::NextTile, Input::NextTile, Input::NextTile});
    EXPECT_EQ(editor.tile(), 99);
    editor.press(Input::NextTile);
    EXPECT_EQ(editor.tile(), 0);
    editor.press(Input::PreviousTile);
    EXPECT_EQ(editor.tile(), 99);
    editor.chooseTile(12);
    EXPECT_EQ(editor.tile(), 12);
    // A number off the palette is ignored: it is neither wrapped nor held at the nearest tile, and
    // 12 stays chosen.
    editor.chooseTile(100);
    editor.chooseTile(-1);
    EXPECT_EQ(editor.tile(), 12);
}

// Space held while the cursor moves paints a line, and one undo takes the
// whole line back and the cursor to where it began.
TEST_F(EditorFixture, AHeldStrokeIsOneStepOfUndo) {
    editor.pointAt(4, 10);
    // The cell under the cursor is painted too, so five moves from column 4 give six cells, 4 to
    // 9, and column 10 stays open.
    editor.strokeDown(false);
    for (int i = 0; i < 5; ++i) editor.press(Input::Right);
    editor.strokeUp();
    for (int c = 4; c <= 9; ++c) EXPECT_EQ(cell(editor, c, 10), 95) << c;
    EXPECT_EQ(cell(editor, 10, 10), 0);
    EXPECT_TRUE(editor.unsaved());

    editor.press(Input::Undo);
    for (int c = 4; c <= 9; ++c) EXPECT_EQ(cell(editor, c, 10), 0) << c;
    EXPECT_EQ(editor.cursorColumn(), 4);
    EXPECT_FALSE(editor.unsaved());
    editor.press(Input::Redo);
    for (int c = 4; c <= 9; ++c) EXPECT_EQ(cell(editor, c, 10), 95) << c;
    editor.press(Input::Redo);
    EXPECT_EQ(editor.message(), "Nothing to redo.");
}

TEST_F(EditorFixture, ClearingByKeyAndByTheRightButton) {
    paintAt(editor, 5, 5);
    paintAt(editor, 6, 5);
    paintAt(editor, 7, 5);
    editor.pointAt(5, 5);
    editor.press(Input::Clear);
    EXPECT_EQ(cell(editor, 5, 5), editor::kOpenGround);
    // The stroke begins on a cell that is cleared already and changes just the two after it. Its
    // undo must therefore leave 5, 5 cleared: that belongs to the step before.
    editor.strokeDown(true);
    editor.pointAt(6, 5);
    editor.pointAt(7, 5);
    editor.strokeUp();
    EXPECT_EQ(cell(editor, 6, 5), editor::kOpenGround);
    EXPECT_EQ(cell(editor, 7, 5), editor::kOpenGround);
    editor.press(Input::Undo);  // the right-button stroke, whole
    EXPECT_EQ(cell(editor, 6, 5), 95);
    EXPECT_EQ(cell(editor, 7, 5), 95);
    EXPECT_EQ(cell(editor, 5, 5), editor::kOpenGround);
}

// A stroke that changes nothing (the tile is there already) is no step: the
// undo after it takes back the change before it.
TEST_F(EditorFixture, StrokesThatChangeNothingAreNoSteps) {
    paintAt(editor, 3, 3);
    // Taken after the first stroke. Of the three actions that follow, the first Clear alone
    // changes a cell, so the revision rises by one.
    const int revision = editor.revision();
    paintAt(editor, 3, 3);
    editor.press(Input::Clear);  // moves nothing: the cell at 3, 3 is cleared
    editor.press(Input::Clear);  // open ground already
    EXPECT_EQ(editor.revision(), revision + 1);
    // Two steps are on record: the first undo takes back the Clear, the second the stroke, and the
    // third finds nothing.
    editor.press(Input::Undo);
    EXPECT_EQ(cell(editor, 3, 3), 95);
    editor.press(Input::Undo);
    EXPECT_EQ(cell(editor, 3, 3), 0);
    editor.press(Input::Undo);
    EXPECT_EQ(editor.message(), "Nothing to undo.");
}

TEST_F(EditorFixture, UndoReachesFiveHundredStepsBackAndANewChangeDropsTheRedos) {
    // 360 cells painted once, then 240 of them again with another tile.
    for (int i = 0; i < 600; ++i) {
        editor.chooseTile(i < 360 ? 95 : 96);
        // Twelve strokes fill columns 4 to 15 of a row, and 360 fill rows 8 to 37. Strokes 360 to
        // 599 go over rows 8 to 27 again with tile 96, so all 600 change a cell and count as
        // steps.
        paintAt(editor, 4 + i % 12, 8 + (i / 12) % 30);
    }
    int undone = 0;
    // An undo that finds nothing is known by its message, which ends the loop; an undo that works
    // leaves the message empty.
    while (editor.press(Input::Undo).kind == Request::Kind::None && editor.message().empty()) {
        ++undone;
    }
    EXPECT_EQ(undone, editor::History::kMaxSteps);
    // The 100 oldest strokes stay: they can no longer be undone.
    EXPECT_EQ(cell(editor, 4, 8), 95);
    // Stroke 100 is the oldest one undone. It lay at column 4 + 4 = 8 and row 8 + 8 = 16, which is
    // open again.
    EXPECT_EQ(cell(editor, 4 + 100 % 12, 8 + 100 / 12), 0);

    // One step is redone, which leaves 499 to redo. The stroke at 19, 39 lies outside the painted
    // block and so is a real change, which drops them all.
    editor.press(Input::Redo);
    paintAt(editor, 19, 39);
    editor.press(Input::Redo);
    EXPECT_EQ(editor.message(), "Nothing to redo.");
}

TEST_F(EditorFixture, RowsGoInAtTheCursorAndComeOutWithinTheirBounds) {
    paintAt(editor, 4, 10);
    editor.pointAt(7, 10);
    // The new row takes the cursor's place and the rows from 10 on move down by one, over their
    // whole width: the painted cell goes from row 10 to row 11 although the cursor is on column 7.
    editor.press(Input::InsertRow);
    EXPECT_EQ(editor.course().height, 41);
    EXPECT_EQ(cell(editor, 4, 10), 0);
    EXPECT_EQ(cell(editor, 4, 11), 95);
    // Down brings the cursor to row 11, so the row removed is the painted one. Undo has to bring
    // back its cells as well as the height.
    editor.press(Input::Down);
    editor.press(Input::RemoveRow);
    EXPECT_EQ(editor.course().height, 40);
    EXPECT_EQ(cell(editor, 4, 11), 0);
    editor.press(Input::Undo);
    EXPECT_EQ(editor.course().height, 41);
    EXPECT_EQ(cell(editor, 4, 11), 95);
    editor.press(Input::Undo);
    EXPECT_EQ(editor.course().height, 40);
    EXPECT_EQ(cell(editor, 4, 10), 95);

    // At either bound the press is refused with a message, and the height stays. The refused
    // insertion is also no change to save.
    Editor shortest(setup(openCourse(20, 12), "/courses/short.map"));
    shortest.press(Input::RemoveRow);
    EXPECT_EQ(shortest.course().height, 12);
    EXPECT_EQ(shortest.message(), "A course has at least 12 rows.");
    Editor longest(setup(openCourse(20, 255), "/courses/long.map"));
    longest.press(Input::InsertRow);
    EXPECT_EQ(longest.course().height, 255);
    EXPECT_EQ(longest.message(), "A course has at most 255 rows.");
    EXPECT_FALSE(longest.unsaved());
}

// The last row removed: the cursor stays on the course.
TEST_F(EditorFixture, RemovingTheLastRowKeepsTheCursorOnTheCourse) {
    // Row 39 no longer exists once the height is 39, so the cursor moves up to 38.
    editor.pointAt(0, 39);
    editor.press(Input::RemoveRow);
    EXPECT_EQ(editor.cursorRow(), 38);
    editor.press(Input::Undo);
    EXPECT_EQ(editor.course().height, 40);
}

TEST_F(EditorFixture, LeavingAsksOnlyWithUnsavedChanges) {
    {
        Editor untouched(setup(openCourse(20, 40), "/courses/a.map"));
        EXPECT_EQ(untouched.press(Input::Escape).kind, Request::Kind::Leave);
        EXPECT_EQ(untouched.mode(), Mode::Done);
        // Once done, the editor takes no more input: Undo asks for nothing.
        EXPECT_EQ(untouched.press(Input::Undo).kind, Request::Kind::None);
    }
    paintAt(editor, 4, 10);
    EXPECT_EQ(editor.press(Input::Escape).kind, Request::Kind::None);
    EXPECT_EQ(editor.mode(), Mode::AskLeave);
    editor.press(Input::Escape);  // stays
    EXPECT_EQ(editor.mode(), Mode::Editing);
    EXPECT_EQ(cell(editor, 4, 10), 95);

    // Closing the window asks the same question as Escape does.
    editor.press(Input::Close);
    EXPECT_EQ(editor.mode(), Mode::AskLeave);
    // The editor writes no file itself: it hands out a request with the path, and the caller must
    // report the outcome through saved() before the editor leaves or stays.
    const Request save = editor.press(Input::Yes);
    ASSERT_EQ(save.kind, Request::Kind::Save);
    EXPECT_EQ(save.path, "/courses/mine.map");
    // A save that failed stays, with why.
    EXPECT_EQ(editor.saved(false, "cannot save: disk full").kind, Request::Kind::None);
    EXPECT_EQ(editor.mode(), Mode::Editing);
    EXPECT_EQ(editor.message(), "cannot save: disk full");
    EXPECT_TRUE(editor.unsaved());

    // The failed save called off the leaving, so it has to be asked for again. This time
    // saved(true) answers with Leave.
    editor.press(Input::Escape);
    editor.press(Input::Yes);
    EXPECT_EQ(editor.saved(true, "Saved.").kind, Request::Kind::Leave);
    EXPECT_FALSE(editor.unsaved());
}

TEST_F(EditorFixture, NoLeavesWithoutSaving) {
    paintAt(editor, 4, 10);
    editor.press(Input::Escape);
    // Leave comes at once, with no Save request before it.
    EXPECT_EQ(editor.press(Input::No).kind, Request::Kind::Leave);
    EXPECT_EQ(editor.mode(), Mode::Done);
}

TEST_F(EditorFixture, SavedIsWhatTheHistorySaysNotWhetherAnythingHappened) {
    paintAt(editor, 4, 10);
    paintAt(editor, 5, 10);
    ASSERT_EQ(editor.press(Input::Save).kind, Request::Kind::Save);
    // Marks the present point of the history, two strokes in, as the saved one. Undo moves away
    // from it and Redo comes back to it, so unsaved() goes on and off with them.
    editor.saved(true, "Saved mine.");
    EXPECT_FALSE(editor.unsaved());
    editor.press(Input::Undo);
    EXPECT_TRUE(editor.unsaved());
    editor.press(Input::Redo);
    EXPECT_FALSE(editor.unsaved());
    editor.press(Input::Undo);
    // The new stroke drops the redo that led to the saved course. The undo after it gives the
    // course with one stroke, which was never saved.
    paintAt(editor, 9, 9);  // a new branch: the saved course is out of reach
    editor.press(Input::Undo);
    EXPECT_TRUE(editor.unsaved());
}

TEST_F(EditorFixture, ANewCourseIsNamedAtItsFirstSave) {
    // An empty path makes the course one without a name, so Save opens the naming question and
    // gives no request yet.
    Editor fresh(setup(editor::newCourse(), ""));
    EXPECT_EQ(fresh.course().width, 20);
    EXPECT_EQ(fresh.course().height, 60);
    EXPECT_EQ(fresh.press(Input::Save).kind, Request::Kind::None);
    ASSERT_EQ(fresh.mode(), Mode::Naming);
    EXPECT_EQ(fresh.press(Input::Enter).kind, Request::Kind::None);
    EXPECT_EQ(fresh.message(), "A course needs a name.");
    // With the folder before it and .map after it, this becomes /courses/taken.map, the one file
    // that the fixture lists.
    for (char c : std::string("taken")) fresh.type(c);
    EXPECT_EQ(fresh.press(Input::Enter).kind, Request::Kind::None);
    EXPECT_EQ(fresh.message(), "There is a course called taken already: choose another name.");
    EXPECT_EQ(fresh.mode(), Mode::Naming);

    // The space, the slash and the dot are refused and add nothing, so Backspace takes the n of
    // taken. The name is then take, and _2-b makes it take_2-b.
    fresh.type(' ');
    EXPECT_EQ(fresh.message(), "A name may hold only letters, digits, - and _.");
    fresh.type('/');
    fresh.type('.');
    fresh.press(Input::Backspace);
    for (char c : std::string("_2-b")) fresh.type(c);
    EXPECT_EQ(fresh.name(), "take_2-b");
    // Eight characters are there already: 23 more fill the name to 31 and the other 17 are
    // refused.
    for (int i = 0; i < 40; ++i) fresh.type('x');
    EXPECT_EQ(fresh.name().size(), 31u);
    EXPECT_EQ(fresh.message(), "A name has at most 31 characters.");

    fresh.press(Input::Escape);
    EXPECT_EQ(fresh.mode(), Mode::Editing);
    fresh.press(Input::Save);
    EXPECT_EQ(fresh.name().size(), 31u);  // what was typed waits
    // 31 less 24 leaves the first seven characters, take_2-.
    for (int i = 0; i < 24; ++i) fresh.press(Input::Backspace);
    const Request save = fresh.press(Input::Enter);
    ASSERT_EQ(save.kind, Request::Kind::Save);
    EXPECT_EQ(save.path, "/courses/take_2-.map");
    fresh.saved(true, "Saved take_2-.");
    EXPECT_EQ(fresh.path(), "/courses/take_2-.map");
    // The course has its path now, so a second Save asks for no name.
    EXPECT_EQ(fresh.press(Input::Save).path, "/courses/take_2-.map");
}

TEST_F(EditorFixture, LeavingANewCourseWithChangesAsksItsNameThenLeaves) {
    Editor fresh(setup(editor::newCourse(), ""));
    paintAt(fresh, 4, 10);
    fresh.press(Input::Escape);
    // The wish to leave has to outlast the naming: Yes leads to the question for a name, Enter to
    // the Save request, and the successful save to Leave.
    EXPECT_EQ(fresh.press(Input::Yes).kind, Request::Kind::None);
    ASSERT_EQ(fresh.mode(), Mode::Naming);
    fresh.type('n');
    ASSERT_EQ(fresh.press(Input::Enter).kind, Request::Kind::Save);
    EXPECT_EQ(fresh.saved(true, "Saved n.").kind, Request::Kind::Leave);
}

TEST_F(EditorFixture, ARecoveryIsOneStepOverTheCourseAsSaved) {
    vorn::MapContents autosaved = openCourse(20, 45);
    // The last of the 45 rows, which the course of 40 rows doesn't have, so finding the wall there
    // proves that the whole autosaved course was taken over.
    autosaved.cells[static_cast<std::size_t>(44) * 20 + 3] = kWall;
    editor.pointAt(5, 39);
    editor.offerRecovery(autosaved, "14:05");
    EXPECT_EQ(editor.mode(), Mode::Recover);
    EXPECT_EQ(editor.recoveryTime(), "14:05");
    paintAt(editor, 1, 1);  // nothing is edited while the question stands
    EXPECT_EQ(cell(editor, 1, 1), 0);
    // The recovered course replaces the open one as a single step, height included. One undo gives
    // back the 40 rows, and the course counts as saved again.
    editor.press(Input::Yes);
    EXPECT_EQ(editor.mode(), Mode::Editing);
    EXPECT_EQ(editor.course().height, 45);
    EXPECT_EQ(cell(editor, 3, 44), kWall);
    EXPECT_TRUE(editor.unsaved());
    EXPECT_EQ(editor.message(), "Recovered the changes from 14:05.");
    editor.press(Input::Undo);
    EXPECT_EQ(editor.course().height, 40);
    EXPECT_FALSE(editor.unsaved());

    editor.offerRecovery(autosaved, "14:05");
    // No asks the caller to drop the autosave. Escape below closes the question too but asks for
    // nothing, so the autosave is not given up.
    EXPECT_EQ(editor.press(Input::No).kind, Request::Kind::DropAutosave);
    EXPECT_EQ(editor.course().height, 40);
    editor.offerRecovery(autosaved, "14:05");
    EXPECT_EQ(editor.press(Input::Escape).kind, Request::Kind::None);
    EXPECT_EQ(editor.mode(), Mode::Editing);
    EXPECT_EQ(editor.course().height, 40);
}

// 30 s after the first change not yet saved or autosaved; none without one.
TEST_F(EditorFixture, TheAutosaveComesThirtySecondsAfterTheFirstChange) {
    EXPECT_EQ(editor.tick(1000).kind, Request::Kind::None);
    EXPECT_EQ(editor.tick(100000).kind, Request::Kind::None);
    paintAt(editor, 4, 10);
    // The editor learns the time from tick() alone, in milliseconds. The clock starts at the first
    // tick after a change, here 200000, so the autosave is due at 230000 and not a millisecond
    // earlier.
    EXPECT_EQ(editor.tick(200000).kind, Request::Kind::None);
    paintAt(editor, 5, 10);  // a later change does not put it off
    EXPECT_EQ(editor.tick(229999).kind, Request::Kind::None);
    EXPECT_EQ(editor.tick(230000).kind, Request::Kind::Autosave);
    // One autosave covers the changes so far; without a new one no other follows.
    EXPECT_EQ(editor.tick(300000).kind, Request::Kind::None);

    // The clock starts again at 300000, but the save comes before it runs out and stops it.
    paintAt(editor, 6, 10);
    editor.tick(300000);
    editor.press(Input::Save);
    editor.saved(true, "Saved.");
    EXPECT_EQ(editor.tick(400000).kind, Request::Kind::None);

    // Undone back to the course as saved: the autosave would offer nothing.
    editor.press(Input::Undo);
    // No tick falls between the undo and the redo. At 500000 the editor sees that there were
    // changes and starts the clock, but by 530000 the course equals the saved one, so it asks to
    // drop the autosave in place of writing one.
    editor.press(Input::Redo);
    editor.tick(500000);
    EXPECT_EQ(editor.tick(530000).kind, Request::Kind::DropAutosave);
}

TEST_F(EditorFixture, TestPlayFromTheCursorsRowAndTheRouteKey) {
    editor.pointAt(6, 23);
    const Request play = editor.press(Input::TestPlay);
    EXPECT_EQ(play.kind, Request::Kind::TestPlay);
    // The request carries the cursor's row, from which the play is to start.
    EXPECT_EQ(play.row, 23);
    EXPECT_TRUE(editor.routeShown());
    editor.press(Input::ToggleRoute);
    EXPECT_FALSE(editor.routeShown());
}

TEST_F(EditorFixture, TheWheelMovesTheViewAndTakesTheCursorAlong) {
    editor.pointAt(3, 2);
    // The view goes from row 0 to row 3, which leaves row 2 above it, so the cursor is taken to
    // the first row in view.
    editor.scroll(3);
    EXPECT_EQ(editor.topRow(), 3);
    EXPECT_EQ(editor.cursorRow(), 3);
    // Held at 26, which is 40 rows less the 14 in view.
    editor.scroll(100);
    EXPECT_EQ(editor.topRow(), 26);
    EXPECT_EQ(editor.cursorRow(), 26);
    editor.scroll(-2);
    EXPECT_EQ(editor.topRow(), 24);
    EXPECT_EQ(editor.cursorRow(), 26);  // still in view: it stays
}

// The play from row 20 starts with row 20 on the craft's row, 8 rows down.
TEST(EditorCourseFrom, PutsTheRowUnderTheCraftAtTheStart) {
    vorn::MapContents course = openCourse(20, 40);
    // Each row carries its own number in its first cell, so a cell of the part tells which row it
    // came from.
    for (int row = 0; row < 40; ++row) course.cells[static_cast<std::size_t>(row) * 20] = row;
    // The part begins 8 rows above row 20, at row 12, and runs to the end: 40 - 12 = 28 rows. Row
    // 20 is then its row 8.
    const vorn::MapContents part = editor::courseFrom(course, 20);
    EXPECT_EQ(part.height, 28);
    EXPECT_EQ(part.width, 20);
    EXPECT_EQ(part.cells.size(), 28u * 20);
    EXPECT_EQ(part.cells[8 * 20], 20);
    EXPECT_EQ(part.sheetName, "tiles.bmp");
    // Fewer than 8 rows lie above row 5, so nothing can be cut off and the whole course is played.
    EXPECT_EQ(editor::courseFrom(course, 5).cells, course.cells);
    EXPECT_EQ(editor::courseFrom(course, 0).height, 40);
}
