"""Content files crafted to break the library's readers, each in place of a
shipped file: the game refuses the file with one line on stderr naming it,
then starts, plays and ends on Escape with status 0, as with the file
missing. Several games run at a time (harness.games_at_once).

Each crafted file is what broke the library before the content check: RLE
runs that overshoot their rows (glibc aborts on the damaged heap), a 1-bit
picture 100 million pixels wide, a top-down BMP (the library asks for a
negative amount of memory), a PCX window of 65536 x 65536 as the font (the
library crashes), a WAV whose data chunk claims 4 GB (the library asks for
it), and PNG sheets whose header claims far more pixels than their data. The
music is read only with `music = yes`, so its case turns that on.
"""

import concurrent.futures
import struct
import unittest
import zlib

import harness as h


def bmp(width, height, bits, compression, data, colours=0):
    palette = bytes(4 * colours)
    offset = 54 + len(palette)
    return (struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset) +
            struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, len(data),
                        2835, 2835, colours, 0) + palette + data)


def rle8_overshooting(width, height):
    """Every row a run of 255 pixels, far past its end, then end of line."""
    return bmp(width, height, 8, 1, (b"\xff\x07" * 8 + b"\x00\x00") * 4 + b"\x00\x01", 256)


def rle8_absolute_overrun():
    """Absolute-mode runs of 255 bytes in a 2 x 2 picture."""
    data = b"\x00\xff" + bytes(255) + b"\x00" + b"\x00\xff" + bytes(255) + b"\x00" + b"\x00\x01"
    return bmp(2, 2, 8, 1, data, 256)


def pcx(x_max, y_max, line_bytes, body):
    header = struct.pack("<BBBBHHHHHH", 10, 5, 1, 8, 0, 0, x_max, y_max, 72, 72)
    header += bytes(48) + struct.pack("<BBHH", 0, 1, line_bytes, 1) + bytes(58)
    return header + body + b"\x0c" + bytes(768)


def wav_claiming(data_size):
    fmt = struct.pack("<HHIIHH", 1, 1, 22050, 44100, 2, 16)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt
    body += b"data" + struct.pack("<I", data_size) + bytes(100)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def png_claiming(width, height):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(4 * 64 + 64))) + chunk(b"IEND", b""))


def sprite_naming(sheet):
    return ('<sprite><tileset type="grid" width="32" height="32" type_numx="4" type_numy="3" '
            'fileName="%s"/><animations><animation name="Down"><frame num="0" delay="6"/>'
            '</animation></animations></sprite>' % sheet).encode()


def cases():
    """(file shown in the table, overrides, the file the refusal names)."""
    course = (h.data_dir() / "test.map").read_bytes()
    course_on_png = course[:6] + b"tiles.png".ljust(15, b"\x00") + course[21:]
    return [
        ("logo.bmp", {"logo.bmp": rle8_overshooting(640, 480)}, "logo.bmp"),
        ("player.xml", {"player.xml": sprite_naming("player.png"),
                        "player.png": png_claiming(100000, 100000)}, "player.png"),
        ("player.bmp", {"player.bmp": bmp(100000000, 1, 1, 0, bytes(64), 2)}, "player.bmp"),
        ("test.map", {"test.map": course_on_png, "tiles.png": png_claiming(8192, 8192)},
         "tiles.png"),
        ("tiles.bmp", {"tiles.bmp": bmp(331, -331, 24, 0, bytes(996 * 331))},
         "tiles.bmp"),
        ("smoke.bmp", {"smoke.bmp": rle8_absolute_overrun()}, "smoke.bmp"),
        ("crash.wav", {"crash.wav": wav_claiming(0xFFFFFFF0)}, "crash.wav"),
        ("music.wav", {"music.wav": wav_claiming(0xFFFFFFF0)}, "music.wav"),
        ("galtfont.pcx", {"galtfont.pcx": pcx(65535, 65535, 65535, b"\xc1\x01" * 64)},
         "galtfont.pcx"),
    ]


def looks_black(image):
    return image.count(lambda c: max(c) > 8, (0, 0, h.VIEW_W, h.VIEW_H)) < 50


class Seen:
    def __init__(self, name):
        self.name = name
        self.splash = False
        self.played = False
        self.exit = None
        self.error = None


def run_case(name, overrides):
    seen = Seen(name)
    try:
        # The music is read only when the settings ask for it.
        home = h.MUSIC_ON if name == "music.wav" else None
        with h.Session(overrides=overrides, home_files=home, name="crafted") as s:
            game = s.game
            game.window(h.scaled(30))

            def playing(image):
                # The HUD twice in a row: the logo's fade-out shows its white
                # for only a frame. Anything else seen before is the splash.
                if h.hud_visible(image):
                    playing.sightings += 1
                else:
                    playing.sightings = 0
                    seen.splash = seen.splash or not looks_black(image)
                return playing.sightings >= 2

            playing.sightings = 0
            # The bounds only catch a hang: the splash takes under 4 s.
            first, _ = game.wait_for(playing, h.scaled(40), interval=0.1, what="the play")
            seen.played = True
            # A moment of play, crashes and all, before leaving: the picture
            # changes under the HUD as the course goes by.
            game.wait_for(lambda im: h.hud_visible(im) and
                          im.differing(first, (0, 20, h.VIEW_W, h.VIEW_H), step=7) > 500,
                          h.scaled(20), what="the play going on")
            # Escape stays down until the game has ended: a busy game reads
            # the key only when it runs, and might miss a short press.
            game.key_down("Escape")
            try:
                seen.exit = game.wait_exit(h.scaled(10))
            finally:
                h.xdotool(game.display, "keyup", "Escape")
    except Exception as error:  # reported per case by the test
        seen.error = "%s: %s" % (type(error).__name__, error)
    return seen


class CraftedFiles(unittest.TestCase):
    def setUp(self):
        h.require_game(self)
        h.require_content(self, "test.map", "logo.bmp")

    def test_each_file_crafted(self):
        table = cases()
        with concurrent.futures.ThreadPoolExecutor(max_workers=h.games_at_once()) as pool:
            futures = [(name, named, pool.submit(run_case, name, overrides))
                       for name, overrides, named in table]
            results = [(name, named, f.result()) for name, named, f in futures]
        for name, named, seen in results:
            with self.subTest(file=name):
                self.assertIsNone(seen.error)
                self.assertTrue(seen.played)
                self.assertEqual(seen.exit.status, 0, seen.exit)
                for marker in ("Sanitizer", "runtime error:"):
                    self.assertNotIn(marker, seen.exit.stderr)
                refusals = [line for line in seen.exit.stderr.splitlines()
                            if ": refused: " in line]
                self.assertEqual(len(refusals), 1, seen.exit.stderr)
                self.assertTrue(refusals[0].startswith(named + ": refused: "), refusals)
                # Without a logo the play starts at once; with it, after it.
                self.assertEqual(seen.splash, name != "logo.bmp")


if __name__ == "__main__":
    h.main()
