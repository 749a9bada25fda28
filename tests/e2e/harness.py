"""Drives the real game binary on a private virtual X display.

Everything here talks to the game the way a player would: a window on a
screen, keys pressed and released, pixels looked at, the sound that comes out
of the sound card, and the exit status at the end. Nothing reads the game's
memory or its sources.

Environment:
  VORN_GAME       path of the game binary (default: build/src/game/canyon-run)
  VORN_DATA       folder of shipped content (default: data/ beside the tests)
  VORN_E2E_SLOW   factor for every timeout, e.g. 3 under AddressSanitizer
  VORN_E2E_PARALLEL  games a test may play side by side (default 2)
  VORN_E2E_KEEP   if set, temp folders are kept and their paths printed
  VORN_E2E_KEEP_FAILED  the same, only for sessions that ended in an error
"""

import atexit
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import xml.etree.ElementTree as ElementTree
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]

VIEW_W, VIEW_H = 640, 480
CRAFT_Y = 256
CRAFT_START_X = 312
CRAFT_MIN_X, CRAFT_MAX_X = 128, 480
CELL = 32
TICKS_PER_SECOND = 60
SCROLL_PER_TICK = 4
# The splash is 60 x 20 ms of fade-in, a 2 s hold and 30 x 10 ms of fade-out.
SPLASH_SECONDS = 60 * 0.020 + 2.0 + 30 * 0.010

WHITE = (255, 255, 255)


def slow_factor():
    try:
        return max(1.0, float(os.environ.get("VORN_E2E_SLOW", "1")))
    except ValueError:
        return 1.0


def games_at_once():
    """How many games a test may play side by side: VORN_E2E_PARALLEL (as many
    as ctest gave it slots; 2 without), never more than there are cores: every
    game keeps a core busy, and a starved one would show stills where a player
    sees play."""
    try:
        wanted = int(os.environ.get("VORN_E2E_PARALLEL", "2"))
    except ValueError:
        wanted = 2
    return max(1, min(wanted, len(os.sched_getaffinity(0))))


def scaled(seconds):
    """A timeout stretched for slow builds; never a delay to sleep."""
    return seconds * slow_factor()


def game_binary():
    path = Path(os.environ.get("VORN_GAME", ROOT / "build/src/game/canyon-run"))
    return path.resolve()


def data_dir():
    return Path(os.environ.get("VORN_DATA", ROOT / "data")).resolve()


def require_game(test_case):
    if not game_binary().is_file():
        test_case.fail("no game binary at %s (set VORN_GAME)" % game_binary())


def require_content(test_case, *names):
    """Skips a test whose point depends on shipped content not there yet."""
    missing = [n for n in names if not (data_dir() / n).is_file()]
    if missing:
        test_case.skipTest("shipped content missing: " + ", ".join(missing))


# ---------------------------------------------------------------------------
# Children die with us. ctest kills a timed-out test with SIGKILL, which no
# finally block sees, so the kernel is asked to end each child when the
# thread that started it goes away. setpriv (util-linux, always there) does
# that before exec; a preexec_fn would not be safe with our worker threads.

_SETPRIV = shutil.which("setpriv")


def _guarded(args):
    if _SETPRIV:
        return [_SETPRIV, "--pdeathsig", "KILL", "--", *args]
    return list(args)


_live = set()
_live_lock = threading.Lock()


def _spawn(args, **kwargs):
    proc = subprocess.Popen(_guarded(args), start_new_session=True, **kwargs)
    with _live_lock:
        _live.add(proc)
    return proc


