"""How the front end's screens look to a player, from screenshots: every
text on the title, the results, the options and the course editor (its
panels, buttons, status line, questions and the labels over the course)
reads at WCAG's AA contrast against what is right behind it; nothing inside
the title's panels moves
while the grid behind them does; and a flawless win on a course of par 0
shows gold on the results and on the title. The contrast checker is tried
first on made-up pictures, so that a pass means something. In the front
end's plays: the restart key starts the course again at once, and a crash
shakes the picture only when screen_shake asks for it."""

import time
import unittest

import harness as h
import test_editor as e
import test_menu as m

GOLD_FACE = (250, 190, 40)  # the gold medal's face, from medals.bmp

# The texts' colours (MenuScreen.cpp): bright, soft and dim words, the
# warning, the marked item's words, the options' values and the
# difficulties.
TEXT_COLOURS = [(240, 236, 250), (196, 200, 232), (176, 170, 200), (255, 150, 60), m.MARKED,
                (160, 206, 255), (120, 232, 130), (255, 216, 96), (255, 156, 84),
                (255, 128, 150), (150, 196, 255)]

# The panels of each screen, inside their frames.
TITLE_PANELS = {"items": (23, 161, 266, 368), "keys": (23, 391, 266, 457),
                "courses": (283, 161, 618, 458)}
RESULTS_PANELS = {"results": (63, 107, 578, 466)}
OPTIONS_PANELS = {"options": (43, 99, 598, 466)}
# The title's lettering, part of the backdrop: five times the game's font.
LETTERING = (110, 14, 530, 72)


SOFT = (196, 200, 232)


def pars_known(image):
    """Whether every card in view shows its par: the second line of a card
    ("Length 31.3 s   Par 0 crashes") is shorter than while par is still
    being worked out ("... Par working out...")."""
    for card in range(4):
        y = 202 + card * 64 + 22
        xs = [x for x, _ in image.find(lambda c: c == SOFT, (292, y, 580, y + 14))]
        if not xs or max(xs) >= 560:
            return False
    return True


def heading_ink():
    """The heading font's ink, as the shipped font has it: every colour of
    its glyphs but the box's pink, the separators' yellow and the dark
    outline and shadow."""
    sheet = h.Image.from_pcx(h.data_dir() / "headfont.pcx")
    return {c for c in sheet.colours()
            if c not in ((255, 0, 255), (255, 255, 0)) and h.relative_luminance(c) > 0.1}


def lettering_ink():
    """The lettering's ink, as the logo has it (the same letters, larger)."""
    logo = h.Image.from_bmp(h.data_dir() / "logo.bmp")
    return {c for c in logo.colours((0, 44, h.VIEW_W, 44 + 9 * 6))
            if c[0] >= 230 and c[1] >= 60 and c[2] <= 160}


def glyph(image_rgb, width, x0, y0, colour):
    """Draws a made-up letter (an H, two pixels a stroke) into a bytearray."""
    for y in range(12):
        for x in range(8):
            if x < 2 or x >= 6 or 5 <= y < 7:
                i = ((y0 + y) * width + x0 + x) * 3
                image_rgb[i:i + 3] = bytes(colour)


def picture(background, ink, stripe=None, outline=None):
    """A 60x30 picture: a background, three letters, optionally a stripe of
    another colour through the middle letter or a dark outline around each."""
    width, height = 60, 30
    rgb = bytearray(bytes(background) * (width * height))
    if stripe is not None:
        for y in range(8, 22):
            for x in range(27, 30):
                rgb[(y * width + x) * 3:(y * width + x) * 3 + 3] = bytes(stripe)
    for x0 in (8, 24, 40):
        if outline is not None:
            for y in range(8, 22):
                for x in range(x0 - 1, x0 + 9):
                    rgb[(y * width + x) * 3:(y * width + x) * 3 + 3] = bytes(outline)
        glyph(rgb, width, x0, 9, ink)
    return h.Image(width, height, rgb)


