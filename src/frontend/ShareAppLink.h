#pragma once
// Opens the system share sheet with the app's share texts.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace game {

class ShareAppLink : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "ShareAppLink";
    std::string subject = "eg. subject";
    std::string body = "eg. body text";

    void shareText();

    static void reflect(eng::TypeBuilder<ShareAppLink>& b) {
        b.op("shareText", &ShareAppLink::shareText)
            .field("subject", &ShareAppLink::subject)
            .field("body", &ShareAppLink::body);
    }
};

}  // namespace game
