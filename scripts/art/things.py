"""Coloured pictures of things, 128 x 128 around the origin, and the default avatars."""

import cards
import figures
import suits
from numerals import numeral
from svg import *

SHINY = down(GOLD_LIGHT, GOLD, "#e08e14")
STEEL = down("#f1f7fc", "#93a8bf")


def bold(*children):
    return inked(*children, width=4)


def _coin():
    return shared(
        bold(circle(0, 4, 52, GOLD_DARK)), circle(0, -2, 52, SHINY, stroke=INK, stroke_width=4),
        circle(0, -2, 39, down("#e08e14", GOLD), stroke=GOLD_DARK, stroke_width=3),
        at(0, -2, around(8, path("M0-9Q12-21 0-34Q-12-21 0-9Z", "#fff0b0")),
           circle(0, 0, 6, "#fff0b0")), line("M-41-20Q-34-38-16-44", WHITE, 4, opacity=0.8))


def _coin_stack(x, y, count):
    flat = shared(
        inked(path("M-25 0V9C-25 23 25 23 25 9V0Z", suits.METAL),
              ellipse(0, 0, 25, 10.5, GOLD_LIGHT),
              width=3), ellipse(0, 0, 16, 6, GOLD))
    return "".join(at(x + index % 2 * 2, y - 11 * index, flat) for index in range(count))


def _token():
    return group(
        bold(circle(0, 4, 52, "#1a4a94"), circle(0, -2, 52, lit("#2f86ec"))),
        at(0, -2, around(8, rect(-8, -49, 16, 13, WHITE, 2)),
           circle(0, 0, 31, lit("#1f5cb8"), stroke=WHITE, stroke_width=3),
           star(5, 21, 10, WHITE, stroke=WHITE, stroke_width=2)))


def _star(colour):
    return at(
        0, 5, star(5, 56, 31, dark(colour, 0.6), stroke=dark(colour, 0.6), stroke_width=12),
        star(5,
             55,
             30,
             down(light(colour, 0.5), colour, dark(colour, 0.12)),
             stroke=colour,
             stroke_width=4), line("M-3-38L-11-22L-32-16", WHITE, 4, opacity=0.6))


def _medal(colour, place=None):
    """With its place on it, or a star: a medal that counts wins stands beside a number."""
    mark = (at(0, 18, numeral(place, WHITE), scale=1.2) if place else at(
        0, 18, star(5, 17, 7, WHITE, stroke=dark(colour, 0.3), stroke_width=2.5)))
    return group(
        bold(mirrored(path("M-36-58H-12L12-14H-12Z", RED)), circle(0, 18, 40, lit(colour))),
        circle(0, 18, 30, dark(colour, 0.12)), mark)


def _chest(opened):
    wood = lit("#a3622c")
    lid = (path("M-46-6L-52-48Q0-60 52-48L46-6Z", "#5c3016") + _coin_stack(-20, -8, 2) +
           _coin_stack(20, -8, 3)
           if opened else path("M-52 0V-14Q-52-44-26-44H26Q52-44 52-14V0Z", wood) +
           mirrored(rect(24, -44, 14, 44, SHINY)))
    return bold(lid, rect(-52, 0, 104, 50, wood, 7), mirrored(rect(24, 0, 14, 50, SHINY)),
                rect(-55, -5, 110, 12, SHINY, 5), rect(-12, -9, 24, 30, SHINY, 7),
                line("M0 3V10", INK, 5))


def _card(picture, x=0, turn=0, scale=0.33):
    return at(x,
              0,
              at(-100, -160, picture, rect(0, 0, 200, 320, r=18, stroke=INK, stroke_width=10)),
              turn=turn,
              scale=scale)


def _emblem_card(*emblem, paper=CREAM):
    return rect(0, 0, 200, 320, paper, 18) + at(100, 160, *emblem)


def _broom():
    return at(0,
              0,
              bold(rect(-5, -70, 10, 76, lit("#b06a2c"), 5),
                   path("M-12 4H12Q30 30 32 58Q0 68-32 58Q-30 30-12 4Z", SHINY),
                   rect(-16, 2, 32, 13, RED, 5)),
              line("M-16 56L-9 28M0 58V28M16 56L9 28", GOLD_DARK, 3),
              turn=35,
              scale=0.95) + at(38, 34, sparkle(14, GOLD)) + at(-30, -30, sparkle(11, GOLD))


