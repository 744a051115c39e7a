/*
 * Checks the upper-casing of UTF-8 text from single code points up to whole strings, and how the
 * culture is chosen when the caller names none. A table runs whole strings through toUpperCulture,
 * including the dotted-i languages and malformed bytes. Sweeps over the code points then test
 * toUpperSimple by itself and use it to predict what toUpperCulture returns. The last group sets
 * locale variables and the culture override, which are shared by the whole process, so its fixture
 * clears them before each test and puts the variables back afterwards.
 */
#include "platform/core/TextCase.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// One row of the table. The texts are std::string rather than C strings because a row may hold a
// NUL byte: ControlCharactersUnchanged passes an explicit length of 6 to keep the characters after
// it.
struct UpperCase {
    // Also becomes the last part of the test's name, so it must be unique in the table and use
    // only letters, digits and underscores.
    const char* name;
    std::string input;
    const char* culture;
    std::string expected;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const UpperCase& c, std::ostream* os) {
    *os << c.name;
}

class ToUpperCultureTable : public ::testing::TestWithParam<UpperCase> {};

// The comparison covers length and every byte, so an ill-formed byte that was dropped or replaced
// would fail the row.
TEST_P(ToUpperCultureTable, MapsAsTheCultureDoes) {
    const UpperCase& c = GetParam();
    EXPECT_EQ(eng::toUpperCulture(c.input, c.culture), c.expected);
}

