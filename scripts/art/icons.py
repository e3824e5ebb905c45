"""White glyphs for buttons and labels, 64 x 64 around the origin, to be tinted."""

from svg import *


def stroke(d, width=7):
    return line(d, WHITE, width)


def solid(d):
    """Filled, with soft corners; inner outlines make holes."""
    return path(d, WHITE, stroke=WHITE, stroke_width=3, fill_rule="evenodd")


def disc(x, y, r):
    return f"M{x - r} {y}a{r} {r} 0 1 0 {2 * r} 0a{r} {r} 0 1 0 {-2 * r} 0Z"


CHEVRON = stroke("M8-19L-11 0L8 19", 9)
RING = stroke(disc(0, 0, 24), 5.5)
SPEAKER = solid("M-25-8H-15L-2-20V20L-15 8H-25Z")
NOTES = stroke("M-9 16V-17L20-23V10", 5.5) + stroke(
    "M-8-14L19-20", 9) + solid(disc(-16, 17, 7.5) + disc(13, 11, 7.5))
PERSON = solid(disc(0, -13, 10.5) + "M-20 23C-20-1 20-1 20 23Z")
PADLOCK = solid("M-18-3H18V24H-18Z" + disc(0, 10, 5.5))
CARD = "M-13-20H13V20H-13Z"

