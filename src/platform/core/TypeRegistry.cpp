/*
 * Stores the component types for the whole process, by registration index and, where declared, by
 * name, and turns components and values into JSON for display. Each registration advances an epoch
 * that outdates the type sets taken earlier; takeKinds rebuilds one by testing a live instance
 * against every registered type. The inspectors sit in a separate table keyed by C++ type, with a
 * default for types that have no entry.
 */
#include "platform/core/TypeRegistry.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace eng {

TypeRegistry& TypeRegistry::global() {
    static TypeRegistry r;
    return r;
}

const TypeInfo& TypeRegistry::insert(std::unique_ptr<TypeInfo> info) {
    if (info->named) {
        // Checked before anything is stored, so a rejected type leaves the registry as it was.
        if (auto it = byName_.find(info->name); it != byName_.end())
            throw DuplicateTypeName(
                fmt::format("component type name \"{}\" is declared by two types, {} and {}", info->name,
                            cppName(it->second->id.name()), cppName(info->id.name())));
    }
    info->kinds.index = static_cast<uint32_t>(types_.size());
    // The global epoch starts at 1 and only grows, so 0 never passes for current.
    info->kinds.epoch = 0;  // taken at the first instance
    // The pointer outlives the move below and any growth of `types_`, because the entry itself
    // stays in place on the heap.
    const TypeInfo* p = info.get();
    if (p->named) byName_[p->name] = p;
    types_.push_back(std::move(info));
    ++detail::typeEpoch;
    return *p;
}

void TypeRegistry::unregistered(std::string_view name, const std::type_info& type) {
    std::string cpp = cppName(type.name());
    std::string shown = name.empty() ? cpp : fmt::format("\"{}\" ({})", name, cpp);
    // Recorded before the throw, so missing() knows the type even if the exception is caught;
    // asking again adds it again.
    missing_.push_back(name.empty() ? cpp : std::string(name));
    throw UnregisteredType(fmt::format(
        "component type {} is not registered: add it to the type list of its module (the register...Types "
        "function beside its header), which the game calls at start-up",
        shown));
}

std::string TypeRegistry::cppName(const char* mangled) {
    int status = 0;
    char* d = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = status == 0 && d ? d : mangled;
    // The demangler allocates with malloc, so its result is released with free, which also accepts
    // the null of a failed call.
    std::free(d);
    return out;
}

void TypeRegistry::takeKinds(const TypeInfo& type, const Component& instance) {
    TypeKinds& k = types_[type.kinds.index]->kinds;
    // Rounded up to whole 64-bit words: 71 types need (71 + 63) / 64 = 2, and index 70 is bit 6 of
    // word 1.
    k.bits.assign((types_.size() + 63) / 64, 0);
    for (const auto& t : types_)
        if (t->isInstance_(instance)) k.bits[t->kinds.index >> 6] |= uint64_t{1} << (t->kinds.index & 63);
    k.epoch = detail::typeEpoch;
}

namespace {
std::unordered_map<std::type_index, Inspectors::Fn>& inspectorTable() {
    // Built on first use, so add() also works during static initialisation.
    static std::unordered_map<std::type_index, Inspectors::Fn> t;
    return t;
}
}  // namespace

void Inspectors::add(std::type_index type, Fn fn) {
    inspectorTable()[type] = std::move(fn);
}

nlohmann::json Inspectors::component(const Component* c) {
    if (!c) return nullptr;
    auto& t = inspectorTable();
    // Looks up the exact dynamic type: an inspector registered for a base class does not serve its
    // derived types.
    if (auto it = t.find(std::type_index(typeid(*c))); it != t.end()) return it->second(*c);
    return {{"object", c->gameObject().name}, {"enabled", c->enabled()}};
}

nlohmann::json Inspectors::object(const GameObject* go) {
    if (!go) return nullptr;
    return {{"name", go->name}, {"active", go->activeSelf()}, {"activeInHierarchy", go->activeInHierarchy()}};
}

nlohmann::json valueToJson(const Value& v) {
    switch (kindOf(v)) {
        case ValueKind::None:
            return nullptr;
        case ValueKind::Bool:
            return std::get<bool>(v);
        case ValueKind::Int:
            return std::get<int32_t>(v);
        case ValueKind::Float:
            return std::get<float>(v);
        case ValueKind::String:
            return std::get<std::string>(v);
    }
    return nullptr;
}

}  // namespace eng
