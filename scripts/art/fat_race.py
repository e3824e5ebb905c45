"""The fat race: Bob the club's mascot (his body, a white shirt to tint in the club's colour, his
rocket), the home button, and the parts of a row's little landscape: sky, ground, hills, a tree, a
flower and two skylines."""

from svg import *

SKIN = "#f6c89a"
SKIN_DARK = "#d99a66"
CHEF = "#fdfdfd"


def _body():
    """Bob seen from the front, 200 x 220: a round cook with a toque, without his shirt."""
    return group(
        ellipse(100, 212, 64, 8, "#000000", opacity=0.18),
        inked(
            rect(62, 178, 28, 32, lit(INK), 10),
            rect(110, 178, 28, 32, lit(INK), 10),
            ellipse(36, 128, 18, 22, lit(SKIN)),
            ellipse(164, 128, 18, 22, lit(SKIN)),
            circle(100, 76, 46, down(SKIN, SKIN_DARK, span=(30, 122))),
            path("M62 42Q58 6 86 14Q100 -2 116 14Q144 6 138 42Z", down(WHITE, "#dfe4ea")),
            rect(62, 36, 76, 14, down(WHITE, "#d3d9e0"), 6),
            width=4),
        circle(84, 72, 6, INK),
        circle(116, 72, 6, INK),
        circle(82, 70, 2, WHITE),
        circle(114, 70, 2, WHITE),
        ellipse(70, 92, 9, 6, "#f08a7e", opacity=0.6),
        ellipse(130, 92, 9, 6, "#f08a7e", opacity=0.6),
        path("M84 96Q100 112 116 96", "none", stroke=INK, stroke_width=4),
        ellipse(100, 54, 30, 10, WHITE, opacity=0.3),
    )


def _shirt(colour=WHITE):
    """The shirt alone, white, 200 x 220, to be tinted."""
    return inked(
        path("M50 118Q52 104 70 104L130 104Q148 104 150 118L156 184Q100 200 44 184Z", colour),
        path("M82 104L100 126L118 104", "none", stroke_width=3),
        width=4) + plain(ellipse(82, 140, 20, 12, WHITE, opacity=0.5))


def _rocket():
    """A rocket strapped to his back, 120 x 160, its nozzle at the bottom."""
    return group(
        inked(
            path("M60 6Q92 36 88 104L32 104Q28 36 60 6Z", down("#f1f7fc", "#93a8bf")),
            path("M32 80L12 116L34 108Z", lit(RED)),
            path("M88 80L108 116L86 108Z", lit(RED)),
            rect(40, 104, 40, 14, lit("#6d7b8a"), 4),
            circle(60, 52, 12, down("#9fd8ff", BLUE)),
            width=4),
        path("M44 122Q60 160 76 122Z", down(GOLD_LIGHT, "#ff7a1a")),
    )


def _flame():
    return plain(circle(16, 16, 14, radial((0, "#fff4b0", 1), (0.5, "#ff9a1a", 0.9), (1, "#ff5a1a", 0))))


def _home_button():
    """The home button, 200 x 200: Bob's face over a green track."""
    return group(
        circle(100, 100, 92, radial("#ffe9a8", GOLD, cx=0.5, cy=0.4, r=0.6),
               stroke=INK, stroke_width=5),
        inked(rect(20, 136, 160, 30, down("#7ccf6b", "#3f8f3a"), 14), width=4),
        line("M36 151L164 151", WHITE, 4, stroke_dasharray="12 10"),
        at(40, 4, _body(), _shirt(lit(RED)), scale=0.6),
    )


def _sky():
    return rect(0, 0, 64, 64, down("#9fdcff", "#e4f6ff"))


def _fade():
    """White at the top, clear at the bottom: the sky's top colour over its bottom one."""
    return rect(0, 0, 16, 64, down((0, WHITE, 1), (1, WHITE, 0)))


def _ground():
    return plain(rect(0, 0, 64, 24, down("#79c45a", "#4c9a3c")), rect(0, 0, 64, 4, "#a5e07d"))


def _hills():
    return plain(path("M0 60Q40 10 90 44Q130 14 180 50L180 60Z", down("#b6e39a", "#7cc16a")))


def _tree():
    return group(inked(rect(18, 40, 10, 24, lit(WALNUT), 3), circle(23, 26, 20, lit(GREEN)),
                       width=3))


def _flower():
    petals = around(5, circle(0, -8, 6, "#ffd1e8", stroke=INK, stroke_width=2))
    return at(16, 16, petals, circle(0, 0, 5, GOLD, stroke=INK, stroke_width=2))


def _city(heights, colour):
    x, parts = 0, []
    for height in heights:
        parts.append(rect(x, 60 - height, 22, height, colour))
        x += 24
    return plain(*parts)


def make():
    save("club_wars/fat_race/bob", 200, 220, _body())
    save("club_wars/fat_race/bob_shirt", 200, 220, _shirt())
    save("club_wars/fat_race/rocket", 120, 160, _rocket())
    save("club_wars/fat_race/flame", 32, 32, _flame())
    save("club_wars/fat_race/home_button", 200, 200, _home_button())
    save("club_wars/fat_race/sky_fade", 16, 64, _fade())
    save("server/bundles/skin_default_fatrace/sky", 64, 64, _sky())
    save("server/bundles/skin_default_fatrace/ground", 64, 24, _ground())
    save("server/bundles/skin_default_fatrace/hills", 180, 60, _hills())
    save("server/bundles/skin_default_fatrace/tree", 46, 64, _tree())
    save("server/bundles/skin_default_fatrace/flower", 32, 32, _flower())
    save("server/bundles/skin_default_fatrace/city_a", 140, 60, _city((30, 46, 22, 54, 36, 40),
                                                                      "#c9d6e8"))
    save("server/bundles/skin_default_fatrace/city_b", 140, 60, _city((40, 26, 50, 30, 44, 20),
                                                                      "#b4c3da"))
