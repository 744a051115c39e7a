#!/usr/bin/env python3
"""Fails when an #include or a CMake link line goes against the layer order.

Every folder of src/ is a module; app/ is one more on top. A module may use (include a header of,
or link against) only modules of lower tiers, never one of its own tier or above. The platform's
tiers all lie below the game's, so the engine never uses game code. Tests of a module may use what
the module may use and the module itself; tests of a game module may also use `content`, which
builds the game's scenes they run in; only the whole-game tests (tests/app) use app/.

Conditional dependencies (`__has_include` of our own headers, `$<TARGET_NAME_IF_EXISTS:...>`) are
refused too: they hide a dependency from this check and from the reader.

A new folder must be given its tier here (and in docs/architecture.md).
Usage: layering.py [REPO_ROOT]
"""
import pathlib
import re
import sys

# Lowest tier first.
PLATFORM_TIERS = [
    ["core", "prefs", "os"],
    ["ui", "input", "audio", "physics", "nav", "anim", "tween", "shell", "sdk"],
    ["render", "touchpad", "minimap"],
    ["ballistics", "runtime", "scenery"],
    ["adview"],
]
GAME_TIERS = [
    ["state", "media"],
    ["effects"],
    ["player", "enemies", "frontend"],
    ["mission"],
    ["ads", "autoplay"],
    ["content"],
]
APP = "app"
# Test folders that serve every test program (fixtures, helper programs): not a module's tests.
TEST_SUPPORT_DIRS = {"support", "tools", "scenarios"}
SCENES_MODULE = "content"

RANK = {}
for i, tier in enumerate(PLATFORM_TIERS):
    for m in tier:
        RANK["platform/" + m] = i
for i, tier in enumerate(GAME_TIERS, start=len(PLATFORM_TIERS)):
    for m in tier:
        RANK[m] = i
RANK[APP] = len(PLATFORM_TIERS) + len(GAME_TIERS)
GAME = {m for tier in GAME_TIERS for m in tier}

SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
HAS_INCLUDE = re.compile(r'__has_include\s*\(\s*"([^"]+)"')


def is_platform(m):
    return m.startswith("platform/")


