"""The front end's input as a player meets it: Alt+Enter and the full-screen
key switch the screen on every page and never choose an item; after a switch
the pointer marks nothing until it moves; a click however short chooses; the
logo gives way to the title at a key, a click or Escape; --menu FILE opens
with that course chosen. And the settings a player gets wrong: a binding
that cannot be used never lands on another action's key, a window too big
for the desktop is taken down to one that fits."""

import time
import unittest

import harness as h
import test_menu as tm

# The front end's full screen on the test's 1024x768 screen: the picture at
# scale 1, centred on black.
FULL_X, FULL_Y = (1024 - h.VIEW_W) // 2, (768 - h.VIEW_H) // 2


def full_picture(screen):
    """The 640x480 picture of a full-screen front end, or None while the
    screen shows a window (no black frame round a centred picture)."""
    if screen.pixel(5, 5) != (0, 0, 0) or screen.pixel(FULL_X - 5, FULL_Y + 100) != (0, 0, 0):
        return None
    return screen.crop(FULL_X, FULL_Y, FULL_X + h.VIEW_W, FULL_Y + h.VIEW_H)


def in_full_screen(predicate):
    def shown(screen):
        picture = full_picture(screen)
        return picture is not None and predicate(picture)
    return shown


def title_marked(row):
    return lambda im: tm.title_shown(im) and tm.marked_row(im) == row


def options_marked(row):
    return lambda im: tm.options_shown(im) and tm.option_marked(im, row)


def switch(game, key, predicate, what):
    """One tap of a screen-switch key to whatever window has the focus (the
    full-screen window is not the one the harness found first)."""
    game.tap_unfocused(key)
    return game.wait_for_screen(predicate, what, timeout=h.scaled(20))[0]


class ScreenKeys(unittest.TestCase):
    def setUp(self):
        h.require_game(self)

    def test_alt_enter_switches_the_screen_and_never_chooses(self):
        with tm.menu_session("altenter") as s:
            game = s.game
            play_row = tm.marked_row(tm.wait(game, tm.title_shown, "the title"))
            quit_row = play_row + tm.QUIT * tm.TITLE_PITCH
            tm.walk_title(game, play_row, range(1, tm.QUIT + 1), "Down")
            game.focus()
            switch(game, "alt+Return", in_full_screen(title_marked(quit_row)),
                   "the title in full screen, Quit still marked")
            switch(game, "alt+Return", lambda screen: full_picture(screen) is None,
                   "the window again")
            tm.wait(game, title_marked(quit_row), "the title in the window, Quit still marked")
            self.assertTrue(game.running(), "Alt+Enter on Quit ended the game")

            tm.walk_title(game, play_row, range(tm.QUIT - 1, tm.PLAY - 1, -1), "Up")
            game.focus()
            switch(game, "alt+Return", in_full_screen(title_marked(play_row)),
                   "the title in full screen, Play still marked")
            switch(game, "alt+Return", lambda screen: full_picture(screen) is None,
                   "the window again")
            still = tm.wait(game, title_marked(play_row), "the title, no play started")
            self.assertFalse(h.hud_visible(still))
            game.tap("Escape")
            end = game.wait_exit(h.scaled(20))
        self.assertEqual(end.status, 0, end)

    def test_the_full_screen_key_switches_on_the_title_and_the_options(self):
        with tm.menu_session("f11") as s:
            game = s.game
            play_row = tm.marked_row(tm.wait(game, tm.title_shown, "the title"))
            game.focus()
            switch(game, "F11", in_full_screen(tm.title_shown), "the title in full screen")
            switch(game, "F11", lambda screen: full_picture(screen) is None, "the window again")
            tm.wait(game, tm.title_shown, "the title in the window")
            tm.walk_title(game, play_row, range(1, tm.OPTIONS + 1), "Down")
            tm.menu_key(game, "Return", tm.options_shown, "the options")
            game.focus()
            switch(game, "F11", in_full_screen(tm.options_shown), "the options in full screen")
            game.tap_unfocused("Escape")
            game.wait_for_screen(in_full_screen(tm.title_shown), "the title, still full screen",
                                 timeout=h.scaled(20))
            config = s.home / tm.CONFIG
            self.assertIn("fullscreen = yes", config.read_text(), "the switch is remembered")
            switch(game, "F11", lambda screen: full_picture(screen) is None, "the window again")
            tm.wait(game, tm.title_shown, "the title in the window")
            self.assertIn("fullscreen = no", config.read_text())
            game.tap("Escape")
            end = game.wait_exit(h.scaled(20))
        self.assertEqual(end.status, 0, end)
        self.assertEqual(h.complaints(end.stderr), [])


