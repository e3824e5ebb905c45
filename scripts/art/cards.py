"""The two decks. A card is drawn in a 200 x 320 space and named by its id: suit * 10 + value - 1."""

from collections import namedtuple

import figures
import suits
from figures import Livery
from numerals import numeral
from svg import *

SIZE, VIEW = (150, 240), (200, 320)
GOLD_SEVEN = 26

Suit = namedtuple("Suit", "mark long colour livery")
Deck = namedtuple("Deck", "folder paper gilded edge back suits")

CLASSIC = Deck(
    "match/cards", ("#fffdf6", "#f8eed6"), ("#fff6c8", "#ffd970"), "#b9a27a", "#a82428",
    (Suit(suits.club(), True, "#1f7a3d", Livery(GREEN, "#e8792b", "#7a4520", "#c98a4b")),
     Suit(suits.cup(), False, "#c62b28", Livery(RED, "#1f8a8a", "#3d2a22", "#f3ece0")),
     Suit(suits.coin(), False, "#b86a00", Livery("#f09a1c", "#b8283c", "#c9792b", "#9a6238")),
     Suit(suits.sword(), True, "#1f58ad", Livery(BLUE, RED, "#e3b04b", "#c3c9d2"))))

NIGHT = Deck("server/bundles/deck_night", ("#33427f", "#1b2250"), ("#8a4a9c", "#45206b"), "#0d1130",
             "#1d2a66", (Suit(suits.club("#4fe0a8"), True, "#7df0bd",
                              Livery("#22b890", "#f3e3b5", "#2e2226", "#f3ece0")),
                         Suit(suits.cup("#ec4d8e"), False, "#ff9cc2",
                              Livery("#ec4d8e", "#9a6be0", "#e3b04b", "#c3c9d2")),
                         Suit(suits.coin("#23b5c9"), False, "#ffd95e",
                              Livery("#f7c948", "#23b5c9", "#7a4520", "#f3ece0")),
                         Suit(suits.sword("#9a6be0"), True, "#9fd6ff",
                              Livery("#58aef5", "#f59a3c", "#b5502a", "#e2c9a0"))))


def _grid(columns, rows, scale):
    return [(x, y, scale, 0) for y in rows for x in columns]


# Where the pips go, as (x, y, scale, turn), by value.
ROUND_PIPS = {
    2: _grid([102], [104, 216], 1.6),
    3: _grid([102], [72, 160, 248], 1.32),
    4: _grid([60, 140], [134, 226], 1.2),
    5: _grid([58, 142], [126, 246], 1.05) + [(100, 186, 1.05, 0)],
    6: _grid([80, 148], [72, 156, 240], 1.05),
    7: _grid([82, 150], [52, 178, 246], 1.02) + [(116, 115, 1.02, 0)],
}
LONG_PIPS = {
    2: [(102, 186, 1.75, -26), (102, 186, 1.75, 26)],
    3: [(101, 184, 1.7, -39), (101, 184, 1.7, 39), (101, 166, 2.1, 0)],
    4: _grid([76, 138], [90, 230], 1.1),
    5: _grid([72, 152], [84, 222], 1.02) + [(112, 156, 1.02, 0)],
    6: _grid([70, 114, 158], [86, 218], 1.0),
    7: _grid([72, 115, 158], [74, 226], 0.9) + [(112, 150, 1.0, 90)],
}


def _sprig(colour):
    leaf = path("M0 0Q-9-9 0-20Q9-9 0 0Z", colour)
    return line("M0 0Q44-6 62-62", colour, 2) + "".join(
        at(x, y, at(0, 0, leaf, turn=-32), at(0, 0, leaf, turn=38), turn=turn, scale=0.85)
        for x, y, turn in ((14, -3, 72), (30, -12, 54), (44, -26, 38), (55, -44, 24),
                           (62, -62, 14)))


def _ace(suit):
    ribbon = inked(mirrored(path("M26-6H58L50 5L58 16H26Z", dark(suit.livery.trim, 0.15))),
                   path("M-38-12Q0-2 38-12V10Q0 20-38 10Z", lit(suit.livery.trim)))
    return group(
        at(100, 162, around(16, path("M0 0L-8-86H8Z", suit.colour, opacity=0.13))),
        at(100, 268, mirrored(_sprig(mix(GREEN, suit.colour, 0.2)))),
        at(100, 156, suit.mark, scale=2.0 if suit.long else 2.25),
        at(100,
           160,
           ribbon, (at(x, y, sparkle(6, CREAM)) for x, y in ((-20, 2), (0, 4), (20, 2))),
           scale=0.9) if suit.long else "")


def _court(value, suit):

    def emblem(x, y):
        return at(x + 2, y -
                  43, suit.mark, turn=3) if suit.long else at(x + 1, y - 28, suit.mark, scale=0.85)

    figure = {8: figures.knave, 9: figures.knight, 10: figures.king}[value]
    return group(path("M34 288V128A68 68 0 0 1 170 128V288Z", suit.colour, opacity=0.13),
                 ellipse(98, 287, 62, 9, suit.colour, opacity=0.3), figure(suit.livery, emblem))


def _picture(value, suit):
    if value == 1:
        return _ace(suit)
    if value > 7:
        return _court(value, suit)
    pips = (LONG_PIPS if suit.long else ROUND_PIPS)[value]
    return group(
        at(x, y, suit.mark, scale=scale, turn=turn, flip=turn < 0) for x, y, scale, turn in pips)


