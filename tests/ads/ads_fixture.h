#pragma once
// A world with the advertising layer on one object, started with a chosen set of networks
// able to fill (the others fail every load). Loads take kLoad seconds of unscaled time;
// ready() steps frames until every first request has finished.
#include <gtest/gtest.h>

#include <set>

#include "ads/advertising_script.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/device/simulated_ad_network.h"
#include "engine/store/prefs_store.h"

namespace farshot::testing {

inline constexpr double kFrame = 1.0 / 60;
inline constexpr double kLoad = 0.5;
inline constexpr double kShow = 1.0;
inline constexpr double kRewardedPlay = 2.0;

class AdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Time::reset();
    eng::PrefsStore::instance().open(":memory:");
  }
  void TearDown() override {
    eng::Time::reset();
    eng::PrefsStore::instance().close();
  }

  // Creates the layer (its settings come from the content file) and overrides the
  // simulation; nothing has started until the first frame.
  AdvertisingScript& create(const std::set<AdNet>& filling) {
    ads = &world.createObject("AdvertisingScript").addComponent<AdvertisingScript>();
    for (AdNet net : kAllAdNets) {
      eng::SimulatedAdSettings& s = ads->settings[net].simulation;
      s.loadDelay = kLoad;
      s.showSeconds = kShow;
      s.rewardedSeconds = kRewardedPlay;
      s.failLoads = !filling.count(net);
    }
    return *ads;
  }
  // Created, started, and every first load finished.
  AdvertisingScript& start(const std::set<AdNet>& filling) {
    create(filling);
    run(kLoad + 0.1);
    return *ads;
  }

  void run(double seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) world.step(kFrame);
  }

  eng::SimulatedAdNetwork& sim(AdNet net) {
    auto* n = dynamic_cast<eng::SimulatedAdNetwork*>(ads->network(net));
    EXPECT_NE(n, nullptr) << "network " << adNetName(net) << " not started";
    return *n;
  }

  std::vector<AdNet> shownNetworks() const {
    std::vector<AdNet> out;
    for (const AdvertisingScript::Shown& s : ads->shown()) out.push_back(s.network);
    return out;
  }

  eng::World world;
  AdvertisingScript* ads = nullptr;
};

}  // namespace farshot::testing
