// Which network shows at each placement, the reload when none is ready, and what closing
// an interstitial sets off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ad_placements.h"
#include "ads_fixture.h"
#include "engine/core/log.h"

namespace {

using namespace farshot;
using farshot::testing::AdsTest;
using farshot::testing::kLoad;
using farshot::testing::kShow;
constexpr AdNet A = AdNet::A, B = AdNet::B, C = AdNet::C, D = AdNet::D, E = AdNet::E;

struct Requests {
  std::size_t a, c, e, bInit, b;
};

class PlacementTest : public AdsTest {
 protected:
  Requests requests() {
    return {sim(A).interstitialRequests(), sim(C).interstitialRequests(), sim(E).interstitialRequests(),
            sim(B).initializeCount(), sim(B).interstitialRequests()};
  }
  // The reload: C, E and A asked again, B started again, no B interstitial asked.
  bool reloadedSince(const Requests& before) {
    const Requests now = requests();
    return now.c == before.c + 1 && now.e == before.e + 1 && now.a == before.a + 1 &&
           now.bInit == before.bInit + 1 && now.b == before.b;
  }
  bool unchangedSince(const Requests& before) {
    const Requests now = requests();
    return now.c == before.c && now.e == before.e && now.a == before.a && now.bInit == before.bInit;
  }
};

TEST_F(PlacementTest, EachPlacementShowsTheFirstReadyNetworkOfItsOrder) {
  struct Case {
    const char* placement;
    std::set<AdNet> ready;
    std::vector<AdNet> shows;
    bool reloads;
  } cases[] = {
      {"showMainMenuAdd", {C}, {C}, false},
      {"showMainMenuAdd", {A, C}, {A}, false},
      {"showMainMenuAdd", {D, E}, {D}, false},
      {"showMainMenuAdd", {}, {}, true},
      {"showSelectionAdd", {A, B, C, D, E}, {C}, false},
      {"showSelectionAdd", {B, D}, {D}, false},
      {"showSelectionAdd", {B}, {B}, false},
      {"showStoreSceneAdd", {B, C}, {B}, false},
      {"showStoreSceneAdd", {A, B, C, D, E}, {A}, false},
      {"showGameplayAdd", {B, E}, {E}, false},
      {"showGameplayAdd", {}, {}, true},
      {"showPauseAdd", {A, B, C, D, E}, {D}, false},
      {"showPauseAdd", {A, C}, {A}, false},
      {"showPauseAdd", {C}, {C}, false},
      {"showFailAdd", {D, E}, {D}, false},
      {"showFailAdd", {C}, {C}, false},
      {"showFailAdd", {A, B}, {B}, false},
      {"showMidScene1Add", {A, B}, {A}, false},
      {"showMidScene1Add", {A, B, C, D, E}, {E}, false},
      {"showMidScene2Add", {C, D}, {D}, false},
      {"showMidScene2Add", {}, {}, true},
      // One of B, D, A, E, then C on its own; the reload follows whenever C had none.
      {"showSuccessAdd", {B, C}, {B, C}, false},
      {"showSuccessAdd", {A, B, C, D, E}, {B, C}, false},
      {"showSuccessAdd", {A, E}, {A}, true},
      {"showSuccessAdd", {C}, {C}, false},
      {"showSuccessAdd", {}, {}, true},
      // C first; then D, A, E, B; the reload only when nothing showed.
      {"showFinalAdd", {C, D}, {C}, false},
      {"showFinalAdd", {A, B}, {A}, false},
      {"showFinalAdd", {B}, {B}, false},
      {"showFinalAdd", {}, {}, true},
  };
  for (const Case& c : cases) {
    std::string ready;
    for (AdNet n : c.ready) ready += adNetName(n);
    SCOPED_TRACE(std::string(c.placement) + " with ready {" + ready + "}");
    {
      eng::World fresh;  // one world per case: the layer starts once per run
      eng::Time::reset();
      eng::SceneObject& o = fresh.createObject("AdvertisingScript");
      ads = &o.addComponent<AdvertisingScript>();
      for (AdNet net : kAllAdNets) {
        ads->settings[net].simulation.loadDelay = kLoad;
        ads->settings[net].simulation.failLoads = !c.ready.count(net);
      }
      for (int i = 0; i < 40; ++i) fresh.step(1.0 / 60);
      for (AdNet net : kAllAdNets) ASSERT_EQ(ads->isReady(net), c.ready.count(net) == 1) << adNetName(net);

      const Requests before = requests();
      ASSERT_TRUE(ads->showPlacement(c.placement));
      EXPECT_EQ(shownNetworks(), c.shows);
      if (c.reloads) {
        EXPECT_TRUE(reloadedSince(before));
      } else {
        EXPECT_TRUE(unchangedSince(before));
      }
      // Networks that were not shown keep their ads.
      for (AdNet net : c.ready) {
        const bool shown = std::find(c.shows.begin(), c.shows.end(), net) != c.shows.end();
        EXPECT_EQ(ads->isReady(net), !shown) << adNetName(net);
      }
    }
  }
}

TEST_F(PlacementTest, EveryPlacementTheScreensNameExists) {
  for (const char* name :
       {"showMainMenuAdd", "showSelectionAdd", "showStoreSceneAdd", "showGameplayAdd", "showPauseAdd",
        "showSuccessAdd", "showFailAdd", "showMidScene1Add", "showMidScene2Add", "showFinalAdd"})
    EXPECT_NE(findAdPlacement(name), nullptr) << name;
  start({});
  EXPECT_FALSE(ads->showPlacement("showMenuAdd"));
  EXPECT_EQ(findAdPlacement("showMenuAdd"), nullptr);
}

TEST_F(PlacementTest, NothingReadyShowsNothingAtOnceAndTheReloadFillsAllButB) {
  start({});
  eng::LogCapture cap;
  const Requests before = requests();
  ads->showMainMenuAdd();  // returns having decided: nothing to wait for
  EXPECT_TRUE(ads->shown().empty());
  EXPECT_TRUE(reloadedSince(before));
  EXPECT_TRUE(cap.containsInfo("showMainMenuAdd: reloading"));
  EXPECT_TRUE(cap.errors().empty());

  // The networks can fill now: the reload's requests arrive, except B's, never made.
  for (AdNet net : kAllAdNets) sim(net).settings().failLoads = false;
  run(kLoad + 0.1);
  EXPECT_TRUE(ads->isReady(A));
  EXPECT_TRUE(ads->isReady(C));
  EXPECT_TRUE(ads->isReady(E));
  EXPECT_FALSE(ads->isReady(B));
  EXPECT_FALSE(ads->isReady(D));  // D refills itself only after a show

  ads->showMainMenuAdd();
  EXPECT_EQ(shownNetworks(), (std::vector<AdNet>{A}));
}

TEST_F(PlacementTest, ClosingBRequestsTheNextAtOnceClosingADoesNot) {
  start({A, B});
  ads->showStoreSceneAdd();  // A, E, D, B, C
  ASSERT_EQ(shownNetworks(), (std::vector<AdNet>{A}));
  EXPECT_FALSE(ads->isLoaded);
  const std::size_t aRequests = sim(A).interstitialRequests();
  run(kShow + 0.1);
  EXPECT_TRUE(ads->didClose);
  EXPECT_FALSE(sim(A).interstitialShowing());
  run(kLoad + 0.1);
  EXPECT_EQ(sim(A).interstitialRequests(), aRequests);
  EXPECT_FALSE(ads->isReady(A));

  ads->showFailAdd();  // B, D, A, E, C
  ASSERT_EQ(shownNetworks(), (std::vector<AdNet>{A, B}));
  const std::size_t bRequests = sim(B).interstitialRequests();
  run(kShow - 0.1);
  EXPECT_EQ(sim(B).interstitialRequests(), bRequests);  // still on screen
  run(0.2);
  EXPECT_EQ(sim(B).interstitialRequests(), bRequests + 1);
  run(kLoad + 0.1);
  EXPECT_TRUE(ads->isReady(B));
}

TEST_F(PlacementTest, ANetworkAAdShownBeforeAReloadIsFollowedByTheNextOne) {
  // showSuccessAdd shows A and, with C empty, reloads while A is on screen: the new A
  // interstitial loads once the shown one has closed.
  start({A});
  ads->showSuccessAdd();
  ASSERT_EQ(shownNetworks(), (std::vector<AdNet>{A}));
  run(kShow + kLoad + 0.2);
  EXPECT_TRUE(ads->isLoaded);
  ads->showMainMenuAdd();
  EXPECT_EQ(shownNetworks(), (std::vector<AdNet>{A, A}));
}

TEST_F(PlacementTest, AReadyNetworkAAdSurvivesAReload) {
  start({A, B});
  ads->showSuccessAdd();  // B shows; C has none: reload, which must keep A's loaded ad
  ASSERT_EQ(shownNetworks(), (std::vector<AdNet>{B}));
  EXPECT_TRUE(ads->isLoaded);
  EXPECT_TRUE(sim(A).isInterstitialReady());
  ads->showMainMenuAdd();
  EXPECT_EQ(shownNetworks(), (std::vector<AdNet>{B, A}));
}

TEST_F(PlacementTest, PlacementsBeforeTheNetworksStartShowNothingAndDoNotCrash) {
  create({A, B, C, D, E});  // created, first frame not run yet
  eng::LogCapture cap;
  for (const AdPlacement& p : adPlacements()) EXPECT_TRUE(ads->showPlacement(p.name));
  ads->Hidebanner();
  EXPECT_FALSE(ads->ShowRewadedAd());
  EXPECT_TRUE(ads->shown().empty());
  EXPECT_TRUE(cap.errors().empty());
}

TEST_F(PlacementTest, ASecondLayerStartsNothing) {
  start({B});
  const std::size_t bInit = sim(B).initializeCount();
  AdvertisingScript& copy = world.createObject("AdvertisingScript").addComponent<AdvertisingScript>();
  EXPECT_EQ(AdvertisingScript::Instance(), ads);
  run(0.1);
  EXPECT_EQ(sim(B).initializeCount(), bInit);
  (void)copy;  // destroyed with its object at the end of the frame
  EXPECT_EQ(world.activeScene().find("AdvertisingScript"), nullptr);
}

}  // namespace
