#!/usr/bin/env python3
"""Runs two builds of korvel-cli on the same random faces, settings and command lines and
compares everything they leave behind: exit status, standard error (with the work folder's path
taken out) and every file of the work folder, byte for byte.

    scripts/differential.py BEFORE_CLI AFTER_CLI [--runs N] [--seed S] [--keep DIR]

A change that must not change any output (a restructuring, a faster path) is checked so against
the build before it. Prints one line per difference and a closing count; exits 1 on any.
"""
import argparse
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile

STYLES = ["classic", "sjasmplus", "z80asm", "gas", "sdcc", "c", "bin"]
SNAPSHOTS = [".tap", ".tzx", ".z80", ".sna", ".szx"]
FACINGS = ["n", "ne", "e", "se", "s", "sw", "w", "nw"]


def point_file(rng):
    """original.txt as the import writes it, or something odd now and then."""
    width = rng.choice([1, 2, 7, 16, 33, 64, rng.randint(1, 120)])
    height = rng.choice([1, 3, 16, 40, 64, rng.randint(1, 120)])
    pattern = rng.choice(["dark", "checker", "scatter", "lines", "empty", "one", "border"])
    lines = []
    for y in range(height):
        for x in range(width):
            if pattern == "dark":
                on = True
            elif pattern == "checker":
                on = (x // 4 + y // 4) % 2 == 0
            elif pattern == "scatter":
                on = rng.random() < 0.15
            elif pattern == "lines":
                on = x % 5 == 0 or y % 7 == 0
            elif pattern == "border":
                on = x in (0, width - 1) or y in (0, height - 1)
            else:
                on = False
            if on:
                lines.append(f"p {x} {y} 0")
    if pattern == "one":
        lines = [f"p {rng.randint(0, width)} {rng.randint(0, height)} 0"]
    if rng.random() < 0.1:
        lines.append(rng.choice(["x 1 2 0", "p 3 4", "p -2 5 7", "garbage", ""]))
    ending = rng.choice(["\r\n", "\n"])
    return (ending.join(lines) + (ending if lines else "")).encode(), width, height


def bmp(rng):
    """A 24-bit bottom-up BMP of a few colours."""
    width, height = rng.randint(1, 70), rng.randint(1, 70)
    colours = [(255, 255, 255), (0, 0, 0), (200, 40, 40), (40, 200, 90), (250, 250, 251)]
    stride = (width * 3 + 3) & ~3
    pixels = bytearray()
    for _ in range(height):
        row = bytearray()
        for _ in range(width):
            row += bytes(rng.choice(colours))
        pixels += row + b"\0" * (stride - len(row))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return header + info + bytes(pixels)


def maze_map(rng):
    """A map file: walls, floor written as dots or blanks, one start; something odd now and then."""
    width, height = rng.randint(1, 14), rng.randint(1, 12)
    rows = []
    for y in range(height):
        row = ""
        for x in range(width):
            edge = x in (0, width - 1) or y in (0, height - 1)
            row += "#" if edge and rng.random() < 0.8 or rng.random() < 0.3 else rng.choice(".. ")
        rows.append(row)
    x, y = rng.randrange(width), rng.randrange(height)
    rows[y] = rows[y][:x] + rng.choice("^>v<") + rows[y][x + 1:]
    if rng.random() < 0.08:
        rows[rng.randrange(height)] += rng.choice(["x", "\t", "^", "\xc3\xa9"])
    if rng.random() < 0.04:
        rows = [row.replace("^", ".").replace(">", ".").replace("v", ".").replace("<", ".") for row in rows]
    ending = rng.choice(["\r\n", "\n"])
    return (ending.join(rows) + rng.choice([ending, ""])).encode("utf-8")


def maze_words(rng, words, line):
    """scene and maze over the listings the line writes (or a missing one), with their options."""
    straight = "sprites90.txt" if rng.random() < 0.95 else "missing.txt"
    if rng.random() < 0.7:
        # A small grid, so that the walk fits a 48K more often than not.
        for option in ("--levels-deep", "--levels-wide"):
            if option in words:
                del words[words.index(option):words.index(option) + 2]
        words += ["--levels-deep", rng.choice(["2", "3", "4"]), "--levels-wide", rng.choice(["1", "2"])]
    diagonal = rng.random() < 0.5
    if rng.random() < 0.6:
        line += ["scene", straight]
        words += ["--frame", "frame.png"]
    if rng.random() < 0.5 or "scene" not in line:
        line += ["maze", straight, "walk" + rng.choice(SNAPSHOTS)]
    words += ["--map", "maze.txt"]
    if diagonal:
        words += ["--diagonal-set", "sprites45.txt"]
    if rng.random() < 0.4:
        words += ["--facing", rng.choice(FACINGS if diagonal or rng.random() < 0.1 else FACINGS[::2])]
    if rng.random() < 0.25:
        odd = ["0,0", "20,1", "-1,2", "1", "a,b"]
        words += ["--at", rng.choice(odd) if rng.random() < 0.2 else f"{rng.randint(1, 4)},{rng.randint(1, 4)}"]
    if rng.random() < 0.4:
        words += ["--edges", "xor" if rng.random() < 0.05 else rng.choice(["replace", "or"])]
    if rng.random() < 0.3:
        words += ["--mirror", "x" if rng.random() < 0.05 else "y"]
    if rng.random() < 0.03:
        words.remove("--map")
        words.remove("maze.txt")


def command_line(rng):
    words = ["--quiet"]
    for option, values in [
        ("--file-width", ["16", "64", "33", "0", "1"]),
        ("--file-height", ["16", "64", "20", "1"]),
        ("--face-width", ["16", "64", "48", "100", "3"]),
        ("--face-height", ["16", "64", "32", "100", "5"]),
        ("--levels-deep", ["0", "1", "2", "4", "7", "9"]),
        ("--levels-wide", ["0", "1", "2", "5", "10"]),
        ("--depth-coef", ["0.0078", "0.01", "0.002", "0,005", "0.05"]),
        ("--offset-z", ["0", "-10", "20", "-63", "300"]),
        ("--offset-x", ["0", "5", "-40", "100"]),
        ("--offset-y", ["0", "8", "-30"]),
    ]:
        if rng.random() < 0.35:
            words += [option, rng.choice(values)]
    if rng.random() < 0.6:
        kinds = [k for k in ["front", "side", "top", "bottom"] if rng.random() < 0.6]
        words += ["--faces", ",".join(kinds)]
    for flag in ["--grid", "--reduce-x", "--reduce-y", "--reduce-xy", "--attributes", "--invert",
                 "--rebase-columns", "--rebase-rows", "--wide-counts", "--solid"]:
        if rng.random() < 0.15:
            words.append(flag)
    if rng.random() < 0.15:
        words += ["--level-attributes", rng.choice(["fade", "fade", "56", "1,2,3,4", "7,15,300", "x"])]
    if rng.random() < 0.15:
        words += ["--lang", rng.choice(["en", "en", "ru", "de"])]
    if rng.random() < 0.01:
        words.append("--help")
    if rng.random() < 0.3:
        words += ["--syntax", rng.choice(STYLES)]
    if rng.random() < 0.2:
        words += ["--thresholds", ",".join(str(rng.choice([0, 100, 200, 255])) for _ in range(3))]
    commands = []
    for _ in range(rng.randint(1, 4)):
        commands.append(rng.choice(["source", "straight", "diagonal", "straight", "diagonal", "import"]))
    renders = False
    line = []
    for command in commands:
        if command == "import":
            line += ["import", "face.bmp"]
        else:
            line.append(command)
    classic = "--syntax" not in words or words[words.index("--syntax") + 1] in ("classic",)
    if classic and "--wide-counts" not in words and rng.random() < 0.5:
        listing = rng.choice(["sprites90.txt", "sprites45.txt", "source.txt"])
        if rng.random() < 0.6:
            line += ["render", listing]
            renders = True
        if rng.random() < 0.4:
            line += ["spectrum", listing, "walls" + rng.choice(SNAPSHOTS)]
    if classic and rng.random() < 0.35:
        # A maze's listings: few levels so that the walk fits a 48K now and then.
        if "straight" not in commands:
            line.append("straight")
        if "diagonal" not in commands and rng.random() < 0.6:
            line.append("diagonal")
        maze_words(rng, words, line)
    if renders:
        if rng.random() < 0.5:
            words += ["--sheet", "sheet.png"]
        if rng.random() < 0.3:
            words += ["--views", "views"]
        if rng.random() < 0.3:
            words += ["--mirror", rng.choice(["x", "y", "xy"])]
        if "--sheet" not in words and "--views" not in words:
            words += ["--sheet", "sheet.png"]
    if rng.random() < 0.3:
        words += ["--preview", "preview.png"]
    return words + line


def run(cli, folder, words):
    result = subprocess.run([cli, "-C", folder] + words, capture_output=True, timeout=600,
                            env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    files = {}
    for top, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(top, name)
            with open(path, "rb") as file:
                files[os.path.relpath(path, folder)] = file.read()
    # The help names the program by the path it was started with.
    output = result.stdout.replace(cli.encode(), b"korvel-cli")
    return result.returncode, output, result.stderr.replace(folder.encode(), b"DIR"), files


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("before")
    parser.add_argument("after")
    parser.add_argument("--runs", type=int, default=200)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--keep", help="copy the folders of the first difference here")
    parser.add_argument("--tally", action="store_true",
                        help="also count the runs that exit 0 and the files of each kind they write")
    arguments = parser.parse_args()
    before, after = os.path.realpath(arguments.before), os.path.realpath(arguments.after)
    rng = random.Random(arguments.seed)
    differences = 0
    tally = {}
    # The help in both languages, whatever the random lines bring.
    for words in (["--help"], ["--lang", "en", "--help"], ["--version"]):
        helps = []
        for cli in (before, after):
            folder = tempfile.mkdtemp(prefix="korvel-diff-")
            helps.append(run(cli, folder, words)[:3])
            shutil.rmtree(folder)
        if helps[0] != helps[1]:
            differences += 1
            print(f"{' '.join(words)}: differs")
    for number in range(arguments.runs):
        face, width, height = point_file(rng)
        picture = bmp(rng)
        labyrinth = maze_map(rng)
        words = command_line(rng)
        outcomes = []
        folders = []
        for cli in (before, after):
            folder = tempfile.mkdtemp(prefix="korvel-diff-")
            folders.append(folder)
            with open(os.path.join(folder, "original.txt"), "wb") as file:
                file.write(face)
            with open(os.path.join(folder, "face.bmp"), "wb") as file:
                file.write(picture)
            with open(os.path.join(folder, "maze.txt"), "wb") as file:
                file.write(labyrinth)
            outcomes.append(run(cli, folder, words))
        (code_a, out_a, err_a, files_a), (code_b, out_b, err_b, files_b) = outcomes
        what = []
        if code_a != code_b:
            what.append(f"exit {code_a} against {code_b}")
        if out_a != out_b:
            what.append("standard output differs")
        if err_a != err_b:
            what.append("standard error differs")
        for name in sorted(set(files_a) | set(files_b)):
            if files_a.get(name) != files_b.get(name):
                what.append(f"{name} differs")
        if what:
            differences += 1
            print(f"run {number}: {' '.join(words)}: {'; '.join(what)}")
            if arguments.keep and differences == 1:
                for side, folder in zip(("before", "after"), folders):
                    shutil.copytree(folder, os.path.join(arguments.keep, side), dirs_exist_ok=True)
        if arguments.tally:
            tally["exit 0" if code_b == 0 else "exit 1"] = tally.get("exit 0" if code_b == 0 else "exit 1", 0) + 1
            for name in files_b:
                kind = os.path.splitext(name)[1] or name
                tally[kind] = tally.get(kind, 0) + 1
        for folder in folders:
            shutil.rmtree(folder)
    if tally:
        print(", ".join(f"{kind}: {count}" for kind, count in sorted(tally.items())))
    print(f"{arguments.runs} runs, {differences} with differences")
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main())
