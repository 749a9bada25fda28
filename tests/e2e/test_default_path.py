"""The game with no option, no CANYON_RUN_DATA, no settings file and none of
the new keys, as a player starts it beside its content: it plays that
content, never stops by itself, writes nothing anywhere, and ends on Escape
with status 0. Every file system call it makes is watched with strace."""

import os
import re
import shutil
import tempfile
import time
import unittest
from pathlib import Path

import harness as h

STRIP = (8, 100)
TOP, BOTTOM = 40, 470

# The calls on paths that make, change or remove a file or folder. Opening
# counts when it asks to write, create or truncate, whether or not it
# succeeds (a file opened so is the only way to the calls on descriptors).
CHANGING = re.compile(r"\b(creat|mkdir|mkdirat|mknod|mknodat|rename|renameat|renameat2|unlink|"
                      r"unlinkat|rmdir|link|linkat|symlink|symlinkat|truncate|utime|utimes|"
                      r"utimensat|chmod|fchmodat|chown|lchown|fchownat)\(")
OPENING = re.compile(r"\b(open|openat|openat2)\((.*)")
WRITE_FLAGS = re.compile(r"O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND|O_TMPFILE")


def changes(trace):
    """The lines of an strace log that write to the file system."""
    found = []
    for line in trace.splitlines():
        opening = OPENING.search(line)
        if opening and WRITE_FLAGS.search(opening.group(2)):
            found.append(line)
        elif CHANGING.search(line):
            found.append(line)
    return found


def listing(*folders):
    """Every path under the folders with its size, for a before-and-after."""
    return sorted((str(p), p.stat().st_size if p.is_file() else None)
                  for folder in folders for p in folder.rglob("*"))


def camera_of(image):
    return h.camera_of(image, h.ROW_COLOURS, STRIP[0], TOP, BOTTOM)


def scrolls_on(game, what):
    """Waits for the course, ours, to move on by more than a cell."""
    start = camera_of(game.screenshot())
    game.wait_for(lambda im: camera_of(im) > start + h.CELL, h.scaled(5), what=what)


class DefaultPath(unittest.TestCase):
    def setUp(self):
        h.require_game(self)
        h.require_content(self, "player.xml")
        self.strace = shutil.which("strace")
        if not self.strace:
            self.skipTest("strace is not installed (scripts/deps.sh test)")
        self.tmp = Path(tempfile.mkdtemp(prefix="vorn-e2e-default-"))
        self.addCleanup(shutil.rmtree, self.tmp, True)

    def test_plays_its_folder_never_pauses_writes_nothing(self):
        # A course no shipped file has: every row a colour of its own. The
        # built game would otherwise find the source tree's data/.
        rows = [[r] * h.COLUMNS for r in range(len(h.ROW_COLOURS))]
        work = h.make_workdir(self.tmp, h.course_files(rows, h.ROW_COLOURS))
        home = self.tmp / "home"
        xdg = {name: self.tmp / name.lower() for name in
               ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
                "XDG_RUNTIME_DIR")}
        for folder in [home, *xdg.values()]:
            folder.mkdir(mode=0o700)
        logs = self.tmp / "logs"
        logs.mkdir()
        trace = self.tmp / "strace.txt"
        before = listing(work, home, *xdg.values())

        env = {"CANYON_RUN_DATA": None, **{name: str(path) for name, path in xdg.items()}}
        # LeakSanitizer cannot look at a process under a tracer and aborts it
        # at exit; every other test of a sanitized build checks for leaks.
        asan = os.environ.get("ASAN_OPTIONS")
        if asan is not None:
            env["ASAN_OPTIONS"] = asan + ":detect_leaks=0"
        # Only the file system calls stop the game (seccomp filters the
        # rest), so it runs at its own pace under the tracer.
        args = ["-f", "-qq", "--seccomp-bpf", "-s", "256", "-e", "trace=%file",
                "-o", str(trace), str(h.game_binary())]
        with h.Xvfb() as xvfb:
            game = h.GameProcess(work, xvfb.display, home, logs, env=env,
                                 binary=self.strace, args=args)
            try:
                game.start()
                image = game.wait_play()
                self.assertIn(image.pixel(*STRIP), h.ROW_COLOURS, "not the folder's own course")
                scrolls_on(game, "the course scrolling")

                with h.OtherWindow(xvfb.display) as other:
                    other.focus()
                    away = time.monotonic()
                    # Well past the 0.3 s after which a player who asks for it
                    # would see the play pause.
                    while time.monotonic() - away < h.scaled(1.0):
                        scrolls_on(game, "the course scrolling without the focus")
                    game.focus()
                    scrolls_on(game, "the course scrolling with the focus back")

                game.key_down("Escape")
                try:
                    end = game.wait_exit(h.scaled(10))
                finally:
                    game.key_up("Escape")
            finally:
                game.kill()

        self.assertEqual(end.status, 0, end)
        log = trace.read_text(errors="replace")
        self.assertEqual(changes(log), [], "the game changed the file system")
        self.assertEqual(listing(work, home, *xdg.values()), before)
        # The course is read once, by the play itself, from the folder.
        opened = [line for line in log.splitlines()
                  if OPENING.search(line) and '"test.map"' in line]
        self.assertEqual(len(opened), 1, opened)


if __name__ == "__main__":
    unittest.main()
