#pragma once
// The share sheet, in the shape of an Android intent: an "android.content.Intent" with action
// ACTION_SEND, type "text/plain" and the subject and text extras, wrapped by createChooser under
// a title and started from the current activity. On Android the bridge hands it to the system;
// on the desktop (and headless) the request is recorded, its text put on the clipboard and a short
// notice logged.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng::os {

struct ShareRequest;

struct Intent {
    static constexpr std::string_view kClass = "android.content.Intent";
    static constexpr std::string_view ACTION_SEND = "android.intent.action.SEND";
    static constexpr std::string_view ACTION_CHOOSER = "android.intent.action.CHOOSER";
    static constexpr std::string_view EXTRA_SUBJECT = "android.intent.extra.SUBJECT";
    static constexpr std::string_view EXTRA_TEXT = "android.intent.extra.TEXT";

    std::string className{kClass};
    std::string action;
    std::string type;
    std::vector<std::pair<std::string, std::string>> extras;  // in the order they were put

    Intent& setAction(std::string_view a) {
        action = a;
        return *this;
    }
    Intent& setType(std::string_view t) {
        type = t;
        return *this;
    }
    // A second value under the same key replaces the first.
    Intent& putExtra(std::string_view key, std::string_view value);
    std::optional<std::string> extra(std::string_view key) const;

    // The intent's static createChooser: a chooser over `target` with `title`.
    static ShareRequest createChooser(Intent target, std::string_view title);
};

// A chooser intent, as started from the activity.
struct ShareRequest {
    std::string action{Intent::ACTION_CHOOSER};
    Intent target;
    std::string title;
};

class Clipboard {
  public:
    virtual ~Clipboard() = default;
    virtual void setText(const std::string& text) = 0;
    virtual std::string text() const = 0;
};

// The clipboard of headless runs: kept in memory.
class MemoryClipboard : public Clipboard {
  public:
    void setText(const std::string& text) override { text_ = text; }
    std::string text() const override { return text_; }

  private:
    std::string text_;
};

Clipboard& clipboard();
void setClipboard(Clipboard* c);  // null: back to the in-memory one

class ShareBridge {
  public:
    virtual ~ShareBridge() = default;
    // Starts the chooser from the current activity.
    virtual void startActivity(const ShareRequest& r) = 0;
};

// Records every request, puts the shared text on the clipboard and logs a notice.
class DesktopShareBridge : public ShareBridge {
  public:
    std::vector<ShareRequest> requests;
    void startActivity(const ShareRequest& r) override;
};

ShareBridge& shareBridge();
DesktopShareBridge& desktopShareBridge();  // the default
void setShareBridge(ShareBridge* b);       // null: back to the desktop one
// Starts the request through the current bridge.
void startActivity(const ShareRequest& r);

}  // namespace eng::os
