"""Course packs as friends share them: a pack made with maptool from a
course, its own sheet and the maker's run, opened by a fresh player with
`canyon-run --menu NAME.canyon`: the course laid into their courses folder
byte for byte, the maker's run kept and verified, and "Race their best"
flying it as the ghost. A pack from a stranger that breaks the rules is
refused with one line and leaves nothing behind. And "Share" on the results
writes a pack of the course just played."""

import os
import subprocess
import tempfile
import time
import unittest
import zipfile
from pathlib import Path

import harness as h
import test_menu as tm
from test_sight import CRAFT, GROUND, ghost_box

ROWS = 60


def maptool(*args):
    binary = os.environ.get("VORN_MAPTOOL", str(h.ROOT / "build/tools/maptool"))
    return subprocess.run([binary, *map(str, args)], capture_output=True, text=True,
                          timeout=h.scaled(60))


def zigzag(ticks):
    steering = []
    while len(steering) < ticks:
        steering += [(True, False)] * 23 + [(False, True)] * 44 + [(True, False)] * 21
    return steering[:ticks]


def results_marked_row(image):
    """The top of the marked item's words among the results' items."""
    ys = [y for _, y in image.find(lambda c: c == tm.MARKED, (150, 270, 500, 430))]
    return min(ys) if ys else None


def fresh_player(folder):
    return {"XDG_DATA_HOME": str(folder / "data"), "XDG_CONFIG_HOME": str(folder / "config")}


class Packs(unittest.TestCase):
    def setUp(self):
        h.require_game(self)
        self.dir = Path(tempfile.mkdtemp(prefix="vorn-e2e-packs-"))
        self.addCleanup(lambda: subprocess.run(["rm", "-rf", str(self.dir)]))

    def make_pack(self):
        """A course on a sheet of its own and the maker's winning run, packed."""
        maker = self.dir / "maker"
        maker.mkdir()
        course = h.course(h.plain_rows(ROWS), "ridge-tiles.bmp")
        (maker / "ridge.map").write_bytes(course)
        (maker / "ridge-tiles.bmp").write_bytes(
            h.tile_sheet(h.sheet_colours(GROUND, (90, 40, 20))))
        won = h.wins_in_tick(ROWS)
        (maker / "best.replay").write_bytes(
            h.replay_bytes(course, "ridge.map", zigzag(won), end_kind=1, health=10))
        pack = self.dir / "ridge.canyon"
        made = maptool("pack", maker / "ridge.map", "--replay", maker / "best.replay",
                       "--title", "Ridge", "--author", "Anna", pack)
        self.assertEqual(made.returncode, 0, made.stderr)
        return course, pack

    def test_a_pack_opens_its_course_keeps_the_run_and_races_it(self):
        course, pack = self.make_pack()
        player = self.dir / "player"
        overrides = h.solid_sprite(CRAFT)
        overrides.update({"smoke.bmp": None})
        with h.Session(args=["--menu", str(pack)], env=fresh_player(player),
                       overrides=overrides, name="pack") as s:
            game = s.game
            game.tap("Return")  # the logo
            title = tm.wait(game, tm.title_shown, "the title")
            data = player / "data" / "canyon-run"
            installed = data / "courses" / "ridge" / "ridge.map"
            self.assertEqual(installed.read_bytes(), course, "the course is not byte for byte")
            self.assertTrue((data / "courses" / "ridge" / "ridge-tiles.bmp").is_file())
            run = data / "makers" / (tm.content_hash(course) + ".replay")
            said = subprocess.run([str(h.game_binary()), "--course", str(installed),
                                   "--verify", str(run)], capture_output=True, text=True,
                                  timeout=h.scaled(60), env={"HOME": str(player)})
            self.assertEqual(said.returncode, 0, said.stderr)
            self.assertTrue(said.stdout.startswith("won at tick"), said.stdout)

            # Race their best: right below Watch best run while the pack's
            # course is chosen.
            play_row = tm.marked_row(title)
            tm.walk_title(game, play_row, range(1, tm.WATCH_BEST + 2))
            tm.menu_key(game, "Return", h.hud_visible, "the race")
            # The maker's run swings left first: its ghost leaves the idle craft.
            game.wait_for(lambda im: (ghost_box(im) or (h.VIEW_W, 0))[0] < h.CRAFT_START_X - 40,
                          h.scaled(15), what="the maker's ghost flying away to the left")
            tm.leave_play(game, tm.results_shown, "the results")
            tm.menu_key(game, "Escape", tm.title_shown, "the title")
            game.tap("Escape")
            end = game.wait_exit(h.scaled(20))
        self.assertEqual(end.status, 0, end)

    def test_a_hostile_pack_is_refused_and_writes_nothing(self):
        pack = self.dir / "evil.canyon"
        with zipfile.ZipFile(pack, "w") as archive:
            archive.writestr("course.map", h.course(h.plain_rows(20), "tiles.bmp"))
            archive.writestr("../../escape.txt", b"out of the folder")
        player = self.dir / "player"
        with h.Session(args=["--menu", str(pack)], env=fresh_player(player),
                       name="evilpack") as s:
            game = s.game
            game.tap("Return")
            tm.wait(game, tm.title_shown, "the title, without the pack's course")
            game.tap("Escape")
            end = game.wait_exit(h.scaled(20))
        self.assertEqual(end.status, 0, end)
        lines = [line for line in end.stderr.splitlines() if "evil.canyon" in line]
        self.assertEqual(len(lines), 1, end.stderr)
        self.assertIn("..", lines[0])
        written = [p for p in player.rglob("*") if p.is_file()] if player.exists() else []
        self.assertEqual([p for p in written if "courses" in p.parts or "makers" in p.parts], [])
        self.assertFalse((self.dir / "escape.txt").exists())

    def test_share_writes_a_pack_of_the_course_just_played(self):
        player = self.dir / "player"
        own = player / "data" / "canyon-run" / "courses"
        own.mkdir(parents=True)
        course = tm.own_course([False] * 24)
        (own / "mine.map").write_bytes(course)
        with tm.menu_session("share", env=fresh_player(player)) as s:
            game = s.game
            tm.wait(game, tm.title_shown, "the title")
            for _ in range(tm.SHIPPED_COURSES):  # the player's own follow the shipped courses
                game.tap("Right")
            tm.menu_key(game, "Return", h.hud_visible, "the play")
            results = tm.wait(game, tm.results_shown, "the results of the win", seconds=30)
            top = results_marked_row(results)
            tm.menu_walk(game, "Down", [lambda im, r=r: (results_marked_row(im) or 0) > top + r
                                        for r in (1, 2, 3)], "Share marked")
            game.tap("Return")
            shared = player / "data" / "canyon-run" / "shared" / "mine.canyon"
            game.wait_for(lambda im: shared.is_file(), h.scaled(10), what="the pack written")
            tm.menu_key(game, "Escape", tm.title_shown, "the title")
            game.tap("Escape")
            end = game.wait_exit(h.scaled(20))
        self.assertEqual(end.status, 0, end)
        checked = maptool("inspect", shared)
        self.assertEqual(checked.returncode, 0, checked.stderr)
        with zipfile.ZipFile(shared) as archive:
            self.assertEqual(archive.read("course.map"), course)
            self.assertIn("best.replay", archive.namelist())



