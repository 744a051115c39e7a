#pragma once
// The agreement panel's accept control: stores the acceptance once.
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace game {

class privacy_policy : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "privacy_policy";
    void privacypolicy();
    static void reflect(eng::TypeBuilder<privacy_policy>& b) {
        b.op("privacypolicy", &privacy_policy::privacypolicy);
    }
};

}  // namespace game
