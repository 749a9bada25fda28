// The course editor's screen drawn from the editor's state: the course at
// the game's scale with the craft's lane marked, the checker's best route
// and the narrowest gap on it, the cursor; beside it the palette of the
// course's sheet (solid tiles marked), the chosen tile and the buttons of
// every action; under it the status line with the verdict. The questions
// (save before leaving, a name, a recovery) come up in a panel over the
// course. The panels, buttons and headings are the front end's, in a frame
// colour of the editor's own. Drawing reads the editor and the verdict and
// changes neither.
//
// Owns its back buffer, the backdrop (for the panels' backing), the panel
// style and the course's tileset. Built once the window is open.
#ifndef EDITOR_SCREEN_H
#define EDITOR_SCREEN_H

#include <allegro.h>

#include <memory>
#include <string>

#include "Backdrop.h"
#include "Editor.h"
#include "PanelStyle.h"
#include "Verdict.h"

namespace vorn {
class Tileset;
}

// What lies under a point of the picture.
struct EditorHit {
    enum class Kind { None, Cell, Tile, Button };
    Kind kind = Kind::None;
    int column = 0;  // Cell
    int row = 0;
    int tile = 0;                                 // Tile
    editor::Input input = editor::Input::Escape;  // Button: the action it stands for
};

class EditorScreen {
public:
    // How much of the course the screen shows, in cells.
    static constexpr int kViewColumns = 16;
    static constexpr int kViewRows = 14;

    // The tiles of sheetName, looked up as the game looks up a course's sheet
    // for a course at coursePath.
    EditorScreen(const std::string& coursePath, const std::string& sheetName);
    ~EditorScreen();
    EditorScreen(const EditorScreen&) = delete;
    EditorScreen& operator=(const EditorScreen&) = delete;

    // One frame, the pointer at (mouseX, mouseY) (-1: not shown); current
    // says whether the verdict is of the course as it stands. The 640x480
    // picture to show (owned; null when it could not be made).
    BITMAP* draw(const editor::Editor& state, const editor::Verdict& verdict, bool current,
                 int mouseX, int mouseY);
    EditorHit hitAt(const editor::Editor& state, int x, int y) const;

private:
    void drawCourse(const editor::Editor& state);
    void drawLane(const editor::Editor& state);
    void drawRowNumbers(const editor::Editor& state);
    void drawRoute(const editor::Editor& state, const editor::Verdict& verdict);
    void drawGap(const editor::Editor& state, const editor::Verdict& verdict);
    void drawCursor(const editor::Editor& state);
    void drawPanel(const editor::Editor& state);
    void drawPalette(const editor::Editor& state);
    void drawButtons(const editor::Editor& state, int mouseX, int mouseY);
    void drawStatus(const editor::Editor& state, const editor::Verdict& verdict, bool current);
    void drawQuestion(const editor::Editor& state, int mouseX, int mouseY);
    void drawTile(int tile, int x, int y, int size);
    void ring(int x0, int y0, int x1, int y1);
    void text(const std::string& line, int x, int y, int colour);

    BITMAP* buffer;  // owned; 640x480; null if it could not be made
    Backdrop backdrop;
    PanelStyle style;
    std::unique_ptr<vorn::Tileset> tiles;
};

// For whoever looks at the screen (the end-to-end tests read them): the
// frames, the buttons under the pointer and the cursor's row number in the
// editor's colour; the status line's colour for each verdict.
const int kEditorPink[3] = {255, 128, 200};
const int kFinishableGreen[3] = {110, 230, 120};
const int kUnfinishableRed[3] = {255, 120, 100};
const int kCheckingGrey[3] = {190, 190, 205};

#endif
