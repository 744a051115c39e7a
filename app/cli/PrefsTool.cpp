#include "cli/PrefsTool.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdio>

#include "platform/prefs/PrefStore.h"

namespace sniper {
namespace {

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

}  // namespace

int prefsTool(const std::filesystem::path& dataDir, const std::vector<std::string>& a) {
    if (a.empty()) return usage();
    auto store = eng::PrefStore::open(dataDir / "prefs.db");
    if (!store->openMessage().empty()) std::fprintf(stderr, "%s\n", store->openMessage().c_str());
    const std::string& cmd = a[0];
    if (cmd == "list" && a.size() == 1) {
        for (auto& [k, v] : store->entries()) std::printf("%s = %s\n", k.c_str(), show(v).c_str());
        return 0;
    }
    if (cmd == "get" && a.size() == 2) {
        eng::PrefValue v = store->get(a[1]);
        std::printf("%s\n", show(v).c_str());
        return v.type == eng::PrefType::None ? 1 : 0;
    }
    if (cmd == "delete" && a.size() == 2) {
        bool had = store->deleteKey(a[1]);
        store->commit();
        return had ? 0 : 1;
    }
    if (cmd == "set" && a.size() == 4) {
        const std::string &key = a[1], &type = a[2], &val = a[3];
        if (type == "int") {
            int32_t i = 0;
            auto r = std::from_chars(val.data(), val.data() + val.size(), i);
            if (r.ec != std::errc() || r.ptr != val.data() + val.size()) {
                std::fprintf(stderr, "not a 32-bit integer: %s\n", val.c_str());
                return 2;
            }
            store->setInt(key, i);
        } else if (type == "float") {
            try {
                size_t used = 0;
                float f = std::stof(val, &used);
                if (used != val.size()) throw std::invalid_argument(val);
                store->setFloat(key, f);
            } catch (const std::exception&) {
                std::fprintf(stderr, "not a number: %s\n", val.c_str());
                return 2;
            }
        } else if (type == "string") {
            store->setString(key, val);
        } else {
            return usage();
        }
        store->commit();
        std::printf("%s = %s\n", key.c_str(), show(store->get(key)).c_str());
        return 0;
    }
    return usage();
}

}  // namespace sniper
