#!/usr/bin/env python3
"""The set-up page and the new-game dialog on the real window, under a private Xvfb display.

  players_window.py setup <program folder> [<screenshot folder>]
      empties the board by clicks, places three White kings and a Black king, gives the
      computer White and the first move, leaves the page and sees the computer win
  players_window.py match <program folder> [<screenshot folder>]
      starts a rated match from the dialog with a player of the list, resigns it, and sees both
      ratings change on the result panel and in "points.dat"
  players_window.py training <program folder> [<screenshot folder>]
      starts a training game in which the program plays White: the board turns and the program
      makes the first move

Screenshots go to the screenshot folder when one is given.
"""
import os
import random
import sys

from play_window import MENU_HEIGHT, alike, game_in_copy, play_until_over, square_centre

# Controls in the window's client coordinates (the page control at (798, 4), its pages 24
# lower; the set-up group box at (4, 4) on its page; the dialog at (40, 50)).
SETUP_BOX = (798 + 4, 4 + 24 + 4)
FIRST_TAB = (798 + 30, 4 + 12)
DIALOG_PAGE = (40, 50 + 24)


def centre(origin, left, top, width, height):
    return origin[0] + left + width // 2, origin[1] + top + height // 2


VIDER = centre(SETUP_BOX, 10, 132, 218, 28)
WHITE_KING_CHOOSER = centre(SETUP_BOX, 6 + 45, 22, 44, 44)
BLACK_KING_CHOOSER = centre(SETUP_BOX, 6 + 3 * 45, 22, 44, 44)
COMPUTER_COLOUR = centre(SETUP_BOX, 10, 244, 218, 28)
WHO_MOVES = centre(SETUP_BOX, 10, 278, 218, 28)
RESIGN = centre((0, 0), 522, 162, 250, 26)
RESULT_OK = centre((70, 170), 150, 116, 80, 30)
MATCH_OK = centre(DIALOG_PAGE, 228, 300, 94, 30)
TRAINING_PROGRAM_WHITE = centre(DIALOG_PAGE, 224 + 12, 10 + 48, 180, 22)
TRAINING_OK = centre(DIALOG_PAGE, 224, 300, 96, 30)


def shoot(game, folder, name):
    if folder:
        os.makedirs(folder, exist_ok=True)
        game.save_screenshot(os.path.join(folder, name + ".png"))


def panel_pixel(game, shot, x, y):
    """A pixel of the result panel at (70, 170), in its own coordinates."""
    return shot(game.origin[0] + 70 + x, game.origin[1] + MENU_HEIGHT + 170 + y)


def result_panel_drawn(game, shot):
    return panel_pixel(game, shot, 5, 5) == panel_pixel(game, shot, 370, 150)


def rating_lines_drawn(game, shot):
    """Both rating lines of the result panel hold text, not only the panel's bare face."""
    face = panel_pixel(game, shot, 5, 5)
    return result_panel_drawn(game, shot) and all(
        sum(not alike(panel_pixel(game, shot, x, y + 10), face) for x in range(10, 370)) > 40 for y in (54, 78))


def setup_and_win(game, folder, shots):
    game.key("ctrl+i")
    game.wait_for(lambda st: st["setup"] == 1, what="set-up mode")
    game.click(*VIDER)
    game.wait_for(lambda st: not any(st["board"].values()), what="the empty board")
    white_kings, black_king = (29, 30, 31), 3  # White holds the long diagonal
    game.click(*WHITE_KING_CHOOSER)
    for s in white_kings:
        game.click(*square_centre(s))
    game.click(*BLACK_KING_CHOOSER)
    game.click(*square_centre(black_king))
    st = game.wait_for(lambda st: st["board"][black_king] == 4, what="the Black king")
    assert [s for s, p in st["board"].items() if p] == [3, 29, 30, 31], st["board"]
    assert all(st["board"][s] == 2 for s in white_kings), st["board"]
    game.click(*COMPUTER_COLOUR)  # "Ordinateur blanc": the human, Black, is to move
    game.wait_for(lambda st: st["side"] == 1, what="the computer's colour")
    game.click(*WHO_MOVES)  # "Ordinateur joue": the computer moves first
    game.wait_for(lambda st: st["side"] == 0, what="the first move's side")
    shoot(game, shots, "setup_page")
    game.click(*FIRST_TAB)  # leaving the page: the computer plays at once
    st = game.wait_for(lambda st: st["setup"] == 0 and st["ply"] >= 1, seconds=60, what="the computer's move")
    st, _ = play_until_over(game, 1, random.Random(3), "Black's turn")
    print("set-up position over after %d half-moves, result %d" % (st["ply"], st["result"]))
    assert st["result"] == 2, st  # White, the computer, won
    game.screenshot_where(lambda shot: result_panel_drawn(game, shot), what="the result panel")
    shoot(game, shots, "setup_won")


