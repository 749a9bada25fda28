"""The player's options: pause, full screen, sound, keys of one's own, the
frame cap and the config file that remembers them, and that without any of
them the game writes nothing and plays as it always did."""

import shutil
import tempfile
import time
import unittest
from pathlib import Path

import harness as h

STRIP = (8, 100)
TOP, BOTTOM = 40, 470
ROWS = len(h.ROW_COLOURS)
CONFIG = ".config/canyon-run/canyon-run.cfg"

GROUND = (0, 70, 140)
ROCK = (96, 96, 96)
COLOURS = h.sheet_colours(GROUND, ROCK)
SOLID = h.FIRST_SOLID + 1


def striped(rows=ROWS):
    """A course whose every row has its own colour, so the scroll can be
    read off any picture; about 12 s long. More rows repeat the colours from
    the top: the scroll then reads right only in the first 12 s."""
    overrides = h.course_files([[r % ROWS] * h.COLUMNS for r in range(rows)], h.ROW_COLOURS)
    overrides["logo.bmp"] = None
    return overrides


def camera_of(image):
    return h.camera_of(image, h.ROW_COLOURS, STRIP[0], TOP, BOTTOM)


def paused_text(image, x0=0, y0=0):
    """White letters in the middle of the picture: "PAUSED"."""
    return image.count_colour(h.WHITE, (x0 + 240, y0 + 220, x0 + 400, y0 + 262)) >= 20


def craft_box(image):
    found = image.find(lambda c: c != GROUND, (0, 200, h.VIEW_W, 340))
    if not found:
        return None
    xs = [x for x, _ in found]
    return min(xs), max(xs) + 1


def home_listing(home):
    return sorted((str(p.relative_to(home)), p.read_bytes() if p.is_file() else None)
                  for p in home.rglob("*"))


def tap_seen(game, key):
    """A tap the game cannot miss: the game reads whether a key is down when
    it runs, so a busy machine could let a 150 ms press go by unread. The
    key stays down until the picture has changed since it went down."""
    first = game.screenshot()
    game.key_down(key)
    try:
        time.sleep(0.15)
        game.wait_for(lambda im: im.rgb != first.rgb, h.scaled(5), interval=0.02,
                      what="a new frame with %s down" % key)
    finally:
        game.key_up(key)


def leave(game, focused=True):
    """Escape, held until the game has ended (the bound catches a hang)."""
    if focused:
        game.key_down("Escape")
    else:
        h.xdotool(game.display, "keydown", "Escape")
    try:
        return game.wait_exit(h.scaled(10))
    finally:
        h.xdotool(game.display, "keyup", "Escape")


class Pause(unittest.TestCase):
    def setUp(self):
        h.require_game(self)

    def test_pause_freezes_the_picture_and_resumes_where_it_was(self):
        with h.Session(overrides=striped(), name="pause") as s:
            game = s.game
            game.wait_play()
            asked = time.monotonic()
            tap_seen(game, "p")
            first, _ = game.wait_for(paused_text, h.scaled(5), what="PAUSED")
            # How long a key takes to show on a machine this busy: the pause
            # lasts several times that, so ticks piled up while paused would
            # stand out from those run while the resume is being noticed.
            latency = time.monotonic() - asked
            paused_at = time.monotonic()
            cpu_before = game.cpu_seconds()
            looks = 0
            while looks < 10 or time.monotonic() - paused_at < max(1.0, 4 * latency):
                self.assertEqual(first.rgb, game.screenshot().rgb, "the picture moved while paused")
                looks += 1
            cpu = game.cpu_seconds() - cpu_before
            paused_for = time.monotonic() - paused_at
            # A busy machine only lowers what the game gets of a core.
            self.assertLess(cpu / paused_for, 0.25, "the paused game kept a core busy")
            held = camera_of(first)

            resumed_at = time.monotonic()
            tap_seen(game, "p")
            after, _ = game.wait_for(lambda im: not paused_text(im), h.scaled(5),
                                     interval=0.01, what="the play again")
            seen_at = time.monotonic()
            moved = camera_of(after) - held
            # The course goes on from where it stood: no burst of the ticks
            # that fell due while paused (those would be 4 px each, 60 a
            # second of the pause).
            self.assertGreaterEqual(moved, 0)
            self.assertLessEqual(moved, h.SCROLL_PER_TICK * h.TICKS_PER_SECOND *
                                 (seen_at - resumed_at) + 8)
            game.wait_for(lambda im: camera_of(im) > held + 40, h.scaled(5),
                          what="the course moving on")
            leave(game)
            self.assertEqual(game.wait_exit(h.scaled(5)).status, 0)


