"""The course as a player sees it: it scrolls up under the craft and, at its
bottom, the play is won."""

import time
import unittest

import harness as h

# A strip of the screen that only the course draws on: left of the smoke,
# below the HUD.
STRIP = (8, 100)
TOP, BOTTOM = 40, 470
ROW_COLOURS = h.ROW_COLOURS


def striped(rows):
    return h.course_files([[r] * h.COLUMNS for r in range(rows)], ROW_COLOURS[:rows])


def camera_of(image):
    return h.camera_of(image, ROW_COLOURS, STRIP[0], TOP, BOTTOM)


def shift_between(earlier, later):
    """The d > 0 for which later's rows equal earlier's rows d lower."""
    found = []
    for d in range(1, BOTTOM - TOP):
        if all(later.rows_equal(y, earlier, y + d, *STRIP) for y in range(TOP, BOTTOM - d)):
            found.append(d)
    return found


class Scrolling(unittest.TestCase):
    def setUp(self):
        h.require_game(self)

    def test_course_moves_up_in_steps_of_four(self):
        overrides = striped(40)
        overrides["logo.bmp"] = None
        with h.Session(overrides=overrides, name="scroll") as s:
            game = s.game
            first = game.wait_play()
            # The next picture in which the course has moved, however long a
            # busy machine takes to draw it.
            second, _ = game.wait_for(lambda im: camera_of(im) != camera_of(first), h.scaled(10),
                                      what="the course to move")
            for image in (first, second):
                self.assertEqual(camera_of(image) % h.SCROLL_PER_TICK, 0)
            d = camera_of(second) - camera_of(first)
            self.assertGreater(d, 0, "the course did not move")
            self.assertEqual(d % h.SCROLL_PER_TICK, 0)
            self.assertEqual(shift_between(first, second), [d],
                             "the picture did not move as one piece")
            game.tap("Escape")
            self.assertEqual(game.wait_exit(h.scaled(5)).status, 0)


def red_banner(image):
    """Pure red in the band above the craft where the banner is written."""
    return image.count_colour((255, 0, 0), (200, 236, 440, 256)) >= 10


class Winning(unittest.TestCase):
    """The play is won when the course's last screenful is reached: a course
    of R > 15 rows in tick 8 (R - 15), a shorter one in the first tick."""

    def setUp(self):
        h.require_game(self)

    def test_banner_and_exit(self):
        for rows in (10, 25, 40):
            with self.subTest(rows=rows):
                self.check_win(rows)

    def check_win(self, rows):
        overrides = striped(rows)
        overrides["logo.bmp"] = None
        due = h.wins_in_tick(rows) / h.TICKS_PER_SECOND
        with h.Session(overrides=overrides, name="win") as s:
            game = s.game
            # The banner is written over the last frame, HUD and all. When it
            # is there as soon as the play shows, it came within a tick of it.
            image = game.wait_play()
            began_early, began = game.play_window
            seen = began
            if not red_banner(image):
                image, _ = game.wait_for(red_banner, h.scaled(2 * due + 10), interval=0.02,
                                         what="the win banner")
                seen = time.monotonic()
            red = image.find(lambda c: c == (255, 0, 0), (0, 200, h.VIEW_W, 300))
            xs = [x for x, _ in red]
            ys = [y for _, y in red]
            self.assertAlmostEqual((min(xs) + max(xs)) / 2, h.VIEW_W / 2, delta=6)
            self.assertTrue(240 <= min(ys) <= 244, "banner top at %d" % min(ys))
            self.assertEqual(image.count_colour((255, 255, 255), (200, 236, 440, 256)), 0,
                             "white near the banner")
            # The banner is written over the last frame drawn, which shows the
            # course as it was in the tick before the winning one: the frame
            # after tick n shows the camera at 4 (n - 1). A slow machine may
            # skip a few frames while it catches up.
            last_frame_camera = h.SCROLL_PER_TICK * max(0, h.wins_in_tick(rows) - 2)
            camera = camera_of(image)
            self.assertEqual(camera % h.SCROLL_PER_TICK, 0)
            self.assertTrue(last_frame_camera - 8 * h.SCROLL_PER_TICK <= camera
                            <= last_frame_camera,
                            "won with the course at %d, expected %d" % (camera, last_frame_camera))
            # Ticks follow the clock, so a busy machine can only make the win
            # later, never sooner; when it came is the course's position above.
            if rows > 15:
                self.assertGreater(seen - began_early, due - 0.5,
                                   "won too early for a course of %d rows" % rows)
            result = game.wait_exit(h.scaled(10))
            ended = time.monotonic()
            self.assertEqual(result.status, 0, result)
            # The banner stays two seconds; wait_exit's bound catches a hang.
            self.assertGreater(ended - seen, 1.5)


if __name__ == "__main__":
    h.main()