// Some literals are split in two because a hex escape takes in every hex digit that follows:
// "\x80b" would be read as one oversized escape, not as a byte and the letter b. The function at
// the end names each test after its row.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToUpperCultureTable,
    ::testing::Values(
        UpperCase{"Empty", "", "en-US", ""},
        UpperCase{"Ascii", "Find the Enemies", "en-US", "FIND THE ENEMIES"},
        UpperCase{"DigitsPunctuationSpaceUnchanged", "a1 2,b.!?&  #00ff-_/:;'()", "en-US",
                  "A1 2,B.!?&  #00FF-_/:;'()"},
        UpperCase{"ControlCharactersUnchanged", std::string("a\tb\n\0c", 6), "en-US",
                  std::string("A\tB\n\0C", 6)},
        UpperCase{"ColourTagLettersAreLettersToo", "<color=#00ffffff>x</color>", "en-US",
                  "<COLOR=#00FFFFFF>X</COLOR>"},
        // Latin-1: accented letters, y with diaeresis leaves the block, the
        // micro sign becomes Greek capital mu.
        UpperCase{"Latin1", "\u00e0\u00e9\u00ee\u00f5\u00fc\u00f8\u00fe", "en-US",
                  "\u00c0\u00c9\u00ce\u00d5\u00dc\u00d8\u00de"},
        UpperCase{"Latin1YDiaeresis", "\u00ff", "en-US", "\u0178"},
        UpperCase{"Latin1MicroSign", "\u00b5", "en-US", "\u039c"},
        UpperCase{"Latin1SignsUnchanged", "\u00d7\u00f7\u00aa\u00ba", "en-US", "\u00d7\u00f7\u00aa\u00ba"},
        // Sharp s has only a two-letter upper case ("SS"), so the simple
        // mapping leaves it as it is.
        UpperCase{"SharpSUnchanged", "stra\u00dfe", "en-US", "STRA\u00dfE"},
        UpperCase{"AlreadyUpperUnchanged", "\u00c9\u0141\u0394\u0416", "en-US", "\u00c9\u0141\u0394\u0416"},
        // Latin Extended-A: both pair parities, dotless i, long s, kra.
        UpperCase{"LatinExtendedA", "\u0101\u010d\u0142\u0144\u0151\u0161\u017e", "en-US",
                  "\u0100\u010c\u0141\u0143\u0150\u0160\u017d"},
        UpperCase{"DotlessIEverywhere", "\u0131", "en-US", "I"}, UpperCase{"LongS", "\u017f", "en-US", "S"},
        UpperCase{"KraAndNApostropheUnchanged", "\u0138\u0149", "en-US", "\u0138\u0149"},
        UpperCase{"TitlecaseDigraph", "\u01c5\u01c6", "en-US", "\u01c4\u01c4"},
        // Greek: final sigma, tonos, the symbol variants; the letter with
        // dialytika and tonos has no single upper-case letter.
        UpperCase{"Greek", "\u03b1\u03b2\u03b3\u03c9", "en-US", "\u0391\u0392\u0393\u03a9"},
        UpperCase{"GreekFinalSigma", "\u03bb\u03cc\u03b3\u03bf\u03c2", "en-US",
                  "\u039b\u038c\u0393\u039f\u03a3"},
        UpperCase{"GreekTonos", "\u03ac\u03ad\u03ae\u03af\u03cd\u03ce", "en-US",
                  "\u0386\u0388\u0389\u038a\u038e\u038f"},
        UpperCase{"GreekSymbols", "\u03d0\u03d1\u03d5\u03d6\u03f0\u03f1", "en-US",
                  "\u0392\u0398\u03a6\u03a0\u039a\u03a1"},
        UpperCase{"GreekIotaDialytikaTonosUnchanged", "\u0390", "en-US", "\u0390"},
        // Cyrillic: basic letters, the 0450 row, historic pairs.
        UpperCase{"Cyrillic", "\u043f\u0440\u0438\u0432\u0435\u0442", "en-US",
                  "\u041f\u0420\u0418\u0412\u0415\u0422"},
        UpperCase{"CyrillicIoAndYi", "\u0451\u0457\u045f", "en-US", "\u0401\u0407\u040f"},
        UpperCase{"CyrillicHistoric", "\u0461\u048b\u04c2\u04cf\u04d1\u0523", "en-US",
                  "\u0460\u048a\u04c1\u04c0\u04d0\u0522"},
        UpperCase{"FourByteCharacters", "\U00010428", "en-US", "\U00010400"},
        UpperCase{"NoCaseScriptUnchanged", "\u4e2d\u6587\U0001f600", "en-US", "\u4e2d\u6587\U0001f600"},
        // The dotted-i languages.
        UpperCase{"TurkishDottedI", "istanbul", "tr-TR", "\u0130STANBUL"},
        UpperCase{"TurkishDotlessI", "\u0131s\u0131k", "tr-TR", "ISIK"},
        UpperCase{"TurkishOtherLettersAsUsual", "\u00e7\u011f\u00f6\u015f\u00fc", "tr-TR",
                  "\u00c7\u011e\u00d6\u015e\u00dc"},
        UpperCase{"AzerbaijaniDottedI", "bir", "az-Latn-AZ", "B\u0130R"},
        UpperCase{"LanguageOnlyTag", "i", "tr", "\u0130"},
        UpperCase{"LanguageTagCaseInsensitive", "i", "TR-tr", "\u0130"},
        UpperCase{"UnderscoreTag", "i", "az_AZ", "\u0130"},
        UpperCase{"OtherLanguageStartingWithTr", "i", "trv", "I"}, UpperCase{"EnglishI", "i", "en-US", "I"},
        UpperCase{"EmptyCulture", "i", "", "I"},
        // Bytes that are not well-formed UTF-8 pass through; what follows
        // them is still converted.
        UpperCase{"LoneContinuation",
                  "a\x80"
                  "b",
                  "en-US",
                  "A\x80"
                  "B"},
        UpperCase{"TruncatedAtEnd", "a\xc3", "en-US", "A\xc3"},
        UpperCase{"LeadBeforeAscii",
                  "\xc3"
                  "a",
                  "en-US",
                  "\xc3"
                  "A"},
        UpperCase{"TruncatedThreeByte",
                  "\xe2\x82"
                  "x",
                  "en-US",
                  "\xe2\x82"
                  "X"},
        UpperCase{"OverlongTwoByte",
                  "\xc0\xaf"
                  "a",
                  "en-US",
                  "\xc0\xaf"
                  "A"},
        UpperCase{"OverlongThreeByte", "\xe0\x80\xaf", "en-US", "\xe0\x80\xaf"},
        UpperCase{"OverlongFourByte", "\xf0\x80\x80\xaf", "en-US", "\xf0\x80\x80\xaf"},
        UpperCase{"Surrogate",
                  "\xed\xa0\x80"
                  "a",
                  "en-US",
                  "\xed\xa0\x80"
                  "A"},
        UpperCase{"BeyondUnicode", "\xf4\x90\x80\x80", "en-US", "\xf4\x90\x80\x80"},
        UpperCase{"NeverValidBytes", "\xfe\xff\xf8", "en-US", "\xfe\xff\xf8"},
        // A lower-case letter right after a broken sequence is converted.
        UpperCase{"ValidAfterInvalid", "\x80\u00e9\xc3", "en-US", "\x80\u00c9\xc3"},
        UpperCase{"LeadThenTwoByteLetter", "\xe2\u00e9", "en-US", "\xe2\u00c9"}),
    [](const ::testing::TestParamInfo<UpperCase>& info) { return std::string(info.param.name); });

