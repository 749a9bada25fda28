"""The craft: steering with the arrows between its limits, crashing into
solid ground with a sound, and losing when its health is gone."""

import time
import unittest

import harness as h

GROUND = (0, 70, 140)  # open ground; no craft, smoke, fire or text colour
ROCK = (96, 96, 96)
COLOURS = h.sheet_colours(GROUND, ROCK)
SOLID = h.FIRST_SOLID + 1


def craft_box(image):
    """Bounding box (x0, y0, x1, y1) of everything that is not plain ground
    in the band the craft flies in, or None."""
    found = image.find(lambda c: c != GROUND, (0, 200, h.VIEW_W, 340))
    if not found:
        return None
    xs = [x for x, _ in found]
    ys = [y for _, y in found]
    return min(xs), min(ys), max(xs) + 1, max(ys) + 1


class Steering(unittest.TestCase):
    def setUp(self):
        h.require_game(self)
        h.require_content(self, "player.xml")

    def test_arrows_move_the_craft_to_its_limits(self):
        # No smoke: then everything off the ground colour near the craft's
        # line is the craft itself.
        overrides = h.course_files(h.plain_rows(200), COLOURS)
        overrides.update({"smoke.bmp": None, "logo.bmp": None})
        with h.Session(overrides=overrides, name="steer") as s:
            game = s.game
            image = game.wait_play()
            box = craft_box(image)
            self.assertIsNotNone(box, "no craft on screen")
            self.assertTrue(h.CRAFT_START_X <= box[0] and box[2] <= h.CRAFT_START_X + 32, box)
            self.assertTrue(h.CRAFT_Y <= box[1] and box[3] <= h.CRAFT_Y + 32, box)
            self.assertGreater(image.count(lambda c: c != GROUND, box), 30,
                               "hardly any craft to see")

            def at(limit):
                def check(image):
                    box = craft_box(image)
                    return (box is not None and limit <= box[0] and box[2] <= limit + 32
                            and h.CRAFT_Y <= box[1] and box[3] <= h.CRAFT_Y + 32)
                return check

            cases = [
                (("Right",), h.CRAFT_MAX_X),
                (("Left",), h.CRAFT_MIN_X),
                (("Left", "Right"), h.CRAFT_MAX_X),  # right wins
                (("Right", "Left"), h.CRAFT_MAX_X),
            ]
            for keys, limit in cases:
                with self.subTest(keys=keys):
                    # Looked at while the keys are still down: letting go of
                    # two keys is never quite simultaneous.
                    try:
                        for key in keys:
                            game.key_down(key)
                        # The whole way across takes 44 ticks, under a second;
                        # the bound only catches a craft that never gets there.
                        try:
                            game.wait_for(at(limit), h.scaled(10), what="the craft at %d" % limit)
                        except TimeoutError as timeout:
                            self.fail("craft at %r, expected x %d..%d" %
                                      (craft_box(timeout.last_image), limit, limit + 32))
                        # Held on, it stays at the limit.
                        time.sleep(0.3)
                        image = game.screenshot()
                    finally:
                        for key in keys:
                            game.key_up(key)
                    self.assertTrue(at(limit)(image), "craft went on to %r" % (craft_box(image),))
                    # What the craft flew over scrolls up as plain ground:
                    # nothing of it stays on the course.
                    self.assertEqual(image.count(lambda c: c != GROUND, (0, 30, h.VIEW_W, 250)),
                                     0, "the craft left a trace on the course")

            # A short tap moves it only some of the way. Once the game has
            # seen the key, the craft leaves the limit and stops short of the
            # other one.
            game.tap("Left", 0.15)
            image, _ = game.wait_for(lambda im: (craft_box(im) or (h.CRAFT_MAX_X,))[0] <
                                     h.CRAFT_MAX_X, h.scaled(10), what="the craft to move")
            box = craft_box(image)
            self.assertTrue(h.CRAFT_MIN_X < box[0] < h.CRAFT_MAX_X, box)
            game.tap("Escape")
            self.assertEqual(game.wait_exit(h.scaled(5)).status, 0)


def white_banner(image):
    return image.count_colour(h.WHITE, (260, 236, 380, 256)) >= 10


