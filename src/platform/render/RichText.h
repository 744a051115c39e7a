#pragma once
// Rich-text colour tags in UI strings: "<color=#rrggbbaa>...</color>" (also "#rrggbb", "#rgb" and a
// few names such as "cyan"), nested. "<b>", "<i>" and "<size=n>" with their closing tags are
// accepted and dropped. Anything else that looks like a tag, a tag cut short (as a typewriter
// reveal shows it, one character at a time) and a closing tag with nothing open are plain text;
// a colour left open runs to the end.
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Color.h"

namespace eng::render {

struct TextRun {
    std::string text;
    Color color;
    bool operator==(const TextRun&) const = default;
};

// Runs of text with their colour, neighbours of the same colour merged; `base` outside any tag.
std::vector<TextRun> parseRichText(std::string_view s, Color base);
// The text with its tags removed.
std::string stripRichText(std::string_view s);

// Decodes UTF-8; invalid bytes read as U+FFFD.
std::u32string decodeUtf8(std::string_view s);

}  // namespace eng::render
