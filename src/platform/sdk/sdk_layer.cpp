/*
 * Builds both ad networks, analytics and consent from one configuration and forwards the engine's
 * calls to them. One ObserverHub and one FullScreenStack are created first and shared, so the
 * trace and the order of open ads span both networks. Time comes in through advanceTo(), and
 * scenario steps read a network's behaviour, patch it and write it back.
 */
#include "platform/sdk/sdk_layer.h"

#include <nlohmann/json.hpp>

namespace eng::sdk {

SdkLayer::SdkLayer(const os::Config& config, os::Device& device, SdkOptions options)
    : config_(config),
      device_(device),
      observer_(std::make_shared<ObserverHub>()),
      fullScreen_(std::make_shared<FullScreenStack>()) {
    PrimaryNetworkOptions p;
    p.clock = options.clock;
    p.behaviour = config.primaryBehaviour;
    p.observer = observer_;
    p.fullScreen = fullScreen_;
    p.wallClock = options.wallClock;
    primary_ = std::make_unique<PrimaryNetwork>(device, p);
    primary_->setScreen(options.screen);

    SecondaryNetworkOptions s;
    s.clock = options.clock;
    s.behaviour = config.secondaryBehaviour;
    s.interstitialPlacement = config.secondary.interstitialPlacement;
    s.rewardedPlacement = config.secondary.rewardedPlacement;
    s.observer = observer_;
    s.fullScreen = fullScreen_;
    secondary_ = std::make_unique<SecondaryNetwork>(device, s);

    AnalyticsOptions a;
    a.clock = options.clock;
    // A data directory of "save" gives "save/analytics.db"; an empty one leaves databaseFile at
    // its default, since joining it would name a file in the working directory.
    if (!options.dataDir.empty()) a.databaseFile = options.dataDir / kAnalyticsFile;
    a.settings = config.analytics;
    a.observer = observer_;
    a.wallClock = options.wallClock;
    analytics_ = std::make_unique<AnalyticsService>(a);

    consent_ = std::make_unique<ConsentService>(ConsentOptions{options.clock, config.consent});
}

// Reverse order of construction. The body runs before the members are destroyed, so observer_ and
// fullScreen_ still exist while each service shuts down.
SdkLayer::~SdkLayer() {
    consent_.reset();
    analytics_.reset();
    secondary_.reset();
    primary_.reset();
}

void SdkLayer::setAdObserver(ObserverHub::AdObserver observer) {
    observer_->setAdObserver(std::move(observer));
}

void SdkLayer::setEventObserver(ObserverHub::EventObserver observer) {
    observer_->setEventObserver(std::move(observer));
}

// On the manual clock, a task that a later service's callback posts to the secondary network
// belongs to the next epoch, so it waits for the next advanceTo() even with a delay of 0.
void SdkLayer::advanceTo(double t) {
    primary_->advanceTo(t);
    secondary_->advanceTo(t);
    analytics_->advanceTo(t);
    consent_->advanceTo(t);
}

void SdkLayer::waitIdle() {
    primary_->waitIdle();
    secondary_->waitIdle();
    analytics_->waitIdle();
    consent_->waitIdle();
}

bool SdkLayer::closeFullScreenAd(CloseKind kind) {
    return fullScreen_->closeTop(kind);
}
std::optional<FullScreenAdInfo> SdkLayer::showingFullScreenAd() const {
    return fullScreen_->top();
}
std::vector<VisibleBanner> SdkLayer::visibleBanners() const {
    return primary_->visibleBanners();
}
std::uint64_t SdkLayer::adsOnScreenStamp() const {
    // Both counters only grow, so their sum changes whenever either does.
    return primary_->bannersStamp() + fullScreen_->stamp();
}
void SdkLayer::notifyAppState(AppState state) {
    primary_->notifyAppState(state);
}

// A problem does not stop the step: {"primary": {...}, "banner": 1} returns "ads.banner: unknown
// key (ignored)" and still applies the primary part.
std::vector<std::string> SdkLayer::applyAdsStep(const nlohmann::json& step) {
    std::vector<std::string> problems;
    if (!step.is_object()) {
        problems.push_back("ads: expected an object with \"primary\" and/or \"secondary\"");
        return problems;
    }
    for (const auto& [key, value] : step.items()) {
        if (key != "primary" && key != "secondary")
            problems.push_back("ads." + key + ": unknown key (ignored)");
    }
    if (auto it = step.find("primary"); it != step.end()) {
        // Patches a copy of the behaviour now in force; starting from a fresh one would reset the
        // keys that the step leaves out.
        os::PrimaryBehaviour b = primary_->behaviour();
        os::applyPrimaryBehaviour(*it, b, problems, "ads.primary");
        primary_->setBehaviour(b);
    }
    if (auto it = step.find("secondary"); it != step.end()) {
        os::SecondaryBehaviour b = secondary_->behaviour();
        os::applySecondaryBehaviour(*it, b, problems, "ads.secondary");
        secondary_->setBehaviour(b);
    }
    return problems;
}

std::vector<std::string> SdkLayer::applyDeviceStep(const nlohmann::json& step) {
    std::vector<std::string> problems;
    device_.apply(step, problems);
    return problems;
}

}  // namespace eng::sdk
