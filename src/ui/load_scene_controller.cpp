#include "ui/load_scene_controller.h"

#include "engine/core/time.h"
#include "engine/scene/type_registry.h"

namespace farshot {

void LoadSceneController::LoadScene(const std::string& sceneName) {
  loadSceneName = sceneName;
  eng::World::current().loadScene(kLoadSceneName);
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
