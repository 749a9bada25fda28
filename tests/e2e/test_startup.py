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
        with h.Session(name="splash") as s:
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
                          h.scaled(4), what="the frame counter to change")

            game.key_down("Escape")
            pressed = time.monotonic()
            result = game.wait_exit(h.scaled(5))
            took = time.monotonic() - pressed
            game.key_up("Escape")
            self.assertEqual(result.status, 0, result)
            self.assertLess(took, h.scaled(1.0), "Escape took %.2fs to end the play" % took)


class WithoutLogo(unittest.TestCase):
    def setUp(self):
        h.require_game(self)

    def test_play_starts_at_once(self):
        with h.Session(overrides={"logo.bmp": None}, name="nologo") as s:
            game = s.game
            game.window()
            mapped = time.monotonic()
            game.wait_play()
            self.assertLess(game.play_window[0] - mapped, h.scaled(2.0),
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
                    time.sleep(0.5)
                    self.assertGreater(s.sound.stat().st_size, before,
                                       "the sound device is not being fed")
                # The play goes on: the frame changes (scroll, smoke, counter).
                game.wait_for(lambda im: im.differing(start) > 0, h.scaled(5),
                              what="the play to move")
                game.tap("Escape")
                result = game.wait_exit(h.scaled(5))
                self.assertEqual(result.status, 0, result)
                if not alsa_file:
                    self.assertFalse((s.home / ".asoundrc").exists())


if __name__ == "__main__":
    h.main()
