// Network B's banner and rewarded video, the analytics events, --state-out, and the rule
// that no identifier is ever logged or written out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads_fixture.h"
#include "engine/app/state_out.h"
#include "engine/core/log.h"
#include "engine/device/analytics.h"

namespace {

using namespace farshot;
using farshot::testing::AdsTest;
using farshot::testing::kLoad;
using farshot::testing::kRewardedPlay;
using farshot::testing::kShow;
// Each test lets a chosen set of simulated networks fill, asks the ad script for something, lets
// time pass, and then compares three views of the result: the script's own answers, the state held
// by the simulation, and the captured log. Time moves only when a test steps the world, so the
// load and play lengths from the fixture decide what has happened by each check. A log capture has
// to be opened before the action whose lines it examines. The rewarded video test replaces the
// fixture's script with one in a new world for each case, while the others share the fixture's.
constexpr AdNet A = AdNet::A, B = AdNet::B, C = AdNet::C, D = AdNet::D, E = AdNet::E;

class ServicesTest : public AdsTest {};

TEST_F(ServicesTest, TheStartPutsABannerAtTheTopCentreAndEachRequestReplacesIt) {
  eng::LogCapture cap;
  start({B});
  EXPECT_TRUE(cap.containsInfo("banner at the top centre"));
  // The state is looked up by id each time, because a new request changes bannerView and the old
  // id then finds nothing.
  const eng::BannerState* banner = sim(B).banner(ads->bannerView);
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->position, eng::BannerPosition::Top);
  EXPECT_TRUE(banner->loaded);
  EXPECT_TRUE(banner->visible);

  // The game controller asks again at every level start: still one banner, the new one.
  const eng::BannerId first = ads->bannerView;
  ads->BannerTopCenter();
  EXPECT_NE(ads->bannerView, first);
  EXPECT_EQ(sim(B).banner(first), nullptr);
  EXPECT_EQ(sim(B).liveBannerCount(), 1u);
  // The replacement has to load for itself, so a full load time passes before it can be visible;
  // the extra 0.1 s keeps the check clear of the exact frame on which loading ends.
  run(kLoad + 0.1);
  EXPECT_TRUE(sim(B).banner(ads->bannerView)->visible);

  ads->Hidebanner();
  // The lookup is dereferenced without a null check: hiding must leave the banner alive and only
  // take it off the screen.
  EXPECT_FALSE(sim(B).banner(ads->bannerView)->visible);
  EXPECT_TRUE(cap.errors().empty());
}

TEST_F(ServicesTest, BannerTwinsPlaceTheBannerAtTheirPosition) {
  start({B});
  struct Case {
    // A plain function pointer is enough because the lambdas below capture nothing; one that
    // captured a variable would not convert.
    void (*call)(AdvertisingScript&);
    eng::BannerPosition position;
  } cases[] = {
      {[](AdvertisingScript& a) { a.BannerTopCenter(); }, eng::BannerPosition::Top},
      {[](AdvertisingScript& a) { a.BannerTopLeft(); }, eng::BannerPosition::TopLeft},
      {[](AdvertisingScript& a) { a.BannerTopRight(); }, eng::BannerPosition::TopRight},
      {[](AdvertisingScript& a) { a.BannerCenter(); }, eng::BannerPosition::Center},
      {[](AdvertisingScript& a) { a.BannerBottomCenter(); }, eng::BannerPosition::Bottom},
      {[](AdvertisingScript& a) { a.BannerBottomLeft(); }, eng::BannerPosition::BottomLeft},
      {[](AdvertisingScript& a) { a.BannerBottomRight(); }, eng::BannerPosition::BottomRight},
  };
  for (const Case& c : cases) {
    c.call(*ads);
    ASSERT_NE(sim(B).banner(ads->bannerView), nullptr);
    // No time passes inside the loop, so the position has to be known from the request itself and
    // not from a finished load.
    EXPECT_EQ(sim(B).banner(ads->bannerView)->position, c.position) << eng::bannerPositionName(c.position);
  }
  // One banner from the start and seven more requests leave a single live one, so each twin must
  // drop its predecessor.
  EXPECT_EQ(sim(B).liveBannerCount(), 1u);
}

TEST_F(ServicesTest, ABannerThatCannotLoadStaysOffScreen) {
  eng::LogCapture cap;
  // With no network able to fill, the script still makes its banner at the start, and the id stays
  // valid although the load fails.
  start({});
  const eng::BannerState* banner = sim(B).banner(ads->bannerView);
  ASSERT_NE(banner, nullptr);
  EXPECT_FALSE(banner->loaded);
  EXPECT_FALSE(banner->visible);
  EXPECT_TRUE(cap.containsInfo("failed to load"));
  EXPECT_TRUE(cap.errors().empty());  // no fill is ordinary, not an error
}

