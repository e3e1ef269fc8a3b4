#!/usr/bin/env python3
"""Plays on the real game window under a private Xvfb display, with xdotool clicks.

The program writes its state of play into the file named by ARDENIX_STATE_FILE (see
game/state_trace.cpp); the script reads the legal moves from it, clicks them square by square,
and checks the window's screenshots.

  play_window.py computer <program folder>   a whole game against the computer at level 1
  play_window.py humans <program folder>     two humans; a multi-capture entered landing by landing
"""
import contextlib
import ctypes
import os
import random
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

MENU_HEIGHT = 25
ENTRY_SIZE = 88
ENTRIES = 255


def square_centre(s, flipped=False):
    d = 33 - s if flipped else s
    r = (d - 1) // 4
    c = 2 * ((d - 1) % 4) + 1 if r % 2 == 0 else 2 * ((d - 1) % 4)
    return 60 * c + 19 + 30, 60 * r + 25 + 30


def initial_board():
    return {s: 3 for s in range(1, 13)} | {s: 1 for s in range(21, 33)}


def write_game(path, board, side, level, budget, limit, minutes=1, computer_colour=1):
    """A game file whose only position is `board` with `side` to move (ply 0 or 1)."""
    record = bytearray(ENTRIES * ENTRY_SIZE)
    ply = side
    for k in range(ply + 1):
        e = k * ENTRY_SIZE
        for s in range(1, 33):
            record[e + s] = board.get(s, 0)
        record[e + 44:e + 44 + 7] = b"Inconnu"
        record[e + 64:e + 64 + 7] = b"Ardenix"
        record[e + 84] = computer_colour
    record[0] = ply  # record_len
    e253, e254 = 253 * ENTRY_SIZE, 254 * ENTRY_SIZE
    struct.pack_into("<i", record, e253 + 36, minutes)
    record[e254 + 34] = 0  # French
    record[e254 + 35] = level
    struct.pack_into("<ii", record, e254 + 36, budget, limit)
    with open(path, "wb") as f:
        f.write(record + bytes([ply, side]))


def die_with_parent():
    """Child processes end with the script, even when a test runner kills it."""
    ctypes.CDLL("libc.so.6", use_errno=True).prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


class Display:
    """A private Xvfb; -noreset, since xdotool's short connections would otherwise make it
    restart, refusing the game's connection meanwhile."""

    def __init__(self):
        r, w = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-noreset", "-screen", "0", "1280x1024x24",
                                      "-nolisten", "tcp"],
                                     pass_fds=[w], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                     preexec_fn=die_with_parent)
        os.close(w)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(r, 16)
            if not chunk:
                raise RuntimeError("Xvfb did not start")
            number += chunk
        os.close(r)
        self.name = ":" + number.decode().strip()

    def close(self):
        self.xvfb.terminate()
        self.xvfb.wait()


