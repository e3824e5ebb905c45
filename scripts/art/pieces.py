"""What the kit's pieces are made of: frames, buttons, bars, plain shapes and effects."""

from svg import *

BUTTONS = {
    "green": "#3db54a",
    "gold": "#f7ab1e",
    "red": "#dd4438",
    "blue": "#2f86dc",
    "wood": "#96602f",
    "grey": "#9c968c"
}
PAPER_EDGE = "#e3cb9c"


def _button(colour, width, height, r):
    """A raised face over a darker lip 7 high."""
    return group(
        rect(1, 5, width - 2, height - 5, "#000000", r + 1, opacity=0.22),
        rect(1.5,
             1.5,
             width - 3,
             height - 6,
             dark(colour, 0.32),
             r,
             stroke=dark(colour, 0.6),
             stroke_width=2.5),
        rect(3, 3, width - 6, height - 16, down(light(colour, 0.28), colour, dark(colour, 0.07)),
             r - 2),
        rect(4.5,
             4.5,
             width - 9,
             height - 19,
             r=r - 3,
             stroke=down((0, WHITE, 0.6), (0.5, WHITE, 0.05), (1, WHITE, 0.12)),
             stroke_width=2))


def _frames():
    save("ui/kit/popup",
         240,
         240,
         shadow(18, 26, 204, 198, 40, 16, 0.5),
         rect(14, 12, 212, 208, "#80502a", 42, stroke="#34190c", stroke_width=3),
         rect(18, 16, 204, 200, r=38, stroke="#a9743f", stroke_width=3),
         rect(27, 25, 186, 182, CREAM, 30, stroke=GOLD, stroke_width=4),
         rect(31, 29, 178, 174, r=26, stroke="#f3e2bb", stroke_width=4),
         border=72)
    tail = path("M-142 30H-90V96H-142L-124 63Z", "#9c2420", stroke="#58120f",
                stroke_width=3) + path("M-112 82L-90 96V82Z", "#58120f")
    save("ui/kit/ribbon",
         290,
         100,
         at(145, 0, mirrored(tail)),
         rect(32, 3, 226, 80, down("#ec5444", "#c42e28"), 14, stroke="#58120f", stroke_width=3),
         rect(39, 10, 212, 66, r=9, stroke=GOLD_LIGHT, stroke_width=2, opacity=0.8),
         border=(64, 0, 64, 0))
    save("ui/kit/paper",
         96,
         96,
         rect(1, 5, 94, 91, "#000000", 24, opacity=0.2),
         rect(1, 1, 94, 91, PAPER_EDGE, 24),
         rect(1, 1, 94, 86, CREAM, 24),
         border=32)
    for name, fill, edge in (("row", "#fffdf6", PAPER_EDGE), ("row_gold", "#ffefb0", "#e8a622")):
        save(f"ui/kit/{name}",
             96,
             96,
             rect(1, 1, 94, 94, edge, 22),
             rect(3, 3, 90, 86, fill, 20),
             border=30)
    save("ui/kit/well",
         96,
         96,
         rect(0, 0, 96, 96, "#dcc394", 22),
         rect(0, 4, 96, 92, "#f1e1bb", 22),
         border=30)
    save("ui/kit/glass",
         96,
         96,
         rect(1,
              1,
              94,
              94,
              "#04180f",
              24,
              fill_opacity=0.5,
              stroke=WHITE,
              stroke_opacity=0.14,
              stroke_width=2),
         border=30)
    # A message laid over the screen: a dark band with no rim nor lip, so that it reads as words
    # and never as something to tap.
    save("ui/kit/toast", 96, 96, rect(0, 0, 96, 96, "#0a0f0c", 34, fill_opacity=0.86), border=36)
    save("ui/kit/field",
         96,
         72,
         rect(1.5, 1.5, 93, 69, "#eadfc6", 18, stroke="#c2a46e", stroke_width=3),
         rect(3, 7, 90, 62, WHITE, 16),
         border=26)
    save("ui/kit/chip",
         96,
         56,
         rect(1.5,
              1.5,
              93,
              53,
              "#24120a",
              26.5,
              fill_opacity=0.85,
              stroke="#c9954a",
              stroke_width=2.5),
         border=(28, 0, 28, 0))
    save("ui/kit/bar",
         64,
         128,
         rect(0, 114, 64, 14, down((0, "#000000", 0.4), (1, "#000000", 0))),
         rect(0, 0, 64, 112, down("#4e2b16", "#7a4826")),
         rect(0, 106, 64, 3, "#34190c"),
         rect(0, 109, 64, 5, down(GOLD_LIGHT, GOLD_DARK)),
         border=(8, 8, 8, 26))
    save("ui/kit/footer",
         64,
         128,
         rect(0, 0, 64, 14, down((0, "#000000", 0), (1, "#000000", 0.4))),
         rect(0, 16, 64, 112, down("#7a4826", "#40220f")),
         rect(0, 19, 64, 3, "#34190c"),
         rect(0, 14, 64, 5, down(GOLD_LIGHT, GOLD_DARK)),
         border=(8, 26, 8, 8))
    save("ui/kit/tile",
         120,
         120,
         rect(1, 1, 118, 118, "#d9962a", 24),
         rect(4, 4, 112, 108, down("#fffbe8", "#ffe49a"), 21),
         border=32)
    save("ui/kit/balloon_tail", 36, 22, path("M0 0H36L21 19Q18 23 15 19Z", PAPER_EDGE),
         path("M3 0H33L18 15Z", CREAM))
    save("ui/kit/avatar_ring", 128, 128, circle(64, 64, 58.5, stroke="#4a2610", stroke_width=10),
         circle(64, 64, 58.5, stroke=down(GOLD_LIGHT, GOLD, GOLD_DARK), stroke_width=6))


