"""A small vocabulary for writing SVG: every function returns markup, and `save` writes a picture.

Keyword arguments become attributes, with `_` for `-`. Gradients, clips and patterns are named
after their content, and a picture carries only the ones that it uses.
"""

import math
import re
import zlib
from pathlib import Path

ASSETS = Path(__file__).resolve().parents[2] / "assets"

INK = "#3a2114"
WHITE = "#ffffff"
CREAM = "#fff6e0"
GOLD, GOLD_LIGHT, GOLD_DARK = "#f7b928", "#ffe58a", "#c47a12"
RED, BLUE, GREEN, PURPLE = "#d63a32", "#2b6cc4", "#2f9e55", "#8646b8"
WALNUT, FELT = "#6b3f22", "#14653f"

_definitions = {}


def number(value):
    return f"{round(value, 2):g}" if isinstance(value, float) else str(value)


def tag(name, *children, **attributes):
    text = "".join(f' {key.replace("_", "-")}="{number(value)}"'
                   for key, value in attributes.items() if value is not None)
    body = "".join(child if isinstance(child, str) else "".join(child) for child in children)
    return f"<{name}{text}>{body}</{name}>" if body else f"<{name}{text}/>"


def define(name, *children, **attributes):
    """Registers a definition and returns its id."""
    key = f"d{zlib.crc32(tag(name, *children, **attributes).encode()):x}"
    _definitions[key] = tag(name, *children, id=key, **attributes)
    return key


def save(name, width, height, *children, border=None, view=None, resolution=None):
    """Writes the sprite `name`. `border` is one nine-slice border, or (left, top, right, bottom).
    `resolution` below 1 has a soft picture drawn with that share of the screen's pixels."""
    body = tag("g", *children, stroke_linejoin="round", stroke_linecap="round")
    used, pending = {}, [body]
    while pending:
        for key in re.findall(r'(?:url\(|href=")#(\w+)', pending.pop()):
            if key not in used:
                used[key] = _definitions[key]
                pending.append(used[key])
    if isinstance(border, int):
        border = (border, ) * 4
    file = ASSETS / f"{name}.svg"
    file.parent.mkdir(parents=True, exist_ok=True)
    file.write_text(
        tag("svg",
            tag("defs", used.values()) if used else "",
            body,
            xmlns="http://www.w3.org/2000/svg",
            width=width,
            height=height,
            viewBox="0 0 {} {}".format(*(view or (width, height))),
            data_border=border and " ".join(map(str, border)),
            data_resolution=resolution) + "\n")


# Colour and paint


def mix(first, second, amount):
    channels = (round(int(first[i:i + 2], 16) * (1 - amount) + int(second[i:i + 2], 16) * amount)
                for i in (1, 3, 5))
    return "#" + "".join(f"{channel:02x}" for channel in channels)


def light(colour, amount=0.25):
    return mix(colour, WHITE, amount)


def dark(colour, amount=0.25):
    return mix(colour, "#12060a", amount)


def _stops(stops):
    """A stop is a colour, evenly spaced, or (offset, colour, opacity)."""
    for index, stop in enumerate(stops):
        offset, colour, opacity = (index / (len(stops) - 1), stop,
                                   None) if isinstance(stop, str) else stop
        yield tag("stop", offset=offset, stop_color=colour, stop_opacity=opacity)


def down(*stops, span=None):
    """A top-to-bottom gradient, over each shape or between the two heights of `span`."""
    top, bottom = span or (0, 1)
    key = define("linearGradient",
                 list(_stops(stops)),
                 x2=0,
                 y1=top,
                 y2=bottom,
                 gradientUnits="userSpaceOnUse" if span else None)
    return f"url(#{key})"


def across(*stops):
    return f"url(#{define('linearGradient', list(_stops(stops)))})"


def radial(*stops, **geometry):
    return f"url(#{define('radialGradient', list(_stops(stops)), **geometry)})"


def halo(colour, opacity=1):
    return radial((0, colour, opacity), (0.45, colour, opacity * 0.4), (1, colour, 0))


def lit(colour):
    """The colour as lit from above."""
    return down(light(colour, 0.22), colour, dark(colour, 0.14))


def tile(width, height, *children):
    key = define("pattern", *children, width=width, height=height, patternUnits="userSpaceOnUse")
    return f"url(#{key})"


# Shapes


def path(d, fill="none", **attributes):
    return tag("path", d=d, fill=fill, **attributes)


def line(d, colour, width, **attributes):
    return path(d, stroke=colour, stroke_width=width, **attributes)


def tube(d, colour, width, edge=INK, edge_width=2):
    """A thick line with an outline."""
    return line(d, edge, width + 2 * edge_width) + line(d, colour, width)


def rect(x, y, width, height, fill="none", r=None, **attributes):
    return tag("rect", x=x, y=y, width=width, height=height, rx=r, fill=fill, **attributes)


def circle(x, y, r, fill="none", **attributes):
    return tag("circle", cx=x, cy=y, r=r, fill=fill, **attributes)


def ellipse(x, y, rx, ry, fill="none", **attributes):
    return tag("ellipse", cx=x, cy=y, rx=rx, ry=ry, fill=fill, **attributes)


def star(points, outer, inner, fill, **attributes):
    corners = []
    for index in range(2 * points):
        radius, angle = (inner if index % 2 else outer), math.pi * index / points
        corners.append(f"{number(radius * math.sin(angle))} {number(-radius * math.cos(angle))}")
    return path("M" + "L".join(corners) + "Z", fill, **attributes)


def sparkle(size, fill=WHITE, **attributes):
    return at(0,
              0,
              path("M0-10Q1.5-1.5 10 0Q1.5 1.5 0 10Q-1.5 1.5-10 0Q-1.5-1.5 0-10Z",
                   fill,
                   stroke="none",
                   **attributes),
              scale=size / 10)


# Composition


def group(*children, **attributes):
    return tag("g", *children, **attributes)


def inked(*children, width=2, ink=INK):
    return group(*children, stroke=ink, stroke_width=width)


def plain(*children, **attributes):
    return group(*children, stroke="none", **attributes)


def at(x, y, *children, scale=1, turn=0, flip=False):
    steps = [
        f"translate({number(x)} {number(y)})" if x or y else "",
        f"rotate({number(turn)})" if turn else "",
        f"scale({number(-scale if flip else scale)} {number(scale)})" if flip or scale != 1 else ""
    ]
    return group(*children, transform="".join(steps) or None)


def shared(*children):
    """Markup that a picture stores once, however often it appears."""
    return tag("use", href="#" + define("g", *children))


def around(count, *children):
    part = shared(*children)
    return "".join(at(0, 0, part, turn=360 * index / count) for index in range(count))


def mirrored(*children):
    return group(*children) + at(0, 0, *children, flip=True)


def clipped(shape, *children):
    return group(*children, clip_path=f"url(#{define('clipPath', shape)})")


def shadow(x, y, width, height, r, spread, opacity=0.4):
    """The soft shadow of a rounded rectangle. Stacked layers draw much faster than a blur."""
    layers = 8
    grow = [spread * (2 * (index + 1) / layers - 1) for index in range(layers)]
    return group(
        (rect(x - g, y - g, width + 2 * g, height + 2 * g, "#0c0603", max(r + g, 1)) for g in grow),
        fill_opacity=f"{opacity / layers * 1.2:.3f}")
