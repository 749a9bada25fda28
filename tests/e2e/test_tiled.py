"""The Tiled extension, tools/tiled/canyon-run.js, in Debian's Tiled on a
private X display, installed as the modding guide says (in the extensions
folder of a scratch configuration home) and met on Tiled's command line:
`tiled --export-map canyon-run IN.tmx OUT.map` must write the very bytes that
`canyon-run-maptool import-tmx` writes, `tiled --export-map tmx IN.map
OUT.tmx` must give a map that imports back to IN.map, what a course cannot
hold is refused without a file, and the course checker's verdict is printed.

Environment (set by CMake):
  VORN_MAPTOOL   the course tool (default: build/tools/maptool)
  VORN_DATA      the shipped content (default: data/)
"""

import base64
import gzip
import os
import random
import shutil
import struct
import subprocess
import tempfile
import time
import unittest
import zlib
from pathlib import Path

import harness as h

EXTENSION = h.ROOT / "tools" / "tiled" / "canyon-run.js"
CHECKER = "canyon-run-maptool"
FLIP_H, FLIP_V, FLIP_D = 0x80000000, 0x40000000, 0x20000000
# The game's sheet in Tiled's terms: 10 x 10 tiles of 32 with one-pixel lines.
SHEET_ATTRS = ('tilewidth="32" tileheight="32" spacing="1" margin="1" tilecount="100" '
               'columns="10"')


def maptool_binary():
    return Path(os.environ.get("VORN_MAPTOOL", h.ROOT / "build" / "tools" / "maptool")).resolve()


# ---------------------------------------------------------------------------
# Tiled maps a test writes for itself


def data_text(gids, width, encoding):
    """A layer's <data> in one of the encodings Tiled writes."""
    if encoding == "csv":
        rows = [",".join(str(g) for g in gids[i:i + width]) for i in range(0, len(gids), width)]
        return '<data encoding="csv">\n' + ",\n".join(rows) + "\n</data>"
    raw = struct.pack("<%dI" % len(gids), *gids)
    packed = {"base64": raw, "zlib": zlib.compress(raw), "gzip": gzip.compress(raw)}[encoding]
    compression = "" if encoding == "base64" else ' compression="%s"' % encoding
    return '<data encoding="base64"%s>\n   %s\n  </data>' % (
        compression, base64.b64encode(packed).decode())


def tileset_xml(firstgid, image, name=None, attrs=SHEET_ATTRS, size=331):
    """An embedded tileset cut from `image`."""
    return (' <tileset firstgid="%d" name="%s" %s>\n  <image source="%s" width="%d" '
            'height="%d"/>\n </tileset>\n' % (firstgid, name or Path(image).stem, attrs, image,
                                              size, size))


def layer_xml(gids, width, height, encoding="csv", name="course", layer_id=1):
    return ' <layer id="%d" name="%s" width="%d" height="%d">\n  %s\n </layer>\n' % (
        layer_id, name, width, height, data_text(gids, width, encoding))


def tmx_xml(width, height, body, orientation="orthogonal", tile=32, infinite=0):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<map version="1.8" orientation="%s" '
            'renderorder="right-down" width="%d" height="%d" tilewidth="%d" tileheight="%d" '
            'infinite="%d" nextlayerid="9" nextobjectid="1">\n%s</map>\n' % (
                orientation, width, height, tile, tile, infinite, body))


def course_tmx(width, height, gids, encoding="csv", image="tiles.bmp"):
    """A map of one tile layer drawn from one embedded sheet."""
    return tmx_xml(width, height, tileset_xml(1, image) + layer_xml(gids, width, height, encoding))


