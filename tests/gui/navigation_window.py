#!/usr/bin/env python3
"""The record commands, saved games and lessons on the real window under a private Xvfb.

  navigation_window.py <program folder> <screenshot folder>

A game of several half-moves by clicks between two humans, then F1 twice, F2, Ctrl+F2, a move
from the middle that cuts the record, a save through the file dialog, a fresh start and the
open of that file, and F4 making the computer play the side to move; then a lesson with its commentary window and "Suivant ->" through three
lessons. Screenshots of each step go to the screenshot folder.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from play_window import BOARD_2D, BOARD_CLASSIC, MENU_HEIGHT, ProgramCopy, start_2d, wait_until  # noqa: E402

SHOTS = None


def shot(game, name):
    game.save_screenshot(os.path.join(SHOTS, name + ".png"))


def move_list_pixels(game):
    """The move list's box (ListBox1 on the page beside the board) as raw pixels."""
    pixel = game.screenshot()
    x0, y0 = game.origin[0] + 798 + 8, game.origin[1] + MENU_HEIGHT + 4 + 30
    return [pixel(x0 + x, y0 + y) for y in range(0, 200, 3) for x in range(0, 240, 3)]


def settled_move_list(game):
    """The move list once two screenshots in a row agree on it."""
    last = move_list_pixels(game)
    while True:
        now = move_list_pixels(game)
        if now == last:
            return now
        last = now


def type_file_name(game, title, file_name, name):
    """Types a file name into the file dialog of that title, which opens in the file's folder (its
    name field holds that folder), and confirms it; returns once the dialog has gone."""
    dialog = game.visible_window(title)
    shot(game, name)
    game.xdotool("windowfocus", "--sync", dialog)
    game.key("End")
    game.xdotool("type", "--delay", "20", file_name)
    shot(game, name + "_typed")
    game.key("Return")
    wait_until(lambda: not game.find_window(title), "the dialog " + title + " to close", seconds=20)


def start(run, board_button):
    """The program started (again) in the run's folder, play begun on that board."""
    game = run.start()
    start_2d(game, board_button)
    return game


def record_and_files(source):
    with ProgramCopy(source) as run:
        folder = run.folder
        game = start(run, BOARD_2D)
        game.key("ctrl+h")  # two humans: every move by mouse
        game.wait_for(lambda st: st["humans"] == 1, what="human against human")
        boards = {}
        st = game.state()
        boards[0] = st["board"]
        for ply in range(6):
            st = game.wait_for(lambda st: st["ply"] == ply and st["moves"], what="half-move %d" % ply)
            game.play(st["moves"][0], ply)
            boards[ply + 1] = game.wait_for(lambda st: st["ply"] == ply + 1)["board"]
        shot(game, "1_six_half_moves")

        def keys_to(keys, ply):
            game.key(keys)
            st = game.wait_for(lambda st: st["ply"] == ply, what="half-move %d after %s" % (ply, keys))
            assert st["board"] == boards[ply], (keys, ply)
            assert st["side"] == ply % 2, st
        keys_to("F1", 5)
        keys_to("F1", 4)
        shot(game, "2_two_back")
        keys_to("F2", 5)
        keys_to("ctrl+F2", 6)
        keys_to("F1", 5)
        keys_to("F1", 4)
        # A move from the middle: the record ends after it, so forward has nothing more.
        st = game.state()
        path = st["moves"][-1]
        game.play(path, 4)
        st = game.wait_for(lambda st: st["ply"] == 5)
        assert st["length"] == 5, st
        cut = st["board"]
        list_before = settled_move_list(game)  # the new line selected
        shot(game, "3_cut_record")
        # F2 at the end stays; the F1 after it (handled after it) then shows half-move 4.
        game.key("F2")
        game.key("F1")
        st = game.wait_for(lambda st: st["ply"] != 5, what="F1 after F2 at the end")
        assert st["ply"] == 4, "forward went past the cut record: %r" % st
        game.key("ctrl+F2")
        game.wait_for(lambda st: st["ply"] == 5 and st["board"] == cut, what="the end of the cut record")

        game.key("ctrl+s")
        type_file_name(game, "Enregistrer sous", "essai.dam", "save_dialog")
        assert os.path.getsize(os.path.join(folder, "Sauve", "essai.dam")) == 22442
        game = start(run, BOARD_2D)  # a fresh start, from last32.dam
        st = game.state()
        assert st["board"] == boards[0] and st["ply"] == 0, st
        game.key("ctrl+o")
        type_file_name(game, "Ouvrir", "essai.dam", "open_dialog")
        st = game.wait_for(lambda st: st["ply"] == 5, what="the opened game")
        assert st["board"] == cut and st["length"] == 5 and st["side"] == 1, st
        game.screenshot_where(lambda shot: move_list_pixels(game) == list_before,
                              what="the move list of the saved game")
        shot(game, "4_opened_again")
        # F4: the computer takes the side to move and plays it at once.
        game.key("F4")
        st = game.wait_for(lambda st: st["ply"] == 6 and st["computer"] == 0, seconds=120, what="the computer's move")
        assert st["length"] == 6, st
        shot(game, "4b_swapped")


def lessons(source):
    with ProgramCopy(source) as run:
        names = sorted(n for n in os.listdir(os.path.join(run.folder, "Problemes")) if n.endswith(".dam"))
        game = start(run, BOARD_CLASSIC)  # a 3D board with the lesson buttons
        game.key("ctrl+l")
        type_file_name(game, "Ouvrir", names[0], "lesson_dialog")
        lengths = []
        for i in range(4):
            name = names[i]
            commentary = game.visible_window(name + "t")  # its commentary, beside the board
            if i == 0:
                x, y = game.window_origin(commentary)
                # the 3D view's squares end above client row 470, and its picture is 660 wide
                clear = x >= game.origin[0] + 660 or y >= game.origin[1] + MENU_HEIGHT + 470
                assert clear, "the commentary covers the board: at %r, the window at %r" % ((x, y), game.origin)
            st = game.wait_for(lambda st: st["ply"] == 0 and st["length"] > 0 and
                               (not lengths or st != lengths[-1]), what=name)
            lengths.append(st)
            shot(game, "%d_lesson_%s" % (5 + i, name[:-4]))
            if i < 3:
                game.click(10 + 65, 520 + 15)  # "Suivant ->"


if __name__ == "__main__":
    source, SHOTS = sys.argv[1], sys.argv[2]
    os.makedirs(SHOTS, exist_ok=True)
    record_and_files(source)
    lessons(source)
    print("ok")
