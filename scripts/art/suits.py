"""The four suit marks, upright around the origin. Coins and cups are 60 high; the others 120."""

from svg import *

METAL = across(GOLD_DARK, GOLD_LIGHT, GOLD, GOLD_DARK)


def coin(accent=RED):
    petal = path("M0-6Q7-13 0-20Q-7-13 0-6Z", GOLD_LIGHT, stroke=GOLD_DARK, stroke_width=1.1)
    return shared(
        inked(circle(0, 0, 29, down(GOLD_LIGHT, GOLD, "#e08e14"))),
        around(20, circle(0, -25, 1.3, dark(GOLD_DARK, 0.15))),
        circle(0, 0, 21.5, down("#e08e14", GOLD), stroke=dark(GOLD_DARK), stroke_width=1.4),
        around(8, petal), inked(circle(0, 0, 6.5, accent), width=1.4),
        circle(-2, -2, 1.8, WHITE, opacity=0.7))


def cup(accent=RED):
    bowl = "M-22-23H22C23-6 14 4 0 5C-14 4-23-6-22-23Z"
    return shared(
        inked(
            path("M-4 3H4V17Q6 23 16 25V30H-16V25Q-6 23-4 17Z", METAL),
            ellipse(0, 11, 8, 4, accent),
            path(bowl, across(dark(accent, 0.2), light(accent, 0.25), accent, dark(accent, 0.3))),
            path("M-17-5Q-11-13-6-5Q0-14 6-5Q11-13 17-5Q11 5 0 5Q-11 5-17-5Z",
                 METAL,
                 stroke_width=1.3), rect(-25, -29, 50, 8, METAL,
                                         4), rect(-18, 25, 36, 5, METAL, 2.5),
            plain(circle(x, -15, 2, CREAM) for x in (-12, 0, 12))))


def sword(accent=RED):
    return shared(
        inked(
            path("M0-61Q9-48 8.5-36L6 28H-6L-8.5-36Q-9-48 0-61Z", "#cfe6fa"),
            path("M0-58Q7.5-47 7.5-36L5 28H0Z", "#4f8fd8", stroke="none"),
            rect(-4, 31, 8, 22, accent, 2), line("M-4 40L4 38M-4 46L4 44", INK, 1),
            path("M-16 22Q-10 28 0 25Q10 28 16 22Q20 30 11 33Q4 34 0 37Q-4 34-11 33Q-20 30-16 22Z",
                 METAL), circle(0, 55, 5.5, GOLD)))


def club(accent=GREEN):
    leaf = path("M0 0Q1-14 15-18Q17-4 0 0Z", accent, stroke_width=1.6) + line(
        "M1-1L10-12", dark(accent, 0.4), 1)
    wood = across("#8a4c1e", "#d99a4e", "#b06a2c", "#7a4018")
    return shared(
        inked(
            at(6, 6, leaf, scale=0.9), at(-5, 27, leaf, scale=0.85, flip=True),
            path(
                "M0-60C12-60 15-50 13-40L18-37L16-29L11-28C9-5 5 25 5 50Q9 60 0 60Q-9 60-5 50"
                "C-5 30-7 12-9-6L-15-10L-15-18L-11-19C-14-36-18-60 0-60Z", wood),
            line("M-3-51Q-7-44-5-34M4-22Q4-10 2-2M-2 8V20", "#6b3814", 1.3),
            ellipse(4, -42, 2.6, 4, "#6b3814", stroke="none"),
            rect(-6.5, 38, 13, 6, accent, 2, stroke_width=1.5)))
