"""People: heads and hats, shared by the court cards and the avatars, and the three court figures.

A head is drawn around the origin with a radius of 20; a figure in the 200 x 320 space of a card.
"""

from collections import namedtuple

from svg import *

SKIN = "#fbd0a6"
Livery = namedtuple("Livery", "coat trim hair horse")

_HAIR_BEHIND = {
    "bob": "M-20-10C-30 6-29 22-17 22H17C29 22 30 6 20-10Z",
    "long": "M-20-12C-31 2-22 14-28 25Q-20 35-13 26L-9 14H9L13 26Q20 35 28 25C22 14 31 2 20-12Z",
    "bun": "M-10-20C-16-38 16-38 10-20Z",
}
_FRINGE = "M-20 2C-27-31 27-31 20 2Q17-7 10-12Q-2-5-15-9Q-19-4-20 2Z"


def head(hair, cut=None, whiskers=None, skin=SKIN):
    """`cut` is a key of _HAIR_BEHIND; `whiskers` is "moustache" or "beard"."""
    beard = path("M-19 1C-22 22-10 33 0 38C10 33 22 22 19 1Q14 11 0 9Q-14 11-19 1Z", hair)
    moustache = mirrored(
        path("M0 8Q6 4 10 8Q13 10 16 7Q14 15 6 13Q2 12 0 10Z", hair, stroke_width=1.2))
    return inked(path(_HAIR_BEHIND[cut], hair) if cut else "",
                 mirrored(circle(19, 3, 4, skin)),
                 ellipse(0, 0, 19, 21, skin),
                 plain(
                     mirrored(ellipse(11.5, 7, 4, 2.8, "#f0705c", opacity=0.45),
                              ellipse(7.5, 0, 2.3, 2.9, INK)), circle(-8.2, -1, 0.8, WHITE),
                     circle(6.8, -1, 0.8, WHITE)),
                 beard if whiskers == "beard" else "",
                 line("M-1.5 6Q0 7.5 2 6", dark(skin, 0.4), 1.4),
                 line("M-3 16Q0 18 3 16" if whiskers else "M-5 12Q0 17 5 12", "#9c2f24", 1.8),
                 moustache if whiskers else "",
                 path(_FRINGE, hair),
                 width=1.8)


def crown(jewel):
    return inked(path("M-19-14L-25-39L-12-28L0-44L12-28L25-39L19-14Z", down(GOLD_LIGHT, GOLD)),
                 (circle(x, y, 3.4, jewel, stroke_width=1.4)
                  for x, y in ((-25, -40), (0, -45), (25, -40))),
                 rect(-21, -20, 42, 9, lit(GOLD), 3),
                 plain(circle(x, -15.5, 2.3, jewel) for x in (-11, 0, 11)),
                 width=1.8)


def beret(colour, feather):
    return inked(path("M6-24C8-42 22-48 34-46C32-34 24-24 6-24Z", feather),
                 line("M9-26L27-41", INK, 1),
                 path("M-20-13C-36-22-18-35 2-33C22-33 30-20 20-13Z", lit(colour)),
                 rect(-20, -18, 40, 7, GOLD, 3.5),
                 width=1.8)


def helmet(plume):
    return inked(path("M-2-28C-2-48 24-50 32-30Q26-35 22-32Q26-27 25-21Q16-34 4-27Z", plume),
                 path("M-21-9C-22-37 22-37 21-9Z", across("#8fa6bd", "#f1f7fc", "#7d93ab")),
                 path("M-25-8Q0-20 25-8Q26-14 22-16Q0-25-22-16Q-26-14-25-8Z", GOLD),
                 width=1.8)


def _hand(x, y):
    return inked(circle(x, y, 7, SKIN))


def _puff(x, y, livery):
    stripes = line("M-5-10Q-8 0-5 10M4-10Q7 0 4 10", livery.coat, 3)
    return at(x, y, inked(circle(0, 0, 12.5, livery.trim)), stripes)


def knave(livery, emblem):
    """`emblem(x, y)` draws the suit's mark as held by a hand at that point."""
    boot = inked(path("M-8-16H8V8H-18Q-20 0-8-3Z", lit(WALNUT)), rect(-10, -21, 20, 8, GOLD, 3))
    return group(
        tube("M87 205L83 268", livery.trim, 14), tube("M111 205L116 268", CREAM, 14),
        at(83, 278, boot), at(116, 278, boot, flip=True),
        tube("M72 136L54 166L76 182", livery.coat, 12),
        tube("M126 136L142 166L158 150", livery.coat, 12),
        inked(
            path("M76 122Q99 112 122 122L119 180L131 216Q99 228 67 216L79 180Z", lit(livery.coat)),
            path("M70 207Q99 218 128 207L131 216Q99 228 67 216Z", livery.trim),
            line("M90 188L86 210M108 188L112 210", dark(livery.coat, 0.35), 1.5),
            rect(77, 175, 44, 10, WALNUT, 3), rect(93, 173, 12, 14, GOLD, 3),
            (circle(99, y, 2.6, GOLD, stroke_width=1.2) for y in (143, 154, 165))),
        _puff(73, 132, livery), _puff(125, 132, livery),
        inked(path("M82 116L87 134L99 126L111 134L116 116Z", WHITE)),
        at(99, 93, head(livery.hair, "bob"), beret(livery.coat, livery.trim), scale=1.25, turn=-4),
        _hand(77, 181), emblem(159, 147), _hand(159, 147))


