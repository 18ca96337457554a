#!/usr/bin/env python3
"""Fails when a source file includes a layer above its own.

The layers and what each builds on are read from src/layers.txt, the one place
the layering is stated. A file in src/<layer>/ may include headers of its own
layer and of every layer below it; an include of another layer's header
("<layer>/...") that is not below is reported with its file and line. A
folder of src/ that the table does not name is reported too.
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z]+)/[^"]+"')


def read_layers(table):
    direct = {}
    for line in table.read_text().splitlines():
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        name, _, below = line.partition(":")
        direct[name.strip()] = below.split()
    for name, below in direct.items():
        for layer in below:
            if layer not in direct:
                sys.exit(f"{table}: {name} builds on {layer}, which is no layer")
    return direct


def reachable(direct, layer):
    seen, todo = set(), list(direct[layer])
    while todo:
        below = todo.pop()
        if below not in seen:
            seen.add(below)
            todo.extend(direct[below])
    return seen


def main():
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")
    direct = read_layers(src / "layers.txt")
    problems = []
    for folder in sorted(p for p in src.iterdir() if p.is_dir()):
        if folder.name not in direct:
            problems.append(f"{folder}: a folder that src/layers.txt does not name")
    for layer in direct:
        allowed = reachable(direct, layer) | {layer}
        for path in sorted((src / layer).glob("*")):
            if path.suffix not in (".h", ".cpp", ".ui"):
                continue
            for number, text in enumerate(path.read_text(errors="replace").splitlines(), 1):
                match = INCLUDE.match(text) or re.search(r"<header>([a-z]+)/", text)
                if not match:
                    continue
                target = match.group(1)
                if target in direct and target not in allowed:
                    problems.append(
                        f"{path}:{number}: {layer} includes {target}, a layer above it")
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) against the layering of {src / 'layers.txt'}")
        return 1
    print(f"layers: {len(direct)} layers, every include points down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
