/*
 * Lays out overlapping buttons and panels and asks which one a screen point reaches, by a hit test
 * alone, by a full tap, or by pressing an object by name. The fixture's buttons append their own
 * name to clicks, which separates a press that was delivered from a widget that was only found.
 * Scenes are changed in place within a test, so later checks rest on the state that earlier steps
 * left behind.
 */
#include "UiFixture.h"

namespace uitest {
namespace {

// The pair at (200, 200) sets creation order against sorting order: choosing the newest button
// would wrongly return "lowButton". Within one canvas, the order of siblings and then of parent
// and child decides.
TEST_F(UiTest, TopmostCanvasAndLaterSiblingsWin) {
    auto& low = canvas("low", 0);
    auto& high = canvas("high", 5);
    button(high, "highButton", 200, 200);
    button(low, "lowButton", 200, 200);  // created later, but its canvas is drawn first
    button(low, "early", 600, 200);
    button(low, "late", 620, 200);  // overlaps "early" and is drawn after it
    auto& parent = button(low, "parent", 900, 200, 200, 200);
    button(parent.gameObject(), "child", 50, 50, 40, 40);  // inside the parent's rect, drawn over it

    EXPECT_EQ(hitName({200, 200}), "highButton");
    // Widgets are centred on their position, so "early" spans x 550 to 650 and "late" 570 to 670.
    // The point 560 is in the first alone, while 610 is in both.
    EXPECT_EQ(hitName({560, 200}), "early");
    EXPECT_EQ(hitName({610, 200}), "late");
    // The parent's rect starts at (800, 100), which puts the child's centre at (850, 150) and its
    // edges 20 pixels from it. The next point lies in the parent but outside the child.
    EXPECT_EQ(hitName({850, 150}), "child");
    EXPECT_EQ(hitName({950, 250}), "parent");
    EXPECT_EQ(hitName({5, 700}), "") << "nothing there";

    high.GetComponent<Canvas>()->sortingOrder = -1;  // orders change at run time (a HUD raised while playing)
    EXPECT_EQ(hitName({200, 200}), "lowButton");
}

// Two buttons share one rect on two canvases. Each case takes the upper one out of play in a
// single way, and the tap must then fall through to the lower one at once, with no engine step in
// between.
TEST_F(UiTest, WhatIsHiddenOrSwitchedOffLetsTapsThrough) {
    auto& below = canvas("below", 0);
    auto& above = canvas("above", 1);
    button(below, "under", 300, 300);
    auto& over = button(above, "over", 300, 300);
    auto& overImage = *over.gameObject().GetComponent<Image>();

    struct Case {
        const char* what;
        std::function<void()> change, undo;
    };
    const std::vector<Case> cases = {
        {"object inactive", [&] { over.gameObject().SetActive(false); },
         [&] { over.gameObject().SetActive(true); }},
        {"graphic disabled", [&] { overImage.setEnabled(false); }, [&] { overImage.setEnabled(true); }},
        {"not a raycast target", [&] { overImage.raycastTarget = false; },
         [&] { overImage.raycastTarget = true; }},
        {"canvas disabled", [&] { above.GetComponent<Canvas>()->setEnabled(false); },
         [&] { above.GetComponent<Canvas>()->setEnabled(true); }},
        {"raycaster disabled", [&] { above.GetComponent<GraphicRaycaster>()->setEnabled(false); },
         [&] { above.GetComponent<GraphicRaycaster>()->setEnabled(true); }},
        {"world-space canvas", [&] { above.GetComponent<Canvas>()->renderMode = RenderMode::WorldSpace; },
         [&] { above.GetComponent<Canvas>()->renderMode = RenderMode::ScreenSpaceOverlay; }},
    };
    for (const auto& c : cases) {
        // Shows that the previous undo restored the scene. Without it, a leftover change could let
        // the next case pass for the wrong reason.
        ASSERT_EQ(hitName({300, 300}), "over") << c.what;
        c.change();
        EXPECT_EQ(hitName({300, 300}), "under") << c.what;
        c.undo();
    }
    EXPECT_EQ(hitName({300, 300}), "over");
}

// The pad covers the whole screen on the only canvas, so the missing raycaster alone explains the
// null result. Adding one at run time is enough to make the pad reachable.
TEST_F(UiTest, CanvasWithoutRaycasterTakesNoTaps) {
    auto& touchArea = canvas("touchArea", 10, false);
    button(touchArea, "pad", 640, 360, 1280, 720);
    EXPECT_EQ(hitTest({640, 360}), nullptr);
    touchArea.AddComponent<GraphicRaycaster>();
    EXPECT_EQ(hitName({640, 360}), "pad");
}

// The dialog spans x 340 to 940 and y 160 to 560, which covers all of "play". It has an Image but
// no Selectable, so it stops the tap and there is nothing to return.
TEST_F(UiTest, CoveringPanelsAndDisabledButtonsSwallowTaps) {
    auto& c = canvas("menu");
    button(c, "play", 640, 360);
    auto& dialog = widget(c, "dialog", 640, 360, 600, 400);
    dialog.AddComponent<Image>();  // a panel drawn over the button
    EXPECT_EQ(hitTest({640, 360}), nullptr);
    EXPECT_EQ(tap({640, 360}), nullptr);
    EXPECT_TRUE(clicks.empty());

    dialog.SetActive(false);
    auto& buy = button(c, "buy", 100, 100);
    buy.interactable = false;
    EXPECT_EQ(hitTest({100, 100}), nullptr)
        << "a button that is not interactable takes the tap and does nothing";
    // Hiding the dialog uncovers "play" again.
    EXPECT_EQ(hitName({640, 360}), "play");
}

// The label has no RectPlacement, so it fills the button's rect, and it has no Selectable of its
// own. The hit has to be credited to the Button on its parent.
TEST_F(UiTest, TapOnALabelReachesItsButtonAndDelivers) {
    auto& c = canvas("menu");
    auto& ok = button(c, "ok", 640, 360, 200, 80);
    auto& label = engine.createObject("label", &ok.transform());
    label.AddComponent<Text>().text = "OK";
    EXPECT_EQ(tap({640, 360}), &ok);
    EXPECT_EQ(clicks, (std::vector<std::string>{"ok"}));

    // Toggles flip, sliders take the value under the finger.
    auto& tg = widget(c, "toggle", 100, 600).AddComponent<Toggle>();
    // The track spans x 440 to 840, so a tap at 540 gives (540 - 440) / 400 = 0.25.
    auto& sl = widget(c, "slider", 640, 100, 400, 40).AddComponent<Slider>();
    tap({100, 600});
    EXPECT_FALSE(tg.isOn());
    tap({540, 100});  // a quarter along
    EXPECT_NEAR(sl.value(), 0.25f, 1e-5f);
}

// pressByName returns an error message, or nothing when the press went through. The object must be
// active, carry a button that is enabled and interactable, and sit on an enabled canvas with an
// enabled raycaster.
TEST_F(UiTest, PressByNameChecksWhatATapWould) {
    auto& c = canvas("menu");
    auto& play = button(c, "Play", 100, 100);
    widget(c, "Title", 300, 300).AddComponent<Text>();
    auto& hidden = button(c, "Hidden", 500, 500);
    hidden.gameObject().SetActive(false);

    struct Case {
        const char* name;
        std::function<void()> setup;
        const char* error;  // a part of the message, or null when it presses
    };
    const std::vector<Case> cases = {
        {"Play", [] {}, nullptr},
        {"Nobody", [] {}, "no active object named \"Nobody\""},
        {"Title", [] {}, "\"Title\" has no button"},
        {"Hidden", [] {}, "no active object named \"Hidden\""},
        {"Play", [&] { play.interactable = false; }, "not interactable"},
        {"Play", [&] { play.setEnabled(false); }, "disabled"},
        {"Play", [&] { c.GetComponent<Canvas>()->setEnabled(false); }, "canvas \"menu\" is disabled"},
        {"Play", [&] { c.GetComponent<GraphicRaycaster>()->setEnabled(false); },
         "no enabled GraphicRaycaster"},
    };
    // The setups have no undo, so everything they may switch off is put back before each case.
    for (const auto& k : cases) {
        clicks.clear();
        play.interactable = true;
        play.setEnabled(true);
        c.GetComponent<Canvas>()->setEnabled(true);
        c.GetComponent<GraphicRaycaster>()->setEnabled(true);
        k.setup();
        auto err = pressByName(k.name);
        if (!k.error) {
            EXPECT_FALSE(err) << *err;
            EXPECT_EQ(clicks, (std::vector<std::string>{k.name}));
        } else {
            // Stops the test here, because the next line reads the message.
            ASSERT_TRUE(err) << k.name;
            EXPECT_NE(err->find(k.error), std::string::npos) << *err;
            EXPECT_TRUE(clicks.empty()) << k.name;
        }
    }
    // The last case left the raycaster disabled.
    c.GetComponent<GraphicRaycaster>()->setEnabled(true);
    // The same name on an inactive copy and an active one: the active one is pressed.
    auto& again = button(c, "Hidden", 700, 500);
    EXPECT_FALSE(pressByName("Hidden"));
    EXPECT_EQ(clicks.back(), "Hidden");
    EXPECT_FALSE(press(hidden.gameObject())) << "inactive";
    EXPECT_TRUE(press(again.gameObject()));
    auto& loose = engine.createObject("loose");
    loose.AddComponent<Button>();
    // Having a Button is not enough: this object has no canvas above it.
    EXPECT_NE(whyNotPressable(loose)->find("not on a canvas"), std::string::npos);
}

}  // namespace
}  // namespace uitest