class Pointer(unittest.TestCase):
    def setUp(self):
        h.require_game(self)

    def test_after_a_switch_the_unmoved_pointer_marks_nothing(self):
        with tm.menu_session("settle") as s:
            game = s.game
            play_row = tm.marked_row(tm.wait(game, tm.title_shown, "the title"))
            tm.walk_title(game, play_row, range(1, tm.OPTIONS + 1), "Down")
            tm.menu_key(game, "Return", tm.options_shown, "the options")
            # The window away from the screen's corner, as a desktop places
            # it; the pointer over its tenth option. In full screen the same
            # spot of the screen lies over the eighth.
            wid = str(game.window())
            h.xdotool(game.display, "windowmove", "--sync", wid, "100", "100")
            tm.point_at(game, 320, tm.OPTIONS_TOP + 9 * tm.OPTIONS_PITCH + tm.OPTIONS_PITCH // 2,
                        options_marked(9), "the option under the pointer marked")
            tm.menu_walk(game, "Up", [options_marked(r) for r in range(8, -1, -1)],
                         "Full screen marked by the keys")
            game.focus()
            screen = switch(game, "Return", in_full_screen(options_marked(0)),
                            "the options in full screen, Full screen still marked")
            # Long enough for the pointer's new place to reach the game and
            # be drawn twice over, whatever marks it.
            seen = 0
            deadline = time.monotonic() + h.scaled(5)
            while seen < 20 and time.monotonic() < deadline:
                screen = game.root_screenshot()
                seen += 1
            picture = full_picture(screen)
            self.assertIsNotNone(picture, "full screen left by itself")
            self.assertTrue(tm.option_marked(picture, 0),
                            "the unmoved pointer took the mark from Full screen")
            # Enter still acts on Full screen: the window comes back.
            switch(game, "Return", lambda screen: full_picture(screen) is None,
                   "the window again, by Enter on Full screen")
            game.tap("Escape")
            tm.wait(game, tm.title_shown, "the title")
            game.tap("Escape")
            end = game.wait_exit(h.scaled(20))
        self.assertEqual(end.status, 0, end)

    def test_a_click_however_short_chooses(self):
        with tm.menu_session("tap") as s:
            game = s.game
            play_row = tm.marked_row(tm.wait(game, tm.title_shown, "the title"))
            tm.point_at(game, tm.TITLE_X, tm.title_item_y(tm.OPTIONS),
                        title_marked(play_row + tm.OPTIONS * tm.TITLE_PITCH),
                        "Options under the pointer")
            # Press and release in one go, as a touchpad's tap sends them.
            h.xdotool(game.display, "click", "1")
            tm.wait(game, tm.options_shown, "the options after a tap")
            game.tap("Escape")
            tm.wait(game, tm.title_shown, "the title")
            game.tap("Escape")
            end = game.wait_exit(h.scaled(20))
        self.assertEqual(end.status, 0, end)


def mean_level(image):
    step = 7
    total = count = 0
    for i in range(0, len(image.rgb), 3 * step):
        total += image.rgb[i] + image.rgb[i + 1] + image.rgb[i + 2]
        count += 3
    return total / count


