#!/usr/bin/env python3
"""The layer check on a small tree: it passes the uses the order allows and names each one it
does not, by file and line."""
import contextlib
import io
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools" / "checks"))
import layering  # noqa: E402

# A tree that follows the order: a header per module the cases include, and link lines.
BASE = {
    "src/platform/core/Engine.h": "",
    "src/platform/core/CMakeLists.txt": "sniper_module(platform_core DEPS fmt::fmt)\n",
    "src/platform/render/Camera.h": '#include "platform/core/Engine.h"\n#include <vector>\n',
    "src/platform/render/CMakeLists.txt": "sniper_module(platform_render DEPS platform_core PkgConfig::SDL2)\n",
    "src/state/PrefKeys.h": '#include "platform/core/Engine.h"\n',
    "src/state/CMakeLists.txt": "sniper_module(state DEPS platform_core)\nsniper_test(test_state state DEPS state)\n",
    "src/enemies/Health.h": '#include "state/PrefKeys.h"\n',
    "src/enemies/CMakeLists.txt": "sniper_module(enemies DEPS state)\n",
    "src/player/Rig.h": '#include "state/PrefKeys.h"\n#include "NotOurs.h"\n',
    "src/player/CMakeLists.txt": "sniper_module(player DEPS state)\n",
    "src/frontend/Menu.h": '#include "platform/render/Camera.h"\n',
    "src/frontend/CMakeLists.txt": ("set(frontend_deps state platform_render)\n"
                                    "sniper_module(frontend DEPS ${frontend_deps})\n"
                                    "# The menus are tested in the game's scenes.\n"
                                    "sniper_test(test_frontend frontend DEPS frontend content)\n"),
    "src/mission/GameController.h": '#include "frontend/Menu.h"\n#include "enemies/Health.h"\n',
    "src/mission/CMakeLists.txt": "sniper_module(mission DEPS frontend enemies player)\n",
    "src/content/GameContent.h": '#include "mission/GameController.h"\n',
    "src/content/CMakeLists.txt": "sniper_module(content DEPS mission)\n",
    "app/cli/Game.h": '#include "content/GameContent.h"\n',
    "app/CMakeLists.txt": ("add_library(sniper_app STATIC cli/Game.cpp)\n"
                           "target_link_libraries(sniper_app PUBLIC content CLI11::CLI11)\n"
                           "sniper_test(test_app app DEPS sniper_app testsupport_xserver)\n"),
    "tests/frontend/Menu_test.cpp": '#include "content/GameContent.h"\n#include "support/Fixture.h"\n',
    "tests/support/Fixture.h": '#include "cli/Game.h"\n',
    "tests/support/CMakeLists.txt": "add_library(testsupport_xserver OBJECT XServer.cpp)\n",
    "tests/app/Game_test.cpp": '#include "cli/Game.h"\n',
}

# (what is planted, the files it writes, what the report says)
CASES = [
    ("a game folder includes one above it",
     {"src/frontend/Bad.cpp": '#include "frontend/Menu.h"\n#include "mission/GameController.h"\n'},
     "src/frontend/Bad.cpp:2: frontend uses mission (#include \"mission/GameController.h\"): mission is above frontend"),
    ("a folder includes one of its own tier",
     {"src/player/Bad.cpp": '#include "enemies/Health.h"\n'},
     "player uses enemies (#include \"enemies/Health.h\"): enemies is in the same tier as player"),
    ("the platform includes game code",
     {"src/platform/render/Bad.cpp": '#include "state/PrefKeys.h"\n'},
     "platform/render uses state (#include \"state/PrefKeys.h\"): the platform never uses game code"),
    ("a platform module includes one above it",
     {"src/platform/core/Bad.cpp": '  #  include "platform/render/Camera.h"\n'},
     "platform/core uses platform/render"),
    ("a module links one above it",
     {"src/state/CMakeLists.txt": "sniper_module(state DEPS platform_core\n              frontend)\n"},
     "src/state/CMakeLists.txt:1: state uses frontend (links frontend): frontend is above state"),
    ("a link line through a variable",
     {"src/enemies/CMakeLists.txt": "sniper_module(enemies DEPS state)\nset(more mission)\n"
                                    "target_link_libraries(enemies PUBLIC ${more})\n"},
     "src/enemies/CMakeLists.txt:3: enemies uses mission (links mission)"),
    ("a conditional include of our own header",
     {"src/frontend/Bad.cpp": '#if __has_include("mission/GameController.h")\n#endif\n'},
     "src/frontend/Bad.cpp:1: __has_include(\"mission/GameController.h\"): a conditional dependency"),
    ("a conditional link",
     {"src/content/CMakeLists.txt": "sniper_module(content DEPS mission)\n"
                                    "target_link_libraries(content PUBLIC $<TARGET_NAME_IF_EXISTS:sniper_app>)\n"},
     "content links $<TARGET_NAME_IF_EXISTS:sniper_app>: a conditional dependency"),
    ("a module's tests link the app",
     {"src/state/CMakeLists.txt": "sniper_module(state DEPS platform_core)\n"
                                  "sniper_test(test_state state DEPS state sniper_app)\n"},
     "tests of state use app (links sniper_app)"),
    ("a platform module's tests include the game's scenes",
     {"tests/platform/render/Bad_test.cpp": '#include "content/GameContent.h"\n'},
     "tests of platform/render use content (#include \"content/GameContent.h\"): the platform never uses"),
    ("a folder with no tier",
     {"src/weather/Rain.cpp": '#include "state/PrefKeys.h"\n'},
     "module 'weather' has no tier"),
]


def check(files):
    with tempfile.TemporaryDirectory() as d:
        root = pathlib.Path(d)
        for rel, text in files.items():
            (root / rel).parent.mkdir(parents=True, exist_ok=True)
            (root / rel).write_text(text)
        out, err = io.StringIO(), io.StringIO()
        with contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):
            rc = layering.Checker(root).run()
        return rc, out.getvalue() + err.getvalue()


class LayerCheck(unittest.TestCase):
    def test_a_tree_that_follows_the_order_passes(self):
        rc, report = check(BASE)
        self.assertEqual(rc, 0, report)
        self.assertIn("follow the layer order", report)
        self.assertNotIn(" 0 link lines", report, "the link lines were read")

    def test_each_use_against_the_order_is_named(self):
        for what, planted, expected in CASES:
            with self.subTest(what):
                rc, report = check({**BASE, **planted})
                self.assertEqual(rc, 1, report)
                self.assertIn(expected, report)
                self.assertIn("1 use(s) against the layer order", report, "only the planted use is reported")


if __name__ == "__main__":
    unittest.main()
