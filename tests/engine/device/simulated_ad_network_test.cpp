/*
 * Steps a simulated ad network through loading, showing and closing, and compares the events it
 * raises with the expected order. Nothing happens in the background: a test advances Time and
 * calls poll, and delays and show lengths run out on the unscaled clock. Interstitials and
 * rewarded videos are used up by being shown, while banners live until they are destroyed. The
 * fixture resets Time around each test and collects the events in one list, so listen has to be
 * called before the first load.
 */
#include "engine/device/simulated_ad_network.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace {

using eng::AdShowResult;
using eng::SimulatedAdNetwork;
using eng::SimulatedAdSettings;
using eng::Time;

// Drives the unscaled clock the way frames do and polls after each step.
class SimulatedAdNetworkTest : public ::testing::Test {
 protected:
  void SetUp() override { Time::reset(); }
  void TearDown() override { Time::reset(); }

  void run(SimulatedAdNetwork& n, double seconds, double frame = 0.05) {
    // The small slack absorbs the rounding error that builds up in t and could add an extra frame.
    // A run of 0.2 s is four frames of 0.05 s. The clock moves before the poll, so each poll sees
    // the new time.
    for (double t = 0; t < seconds - 1e-9; t += frame) {
      Time::advance(frame);
      n.poll();
    }
  }

  // Records every event of the network, in order.
  void listen(SimulatedAdNetwork& n) {
    // Failed rewarded videos and banner events are not recorded here. The handlers write to the
    // fixture, which outlives the networks created inside the tests.
    n.interstitialLoaded.add([this] { events.push_back("loaded"); });
    n.interstitialFailedToLoad.add([this](const std::string&) { events.push_back("failed"); });
    n.interstitialOpened.add([this] { events.push_back("opened"); });
    n.interstitialClosed.add([this] { events.push_back("closed"); });
    n.rewardedLoaded.add([this] { events.push_back("v.loaded"); });
    n.rewardedOpened.add([this] { events.push_back("v.opened"); });
    n.rewarded.add(
        [this](const eng::AdReward& r) { events.push_back("v.rewarded " + std::to_string(r.amount)); });
    n.rewardedClosed.add([this] { events.push_back("v.closed"); });
  }

  std::vector<std::string> events;
};

TEST_F(SimulatedAdNetworkTest, InterstitialLoadsAfterItsDelayShowsAndCloses) {
  SimulatedAdNetwork n("X", SimulatedAdSettings{.loadDelay = 1.0, .showSeconds = 2.0});
  listen(n);
  n.loadInterstitial("unit");
  // 0.9 s falls short of the 1 s load delay; the further 0.2 s below brings it to 1.1 s.
  run(n, 0.9);
  EXPECT_FALSE(n.isInterstitialReady());
  EXPECT_FALSE(n.showInterstitial());  // nothing ready: nothing shown
  run(n, 0.2);
  EXPECT_TRUE(n.isInterstitialReady());

  // Starts at a value the test does not expect, so Finished can only have come from the callback.
  AdShowResult result = AdShowResult::Failed;
  int doneCalls = 0;
  ASSERT_TRUE(n.showInterstitial([&](AdShowResult r) {
    result = r;
    ++doneCalls;
  }));
  EXPECT_EQ(events.back(), "opened");  // inside the show call
  // Showing uses up the loaded ad at once, not when it closes.
  EXPECT_FALSE(n.isInterstitialReady());
  run(n, 1.9);
  EXPECT_TRUE(n.interstitialShowing());
  run(n, 0.2);
  EXPECT_FALSE(n.interstitialShowing());
  EXPECT_EQ(doneCalls, 1);
  EXPECT_EQ(result, AdShowResult::Finished);
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opened", "closed"}));
  EXPECT_EQ(n.interstitialShows(), 1u);
}

