#include "MenuScreen.h"

#include <algorithm>
#include <cstdio>

#include "ContentCheck.h"
#include "ContentFiles.h"
#include "Rules.h"

using menu::Medal;
using menu::Menu;
using menu::Page;

namespace {

const int kW = rules::kViewW;
const int kH = rules::kViewH;

// Where each screen's items stand: the first item's top, the pitch, the
// left and right edges of the band that marks one (and that a click hits),
// and how many rows show at once (the list scrolls past that many).
struct Layout {
    int top;
    int pitch;
    int left;
    int right;
    int rows;
};

Layout layoutOf(Page page) {
    switch (page) {
        case Page::Title:
            return {164, 26, 28, 260, menu::kTitleItems};
        case Page::Results:
            return {300, 26, 84, 556, menu::kResultsItems};
        case Page::Options:
            return {140, 24, 56, 570, 13};
        case Page::Done:
            break;
    }
    return {0, 0, 0, 0, 0};
}

// The title's course cards: how many show at once, their pitch and height,
// and the top of the first.
const int kCardsShown = 4;
const int kCardPitch = 64;
const int kCardHeight = 58;
const int kCardsTop = 202;
const int kCardLeft = 292;
const int kCardRight = 598;

const int kGlyphW = 8;  // the game's font: every glyph this wide

using words::bright;
using words::dim;
using words::soft;
using words::warning;

std::string seconds(int ticks) {
    char text[32];
    std::snprintf(text, sizeof text, "%d.%02d s", ticks / 60, ticks % 60 * 100 / 60);
    return text;
}

// A course's length to a tenth of a second.
std::string length(int ticks) {
    char text[32];
    std::snprintf(text, sizeof text, "%d.%d s", ticks / 60, ticks % 60 * 10 / 60);
    return text;
}

std::string crashWords(int crashes) {
    return std::to_string(crashes) + (crashes == 1 ? " crash" : " crashes");
}

std::string parWords(int par) {
    if (par == menu::ParCache::kPending) return "working out...";
    if (par == menu::ParCache::kUnfinishable) return "no run wins";
    return crashWords(par);
}

// A result in the words of the cards and the results: a win by its
// crashes and time, a loss by when it came.
std::string resultWords(const PlayEnd& end) {
    switch (end.kind) {
        case EndKind::Won:
            return crashWords(rules::kStartHealth - end.health) + ", " + seconds(end.tick);
        case EndKind::Lost:
            return "lost at " + seconds(end.tick);
        case EndKind::Quit:
            break;
    }
    return "quit at " + seconds(end.tick);
}

// Cut to fit `pixels` of the game's font, marked when cut.
std::string fitted(const std::string& line, int pixels) {
    const std::size_t most = static_cast<std::size_t>(std::max(pixels / kGlyphW, 3));
    if (line.size() <= most) return line;
    return line.substr(0, most - 3) + "...";
}

int difficultyColour(const std::string& difficulty) {
    if (difficulty == "Easy") return makecol(120, 232, 130);
    if (difficulty == "Medium") return makecol(255, 216, 96);
    if (difficulty == "Hard") return makecol(255, 156, 84);
    if (difficulty == "Expert") return makecol(255, 128, 150);
    return makecol(150, 196, 255);
}

}  // namespace

MenuScreen::MenuScreen()
    : buffer(create_bitmap(kW, kH)), medals(vorn::ContentCheck::checked_load_bitmap(kMedalsFile)) {
    // The medals are read by place: a picture of another size is none.
    if (medals != nullptr && (medals->w != 96 || medals->h != 24)) {
        destroy_bitmap(medals);
        medals = nullptr;
    }
}

MenuScreen::~MenuScreen() {
    if (medals != nullptr) destroy_bitmap(medals);
    if (buffer != nullptr) destroy_bitmap(buffer);
}

int MenuScreen::accent(Page page) const {
    switch (page) {
        case Page::Results:
            return rgb(kResultsCyan);
        case Page::Options:
            return rgb(kOptionsViolet);
        case Page::Title:
        case Page::Done:
            break;
    }
    return rgb(kTitleGold);
}

BITMAP* MenuScreen::draw(const Menu& state, const MenuView& view, int mouseX, int mouseY) {
    if (buffer == nullptr) return nullptr;
    // Whatever drew last (a play, the splash's fade) may have left the
    // drawing translucent; every shape here is solid.
    drawing_mode(DRAW_MODE_SOLID, nullptr, 0, 0);
    backdrop.draw(buffer);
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
    if (!state.message().empty()) drawMessage(state.message());
    style.pointer(buffer, mouseX, mouseY);
    return buffer;
}

