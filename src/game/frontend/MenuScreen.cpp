#include "MenuScreen.h"

#include <cstdio>

#include "ContentCheck.h"
#include "ContentFiles.h"
#include "Map.h"
#include "Rules.h"

using menu::Menu;
using menu::Page;

namespace {

const int kW = rules::kViewW;
const int kH = rules::kViewH;
const int kScrollPerFrame = 1;  // background pixels a frame: a slow drift

// Where each screen's items stand: the first item's top, the pitch, and the
// left edge of the clickable band (the band runs to the mirror edge).
struct Layout {
    int top;
    int pitch;
    int left;
};

Layout layoutOf(Page page) {
    switch (page) {
        case Page::Title:
            return {100, 24, 170};
        case Page::Results:
            return {280, 28, 170};
        case Page::Options:
            return {62, 22, 90};
        case Page::Done:
            break;
    }
    return {0, 0, 0};
}

int rgb(const int colour[3]) { return makecol(colour[0], colour[1], colour[2]); }

std::string seconds(int ticks) {
    char text[32];
    std::snprintf(text, sizeof text, "%d.%02d s", ticks / 60, ticks % 60 * 100 / 60);
    return text;
}

std::string endWords(const PlayEnd& end) {
    switch (end.kind) {
        case EndKind::Won:
            return "won, health " + std::to_string(end.health) + ", " + seconds(end.tick);
        case EndKind::Lost:
            return "lost after " + seconds(end.tick);
        case EndKind::Quit:
            break;
    }
    return "quit after " + seconds(end.tick);
}

std::string parWords(int par) {
    if (par == menu::ParCache::kPending) return "working out...";
    if (par == menu::ParCache::kUnfinishable) return "not finishable";
    return std::to_string(par) + (par == 1 ? " crash" : " crashes");
}

}  // namespace

MenuScreen::MenuScreen()
    : buffer(create_bitmap(kW, kH)),
      gameFont(vorn::ContentCheck::checked_load_font(kFontFile)),
      titleHeading(nullptr),
      resultsHeading(nullptr),
      optionsHeading(nullptr),
      scroll(0),
      craft(kCraftFile) {
    titleHeading = makeHeading("CANYON RUN", 4, rgb(kTitleGold));
    resultsHeading = makeHeading("RESULTS", 3, rgb(kResultsCyan));
    optionsHeading = makeHeading("OPTIONS", 3, rgb(kOptionsViolet));
    craft.setAnimation(kCraftAnimations[rules::kFaceDown]);
}

MenuScreen::~MenuScreen() {
    for (BITMAP* owned : {buffer, titleHeading, resultsHeading, optionsHeading}) {
        if (owned != nullptr) destroy_bitmap(owned);
    }
    if (gameFont != nullptr) destroy_font(gameFont);
}

const FONT* MenuScreen::textFont() const { return gameFont != nullptr ? gameFont : font; }

// The words drawn once in the game's font, then blown up whole.
BITMAP* MenuScreen::makeHeading(const char* words, int scale, int colour) {
    const FONT* f = textFont();
    const int w = text_length(f, words);
    const int h = text_height(f);
    BITMAP* small = create_bitmap(w, h);
    if (small == nullptr) return nullptr;
    BITMAP* big = create_bitmap(w * scale, h * scale);
    if (big != nullptr) {
        clear_to_color(small, bitmap_mask_color(small));
        textout_ex(small, f, words, 0, 0, colour, -1);
        stretch_blit(small, big, 0, 0, w, h, 0, 0, w * scale, h * scale);
    }
    destroy_bitmap(small);
    return big;
}

BITMAP* MenuScreen::draw(const Menu& state, const MenuView& view, int mouseX, int mouseY) {
    if (buffer == nullptr) return nullptr;
    scrollBackground(state, view);
    drawPanel();
    switch (state.page()) {
        case Page::Title:
            drawTitle(state, view);
            break;
        case Page::Results:
            drawResults(state, view);
            break;
        case Page::Options:
            drawOptions(state);
            break;
        case Page::Done:
            break;
    }
    if (!state.message().empty()) centred(state.message(), kH - 28, makecol(255, 150, 60));
    drawPointer(mouseX, mouseY);
    return buffer;
}

