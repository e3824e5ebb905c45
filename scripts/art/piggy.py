"""The piggy bank: its body for the bundle, and the eyes, coins, cracks, hammer and shard laid over it."""

from svg import *

PINK = "#f48fb1"
PINK_DARK = "#c2547e"
PINK_LIGHT = "#ffd3e2"


def _coin(x, y, r=11):
    return inked(circle(x, y, r, down(GOLD_LIGHT, GOLD, "#e08e14")), width=3) + circle(
        x, y, r * 0.6, "none", stroke=GOLD_DARK, stroke_width=2)


def _body():
    """A pig seen from the side, 200 x 160, facing left."""
    return group(
        ellipse(100, 150, 70, 8, "#000000", opacity=0.18),
        inked(
            rect(46, 112, 22, 34, lit(PINK_DARK), 8),
            rect(128, 112, 22, 34, lit(PINK_DARK), 8),
            path("M168 78Q196 70 188 52Q184 44 176 52", "none", stroke_width=5),
            ellipse(104, 86, 76, 58, down(PINK_LIGHT, PINK, PINK_DARK, span=(28, 144))),
            path("M70 40L62 10L94 32Z", lit(PINK)),
            path("M118 32L142 8L146 42Z", lit(PINK)),
            rect(60, 114, 22, 34, lit(PINK), 8),
            rect(114, 114, 22, 34, lit(PINK), 8),
            ellipse(34, 88, 20, 24, lit(PINK)),
            width=4),
        rect(82, 30, 40, 9, INK, 4),
        ellipse(28, 84, 4, 6, PINK_DARK),
        ellipse(40, 84, 4, 6, PINK_DARK),
        ellipse(110, 66, 44, 22, WHITE, opacity=0.25),
        path("M64 100Q60 112 70 116", "none", stroke=PINK_DARK, stroke_width=3),
    )


def _eyes():
    return group(circle(62, 64, 9, WHITE, stroke=INK, stroke_width=3), circle(60, 65, 4.5, INK),
                 circle(58, 62, 1.8, WHITE))


def _full():
    coins = "".join(_coin(x, y) for x, y in ((84, 26), (104, 18), (122, 26), (94, 10), (114, 6)))
    return group(coins, at(152, 20, sparkle(12, GOLD)), at(70, 8, sparkle(9, GOLD)),
                 path("M52 62Q62 54 72 62", "none", stroke=INK, stroke_width=4),
                 path("M52 64Q62 72 72 64", "none", stroke=INK, stroke_width=2))


def _crack():
    return line("M10 50L34 40L28 60L52 50L46 74L70 64L90 80", INK, 5) + line(
        "M34 40L30 26M46 74L40 90", INK, 3)


def _hammer():
    return at(64, 64, inked(rect(-6, -10, 12, 62, lit("#a3622c"), 5),
                            rect(-34, -34, 68, 28, down("#f1f7fc", "#93a8bf"), 7),
                            rect(-38, -36, 10, 32, "#93a8bf", 3),
                            width=4),
              turn=-30)


def _shard():
    return inked(path("M4 20L14 2L28 12L22 28Z", lit(PINK)), width=2)


def make():
    save("server/bundles/piggy_default/piggy", 200, 160, _body())
    save("monetization/piggy/eyes", 200, 160, _eyes())
    save("monetization/piggy/full", 200, 160, _full())
    save("monetization/piggy/crack", 100, 100, _crack())
    save("monetization/piggy/hammer", 128, 128, _hammer())
    save("monetization/piggy/shard", 32, 32, _shard())
