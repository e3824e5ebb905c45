"""The tombola hall: each card type's card, ball and banner, the cells of a card, the star of a
golden number, and the hall's own music."""

from svg import *

# The free, token and paid cards.
KINDS = {"free": GREEN, "token": BLUE, "paid": PURPLE}


def _card(colour):
    """A card's paper, 240 x 120, nine-sliced: a coloured frame around cream."""
    return group(
        rect(2, 4, 236, 114, dark(colour, 0.35), r=22),
        rect(2, 2, 236, 112, down(light(colour, 0.2), colour), r=22, stroke=INK, stroke_width=3),
        rect(12, 12, 216, 92, CREAM, r=14),
        rect(12, 12, 216, 92, "none", r=14, stroke=GOLD_LIGHT, stroke_width=3),
    )


def _ball(colour):
    """A ball out of the sack, 96 square: white with a band of the card's colour."""
    return group(
        circle(48, 51, 42, dark(colour, 0.45)),
        circle(48, 47, 42, radial(WHITE, "#f1ead8", "#d8cdb4", cx=0.38, cy=0.32),
               stroke=INK, stroke_width=3),
        circle(48, 47, 27, "none", stroke=colour, stroke_width=7),
        line("M24 30Q32 16 48 14", WHITE, 4, opacity=0.8),
    )


def _banner(colour):
    """The prize banner's band, 512 x 96, fading out to the right so that a fill can sweep it."""
    return group(rect(0, 0, 512, 96, across(light(colour, 0.1), colour,
                                            dark(colour, 0.2)), r=18),
                 rect(0, 6, 512, 4, GOLD_LIGHT, opacity=0.7),
                 rect(0, 86, 512, 4, GOLD_LIGHT, opacity=0.7))


def _title(colour):
    """The hall's decoration under its title, 360 x 48: a ribbon of the card's colour."""
    return group(
        path("M0 8H360L344 24L360 40H0L16 24Z", dark(colour, 0.3)),
        rect(24, 4, 312, 40, down(light(colour, 0.2), colour), r=8, stroke=GOLD_LIGHT,
             stroke_width=3),
        at(180, 24, star(5, 13, 6, GOLD_LIGHT)),
        at(60, 24, sparkle(8)),
        at(300, 24, sparkle(8)),
    )


def _me(colour):
    """The player's own line among the top players, 256 x 64, nine-sliced."""
    return rect(2, 2, 252, 60, down(GOLD_LIGHT, GOLD), r=16, stroke=dark(colour, 0.2),
                stroke_width=4)


def _sack():
    """The velvet sack of the numbers, 220 square, its mouth open at the top."""
    velvet = "#a3243b"
    return group(
        path("M50 70Q20 140 40 190Q110 222 180 190Q200 140 170 70Z", down(light(velvet, 0.15),
                                                                       dark(velvet, 0.3)),
             stroke=INK, stroke_width=4),
        ellipse(110, 70, 62, 18, dark(velvet, 0.5), stroke=INK, stroke_width=4),
        path("M52 84Q110 104 168 84", "none", stroke=GOLD, stroke_width=7),
        path("M70 120Q80 160 70 185", "none", stroke=WHITE, stroke_width=5, opacity=0.2),
        at(110, 150, star(5, 18, 8, GOLD_LIGHT, stroke=GOLD_DARK, stroke_width=2)),
    )


def make():
    for kind, colour in KINDS.items():
        save(f"tombola/draw/card_{kind}", 240, 120, _card(colour), border=(36, 36, 36, 36))
        save(f"tombola/draw/ball_{kind}", 96, 96, _ball(colour))
        save(f"tombola/draw/banner_{kind}", 512, 96, _banner(colour), border=(24, 24, 24, 24))
        save(f"tombola/draw/title_{kind}", 360, 48, _title(colour))
        save(f"tombola/draw/me_{kind}", 256, 64, _me(colour), border=(20, 20, 20, 20))
    # A cell, and a golden one before and after its number is marked.
    save("tombola/draw/square", 64, 64, rect(2, 2, 60, 60, WHITE, r=12), border=16)
    save("tombola/draw/golden_square", 64, 64,
         rect(2, 2, 60, 60, down(GOLD_LIGHT, GOLD), r=12, stroke=GOLD_DARK, stroke_width=3),
         border=16)
    save("tombola/draw/golden_mark", 64, 64,
         rect(2, 2, 60, 60, down(RED, dark(RED, 0.25)), r=12, stroke=GOLD, stroke_width=4),
         at(50, 14, star(5, 9, 4, GOLD_LIGHT)), border=16)
    save("tombola/draw/sack", 220, 220, _sack())
    save("tombola/draw/star", 48, 48, at(24, 24, star(5, 22, 9, GOLD_LIGHT, stroke=GOLD_DARK,
                                                      stroke_width=2)))
    make_music()


def make_music():
    """A lively loop of eight bars for mandolin over a plucked bass, as at a village fair."""
    import sounds
    beat = 0.3
    bass = (48, 55, 53, 55, 48, 55, 43, 48)
    tune = ((72, 76, 79, 76), (74, 77, 81, 77), (77, 76, 74, 72), (74, 71, 67, 71),
            (72, 76, 79, 84), (81, 79, 77, 76), (74, 77, 76, 74), (72, 67, 72, 0))
    events = []
    for bar in range(8):
        start = bar * 4 * beat
        events += [(start, 0.8, sounds.string(bass[bar], 0.9)),
                   (start + 2 * beat, 0.5, sounds.string(bass[bar] + 7, 0.7))]
        events += [(start + index * beat, 0.35, sounds.bell(note, 0.5))
                   for index, note in enumerate(tune[bar]) if note]
    sounds.write("tombola/sounds/tombolaBackground", 0.3, sounds.mixed(events, 32 * beat))
    # The tick of the countdown to the next draw, once a second.
    sounds.write("ui/sounds/tombolaTimer", 0.18, sounds.mixed([(0, 1, sounds.knock(1600)),
                                                               (0.04, 0.4, sounds.knock(2100))]))