// The chosen course (the played one on the results screen) drifts by.
void MenuScreen::scrollBackground(const Menu& state, const MenuView& view) {
    const int index = state.page() == Page::Results ? state.playedCourse() : state.course();
    const std::vector<menu::CourseEntry>& courses = *view.courses;
    const std::string path =
        index >= 0 && index < static_cast<int>(courses.size()) ? courses[index].path : "";
    if (path != backgroundPath) {
        backgroundPath = path;
        background.reset(path.empty() ? nullptr : new vorn::Map(path));
        scroll = 0;
    }
    clear_bitmap(buffer);
    if (background == nullptr) return;
    const int range = background->getHeight() - kH;
    scroll = range > 0 ? (scroll + kScrollPerFrame) % range : 0;
    background->moveCamera(0, scroll);
    background->drawMap(buffer, 0, 0, kW, kH);
}

// A dark veil over the course, so that the words read.
void MenuScreen::drawPanel() {
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    set_trans_blender(0, 0, 0, 176);
    rectfill(buffer, 40, 8, kW - 41, kH - 9, makecol(0, 0, 16));
    drawing_mode(DRAW_MODE_SOLID, nullptr, 0, 0);
}

void MenuScreen::drawHeading(BITMAP* heading) {
    if (heading != nullptr) draw_sprite(buffer, heading, (kW - heading->w) / 2, 20);
}

void MenuScreen::text(const std::string& line, int x, int y, int colour) {
    textout_ex(buffer, textFont(), line.c_str(), x + 1, y + 1, makecol(0, 0, 0), -1);
    textout_ex(buffer, textFont(), line.c_str(), x, y, colour, -1);
}

void MenuScreen::centred(const std::string& line, int y, int colour) {
    text(line, (kW - text_length(textFont(), line.c_str())) / 2, y, colour);
}

// The page's items (state.items()), labels by item; the marked item gets a
// lit band, bright words and the craft beside it.
void MenuScreen::drawItems(const Menu& state, const std::vector<std::string>& labels) {
    const Layout layout = layoutOf(state.page());
    const int textY = (layout.pitch - text_height(textFont())) / 2;
    const std::vector<int> items = state.items();
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const int y = layout.top + i * layout.pitch;
        const bool marked = items[i] == state.selected();
        if (marked) {
            drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
            set_trans_blender(0, 0, 0, 96);
            rectfill(buffer, layout.left, y + 1, kW - 1 - layout.left, y + layout.pitch - 2,
                     makecol(80, 120, 255));
            drawing_mode(DRAW_MODE_SOLID, nullptr, 0, 0);
            BITMAP* image = craft.getImage();
            if (image != nullptr) {
                draw_sprite(buffer, image, layout.left - 36, y + (layout.pitch - image->h) / 2);
            }
        }
        const int colour = marked ? makecol(255, 255, 96) : makecol(200, 200, 210);
        text(labels[items[i]], layout.left + 16, y + textY, colour);
    }
}

void MenuScreen::drawTitle(const Menu& state, const MenuView& view) {
    drawHeading(titleHeading);
    const std::vector<menu::CourseEntry>& courses = *view.courses;
    const int chosen = state.course();
    const std::string course = chosen >= 0 ? courses[chosen].name : "none";
    const int target = state.makeTarget();
    const std::string make = target < 0
                                 ? "new course"
                                 : (courses[target].own ? "edit " : "copy ") + courses[target].name;
    drawItems(state,
              {"Play", "Course:  < " + course + " >", "Today's daily course", "Watch best run",
               "Race their best", "Options", "Make a course:  < " + make + " >", "Quit"});
    drawCourseTable(state, view);
}

// Every course with its rows, par and best; the chosen one lit, the ones
// that cannot be read greyed with why. A window of them around the chosen.
void MenuScreen::drawCourseTable(const Menu& state, const MenuView& view) {
    const std::vector<menu::CourseEntry>& courses = *view.courses;
    const int count = static_cast<int>(courses.size());
    const int shown = 6;
    int first = state.course() - shown / 2;
    if (first > count - shown) first = count - shown;
    if (first < 0) first = 0;
    const int top = 300;
    const int pitch = 18;
    text("course", 70, top, makecol(150, 150, 170));
    text("rows", 250, top, makecol(150, 150, 170));
    text("par", 310, top, makecol(150, 150, 170));
    text("best", 430, top, makecol(150, 150, 170));
    for (int i = first; i < count && i < first + shown; ++i) {
        const menu::CourseEntry& c = courses[i];
        const int y = top + (i - first + 1) * pitch;
        if (!c.playable) {
            text(c.name + ": " + c.fault.substr(0, 50), 70, y, makecol(120, 120, 120));
            continue;
        }
        const int colour = i == state.course() ? makecol(255, 255, 96) : makecol(200, 200, 210);
        text(c.name.substr(0, 22), 70, y, colour);
        text(std::to_string(c.rows), 250, y, colour);
        text(parWords(view.pars->par(c.hash)), 310, y, colour);
        const PlayEnd* best = view.results->best(c.hash);
        text(best != nullptr ? endWords(*best) : "-", 430, y, colour);
    }
}

