"""A short scripted play on a virtual screen, for machines with no display,
through the front end: splash, the title, a play with a little steering
left and right and the smoke trail, paused, Escape to its results, the
options, the course editor on a copy of the first course, and out; then the
title, a paused play, the results, the options and the editor once more in
a window twice the size. Screenshots go into a new folder under out/, whose path is
printed (the README's and the AppStream file's pictures are some of them).

The player's home is a new one for the run, holding a few kept results so
that the title shows its medals as a player who has won there sees them.

usage: play_demo.py [GAME_BINARY [DATA_DIR [OUT_PARENT]]]
"""

import sys
import tempfile
import time
import zlib
from pathlib import Path

import harness as h

GOLD = (255, 204, 0)       # the title's frames
CYAN = (96, 224, 255)      # the results'
VIOLET = (200, 160, 255)   # the options'
FRAMES = {GOLD: (0, 156, h.VIEW_W, 164), CYAN: (0, 102, h.VIEW_W, 110),
          VIOLET: (0, 94, h.VIEW_W, 102)}

# Kept results: a clean win, one with two crashes and one with seven, so
# that the title shows gold, silver and bronze.
KEPT = [("test.map", "won 1880 10"), ("meadow.map", "won 864 8"), ("gauntlet.map", "won 1840 3")]


RESULTS_KEYS = (80, 436, 560, 456)  # the results' keys, once the figures have counted up

PINK = (255, 128, 200)     # the editor's frames
EDITOR_FRAME = (512, 100, 516, 300)  # the side panel's left edge
VERDICTS = ((110, 230, 120), (255, 120, 100))  # the status line's square: finishable or not
VERDICT_SQUARE = (6, 454, 18, 466)


def shown(colour, scale):
    def seen(image):
        picture = h.downscaled(image, scale) if scale > 1 else image
        if picture.count_colour(colour, FRAMES[colour]) < 400:
            return False
        return colour != CYAN or picture.count_colour((176, 170, 200), RESULTS_KEYS) > 100
    return seen


def editor_shown(scale):
    """The editor with its verdict on the course worked out."""
    def seen(image):
        picture = h.downscaled(image, scale) if scale > 1 else image
        return (picture.count_colour(PINK, EDITOR_FRAME) > 300 and
                any(picture.count_colour(c, VERDICT_SQUARE) >= 100 for c in VERDICTS))
    return seen


def content_hash(course_bytes):
    width, height = course_bytes[4], course_bytes[5]
    return "%08x" % zlib.crc32(bytes((width, height)) + course_bytes[21:21 + width * height])


def kept_results(data):
    lines = ["# kept by the scripted run's player"]
    for name, result in KEPT:
        path = data / name
        if path.is_file():
            lines.append("%s = %s" % (content_hash(path.read_bytes()), result))
    return "\n".join(lines) + "\n"


def tap_until(game, key, predicate, what):
    game.tap(key)
    return game.wait_for(predicate, h.scaled(15), what=what)[0]


def session(data, screen, home, out, binary, scale, shot, with_play):
    game = h.GameProcess(data, screen.display, home, out, binary=binary,
                         env={"XDG_DATA_HOME": None, "XDG_CONFIG_HOME": None},
                         args=["--menu", "--scale", str(scale)]).start()
    tag = "" if scale == 1 else "-%dx" % scale
    try:
        game.window()
        if with_play and (data / "logo.bmp").is_file():
            # Wait out the fade-in so the logo is fully there.
            try:
                game.wait_for(lambda im: sum(im.rgb[::101]) / len(im.rgb[::101]) > 20,
                              h.scaled(10), what="the logo")
                time.sleep(1.4)
            except TimeoutError:
                pass
            shot(game, "1-splash")
        game.wait_for(shown(GOLD, scale), h.scaled(20), what="the title")
        # Par of the courses in view is worked out as they are first shown.
        time.sleep(2.5)
        shot(game, "2-title" + tag)
        game.tap("Return")
        if with_play:
            game.wait_play()
            time.sleep(1.0)
            shot(game, "3-play")
            game.key_down("Right")
            try:
                time.sleep(0.5)
                shot(game, "4-steer-right")
            finally:
                game.key_up("Right")
            game.key_down("Left")
            try:
                time.sleep(0.8)
                shot(game, "5-steer-left")
            finally:
                game.key_up("Left")
            time.sleep(1.0)
            shot(game, "6-smoke")
        else:
            time.sleep(3.0)
        game.tap("p")
        time.sleep(0.5)
        shot(game, "7-paused" + tag)
        game.tap("p")
        game.key_down("Escape")
        try:
            game.wait_for(shown(CYAN, scale), h.scaled(10), what="the results")
        finally:
            game.key_up("Escape")
        time.sleep(0.3)
        shot(game, "8-results" + tag)
        tap_until(game, "Escape", shown(GOLD, scale), "the title again")
        for _ in range(4):  # Options: after Play, the course, today's course and Watch
            game.tap("Down")
            time.sleep(0.2)
        tap_until(game, "Return", shown(VIOLET, scale), "the options")
        shot(game, "9-options" + tag)
        tap_until(game, "Escape", shown(GOLD, scale), "the title again")
        # Make a course, on a copy of the first: the row under Options.
        game.tap("Down")
        game.tap("Right")
        tap_until(game, "Return", editor_shown(scale), "the editor")
        # Down the course to where its first obstacles are, the cursor in the lane.
        for key in ["Next"] * 2 + ["Right"] * 6 + ["Down"] * 6:
            game.tap(key)
        time.sleep(1.0)
        shot(game, "10-editor" + tag)
        tap_until(game, "Escape", shown(GOLD, scale), "the title at last")
        game.tap("Escape")
        return game.wait_exit(h.scaled(10))
    finally:
        game.kill()


def main(argv):
    binary = Path(argv[1]) if len(argv) > 1 else h.game_binary()
    data = Path(argv[2]) if len(argv) > 2 else h.data_dir()
    parent = Path(argv[3]) if len(argv) > 3 else h.ROOT / "out"
    out = parent / time.strftime("play-%Y%m%d-%H%M%S")
    out.mkdir(parents=True, exist_ok=True)

    def shot(game, name):
        game.screenshot().save_png(out / (name + ".png"))
        print("  " + name + ".png", flush=True)

    status = 1
    # Room for the window at twice the size.
    with h.Xvfb(1920, 1080) as screen, tempfile.TemporaryDirectory(prefix="vorn-play-") as home:
        # The game only reads its content, so it plays straight from data/.
        # The player's own courses and results are not the demo's.
        kept = Path(home) / ".local/share/canyon-run/results.cfg"
        kept.parent.mkdir(parents=True)
        kept.write_text(kept_results(data))
        print("Playing on a virtual screen; screenshots:", flush=True)
        try:
            for scale in (1, 2):
                result = session(data, screen, home, out, binary, scale, shot, scale == 1)
                status = result.status
                print("The game ended with status %d after %.1fs." % (status, result.seconds))
                if status != 0:
                    break
        except h.GameEnded as ended:
            status = ended.exit.status
            print("The game ended early with status %d." % status)
    print(out)
    return 0 if status == 0 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
