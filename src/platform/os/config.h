// Game configuration: ad unit and placement ids, store links, share texts, the app id, the simulated
// device and how the local ad networks answer. Loaded from a JSON file (assets/config/game.json);
// every key is optional and a missing one keeps its default (see docs/configuration.md).
#pragma once

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::os {

// How a rewarded ad of the primary network ends when shown.
enum class RewardOutcome { Earned, Closed };
// How a placement shown by the secondary network completes (values as the network reports them).
enum class ShowResult { Skipped = 0, Completed = 1, Error = 2 };

std::string_view toString(RewardOutcome outcome);
std::string_view toString(ShowResult result);

// How the primary network answers requests. Changed at run time by configuration and scenarios.
struct PrimaryBehaviour {
    bool fill = true;          // a load fills (else: "no fill" error)
    double loadSeconds = 0.5;  // latency of every load, seconds of network time
    RewardOutcome reward = RewardOutcome::Earned;
    double initSeconds = 0.0;       // latency of SDK initialisation
    double autoCloseSeconds = 0.0;  // > 0: full-screen ads close by themselves after this
    bool operator==(const PrimaryBehaviour&) const = default;
};

struct SecondaryBehaviour {
    bool fill = true;
    double loadSeconds = 0.5;
    ShowResult result = ShowResult::Completed;
    double initSeconds = 0.0;
    bool initSucceeds = true;  // false: initialisation reports a failure
    double autoCloseSeconds = 0.0;
    bool operator==(const SecondaryBehaviour&) const = default;
};

// Device values; an empty optional means "ask the real machine".
struct DeviceSimulation {
    std::optional<bool> internet{};
    std::optional<int> memoryMB{};
    bool development = false;
    bool operator==(const DeviceSimulation&) const = default;
};

struct PrimaryAdIds {
    std::vector<std::string> banner{};
    std::vector<std::string> rect{};
    std::vector<std::string> interstitial{};
    std::vector<std::string> rewarded{};
    std::vector<std::string> adaptive{};
    std::vector<std::string> appOpen{};  // the app-open controller's rotating ids
    std::string appOpenSingle{};         // the self-contained app-open component's id
    std::string testDeviceId{};          // added to the request configuration's test devices
    std::string requestKeyword{};        // keyword of the app-open request
};

struct SecondaryAdIds {
    std::string gameId{};
    std::string interstitialPlacement{};
    std::string rewardedPlacement{};
};

// The local consent service's answers.
struct ConsentSettings {
    std::string scene = "ConsentScene";  // scene that hosts the consent flow
    int status = 1;                      // status reported after an information update (0..3)
    bool formAvailable = false;
    int statusAfterForm = 3;    // status once the player dismisses the form
    std::string updateError{};  // non-empty: that step fails with this message
    std::string loadError{};
    std::string showError{};
    double latencySeconds = 0.1;
};

struct AnalyticsSettings {
    int dependencyStatus = 0;        // result of the dependency check (0 available .. 7)
    double dependencySeconds = 0.1;  // latency of the dependency check
    bool collectionDefault = true;   // collection switch before anyone sets it
};

struct StoreLinks {
    std::string ratePrefix{};  // followed by the app id
    std::string moreGames{};
    std::string crossPromotion{};
};

struct ShareTexts {
    std::string subject{};
    std::string body{};
};

struct Config {
    std::string appId{};
    StoreLinks links;
    ShareTexts share;
    PrimaryAdIds primary;
    SecondaryAdIds secondary;
    PrimaryBehaviour primaryBehaviour;
    SecondaryBehaviour secondaryBehaviour;
    ConsentSettings consent;
    AnalyticsSettings analytics;
    DeviceSimulation device;

    // The documented defaults: the networks' test ids, empty links and texts, a device read from
    // the real machine, networks that fill after 0.5 s.
    static Config defaults();
};

struct ConfigLoad {
    Config config;
    // One line per problem ("path: what is wrong"); a problem keeps that value's default. A file
    // that cannot be read or parsed keeps every default.
    std::vector<std::string> problems{};
    bool fileFound = false;
};

// Loads a configuration file. A missing file is not a problem: the defaults are returned.
ConfigLoad loadConfig(const std::filesystem::path& file);
// Parses configuration text (JSON) over the defaults.
ConfigLoad parseConfig(std::string_view text);
// Applies the keys present in a JSON object over an existing configuration.
void applyConfig(const nlohmann::json& root, Config& config, std::vector<std::string>& problems);

// The run-time changes of scenarios: the keys present are applied, the others stay. Problems are
// appended as "key: reason".
void applyPrimaryBehaviour(const nlohmann::json& j, PrimaryBehaviour& b, std::vector<std::string>& problems,
                           const std::string& where = "primary");
void applySecondaryBehaviour(const nlohmann::json& j, SecondaryBehaviour& b,
                             std::vector<std::string>& problems, const std::string& where = "secondary");
void applyDeviceSimulation(const nlohmann::json& j, DeviceSimulation& d, std::vector<std::string>& problems,
                           const std::string& where = "device");

// The JSON form of a configuration (the shape loadConfig reads).
nlohmann::json toJson(const Config& config);

}  // namespace eng::os