def pattern(width, height, empty_every=0):
    """Gids that use every tile of the sheet, with an empty cell now and then."""
    gids = []
    for i in range(width * height):
        gids.append(0 if empty_every and i % empty_every == 0 else 1 + (i * 7 + i // width) % 100)
    return gids


def plain_course(rows, tile):
    """A 20-wide course of one tile, as map file bytes."""
    return h.course([[tile] * 20 for _ in range(rows)], "tiles.bmp")


# ---------------------------------------------------------------------------
# Tiled with the extension in a scratch home


class TiledCase(unittest.TestCase):
    """One X display for every run; each test gets a folder of its own with
    the shipped sheet in it."""

    @classmethod
    def setUpClass(cls):
        if shutil.which("tiled") is None:
            raise unittest.SkipTest("Debian's tiled is not installed (scripts/deps.sh test)")
        cls.xvfb = h.Xvfb().start()
        cls.home = Path(tempfile.mkdtemp(prefix="vorn-tiled-"))
        extensions = cls.home / "config" / "tiled" / "extensions"
        extensions.mkdir(parents=True)
        shutil.copy(EXTENSION, extensions / "canyon-run.js")
        # The checker as an install names it, on PATH; another PATH lacks it.
        cls.bin = cls.home / "bin"
        cls.bin.mkdir()
        (cls.bin / CHECKER).symlink_to(maptool_binary())
        cls.temporary = cls.home / "tmp"
        cls.temporary.mkdir()
        (cls.home / "runtime").mkdir(mode=0o700)
        started = cls.tiled_in(cls.home, "--version")
        if started.returncode != 0 or "Tiled" not in started.stdout:
            cls.tearDownClass()
            raise unittest.SkipTest("tiled cannot start here: " + started.stdout[-500:])

    @classmethod
    def tearDownClass(cls):
        cls.xvfb.stop()
        shutil.rmtree(cls.home, ignore_errors=True)

    @classmethod
    def environment(cls, checker=True, extra=None):
        """Tiled's environment: the scratch home, and the checker on PATH or nowhere on it."""
        env = dict(os.environ)
        env.update(DISPLAY=cls.xvfb.display, HOME=str(cls.home),
                   XDG_CONFIG_HOME=str(cls.home / "config"),
                   XDG_RUNTIME_DIR=str(cls.home / "runtime"), TMPDIR=str(cls.temporary))
        env.pop("CANYON_RUN_DATA", None)
        path = [p for p in env.get("PATH", "").split(":") if not Path(p, CHECKER).exists()]
        env["PATH"] = ":".join(([str(cls.bin)] if checker else []) + path)
        env.update(extra or {})
        return env

    @classmethod
    def tiled_in(cls, folder, *args, checker=True, env=None):
        """Tiled's status and everything it printed, stdout and stderr together."""
        env = cls.environment(checker, env)
        return subprocess.run(["tiled", *[str(a) for a in args]], cwd=folder, env=env,
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                              timeout=h.scaled(60))

    def setUp(self):
        self.work = Path(tempfile.mkdtemp(prefix="case-", dir=self.home))
        shutil.copy(h.data_dir() / "tiles.bmp", self.work / "tiles.bmp")

    def tearDown(self):
        shutil.rmtree(self.work, ignore_errors=True)

    def tiled(self, *args, checker=True, env=None):
        return self.tiled_in(self.work, *args, checker=checker, env=env)

    def maptool(self, *args):
        return subprocess.run([str(maptool_binary()), *[str(a) for a in args]], cwd=self.work,
                              capture_output=True, text=True, timeout=h.scaled(60))

    def write(self, name, content):
        path = self.work / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(content if isinstance(content, bytes) else content.encode())
        return path

    def exported(self, kind, source, target):
        """Runs `tiled --export-map kind source target`, which must succeed."""
        result = self.tiled("--export-map", kind, source, target)
        self.assertEqual(result.returncode, 0, "tiled --export-map %s %s %s:\n%s" % (
            kind, source, target, result.stdout[-3000:]))
        self.assertTrue((self.work / target).is_file(), result.stdout[-3000:])
        return result

    def imported(self, tmx, target):
        """What maptool import-tmx writes for tmx."""
        result = self.maptool("import-tmx", tmx, target)
        self.assertEqual(result.returncode, 0, result.stderr)
        return (self.work / target).read_bytes()

    def assertNoTemporaryFiles(self):
        self.assertEqual(list(self.temporary.glob("canyon-run-*")), [])

    def assertRoundTrip(self, course_map):
        """The map file opened in Tiled and saved as a TMX imports back to the same bytes; saved
        as a map file it is the same file."""
        expected = (self.work / course_map).read_bytes()
        (self.work / "back").mkdir(exist_ok=True)
        self.exported("tmx", course_map, "back/course.tmx")
        self.assertEqual(self.imported("back/course.tmx", "back/course.map"), expected)
        self.exported("canyon-run", course_map, "back/again.map")
        self.assertEqual((self.work / "back/again.map").read_bytes(), expected)
        self.assertNoTemporaryFiles()


class SameBytesAsMaptool(TiledCase):
    """Tiled's export to the course format against maptool import-tmx of the
    same file, then each course back through Tiled."""

    def assertSameAsImport(self, tmx):
        expected = self.imported(tmx, "maptool.map")
        self.exported("canyon-run", tmx, "tiled.map")
        self.assertEqual((self.work / "tiled.map").read_bytes(), expected)
        self.assertRoundTrip("tiled.map")
        return expected

    def test_shipped_courses(self):
        courses = sorted(h.data_dir().glob("*.map"))
        self.assertGreaterEqual(len(courses), 3, courses)
        for course in courses:
            with self.subTest(course=course.name):
                tmx = "%s.tmx" % course.stem
                result = self.maptool("export-tmx", course, tmx)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(self.assertSameAsImport(tmx), course.read_bytes())

    def test_crafted_maps(self):
        sheet = tileset_xml(1, "tiles.bmp")
        flipped = pattern(6, 4, empty_every=5)
        flipped[1] |= FLIP_H
        flipped[2] |= FLIP_V | FLIP_D
        cases = {
            "csv with empty and flipped cells": course_tmx(6, 4, flipped),
            "base64": course_tmx(9, 7, pattern(9, 7, empty_every=4), "base64"),
            "base64 and zlib": course_tmx(20, 30, pattern(20, 30, empty_every=3), "zlib"),
            "base64 and gzip": course_tmx(13, 11, pattern(13, 11), "gzip"),
            "the largest course": course_tmx(255, 255, pattern(255, 255, 97), "zlib"),
            "one cell": course_tmx(1, 1, [100]),
            "every cell empty": course_tmx(5, 3, [0] * 15),
            "the layer in a group, beside an object layer": tmx_xml(
                4, 2, sheet + ' <objectgroup id="3" name="notes"/>\n <group id="4" name="g">\n' +
                layer_xml(pattern(4, 2, 3), 4, 2) + " </group>\n"),
            "a second tileset, whose tiles alone are used": tmx_xml(
                5, 2, sheet + tileset_xml(101, "other.bmp") +
                layer_xml([101, 0, 150, 200, 102] * 2, 5, 2)),
            "a tileset numbered from 40": tmx_xml(
                3, 3, tileset_xml(40, "tiles.bmp") + layer_xml([40, 0, 139] * 3, 3, 3)),
            "an external tileset": tmx_xml(4, 4, ' <tileset firstgid="1" source="sheets/s.tsx"/>'
                                           '\n' + layer_xml(pattern(4, 4, 6), 4, 4, "zlib")),
        }
        shutil.copy(self.work / "tiles.bmp", self.work / "other.bmp")
        self.write("sheets/s.tsx", '<?xml version="1.0" encoding="UTF-8"?>\n<tileset version='
                   '"1.8" name="s" %s>\n <image source="../tiles.bmp" width="331" height="331"/>'
                   '\n</tileset>\n' % SHEET_ATTRS)
        for name, text in cases.items():
            with self.subTest(name):
                self.assertSameAsImport(self.write("crafted.tmx", text))
        # What the cases are there for, read off maptool's file: empty cells and flipped ones,
        # the second tileset's own numbers, the sheet each names.
        self.assertSameAsImport(self.write("flipped.tmx", cases["csv with empty and flipped "
                                                                "cells"]))
        cells = (self.work / "tiled.map").read_bytes()[21:]
        self.assertEqual(list(cells[:3]), [0] + [(g & 0x0FFFFFFF) - 1 for g in flipped[1:3]])
        second = self.assertSameAsImport(self.write("second.tmx", cases[
            "a second tileset, whose tiles alone are used"]))
        self.assertEqual(second[6:15], b"other.bmp")
        self.assertEqual(list(second[21:26]), [0, 0, 49, 99, 1])

    def test_flips_are_warned_about(self):
        gids = pattern(3, 2)
        gids[4] |= FLIP_H
        result = self.exported("canyon-run", self.write("f.tmx", course_tmx(3, 2, gids)), "f.map")
        self.assertIn("1 cell is flipped or rotated", result.stdout)


class OpeningMapFiles(TiledCase):
    """Map files Tiled opens that no TMX gives: tiles past the sheet, a sheet
    that is not there, a file cut short, and files that are no map."""

    def test_cells_past_the_sheet_and_a_missing_sheet(self):
        rows = [[0, 99, 100, 150, 255], [7, 8, 9, 10, 11]]
        self.write("high.map", h.course(rows, "tiles.bmp"))
        self.assertRoundTrip("high.map")
        self.write("elsewhere.map", h.course(rows, "gone.bmp"))
        result = self.exported("tmx", "elsewhere.map", "gone.tmx")
        self.assertIn("its tile sheet 'gone.bmp' is in none of", result.stdout)
        self.assertRoundTrip("elsewhere.map")

    def test_the_sheet_is_found_as_the_game_finds_it(self):
        """Beside the map first, then in the game's content folder; Tiled counts the tiles of
        an image it loaded, and none of one it did not find."""
        content = self.work / "content"
        content.mkdir()
        shutil.copy(self.work / "tiles.bmp", content / "own.bmp")
        (self.work / "maps").mkdir()
        shutil.copy(self.work / "tiles.bmp", self.work / "maps" / "own.bmp")
        self.write("maps/beside.map", h.course([[1, 2]], "own.bmp"))
        self.write("elsewhere.map", h.course([[1, 2]], "own.bmp"))
        cases = [
            ("maps/beside.map", {"CANYON_RUN_DATA": str(content)}, "maps/own.bmp"),
            ("elsewhere.map", {"CANYON_RUN_DATA": str(content)}, "content/own.bmp"),
            ("elsewhere.map", {}, None),
        ]
        for course, env, sheet in cases:
            with self.subTest(course=course, env=env):
                result = self.tiled("--export-map", "tmx", course, "seen.tmx", env=env)
                self.assertEqual(result.returncode, 0, result.stdout)
                tmx = (self.work / "seen.tmx").read_text()
                if sheet:
                    self.assertIn('tilecount="100"', tmx)
                    self.assertIn('<image source="%s"' % sheet, tmx)
                    self.assertNotIn("is in none of", result.stdout)
                else:
                    self.assertIn('tilecount="0"', tmx)
                    self.assertIn('<image source="own.bmp"', tmx)
                    self.assertIn("its tile sheet 'own.bmp' is in none of", result.stdout)

    def test_a_file_not_the_size_of_its_map_is_refused_as_maptool_refuses_it(self):
        whole = h.course([list(range(10, 16))] * 4, "tiles.bmp")
        cases = (("short.map", whole[:-5], "not a map file: 40 bytes; a 6 x 4 map has 45"),
                 ("long.map", whole + b"xyz", "not a map file: 48 bytes; a 6 x 4 map has 45"))
        for name, content, fault in cases:
            with self.subTest(name):
                self.write(name, content)
                result = self.tiled("--export-map", "canyon-run", name, "whole.map")
                self.assertNotEqual(result.returncode, 0, result.stdout)
                self.assertIn(fault, result.stdout)
                self.assertFalse((self.work / "whole.map").exists())

    def test_files_that_are_no_map(self):
        header = h.course([[1, 2], [3, 4]], "tiles.bmp")
        cases = {
            "empty.map": (b"", "is empty, not a map file"),
            "text.map": (b"a course, honest\n" * 3, "a text file, not a map file"),
            "header.map": (header[:12], "not a map file: 12 bytes; a map's header alone has 21"),
            "nameless.map": (header[:6] + bytes(15) + header[21:], "it names no tile sheet"),
            "spaced.map": (header[:6] + b"my tiles.bmp\0\0\0" + header[21:],
                           "its tile sheet name holds spaces"),
            "tail.map": (header[:6] + b"a\0b" + bytes(12) + header[21:],
                         "bytes follow the end of its tile sheet name"),
            "huge.map": (header + bytes(70000), "not a map file: 70025 bytes; a map has at most 65046"),
            "no cells.map": (h.course([], "tiles.bmp"), "Tiled cannot open a map without any"),
        }
        for name, (content, fault) in cases.items():
            with self.subTest(name):
                self.write(name, content)
                result = self.tiled("--export-map", "tmx", name, "out.tmx")
                self.assertNotEqual(result.returncode, 0, result.stdout)
                self.assertIn(fault, result.stdout)
                self.assertFalse((self.work / "out.tmx").exists())
        self.assertNoTemporaryFiles()

    def test_takes_the_files_maptool_takes(self):
        """Damaged copies of a course: Tiled opens those that maptool export-tmx takes, as
        the same map, and refuses the others, naming the file."""
        good = h.course([[(x * 3 + y) % 100 for x in range(9)] for y in range(7)], "tiles.bmp")
        chance = random.Random(7)
        damaged = []
        for number in range(20):
            data = bytearray(good)
            kind = number % 4
            if kind == 0:
                del data[chance.randrange(len(data)):]
            elif kind == 1:
                data += bytes(chance.randrange(256) for _ in range(chance.randrange(1, 9)))
            else:
                # The header's sizes and name, or anywhere.
                end = 21 if kind == 2 else len(data)
                for _ in range(chance.randrange(1, 3)):
                    value = chance.choice([0, 32, 255, chance.randrange(256)])
                    data[chance.randrange(4, end)] = value
            damaged.append(bytes(data))
        for number, data in enumerate(damaged):
            with self.subTest(number=number, data=data[:21]):
                self.write("damaged.map", data)
                reference = self.maptool("export-tmx", "damaged.map", "reference.tmx")
                result = self.tiled("--export-map", "tmx", "damaged.map", "opened.tmx")
                self.assertEqual(result.returncode != 0, reference.returncode != 0,
                                 reference.stderr + result.stdout)
                if reference.returncode != 0:
                    self.assertIn("damaged.map: ", result.stdout)
                    continue
                self.assertEqual(self.imported("opened.tmx", "opened.map"),
                                 self.imported("reference.tmx", "reference.map"))
                (self.work / "opened.tmx").unlink()


class Refusals(TiledCase):
    """What a course cannot hold: Tiled's export fails, says why, and leaves
    the target as it was."""

    def test_what_a_course_cannot_hold(self):
        sheet = tileset_xml(1, "tiles.bmp")
        for name in ("averyveryverylongname.bmp", "my tiles.bmp", "gr\u00fcn.bmp"):
            shutil.copy(self.work / "tiles.bmp", self.work / name)
        small = h.Image.filled(200, 200, (40, 90, 40))
        self.write("small.bmp", h.bmp_bytes(small))
        one = layer_xml([1, 2, 3, 4], 2, 2)
        cases = {
            "too wide": (course_tmx(300, 20, [1] * 6000),
                         "a Canyon Run course is at most 255 x 255 cells; this map is 300 x 20"),
            "too high": (course_tmx(3, 256, [1] * 768), "this map is 3 x 256"),
            "two tile layers": (
                tmx_xml(2, 2, sheet + one + layer_xml([1] * 4, 2, 2, "csv", "b", 2)),
                "a course has one tile layer; this map has 2"),
            "a tile layer in a group besides": (
                tmx_xml(2, 2, sheet + one + ' <group id="3" name="g">\n' +
                        layer_xml([1] * 4, 2, 2, "csv", "b", 4) + " </group>\n"),
                "a course has one tile layer; this map has 2"),
            "no tile layer": (tmx_xml(2, 2, sheet + ' <objectgroup id="3" name="o"/>\n'),
                              "a course has one tile layer; this map has none"),
            "a long sheet name": (course_tmx(2, 2, [1, 2, 3, 4], image="averyveryverylongname.bmp"),
                                  "the sheet's name 'averyveryverylongname.bmp' is longer than "
                                  "15 characters"),
            "a space in the sheet name": (course_tmx(2, 2, [1] * 4, image="my tiles.bmp"),
                                          "the sheet's name 'my tiles.bmp' has a space"),
            "a letter past ASCII": (course_tmx(2, 2, [1] * 4, image="gr\u00fcn.bmp"),
                                    "has a space or a character other than plain ASCII"),
            "16-pixel tiles": (tmx_xml(2, 2, tileset_xml(
                1, "tiles.bmp", attrs='tilewidth="16" tileheight="16" spacing="1" margin="1"') +
                one), "tiles must come from one 10 x 10 sheet of 32-pixel tiles"),
            "a sheet of 6 x 6": (tmx_xml(2, 2, tileset_xml(
                1, "small.bmp", attrs='tilewidth="32" tileheight="32"', size=200) + one),
                "tiles must come from one 10 x 10 sheet of 32-pixel tiles; the tileset 'small' "
                "is 6 x 6 tiles"),
            "tiles of two sheets": (tmx_xml(2, 2, sheet + tileset_xml(101, "tiles.bmp", "again") +
                                            layer_xml([1, 101, 2, 3], 2, 2)),
                                    "tiles must come from one 10 x 10 sheet of 32-pixel tiles; "
                                    "the tile layer uses"),
            "an image collection": (tmx_xml(2, 2, ' <tileset firstgid="1" name="c" tilewidth="32"'
                                                  ' tileheight="32" tilecount="1" columns="0">\n'
                                                  '  <tile id="0"><image width="32" height="32" '
                                                  'source="tiles.bmp"/></tile>\n </tileset>\n' +
                                            layer_xml([1, 1, 0, 0], 2, 2)),
                                    "is a collection of images"),
            "no tileset": (tmx_xml(2, 2, layer_xml([0] * 4, 2, 2)),
                           "the map has no tileset to name the tile sheet"),
            "isometric": (tmx_xml(2, 2, sheet + one, orientation="isometric"),
                          "a course is an orthogonal map"),
            "16-pixel map cells": (tmx_xml(2, 2, sheet + one, tile=16),
                                   "a course's tiles are 32 x 32 pixels; this map's are 16 x 16"),
            "infinite": (tmx_xml(16, 16, sheet + ' <layer id="1" name="course" width="16" '
                                 'height="16">\n  <data encoding="csv">\n   <chunk x="0" y="0" '
                                 'width="16" height="16">\n' + ",".join(["1"] * 256) +
                                 '\n</chunk>\n  </data>\n </layer>\n', infinite=1),
                         "this map is infinite"),
        }
        kept = b"an older course, to be kept"
        for name, (text, fault) in cases.items():
            with self.subTest(name):
                self.write("refused.tmx", text)
                for target, before in (("new.map", None), ("old.map", kept)):
                    if before is not None:
                        self.write(target, before)
                    result = self.tiled("--export-map", "canyon-run", "refused.tmx", target)
                    self.assertNotEqual(result.returncode, 0, result.stdout)
                    self.assertIn(fault, result.stdout)
                    self.assertNotIn("finishable", result.stdout)
                    if before is None:
                        self.assertFalse((self.work / target).exists())
                    else:
                        self.assertEqual((self.work / target).read_bytes(), before)


class Verdict(TiledCase):
    """After each save the checker's verdict, as the game's editor words it,
    then the checker's own report; and a save without the checker."""

    def test_verdicts(self):
        cases = [
            ("open", plain_course(40, 0), ["finishable, par 0", "    fewest crashes: 0"]),
            ("one wall", h.course([[0] * 20] * 20 + [[99] * 20] + [[0] * 20] * 19, "tiles.bmp"),
             ["finishable, par 1", "forced crashes, where the best run takes them: row 20"]),
            ("rock", plain_course(120, 99), ["not finishable", "every run has lost its last"]),
        ]
        for name, course, words in cases:
            with self.subTest(name):
                self.write("course.map", course)
                result = self.exported("canyon-run", "course.map", "saved.map")
                self.assertEqual((self.work / "saved.map").read_bytes(), course)
                self.assertIn("Canyon Run: saved.map: " + words[0] + "\n", result.stdout)
                for word in words[1:]:
                    self.assertIn(word, result.stdout)

    def test_warnings_of_the_checker(self):
        self.write("narrow.map", h.course([[0] * 12] * 30, "tiles.bmp"))
        result = self.exported("canyon-run", "narrow.map", "saved.map")
        self.assertIn("saved.map: finishable", result.stdout)
        self.assertIn("warning: the course is 12 cells wide, not 20", result.stdout)

    def test_without_the_checker(self):
        installed = [Path(f, CHECKER) for f in ("/usr/games", "/usr/local/games")]
        if any(p.exists() for p in installed):
            self.skipTest("the checker is installed in a folder the extension always looks in")
        self.write("course.map", plain_course(30, 0))
        result = self.tiled("--export-map", "canyon-run", "course.map", "saved.map",
                            checker=False)
        self.assertEqual(result.returncode, 0, result.stdout)
        self.assertEqual((self.work / "saved.map").read_bytes(), plain_course(30, 0))
        self.assertIn("saved.map: saved; the course checker (canyon-run-maptool) is not "
                      "installed", result.stdout)
        self.assertNotIn("finishable", result.stdout)


class InTiledsWindow(TiledCase):
    """The editor as a modder uses it: a .map opened in Tiled's window is
    saved back to itself, in the course format, by Ctrl+S."""

    def test_ctrl_s_saves_the_course(self):
        whole = plain_course(30, 9)
        # Leading bytes the reader never looks at; the writer puts its own.
        course = self.write("tail.map", b"xyzw" + whole[4:])
        tiled = h._spawn(["tiled", "--new-instance", str(course)], cwd=self.work,
                         env=self.environment(),
                         stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL)
        try:
            window = self.wait_for(lambda: h.xdotool(self.xvfb.display, "search", "--onlyvisible",
                                                     "--name", "^tail.map", check=False).split(),
                                   "Tiled's window on tail.map")
            h.xdotool(self.xvfb.display, "windowfocus", "--sync", window[-1])
            h.xdotool(self.xvfb.display, "key", "ctrl+s")
            self.wait_for(lambda: course.read_bytes() == whole, "the course saved")
        finally:
            h._stop(tiled)

    def wait_for(self, probe, what):
        deadline = time.monotonic() + h.scaled(30)
        while time.monotonic() < deadline:
            found = probe()
            if found:
                return found
            time.sleep(0.1)
        self.fail("no " + what)


if __name__ == "__main__":
    unittest.main()
