"""A short scripted play on a virtual screen, for machines with no display,
through the front end: splash, the title, a play with a little steering
left and right and the smoke trail, Escape to its results, Escape to the
title and Escape to the end. Screenshots go into a new folder under out/,
whose path is printed (the manual's title and results pictures are two of
them).

usage: play_demo.py [GAME_BINARY [DATA_DIR [OUT_PARENT]]]
"""

import sys
import tempfile
import time
from pathlib import Path

import harness as h

GOLD = (255, 204, 0)   # the title's heading
CYAN = (96, 224, 255)  # the results' heading


def heading(colour):
    return lambda image: image.count_colour(colour, (0, 10, h.VIEW_W, 80)) >= 200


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
    with h.Xvfb() as screen, tempfile.TemporaryDirectory(prefix="vorn-play-") as home:
        # The game only reads its content, so it plays straight from data/.
        # The player's own courses and results are not the demo's.
        game = h.GameProcess(data, screen.display, home, out, binary=binary,
                             env={"XDG_DATA_HOME": None}, args=["--menu"]).start()
        try:
            game.window()
            print("Playing on a virtual screen; screenshots:", flush=True)
            logo = data / "logo.bmp"
            if logo.is_file():
                # Wait out the fade-in so the logo is fully there.
                try:
                    game.wait_for(lambda im: sum(im.rgb[::101]) / len(im.rgb[::101]) > 20,
                                  h.scaled(10), what="the logo")
                    time.sleep(1.4)
                except TimeoutError:
                    pass
                shot(game, "1-splash")
            game.wait_for(heading(GOLD), h.scaled(20), what="the title")
            # Par of the first course is worked out as it is first shown.
            time.sleep(1.5)
            shot(game, "2-title")
            game.tap("Return")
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
            game.tap("Escape")
            game.wait_for(heading(CYAN), h.scaled(10), what="the results")
            shot(game, "7-results")
            game.tap("Escape")
            game.wait_for(heading(GOLD), h.scaled(10), what="the title again")
            game.tap("Escape")
            result = game.wait_exit(h.scaled(10))
            status = result.status
            print("The game ended with status %d after %.1fs." % (status, result.seconds))
        except h.GameEnded as ended:
            status = ended.exit.status
            print("The game ended early with status %d." % status)
        finally:
            game.kill()
    print(out)
    return 0 if status == 0 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