class FocusPause(unittest.TestCase):
    def setUp(self):
        h.require_game(self)

    def test_focus_loss_pauses_when_the_settings_ask(self):
        asked = {CONFIG: b"[display]\npause_on_focus_loss = yes\n"}
        with h.Session(overrides=striped(), home_files=asked, name="focus") as s:
            game = s.game
            game.wait_play()
            with h.OtherWindow(s.xvfb.display) as other:
                other.focus()
                first, _ = game.wait_for(paused_text, h.scaled(5), what="PAUSED without the focus")
                held = camera_of(first)
                game.focus()
                # Back in focus the play stays paused until the player resumes.
                for _ in range(10):
                    self.assertEqual(first.rgb, game.screenshot().rgb, "resumed by itself")
            tap_seen(game, "p")
            game.wait_for(lambda im: not paused_text(im) and camera_of(im) > held + 40,
                          h.scaled(5), what="the course moving on")
            leave(game)
            end = game.wait_exit(h.scaled(5))
            config = (s.home / CONFIG).read_bytes()
        self.assertEqual(end.status, 0)
        self.assertEqual(config, asked[CONFIG], "a pause is no change to remember")


def fullscreen_origin(screen):
    """Where a full-screen game's picture sits on the 1024x768 screen: its
    640x480 centred on black."""
    return (screen.width - h.VIEW_W) // 2, (screen.height - h.VIEW_H) // 2


def shows_fullscreen(screen):
    x0, y0 = fullscreen_origin(screen)
    if screen.pixel(5, 5) != (0, 0, 0) or screen.pixel(x0 - 5, y0 + 100) != (0, 0, 0):
        return False
    return screen.pixel(x0 + STRIP[0], y0 + 100) in h.ROW_COLOURS


def fullscreen_camera(screen):
    x0, y0 = fullscreen_origin(screen)
    return camera_of(screen.crop(x0, y0, x0 + h.VIEW_W, y0 + h.VIEW_H))


NOTE = (255, 220, 0)
NOTE_BOX = (160, 30, 480, 80)


def shows_note(image, x0=0, y0=0):
    """The yellow note a key leaves near the top ("Sound off", "Volume 90")."""
    box = (x0 + NOTE_BOX[0], y0 + NOTE_BOX[1], x0 + NOTE_BOX[2], y0 + NOTE_BOX[3])
    return image.count_colour(NOTE, box) >= 20


def resume_hint(image):
    """The white line under "PAUSED" that says how to go on."""
    return image.count_colour(h.WHITE, (160, 250, 480, 300)) >= 20


class Notes(unittest.TestCase):
    def setUp(self):
        h.require_game(self)

    def test_keys_leave_a_short_note_and_pause_says_how_to_go_on(self):
        # Three notes and a pause take a while on a busy machine: the
        # longest course there is, so that none of it meets the finish.
        with h.Session(overrides=striped(rows=255), name="notes") as s:
            game = s.game
            start = camera_of(game.wait_play())
            # Without a key pressed the picture is the play's alone.
            game.wait_for(lambda im: camera_of(im) > start + 60, h.scaled(5), what="play")
            for _ in range(10):
                self.assertFalse(shows_note(game.screenshot()), "a note before any key")
            for key in ("m", "minus", "equal"):
                with self.subTest(key):
                    tap_seen(game, key)
                    game.wait_for(shows_note, h.scaled(5), what="the note of %s" % key)
                    # It goes by itself, and the play went on under it.
                    shown, _ = game.wait_for(lambda im: not shows_note(im), h.scaled(5),
                                             what="the note gone")
            tap_seen(game, "p")
            paused, _ = game.wait_for(lambda im: paused_text(im) and resume_hint(im),
                                      h.scaled(5), what="PAUSED and how to go on")
            self.assertFalse(shows_note(paused))
            tap_seen(game, "p")
            game.wait_for(lambda im: not resume_hint(im), h.scaled(5), what="the play again")
            leave(game)
            self.assertEqual(game.wait_exit(h.scaled(5)).status, 0)