class Logo(unittest.TestCase):
    """The front end's logo gives way at once; the plain game's never does."""

    def setUp(self):
        h.require_game(self)
        h.require_content(self, "logo.bmp")

    def skip_logo(self, name, press):
        with tm.menu_session(name, logo=True) as s:
            game = s.game
            full = mean_level(h.Image.from_bmp(h.data_dir() / "logo.bmp"))
            # A frame of the fade-in, darker than the logo itself: the splash
            # began at most 1.2 s before, so it would hold the logo for at
            # least 2.3 s more.
            game.wait_for(lambda im: 0.05 * full < mean_level(im) < 0.9 * full,
                          h.scaled(20), interval=0.02, what="the logo fading in")
            held_until = time.monotonic() + 2.3
            press(game)
            tm.wait(game, tm.title_shown, "the title")
            self.assertLess(time.monotonic(), held_until, "the logo was not cut short")
            self.assertTrue(game.running(), "the key that skipped the logo acted on the title")
            still = game.screenshot()
            self.assertFalse(h.hud_visible(still))
            game.tap("Escape")
            end = game.wait_exit(h.scaled(20))
        self.assertEqual(end.status, 0, end)

    def test_a_key_or_a_click_goes_to_the_title(self):
        def click(game):
            h.xdotool(game.display, "mousemove", "--window", str(game.window()), "320", "240")
            h.xdotool(game.display, "click", "1")

        presses = {"Return": lambda game: game.tap("Return"),
                   "space": lambda game: game.tap("space"),
                   "Escape": lambda game: game.tap("Escape"),
                   "click": click}
        for name, press in presses.items():
            with self.subTest(name):
                self.skip_logo("logo-" + name.lower(), press)


class OpenWith(unittest.TestCase):
    def setUp(self):
        h.require_game(self)

    def test_menu_opens_with_the_given_course_chosen(self):
        # A course in colours of its own, outside the courses folder, given
        # as a file manager gives it: Enter on Play plays it.
        colour = h.ROW_COLOURS[5]
        overrides = {"odd.map": h.course(h.plain_rows(60, tile=5), "odd.bmp"),
                     "odd.bmp": h.tile_sheet(h.sheet_colours(colour, (0, 0, 0)))}
        with h.Session(args=["--menu", "odd.map"], name="openwith", overrides=overrides,
                       env={"XDG_DATA_HOME": None, "XDG_CONFIG_HOME": None}) as s:
            game = s.game
            game.tap("Return")  # the logo
            tm.wait(game, tm.title_shown, "the title")
            game.tap("Return")  # Play
            play = tm.wait(game, h.hud_visible, "the play")
            self.assertEqual(play.pixel(40, 400), colour, "the play is not on the course given")
            tm.leave_play(game, tm.results_shown, "the results")
            tm.menu_key(game, "Escape", tm.title_shown, "the title")
            game.tap("Escape")
            end = game.wait_exit(h.scaled(20))
        self.assertEqual(end.status, 0, end)


class WrongSettings(unittest.TestCase):
    def setUp(self):
        h.require_game(self)

    def test_a_binding_that_cannot_be_used_never_takes_another_actions_key(self):
        config = b"[keys]\nleft = Lefty\nright = Left\n"
        rows = h.plain_rows(200)
        overrides = h.course_files(rows, [tm.GROUND] * 95)
        overrides.update({"logo.bmp": None, "smoke.bmp": None})
        with h.Session(overrides=overrides, home_files={tm.CONFIG: config},
                       name="lefty") as s:
            game = s.game
            game.wait_play()
            game.key_down("Left")
            try:
                tm.wait(game, lambda im: (tm.craft_left_edge(im) or 0) >= h.CRAFT_MAX_X,
                        "the craft steered right by Left, as bound", seconds=15)
            finally:
                game.key_up("Left")
            game.tap("Escape")
            end = game.wait_exit(h.scaled(10))
        self.assertEqual(end.status, 0, end)
        self.assertIn('[keys] left: "Lefty": no key has that name; Left is taken, so it has no '
                      'key', end.stderr)

    def test_a_window_too_big_for_the_desktop_is_taken_down_to_one_that_fits(self):
        with h.Session(overrides={"logo.bmp": None}, args=["--scale", "3"],
                       name="bigscale") as s:
            game = s.game
            game.wait_play()
            size = game.geometry()
            game.tap("Escape")
            end = game.wait_exit(h.scaled(10))
        self.assertEqual(size, (h.VIEW_W, h.VIEW_H))
        self.assertEqual(end.status, 0, end)
        self.assertIn("canyon-run: a window 3 times 640x480 does not fit the 1024x768 desktop; "
                      "using 1 times", end.stderr)


if __name__ == "__main__":
    unittest.main()
