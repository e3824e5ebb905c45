"""The all-you-can-win climb: a beanstalk up to the clouds, its leaves, the castle on top, and the
button of the event at home."""

from svg import *

LEAF = "#58b947"
LEAF_DARK = "#2d7a2a"
LEAF_LIGHT = "#a6e07a"
STALK = "#4c9a37"
STALK_DARK = "#2a6a22"
WITHERED = "#a5764a"
CLOUD = "#fdfbf4"
CLOUD_SHADE = "#d9e4ee"
STONE = "#e7d8bd"
STONE_DARK = "#b39a72"
ROOF = "#c0453a"


def _leaf(fill, dark, vein):
    """A broad leaf on its stem, 240 x 120, pointing right from its foot at the left."""
    return group(
        ellipse(126, 108, 96, 8, "#000000", opacity=0.16),
        inked(
            line("M4 70Q20 66 36 62", dark, 8),
            path("M30 62Q70 4 150 14Q212 22 236 58Q196 102 128 104Q60 106 30 62Z",
                 down(light(fill, 0.25), fill, dark, span=(10, 106))),
            width=4),
        line("M34 62Q120 54 226 58", vein, 4),
        "".join(line(f"M{x} {58 - (x - 40) // 30}Q{x + 24} {34 - (x // 40)} {x + 40} {28 + x // 30}",
                     vein, 3) for x in (60, 100, 140)),
        "".join(line(f"M{x} 60Q{x + 22} {82 + x // 40} {x + 38} {90 - x // 50}", vein, 3)
                for x in (60, 100, 140)),
        ellipse(120, 34, 52, 12, WHITE, opacity=0.22),
    )


def _stalk():
    """One block of the stalk, 120 x 320, which stacks without a seam."""
    return group(
        tube("M60 0C96 80 24 160 60 240C78 280 64 300 60 320", STALK, 34, edge=STALK_DARK,
             edge_width=4),
        line("M56 10C86 84 20 164 54 240", LEAF_LIGHT, 6, opacity=0.6),
        tube("M52 120Q18 100 14 72Q30 86 46 96", LEAF, 6, edge=STALK_DARK, edge_width=2),
        tube("M70 236Q104 216 108 190Q94 206 76 214", LEAF, 6, edge=STALK_DARK, edge_width=2),
    )


def _cloud(width, height):
    rx = width / 2
    puffs = [(0.2, 0.62, 0.22), (0.42, 0.45, 0.3), (0.66, 0.5, 0.26), (0.84, 0.64, 0.18),
             (0.5, 0.7, 0.34)]
    return group(
        ellipse(rx, height * 0.86, rx * 0.9, height * 0.1, CLOUD_SHADE, opacity=0.8),
        inked(*(circle(width * x, height * y, width * r * 0.5,
                       down(WHITE, CLOUD, CLOUD_SHADE)) for x, y, r in puffs),
              width=3, ink="#b8c7d6"),
        plain(*(circle(width * x, height * y, width * r * 0.46, CLOUD) for x, y, r in puffs)),
        ellipse(width * 0.42, height * 0.34, width * 0.12, height * 0.06, WHITE, opacity=0.9),
    )


def _sky_block():
    """A stretch of sky behind the stalk, 720 x 440: a few wisps of cloud to either side."""
    return group(
        at(24, 60, _cloud(170, 80), scale=1),
        at(520, 250, _cloud(190, 90)),
        at(90, 330, sparkle(8, WHITE)), at(620, 90, sparkle(10, WHITE)),
        opacity=0.55,
    )


def _castle():
    """The castle above the clouds, 320 x 300."""
    def tower(x, w, top):
        return group(
            rect(x, top, w, 250 - top, lit(STONE)),
            path(f"M{x - 8} {top}L{x + w / 2} {top - 56}L{x + w + 8} {top}Z", lit(ROOF)),
            rect(x + w / 2 - 9, top + 30, 18, 26, INK, 9),
        )

    return group(
        inked(tower(34, 64, 96), tower(222, 64, 96), tower(112, 96, 52),
              rect(80, 140, 160, 110, lit(STONE)),
              path("M136 250L136 196Q160 172 184 196L184 250Z", lit(WALNUT)),
              "".join(rect(86 + 26 * i, 128, 16, 16, lit(STONE)) for i in range(6)),
              width=4),
        line("M160 -4L160 -40", INK, 4),
        path("M160 -40L196 -30L160 -20Z", GOLD, stroke=INK, stroke_width=3),
        at(0, 200, _cloud(320, 110)),
        at(262, 30, sparkle(14, GOLD)), at(50, 40, sparkle(10, GOLD)),
    )


def _marker():
    """The player's pin, 80 x 100."""
    return group(
        ellipse(40, 94, 20, 5, "#000000", opacity=0.25),
        inked(path("M40 92Q8 54 8 36A32 32 0 0 1 72 36Q72 54 40 92Z",
                   down(GOLD_LIGHT, GOLD, GOLD_DARK)), width=4),
        circle(40, 36, 18, CREAM, stroke=INK, stroke_width=3),
        at(40, 36, star(5, 12, 5, RED, stroke=INK, stroke_width=2)),
    )


def _button():
    """The event's button at home, 160 x 160: a beanstalk climbing into a cloud."""
    return group(
        circle(80, 84, 72, down("#bfe6ff", "#7cc3f0"), stroke=INK, stroke_width=4),
        clipped(circle(80, 84, 70),
                at(22, 96, _cloud(116, 60)),
                tube("M72 160C96 130 52 104 80 74C96 56 78 40 84 20", STALK, 16, edge=STALK_DARK,
                     edge_width=3),
                at(84, 104, _leaf(LEAF, LEAF_DARK, LEAF_LIGHT), scale=0.22, turn=-20),
                at(78, 72, _leaf(LEAF, LEAF_DARK, LEAF_LIGHT), scale=0.2, flip=True, turn=20),
                at(70, 6, _cloud(80, 44))),
        at(124, 30, sparkle(12, GOLD)),
    )


def make():
    save("events/aycw/leaf_idle", 240, 120, _leaf(LEAF, LEAF_DARK, LEAF_LIGHT))
    save("events/aycw/leaf_success", 240, 120, _leaf("#e4c640", "#9a7a12", GOLD_LIGHT))
    save("events/aycw/leaf_failure", 240, 120, _leaf(WITHERED, "#6c4426", "#d1ab7e"))
    save("events/aycw/leaf_insurance", 240, 120, _leaf("#3fa3c9", "#1f5e86", "#a6dff2"))
    save("events/aycw/stalk", 120, 320, _stalk())
    save("events/aycw/clouds", 720, 240, at(0, 20, _cloud(380, 200)), at(300, 0, _cloud(420, 230)))
    save("events/aycw/sky_block", 720, 440, _sky_block())
    save("events/aycw/castle", 320, 320, at(0, 44, _castle()))
    save("events/aycw/marker", 80, 100, _marker())
    save("server/bundles/aycw/home_button", 160, 160, _button())
