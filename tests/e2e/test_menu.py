"""The front end behind --menu, through the real window: the title, a play
on the chosen course, the results, Escape back out; the best run kept and
left alone by a worse one; a key bound in Options steering the next play;
the mouse on the title; many plays in one process."""

import os
import subprocess
import time
import unittest
import zlib
from pathlib import Path

import harness as h
import xclient

GOLD = (255, 204, 0)       # the title's frames and marked band
CYAN = (96, 224, 255)      # the results'
VIOLET = (200, 160, 255)   # the options'
MARKED = (16, 8, 28)       # the words of the marked item
# The top edges of each screen's panels, where its frames are sure to be.
FRAMES = {GOLD: (0, 156, h.VIEW_W, 164), CYAN: (0, 102, h.VIEW_W, 110),
          VIOLET: (0, 94, h.VIEW_W, 102)}
# The title's items: 26 pixels apart from 164, the band from x 28 to 260.
TITLE_TOP, TITLE_PITCH = 164, 26
TITLE_ITEMS = (28, 163, 261, 374)
CONFIG = ".config/canyon-run/canyon-run.cfg"
SHIPPED_COURSES = 5
DATA = ".local/share/canyon-run"


def heading(colour):
    """The screen whose frames are in this colour."""
    return lambda image: image.count_colour(colour, FRAMES[colour]) >= 400


title_shown = heading(GOLD)
options_shown = heading(VIOLET)
# The results' line of keys (or the note in its place), drawn once the
# figures have counted up: until then a key only finishes the count.
RESULTS_KEYS = (80, 436, 560, 456)


def results_shown(image):
    return heading(CYAN)(image) and (image.count_colour((176, 170, 200), RESULTS_KEYS) > 100 or
                                     image.count_colour((255, 150, 60), RESULTS_KEYS) > 100)


def card_chosen(image, place):
    """Whether the title's card at place (0: the top one in view) is the
    chosen course's: framed in the title's colour."""
    top = 202 + place * 64
    return image.count_colour(GOLD, (292, top, 599, top + 2)) > 400


def marked_row(image):
    """The top of the title's marked band, or None."""
    x0, y0, x1, y1 = TITLE_ITEMS
    rows = [y for y in range(y0, y1) if image.count_colour(GOLD, (x0, y, x1, y + 1)) > 100]
    return min(rows) if rows else None


# The title's items as a player with a data folder of their own sees them:
# today's daily course among them, "Race their best" only for a course from
# a pack.
PLAY, COURSE, DAILY, WATCH_BEST, OPTIONS, MAKE_COURSE, QUIT = range(7)
TITLE_X = 120  # a point of the items' band, for the mouse


def point_at(game, x, y, predicate, what, seconds=20):
    """The pointer moved onto (x, y) of the window until the game shows
    predicate. The front end takes where the pointer first stands for no move
    of the player's; a move the game met before it had looked at the pointer
    at all is such a place, so the pointer wiggles a pixel until the game
    shows it moved."""
    wid = str(game.window())
    deadline = time.monotonic() + h.scaled(seconds)
    nudge = 0
    while True:
        h.xdotool(game.display, "mousemove", "--window", wid, str(x), str(y + nudge))
        try:
            return game.wait_for(predicate, h.scaled(1), what=what)[0]
        except TimeoutError:
            if time.monotonic() >= deadline:
                raise
        nudge = 1 - nudge


def title_item_y(item):
    """A point of the picture on that title item, for the mouse."""
    return TITLE_TOP + item * TITLE_PITCH + TITLE_PITCH // 2


def walk_title(game, play_row, items, key="Down"):
    """Taps key once per item in items, each after the mark has reached it."""
    return menu_walk(game, key, [lambda im, i=i: marked_row(im) == play_row + i * TITLE_PITCH
                                 for i in items], "the title's mark on item %d" % items[-1])


# The options' rows: 24 pixels apart from 140, the values' words from x
# 360; thirteen show at once, the list scrolling past them.
OPTIONS_TOP, OPTIONS_PITCH, OPTIONS_SHOWN = 140, 24, 13
STEER_LEFT = 7


