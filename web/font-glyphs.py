"""Writes every character the game may show to a text file, for cutting the font down: the
characters of the game's text files (scenes, templates, the language and wave tables) and of its
sources (texts made in code), and printable ASCII for numbers and names.

    font-glyphs.py OUTPUT DIR...
"""
import os
import sys

TEXT_ENDINGS = (".json", ".ini", ".cpp", ".h")


def characters(folders):
    found = {chr(c) for c in range(0x20, 0x7F)}
    for folder in folders:
        for root, _, files in os.walk(folder):
            for name in files:
                if name.endswith(TEXT_ENDINGS):
                    with open(os.path.join(root, name), encoding="utf-8", errors="replace") as f:
                        found.update(c for c in f.read() if c.isprintable() and c != "\ufffd")
    return found


def main():
    output, folders = sys.argv[1], sys.argv[2:]
    with open(output, "w", encoding="utf-8") as f:
        f.write("".join(sorted(characters(folders))))


if __name__ == "__main__":
    main()