class Checker(unittest.TestCase):
    """The checker finds low contrast where it is, and only there."""

    def contrast(self, image, ink):
        return h.text_contrast(image, (0, 0, image.width, image.height), lambda c: c == ink)

    def test_the_ratio_is_wcags(self):
        self.assertAlmostEqual(h.contrast_ratio((255, 255, 255), (0, 0, 0)), 21.0)
        self.assertAlmostEqual(h.contrast_ratio((118, 118, 118), (255, 255, 255)), 4.54, 2)
        self.assertAlmostEqual(h.contrast_ratio((255, 255, 255), (118, 118, 118)), 4.54, 2)

    def test_light_words_on_a_dark_panel_pass(self):
        found = self.contrast(picture((18, 10, 36), (240, 236, 250)), (240, 236, 250))
        self.assertGreater(found.ratio, 12)
        self.assertEqual(found.ink_pixels, 3 * (4 * 12 + 4 * 2))

    def test_grey_on_grey_fails(self):
        found = self.contrast(picture((85, 85, 85), (119, 119, 119)), (119, 119, 119))
        self.assertLess(found.ratio, h.AA_CONTRAST)

    def test_one_light_stripe_under_one_letter_fails_the_text(self):
        # Most of the words read; where a light picture passes under one
        # stroke they do not, and the lowest ratio is that one.
        found = self.contrast(picture((18, 10, 36), (240, 236, 250), stripe=(200, 200, 200)),
                              (240, 236, 250))
        self.assertLess(found.ratio, h.AA_CONTRAST)
        self.assertTrue(26 <= found.at[0] <= 30, found)
        self.assertEqual(found.behind, (200, 200, 200))

    def test_an_outline_carries_light_words_over_a_light_picture(self):
        found = self.contrast(picture((230, 230, 230), (255, 240, 150), outline=(24, 8, 40)),
                              (255, 240, 150))
        self.assertGreater(found.ratio, h.AA_CONTRAST)
        self.assertEqual(found.behind, (24, 8, 40))

    def test_no_text_is_no_answer(self):
        self.assertIsNone(self.contrast(picture((18, 10, 36), (240, 236, 250)), (1, 2, 3)))


def assert_texts_read(test, image, panels, screen, colours=TEXT_COLOURS):
    """Every text colour and the headings' ink, panel by panel."""
    headings = heading_ink()
    kinds = [("words %s" % (c,), lambda x, c=c: x == c) for c in colours]
    kinds.append(("heading", lambda x: x in headings))
    found_any = False
    for name, box in panels.items():
        for kind, is_ink in kinds:
            found = h.text_contrast(image, box, is_ink)
            if found is None:
                continue
            found_any = True
            with test.subTest(screen=screen, panel=name, text=kind):
                test.assertGreaterEqual(found.ratio, h.AA_CONTRAST, found)
    test.assertTrue(found_any, "no text found on the %s" % screen)