void MenuScreen::drawPanel(const Box& b, int colour) {
    style.panel(buffer, b, colour, backdrop.veiled());
}

void MenuScreen::text(const std::string& line, int x, int y, int colour) {
    style.text(buffer, line, x, y, colour);
}

void MenuScreen::centred(const std::string& line, int y, int colour) {
    centredAt(line, kW / 2, y, colour);
}

void MenuScreen::centredAt(const std::string& line, int centreX, int y, int colour) {
    style.centredAt(buffer, line, centreX, y, colour);
}

void MenuScreen::heading(const std::string& line, int centreX, int y) {
    style.heading(buffer, line, centreX, y);
}

// The marked item is a band in the screen's colour with dark words and an
// arrow at its left end; the others are bright words on the panel. Only the
// rows from `first` that the layout has room for are drawn.
void MenuScreen::drawItems(const Menu& state, const std::vector<std::string>& labels, int first) {
    const Layout layout = layoutOf(state.page());
    const int textY = (layout.pitch - style.textHeight()) / 2;
    const std::vector<int> items = state.items();
    const int end = std::min(static_cast<int>(items.size()), first + layout.rows);
    for (int i = first; i < end; ++i) {
        const int y = layout.top + (i - first) * layout.pitch;
        const bool marked = items[i] == state.selected();
        if (marked) {
            style.band(buffer, {layout.left, y + 2, layout.right, y + layout.pitch - 3},
                       accent(state.page()));
            const int mid = y + layout.pitch / 2;
            triangle(buffer, layout.left + 5, mid - 5, layout.left + 5, mid + 5, layout.left + 10,
                     mid, rgb(kMarkedWords));
        }
        text(fitted(labels[items[i]], layout.right - layout.left - 24), layout.left + 16, y + textY,
             marked ? rgb(kMarkedWords) : bright());
    }
}

void MenuScreen::drawTitle(const Menu& state, const MenuView& view) {
    const std::vector<menu::CourseEntry>& courses = *view.courses;
    const int chosen = state.course();
    const std::string course = chosen >= 0 ? courses[chosen].name : "none";
    const int target = state.makeTarget();
    const std::string make = target < 0
                                 ? "new course"
                                 : (courses[target].own ? "edit " : "copy ") + courses[target].name;
    drawPanel({20, 158, 268, 380}, accent(Page::Title));
    drawItems(state,
              {"Play", "Course  < " + course + " >", "Today's daily course", "Watch best run",
               "Race their best", "Options", "Make  < " + make + " >", "Quit"},
              0);
    drawKeysHelp();
    drawCourseCards(state, view);
}

void MenuScreen::drawKeysHelp() {
    drawPanel({20, 388, 268, 460}, accent(Page::Title));
    const char* const lines[][2] = {
        {"Up Down", "choose"}, {"Left Right", "course"}, {"Enter", "go"}, {"Esc", "quit"}};
    for (int i = 0; i < 4; ++i) {
        text(lines[i][0], 34, 394 + i * 16, soft());
        text(lines[i][1], 130, 394 + i * 16, bright());
    }
}

// A window of cards that keeps the chosen course in view, one card above it
// when there is one; a bar at the side shows where the window is in the list.
void MenuScreen::drawCourseCards(const Menu& state, const MenuView& view) {
    drawPanel({280, 158, 620, 460}, accent(Page::Title));
    heading("COURSES", 450, 166);
    const std::vector<menu::CourseEntry>& courses = *view.courses;
    const int count = static_cast<int>(courses.size());
    const int chosen = state.course();
    int first = std::min(std::max(chosen - 1, 0), std::max(count - kCardsShown, 0));
    if (chosen < 0) first = 0;
    for (int i = first; i < count && i < first + kCardsShown; ++i) {
        drawCard(courses[i], view, kCardsTop + (i - first) * kCardPitch, i == chosen);
    }
    if (count > kCardsShown) {
        const Box track{604, kCardsTop + 10, 610,
                        kCardsTop + (kCardsShown - 1) * kCardPitch + kCardHeight - 11};
        drawScrollBar(track, first, kCardsShown, count, accent(Page::Title));
    }
}