// The screen that asks for the video; the grant is skipped once it is gone.
class Granter : public eng::Component {};

TEST_F(ServicesTest, RewardedVideoGrantsOnlyWhenWatchedToTheEnd) {
  struct Case {
    const char* what;
    bool skippedByPlayer;
    bool closedEarly;
    bool ownerGone;
    int grants;
  } cases[] = {
      {"watched to the end", false, false, false, 1},
      {"the player skips it", true, false, false, 0},
      {"closed early", false, true, false, 0},
      {"the screen that asked is gone", false, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case gets its own world and a clock set back to zero, so a half-played video or a
    // grant count cannot carry over into the next case.
    eng::World fresh;
    eng::Time::reset();
    ads = &fresh.createObject("AdvertisingScript").addComponent<AdvertisingScript>();
    // These are written before the world's first step, so the script's first video is already
    // loaded and played under this case's rules.
    ads->settings[B].simulation = {
        .loadDelay = kLoad, .rewardedSeconds = kRewardedPlay, .skipRewarded = c.skippedByPlayer};
    auto step = [&](double seconds) {
      // Adding 0.5 before the cast rounds to the nearest whole frame: 0.1 s is 6 frames even if
      // the product comes out slightly below 6.
      for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) fresh.step(1.0 / 60);
    };
    step(kLoad + 0.1);
    eng::SceneObject& screen = fresh.createObject("LoseScreen");
    Granter& granter = screen.addComponent<Granter>();
    int grants = 0;
    ASSERT_TRUE(ads->IsRewardedAdAvailable());
    ASSERT_TRUE(ads->ShowRewadedAd(granter, [&] { ++grants; }));
    // Showing uses up the loaded video, so none is available until another request has loaded.
    EXPECT_FALSE(ads->IsRewardedAdAvailable());
    step(kRewardedPlay / 2);
    EXPECT_EQ(grants, 0);
    // Both interruptions happen at the halfway mark, after the show was accepted but before a
    // reward is due.
    if (c.closedEarly) sim(B).closeShowing();
    if (c.ownerGone) fresh.destroy(screen);
    // With the half already played this makes one and a half play lengths, so the video's end has
    // passed in the uninterrupted case.
    step(kRewardedPlay);
    EXPECT_EQ(grants, c.grants);
    EXPECT_EQ(ads->rewardsGranted(), c.grants);
    // A second video: the listeners were attached once, so one completion grants once.
    ads->RequestRewardedVideo();
    step(kLoad + 0.1);
    // Two cases sit out the second show: the destroyed screen took the granter with it, and the
    // skip setting would end this video early too. The others grant once more, 1 to 2 after a full
    // watch and 0 to 1 after an early close.
    if (!c.ownerGone && !c.skippedByPlayer) {
      ASSERT_TRUE(ads->ShowRewadedAd(granter, [&] { ++grants; }));
      step(kRewardedPlay + 0.1);
      EXPECT_EQ(grants, c.grants + 1);
    }
  }
}

TEST_F(ServicesTest, NoRewardedVideoLoadedRequestsOneAndShowsNothing) {
  start({});
  // Counted after the start, so requests made there do not blur the one that the refused show has
  // to add.
  const std::size_t requests = sim(B).rewardedRequests();
  EXPECT_FALSE(ads->IsRewardedAdAvailable());
  int grants = 0;
  eng::SceneObject& screen = world.createObject("LoseScreen");
  EXPECT_FALSE(ads->ShowRewadedAd(screen.addComponent<Granter>(), [&] { ++grants; }));
  EXPECT_EQ(sim(B).rewardedRequests(), requests + 1);
  sim(B).settings().failLoads = false;
  // Long enough for the new video to load and also to play to its end, so a show wrongly left
  // pending would have granted by now.
  run(kLoad + kRewardedPlay + 0.2);
  EXPECT_EQ(grants, 0);  // a refused show keeps no callback for a later video
  EXPECT_TRUE(ads->IsRewardedAdAvailable());
}

