#pragma once
// Operations and fields registered by name, once per component type, looked up in constant time.
// The same table serves messages, delayed calls, UI wiring, scenario scripts and the inspector.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Value.h"

namespace eng {

class Component;

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>()(s); }
};
template <class V>
using StringMap = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;

struct OpInfo {
    std::string name;
    ValueKind arg = ValueKind::None;
    std::function<void(Component&, const Value&)> call;
};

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
    std::string name;
    std::type_index id{typeid(void)};
    StringMap<OpInfo> ops;
    StringMap<FieldInfo> fields;
    const OpInfo* op(std::string_view n) const {
        auto it = ops.find(n);
        return it == ops.end() ? nullptr : &it->second;
    }
    const FieldInfo* field(std::string_view n) const {
        auto it = fields.find(n);
        return it == fields.end() ? nullptr : &it->second;
    }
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
    if constexpr (std::is_same_v<D, bool>)
        return std::holds_alternative<bool>(v) && std::get<bool>(v);
    else if constexpr (std::is_enum_v<D>)
        return static_cast<D>(std::holds_alternative<int32_t>(v) ? std::get<int32_t>(v) : 0);
    else if constexpr (std::is_integral_v<D>)
        return static_cast<D>(std::holds_alternative<int32_t>(v) ? std::get<int32_t>(v) : 0);
    else if constexpr (std::is_floating_point_v<D>)
        return static_cast<D>(std::holds_alternative<float>(v) ? std::get<float>(v) : 0.f);
    else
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
    void add(std::string_view name, ValueKind k, std::function<void(Component&, const Value&)> fn) {
        OpInfo o{std::string(name), k, std::move(fn)};
        info_.ops[o.name] = std::move(o);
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

// All component types known so far, by C++ type and by name. Types register themselves the first
// time one is created (or when the game registers its catalogue at start-up, so that names used by
// data resolve before any instance exists).
class TypeRegistry {
  public:
    static TypeRegistry& global();

    template <class T>
    const TypeInfo& get() {
        auto it = byType_.find(std::type_index(typeid(T)));
        if (it != byType_.end()) return *it->second;
        auto info = std::make_unique<TypeInfo>();
        info->id = std::type_index(typeid(T));
        if constexpr (HasTypeName<T>)
            info->name = std::string(T::kTypeName);
        else
            info->name = typeid(T).name();
        if constexpr (HasReflect<T>) {
            TypeBuilder<T> b(*info);
            T::reflect(b);
        }
        return insert(std::move(info));
    }
    const TypeInfo* byName(std::string_view name) const {
        auto it = byName_.find(name);
        return it == byName_.end() ? nullptr : it->second;
    }

  private:
    const TypeInfo& insert(std::unique_ptr<TypeInfo> info);
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType_;
    StringMap<const TypeInfo*> byName_;
};

}  // namespace eng
