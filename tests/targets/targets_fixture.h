#pragma once
// One world and a fresh preferences file per test (the audio manager reads its switches
// from the store) on the null audio backend, with an inactive "Templates" root for the copies targets make,
// and the clock stepped in fixed frames.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "kit/audio/olo_audio_manager.h"
#include "levels/levels_fixture.h"

namespace farshot::testing {

class TargetsTest : public StoreWorldTest {
 protected:
  static constexpr double kDt = 0.05;

  void SetUp() override {
    eng::Audio::init(true, [] { return eng::Time::unscaledTime(); });
    Olo_AudioManager::playAudios.clear();
    Olo_AudioManager::hideAudios.clear();
    StoreWorldTest::SetUp();
    templates_ = &world().createObject("Templates");
    templates_->setActive(false);
  }

  void TearDown() override {
    StoreWorldTest::TearDown();
    eng::Audio::shutdown();
  }

  eng::SceneObject& makeTemplate(const std::string& name) { return templates_->createChild(name); }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world().step(kDt);
  }
  // Steps until the game clock has moved `seconds` on (to the frame that reaches it).
  void stepFor(double seconds) {
    const double end = eng::Time::time() + seconds;
    while (eng::Time::time() < end - 1e-9) world().step(kDt);
  }

  eng::SceneObject* templates_ = nullptr;
};

}  // namespace farshot::testing
