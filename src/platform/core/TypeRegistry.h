#pragma once
// The component types of the game, registered explicitly at start-up: each with its name, its
// operations and fields by name (looked up in constant time), the per-frame callbacks it overrides
// and its place among the other types. The same table serves messages, delayed calls, UI wiring,
// scenario scripts and the inspector.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/Operations.h"
#include "platform/core/TypeKinds.h"
#include "platform/core/Value.h"

namespace eng {

class Component;

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>()(s); }
};
template <class V>
using StringMap = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;

struct FieldInfo {
    std::string name;
    ValueKind kind = ValueKind::None;
    std::function<Value(const Component&)> get;
    std::function<void(Component&, const Value&)> set;  // empty for read-only fields
    // What the inspector and the scenario `get` step show; set for every field.
    std::function<nlohmann::json(const Component&)> inspect;
};

// How a referenced component reads in the inspector (a text widget shows its text, an image whether
// it is enabled); modules register theirs. The default shows the object's name and enabled flag.
class Inspectors {
  public:
    using Fn = std::function<nlohmann::json(const Component&)>;
    static void add(std::type_index type, Fn fn);
    static nlohmann::json component(const Component* c);
    static nlohmann::json object(const class GameObject* go);
};
nlohmann::json valueToJson(const Value& v);

struct TypeInfo {
    std::string name;    // kTypeName, or the C++ name of a type that data never names
    bool named = false;  // declared a kTypeName: found by name
    std::type_index id{typeid(void)};
    TypeKinds kinds;
    // The per-frame callbacks the type overrides; the engine calls only those.
    bool updates = false;
    bool fixedUpdates = false;
    bool lateUpdates = false;
    StringMap<OpInfo> ops;
    StringMap<FieldInfo> fields;
    const OpInfo* op(const OpName& n) const { return opIndex_.find(n); }
    const OpIndex& opIndex() const { return opIndex_; }
    const FieldInfo* field(std::string_view n) const {
        auto it = fields.find(n);
        return it == fields.end() ? nullptr : &it->second;
    }
    void addOp(OpInfo o) {
        std::string key = o.name;
        ops[std::move(key)] = std::move(o);
        opIndex_.rebuild(ops);
    }

  private:
    friend class TypeRegistry;
    bool (*isInstance_)(const Component&) = nullptr;
    OpIndex opIndex_;
};

namespace detail {
template <class A>
constexpr ValueKind kindFor() {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, bool>)
        return ValueKind::Bool;
    else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>)
        return ValueKind::Int;
    else if constexpr (std::is_floating_point_v<D>)
        return ValueKind::Float;
    else
        return ValueKind::String;
}
template <class A>
std::remove_cvref_t<A> fromValue(const Value& v) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, bool>) {
        const bool* b = std::get_if<bool>(&v);
        return b && *b;
    } else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) {
        const int32_t* i = std::get_if<int32_t>(&v);
        return static_cast<D>(i ? *i : 0);
    } else if constexpr (std::is_floating_point_v<D>) {
        const float* f = std::get_if<float>(&v);
        return static_cast<D>(f ? *f : 0.f);
    } else
        return D(std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::string());
}
template <class A>
Value toValue(const A& a) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, bool>)
        return a;
    else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>)
        return static_cast<int32_t>(a);
    else if constexpr (std::is_floating_point_v<D>)
        return static_cast<float>(a);
    else
        return std::string(a);
}
}  // namespace detail

// Filled by a component type's static `reflect(TypeBuilder<T>&)`.
template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // Operations and fields may be declared on a base class of T.
    template <class R, class B>
    requires std::is_base_of_v<B, T> TypeBuilder& op(std::string_view name, R (B::*m)()) {
        add(name, ValueKind::None, [m](Component& c, const Value&) { (static_cast<T&>(c).*m)(); });
        return *this;
    }
    template <class R, class B, class A>
    requires std::is_base_of_v<B, T> TypeBuilder& op(std::string_view name, R (B::*m)(A)) {
        add(name, detail::kindFor<A>(), [m](Component& c, const Value& v) {
            auto a = detail::fromValue<A>(v);
            (static_cast<T&>(c).*m)(a);
        });
        return *this;
    }
    template <class M, class B>
    requires std::is_base_of_v<B, T> TypeBuilder& field(std::string_view name, M B::*member) {
        FieldInfo f;
        f.name = std::string(name);
        f.kind = detail::kindFor<M>();
        f.get = [member](const Component& c) { return detail::toValue(static_cast<const T&>(c).*member); };
        f.set = [member](Component& c, const Value& v) {
            static_cast<T&>(c).*member = detail::fromValue<M>(v);
        };
        f.inspect = [member](const Component& c) {
            return valueToJson(detail::toValue(static_cast<const T&>(c).*member));
        };
        info_.fields[f.name] = std::move(f);
        return *this;
    }
    // A reference field (scene object, component, or a list of them), shown but not set by name.
    template <class M, class B>
    requires std::is_base_of_v<B, T> TypeBuilder& ref(std::string_view name, M B::*member) {
        FieldInfo f;
        f.name = std::string(name);
        f.kind = ValueKind::None;
        f.get = [](const Component&) { return Value{}; };
        f.inspect = [member](const Component& c) { return inspectRef(static_cast<const T&>(c).*member); };
        info_.fields[f.name] = std::move(f);
        return *this;
    }
    // A computed, read-only field.
    TypeBuilder& field(std::string_view name, ValueKind kind, std::function<Value(const T&)> get) {
        FieldInfo f;
        f.name = std::string(name);
        f.kind = kind;
        f.get = [get](const Component& c) { return get(static_cast<const T&>(c)); };
        f.inspect = [get](const Component& c) { return valueToJson(get(static_cast<const T&>(c))); };
        info_.fields[f.name] = std::move(f);
        return *this;
    }
    // A computed field that can also be set (a member of a nested settings struct, ...).
    TypeBuilder& field(std::string_view name, ValueKind kind, std::function<Value(const T&)> get,
                       std::function<void(T&, const Value&)> set) {
        field(name, kind, get);
        info_.fields[std::string(name)].set = [set](Component& c, const Value& v) {
            set(static_cast<T&>(c), v);
        };
        return *this;
    }

  private:
    template <class R>
    static nlohmann::json inspectRef(const R& r) {
        if constexpr (requires {
                          r.begin();
                          r.end();
                      }) {
            nlohmann::json arr = nlohmann::json::array();
            for (const auto& e : r) arr.push_back(inspectRef(e));
            return arr;
        } else if constexpr (requires {
                                 r.get()->transform();
                                 r.get()->name;
                             }) {
            return Inspectors::object(r.get());
        } else {
            return Inspectors::component(r.get());
        }
    }
    template <class F>
    void add(std::string_view name, ValueKind k, F fn) {
        info_.addOp(OpInfo{std::string(name), k, OpCall(fn)});
    }
    TypeInfo& info_;
};

