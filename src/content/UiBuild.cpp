/*
 * Assembles UI objects from small layers, each adding components to what the one below returns: a
 * placed rectangle, then an image or text, then a button or slider on top of an image. The
 * builders hand back the component, and callers go through its gameObject() to nest children or
 * add more. The wiring helpers at the end only append entries to an event's list, so several calls
 * on one control add up rather than replace each other.
 */
#include "content/UiBuild.h"

namespace game::ui {
namespace {
// Both anchors are the same point, so sizeDelta is the rectangle's actual size and not an offset
// from the parent's.
eng::GameObject& placed(eng::GameObject& parent, std::string name, const Place& p) {
    auto& go = parent.engine().createObject(std::move(name), &parent.transform());
    auto& r = go.AddComponent<eng::ui::RectPlacement>();
    r.anchorMin = r.anchorMax = p.anchor;
    r.pivot = p.pivot;
    r.anchoredPosition = p.pos;
    r.sizeDelta = p.size;
    return go;
}
}  // namespace

eng::Vec3 labelColor(eng::Vec3 tint) {
    // Relative luminance of the tint: white reads on dark and saturated tints, dark text on gold,
    // amber and other bright ones.
    const float luminance = 0.2126f * tint.x + 0.7152f * tint.y + 0.0722f * tint.z;
    // Pure green gives 0.7152 and gets dark text, pure red gives 0.2126 and gets white; exactly
    // 0.6 also gets white.
    return luminance > 0.6f ? color::dark : color::white;
}

// The zero size is a marker: node() sees it and stretches the rectangle over its parent.
Place fill() {
    return {{0, 0}, {0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}};
}

eng::GameObject& canvas(eng::Engine& e, std::string name, int sortingOrder) {
    auto& go = e.createObject(std::move(name));
    go.AddComponent<eng::ui::Canvas>().sortingOrder = sortingOrder;
    go.AddComponent<eng::ui::GraphicRaycaster>();
    return go;
}

eng::GameObject& node(eng::GameObject& parent, std::string name, const Place& p) {
    auto& go = placed(parent, std::move(name), p);
    // Both sides must be exactly zero; a place with only one zero side, such as 600 by 0, keeps
    // its point anchor.
    if (p.size.x == 0 && p.size.y == 0) go.GetComponent<eng::ui::RectPlacement>()->stretch();
    return go;
}

eng::ui::Image& image(eng::GameObject& parent, std::string name, const Place& p, std::string sprite,
                      eng::Vec3 tint, float alpha) {
    auto& go = node(parent, std::move(name), p);
    auto& img = go.AddComponent<eng::ui::Image>();
    img.sprite = std::move(sprite);
    img.color = tint;
    img.alpha = alpha;
    return img;
}

eng::ui::Text& text(eng::GameObject& parent, std::string name, const Place& p, std::string s, float fontSize,
                    eng::ui::Alignment align) {
    auto& go = node(parent, std::move(name), p);
    auto& t = go.AddComponent<eng::ui::Text>();
    t.text = std::move(s);
    t.fontSize = fontSize;
    t.alignment = align;
    // Text lets taps through, so a label covering a button doesn't take the tap from the image
    // beneath.
    t.raycastTarget = false;
    return t;
}

eng::ui::Button& button(eng::GameObject& parent, std::string name, const Place& p, std::string sprite,
                        eng::Vec3 tint) {
    auto& img = image(parent, std::move(name), p, std::move(sprite), tint);
    // The button sits on the image's own object, which gives it an area to tap.
    return img.gameObject().AddComponent<eng::ui::Button>();
}

eng::ui::Button& button(eng::GameObject& parent, std::string name, const Place& p, std::string sprite,
                        std::string caption, eng::Vec3 tint, float fontSize) {
    auto& b = button(parent, std::move(name), p, std::move(sprite), tint);
    text(b.gameObject(), "Label", fill(), std::move(caption), fontSize).color = labelColor(tint);
    return b;
}

eng::ui::Slider& slider(eng::GameObject& parent, std::string name, const Place& p) {
    auto& track = image(parent, std::move(name), p, "slider_track", color::grey);
    auto& s = track.gameObject().AddComponent<eng::ui::Slider>();
    s.minValue = 0;
    s.maxValue = 1;
    // The fill spans the track up to the value; the slider keeps its width in step.
    auto& fillImg = image(track.gameObject(), "Fill", fill(), "slider_fill", color::accent);
    // Leaves the pointer to the track, whose object carries the slider.
    fillImg.raycastTarget = false;
    s.fillRect = fillImg.gameObject().GetComponent<eng::ui::RectPlacement>();
    // Must come after the range and fillRect are set, since it sizes the fill from them.
    s.updateVisuals();
    return s;
}

void onClick(eng::ui::Button& b, eng::GameObject& target, std::string_view type, std::string_view op,
             eng::Value arg) {
    // The entry takes the target's address but its own copies of both names, so the views passed
    // in may be temporary.
    b.onClick.wiring.push_back({&target, std::string(type), std::string(op), std::move(arg)});
}

void onClickShow(eng::ui::Button& b, eng::GameObject& target, bool on) {
    // kObjectType stands where a component type would, so the call goes to the object itself, with
    // `on` as its argument.
    b.onClick.wiring.push_back({&target, std::string(eng::ui::kObjectType), "SetActive", on});
}

void onChange(eng::ui::Slider& s, eng::GameObject& target, std::string_view type, std::string_view op) {
    s.onValueChanged.wiring.push_back({&target, std::string(type), std::string(op), {}});
}

}  // namespace game::ui
