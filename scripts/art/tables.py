"""The table materials, the scenery around home, the logo and the window icon."""

import random

import cards
import scenery
from svg import *

# Material "Table_N" is row N: felt, rim, the rim's inlay, and the view on its chooser card.
MATERIALS = (
    ("#1a7a4a", "#7a4826", "#d9a866", scenery.osteria),
    ("#17679c", "#9a6234", CREAM, scenery.naples),
    ("#5f7d2c", "#6b3a20", GOLD, scenery.tuscany),
    ("#0f8088", "#c99a5c", WHITE, scenery.riviera),
    ("#96302e", "#55301c", GOLD, scenery.florence),
    ("#5c3694", "#3d2430", GOLD, scenery.venice),
    ("#7c1a3c", "#b98a2c", GOLD_LIGHT, scenery.rome),
    ("#232c5c", "#26222e", GOLD, scenery.milan),
)

# The tables of the tutorials, which the player never chooses: felt, rim and the rim's inlay.
TUTORIAL_MATERIALS = (
    ("Table_Tutorial", "#1f7f5a", "#8a5a32", CREAM),
    ("Table_TutorialV2_1", "#1d8a6a", "#9a6234", GOLD_LIGHT),
    ("Table_TutorialV2_2", "#1b7696", "#8a5a32", GOLD_LIGHT),
    ("Table_TutorialV2_3", "#5a7a2a", "#7a4826", GOLD_LIGHT),
    ("Table_FTUE_2023", "#2a8a4e", "#b98a2c", CREAM),
)


def _fibres():
    dice = random.Random(7)

    def strokes():
        return "".join(
            f"M{dice.randrange(96)} {dice.randrange(96)}l{dice.randint(-3, 3)} {dice.randint(-3, 3)}"
            for _ in range(170))

    return tile(96, 96, line(strokes(), WHITE, 0.9, opacity=0.05),
                line(strokes(), "#000000", 0.9, opacity=0.08))


def _brighter(colour):
    """More light without the greying that mixing in white gives."""
    return "#" + "".join(f"{min(255, round(int(colour[i:i + 2], 16) * 1.22)):02x}"
                         for i in (1, 3, 5))


def _cloth(width, height, colour, centre=0.48):
    paint = radial((0, _brighter(colour), 1), (0.5, colour, 1), (1, dark(colour, 0.5), 1),
                   cy=centre,
                   r=0.78)
    return rect(0, 0, width, height, paint) + rect(0, 0, width, height, _fibres())


def _rosette(colour, opacity):
    return group(circle(0, 0, 200, stroke_width=3),
                 circle(0, 0, 188, stroke_width=1.5),
                 circle(0, 0, 34, stroke_width=3),
                 around(
                     8,
                     path("M0-44Q46-104 0-172Q-46-104 0-44Z",
                          colour,
                          fill_opacity=0.35,
                          stroke_width=2)),
                 at(0, 0, around(8, at(0, -150, sparkle(14, colour))), turn=22.5),
                 stroke=colour,
                 opacity=opacity)


def _rim(wood, inlay):

    def ring(inset, colour, width, opacity=None):
        return rect(inset,
                    inset,
                    240 - 2 * inset,
                    240 - 2 * inset,
                    r=66 - inset,
                    stroke=colour,
                    stroke_width=width,
                    opacity=opacity)

    return group(
        (ring(20, "#000000", width, 0.07) for width in (8, 14, 22, 30, 40)),
        path(
            "M0 0H240V240H0ZM66 20A46 46 0 0 0 20 66V174A46 46 0 0 0 66 220H174A46 46 0 0 0 220 174V66A46 46 0 0 0 174 20Z",
            dark(wood, 0.45),
            fill_rule="evenodd"), ring(10, wood, 20), ring(8, light(wood, 0.16), 7),
        ring(3, dark(wood, 0.15), 1), ring(14, dark(wood, 0.2), 1), ring(19, dark(wood, 0.4), 4),
        ring(20, inlay, 2))


def _chooser_card(felt, wood, inlay, view):
    """The view above; below, free felt for the table's name, stakes and button."""
    return group(
        shadow(14, 22, 432, 626, 40, 12),
        rect(8,
             6,
             444,
             634,
             down(light(wood, 0.2), wood, dark(wood, 0.25)),
             42,
             stroke=dark(wood, 0.55),
             stroke_width=3),
        clipped(rect(22, 20, 416, 606, r=30),
                at(20, 20, view(), at(0, 300, _cloth(420, 310, felt, 0.35))),
                rect(20, 324, 420, 22, down((0, "#000000", 0.35), (1, "#000000", 0))),
                rect(20, 314, 420, 12, lit(wood)), line("M20 314H440M20 326H440", inlay, 2)),
        rect(22, 20, 416, 606, r=30, stroke=inlay, stroke_width=3))


def _damask():
    petals = around(4, path("M0-6Q11-17 0-30Q-11-17 0-6Z", WHITE))
    return tile(
        120, 120,
        group(at(60, 60, petals),
              line("M60 0L120 60L60 120L0 60Z", WHITE, 1.5),
              (at(x, y, sparkle(11)) for x in (0, 120) for y in (0, 120)),
              opacity=0.04))


