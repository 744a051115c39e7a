/*
 * Turns the wiring entries of an event into calls on live objects. Both check and callWiring go
 * through resolve, so an entry is judged by the same rules at load time, when only the kind of the
 * value is known, as when the event fires with a real one. A failure travels as text in
 * Target::problem: check collects the texts, callWiring passes over such entries.
 */
#include "platform/ui/Event.h"

#include <fmt/format.h>

#include "platform/core/Engine.h"

namespace eng::ui {
namespace {

// With an empty problem, object is set, and component and op are either both set or both null
// (SetActive). The pointers are plain, so a Target is used at once and not kept.
struct Target {
    GameObject* object = nullptr;
    Component* component = nullptr;  // null when the object itself is called
    const OpInfo* op = nullptr;
    Value arg;
    std::string problem;  // empty when resolved
};

// A zero value of the kind, so that check can run the same coerce as a real call. None gives an
// empty Value.
Value sample(ValueKind k) {
    switch (k) {
        case ValueKind::Bool:
            return false;
        case ValueKind::Int:
            return int32_t{0};
        case ValueKind::Float:
            return 0.f;
        case ValueKind::String:
            return std::string();
        case ValueKind::None:
            break;
    }
    return {};
}

// Resolves one entry against the scene as it is now. `value` is what the event carries.
Target resolve(const Wiring& w, const Value& value, ValueKind valueKind) {
    Target t;
    t.object = w.target.get();
    if (!t.object || t.object->isDestroying()) {
        t.problem = fmt::format("target of {}.{} is missing", w.type, w.op);
        return t;
    }
    ValueKind want = ValueKind::None;
    if (w.type == kObjectType) {
        if (w.op != "SetActive") {
            t.problem = fmt::format("\"{}\": GameObject has no operation \"{}\"", t.object->name, w.op);
            return t;
        }
        want = ValueKind::Bool;
    } else {
        t.component = t.object->GetComponentByName(w.type);
        if (!t.component) {
            t.problem = fmt::format("target \"{}\" has no component \"{}\"", t.object->name, w.type);
            return t;
        }
        t.op = t.component->type().op(w.op);
        if (!t.op) {
            t.problem = fmt::format("{} on \"{}\" has no operation \"{}\"", w.type, t.object->name, w.op);
            return t;
        }
        // An operation without an argument returns just below with t.arg empty, even when the
        // entry gives one.
        want = t.op->arg;
    }
    // A given argument is passed as given; without one, a value event hands its value on.
    if (want == ValueKind::None) return t;
    const bool given = kindOf(w.arg) != ValueKind::None;
    // An entry without an argument on a float event has Float here; the same entry on a click has
    // None and is a problem if the operation wants a value.
    const ValueKind have = given ? kindOf(w.arg) : valueKind;
    if (have == ValueKind::None) {
        t.problem =
            fmt::format("{}.{} on \"{}\" needs a {} argument", w.type, w.op, t.object->name, kindName(want));
        return t;
    }
    // At load time there is no value yet, only its kind.
    const Value source = given ? w.arg : kindOf(value) != ValueKind::None ? value : sample(valueKind);
    if (!coerce(source, want, t.arg)) {
        t.problem = fmt::format("{}.{} on \"{}\" takes a {} argument, not a {}", w.type, w.op, t.object->name,
                                kindName(want), kindName(have));
        return t;
    }
    return t;
}

}  // namespace

std::vector<std::string> WiredEvent::check(const GameObject& owner, std::string_view event,
                                           ValueKind valueKind) const {
    std::vector<std::string> out;
    for (size_t i = 0; i < wiring.size(); ++i) {
        Target t = resolve(wiring[i], Value{}, valueKind);
        if (!t.problem.empty())
            out.push_back(
                fmt::format("{} of \"{}\" (entry {}): {}", event, objectPath(owner), i + 1, t.problem));
    }
    return out;
}

void WiredEvent::callWiring(const Value& value) const {
    // Copy: a called operation may change the wiring.
    const auto entries = wiring;
    for (const Wiring& w : entries) {
        // Resolved one by one, just before each call, because an earlier entry may have destroyed
        // or changed a later one's target.
        Target t = resolve(w, value, kindOf(value));
        if (!t.problem.empty()) continue;  // reported when the scene loaded
        if (!t.component) {
            // resolve has coerced the argument to Bool for SetActive; std::get would throw on
            // another kind.
            t.object->SetActive(std::get<bool>(t.arg));
            continue;
        }
        // resolve only checks that the object is alive; a component can be going away on its own.
        if (t.component->isDestroying()) continue;
        try {
            // Caught per entry, so one operation that throws does not stop the entries after it.
            t.op->call(*t.component, t.arg);
        } catch (...) {
            t.object->engine().reportException(t.component, t.op->name.c_str(), std::current_exception());
        }
    }
}

std::string objectPath(const GameObject& go) {
    std::string path = go.name;
    for (const Transform* p = go.transform().parent(); p; p = p->parent())
        path = p->gameObject().name + "/" + path;
    return path;
}

}  // namespace eng::ui
