/*
 * Turns tagged strings into coloured runs and UTF-8 bytes into code points. parseRichText scans
 * for '<' and lets readTag judge each candidate; colours sit on a stack whose top is the current
 * one. stripRichText reuses that parser, so both agree on what counts as a tag.
 */
#include "platform/render/RichText.h"

#include <optional>

namespace eng::render {

namespace {

enum class TagKind { None, ColorOpen, ColorClose, Dropped, DroppedClose };
struct Tag {
    TagKind kind = TagKind::None;
    size_t length = 0;
    Color color;
};

// Removes one matching pair of quotes; a lone or mismatched quote stays and makes the colour
// lookup work on the text as written.
std::string_view unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// The tag starting at s[0] == '<', if it is one we know.
Tag readTag(std::string_view s) {
    size_t close = s.find('>');
    if (close == std::string_view::npos) return {};
    std::string_view body = s.substr(1, close - 1);
    // Another '<' before the '>' means this one is plain text: in "a < <b>x" the first is rejected
    // and the scan then finds "<b>" by itself.
    if (body.find('<') != std::string_view::npos) return {};
    Tag t;
    t.length = close + 1;
    if (body == "/color")
        t.kind = TagKind::ColorClose;
    else if (body == "b" || body == "i")
        t.kind = TagKind::Dropped;
    else if (body == "/b" || body == "/i" || body == "/size")
        t.kind = TagKind::DroppedClose;
    else if (body.starts_with("size=") && body.size() > 5)
        t.kind = TagKind::Dropped;
    else if (body.starts_with("color=")) {
        std::string_view v = unquote(body.substr(6));
        std::optional<Color> c = (!v.empty() && v.front() == '#') ? Color::fromHex(v) : Color::fromName(v);
        // An unreadable colour leaves the whole tag visible as text, and nothing is pushed for it.
        if (!c) return {};
        t.kind = TagKind::ColorOpen;
        t.color = *c;
    } else {
        return {};
    }
    return t;
}

}  // namespace

std::vector<TextRun> parseRichText(std::string_view s, Color base) {
    std::vector<TextRun> runs;
    std::vector<Color> stack;
    auto current = [&] { return stack.empty() ? base : stack.back(); };
    auto emit = [&](std::string_view text) {
        if (text.empty()) return;
        Color c = current();
        if (!runs.empty() && runs.back().color == c)
            runs.back().text += text;
        else
            runs.push_back({std::string(text), c});
    };
    size_t i = 0, plainStart = 0;
    while (i < s.size()) {
        if (s[i] != '<') {
            ++i;
            continue;
        }
        Tag t = readTag(s.substr(i));
        if (t.kind == TagKind::None || (t.kind == TagKind::ColorClose && stack.empty())) {
            // plainStart stays put, so the rejected '<' remains part of the pending plain text.
            ++i;
            continue;
        }
        // Must come before the stack changes, since emit reads the current colour and this text
        // belongs to the old one.
        emit(s.substr(plainStart, i - plainStart));
        if (t.kind == TagKind::ColorOpen)
            stack.push_back(t.color);
        else if (t.kind == TagKind::ColorClose)
            stack.pop_back();
        i += t.length;
        plainStart = i;
    }
    emit(s.substr(plainStart));
    return runs;
}

std::string stripRichText(std::string_view s) {
    std::string out;
    for (const TextRun& r : parseRichText(s, Color::white())) out += r.text;
    return out;
}

std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        // The high bits of the lead byte give the length: 0xE2 >> 4 is 14, so three bytes. A stray
        // continuation byte such as 0x80 fits no case and gives 0.
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + size_t(len) > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the payload bits, then adds six per following byte: E2 82 AC goes 0x2, 0x82,
        // 0x20AC.
        char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            auto c = static_cast<unsigned char>(s[i + size_t(k)]);
            if ((c & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Steps over the lead byte alone, so a valid character inside the broken stretch is
            // still decoded.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(len);
    }
    return out;
}

}  // namespace eng::render