// Every Unicode scalar value survives the decode, map and encode path and
// lands on its simple upper case, for one-, two-, three- and four-byte forms.
TEST(ToUpperCulture, EveryCodePointRoundTrips) {
    // Appends cp as UTF-8 in the shortest form that holds it. It is written out here so that the
    // expected bytes do not depend on the encoder under test. It does not check its argument, so
    // the caller has to keep surrogates out.
    auto encode = [](char32_t cp, std::string& out) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            // Five bits go in the lead byte and six in the next: U+00E9 gives 0xC0 | 0x03 and 0x80
            // | 0x29, the bytes C3 A9.
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            // Four bits, then six and six: U+4E2D becomes E4 B8 AD.
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            // Three bits, then three times six: U+10428 becomes F0 90 90 A8.
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    };
    std::string input;
    std::string expected;
    // All characters go into one long string, so a decoder that loses its place on one of them
    // also spoils what comes after it.
    for (char32_t cp = 1; cp <= 0x10FFFF; ++cp) {
        // Surrogates are not scalar values and have no well-formed UTF-8 encoding; the table's
        // Surrogate row covers their bytes.
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        encode(cp, input);
        encode(eng::toUpperSimple(cp), expected);
    }
    EXPECT_EQ(eng::toUpperCulture(input, "en-US"), expected);
}

// Upper-casing an upper-case text changes nothing: no mapping lands on a
// character that maps on again.
TEST(ToUpperSimple, IsIdempotent) {
    // The sweep stops after five failures, so a broken mapping does not flood the log with over a
    // million lines.
    int failures = 0;
    for (char32_t cp = 0; cp <= 0x10FFFF && failures < 5; ++cp) {
        const char32_t once = eng::toUpperSimple(cp);
        // For example U+01C6 maps to U+01C4, which must then map to itself and not on to another
        // letter.
        if (eng::toUpperSimple(once) != once) {
            ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(cp);
            ++failures;
        }
    }
}

TEST(ToUpperSimple, ContiguousBlocksMapWhole) {
    for (char32_t cp = U'a'; cp <= U'z'; ++cp) EXPECT_EQ(eng::toUpperSimple(cp), cp - 0x20);
    for (char32_t cp = 0x0430; cp <= 0x044F; ++cp) EXPECT_EQ(eng::toUpperSimple(cp), cp - 0x20);
    // This row lies 0x50 above its capitals, not 0x20: U+0451 maps to U+0401.
    for (char32_t cp = 0x0450; cp <= 0x045F; ++cp) EXPECT_EQ(eng::toUpperSimple(cp), cp - 0x50);
    for (char32_t cp = 0x03B1; cp <= 0x03CB; ++cp) {
        // Final sigma is the exception: 0x03C2 - 0x20 would be 0x03A2, which is no letter, so it
        // shares the capital 0x03A3 with the ordinary sigma 0x03C3.
        const char32_t expected = cp == 0x03C2 ? 0x03A3 : cp - 0x20;
        EXPECT_EQ(eng::toUpperSimple(cp), expected) << std::hex << static_cast<unsigned>(cp);
    }
    // Latin Extended-A pairs: upper case first, lower case second.
    for (char32_t cp = 0x0100; cp <= 0x012F; cp += 2) EXPECT_EQ(eng::toUpperSimple(cp + 1), cp);
    // The parity is reversed here, with capitals at odd values: 0x013A maps to 0x0139. The last
    // pair is 0x0147 and 0x0148, which leaves out 0x0149, a letter without a simple upper case.
    for (char32_t cp = 0x0139; cp <= 0x0148; cp += 2) EXPECT_EQ(eng::toUpperSimple(cp + 1), cp);
}