class FullScreen(unittest.TestCase):
    def setUp(self):
        h.require_game(self)

    def test_f11_and_alt_enter_switch_and_the_play_goes_on(self):
        with h.Session(overrides=striped(), name="fullscreen") as s:
            game = s.game
            game.wait_play()
            game.focus()
            game.tap_unfocused("F11")
            screen, _ = game.wait_for_screen(shows_fullscreen, "full screen")
            start = fullscreen_camera(screen)
            game.wait_for_screen(lambda im: shows_fullscreen(im) and
                                 fullscreen_camera(im) > start + 40, "play in full screen")

            game.tap_unfocused("F11")
            window, _ = game.wait_for_screen(lambda im: not shows_fullscreen(im) and
                                             im.pixel(STRIP[0], 100) in h.ROW_COLOURS,
                                             "the window again")
            back = camera_of(window)
            game.wait_for(lambda im: camera_of(im) > back + 40, h.scaled(5),
                          what="play in the window")

            game.focus()
            game.tap_unfocused("alt+Return")
            game.wait_for_screen(shows_fullscreen, "full screen by Alt+Enter")
            leave(game, focused=False)
            end = game.wait_exit(h.scaled(5))
            # Remembered for the next start, as it was left: full screen.
            config = (s.home / CONFIG).read_text()
        self.assertEqual(end.status, 0)
        self.assertEqual(h.complaints(end.stderr), [])
        self.assertIn("fullscreen = yes", config)

    def test_switching_the_screen_never_pauses_the_play(self):
        # Pausing on focus loss is on: the switch takes the focus for a moment.
        home = {CONFIG: b"[display]\npause_on_focus_loss = yes\n"}
        # Well past the 0.3 s a real loss of the focus is given: 0.8 s of play.
        beyond = 48 * h.SCROLL_PER_TICK
        with h.Session(overrides=striped(), home_files=home, name="fullnopause") as s:
            game = s.game
            game.wait_play()
            game.focus()
            game.tap_unfocused("F11")
            screen, _ = game.wait_for_screen(
                lambda im: shows_fullscreen(im) and shows_note(im, *fullscreen_origin(im)),
                "full screen and its note")
            start = fullscreen_camera(screen)
            game.wait_for_screen(lambda im: shows_fullscreen(im) and
                                 fullscreen_camera(im) > start + beyond, "play in full screen")
            game.tap_unfocused("F11")
            window, _ = game.wait_for_screen(lambda im: not shows_fullscreen(im) and
                                             im.pixel(STRIP[0], 100) in h.ROW_COLOURS,
                                             "the window again")
            back = camera_of(window)
            seen, _ = game.wait_for(lambda im: camera_of(im) > back + beyond, h.scaled(5),
                                    what="play in the window")
            self.assertFalse(paused_text(seen))
            leave(game, focused=False)
            self.assertEqual(game.wait_exit(h.scaled(5)).status, 0)

    def test_start_full_screen_by_option_or_remembered(self):
        remembered = {CONFIG: b"[display]\nfullscreen = yes\n"}
        cases = [("--fullscreen", {}, ["--fullscreen"], True),
                 ("remembered", remembered, [], True),
                 ("--windowed over the file", remembered, ["--windowed"], False)]
        for label, home, args, full in cases:
            with self.subTest(label), h.Session(overrides=striped(), home_files=home, args=args,
                                                name="fullstart") as s:
                game = s.game
                if full:
                    game.wait_for_screen(shows_fullscreen, "full screen from the start")
                else:
                    start = camera_of(game.wait_play())
                    game.wait_for(lambda im: camera_of(im) > start + 40, h.scaled(5),
                                  what="play in a window")
                    self.assertFalse(shows_fullscreen(game.root_screenshot()))
                leave(game, focused=False)
                self.assertEqual(game.wait_exit(h.scaled(5)).status, 0)
                # Starting so is no change in play: the file stays as it was.
                config = s.home / CONFIG
                self.assertEqual(config.read_bytes() if config.exists() else None,
                                 home.get(CONFIG))