def _things():
    back, seven = cards.back(cards.CLASSIC), at(0, 0, numeral(7, RED), scale=5.5)
    return {
        "coin":
        _coin(),
        "coins":
        _coin_stack(-2, 8, 6) + _coin_stack(-32, 34, 4) + _coin_stack(32, 26, 3) +
        at(18, 34, _coin(), scale=0.46),
        "coin_bag":
        bold(
            path("M-16-28L-28-52Q-12-58 0-50Q12-58 28-52L16-28C66 0 62 56 0 56C-62 56-66 0-16-28Z",
                 lit("#b8763a")), rect(-21, -34, 42, 11, RED, 5)) + at(0, 18, _coin(), scale=0.48),
        "token":
        _token(),
        "tokens":
        at(-22, -16, _token(), scale=0.68) + at(24, -6, _token(), scale=0.68) +
        at(-4, 22, _token(), scale=0.68),
        "xp":
        _star("#3fa4f5"),
        "star":
        _star(GOLD),
        "gem":
        bold(path("M-30-40H30L55-10L0 52L-55-10Z", lit("#c04ee8"))) +
        path("M-28-38H28L20-10H-20Z", WHITE, opacity=0.4) +
        path("M20-10H52L0 49Z", INK, opacity=0.2) +
        line("M-52-10H52M-20-10L0 48L20-10", WHITE, 2, opacity=0.6),
        "ticket":
        at(0,
           0,
           bold(
               path("M-54-32H54V-11A11 11 0 0 0 54 11V32H-54V11A11 11 0 0 0-54-11Z",
                    lit("#ec5444"))),
           rect(-35, -22, 70, 44, r=5, stroke=GOLD_LIGHT, stroke_width=3),
           star(5, 16, 7.5, GOLD_LIGHT),
           turn=-16),
        "trophy":
        mirrored(tube("M30-38H50Q52-2 20 2", GOLD, 7, edge_width=4)) +
        bold(path("M-7 12H7L12 38H-12Z", suits.METAL),
             path("M-34-52H34C38-4 20 16 0 18C-20 16-38-4-34-52Z", suits.METAL),
             rect(-30, 36, 60, 20, lit(WALNUT), 5)) + at(0, -20, star(5, 17, 8, "#fffbe0")),
        "crown":
        at(0, 62, figures.crown(RED), scale=2.1),
        "lock":
        tube("M-22-6V-24C-22-58 22-58 22-24V-6", "#c3d0de", 11, edge_width=4) +
        bold(rect(-41, -12, 82, 66, SHINY, 14)) + circle(0, 14, 9, INK) + line("M0 16V34", INK, 8),
        "clock":
        bold(rect(-12, -58, 24, 14, SHINY, 4), circle(0, 6, 50, SHINY), circle(0, 6, 38, CREAM)) +
        line("M0-19V6L17 16", INK, 6) + circle(0, 6, 6, RED),
        "hint":
        bold(
            rect(-16, 26, 32, 28, STEEL, 9),
            path("M-17 30C-17 10-38 6-38-18C-38-68 38-68 38-18C38 6 17 10 17 30Z",
                 down("#fffbd0", GOLD))) + line("M-24-20Q-23-37-8-41", WHITE, 5) +
        line("M0 26V2M-10-8L0 2L10-8", GOLD_DARK, 4),
        "gift":
        bold(mirrored(path("M0-26C10-66 58-38 0-26Z", SHINY)), rect(-42, -6, 84, 60, lit(RED), 7),
             rect(-50, -26, 100, 24, lit("#ec5444"), 7), rect(-10, -26, 20, 80, SHINY)),
        "chest":
        _chest(False),
        "chest_open":
        _chest(True),
        "shield":
        bold(path("M0-56Q22-42 46-42C50 12 32 42 0 58C-32 42-50 12-46-42Q-22-42 0-56Z", SHINY)) +
        path("M0-44Q18-33 36-32C37 8 24 32 0 46C-24 32-37 8-36-32Q-18-33 0-44Z", lit(BLUE)) +
        star(5, 22, 10, GOLD_LIGHT),
        "promotion":
        bold(circle(0, 0, 54, SHINY)) + circle(0, 0, 42, lit(GREEN)) +
        tube("M-22-2L0-24L22-2", GOLD_LIGHT, 13, edge_width=4) +
        tube("M-22 22L0 0L22 22", GOLD_LIGHT, 13, edge_width=4),
        "shop":
        bold(rect(-44, -14, 88, 66, CREAM, 5), rect(8, 14, 24, 38, WALNUT, 3),
             rect(-33, 14, 30, 22, "#8fd0f5", 3),
             (path(f"M{x * 0.8}-48h17.6L{x + 22}-10a11 11 0 0 1-22 0Z", WHITE if index % 2 else RED)
              for index, x in enumerate(range(-55, 55, 22)))),
        "friends":
        at(22, -10, figures.head("#e3b04b", "long"), scale=1.3) +
        at(-22, 16, figures.head("#3d2a22"), scale=1.45),
        "warning":
        bold(path("M-9-48Q0-60 9-48L56 36Q60 50 46 50H-46Q-60 50-56 36Z", SHINY)) +
        line("M0-20V12", INK, 11) + circle(0, 32, 6.5, INK),
        "pointer":
        bold(
            path(
                "M-22 8V-48C-22-62-2-62-2-48V-18Q8-26 15-14Q26-20 31-8Q46-12 46 4C46 26 40 34 36 44H-14C-24 32-36 22-46 6C-50-6-34-10-22 8Z",
                down(WHITE, "#dfe6ee")), rect(-18, 42, 58, 16, BLUE, 5),
            line("M-2-18V2M15-14V3M31-8V5", INK, 3)),
        "medal":
        _medal(GOLD),
        "medal_1":
        _medal(GOLD, 1),
        "medal_2":
        _medal("#aebccb", 2),
        "medal_3":
        _medal("#cd7f42", 3),
        "suit_clubs":
        at(0, 0, suits.club(), turn=30),
        "suit_cups":
        at(0, 0, suits.cup(), scale=1.85),
        "suit_golds":
        at(0, 0, suits.coin(), scale=1.9),
        "suit_swords":
        at(0, 0, suits.sword(), turn=30, scale=1.05),
        "cards":
        _card(back, -22, -16, 0.29) + _card(back, 0, 0, 0.29) +
        _card(_emblem_card(at(0, 0, suits.cup(), scale=2.5)), 22, 16, 0.29),
        "gold_seven":
        _card(_emblem_card(at(0, -66, seven, scale=0.75),
                           at(0, 78, suits.coin(), scale=2.1),
                           paper="#ffe58a"),
              turn=8,
              scale=0.35),
        "primiera":
        _card(_emblem_card(at(-24, 0, numeral(7, BLUE), scale=5)), -24, -14, 0.29) +
        _card(_emblem_card(seven), 22, 12, 0.29),
        "sweep":
        _broom(),
    }


