"""A bigger window, full screen at the desktop's own size, the music and a
ghost craft, as a player meets them: window sizes and blocks of pixels read
off screenshots, the sound card's output captured to a file, and the ghost's
place compared with where its replay puts it."""

import time
import unittest

import harness as h

STRIP_X = 8
TOP, BOTTOM = 40, 470
GROUND = (0, 70, 140)
CRAFT = (250, 220, 0)
FULL_HD = (1920, 1080)


def striped(rows=len(h.ROW_COLOURS)):
    """A course whose every row has its own colour (the scroll reads off any
    picture), no logo and no smoke, and a craft that is a solid square."""
    overrides = h.course_files([[r] * h.COLUMNS for r in range(rows)], h.ROW_COLOURS)
    overrides.update({"logo.bmp": None, "smoke.bmp": None})
    return overrides


CLOCK_ROWS = 94  # tiles 0..93 of the clock, 94 the ground: none solid


def clocked(rows):
    """A course of open ground with a clock down its left column: row r in
    the colour of tile r mod 94, so the scroll reads off any picture in its
    first 94 rows; the rest plain ground."""
    colours = h.ROW_COLOURS[:CLOCK_ROWS] + [GROUND]
    ground = CLOCK_ROWS
    cells = [[r % CLOCK_ROWS] + [ground] * (h.COLUMNS - 1) for r in range(rows)]
    overrides = h.course_files(cells, colours)
    overrides.update({"logo.bmp": None, "smoke.bmp": None})
    overrides.update(h.solid_sprite(CRAFT))
    return overrides, colours, cells


def camera(image):
    return h.camera_of(image, h.ROW_COLOURS, STRIP_X, TOP, BOTTOM)


def leave(game, focused=True):
    """Escape held until the game has ended (the bound catches a hang); a
    full-screen game holds the focus itself."""
    if focused:
        game.focus()
    h.xdotool(game.display, "keydown", "Escape")
    try:
        return game.wait_exit(h.scaled(10))
    finally:
        h.xdotool(game.display, "keyup", "Escape")


def config(text):
    return {h.SETTINGS_FILE: text.encode()}


