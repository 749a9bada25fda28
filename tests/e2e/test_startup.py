"""Start-up as a player meets it: the window, the logo splash, the HUD,
leaving with Escape, and starting without a display or a sound card."""

import time
import unittest

import harness as h


def veiled(image, opacity=18):
    """The logo under black at that opacity, as the fade-in leaves it."""
    keep = 256 - opacity
    return h.Image(image.width, image.height, bytes(v * keep // 256 for v in image.rgb))


def mean_level(image):
    step = 97  # a sparse sample is plenty for a brightness estimate
    values = image.rgb[::step]
    return sum(values) / max(1, len(values))


class SplashThenPlay(unittest.TestCase):
    def setUp(self):
        h.require_game(self)

    def test_window_logo_hud_and_escape(self):
        h.require_content(self, "logo.bmp")
        logo = h.Image.from_bmp(h.data_dir() / "logo.bmp")
        self.assertEqual((logo.width, logo.height), (h.VIEW_W, h.VIEW_H),
                         "the shipped logo is not a full-window picture")
        held = veiled(logo)
        # A long open course: the play cannot end by itself for half a
        # minute, so an exit soon after Escape is Escape's doing.
        overrides = h.course_files(h.plain_rows(250), [(0, 70, 140)] * 100)
        with h.Session(overrides=overrides, name="splash") as s:
            game = s.game
            game.window()
            shown_at = time.monotonic()
            self.assertEqual(game.geometry(), (h.VIEW_W, h.VIEW_H))
            first = game.screenshot()
            self.assertEqual((first.width, first.height), (h.VIEW_W, h.VIEW_H))

            # Within the 2 s hold the logo stands still under its light veil.
            # A frame of the fade-out passes through the same darkness for
            # 10 ms, so it must be seen twice, a good moment apart. Every 5th
            # pixel is compared, to keep up.
            step = 5
            tolerance_pixels = h.VIEW_W * h.VIEW_H // 100 // step
            sightings = []

            def held_twice(im):
                if im.differing(held, tolerance=4, step=step) > tolerance_pixels:
                    sightings.clear()
                    return False
                sightings.append(time.monotonic())
                return sightings[-1] - sightings[0] >= 0.3

            game.wait_for(held_twice, h.scaled(10), what="the logo held under its veil")
            self.assertLess(mean_level(first), mean_level(held) + 1,
                            "the splash did not start darker than the held logo")

            play = game.wait_play()
            self.assertGreater(game.play_window[1] - shown_at, 3.0,
                               "the play came before a whole splash could have run")
            self.assertGreaterEqual(play.count_colour(h.WHITE, (490, 0, 640, 16)), 10,
                                    "no white frame counter in the top-right corner")
            self.assertEqual(play.count_colour(h.WHITE, (300, 0, 480, 16)), 0,
                             "white text between the HUD texts")

            # The counter reports frames per second, so it is first 0 and is
            # rewritten once a second of play has passed.
            counter = play.crop(490, 0, 640, 16)
            game.wait_for(lambda im: im.crop(490, 0, 640, 16).rgb != counter.rgb,
                          h.scaled(15), what="the frame counter to change")

            # Held until the game is gone, however long a busy machine takes
            # to let it see the key; the bound only catches a game that never
            # ends (the course alone would take 30 s more).
            game.key_down("Escape")
            try:
                result = game.wait_exit(h.scaled(15))
            finally:
                game.key_up("Escape")
            self.assertEqual(result.status, 0, result)
            self.assertLess(result.seconds - (game.play_window[1] - game.started),
                            h.wins_in_tick(250) / h.TICKS_PER_SECOND,
                            "the play ran to its end instead of stopping at Escape")


class WithoutLogo(unittest.TestCase):
    def setUp(self):
        h.require_game(self)

    def test_play_starts_at_once(self):
        with h.Session(overrides={"logo.bmp": None}, name="nologo") as s:
            game = s.game
            game.window()
            mapped = time.monotonic()
            # Until the play shows, the window stays black: nothing of a
            # splash is drawn.
            splash = []

            def playing(image):
                if h.hud_visible(image):
                    return True
                if sum(1 for v in image.rgb[::31] if v > 8) > 5:
                    splash.append(image)
                return False

            game.wait_for(playing, h.scaled(30), interval=0.02, what="the play")
            shown = time.monotonic()
            self.assertEqual(splash, [], "a splash without a logo")
            # A busy machine only makes a splash longer, never shorter: a
            # play that came sooner than one lasts did not wait for one.
            self.assertLess(shown - mapped, h.scaled(h.SPLASH_SECONDS),
                            "the play took as long as a splash to start")
            game.tap("Escape")
            self.assertEqual(game.wait_exit(h.scaled(5)).status, 0)


class WithoutDisplay(unittest.TestCase):
    def setUp(self):
        h.require_game(self)

    def test_says_so_and_fails(self):
        with h.Session(display="none", name="nodisplay") as s:
            result = s.game.wait_exit(h.scaled(15))
        self.assertEqual(result.status, 1, result)
        self.assertEqual(result.stdout, "Cannot Initialize Allegro.\n")


class Sound(unittest.TestCase):
    """Whatever sound device there is, the game plays; when there is one it
    is really opened and fed."""

    def setUp(self):
        h.require_game(self)

    def test_devices(self):
        for label, alsa_file in (("no sound card", False), ("file device", True)):
            with self.subTest(label), h.Session(alsa_file=alsa_file, name="sound") as s:
                game = s.game
                start = game.wait_play()
                if alsa_file:
                    game.wait_for(lambda im: s.sound.exists() and s.sound.stat().st_size > 0,
                                  h.scaled(5), what="the sound file")
                    before = s.sound.stat().st_size
                    game.wait_for(lambda im: s.sound.stat().st_size > before, h.scaled(10),
                                  what="the sound device to be fed on")
                # The play goes on: the frame changes (scroll, smoke, counter).
                game.wait_for(lambda im: im.differing(start) > 0, h.scaled(10),
                              what="the play to move")
                game.tap("Escape")
                result = game.wait_exit(h.scaled(5))
                self.assertEqual(result.status, 0, result)
                if not alsa_file:
                    self.assertFalse((s.home / ".asoundrc").exists())


if __name__ == "__main__":
    h.main()
