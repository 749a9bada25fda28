"""Courses of one's own and replays, as a player meets them: a course file
from anywhere with its tile sheet beside it, a run recorded while played,
checked again without a window, and played back in the window, where the
arrow keys no longer steer."""

import os
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

import harness as h

ROWS = 50
SHEET = "own-tiles.bmp"
GROUND, BLOCK = 0, h.FIRST_SOLID + 2
# Our own sheet: every tile of the course a colour no shipped tile has.
COLOURS = h.sheet_colours((30, 160, 90), (120, 40, 170))
# Row 30 is blocked where the craft starts and everywhere left of it: a run
# that steers right early passes it. Row 38 is a wall across: one crash.
BLOCKED_ROW, WALL_ROW = 30, 38


def own_course():
    rows = h.plain_rows(ROWS, GROUND)
    rows[BLOCKED_ROW] = [BLOCK] * 12 + [GROUND] * 8
    rows[WALL_ROW] = [BLOCK] * h.COLUMNS
    return h.course(rows, SHEET)


def maptool():
    return Path(os.environ.get("VORN_MAPTOOL", h.ROOT / "build/tools/maptool")).resolve()


def run_plain(args, cwd):
    """The game with no display at all: what must work without one."""
    env = dict(os.environ)
    env.pop("DISPLAY", None)
    env["HOME"] = str(cwd)
    return subprocess.run([str(h.game_binary()), *args], env=env, cwd=cwd, capture_output=True,
                          text=True, timeout=h.scaled(20))


