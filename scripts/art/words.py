"""The word game: its ice-lolly tiles, the shelf under each row, the letters that the player spends,
the attempts beside the jackpot; and the soil of the older dig's map."""

from svg import *

ICE = {"neutral": ("#cfe8f7", "#8fc1e3"), "correct": ("#fff3a6", "#f7b928"),
       "incorrect": ("#ffb3a8", "#d63a32")}
STICK = "#e6c48e"


def _popsicle(light_colour, colour):
    """An ice lolly 60 x 96: the ice holds the letter, the stick shows below it."""
    return group(
        inked(rect(24, 70, 12, 24, down("#f3dcb0", STICK), 6), width=2),
        inked(rect(4, 4, 52, 74, down(light_colour, colour, span=(4, 78)), 22), width=3),
        path("M12 18Q12 10 20 9", "none", stroke=WHITE, stroke_width=4, opacity=0.7),
        rect(44, 22, 5, 30, WHITE, 2.5, opacity=0.35),
    )


def _shelf():
    """A plank 640 x 28, that a row of tiles stands on."""
    return group(rect(2, 10, 636, 16, "#000000", 6, opacity=0.18),
                 inked(rect(2, 2, 636, 18, down("#b57a45", "#6b3f22"), 6), width=2),
                 line("M20 9H300M340 12H610", "#d39a62", 2, opacity=0.8))


def _letter_bubble(fill, letter):
    """A round counter of letters, with its letter drawn in strokes."""
    shapes = {
        "A": "M-16 22L0-22L16 22M-9 6H9",
        "B": "M-12-22V22M-12-22H2Q14-22 14-11Q14 0 2 0H-12M-12 0H5Q16 0 16 11Q16 22 4 22H-12",
    }
    return group(
        inked(circle(0, 4, 50, dark(fill, 0.4)), width=4),
        circle(0, -2, 50, lit(fill), stroke=INK, stroke_width=4),
        circle(0, -2, 38, "none", stroke=WHITE, stroke_width=3, opacity=0.5),
        at(0, -2, line(shapes[letter], WHITE, 9)),
        line("M-36-24Q-28-40-10-44", WHITE, 4, opacity=0.7),
    )


def _new_word():
    """A card with a turning arrow: a new phrase."""
    return group(
        inked(rect(-34, -44, 68, 88, down(CREAM, "#e9d6ad"), 10), width=4),
        line("M-18-22H18M-18-6H12M-18 10H18", "#b59766", 6),
        at(22, 26, inked(circle(0, 0, 24, lit(GREEN)), width=3),
           line("M-11 4A12 12 0 1 0 0-12", WHITE, 5), path("M-2-20L8-12L-2-4Z", WHITE)),
    )


def _attempt(on):
    """A heart 48 x 48, red while the attempt is left."""
    heart = "M24 42C10 32 4 24 4 16C4 9 9 5 15 5C19 5 22 7 24 11C26 7 29 5 33 5C39 5 44 9 44 16C44 24 38 32 24 42Z"
    fill = down("#ff7a70", RED) if on else down("#d9cbb4", "#a89a84")
    return group(inked(path(heart, fill), width=3),
                 path("M12 14Q12 10 16 9", "none", stroke=WHITE, stroke_width=3, opacity=0.7))


def _soil():
    """A mound of earth 120 x 100, for a cell of the dig's map."""
    return group(
        ellipse(60, 86, 52, 12, "#000000", opacity=0.2),
        inked(path("M8 78Q10 30 60 22Q110 30 112 78Q60 92 8 78Z", down("#a8703f", "#6b3f22")),
              width=3),
        circle(40, 52, 5, "#5a331a"), circle(76, 44, 4, "#5a331a"), circle(70, 66, 6, "#5a331a"),
        path("M28 40Q44 28 60 30", "none", stroke="#c98f58", stroke_width=4, opacity=0.8),
    )


def _home_button():
    """The older dig's button at home, 160 x 160: its mound of earth in a round of grass, as round
    as the other events' buttons."""
    return group(
        circle(80, 84, 72, down("#8fd16f", "#3e8a3c"), stroke=INK, stroke_width=4),
        at(20, 34, _soil()),
        at(126, 40, sparkle(12, GOLD)),
    )


def _hole():
    """The dug cell: a dark hollow 120 x 100."""
    return group(inked(ellipse(60, 70, 46, 18, down("#3a2114", "#5a331a")), width=3),
                 ellipse(60, 66, 34, 10, "#1e100a"))


def _cell():
    """The hub's picture, 200 x 200: three ice lollies on a shelf, the middle one showing its A."""
    return group(
        circle(100, 100, 92, down("#2f9e55", "#14653f")),
        at(30, 40, _popsicle(*ICE["neutral"])),
        at(70, 30, _popsicle(*ICE["correct"])),
        at(110, 40, _popsicle(*ICE["neutral"])),
        at(92, 58, line("M-12 28L0-4L12 28M-7 16H7", INK, 6)),
        at(20, 126, _shelf(), scale=0.25),
        at(150, 150, _letter_bubble(BLUE, "B"), scale=0.4),
    )


def make():
    for state, (light_colour, colour) in ICE.items():
        save(f"minigames/word_game/popsicle_{state}", 60, 96, _popsicle(light_colour, colour))
    save("minigames/word_game/shelf", 640, 28, _shelf())
    save("minigames/word_game/cell", 200, 200, _cell())
    save("minigames/word_game/attempt_on", 48, 48, _attempt(True))
    save("minigames/word_game/attempt_off", 48, 48, _attempt(False))
    save("ui/things/vowel", 128, 128, at(64, 64, _letter_bubble("#e0508f", "A")))
    save("ui/things/consonant", 128, 128, at(64, 64, _letter_bubble(BLUE, "B")))
    save("ui/things/new_word", 128, 128, at(64, 64, _new_word()))
    save("minigames/zarov_azar/soil", 120, 100, _soil())
    save("minigames/zarov_azar/hole", 120, 100, _hole())
    save("minigames/zarov_azar/home_button", 160, 160, _home_button())
