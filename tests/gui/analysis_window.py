#!/usr/bin/env python3
"""A short game by mouse, its analysis from the menu with the report saved, its export as text,
then a fresh program that imports the text and shows the same move list.

  analysis_window.py <program folder> <folder for the screenshots>
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from play_window import ProgramCopy, game_in_copy, start_2d, wait_until  # noqa: E402

# Played by two humans: White's capture at the third half-move, Black's at the fourth.
MOVES = [[22, 18], [11, 15], [18, 11], [8, 15], [21, 17], [12, 16]]
MOVE_LIST = (800, 30, 240, 60)  # the move list's first lines, in client coordinates


def lines_of(path):
    """The lines of a file the program writes, none while it is not there."""
    if not os.path.exists(path):
        return []
    with open(path) as f:
        return f.read().splitlines()


def answer_file_dialog(game, title, name):
    """Types a name into the file chooser after the folder it proposes, and confirms."""
    game.visible_window(title, seconds=60)
    game.settle()
    game.key("End")
    game.xdotool("type", "--delay", "30", name)
    game.key("Return")


def region(shot, game, box):
    x0, y0, w, h = box
    return [shot(game.origin[0] + x0 + x, game.origin[1] + 25 + y0 + y) for y in range(h) for x in range(w)]


def settled_region(game, box, lines):
    """The box once it shows text on `lines` lines and two screenshots agree."""
    last = None
    end = time.time() + 20
    while time.time() < end:
        shot = game.screenshot()
        pixels = region(shot, game, box)
        x0, y0, w, h = box
        rows = text_rows(shot, game.origin[0] + x0, game.origin[1] + 25 + y0, w, h)
        if pixels == last and rows >= 6 * lines:
            return pixels
        last = pixels
        time.sleep(0.05)
    raise TimeoutError("the move list did not settle")


def text_rows(pixel, x0, y0, w, h):
    """Rows of the box holding dark (text) pixels."""
    return sum(1 for y in range(y0, y0 + h) if any(sum(pixel(x, y)) < 200 for x in range(x0, x0 + w, 2)))


def play_export_analyse(source, shots):
    """The move list's pixels after the game played, and the exported text."""
    with game_in_copy(source) as (game, folder):
        game.key("ctrl+h")  # "Humain contre humain"
        game.wait_for(lambda st: st["humans"] == 1, what="human against human")
        for ply, move in enumerate(MOVES):
            st = game.wait_for(lambda st: st["ply"] == ply, what="half-move %d" % ply)
            path = next(p for p in st["moves"] if p[0] == move[0] and p[-1] == move[1])
            game.play(path, ply)
        game.wait_for(lambda st: st["ply"] == len(MOVES), what="the last move")
        played_list = settled_region(game, MOVE_LIST, 3)
        game.save_screenshot(os.path.join(shots, "played.png"))


        game.click(492, -14)  # the menu "Analyse"
        game.key("Down")  # its first item, "Débuter une analyse"
        game.key("Return")
        game.visible_window("^Analyse$", seconds=60)
        game.wait_for(lambda st: st["ply"] == 0, what="the analysis to reach the first position")
        report = game.find_window("^Analyse$")
        rx, ry = game.window_origin(report)
        # six move lines, legend and note, each several rows of pixels high
        game.screenshot_where(lambda shot: text_rows(shot, rx + 12, ry + 10, 400, 200) >= 8 * 6,
                              what="the report's eight lines")
        game.save_screenshot(os.path.join(shots, "report.png"))

        subprocess.run(["xdotool", "mousemove", str(rx + 238), str(ry + 455), "click", "1"], env=game.env, check=True)
        answer_file_dialog(game, "Enregistrer sous", "rapport.txt")
        saved = os.path.join(folder, "rapport.txt")
        wait_until(lambda: len(lines_of(saved)) >= 6, "the saved report", seconds=60)
        report_lines = lines_of(saved)
        assert len(report_lines) == 6, report_lines
        assert report_lines[0].lstrip("*").startswith(" 1 Blanc: joué : c3-d4;"), report_lines
        assert report_lines[5].lstrip("*").startswith(" 3 Noir : joué : h6-g5;"), report_lines
        print("\n".join(report_lines))

        subprocess.run(["xdotool", "mousemove", str(rx + 554), str(ry + 455), "click", "1"], env=game.env, check=True)
        wait_until(lambda: not game.find_window("^Analyse$"), "the analysis window to close", seconds=60)

        # The analysis ends on the first position: back to the end of the game, then its export.
        game.key("ctrl+F2")  # "Aller à la fin"
        game.wait_for(lambda st: st["ply"] == len(MOVES), what="the end of the game")
        assert settled_region(game, MOVE_LIST, 3) == played_list
        game.key("ctrl+t")  # "Créer un fichier texte"
        answer_file_dialog(game, "Enregistrer sous", "partie.txt")
        exported = os.path.join(folder, "partie.txt")
        wait_until(lambda: len(lines_of(exported)) >= 3, "the exported game", seconds=60)
        lines = lines_of(exported)
        assert lines == ["Inconnu-Ardenix ", "Ardenix144", " 1.c3-d4 f6-e5   2.d4xf6 g7xe5   3.a3-b4 h6-g5  "], lines
        with open(exported, "rb") as f:
            return played_list, f.read()


def import_afresh(source, exported, shots):
    with ProgramCopy(source) as run:
        with open(os.path.join(run.folder, "partie.txt"), "wb") as f:
            f.write(exported)
        game = run.start()
        start_2d(game)
        game.key("ctrl+f")  # "Ouvrir un fichier texte"
        answer_file_dialog(game, "Ouvrir", "partie.txt")
        st = game.wait_for(lambda st: st["ply"] == len(MOVES), what="the imported game")
        assert st["side"] == 0, st
        imported = settled_region(game, MOVE_LIST, 3)
        game.save_screenshot(os.path.join(shots, "imported.png"))
        return imported


if __name__ == "__main__":
    source, shots = sys.argv[1], sys.argv[2]
    os.makedirs(shots, exist_ok=True)
    played, exported = play_export_analyse(source, shots)
    imported = import_afresh(source, exported, shots)
    assert played == imported, "the imported move list differs from the played one"
    print("ok")