def _stop(proc, grace=2.0):
    """Ends a child we started, and its process group, by id."""
    if proc is None:
        return
    try:
        if proc.poll() is None:
            try:
                os.killpg(proc.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            try:
                proc.wait(grace)
            except subprocess.TimeoutExpired:
                try:
                    os.killpg(proc.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
                proc.wait(5)
    finally:
        with _live_lock:
            _live.discard(proc)


def _stop_all():
    with _live_lock:
        procs = list(_live)
    for proc in procs:
        _stop(proc, grace=0.5)


atexit.register(_stop_all)


def _on_term(signum, frame):
    _stop_all()
    sys.exit(128 + signum)


if threading.current_thread() is threading.main_thread():
    signal.signal(signal.SIGTERM, _on_term)


# ---------------------------------------------------------------------------
# Pictures


class Image:
    """An RGB picture: width, height and 3 bytes a pixel, rows top down."""

    def __init__(self, width, height, rgb):
        if len(rgb) != width * height * 3:
            raise ValueError("pixel data does not fit %dx%d" % (width, height))
        self.width = width
        self.height = height
        self.rgb = bytes(rgb)

    @classmethod
    def filled(cls, width, height, colour):
        return cls(width, height, bytes(colour) * (width * height))

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])

    def crop(self, x0, y0, x1, y1):
        """The pixels with x0 <= x < x1 and y0 <= y < y1, clipped."""
        x0, y0 = max(0, x0), max(0, y0)
        x1, y1 = min(self.width, x1), min(self.height, y1)
        rows = []
        for y in range(y0, y1):
            i = (y * self.width + x0) * 3
            rows.append(self.rgb[i:i + (x1 - x0) * 3])
        return Image(max(0, x1 - x0), max(0, y1 - y0), b"".join(rows))

    def pixels(self):
        rgb = self.rgb
        return [tuple(rgb[i:i + 3]) for i in range(0, len(rgb), 3)]

    def points(self, box=None):
        """(x, y, (r, g, b)) for every pixel, or those inside box."""
        x0, y0, x1, y1 = box if box else (0, 0, self.width, self.height)
        x0, y0 = max(0, x0), max(0, y0)
        x1, y1 = min(self.width, x1), min(self.height, y1)
        for y in range(y0, y1):
            for x in range(x0, x1):
                i = (y * self.width + x) * 3
                yield x, y, tuple(self.rgb[i:i + 3])

    def find(self, predicate, box=None):
        return [(x, y) for x, y, c in self.points(box) if predicate(c)]

    def count(self, predicate, box=None):
        return sum(1 for _, _, c in self.points(box) if predicate(c))

    def count_colour(self, colour, box=None):
        target = bytes(colour)
        img = self.crop(*box) if box else self
        rgb = img.rgb
        return sum(1 for i in range(0, len(rgb), 3) if rgb[i:i + 3] == target)

    def differing(self, other, box=None, tolerance=0, step=1):
        """How many pixels of box differ by more than tolerance per channel;
        with step > 1 only every step-th pixel is looked at."""
        a = self.crop(*box) if box else self
        b = other.crop(*box) if box else other
        if (a.width, a.height) != (b.width, b.height):
            raise ValueError("different sizes")
        if tolerance == 0:
            if a.rgb == b.rgb:
                return 0
            return sum(1 for i in range(0, len(a.rgb), 3 * step)
                       if a.rgb[i:i + 3] != b.rgb[i:i + 3])
        n = 0
        for i in range(0, len(a.rgb), 3 * step):
            if (abs(a.rgb[i] - b.rgb[i]) > tolerance or abs(a.rgb[i + 1] - b.rgb[i + 1]) > tolerance
                    or abs(a.rgb[i + 2] - b.rgb[i + 2]) > tolerance):
                n += 1
        return n

    def rows_equal(self, y_a, other, y_b, x0=0, x1=None):
        x1 = self.width if x1 is None else x1
        ia = (y_a * self.width + x0) * 3
        ib = (y_b * other.width + x0) * 3
        n = (x1 - x0) * 3
        return self.rgb[ia:ia + n] == other.rgb[ib:ib + n]

    def colours(self, box=None):
        """Distinct colours with their counts."""
        seen = {}
        for _, _, c in self.points(box):
            seen[c] = seen.get(c, 0) + 1
        return seen

    # -- files -------------------------------------------------------------

    def to_ppm(self):
        return b"P6\n%d %d\n255\n" % (self.width, self.height) + self.rgb

    def to_png(self):
        raw = b"".join(b"\x00" + self.rgb[y * self.width * 3:(y + 1) * self.width * 3]
                       for y in range(self.height))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))

    def save_png(self, path):
        Path(path).write_bytes(self.to_png())

    @classmethod
    def from_ppm(cls, data):
        fields = []
        pos = 0
        while len(fields) < 4:
            while data[pos:pos + 1].isspace():
                pos += 1
            if data[pos:pos + 1] == b"#":
                pos = data.index(b"\n", pos) + 1
                continue
            start = pos
            while not data[pos:pos + 1].isspace():
                pos += 1
            fields.append(data[start:pos])
        if fields[0] != b"P6":
            raise ValueError("not a binary PPM")
        width, height, maxval = int(fields[1]), int(fields[2]), int(fields[3])
        if maxval != 255:
            raise ValueError("only 8-bit PPM is read")
        pos += 1
        return cls(width, height, data[pos:pos + width * height * 3])

    @classmethod
    def from_xwd(cls, data):
        """An X window dump as xwd writes it (its header is big-endian)."""
        header = struct.unpack(">25I", data[:100])
        header_size = header[0]
        (fmt, depth, width, height, _xoff, byte_order, _unit, _bit_order, _pad, bpp,
         bytes_per_line, _visual, red_mask, green_mask, blue_mask) = header[2:17]
        ncolors = header[19]
        if fmt != 2 or bpp not in (24, 32):
            raise ValueError("unsupported dump: format %d, %d bits a pixel" % (fmt, bpp))
        pos = header_size + ncolors * 12
        step = bpp // 8
        shifts = []
        for mask in (red_mask, green_mask, blue_mask):
            shift = (mask & -mask).bit_length() - 1
            if mask >> shift != 0xFF:
                raise ValueError("unsupported colour mask %#x" % mask)
            shifts.append(shift)
        # Turn the masks into byte offsets inside a pixel, so each channel is a
        # strided slice instead of a per-pixel loop.
        offsets = []
        for shift in shifts:
            byte = shift // 8
            offsets.append(byte if byte_order == 0 else step - 1 - byte)
        rgb = bytearray(width * height * 3)
        for y in range(height):
            row = data[pos + y * bytes_per_line:pos + y * bytes_per_line + width * step]
            base = y * width * 3
            for channel, off in enumerate(offsets):
                rgb[base + channel:base + width * 3:3] = row[off::step]
        del depth
        return cls(width, height, bytes(rgb))

    @classmethod
    def from_bmp(cls, path):
        """Uncompressed Windows bitmaps: 8-bit paletted, 24- and 32-bit."""
        data = Path(path).read_bytes()
        if data[:2] != b"BM":
            raise ValueError("not a BMP")
        offset = struct.unpack_from("<I", data, 10)[0]
        info_size = struct.unpack_from("<I", data, 14)[0]
        width, height = struct.unpack_from("<ii", data, 18)
        bpp, compression = struct.unpack_from("<HI", data, 28)
        colours_used = struct.unpack_from("<I", data, 46)[0]
        if compression not in (0, 3):
            raise ValueError("compressed BMP")
        top_down = height < 0
        height = abs(height)
        stride = ((width * bpp + 31) // 32) * 4
        palette = []
        if bpp <= 8:
            count = colours_used or (1 << bpp)
            base = 14 + info_size
            for i in range(count):
                b, g, r = data[base + 4 * i:base + 4 * i + 3]
                palette.append(bytes((r, g, b)))
        rgb = bytearray()
        for row in range(height):
            y = row if top_down else height - 1 - row
            line = data[offset + y * stride:offset + (y + 1) * stride]
            if bpp == 24:
                px = bytearray(width * 3)
                px[0::3] = line[2:width * 3:3]
                px[1::3] = line[1:width * 3:3]
                px[2::3] = line[0:width * 3:3]
                rgb += px
            elif bpp == 32:
                px = bytearray(width * 3)
                px[0::3] = line[2:width * 4:4]
                px[1::3] = line[1:width * 4:4]
                px[2::3] = line[0:width * 4:4]
                rgb += px
            elif bpp == 8:
                rgb += b"".join(palette[v] for v in line[:width])
            else:
                raise ValueError("%d-bit BMP not read" % bpp)
        return cls(width, height, bytes(rgb))

    @classmethod
    def from_pcx(cls, path):
        """Run-length PCX of 24 bits in three planes, as the content
        generator writes its large pictures."""
        data = Path(path).read_bytes()
        if data[:1] != b"\x0a" or data[2] != 1 or data[3] != 8 or data[65] != 3:
            raise ValueError("not a 24-bit PCX")
        x0, y0, x1, y1 = struct.unpack_from("<4H", data, 4)
        width, height = x1 - x0 + 1, y1 - y0 + 1
        line = struct.unpack_from("<H", data, 66)[0]
        decoded = bytearray()
        at = 128
        while len(decoded) < 3 * line * height:
            byte = data[at]
            at += 1
            if byte >= 0xC0:
                decoded += bytes((data[at],)) * (byte & 0x3F)
                at += 1
            else:
                decoded.append(byte)
        rgb = bytearray(width * height * 3)
        for y in range(height):
            row = decoded[3 * line * y:3 * line * (y + 1)]
            for plane in range(3):
                rgb[y * width * 3 + plane:(y + 1) * width * 3:3] = \
                    row[plane * line:plane * line + width]
        return cls(width, height, bytes(rgb))


def bmp_bytes(image):
    """A 24-bit uncompressed BMP of an Image, as the game loads them."""
    stride = (image.width * 3 + 3) // 4 * 4
    pad = b"\x00" * (stride - image.width * 3)
    rows = []
    for y in range(image.height - 1, -1, -1):
        line = bytearray(image.rgb[y * image.width * 3:(y + 1) * image.width * 3])
        line[0::3], line[2::3] = line[2::3], line[0::3]
        rows.append(bytes(line) + pad)
    pixels = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, image.width, image.height, 1, 24, 0, len(pixels),
                       2835, 2835, 0, 0)
    return header + info + pixels