GLYPHS = {
    "minigames":
    solid("M-22-24H22Q24-24 24-22V22Q24 24 22 24H-22Q-24 24-24 22V-22Q-24-24-22-24Z" +
          disc(-12, -12, 5) + disc(12, -12, 5) + disc(0, 0, 5) + disc(-12, 12, 5) +
          disc(12, 12, 5)),
    "back":
    stroke("M-3-19L-22 0L-3 19M-20 0H22", 9),
    "left":
    CHEVRON,
    "right":
    at(0, 0, CHEVRON, turn=180),
    "up":
    at(0, 0, CHEVRON, turn=90),
    "down":
    at(0, 0, CHEVRON, turn=-90),
    "close":
    stroke("M-16-16L16 16M16-16L-16 16", 10),
    "check":
    stroke("M-20 2L-7 15L20-15", 10),
    "plus":
    stroke("M-19 0H19M0-19V19", 10),
    "minus":
    stroke("M-19 0H19", 10),
    "menu":
    stroke("M-21-16H21M-21 0H21M-21 16H21", 7.5),
    "more":
    solid(disc(-19, 0, 4.5) + disc(0, 0, 4.5) + disc(19, 0, 4.5)),
    "play":
    solid("M-14-21L22 0L-14 21Z"),
    "pause":
    stroke("M-11-17V17M11-17V17", 12),
    "settings":
    stroke(disc(0, 0, 14.5), 11) + around(8, rect(-5.5, -28, 11, 12, WHITE, 3)),
    "sound":
    SPEAKER + stroke("M8-8Q14 0 8 8M16-17Q30 0 16 17", 5),
    "sound_off":
    SPEAKER + stroke("M10-8L26 8M26-8L10 8", 5),
    "music":
    NOTES,
    "vibration":
    stroke("M-10-22H10V22H-10ZM-20-11V11M20-11V11M-28-5V5M28-5V5", 4.5),
    "hint":
    solid("M-8 10C-8 2-17 0-17-10C-17-31 17-31 17-10C17 0 8 2 8 10Z") +
    stroke("M-7 18H7M-4 25H4", 5),
    "exit":
    stroke("M0-22H-21V22H0M-5 0H24M13-11L24 0L13 11", 6.5),
    "bot":
    solid("M-20-11H20V22H-20Z" + disc(-9, 2, 6) + disc(9, 2, 6) + disc(0, -24, 3)) +
    stroke("M0-22V-12M-27 1V11M27 1V11", 5),
    "clock":
    RING + stroke("M0-13V1L10 7", 5.5),
    "info":
    RING + stroke("M0-1V13", 7) + circle(0, -12, 4.2, WHITE),
    "help":
    stroke("M-13-12C-13-28 14-28 14-12C14-2 0-3 0 8", 8.5) + circle(0, 23, 5.5, WHITE),
    "warning":
    stroke("M0-23L26 22H-26Z", 5.5) + stroke("M0-6V5", 6) + circle(0, 14, 3.4, WHITE),
    "lock":
    PADLOCK + stroke("M-11-3V-12C-11-28 11-28 11-12V-3", 6),
    "unlock":
    PADLOCK + stroke("M-11-3V-15C-11-29 9-30 11-17", 6),
    "home":
    solid("M0-24L26 0H18V23H7V7H-7V23H-18V0H-26Z"),
    "person":
    PERSON,
    "people":
    at(-14, 2, PERSON, scale=0.66) + at(14, 2, PERSON, scale=0.66),
    "four_people":
    "".join(at(x, y, PERSON, scale=0.52) for x in (-14, 14) for y in (-15, 15)),
    "add_person":
    at(-8, 0, PERSON, scale=0.9) + stroke("M12-6H28M20-14V2", 5),
    "chat":
    solid("M-18-20H18Q25-20 25-13V6Q25 13 18 13H-2L-15 24V13H-18Q-25 13-25 6V-13Q-25-20-18-20Z" +
          disc(-12, -3, 4.6) + disc(0, -3, 4.6) + disc(12, -3, 4.6)),
    "smile":
    RING + stroke("M-11 6Q0 18 11 6", 5) + solid(disc(-8, -7, 2.2) + disc(8, -7, 2.2)),
    "send":
    solid("M-22-21L25 0L-22 21L-16 4L4 0L-16-4Z"),
    "mail":
    stroke("M-24-17H24V18H-24ZM-23-15L0 4L23-15", 5.5),
    "bell":
    solid("M-22 14C-10 4-22-22 0-22C22-22 10 4 22 14ZM-5 22H5Q0 29-5 22Z"),
    "search":
    stroke(disc(-5, -5, 16), 6.5) + stroke("M9 9L22 22", 9),
    "edit":
    solid("M-22 22L-19 8L4-15L15-4L-8 19ZM10-21L14-25L25-14L21-10Z"),
    "trash":
    solid("M-15-8H15L12 24H-12Z") + stroke("M-20-16H20M-5-23H5", 5.5),
    "copy":
    solid("M-7-9H21V24H-7Z") + stroke("M-19 12V-22H8", 5.5),
    "share":
    solid(disc(-16, 0, 6.5) + disc(15, -17, 6.5) + disc(15, 17, 6.5)) +
    stroke("M15-17L-16 0L15 17", 4.5),
    "refresh":
    stroke("M19 9A21 21 0 1 1 14-15") + solid("M24-24V-5H5Z"),
    "download":
    stroke("M0-23V8M-13-4L0 9L13-4M-22 14V23H22V14", 6.5),
    "attach":
    stroke("M15-10V10C15 30-14 30-14 10V-14C-14-28 6-28 6-14V8C6 15-4 15-4 8V-9", 4.5),
    "camera":
    solid("M-25-13H-12L-8-20H8L12-13H25V20H-25Z" + disc(0, 3, 12)) + circle(0, 3, 6, WHITE),
    "video":
    solid("M-26-15H9V15H-26ZM14-3L27-12V12L14 3Z"),
    "cart":
    stroke("M-27-20H-19L-11 10H18", 5) +
    solid("M-16-13H25L19 3H-12Z" + disc(-8, 21, 3.5) + disc(15, 21, 3.5)),
    "gift":
    solid("M-23-9H23V0H-23ZM-19 6H-4V24H-19ZM4 6H19V24H4Z") +
    mirrored(stroke("M0-11C-6-32-26-14 0-11", 4.5)),
    "star":
    at(0, 2, star(5, 26, 12.5, WHITE, stroke=WHITE, stroke_width=4)),
    "heart":
    solid("M0 23C-44-6-14-36 0-12C14-36 44-6 0 23Z"),
    "trophy":
    solid("M-14-23H14C16 0 8 6 2 8V18H12V24H-12V18H-2V8C-8 6-16 0-14-23Z") +
    mirrored(stroke("M15-17H24Q25-2 11 0", 4.5)),
    "crown":
    solid("M-20 18L-25-14L-11-2L0-21L11-2L25-14L20 18Z"),
    "shield":
    solid("M0-25Q10-18 21-18C23 6 14 19 0 26C-14 19-23 6-21-18Q-10-18 0-25Z"),
    "flag":
    stroke("M-18-23V25", 5.5) + solid("M-16-21Q-6-26 3-20T22-20V4Q12 9 3 4T-16 3Z"),
    "block":
    RING + stroke("M-16-16L16 16", 5.5),
    "chart":
    stroke("M-17 19V4M0 19V-19M17 19V-7", 11),
    "calendar":
    stroke("M-21-17H21V23H-21ZM-11-24V-16M11-24V-16", 5) + stroke("M-19-12H19", 9) +
    solid("M3 6H12V14H3Z"),
    "globe":
    RING + stroke("M-23 0H23M0-24Q-20 0 0 24Q20 0 0-24", 4),
    "signal":
    stroke("M-25-8Q0-30 25-8M-15 4Q0-9 15 4", 6.5) + circle(0, 17, 6, WHITE),
    "eye":
    stroke("M-27 0Q0-32 27 0Q0 32-27 0Z", 5) + circle(0, 0, 8.5, WHITE),
    "book":
    mirrored(solid("M4-15Q14-22 25-19V16Q14 14 4 21Z")),
    "cards":
    at(-10, 0, stroke("M-1-20H-13V20H-3", 4.5), turn=-14) +
    at(8, 1, solid(CARD + "M0-12L9 0L0 12L-9 0Z"), turn=10),
}


def make():
    for name, glyph in GLYPHS.items():
        save(f"ui/icons/{name}", 64, 64, at(32, 32, glyph))