# Background, clothes, head and hat.
AVATARS = (
    ("#7cc4ee", RED, figures.head("#3d2a22", whiskers="moustache"), ""),
    ("#f9c86a", GREEN, figures.head("#7a3a1c", "long"), ""),
    ("#9adba0", BLUE, figures.head("#e4e0da", whiskers="beard"), figures.beret("#6b5a4c", CREAM)),
    ("#f7a8b8", PURPLE, figures.head("#dcd8dc", "bun"),
     line("M-14 0a6.5 6.5 0 1 0 0-.1M1 0a6.5 6.5 0 1 0 0-.1", INK, 1.3)),
    ("#c4aef0", "#f09a1c", figures.head("#241a18", skin="#b9784a"), ""),
    ("#7fdcd4", RED, figures.head("#eab84c", "bob"), ""),
    ("#f7a878", "#1f8a8a", figures.head("#241a18", "bun", skin="#d49a68"), ""),
    ("#b8d878", WALNUT, figures.head("#c2582a", whiskers="beard"), ""),
)


def _portrait(background, *children):
    return clipped(circle(64, 64, 64),
                   rect(0, 0, 128, 128, radial(light(background, 0.45), background)), *children)


def _bust(clothes):
    return inked(path("M14 134C14 86 114 86 114 134Z", lit(clothes)),
                 path("M46 96L52 114L64 104L76 114L82 96Z", WHITE),
                 width=3)


def make():
    for name, picture in _things().items():
        save(f"ui/things/{name}", 128, 128, at(64, 64, picture))
    for index, (background, clothes, head, hat) in enumerate(AVATARS):
        save(f"ui/avatars/{index}", 128, 128,
             _portrait(background, _bust(clothes), at(64, 64, head, hat, scale=1.6)))
    save("ui/avatars/unknown", 128, 128,
         _portrait("#d9c49a", circle(64, 52, 25, "#a3865a"), ellipse(64, 124, 46, 42, "#a3865a")))
    save(
        "ui/avatars/bot", 128, 128,
        _portrait(
            "#8fb8e0", _bust("#5f7894"),
            at(
                64, 64,
                inked(line("M0-28V-42", INK, 3),
                      circle(0, -44, 6, RED),
                      mirrored(rect(30, -8, 10, 22, GOLD, 4)),
                      rect(-33, -29, 66, 62, STEEL, 18),
                      rect(-24, -16, 48, 26, "#1f3350", 12),
                      width=3), mirrored(circle(11, -3, 5.5, "#6ff0ff")),
                line("M-9 19Q0 25 9 19", INK, 3))))
