#include "EditorScreen.h"

#include <algorithm>
#include <vector>

#include "ContentCheck.h"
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

// The palette: the sheet's tiles small, eight across.
const int kPaletteX = kPanelX + 5;
const int kPaletteY = 18;
const int kPaletteColumns = 8;
const int kPalettePitch = 15;
const int kPaletteTile = 14;

struct Rect {
    int x0, y0, x1, y1;  // inclusive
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
    const int x = kPanelX + 4 + (i % 2) * 62;
    const int y = 262 + (i / 2) * 22;
    return {x, y, x + 57, y + 18};
}

Rect paletteRect(int tile) {
    const int x = kPaletteX + (tile % kPaletteColumns) * kPalettePitch;
    const int y = kPaletteY + (tile / kPaletteColumns) * kPalettePitch;
    return {x, y, x + kPaletteTile - 1, y + kPaletteTile - 1};
}

// The question over the course, and its answers.
const Rect kQuestion = {56, 150, 455, 297};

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
    return {x, kQuestion.y1 - 34, x + w - 1, kQuestion.y1 - 12};
}

int rgb(const int colour[3]) { return makecol(colour[0], colour[1], colour[2]); }

int white() { return makecol(240, 240, 245); }
int soft() { return makecol(185, 190, 210); }
int gold() { return makecol(255, 214, 90); }

}  // namespace

EditorScreen::EditorScreen(const std::string& coursePath, const std::string& sheetName)
    : buffer(create_bitmap(kW, kH)),
      gameFont(vorn::ContentCheck::checked_load_font("galtfont.pcx")),
      tiles(vorn::Map::loadSheet(coursePath, sheetName)) {}

EditorScreen::~EditorScreen() {
    if (buffer != nullptr) destroy_bitmap(buffer);
    if (gameFont != nullptr) destroy_font(gameFont);
}

const FONT* EditorScreen::textFont() const { return gameFont != nullptr ? gameFont : font; }

int EditorScreen::textWidth(const std::string& line) const {
    return text_length(textFont(), line.c_str());
}

BITMAP* EditorScreen::draw(const Editor& state, const editor::Verdict& verdict, bool current,
                           int mouseX, int mouseY) {
    if (buffer == nullptr) return nullptr;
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
    drawPointer(mouseX, mouseY);
    return buffer;
}

