"""The window as the desktop sees it: its title, its close button (the
window manager's WM_DELETE_WINDOW message) and its icon."""

import os
import unittest
from pathlib import Path

import harness as h
import xclient

ICON_XPM = h.ROOT / "icons" / "canyon-run.xpm"


def read_xpm(path):
    """(width, height, pixels) of an XPM file as the content generator writes
    it: pixels are (r, g, b) or None where the picture leaves them out."""
    strings = [line.split('"')[1] for line in path.read_text().splitlines() if '"' in line]
    width, height, count, chars = (int(v) for v in strings[0].split())
    colours = {}
    for entry in strings[1:1 + count]:
        code, value = entry[:chars], entry[chars:].split()[-1]
        colours[code] = None if value == "None" else tuple(
            int(value[i:i + 2], 16) for i in (1, 3, 5))
    rows = strings[1 + count:1 + count + height]
    pixels = [colours[row[x * chars:(x + 1) * chars]] for row in rows for x in range(width)]
    return width, height, pixels


def mean_level(image):
    return sum(image.rgb[::97]) / max(1, len(image.rgb[::97]))


def session_processes(sid):
    """Processes still in a session (the game runs in one of its own)."""
    found = []
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            stat = (entry / "stat").read_text()
        except OSError:
            continue
        fields = stat.rsplit(")", 1)[1].split()
        if int(fields[3]) == sid and fields[0] != "Z":
            found.append(int(entry.name))
    return found


class Window(unittest.TestCase):
    def setUp(self):
        h.require_game(self)

    def close_and_wait(self, s, watch=None):
        """Sends the close and waits for the game to end, looking at every
        picture until then with watch(image) if given. How long a busy
        machine takes to end it is not held against it; the bound only
        catches a game that never ends."""
        game = s.game
        xclient.send_close(s.xvfb.display, game.window())
        while watch is not None and game.running():
            try:
                watch(game.screenshot())
            except (h.GameEnded, RuntimeError):
                break  # the window went with the game
        result = game.wait_exit(h.scaled(15))
        self.assertEqual(result.status, 0, result)
        self.assertEqual(session_processes(game.proc.pid), [], "something of the game runs on")
        return result

    def test_title_and_close_button_in_play(self):
        # A long open course: the play cannot end by itself for half a
        # minute, so its end is the close button's doing.
        overrides = h.course_files(h.plain_rows(250), [(0, 70, 140)] * 100)
        with h.Session(overrides=overrides, name="close-play") as s:
            self.assertEqual(h.xdotool(s.xvfb.display, "getwindowname",
                                       str(s.game.window())).strip(), "Canyon Run")
            s.game.wait_play()
            started = s.game.play_window[1]
            result = self.close_and_wait(s)
            self.assertLess(result.seconds - (started - s.game.started),
                            h.wins_in_tick(250) / h.TICKS_PER_SECOND,
                            "the play ran to its end instead of stopping at the close")

    def test_close_button_cuts_the_splash_short(self):
        # The logo fades in over 1.2 s, then holds for 2 s and fades out: a
        # close sent near the end of the fade-in ends the game long before.
        h.require_content(self, "logo.bmp")
        logo_level = mean_level(h.Image.from_bmp(h.data_dir() / "logo.bmp"))
        with h.Session(name="close-splash") as s:
            s.game.window()
            s.game.wait_for(lambda im: mean_level(im) > 0.8 * logo_level, h.scaled(10),
                            what="the logo nearly faded in")

            # Cut short means no fade-out and no play: until the window goes,
            # every picture is the logo, fading in or held.
            def still_the_logo(image):
                self.assertFalse(h.hud_visible(image), "the play came after the close")
                self.assertGreater(mean_level(image), 0.7 * logo_level,
                                   "the logo faded out after the close")

            self.close_and_wait(s, watch=still_the_logo)

    def test_icon_is_the_generated_one(self):
        expected = read_xpm(ICON_XPM)
        with h.Session(name="icon") as s:
            icon = xclient.window_icon(s.xvfb.display, s.game.window())
            self.assertIsNotNone(icon, "the window offers no icon")
            self.assertEqual(icon[:2], expected[:2])
            differing = sum(a != b for a, b in zip(icon[2], expected[2]))
            self.assertEqual(differing, 0, "%d icon pixels differ from %s" % (differing, ICON_XPM))

    def test_window_class_is_the_desktop_entrys(self):
        # A dock shows the launcher's icon for the window whose class is the
        # desktop entry's StartupWMClass.
        entry = (h.ROOT / "dist/canyon-run.desktop.in").read_text()
        wanted = [line.split("=", 1)[1] for line in entry.splitlines()
                  if line.startswith("StartupWMClass=")]
        self.assertEqual(wanted, ["canyon-run"])
        with h.Session(name="wmclass", overrides={"logo.bmp": None}) as s:
            self.assertEqual(xclient.window_class(s.xvfb.display, s.game.window()),
                             ("canyon-run", "canyon-run"))


if __name__ == "__main__":
    unittest.main()