def _controls():
    for name, colour in BUTTONS.items():
        save(f"ui/kit/button_{name}", 96, 88, _button(colour, 96, 88, 26), border=(30, 28, 30, 34))
        save(f"ui/kit/fill_{name}",
             48,
             28,
             rect(0, 0, 48, 28, lit(colour), 14),
             rect(8, 4, 32, 7, WHITE, 3.5, opacity=0.35),
             border=(14, 0, 14, 0))
        save(f"ui/kit/tag_{name}",
             48,
             40,
             rect(1, 1, 46, 38, lit(colour), 12, stroke=dark(colour, 0.45), stroke_width=2),
             border=(14, 0, 14, 0))
    green = BUTTONS["green"]
    save("ui/kit/plus", 48, 48, circle(24, 24, 22, lit(green), stroke=dark(green, 0.5),
                                       stroke_width=2), line("M13 24H35M24 13V35", WHITE, 6.5))
    save("ui/kit/tabs",
         96,
         84,
         rect(0, 0, 96, 84, "#2a140a", 30),
         rect(2, 5, 92, 77, "#54321c", 28),
         border=32)
    save("ui/kit/track",
         56,
         36,
         rect(0, 0, 56, 36, "#34190c", 18),
         rect(2, 4, 52, 30, "#5c3820", 15),
         border=(18, 0, 18, 0))
    for name, colour in (("off", "#b5a383"), ("on", BUTTONS["green"])):
        save(f"ui/kit/switch_{name}", 108, 60, rect(0, 0, 108, 60, dark(colour, 0.3), 30),
             rect(2, 5, 104, 53, colour, 26.5))
    save("ui/kit/knob", 56, 56, circle(28, 30, 25.5, "#000000", opacity=0.28),
         circle(28, 27, 24, down(WHITE, "#f1dfb6"), stroke="#a9854c", stroke_width=2))
    save("ui/kit/badge",
         48,
         40,
         rect(1.5, 1.5, 45, 37, lit("#ec3c30"), 18.5, stroke=WHITE, stroke_width=3),
         border=(20, 0, 20, 0))
    save(
        "ui/kit/spinner", 96, 96,
        at(48, 48, (at(0,
                       0,
                       circle(0, -36, 5 + index * 0.5, WHITE, opacity=0.15 + 0.85 * index / 9),
                       turn=36 * index) for index in range(10))))


def _shapes():
    """White, to be tinted."""
    save("ui/shapes/empty", 8, 8)
    save("ui/shapes/circle", 128, 128, circle(64, 64, 64, WHITE))
    save("ui/shapes/ring", 128, 128, circle(64, 64, 58, stroke=WHITE, stroke_width=11))
    for name, r in (("rounded_small", 10), ("rounded", 22)):
        save(f"ui/shapes/{name}",
             2 * r + 8,
             2 * r + 8,
             rect(0, 0, 2 * r + 8, 2 * r + 8, WHITE, r),
             border=r + 2)
    save("ui/shapes/outline",
         56,
         56,
         rect(2.5, 2.5, 51, 51, r=20, stroke=WHITE, stroke_width=5),
         border=26)
    save("ui/shapes/shadow", 128, 128, shadow(20, 20, 88, 88, 24, 18, 0.5), border=56)
    save("ui/shapes/fade", 16, 128, rect(0, 0, 16, 128, down((0, WHITE, 0), (1, WHITE, 1))))
    save("ui/effects/glow", 128, 128, circle(128, 128, 128, halo(WHITE)), view=(256, 256),
         resolution=0.5)
    fading = radial((0, WHITE, 0.9), (1, WHITE, 0),
                    cx=0,
                    cy=0,
                    r=256,
                    gradientUnits="userSpaceOnUse")
    save("ui/effects/rays", 512, 512, at(256, 256, around(14, path("M0 0L-30-256H30Z", fading))))
    save("ui/effects/sparkle", 64, 64, circle(32, 32, 24, halo(WHITE, 0.7)),
         at(32, 32, sparkle(31)))
    save("ui/effects/confetti", 20, 30,
         path("M2 3Q10-1 18 3Q14 15 18 27Q10 31 2 27Q6 15 2 3Z", WHITE))
    save("ui/effects/shine", 96, 128,
         path("M40 0H96L56 128H0Z", across((0, WHITE, 0), (0.5, WHITE, 0.7), (1, WHITE, 0))))


def make():
    _frames()
    _controls()
    _shapes()
