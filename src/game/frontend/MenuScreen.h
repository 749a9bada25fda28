// The front end's screens drawn from the menu's state: the title, the
// results of a play and the options, over the chosen course scrolling
// slowly behind a dark panel, in the game's own font, with the game's craft
// marking the chosen item. Drawing reads the menu and the records and
// changes neither.
//
// Owns its back buffer, the font, the big headings and the background
// course and craft. Built once the window is open and the animation clock
// is set (the craft's animations read it).
#ifndef MENU_SCREEN_H
#define MENU_SCREEN_H

#include <allegro.h>

#include <memory>
#include <string>
#include <vector>

#include "CourseList.h"
#include "Menu.h"
#include "ParCache.h"
#include "ResultsStore.h"
#include "Sprite.h"

namespace vorn {
class Map;
}

// What the screens show beside the menu's own state; lent for a frame.
struct MenuView {
    const std::vector<menu::CourseEntry>* courses;  // not null
    const menu::ParCache* pars;                     // not null
    const menu::ResultsStore* results;              // not null
};

class MenuScreen {
public:
    MenuScreen();
    ~MenuScreen();
    MenuScreen(const MenuScreen&) = delete;
    MenuScreen& operator=(const MenuScreen&) = delete;

    // One frame of the menu's screen, the mouse pointer drawn at (mouseX,
    // mouseY): the 640x480 picture to show (owned; null when it could not
    // be made).
    BITMAP* draw(const menu::Menu& state, const MenuView& view, int mouseX, int mouseY);
    // The item of the menu's current screen at a point of the picture; -1 when none.
    int itemAt(const menu::Menu& state, int x, int y) const;

private:
    void scrollBackground(const menu::Menu& state, const MenuView& view);
    void drawPanel();
    void drawTitle(const menu::Menu& state, const MenuView& view);
    void drawCourseTable(const menu::Menu& state, const MenuView& view);
    void drawResults(const menu::Menu& state, const MenuView& view);
    void drawOptions(const menu::Menu& state);
    void drawItems(const menu::Menu& state, const std::vector<std::string>& labels);
    void drawHeading(BITMAP* heading);
    void drawPointer(int x, int y);
    void text(const std::string& line, int x, int y, int colour);
    void centred(const std::string& line, int y, int colour);
    BITMAP* makeHeading(const char* text, int scale, int colour);
    const FONT* textFont() const;

    BITMAP* buffer;                         // owned; 640x480; null if it could not be made
    FONT* gameFont;                         // owned; null: the library's font is used
    BITMAP* titleHeading;                   // owned; the big words of each screen, null if not made
    BITMAP* resultsHeading;                 // owned
    BITMAP* optionsHeading;                 // owned
    std::unique_ptr<vorn::Map> background;  // the course behind the panel
    std::string backgroundPath;             // the file background was read from
    int scroll;                             // background pixels scrolled
    vorn::Sprite craft;                     // marks the chosen item
};

// Colours of the screens' headings, for whoever looks at the screens
// (the end-to-end tests wait on them).
const int kTitleGold[3] = {255, 204, 0};
const int kResultsCyan[3] = {96, 224, 255};
const int kOptionsViolet[3] = {200, 160, 255};

#endif