// Saves and restores the locale variables and the override around each test.
class CultureEnvironment : public ::testing::Test {
  protected:
    // Listed from highest to lowest precedence. TearDown also relies on the order, as it matches
    // saved_ to these names by index.
    static constexpr const char* kVariables[] = {"LC_ALL", "LC_CTYPE", "LANG"};

    void SetUp() override {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            // The value is copied before the variable is removed, because the pointer from getenv
            // may not outlive that change. An unset variable is stored as nullopt, which keeps it
            // distinct from one set to an empty string.
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
        // An empty override means none. One left in place would win over the variables and hide
        // what the test sets.
        eng::setCultureOverride("");
    }

    void TearDown() override {
        eng::setCultureOverride("");
        for (std::size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i]) {
                ::setenv(kVariables[i], saved_[i]->c_str(), 1);
            } else {
                ::unsetenv(kVariables[i]);
            }
        }
    }

    // Null leaves the variable as it is and does not unset it, so the caller must have cleared it
    // first.
    static void set(const char* name, const char* value) {
        if (value) ::setenv(name, value, 1);
    }

  private:
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(CultureEnvironment, ReadsLocaleVariablesInOrder) {
    // Null stands for an unset variable and "" for one that is set but empty; the rows expect both
    // to be passed over in favour of the next variable.
    struct Case {
        const char* lcAll;
        const char* lcCtype;
        const char* lang;
        const char* expected;
    };
    // The encoding after the dot and the modifier after the @ are cut off, and the underscore
    // becomes a hyphen: "tr_TR.UTF-8" gives "tr-TR". With no usable variable, or with C or POSIX,
    // the result is "en-US".
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "en-US"},
        {nullptr, nullptr, "tr_TR.UTF-8", "tr-TR"},
        {nullptr, nullptr, "de_DE", "de-DE"},
        {nullptr, nullptr, "sr_RS@latin", "sr-RS"},
        {nullptr, nullptr, "C", "en-US"},
        {nullptr, nullptr, "POSIX", "en-US"},
        {nullptr, nullptr, "C.UTF-8", "en-US"},
        {nullptr, nullptr, "", "en-US"},
        {"de_DE.UTF-8", "az_AZ.UTF-8", "tr_TR.UTF-8", "de-DE"},
        {"", "az_AZ.UTF-8", "tr_TR.UTF-8", "az-AZ"},
        {nullptr, "", "fr_FR.UTF-8", "fr-FR"},
        // The first variable that is set decides, even the plain C locale.
        {"C", nullptr, "tr_TR.UTF-8", "en-US"},
    };
    for (const Case& c : cases) {
        // Values from the previous row would otherwise remain wherever this row has null.
        for (const char* name : kVariables) ::unsetenv(name);
        set("LC_ALL", c.lcAll);
        set("LC_CTYPE", c.lcCtype);
        set("LANG", c.lang);
        EXPECT_EQ(eng::currentCulture(), c.expected) << "LC_ALL=" << (c.lcAll ? c.lcAll : "(unset)")
                                                     << " LC_CTYPE=" << (c.lcCtype ? c.lcCtype : "(unset)")
                                                     << " LANG=" << (c.lang ? c.lang : "(unset)");
    }
}

TEST_F(CultureEnvironment, OverrideWinsUntilCleared) {
    ::setenv("LANG", "de_DE.UTF-8", 1);
    eng::setCultureOverride("tr-TR");
    EXPECT_EQ(eng::currentCulture(), "tr-TR");
    eng::setCultureOverride("");
    // Clearing the override brings back the culture from LANG, which was set before the override
    // and not touched since.
    EXPECT_EQ(eng::currentCulture(), "de-DE");
}

TEST_F(CultureEnvironment, DefaultCultureIsTheCurrentOne) {
    ::setenv("LANG", "tr_TR.UTF-8", 1);
    // With no culture argument the current one applies, and it is looked up anew for each call:
    // changing LANG between two calls changes the result for the same word.
    EXPECT_EQ(eng::toUpperCulture("kibrit"), "K\u0130BR\u0130T");
    ::setenv("LANG", "en_US.UTF-8", 1);
    EXPECT_EQ(eng::toUpperCulture("kibrit"), "KIBRIT");
    // LANG still says en_US here, so the dotted capitals can only come from the override.
    eng::setCultureOverride("az-AZ");
    EXPECT_EQ(eng::toUpperCulture("kibrit"), "K\u0130BR\u0130T");
}

}  // namespace