def match_tab(game):
    """The dialog's second tab: its label follows "Entraînement" on the tab row."""
    return DIALOG_PAGE[0] + 125, 50 + 12


def ratings_of(folder):
    with open(os.path.join(folder, "points.dat"), "rb") as f:
        return f.read().decode().split("\r\n")[:-1]


def rated_match(game, folder, shots):
    with open(os.path.join(folder, "joueurs.dat"), "rb") as f:
        names = f.read().decode().split("\r\n")[:-1]
    before = ratings_of(folder)
    assert names[0] == "Ardenix" and names[1] == "Mister X", names
    game.key("ctrl+n")
    game.wait_for(lambda st: st["dialog"] == 0, what="the new-game dialog")
    game.click(*match_tab(game))
    game.wait_for(lambda st: st["dialog"] == 1, what="the match tab")
    game.click(DIALOG_PAGE[0] + 10 + 60, DIALOG_PAGE[1] + 64 + 3 + 18 + 9)  # line 1 of the players
    game.wait_for(lambda st: st["player"] == 1, what="the player's line")
    shoot(game, shots, "match_dialog")
    game.click(*MATCH_OK)
    st = game.wait_for(lambda st: st["match"] == 1 and st["dialog"] == -1, what="the rated match")
    game.click(*RESIGN)
    st = game.wait_for(lambda st: st["panel"] == 1, what="the result panel")
    assert st["match"] == 0 and st["result"] == 0, st  # White, the human, resigned
    game.screenshot_where(lambda shot: rating_lines_drawn(game, shot), what="both ratings on the result panel")
    shoot(game, shots, "match_over")
    after = ratings_of(folder)
    expected = list(before)
    expected[0], expected[1] = "2061", "1789"  # 1800 loses to 2050 as White: 11 points
    assert before[0] == "2050" and before[1] == "1800", before
    assert after == expected, (before, after)
    game.click_until(*RESULT_OK, lambda st: st["panel"] == 0, what="the result panel to close")


def training_program_white(game, folder, shots):
    """A training game in which the program takes White: it turns the board and moves first."""
    game.key("ctrl+n")
    game.wait_for(lambda st: st["dialog"] == 0, what="the new-game dialog")
    game.click(*TRAINING_PROGRAM_WHITE)
    game.click(*TRAINING_OK)
    st = game.wait_for(lambda st: st["dialog"] == -1 and st["ply"] == 1 and st["computer"] == 0, seconds=60,
                       what="the program's first move as White")
    assert st["side"] == 1 and st["moves"], st  # the human, Black, is to move
    assert sum(1 for p in st["board"].values() if p == 1) == 12 and sum(1 for p in st["board"].values() if p == 3) == 12
    # The board is turned: White's back row (29 to 32) is drawn at the top, Black's (1 to 4) at
    # the bottom, and the top row's pictures are those of the unturned board's bottom row.
    def colour(shot, s):
        x, y = square_centre(s, flipped=True)
        return shot(game.origin[0] + x, game.origin[1] + MENU_HEIGHT + y)

    def turned(shot):
        top = [colour(shot, s) for s in (29, 30, 31, 32)]
        bottom = [colour(shot, s) for s in (1, 2, 3, 4)]
        return all(alike(c, top[0]) for c in top) and all(alike(c, bottom[0]) for c in bottom) and \
            not alike(top[0], bottom[0]) and sum(top[0]) > sum(bottom[0])
    game.screenshot_where(turned, what="the turned board")
    shoot(game, shots, "training_program_white")


if __name__ == "__main__":
    mode, source = sys.argv[1], sys.argv[2]
    shots = sys.argv[3] if len(sys.argv) > 3 else None
    test = {"setup": setup_and_win, "match": rated_match, "training": training_program_white}[mode]
    with game_in_copy(source) as (game, folder):
        test(game, folder, shots)
    print("ok")