# ---------------------------------------------------------------------------
# Content a test makes for itself


def tile_sheet(colours):
    """A 10x10 sheet of 32x32 tiles with 1-pixel gutters: tile i is one
    uniform colour, colours[i], or black past the end of the list."""
    size = 10 * (CELL + 1) + 1
    rgb = bytearray(size * size * 3)
    for index in range(100):
        colour = bytes(colours[index]) if index < len(colours) else b"\x00\x00\x00"
        cx, cy = index % 10, index // 10
        x0, y0 = cx * (CELL + 1) + 1, cy * (CELL + 1) + 1
        for y in range(y0, y0 + CELL):
            i = (y * size + x0) * 3
            rgb[i:i + CELL * 3] = colour * CELL
    return bmp_bytes(Image(size, size, bytes(rgb)))


def course(rows, sheet_name, magic=b"VMAP"):
    """A course file; rows are lists of cell values, top row first."""
    height = len(rows)
    width = len(rows[0]) if rows else 0
    if width > 255 or height > 255:
        raise ValueError("a course is at most 255x255 cells")
    name = sheet_name.encode("ascii")[:15].ljust(15, b"\x00")
    cells = bytearray()
    for row in rows:
        if len(row) != width:
            raise ValueError("ragged course")
        cells += bytes(row)
    return magic[:4].ljust(4, b"\x00") + bytes((width, height)) + name + bytes(cells)


# Our own courses come with our own sheet, so every tile's colour is known.
TEST_SHEET = "e2e-tiles.bmp"
COLUMNS = VIEW_W // CELL
# Cell values from here up are solid (the obstacles); below, open ground.
FIRST_SOLID = 95
TILES = 100  # on a sheet


def sheet_colours(ground, rock):
    """A sheet's colours: the open tiles `ground` (one colour for all, or a
    list with one for each), every solid tile `rock`."""
    open_tiles = list(ground) if isinstance(ground, list) else [ground] * FIRST_SOLID
    return open_tiles + [rock] * (TILES - FIRST_SOLID)


def course_files(rows, colours):
    """Overrides that put a course of ours and its sheet in place."""
    return {"test.map": course(rows, TEST_SHEET), TEST_SHEET: tile_sheet(colours)}


def plain_rows(count, tile=0):
    return [[tile] * COLUMNS for _ in range(count)]


def first_crash_tick(row):
    """The tick in which a craft at y 256 first touches a solid row: its
    lower cell row (256 + 4 (n - 1)) / 32 + 1 reaches it."""
    n = 1
    while (CRAFT_Y + SCROLL_PER_TICK * (n - 1)) // CELL + 1 < row:
        n += 1
    return n


def camera_of(image, colours, x=8, top=40, bottom=470):
    """The course's scroll position as drawn, read from a course whose rows
    each have their own colour (tile r in row r): which row is at `top` and
    how far down the screen its lower edge sits."""
    row = colours.index(image.pixel(x, top))
    for y in range(top + 1, bottom):
        colour = image.pixel(x, y)
        if colour != colours[row]:
            if row + 1 >= len(colours) or colour != colours[row + 1]:
                raise AssertionError("course row %d is followed by %r on screen" % (row, colour))
            return CELL * (row + 1) - y
    raise AssertionError("no course row edge on screen")


