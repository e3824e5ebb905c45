"""The food truck's street: the parallax behind it (two skylines, two rows of hills, a tree, the
falling snow) and the fair at its foot (the ground, the bunting and the two fat cooks who wave from
it), each in its usual look and its winter one."""

from svg import *

SNOW, SNOW_SHADE = "#f4f8fc", "#c9d8e6"
SKIN, SKIN_DARK = "#f6c89a", "#d99a66"


def _skyline(heights, colour, height, windows=None, caps=False):
    """Blocks of a town side by side, 360 wide, with lit windows and snow on the roofs if asked."""
    x, parts = 0, []
    width = 360 / len(heights)
    for tall in heights:
        top = height - tall
        parts.append(rect(x + 2, top, width - 4, tall, colour, 3))
        if windows:
            for row in range(int(top) + 10, height - 14, 18):
                for column in (x + 10, x + width - 20):
                    parts.append(rect(column, row, 8, 10, windows, 2))
        if caps:
            parts.append(rect(x, top - 3, width, 8, SNOW, 4))
        x += width
    return plain(*parts)


def _hills(colour, shade, ridge):
    return plain(path(ridge + "L360 120L0 120Z", down(colour, shade)))


FAR_RIDGE = "M0 58Q60 12 130 40Q200 4 270 36Q320 16 360 30"
NEAR_RIDGE = "M0 40Q90 0 180 34Q260 60 360 18"


def _tree(winter):
    crown = SNOW if winter else GREEN
    return group(
        inked(rect(26, 62, 12, 26, lit(WALNUT), 3),
              path("M32 4L58 64L6 64Z", down(light(crown, 0.1), dark(crown, 0.15))),
              width=3))


def _snow():
    flakes = [(18, 30, 3), (70, 90, 2), (120, 40, 4), (180, 120, 3), (240, 60, 2), (300, 20, 3),
              (340, 100, 4), (40, 170, 2), (100, 220, 3), (160, 190, 4), (220, 250, 2),
              (280, 200, 3), (330, 280, 2), (60, 300, 4), (140, 330, 2), (210, 310, 3),
              (300, 340, 3)]
    return plain(*(circle(x, y, r, WHITE, opacity=0.85) for x, y, r in flakes))


def _ground(winter):
    top, bottom = (SNOW, SNOW_SHADE) if winter else ("#8fd16a", "#4c9a3c")
    stones = "#dfe6ee" if winter else "#d9b98a"
    return plain(
        rect(0, 0, 360, 80, down(top, bottom)),
        path("M120 80Q150 30 180 20Q210 30 240 80Z", stones),
        rect(0, 0, 360, 5, WHITE if winter else "#b8ec8c", opacity=0.8))


def _bunting(colours):
    flags = [line("M0 10Q180 40 360 10", INK, 3)]
    for index in range(9):
        x = 10 + index * 40
        sag = 10 + 30 * (1 - ((x - 180) / 180) ** 2) * 0.66
        flags.append(
            inked(path(f"M{x} {sag:.1f}L{x + 28} {sag:.1f}L{x + 14} {sag + 30:.1f}Z",
                       lit(colours[index % len(colours)])),
                  width=2))
    return group(*flags)


def _body(winter):
    """The belly and shoulders, 120 x 100: a striped apron, or a red winter jumper."""
    if winter:
        cloth = inked(path("M10 100Q4 30 60 20Q116 30 110 100Z", down("#e0453b", "#a82a24")),
                      width=4)
        trim = plain(rect(14, 84, 92, 12, WHITE, 5), rect(52, 26, 16, 10, WHITE, 4))
        return group(cloth, trim)
    cloth = inked(path("M10 100Q4 30 60 20Q116 30 110 100Z", down(WHITE, "#dfe4ea")), width=4)
    stripes = plain(*(rect(20 + 18 * i, 44, 8, 52, "#d63a32", 3, opacity=0.75) for i in range(5)))
    return group(cloth, clipped(path("M10 100Q4 30 60 20Q116 30 110 100Z"), stripes),
                 inked(path("M10 100Q4 30 60 20Q116 30 110 100Z"), width=4))