def _blank(fill, edge):
    return rect(1, 1, 198, 318, fill, 16, stroke=edge, stroke_width=2)


def _gilding():
    sparkles = ((58, 120, 10), (172, 112, 11), (28, 170, 8), (30, 262, 10), (110, 292, 8), (116, 22,
                                                                                            6))
    return clipped(rect(6, 6, 188, 308, r=12),
                   group(at(115, 116, around(14, path("M0 0L-30-260H30Z", WHITE))), opacity=0.3),
                   (at(x, y, sparkle(size)) for x, y, size in sparkles)) + rect(
                       4.5, 4.5, 191, 311, r=13, stroke=down(GOLD, GOLD_DARK), stroke_width=6)


def face(deck, card):
    suit, value = deck.suits[card // 10], card % 10 + 1
    special = card == GOLD_SEVEN
    colour = RED if special and deck is CLASSIC else suit.colour
    small_mark = at(0, 8, suit.mark, scale=0.38, turn=20) if suit.long else at(
        0, 0, suit.mark, scale=0.44)
    return group(
        _blank(down(*(deck.gilded if special else deck.paper)), deck.edge),
        _gilding() if special else rect(
            6, 6, 188, 308, r=11, stroke=suit.colour, stroke_width=1.3, opacity=0.4),
        _picture(value, suit), at(34 if value == 10 else 29, 36, numeral(value, colour),
                                  scale=1.15), at(28, 76, small_mark),
        at(172 if value == 10 else 177, 294, numeral(value, colour, 7), scale=0.62))


def back(deck):
    colour = deck.back
    if deck is NIGHT:
        motif = at(14, 14, sparkle(6, GOLD)) + group(
            circle(x, y, 1.3, CREAM) for x in (0, 28) for y in (0, 28))
        centre = path("M8-25A26 26 0 1 0 25 9A21 21 0 0 1 8-25Z", lit(GOLD)) + at(
            11, -5, sparkle(9, CREAM))
    else:
        motif = line("M14 0L28 14L14 28L0 14Z", GOLD, 1.1, opacity=0.75) + at(
            14, 14, sparkle(6, light(colour, 0.45)))
        centre = at(0, 0, suits.coin(colour), scale=1.05)
    fan = circle(0, 0, 26, dark(colour, 0.3), stroke=GOLD, stroke_width=2) + around(
        12, path("M0-8Q4-15 0-22Q-4-15 0-8Z", GOLD))
    return group(
        _blank(down(*CLASSIC.paper), CLASSIC.edge),
        clipped(rect(10, 10, 180, 300, r=9),
                rect(10, 10, 180, 300, radial(light(colour, 0.08), dark(colour, 0.25), r=0.75)),
                at(2, 6, rect(0, 0, 200, 320, tile(28, 28, motif))),
                (at(x, y, fan) for x in (17, 183) for y in (17, 303))),
        rect(14, 14, 172, 292, r=6, stroke=dark(colour, 0.25), stroke_width=8),
        rect(17, 17, 166, 286, r=4, stroke=GOLD, stroke_width=2),
        at(
            100, 160,
            path("M0-84Q22-40 62 0Q22 40 0 84Q-22 40-62 0Q-22-40 0-84Z",
                 dark(colour, 0.35),
                 stroke=GOLD,
                 stroke_width=2.5), circle(0, 0, 38, stroke=GOLD, stroke_width=1.5), centre,
            at(0, -54, sparkle(9, GOLD)), at(0, 54, sparkle(9, GOLD))))


def _stack(deck, layers):
    """The deck seen from above, its edges showing below; every stack is 168 x 264."""
    return [
        at(2 * depth, 2.6 * depth, _blank("#f1e4c6", CLASSIC.edge))
        for depth in range(layers, 0, -1)
    ] + [back(deck)]


def make():
    for deck in (CLASSIC, NIGHT):
        for card in range(40):
            save(f"{deck.folder}/{card}", *SIZE, face(deck, card), view=VIEW)
        save(f"{deck.folder}/back", *SIZE, back(deck), view=VIEW)
        for name, layers in (("small", 2), ("mid", 5), ("large", 9)):
            save(f"{deck.folder}/stack_{name}", 168, 264, _stack(deck, layers), view=(224, 352))
        save(f"{deck.folder}/preview",
             300,
             240, (at(225, 480, at(-100, -480, picture), turn=turn, scale=0.94)
                   for turn, picture in ((-15, back(deck)), (0, face(deck, 19)),
                                         (15, face(deck, GOLD_SEVEN)))),
             view=(450, 360))
    save("match/cards/shadow", 182, 272, shadow(16, 16, 150, 240, 12, 12, 0.5), border=40)
    save("match/cards/highlight",
         182,
         272, (rect(16, 16, 150, 240, r=12, stroke=WHITE, stroke_width=width, opacity=opacity)
               for width, opacity in ((30, 0.08), (24, 0.12), (18, 0.18), (13, 0.3), (8, 1))),
         border=40)
    save("match/cards/slot",
         *SIZE,
         rect(2,
              2,
              146,
              236,
              "#000000",
              12,
              fill_opacity=0.12,
              stroke=WHITE,
              stroke_opacity=0.25,
              stroke_width=3),
         border=20)