class Sound(unittest.TestCase):
    ROW = 50

    def setUp(self):
        h.require_game(self)

    def crash_sound(self, home_files, key, args=()):
        """The sound after a crash, with key (or each of a list of keys)
        tapped once the play is on, and the config file as the game left it."""
        rows = h.plain_rows(90)
        rows[self.ROW] = [SOLID] * h.COLUMNS
        overrides = h.course_files(rows, COLOURS)
        overrides.update({"crash.wav": h.tone_wav(0.6), "logo.bmp": None})
        due = h.first_crash_tick(self.ROW) / h.TICKS_PER_SECOND
        with h.Session(overrides=overrides, alsa_file=True, home_files=home_files, args=args,
                       name="mute") as s, h.GrowthLog(s.sound) as log:
            game = s.game
            game.wait_play()
            for each in ([key] if isinstance(key, str) else key or []):
                tap_seen(game, each)
            health = game.screenshot().crop(0, 0, 200, 16)
            game.wait_for(lambda im: im.crop(0, 0, 200, 16).rgb != health.rgb,
                          h.scaled(due + 5), what="the crash")
            crashed = time.monotonic()
            game.wait_for(lambda im: log.size_at(time.monotonic()) >
                          log.size_at(crashed) + h.SOUND_RATE * h.SOUND_FRAME_BYTES,
                          h.scaled(10), what="a second of sound after the crash")
            raw = s.sound_bytes()
            leave(game)
            self.assertEqual(game.wait_exit(h.scaled(5)).status, 0)
            config = s.home / CONFIG
            return raw, config.read_bytes() if config.exists() else None

    def test_m_mutes_and_the_next_start_remembers(self):
        raw, config = self.crash_sound({}, "m")
        self.assertGreater(len(raw), h.SOUND_RATE, "no sound was captured at all")
        self.assertLess(h.peak(raw), 16, "the muted crash was heard")
        self.assertIsNotNone(config, "mute was not remembered")
        self.assertIn(b"mute = yes", config)

        # Starting muted from the file; M then brings the sound back.
        raw, config = self.crash_sound({CONFIG: config}, "m")
        self.assertGreater(h.peak(raw), 4000, "unmuted, the crash is not heard")
        self.assertIn(b"mute = no", config)

    def test_volume_keys_step_the_sound_and_the_next_start_remembers(self):
        full, config = self.crash_sound({}, None)
        self.assertIsNone(config)
        half, config = self.crash_sound({}, ["minus"] * 6 + ["equal"])
        self.assertGreater(h.peak(full), 4000, "at full volume the crash is not heard")
        ratio = h.peak(half) / h.peak(full)
        self.assertGreater(ratio, 0.35, "the sound at volume 50 is too quiet")
        self.assertLess(ratio, 0.65, "the sound at volume 50 is too loud")
        self.assertIn(b"volume = 50", config)

    def test_mute_option_silences_and_writes_nothing(self):
        raw, config = self.crash_sound({}, None, ["--mute"])
        self.assertGreater(len(raw), h.SOUND_RATE, "no sound was captured at all")
        self.assertLess(h.peak(raw), 16, "the crash was heard with --mute")
        self.assertIsNone(config)


# The keys course: its left column takes turns at 94 row colours, read as a
# clock (4 px a tick) that comes round every 94 rows; the rest is ground.
CYCLE = h.FIRST_SOLID - 1
KEY_COLOURS = h.ROW_COLOURS[:CYCLE] + [GROUND]


def keys_course(rows):
    ground = len(KEY_COLOURS) - 1
    return h.course_files([[r % CYCLE] + [ground] * (h.COLUMNS - 1) for r in range(rows)],
                          KEY_COLOURS)


def cycle_camera(image):
    """The scroll position, modulo the 94 rows of the column's colours."""
    x = STRIP[0]
    row = KEY_COLOURS.index(image.pixel(x, TOP))
    for y in range(TOP + 1, BOTTOM):
        colour = image.pixel(x, y)
        if colour != KEY_COLOURS[row]:
            if colour != KEY_COLOURS[(row + 1) % CYCLE]:
                raise AssertionError("course row %d is followed by %r on screen" % (row, colour))
            return h.CELL * (row + 1) - y
    raise AssertionError("no course row edge on screen")


def ticks_since(start, image):
    return (cycle_camera(image) - start) % (CYCLE * h.CELL) // h.SCROLL_PER_TICK


def key_craft_box(image):
    """The craft's x span, the clock column left aside."""
    found = image.find(lambda c: c != GROUND, (h.CELL, 200, h.VIEW_W, 340))
    if not found:
        return None
    xs = [x for x, _ in found]
    return min(xs), max(xs) + 1


