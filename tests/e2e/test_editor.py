"""The course editor behind --edit, through the real window: keys paint,
undo, redo and save, and the file's bytes are checked; the mouse paints,
clears and acts; leaving asks about unsaved changes; a new course is written
at its first save and only then; closing the lane changes the verdict on the
status line; F5 plays the course and Escape comes back; after kill -9 the
autosave is offered and recovers the changes; a file that is not a map is
refused before any window opens; a course made from the title is named,
saved and listed there."""

import os
import signal
import time
import unittest
from pathlib import Path

import harness as h
import test_menu as tm

GREEN = (110, 230, 120)   # the status line's mark: finishable
RED = (255, 120, 100)     # not finishable
PINK = (255, 128, 200)    # the editor's frames
STATUS_MARK = (6, 454, 18, 466)
# The side panel: the palette's first tile and its pitch, the first
# button's top-left corner and the buttons' pitch across and down.
PALETTE, PALETTE_PITCH = (517, 36), 15
TOOLS, TOOLS_ACROSS, TOOLS_DOWN = (517, 276), 62, 22
COURSE = "courses/c.map"  # under the home folder
WALL = [97] * 20
LANE_OPEN = [97] * 4 + [0] * 12 + [97] * 4


def mark_is(colour):
    return lambda image: image.count_colour(colour, STATUS_MARK) >= 100


finishable_shown = mark_is(GREEN)
unfinishable_shown = mark_is(RED)


def question_shown(image):
    """The panel of a question over the course (leaving, a name, a recovery):
    its frame's top edge."""
    return image.count_colour(PINK, (56, 151, 456, 152)) >= 300


def no_question(image):
    return not question_shown(image) and (finishable_shown(image) or unfinishable_shown(image))


def cursor_at(image, cell):
    """Whether the cursor's white frame stands on the cell whose top-left
    corner is cell, in the picture."""
    x, y = cell
    white = (255, 255, 255)
    return all(image.pixel(px, py) == white
               for px, py in ((x + 1, y + 1), (x + 30, y + 30), (x + 1, y + 30), (x + 30, y + 1)))


def course_bytes(rows):
    return h.course(rows, "tiles.bmp")


def cells(data):
    width = data[4]
    return [list(data[21 + r * width:21 + (r + 1) * width]) for r in range(data[5])]


def editor_session(name, course=None, path=COURSE, **kwargs):
    home_files = {path: course} if course is not None else {}
    return h.Session(args=["--edit", "../home/" + path], name=name, home_files=home_files,
                     env={"XDG_DATA_HOME": None, "XDG_CONFIG_HOME": None}, **kwargs)


def wait(game, predicate, what, seconds=20):
    return game.wait_for(predicate, h.scaled(seconds), what=what)[0]


def taps(game, *keys):
    for key in keys:
        game.tap(key)


def wait_file(path, predicate, what, seconds=20):
    deadline = time.monotonic() + h.scaled(seconds)
    while time.monotonic() < deadline:
        if path.exists() and predicate(path.read_bytes()):
            return path.read_bytes()
        time.sleep(0.05)
    raise AssertionError("timed out waiting for " + what)


