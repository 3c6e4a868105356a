#pragma once
// LoadSceneController: the loading scene "Load". LoadScene(name) is the one way to change
// scene behind the loading screen: it remembers the target and opens "Load", whose
// controller, when first active, undoes any pause, waits 0.7 s of game time, then loads the
// target asynchronously; the engine switches to it when it is ready. Meanwhile the bar
// follows the real progress and creeps on by half its length per second while that stalls.
// A target that cannot be loaded sends the player back to the scene that asked (or to the
// menu when there is none), with one line, instead of leaving them on the loading screen. A
// menu that cannot be loaded at start-up ends the game with that line: start-up would only
// ask for it again.
#include <memory>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/core/sequence.h"
#include "engine/core/world.h"
#include "engine/ui/slider.h"

namespace farshot {

class LoadSceneController : public eng::Component {
 public:
  static constexpr const char* kStartSceneName = "Init";
  static constexpr const char* kLoadSceneName = "Load";
  static constexpr float kStartDelay = 0.7f;  // game seconds before the load starts
  static constexpr float kCreepSpeed = 0.5f;  // bar lengths per game second

  // The scene the loading scene opens next; keeps the last request.
  static inline std::string loadSceneName = "Level";
  // The scene that made the last request: where a failed load goes back to.
  static inline std::string returnSceneName;
  static constexpr const char* kFallbackSceneName = "Level";
  static void LoadScene(const std::string& sceneName);

  std::shared_ptr<eng::AsyncLoad> async;
  eng::Ref<eng::Slider> slider;
  float sliderValue = 0;

  void onStart() override;
  void update() override;

 private:
  eng::Sequence Loading();
  void ReturnAfterFailedLoad();
};

}  // namespace farshot