def option_marked(image, row):
    """Whether the options' row `row` (of those in view, the first in view
    0) is the marked one: its band lit, its value in the marked words."""
    top = OPTIONS_TOP + row * OPTIONS_PITCH
    box = (60, top + 2, 570, top + 22)
    return image.count_colour(VIOLET, box) > 5000 and image.count_colour(MARKED, box) > 10


def menu_session(name, logo=False, **kwargs):
    """The front end with a home of its own; without its logo unless asked,
    so that the title comes at once (the logo's own tests ask for it)."""
    env = kwargs.pop("env", {})
    env.setdefault("XDG_DATA_HOME", None)
    env.setdefault("XDG_CONFIG_HOME", None)
    if not logo:
        kwargs["overrides"] = dict(kwargs.get("overrides") or {})
        kwargs["overrides"].setdefault("logo.bmp", None)
    return h.Session(args=["--menu"], name=name, env=env, **kwargs)


def wait(game, predicate, what, seconds=20):
    return game.wait_for(predicate, h.scaled(seconds), what=what)[0]


def menu_key(game, key, predicate, what, seconds=20):
    """One tap of a key the menus read. They keep every press, so a tap is
    never lost, and a second one would be a second press."""
    game.tap(key)
    return wait(game, predicate, what, seconds)


def menu_walk(game, key, marks, what):
    """Taps key once per predicate in marks, each after the last has shown."""
    image = None
    for step, marked in enumerate(marks):
        image = menu_key(game, key, marked, "%s (step %d)" % (what, step + 1))
    return image


def leave_play(game, predicate, what):
    """Escape held until predicate shows: a play reads the keys' state once
    a frame, and a tap can fall between two frames of a busy machine. The
    menus ignore a key held over from the play until it is let go."""
    game.key_down("Escape")
    try:
        return wait(game, predicate, what)
    finally:
        game.key_up("Escape")


def click(game):
    """The first button pressed and released as a hand does, not in the
    same instant."""
    h.xdotool(game.display, "mousedown", "1")
    try:
        time.sleep(0.15)
    finally:
        h.xdotool(game.display, "mouseup", "1")


def own_course(rows):
    """A course of the player's own, on the shipped sheet: open ground
    (tile 0) and, where asked, rock (tile 95) in columns 0 to 5, which only
    a craft steered hard left meets."""
    cells = [[95] * 6 + [0] * (h.COLUMNS - 6) if rock else [0] * h.COLUMNS for rock in rows]
    return h.course(cells, "tiles.bmp")


def content_hash(course_bytes):
    width, height = course_bytes[4], course_bytes[5]
    cells = course_bytes[21:21 + width * height]
    return "%08x" % zlib.crc32(bytes((width, height)) + cells)


def verify(session, replay, course=None):
    """What --verify says of a replay on course, by default the player's
    open.map."""
    course = course or session.home / DATA / "courses/open.map"
    result = subprocess.run(
        [str(h.game_binary()), "--course", str(course), "--verify", str(replay)], capture_output=True, text=True, timeout=h.scaled(60),
        env={"HOME": str(session.home), "CANYON_RUN_DATA": str(session.workdir)})
    if result.returncode != 0:
        raise AssertionError("--verify %s: %s" % (replay, result.stderr))
    return result.stdout


GROUND = (0, 70, 140)


def craft_left_edge(image):
    """The leftmost pixel that is not ground on the craft's rows."""
    xs = [x for x, _ in image.find(lambda c: c != GROUND, (h.CELL, 200, h.VIEW_W, 340))]
    return min(xs) if xs else None


def vm_rss_kib(pid):
    for line in Path("/proc/%d/status" % pid).read_text().splitlines():
        if line.startswith("VmRSS:"):
            return int(line.split()[1])
    raise AssertionError("no VmRSS")