class Game:
    def __init__(self, folder, display):
        self.folder = folder
        self.env = dict(os.environ, DISPLAY=display.name, ARDENIX_STATE_FILE=os.path.join(folder, "state.txt"))
        self.state_file = self.env["ARDENIX_STATE_FILE"]
        # what the program writes is kept, to be shown if it ends at start
        self.output = tempfile.TemporaryFile()
        self.process = subprocess.Popen([os.path.join(folder, "ardengame")], cwd=folder, env=self.env,
                                        stdout=self.output, stderr=subprocess.STDOUT,
                                        preexec_fn=die_with_parent)
        self.window = None
        for _ in range(600):
            if self.process.poll() is not None:
                self.output.seek(0)
                said = self.output.read().decode(errors="replace").strip()
                raise RuntimeError("the program ended at start with code %d on display %s: %s"
                                   % (self.process.returncode, display.name, said or "(nothing written)"))
            found = self.xdotool("search", "--onlyvisible", "--name", "ARDENIX 3D", check=False).split()
            if found:
                self.window = found[0]
                break
            time.sleep(0.1)
        if not self.window:
            self.close()
            raise RuntimeError("the game window did not appear")
        self.origin = self.window_origin(self.window)

    def xdotool(self, *args, check=True):
        return subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True, check=check).stdout

    def find_window(self, title):
        """The id of a shown window whose title matches, or None."""
        found = self.xdotool("search", "--onlyvisible", "--name", title, check=False).split()
        return found[0] if found else None

    def visible_window(self, title, seconds=20):
        """The id of a shown window whose title matches, waited for."""
        return wait_until(lambda: self.find_window(title), "the window " + title, seconds)

    def window_origin(self, window):
        values = dict(line.split("=") for line in self.xdotool("getwindowgeometry", "--shell", window).split())
        return int(values["X"]), int(values["Y"])

    def save_screenshot(self, path):
        subprocess.run(["import", "-window", "root", path], env=self.env, check=True)

    def click(self, x, y):
        """A click at client coordinates of the main window (below its menu bar)."""
        self.xdotool("mousemove", str(self.origin[0] + x), str(self.origin[1] + MENU_HEIGHT + y), "click", "1")

    def key(self, keys):
        self.xdotool("key", keys)

    def state(self):
        try:
            with open(self.state_file) as f:
                lines = f.read().splitlines()
        except FileNotFoundError:
            return None
        st = {"moves": []}
        for line in lines:
            word, *rest = line.split()
            if word == "move":
                st["moves"].append([int(x) for x in rest])
            elif word == "board":
                st["board"] = {s + 1: int(c) for s, c in enumerate(rest[0])}
            elif word == "selected":
                st["selected"] = [int(x) for x in rest]
            else:
                st[word] = int(rest[0])
        return st

    def wait_for(self, test, seconds=60, what="the state"):
        end = time.time() + seconds
        while time.time() < end:
            if self.process.poll() is not None:
                raise RuntimeError("the program ended with code %d" % self.process.returncode)
            st = self.state()
            if st and "board" in st and test(st):
                return st
            time.sleep(0.02)
        raise TimeoutError("timed out waiting for " + what + ": " + repr(self.state()))

    def click_until(self, x, y, test, what, seconds=30):
        """Clicks at (x, y) until the state passes test: a panel takes no click for a moment
        after it shows (a click meant for what lay under it)."""
        end = time.time() + seconds
        while True:
            self.click(x, y)
            try:
                return self.wait_for(test, seconds=0.5, what=what)
            except TimeoutError:
                if time.time() > end:
                    raise

    def play(self, path, ply):
        """Clicks a move: its origin, then each landing square not yet taken automatically."""
        self.click(*square_centre(path[0]))
        done = lambda st: st["ply"] != ply
        st = self.wait_for(lambda st: done(st) or st["selected"][0] == path[0], what="the selection")
        for j, square in enumerate(path[1:], start=1):
            if done(st):
                return
            fixed = st["selected"][1:]
            if len(fixed) >= j and fixed[j - 1] == square:
                continue
            self.click(*square_centre(square))
            st = self.wait_for(lambda st: done(st) or len(st["selected"]) > j, what="landing %d" % j)
        self.wait_for(done, what="the move to complete")

    def screenshot(self):
        """The screen as rows of (r, g, b)."""
        ppm = subprocess.run(["import", "-window", "root", "ppm:-"], env=self.env, capture_output=True,
                             check=True).stdout
        m = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", ppm)
        width, pos = int(m.group(1)), m.end()
        step = 2 if int(m.group(3)) > 255 else 1  # 16-bit samples: the high byte
        pixels = ppm[pos:]

        def pixel(x, y):
            at = 3 * step * (y * width + x)
            return tuple(pixels[at + step * k] for k in range(3))
        return pixel

    def screenshot_where(self, test, seconds=20, what="the picture"):
        """The first screenshot on which `test` holds: the window draws after the state is written."""
        end = time.time() + seconds
        while True:
            shot = self.screenshot()
            if test(shot):
                return shot
            if time.time() > end:
                raise TimeoutError("timed out waiting for " + what)
            time.sleep(0.05)

    def settle(self, seconds=10):
        """Waits until the screen stops changing (two screenshots alike in a row): what the window
        was told to show is drawn."""
        end = time.time() + seconds
        last = None
        while time.time() < end:
            now = subprocess.run(["import", "-window", "root", "rgb:-"], env=self.env, capture_output=True,
                                 check=True).stdout
            if now == last:
                return
            last = now
            time.sleep(0.05)

    def square_colour(self, shot, s):
        x, y = square_centre(s)
        return shot(self.origin[0] + x, self.origin[1] + MENU_HEIGHT + y)

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait()


def wait_until(test, what, seconds=30):
    """The first true result of test(), asked every 50 ms."""
    end = time.time() + seconds
    while time.time() < end:
        result = test()
        if result:
            return result
        time.sleep(0.05)
    raise TimeoutError("timed out waiting for " + what)


def alike(a, b):
    return sum(abs(x - y) for x, y in zip(a, b)) < 24


