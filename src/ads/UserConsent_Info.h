#pragma once
// Asks the consent service, when first active, whether the user must be asked for consent, and
// shows the consent form for as long as the service reports consent as required: a dismissed form
// is loaded and shown again. Errors go to the error log and end the flow.
//
// Threads: the service's callbacks run on its own thread; they only call the service and keep the
// loaded form.
#include <memory>
#include <mutex>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/sdk/consent.h"

namespace eng::sdk {
class SdkLayer;
}

namespace game {

class UserConsent_Info : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "UserConsent_Info";

    ~UserConsent_Info() override;

    // The consent form most recently loaded, or none.
    std::shared_ptr<eng::sdk::ConsentForm> consentForm() const;

    void Start() override;
    void OnDestroy() override;

  private:
    void LoadForm();
    void release();

    eng::sdk::SdkLayer* sdk_ = nullptr;
    mutable std::mutex m_;
    std::shared_ptr<eng::sdk::ConsentForm> _consentForm;
    bool released_ = false;
};

}  // namespace game