class Flow(unittest.TestCase):
    def setUp(self):
        h.require_game(self)

    def test_title_play_results_title_and_out(self):
        with menu_session("flow") as s:
            game = s.game
            title = wait(game, title_shown, "the title")
            self.assertFalse(h.hud_visible(title), "the title shows the play's texts")
            menu_key(game, "Return", h.hud_visible, "the play")
            first = game.screenshot()
            self.assertFalse(title_shown(first), "the play still shows the title")
            later = game.wait_for(
                lambda im: im.differing(first, (0, 40, 120, 470), step=7) > 50, h.scaled(10),
                what="the course scrolling")[0]
            self.assertTrue(h.hud_visible(later))
            leave_play(game, results_shown, "the results")
            menu_key(game, "Escape", title_shown, "the title again")
            game.tap("Escape")
            end = game.wait_exit(h.scaled(20))
        self.assertEqual(end.status, 0, end)
        self.assertNotIn("YOU", end.stdout)

    def test_escape_held_on_the_options_goes_back_only_once(self):
        # Held past the keyboard's repeat delay, Escape repeats: the first
        # press leaves the options, its repeats are not the title's Quit.
        with menu_session("held") as s:
            game = s.game
            title = wait(game, title_shown, "the title")
            walk_title(game, marked_row(title), range(1, OPTIONS + 1))
            menu_key(game, "Return", options_shown, "the options")
            game.hold("Escape", 1.5)
            wait(game, title_shown, "the title after the options")
            self.assertIsNone(game.proc.poll(), "a held Escape went on to quit the game")
            game.tap("Escape")
            end = game.wait_exit(h.scaled(20))
        self.assertEqual(end.status, 0, end)

    def test_the_mouse_marks_and_chooses_an_item(self):
        with menu_session("mouse") as s:
            game = s.game
            title = wait(game, title_shown, "the title")
            play_row = marked_row(title)
            self.assertIsNotNone(play_row, "no item marked")
            wid = str(game.window())
            moved = point_at(game, TITLE_X, title_item_y(OPTIONS),
                             lambda im: marked_row(im) not in (None, play_row),
                             "the item under the pointer marked")
            self.assertEqual(marked_row(moved) - play_row, OPTIONS * TITLE_PITCH)
            click(game)
            wait(game, options_shown, "the options after a click")
            # Back, the last of the options: Up goes round to it, the list
            # scrolled to show it in its last row, where the pointer takes it.
            menu_key(game, "Up", lambda im: option_marked(im, OPTIONS_SHOWN - 1),
                     "Back marked in the last row")
            h.xdotool(game.display, "mousemove", "--window", wid, "320",
                      str(OPTIONS_TOP + (OPTIONS_SHOWN - 1) * OPTIONS_PITCH + OPTIONS_PITCH // 2))
            time.sleep(0.2)
            click(game)  # Back
            wait(game, title_shown, "the title after Back")
            # The window's close button ends the front end from the title.
            xclient.send_close(game.display, game.window())
            end = game.wait_exit(h.scaled(20))
        self.assertEqual(end.status, 0, end)


# The title's course cards: four in view, 64 pixels apart from 202; the
# chosen one framed in the title's colour, one that cannot be played in dim
# words.
GREYED = (176, 170, 200)


def card_box(place):
    top = 202 + place * 64
    return (292, top, 599, top + 58)


def chosen_card(image):
    places = [p for p in range(4) if card_chosen(image, p)]
    return places[0] if len(places) == 1 else None


# A picture's first bytes and a little more, as a PNG starts.
PNG = b"\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR" + bytes(range(256)) * 8


class NotACourse(unittest.TestCase):
    def setUp(self):
        h.require_game(self)

    def test_a_picture_renamed_is_greyed_and_never_chosen(self):
        home_files = {DATA + "/courses/broken.map": PNG}
        with menu_session("notacourse", home_files=home_files) as s:
            game = s.game
            wait(game, lambda im: title_shown(im) and chosen_card(im) == 0,
                 "the title, the first course chosen")
            # Choosing on past the shipped courses skips it to today's course,
            # the last: the list scrolled to its end, the picture's card (after
            # the shipped ones) in dim words with why, and then round to the
            # first.
            def greyed(image):
                return [p for p in range(4) if image.count_colour(GREYED, card_box(p)) > 30]
            daily = menu_walk(game, "Right", [lambda im: chosen_card(im) == 1] * 4 +
                              [lambda im: chosen_card(im) == 3], "the courses chosen in turn")
            self.assertEqual(greyed(daily), [2])
            menu_key(game, "Right", lambda im: chosen_card(im) == 0, "the first course again")
            game.tap("Escape")
            end = game.wait_exit(h.scaled(20))
        self.assertEqual(end.status, 0, end)


class Pace(unittest.TestCase):
    def setUp(self):
        h.require_game(self)

    def test_the_title_sleeps_between_its_frames(self):
        with menu_session("pace") as s:
            game = s.game
            wait(game, title_shown, "the title")
            demand_before = game.main_thread_demand()
            began = time.monotonic()
            time.sleep(3)
            share = (game.main_thread_demand() - demand_before) / (time.monotonic() - began)
            still = game.screenshot()
            game.tap("Escape")
            end = game.wait_exit(h.scaled(20))
        print("the title's main loop wanted %.2f of a core" % share)
        self.assertTrue(title_shown(still))
        # At most 60 frames a second and asleep between them: a fraction of
        # the core that a loop that never sleeps wants whole (it is running
        # or ready to run all the time, however busy the machine).
        self.assertLess(share, 0.6)
        self.assertEqual(end.status, 0, end)


class BestRuns(unittest.TestCase):
    def setUp(self):
        h.require_game(self)

    def test_a_won_run_is_kept_and_a_worse_one_leaves_it(self):
        # 24 rows: about 3 s; rock on the left in rows 6 to 17.
        course = own_course([6 <= r < 18 for r in range(24)])
        # The last run kept too, to see that the second one is worse.
        home_files = {DATA + "/courses/open.map": course,
                      CONFIG: b"[replay]\nkeep_last = yes\n"}
        with menu_session("best", home_files=home_files) as s:
            game = s.game
            data = s.home / DATA
            wait(game, title_shown, "the title")
            for _ in range(SHIPPED_COURSES):
                game.tap("Right")  # past the shipped courses
            menu_key(game, "Return", h.hud_visible, "the play")
            wait(game, results_shown, "the results after the win", seconds=30)
            results = data / "results.cfg"
            best = data / "best" / (content_hash(course) + ".replay")
            self.assertTrue(results.is_file(), "no results.cfg")
            self.assertTrue(best.is_file(), "no best replay at %s" % best)
            self.assertIn(content_hash(course) + " = won", results.read_text())
            kept = (results.read_bytes(), best.read_bytes(), results.stat().st_mtime_ns,
                    best.stat().st_mtime_ns)
            verified = verify(s, best)
            self.assertTrue(verified.startswith("won at tick"), verified)
            self.assertIn("health 10", verified)

            # Again, steered into the rock: a win with less health.
            menu_key(game, "Return", h.hud_visible, "the second play")
            # Held on over the results long enough to repeat: those presses
            # are the play's, and must not choose another course (the best
            # run watched below would then be another course's).
            game.key_down("Left")
            try:
                wait(game, results_shown, "the results after the worse win", seconds=30)
                time.sleep(1.0)
            finally:
                game.key_up("Left")
            worse = verify(s, data / "last.replay")
            self.assertTrue(worse.startswith("won at tick"), worse)
            self.assertNotIn("health 10", worse)
            self.assertEqual((results.read_bytes(), best.read_bytes(),
                              results.stat().st_mtime_ns, best.stat().st_mtime_ns), kept)
            # And quit at once: no result at all.
            menu_key(game, "Return", h.hud_visible, "the third play")
            leave_play(game, results_shown, "the results after quitting")
            self.assertEqual(results.read_bytes(), kept[0])
            back = menu_key(game, "Escape", title_shown, "the title")

            # Watch best run: the kept run plays back, won, and the title
            # comes back after its banner.
            play_row = marked_row(back)
            walk_title(game, play_row, range(1, WATCH_BEST + 1))
            menu_key(game, "Return", h.hud_visible, "the best run played back")
            wait(game, title_shown, "the title after watching", seconds=30)
            # Damaged, it is said, and the title stays with the result.
            best.write_bytes(b"CRPL" + bytes(40))
            game.tap("Return")
            said = wait(game, lambda im: im.count(
                lambda c: c == (255, 150, 60), (0, 440, h.VIEW_W, 470)) > 30,
                "the damaged replay said")
            self.assertTrue(title_shown(said))
            game.tap("Escape")
            end = game.wait_exit(h.scaled(20))
        self.assertEqual(end.status, 0, end)
        self.assertIn("best/%s.replay" % content_hash(course), end.stderr)

    def test_the_plain_game_keeps_nothing(self):
        course = own_course([False] * 10)
        home_files = {DATA + "/courses/open.map": course}
        with h.Session(name="plain", home_files=home_files,
                       env={"XDG_DATA_HOME": None, "XDG_CONFIG_HOME": None}) as s:
            before = sorted(p for p in s.home.rglob("*"))
            s.game.wait_play()
            s.game.tap("Escape")
            end = s.game.wait_exit(h.scaled(20))
            self.assertEqual(sorted(p for p in s.home.rglob("*")), before)
        self.assertEqual(end.status, 0)


class Options(unittest.TestCase):
    def setUp(self):
        h.require_game(self)

    def test_a_key_bound_in_options_steers_the_next_play(self):
        # The first course all one ground colour and no smoke, so that the
        # craft is what is not ground.
        overrides = h.course_files(h.plain_rows(200), [GROUND] * 95)
        overrides["smoke.bmp"] = None
        with menu_session("bind", overrides=overrides) as s:
            game = s.game
            title = wait(game, title_shown, "the title")
            play_row = marked_row(title)
            walk_title(game, play_row, range(1, OPTIONS + 1))
            menu_key(game, "Return", options_shown, "the options")
            # Steer left, below the sound and display items.
            menu_walk(game, "Down", [lambda im, r=r: option_marked(im, r)
                                     for r in range(1, STEER_LEFT + 1)], "Steer left marked")
            game.tap("Return")
            game.tap("p")  # bound to pause: refused
            refused = wait(game, lambda im: im.count(
                lambda c: c == (255, 150, 60), (0, 440, h.VIEW_W, 470)) > 30,
                "the refusal's message")
            self.assertTrue(options_shown(refused))
            game.tap("a")
            config = s.home / CONFIG
            game.wait_for(lambda im: config.is_file() and "left = a" in config.read_text(),
                          h.scaled(10), what="the binding written")
            self.assertIn("pause = P", config.read_text())
            menu_key(game, "Escape", title_shown, "the title")
            walk_title(game, play_row, range(OPTIONS - 1, PLAY - 1, -1), "Up")  # from Options
            menu_key(game, "Return", h.hud_visible, "the play")
            # The craft's picture starts a few pixels inside its square.
            def near(x):
                return lambda im: x <= (craft_left_edge(im) or -99) < x + 8
            self.assertTrue(near(h.CRAFT_START_X)(game.screenshot()))
            game.key_down("a")
            try:
                wait(game, near(h.CRAFT_MIN_X),
                     "the craft steered left by the new key", seconds=10)
            finally:
                game.key_up("a")
            leave_play(game, results_shown, "the results")
            menu_key(game, "Escape", title_shown, "the title")
            game.tap("Escape")
            end = game.wait_exit(h.scaled(20))
        self.assertEqual(end.status, 0, end)


class ManyPlays(unittest.TestCase):
    def setUp(self):
        h.require_game(self)

    def test_a_hundred_plays_stay_within_a_mebibyte(self):
        with menu_session("many") as s:
            game = s.game
            wait(game, title_shown, "the title")
            after_first = None
            for play in range(100):
                menu_key(game, "Return", h.hud_visible, "play %d" % (play + 1))
                leave_play(game, results_shown, "results %d" % (play + 1))
                if play == 0:
                    after_first = vm_rss_kib(game.proc.pid)
            after_last = vm_rss_kib(game.proc.pid)
            menu_key(game, "Escape", title_shown, "the title")
            game.tap("Escape")
            end = game.wait_exit(h.scaled(30))
        print("resident after the first play %d KiB, after the 100th %d KiB" %
              (after_first, after_last))
        # Under the sanitizers a leak makes the exit status non-zero.
        self.assertEqual(end.status, 0, end)
        # They also hold freed memory back on purpose (ASan's quarantine),
        # so the process's size says something only in a plain build.
        if not os.environ.get("VORN_E2E_SANITIZED"):
            self.assertLessEqual(after_last - after_first, 1024)


if __name__ == "__main__":
    unittest.main()
