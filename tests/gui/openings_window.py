#!/usr/bin/env python3
"""The opening lists in the real window under a private Xvfb display: the computer answers from
its book, the White editor takes the current game's line, saves it as a library, and the library
switch goes to another library and back.

  openings_window.py <program folder> <screenshot folder>
"""
import filecmp
import os
import sys
import time

from play_window import game_in_copy, wait_until

MENU_Y = -12              # the menu bar, above the client area
SETTINGS_MENU_X = 400     # "Paramétrage"
ITEM_X = 449
CHANGE_LIBRARY_Y = 31     # "Changer bibliothèque ouvertures"
WHITE_EDITOR_Y = 52       # "Ouvertures pour les blancs"
ADD_BUTTON = (80, 78)     # "Ajouter", in the editor's client area
SAVE_BUTTON = (90, 525)   # "Enregistrer"


def lines(path):
    with open(path, encoding="utf-8") as f:
        return [l.rstrip("\r\n") for l in f]


class Window:
    """Another top-level window of the program, found by its title."""

    def __init__(self, game, title):
        self.game = game
        self.id = game.visible_window("^%s$" % title, seconds=30)
        self.origin = game.window_origin(self.id)

    def click(self, x, y):
        self.game.xdotool("mousemove", str(self.origin[0] + x), str(self.origin[1] + y), "click", "1")


def menu_item(game, y):
    game.click(SETTINGS_MENU_X, MENU_Y)
    time.sleep(0.4)
    game.click(ITEM_X, y)


def choose_file(game, name, shot=None):
    """Types a file name into the open or save dialog, in the folder it shows."""
    Window(game, "(Ouvrir|Enregistrer sous)")
    time.sleep(0.3)
    if shot:
        game.save_screenshot(shot)
    game.key("End")
    game.xdotool("type", name)
    game.key("Return")
    wait_until(lambda: not game.find_window("^(Ouvrir|Enregistrer sous)$"), "the file dialog to close")


def main(source, shots):
    os.makedirs(shots, exist_ok=True)
    with game_in_copy(source) as (game, folder):
        params = os.path.join(folder, "Parametres")
        game.play([22, 18], 0)  # c3-d4; the computer (Black) answers from its book
        st = game.wait_for(lambda st: st["ply"] == 2 and st["computer"] == 0, what="the computer's reply")
        reply = st["board"]
        game.save_screenshot(os.path.join(shots, "book_reply.png"))

        menu_item(game, WHITE_EDITOR_Y)
        editor = Window(game, "White")
        time.sleep(0.5)
        game.save_screenshot(os.path.join(shots, "white_editor.png"))
        editor.click(*ADD_BUTTON)
        time.sleep(0.3)
        editor.click(*SAVE_BUTTON)
        choose_file(game, "EssaiGui.ovv", os.path.join(shots, "save_dialog.png"))
        library_white = os.path.join(params, "EssaiGui_b.ouv")
        wait_until(lambda: os.path.exists(library_white) and os.path.exists(os.path.join(params, "EssaiGui_n.ouv")),
                   "the saved library")
        saved = lines(library_white)
        game_line = [l for l in saved if l.startswith("22-18 ") and len(l.split()) == 2]
        assert len(game_line) == 1, game_line  # the game's two moves, added as a line of their own
        assert lines(os.path.join(folder, "ouvert_b.ouv")) == saved
        assert filecmp.cmp(os.path.join(params, "EssaiGui_n.ouv"), os.path.join(folder, "ouvert_n.ouv"), shallow=False)
        assert reply == game.state()["board"]

        menu_item(game, CHANGE_LIBRARY_Y)
        choose_file(game, "Vif.ovv", os.path.join(shots, "open_dialog.png"))
        wait_until(lambda: lines(os.path.join(folder, "ouvert_b.ouv")) == lines(os.path.join(params, "Vif_b.ouv")),
                   "the library Vif in use")
        assert lines(os.path.join(folder, "ouvert_n.ouv")) == lines(os.path.join(params, "Vif_n.ouv"))

        menu_item(game, CHANGE_LIBRARY_Y)
        choose_file(game, "EssaiGui.ovv")
        wait_until(lambda: lines(os.path.join(folder, "ouvert_b.ouv")) == saved, "the saved library back in use")

        menu_item(game, WHITE_EDITOR_Y)
        Window(game, "White")
        time.sleep(0.5)
        game.save_screenshot(os.path.join(shots, "white_editor_back.png"))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
    print("ok")
