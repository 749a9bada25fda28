"""Smoke and fire as they look in the whole game: a see-through smoke trail
behind the craft, and flames after a crash that rise with the course."""

import unittest

import harness as h

GROUND = (0, 0, 120)
ROCK = (96, 96, 96)
COLOURS = h.sheet_colours(GROUND, ROCK)
SOLID = h.FIRST_SOLID + 1
MASK = (255, 0, 255)  # the library's transparent colour in true colour


def smoke_colours():
    image = h.Image.from_bmp(h.data_dir() / "smoke.bmp")
    return {c for c in image.pixels() if c != MASK}


def half_blend(top, under):
    """Half of one colour over another, as the library's translucency does
    it (to within rounding)."""
    return tuple((a + b) // 2 for a, b in zip(top, under))


def is_fire(c):
    """The fire's palette: dark to bright red, orange to yellow, yellow to
    white, at full red from orange on."""
    r, g, b = c
    return (g == 0 and b == 0 and r >= 64) or (r == 255 and b == 0) or (r == 255 and g == 255)


class Smoke(unittest.TestCase):
    def setUp(self):
        h.require_game(self)
        h.require_content(self, "smoke.bmp", "player.xml")

    def test_translucent_trail_behind_the_craft(self):
        smoke = smoke_colours()
        self.assertTrue(smoke, "the shipped smoke is all transparent")
        blends = {half_blend(s, GROUND) for s in smoke} - {GROUND} - smoke
        self.assertTrue(blends, "the smoke colours blend to nothing visible on this ground")

        # Every colour near enough to a blend, looked up rather than
        # compared, so that a picture is judged fast enough to keep up.
        spread = range(-3, 4)
        near_blends = {(r + dr, g + dg, b + db) for r, g, b in blends
                       for dr in spread for dg in spread for db in spread}

        def blended(c):
            return c in near_blends and c not in smoke

        x = h.CRAFT_START_X
        area = (x - 160, 100, x + 200, h.CRAFT_Y + 16)
        # A puff rises 60 to 120 pixels in its second: one that has risen 60
        # means a whole trail is there, however long a busy machine took.
        risen = (x - 160, 100, x + 200, h.CRAFT_Y - 60)

        overrides = h.course_files(h.plain_rows(200), COLOURS)
        overrides["logo.bmp"] = None
        with h.Session(overrides=overrides, name="smoke") as s:
            game = s.game
            game.wait_play()
            image, _ = game.wait_for(lambda im: im.count(blended, risen) > 0, h.scaled(10),
                                     what="a trail a second long")
            game.tap("Escape")
            self.assertEqual(game.wait_exit(h.scaled(5)).status, 0)

        trail = image.find(blended, area)
        self.assertGreaterEqual(len(trail), 40, "no see-through smoke near the craft")
        mean_x = sum(p[0] for p in trail) / len(trail)
        mean_y = sum(p[1] for p in trail) / len(trail)
        self.assertLess(mean_y, h.CRAFT_Y, "the smoke does not rise")
        self.assertAlmostEqual(mean_x, x + 16, delta=64)
        # Where there is no smoke the course shows plain.
        self.assertEqual(image.count(lambda c: c != GROUND, (0, 300, 100, 470)), 0)
        self.assertEqual(image.count(blended, (0, 20, h.VIEW_W, 80)), 0,
                         "smoke higher than a second of rising could take it")
        # A puff rises at most 120 pixels from the craft's row: above that
        # the course shows plain, with no smoke left on it to scroll up.
        self.assertEqual(image.count(lambda c: c != GROUND, (0, 30, h.VIEW_W, 120)), 0,
                         "smoke left on the course")


def fire_pixels(image, craft_x):
    """Flame-coloured pixels in the column a crash's fire rises in, leaving
    out the spinning craft."""
    box = (craft_x - 24, 16, craft_x + 88, h.VIEW_H)
    return [p for p in image.find(is_fire, box)
            if not (craft_x - 10 <= p[0] < craft_x + 42 and
                    h.CRAFT_Y - 10 <= p[1] < h.CRAFT_Y + 42)]


# Far right of the fire, the smoke and the craft, column 18 gives every row
# its own colour: read there, any picture tells how far the course has come.
LADDER_COLUMN = 18
LADDER_X = LADDER_COLUMN * h.CELL + 8


class Fire(unittest.TestCase):
    ROW = 30
    ROWS = h.FIRST_SOLID - 1  # every ladder row a colour of its own

    def setUp(self):
        h.require_game(self)

    def test_flames_after_a_crash_rise_with_the_course(self):
        rows = h.plain_rows(self.ROWS)
        for r in range(1, self.ROWS):
            rows[r][LADDER_COLUMN] = r
        rows[self.ROW] = [SOLID if c != LADDER_COLUMN else self.ROW for c in range(h.COLUMNS)]
        colours = h.sheet_colours([GROUND] + h.ROW_COLOURS[1:], ROCK)
        overrides = h.course_files(rows, colours)
        overrides["logo.bmp"] = None
        due = h.first_crash_tick(self.ROW) / h.TICKS_PER_SECOND
        x = h.CRAFT_START_X

        # The fire starts at y 256 in crash tick n and has risen 4 px by the
        # end of it, so k ticks later its top is at 256 - 4 (k + 1); the
        # frame then shows the camera at 4 (n + k - 1). The flames' lowest
        # row is the fire's 96th, so it plus the camera stays put as both
        # rise: where on the course the flames burn tells the crash's tick.
        n = h.first_crash_tick(self.ROW)
        burns_at = (h.CRAFT_Y - 8) + h.SCROLL_PER_TICK * n + 95

        def placed(image):
            """(lowest flame row, camera) when flames burn where the crash
            was. The camera is read beside the flames' lowest row: on a busy
            machine a picture can join rows of different frames."""
            flames = fire_pixels(image, x)
            if len(flames) < 40:
                return None
            low = max(p[1] for p in flames)
            top = min(max(20, low - 40), h.VIEW_H - 42)
            try:
                camera = h.camera_of(image, colours, x=LADDER_X, top=top, bottom=top + 40)
            except (AssertionError, ValueError):
                return None  # rows of two frames meet right there
            return (low, camera) if abs(low + camera - burns_at) <= 2 else None

        with h.Session(overrides=overrides, name="fire") as s:
            game = s.game
            before = game.wait_play()
            self.assertLess(len(fire_pixels(before, x)), 5, "flames before any crash")
            # Flames where the crash was, and then again at least three
            # ticks on by the course: they rise with it.
            first, (low1, camera1) = game.wait_for(
                placed, h.scaled(2 * due + 10), interval=0.02,
                what="flames burning where the crash was")
            second, (low2, camera2) = game.wait_for(
                lambda im: (placed(im) or (0, 0))[1] >= camera1 + 3 * h.SCROLL_PER_TICK and
                placed(im), h.scaled(10), interval=0.02,
                what="the flames to rise with the course")
            game.tap("Escape")
            self.assertEqual(game.wait_exit(h.scaled(5)).status, 0)

        self.assertLess(low2, low1 - 8, "the flames did not rise")
        for image in (first, second):
            xs = [p[0] for p in fire_pixels(image, x)]
            self.assertGreaterEqual(min(xs), x - 24)
            self.assertLess(max(xs), x + 88)


if __name__ == "__main__":
    h.main()