def prepare_folder(source, board, side, level=1, budget=2, limit=58):
    folder = tempfile.mkdtemp(prefix="ardenix_gui_")
    shutil.copytree(source, folder, dirs_exist_ok=True)
    for leftover in ("state.txt",):
        if os.path.exists(os.path.join(folder, leftover)):
            os.remove(os.path.join(folder, leftover))
    write_game(os.path.join(folder, "last32.dam"), board, side, level, budget, limit)
    return folder


BOARD_2D = (392 + 68, 256 + 48)     # the introduction's "Damier 2D"
BOARD_CLASSIC = (16 + 68, 16 + 48)  # its "Classique", a 3D board


def start_2d(game, board_button=BOARD_2D):
    """Clicks a board button of the introduction until play has started (the window may still be
    busy); returns the first state."""
    for _ in range(30):
        game.click(*board_button)
        try:
            return game.wait_for(lambda st: True, seconds=2, what="the start of play")
        except TimeoutError:
            pass
    raise TimeoutError("play did not start")


class ProgramCopy:
    """A fresh copy of the program folder whose game is `board` (the initial position by default)
    with `side` to move, and a private display; start() runs the program there (again). Both go
    at the end of the with block."""

    def __init__(self, source, board=None, side=0):
        self.folder = prepare_folder(source, initial_board() if board is None else board, side)
        self.game = None
        try:
            self.display = Display()
        except BaseException:
            shutil.rmtree(self.folder, ignore_errors=True)
            raise

    def start(self):
        if self.game:
            self.game.close()
        state = os.path.join(self.folder, "state.txt")
        if os.path.exists(state):
            os.remove(state)  # the last run's state: the new program writes its own
        self.game = Game(self.folder, self.display)
        return self.game

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        if self.game:
            self.game.close()
        self.display.close()
        shutil.rmtree(self.folder, ignore_errors=True)


@contextlib.contextmanager
def game_in_copy(source, board=None, side=0):
    """The program in a fresh copy of the folder on a private display, play begun on the 2D
    board; yields the game and its folder."""
    with ProgramCopy(source, board, side) as run:
        game = run.start()
        start_2d(game)
        yield game, run.folder


def play_until_over(game, side, rng, what):
    """Random moves by mouse for `side` whenever it is the human's turn, the computer's draw offers
    refused, until the result panel shows; returns the last state and the number of moves played."""
    moves = 0
    while True:
        st = game.wait_for(lambda st: st["panel"] == 1 or st["offer"] == 1 or
                           (st["computer"] == 0 and st["side"] == side and st["moves"]),
                           seconds=120, what=what)
        if st["panel"] == 1:
            return st, moves
        if st["offer"] == 1:
            refuse_offer(game)
            continue
        game.play(rng.choice(st["moves"]), st["ply"])
        moves += 1


def refuse_offer(game):
    """The computer's draw offer refused by its button."""
    game.click_until(90 + 180 + 50, 190 + 78 + 15, lambda st: st["offer"] == 0, what="the offer to go")


def game_against_computer(source):
    with game_in_copy(source) as (game, _):
        started = time.time()
        st, human_moves = play_until_over(game, 0, random.Random(7), "the human's turn")
        print("game over after %d half-moves (%d by mouse) in %.0f s, result %d" %
              (st["ply"], human_moves, time.time() - started, st["result"]))
        assert st["result"] in (0, 1, 2), st
        shot = game.screenshot()
        # The result panel covers the middle of the board: its face is not the board's.
        panel = shot(game.origin[0] + 70 + 5, game.origin[1] + MENU_HEIGHT + 170 + 5)
        assert panel == shot(game.origin[0] + 70 + 370, game.origin[1] + MENU_HEIGHT + 170 + 150), panel
        game.click_until(70 + 150 + 40, 170 + 116 + 15,  # its OK button
                         lambda st: st["panel"] == 0, what="the result panel to close")


