#include "platform/core/TypeRegistry.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace eng {

TypeRegistry& TypeRegistry::global() {
    static TypeRegistry r;
    return r;
}

const TypeInfo& TypeRegistry::insert(std::unique_ptr<TypeInfo> info) {
    const TypeInfo* p = info.get();
    byName_[info->name] = p;
    byType_.emplace(info->id, std::move(info));
    return *p;
}

namespace {
std::unordered_map<std::type_index, Inspectors::Fn>& inspectorTable() {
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