class Keys(unittest.TestCase):
    def setUp(self):
        h.require_game(self)
        h.require_content(self, "player.xml")

    def test_rebound_keys_steer_and_the_arrows_no_longer_do(self):
        overrides = keys_course(200)
        overrides.update({"smoke.bmp": None, "logo.bmp": None})
        # A file of one's own, named on the command line (from the folder
        # the game starts in).
        overrides["keys.cfg"] = b"[keys]\nleft = a\nright = D\n"
        with h.Session(overrides=overrides, args=["--config", "keys.cfg"], name="keys") as s:
            game = s.game
            game.wait_play()

            def at(limit):
                def check(image):
                    box = key_craft_box(image)
                    return box is not None and limit <= box[0] and box[1] <= limit + 32
                return check

            def held_until(key, check, what):
                """Holds key until the picture passes check; the bound only
                catches a craft that never gets there (the way across takes
                44 ticks)."""
                game.key_down(key)
                try:
                    return game.wait_for(check, h.scaled(10), what=what)[0]
                finally:
                    game.key_up(key)

            held_until("a", at(h.CRAFT_MIN_X), "the craft at the left")
            # Right held for 60 ticks of the course, which would have taken
            # the craft all the way across had the arrow still steered.
            start = cycle_camera(game.screenshot())
            moved_off = []

            def a_second_of_right(image):
                if not at(h.CRAFT_MIN_X)(image):
                    moved_off.append(key_craft_box(image))
                return ticks_since(start, image) >= h.TICKS_PER_SECOND

            held_until("Right", a_second_of_right, "60 ticks with Right held")
            image = game.screenshot()
            self.assertEqual(moved_off, [], "the right arrow still steers")
            self.assertTrue(at(h.CRAFT_MIN_X)(image), "the right arrow still steers")
            held_until("d", at(h.CRAFT_MAX_X), "the craft at the right")
            leave(game)
            end = game.wait_exit(h.scaled(5))
        self.assertEqual(end.status, 0)
        self.assertEqual(h.complaints(end.stderr), [])


class ConfigFile(unittest.TestCase):
    def setUp(self):
        h.require_game(self)

    def test_junk_config_plays_with_the_defaults(self):
        junk = h.garbage(2048, seed=14)
        with h.Session(overrides=striped(), home_files={CONFIG: junk}, name="junkcfg") as s:
            game = s.game
            start = camera_of(game.wait_play())
            game.wait_for(lambda im: camera_of(im) > start + 40, h.scaled(5),
                          what="the course moving")
            leave(game)
            end = game.wait_exit(h.scaled(5))
            self.assertEqual((s.home / CONFIG).read_bytes(), junk)
        self.assertEqual(end.status, 0)
        lines = h.complaints(end.stderr)
        self.assertTrue(lines, "nothing said about the junk")
        self.assertLessEqual(len(lines), 11)

    def test_without_options_nothing_is_written(self):
        config_home = Path(tempfile.mkdtemp(prefix="vorn-e2e-xdg-"))
        self.addCleanup(shutil.rmtree, config_home, True)
        env = {"XDG_CONFIG_HOME": str(config_home)}
        with h.Session(overrides=striped(), env=env, name="nowrite") as s:
            before = home_listing(s.home)
            work_before = home_listing(s.workdir)
            game = s.game
            game.wait_play()
            game.hold("Left", 0.3)
            game.hold("Right", 0.3)
            leave(game)
            self.assertEqual(game.wait_exit(h.scaled(5)).status, 0)
            self.assertEqual(home_listing(s.home), before)
            self.assertEqual(home_listing(s.workdir), work_before)
            self.assertEqual(list(config_home.iterdir()), [])

    def test_a_change_in_play_is_written_where_xdg_says(self):
        config_home = Path(tempfile.mkdtemp(prefix="vorn-e2e-xdg-"))
        self.addCleanup(shutil.rmtree, config_home, True)
        env = {"XDG_CONFIG_HOME": str(config_home)}
        with h.Session(overrides=striped(), env=env, name="xdg") as s:
            game = s.game
            game.wait_play()
            tap_seen(game, "m")
            leave(game)
            self.assertEqual(game.wait_exit(h.scaled(5)).status, 0)
            self.assertFalse((s.home / ".config").exists())
        written = sorted(str(p.relative_to(config_home)) for p in config_home.rglob("*"))
        self.assertEqual(written, ["canyon-run", "canyon-run/canyon-run.cfg",
                                   "canyon-run/canyon-run.cfg.lock"])
        self.assertIn("mute = yes", (config_home / "canyon-run/canyon-run.cfg").read_text())

    def test_the_library_reads_no_settings_of_its_own(self):
        # Without its settings pinned the library would take these as they
        # stand: no platform driver, so no keyboard, and the game would stop.
        hostile = b"[system]\nsystem = NONE\n[sound]\ndigi_card = NONE\n"
        overrides = striped()
        overrides["allegro.cfg"] = hostile
        home = {".allegrorc": hostile, "allegro.cfg": hostile}
        with h.Session(overrides=overrides, home_files=home, name="allegrocfg") as s:
            game = s.game
            start = camera_of(game.wait_play())
            game.wait_for(lambda im: camera_of(im) > start + 40, h.scaled(5),
                          what="the course moving")
            leave(game)
            self.assertEqual(game.wait_exit(h.scaled(5)).status, 0)


