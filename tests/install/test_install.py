"""Canyon Run as a distribution installs it, and the engine as another game
uses it: `cmake --install` into a scratch prefix, the Debian package made by
scripts/package.sh (checked by lintian, unpacked and played), and a separate
example game built against an installed engine.

Environment (set by CMake):
  CANYON_RUN_BUILD     the configured build folder under test
  CANYON_RUN_SANITIZE  "1" when that build is sanitized
  VORN_GAME, VORN_E2E_SLOW   as for the end-to-end suite
"""

import configparser
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "e2e"))
import harness as h  # noqa: E402

ROOT = h.ROOT
BUILD = Path(os.environ.get("CANYON_RUN_BUILD", ROOT / "build"))
SANITIZED = os.environ.get("CANYON_RUN_SANITIZE") == "1"

CONTENT = ["crash.wav", "galtfont.pcx", "logo.bmp", "player.bmp", "player.xml", "smoke.bmp",
           "test.map", "tiles.bmp"]
ICON_SIZES = [16, 32, 48, 64, 128, 256]


def run(args, **kwargs):
    result = subprocess.run([str(a) for a in args], capture_output=True, text=True,
                            timeout=h.scaled(600), **kwargs)
    return result


def checked(test, args, **kwargs):
    result = run(args, **kwargs)
    test.assertEqual(result.returncode, 0, "%s failed:\n%s\n%s" % (
        " ".join(str(a) for a in args), result.stdout[-3000:], result.stderr[-3000:]))
    return result


def install(test, prefix, component=None):
    args = ["cmake", "--install", BUILD, "--prefix", prefix]
    if component:
        args += ["--component", component]
    checked(test, args)


def one(test, pattern, folder):
    found = sorted(Path(folder).glob(pattern))
    test.assertEqual(len(found), 1, "expected one %s in %s, found %s" % (pattern, folder, found))
    return found[0]


def man_options(text):
    """The long options a manual page documents: each .TP entry's first word."""
    options = set()
    lines = text.splitlines()
    for i, line in enumerate(lines[:-1]):
        if line.strip() == ".TP":
            # roff writes each hyphen of an option as "\-".
            found = re.findall(r"^\.B[IR]?\s+\\-\\-((?:[a-z]|\\-)+)", lines[i + 1])
            options.update(name.replace("\\-", "-") for name in found)
    return options


def help_options(binary):
    result = subprocess.run([str(binary), "--help"], capture_output=True, text=True,
                            timeout=h.scaled(20))
    return set(re.findall(r"^\s+--([a-z][a-z-]*)", result.stdout, re.M))