void MenuScreen::drawCard(const menu::CourseEntry& c, const MenuView& view, int y, bool chosen) {
    const int bottom = y + kCardHeight - 1;
    style.card(buffer, {kCardLeft, y, kCardRight, bottom}, chosen, accent(Page::Title));
    const int x = kCardLeft + 10;
    const int medalX = kCardRight - 56;
    if (!c.playable) {
        text(fitted(c.name, medalX - x), x, y + 6, dim());
        text(fitted(c.fault, kCardRight - 10 - x), x, y + 22, dim());
        text("cannot be played", x, y + 38, dim());
        return;
    }
    const int tagWidth = style.textWidth(c.difficulty);
    text(fitted(c.name, medalX - 16 - tagWidth - x), x, y + 6, chosen ? bright() : soft());
    text(c.difficulty, medalX - 10 - tagWidth, y + 6, difficultyColour(c.difficulty));
    const int par = view.pars->par(c.hash);
    text("Length " + length(c.ticks) + "   Par " + parWords(par), x, y + 22, soft());
    const PlayEnd* best = view.results->best(c.hash);
    text(best != nullptr ? "Best " + resultWords(*best) : "No best yet", x, y + 38, soft());
    drawMedal(menu::bestMedal(best, par), medalX, y + 5, 2);
}

void MenuScreen::drawScrollBar(const Box& track, int first, int shown, int count, int colour) {
    rectfill(buffer, track.x0, track.y0, track.x1, track.y1, makecol(44, 30, 70));
    const int span = track.y1 - track.y0 + 1;
    const int thumbTop = track.y0 + span * first / count;
    const int thumbBottom = track.y0 + span * (first + shown) / count - 1;
    rectfill(buffer, track.x0, thumbTop, track.x1, thumbBottom, colour);
    // Arrows at the ends say there is more that way.
    const int none = makecol(70, 54, 104);
    const int cx = (track.x0 + track.x1) / 2;
    triangle(buffer, cx - 4, track.y0 - 3, cx + 4, track.y0 - 3, cx, track.y0 - 8,
             first > 0 ? colour : none);
    triangle(buffer, cx - 4, track.y1 + 3, cx + 4, track.y1 + 3, cx, track.y1 + 8,
             first + shown < count ? colour : none);
}

void MenuScreen::drawMedal(Medal medal, int x, int y, int scale) {
    if (medals == nullptr) return;
    int place = 3;
    if (medal == Medal::Gold) place = 0;
    if (medal == Medal::Silver) place = 1;
    if (medal == Medal::Bronze) place = 2;
    masked_stretch_blit(medals, buffer, place * 24, 0, 24, 24, x, y, 24 * scale, 24 * scale);
}

void MenuScreen::drawHealthPips(int health, int x, int y) {
    for (int i = 0; i < rules::kStartHealth; ++i) {
        const int left = x + i * 11;
        rectfill(buffer, left, y, left + 7, y + 9, makecol(8, 4, 16));
        rectfill(buffer, left + 1, y + 1, left + 6, y + 8,
                 i < health ? makecol(110, 232, 130) : makecol(64, 48, 92));
    }
}

void MenuScreen::drawResults(const Menu& state, const MenuView& view) {
    drawPanel({60, 104, 580, 468}, accent(Page::Results));
    const menu::RunSummary& run = state.results();
    const int played = state.playedCourse();
    if (played < 0) return;
    const menu::CourseEntry& course = (*view.courses)[played];
    const char* verdict = run.end.kind == EndKind::Won    ? "YOU WON!"
                          : run.end.kind == EndKind::Lost ? "YOU LOST"
                                                          : "YOU QUIT";
    heading(verdict, kW / 2, 112);
    centred(fitted(course.name, 400) + "  -  " + course.difficulty, 146, soft());
    const int par = view.pars->par(course.hash);
    drawRunFigures(run, par, view);
    drawItems(state, {"Play again", "Next course", "Watch this run", "Share this course", "Title"},
              0);
    // The medal and the keys come once the figures have counted up.
    if (!view.count->done(view.nowNs)) return;
    drawRunMedal(run, par);
    if (run.note.empty()) {
        centred("Enter: again   Left/Right: course   W: watch   Esc: title", 440, dim());
    } else {
        centred(fitted(run.note, 500), 440, warning());
    }
}

