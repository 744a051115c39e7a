/*
 * Turns JSON text into a Config and a Config back into JSON. loadConfig reads the file and hands
 * the text to parseConfig, which starts from Config::defaults() and lets applyConfig overwrite the
 * values whose keys are present and valid. Wrong values do not stop the reading: ObjectReader adds
 * a line with the dotted path of the key to a shared problem list and goes on, so one bad key
 * costs only its own value. toJson writes the same key names that the apply functions read, so a
 * new setting has to be added on both sides.
 */
#include "platform/os/config.h"

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/os/test_ids.h"

namespace eng::os {
namespace {

using nlohmann::json;
using Problems = std::vector<std::string>;

// join("ads.primary", "banner") gives "ads.primary.banner"; at the root `where` is empty and the
// key stands alone.
std::string join(const std::string& where, std::string_view key) {
    return where.empty() ? std::string(key) : where + "." + std::string(key);
}

// Reads the keys of one JSON object, reporting wrong types and unknown keys. A key with a
// problem leaves the target untouched.
class ObjectReader {
  public:
    // Keeps references to the JSON value and the problem list, so both must outlive the reader. A
    // value that is not an object is reported here once; after that find() returns null and the
    // read methods do nothing, so callers need not check ok() first.
    ObjectReader(const json& j, std::string where, Problems& problems)
        : j_(j), where_(std::move(where)), problems_(problems) {
        ok_ = j_.is_object();
        if (!ok_) problems_.push_back(where_ + ": expected an object");
    }
    bool ok() const { return ok_; }

    // Reports every key that is not in the list.
    void known(std::initializer_list<std::string_view> keys) {
        // The constructor has already reported this, and there are no keys to compare.
        if (!ok_) return;
        for (const auto& [key, value] : j_.items()) {
            bool found = false;
            // The list has to name the keys the caller goes on to read; one left out would be
            // reported as ignored although its value is used.
            for (auto k : keys) found = found || k == key;
            if (!found) problems_.push_back(join(where_, key) + ": unknown key (ignored)");
        }
    }

    // Null means the key is absent. A key whose value is JSON null gives a valid pointer, which
    // lets the optional readers tell "cleared" from "not mentioned". The pointer leads into the
    // parsed document.
    const json* find(std::string_view key) const {
        if (!ok_) return nullptr;
        auto it = j_.find(key);
        return it == j_.end() ? nullptr : &*it;
    }

    void boolean(std::string_view key, bool& out) {
        if (const json* v = find(key)) {
            // The type is checked first because get<bool>() throws on other types. Numbers such as
            // 0 and 1 are refused.
            if (v->is_boolean())
                out = v->get<bool>();
            else
                fail(key, "expected true or false");
        }
    }

    // Three outcomes: an absent key keeps the current value, null clears it, and true or false
    // sets it.
    void optionalBoolean(std::string_view key, std::optional<bool>& out) {
        if (const json* v = find(key)) {
            if (v->is_null())
                out.reset();
            else if (v->is_boolean())
                out = v->get<bool>();
            else
                fail(key, "expected true, false or null");
        }
    }

    void string(std::string_view key, std::string& out) {
        if (const json* v = find(key)) {
            if (v->is_string())
                out = v->get<std::string>();
            else
                fail(key, "expected a string");
        }
    }

    void seconds(std::string_view key, double& out) {
        if (const json* v = find(key)) {
            // Whole numbers pass too, so 2 is read as 2.0. Zero is allowed; a negative or
            // non-finite number is reported.
            if (v->is_number() && std::isfinite(v->get<double>()) && v->get<double>() >= 0.0)
                out = v->get<double>();
            else
                fail(key, "expected a number of seconds, 0 or more");
        }
    }

    // Accepts a whole number in any notation: 3 and 3.0 pass, 2.5 does not. Both bounds are
    // inclusive, and `out` is written only on success.
    bool integer(const json& v, long long lo, long long hi, long long& out) {
        if (!v.is_number()) return false;
        double d = v.get<double>();
        // The range test has to come before the cast, since converting a double that does not fit
        // the integer type is undefined. The bounds used here are small enough for a double to
        // hold exactly.
        if (!std::isfinite(d) || d != std::floor(d) || d < double(lo) || d > double(hi)) return false;
        out = static_cast<long long>(d);
        return true;
    }

