"""Digits as centre lines in a box 18 wide and 30 high around the origin, to be stroked."""

from svg import at, line

_DIGITS = {
    "0": "M0-15C-11-15-11 15 0 15C11 15 11-15 0-15Z",
    "1": "M-5-9L2-15V15",
    "2": "M-8-8C-7-18 9-17 8-7C7 0-4 7-8 15H9",
    "3": "M-7-11C-2-18 9-15 7-7Q6-2-1-1C12-1 11 15 0 15Q-6 15-8 11",
    "4": "M4 15V-15L-10 7H10",
    "5": "M7-15H-5L-7-2C12-9 13 15 0 15Q-5 15-8 11",
    "6": "M5-15C-4-14-9-4-8.5 6C-8 18 9 18 9 6C9-5-6-6-8.5 5",
    "7": "M-9-15H9Q0-2-2 15",
    "8": "M0-2C-10-3-9-15 0-15C9-15 10-3 0-2C-12-1-11 15 0 15C11 15 12-1 0-2Z",
    "9": "M-5 15C4 14 9 4 8.5-6C8-18-9-18-9-6C-9 5 6 6 8.5-5",
}


def numeral(value, colour, weight=6.5):
    digits = str(value)
    return "".join(
        at(19 * (index - (len(digits) - 1) / 2), 0, line(_DIGITS[digit], colour, weight))
        for index, digit in enumerate(digits))