void MenuScreen::drawResults(const Menu& state, const MenuView& view) {
    drawHeading(resultsHeading);
    const menu::RunSummary& run = state.results();
    const std::vector<menu::CourseEntry>& courses = *view.courses;
    const int played = state.playedCourse();
    if (played < 0) return;
    const menu::CourseEntry& course = courses[played];
    const char* verdict = run.end.kind == EndKind::Won    ? "YOU WON"
                          : run.end.kind == EndKind::Lost ? "YOU LOST"
                                                          : "YOU QUIT";
    const int verdictColour = run.end.kind == EndKind::Won    ? makecol(120, 255, 120)
                              : run.end.kind == EndKind::Lost ? makecol(255, 90, 90)
                                                              : makecol(220, 220, 220);
    centred(std::string(verdict) + " on " + course.name, 82, verdictColour);
    const int white = makecol(230, 230, 240);
    const int crashes = rules::kStartHealth - run.end.health;
    text("Health left", 150, 112, white);
    text(std::to_string(run.end.health) + " of " + std::to_string(rules::kStartHealth), 350, 112,
         white);
    text("Crashes", 150, 134, white);
    text(std::to_string(crashes), 350, 134, white);
    text("Time", 150, 156, white);
    text(seconds(run.end.tick), 350, 156, white);
    text("Best before", 150, 178, white);
    text(run.hadBest ? endWords(run.previousBest) : "none", 350, 178, white);
    text("Par", 150, 200, white);
    text(parWords(view.pars->par(course.hash)), 350, 200, white);
    if (run.newBest) centred("NEW BEST!", 230, rgb(kTitleGold));
    if (!run.note.empty()) centred(run.note.substr(0, 70), 254, makecol(255, 150, 60));
    drawItems(state, {"Play again", "Next course", "Watch this run", "Share this course", "Title"});
    centred("Enter: again   Left/Right: other course   W: watch   Esc: title", kH - 48,
            makecol(150, 150, 170));
}

// Every setting the table puts on the page, its label and its value as
// the table reads it, then Back.
void MenuScreen::drawOptions(const Menu& state) {
    drawHeading(optionsHeading);
    const Settings& s = state.settings();
    std::vector<std::string> labels;
    std::vector<std::string> values;
    for (int row : menu::optionRows()) {
        labels.push_back(settingRows()[row].label);
        values.push_back(shownValue(settingRows()[row], s));
    }
    labels.push_back("Back");
    drawItems(state, labels);
    const Layout layout = layoutOf(Page::Options);
    const int textY = (layout.pitch - text_height(textFont())) / 2;
    for (int i = 0; i < static_cast<int>(values.size()); ++i) {
        std::string value = values[i];
        if (state.binding() && i == state.selected()) value = "press a key (Esc: keep)";
        const int colour = i == state.selected() ? makecol(255, 255, 96) : makecol(160, 200, 255);
        text(value, 384, layout.top + i * layout.pitch + textY, colour);
    }
}

// A small arrow; the window has no pointer of its own over the game.
void MenuScreen::drawPointer(int x, int y) {
    if (x < 0 || y < 0 || x >= kW || y >= kH) return;
    triangle(buffer, x, y, x, y + 14, x + 9, y + 10, makecol(0, 0, 0));
    triangle(buffer, x + 1, y + 2, x + 1, y + 11, x + 7, y + 9, makecol(255, 255, 255));
}

int MenuScreen::itemAt(const Menu& state, int x, int y) const {
    const Layout layout = layoutOf(state.page());
    if (layout.pitch == 0 || x < layout.left || x >= kW - layout.left || y < layout.top) return -1;
    const int at = (y - layout.top) / layout.pitch;
    const std::vector<int> items = state.items();
    return at < static_cast<int>(items.size()) ? items[at] : -1;
}
