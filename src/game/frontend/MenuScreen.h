// The front end's screens drawn from the menu's state: the title with its
// course cards, the results of a play and the options. Every screen stands
// on the backdrop (the logo's dusk scene, its grid running towards the
// player) with its words on framed panels, whose backing is the still scene
// under a dark veil: nothing that moves passes under a word. Headings are in
// the heading font, the rest in the game's own font; the marked item is a
// band in the screen's colour with dark words. Drawing reads the menu and
// the records and changes neither.
//
// Owns its back buffer, the backdrop, the panel style (with the fonts) and
// the medals. Built once the window is open (the pictures take the screen's
// colour depth).
#ifndef MENU_SCREEN_H
#define MENU_SCREEN_H

#include <allegro.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Backdrop.h"
#include "CountUp.h"
#include "CourseList.h"
#include "Medal.h"
#include "Menu.h"
#include "PanelStyle.h"
#include "ParCache.h"
#include "ResultsStore.h"

// What the screens show beside the menu's own state; lent for a frame.
struct MenuView {
    const std::vector<menu::CourseEntry>* courses;  // not null
    const menu::ParCache* pars;                     // not null
    const menu::ResultsStore* results;              // not null
    const menu::CountUp* count;                     // the results' figures; not null
    std::uint64_t nowNs;                            // steady-clock time of the frame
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
    using Box = PanelStyle::Box;

    void drawTitle(const menu::Menu& state, const MenuView& view);
    void drawKeysHelp();
    void drawCourseCards(const menu::Menu& state, const MenuView& view);
    void drawCard(const menu::CourseEntry& course, const MenuView& view, int y, bool chosen);
    void drawScrollBar(const Box& track, int first, int shown, int count, int colour);
    void drawResults(const menu::Menu& state, const MenuView& view);
    void drawRunFigures(const menu::RunSummary& run, int par, const MenuView& view);
    void drawRunMedal(const menu::RunSummary& run, int par);
    void drawOptions(const menu::Menu& state);
    void drawMessage(const std::string& line);
    void drawItems(const menu::Menu& state, const std::vector<std::string>& labels, int first);
    void drawPanel(const Box& box, int accent);
    void drawHealthPips(int health, int x, int y);
    void drawMedal(menu::Medal medal, int x, int y, int scale);
    void text(const std::string& line, int x, int y, int colour);
    void centred(const std::string& line, int y, int colour);
    void centredAt(const std::string& line, int centreX, int y, int colour);
    void heading(const std::string& line, int centreX, int y);
    int accent(menu::Page page) const;

    BITMAP* buffer;  // owned; 640x480; null if it could not be made
    Backdrop backdrop;
    PanelStyle style;
    BITMAP* medals;        // owned; gold, silver, bronze, none side by side; null if not read
    int optionsFirst = 0;  // the options' first row in view, as last drawn
};

// Colours of the screens, for whoever looks at them (the end-to-end tests
// wait on them): each screen's frames and marked band in its own colour
// (the title's is kTitleGold), the marked item's words in kMarkedWords.
const int kResultsCyan[3] = {96, 224, 255};
const int kOptionsViolet[3] = {200, 160, 255};

#endif