TEST_F(ServicesTest, AnalyticsEventsForNetworksBAndD) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "farshot_ads_analytics";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  eng::PrefsStore::instance().close();
  // The analytics file is read from this same directory further down, so opening the store here
  // also decides where the events land.
  ASSERT_TRUE(eng::PrefsStore::instance().open((dir / "prefs.sqlite3").string()));
  eng::LogCapture cap;

  create({B, D});
  // The label becomes the first part of the event names, so it is set before time runs and the
  // first load is reported.
  ads->settings[B].label = "Bee";
  run(kLoad + 0.1);     // B's first interstitial loads
  ads->showFailAdd();   // B, D, ...: B
  run(kShow + 0.1);     // B closes and asks for the next one
  ads->showPauseAdd();  // D, B, ...: D; meanwhile B's next one loads
  run(kShow + 0.1);     // D plays to its end: its result logs the show
  ads->showPauseAdd();  // D is still refilling: B
  // No time passes after this close, so B's following load cannot add a sixth event to the list.
  sim(B).closeShowing();

  std::vector<std::string> events;
  std::ifstream in(dir / eng::Analytics::kFileName);
  for (std::string line; std::getline(in, line);) {
    const nlohmann::json j = nlohmann::json::parse(line);
    EXPECT_EQ(j["param"], "Count");
    EXPECT_EQ(j["value"], 1);
    events.push_back(j["event"]);
  }
  EXPECT_EQ(events, (std::vector<std::string>{"Bee_Inter_Loaded", "Bee_Inter_Showed", "Bee_Inter_Loaded",
                                              "NetworkD_Inter_Showed", "Bee_Inter_Showed"}));
  EXPECT_TRUE(cap.containsInfo("analytics: Bee_Inter_Loaded Count=1"));
  // The store is closed before its directory is deleted, so the database file is no longer open at
  // that point.
  eng::PrefsStore::instance().close();
  std::filesystem::remove_all(dir);
}

TEST_F(ServicesTest, NetworkDResultsLogAsTheyShould) {
  start({D});
  eng::LogCapture cap;
  ads->HandleShowResult(eng::AdShowResult::Skipped);
  EXPECT_TRUE(cap.errors().empty());
  EXPECT_FALSE(cap.containsInfo("_Inter_Showed"));
  ads->HandleShowResult(eng::AdShowResult::Failed);
  EXPECT_TRUE(cap.containsError("The ad failed to be shown."));
  ads->showPauseAdd();
  sim(D).closeShowing();  // the player skips the interstitial
  // The capture covers the whole test, so this rules out a show event from the direct results as
  // well as from the interstitial closed early.
  EXPECT_FALSE(cap.containsInfo("NetworkD_Inter_Showed"));
  EXPECT_TRUE(cap.containsInfo("skipped"));
}

TEST_F(ServicesTest, StateOutTellsWhatShowedAndNeverAnIdentifier) {
  start({A, B, C});
  ads->showMainMenuAdd();
  ads->showSelectionAdd();
  const nlohmann::json state = nlohmann::json::parse(eng::StateOut::snapshot());
  const nlohmann::json& s = state["ads"];
  EXPECT_EQ(s["present"], true);
  // Comparing parsed values ignores key order and spacing, but the order of the shows still
  // counts.
  EXPECT_EQ(s["shown"], nlohmann::json::parse(R"([{"placement": "showMainMenuAdd", "network": "A"},
                                                   {"placement": "showSelectionAdd", "network": "C"}])"));
  EXPECT_EQ(s["banner"], nlohmann::json::parse(R"({"position": "Top", "loaded": true, "visible": true})"));
  EXPECT_EQ(s["ready"]["B"], true);
  // A is still on screen from the first call, so it is not ready, while B was never asked for an
  // interstitial.
  EXPECT_EQ(s["ready"]["A"], false);
  const std::string text = state.dump();
  for (AdNet net : kAllAdNets) {
    const AdNetworkSetting& n = ads->settings[net];
    for (const std::string* id : {&n.appKey, &n.interstitial, &n.banner, &n.rewarded}) {
      // An empty string is found at position 0 of any text, so an unset identifier would fail the
      // check without having leaked.
      if (id->empty()) continue;
      EXPECT_EQ(text.find(*id), std::string::npos) << *id;
    }
  }
}

TEST_F(ServicesTest, IdentifiersFromTheSettingsNeverReachTheLog) {
  eng::LogCapture cap;
  start({A, B, C, D, E});
  ads->showMainMenuAdd();
  ads->showSuccessAdd();
  ads->ShowRewadedAd();
  run(kRewardedPlay + 0.1);
  std::vector<std::string> ids;
  for (AdNet net : kAllAdNets) {
    const AdNetworkSetting& n = ads->settings[net];
    for (const std::string& id : {n.appKey, n.interstitial, n.banner, n.rewarded}) {
      // Very short values could turn up in an ordinary log line by chance, so they are left out of
      // the search.
      if (id.size() > 4) ids.push_back(id);
    }
  }
  // Without this floor an empty list would let the loops below pass while checking nothing.
  ASSERT_GE(ids.size(), 6u) << "the content file should give every network's identifiers";
  for (const std::string& line : cap.infos())
    for (const std::string& id : ids) EXPECT_EQ(line.find(id), std::string::npos) << line;
}

}  // namespace