class Editing(unittest.TestCase):
    def setUp(self):
        h.require_game(self)

    def test_keys_paint_undo_redo_and_save_the_map_exactly(self):
        start = course_bytes([[0] * 20 for _ in range(60)])
        with editor_session("keys", start) as s:
            game = s.game
            wait(game, finishable_shown, "the editor")
            taps(game, *["Right"] * 5 + ["Down"] * 10)
            taps(game, "space", "Right", "space", "Right", "Tab", "space")
            # (5, 10) and (6, 10) are tile 95, (7, 10) tile 96; two undone, one redone.
            taps(game, "ctrl+z", "ctrl+z", "ctrl+y")
            # Delete clears a cell; Insert adds a row at the cursor's.
            taps(game, "Up", "Left", "Left", "space", "Delete", "Down", "Down", "Insert")
            taps(game, "ctrl+s")
            path = s.home / COURSE
            saved = wait_file(path, lambda b: b != start, "the save")
            game.tap("Escape")
            end = game.wait_exit(h.scaled(20))
            self.assertFalse((s.home / "courses/.c.map.autosave").exists())
        self.assertEqual(end.status, 0, end)
        expected = [[0] * 20 for _ in range(61)]
        expected[10][5] = 95
        expected[10][6] = 95
        self.assertEqual(saved, course_bytes(expected))

    def test_the_mouse_paints_clears_chooses_and_undoes(self):
        start = course_bytes([[0] * 20 for _ in range(60)])
        with editor_session("mouse", start) as s:
            game = s.game
            wait(game, finishable_shown, "the editor")
            wid = str(game.window())

            def click(x, y, button="1"):
                if x < 16 * 32:
                    # Over the course the cursor follows the pointer: pressed
                    # once the editor shows the pointer where it is.
                    cell = (x // 32 * 32, y // 32 * 32)
                    tm.point_at(game, x, y, lambda im: cursor_at(im, cell),
                                "the cursor under the pointer at %s" % (cell,))
                else:
                    h.xdotool(game.display, "mousemove", "--window", wid, str(x), str(y))
                    time.sleep(0.1)
                h.xdotool(game.display, "mousedown", button)
                time.sleep(0.1)
                h.xdotool(game.display, "mouseup", button)
                time.sleep(0.1)

            # The pointer comes into the window, as a hand brings it.
            h.xdotool(game.display, "mousemove", "--window", wid, "300", "200")
            time.sleep(0.2)
            click(5 * 32 + 16, 3 * 32 + 16)        # paints (5, 3) with 95
            click(6 * 32 + 16, 3 * 32 + 16)        # and (6, 3)
            click(6 * 32 + 16, 3 * 32 + 16, "3")   # the right button clears it again
            def tool(across, down):
                click(TOOLS[0] + across * TOOLS_ACROSS + 20, TOOLS[1] + down * TOOLS_DOWN + 9)

            click(PALETTE[0] + 3 * PALETTE_PITCH + 5, PALETTE[1] + 5)  # the palette: tile 3
            click(7 * 32 + 16, 3 * 32 + 16)        # (7, 3) with 3
            click(8 * 32 + 16, 4 * 32 + 16)        # (8, 4) with 3
            tool(0, 0)                             # the Undo button
            tool(0, 1)                             # Save
            path = s.home / COURSE
            saved = wait_file(path, lambda b: b != start, "the save")
            tool(1, 3)                             # Leave
            end = game.wait_exit(h.scaled(20))
        self.assertEqual(end.status, 0, end)
        expected = [[0] * 20 for _ in range(60)]
        expected[3][5] = 95
        expected[3][7] = 3
        self.assertEqual(cells(saved), expected)

    def test_leaving_with_unsaved_changes_asks_first(self):
        start = course_bytes([[0] * 20 for _ in range(60)])
        with editor_session("leave", start) as s:
            game = s.game
            wait(game, finishable_shown, "the editor")
            game.tap("space")
            game.tap("Escape")
            wait(game, question_shown, "the question")
            game.tap("Escape")
            wait(game, no_question, "the editor again after Escape")
            self.assertTrue(game.running())
            game.tap("Escape")
            wait(game, question_shown, "the question again")
            game.tap("n")
            end = game.wait_exit(h.scaled(20))
            self.assertEqual(end.status, 0, end)
            self.assertEqual((s.home / COURSE).read_bytes(), start)

    def test_escape_held_asks_once_and_the_question_stays(self):
        # Held past the keyboard's repeat delay, Escape repeats: the press
        # asks, its repeats are not the answer "Escape stays".
        start = course_bytes([[0] * 20 for _ in range(60)])
        with editor_session("held", start) as s:
            game = s.game
            wait(game, finishable_shown, "the editor")
            game.tap("space")
            game.key_down("Escape")
            try:
                wait(game, question_shown, "the question")
                deadline = time.monotonic() + 1.5
                while time.monotonic() < deadline:
                    self.assertTrue(question_shown(game.screenshot()),
                                    "the held Escape answered the question")
            finally:
                game.key_up("Escape")
            game.tap("n")
            end = game.wait_exit(h.scaled(20))
            self.assertEqual(end.status, 0, end)

    def test_yes_saves_and_leaves(self):
        start = course_bytes([[0] * 20 for _ in range(60)])
        with editor_session("yes", start) as s:
            game = s.game
            wait(game, finishable_shown, "the editor")
            taps(game, "Down", "space", "Escape")
            wait(game, question_shown, "the question")
            game.tap("y")
            end = game.wait_exit(h.scaled(20))
            self.assertEqual(end.status, 0, end)
            self.assertEqual(cells((s.home / COURSE).read_bytes())[1][0], 95)

    def test_a_new_course_is_written_at_its_first_save_only(self):
        with editor_session("new", path="courses/fresh.map") as s:
            game = s.game
            wait(game, finishable_shown, "the editor on a new course")
            game.tap("Escape")
            end = game.wait_exit(h.scaled(20))
            self.assertEqual(end.status, 0, end)
            self.assertFalse((s.home / "courses/fresh.map").exists(), "written without a save")
        with editor_session("new-saved", path="courses/fresh.map") as s:
            game = s.game
            wait(game, finishable_shown, "the editor on a new course")
            taps(game, "ctrl+s")
            saved = wait_file(s.home / "courses/fresh.map", lambda b: True, "the save")
            game.tap("Escape")
            end = game.wait_exit(h.scaled(20))
        self.assertEqual(end.status, 0, end)
        self.assertEqual(saved, course_bytes([[0] * 20 for _ in range(60)]))

    def test_closing_the_lane_changes_the_verdict(self):
        # Nine walls across cost nine crashes: finishable with one health point.
        rows = [LANE_OPEN[:] for _ in range(90)]
        for i in range(9):
            rows[12 + 6 * i] = WALL[:]
        with editor_session("verdict", course_bytes(rows)) as s:
            game = s.game
            wait(game, finishable_shown, "finishable")
            taps(game, *["Next"] * 4 + ["Down"] * 10 + ["Right"] * 4)  # (4, 66)
            game.key_down("space")
            try:
                taps(game, *["Right"] * 11)
            finally:
                game.key_up("space")
            wait(game, unfinishable_shown, "not finishable after the tenth wall")
            game.tap("ctrl+z")
            wait(game, finishable_shown, "finishable again after the undo")
            game.tap("Escape")
            end = game.wait_exit(h.scaled(20))
        self.assertEqual(end.status, 0, end)

    def test_f5_plays_the_course_and_escape_comes_back(self):
        with editor_session("play", course_bytes([LANE_OPEN[:] for _ in range(200)])) as s:
            game = s.game
            wait(game, finishable_shown, "the editor")
            game.tap("F5")
            wait(game, h.hud_visible, "the test play")
            game.key_down("Escape")
            try:
                wait(game, finishable_shown, "the editor after the play")
            finally:
                game.key_up("Escape")
            time.sleep(0.3)
            self.assertTrue(game.running(), "the Escape that ended the play left the editor")
            game.tap("Escape")
            end = game.wait_exit(h.scaled(20))
        self.assertEqual(end.status, 0, end)


title_shown = tm.title_shown


class Title(unittest.TestCase):
    def setUp(self):
        h.require_game(self)

    def test_a_course_made_from_the_title_is_saved_named_and_listed(self):
        with h.Session(args=["--menu"], name="make",
                       env={"XDG_DATA_HOME": None, "XDG_CONFIG_HOME": None}) as s:
            game = s.game
            game.window()
            wait(game, title_shown, "the title", seconds=30)
            taps(game, *["Down"] * tm.MAKE_COURSE, "Return")  # Make a course: new course
            wait(game, finishable_shown, "the editor")
            taps(game, "Down", "space", "ctrl+s")
            wait(game, question_shown, "the name asked for")
            taps(game, "t", "e", "s", "t", "Return")
            wait(game, question_shown, "the name refused: a shipped course has it")
            taps(game, "BackSpace", "BackSpace", "BackSpace", "BackSpace")
            taps(game, "m", "i", "n", "e", "minus", "1", "Return")
            wait(game, no_question, "the course saved")
            path = s.home / ".local/share/canyon-run/courses/mine-1.map"
            saved = wait_file(path, lambda b: True, "the new course's file")
            game.tap("Escape")
            wait(game, title_shown, "the title again")
            # The shipped courses, the new one, chosen, and today's: the
            # third of the four cards in view.
            wait(game, lambda im: tm.card_chosen(im, 2) and not tm.card_chosen(im, 0),
                 "the new course chosen among the cards")
            game.tap("Escape")
            end = game.wait_exit(h.scaled(20))
        self.assertEqual(end.status, 0, end)
        expected = [[0] * 20 for _ in range(60)]
        expected[1][0] = 95
        self.assertEqual(saved, course_bytes(expected))


class Recovery(unittest.TestCase):
    def setUp(self):
        h.require_game(self)

    def test_after_kill_9_the_autosave_is_offered_and_recovers_the_changes(self):
        start = course_bytes([[0] * 20 for _ in range(60)])
        with editor_session("recover", start) as s:
            game = s.game
            wait(game, finishable_shown, "the editor")
            taps(game, "Down", "Down", "Right", "space")
            autosave = s.home / "courses/.c.map.autosave"
            kept = wait_file(autosave, lambda b: True, "the autosave", seconds=60)
            os.kill(game.proc.pid, signal.SIGKILL)
            game.proc.wait(h.scaled(10))
            self.assertEqual((s.home / COURSE).read_bytes(), start)
            self.assertEqual(cells(kept)[2][1], 95)

            logs = s.tmp / "logs-again"
            logs.mkdir()
            again = h.GameProcess(s.workdir, s.xvfb.display, s.home, logs,
                                  env={"XDG_DATA_HOME": None, "XDG_CONFIG_HOME": None},
                                  args=["--edit", "../home/" + COURSE]).start()
            try:
                wait(again, question_shown, "the offer to recover")
                again.tap("y")
                wait(again, no_question, "the recovered course")
                again.tap("ctrl+s")
                saved = wait_file(s.home / COURSE, lambda b: b != start, "the save")
                again.tap("Escape")
                end = again.wait_exit(h.scaled(20))
            finally:
                again.kill()
            self.assertFalse(autosave.exists())
        self.assertEqual(end.status, 0, end)
        self.assertEqual(saved, kept)


class Refusal(unittest.TestCase):
    def setUp(self):
        h.require_game(self)

    def test_a_file_that_is_not_a_map_is_refused_before_any_window(self):
        picture = b"\x89PNG\r\n\x1a\n" + bytes(200)
        with editor_session("refused", picture, path="courses/p.map", display="none") as s:
            end = s.game.wait_exit(h.scaled(20))
        self.assertEqual(end.status, 2, end)
        self.assertIn("p.map: is a PNG image, not a map file", end.stderr)
        self.assertEqual(len(end.stderr.strip().splitlines()), 1, end.stderr)


if __name__ == "__main__":
    h.main()