// Health, crashes and time count up together from nothing.
void MenuScreen::drawRunFigures(const menu::RunSummary& run, int par, const MenuView& view) {
    const int labels = 88;
    const int values = 200;
    const int top = 170;
    const int pitch = 22;
    const int health = view.count->shown(run.end.health, view.nowNs);
    const int crashes = view.count->shown(rules::kStartHealth - run.end.health, view.nowNs);
    text("Health", labels, top, soft());
    drawHealthPips(health, values, top + 2);
    text(std::to_string(health * 100 / rules::kStartHealth) + "%", values + 114, top, bright());
    text("Crashes", labels, top + pitch, soft());
    text(std::to_string(crashes), values, top + pitch, bright());
    text("Time", labels, top + 2 * pitch, soft());
    text(seconds(view.count->shown(run.end.tick, view.nowNs)), values, top + 2 * pitch, bright());
    text("Par", labels, top + 3 * pitch, soft());
    text(parWords(par), values, top + 3 * pitch, bright());
    text("Best before", labels, top + 4 * pitch, soft());
    text(run.hadBest ? resultWords(run.previousBest) : "none", values, top + 4 * pitch, bright());
}

// The medal this run earned, named when it earned one, and what is left to
// chase on the course.
void MenuScreen::drawRunMedal(const menu::RunSummary& run, int par) {
    const int centreX = 468;
    const Medal medal = menu::medalFor(run.end, par);
    drawMedal(medal, centreX - 24, 160, 2);
    if (medal != Medal::None) {
        heading(std::string(menu::medalName(medal)) + "!", centreX, 212);
    } else {
        centredAt(par == menu::ParCache::kPending ? "par not known yet" : "no medal", centreX, 220,
                  dim());
    }
    if (medal != Medal::Gold && par >= 0) {
        centredAt("gold: " + crashWords(par) + " or fewer", centreX, 246, soft());
    }
    if (run.newBest) heading("NEW BEST!", centreX, 262);
}

// Every setting the table puts on the page, its label and its value as
// the table reads it, then Back: as many rows as the panel holds, scrolled
// no more than it takes to keep the marked one in view.
void MenuScreen::drawOptions(const Menu& state) {
    drawPanel({40, 96, 600, 468}, accent(Page::Options));
    heading("OPTIONS", kW / 2, 104);
    const Settings& s = state.settings();
    std::vector<std::string> labels;
    std::vector<std::string> values;
    for (int row : menu::optionRows()) {
        labels.push_back(settingRows()[row].label);
        values.push_back(shownValue(settingRows()[row], s));
    }
    labels.push_back("Back");
    const Layout layout = layoutOf(Page::Options);
    const int count = static_cast<int>(labels.size());
    const int marked = state.selected();
    if (marked < optionsFirst) optionsFirst = marked;
    if (marked >= optionsFirst + layout.rows) optionsFirst = marked - layout.rows + 1;
    optionsFirst = std::max(0, std::min(optionsFirst, count - layout.rows));
    drawItems(state, labels, optionsFirst);
    const int textY = (layout.pitch - style.textHeight()) / 2;
    const int end = std::min(static_cast<int>(values.size()), optionsFirst + layout.rows);
    for (int i = optionsFirst; i < end; ++i) {
        std::string value = values[i];
        if (state.binding() && i == marked) value = "press a key (Esc: keep)";
        const int colour = i == marked ? rgb(kMarkedWords) : makecol(160, 206, 255);
        text(fitted(value, layout.right - 8 - 360), 360,
             layout.top + (i - optionsFirst) * layout.pitch + textY, colour);
    }
    if (count > layout.rows) {
        const Box track{582, layout.top + 10, 588, layout.top + layout.rows * layout.pitch - 11};
        drawScrollBar(track, optionsFirst, layout.rows, count, accent(Page::Options));
    }
}

// One line about what just happened, on a panel of its own over the foot
// of the screen until the next input.
void MenuScreen::drawMessage(const std::string& line) {
    drawPanel({60, 438, 580, 470}, warning());
    centred(fitted(line, 500), 447, warning());
}

int MenuScreen::itemAt(const Menu& state, int x, int y) const {
    const Layout layout = layoutOf(state.page());
    if (layout.pitch == 0 || x < layout.left || x > layout.right || y < layout.top) return -1;
    const int row = (y - layout.top) / layout.pitch;
    if (row >= layout.rows) return -1;
    const int at = row + (state.page() == Page::Options ? optionsFirst : 0);
    const std::vector<int> items = state.items();
    return at < static_cast<int>(items.size()) ? items[at] : -1;
}