def _head(winter):
    """A round face, 80 x 90, under a cook's toque, or a red winter cap."""
    face = group(
        inked(circle(40, 54, 32, down(SKIN, SKIN_DARK, span=(22, 86))), width=4),
        circle(29, 52, 4, INK), circle(51, 52, 4, INK),
        ellipse(22, 66, 6, 4, "#f08a7e", opacity=0.6), ellipse(58, 66, 6, 4, "#f08a7e", opacity=0.6),
        path("M30 70Q40 80 50 70", "none", stroke=INK, stroke_width=3))
    if winter:
        cap = group(inked(path("M10 34Q40 -6 72 20L66 34Z", down("#e0453b", "#a82a24")), width=3),
                    inked(circle(74, 20, 7, WHITE), width=2), plain(rect(8, 28, 64, 10, WHITE, 5)))
    else:
        cap = inked(path("M14 32Q10 4 30 10Q40 -2 52 10Q72 4 66 32Z", down(WHITE, "#dfe4ea")),
                    rect(14, 26, 52, 10, down(WHITE, "#d3d9e0"), 4), width=3)
    return group(face, cap)


def _hands(winter):
    """Both hands raised in a wave, 140 x 60: bare, or in green mittens."""
    paint = down("#3f9e55", "#23703a") if winter else down(SKIN, SKIN_DARK)
    hand = inked(ellipse(0, 0, 14, 16, paint), width=3)
    return group(at(18, 30, hand, turn=-20), at(122, 30, hand, turn=20))


def _eyebrows():
    return group(line("M4 8Q12 0 20 6", INK, 3), line("M36 6Q44 0 52 8", INK, 3))


def make():
    save("food_truck/fill", 8, 8, rect(0, 0, 8, 8, WHITE))
    save("food_truck/city_far", 360, 120,
         _skyline((54, 80, 40, 96, 62, 74, 46, 88), "#b7c6dc", 120))
    save("food_truck/city_far_xmas", 360, 120,
         _skyline((54, 80, 40, 96, 62, 74, 46, 88), "#8fa3c4", 120, caps=True))
    save("food_truck/city_near", 360, 140,
         _skyline((70, 104, 84, 120, 64, 96), "#e0b283", 140, windows="#fff1c4"))
    save("food_truck/city_near_xmas", 360, 140,
         _skyline((70, 104, 84, 120, 64, 96), "#6e5a8a", 140, windows="#ffd75e", caps=True))
    save("food_truck/hills_far", 360, 120, _hills("#a9dc8c", "#7cc16a", FAR_RIDGE))
    save("food_truck/hills_far_xmas", 360, 120, _hills("#eef4fa", "#c9d8e6", FAR_RIDGE))
    save("food_truck/hills_near", 360, 120, _hills("#6fbf57", "#3f8f3a", NEAR_RIDGE))
    save("food_truck/hills_near_xmas", 360, 120, _hills(WHITE, "#b8cadc", NEAR_RIDGE))
    save("food_truck/tree", 64, 90, _tree(False))
    save("food_truck/tree_xmas", 64, 90, _tree(True))
    save("food_truck/snow", 360, 360, _snow())
    save("food_truck/fair_bottom", 360, 80, _ground(False))
    save("food_truck/fair_bottom_xmas", 360, 80, _ground(True))
    save("food_truck/flag", 360, 60, _bunting((RED, GOLD, BLUE, GREEN, PURPLE)))
    save("food_truck/flag_xmas", 360, 60, _bunting((RED, WHITE, GREEN)))
    save("food_truck/cook_body", 120, 100, _body(False))
    save("food_truck/cook_body_xmas", 120, 100, _body(True))
    save("food_truck/cook_head", 80, 90, _head(False))
    save("food_truck/cook_head_xmas", 80, 90, _head(True))
    save("food_truck/cook_hands", 140, 60, _hands(False))
    save("food_truck/cook_hands_xmas", 140, 60, _hands(True))
    save("food_truck/cook_eyebrows", 56, 12, _eyebrows())
