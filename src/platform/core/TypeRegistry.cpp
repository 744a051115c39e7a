#include "platform/core/TypeRegistry.h"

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

}  // namespace eng