class Replays(unittest.TestCase):
    def setUp(self):
        h.require_game(self)
        self.tmp = Path(tempfile.mkdtemp(prefix="vorn-e2e-replays-"))
        # The course and its sheet in a folder of their own, away from the
        # data folder, which keeps the shipped sheet only.
        self.courses = self.tmp / "courses"
        self.courses.mkdir()
        self.course = self.courses / "own.map"
        self.course.write_bytes(own_course())
        (self.courses / SHEET).write_bytes(h.tile_sheet(COLOURS))

    def tearDown(self):
        shutil.rmtree(self.tmp, ignore_errors=True)

    def session(self, *args, name="replays"):
        return h.Session(overrides={"logo.bmp": None}, name=name,
                         args=["--course", str(self.course), *args])

    def verify(self, replay, *more):
        return run_plain(["--verify", str(replay), "--course", str(self.course), *more], self.tmp)

    def test_record_verify_and_play_back(self):
        recorded = self.tmp / "run.replay"
        with self.session("--record", str(recorded), name="record") as s:
            image = s.game.wait_play()
            # The course's own sheet, found beside it, is what is drawn.
            self.assertGreater(image.count_colour(COLOURS[GROUND], (0, 40, 120, 470)), 1000)
            s.game.hold("Right", 0.6)
            result = s.game.wait_exit(h.scaled(20))
            self.assertEqual(result.status, 0, result)
            self.assertEqual(result.stdout, "")
            self.assertEqual(sorted(p.name for p in s.home.iterdir()), [], "wrote into HOME")
        won = "won at tick %d, health 9\n" % h.wins_in_tick(ROWS)

        checked = self.verify(recorded)
        self.assertEqual((checked.returncode, checked.stdout, checked.stderr), (0, won, ""))

        # Played back with the left arrow held all along: had the keys
        # steered, the craft would hit the blocked row as well.
        with self.session("--replay", str(recorded), name="playback") as s:
            s.game.wait_play()
            s.game.key_down("Left")
            try:
                result = s.game.wait_exit(h.scaled(20))
            finally:
                if s.game.running():
                    s.game.key_up("Left")
            self.assertEqual((result.status, result.stdout), (0, won), result)
            self.assertEqual(h.complaints(result.stderr), [])

    def test_a_quit_run_replays_to_its_tick(self):
        recorded = self.tmp / "quit.replay"
        with self.session("--record", str(recorded), name="quit") as s:
            s.game.wait_play()
            s.game.tap("Escape")
            self.assertEqual(s.game.wait_exit(h.scaled(10)).status, 0)
        checked = self.verify(recorded)
        self.assertEqual(checked.returncode, 0, checked)
        self.assertRegex(checked.stdout, r"^quit at tick [1-9]\d*, health 10\n$")
        # No key is pressed: the playback ends by itself where the run did.
        with self.session("--replay", str(recorded), name="quit-back") as s:
            result = s.game.wait_exit(h.scaled(20))
            self.assertEqual((result.status, result.stdout), (0, checked.stdout), result)

    def test_the_checkers_plan_flies_without_a_crash(self):
        plan = self.tmp / "plan.replay"
        checked = subprocess.run([str(maptool()), "check", str(self.course), "--plan", str(plan)],
                                 capture_output=True, text=True, timeout=h.scaled(60))
        self.assertEqual(checked.returncode, 0, checked)
        self.assertTrue(checked.stdout.startswith("fewest crashes: 1\n"), checked.stdout)
        self.assertIn("row %d" % WALL_ROW, checked.stdout)
        full = "won at tick %d, health 9\n" % h.wins_in_tick(ROWS)
        self.assertEqual(self.verify(plan).stdout, full)
        with self.session("--replay", str(plan), name="plan") as s:
            result = s.game.wait_exit(h.scaled(20))
            self.assertEqual((result.status, result.stdout), (0, full), result)

    def test_what_cannot_be_vouched_for_is_refused(self):
        plan = self.tmp / "plan.replay"
        subprocess.run([str(maptool()), "check", str(self.course), "--plan", str(plan)],
                       capture_output=True, timeout=h.scaled(60), check=True)
        good = plan.read_bytes()
        cases = {
            "truncated": (good[:-3], "truncated: %d of %d bytes" % (len(good) - 3, len(good))),
            "damaged": (good[:20] + bytes([good[20] ^ 4]) + good[21:],
                        "damaged: the checksum does not match"),
            "version": (good[:4] + b"\x07" + good[5:],
                        "unknown replay version 7 (this game reads version 1)"),
            "not one": (bytes(range(1, 40)), "not a replay file"),
            "a note": (b"hello", "is a text file, not a replay"),
            # Larger than any replay: what it is, all the same.
            "a picture": (b"\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR" + bytes(range(256)) * 20,
                          "is a PNG image, not a replay"),
            "the course": (self.course.read_bytes(), "is a Canyon Run map, not a replay"),
        }
        for what, (data, reason) in cases.items():
            with self.subTest(what):
                bad = self.tmp / ("bad-%s.replay" % what.replace(" ", "-"))
                bad.write_bytes(data)
                result = self.verify(bad)
                self.assertEqual(result.returncode, 1, result)
                self.assertEqual(result.stdout, "")
                self.assertEqual(result.stderr, "canyon-run: %s: %s\n" % (bad, reason))
        # Another course: the shipped test.map.
        result = run_plain(["--verify", str(plan), "--data", str(h.data_dir()), "--course",
                            "test.map"], self.tmp)
        self.assertEqual(result.returncode, 1, result)
        self.assertEqual(result.stderr,
                         "canyon-run: %s: recorded on another course (own.map), not on test.map\n"
                         % plan)
        # No course given, and the one the replay names is nowhere to be found.
        result = run_plain(["--verify", str(plan), "--data", str(h.data_dir())], self.tmp)
        self.assertEqual(result.returncode, 1, result)
        self.assertEqual(result.stderr,
                         "canyon-run: %s: recorded on own.map, which is neither beside it nor in "
                         "the content folder (give it with --course)\n" % plan)
        # The same refusals before a window would open.
        result = run_plain(["--replay", str(self.tmp / "bad-damaged.replay"), "--course",
                            str(self.course)], self.tmp)
        self.assertEqual(result.returncode, 1, result)
        self.assertIn("checksum does not match", result.stderr)

    def test_courses_by_name_and_the_course_a_replay_names(self):
        data = ["--data", str(h.data_dir())]
        plan = self.tmp / "meadow.replay"
        subprocess.run([str(maptool()), "check", str(h.data_dir() / "meadow.map"), "--plan",
                        str(plan)], capture_output=True, timeout=h.scaled(60), check=True)
        won = run_plain(["--verify", str(plan), "--course", str(h.data_dir() / "meadow.map")],
                        self.tmp)
        self.assertEqual(won.returncode, 0, won)
        self.assertRegex(won.stdout, r"^won at tick \d+, health 10\n$")
        # From a folder without the course: its name is looked up in the content folder, and
        # without --course the replay's own course is.
        for course in (["--course", "meadow"], ["--course", "meadow.map"], []):
            with self.subTest(course=course):
                result = run_plain(["--verify", str(plan), *data, *course], self.tmp)
                self.assertEqual((result.returncode, result.stdout, result.stderr),
                                 (0, won.stdout, ""))
        # The replay's own course beside it wins over the content folder's.
        mine = self.tmp / "mine"
        mine.mkdir()
        shutil.copy(plan, mine / "meadow.replay")
        (mine / "meadow.map").write_bytes(own_course())
        result = run_plain(["--verify", str(mine / "meadow.replay"), *data], self.tmp)
        self.assertEqual(result.returncode, 1, result)
        self.assertEqual(result.stderr, "canyon-run: %s: recorded on another course "
                         "(meadow.map), not on %s\n" % (mine / "meadow.replay", mine / "meadow.map"))
        own_plan = self.courses / "own.replay"
        subprocess.run([str(maptool()), "check", str(self.course), "--plan", str(own_plan)],
                       capture_output=True, timeout=h.scaled(60), check=True)
        result = run_plain(["--verify", str(own_plan), *data], self.tmp)
        self.assertEqual(result.returncode, 0, result)
        # A name that is neither a file here nor one of the content folder's.
        result = run_plain(["--course", "nowhere", *data], self.tmp)
        self.assertEqual(result.returncode, 2, result)
        self.assertEqual(result.stderr, "canyon-run: %s: No such file or directory\n"
                         % (self.tmp / "nowhere"))
        # A folder given for the course says it is one.
        result = run_plain(["--course", "mine", *data], self.tmp)
        self.assertEqual(result.returncode, 2, result)
        self.assertEqual(result.stderr, "canyon-run: %s: Is a directory\n" % mine)

    def test_a_course_that_is_not_there(self):
        result = run_plain(["--course", str(self.tmp / "nowhere.map")], self.tmp)
        self.assertEqual(result.returncode, 2, result)
        self.assertEqual(result.stderr, "canyon-run: %s: No such file or directory\n"
                         % (self.tmp / "nowhere.map"))


if __name__ == "__main__":
    h.main()