class Look(unittest.TestCase):
    def setUp(self):
        h.require_game(self)
        h.require_content(self, "backdrop.pcx", "headfont.pcx", "medals.bmp")

    def test_every_text_reads_against_what_is_behind_it(self):
        with m.menu_session("contrast") as s:
            game = s.game
            title = m.wait(game, lambda im: m.title_shown(im) and pars_known(im), "the title")
            assert_texts_read(self, title, TITLE_PANELS, "title")
            lettering = h.text_contrast(title, LETTERING, lambda c, ink=lettering_ink(): c in ink)
            self.assertIsNotNone(lettering, "no lettering on the title")
            self.assertGreaterEqual(lettering.ratio, h.AA_CONTRAST, lettering)
            # Each heading found at all: the ink test above is not empty.
            self.assertIsNotNone(h.text_contrast(title, TITLE_PANELS["courses"],
                                                 lambda c, ink=heading_ink(): c in ink))

            m.menu_key(game, "Return", h.hud_visible, "the play")
            results = m.leave_play(game, m.results_shown, "the results")
            assert_texts_read(self, results, RESULTS_PANELS, "results")
            m.menu_key(game, "Escape", m.title_shown, "the title again")
            play_row = m.marked_row(game.screenshot())
            m.walk_title(game, play_row, range(1, m.OPTIONS + 1))
            options = m.menu_key(game, "Return", m.options_shown, "the options")
            assert_texts_read(self, options, OPTIONS_PANELS, "options")
            m.menu_key(game, "Escape", m.title_shown, "the title at last")
            game.tap("Escape")
            end = game.wait_exit(h.scaled(20))
        self.assertEqual(end.status, 0, end)

    def test_the_panels_hold_still_while_the_grid_moves(self):
        with m.menu_session("still") as s:
            game = s.game
            # Par on the cards in view worked out, so that their words stay.
            m.wait(game, lambda im: m.title_shown(im) and pars_known(im), "the title")
            first = game.screenshot()
            time.sleep(1.0)
            later = game.screenshot()
            for name, (x0, y0, x1, y1) in TITLE_PANELS.items():
                # The whole panel, its frame too.
                box = (x0 - 3, y0 - 3, x1 + 3, y1 + 3)
                self.assertEqual(later.differing(first, box), 0, "the %s panel moved" % name)
            # Meanwhile the floor beside and below them moved on.
            floor = [(0, 160, 20, h.VIEW_H), (269, 160, 280, h.VIEW_H), (620, 160, 640, h.VIEW_H),
                     (0, 462, h.VIEW_W, h.VIEW_H)]
            self.assertGreater(sum(later.differing(first, box) for box in floor), 50,
                               "the grid did not move")
            game.tap("Escape")
            end = game.wait_exit(h.scaled(20))
        self.assertEqual(end.status, 0, end)

    def test_a_flawless_win_on_a_par_0_course_is_gold_there_and_on_the_title(self):
        course = m.own_course([False] * 24)  # open all the way: par 0
        home_files = {m.DATA + "/courses/open.map": course}
        medal_box = (444, 160, 492, 208)  # the results' medal, twice its size
        gold_words = (364, 210, 574, 244)
        with m.menu_session("gold", home_files=home_files) as s:
            game = s.game
            m.wait(game, m.title_shown, "the title")
            for _ in range(m.SHIPPED_COURSES):
                game.tap("Right")
            m.menu_key(game, "Return", h.hud_visible, "the play")
            results = m.wait(game, lambda im: m.results_shown(im) and
                             im.count_colour(GOLD_FACE, medal_box) > 200,
                             "gold on the results", seconds=30)
            headings = heading_ink()
            self.assertGreater(results.count(lambda c: c in headings, gold_words), 100,
                               "no GOLD! beside the medal")
            title = m.menu_key(game, "Escape", m.title_shown, "the title")
            # The course stays chosen, its card in view, its medal gold.
            cards = (540, 200, 600, 458)
            self.assertGreater(title.count_colour(GOLD_FACE, cards), 200, "no gold on the card")
            game.tap("Escape")
            end = game.wait_exit(h.scaled(20))
        self.assertEqual(end.status, 0, end)


# The editor's words (EditorScreen.cpp): the front end's bright and soft
# words and its marked ones, the messages' gold, solid and open, the
# verdicts and the narrowest gap's label.
EDITOR_COLOURS = [(240, 236, 250), (196, 200, 232), m.MARKED, (255, 214, 90), (255, 140, 120),
                  (140, 220, 150), e.GREEN, e.RED, (190, 190, 205), (255, 200, 90)]
# Where the editor has words and no tile is drawn: its panels but the
# palette and the chosen tile, the status line, the row numbers' chips and
# the start's label on a course seen from its top-left corner.
EDITOR_PANELS = {"heading": (515, 2, 638, 35), "chosen tile": (552, 236, 638, 270),
                 "buttons": (515, 272, 638, 386), "cursor": (515, 386, 638, 445),
                 "status": (0, 451, 640, 478), "start": (309, 289, 355, 305)}
EDITOR_PANELS.update({"row %d" % r: (0, r * 32 + 8, 8 * len(str(r)) + 7, r * 32 + 24)
                      for r in range(14)})
QUESTION = {"question": (59, 153, 453, 295)}
UNDO_BUTTON = (517, 276, 575, 295)
MESSAGE = (0, 464, 640, 478)   # the status line's second line
GOLD_WORDS = (255, 214, 90)


def gap_course(walls=()):
    """Open down the lane, a wall with a gap two cells wide at row 12 and a
    wall right across at each row in walls."""
    rows = [e.LANE_OPEN[:] for _ in range(90)]
    rows[12] = [97] * 9 + [0] * 2 + [97] * 9
    for r in walls:
        rows[r] = e.WALL[:]
    return e.course_bytes(rows)