// A tile at size x size; one the sheet does not have is a dark square
// with its number, so that it can still be seen and painted over.
void EditorScreen::drawTile(int tile, int x, int y, int size) {
    BITMAP* image = tiles != nullptr ? tiles->getTile(tile) : nullptr;
    if (image == nullptr) {
        rectfill(buffer, x, y, x + size - 1, y + size - 1, makecol(60, 0, 60));
        if (size >= kCell) text(std::to_string(tile), x + 2, y + 2, white());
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
    const int edge = makecol(255, 214, 90);
    for (int x : {left, right}) {
        for (int y = std::max(0, top); y <= std::min(bottom, kCourseH); y += 8) {
            vline(buffer, x, y, y + 4, edge);
        }
    }
    hline(buffer, left, top, right, edge);
    hline(buffer, left, bottom, right, edge);
    // Where the craft starts: its 32 x 32 outline on the start row.
    const int craftX = rules::kStartX - state.leftColumn() * kCell;
    const int craftY = rules::kCraftY - state.topRow() * kCell;
    rect(buffer, craftX, craftY, craftX + rules::kCraftSize - 1, craftY + rules::kCraftSize - 1,
         makecol(255, 255, 255));
    const int labelY = craftY + rules::kCraftSize + 2;
    rectfill(buffer, craftX - 2, labelY - 1, craftX + textWidth("start") + 2,
             labelY + text_height(textFont()), makecol(8, 10, 22));
    text("start", craftX, labelY, white());
}

// The row numbers down the left edge, every row, on a dark chip so that
// they read over any tile.
void EditorScreen::drawRowNumbers(const Editor& state) {
    for (int r = 0; r < EditorScreen::kViewRows; ++r) {
        const int row = state.topRow() + r;
        if (row >= state.course().height) break;
        const std::string number = std::to_string(row);
        const int y = r * kCell + (kCell - text_height(textFont())) / 2;
        const bool here = row == state.cursorRow();
        rectfill(buffer, 0, y - 2, textWidth(number) + 5, y + text_height(textFont()) + 1,
                 here ? makecol(70, 60, 0) : makecol(8, 10, 22));
        text(number, 3, y, here ? gold() : soft());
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
    const int labelY = y0 > text_height(textFont()) + 6 ? y0 - text_height(textFont()) - 5 : y1 + 3;
    rectfill(buffer, x0, labelY - 1, x0 + textWidth(label) + 5, labelY + text_height(textFont()),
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

// A near-opaque dark panel with a light frame.
void EditorScreen::frame(int x0, int y0, int x1, int y1, int alpha) {
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    set_trans_blender(0, 0, 0, alpha);
    rectfill(buffer, x0, y0, x1, y1, makecol(12, 14, 34));
    drawing_mode(DRAW_MODE_SOLID, nullptr, 0, 0);
    rect(buffer, x0, y0, x1, y1, makecol(120, 130, 190));
    rect(buffer, x0 + 1, y0 + 1, x1 - 1, y1 - 1, makecol(30, 34, 70));
}

void EditorScreen::drawPanel(const Editor& state) {
    frame(kPanelX, 0, kW - 1, kCourseH - 1, 255);
    text("TILES", kPanelX + 6, 5, gold());
    drawPalette(state);
    const int tile = state.tile();
    const int y = kPaletteY + 13 * kPalettePitch + 4;
    drawTile(tile, kPanelX + 6, y, kCell);
    rect(buffer, kPanelX + 5, y - 1, kPanelX + 6 + kCell, y + kCell, makecol(255, 255, 255));
    text("tile " + std::to_string(tile), kPanelX + 44, y + 2, white());
    const bool solid = rules::isSolid(tile);
    text(solid ? "solid" : "open", kPanelX + 44, y + 18,
         solid ? makecol(255, 140, 120) : makecol(140, 220, 150));
    const int infoY = 376;
    text(
        "row " + std::to_string(state.cursorRow()) + " of " + std::to_string(state.course().height),
        kPanelX + 6, infoY, white());
    text("column " + std::to_string(state.cursorColumn()), kPanelX + 6, infoY + 16, white());
    text("Space: paint", kPanelX + 6, infoY + 38, soft());
    text("Del: clear", kPanelX + 6, infoY + 52, soft());
}

// The sheet's tiles, the solid ones with a red corner, the chosen one framed.
void EditorScreen::drawPalette(const Editor& state) {
    for (int tile = 0; tile < editor::kTiles; ++tile) {
        const Rect r = paletteRect(tile);
        drawTile(tile, r.x0, r.y0, kPaletteTile);
        if (rules::isSolid(tile)) {
            triangle(buffer, r.x1 - 5, r.y0, r.x1, r.y0, r.x1, r.y0 + 5, makecol(255, 60, 40));
        }
    }
    const Rect chosen = paletteRect(state.tile());
    rect(buffer, chosen.x0 - 1, chosen.y0 - 1, chosen.x1 + 1, chosen.y1 + 1, makecol(0, 0, 0));
    rect(buffer, chosen.x0 - 2, chosen.y0 - 2, chosen.x1 + 2, chosen.y1 + 2, gold());
}

void EditorScreen::button(const std::string& label, int x, int y, int w, bool lit) {
    const int h = 19;
    rectfill(buffer, x, y, x + w - 1, y + h - 1, lit ? makecol(60, 70, 150) : makecol(28, 32, 70));
    rect(buffer, x, y, x + w - 1, y + h - 1, lit ? gold() : makecol(110, 120, 180));
    text(label, x + (w - textWidth(label)) / 2, y + (h - text_height(textFont())) / 2 + 1,
         lit ? gold() : white());
}

void EditorScreen::drawButtons(const Editor& state, int mouseX, int mouseY) {
    const bool usable = state.mode() == Mode::Editing;
    for (int i = 0; i < kToolCount; ++i) {
        const Rect r = toolRect(i);
        button(kTools[i].label, r.x0, r.y0, r.x1 - r.x0 + 1, usable && r.has(mouseX, mouseY));
    }
}

// The verdict in its colour on the left, the file and its unsaved mark on
// the right; under them the last message, or the keys.
void EditorScreen::drawStatus(const Editor& state, const editor::Verdict& verdict, bool current) {
    const int top = kCourseH;
    rectfill(buffer, 0, top, kW - 1, kH - 1, makecol(12, 14, 34));
    hline(buffer, 0, top, kW - 1, makecol(120, 130, 190));
    const bool known = current && verdict.revision >= 0;
    const std::string words = known ? editor::verdictWords(verdict) : "checking...";
    const int colour = !known               ? rgb(kCheckingGrey)
                       : verdict.finishable ? rgb(kFinishableGreen)
                                            : rgb(kUnfinishableRed);
    // A bar of the verdict's colour before its words, big enough to be seen
    // from across the room.
    rectfill(buffer, 6, top + 6, 17, top + 17, colour);
    text(words, 24, top + 6, colour);
    std::string name = state.path().empty() ? "new course" : state.path();
    const std::size_t slash = name.rfind('/');
    if (slash != std::string::npos) name = name.substr(slash + 1);
    if (state.unsaved()) name += " *";
    text(name, kW - 8 - textWidth(name), top + 6, white());
    const std::string line =
        !state.message().empty()
            ? state.message()
            : "F5 test from this row   Ctrl+S save   R route   Ins/Ctrl+Del row   Esc leave";
    text(line, 8, top + 19, state.message().empty() ? soft() : gold());
}

void EditorScreen::drawQuestion(const Editor& state, int mouseX, int mouseY) {
    const std::vector<Button> answers = answersOf(state.mode());
    if (answers.empty()) return;
    frame(kQuestion.x0, kQuestion.y0, kQuestion.x1, kQuestion.y1, 240);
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
    int y = kQuestion.y0 + 14;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int colour = i == 0 ? gold() : white();
        text(lines[i], (kQuestion.x0 + kQuestion.x1 - textWidth(lines[i])) / 2, y, colour);
        y += 20;
    }
    const int count = static_cast<int>(answers.size());
    for (int i = 0; i < count; ++i) {
        const Rect r = answerRect(i, count);
        button(answers[i].label, r.x0, r.y0, r.x1 - r.x0 + 1, r.has(mouseX, mouseY));
    }
}

void EditorScreen::text(const std::string& line, int x, int y, int colour) {
    textout_ex(buffer, textFont(), line.c_str(), x + 1, y + 1, makecol(0, 0, 0), -1);
    textout_ex(buffer, textFont(), line.c_str(), x, y, colour, -1);
}

// A small arrow; the window has no pointer of its own over the game.
void EditorScreen::drawPointer(int x, int y) {
    if (x < 0 || y < 0 || x >= kW || y >= kH) return;
    triangle(buffer, x, y, x, y + 14, x + 9, y + 10, makecol(0, 0, 0));
    triangle(buffer, x + 1, y + 2, x + 1, y + 11, x + 7, y + 9, makecol(255, 255, 255));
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
