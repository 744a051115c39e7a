/*
 * Takes the widget's text, empties the widget, and refills it from a coroutine one character per
 * delay, ending with the next button.
 */
#include "state/Typewriter.h"

#include "platform/core/Time.h"

namespace game {

void Typewriter::disableText() {
    if (auto* t = gameObject().GetComponent<eng::ui::Text>()) t->setEnabled(false);
}

void Typewriter::starttype() {
    auto* t = gameObject().GetComponent<eng::ui::Text>();
    if (!t) return;
    t->setEnabled(true);
    txt = t;
    // The text must be saved before the clear below, or nothing would be left to reveal.
    story = t->text;
    t->text.clear();
    onStart();
    StartCoroutine(PlayText());
}

namespace {
// Length of the UTF-8 sequence starting with byte c (1 for stray bytes).
size_t utf8Len(unsigned char c) {
    if (c >= 0xF0 && c < 0xF8) return 4;
    if (c >= 0xE0) return c < 0xF0 ? 3 : 1;
    if (c >= 0xC0) return 2;
    return 1;
}
}  // namespace

eng::Routine Typewriter::PlayText() {
    // A local copy keeps the loop steady if `story` changes during a wait.
    const std::string full = story;
    for (size_t i = 0; i < full.size();) {
        // The cap stops a sequence cut short at the end from running past the string.
        size_t n = std::min(utf8Len(static_cast<unsigned char>(full[i])), full.size() - i);
        if (auto* t = txt.get()) t->text.append(full, i, n);
        i += n;
        if (auto* h = hit.get(); h && !h->isPlaying()) h->Play();
        co_await eng::WaitForSeconds(characterDelay());
    }
    showbtn();
}

void Typewriter::showbtn() {
    eng::GameObject* next = nextbutton.get();
    if (!next) return;
    next->SetActive(true);
    if (auto* h = hit.get()) h->Stop();
    endRule();
}

}  // namespace game
