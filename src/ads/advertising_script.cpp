/*
 * Shows interstitial ads from five networks and wires up the banner and rewarded video of network
 * B. The surviving component loads its settings on creation, builds the networks and attaches
 * listeners on start, then polls them from update, which is where their callbacks come from. A
 * placement is recorded in requested_, walks a preference order through showFrom, and adds what
 * was displayed to shown_; when nothing is ready it ends in reload. Network A's readiness lives in
 * isLoaded, shared by the listeners, showFrom and loadNetworkA.
 */
#include "ads/advertising_script.h"

#include "ads/ad_placements.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/device/analytics.h"
#include "engine/device/simulated_ad_network.h"
#include "engine/scene/type_registry.h"

namespace farshot {
namespace {

// The integer parameter every analytics event carries, = 1.
constexpr std::string_view kCount = "Count";

}  // namespace

// A duplicate returns before it touches `instance` or reads any settings, so the first copy stays
// reachable through Instance() with its identifiers intact.
void AdvertisingScript::onCreate() {
  AdvertisingScript* existing = instance.get();
  if (existing && existing != this) {
    eng::World::current().destroy(sceneObject());
    return;
  }
  instance = this;
  eng::World::current().keepAcrossLoads(sceneObject());
  settings = AdSettings::load(settingsFile);
}

void AdvertisingScript::onStart() {
  if (!isSurvivor()) return;
  startNetworks();
}

// Order matters. The networks are all made first because the listeners and the calls below
// dereference them unchecked, and A's and B's listeners go on before the first load so that no
// result is missed. rewardBasedVideo must be set before listenToRewardedVideo, which dereferences
// it, and before RequestRewardedVideo, which does nothing while it is null.
void AdvertisingScript::startNetworks() {
  for (AdNet net : kAllAdNets)
    networks_[static_cast<int>(net)] =
        eng::makeAdNetwork(std::string(adNetName(net)), settings[net].simulation);
  listenToA();
  listenToB();

  network(AdNet::D)->initialize(settings[AdNet::D].appKey);
  network(AdNet::C)->initialize(settings[AdNet::C].appKey);
  network(AdNet::C)->loadInterstitial(settings[AdNet::C].interstitial);
  network(AdNet::B)->initialize(settings[AdNet::B].appKey);
  RequestInterstitial();
  network(AdNet::E)->initialize(settings[AdNet::E].appKey);
  network(AdNet::E)->loadInterstitial(settings[AdNet::E].interstitial);
  rewardBasedVideo = network(AdNet::B);
  listenToRewardedVideo();
  RequestRewardedVideo();
  loadNetworkA();
  BannerTopCenter();
}

void AdvertisingScript::update() {
  if (!isSurvivor()) return;
  for (auto& n : networks_)
    if (n) n->poll();
}

void AdvertisingScript::onDestroy() {
  if (eng::AdNetwork* a = network(AdNet::A)) a->discardInterstitial();
}

// --- Network listeners. The networks live as long as this component and raise only from
// its own update, so the callbacks can hold `this`; binding them to it as owner keeps them
// quiet should a network ever outlive it.

void AdvertisingScript::listenToA() {
  eng::AdNetwork& a = *network(AdNet::A);
  a.interstitialLoaded.add(this, [this] {
    isLoaded = true;
    didClose = false;
  });
  a.interstitialClosed.add(this, [this] {
    didClose = true;
    // Closing only releases the spent ad; A's next load waits for a placement that ends in reload.
    if (eng::AdNetwork* n = network(AdNet::A)) n->discardInterstitial();
  });
  a.interstitialFailedToLoad.add(this, [](const std::string& reason) {
    eng::log::detail("AdvertisingScript: A interstitial failed to load: ", reason);
  });
  a.interstitialOpened.add(this, [] { eng::log::detail("AdvertisingScript: A interstitial impression"); });
}

void AdvertisingScript::listenToB() {
  eng::AdNetwork& b = *network(AdNet::B);
  b.interstitialLoaded.add(this, [this] { analytics(AdNet::B, "_Inter_Loaded"); });
  b.interstitialOpened.add(this, [this] { analytics(AdNet::B, "_Inter_Showed"); });
  b.interstitialClosed.add(this, [this] { RequestInterstitial(); });
  b.interstitialFailedToLoad.add(this, [](const std::string& reason) {
    eng::log::detail("AdvertisingScript: B interstitial failed to load: ", reason);
  });
  b.bannerLoaded.add(this,
                     [](eng::BannerId id) { eng::log::detail("AdvertisingScript: banner ", id, " loaded"); });
  b.bannerFailedToLoad.add(this, [](eng::BannerId id, const std::string& reason) {
    eng::log::detail("AdvertisingScript: banner ", id, " failed to load: ", reason);
  });
}

// Attached once: a second set per request would run every callback (and a grant) twice.
void AdvertisingScript::listenToRewardedVideo() {
  eng::AdNetwork& v = *rewardBasedVideo;
  v.rewardedLoaded.add(this, [] { eng::log::detail("AdvertisingScript: rewarded video loaded"); });
  v.rewardedFailedToLoad.add(this, [](const std::string& reason) {
    eng::log::detail("AdvertisingScript: rewarded video failed to load: ", reason);
  });
  v.rewardedOpened.add(this, [] { eng::log::detail("AdvertisingScript: rewarded video opened"); });
  v.rewardedStarted.add(this, [] { eng::log::detail("AdvertisingScript: rewarded video started"); });
  v.rewarded.add(this, [this](const eng::AdReward& reward) {
    eng::log::detail("AdvertisingScript: rewarded video watched: ", reward.amount, " ", reward.type);
    // The grant is taken out and the field cleared before it runs, so a repeated reward event
    // cannot pay twice. A video started without an owner leaves the field empty, so
    // rewardsGranted_ does not move, nor does it when the owner has died meanwhile.
    PendingGrant grant = std::move(pendingGrant_);
    pendingGrant_ = {};
    if (grant.grant && grant.owner) {
      ++rewardsGranted_;
      grant.grant();
    }
  });
  v.rewardedClosed.add(this, [this] {
    pendingGrant_ = {};  // closed before the end: nothing to grant
    eng::log::detail("AdvertisingScript: rewarded video closed");
  });
  v.rewardedLeftApplication.add(
      this, [] { eng::log::detail("AdvertisingScript: rewarded video left the application"); });
}

// The event name is the label followed by the suffix: label "X" with "_Inter_Showed" logs
// "X_Inter_Showed" with Count = 1.
void AdvertisingScript::analytics(AdNet net, std::string_view suffix) const {
  eng::Analytics::logEvent(settings[net].label + std::string(suffix), kCount, 1);
}

// --- Readiness and showing

bool AdvertisingScript::isReady(AdNet net) const {
  const eng::AdNetwork* n = network(net);
  if (!n) return false;
  // A answers from the flag its loaded listener sets and showFrom clears; the others are asked
  // directly.
  if (net == AdNet::A) return isLoaded;
  return n->isInterstitialReady();
}

// True only when the network accepted the show. A ready ad that is refused gives false, so
// showFirstReady moves on to the next network and shown_ gains nothing.
bool AdvertisingScript::showFrom(AdNet net, std::string_view placement) {
  eng::AdNetwork* n = network(net);
  if (!n || !isReady(net)) return false;
  bool showed = false;
  if (net == AdNet::D) {
    showed = n->showInterstitial([this](eng::AdShowResult r) { HandleShowResult(r); });
  } else {
    showed = n->showInterstitial();
  }
  // Left set after a refused show, the flag would make loadNetworkA skip its request.
  if (net == AdNet::A) isLoaded = false;  // spent, shown or not
  if (!showed) return false;
  eng::log::detail("AdvertisingScript: ", placement, " shows network ", adNetName(net));
  shown_.push_back({std::string(placement), net});
  return true;
}

// Stops at the first success, so later networks keep their ads: with order B, D, A and only D and
// A ready, D shows and A stays loaded.
bool AdvertisingScript::showFirstReady(std::string_view placement, std::span<const AdNet> order,
                                       bool reloadWhenNone) {
  for (AdNet net : order)
    if (showFrom(net, placement)) return true;
  if (reloadWhenNone) reload(placement);
  return false;
}

void AdvertisingScript::reload(std::string_view why) {
  if (!network(AdNet::A)) return;  // not started yet: the start requests everything anyway
  eng::log::detail("AdvertisingScript: ", why, ": reloading the interstitials");
  network(AdNet::C)->loadInterstitial(settings[AdNet::C].interstitial);
  network(AdNet::B)->initialize(settings[AdNet::B].appKey);
  network(AdNet::E)->loadInterstitial(settings[AdNet::E].interstitial);
  rewardBasedVideo = network(AdNet::B);
  loadNetworkA();
  // No network B interstitial here: B asks for its next one whenever one closes.
}

void AdvertisingScript::loadNetworkA() {
  // A loaded interstitial that was never shown is kept: replacing it with one still
  // loading would leave isLoaded claiming an ad that is not there.
  if (isLoaded) return;
  network(AdNet::A)->loadInterstitial(settings[AdNet::A].interstitial);
}

// --- Placements

void AdvertisingScript::placement(std::string_view name) {
  // An unknown name leaves no trace; a known one is recorded before the start check, so requested_
  // also holds placements that came too early to show.
  const AdPlacement* p = findAdPlacement(name);
  if (!p) return;
  requested_.emplace_back(name);
  if (!network(AdNet::A)) {
    eng::log::detail("AdvertisingScript: ", name, " before the networks started; nothing shown");
    return;
  }
  showFirstReady(name, p->order, true);
}

void AdvertisingScript::showMainMenuAdd() { placement("showMainMenuAdd"); }
void AdvertisingScript::showSelectionAdd() { placement("showSelectionAdd"); }
void AdvertisingScript::showStoreSceneAdd() { placement("showStoreSceneAdd"); }
void AdvertisingScript::showGameplayAdd() { placement("showGameplayAdd"); }
void AdvertisingScript::showPauseAdd() { placement("showPauseAdd"); }
void AdvertisingScript::showFailAdd() { placement("showFailAdd"); }
void AdvertisingScript::showMidScene1Add() { placement("showMidScene1Add"); }
void AdvertisingScript::showMidScene2Add() { placement("showMidScene2Add"); }

// Two independent attempts, so one call can add two entries to shown_: with B and C ready both
// show, while requested_ gains one. The first pass does not reload because that decision hangs on
// C alone; if B shows and C does not, the networks are still asked to load.
void AdvertisingScript::showSuccessAdd() {
  constexpr std::string_view kName = "showSuccessAdd";
  // placement records the early request itself, so returning here keeps it from being recorded
  // twice.
  if (!network(AdNet::A)) return placement(kName);
  requested_.emplace_back(kName);
  constexpr std::array<AdNet, 4> kFirst{AdNet::B, AdNet::D, AdNet::A, AdNet::E};
  showFirstReady(kName, kFirst, false);
  // C on its own, whether or not one of the others showed.
  if (!showFrom(AdNet::C, kName)) reload(kName);
}

// C has priority and the others are tried only if it does not show, so at most one ad appears. The
// reload comes last, after C has been asked once more.
void AdvertisingScript::showFinalAdd() {
  constexpr std::string_view kName = "showFinalAdd";
  if (!network(AdNet::A)) return placement(kName);
  requested_.emplace_back(kName);
  if (showFrom(AdNet::C, kName)) return;
  constexpr std::array<AdNet, 4> kThen{AdNet::D, AdNet::A, AdNet::E, AdNet::B};
  if (showFirstReady(kName, kThen, false)) return;
  if (!showFrom(AdNet::C, kName)) reload(kName);
}

// True means the name was recognised, not that an ad appeared. Calling the members rather than
// placement keeps the special orders of showSuccessAdd and showFinalAdd. A new placement method
// needs a row here, and a larger array size, to be reachable by name.
bool AdvertisingScript::showPlacement(std::string_view name) {
  using Member = void (AdvertisingScript::*)();
  static const std::array<std::pair<std::string_view, Member>, 10> kMembers{{
      {"showMainMenuAdd", &AdvertisingScript::showMainMenuAdd},
      {"showSelectionAdd", &AdvertisingScript::showSelectionAdd},
      {"showStoreSceneAdd", &AdvertisingScript::showStoreSceneAdd},
      {"showGameplayAdd", &AdvertisingScript::showGameplayAdd},
      {"showPauseAdd", &AdvertisingScript::showPauseAdd},
      {"showSuccessAdd", &AdvertisingScript::showSuccessAdd},
      {"showFailAdd", &AdvertisingScript::showFailAdd},
      {"showMidScene1Add", &AdvertisingScript::showMidScene1Add},
      {"showMidScene2Add", &AdvertisingScript::showMidScene2Add},
      {"showFinalAdd", &AdvertisingScript::showFinalAdd},
  }};
  for (const auto& [n, member] : kMembers) {
    if (n != name) continue;
    (this->*member)();
    return true;
  }
  return false;
}

// --- Network D result

void AdvertisingScript::HandleShowResult(eng::AdShowResult result) {
  // For network D only a finished ad sends the analytics event, whereas B sends its own as soon as
  // the ad opens.
  switch (result) {
    case eng::AdShowResult::Finished:
      analytics(AdNet::D, "_Inter_Showed");
      break;
    case eng::AdShowResult::Skipped:
      eng::log::detail("AdvertisingScript: the ad was skipped");
      break;
    case eng::AdShowResult::Failed:
      eng::log::error("The ad failed to be shown.");
      break;
  }
}

FARSHOT_REGISTER(AdvertisingScript) {
  eng::registerComponent<AdvertisingScript>("AdvertisingScript")
      .field("settingsFile", &AdvertisingScript::settingsFile);
}

}  // namespace farshot