def veiled(image, opacity=18):
    """The logo under black at that opacity, as the splash holds it."""
    keep = 256 - opacity
    return h.Image(image.width, image.height, bytes(v * keep // 256 for v in image.rgb))


def play_from_empty_folder(test, binary, content_dir, tmp):
    """Runs a game binary from an empty working folder with no content
    folder named anywhere: the splash, the course, Escape, status 0."""
    held = veiled(h.Image.from_bmp(content_dir / "logo.bmp"))
    empty = tmp / "empty"
    empty.mkdir()
    (tmp / "home").mkdir()
    (tmp / "logs").mkdir()
    with h.Xvfb() as xvfb:
        game = h.GameProcess(empty, xvfb.display, tmp / "home", tmp / "logs", binary=binary,
                             env={"CANYON_RUN_DATA": None})
        try:
            game.start()
            tolerance = h.VIEW_W * h.VIEW_H // 100 // 5
            game.wait_for(lambda im: im.differing(held, tolerance=4, step=5) <= tolerance,
                          h.scaled(15), what="the logo splash")
            play = game.wait_play()
            ground = (0, 40, h.VIEW_W, 470)
            black = play.count_colour((0, 0, 0), ground)
            test.assertLess(black, h.VIEW_W * 430 // 20, "the course is not drawn")
            test.assertGreater(len(play.colours(ground)), 20, "the course is not drawn")
            game.key_down("Escape")
            result = game.wait_exit(h.scaled(5))
            game.key_up("Escape")
            test.assertEqual(result.status, 0, result)
            test.assertEqual(result.stderr.count("canyon-run:"), 0, result)
        finally:
            game.kill()


class Scratch(unittest.TestCase):
    def setUp(self):
        self.tmp = Path(tempfile.mkdtemp(prefix="vorn-install-"))

    def tearDown(self):
        shutil.rmtree(self.tmp, ignore_errors=True)


class InstallTree(Scratch):
    """cmake --install with the default components: the game and nothing else."""

    def test_layout_and_desktop_files(self):
        prefix = self.tmp / "P"
        install(self, prefix)
        binary = prefix / "games" / "canyon-run"
        self.assertTrue(os.access(binary, os.X_OK), "no program at games/canyon-run")
        data = prefix / "share" / "games" / "canyon-run"
        self.assertEqual(sorted(p.name for p in data.iterdir()), sorted(
            set(CONTENT) | {p.name for p in (ROOT / "data").iterdir()} | {"tiled"}))
        self.assertEqual((data / "tiled/canyon-run.js").read_bytes(),
                         (ROOT / "tools/tiled/canyon-run.js").read_bytes())
        for size in ICON_SIZES:
            icon = "share/icons/hicolor/%dx%d/apps/canyon-run.png" % (size, size)
            self.assertTrue((prefix / icon).is_file(), icon)
        self.assertTrue((prefix / "share/man/man6/canyon-run.6").is_file())
        maptool = prefix / "games" / "canyon-run-maptool"
        self.assertTrue(os.access(maptool, os.X_OK), "no course tool at games/canyon-run-maptool")
        self.assertTrue((prefix / "share/man/man6/canyon-run-maptool.6").is_file())
        self.assertFalse((prefix / "include").exists(), "engine headers in a plain install")
        self.assertFalse((prefix / "lib").exists(), "engine library in a plain install")

        desktop = one(self, "*.desktop", prefix / "share/applications")
        checked(self, ["desktop-file-validate", desktop])
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(desktop)
        fields = entry["Desktop Entry"]
        self.assertEqual(fields["Categories"], "Game;ArcadeGame;")
        self.assertEqual(fields["Exec"], "canyon-run --menu %f")
        self.assertEqual(fields["Icon"], "canyon-run")
        self.assertEqual(fields["MimeType"], "application/x-canyon-run-course;")

        metainfo = one(self, "*.metainfo.xml", prefix / "share/metainfo")
        checked(self, ["appstreamcli", "validate", "--no-net", "--pedantic", metainfo])
        text = metainfo.read_text()
        self.assertIn("<launchable type=\"desktop-id\">%s</launchable>" % desktop.name, text)
        self.assertIn("<control>keyboard</control>", text)
        self.assertRegex(text, r"<image>[^<]*docs/screenshot\.png</image>")
        self.assertTrue((ROOT / "docs/screenshot.png").is_file())

    def test_a_course_pack_is_a_file_type_the_desktop_opens_with_the_game(self):
        prefix = self.tmp / "P"
        install(self, prefix)
        share = prefix / "share"
        self.assertTrue((share / "mime/packages/canyon-run.xml").is_file())
        for size in ICON_SIZES:
            icon = "icons/hicolor/%dx%d/mimetypes/application-x-canyon-run-course.png" % (size, size)
            self.assertTrue((share / icon).is_file(), icon)
        # What Debian's triggers do for the package.
        checked(self, ["update-mime-database", share / "mime"])
        checked(self, ["update-desktop-database", share / "applications"])
        pack = self.tmp / "from a friend.canyon"
        checked(self, [prefix / "games/canyon-run-maptool", "pack", ROOT / "data/meadow.map", pack])
        # As a file manager asks: GIO, which GNOME, Xfce, MATE and Cinnamon use (xdg-mime's
        # fallback elsewhere, file(1), knows only that the file is a ZIP).
        env = {**os.environ, "XDG_DATA_DIRS": "%s:/usr/share" % share,
               "XDG_DATA_HOME": str(self.tmp / "data-home"), "XDG_CURRENT_DESKTOP": "GNOME"}
        filetype = checked(self, ["xdg-mime", "query", "filetype", pack], env=env).stdout
        self.assertEqual(filetype.strip(), "application/x-canyon-run-course")
        desktop = one(self, "*.desktop", share / "applications")
        default = checked(self, ["xdg-mime", "query", "default", "application/x-canyon-run-course"],
                          env=env).stdout
        self.assertEqual(default.strip(), desktop.name)

    def test_tiled_extension_linked_as_the_guide_says(self):
        """The installed extension, linked into a home's ~/.config/tiled/extensions/, opens a
        course that has no sheet beside it with the installed content's sheet, and a save shows
        the installed checker's verdict."""
        if shutil.which("tiled") is None:
            self.skipTest("Debian's tiled is not installed (scripts/deps.sh test)")
        prefix = self.tmp / "P"
        install(self, prefix)
        home = self.tmp / "home"
        extensions = home / ".config/tiled/extensions"
        extensions.mkdir(parents=True)
        (extensions / "canyon-run.js").symlink_to(
            prefix / "share/games/canyon-run/tiled/canyon-run.js")
        runtime = self.tmp / "runtime"
        runtime.mkdir(mode=0o700)
        work = self.tmp / "work"
        work.mkdir()
        shutil.copy(ROOT / "data/meadow.map", work / "meadow.map")
        env = {key: value for key, value in os.environ.items()
               if key not in ("XDG_CONFIG_HOME", "CANYON_RUN_DATA")}
        env.update(HOME=str(home), XDG_RUNTIME_DIR=str(runtime),
                   PATH="%s:%s" % (prefix / "games", env.get("PATH", "")))
        with h.Xvfb() as xvfb:
            env["DISPLAY"] = xvfb.display
            opened = checked(self, ["tiled", "--export-map", "tmx", "meadow.map", "meadow.tmx"],
                             cwd=work, env=env)
            tmx = (work / "meadow.tmx").read_text()
            self.assertIn('tilecount="100"', tmx, opened.stdout + opened.stderr)
            self.assertIn('source="../P/share/games/canyon-run/tiles.bmp"', tmx)
            saved = checked(self, ["tiled", "--export-map", "canyon-run", "meadow.tmx", "again.map"],
                            cwd=work, env=env)
        self.assertEqual((work / "again.map").read_bytes(), (ROOT / "data/meadow.map").read_bytes())
        self.assertIn("Canyon Run: again.map: finishable, par 0", saved.stderr)

    def test_manual_page_documents_every_option(self):
        prefix = self.tmp / "P"
        install(self, prefix)
        page = prefix / "share/man/man6/canyon-run.6"
        text = page.read_text()
        binary = prefix / "games" / "canyon-run"
        listed = help_options(binary)
        self.assertIn("data", listed)
        self.assertEqual(listed - man_options(text), set(), "options missing from the manual")
        for needed in ("CANYON_RUN_DATA", ".SH KEYS", "Escape", ".SH FILES", "/usr/games",
                       "share/games/canyon\\-run", "EXIT STATUS"):
            self.assertIn(needed, text)
        # Every shipped course, by name, in both.
        help_text = run([binary, "--help"]).stdout
        for course in sorted(p.name for p in (ROOT / "data").glob("*.map")):
            self.assertIn(course, help_text)
            self.assertIn(".I %s" % course, text)
        # man's own lint, as lintian runs it: no warnings from the formatter.
        result = run(["man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", page],
                     env={**os.environ, "MANWIDTH": "80"})
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr, "", "the manual page has formatting faults")

    def test_course_tool_answers_in_the_gnu_style_and_its_manual_lists_every_command(self):
        prefix = self.tmp / "P"
        install(self, prefix)
        maptool = prefix / "games" / "canyon-run-maptool"
        version = re.search(r"project\(vorn VERSION (\S+)",
                            (ROOT / "CMakeLists.txt").read_text()).group(1)
        self.assertEqual(checked(self, [maptool, "--version"]).stdout,
                         "canyon-run-maptool (canyon-run) %s\n" % version)
        help_text = checked(self, [maptool, "--help"]).stdout
        self.assertTrue(help_text.startswith("Usage: canyon-run-maptool COMMAND"), help_text)
        commands = set(re.findall(r"^  ([a-z][a-z-]*) [A-Z-]", help_text, re.M))
        self.assertEqual(commands, {"build", "print", "import-tmx", "export-tmx", "check", "pack",
                                    "inspect", "generate"})
        page = prefix / "share/man/man6/canyon-run-maptool.6"
        text = page.read_text()
        documented = set()
        lines = text.splitlines()
        for i, line in enumerate(lines[:-1]):
            if line.strip() == ".TP":
                found = re.match(r"^\.B[IR]?\s+((?:[a-z]|\\-)+)", lines[i + 1])
                if found:
                    documented.add(found.group(1).replace("\\-", "-"))
        self.assertEqual(commands - documented, set(), "commands missing from the manual")
        self.assertTrue({"help", "version"} <= man_options(text))
        for needed in (".SH EXIT STATUS", ".BR canyon-run (6)", "row 8", "columns 4 to 15"):
            self.assertIn(needed, text)
        result = run(["man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", page],
                     env={**os.environ, "MANWIDTH": "80"})
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr, "", "the manual page has formatting faults")

    def test_installed_game_moves_with_its_prefix(self):
        # Installed in one place, then moved: it finds its content by its
        # own location, not by where it was installed.
        install(self, self.tmp / "first")
        moved = self.tmp / "elsewhere" / "prefix"
        moved.parent.mkdir()
        (self.tmp / "first").rename(moved)
        play_from_empty_folder(self, moved / "games/canyon-run",
                               moved / "share/games/canyon-run", self.tmp)


class Moved(Scratch):
    """An install moved without its content: the game says where it looked."""

    def test_without_any_content_one_line_says_where_the_game_looked(self):
        prefix = self.tmp / "P"
        install(self, prefix)
        shutil.rmtree(prefix / "share/games/canyon-run")
        for name in ("empty", "home", "logs"):
            (self.tmp / name).mkdir()
        empty = (self.tmp / "empty").resolve()
        with h.Xvfb() as xvfb:
            game = h.GameProcess(empty, xvfb.display, self.tmp / "home", self.tmp / "logs",
                                 binary=prefix / "games/canyon-run", env={"CANYON_RUN_DATA": None})
            try:
                game.start()
                # No course either: won at once, and the window closes 2 s later.
                result = game.wait_exit(h.scaled(30))
            finally:
                game.kill()
        self.assertEqual(result.status, 0, result)
        looked = (prefix / "games").resolve() / "../share/games/canyon-run"
        self.assertEqual(
            [line for line in result.stderr.splitlines() if line.startswith("canyon-run:")],
            ["canyon-run: no content files found (looked in beside the game %s, the working "
             "folder %s); playing without them" % (looked, empty)])


def doc_section(text, heading):
    """A markdown section: its heading line to the next heading of its level or above."""
    start = text.index(heading + "\n")
    level = len(heading.split(" ")[0])
    body = start + len(heading)
    match = re.search(r"^#{1,%d} " % level, text[body:], re.M)
    return text[start:body + match.start()] if match else text[start:]


def doc_blocks(page, headings):
    """The ```sh blocks of a page's sections with these headings, in order: each a list of
    (command, expected stdout or None). In a block of "$ " lines the lines after one are its
    output; in any other block every line is a command."""
    text = (ROOT / page).read_text()
    blocks = []
    for heading in headings:
        section = doc_section(text, heading)
        for block in re.findall(r"^ *```sh\n(.*?)^ *```", section, re.M | re.S):
            lines = [line.strip() for line in block.splitlines() if line.strip()]
            if any(line.startswith("$ ") for line in lines):
                steps = []
                for line in lines:
                    if line.startswith("$ "):
                        steps.append([line[2:], []])
                    else:
                        steps[-1][1].append(line)
                blocks += [(command, "".join(o + "\n" for o in out)) for command, out in steps]
            else:
                blocks += [(line, None) for line in lines]
    return blocks


def doc_files(page, heading):
    """The files a page's section shows whole: each code block whose first line is a comment
    naming the file (`// main.cpp`, `# CMakeLists.txt`), by that name."""
    section = doc_section((ROOT / page).read_text(), heading)
    files = {}
    for indent, block in re.findall(r"^( *)```\w+\n(.*?)^ *```", section, re.M | re.S):
        lines = [line[len(indent):] for line in block.splitlines()]
        named = re.match(r"^(?://|#) ([\w.]+)$", lines[0]) if lines else None
        if named and "." in named.group(1):
            files[named.group(1)] = "\n".join(lines) + "\n"
    return files


@unittest.skipIf(SANITIZED, "the clone builds its own plain build: once is enough")
class Modding(Scratch):
    """A modder's first hour: a fresh clone, ./scripts/play.sh, then the course-making guide's
    commands exactly as written."""

    def setUp(self):
        # Inside the build under test: the compiler cache (scripts/test.sh) then sees the
        # clone's sources at the same paths, relative to the source tree, as that build's,
        # and finds what the clone compiles in it; its programs are still linked anew.
        self.tmp = Path(tempfile.mkdtemp(prefix="vorn-install-", dir=BUILD))

    def test_guide_course_commands_work_on_a_fresh_clone(self):
        clone = self.tmp / "canyon-run"
        tracked = checked(self, ["git", "-C", ROOT, "ls-files", "-z"]).stdout.split("\0")
        for name in filter(None, tracked):
            source = ROOT / name
            if source.is_file():
                (clone / name).parent.mkdir(parents=True, exist_ok=True)
                shutil.copy2(source, clone / name)
        bare = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "CANYON_RUN_DATA")}
        # No display: it builds, then plays its short scripted run on a virtual screen.
        played = run(["bash", "scripts/play.sh"], cwd=clone, env=bare)
        self.assertEqual(played.returncode, 0, played.stdout[-2000:] + played.stderr[-3000:])
        for tool in ("build/src/game/canyon-run", "build/tools/maptool"):
            self.assertTrue(os.access(clone / tool, os.X_OK), tool)
        steps = doc_blocks("docs/modding.md", ["## Make your own course", "## maptool"])
        self.assertGreaterEqual(len([c for c, _ in steps if "maptool check" in c]), 1)
        for command, expected in steps:
            with self.subTest(command):
                result = run(["bash", "-c", command], cwd=clone, env=bare)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(result.stderr, "")
                if expected is not None:
                    self.assertEqual(result.stdout, expected)
        self.assertTrue((clone / "mine/course.map").is_file())
        for made in ("mine/course.map", "mine/built.map"):
            self.assertEqual((clone / made).read_bytes(), (clone / "data/test.map").read_bytes(),
                             made)
        # Everything went into mine/: nothing new beside the clone's own files but the builds.
        stray = {p.name for p in clone.iterdir()} - {Path(n).parts[0] for n in tracked if n}
        self.assertEqual(stray - {"mine", "build", "out"}, set())