class FrameCap(unittest.TestCase):
    """The cap as a player sets it; the same from the config file's max_fps
    is the same number reaching the same loop."""

    def setUp(self):
        h.require_game(self)

    def busy(self, args):
        """Over 180 ticks of play (720 px of course): the share of a core the
        game used, the share its main loop wanted, and the span's length in
        seconds: at the shortest and at the longest, as far as the moments of
        the two screenshots that bound it tell."""
        with h.Session(overrides=striped(), args=args, name="fps") as s:
            game = s.game
            game.wait_play()
            asked = time.monotonic()
            first = game.screenshot()
            got = time.monotonic()
            cpu_before = game.cpu_seconds()
            demand_before = game.main_thread_demand()
            began = time.monotonic()
            start = camera_of(first)
            # The bound only catches a game that stopped.
            deadline = time.monotonic() + h.scaled(30)
            while True:
                last_asked = time.monotonic()
                moved = camera_of(game.screenshot()) - start
                done = time.monotonic()
                if moved >= 180 * h.SCROLL_PER_TICK:
                    break
                self.assertLess(done, deadline, "the course stopped at %d px" % moved)
                time.sleep(0.05)
            cpu = game.cpu_seconds() - cpu_before
            demand = game.main_thread_demand() - demand_before
            seconds = time.monotonic() - began
            leave(game)
            self.assertEqual(game.wait_exit(h.scaled(5)).status, 0)
        ticks = moved / h.SCROLL_PER_TICK
        # The picture was taken between asking for it and getting it.
        return cpu / seconds, demand / seconds, ticks, (last_asked - got, done - asked)

    def test_capped_at_60_uses_a_fraction_of_the_uncapped_cpu(self):
        free, free_demand, free_ticks, free_span = self.busy([])
        capped, capped_demand, capped_ticks, capped_span = self.busy(["--max-fps", "60"])
        print("CPU share: uncapped %.2f (wanted %.2f), capped at 60 %.2f (wanted %.2f)" %
              (free, free_demand, capped, capped_demand))
        # On a busy machine the uncapped game gets only its share of a core,
        # so what the loop wanted is compared: most of it, against a
        # fraction. It never sleeps, but it waits on the display, and the
        # more the X server is kept waiting for a core the longer that is
        # (0.62 to 0.77 of the time seen beside a build).
        self.assertGreater(free_demand, 0.4, "the uncapped loop sleeps")
        self.assertLess(capped_demand, free_demand / 2)
        # Ticks stay at 60 a second either way. A picture can lag its tick by
        # a frame or a few on a busy machine, so a fifth is allowed either
        # side; a loop that ran a tick a frame at 30 frames or at hundreds
        # would be far outside.
        for ticks, (shortest, longest) in ((free_ticks, free_span), (capped_ticks, capped_span)):
            self.assertGreaterEqual(ticks, 0.8 * h.TICKS_PER_SECOND * shortest - 4,
                                    "%d ticks in %.2f s" % (ticks, shortest))
            self.assertLessEqual(ticks, 1.2 * h.TICKS_PER_SECOND * longest + 4,
                                 "%d ticks in %.2f s" % (ticks, longest))


if __name__ == "__main__":
    h.main()