template <class T>
concept HasReflect = requires(TypeBuilder<T>& b) {
    T::reflect(b);
};
template <class T>
concept HasTypeName = requires {
    T::kTypeName;
};

// A type asked for (a component added, a reference resolved) that was never registered.
struct UnregisteredType : std::logic_error {
    using std::logic_error::logic_error;
};
// Two types declaring the same kTypeName: data could not tell them apart.
struct DuplicateTypeName : std::logic_error {
    using std::logic_error::logic_error;
};

namespace detail {
// Whether T (or a class between it and Component) declares the callback. A declaration that is not
// public counts as one.
template <class T>
constexpr bool declaresUpdate() {
    if constexpr (requires { &T::Update; })
        return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    else
        return true;
}
template <class T>
constexpr bool declaresFixedUpdate() {
    if constexpr (requires { &T::FixedUpdate; })
        return !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    else
        return true;
}
template <class T>
constexpr bool declaresLateUpdate() {
    if constexpr (requires { &T::LateUpdate; })
        return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    else
        return true;
}
}  // namespace detail

// Every component type, registered once at start-up through its module's list (see
// docs/architecture.md, "Adding a component"). Adding an unregistered type throws
// UnregisteredType naming it; a kTypeName declared by two types throws DuplicateTypeName when the
// second registers. Registering a type again is nothing.
class TypeRegistry {
  public:
    static TypeRegistry& global();

    template <class... T>
    TypeRegistry& add() {
        (addOne<T>(), ...);
        return *this;
    }
    // The entry of a registered type; throws UnregisteredType otherwise.
    template <class T>
    const TypeInfo& get() {
        if (const TypeInfo* t = detail::TypeSlot<std::remove_cv_t<T>>::info) return *t;
        if constexpr (HasTypeName<T>)
            unregistered(T::kTypeName, typeid(T));
        else
            unregistered({}, typeid(T));
    }
    template <class T>
    const TypeInfo* find() const {
        return detail::TypeSlot<std::remove_cv_t<T>>::info;
    }
    // A type by its kTypeName (types without one are not found by name).
    const TypeInfo* byName(std::string_view name) const {
        auto it = byName_.find(name);
        return it == byName_.end() ? nullptr : it->second;
    }
    size_t size() const { return types_.size(); }
    // Types that were asked for without being registered, named, in the order asked.
    const std::vector<std::string>& missing() const { return missing_; }

    // Takes the kinds of `type` from one of its instances (the engine does at each type's first
    // instance, and again after later registrations).
    void takeKinds(const TypeInfo& type, const Component& instance);

  private:
    template <class T>
    void addOne() {
        static_assert(std::is_base_of_v<Component, T>, "component types derive from eng::Component");
        using Slot = detail::TypeSlot<T>;
        if (Slot::info) return;
        auto info = std::make_unique<TypeInfo>();
        info->id = std::type_index(typeid(T));
        info->named = HasTypeName<T>;
        if constexpr (HasTypeName<T>)
            info->name = std::string(T::kTypeName);
        else
            info->name = cppName(typeid(T).name());
        info->updates = detail::declaresUpdate<T>();
        info->fixedUpdates = detail::declaresFixedUpdate<T>();
        info->lateUpdates = detail::declaresLateUpdate<T>();
        info->isInstance_ = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        if constexpr (HasReflect<T>) {
            TypeBuilder<T> b(*info);
            T::reflect(b);
        }
        const TypeInfo& added = insert(std::move(info));
        Slot::info = &added;
        Slot::kinds = &added.kinds;
    }
    const TypeInfo& insert(std::unique_ptr<TypeInfo> info);
    [[noreturn]] void unregistered(std::string_view name, const std::type_info& type);
    static std::string cppName(const char* mangled);

    std::vector<std::unique_ptr<TypeInfo>> types_;  // by index
    StringMap<const TypeInfo*> byName_;
    std::vector<std::string> missing_;
};

// Registers component types with the registry. True, so that a program (a test program with types
// of its own) can do it while it starts: `const bool registered = eng::registerTypes<A, B>();`.
template <class... T>
bool registerTypes() {
    TypeRegistry::global().add<T...>();
    return true;
}

}  // namespace eng