class Checker:
    def __init__(self, root):
        self.root = root
        self.problems = []
        self.includes = 0
        self.links = 0
        self.files = 0
        self.untiered = set()

    # ---- modules
    def module_of_source(self, rel):
        """The module a file under src/ or app/ belongs to, or None outside them."""
        parts = rel.parts
        if parts[0] == "app":
            return APP
        if parts[0] != "src" or len(parts) < 3:
            return None
        if parts[1] == "platform":
            return "platform/" + parts[2] if len(parts) >= 4 else None
        return parts[1]

    def module_of_test_dir(self, parts):
        """The module whose tests a folder under tests/ holds; None for the shared folders."""
        if not parts or parts[0] in TEST_SUPPORT_DIRS:
            return None
        if parts[0] == "platform":
            return "platform/" + parts[1] if len(parts) > 1 else None
        return parts[0]

    def known(self, where, m):
        if m not in RANK:
            if m in self.untiered:
                return False
            self.untiered.add(m)
            self.problems.append(f"{where}: module '{m}' has no tier; add it to tools/checks/layering.py "
                                 "and docs/architecture.md")
            return False
        return True

    def allowed(self, user, used, is_test):
        if used == user:
            return True
        if is_test:
            if used == APP:
                return user == APP
            if used == SCENES_MODULE and user in GAME:
                return True
        return RANK[used] < RANK[user]

    def explain(self, user, used):
        if is_platform(user) and not is_platform(used):
            return "the platform never uses game code"
        if RANK[used] == RANK[user]:
            return f"{used} is in the same tier as {user}"
        return f"{used} is above {user}"

    def use(self, where, user, used, what, is_test):
        if not (self.known(where, user) and self.known(where, used)):
            return
        if not self.allowed(user, used, is_test):
            kind = f"tests of {user} use" if is_test else f"{user} uses"
            self.problems.append(f"{where}: {kind} {used} ({what}): {self.explain(user, used)}")

    # ---- includes
    def resolve_include(self, path):
        """The module of an included project header (src/ or app/), or None for anything else."""
        for base in ("src", "app"):
            if (self.root / base / path).is_file():
                return self.module_of_source(pathlib.Path(base) / path)
        return None

    def check_file(self, path, user, is_test):
        rel = path.relative_to(self.root)
        self.files += 1
        for n, line in enumerate(path.read_text(errors="replace").splitlines(), start=1):
            where = f"{rel}:{n}"
            m = HAS_INCLUDE.search(line)
            if m and self.resolve_include(m.group(1)) is not None:
                self.problems.append(f"{where}: __has_include(\"{m.group(1)}\"): a conditional dependency "
                                     "on our own code; include it, or leave it out")
                continue
            m = INCLUDE.match(line)
            if not m:
                continue
            used = self.resolve_include(m.group(1))
            if used is None:
                continue
            self.includes += 1
            self.use(where, user, used, f'#include "{m.group(1)}"', is_test)

    def check_includes(self):
        for base in ("src", "app"):
            for path in sorted((self.root / base).rglob("*")):
                if path.suffix in SOURCE_SUFFIXES and path.is_file():
                    user = self.module_of_source(path.relative_to(self.root))
                    if user is not None:
                        self.check_file(path, user, is_test=False)
        tests = self.root / "tests"
        for path in sorted(tests.rglob("*")):
            if path.suffix in SOURCE_SUFFIXES and path.is_file():
                user = self.module_of_test_dir(path.relative_to(tests).parts[:-1])
                if user is not None:
                    self.check_file(path, user, is_test=True)

    # ---- CMake link lines
    @staticmethod
    def commands(text):
        """(name, [arguments], line) of each command of a CMake file; comments dropped."""
        text = re.sub(r"#[^\n]*", "", text)
        for m in re.finditer(r"\b([A-Za-z_][A-Za-z0-9_]*)\s*\(([^()]*(?:\([^()]*\)[^()]*)*)\)", text):
            line = text.count("\n", 0, m.start()) + 1
            yield m.group(1).lower(), m.group(2).split(), line

    def cmake_files(self):
        for base in ("src", "app", "tests"):
            yield from sorted((self.root / base).rglob("CMakeLists.txt"))

    def check_links(self):
        # Which module each target belongs to: the module of the folder that declares it, or the
        # module whose tests it runs.
        owner = {}
        parsed = []
        for path in self.cmake_files():
            rel = path.relative_to(self.root)
            folder = self.module_of_source(rel) if rel.parts[0] != "tests" else None
            cmds = list(self.commands(path.read_text()))
            parsed.append((rel, folder, cmds))
            for name, args, _ in cmds:
                if name in ("sniper_module", "add_library", "add_executable") and args and folder:
                    owner[args[0]] = (folder, False)
                elif name == "sniper_test" and len(args) >= 2:
                    owner[args[0]] = (self.module_of_test_dir(pathlib.Path(args[1]).parts), True)
        for rel, folder, cmds in parsed:
            variables = {}
            for name, args, line in cmds:
                where = f"{rel}:{line}"
                if name == "set" and args:
                    variables[args[0]] = args[1:]
                    continue
                if name == "list" and len(args) >= 2 and args[0].upper() == "APPEND":
                    variables.setdefault(args[1], []).extend(args[2:])
                    continue
                if name in ("sniper_module", "sniper_test"):
                    deps = args[args.index("DEPS") + 1:] if "DEPS" in args else []
                elif name == "target_link_libraries" and args:
                    deps = [a for a in args[1:] if a not in ("PUBLIC", "PRIVATE", "INTERFACE")]
                else:
                    continue
                target = args[0]
                user, is_test = owner.get(target, (None, False))
                expanded = []
                for d in deps:
                    v = re.fullmatch(r"\$\{(\w+)\}", d)
                    expanded.extend(variables.get(v.group(1), []) if v else [d])
                for d in expanded:
                    if "TARGET_NAME_IF_EXISTS" in d:
                        self.problems.append(f"{where}: {target} links {d}: a conditional dependency; "
                                             "link it, or leave it out")
                        continue
                    used = owner.get(d, (None, False))
                    if user is None or used[0] is None or used[1]:
                        continue  # a library of others, a test helper, or a target outside the layers
                    self.links += 1
                    self.use(where, user, used[0], f"links {d}", is_test)

    def run(self):
        self.check_includes()
        self.check_links()
        if self.problems:
            for p in self.problems:
                print(p, file=sys.stderr)
            print(f"layering: {len(self.problems)} use(s) against the layer order (see docs/architecture.md)",
                  file=sys.stderr)
            return 1
        print(f"layering: {self.includes} includes in {self.files} files and {self.links} link lines "
              "follow the layer order")
        return 0


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2])
    return Checker(root.resolve()).run()


if __name__ == "__main__":
    sys.exit(main())