class Package(Scratch):
    """scripts/package.sh on the build under test, then what Debian does."""

    @classmethod
    def setUpClass(cls):
        result = run(["bash", ROOT / "scripts/package.sh", BUILD])
        if result.returncode != 0:
            raise AssertionError("package.sh failed:\n" + result.stderr[-3000:])
        cls.deb = Path(result.stdout.strip().splitlines()[-1])

    def field(self, name):
        return checked(self, ["dpkg-deb", "--field", self.deb, name]).stdout.strip()

    def test_control_fields(self):
        self.assertTrue(self.deb.is_file(), self.deb)
        version = re.search(r"project\(vorn VERSION (\S+)",
                            (ROOT / "CMakeLists.txt").read_text()).group(1)
        self.assertEqual(self.field("Package"), "canyon-run")
        self.assertEqual(self.field("Version"), version)
        self.assertEqual(self.field("Section"), "games")
        self.assertRegex(self.field("Maintainer"), r"^[^<>]+ <[^<>@]+@[^<>@]+>$")
        self.assertRegex(self.field("Homepage"), r"^https?://")
        depends = self.field("Depends")
        for library in ("liballegro4.4", "libtinyxml", "libc6"):
            self.assertIn(library, depends)

    def test_lintian_finds_no_errors(self):
        result = run(["lintian", "--info", "--pedantic", self.deb])
        tags = [line for line in result.stdout.splitlines() if re.match(r"^[EWIPX]: ", line)]
        sys.stderr.write("".join("lintian: %s\n" % t for t in tags))
        self.assertEqual([t for t in tags if t.startswith("E: ")], [])
        self.assertIn(result.returncode, (0, 2), result.stderr)

    def test_unpacked_package_plays_from_anywhere(self):
        root = self.tmp / "root"
        checked(self, ["dpkg-deb", "-x", self.deb, root])
        self.assertTrue((root / "usr/share/man/man6/canyon-run.6.gz").is_file())
        self.assertTrue((root / "usr/share/doc/canyon-run/copyright").is_file())
        self.assertTrue((root / "usr/share/man/man6/canyon-run-maptool.6.gz").is_file())
        check = checked(self, [root / "usr/games/canyon-run-maptool", "check",
                               root / "usr/share/games/canyon-run/meadow.map"])
        self.assertTrue(check.stdout.startswith("fewest crashes: 0\n"), check.stdout)
        play_from_empty_folder(self, root / "usr/games/canyon-run",
                               root / "usr/share/games/canyon-run", self.tmp)


