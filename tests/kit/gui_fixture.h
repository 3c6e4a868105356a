#pragma once
// The UI test world (1920 x 1080, one canvas unit per pixel) with the kit's real UI
// target finders installed, a silent audio backend and helpers for kit widgets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_fixture.h"
#include "kit/audio/olo_audio_manager.h"
#include "kit/tweens/olo_ui_targets.h"

namespace kittest {

class GuiFixture : public uitest::UiFixture {
 protected:
  GuiFixture() {
    farshot::Olo_UITargets::install();
    eng::Audio::init(true, [] { return eng::Time::unscaledTime(); });
    farshot::Olo_AudioManager::playAudios.clear();
    farshot::Olo_AudioManager::hideAudios.clear();
  }
  ~GuiFixture() override { eng::Audio::shutdown(); }

  // A UI object at a pixel rectangle from the canvas's bottom-left, built inactive so a
  // test can set fields before its components' creation hooks run.
  eng::SceneObject& box(eng::SceneObject& parent, const std::string& name, float x, float y, float w,
                        float h) {
    eng::SceneObject& o = ui(parent, name, {{0, 0}, {0, 0}, {0, 0}, {x, y}, {w, h}});
    o.setActive(false);
    return o;
  }

  static eng::AudioClipPtr clip(const char* path, double seconds = 0.5) {
    eng::AudioStreamInfo info{1, 1000, static_cast<std::uint64_t>(seconds * 1000), true};
    return std::make_shared<const eng::AudioClip>(path, info, std::vector<std::uint8_t>{});
  }

  // A tap on the object as the "click" script step sends it.
  static void tap(eng::SceneObject& o) { eng::EventSystem::tap(o, rt(o).pixelRect().center()); }

  eng::SceneObject& canvas = makeCanvas();
};

}  // namespace kittest
