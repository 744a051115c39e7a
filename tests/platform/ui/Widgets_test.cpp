/*
 * Drives sliders, toggles, buttons and images through setters, presses and taps, and checks the
 * values they keep and the events they raise. An event reaches listeners added in code as well as
 * wiring entries, which name a target object, a component type and an operation to be looked up
 * when used. Controller stands at the receiving end and logs its calls, so tests can compare order
 * and converted arguments. After destroying an object, the tests step the engine before looking at
 * what pointed to it.
 */
#include <nlohmann/json.hpp>

#include "UiFixture.h"
#include "platform/ui/Inspect.h"

namespace uitest {
namespace {

// The receiving side of scene wiring.
struct Controller : Component {
    // Wiring entries find the component by this string, so the two must match exactly.
    static constexpr std::string_view kTypeName = "WiringController";
    // One line per call, in order of arrival, with the argument as it was after conversion.
    std::vector<std::string> calls;
    void AdjustVolume() { calls.push_back("AdjustVolume"); }
    void SetScreens(int i) { calls.push_back("SetScreens " + std::to_string(i)); }
    // std::to_string prints a float with six decimals, so 3 is logged as "3.000000".
    void SetLevel(float v) { calls.push_back("SetLevel " + std::to_string(v)); }
    void Rename(std::string s) { calls.push_back("Rename " + s); }
    // Wiring can reach only what is listed here, under the given string and with the parameter
    // type of the method.
    static void reflect(TypeBuilder<Controller>& b) {
        b.op("AdjustVolume", &Controller::AdjustVolume)
            .op("SetScreens", &Controller::SetScreens)
            .op("SetLevel", &Controller::SetLevel)
            .op("Rename", &Controller::Rename);
    }
};
// This program's own component types, registered while it starts.
const bool kRegistered = eng::registerTypes<Controller>();

// Traces a run of setter calls against the default range: 0.95 notifies, 1.05 clamps to 1 and
// notifies, the next two calls leave 1 unchanged, and -3 clamps to 0 and notifies. That makes
// three notifications, and the silent 0.5 adds none.
TEST_F(UiTest, SliderClampsAndNotifiesOnlyOnChange) {
    auto& c = canvas("settings");
    auto& ctl = engine.createObject("menu").AddComponent<Controller>();
    auto& s = widget(c, "volumeSlider", 100, 100).AddComponent<Slider>();
    // AdjustVolume takes no parameter, so the slider's value is dropped and the call still goes
    // through.
    s.onValueChanged.wiring.push_back({&ctl.gameObject(), "WiringController", "AdjustVolume", {}});
    std::vector<float> seen;
    s.onValueChanged.addListener([&](float v) { seen.push_back(v); });

    s.setValue(0.95f);
    s.setValue(s.value() + 0.1f);  // a step button at the top of the range
    EXPECT_EQ(s.value(), 1.f);
    s.setValue(s.value() + 0.1f);  // already at the top: no change, no notification
    s.setValue(1.f);
    s.setValue(-3.f);
    s.setValueWithoutNotify(0.5f);
    EXPECT_EQ(seen, (std::vector<float>{0.95f, 1.f, 0.f}));
    EXPECT_EQ(ctl.calls.size(), 3u) << "wiring and listeners fire together";
    EXPECT_EQ(s.value(), 0.5f);

    s.minValue = 0;
    s.maxValue = 10;
    s.wholeNumbers = true;
    s.setValue(3.4f);
    EXPECT_EQ(s.value(), 3.f);
    // Setting 3.4 changed the value and notified, so the list is emptied before the check for
    // silence.
    seen.clear();
    s.setValue(3.2f);  // rounds to the same value
    EXPECT_TRUE(seen.empty());
    s.maxValue = 2;  // a narrower range clamps what it reads
    EXPECT_EQ(s.value(), 2.f);
}

TEST_F(UiTest, ToggleNotifiesOnlyOnChangeAndCanSwitchObjects) {
    auto& c = canvas("settings");
    auto& panel = engine.createObject("panel");
    auto& t = widget(c, "toggle", 100, 100).AddComponent<Toggle>();
    // kObjectType addresses the object itself instead of one of its components. With no argument
    // given, the event's own value is passed on.
    t.onValueChanged.wiring.push_back({&panel, std::string(kObjectType), "SetActive", {}});
    int changes = 0;
    t.onValueChanged.addListener([&](bool) { ++changes; });
    t.setIsOn(true);  // already on
    EXPECT_EQ(changes, 0);
    t.setIsOn(false);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(panel.activeSelf()) << "the toggle's value is handed to SetActive";
    // A press flips the toggle as a user would, here from off back to on, and the panel follows.
    EXPECT_TRUE(press(t.gameObject()));
    EXPECT_TRUE(t.isOn());
    EXPECT_TRUE(panel.activeSelf());
}

// An argument stored in the wiring is passed as it stands or converted to the parameter's type.
// Without one, the value carried by the event is used.
TEST_F(UiTest, ButtonWiringPassesGivenArgumentsAndValuesOfTheirKind) {
    auto& c = canvas("menu");
    auto& ctl = engine.createObject("menu").AddComponent<Controller>();
    auto& b = button(c, "coins", 100, 100);
    auto& panel = engine.createObject("store");
    // Hidden first, so that the wired SetActive(true) has a visible effect.
    panel.SetActive(false);
    b.onClick.wiring = {
        {&ctl.gameObject(), "WiringController", "SetScreens", int32_t{2}},
        {&ctl.gameObject(), "WiringController", "SetLevel", int32_t{3}},  // ints become floats
        {&ctl.gameObject(), "WiringController", "Rename", std::string("x")},
        {&panel, std::string(kObjectType), "SetActive", true},
    };
    EXPECT_TRUE(checkWiring().empty());
    ASSERT_TRUE(press(b.gameObject()));
    // The entries run in the order in which they are listed.
    EXPECT_EQ(ctl.calls, (std::vector<std::string>{"SetScreens 2", "SetLevel 3.000000", "Rename x"}));
    EXPECT_TRUE(panel.activeSelf());

    auto& s = widget(c, "level", 300, 100).AddComponent<Slider>();
    // With the default maximum of 1, the 4.6 set below would be clamped.
    s.maxValue = 10;
    s.onValueChanged.wiring = {
        {&ctl.gameObject(), "WiringController", "SetScreens", {}}};  // float value to int
    ctl.calls.clear();
    s.setValue(4.6f);
    // Conversion to int cuts the fraction off: 4.6 arrives as 4, not as 5.
    EXPECT_EQ(ctl.calls, (std::vector<std::string>{"SetScreens 4"}));
}

// The fill spans the track from its left edge to the value and the handle sits at the value, on
// screen, for values set from code, by a tap, and after the range changes.
TEST_F(UiTest, SliderFillAndHandleFollowTheValue) {
    auto& c = canvas("hud");
    auto& track = widget(c, "zoom", 300, 100, 400, 40);  // spans x 100..500
    auto& s = track.AddComponent<Slider>();
    auto& fill = engine.createObject("Fill", &track.transform()).AddComponent<RectPlacement>();
    fill.stretch();
    auto& handle = engine.createObject("Handle", &track.transform()).AddComponent<RectPlacement>();
    // Both anchors share one x, so the width comes from sizeDelta alone, while the y anchors span
    // the track and let the handle take its full height.
    handle.anchorMin = {0.5f, 0};
    handle.anchorMax = {0.5f, 1};
    handle.sizeDelta = {20, 0};
    s.fillRect = &fill;
    s.handleRect = &handle;
    s.minValue = 1;
    s.maxValue = 5;

    // fillRight is both the fill's right edge and the centre of the handle, since the two must
    // meet at the value.
    const auto check = [&](const char* what, float fillRight) {
        const Vec2 screen = screenSize();
        const Rect f = screenRectOf(fill.gameObject(), screen);
        const Rect h = screenRectOf(handle.gameObject(), screen);
        EXPECT_FLOAT_EQ(f.x, 100) << what;
        EXPECT_FLOAT_EQ(f.x + f.width, fillRight) << what;
        EXPECT_FLOAT_EQ(f.height, 40) << what << ": the fill keeps the track's height";
        EXPECT_FLOAT_EQ(h.center().x, fillRight) << what;
        EXPECT_FLOAT_EQ(h.width, 20) << what << ": the handle keeps its size";
    };
    struct Case {
        const char* what;
        float value;
        bool notify;
        float fillRight;
    };
    // The expected x is 100 + 400 * (value - 1) / 4, so 3 gives 300. Values outside the range are
    // clamped first, which puts -10 at 100 and 99 at 500.
    const Case cases[] = {
        {"set to the middle", 3, true, 300},
        {"set without notice", 2, false, 200},
        {"below the range", -10, true, 100},
        {"above the range", 99, true, 500},
    };
    for (const auto& k : cases) {
        if (k.notify)
            s.setValue(k.value);
        else
            s.setValueWithoutNotify(k.value);
        check(k.what, k.fillRight);
    }
    // The tap lies (400 - 100) / 400 = 0.75 along the track, which in the range 1 to 5 is the
    // value 4.
    s.tapped({400, 100}, screenRectOf(track, screenSize()));
    check("tapped at three quarters", 400);
    s.maxValue = 9;
    // Writing maxValue goes through no setter, so the rects are checked after a step. The value 4
    // now lies (4 - 1) / 8 along the track, at 100 + 150 = 250.
    engine.step(1 / 60.f);
    check("the range doubles, the value stays", 250);

    // Without links the slider only keeps its value.
    auto& bare = widget(c, "bare", 300, 300).AddComponent<Slider>();
    bare.setValue(0.5f);
    EXPECT_FLOAT_EQ(bare.value(), 0.5f);
    // A link to a destroyed rect is dropped quietly.
    engine.destroy(handle.gameObject());
    // The slider still holds its link to the handle here, and both the step and the next setValue
    // must cope with that. At the minimum the fill has no width.
    engine.step(1 / 60.f);
    s.setValue(1);
    EXPECT_FLOAT_EQ(screenRectOf(fill.gameObject(), screenSize()).width, 0);
}

// Of the eight entries only the first resolves, so seven lines are expected, in the order of the
// entries. A destroyed target and a null one are reported in the same words.
TEST_F(UiTest, WiringThatDoesNotResolveIsReportedWithObjectAndName) {
    auto& c = canvas("menu");
    auto& ctl = engine.createObject("controller").AddComponent<Controller>();
    auto& gone = engine.createObject("gone");
    auto& b = button(c, "play", 100, 100);
    b.onClick.wiring = {
        {&ctl.gameObject(), "WiringController", "AdjustVolume", {}},  // fine
        {&ctl.gameObject(), "MenuController", "SetScreens", int32_t{1}},
        {&ctl.gameObject(), "WiringController", "levelCompleteFuntion", {}},
        {&ctl.gameObject(), "WiringController", "SetScreens", {}},  // a click carries no value
        {&ctl.gameObject(), "WiringController", "SetScreens", std::string("one")},
        {&gone, "WiringController", "AdjustVolume", {}},
        {nullptr, "WiringController", "AdjustVolume", {}},
        {&ctl.gameObject(), std::string(kObjectType), "Destroy", {}},
    };
    engine.destroy(gone);
    engine.step(1 / 60.f);
    // Has to exist before checkWiring runs, since it collects only the lines logged during its
    // lifetime.
    ErrorLines errors;
    auto lines = checkWiring();
    EXPECT_EQ(lines, errors.lines) << "reported as error lines";
    const std::vector<std::string> parts = {
        "has no component \"MenuController\"",
        "has no operation \"levelCompleteFuntion\"",
        "needs a int argument",
        "takes a int argument, not a string",
        "target of WiringController.AdjustVolume is missing",
        "target of WiringController.AdjustVolume is missing",
        "GameObject has no operation \"Destroy\"",
    };
    // The loop below indexes both lists together, so a different length must end the test here.
    ASSERT_EQ(lines.size(), parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_NE(lines[i].find(parts[i]), std::string::npos) << lines[i];
        EXPECT_NE(lines[i].find("onClick of \"menu/play\""), std::string::npos) << lines[i];
    }
    // Pressing runs what resolves and skips the rest.
    ASSERT_TRUE(press(b.gameObject()));
    EXPECT_EQ(ctl.calls, (std::vector<std::string>{"AdjustVolume"}));
}

TEST_F(UiTest, WiringIsCheckedWhenASceneLoads) {
    engine.sceneList().define("MainMenu", 1, [](Engine& e) {
        auto& c = e.createObject("canvas");
        c.AddComponent<Canvas>();
        auto& panel = e.createObject("panel", &c.transform());
        panel.SetActive(false);  // buttons of hidden panels are checked too
        auto& b = e.createObject("back", &panel.transform()).AddComponent<Button>();
        b.onClick.wiring.push_back({&c, "MenuController", "coinsPackBackButton", {}});
    });
    // Created before the load, because the check runs as part of it.
    ErrorLines errors;
    engine.loadSceneNow("MainMenu");
    // Just the one entry is wrong: the canvas object it targets has no MenuController.
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("canvas/panel/back"), std::string::npos) << errors.lines[0];
    EXPECT_NE(errors.lines[0].find("MenuController"), std::string::npos);
}

TEST_F(UiTest, ListenersCanBeRemovedEvenWhileFiring) {
    Event e;
    int a = 0, b = 0;
    int ida = e.addListener([&] { ++a; });
    // Declared before the listener and captured by reference, because the id is known only once
    // addListener has returned.
    int idb = 0;
    idb = e.addListener([&] {
        ++b;
        e.removeListener(idb);
    });
    e.invoke();
    // The second listener removed itself during the first call, so only the first one counts this
    // time.
    e.invoke();
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    e.removeListener(ida);
    EXPECT_EQ(e.listenerCount(), 0u);
}

TEST_F(UiTest, ImageFillStaysInRangeAndWidgetsReadInTheInspector) {
    registerInspectors();
    auto& c = canvas("hud");
    auto& bar = widget(c, "loadingBar", 100, 100).AddComponent<Image>();
    bar.setFillAmount(0);
    // 1100 steps of 0.001 add up to about 1.1, well past the top, so rounding in the sum cannot
    // keep the clamp from being reached.
    for (int i = 0; i < 1100; ++i) bar.setFillAmount(bar.fillAmount() + 0.001f);
    EXPECT_EQ(bar.fillAmount(), 1.f);
    bar.setFillAmount(-1);
    EXPECT_EQ(bar.fillAmount(), 0.f);

    // What the inspector reads depends on the widget: an image gives its enabled flag, a slider
    // its value and a text its string.
    EXPECT_EQ(Inspectors::component(&bar), nlohmann::json(true));
    bar.setEnabled(false);
    EXPECT_EQ(Inspectors::component(&bar), nlohmann::json(false));
    auto& s = widget(c, "s", 1, 1).AddComponent<Slider>();
    s.setValue(0.25f);
    EXPECT_EQ(Inspectors::component(&s), nlohmann::json(0.25f));
    auto& t = widget(c, "t", 1, 1).AddComponent<Text>();
    t.text = "100%";
    EXPECT_EQ(Inspectors::component(&t), nlohmann::json("100%"));
}

}  // namespace
}  // namespace uitest
