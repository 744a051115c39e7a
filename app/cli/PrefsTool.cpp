/*
 * Lists, reads, sets and deletes keys of the save from the command line. prefsTool checks the
 * arguments and parses a value first, then opens the store, and passes changes through written,
 * which reports whether they reached the file. Results go to stdout and complaints to stderr. The
 * exit status is 0 for success, 1 for a missing key or a failed write, and 2 for a bad command
 * line.
 */
#include "cli/PrefsTool.h"

#include <fmt/format.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/prefs/PrefStore.h"

namespace sniper {
namespace {

// How long a write waits for another program (the running game) to finish its commit.
constexpr std::chrono::milliseconds kWriteWait{2000};

// The type comes before the value, so the integer 1 and the string "1" can be told apart. A
// missing key has a text of its own, which `get` prints.
std::string show(const eng::PrefValue& v) {
    switch (v.type) {
        case eng::PrefType::Int:
            return fmt::format("int {}", v.i);
        case eng::PrefType::Float:
            return fmt::format("float {}", v.f);
        case eng::PrefType::String:
            return fmt::format("string \"{}\"", v.s);
        case eng::PrefType::None:
            return "(missing)";
    }
    return "";
}

int usage() {
    std::fputs(
        "usage: sniper prefs list\n"
        "       sniper prefs get KEY\n"
        "       sniper prefs set KEY int|float|string VALUE\n"
        "       sniper prefs delete KEY\n",
        stderr);
    return 2;
}

// A bad value on the command line: nothing is written.
int badValue(const std::string& why) {
    std::fprintf(stderr, "sniper: %s\n", why.c_str());
    return 2;
}

// The value of `set`, or the reason it is none.
std::optional<eng::PrefValue> parseValue(const std::string& type, const std::string& val, std::string& why) {
    // Each branch sets the type together with the one member that belongs to it; the other members
    // keep their defaults.
    eng::PrefValue v;
    if (type == "int") {
        int32_t i = 0;
        // from_chars takes no leading space or plus sign and stops at the first character that
        // does not fit. For "12abc" it reads 12 without an error, so the end pointer has to be
        // compared as well.
        auto r = std::from_chars(val.data(), val.data() + val.size(), i);
        if (r.ec == std::errc::result_out_of_range) {
            why = "out of range for a 32-bit integer (-2147483648 to 2147483647): " + val;
            return std::nullopt;
        }
        if (r.ec != std::errc() || r.ptr != val.data() + val.size()) {
            why = "not a whole number: " + val;
            return std::nullopt;
        }
        v.type = eng::PrefType::Int;
        v.i = i;
    } else if (type == "float") {
        // strtof sets errno on a range error but does not reset it on success, so an old ERANGE
        // would otherwise be taken for this call's.
        errno = 0;
        char* end = nullptr;
        const float f = std::strtof(val.c_str(), &end);
        // An empty text needs its own test: strtof then leaves `end` at the start, which is also
        // the end of the text. "1.5x" fails because `end` stops at the x.
        if (val.empty() || end != val.c_str() + val.size()) {
            why = "not a number: " + val;
            return std::nullopt;
        }
        // Reached for a well-formed number that a float cannot hold, such as 1e39.
        if (errno == ERANGE) {
            why = "out of range for a 32-bit float (about 1.2e-38 to 3.4e38 either side of 0): " + val;
            return std::nullopt;
        }
        v.type = eng::PrefType::Float;
        v.f = f;
    } else if (type == "string") {
        v.type = eng::PrefType::String;
        v.s = val;
    } else {
        why = "the type is int, float or string, not " + type;
        return std::nullopt;
    }
    return v;
}

// Writes what is pending; false (with the reason on stderr) when it did not reach the file.
bool written(eng::PrefStore& store, const std::string& key) {
    if (store.flush(kWriteWait)) return true;
    // The reasons go from the most basic to the most general: a save not open for writing is named
    // before a lock held elsewhere, and the store's own error text serves for the rest.
    const std::string why = !store.durable()      ? "the save could not be opened for writing"
                            : store.heldByOther() ? "the save is held by another program"
                                                  : store.lastError();
    std::fprintf(stderr, "sniper: could not write \"%s\" to %s (%s); the save is unchanged\n", key.c_str(),
                 store.path().c_str(), why.c_str());
    return false;
}

}  // namespace

int prefsTool(const std::filesystem::path& dataDir, const std::vector<std::string>& a) {
    if (a.empty()) return usage();
    const std::string& cmd = a[0];
    // Fixes the argument count for each command, which is what makes the later reads of a[1], a[2]
    // and a[3] valid.
    const bool known = (cmd == "list" && a.size() == 1) || (cmd == "get" && a.size() == 2) ||
                       (cmd == "delete" && a.size() == 2) || (cmd == "set" && a.size() == 4);
    if (!known) return usage();
    // The command line is checked before the save is opened, so a mistake changes nothing.
    if (cmd != "list" && a[1].empty()) return badValue("the key must not be empty");
    std::optional<eng::PrefValue> value;
    if (cmd == "set") {
        std::string why;
        value = parseValue(a[2], a[3], why);
        if (!value) return badValue(why);
    }

    auto store = eng::PrefStore::open(dataDir / "prefs.db");
    // Warnings go to stderr, so the output of `list` and `get` on stdout holds nothing but
    // entries.
    store->setWarningSink([](const std::string& w) { std::fprintf(stderr, "warning: %s\n", w.c_str()); });
    if (!store->openMessage().empty()) std::fprintf(stderr, "%s\n", store->openMessage().c_str());
    for (const auto& w : store->loadWarnings()) std::fprintf(stderr, "warning: %s\n", w.c_str());

    if (cmd == "list") {
        for (auto& [k, v] : store->entries()) std::printf("%s = %s\n", k.c_str(), show(v).c_str());
        return 0;
    }
    const std::string& key = a[1];
    if (cmd == "get") {
        eng::PrefValue v = store->get(key);
        std::printf("%s\n", show(v).c_str());
        // A missing key still prints "(missing)", but the status 1 lets a script notice it.
        return v.type == eng::PrefType::None ? 1 : 0;
    }
    if (cmd == "delete") {
        // Deleting an absent key ends here with status 1, before any write is tried.
        if (!store->deleteKey(key)) {
            std::fprintf(stderr, "sniper: there is no key \"%s\" in the save\n", key.c_str());
            return 1;
        }
        return written(*store, key) ? 0 : 1;
    }
    // `value` is always set here: `set` is the one command left, and a failed parse has already
    // returned. parseValue yields int, float or string, so the default branch means string.
    switch (value->type) {
        case eng::PrefType::Int:
            store->setInt(key, value->i);
            break;
        case eng::PrefType::Float:
            store->setFloat(key, value->f);
            break;
        default:
            store->setString(key, value->s);
            break;
    }
    if (!written(*store, key)) return 1;
    // Echoes what the store now returns for the key rather than the text that was typed.
    std::printf("%s = %s\n", key.c_str(), show(store->get(key)).c_str());
    return 0;
}

}  // namespace sniper
