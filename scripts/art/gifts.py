"""The wrapped boxes of the gift shop: closed, and with the lid lifted off, for a friend and for a club."""

from svg import *

FRIEND = ("#e2413a", GOLD_LIGHT)
CLUB = ("#2f7fd8", "#fff0b0")


def _bow(ribbon):
    loop = path("M0 0C-16-34-58-36-50-8C-44 8-16 6 0 0Z", lit(ribbon))
    return inked(loop, mirrored(loop), circle(0, -2, 9, lit(ribbon)), width=4)


def _lid(paper, ribbon):
    return inked(rect(-58, -18, 116, 30, lit(paper), 8), rect(-12, -18, 24, 30, lit(ribbon)),
                 width=4) + at(0, -18, _bow(ribbon))


def _box(paper, ribbon, opened):
    body = inked(rect(-50, 8, 100, 66, lit(paper), 8), rect(-12, 8, 24, 66, lit(ribbon)), width=4)
    dots = "".join(circle(x, y, 4, light(paper, 0.45)) for x, y in ((-34, 26), (-28, 56), (30, 30),
                                                                    (34, 60)))
    if not opened:
        return body + dots + at(0, 0, _lid(paper, ribbon))
    glow = circle(0, 4, 40, halo(GOLD_LIGHT, 0.9))
    inside = inked(path("M-50 8L-40-2H40L50 8Z", dark(paper, 0.45)), width=4)
    lid = at(-22, -40, _lid(paper, ribbon), turn=-22, scale=0.72)
    return glow + inside + body + dots + lid + at(30, -44, sparkle(14, GOLD_LIGHT)) + \
        at(-6, -26, sparkle(10, WHITE)) + at(44, -10, sparkle(8, GOLD_LIGHT))


def make():
    for name, (paper, ribbon) in (("friend", FRIEND), ("club", CLUB)):
        save(f"monetization/gifts/box_{name}", 160, 160, at(80, 78, _box(paper, ribbon, False), scale=0.92))
        save(f"monetization/gifts/box_{name}_open", 160, 160, at(80, 78, _box(paper, ribbon, True), scale=0.92))
