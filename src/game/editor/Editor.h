// The course editor's logic: the course being built, the cursor and the view
// on it, the chosen tile, strokes of painting, undo and redo, rows added and
// taken out, whether there are unsaved changes, and the questions it asks
// (save before leaving? which name? recover an autosave?). A plain state
// machine over input events: it calls no library, draws nothing and touches
// no file, so every path is tested without a window. The editor's screen
// draws its state; its loop turns each Request into a file written, a test
// play or the end.
//
// Owns the course and its history.
#ifndef EDITOR_EDITOR_H
#define EDITOR_EDITOR_H

#include <cstdint>
#include <functional>
#include <string>

#include "History.h"
#include "MapFile.h"

namespace editor {

enum class Mode {
    Editing,
    AskLeave,  // unsaved changes: save before leaving?
    Naming,    // typing the name a new course is saved under
    Recover,   // an autosave is there: take its changes?
    Done       // left
};

// What the player did, as the editor's loop reads it.
enum class Input {
    Up,
    Down,
    Left,
    Right,
    PageUp,
    PageDown,
    NextTile,
    PreviousTile,
    Clear,  // the cursor's cell to open ground
    Undo,
    Redo,
    InsertRow,  // an open row at the cursor's, which moves down
    RemoveRow,  // the cursor's row taken out
    Save,
    TestPlay,     // play the course as it stands from the cursor's row
    ToggleRoute,  // show or hide the checker's best route
    Escape,
    Yes,
    No,
    Enter,
    Backspace,
    Close  // the window's close button: leaving, asked about as Escape is
};

struct Request {
    enum class Kind {
        None,
        Save,          // write the course to path, then call saved()
        Leave,         // the editor is done (its autosave goes)
        TestPlay,      // a play of the course from row
        Autosave,      // write the autosave, then call autosaved()
        DropAutosave,  // the autosave is not wanted: remove it
    };
    Request() = default;
    explicit Request(Kind asked) : kind(asked) {}

    Kind kind = Kind::None;
    std::string path;  // Save
    int row = 0;       // TestPlay
};

struct Setup {
    vorn::MapContents course;   // at least one cell
    std::string path;           // its file; empty: a new course, named at its first save
    std::string coursesFolder;  // where a course named here is saved
    // Whether a course by that path is there already (a name is refused then).
    std::function<bool(const std::string& path)> taken;
    int viewColumns = 16;  // how much of the course the screen shows, in cells
    int viewRows = 14;
};

const int kFirstTile = 95;  // the palette starts on the first solid tile
const int kTiles = vorn::MapFile::kSheetColumns * vorn::MapFile::kSheetRows;
const std::uint64_t kAutosaveMs = 30000;  // of unsaved changes before an autosave

// The course a test play from row flies: the rows from the one that puts
// row under the craft at the start, to the end. A row above that plays the
// whole course.
vorn::MapContents courseFrom(const vorn::MapContents& course, int row);

class Editor {
public:
    explicit Editor(Setup setup);
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    Request press(Input input);
    // A character typed while naming; other modes ignore it.
    void type(char c);

    // A stroke begins (Space, or a button held on the course): the cursor's
    // cell gets the chosen tile, or open ground when clearing, and so does
    // every cell the cursor reaches until strokeUp. One step of undo.
    void strokeDown(bool clearing);
    void strokeUp();
    // The pointer over a cell of the course: the cursor goes there.
    void pointAt(int column, int row);
    // The wheel: the view moves by rows (down for positive), the cursor
    // kept inside it.
    void scroll(int rows);
    void chooseTile(int tile);

    // The time now, in steady milliseconds, once a frame: asks for the
    // autosave when its time has come.
    Request tick(std::uint64_t nowMs);
    // What became of a Save request; a save before leaving then leaves.
    Request saved(bool ok, const std::string& message);
    // An autosave was offered as there when opening, written at `when`.
    void offerRecovery(const vorn::MapContents& autosaved, const std::string& when);

    Mode mode() const { return current; }
    const vorn::MapContents& course() const { return map; }
    const std::string& path() const { return file; }
    int cursorColumn() const { return column; }
    int cursorRow() const { return row; }
    int leftColumn() const { return left; }
    int topRow() const { return top; }
    int tile() const { return chosen; }
    bool stroking() const { return inStroke; }
    bool unsaved() const { return history.unsaved(); }
    bool routeShown() const { return showRoute; }
    // Counts every change of the course: the checker's verdicts name the
    // revision they are of.
    int revision() const { return changes; }
    const std::string& name() const { return typed; }  // while naming
    const std::string& recoveryTime() const { return recoveredFrom; }
    const std::string& message() const { return note; }
    void say(const std::string& line) { note = line; }

private:
    Request pressEditing(Input input);
    Request pressAskLeave(Input input);
    Request pressNaming(Input input);
    Request pressRecover(Input input);
    Request leave();
    Request save(bool thenLeave);
    Request saveNamed();
    bool moveCursor(Input input);
    void moveTo(int newColumn, int newRow);
    void follow();
    void paintHere();
    void clearCell();
    void undo();
    void redo();
    void insertRow();
    void removeRow();
    void endStroke();
    void changed();
    Step stepHere(Step::Kind kind) const;

    vorn::MapContents map;
    std::string file;
    std::string folder;
    std::function<bool(const std::string&)> taken;
    int viewColumns;
    int viewRows;
    History history;
    Mode current = Mode::Editing;
    int column = 0;  // the cursor's cell, inside the course
    int row = 0;
    int left = 0;  // the view's first column and row
    int top = 0;
    int chosen = kFirstTile;
    bool inStroke = false;
    bool strokeClears = false;
    Step stroke;  // the cells the stroke in hand changed
    bool showRoute = true;
    int changes = 0;
    bool leaveAfterSave = false;
    std::string savingTo;  // the path of the Save asked for
    std::string typed;
    vorn::MapContents recovered;
    std::string recoveredFrom;
    // Changes since the last save or autosave wait for their autosave from
    // the first frame that saw them.
    bool autosaveWanted = false;
    bool autosaveClockRuns = false;
    std::uint64_t autosaveFromMs = 0;
    std::string note;
};

}  // namespace editor

#endif