# Colours for courses whose every row differs, one for each open tile: none
# is the banner's red, the HUD's white, a flame colour or the library's
# transparent magenta.
ROW_COLOURS = [((37 * i) % 200 + 20, (91 * i) % 180 + 40, (53 * i) % 160 + 60)
               for i in range(FIRST_SOLID)]
assert len(set(ROW_COLOURS)) == len(ROW_COLOURS)


def wins_in_tick(rows):
    """The logic tick in which a course of that many rows is won."""
    n = 1
    while SCROLL_PER_TICK * n < rows * CELL - VIEW_H:
        n += 1
    return n


def tone_wav(seconds=1.0, rate=22050, freq=440.0, amplitude=0.8):
    """A loud 16-bit mono sine, so captured sound is unmistakable."""
    import math
    import wave
    import io
    frames = bytearray()
    peak = int(32767 * amplitude)
    for i in range(int(seconds * rate)):
        frames += struct.pack("<h", int(peak * math.sin(2 * math.pi * freq * i / rate)))
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))
    return out.getvalue()


def garbage(size=2048, seed=1):
    """Deterministic noise bytes (a linear congruential generator)."""
    out = bytearray(size)
    state = seed & 0xFFFFFFFF
    for i in range(size):
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        out[i] = (state >> 16) & 0xFF
    return bytes(out)


def shipped_sheet_name(data=None):
    """The tile sheet named inside the shipped course, or None."""
    path = (data or data_dir()) / "test.map"
    try:
        raw = path.read_bytes()
    except OSError:
        return None
    if len(raw) < 21:
        return None
    name = raw[6:21].split(b"\x00", 1)[0].decode("latin-1")
    return name or None


def shipped_player_sheet_name(data=None):
    """The craft's sheet named in the shipped player.xml, or None."""
    path = (data or data_dir()) / "player.xml"
    try:
        root = ElementTree.parse(path).getroot()
    except (OSError, ElementTree.ParseError):
        return None
    first = next(iter(root), None)
    return None if first is None else first.get("fileName")


# The player's settings file under a session's home, and one that turns the
# music on.
SETTINGS_FILE = ".config/canyon-run/canyon-run.cfg"
MUSIC_ON = {SETTINGS_FILE: b"[sound]\nmusic = yes\n"}


def replay_bytes(course_bytes, course_name, steering, end_kind=0, end_tick=None, health=10):
    """A replay file as the game writes one (docs/formats.md, "Replay files"):
    steering is a list of (left, right) per tick; end_kind 0 quit, 1 won,
    2 lost."""
    width, height = course_bytes[4], course_bytes[5]
    cells = course_bytes[21:21 + width * height].ljust(width * height, b"\x00")
    course_hash = zlib.crc32(bytes((width, height)) + cells)
    runs = bytearray()
    i = 0
    while i < len(steering):
        j = i
        while j < len(steering) and j - i < 64 and steering[j] == steering[i]:
            j += 1
        left, right = steering[i]
        runs.append((int(right) << 7) | (int(left) << 6) | (j - i - 1))
        i = j
    name = course_name.encode("ascii")
    end_tick = len(steering) if end_tick is None else end_tick
    body = (struct.pack("<I", course_hash) + bytes((len(name),)) + name +
            struct.pack("<BIB", end_kind, end_tick, health) + bytes(runs))
    length = 4 + 1 + 4 + len(body) + 4
    head = b"CRPL" + bytes((1,)) + struct.pack("<I", length) + body
    return head + struct.pack("<I", zlib.crc32(head))


def craft_x_after(steering, ticks):
    """The craft's x after that many ticks of steering, right winning."""
    x = CRAFT_START_X
    for left, right in steering[:ticks]:
        if right:
            x = min(x + 8, CRAFT_MAX_X)
        elif left:
            x = max(x - 8, CRAFT_MIN_X)
    return x


def solid_sprite(colour):
    """A craft of our own: every frame of every animation a solid square of
    one colour, so where it is drawn shows to the pixel."""
    sheet = Image.filled(4 * (CELL + 1) + 1, 3 * (CELL + 1) + 1, colour)
    frames = "".join('<frame num="%d" delay="6"/>' % k for k in range(4))
    xml = ('<sprite><tileset type="grid" width="32" height="32" type_numx="4" type_numy="3" '
           'fileName="player.bmp"/><animations>' +
           "".join('<animation name="%s">%s</animation>' % (n, frames)
                   for n in ("Down", "Right", "Left")) + '</animations></sprite>')
    return {"player.xml": xml.encode(), "player.bmp": bmp_bytes(sheet)}


def downscaled(image, scale, x0=0, y0=0):
    """The 640x480 picture inside a screenshot of it drawn at scale from
    (x0, y0): one pixel of each block (the top-left)."""
    rgb = bytearray()
    for y in range(VIEW_H):
        row = (y0 + y * scale) * image.width * 3
        line = image.rgb[row + x0 * 3:row + (x0 + VIEW_W * scale) * 3]
        for x in range(VIEW_W):
            rgb += line[x * scale * 3:x * scale * 3 + 3]
    return Image(VIEW_W, VIEW_H, bytes(rgb))


