#!/usr/bin/env python3
"""Fails when a component type that declares a kTypeName is missing from its module's type list.

Every module registers its component types in one list, <folder>/<Module>Types.cpp, which the game
calls at start-up; a type left out fails only when something first adds it. This check names such a
type at once. A type declared in a source file (a component private to it) may be registered in that
file instead.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
SRC = ROOT / "src"
CLASS = re.compile(r"^\s*(?:class|struct)\s+(\w+)\b[^;{]*\{", re.M)


def body(text, open_brace):
    """The text between the brace at open_brace and its match."""
    depth = 0
    for i in range(open_brace, len(text)):
        if text[i] == "{":
            depth += 1
        elif text[i] == "}":
            depth -= 1
            if depth == 0:
                return text[open_brace + 1:i]
    return text[open_brace + 1:]


def named_types(path):
    """Classes of the file that declare a kTypeName of their own."""
    text = path.read_text()
    out = []
    for m in CLASS.finditer(text):
        own = body(text, m.end() - 1)
        # Leave out what nested classes declare.
        for nested in CLASS.finditer(own):
            own = own.replace(body(own, nested.end() - 1), "")
        if re.search(r"\bkTypeName\s*=", own):
            out.append(m.group(1))
    return out


def module_of(path):
    parts = path.relative_to(SRC).parts
    return SRC.joinpath(*parts[:2]) if parts[0] == "platform" else SRC / parts[0]


def main():
    problems = []
    checked = 0
    for path in sorted(SRC.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        types = named_types(path)
        if not types:
            continue
        folder = module_of(path)
        lists = sorted(folder.glob("*Types.cpp"))
        listed = "".join(p.read_text() for p in lists)
        own = path.read_text() if path.suffix == ".cpp" else ""
        for t in types:
            checked += 1
            registered = re.compile(r"registerTypes<[^>]*\b" + t + r"\b")
            if registered.search(listed) or registered.search(own):
                continue
            where = lists[0].relative_to(ROOT) if lists else f"{folder.relative_to(ROOT)}/<Module>Types.cpp"
            problems.append(f"{t} ({path.relative_to(ROOT)}) is not in the type list of its module: add it to {where}")
    for p in problems:
        print("type check:", p, file=sys.stderr)
    if problems:
        return 1
    print(f"type check: {checked} component types, each in its module's list")
    return 0


if __name__ == "__main__":
    sys.exit(main())