class Engine(Scratch):
    """Separate games built with find_package(vorn) against an install: the example, and the
    walk-through of docs/engine.md as that page shows it."""

    def setUp(self):
        super().setUp()
        self.prefix = self.tmp / "P"
        install(self, self.prefix, "development")
        install(self, self.prefix, "game")  # its content is theirs
        self.content = self.prefix / "share/games/canyon-run"
        (self.tmp / "home").mkdir()
        (self.tmp / "logs").mkdir()

    def build(self, source):
        build = source.parent / (source.name + "-build")
        configure = ["cmake", "-S", source, "-B", build, "-DCMAKE_PREFIX_PATH=%s" % self.prefix]
        if SANITIZED:
            flags = "-fsanitize=address,undefined"
            configure += ["-DCMAKE_CXX_FLAGS=" + flags, "-DCMAKE_EXE_LINKER_FLAGS=" + flags]
        checked(self, configure)
        checked(self, ["cmake", "--build", build])
        cache = (build / "CMakeCache.txt").read_text()
        self.assertNotIn(str(ROOT), cache.replace(str(self.tmp), ""),
                         "the build points into the source tree")
        return build

    def play(self, binary, args, cwd, title, sprite_box):
        """Runs a game on the engine under Xvfb: its window of 320 x 240, the map's ground
        filling it, the craft in sprite_box (colours of its sheet that no tile has), and
        Escape ending it with status 0."""
        craft_only = set(h.Image.from_bmp(self.content / "player.bmp").colours()) - set(
            h.Image.from_bmp(self.content / "tiles.bmp").colours())
        with h.Xvfb() as xvfb:
            game = h.GameProcess(cwd, xvfb.display, self.tmp / "home", self.tmp / "logs",
                                 binary=binary, args=args)
            try:
                game.start()
                wid = None
                deadline = time.monotonic() + h.scaled(30)
                while wid is None and time.monotonic() < deadline and game.running():
                    out = h.xdotool(xvfb.display, "search", "--onlyvisible", "--name",
                                    "^%s$" % title, check=False)
                    wid = int(out.split()[-1]) if out.split() else None
                    time.sleep(0.1)
                self.assertIsNotNone(wid, "no window named " + title)
                game.wid = wid
                image, _ = game.wait_for(
                    lambda im: im.count_colour((0, 0, 0)) < im.width * im.height // 20,
                    h.scaled(10), what="the map drawn")
                self.assertEqual((image.width, image.height), (320, 240))
                middle = image.colours(sprite_box)
                craft = sum(n for c, n in middle.items() if c in craft_only)
                self.assertGreater(craft, 100, "no sprite where it belongs")
                game.key_down("Escape")
                result = game.wait_exit(h.scaled(5))
                game.key_up("Escape")
                self.assertEqual(result.status, 0, result)
            finally:
                game.kill()

    def test_example_builds_against_the_installed_engine_and_runs(self):
        self.assertTrue((self.prefix / "include/vorn/Map.h").is_file())
        self.assertTrue(list(self.prefix.glob("lib*/libvorn.a")))
        source = self.tmp / "scroller"
        shutil.copytree(ROOT / "examples/scroller", source)  # away from the source tree
        build = self.build(source)

        # Without a display it says so rather than leaving the reason blank.
        bare = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
        alone = run([build / "vorn-scroller", self.content], env=bare)
        self.assertEqual(alone.returncode, 1, alone)
        self.assertEqual(alone.stderr,
                         "vorn-scroller: cannot open the window: no display (DISPLAY is not set)\n")
        self.play(build / "vorn-scroller", [self.content], self.tmp, "vorn scroller",
                  (144, 104, 176, 136))

    def test_walk_through_of_the_engine_page_builds_and_runs(self):
        files = doc_files("docs/engine.md",
                          "## From an empty folder to a scrolling map with a sprite")
        self.assertEqual(sorted(files), ["CMakeLists.txt", "main.cpp"])
        game = self.tmp / "my-game"
        game.mkdir()
        for name, text in files.items():
            (game / name).write_text(text)
        # Step 1: the content the page copies in, from the installed game's folder.
        for name in ("test.map", "tiles.bmp", "player.xml", "player.bmp"):
            shutil.copy2(self.content / name, game / name)
        build = self.build(game)
        # Without a display it ends with status 1 rather than crashing in the timer.
        bare = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
        alone = run([build / "my-game"], cwd=game, env=bare)
        self.assertEqual(alone.returncode, 1, alone)
        self.play(build / "my-game", [], game, "my game", (144, 80, 176, 112))


if __name__ == "__main__":
    unittest.main()