class Daily(unittest.TestCase):
    """Today's course: on the title of every player, the same course, made
    from the UTC date as maptool makes it, written into the player's folder
    only once it is played."""

    def setUp(self):
        h.require_game(self)

    def test_todays_course_is_the_generators_and_kept_once_played(self):
        home = Path(tempfile.mkdtemp(prefix="vorn-e2e-daily-"))
        self.addCleanup(lambda: subprocess.run(["rm", "-rf", str(home)]))
        overrides = {"smoke.bmp": None}
        with h.Session(args=["--menu"], env=fresh_player(home), overrides=overrides,
                       name="daily") as s:
            game = s.game
            game.tap("Return")  # the logo
            title = tm.wait(game, tm.title_shown, "the title")
            date = time.strftime("%Y%m%d", time.gmtime())
            kept = home / "data" / "canyon-run" / "daily" / (date + ".map")
            self.assertFalse(kept.exists(), "the title alone wrote today's course")
            tm.walk_title(game, tm.marked_row(title), range(1, tm.DAILY + 1))
            tm.menu_key(game, "Return", h.hud_visible, "the play on today's course")
            tm.leave_play(game, tm.results_shown, "the results")
            tm.menu_key(game, "Escape", tm.title_shown, "the title")
            game.tap("Escape")
            end = game.wait_exit(h.scaled(20))
        self.assertEqual(end.status, 0, end)
        made = self.dir_for(home) / "made.map"
        generated = maptool("generate", "--seed", date, "--difficulty", "normal", made)
        self.assertEqual(generated.returncode, 0, generated.stderr)
        self.assertEqual(kept.read_bytes()[4:], made.read_bytes()[4:])

    def dir_for(self, home):
        folder = home / "tool"
        folder.mkdir(exist_ok=True)
        return folder


if __name__ == "__main__":
    unittest.main()
