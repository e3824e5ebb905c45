"""The host of the tutorials, who points at the cards, and his pointer."""

import figures
from svg import *

HOST_COAT = "#2f6f9f"


def _host():
    """Half a figure, in a waistcoat, with a beret and a moustache, waving."""
    coat = lit(HOST_COAT)
    return group(
        inked(path("M20 280C20 200 60 176 120 176C180 176 220 200 220 280Z", coat),
              path("M96 178L120 232L144 178Z", WHITE),
              path("M112 190L120 204L128 190L120 184Z", RED),
              path("M186 206C214 170 222 130 206 104", "none", stroke=coat, stroke_width=26,
                   stroke_linecap="round"),
              width=3),
        inked(circle(204, 98, 16, figures.SKIN), width=3),
        at(120, 132, figures.head("#3d2a22", whiskers="moustache"), figures.beret(RED, CREAM),
           scale=2.2))


def _pointer():
    """A gold arrow that points down, with a dark edge so that it shows on any felt."""
    return inked(path("M34 0H66V52H94L50 100L6 52H34Z", down(GOLD_LIGHT, GOLD, GOLD_DARK)), width=4)


def make():
    save("tutorials/host", 240, 280, _host())
    save("tutorials/pointer", 100, 104, at(0, 2, _pointer()))
