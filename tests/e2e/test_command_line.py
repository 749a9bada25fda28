"""The command line and where the content comes from, as a player meets
them: the real binary started with options, from different folders, with
and without CANYON_RUN_DATA, built or laid out as an install."""

import os
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

import harness as h

# One colour for each content folder a test sets up: the course drawn in it
# tells which folder the game read.
OPTION, ENVIRONMENT, INSTALLED, WORKING = (200, 40, 150), (40, 160, 200), (150, 200, 40), \
    (230, 120, 20)


def run_plain(args, env=None, cwd=None):
    """Runs the game with no display at all, for what ends before a window."""
    full = dict(os.environ)
    full.pop("DISPLAY", None)
    full.update(env or {})
    return subprocess.run([str(h.game_binary()), *args], env=full, cwd=cwd,
                          capture_output=True, text=True, timeout=h.scaled(20))


def own_lines(text):
    return "".join(line + "\n" for line in text.splitlines() if line.startswith("canyon-run:"))


def content(folder, colour):
    """A copy of the shipped content at folder whose course is one colour,
    without the logo so that the play starts at once."""
    overrides = h.course_files(h.plain_rows(100), [colour])
    overrides["logo.bmp"] = None
    work = h.make_workdir(folder, overrides)
    return work


class Usage(unittest.TestCase):
    """Everything here ends before the library starts: no display is set, so
    reaching it would end in status 1 instead."""

    def setUp(self):
        h.require_game(self)

    def test_help_and_version(self):
        result = run_plain(["--help"])
        self.assertEqual((result.returncode, result.stderr), (0, ""), result)
        self.assertTrue(result.stdout.startswith("Usage: canyon-run [OPTION]...\n"), result.stdout)
        for option in ("--data DIR", "--help", "--version"):
            self.assertIn("  " + option + " ", result.stdout)
        result = run_plain(["--version"])
        self.assertEqual((result.returncode, result.stderr), (0, ""), result)
        self.assertRegex(result.stdout, r"^canyon-run \d+\.\d+\.\d+\n$")

    def test_usage_faults(self):
        absent = tempfile.mkdtemp(prefix="vorn-e2e-absent-")
        os.rmdir(absent)
        cases = [
            (["--bogus"], "canyon-run: unknown option '--bogus' (try 'canyon-run --help')\n"),
            (["--data"], "canyon-run: option '--data' requires an argument "
                         "(try 'canyon-run --help')\n"),
            (["extra"], "canyon-run: unexpected argument 'extra' (try 'canyon-run --help')\n"),
            (["--data", absent], "canyon-run: option '--data': no folder '%s'\n" % absent),
            (["--data=" + __file__], "canyon-run: option '--data': no folder '%s'\n" % __file__),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                result = run_plain(args)
                self.assertEqual((result.returncode, result.stdout, result.stderr),
                                 (2, "", message))


# A picture's first bytes and a little more, as a PNG starts.
PNG = b"\x89PNG\r\n\x1a\n" + b"\x00\x00\x00\rIHDR\x00\x00\x01\x40\x00\x00\x00\xf0\x08\x06" + \
    bytes(range(256)) * 4
TMX = (b'<?xml version="1.0" encoding="UTF-8"?>\n<map version="1.10" orientation="orthogonal" '
       b'width="20" height="30" tilewidth="32" tileheight="32" infinite="0">\n')


class NotACourse(unittest.TestCase):
    """A file given for a course that is no whole map ends the game before
    a window opens, with the status of a missing course and one line that
    says what the file is. No display is set: reaching the library would end
    in status 1 instead."""

    def setUp(self):
        h.require_game(self)
        self.dir = Path(tempfile.mkdtemp(prefix="vorn-e2e-notacourse-"))
        self.addCleanup(shutil.rmtree, self.dir, True)

    def test_refused_with_what_it_is(self):
        course = h.course(h.plain_rows(30), "tiles.bmp")
        cases = [
            ("picture.png", PNG, "is a PNG image, not a map file"),
            ("course.tmx", TMX, "is a Tiled map: use canyon-run-maptool import-tmx"),
            ("short.map", course[:-1], "not a map file: 620 bytes; a 20 x 30 map has 621"),
        ]
        for name, data, said in cases:
            with self.subTest(name):
                (self.dir / name).write_bytes(data)
                for extra in ([], ["--record", "run.replay"]):
                    result = run_plain(["--course", name, *extra],
                                       env={"CANYON_RUN_DATA": str(h.data_dir())}, cwd=self.dir)
                    self.assertEqual((result.returncode, result.stdout, result.stderr),
                                     (2, "", "canyon-run: %s: %s\n" % (self.dir / name, said)))
        self.assertFalse((self.dir / "run.replay").exists())


class ContentFolder(unittest.TestCase):
    """Which folder the game reads, told by the colour of the course drawn."""

    @classmethod
    def setUpClass(cls):
        cls.tmp = Path(tempfile.mkdtemp(prefix="vorn-e2e-data-"))
        cls.xvfb = h.Xvfb().start()

    @classmethod
    def tearDownClass(cls):
        cls.xvfb.stop()
        shutil.rmtree(cls.tmp, ignore_errors=True)

    def setUp(self):
        h.require_game(self)
        self.dir = Path(tempfile.mkdtemp(dir=self.tmp))
        self.empty = self.dir / "empty"
        self.empty.mkdir()

    def course_colour(self, cwd, args=(), env=None, binary=None):
        logs = self.dir / "logs"
        logs.mkdir(exist_ok=True)
        home = self.dir / "home"
        home.mkdir(exist_ok=True)
        game = h.GameProcess(cwd, self.xvfb.display, home, logs, args=args, binary=binary,
                             env={"CANYON_RUN_DATA": None, **(env or {})})
        try:
            game.start()
            image = game.wait_play()
            colour = image.pixel(8, 200)
            game.key_down("Escape")
            result = game.wait_exit(h.scaled(5))
            game.key_up("Escape")
            self.assertEqual(result.status, 0, result)
            return colour
        finally:
            game.kill()

    def test_option_comes_before_the_environment(self):
        mine = content(self.dir / "a", OPTION)
        other = content(self.dir / "b", ENVIRONMENT)
        self.assertEqual(self.course_colour(self.empty, args=["--data", mine],
                                            env={"CANYON_RUN_DATA": str(other)}), OPTION)

    def test_environment_comes_before_the_source_tree(self):
        other = content(self.dir / "b", ENVIRONMENT)
        self.assertEqual(self.course_colour(self.empty, env={"CANYON_RUN_DATA": str(other)}),
                         ENVIRONMENT)

    def test_working_folder_with_content_comes_after_the_environment_only(self):
        here = content(self.dir / "w", WORKING)
        other = content(self.dir / "b", ENVIRONMENT)
        self.assertEqual(self.course_colour(here, env={"CANYON_RUN_DATA": str(other)}),
                         ENVIRONMENT)
        # Before the source tree the built game would find otherwise.
        self.assertEqual(self.course_colour(here), WORKING)

    def test_moved_install_finds_its_own_content(self):
        # An install tree copied somewhere no build knows about, started by
        # a relative path from an empty folder.
        root = self.dir / "moved"
        (root / "games").mkdir(parents=True)
        shutil.copy2(h.game_binary(), root / "games" / "canyon-run")
        installed = content(self.dir / "i", INSTALLED)
        (root / "share" / "games").mkdir(parents=True)
        installed.rename(root / "share" / "games" / "canyon-run")
        os.symlink(root / "games" / "canyon-run", self.dir / "link")
        self.assertEqual(self.course_colour(self.empty, binary=self.dir / "link"), INSTALLED)

    def test_working_directory_when_nothing_else_is_found(self):
        loose = self.dir / "loose"
        loose.mkdir()
        shutil.copy2(h.game_binary(), loose / "canyon-run")
        here = content(self.dir / "w", WORKING)
        self.assertEqual(self.course_colour(here, binary=loose / "canyon-run"), WORKING)

    def test_a_stray_course_file_makes_a_folder_that_is_named_with_what_it_lacks(self):
        # A modder's clone: a course built into the top folder, and one of
        # their own in mine/. The stray test.map makes the top folder the
        # content folder.
        top = self.dir / "clone"
        (top / "mine").mkdir(parents=True)
        (top / "test.map").write_bytes(h.course(h.plain_rows(30), "tiles.bmp"))
        (top / "mine" / "course.map").write_bytes(h.course(h.plain_rows(30), "tiles.bmp"))
        said = ("canyon-run: the content folder %s lacks logo.bmp, player.xml, player.bmp, "
                "tiles.bmp, smoke.bmp, crash.wav, galtfont.pcx; playing without them\n" % top)
        self.assertEqual(self.stderr_of_a_play(top, ["--course", "mine/course.map"]), said)
        # The plain default path says nothing new.
        self.assertNotIn("lacks", self.stderr_of_a_play(top, []))

    def stderr_of_a_play(self, cwd, args):
        """The game's own lines on stderr by the time its window showed (the
        sound library may add its own), after which it is left with Escape."""
        logs = self.dir / "logs"
        logs.mkdir(exist_ok=True)
        home = self.dir / "home"
        home.mkdir(exist_ok=True)
        game = h.GameProcess(cwd, self.xvfb.display, home, logs, args=args,
                             env={"CANYON_RUN_DATA": None})
        try:
            game.start()
            game.window()
            said = own_lines((logs / "stderr.txt").read_text())
            game.key_down("Escape")
            result = game.wait_exit(h.scaled(10))
            game.key_up("Escape")
            self.assertEqual(result.status, 0, result)
            self.assertEqual(own_lines(result.stderr), said, "said once the window was open")
            return said
        finally:
            game.kill()

    def test_built_game_finds_the_source_tree(self):
        # The shipped course starts on its runway, which is none of the
        # colours above and not the black of a missing course.
        colour = self.course_colour(self.empty)
        self.assertNotIn(colour, (OPTION, ENVIRONMENT, INSTALLED, WORKING, (0, 0, 0)))


if __name__ == "__main__":
    unittest.main()
