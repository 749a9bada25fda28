/*
 * Moves a course back and forth along a line of steps kept in two stacks. Undo takes the newest
 * done step out of the course and puts it on the undone stack, redo brings it back, and recording
 * a new step empties that second stack. A step fits only the course it was made on, so steps must
 * go in and out strictly in turn.
 */
#include "History.h"

#include <utility>

namespace editor {

namespace {

// Rows lie one after another: with width 16, column 3 of row 2 is cell 35.
std::size_t at(const vorn::MapContents& course, int column, int row) {
    return static_cast<std::size_t>(row) * course.width + column;
}

// A row equal to the height appends; cells must hold exactly width entries, or the rows after it
// fall out of line.
void insertRow(vorn::MapContents& course, int row, const std::vector<std::uint8_t>& cells) {
    course.cells.insert(course.cells.begin() + at(course, 0, row), cells.begin(), cells.end());
    course.height += 1;
}

void removeRow(vorn::MapContents& course, int row) {
    const auto first = course.cells.begin() + at(course, 0, row);
    course.cells.erase(first, first + course.width);
    course.height -= 1;
}

}  // namespace

void History::perform(const Step& step, vorn::MapContents& course) {
    switch (step.kind) {
        case Step::Kind::Cells:
            for (const CellChange& c : step.cells)
                course.cells[at(course, c.column, c.row)] = c.after;
            return;
        case Step::Kind::InsertRow:
            insertRow(course, step.row, step.rowCells);
            return;
        case Step::Kind::RemoveRow:
            removeRow(course, step.row);
            return;
        case Step::Kind::Replace:
            course = step.after;
            return;
    }
}

void History::revert(const Step& step, vorn::MapContents& course) {
    switch (step.kind) {
        case Step::Kind::Cells:
            // Last first: a stroke may pass a cell twice.
            for (auto c = step.cells.rbegin(); c != step.cells.rend(); ++c) {
                course.cells[at(course, c->column, c->row)] = c->before;
            }
            return;
        case Step::Kind::InsertRow:
            removeRow(course, step.row);
            return;
        case Step::Kind::RemoveRow:
            insertRow(course, step.row, step.rowCells);
            return;
        case Step::Kind::Replace:
            course = step.before;
            return;
    }
}

void History::apply(Step step, vorn::MapContents& course) {
    if (step.kind == Step::Kind::Cells && step.cells.empty()) return;
    perform(step, course);
    record(std::move(step));
}

void History::record(Step step) {
    if (step.kind == Step::Kind::Cells && step.cells.empty()) return;
    // Saved at 5 steps, undone to 3, then a new step: the saved state lay among the undone steps
    // cleared next.
    if (savedAt > static_cast<long>(done.size())) savedAt = -1;  // its branch is gone
    undone.clear();
    done.push_back(std::move(step));
    if (static_cast<int>(done.size()) > kMaxSteps) {
        done.erase(done.begin());
        // Counts drop by one with the oldest step; a save at 0 was the state before that step,
        // which undoing no longer reaches.
        savedAt = savedAt > 0 ? savedAt - 1 : -1;
    }
}

bool History::undo(vorn::MapContents& course, const Step** step) {
    if (done.empty()) return false;
    revert(done.back(), course);
    undone.push_back(std::move(done.back()));
    done.pop_back();
    // Points into the stack, so it holds only until that stack next changes.
    if (step != nullptr) *step = &undone.back();
    return true;
}

bool History::redo(vorn::MapContents& course, const Step** step) {
    if (undone.empty()) return false;
    perform(undone.back(), course);
    done.push_back(std::move(undone.back()));
    undone.pop_back();
    if (step != nullptr) *step = &done.back();
    return true;
}

void History::markSaved() { savedAt = static_cast<long>(done.size()); }

void History::markUnsaved() { savedAt = -1; }

}  // namespace editor