    void integerIn(std::string_view key, int lo, int hi, int& out) {
        if (const json* v = find(key)) {
            long long n = 0;
            // The bounds are ints, so a value that passes fits the narrowing cast.
            if (integer(*v, lo, hi, n))
                out = static_cast<int>(n);
            else
                fail(key, "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
        }
    }

    void optionalMemory(std::string_view key, std::optional<int>& out) {
        if (const json* v = find(key)) {
            long long n = 0;
            // Null clears the setting; it must be tested before integer(), which would refuse it
            // as not a number. The upper bound of 1 << 30 still fits an int.
            if (v->is_null())
                out.reset();
            else if (integer(*v, 0, 1 << 30, n))
                out = static_cast<int>(n);
            else
                fail(key, "expected a whole number of megabytes or null");
        }
    }

    // A list of ids: at least one, each a non-empty string.
    void ids(std::string_view key, std::vector<std::string>& out) {
        const json* v = find(key);
        if (!v) return;
        // An empty list is refused, so a file can replace the ids but not remove them.
        bool good = v->is_array() && !v->empty();
        // Collected apart from `out`, so a bad entry late in the list spoils nothing: ["a", ""] is
        // refused as a whole and the former ids stay. A good list replaces them rather than adding
        // to them.
        std::vector<std::string> ids;
        if (good) {
            for (const auto& e : *v) {
                if (!e.is_string() || e.get<std::string>().empty()) {
                    good = false;
                    break;
                }
                ids.push_back(e.get<std::string>());
            }
        }
        if (good)
            out = std::move(ids);
        else
            fail(key, "expected a list of one or more non-empty id strings");
    }

    template <class Enum>
    void choice(std::string_view key, std::initializer_list<std::pair<std::string_view, Enum>> names,
                Enum& out) {
        if (const json* v = find(key)) {
            // Names must match exactly, including case. A value that is not a string and a string
            // that matches nothing both fall through to the report below.
            if (v->is_string()) {
                for (const auto& [name, value] : names) {
                    if (name == v->get<std::string>()) {
                        out = value;
                        return;
                    }
                }
            }
            // Built from the same table that is matched against, so the message cannot drift from
            // it: for the reward key it reads "expected one of earned, closed".
            std::string allowed;
            for (const auto& [name, value] : names)
                allowed += (allowed.empty() ? "" : ", ") + std::string(name);
            fail(key, "expected one of " + allowed);
        }
    }

    std::string path(std::string_view key) const { return join(where_, key); }

  private:
    // Gives lines such as "ads.primary.behaviour.fill: expected true or false".
    void fail(std::string_view key, const std::string& why) {
        problems_.push_back(join(where_, key) + ": " + why);
    }

    const json& j_;
    std::string where_;
    Problems& problems_;
    bool ok_ = false;
};

// An unset optional is written as null, which the optional readers above take as "cleared", so the
// state survives a round trip. The same holds for the int version below.
json optionalToJson(const std::optional<bool>& v) {
    return v ? json(*v) : json(nullptr);
}
json optionalToJson(const std::optional<int>& v) {
    return v ? json(*v) : json(nullptr);
}

}  // namespace

// These names must stay the same as those in the choice list of applyPrimaryBehaviour, or written
// configurations no longer read back.
std::string_view toString(RewardOutcome outcome) {
    return outcome == RewardOutcome::Earned ? "earned" : "closed";
}

// The names are tied in the same way to the choice list of applySecondaryBehaviour.
std::string_view toString(ShowResult result) {
    switch (result) {
        case ShowResult::Skipped:
            return "skipped";
        case ShowResult::Completed:
            return "completed";
        case ShowResult::Error:
            return "error";
    }
    // Reached only by a value outside the cases above.
    return "completed";
}

// The starting point of each load: whatever the file leaves out or gets wrong keeps these values.
// Fields not set here keep what Config's own construction gives them.
Config Config::defaults() {
    Config c;
    // The id fields are lists, so a single test id is wrapped in a list of one.
    auto one = [](std::string_view id) { return std::vector<std::string>{std::string(id)}; };
    c.primary.banner = one(test_ids::kBanner);
    // The rect and adaptive formats share the banner's test id.
    c.primary.rect = one(test_ids::kBanner);
    c.primary.adaptive = one(test_ids::kBanner);
    c.primary.interstitial = one(test_ids::kInterstitial);
    c.primary.rewarded = one(test_ids::kRewarded);
    c.primary.appOpen = one(test_ids::kAppOpen);
    c.primary.appOpenSingle = std::string(test_ids::kAppOpen);
    c.secondary.gameId = std::string(test_ids::kGameId);
    c.secondary.interstitialPlacement = std::string(test_ids::kInterstitialPlacement);
    c.secondary.rewardedPlacement = std::string(test_ids::kRewardedPlacement);
    return c;
}

// Changes `b` in place, key by key, so an object with just "fill" leaves the timings and the
// reward as they were. `where` is the path put in front of reported keys.
void applyPrimaryBehaviour(const json& j, PrimaryBehaviour& b, Problems& problems, const std::string& where) {
    ObjectReader r(j, where, problems);
    if (!r.ok()) return;
    r.known({"fill", "load_s", "reward", "init_s", "auto_close_s"});
    r.boolean("fill", b.fill);
    r.seconds("load_s", b.loadSeconds);
    r.choice<RewardOutcome>("reward", {{"earned", RewardOutcome::Earned}, {"closed", RewardOutcome::Closed}},
                            b.reward);
    r.seconds("init_s", b.initSeconds);
    r.seconds("auto_close_s", b.autoCloseSeconds);
}

// Works like the primary version, with two differences: the outcome key is "result" with three
// names, and "init_ok" sets whether initialization succeeds.
void applySecondaryBehaviour(const json& j, SecondaryBehaviour& b, Problems& problems,
                             const std::string& where) {
    ObjectReader r(j, where, problems);
    if (!r.ok()) return;
    r.known({"fill", "load_s", "result", "init_s", "init_ok", "auto_close_s"});
    r.boolean("fill", b.fill);
    r.seconds("load_s", b.loadSeconds);
    r.choice<ShowResult>("result",
                         {{"completed", ShowResult::Completed},
                          {"skipped", ShowResult::Skipped},
                          {"error", ShowResult::Error}},
                         b.result);
    r.seconds("init_s", b.initSeconds);
    r.boolean("init_ok", b.initSucceeds);
    r.seconds("auto_close_s", b.autoCloseSeconds);
}

void applyDeviceSimulation(const json& j, DeviceSimulation& d, Problems& problems, const std::string& where) {
    ObjectReader r(j, where, problems);
    if (!r.ok()) return;
    r.known({"internet", "memory_mb", "development"});
    // For internet and memory_mb, null is a value of its own and clears the setting; development
    // has to be true or false.
    r.optionalBoolean("internet", d.internet);
    r.optionalMemory("memory_mb", d.memoryMB);
    r.boolean("development", d.development);
}

// Lays the document over whatever `c` already holds, so a missing section leaves its part
// unchanged. Problems are appended, and earlier entries in the list stay.
void applyConfig(const json& root, Config& c, Problems& problems) {
    // The empty path makes top-level keys appear bare in reports, as in "ads" rather than ".ads".
    ObjectReader top(root, "", problems);
    if (!top.ok()) return;
    top.known({"app", "share", "links", "ads", "consent", "analytics", "device"});

    if (const json* app = top.find("app")) {
        // A section of the wrong type, such as "app": 5, yields one "expected an object" report,
        // and the calls on its reader then do nothing. The other sections below work the same way.
        ObjectReader r(*app, "app", problems);
        r.known({"id"});
        r.string("id", c.appId);
    }
    if (const json* share = top.find("share")) {
        ObjectReader r(*share, "share", problems);
        r.known({"subject", "body"});
        r.string("subject", c.share.subject);
        r.string("body", c.share.body);
    }
    if (const json* links = top.find("links")) {
        ObjectReader r(*links, "links", problems);
        r.known({"rate_prefix", "more_games", "cross_promotion"});
        r.string("rate_prefix", c.links.ratePrefix);
        r.string("more_games", c.links.moreGames);
        r.string("cross_promotion", c.links.crossPromotion);
    }
    if (const json* ads = top.find("ads")) {
        ObjectReader a(*ads, "ads", problems);
        a.known({"primary", "secondary"});
        // If "ads" was not an object, find() returns null here and both networks are skipped.
        if (const json* p = a.find("primary")) {
            // Nested paths are written out in full, so they must follow the nesting of the keys.
            ObjectReader r(*p, "ads.primary", problems);
            r.known({"banner", "rect", "interstitial", "rewarded", "adaptive", "app_open", "app_open_single",
                     "test_device_id", "request_keyword", "behaviour"});
            r.ids("banner", c.primary.banner);
            r.ids("rect", c.primary.rect);
            r.ids("interstitial", c.primary.interstitial);
            r.ids("rewarded", c.primary.rewarded);
            r.ids("adaptive", c.primary.adaptive);
            r.ids("app_open", c.primary.appOpen);
            r.string("app_open_single", c.primary.appOpenSingle);
            r.string("test_device_id", c.primary.testDeviceId);
            r.string("request_keyword", c.primary.requestKeyword);
            // The behaviour sits inside the network's JSON object but goes to a separate member of
            // Config.
            if (const json* b = r.find("behaviour"))
                applyPrimaryBehaviour(*b, c.primaryBehaviour, problems, "ads.primary.behaviour");
        }
        if (const json* s = a.find("secondary")) {
            ObjectReader r(*s, "ads.secondary", problems);
            r.known({"game_id", "interstitial_placement", "rewarded_placement", "behaviour"});
            r.string("game_id", c.secondary.gameId);
            r.string("interstitial_placement", c.secondary.interstitialPlacement);
            r.string("rewarded_placement", c.secondary.rewardedPlacement);
            if (const json* b = r.find("behaviour"))
                applySecondaryBehaviour(*b, c.secondaryBehaviour, problems, "ads.secondary.behaviour");
        }
    }
    if (const json* consent = top.find("consent")) {
        ObjectReader r(*consent, "consent", problems);
        r.known({"scene", "status", "form_available", "status_after_form", "update_error", "load_error",
                 "show_error", "latency_s"});
        r.string("scene", c.consent.scene);
        // Values outside 0 to 3 are reported and the previous status stays; 4 is refused, not
        // clamped to 3.
        r.integerIn("status", 0, 3, c.consent.status);
        r.boolean("form_available", c.consent.formAvailable);
        r.integerIn("status_after_form", 0, 3, c.consent.statusAfterForm);
        r.string("update_error", c.consent.updateError);
        r.string("load_error", c.consent.loadError);
        r.string("show_error", c.consent.showError);
        r.seconds("latency_s", c.consent.latencySeconds);
    }
    if (const json* analytics = top.find("analytics")) {
        ObjectReader r(*analytics, "analytics", problems);
        r.known({"dependency_status", "dependency_s", "collection"});
        r.integerIn("dependency_status", 0, 7, c.analytics.dependencyStatus);
        r.seconds("dependency_s", c.analytics.dependencySeconds);
        r.boolean("collection", c.analytics.collectionDefault);
    }
    if (const json* device = top.find("device")) applyDeviceSimulation(*device, c.device, problems, "device");
}

// Sets fileFound even though it sees only text; loadConfig relies on that for files it could read.
ConfigLoad parseConfig(std::string_view text) {
    ConfigLoad out;
    out.config = Config::defaults();
    out.fileFound = true;
    // With exceptions off, a syntax error gives a discarded value instead of a throw. Comments in
    // the text are skipped, which plain JSON would not permit.
    json root = json::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    if (root.is_discarded()) {
        // Parse again with exceptions for the position and reason of the first error.
        try {
            // Uses the same comment setting as the first parse, so it meets the same error and
            // throws; the line after it covers the case where it does not.
            json again = json::parse(text, nullptr, true, true);
            out.problems.push_back("not valid JSON; every value keeps its default");
        } catch (const json::parse_error& e) {
            out.problems.push_back(std::string("not valid JSON (") + e.what() +
                                   "); every value keeps its default");
        }
        // Returns before applyConfig, so nothing from a broken document is applied, not even the
        // part before the error.
        return out;
    }
    applyConfig(root, out.config, out.problems);
    return out;
}

ConfigLoad loadConfig(const std::filesystem::path& file) {
    std::error_code ec;
    // The error_code overload does not throw; a failed lookup counts as a missing file. A missing
    // file is no problem in itself: the result has defaults, fileFound false and an empty problem
    // list.
    if (!std::filesystem::exists(file, ec)) {
        ConfigLoad out;
        out.config = Config::defaults();
        return out;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // Covers a file that exists but does not open. An empty file passes this test and is then
    // reported by parseConfig as invalid JSON.
    if (!in) {
        ConfigLoad out;
        out.config = Config::defaults();
        out.fileFound = true;
        out.problems.push_back(file.string() + ": cannot be read; every value keeps its default");
        return out;
    }
    ConfigLoad out = parseConfig(text.str());
    for (auto& p : out.problems) p = file.string() + ": " + p;
    return out;
}

// The result can go back through applyConfig without unknown keys. Id lists need at least one
// entry for that, because ids() refuses empty ones.
json toJson(const Config& c) {
    auto primaryBehaviour = json{{"fill", c.primaryBehaviour.fill},
                                 {"load_s", c.primaryBehaviour.loadSeconds},
                                 {"reward", toString(c.primaryBehaviour.reward)},
                                 {"init_s", c.primaryBehaviour.initSeconds},
                                 {"auto_close_s", c.primaryBehaviour.autoCloseSeconds}};
    auto secondaryBehaviour = json{{"fill", c.secondaryBehaviour.fill},
                                   {"load_s", c.secondaryBehaviour.loadSeconds},
                                   {"result", toString(c.secondaryBehaviour.result)},
                                   {"init_s", c.secondaryBehaviour.initSeconds},
                                   {"init_ok", c.secondaryBehaviour.initSucceeds},
                                   {"auto_close_s", c.secondaryBehaviour.autoCloseSeconds}};
    // The brace depth matters: the library turns a list of pairs that start with a string into an
    // object. With one pair of braces fewer around "id", the app section would become the array
    // ["id", value].
    return json{
        {"app", {{"id", c.appId}}},
        {"share", {{"subject", c.share.subject}, {"body", c.share.body}}},
        {"links",
         {{"rate_prefix", c.links.ratePrefix},
          {"more_games", c.links.moreGames},
          {"cross_promotion", c.links.crossPromotion}}},
        {"ads",
         {{"primary",
           {{"banner", c.primary.banner},
            {"rect", c.primary.rect},
            {"interstitial", c.primary.interstitial},
            {"rewarded", c.primary.rewarded},
            {"adaptive", c.primary.adaptive},
            {"app_open", c.primary.appOpen},
            {"app_open_single", c.primary.appOpenSingle},
            {"test_device_id", c.primary.testDeviceId},
            {"request_keyword", c.primary.requestKeyword},
            {"behaviour", primaryBehaviour}}},
          {"secondary",
           {{"game_id", c.secondary.gameId},
            {"interstitial_placement", c.secondary.interstitialPlacement},
            {"rewarded_placement", c.secondary.rewardedPlacement},
            {"behaviour", secondaryBehaviour}}}}},
        {"consent",
         {{"scene", c.consent.scene},
          {"status", c.consent.status},
          {"form_available", c.consent.formAvailable},
          {"status_after_form", c.consent.statusAfterForm},
          {"update_error", c.consent.updateError},
          {"load_error", c.consent.loadError},
          {"show_error", c.consent.showError},
          {"latency_s", c.consent.latencySeconds}}},
        {"analytics",
         {{"dependency_status", c.analytics.dependencyStatus},
          {"dependency_s", c.analytics.dependencySeconds},
          {"collection", c.analytics.collectionDefault}}},
        {"device",
         {{"internet", optionalToJson(c.device.internet)},
          {"memory_mb", optionalToJson(c.device.memoryMB)},
          {"development", c.device.development}}},
    };
}

}  // namespace eng::os