class EditorLook(unittest.TestCase):
    def setUp(self):
        h.require_game(self)
        h.require_content(self, "backdrop.pcx", "headfont.pcx")

    def assert_editor_reads(self, image, panels, what):
        assert_texts_read(self, image, panels, what, EDITOR_COLOURS)

    def test_every_text_of_the_editor_reads_against_what_is_behind_it(self):
        # The autosave closes the lane with ten walls: recovered, the course
        # cannot be finished; undone, it can, through the gap.
        home_files = {e.COURSE: gap_course(),
                      "courses/.c.map.autosave": gap_course(range(40, 80, 4))}
        with h.Session(args=["--edit", "../home/" + e.COURSE], name="look", home_files=home_files,
                       env={"XDG_DATA_HOME": None, "XDG_CONFIG_HOME": None}) as s:
            game = s.game
            offer = e.wait(game, e.question_shown, "the offer to recover")
            self.assert_editor_reads(offer, QUESTION, "recovery")
            game.tap("y")
            red = e.wait(game, lambda im: e.no_question(im) and e.unfinishable_shown(im),
                         "the recovered course, not finishable")
            self.assert_editor_reads(red, EDITOR_PANELS, "editor, not finishable")
            self.assertIsNotNone(h.text_contrast(red, EDITOR_PANELS["heading"],
                                                 lambda c, ink=heading_ink(): c in ink),
                                 "TILES not in the heading font")
            game.tap("ctrl+z")
            green = e.wait(game, e.finishable_shown, "the course as saved, finishable")
            label = {"narrowest": (288, 364, 390, 380)}
            self.assertIsNotNone(h.text_contrast(green, label["narrowest"],
                                                 lambda c: c == (255, 200, 90)), "no gap's label")
            self.assert_editor_reads(green, {**EDITOR_PANELS, **label}, "editor, finishable")

            wid = str(game.window())
            h.xdotool(game.display, "mousemove", "--window", wid, "300", "200")
            time.sleep(0.2)
            # At the button's left end, clear of its words.
            h.xdotool(game.display, "mousemove", "--window", wid, "519", "279")
            lit = e.wait(game, lambda im: im.count_colour(e.PINK, UNDO_BUTTON) > 800,
                         "the Undo button lit under the pointer")
            self.assertIsNotNone(h.text_contrast(lit, UNDO_BUTTON, lambda c: c == m.MARKED),
                                 "no marked words on the lit button")
            self.assert_editor_reads(lit, {"buttons": EDITOR_PANELS["buttons"]}, "lit button")

            game.tap("ctrl+s")
            said = e.wait(game, lambda im: im.count_colour(GOLD_WORDS, MESSAGE) > 40,
                          "the save's message")
            self.assert_editor_reads(said, {"status": EDITOR_PANELS["status"]}, "message")
            game.tap("Escape")
            end = game.wait_exit(h.scaled(20))
        self.assertEqual(end.status, 0, end)

    def test_the_questions_from_the_title_read_too(self):
        with m.menu_session("look-make") as s:
            game = s.game
            m.wait(game, m.title_shown, "the title")
            e.taps(game, *["Down"] * m.MAKE_COURSE, "Return")
            e.wait(game, e.finishable_shown, "the editor on a new course")
            e.taps(game, "Down", "space", "ctrl+s", "m", "e")
            naming = e.wait(game, e.question_shown, "the name asked for")
            self.assert_editor_reads(naming, QUESTION, "naming")
            game.tap("Escape")
            e.wait(game, e.no_question, "the editor again")
            game.tap("Escape")
            leaving = e.wait(game, e.question_shown, "the question on leaving")
            self.assert_editor_reads(leaving, QUESTION, "leaving")
            game.tap("n")
            m.wait(game, m.title_shown, "the title again")
            game.tap("Escape")
            end = game.wait_exit(h.scaled(20))
        self.assertEqual(end.status, 0, end)


