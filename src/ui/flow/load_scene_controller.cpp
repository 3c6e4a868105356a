#include "ui/flow/load_scene_controller.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/type_registry.h"

namespace farshot {

void LoadSceneController::LoadScene(const std::string& sceneName) {
  loadSceneName = sceneName;
  // A request made from the loading screen itself keeps the scene that sent the player there.
  const std::string& asking = eng::World::current().activeScene().name();
  if (asking != kLoadSceneName) returnSceneName = asking;
  eng::World::current().loadScene(kLoadSceneName);
}

void LoadSceneController::ReturnAfterFailedLoad() {
  std::string back = returnSceneName;
  if (back.empty() || back == kLoadSceneName || back == async->sceneName()) back = kFallbackSceneName;
  async.reset();
  if (back == loadSceneName) {
    eng::log::error("LoadSceneController: scene '", loadSceneName, "' could not be loaded and there is no scene to go back to");
    return;
  }
  if (back == kStartSceneName) {
    const std::string why = "the menu scene '" + loadSceneName + "' could not be loaded; the game cannot start";
    eng::log::error("LoadSceneController: ", why);
    eng::World::current().requestQuit(1, why);
    return;
  }
  // The engine has logged why the scene failed; this says where the player goes.
  eng::log::info("LoadSceneController: scene '", loadSceneName, "' could not be loaded; back to '", back, "'");
  eng::World::current().loadScene(back);
}

void LoadSceneController::onStart() { startSequence(Loading()); }

eng::Sequence LoadSceneController::Loading() {
  // A pause screen may have left the clock stopped; the wait below runs on it.
  eng::Time::timeScale(1);
  if (eng::Slider* s = slider.get()) s->value(0);
  co_await eng::wait(kStartDelay);
  // The world stops this sequence if the controller dies, so `this` is alive here.
  async = eng::World::current().loadSceneAsync(loadSceneName);
}

void LoadSceneController::update() {
  if (async && async->failed()) return ReturnAfterFailedLoad();
  if (async) sliderValue = async->progress();
  eng::Slider* s = slider.get();
  if (!s) return;
  if (sliderValue > s->value())
    s->value(sliderValue);
  else
    s->value(s->value() + kCreepSpeed * eng::Time::deltaTime());  // the slider's maximum stops it
}

FARSHOT_REGISTER(LoadSceneController) {
  eng::registerComponent<LoadSceneController>("LoadSceneController")
      .field("slider", &LoadSceneController::slider)
      .field("sliderValue", &LoadSceneController::sliderValue);
}

}  // namespace farshot