def game_between_humans(source):
    # White's man on 22 takes two: over 18 then back over 19 to 24 (or 17-9 to 6, 18-11 to 8).
    board = {22: 1, 29: 1, 17: 3, 9: 3, 18: 3, 11: 3, 19: 3, 1: 3}
    with game_in_copy(source, board) as (game, _):
        game.key("ctrl+h")  # "Humain contre humain"
        game.wait_for(lambda st: st["humans"] == 1, what="human against human")
        empty_square = lambda shot: game.square_colour(shot, 14)
        before = game.screenshot_where(lambda shot: all(not alike(game.square_colour(shot, s), empty_square(shot))
                                                        for s in (18, 19)), what="the men on 18 and 19")
        empty = empty_square(before)
        assert game.state()["moves"] and [22, 15, 24] in game.state()["moves"]
        game.click(*square_centre(22))
        game.wait_for(lambda st: st["selected"] == [22], what="the selection")
        game.click(*square_centre(15))
        game.wait_for(lambda st: st["selected"] == [22, 15], what="the first landing")
        game.click(*square_centre(24))
        st = game.wait_for(lambda st: st["ply"] == 1, what="the capture")
        assert st["computer"] == 0 and st["side"] == 1, st
        game.screenshot_where(lambda shot: all(alike(game.square_colour(shot, s), empty) for s in (18, 19, 22, 15)) and
                              alike(game.square_colour(shot, 24), game.square_colour(before, 22)),
                              what="the capture drawn: 18, 19, 22 and 15 empty, the man on 24")
        assert st["board"][24] == 1 and st["board"][18] == 0 and st["board"][19] == 0
        # Black answers by mouse too: the turn passed to the other human.
        path = st["moves"][0]
        game.play(path, 1)
        assert game.state()["side"] == 0


def quit_by_menu(game):
    """Fichier, then its last item Quitter, chosen by key: Down stops at a menu's last item, so the
    items' places do not matter."""
    game.click(10, -MENU_HEIGHT // 2)  # the first title of the menu bar
    game.xdotool("key", "--repeat", "30", "Down")
    game.key("Return")
    for _ in range(600):
        if game.process.poll() is not None:
            return game.process.returncode
        time.sleep(0.05)
    raise TimeoutError("the quit command did not end the program")


def package_listing(out):
    """The names that a package installs, from its [Files] list, and its archive's "last32.dam"."""
    with open(os.path.join(out, "install.dat"), encoding="latin-1") as f:
        lines = f.read().split("[Files]")[1].splitlines()
    names = sorted(line.split("=", 1)[1].split(";")[0] + " in " + line.split(";")[2] for line in lines if "=" in line)
    archive = subprocess.run(["unzip", "-Z1", os.path.join(out, "setup.pak")], capture_output=True, text=True).stdout
    last = subprocess.run(["unzip", "-p", os.path.join(out, "setup.pak"), "last32.dam"], capture_output=True).stdout
    return names, sorted(archive.split()), last


def package_after_play(source, make_package, shipped, tessetup, templates, player_copy):
    """Plays in the player's copy as ./run.sh does, then makes the package again: it is the fresh one."""
    work = tempfile.mkdtemp(prefix="ardenix_package_")
    display = Display()
    game = None

    def package(name):
        out = os.path.join(work, name)
        subprocess.run([make_package, source, shipped, tessetup, templates, out], check=True,
                       stdout=subprocess.DEVNULL)
        return package_listing(out)
    try:
        fresh = package("fresh")
        player = os.path.join(work, "player")
        subprocess.run([player_copy, source, player], check=True)
        game = Game(player, display)
        st = start_2d(game)
        game.play(st["moves"][0], st["ply"])
        game.wait_for(lambda st: st["computer"] == 0 and st["ply"] == 2, seconds=120, what="the computer's answer")
        before = open(os.path.join(player, "last32.dam"), "rb").read()
        assert quit_by_menu(game) == 0
        after = open(os.path.join(player, "last32.dam"), "rb").read()
        assert after != before and after[-2] == 2, "quitting did not save the game played"
        subprocess.run([player_copy, source, player], check=True)  # the next ./run.sh
        assert open(os.path.join(player, "last32.dam"), "rb").read() == after, "the update lost the player's game"
        again = package("again")
        assert again[0] == fresh[0], "install lists differ: %r" % sorted(set(again[0]) ^ set(fresh[0]))
        assert again[1] == fresh[1], "archives differ: %r" % sorted(set(again[1]) ^ set(fresh[1]))
        shipped_last = open(os.path.join(source, "last32.dam"), "rb").read()
        assert again[2] == fresh[2] == shipped_last, "the package's last32.dam is not the shipped one"
        print("%d files in both packages" % len(fresh[0]))
    finally:
        if game:
            game.close()
        display.close()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    mode, source = sys.argv[1], sys.argv[2]
    if mode == "package":
        package_after_play(source, *sys.argv[3:8])
    else:
        {"computer": game_against_computer, "humans": game_between_humans}[mode](source)
    print("ok")