PIP_LIT = (110, 232, 130)   # a health pip still held
PIP_AREA = 5 * 8            # its lit pixels
PIPS = (100, 0, 220, 20)    # where the pips are, a shake's reach around them
PIPS_STILL = (113, 3)       # the first pip's top-left inner pixel, unshaken
BAR_FILLED = (255, 204, 0)  # the course bar, as far as the craft has come
BAR = (241, 3, 399, 11)


def pips_at(image):
    """The top-left lit pixel of the pips: where the first pip is drawn."""
    found = image.find(lambda c: c == PIP_LIT, PIPS)
    return (min(x for x, _ in found), min(y for _, y in found)) if found else None


def walls_course(rows, walls):
    """Open ground, with a solid row right across at each row in walls."""
    cells = [[95] * h.COLUMNS if r in walls else [0] * h.COLUMNS for r in range(rows)]
    return h.course(cells, "tiles.bmp")


def play_own(game):
    m.wait(game, m.title_shown, "the title")
    for _ in range(m.SHIPPED_COURSES):
        game.tap("Right")
    return m.menu_key(game, "Return", h.hud_visible, "the play")


class InPlay(unittest.TestCase):
    def setUp(self):
        h.require_game(self)

    def test_the_restart_key_starts_the_course_again_at_once(self):
        home_files = {m.DATA + "/courses/open.map": walls_course(200, ())}
        with m.menu_session("restart", home_files=home_files) as s:
            game = s.game
            play_own(game)
            m.wait(game, lambda im: im.count_colour(BAR_FILLED, BAR) >= 60,
                   "the course bar filling", seconds=10)
            game.tap("r")
            again = m.wait(game, lambda im: h.hud_visible(im) and
                           im.count_colour(BAR_FILLED, BAR) == 0, "the course from its start")
            self.assertFalse(m.results_shown(again), "the restart showed the results")
            # And on from there: the same play goes on.
            m.wait(game, lambda im: im.count_colour(BAR_FILLED, BAR) >= 20, "the bar filling again")
            m.leave_play(game, m.results_shown, "the results")
            m.menu_key(game, "Escape", m.title_shown, "the title")
            game.tap("Escape")
            end = game.wait_exit(h.scaled(20))
        self.assertEqual(end.status, 0, end)
        self.assertFalse((s.home / m.DATA / "results.cfg").exists(), "a run was kept")

    def frames_after_crashes(self, shake):
        """Frames of a play that crashes into a wall every second or so,
        taken as fast as they come until a few crashes are behind, with the
        health the pips show in each."""
        home_files = {m.DATA + "/courses/open.map": walls_course(120, range(14, 120, 9)),
                      m.CONFIG: b"[play]\nscreen_shake = " + shake + b"\n"}
        frames = []
        with m.menu_session("shake-" + shake.decode(), home_files=home_files) as s:
            game = s.game
            play_own(game)
            deadline = time.monotonic() + h.scaled(20)
            while time.monotonic() < deadline:
                image = game.screenshot()
                lit = image.count_colour(PIP_LIT, PIPS)
                frames.append((lit, pips_at(image)))
                if lit <= 7 * PIP_AREA:  # three crashes behind
                    break
            m.leave_play(game, m.results_shown, "the results")
            game.tap("Escape")
            m.wait(game, m.title_shown, "the title")
            game.tap("Escape")
            game.wait_exit(h.scaled(20))
        self.assertLessEqual(frames[-1][0], 7 * PIP_AREA, "the crashes did not come")
        return frames

    def test_without_screen_shake_the_frames_after_a_crash_hold_still(self):
        frames = self.frames_after_crashes(b"no")
        after = [at for (lit, at), (before, _) in zip(frames[1:], frames) if lit < before]
        self.assertTrue(after, "no frame caught right after a crash")
        self.assertEqual({at for _, at in frames}, {PIPS_STILL})

    def test_with_screen_shake_a_crash_moves_the_picture_a_few_pixels(self):
        places = {at for _, at in self.frames_after_crashes(b"yes")}
        self.assertIn(PIPS_STILL, places)
        moved = places - {PIPS_STILL}
        self.assertTrue(moved, "no frame shaken")
        for x, y in moved:
            self.assertLessEqual(abs(x - PIPS_STILL[0]), 4)
            self.assertLessEqual(abs(y - PIPS_STILL[1]), 4)


if __name__ == "__main__":
    h.main()
