"""Every content file missing, empty or full of junk: the game still starts,
plays and ends cleanly, never crashing or hanging.

Each case is its own game on its own virtual screen, several at once
(harness.games_at_once). With
VORN_E2E_SHOTS=DIR a screenshot of each case is saved there, with a summary
of what was seen, for writing up what a player meets.
"""

import concurrent.futures
import os
import time
import unittest
from pathlib import Path

import harness as h

STATES = {
    "missing": None,
    "empty": b"",
    "garbage": h.garbage(2048, seed=7),
}


def content_names():
    """The files the game reads, including the two sheets whose names the
    shipped content chooses."""
    names = ["logo.bmp", "player.xml", h.shipped_player_sheet_name() or "player.bmp",
             "test.map"]
    sheet = h.shipped_sheet_name()
    if sheet:
        names.append(sheet)
    names += ["smoke.bmp", "crash.wav", "music.wav", "galtfont.pcx"]
    return names


def settings_for(name):
    """The music is read only when the settings ask for it."""
    return h.MUSIC_ON if name == "music.wav" else None


def course_rows(content):
    """How many rows the game reads from a course file's bytes, or 0 if it
    has no course at all."""
    if content is None or len(content) < 6:
        return 0
    return content[5]


def looks_black(image):
    """A sample of the picture, cheap enough to keep the screenshots coming
    while a banner stands for its two seconds."""
    return sum(1 for v in image.rgb[::37] if v > 8) < 5


class Observation:
    def __init__(self, name, state):
        self.name = name
        self.state = state
        self.exit = None
        self.splash = False     # something other than black before the play
        self.hud = False
        self.banner = None      # "win" / "lose" / None
        self.ended_by_itself = False
        self.play_image = None
        self.error = None
        self.seconds = 0.0

    def describe(self):
        bits = ["splash" if self.splash else "no splash",
                "HUD" if self.hud else "no HUD"]
        if self.banner:
            bits.append(self.banner + " banner")
        bits.append("ended by itself" if self.ended_by_itself else "ended by Escape")
        bits.append("status %s after %.1fs" % (self.exit.status if self.exit else "?",
                                               self.seconds))
        return ", ".join(bits)


def banner_of(image):
    if image.count_colour((255, 0, 0), (200, 236, 440, 256)) >= 10:
        return "win"
    if image.count_colour(h.WHITE, (200, 236, 440, 256)) >= 10:
        return "lose"
    return None


def run_case(name, state, shots=None):
    seen = Observation(name, state)
    try:
        with h.Session(overrides={name: STATES[state]}, home_files=settings_for(name),
                       name="matrix") as s:
            game = s.game
            game.window(h.scaled(30))
            deadline = time.monotonic() + h.scaled(40)
            hud_count = 0
            play_seen = None
            previous = None
            # Watch until the play has been on for a moment to look at. A
            # banner freezes the window (the game only waits then) with its
            # text in the middle, while the play never stands still for a
            # tenth of a second: its smoke and course move every tick.
            while play_seen is None or time.monotonic() - play_seen < 0.8:
                if time.monotonic() > deadline:
                    raise TimeoutError("no play within the time a splash takes")
                try:
                    image = game.screenshot()
                except h.GameEnded:
                    break
                if h.hud_visible(image):
                    hud_count += 1
                    seen.hud = True
                    if hud_count >= 2 and play_seen is None:
                        play_seen = time.monotonic()
                    if previous is not None and previous.rgb == image.rgb:
                        seen.banner = seen.banner or banner_of(image)
                else:
                    hud_count = 0
                    if not seen.splash and not looks_black(image):
                        seen.splash = True
                previous = image
                seen.play_image = image
                time.sleep(0.05)
            if game.running() and not seen.banner:
                game.tap("Escape")
            else:
                seen.ended_by_itself = True
            seen.exit = game.wait_exit(h.scaled(10))
            seen.seconds = seen.exit.seconds
    except Exception as error:  # reported per case by the test
        seen.error = "%s: %s" % (type(error).__name__, error)
    if shots and seen.play_image is not None:
        seen.play_image.save_png(Path(shots) / ("%s-%s.png" % (name, state)))
    return seen


class MissingFiles(unittest.TestCase):
    def setUp(self):
        h.require_game(self)

    def test_every_file_in_every_state(self):
        names = content_names()
        cases = [(n, st) for n in names for st in STATES]
        shots = os.environ.get("VORN_E2E_SHOTS")
        if shots:
            Path(shots).mkdir(parents=True, exist_ok=True)
        started = time.monotonic()
        with concurrent.futures.ThreadPoolExecutor(max_workers=h.games_at_once()) as pool:
            futures = [pool.submit(run_case, n, st, shots) for n, st in cases]
            results = [f.result() for f in futures]
        print("\n%d cases in %.1fs" % (len(cases), time.monotonic() - started))
        for seen in results:
            print("  %-14s %-8s %s" % (seen.name, seen.state, seen.error or seen.describe()))

        for seen in results:
            with self.subTest(file=seen.name, state=seen.state):
                self.assertIsNone(seen.error)
                self.assertEqual(seen.exit.status, 0, seen.exit)
                for marker in ("Sanitizer", "runtime error:"):
                    self.assertNotIn(marker, seen.exit.stderr)
                self.assertTrue(seen.hud, "the play never showed")
                rows = course_rows(STATES[seen.state])
                if seen.name == "test.map" and rows <= 15:
                    # Nothing to scroll: won in the first tick.
                    self.assertEqual(seen.banner, "win")
                    self.assertTrue(seen.ended_by_itself)
                elif seen.name == "test.map":
                    # A junk course may be won or lost before Escape comes,
                    # but only with a banner.
                    self.assertEqual(seen.ended_by_itself, seen.banner is not None)
                elif seen.name == "logo.bmp":
                    self.assertFalse(seen.splash, "a splash without a logo")
                    self.assertFalse(seen.ended_by_itself)
                else:
                    self.assertFalse(seen.ended_by_itself, "the play ended without Escape")
                    self.assertTrue(seen.splash or "logo.bmp" not in
                                    os.listdir(h.data_dir()), "no splash")


if __name__ == "__main__":
    h.main()
