"""A short scripted play on a virtual screen, for machines with no display:
splash, a little steering left and right, the smoke trail, then Escape.
Screenshots go into a new folder under out/, whose path is printed.

usage: play_demo.py [GAME_BINARY [DATA_DIR [OUT_PARENT]]]
"""

import sys
import tempfile
import time
from pathlib import Path

import harness as h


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
        game = h.GameProcess(data, screen.display, home, out, binary=binary).start()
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
            game.wait_play()
            time.sleep(1.0)
            shot(game, "2-play")
            game.key_down("Right")
            try:
                time.sleep(0.5)
                shot(game, "3-steer-right")
            finally:
                game.key_up("Right")
            game.key_down("Left")
            try:
                time.sleep(0.8)
                shot(game, "4-steer-left")
            finally:
                game.key_up("Left")
            time.sleep(1.0)
            shot(game, "5-smoke")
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
