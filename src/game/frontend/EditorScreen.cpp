#include "EditorScreen.h"

#include <algorithm>
#include <vector>

#include "CourseCheck.h"
#include "Map.h"
#include "Rules.h"
#include "Tileset.h"

using editor::Editor;
using editor::Input;
using editor::Mode;

namespace {

const int kW = rules::kViewW;
const int kH = rules::kViewH;
const int kCell = rules::kCell;
const int kCourseW = EditorScreen::kViewColumns * kCell;  // 512
const int kCourseH = EditorScreen::kViewRows * kCell;     // 448
const int kPanelX = kCourseW;                             // the right panel, to the window's edge
const int kPanelMiddle = (kPanelX + kW) / 2;

// The panels along the window's edges reach a pixel past it, so that their
// dark rim falls outside and the frame itself meets the edge.
const PanelStyle::Box kSidePanel = {kPanelX, -1, kW, kCourseH - 1};
const PanelStyle::Box kStatusPanel = {-1, kCourseH, kW, kH};

// The palette under the heading: the sheet's tiles small, eight across.
const int kPaletteX = kPanelX + 5;
const int kPaletteY = 36;
const int kPaletteColumns = 8;
const int kPalettePitch = 15;
const int kPaletteTile = 14;
const int kChosenY = kPaletteY + 13 * kPalettePitch + 5;  // the chosen tile at full size
const int kToolsY = kChosenY + kCell + 8;                 // the buttons' first row
const int kInfoY = 388;                                   // the cursor's place and the keys

struct Rect : PanelStyle::Box {
    bool has(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

struct Button {
    const char* label;
    Input input;
};

// Every action the keys have, for the mouse.
const Button kTools[] = {{"Undo", Input::Undo},           {"Redo", Input::Redo},
                         {"Save", Input::Save},           {"Test", Input::TestPlay},
                         {"+ Row", Input::InsertRow},     {"- Row", Input::RemoveRow},
                         {"Route", Input::ToggleRoute},   {"Leave", Input::Escape},
                         {"< Tile", Input::PreviousTile}, {"Tile >", Input::NextTile}};
const int kToolCount = sizeof kTools / sizeof kTools[0];

Rect toolRect(int i) {
    const int x = kPanelX + 5 + (i % 2) * 62;
    const int y = kToolsY + (i / 2) * 22;
    return {{x, y, x + 57, y + 18}};
}

Rect paletteRect(int tile) {
    const int x = kPaletteX + (tile % kPaletteColumns) * kPalettePitch;
    const int y = kPaletteY + (tile / kPaletteColumns) * kPalettePitch;
    return {{x, y, x + kPaletteTile - 1, y + kPaletteTile - 1}};
}

// The question over the course, and its answers.
const Rect kQuestion = {{56, 150, 455, 297}};

std::vector<Button> answersOf(Mode mode) {
    switch (mode) {
        case Mode::AskLeave:
            return {{"Save (Y)", Input::Yes},
                    {"Don't save (N)", Input::No},
                    {"Stay (Esc)", Input::Escape}};
        case Mode::Naming:
            return {{"Save (Enter)", Input::Enter}, {"Cancel (Esc)", Input::Escape}};
        case Mode::Recover:
            return {{"Recover (Y)", Input::Yes},
                    {"Discard (N)", Input::No},
                    {"Later (Esc)", Input::Escape}};
        case Mode::Editing:
        case Mode::Done:
            break;
    }
    return {};
}

Rect answerRect(int i, int count) {
    const int w = 120;
    const int gap = 8;
    const int left = (kQuestion.x0 + kQuestion.x1 + 1 - count * w - (count - 1) * gap) / 2;
    const int x = left + i * (w + gap);
    return {{x, kQuestion.y1 - 34, x + w - 1, kQuestion.y1 - 12}};
}

// What each question is about, over its words.
const char* headingOf(Mode mode) {
    switch (mode) {
        case Mode::AskLeave:
            return "UNSAVED CHANGES";
        case Mode::Naming:
            return "SAVE AS";
        case Mode::Recover:
            return "RECOVER";
        case Mode::Editing:
        case Mode::Done:
            break;
    }
    return "";
}

using words::bright;
using words::soft;

int frameColour() { return rgb(kEditorPink); }
int gold() { return makecol(255, 214, 90); }
// Behind the words on the course: the panels' own dark violet.
int chip() { return makecol(18, 10, 36); }

}  // namespace

EditorScreen::EditorScreen(const std::string& coursePath, const std::string& sheetName)
    : buffer(create_bitmap(kW, kH)), tiles(vorn::Map::loadSheet(coursePath, sheetName)) {}

EditorScreen::~EditorScreen() {
    if (buffer != nullptr) destroy_bitmap(buffer);
}

BITMAP* EditorScreen::draw(const Editor& state, const editor::Verdict& verdict, bool current,
                           int mouseX, int mouseY) {
    if (buffer == nullptr) return nullptr;
    // A test play may have left the drawing translucent.
    drawing_mode(DRAW_MODE_SOLID, nullptr, 0, 0);
    clear_to_color(buffer, makecol(8, 10, 22));
    set_clip_rect(buffer, 0, 0, kCourseW - 1, kCourseH - 1);
    drawCourse(state);
    drawLane(state);
    if (state.routeShown() && current) {
        drawRoute(state, verdict);
        drawGap(state, verdict);
    }
    drawCursor(state);
    drawRowNumbers(state);
    set_clip_rect(buffer, 0, 0, kW - 1, kH - 1);
    drawPanel(state);
    drawButtons(state, mouseX, mouseY);
    drawStatus(state, verdict, current);
    drawQuestion(state, mouseX, mouseY);
    style.pointer(buffer, mouseX, mouseY);
    return buffer;
}

// A tile at size x size; one the sheet does not have is a dark square
// with its number, so that it can still be seen and painted over.
void EditorScreen::drawTile(int tile, int x, int y, int size) {
    BITMAP* image = tiles != nullptr ? tiles->getTile(tile) : nullptr;
    if (image == nullptr) {
        rectfill(buffer, x, y, x + size - 1, y + size - 1, makecol(60, 0, 60));
        if (size >= kCell) text(std::to_string(tile), x + 2, y + 2, bright());
        return;
    }
    if (size == image->w && size == image->h) {
        blit(image, buffer, 0, 0, x, y, size, size);
    } else {
        stretch_blit(image, buffer, 0, 0, image->w, image->h, x, y, size, size);
    }
}

void EditorScreen::drawCourse(const Editor& state) {
    const vorn::MapContents& course = state.course();
    for (int r = 0; r < EditorScreen::kViewRows; ++r) {
        for (int c = 0; c < EditorScreen::kViewColumns; ++c) {
            const int column = state.leftColumn() + c;
            const int row = state.topRow() + r;
            if (column >= course.width || row >= course.height) continue;
            drawTile(course.cells[static_cast<std::size_t>(row) * course.width + column], c * kCell,
                     r * kCell, kCell);
        }
    }
}

// Outside the cells the craft can touch the course is dimmed; the lane's
// edges, the start row and the last row tested are drawn as lines.
void EditorScreen::drawLane(const Editor& state) {
    const check::Lane lane = check::laneOf(state.course().height);
    const int left = (lane.firstColumn - state.leftColumn()) * kCell;
    const int right = (lane.lastColumn + 1 - state.leftColumn()) * kCell - 1;
    const int top = (lane.firstRow - state.topRow()) * kCell;
    const int bottom = (lane.lastRow + 1 - state.topRow()) * kCell - 1;
    const int courseRight = (state.course().width - state.leftColumn()) * kCell - 1;
    const int courseBottom = (state.course().height - state.topRow()) * kCell - 1;
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    set_trans_blender(0, 0, 0, 120);
    const int shade = makecol(0, 0, 20);
    rectfill(buffer, 0, 0, left - 1, courseBottom, shade);
    rectfill(buffer, right + 1, 0, courseRight, courseBottom, shade);
    rectfill(buffer, left, 0, right, top - 1, shade);
    rectfill(buffer, left, bottom + 1, right, courseBottom, shade);
    drawing_mode(DRAW_MODE_SOLID, nullptr, 0, 0);
    for (int x : {left, right}) {
        for (int y = std::max(0, top); y <= std::min(bottom, kCourseH); y += 8) {
            vline(buffer, x, y, y + 4, gold());
        }
    }
    hline(buffer, left, top, right, gold());
    hline(buffer, left, bottom, right, gold());
    // Where the craft starts: its 32 x 32 outline on the start row.
    const int craftX = rules::kStartX - state.leftColumn() * kCell;
    const int craftY = rules::kCraftY - state.topRow() * kCell;
    rect(buffer, craftX, craftY, craftX + rules::kCraftSize - 1, craftY + rules::kCraftSize - 1,
         makecol(255, 255, 255));
    const int labelY = craftY + rules::kCraftSize + 2;
    rectfill(buffer, craftX - 3, labelY - 1, craftX + style.textWidth("start") + 2,
             labelY + style.textHeight(), chip());
    text("start", craftX, labelY, bright());
}

// The row numbers down the left edge, every row, on a dark chip so that
// they read over any tile; the cursor's row marked as the front end marks
// its chosen item.
void EditorScreen::drawRowNumbers(const Editor& state) {
    const int height = style.textHeight();
    for (int r = 0; r < EditorScreen::kViewRows; ++r) {
        const int row = state.topRow() + r;
        if (row >= state.course().height) break;
        const std::string number = std::to_string(row);
        const int y = r * kCell + (kCell - height) / 2;
        const bool here = row == state.cursorRow();
        style.band(buffer, {0, y - 1, style.textWidth(number) + 6, y + height},
                   here ? frameColour() : chip());
        text(number, 3, y, here ? words::marked() : soft());
    }
}

void EditorScreen::drawRoute(const Editor& state, const editor::Verdict& verdict) {
    const int dx = rules::kCraftSize / 2 - state.leftColumn() * kCell;
    const int dy = rules::kCraftY + rules::kCraftSize / 2 - state.topRow() * kCell;
    const int line = makecol(90, 230, 255);
    const int shadow = makecol(0, 30, 50);
    for (std::size_t t = 1; t < verdict.route.size(); ++t) {
        const int x0 = verdict.route[t - 1] + dx;
        const int y0 = rules::kScrollPerTick * static_cast<int>(t - 1) + dy;
        const int x1 = verdict.route[t] + dx;
        const int y1 = rules::kScrollPerTick * static_cast<int>(t) + dy;
        if (std::max(y0, y1) < -kCell || std::min(y0, y1) > kCourseH + kCell) continue;
        ::line(buffer, x0 + 1, y0 + 1, x1 + 1, y1 + 1, shadow);
        ::line(buffer, x0 - 1, y0, x1 - 1, y1, line);
        ::line(buffer, x0, y0, x1, y1, line);
    }
    const int red = makecol(255, 60, 40);
    for (const check::Crash& crash : verdict.crashes) {
        const int t = crash.tick - 1;
        if (t < 0 || t >= static_cast<int>(verdict.route.size())) continue;
        // On the row of the cell it hit, where the course must change.
        const int x = verdict.route[t] + dx;
        const int y = (crash.row - state.topRow()) * kCell + kCell / 2;
        for (int d = -1; d <= 1; ++d) {
            ::line(buffer, x - 7 + d, y - 7, x + 7 + d, y + 7, red);
            ::line(buffer, x - 7 + d, y + 7, x + 7 + d, y - 7, red);
        }
    }
}

// The narrowest gap the route passes, framed, when it is narrower than the lane.
void EditorScreen::drawGap(const Editor& state, const editor::Verdict& verdict) {
    const check::Gap& gap = verdict.narrowest;
    const check::Lane lane = check::laneOf(state.course().height);
    if (gap.cells <= 0 || gap.cells > lane.lastColumn - lane.firstColumn) return;
    const int x0 = (gap.firstColumn - state.leftColumn()) * kCell;
    const int y0 = (gap.row - state.topRow()) * kCell;
    const int x1 = x0 + gap.cells * kCell - 1;
    const int y1 = y0 + kCell - 1;
    const int orange = makecol(255, 160, 0);
    for (int i = 0; i < 3; ++i) rect(buffer, x0 + i, y0 + i, x1 - i, y1 - i, orange);
    const std::string label = "narrowest: " + std::to_string(gap.cells);
    const int height = style.textHeight();
    const int labelY = y0 > height + 6 ? y0 - height - 5 : y1 + 3;
    rectfill(buffer, x0, labelY - 1, x0 + style.textWidth(label) + 5, labelY + height,
             makecol(40, 24, 0));
    text(label, x0 + 3, labelY, makecol(255, 200, 90));
}

void EditorScreen::drawCursor(const Editor& state) {
    const int x = (state.cursorColumn() - state.leftColumn()) * kCell;
    const int y = (state.cursorRow() - state.topRow()) * kCell;
    rect(buffer, x - 1, y - 1, x + kCell, y + kCell, makecol(0, 0, 0));
    rect(buffer, x, y, x + kCell - 1, y + kCell - 1, makecol(255, 255, 255));
    rect(buffer, x + 1, y + 1, x + kCell - 2, y + kCell - 2, makecol(255, 255, 255));
    rect(buffer, x + 2, y + 2, x + kCell - 3, y + kCell - 3, makecol(0, 0, 0));
}

// A tile marked as chosen: a ring in the editor's colour over its edge and
// the gap around it, clear of the panel's frame whatever the tile's column.
void EditorScreen::ring(int x0, int y0, int x1, int y1) {
    rect(buffer, x0 - 1, y0 - 1, x1 + 1, y1 + 1, frameColour());
    rect(buffer, x0, y0, x1, y1, frameColour());
}

void EditorScreen::drawPanel(const Editor& state) {
    style.panel(buffer, kSidePanel, frameColour(), backdrop.veiled());
    style.heading(buffer, "TILES", kPanelMiddle, 3);
    drawPalette(state);
    const int tile = state.tile();
    const int x = kPanelX + 7;
    drawTile(tile, x, kChosenY, kCell);
    ring(x, kChosenY, x + kCell - 1, kChosenY + kCell - 1);
    text("tile " + std::to_string(tile), x + kCell + 8, kChosenY + 2, bright());
    const bool solid = rules::isSolid(tile);
    text(solid ? "solid" : "open", x + kCell + 8, kChosenY + 18,
         solid ? makecol(255, 140, 120) : makecol(140, 220, 150));
    text(
        "row " + std::to_string(state.cursorRow()) + " of " + std::to_string(state.course().height),
        kPanelX + 6, kInfoY, bright());
    text("column " + std::to_string(state.cursorColumn()), kPanelX + 6, kInfoY + 14, bright());
    const int actionX = kPanelX + 6 + style.textWidth("Space: ");
    text("Space:", kPanelX + 6, kInfoY + 29, soft());
    text("paint", actionX, kInfoY + 29, bright());
    text("Del:", kPanelX + 6, kInfoY + 43, soft());
    text("clear", actionX, kInfoY + 43, bright());
}

// The sheet's tiles, the solid ones with a red corner, the chosen one ringed.
void EditorScreen::drawPalette(const Editor& state) {
    for (int tile = 0; tile < editor::kTiles; ++tile) {
        const Rect r = paletteRect(tile);
        drawTile(tile, r.x0, r.y0, kPaletteTile);
        if (rules::isSolid(tile)) {
            triangle(buffer, r.x1 - 5, r.y0, r.x1, r.y0, r.x1, r.y0 + 5, makecol(255, 60, 40));
        }
    }
    const Rect chosen = paletteRect(state.tile());
    ring(chosen.x0, chosen.y0, chosen.x1, chosen.y1);
}

void EditorScreen::drawButtons(const Editor& state, int mouseX, int mouseY) {
    const bool usable = state.mode() == Mode::Editing;
    for (int i = 0; i < kToolCount; ++i) {
        const Rect r = toolRect(i);
        style.button(buffer, r, kTools[i].label, usable && r.has(mouseX, mouseY), frameColour());
    }
}

// The verdict in its colour on the left, the file and its unsaved mark on
// the right; under them the last message, or the keys.
void EditorScreen::drawStatus(const Editor& state, const editor::Verdict& verdict, bool current) {
    style.panel(buffer, kStatusPanel, frameColour(), backdrop.veiled());
    const int top = kCourseH + 3;
    const bool known = current && verdict.revision >= 0;
    const std::string said = known ? editor::verdictWords(verdict) : "checking...";
    const int colour = !known               ? rgb(kCheckingGrey)
                       : verdict.finishable ? rgb(kFinishableGreen)
                                            : rgb(kUnfinishableRed);
    // A square of the verdict's colour before its words, big enough to be
    // seen from across the room; both lines start past it.
    const int left = 24;
    rectfill(buffer, 5, top, 18, top + 13, makecol(8, 4, 16));
    rectfill(buffer, 6, top + 1, 17, top + 12, colour);
    text(said, left, top, colour);
    std::string name = state.path().empty() ? "new course" : state.path();
    const std::size_t slash = name.rfind('/');
    if (slash != std::string::npos) name = name.substr(slash + 1);
    if (state.unsaved()) name += " *";
    text(name, kW - 8 - style.textWidth(name), top, bright());
    if (!state.message().empty()) {
        text(state.message(), left, top + 13, gold());
        return;
    }
    // The keys as the title lists its keys: each key, then what it does.
    const char* const keys[][2] = {{"F5", "test from this row"},
                                   {"Ctrl+S", "save"},
                                   {"R", "route"},
                                   {"Ins/Ctrl+Del", "row"},
                                   {"Esc", "leave"}};
    int x = left;
    for (const auto& key : keys) {
        text(key[0], x, top + 13, soft());
        x += style.textWidth(std::string(key[0]) + " ");
        text(key[1], x, top + 13, bright());
        x += style.textWidth(std::string(key[1]) + "  ");
    }
}

void EditorScreen::drawQuestion(const Editor& state, int mouseX, int mouseY) {
    const std::vector<Button> answers = answersOf(state.mode());
    if (answers.empty()) return;
    style.panel(buffer, kQuestion, frameColour(), backdrop.veiled());
    const int middle = (kQuestion.x0 + kQuestion.x1 + 1) / 2;
    style.heading(buffer, headingOf(state.mode()), middle, kQuestion.y0 + 6);
    std::vector<std::string> lines;
    switch (state.mode()) {
        case Mode::AskLeave:
            lines = {"Save the changes before leaving?"};
            break;
        case Mode::Naming:
            lines = {"Name the course:", "> " + state.name() + "_",
                     "letters, digits, - and _, up to 31"};
            break;
        case Mode::Recover:
            lines = {"Recover the changes from " + state.recoveryTime() + "?",
                     "They were kept when the editor last stopped", "without saving."};
            break;
        default:
            break;
    }
    // The lines in the middle of the room between the heading and the answers.
    const int pitch = 20;
    const int below = kQuestion.y0 + 6 + style.headingHeight();
    const int room = answerRect(0, 1).y0 - below;
    const int block = static_cast<int>(lines.size() - 1) * pitch + style.textHeight();
    int y = below + (room - block) / 2;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // What is typed stands in a field of its own.
        if (state.mode() == Mode::Naming && i == 1) {
            style.card(buffer, {middle - 140, y - 3, middle + 139, y + 15}, true, frameColour());
        }
        style.centredAt(buffer, lines[i], middle, y, i == 0 ? gold() : bright());
        y += pitch;
    }
    const int count = static_cast<int>(answers.size());
    for (int i = 0; i < count; ++i) {
        const Rect r = answerRect(i, count);
        style.button(buffer, r, answers[i].label, r.has(mouseX, mouseY), frameColour());
    }
}

void EditorScreen::text(const std::string& line, int x, int y, int colour) {
    style.text(buffer, line, x, y, colour);
}

EditorHit EditorScreen::hitAt(const Editor& state, int x, int y) const {
    EditorHit hit;
    const std::vector<Button> answers = answersOf(state.mode());
    const int count = static_cast<int>(answers.size());
    for (int i = 0; i < count; ++i) {
        if (!answerRect(i, count).has(x, y)) continue;
        hit.kind = EditorHit::Kind::Button;
        hit.input = answers[i].input;
        return hit;
    }
    if (state.mode() != Mode::Editing) return hit;
    if (x >= 0 && x < kCourseW && y >= 0 && y < kCourseH) {
        hit.kind = EditorHit::Kind::Cell;
        hit.column = state.leftColumn() + x / kCell;
        hit.row = state.topRow() + y / kCell;
        if (hit.column >= state.course().width || hit.row >= state.course().height) {
            hit.kind = EditorHit::Kind::None;
        }
        return hit;
    }
    for (int tile = 0; tile < editor::kTiles; ++tile) {
        if (!paletteRect(tile).has(x, y)) continue;
        hit.kind = EditorHit::Kind::Tile;
        hit.tile = tile;
        return hit;
    }
    for (int i = 0; i < kToolCount; ++i) {
        if (!toolRect(i).has(x, y)) continue;
        hit.kind = EditorHit::Kind::Button;
        hit.input = kTools[i].input;
        return hit;
    }
    return hit;
}