class BiggerWindow(unittest.TestCase):
    def setUp(self):
        h.require_game(self)

    def test_each_scale_is_blocks_of_the_same_picture(self):
        for scale in (2, 3):
            with self.subTest(scale=scale), h.Session(overrides=striped(), args=["--scale", str(scale)],
                                                      screen=(2048, 1536), name="scale") as s:
                game = s.game
                game.window()
                self.assertEqual(game.geometry(), (h.VIEW_W * scale, h.VIEW_H * scale))
                image, _ = game.wait_for(lambda im: h.hud_visible(h.downscaled(im, scale)),
                                         h.scaled(20), what="the play, scaled")
                self.assertEqual(h.blocks_uneven(image, scale), 0)
                start = camera(h.downscaled(image, scale))
                game.wait_for(lambda im: camera(h.downscaled(im, scale)) > start + 40,
                              h.scaled(5), what="the course moving")
                self.assertEqual(leave(game).status, 0)

    def test_the_splash_is_scaled_like_the_play(self):
        h.require_content(self, "logo.bmp")

        def level(image):
            return sum(image.rgb[::97]) / max(1, len(image.rgb[::97]))

        # Unscaled, the logo would fill the window's top-left quarter and
        # leave its lower right black; scaled, the logo's own lower right is
        # there, about three quarters as bright as its upper left (the fade
        # darkens both alike). Every picture of the splash is looked at, the
        # fade-in's and the fade-out's.
        with h.Session(args=["--scale", "2"], screen=(2048, 1536), name="splash2") as s:
            game = s.game
            game.window()
            seen = []

            shown = []

            def splash_until_play(image):
                # The HUD's white, at twice its place and size: the play.
                if (image.count_colour(h.WHITE, (0, 0, 300, 32)) >= 40 and
                        image.count_colour(h.WHITE, (980, 0, 1280, 32)) >= 40):
                    return True
                upper_left = level(image.crop(0, 0, 640, 480))
                if upper_left > 8:
                    seen.append(level(image.crop(640, 480, 1280, 960)) / upper_left)
                    shown.append(image)
                return False

            game.wait_for(splash_until_play, h.scaled(20), interval=0.02, what="the play")
            self.assertGreaterEqual(len(seen), 2, "the splash was hardly seen")
            self.assertGreater(min(seen), 0.5, "an unscaled splash: %r" % seen)
            self.assertEqual(h.blocks_uneven(shown[len(shown) // 2], 2), 0)
            self.assertEqual(leave(game).status, 0)

    def test_auto_takes_the_largest_window_the_desktop_has_room_for(self):
        # 1920x1080 has room for 1280x960 and a panel, not for 1920x1440;
        # 1024x768 has room for nothing bigger than 640x480.
        cases = [(FULL_HD, ["--scale", "auto"], {}, (1280, 960)),
                 (FULL_HD, [], config("[display]\nscale = auto\n"), (1280, 960)),
                 ((1024, 768), ["--scale", "auto"], {}, (640, 480)),
                 (FULL_HD, [], {}, (640, 480))]
        for screen, args, home, size in cases:
            with self.subTest(screen=screen, args=args, home=home), \
                    h.Session(overrides=striped(), args=args, home_files=home, screen=screen,
                              name="auto") as s:
                s.game.window()
                self.assertEqual(s.game.geometry(), size)
                self.assertEqual(leave(s.game).status, 0)


def centred_2x(screen):
    """A 1920x1080 screen showing the picture at 2x, centred on black."""
    x0, y0 = (FULL_HD[0] - 1280) // 2, (FULL_HD[1] - 960) // 2
    if (screen.width, screen.height) != FULL_HD:
        return False
    for x, y in ((5, 5), (x0 - 2, y0 + 400), (x0 + 1282, y0 + 400), (x0 + 600, y0 - 2),
                 (x0 + 600, y0 + 962), (1915, 1075)):
        if screen.pixel(x, y) != (0, 0, 0):
            return False
    return h.downscaled(screen, 2, x0, y0).pixel(STRIP_X, 100) in h.ROW_COLOURS


class DesktopFullScreen(unittest.TestCase):
    def setUp(self):
        h.require_game(self)

    def test_f11_fills_the_desktop_and_the_window_comes_back(self):
        home = config("[display]\nfullscreen_mode = desktop\n")
        with h.Session(overrides=striped(), home_files=home, screen=FULL_HD,
                       name="desktop") as s:
            game = s.game
            game.wait_play()
            self.assertEqual(game.geometry(), (h.VIEW_W, h.VIEW_H))
            game.focus()
            game.tap_unfocused("F11")
            screen, _ = game.wait_for_screen(centred_2x, "a 2x picture centred on the desktop")
            x0, y0 = 320, 60
            self.assertEqual(h.blocks_uneven(screen, 2, x0, y0), 0)
            start = camera(h.downscaled(screen, 2, x0, y0))
            game.wait_for_screen(lambda im: centred_2x(im) and
                                 camera(h.downscaled(im, 2, x0, y0)) > start + 40,
                                 "the play going on in full screen")
            game.tap_unfocused("F11")
            window, _ = game.wait_for_screen(lambda im: not centred_2x(im), "the window again")
            game.wid = None  # the window is made anew
            self.assertEqual(game.geometry(), (h.VIEW_W, h.VIEW_H))
            back = camera(game.screenshot())
            game.wait_for(lambda im: camera(im) > back + 40, h.scaled(5),
                          what="play in the window")
            end = leave(game)
        self.assertEqual(end.status, 0)
        self.assertEqual(h.complaints(end.stderr), [])

    def test_a_scaled_window_starts_full_screen_and_keeps_its_scale(self):
        home = config("[display]\nfullscreen = yes\nfullscreen_mode = desktop\nscale = 3\n")
        with h.Session(overrides=striped(), home_files=home, screen=(2048, 1536),
                       name="desktop3") as s:
            game = s.game
            # 2048x1536 fits 3x exactly: the picture fills the screen.
            screen, _ = game.wait_for_screen(
                lambda im: h.hud_visible(h.downscaled(im, 3, 64, 48)), "full screen at 3x")
            self.assertEqual(screen.pixel(10, 10), (0, 0, 0))
            self.assertEqual(h.blocks_uneven(screen, 3, 64, 48), 0)
            game.tap_unfocused("F11")
            game.wait_for_screen(lambda im: im.pixel(10, 10) != (0, 0, 0) or
                                 not h.hud_visible(h.downscaled(im, 3, 64, 48)), "the window")
            game.wid = None
            game.window()
            self.assertEqual(game.geometry(), (3 * h.VIEW_W, 3 * h.VIEW_H))
            self.assertEqual(leave(game).status, 0)


TITLE_GOLD = (255, 204, 0)  # the title's heading


class Music(unittest.TestCase):
    """An open course: the craft never crashes, so any sound is music."""

    def setUp(self):
        h.require_game(self)
        h.require_content(self, "music.wav")

    def capture(self, home, overrides=None, during=None, seconds=1.5):
        """The sound of `seconds` of play (or of what `during(game, log)`
        does), the game's exit and its stderr."""
        files, _, _ = clocked(200)
        files.update(overrides or {})
        with h.Session(overrides=files, alsa_file=True, home_files=home, name="music") as s, \
                h.GrowthLog(s.sound) as log:
            game = s.game
            game.wait_play()
            began = time.monotonic()
            if during is not None:
                raw = during(game, s, log)
            else:
                game.wait_for(lambda im: log.size_at(time.monotonic()) > log.size_at(began) +
                              int(seconds * h.SOUND_RATE) * h.SOUND_FRAME_BYTES,
                              h.scaled(10), what="%.1f s of sound" % seconds)
                raw = s.sound_bytes()[log.size_at(began):]
            end = leave(game)
        return raw, end

    def test_plain_game_is_silent_and_music_yes_plays(self):
        raw, end = self.capture({})
        self.assertEqual(end.status, 0)
        self.assertGreater(len(raw), h.SOUND_RATE, "no sound was captured at all")
        self.assertLess(h.peak(raw), 16, "the plain game made a sound without a crash")

        raw, end = self.capture(h.MUSIC_ON)
        self.assertEqual(end.status, 0)
        self.assertGreater(h.peak(raw), 3000, "no music with music = yes")
        left, right = h.channel_peaks(raw)
        self.assertLess(abs(left - right), max(left, right) // 4, "not centred")

    def test_the_front_ends_title_plays_the_music(self):
        # No settings file: the front end's own defaults turn the music on.
        with h.Session(args=["--menu"], alsa_file=True, name="title-music",
                       env={"XDG_DATA_HOME": None, "XDG_CONFIG_HOME": None}) as s, \
                h.GrowthLog(s.sound) as log:
            game = s.game
            game.wait_for(lambda im: im.count(lambda c: c == TITLE_GOLD) > 200, h.scaled(20),
                          what="the title")
            began = time.monotonic()
            game.wait_for(lambda im: log.size_at(time.monotonic()) > log.size_at(began) +
                          int(1.5 * h.SOUND_RATE) * h.SOUND_FRAME_BYTES,
                          h.scaled(10), what="1.5 s of sound on the title")
            raw = s.sound_bytes()[log.size_at(began):]
            game.tap("Escape")
            end = game.wait_exit(h.scaled(20))
        self.assertEqual(end.status, 0, end)
        self.assertGreater(h.peak(raw), 3000, "the title is silent")

    def test_music_volume_sets_its_level(self):
        loud, _ = self.capture(h.MUSIC_ON)
        soft, _ = self.capture(config("[sound]\nmusic = yes\nmusic_volume = 25\n"))
        silent, _ = self.capture(config("[sound]\nmusic = yes\nmusic_volume = 0\n"))
        self.assertLess(h.peak(silent), 16)
        self.assertGreater(h.peak(soft), 300)
        self.assertLess(h.peak(soft), h.peak(loud) * 0.45)

    def test_p_pauses_and_m_mutes_it(self):
        def quiet_after(key):
            def during(game, session, log):
                game.wait_for(lambda im: log.size_at(time.monotonic()) > h.SOUND_RATE *
                              h.SOUND_FRAME_BYTES, h.scaled(10), what="music playing")
                game.key_down(key)
                time.sleep(0.15)
                game.key_up(key)
                # The key has been read once the picture says so (pause) or
                # at the latest a moment later (mute); the sound after that
                # moment, past what the device had queued, is what counts.
                time.sleep(0.5)
                pressed = time.monotonic()
                game.wait_for(lambda im: log.size_at(time.monotonic()) > log.size_at(pressed) +
                              h.SOUND_RATE * h.SOUND_FRAME_BYTES, h.scaled(10),
                              what="a second of sound after %s" % key)
                raw = session.sound_bytes()
                return raw[:log.size_at(pressed) - h.SOUND_RATE], \
                    raw[log.size_at(pressed) + h.SOUND_RATE // 2 * h.SOUND_FRAME_BYTES:]
            return during

        for key in ("p", "m"):
            with self.subTest(key=key):
                (before, after), end = self.capture(h.MUSIC_ON, during=quiet_after(key))
                self.assertEqual(end.status, 0)
                self.assertGreater(h.peak(before), 3000, "no music before %s" % key)
                self.assertLess(h.peak(after), 16, "music after %s" % key)

    def test_missing_or_refused_music_plays_on_in_silence(self):
        bad_wav = b"RIFF" + bytes(40)
        for label, file in (("missing", None), ("refused", bad_wav)):
            with self.subTest(label):
                raw, end = self.capture(h.MUSIC_ON, {"music.wav": file})
                self.assertEqual(end.status, 0)
                self.assertLess(h.peak(raw), 16)
                if file is not None:
                    self.assertIn("music.wav: refused:", end.stderr)


def ghost_box(image, left_of=None):
    """The x span of the half-transparent square in the craft's row: pixels
    neither ground, craft nor the clock column's."""
    xs = [x for x, y, c in image.points((h.CELL, h.CRAFT_Y, h.VIEW_W, h.CRAFT_Y + 32))
          if c != GROUND and c != CRAFT]
    if not xs:
        return None
    return min(xs), max(xs) + 1


def zigzag(ticks):
    """Left to the limit, then right to the other, and back, for ticks."""
    steering = []
    while len(steering) < ticks:
        steering += [(True, False)] * 23 + [(False, True)] * 44 + [(True, False)] * 21
    return steering[:ticks]


class Ghost(unittest.TestCase):
    ROWS = 90

    def setUp(self):
        h.require_game(self)

    def test_the_ghost_is_where_its_replay_puts_it(self):
        files, colours, cells = clocked(self.ROWS)
        steering = zigzag(500)
        course = files["test.map"]
        files["ghost.replay"] = h.replay_bytes(course, "test.map", steering)
        with h.Session(overrides=files, args=["--ghost", "ghost.replay"], name="ghost") as s:
            game = s.game
            game.wait_play()
            matched, missed, looks = 0, [], 0
            deadline = time.monotonic() + h.scaled(20)
            while matched < 8 and time.monotonic() < deadline:
                image = game.screenshot()
                looks += 1
                box = ghost_box(image)
                shown = h.camera_of(image, colours, STRIP_X, TOP, BOTTOM)
                tick = shown // h.SCROLL_PER_TICK + 1
                if tick > len(steering) - 2:
                    break
                want = h.craft_x_after(steering, tick)
                # Beside the craft the two overlap; only clear views count.
                if box is None or abs(want - h.CRAFT_START_X) < 40:
                    continue
                self.assertEqual(box[1] - box[0], 32, "the ghost is not a whole square")
                if box[0] == want:
                    matched += 1
                else:
                    missed.append((tick, box[0], want))
            end = leave(game)
        self.assertEqual(end.status, 0)
        self.assertGreaterEqual(matched, 5, "missed: %r" % missed)
        # A torn screenshot may mix two frames; a ghost a tick off would miss all.
        self.assertLessEqual(len(missed), matched // 4, "missed: %r" % missed)

    def test_a_ghost_changes_nothing_of_the_play(self):
        # Walls the idle craft crashes into, and the ghost flies over others.
        rows = [[0] * h.COLUMNS for _ in range(60)]
        for r in (20, 35, 50):
            rows[r] = [97] * h.COLUMNS
        files = h.course_files(rows, [GROUND] * 95 + [(96, 96, 96)] * 5)
        files["logo.bmp"] = None
        files["ghost.replay"] = h.replay_bytes(files["test.map"], "test.map", zigzag(200))
        runs = {}
        for label, extra in (("alone", []), ("with a ghost", ["--ghost", "ghost.replay"])):
            with h.Session(overrides=files, args=["--record", "run.replay", *extra],
                           name="ghostplay") as s:
                end = s.game.wait_exit(h.scaled(30))
                self.assertEqual(end.status, 0, end)
                runs[label] = (s.workdir / "run.replay").read_bytes()
        self.assertEqual(runs["alone"], runs["with a ghost"])

    def test_a_ghost_from_another_course_is_refused(self):
        files, _, _ = clocked(self.ROWS)
        other = h.course(h.plain_rows(40), h.TEST_SHEET)
        files["ghost.replay"] = h.replay_bytes(other, "other.map", zigzag(100))
        with h.Session(overrides=files, args=["--ghost", "ghost.replay"], name="ghostother") as s:
            end = s.game.wait_exit(h.scaled(10))
        self.assertEqual(end.status, 1)
        self.assertIn("recorded on another course (other.map)", end.stderr)


if __name__ == "__main__":
    h.main()