def _horse(livery):
    coat, mane = livery.horse, dark(livery.horse, 0.62)

    def leg(d, x, y, colour, turn=0):
        return tube(d, colour, 11) + at(x, y, inked(path("M-7-3H7L8 6H-9Z", INK)), turn=turn)

    return group(
        inked(path("M156 196C186 186 188 226 180 254Q166 240 166 214Z", mane)),
        leg("M84 228L86 256L84 279", 84, 281, dark(coat, 0.18)),
        leg("M128 228L124 256L118 279", 118, 281, dark(coat, 0.18)),
        leg("M146 222L150 254L141 279", 141, 281, coat),
        leg("M70 222L42 230L46 252", 47, 256, coat, -12),
        inked(
            path("M52 122C78 114 92 146 98 186L76 184Z", mane),
            path(
                "M46 128L46 110L58 124C76 132 80 164 92 184H138C172 184 172 240 138 240H84"
                "C58 240 52 214 55 190L54 168L34 181C22 186 11 174 17 164Z", lit(coat)),
            path("M42 130Q50 118 62 128Q54 138 42 139Z", mane, stroke_width=1.4),
            path(
                "M88 183H142L146 232Q138 242 130 233Q122 243 114 233Q106 243 98 233Q90 242 84 232Z",
                lit(livery.trim))), line("M89 225H141", GOLD_LIGHT, 3), circle(43, 148, 2.8, INK),
        circle(22, 169, 1.7, INK), line("M25 157L37 178M32 168L59 146", livery.coat, 3.4),
        tube("M56 200Q70 212 86 208", GOLD, 4, edge_width=1.2))


def knight(livery, emblem):
    return group(
        _horse(livery),
        inked(path("M124 116C146 130 156 160 160 186Q140 192 122 180Z", dark(livery.trim, 0.2))),
        tube("M132 128L148 150L162 132", livery.coat, 11),
        inked(path("M96 118Q114 108 133 118L132 170L136 190H94L98 170Z", lit(livery.coat))),
        tube("M99 122L130 166", GOLD, 5, edge_width=1.3), tube("M114 184L99 200L103 218", CREAM,
                                                               13),
        inked(path("M95 210H111L112 238H88Q85 231 96 228Z", lit(WALNUT)),
              rect(92, 206, 22, 7, GOLD, 3), rect(96, 168, 38, 9, WALNUT, 3)),
        line("M34 172Q62 186 84 166", INK, 2), tube("M98 128L96 154L86 163", livery.coat, 11),
        _puff(97, 127, livery), _puff(132, 127, livery),
        at(114,
           90,
           head(livery.hair, whiskers="moustache"),
           helmet(livery.trim),
           scale=1.15,
           turn=-3), _hand(84, 165), emblem(164, 130), _hand(164, 130))


def king(livery, emblem):
    spots = ((70, 130), (80, 141), (118, 141), (128, 130), (74, 270), (91, 273), (108, 273), (125,
                                                                                              270))
    return group(
        inked(
            path("M70 120C50 160 44 230 38 278Q99 288 156 274C152 230 148 160 128 120Z",
                 lit(livery.trim)), ellipse(83, 285, 14, 6.5, WALNUT),
            ellipse(115, 285, 14, 6.5, WALNUT),
            path("M76 124H122L136 276Q99 284 62 276Z", lit(livery.coat)),
            path("M92 140H106L110 270H88Z", down(GOLD_LIGHT, GOLD), stroke_width=1.5),
            path("M63 262Q99 270 135 262L137 277Q99 286 61 277Z", WHITE),
            rect(70, 188, 58, 11, GOLD, 3), circle(99, 193, 8, livery.trim)),
        (at(99, y, star(4, 6, 3, livery.coat)) for y in (216, 233, 250)),
        tube("M70 138L55 172L74 186", livery.coat, 15),
        tube("M128 138L143 172L157 156", livery.coat, 15),
        inked(
            path(
                "M99 112C76 112 60 120 59 136Q76 156 99 148Q122 156 139 136C138 120 122 112 99 112Z",
                WHITE)), (at(x, y, path("M0-3L2 3H-2Z", INK)) for x, y in spots),
        at(99,
           95,
           head(mix(livery.hair, "#f4f0ea", 0.7), "bob", "beard"),
           crown(livery.coat),
           scale=1.25), _hand(77, 187), emblem(160, 151), _hand(160, 151))
