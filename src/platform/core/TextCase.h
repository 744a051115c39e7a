#pragma once

#include <string>
#include <string_view>

namespace eng {

// The culture whose casing rules text conversions follow, as a language tag
// such as "en-US" or "tr-TR". An override set with setCultureOverride wins;
// otherwise it comes from the first non-empty of LC_ALL, LC_CTYPE and LANG
// ("tr_TR.UTF-8" reads as "tr-TR"). Unset, "C" and "POSIX" read as "en-US".
std::string currentCulture();

// Fixes the culture for the rest of the run (configuration, tests). An empty
// string removes the override, so the environment decides again.
void setCultureOverride(std::string culture);

// Upper-cases UTF-8 text the way the culture does: each character takes its
// Unicode simple upper-case mapping (one character to one character, so
// 'ß' and other characters that only have a multi-character upper case stay
// as they are). Turkish and Azerbaijani ("tr", "az") map 'i' to U+0130.
// Characters without an upper-case form are unchanged, and bytes that are not
// valid UTF-8 are copied through as they are.
//
// Works from its own table and never touches the C or C++ locales, which may
// be missing on the machine.
std::string toUpperCulture(std::string_view utf8, std::string_view culture = currentCulture());

// The simple upper-case mapping of one code point, without culture rules.
char32_t toUpperSimple(char32_t codePoint);

}  // namespace eng