def blocks_uneven(image, scale, x0=0, y0=0, step=7):
    """How many of the sampled scale x scale blocks of a picture drawn at
    scale from (x0, y0) are not one colour throughout."""
    uneven = 0
    for by in range(0, VIEW_H, step):
        for bx in range(0, VIEW_W, step):
            x, y = x0 + bx * scale, y0 + by * scale
            first = image.pixel(x, y)
            if any(image.pixel(x + dx, y + dy) != first
                   for dy in range(scale) for dx in range(scale)):
                uneven += 1
    return uneven


# ---------------------------------------------------------------------------
# Contrast of texts (WCAG 2)

AA_CONTRAST = 4.5  # the least ratio for normal text


def relative_luminance(colour):
    def linear(channel):
        c = channel / 255.0
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in colour)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast_ratio(a, b):
    la, lb = relative_luminance(a), relative_luminance(b)
    lighter, darker = max(la, lb), min(la, lb)
    return (lighter + 0.05) / (darker + 0.05)


class Contrast:
    """How a text reads against what is directly behind it: the lowest
    ratio between one of its pixels and a pixel next to it (the eight
    around it) that is not the text's; where that is, and the two colours."""

    def __init__(self, ratio, at, ink, behind, ink_pixels):
        self.ratio = ratio
        self.at = at
        self.ink = ink
        self.behind = behind
        self.ink_pixels = ink_pixels

    def __repr__(self):
        return "%.2f:1 at %s, %s against %s (%d pixels of text)" % (
            self.ratio, self.at, self.ink, self.behind, self.ink_pixels)


def text_contrast(image, box, is_ink):
    """The Contrast of the text whose pixels are those inside box that
    is_ink takes (a colour -> bool); None when the box holds none of them.
    A text's own pixels never count as its background, so a glyph's strokes
    are only ever weighed against the backing, its outline or whatever else
    touches them."""
    x0, y0, x1, y1 = box
    x0, y0 = max(0, x0), max(0, y0)
    x1, y1 = min(image.width, x1), min(image.height, y1)
    ink = {}
    for x, y, c in image.points((x0, y0, x1, y1)):
        if is_ink(c):
            ink[(x, y)] = c
    if not ink:
        return None
    worst = None
    ratios = {}
    for (x, y), c in ink.items():
        for dy in (-1, 0, 1):
            for dx in (-1, 0, 1):
                nx, ny = x + dx, y + dy
                if (nx, ny) in ink or not (0 <= nx < image.width and 0 <= ny < image.height):
                    continue
                behind = image.pixel(nx, ny)
                key = (c, behind)
                if key not in ratios:
                    ratios[key] = contrast_ratio(c, behind)
                if worst is None or ratios[key] < worst.ratio:
                    worst = Contrast(ratios[key], (x, y), c, behind, len(ink))
    return worst


# ---------------------------------------------------------------------------
# The X server


class Xvfb:
    """A private virtual screen; the server picks a free display number and
    reports it (-displayfd), so parallel tests never fight over one."""

    def __init__(self, width=1024, height=768):
        self.size = (width, height)
        self.proc = None
        self.display = None
        self.log = None

    def start(self, timeout=None):
        timeout = timeout or scaled(20)
        read_end, write_end = os.pipe()
        self.log = tempfile.TemporaryFile()
        try:
            self.proc = _spawn(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                 "%dx%dx24" % self.size, "-nolisten", "tcp", "-noreset"],
                pass_fds=(write_end,), stdin=subprocess.DEVNULL,
                stdout=self.log, stderr=self.log)
        finally:
            os.close(write_end)
        number = b""
        deadline = time.monotonic() + timeout
        try:
            while not number.endswith(b"\n"):
                left = deadline - time.monotonic()
                if left <= 0 or self.proc.poll() is not None:
                    raise RuntimeError("Xvfb did not start: %s" % self._log_text())
                import select
                ready, _, _ = select.select([read_end], [], [], min(left, 0.5))
                if ready:
                    chunk = os.read(read_end, 16)
                    if not chunk:
                        raise RuntimeError("Xvfb did not start: %s" % self._log_text())
                    number += chunk
        finally:
            os.close(read_end)
        self.display = ":" + number.decode().strip()
        return self

    def _log_text(self):
        try:
            self.log.seek(0)
            return self.log.read().decode(errors="replace")[-2000:]
        except (OSError, ValueError):
            return ""

    def env(self):
        env = dict(os.environ)
        env["DISPLAY"] = self.display
        return env

    def stop(self):
        _stop(self.proc)
        self.proc = None
        if self.log:
            self.log.close()
            self.log = None

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()


def xdotool(display, *args, timeout=None, check=True):
    env = dict(os.environ)
    env["DISPLAY"] = display
    result = subprocess.run(["xdotool", *args], env=env, capture_output=True,
                            timeout=timeout or scaled(15))
    if check and result.returncode != 0:
        raise RuntimeError("xdotool %s failed: %s" % (" ".join(args), result.stderr.decode()))
    return result.stdout.decode()


# ---------------------------------------------------------------------------
# A working folder and a home


ASOUNDRC = ('pcm.!default {\n  type file\n  slave.pcm "null"\n  file "%s"\n'
            '  format "raw"\n}\n')


def make_workdir(parent, overrides=None, data=None):
    """parent/play: a copy of the shipped content with overrides applied.
    An override maps a file name to bytes (written) or None (removed)."""
    work = Path(parent) / "play"
    source = data or data_dir()
    if source.is_dir():
        shutil.copytree(source, work)
    else:
        work.mkdir()
    for name, content in (overrides or {}).items():
        target = work / name
        if content is None:
            if target.exists():
                target.unlink()
        else:
            target.write_bytes(content)
    return work


# ---------------------------------------------------------------------------
# The game


