"""The scratch tickets: the game (red) and extra (blue) tickets, the big ticket under the silver
cover, and the tile that a letter of the word sits on."""

from svg import *
from things import bold

GOLD_LIGHT = "#ffe27a"
KINDS = {"game": "#ec5444", "extra": "#2f86dc"}


def _ticket(colour):
    """A small ticket, 128 square, as prizes and tabs show it."""
    return at(64, 64, bold(path("M-54-32H54V-11A11 11 0 0 0 54 11V32H-54V11A11 11 0 0 0-54-11Z",
                                lit(colour))),
              rect(-35, -22, 70, 44, r=5, stroke=GOLD_LIGHT, stroke_width=3),
              star(5, 16, 7.5, GOLD_LIGHT), turn=-16)


def _card(colour):
    """The big ticket, 600 x 360: a notched frame around the room for the prizes."""
    notch = "M20 0H580Q580 20 600 20V340Q580 340 580 360H20Q20 340 0 340V20Q20 20 20 0Z"
    return group(
        path(notch, down(light(colour, 0.15), dark(colour, 0.2))),
        path(notch, "none", stroke=INK, stroke_width=6),
        rect(26, 26, 548, 308, CREAM, r=18),
        rect(26, 26, 548, 308, "none", r=18, stroke=GOLD_LIGHT, stroke_width=5),
        rect(40, 40, 520, 280, "none", r=12, stroke=colour, stroke_width=2, opacity=0.35),
    )


def _letter():
    """The tile of one letter, 96 square: a gold coin-like disc."""
    return group(
        inked(circle(48, 52, 42, dark(GOLD_LIGHT, 0.45)), width=4),
        circle(48, 46, 42, lit("#f7b928"), stroke=INK, stroke_width=4),
        circle(48, 46, 32, "none", stroke=WHITE, stroke_width=3, opacity=0.45),
        line("M22 30Q30 14 48 12", WHITE, 4, opacity=0.7),
    )


def make():
    for kind, colour in KINDS.items():
        save(f"tombola/tickets/ticket_{kind}", 128, 128, _ticket(colour))
        save(f"tombola/tickets/card_{kind}", 600, 360, _card(colour), border=(60, 60, 60, 60))
    save("tombola/tickets/letter", 96, 96, _letter())
    save("tombola/tickets/highlight", 160, 180, _highlight())
    make_sounds()


def _highlight():
    """The glow behind a won prize, 160 x 180."""
    return group(rect(4, 4, 152, 172, halo("#f7b928"), r=24),
                 rect(8, 8, 144, 164, "none", r=22, stroke=GOLD_LIGHT, stroke_width=5))


def make_sounds():
    """The rub of a finger on the silver: bright noise, swelling and fading, that loops."""
    import sounds
    sounds.write("tombola/sounds/scratch", 0.3, sounds.mixed([(0, 1, sounds.swish(0.36, 0.85, 0.5))]))
