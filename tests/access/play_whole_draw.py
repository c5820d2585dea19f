"""A whole draw played by keyboard with Orca, every step decided on what Orca
said, the transcript printed as it goes (run by hand, not by CTest):

    play_whole_draw.py --program build/src/app/tiravo --draw-tool build/tests/access/a11y_draw SL|VL

The drawn numbers come in a fixed shuffled order; after each win the player
types the prize, and switches to the next tour when the sentence told of a win."""

import argparse
import os
import random
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import test_by_ear  # noqa: E402
from a11y_session import ANNOUNCED, Session  # noqa: E402

TOURS = {"SL": 5, "VL": 4}
ROMAN = ["I", "II", "III", "IV", "V"]


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--program", required=True)
    p.add_argument("--draw-tool", required=True)
    p.add_argument("lottery", choices=["SL", "VL"])
    args = p.parse_args()
    test_by_ear.ARGS = args
    tickets = test_by_ear.SL_TICKETS if args.lottery == "SL" else test_by_ear.VL_TICKETS
    name = "SLoto.dat" if args.lottery == "SL" else "VLoto.dat"
    menu = "Суперлото" if args.lottery == "SL" else "Ваше лото"
    draw = test_by_ear.draw_file(args.lottery, tickets)
    order = list(range(1, 91))
    random.Random(2005).shuffle(order)

    def show(step, said):
        print("%-14s| %s" % (step, " / ".join(t.strip() for t in said if t.strip())), flush=True)

    with Session(args.program, draws={name: draw}, settings=test_by_ear.SETTINGS,
                 display=os.environ.get("TIRAVO_A11Y_DISPLAY")) as s:
        m = s.mark()
        s.choose(menu, "Тираж", "Игра")
        show("open game", s.quiet_for(m, 1.5))
        tour = 1
        for move, n in enumerate(order, 1):
            m = s.mark()
            s.type(str(n))
            s.key("Return")
            said = s.quiet_for(m, 1.2)
            show("%d. %d" % (move, n), said)
            text = " ".join(ANNOUNCED.match(t).group(1) for t in said if ANNOUNCED.match(t))
            if re.search(r"— [IV]+ тур!", text):
                # The winners' dialog: the prize as the broadcast announced it.
                m = s.mark()
                s.type("1000")
                s.key("Return")
                show("prize 1000", s.quiet_for(m, 1.2))
                if tour < TOURS[args.lottery]:
                    s.tab_to(r"^%s\b" % ROMAN[tour - 1])
                    s.tab_to(r"^%s\b" % ROMAN[tour], key="Right", tries=2)
                    m = s.mark()
                    s.key("space")
                    tour += 1
                    show("tour %s" % ROMAN[tour - 1], s.quiet_for(m, 1.2))
            if re.search(r"Игра окончена", " ".join(said)) or any("Итоги игры" in t for t in said):
                break
        # The end: the boxes of the game's end, each read and closed.
        for _ in range(3):
            m = s.mark()
            s.key("Return")
            said = s.quiet_for(m, 1.5)
            show("close", said)
            if not said:
                break


if __name__ == "__main__":
    main()