TEST_F(SimulatedAdNetworkTest, RequestsWhileBusyKeepTheAdInHandOrWaitForTheClose) {
  SimulatedAdNetwork n("X", SimulatedAdSettings{.loadDelay = 0.5, .showSeconds = 1.0});
  listen(n);
  n.loadInterstitial("unit");
  run(n, 0.25);
  n.loadInterstitial("unit");  // loading: the first request stands, not restarted
  // 0.25 + 0.3 = 0.55 s passes the delay of 0.5 s counted from the first request. A restarted load
  // would not be ready before 0.75 s.
  run(n, 0.3);
  EXPECT_TRUE(n.isInterstitialReady());
  n.loadInterstitial("unit");  // ready: kept
  EXPECT_TRUE(n.isInterstitialReady());
  ASSERT_TRUE(n.showInterstitial());
  n.loadInterstitial("unit");  // on screen: the next one loads once it closes
  // The ad closes after 1 s and only then does the waiting request start its own 0.5 s, so nothing
  // is ready yet at 1.05 s.
  run(n, 1.05);
  EXPECT_FALSE(n.isInterstitialReady());
  run(n, 0.5);
  EXPECT_TRUE(n.isInterstitialReady());
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opened", "closed", "loaded"}));
}

TEST_F(SimulatedAdNetworkTest, FailingLoadsReportAndCanBeRetried) {
  SimulatedAdNetwork n("X", SimulatedAdSettings{.loadDelay = 0.5, .failLoads = true});
  listen(n);
  n.loadInterstitial("unit");
  n.loadRewardedVideo("unit");
  const eng::BannerId banner = n.createBanner("unit", eng::BannerPosition::Top);
  int bannerFailures = 0;
  // Adding the handler after createBanner is early enough, because the failure is reported from a
  // later poll.
  n.bannerFailedToLoad.add([&](eng::BannerId, const std::string&) { ++bannerFailures; });
  run(n, 0.6);
  EXPECT_FALSE(n.isInterstitialReady());
  EXPECT_FALSE(n.isRewardedVideoReady());
  EXPECT_FALSE(n.banner(banner)->loaded);
  EXPECT_FALSE(n.banner(banner)->visible);
  EXPECT_EQ(bannerFailures, 1);
  // The rewarded video failed too, but listen does not subscribe to that event.
  EXPECT_EQ(events, (std::vector<std::string>{"failed"}));

  // Changing the setting on the live network is enough for the next request to succeed.
  n.settings().failLoads = false;
  n.loadInterstitial("unit");
  run(n, 0.6);
  EXPECT_TRUE(n.isInterstitialReady());
}

TEST_F(SimulatedAdNetworkTest, LoadsRunOnTheUnscaledClockWhileTheGameIsPaused) {
  SimulatedAdNetwork n("X", SimulatedAdSettings{.loadDelay = 1.0});
  Time::timeScale(0);
  n.loadInterstitial("unit");
  run(n, 1.1);
  EXPECT_TRUE(n.isInterstitialReady());
  // Game time has stood still at scale 0 while the load finished.
  EXPECT_EQ(Time::time(), 0.0);
}

TEST_F(SimulatedAdNetworkTest, AutoLoadingServiceRefillsAfterStartAndEachShow) {
  SimulatedAdNetwork n("X", SimulatedAdSettings{.loadDelay = 0.5, .showSeconds = 0.5, .autoLoad = true});
  // Starts the first load by itself; the test never calls loadInterstitial.
  n.initialize("key");
  run(n, 0.6);
  ASSERT_TRUE(n.isInterstitialReady());
  AdShowResult result = AdShowResult::Failed;
  ASSERT_TRUE(n.showInterstitial([&](AdShowResult r) { result = r; }));
  n.closeShowing();  // the player closes it early
  // The callback has already run when closeShowing returns, with no poll in between, and an early
  // close counts as Skipped and not Finished.
  EXPECT_EQ(result, AdShowResult::Skipped);
  run(n, 0.6);
  EXPECT_TRUE(n.isInterstitialReady());
  // Counts explicit requests only, so the two automatic loads leave it at zero.
  EXPECT_EQ(n.interstitialRequests(), 0u);  // nobody asked: the service did it
}

