#!/usr/bin/env python3
"""The evaluation-parameter window in the real program under a private Xvfb display: a men-table
value typed into its field, OK, the parameters saved under a new name, the default file loaded
back, and the window opened again showing the default value.

  parameters_window.py <program folder> <screenshot folder>
"""
import os
import sys
import time

from openings_window import Window, choose_file, menu_item
from play_window import game_in_copy, wait_until

CHANGE_Y, LOAD_Y, SAVE_Y = 94, 116, 137  # the items of "Paramétrage"
PANEL = (10, 8)                          # parametre0 in the window
BOARD = (16, 48)                         # parmetre1, the opening table, in the panel
OK_BUTTON = (712 + 32, 480 + 20)         # parametreOK's middle, in the panel
SQUARE = 32                              # the field at the top left of the board


def field_centre(square):
    r, c = (32 - square) // 4, (32 - square) % 4
    left = (24 if r % 2 == 0 else 8) + 32 * c
    top = 8 + 16 * r
    return PANEL[0] + BOARD[0] + left + 8, PANEL[1] + BOARD[1] + top + 9


def field_pixels(game, window, square):
    shot = game.screenshot()
    x, y = field_centre(square)
    return [shot(window.origin[0] + x + dx, window.origin[1] + y + dy) for dx in range(-8, 9) for dy in range(-6, 7)]


def open_window(game):
    menu_item(game, CHANGE_Y)
    window = Window(game, "Parameters")
    previous = None
    for _ in range(100):  # until the fields are drawn and stay as they are
        now = field_pixels(game, window, SQUARE)
        if now == previous:
            return window, now
        previous = now
        time.sleep(0.1)
    raise TimeoutError("the parameter window did not settle")


def main(source, shots):
    os.makedirs(shots, exist_ok=True)
    with game_in_copy(source) as (game, folder):
        params = os.path.join(folder, "Parametres")
        with open(os.path.join(params, "defaut.par"), "rb") as f:
            default = f.read()
        new_value = (default[SQUARE] + 7) % 256  # men table 0, entry 32
        window, shown_default = open_window(game)
        game.save_screenshot(os.path.join(shots, "parameters.png"))
        window.click(*field_centre(SQUARE))
        game.key("ctrl+a")
        game.xdotool("type", str(new_value))
        window.click(PANEL[0] + OK_BUTTON[0], PANEL[1] + OK_BUTTON[1])
        wait_until(lambda: not game.find_window("^Parameters$"), "the window to close")

        menu_item(game, SAVE_Y)
        choose_file(game, "EssaiGui", os.path.join(shots, "save_dialog.png"))
        saved = os.path.join(params, "EssaiGui.par")
        wait_until(lambda: os.path.exists(saved) and os.path.getsize(saved) == len(default), "the saved parameters")
        with open(saved, "rb") as f:
            data = f.read()
        assert data[SQUARE] == new_value, (data[SQUARE], new_value)
        assert data[:SQUARE] == default[:SQUARE] and data[SQUARE + 1:] == default[SQUARE + 1:]

        menu_item(game, LOAD_Y)
        choose_file(game, "defaut.par")
        window, shown_again = open_window(game)
        game.save_screenshot(os.path.join(shots, "parameters_again.png"))
        assert shown_again == shown_default, "the field does not show the default value again"


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
    print("ok")
