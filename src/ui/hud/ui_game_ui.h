#pragma once
// UI_GameUI: the level scene's in-game HUD (wind, score bar with its stars, hit feedback,
// alert banner, pause and booster buttons). One per level scene, registered as the
// singleton on creation; it reads the match from the GameController and changes it only
// through the booster and pause buttons. Subscribes to the controller when first active
// and never unsubscribes: both end with the level scene.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/handle.h"
#include "kit/olo_component_singleton_object.h"

namespace eng {
class Slider;
class Text;
}  // namespace eng

namespace farshot {

struct FireData;
class GUI_Button;
class Olo_TweenRuntime;

class UI_GameUI : public Olo_ComponentSingletonObject<UI_GameUI> {
 public:
  // Height of the stars above the score bar, canvas units.
  static constexpr float kStarHeight = 40;

  eng::Ref<eng::SceneObject> windUI;
  eng::Ref<eng::SceneObject> gameLevelUI;
  eng::Ref<eng::SceneObject> bulletUI;
  eng::Ref<eng::SceneObject> timeRaceUI;
  eng::Ref<eng::SceneObject> killUI;
  eng::Ref<eng::SceneObject> scoreUI;
  eng::Ref<eng::SceneObject> battleUI;
  eng::Ref<eng::SceneObject> scoreHUDUI;
  eng::Ref<eng::SceneObject> alertUI;
  eng::Ref<eng::SceneObject> arrowIcon;
  eng::Ref<eng::Text> windText;
  eng::Ref<eng::Text> scoreText;
  eng::Ref<eng::Text> hitScoreText;
  eng::Ref<eng::Slider> scoreSlider;
  std::vector<eng::Ref<Olo_TweenRuntime>> stars;
  eng::Ref<GUI_Button> pauseButton;
  eng::Ref<GUI_Button> clearWindButton;
  eng::Ref<GUI_Button> maxZoomButton;
  eng::Ref<GUI_Button> scoreBounsButton;
  float maxScore = 0;  // three-star score; set when first active in bullet-limited levels

  // Star i's tween has played: the score reached star i + 1's value.
  bool starReached(std::size_t i) const { return i < starReached_.size() && starReached_[i]; }

  // The battle panel may sit on a canvas of its own: it hides and shows with the HUD.
  void Show() override;
  void Hide() override;

  void onCreate() override { SetInstance(this); }
  void onStart() override;
  void update() override;

  void OnWindUpdate(glm::vec3 dir, float inten);
  void OnFired(FireData* data);
  void OnAlert();
  void pauseButton_OnClick(eng::SceneObject* go);
  void GameBooster_OnClick(eng::SceneObject* go);

 private:
  void placeStars();
  void playReachedStars(int score);

  std::vector<bool> starReached_;
};

}  // namespace farshot