class Exit:
    def __init__(self, status, stdout, stderr, seconds):
        self.status = status
        self.stdout = stdout
        self.stderr = stderr
        self.seconds = seconds  # from start to exit

    def __repr__(self):
        return "Exit(status=%r, after %.2fs, stdout=%r, stderr tail=%r)" % (
            self.status, self.seconds, self.stdout[-300:], self.stderr[-300:])


class GameProcess:
    """One run of the binary in its own working folder on a given display."""

    def __init__(self, workdir, display, home, logdir, env=None, binary=None, args=()):
        self.workdir = Path(workdir)
        self.args = [str(a) for a in args]
        self.display = display
        self.home = home
        self.logdir = Path(logdir)
        self.extra_env = env or {}
        self.binary = binary or game_binary()
        self.proc = None
        self.started = None
        self.wid = None
        self.play_window = None
        self._exit = None
        self._released = {}  # key -> time.monotonic() of its last release

    def start(self):
        env = dict(os.environ)
        env.update(HOME=str(self.home))
        # The game's settings then live in the test's home, never the user's.
        env.pop("XDG_CONFIG_HOME", None)
        if self.display is None:
            env.pop("DISPLAY", None)
        else:
            env["DISPLAY"] = self.display
        # The working folder is the content folder, as the game would find
        # it there; a built game would otherwise find the source tree's.
        env["CANYON_RUN_DATA"] = str(self.workdir)
        env.update(self.extra_env)
        for name in [n for n, v in env.items() if v is None]:
            del env[name]
        self._out = open(self.logdir / "stdout.txt", "wb")
        self._err = open(self.logdir / "stderr.txt", "wb")
        self.started = time.monotonic()
        self.proc = _spawn([str(self.binary), *self.args], cwd=self.workdir, env=env,
                           stdin=subprocess.DEVNULL, stdout=self._out, stderr=self._err)
        return self

    def elapsed(self):
        return time.monotonic() - self.started

    def cpu_seconds(self):
        """User and system time the game has used so far."""
        fields = Path("/proc/%d/stat" % self.proc.pid).read_text().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def main_thread_demand(self):
        """Seconds the game's main thread has run or stood ready to run (on
        the run queue), as the scheduler counts them: a loop that never
        sleeps wants all of its wall-clock time however busy the machine is."""
        run_ns, wait_ns = Path("/proc/%d/task/%d/schedstat" %
                               (self.proc.pid, self.proc.pid)).read_text().split()[:2]
        return (int(run_ns) + int(wait_ns)) / 1e9

    def root_screenshot(self):
        """The whole screen, as a full-screen game fills it."""
        result = subprocess.run(["xwd", "-silent", "-root"],
                                env={**os.environ, "DISPLAY": self.display},
                                capture_output=True, timeout=scaled(15))
        if result.returncode != 0:
            raise RuntimeError("xwd failed: %s" % result.stderr.decode(errors="replace"))
        return Image.from_xwd(result.stdout)

    def tap_unfocused(self, key, seconds=0.15):
        """A key to whatever window has the focus now (a full-screen game
        holds it; its window is not the one window() finds)."""
        xdotool(self.display, "keydown", key)
        try:
            time.sleep(seconds)
        finally:
            xdotool(self.display, "keyup", key)

    def running(self):
        return self.proc is not None and self.proc.poll() is None

    # -- window ------------------------------------------------------------

    def window(self, timeout=None):
        """The game's window id, waiting for it to be mapped."""
        if self.wid is not None:
            return self.wid
        deadline = time.monotonic() + (timeout or scaled(30))
        while time.monotonic() < deadline:
            if not self.running():
                raise RuntimeError("the game ended before showing a window: %r" % self.wait_exit(5))
            out = xdotool(self.display, "search", "--onlyvisible", "--pid", str(self.proc.pid),
                          check=False)
            ids = [int(w) for w in out.split()]
            if not ids:
                # Not every client sets _NET_WM_PID; only one game per screen
                # is then assumed.
                out = xdotool(self.display, "search", "--onlyvisible", "--name", "^Canyon Run$",
                              check=False)
                ids = [int(w) for w in out.split()]
            if ids:
                self.wid = ids[-1]
                return self.wid
            time.sleep(0.1)
        raise TimeoutError("no game window appeared")

    def geometry(self):
        out = xdotool(self.display, "getwindowgeometry", "--shell", str(self.window()))
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(values["WIDTH"]), int(values["HEIGHT"])

    def focus(self):
        xdotool(self.display, "windowfocus", "--sync", str(self.window()))

    # -- keys --------------------------------------------------------------

    # A hand lets a key go a moment before pressing it again. The menus drop
    # the presses of a key that brought their page up until they have seen it
    # up in two frames, so a press straight after its release is the old one
    # held on.
    KEY_LET_GO = 0.2

    def key_down(self, key):
        up_for = time.monotonic() - self._released.get(key, float("-inf"))
        if up_for < self.KEY_LET_GO:
            time.sleep(self.KEY_LET_GO - up_for)
        self.focus()
        xdotool(self.display, "keydown", key)

    def key_up(self, key):
        xdotool(self.display, "keyup", key)
        self._released[key] = time.monotonic()

    def tap(self, key, seconds=0.15):
        self.hold(key, seconds)

    def hold(self, key, seconds):
        """Holds a key for about that long, releasing it whatever happens."""
        self.key_down(key)
        try:
            time.sleep(seconds)
        finally:
            self.key_up(key)

    # -- pixels ------------------------------------------------------------

    def screenshot(self):
        """The window's pixels now."""
        result = subprocess.run(["xwd", "-silent", "-id", str(self.window())],
                                env={**os.environ, "DISPLAY": self.display},
                                capture_output=True, timeout=scaled(15))
        if result.returncode != 0:
            # The window goes a moment before the game's process does; on a
            # busy machine that moment can be long.
            try:
                self.proc.wait(scaled(5))
            except subprocess.TimeoutExpired:
                raise RuntimeError("xwd failed: %s" % result.stderr.decode(errors="replace"))
            raise GameEnded(self.wait_exit(5))
        return Image.from_xwd(result.stdout)

    def wait_for(self, predicate, timeout, interval=0.05, what="condition"):
        """Polls screenshots until predicate(image) is truthy; returns
        (image, value)."""
        deadline = time.monotonic() + timeout
        last = None
        while True:
            if not self.running():
                raise GameEnded(self.wait_exit(5), "while waiting for " + what)
            try:
                image = self.screenshot()
            except GameEnded:
                raise
            except RuntimeError:
                # The window can vanish in the instant the game exits.
                if not self.running():
                    raise GameEnded(self.wait_exit(5), "while waiting for " + what)
                raise
            value = predicate(image)
            last = image
            if value:
                return image, value
            if time.monotonic() >= deadline:
                err = TimeoutError("timed out after %.1fs waiting for %s" % (timeout, what))
                err.last_image = last
                raise err
            time.sleep(interval)

    def wait_for_screen(self, predicate, what, timeout=None):
        """wait_for on the whole screen rather than the game's window."""
        deadline = time.monotonic() + (timeout or scaled(5))
        while True:
            if not self.running():
                raise GameEnded(self.wait_exit(5), "while waiting for " + what)
            image = self.root_screenshot()
            value = predicate(image)
            if value:
                return image, value
            if time.monotonic() >= deadline:
                err = TimeoutError("timed out waiting for " + what)
                err.last_image = image
                raise err
            time.sleep(0.05)

    def wait_play(self, timeout=None):
        """Waits until the play is on screen: both HUD texts drawn in pure
        white, seen twice in a row. The logo never shows pure white there
        for long (only during a 10 ms full-brightness frame of its fade-out),
        so two sightings a moment apart mean the play has started.

        Sets play_window: the earliest and the latest moment the play can
        have started, as far as the screenshots tell. Checks that something
        did not happen too early measure from the earliest; checks that it
        did not happen too late, from the latest."""
        deadline = time.monotonic() + (timeout or scaled(SPLASH_SECONDS + 20))
        not_before = self.started
        first_seen = None
        while True:
            if not self.running():
                raise GameEnded(self.wait_exit(5), "while waiting for the HUD")
            asked = time.monotonic()
            try:
                image = self.screenshot()
            except RuntimeError:
                if not self.running():
                    raise GameEnded(self.wait_exit(5), "while waiting for the HUD")
                raise
            got = time.monotonic()
            if hud_visible(image):
                if first_seen is not None:
                    self.play_window = (not_before, first_seen)
                    return image
                first_seen = got
            else:
                first_seen = None
                not_before = asked
            if got > deadline:
                err = TimeoutError("timed out waiting for the HUD")
                err.last_image = image
                raise err
            time.sleep(0.05)

    # -- end ---------------------------------------------------------------

    def wait_exit(self, timeout=None):
        if self._exit is not None:
            return self._exit
        try:
            status = self.proc.wait(timeout or scaled(20))
        except subprocess.TimeoutExpired:
            raise TimeoutError("the game did not exit within %.1fs" % (timeout or scaled(20)))
        seconds = time.monotonic() - self.started
        self._out.close()
        self._err.close()
        self._exit = Exit(status, (self.logdir / "stdout.txt").read_text(errors="replace"),
                          (self.logdir / "stderr.txt").read_text(errors="replace"), seconds)
        with _live_lock:
            _live.discard(self.proc)
        return self._exit

    def kill(self):
        if self.proc is not None:
            _stop(self.proc, grace=1.0)
            for f in (getattr(self, "_out", None), getattr(self, "_err", None)):
                if f is not None and not f.closed:
                    f.close()


