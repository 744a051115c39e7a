// How the targets themselves fade, and how disabling puts them back.
#include <optional>

#include "DispersalWorld.h"
#include "platform/ui/Text.h"

namespace dispersal_test {
namespace {

// What a renderer target shows at a moment: whether it is drawn, and the value of the property
// its mode fades (the alpha of "_Color" or "_TintColor", or "_Cutoff").
struct Look {
    // The renderer's enabled state, not visibility to the eye: a target faded to alpha 0 still
    // counts as shown.
    bool shown;
    std::optional<float> value;  // unchecked when empty
};

// Stands in for an animation component.
struct Animation : Component {
    static constexpr std::string_view kTypeName = "TestAnimation";
};
// This program's own component types, registered while it starts.
const bool kRegistered = eng::registerTypes<Animation>();

// One row of the fading table. The fade runs from 0.1 s to 0.4 s after enabling, and the sample
// times fall clear of those edges so that a frame more or less does not change the result.
struct FadeCase {
    FOM mode;
    const char* prop;  // the faded property, or none for the instant modes
    Look before;       // at 0.05 s, before the fade starts (0.1 s)
    Look during;       // at 0.25 s, halfway through the 0.3 s fade
    Look after;        // at 0.6 s
    Look paused;       // at 1.2 s (out-in: between the fades)
    Look end;          // at 2.4 s (out-in: the fade in is over)
    Look undone;       // after disabling at 2.4 s
};

// expectLook() compares these by pointer, not by text, so the rows must use these names and not
// repeat the string literals.
const char* kColor = "_Color";
const char* kTint = "_TintColor";
const char* kCut = "_Cutoff";
// Negative, so it cannot be mistaken for a real alpha or cutoff expectation.
constexpr float kMid = -1;  // strictly between the start and end values

// The start values 0.6 (tint alpha), 0.8 (colour alpha) and 0.5 (cutoff) are those of the box's
// material. A cutoff of 1.01 lies above the highest alpha, so nothing passes the test and the
// target vanishes. Undoing shows the target again in the out and out-in modes and hides it in the
// in modes. The cutoff goes back to 0 rather than to its starting 0.5.
const FadeCase kFades[] = {
    {FOM::none, nullptr, {true, {}}, {true, {}}, {true, {}}, {true, {}}, {true, {}}, {true, {}}},
    {FOM::outInstantly, nullptr, {true, {}}, {false, {}}, {false, {}}, {false, {}}, {false, {}}, {true, {}}},
    {FOM::outByTransparencyTintColor,
     kTint,
     {true, 0.6f},
     {true, kMid},
     {true, 0.f},
     {true, 0.f},
     {true, 0.f},
     {true, 0.6f}},
    {FOM::outByTransparencyColor,
     kColor,
     {true, 0.8f},
     {true, kMid},
     {true, 0.f},
     {true, 0.f},
     {true, 0.f},
     {true, 0.8f}},
    {FOM::outByCutoff,
     kCut,
     {true, 0.5f},
     {true, kMid},
     {true, 1.01f},
     {true, 1.01f},
     {true, 1.01f},
     {true, 0.f}},
    {FOM::inInstantly, nullptr, {false, {}}, {false, {}}, {true, {}}, {true, {}}, {true, {}}, {false, {}}},
    {FOM::inByTransparencyTintColor,
     kTint,
     {false, {}},
     {true, kMid},
     {true, 0.6f},
     {true, 0.6f},
     {true, 0.6f},
     {false, {}}},
    {FOM::inByTransparencyColor,
     kColor,
     {false, {}},
     {true, kMid},
     {true, 0.8f},
     {true, 0.8f},
     {true, 0.8f},
     {false, {}}},
    {FOM::inByCutoff, kCut, {false, {}}, {true, kMid}, {true, 0.f}, {true, 0.f}, {true, 0.f}, {false, {}}},
    {FOM::outInInstantly, nullptr, {true, {}}, {false, {}}, {false, {}}, {false, {}}, {true, {}}, {true, {}}},
    {FOM::outInByTransparencyTintColor,
     kTint,
     {true, 0.6f},
     {true, kMid},
     {true, 0.f},
     {true, 0.f},
     {true, 0.6f},
     {true, 0.6f}},
    {FOM::outInByTransparencyColor,
     kColor,
     {true, 0.8f},
     {true, kMid},
     {true, 0.f},
     {true, 0.f},
     {true, 0.8f},
     {true, 0.8f}},
    {FOM::outInByCutoff,
     kCut,
     {true, 0.5f},
     {true, kMid},
     {true, 1.01f},
     {true, 1.01f},
     {true, 0.f},
     {true, 0.f}},
};

class Fading : public DispersalWorld {
  protected:
    // Checks the target's look against the expectation.
    void expectLook(const FadeCase& c, render::Renderer& r, const Look& want, const char* when) {
        SCOPED_TRACE(::testing::Message() << "mode " << int(c.mode) << " " << when);
        EXPECT_EQ(r.enabled(), want.shown);
        // The instant modes have no property to read, and a hidden target's value is left
        // unchecked, so for these the enabled state is the whole check.
        if (!c.prop || !want.value) return;
        auto m = r.sharedMaterial();
        // The cutoff is a plain float, while the other two modes fade the alpha of a colour
        // property.
        float v = c.prop == kCut ? m->getFloat(kCut) : m->getColor(c.prop).a;
        float start = c.prop == kCut ? 0.5f : c.prop == kTint ? 0.6f : 0.8f;
        // Halfway, just the direction-free range is checked: an alpha lies between 0 and its start
        // value, a cutoff between 0 and 1.01. This holds for fading out and in alike and does not
        // depend on the exact frame.
        if (*want.value == kMid) {
            EXPECT_GT(v, 0.f);
            EXPECT_LT(v, c.prop == kCut ? 1.01f : start);
        } else {
            EXPECT_NEAR(v, *want.value, 1e-3f);
        }
    }
};

TEST_F(Fading, EachModeRunsItsCourseAndIsUndoneOnDisable) {
    for (const FadeCase& c : kFades) {
        // A new box for each mode, because a run can leave the material changed, as the cutoff
        // modes do.
        auto& target = box("target");
        auto& r = *target.GetComponent<render::Renderer>();
        auto& d = dispersal({&target}, [&](dispersePixels& x) {
            x.fadingMode = c.mode;
            // A budget of 0 particles leaves the fade on its own, so the test sees the target's
            // material and nothing else.
            x.maxParticles = {0};
        });
        // Game time runs on through the whole table, so the sample times are taken relative to the
        // start of each mode.
        const float t0 = Time::time();
        d.setEnabled(true);
        until(t0 + 0.05f);
        expectLook(c, r, c.before, "before the fade");
        until(t0 + 0.25f);
        expectLook(c, r, c.during, "during the fade");
        until(t0 + 0.6f);
        expectLook(c, r, c.after, "after the fade");
        until(t0 + 1.2f);
        expectLook(c, r, c.paused, "between out and in");
        until(t0 + 2.4f);
        expectLook(c, r, c.end, "at the end");
        d.setEnabled(false);
        expectLook(c, r, c.undone, "undone");
        engine.destroy(target);
        engine.destroy(d.gameObject());
        frames(1);
    }
}

TEST_F(Fading, DisablingMidFadeRestoresTheColourBeforeTheFade) {
    auto& target = box("target");
    auto& widget = image("widget", 100, 100, 200, 200, {0.2f, 0.4f, 0.6f});
    widget.alpha = 0.9f;
    auto& d = dispersal({&target, &widget.gameObject()}, [](dispersePixels& x) {
        x.fadingMode = FOM::outByTransparencyColor;
        x.maxParticles = {0, 0};
    });
    d.setEnabled(true);
    until(0.25f);
    auto m = target.GetComponent<render::Renderer>()->sharedMaterial();
    // Confirms that both fades are under way; otherwise the restored values below would prove
    // nothing.
    ASSERT_LT(m->getColor("_Color").a, 0.8f);
    ASSERT_LT(widget.alpha, 0.9f);
    d.setEnabled(false);
    EXPECT_EQ(m->getColor("_Color"), (render::Color{1, 0, 0, 0.8f}));
    EXPECT_FLOAT_EQ(widget.alpha, 0.9f);
    // For a widget the alpha is kept apart from the colour, and a transparency fade must leave the
    // colour alone.
    EXPECT_EQ(widget.color, (Vec3{0.2f, 0.4f, 0.6f}));
    // Undoing does not fade again: the values stay put.
    frames(30);
    EXPECT_FLOAT_EQ(m->getColor("_Color").a, 0.8f);
}

TEST_F(Fading, MaterialPairSwapsForTheFadeAndBackAfterAFadeIn) {
    auto& target = box("target");
    auto& r = *target.GetComponent<render::Renderer>();
    auto original = r.sharedMaterial();
    auto substitute = render::makeMaterial({1, 1, 0}, render::ShaderKind::Transparent, "fader");
    substitute->setColor("_TintColor", render::Color{1, 1, 1, 0.7f});
    auto& d = dispersal({&target}, [&](dispersePixels& x) {
        x.fadingMode = FOM::inByTransparencyTintColor;
        x.maxParticles = {0};
        // The two material lists go by target index: entry 0 of each belongs to targetObject 0.
        x.materialSubstitute = {substitute};
        x.materialOriginal = {original};
    });
    d.setEnabled(true);
    until(0.25f);
    // The renderer fades its own copy of the substitute, from 0 up to the substitute's tint alpha.
    ASSERT_NE(r.sharedMaterial(), original);
    EXPECT_EQ(r.sharedMaterial()->name, "fader (Instance)");
    float mid = r.sharedMaterial()->getColor("_TintColor").a;
    EXPECT_GT(mid, 0.f);
    EXPECT_LT(mid, 0.7f);
    until(0.6f);
    EXPECT_EQ(r.sharedMaterial(), original) << "the original is back once faded in";
    EXPECT_FLOAT_EQ(substitute->getColor("_TintColor").a, 0.7f) << "the asset itself is untouched";
}

struct WidgetCase {
    FOM mode;
    const char* word;  // the warning's mode word, or none when the mode works on widgets
    // Whether the widget is still enabled 0.6 s into the run. An unsupported mode leaves it on
    // even when the mode is an in fade.
    bool shownAfter;
};

TEST_F(Fading, WidgetsWarnOnModesTheyCannotFade) {
    const WidgetCase cases[] = {
        {FOM::outByTransparencyTintColor, "Tint Color", true},
        {FOM::outByCutoff, "Cutoff", true},
        {FOM::inByTransparencyTintColor, "Tint Color", true},
        {FOM::inByCutoff, "Cutoff", true},
        {FOM::outInByTransparencyTintColor, "out-in", true},
        {FOM::outInByTransparencyColor, "out-in", true},
        {FOM::outInByCutoff, "out-in", true},
        {FOM::outByTransparencyColor, nullptr, true},
        {FOM::inByTransparencyColor, nullptr, true},
        {FOM::outInstantly, nullptr, false},
    };
    for (const WidgetCase& c : cases) {
        SCOPED_TRACE(int(c.mode));
        // Logs are judged case by case: a warning left from the previous mode would fail the
        // supported ones and could satisfy the unsupported ones.
        logs.clear();
        auto& widget = image("Portrait", 100, 100, 200, 200);
        auto& d = dispersal({&widget.gameObject()}, [&](dispersePixels& x) {
            x.fadingMode = c.mode;
            x.maxParticles = {0};
        });
        d.setEnabled(true);
        until(Time::time() + 0.6f);
        EXPECT_EQ(widget.enabled(), c.shownAfter);
        if (c.word) {
            // The text is spliced between the quotes of the message, so the inner quotes in the
            // second form make it read 'Instantly' or 'Color'. Out-in modes are offered just the
            // instant form, since a widget cannot do an out-in colour fade.
            std::string alternatives = std::string(c.word) == "out-in" ? "Instantly" : "Instantly' or 'Color";
            EXPECT_TRUE(logged("Disperse Pixels: 'Portrait' is using the unsupported '" +
                               std::string(c.word) + "' fading mode. Instead use '" + alternatives +
                               "' modes."));
            EXPECT_FLOAT_EQ(widget.alpha, 1.f) << "an unsupported mode leaves the colour alone";
        } else {
            // The streamed logs.front() is evaluated only when the expectation fails, which is
            // when there is an entry to show.
            EXPECT_TRUE(logs.empty()) << logs.front();
        }
        // Faded out by colour, the widget ends at alpha 0 but stays enabled, which is why its row
        // expects it shown.
        if (c.mode == FOM::outByTransparencyColor) {
            EXPECT_FLOAT_EQ(widget.alpha, 0.f);
        }
        engine.destroy(widget.gameObject());
        engine.destroy(d.gameObject());
        frames(1);
    }
}

TEST_F(Fading, TextTargetsFadeTheirColourToo) {
    auto& go = engine.createObject("Label", &canvas().transform());
    auto& text = go.AddComponent<ui::Text>();
    text.text = "TARGET";
    auto& d = dispersal({&go}, [](dispersePixels& x) {
        x.fadingMode = FOM::inByTransparencyColor;
        x.maxParticles = {0};
    });
    d.setEnabled(true);
    // One frame is well before the fade starts at 0.1 s, so the label is hidden by the start of
    // the run and not by the fade.
    frames(1);
    EXPECT_FALSE(text.enabled()) << "an in fade hides the target first";
    until(0.6f);
    EXPECT_TRUE(text.enabled());
    EXPECT_FLOAT_EQ(text.alpha, 1.f);
    // Undoing an in fade means going back to hidden, even though the label had been enabled before
    // the run.
    d.setEnabled(false);
    EXPECT_FALSE(text.enabled());
}

TEST_F(Fading, StaggeredByTheExecutionInterval) {
    auto& a = box("a", -3);
    auto& b = box("b", 3);
    auto& d = dispersal({&a, &b}, [](dispersePixels& x) {
        // Target i starts its fade at 0.1 + i * 0.5 s: a at 0.1 s and b at 0.6 s. The checks at
        // 0.2 s and 0.65 s fall just after each.
        x.executionInterval = 0.5f;
        x.maxParticles = {0, 0};
    });
    d.setEnabled(true);
    until(0.2f);
    EXPECT_FALSE(a.GetComponent<render::Renderer>()->enabled());
    EXPECT_TRUE(b.GetComponent<render::Renderer>()->enabled());
    until(0.65f);
    EXPECT_FALSE(b.GetComponent<render::Renderer>()->enabled()) << "0.1 s + 0.5 s later";
}

TEST_F(Fading, AnimatorPausedWhileRunningAndBackByGroup) {
    struct Case {
        FOM mode;
        // Decides whether the animation resumes once the target has faded in. In the third row it
        // is false, so the animation stays off at the end and after disabling.
        bool animateAfterFadeIn;
        bool onAtEnd;   // after the run
        bool onUndone;  // after disabling (an in fade leaves it as it is)
    };
    const Case cases[] = {
        {FOM::outInstantly, true, false, true},
        {FOM::inByTransparencyColor, true, true, true},
        {FOM::inByTransparencyColor, false, false, false},
        {FOM::outInInstantly, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        auto& target = box("target");
        auto& anim = target.AddComponent<Animation>();
        auto& d = dispersal({&target}, [&](dispersePixels& x) {
            x.fadingMode = c.mode;
            x.maxParticles = {0};
            x.animator = &anim;
            x.animateAfterFadeIn = c.animateAfterFadeIn;
        });
        d.setEnabled(true);
        // Checked before any frame runs: enabling must stop the animation at once, so that the
        // target holds its pose.
        EXPECT_FALSE(anim.enabled());
        // 2.5 s is long enough for an out-in run to finish its second fade.
        until(Time::time() + 2.5f);
        EXPECT_EQ(anim.enabled(), c.onAtEnd);
        d.setEnabled(false);
        EXPECT_EQ(anim.enabled(), c.onUndone);
        engine.destroy(target);
        engine.destroy(d.gameObject());
        frames(1);
    }
}

TEST(FadingGroup, ByModeValueAndNoneKeepsThePrevious) {
    using game::effects::fadingGroup;
    // The values fall into blocks of four: 1 to 4 give 0, 5 to 8 give 1 and 9 to 12 give 2. At the
    // edges, (4 - 1) / 4 is 0 and (5 - 1) / 4 is 1. Renumbering the modes would break this.
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(fadingGroup(FOM(m)), (m - 1) / 4) << m;
    EXPECT_EQ(fadingGroup(FOM::none), 0);
    // The second argument is the group so far, 0 when left out, and the none mode hands it back
    // unchanged.
    EXPECT_EQ(fadingGroup(FOM::none, 2), 2);
}

}  // namespace
}  // namespace dispersal_test