class Losing(unittest.TestCase):
    def setUp(self):
        h.require_game(self)

    def test_ten_crashes_end_the_play(self):
        # Rock in the column under the left limit from row 60 on: a crash every
        # 32 ticks once the craft gets there, which it has long done, however
        # late a busy machine delivers the key; the fire stays clear of the
        # banner in the middle. The open rows take turns at the open tiles
        # but 0 (94 colours), so the last frame tells how far the course had
        # come (up to 94 rows).
        course_rows, first_rock = 120, 60
        turns = h.FIRST_SOLID - 1
        tile = [1 + r % turns for r in range(course_rows)]
        rows = [[tile[r]] * h.COLUMNS for r in range(course_rows)]
        for r in range(first_rock, course_rows):
            rows[r][h.CRAFT_MIN_X // h.CELL] = SOLID
        colours = h.sheet_colours(h.ROW_COLOURS, ROCK)
        by_row = [colours[t] for t in tile]
        overrides = h.course_files(rows, colours)
        overrides["logo.bmp"] = None
        last_crash = h.first_crash_tick(first_rock) + 9 * 32
        self.assertLess(last_crash, h.wins_in_tick(course_rows))
        self.assertLess(h.SCROLL_PER_TICK * last_crash + 80, turns * h.CELL)  # read near the top
        with h.Session(overrides=overrides, name="lose") as s:
            game = s.game
            game.window()
            # Left is held from the start to the end, so the craft is at the
            # limit however few ticks a busy machine runs while the key is
            # down; there it stays, crashing every 32 ticks.
            game.key_down("Left")
            try:
                game.wait_play()
            except BaseException:
                game.key_up("Left")
                raise
            began_early, began_late = game.play_window
            try:
                image, _ = game.wait_for(white_banner, h.scaled(2 * last_crash / 60 + 10),
                                         what="the lose banner")
            finally:
                game.key_up("Left")
            seen = time.monotonic()
            result = game.wait_exit(h.scaled(10))
            ended = time.monotonic()

        self.assertEqual(result.status, 0, result)
        # The banner stays two seconds; wait_exit's bound catches a hang.
        self.assertGreater(ended - seen, 1.5)
        self.assertGreater(seen - began_early, last_crash / 60 - 1.0, "lost too early")
        # The banner covers the frame drawn before the losing tick, which
        # shows the course at 4 (n - 2); a busy machine may skip a few.
        camera = h.camera_of(image, by_row, x=600)
        expected = h.SCROLL_PER_TICK * (last_crash - 2)
        self.assertTrue(expected - 8 * h.SCROLL_PER_TICK <= camera <= expected,
                        "lost with the course at %d, expected %d" % (camera, expected))
        self.assertEqual(image.count_colour((255, 0, 0), (260, 236, 380, 256)), 0,
                         "a red banner too")
        white = image.find(lambda c: c == h.WHITE, (160, 236, 480, 300))
        xs = [x for x, _ in white]
        self.assertAlmostEqual((min(xs) + max(xs)) / 2, h.VIEW_W / 2, delta=6)
        self.assertTrue(240 <= min(y for _, y in white) <= 244)


class CrashSound(unittest.TestCase):
    """Nothing is heard until the first crash, then the crash sound."""

    ROW = 40

    def setUp(self):
        h.require_game(self)

    def test_heard_at_the_first_crash(self):
        cases = [("a loud tone", h.tone_wav(0.6)), ("the shipped sound", None)]
        for label, wav in cases:
            with self.subTest(label):
                if wav is None:
                    h.require_content(self, "crash.wav")
                self.check_sound(wav)

    def check_sound(self, wav):
        rows = h.plain_rows(100)
        rows[self.ROW] = [SOLID] * h.COLUMNS
        overrides = h.course_files(rows, COLOURS)
        if wav is not None:
            overrides["crash.wav"] = wav
        due = h.first_crash_tick(self.ROW) / h.TICKS_PER_SECOND
        with h.Session(overrides=overrides, alsa_file=True, name="sound") as s, \
                h.GrowthLog(s.sound) as log:
            game = s.game
            game.wait_play()
            began_early, began_late = game.play_window
            # The crash shows as the craft's health going down in the HUD.
            # The last picture still at full health was asked for after the
            # previous one came back: the crash came later than that.
            health = game.screenshot().crop(0, 0, 200, 16)
            looked = [time.monotonic()] * 2

            def crashed_yet(image):
                if image.crop(0, 0, 200, 16).rgb != health.rgb:
                    return True
                looked[:] = [looked[1], time.monotonic()]
                return False

            game.wait_for(crashed_yet, h.scaled(2 * due + 10), what="the crash")
            crashed = time.monotonic()
            full_health = looked[0]
            self.assertGreater(crashed - began_early, due - 0.5, "crashed too early")
            game.wait_for(lambda im: log.size_at(time.monotonic()) >
                          log.size_at(crashed) + h.SOUND_RATE * h.SOUND_FRAME_BYTES,
                          h.scaled(10), what="a second of sound after the crash")
            raw = s.sound_bytes()
            game.tap("Escape")
            self.assertEqual(game.wait_exit(h.scaled(5)).status, 0)

        onset = h.first_loud_byte(raw, 16)
        self.assertIsNotNone(onset, "nothing but silence was captured")
        earliest, latest = log.written_between(onset)
        self.assertIsNotNone(earliest)
        self.assertGreater(earliest, began_early + due - 0.6,
                           "sound %.2fs into the play, the crash is due at %.2fs" %
                           (earliest - began_early, due))
        # Heard at the crash, as the pictures place it: not before the last
        # one at full health (give or take a burst of catching-up ticks not
        # drawn yet), and soon after the first one showing the loss; the
        # bound after it is generous, for a busy machine's sound thread.
        self.assertIsNotNone(latest, "the capture stopped at the crash sound")
        self.assertGreater(latest, full_health - 0.1, "the crash sound came before the crash")
        self.assertLess(earliest, crashed + h.scaled(2.0), "the crash sound came late")
        after = raw[onset:onset + h.SOUND_RATE * h.SOUND_FRAME_BYTES // 2]
        self.assertGreater(h.peak(after), 4000, "the crash is barely audible")
        # Heard from the middle: both speakers, about equally loud.
        left, right = h.channel_peaks(after)
        self.assertGreater(min(left, right), 2000, "one speaker only: %d / %d" % (left, right))
        self.assertLess(abs(left - right), max(left, right) // 4)


if __name__ == "__main__":
    h.main()
