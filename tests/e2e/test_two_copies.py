"""Two copies of the front end at once on one data folder and one config
folder, each on its own screen: each wins a course of the player's own, a
different one, and keeps the result. Neither may undo the other's: the
results file ends with both lines, and both best runs are there and play
back to the end their line says."""

import tempfile
import unittest
from pathlib import Path

import harness as h
from test_menu import (CONFIG, OPTIONS, SHIPPED_COURSES, content_hash, marked_row, menu_key,
                       menu_session, menu_walk, option_marked, options_shown, own_course,
                       results_shown, title_shown, verify, wait, walk_title)


def kept_results(results):
    """results.cfg's lines as {hash: "won TICK HEALTH"}."""
    kept = {}
    for line in results.read_text().splitlines():
        if line.strip() and not line.lstrip().startswith("#"):
            course, _, end = line.partition(" = ")
            kept[course] = end
    return kept


class TwoCopies(unittest.TestCase):
    def setUp(self):
        h.require_game(self)

    def test_both_results_and_both_best_runs_stay(self):
        # Open ground only, of two lengths so that their content differs:
        # each is won with all health, about three seconds of play.
        courses = {"alpha": own_course([False] * 24), "beta": own_course([False] * 30)}
        with tempfile.TemporaryDirectory(prefix="vorn-e2e-two-") as shared:
            shared = Path(shared)
            data = shared / "data" / "canyon-run"
            (data / "courses").mkdir(parents=True)
            for name, course in courses.items():
                (data / "courses" / (name + ".map")).write_bytes(course)
            env = {"XDG_DATA_HOME": str(shared / "data"),
                   "XDG_CONFIG_HOME": str(shared / "config")}
            with menu_session("copy-a", env=dict(env)) as a, \
                    menu_session("copy-b", env=dict(env)) as b:
                # Both read the (missing) results before either keeps one.
                copies = [(a.game, "alpha"), (b.game, "beta")]
                for game, _ in copies:
                    wait(game, title_shown, "the title")
                # The player's own courses follow the shipped ones, by name.
                for index, (game, name) in enumerate(copies):
                    for _ in range(SHIPPED_COURSES + index):
                        game.tap("Right")
                    menu_key(game, "Return", h.hud_visible, "the play on " + name)
                for game, name in copies:
                    wait(game, results_shown, "the results on " + name, seconds=30)
                for game, _ in copies:
                    menu_key(game, "Escape", title_shown, "the title again")
                    game.tap("Escape")
                ends = [game.wait_exit(h.scaled(20)) for game, _ in copies]

                for end in ends:
                    self.assertEqual(end.status, 0, end)
                    self.assertNotIn("cannot keep", end.stderr)
                kept = kept_results(data / "results.cfg")
                for name, course in courses.items():
                    with self.subTest(course=name):
                        course_hash = content_hash(course)
                        self.assertIn(course_hash, kept, "%s's result lost" % name)
                        end, tick, health = kept[course_hash].split()
                        self.assertEqual((end, health), ("won", "10"), kept)
                        best = data / "best" / (course_hash + ".replay")
                        self.assertTrue(best.is_file(), "no best run of %s" % name)
                        said = verify(a, best, data / "courses" / (name + ".map"))
                        self.assertTrue(said.startswith("won at tick %s," % tick), said)
                        self.assertIn("health 10", said)
                self.assertEqual(len(kept), 2, kept)

    def test_neither_copy_undoes_the_others_setting(self):
        # Each copy read the settings file when it started; each change on
        # an Options page is written at once. The Options page's rows:
        # full screen, frame cap, pause on focus loss, sound, ...
        frame_cap, pause, sound = 1, 2, 3
        with tempfile.TemporaryDirectory(prefix="vorn-e2e-two-") as shared:
            shared = Path(shared)
            env = {"XDG_DATA_HOME": str(shared / "data"),
                   "XDG_CONFIG_HOME": str(shared / "config")}
            with menu_session("set-a", env=dict(env)) as a, \
                    menu_session("set-b", env=dict(env)) as b:
                for game in (a.game, b.game):
                    play_row = marked_row(wait(game, title_shown, "the title"))
                    walk_title(game, play_row, range(1, OPTIONS + 1))
                    menu_key(game, "Return", options_shown, "the options")
                marks = {a.game: 0, b.game: 0}

                def change(game, row, what):
                    menu_walk(game, "Down", [lambda im, r=r: option_marked(im, r)
                                             for r in range(marks[game] + 1, row + 1)],
                              what + " marked")
                    marks[game] = row
                    config = shared / "config" / CONFIG.split("/", 1)[1]
                    before = config.read_text() if config.exists() else ""
                    game.tap("Return")
                    game.wait_for(lambda im: config.exists() and config.read_text() != before,
                                  h.scaled(10), what=what + " written")

                change(a.game, pause, "pause on focus loss")
                change(b.game, frame_cap, "the frame cap")
                change(a.game, sound, "the sound")
                for game in (a.game, b.game):
                    game.tap("Escape")
                    wait(game, title_shown, "the title")
                    game.tap("Escape")
                ends = [game.wait_exit(h.scaled(20)) for game in (a.game, b.game)]
            for end in ends:
                self.assertEqual(end.status, 0, end)
                self.assertNotIn("cannot save", end.stderr)
            text = (shared / "config" / CONFIG.split("/", 1)[1]).read_text()
        for line in ("mute = yes", "max_fps = 144", "pause_on_focus_loss = yes"):
            self.assertIn("\n" + line + "\n", text)


if __name__ == "__main__":
    h.main()
