// The editor's undo and redo: every change to a course is one step that
// knows how to undo itself, and the steps undone wait to be redone until a
// new change drops them. A held stroke of painting is one step however many
// cells it touched.
//
// It also knows whether the course differs from the one last saved: a course
// undone back to its saved state has no unsaved changes.
//
// Plain values only; changes the MapContents it is handed, owns nothing else.
#ifndef EDITOR_HISTORY_H
#define EDITOR_HISTORY_H

#include <cstdint>
#include <vector>

#include "MapFile.h"

namespace editor {

// One cell as a step changed it.
struct CellChange {
    int column;
    int row;
    std::uint8_t before;
    std::uint8_t after;
};

struct Step {
    enum class Kind {
        Cells,      // cells painted or cleared
        InsertRow,  // rowCells put in as row `row`
        RemoveRow,  // row `row`, which held rowCells, taken out
        Replace     // the whole course replaced (a recovery): before and after
    };
    Kind kind = Kind::Cells;
    std::vector<CellChange> cells;       // Cells
    int row = 0;                         // InsertRow, RemoveRow
    std::vector<std::uint8_t> rowCells;  // InsertRow, RemoveRow: width cells
    vorn::MapContents before;            // Replace
    vorn::MapContents after;             // Replace
    int cursorRow = 0;                   // where the cursor was: undoing goes back there
    int cursorColumn = 0;
};

class History {
public:
    static constexpr int kMaxSteps = 500;  // the oldest go beyond this

    History() = default;
    History(const History&) = delete;
    History& operator=(const History&) = delete;

    // Applies step to course and keeps it; the steps undone are dropped.
    // A Cells step that changes no cell is not kept.
    void apply(Step step, vorn::MapContents& course);
    // Keeps a step already put into the course (a stroke, painted as it
    // went), as apply does.
    void record(Step step);
    // Reverts the last step done; false when there is none. *undone (if
    // given) is the step, for where the cursor goes.
    bool undo(vorn::MapContents& course, const Step** undone = nullptr);
    bool redo(vorn::MapContents& course, const Step** redone = nullptr);

    bool canUndo() const { return !done.empty(); }
    bool canRedo() const { return !undone.empty(); }
    int steps() const { return static_cast<int>(done.size()); }

    void markSaved();    // the course as it stands is the one on disk
    void markUnsaved();  // the course on disk is not one the history can reach
    bool unsaved() const { return savedAt != static_cast<long>(done.size()); }

    // Puts a step into course as done or undone, without keeping it.
    static void perform(const Step& step, vorn::MapContents& course);
    static void revert(const Step& step, vorn::MapContents& course);

private:
    std::vector<Step> done;    // oldest first
    std::vector<Step> undone;  // the next to redo last
    // How many steps were done when the course was saved; -1 when no count
    // of steps gets back there (dropped, or replaced by a redo branch).
    long savedAt = 0;
};

// The rows a course keeps while being edited.
const int kMinRows = 12;
const int kMaxRows = vorn::MapFile::kMaxSide;

}  // namespace editor

#endif