class OtherWindow:
    """Another client's window on the same screen, beside the game's (xlogo,
    from x11-apps), to take the focus away from the game."""

    def __init__(self, display):
        self.display = display
        self.proc = None
        self.wid = None

    def __enter__(self):
        self.proc = _spawn(["xlogo", "-geometry", "100x100+700+500"],
                           env={**os.environ, "DISPLAY": self.display},
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + scaled(10)
        while self.wid is None:
            out = xdotool(self.display, "search", "--onlyvisible", "--class", "xlogo",
                          check=False)
            if out.split():
                self.wid = int(out.split()[-1])
            elif time.monotonic() > deadline:
                _stop(self.proc)
                raise TimeoutError("xlogo showed no window")
            else:
                time.sleep(0.1)
        return self

    def focus(self):
        xdotool(self.display, "windowfocus", "--sync", str(self.wid))

    def __exit__(self, *exc):
        _stop(self.proc)
        return False


class GameEnded(Exception):
    def __init__(self, exit, context=""):
        super().__init__("the game ended %s: %r" % (context, exit))
        self.exit = exit


_LACKING = re.compile(r"^canyon-run: the content folder .* lacks .*; playing without them$")


def complaints(stderr):
    """The game's own lines on stderr, less the one that names what its
    content folder lacks: a test leaves the logo out to start at once."""
    return [line for line in stderr.splitlines()
            if line.startswith("canyon-run:") and not _LACKING.match(line)]


def hud_visible(image):
    """Pure white text in both HUD corners: "Health" left, "FPS" right."""
    left = image.count_colour(WHITE, (0, 0, 150, 16))
    right = image.count_colour(WHITE, (490, 0, 640, 16))
    return left >= 10 and right >= 10


def is_reddish(c):
    r, g, b = c
    return r >= 150 and g <= 90 and b <= 90


def is_fire(c):
    """Flame colours: strong red with less green and little blue, up to
    yellow (the fire's palette runs black-red-orange-yellow-white)."""
    r, g, b = c
    return r >= 180 and b <= 120 and g <= r and (r - b) >= 100


# ---------------------------------------------------------------------------
# A whole session: screen, folders, game


class Session:
    """A game run with everything it needs, torn down on exit.

    overrides   file name -> bytes or None, applied to a copy of data/
    alsa_file   route ALSA's default device into a raw file (self.sound)
    display     reuse an existing display instead of a private Xvfb;
                the value "none" runs with no display at all
    env         more environment for the game; a value of None removes a name
    args        the game's command-line arguments
    binary      another game binary than the one built
    home_files  path under the home folder -> bytes, written before the start
    screen      (width, height) of the private Xvfb's screen
    """

    def __init__(self, overrides=None, alsa_file=False, display=None, env=None, name="game",
                 args=(), binary=None, home_files=None, screen=(1024, 768)):
        self.screen = screen
        self.home_files = dict(home_files or {})
        self.overrides = overrides or {}
        self.alsa_file = alsa_file
        self.display_arg = display
        self.env = dict(env or {})
        self.name = name
        self.args = args
        self.binary = binary
        self.tmp = None
        self.xvfb = None
        self.game = None
        self.sound = None
        self.workdir = None
        self.home = None

    def __enter__(self):
        try:
            self.tmp = Path(tempfile.mkdtemp(prefix="vorn-e2e-%s-" % self.name))
            self.workdir = make_workdir(self.tmp, self.overrides)
            self.home = self.tmp / "home"
            self.home.mkdir()
            for relative, content in self.home_files.items():
                target = self.home / relative
                target.parent.mkdir(parents=True, exist_ok=True)
                target.write_bytes(content)
            if self.alsa_file:
                self.sound = self.tmp / "sound.raw"
                (self.home / ".asoundrc").write_text(ASOUNDRC % self.sound)
            logs = self.tmp / "logs"
            logs.mkdir()
            if self.display_arg == "none":
                display = None
            elif self.display_arg:
                display = self.display_arg
            else:
                self.xvfb = Xvfb(*self.screen).start()
                display = self.xvfb.display
            self.game = GameProcess(self.workdir, display, self.home, logs, env=self.env,
                                    binary=self.binary, args=self.args)
            self.game.start()
            return self
        except BaseException:
            self.__exit__(*sys.exc_info())
            raise

    def __exit__(self, exc_type, exc, tb):
        try:
            if self.game is not None:
                self.game.kill()
        finally:
            if self.xvfb is not None:
                self.xvfb.stop()
            if self.tmp is not None:
                if os.environ.get("VORN_E2E_KEEP") or (exc_type is not None and
                                                       os.environ.get("VORN_E2E_KEEP_FAILED")):
                    print("kept", self.tmp, file=sys.stderr)
                else:
                    shutil.rmtree(self.tmp, ignore_errors=True)
        return False

    def sound_bytes(self):
        try:
            return self.sound.read_bytes()
        except (OSError, AttributeError):
            return b""


# ---------------------------------------------------------------------------
# Sound


# Allegro's ALSA driver opens the device as unsigned 16-bit little-endian
# stereo at 44100 Hz (measured: silence is 0x8000, a centred-left sample
# lands in the first channel only, a 440 Hz tone repeats every 100 frames).
SOUND_RATE = 44100
SOUND_FRAME_BYTES = 4
SILENCE = 0x8000


def levels(raw):
    """How far each 16-bit sample of a capture is from silence."""
    n = len(raw) // 2
    return [abs(v - SILENCE) for v in struct.unpack("<%dH" % n, raw[:n * 2])]


def peak(raw):
    return max(levels(raw), default=0)


def channel_peaks(raw):
    """The loudest sample of the left and of the right channel."""
    samples = levels(raw)
    return max(samples[0::2], default=0), max(samples[1::2], default=0)


def first_loud_byte(raw, threshold):
    """Byte offset of the first sample further than threshold from silence,
    or None."""
    for i, level in enumerate(levels(raw)):
        if level > threshold:
            return i * 2
    return None


class GrowthLog:
    """Notes a file's size against the clock, so a byte offset in a capture
    can be turned into the moment it was written. The sound device here is a
    file with no clock of its own, so the bytes come faster than real time
    and only these notes tie them to the play."""

    def __init__(self, path, interval=0.02):
        self.path = Path(path)
        self.interval = interval
        self.marks = []  # (monotonic time, size)
        self._stop = threading.Event()
        self._thread = threading.Thread(target=self._run, daemon=True)

    def _run(self):
        while not self._stop.is_set():
            try:
                size = self.path.stat().st_size
            except OSError:
                size = 0
            self.marks.append((time.monotonic(), size))
            self._stop.wait(self.interval)

    def __enter__(self):
        self._thread.start()
        return self

    def __exit__(self, *exc):
        self._stop.set()
        self._thread.join(5)

    def size_at(self, moment):
        """The size last noted at or before that moment."""
        size = 0
        for t, s in list(self.marks):
            if t > moment:
                break
            size = s
        return size

    def written_between(self, offset):
        """(earliest, latest) moments when the byte at offset was written."""
        before = None
        for t, s in list(self.marks):
            if s <= offset:
                before = t
            else:
                return before, t
        return before, None


# ---------------------------------------------------------------------------
# Running a test file


def main():
    """unittest's main, with a non-zero status on any failure."""
    program = unittest.main(exit=False, verbosity=2)
    result = program.result
    sys.exit(0 if result.wasSuccessful() else 1)
