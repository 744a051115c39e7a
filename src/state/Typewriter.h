#pragma once
// The typewriter reveal shared by typeInfo, typerwriterDesc and typewriterselection: take the text
// already in the object's text widget and reveal it one character at a time with a typing sound,
// then show the next button.
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"

namespace game {

class Typewriter : public eng::Component {
  public:
    eng::Ref<eng::audio::AudioSource> hit;  // the typing sound
    eng::Ref<eng::ui::Text> txt;            // looked up when the reveal starts
    std::string story;                      // the full text, taken from the widget at the start
    eng::ObjRef nextbutton;                 // shown when the reveal has finished

    void starttype();
    eng::Routine PlayText();
    void showbtn();

  protected:
    virtual float characterDelay() const = 0;
    virtual void onStart() {}
    virtual void endRule() {}
    void disableText();

    template <class T>
    static void reflectCommon(eng::TypeBuilder<T>& b) {
        b.op("starttype", &T::starttype).op("showbtn", &T::showbtn).field("story", &T::story);
    }
};

}  // namespace game