TEST_F(SimulatedAdNetworkTest, RewardedVideoRewardsOnlyWhenWatchedToTheEnd) {
  struct Case {
    const char* what;
    bool skipRewarded;
    bool closeEarly;
    std::vector<std::string> expected;
  } cases[] = {
      {"watched", false, false, {"v.loaded", "v.opened", "v.rewarded 3", "v.closed"}},
      {"player skips (setting)", true, false, {"v.loaded", "v.opened", "v.closed"}},
      {"player closes it early", false, true, {"v.loaded", "v.opened", "v.closed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    events.clear();
    // The network is new for each row, but the clock and the event list are shared and have to be
    // cleared by hand.
    Time::reset();
    SimulatedAdNetwork n(
        "X",
        SimulatedAdSettings{
            .loadDelay = 0.2, .rewardedSeconds = 3.0, .skipRewarded = c.skipRewarded, .rewardAmount = 3});
    listen(n);
    EXPECT_FALSE(n.showRewardedVideo());
    n.loadRewardedVideo("unit");
    run(n, 0.25);
    ASSERT_TRUE(n.showRewardedVideo());
    run(n, 1.0);
    // The two are loaded and opened; 1 s of the 3 s video has played.
    EXPECT_EQ(events.size(), 2u);  // still playing: no reward yet
    if (c.closeEarly) n.closeShowing();
    // Runs to 3.5 s after the start, past the full length even for the row closed early, so a
    // reward arriving late would show up.
    run(n, 2.5);
    EXPECT_EQ(events, c.expected);
    EXPECT_FALSE(n.isRewardedVideoReady());
  }
}

TEST_F(SimulatedAdNetworkTest, BannersShowWhenLoadedUnlessHiddenAndGoWhenDestroyed) {
  SimulatedAdNetwork n("X", SimulatedAdSettings{.loadDelay = 0.5});
  const eng::BannerId top = n.createBanner("unit", eng::BannerPosition::Top);
  const eng::BannerId bottom = n.createBanner("unit", eng::BannerPosition::Bottom);
  EXPECT_NE(top, bottom);
  // The hide is remembered through the load: the banner becomes loaded but stays invisible until
  // showBanner.
  n.hideBanner(bottom);  // hidden while still loading
  EXPECT_FALSE(n.banner(top)->visible);
  run(n, 0.6);
  EXPECT_TRUE(n.banner(top)->loaded);
  EXPECT_TRUE(n.banner(top)->visible);
  EXPECT_EQ(n.banner(top)->position, eng::BannerPosition::Top);
  EXPECT_TRUE(n.banner(bottom)->loaded);
  EXPECT_FALSE(n.banner(bottom)->visible);
  n.showBanner(bottom);
  EXPECT_TRUE(n.banner(bottom)->visible);
  n.destroyBanner(top);
  // A destroyed id no longer resolves, so a lookup has to be checked for null before use.
  EXPECT_EQ(n.banner(top), nullptr);
  EXPECT_EQ(n.liveBannerCount(), 1u);
  n.hideBanner(top);  // a destroyed banner is ignored
  EXPECT_EQ(n.banner(eng::kNoBanner), nullptr);
}

TEST_F(SimulatedAdNetworkTest, IdentifiersNeverReachTheLog) {
  eng::LogCapture cap;
  const std::string secret = "ca-app-pub-0000000000000000~1111111111";
  SimulatedAdNetwork n("X", SimulatedAdSettings{.loadDelay = 0.1});
  n.initialize(secret);
  n.loadInterstitial(secret);
  n.loadRewardedVideo(secret);
  n.createBanner(secret, eng::BannerPosition::Top);
  // Lets the loads finish, so lines logged on completion are searched as well as those from the
  // requests.
  run(n, 0.2);
  // Without any captured line the loop below would pass without checking anything.
  ASSERT_FALSE(cap.infos().empty());
  // Searches for a fragment and not the whole id, so a partly printed id is caught too.
  for (const std::string& line : cap.infos()) EXPECT_EQ(line.find("1111"), std::string::npos) << line;
  // The mask gives away the length alone: 11 + 16 + 1 + 10 = 38 characters.
  EXPECT_EQ(eng::maskedId(secret), "<38-char id>");
  EXPECT_EQ(eng::maskedId(""), "<no id>");
}

}  // namespace