def _lights():
    """A festoon of bulbs, as over a courtyard."""
    bulb = shared(circle(0, 12, 44, halo("#ffd970", 0.55)), rect(-3, 0, 6, 7, INK),
                  ellipse(0, 13, 6.5, 8, "#fff0b8"))
    along = [(index + 0.5) / 9 for index in range(9)]
    return group(line("M-20 120Q360 260 740 120", "#0a2a1c", 2.5),
                 (at(760 * t - 20, 120 + 280 * t * (1 - t), bulb) for t in along))


# Where the cards strewn over the home's felt lie, and how they turn: a number for a face.
_STREWN_LEFT = ((20, 1190, 28, 9), (110, 1250, 50, None))
_STREWN_RIGHT = ((706, 1180, -24, 26), (620, 1256, -46, None))
# The corner of the felt that each group of strewn cards is cut from.
_CORNER = (300, 300)


def _strewn(cards_at, shade=0):
    """Cards tossed on the felt; `shade` darkens them as the foot of the felt is darkened."""
    return group(
        at(x,
           y,
           shadow(-96, -152, 200, 320, 16, 14),
           at(-100, -160,
              cards.back(cards.CLASSIC) if card is None else cards.face(cards.CLASSIC, card)),
           rect(-100, -160, 200, 320, "#04180f", r=16, opacity=shade) if shade else "",
           turn=turn,
           scale=0.85) for x, y, turn, card in cards_at)


def _felt():
    return group(_cloth(720, 1280, "#17714a", 0.4), rect(0, 0, 720, 1280, _damask()),
                 circle(360, 470, 460, halo("#b8f078", 0.16)))


def _foot():
    return rect(0, 900, 720, 380, down((0, "#04180f", 0), (1, "#04180f", 0.72)))


def _fan(*faces, spread=22, reach=380):
    turns = [spread * (index - (len(faces) - 1) / 2) for index in range(len(faces))]
    return group(
        at(0,
           0,
           shadow(-100, 4 - reach, 200, 320, 16, 10),
           at(-100, -reach, cards.face(cards.CLASSIC, card)),
           turn=turn) for card, turn in zip(faces, turns))


def _wordmark():
    letters = ("M-222-62Q-170-72-116-66M-170-66V52"
               "M-104 52V-24M-104 10Q-94-28-60-24"
               "M-28 16L36 8C36-38-32-38-30 14C-28 56 16 60 36 42"
               "M130-16C104-38 66-18 84 4C94 16 122 14 130 30C138 54 94 64 74 44"
               "M176-68V52M230-24L180 18M198 6L234 52")
    return group(at(0, 12, line(letters, "#000000", 62, opacity=0.25)),
                 at(0, 6, line(letters, "#4a1410", 56)), line(letters, "#4a1410", 56),
                 line(letters, "#b3261e", 46), at(0, 4, line(letters, "#a85c08", 30)),
                 line(letters, down("#fffbe0", "#ffd84a", "#f59e16", span=(-80, 66)), 29),
                 at(-226, -76, sparkle(20)), at(246, -36, sparkle(13)))


def make():
    for index, (felt, wood, inlay, view) in enumerate(MATERIALS):
        folder = f"match/tables/Table_{index}"
        save(f"{folder}/felt", 720, 1280, _cloth(720, 1280, felt))
        save(f"{folder}/rim", 240, 240, _rim(wood, inlay), border=80)
        save(f"{folder}/card", 460, 660, _chooser_card(felt, wood, inlay, view))
        save(f"{folder}/view", 420, 300, clipped(rect(0, 0, 420, 300, r=28), view()),
             rect(2, 2, 416, 296, r=27, stroke=inlay, stroke_width=4))
    for name, felt, wood, inlay in TUTORIAL_MATERIALS:
        save(f"match/tables/{name}/felt", 720, 1280, _cloth(720, 1280, felt))
        save(f"match/tables/{name}/rim", 240, 240, _rim(wood, inlay), border=80)
    save("match/tables/rosette", 410, 410, at(205, 205, _rosette(WHITE, 0.07)))
    # The scenery of the splash, the terms and home, in pieces, each pinned to its own edge of any
    # window.
    save("ui/scenery/felt", 720, 1280, _felt(), _foot(), resolution=0.5)
    save("ui/scenery/lights", 720, 170, at(0, -80, _lights()))
    width, height = _CORNER
    save("ui/scenery/cards_left", width, height, at(0, height - 1280, _strewn(_STREWN_LEFT, 0.4)))
    save("ui/scenery/cards_right", width, height,
         at(width - 720, height - 1280, _strewn(_STREWN_RIGHT, 0.4)))
    save("ui/backdrop", 720, 1280, _cloth(720, 1280, "#15633f", 0.3),
         rect(0, 0, 720, 1280, _damask()))
    save("app/wordmark", 560, 220, at(276, 112, _wordmark()))
    save("app/logo", 560, 440, at(280, 346, _fan(19, 0, 38, 26), scale=0.82),
         at(276, 332, _wordmark()))
    save(
        "app/icon", 256, 256,
        clipped(rect(8, 8, 240, 240, r=54), _cloth(256, 256, "#1a8a52"),
                at(128, 292, _fan(19, 26, spread=26, reach=450), scale=0.56)),
        rect(8, 8, 240, 240, r=54, stroke=down(GOLD_LIGHT, GOLD_DARK), stroke_width=8))
