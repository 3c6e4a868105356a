#pragma once
// UI_LevelCompleteUI: the level-complete screen of a level scene (stars, score, Main /
// Restart / Next). A singleton panel that is active when the scene loads, registers
// itself, hides itself on its first frame and is shown by UI_GamingUIManager. Its Main and
// Restart actions are shared with the lose and pause screens. Rewards are granted by the
// game controller; this screen only shows them.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/render/sprite_ptr.h"
#include "kit/audio/olo_audio_setting.h"
#include "kit/olo_component_singleton_object.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace farshot {

class GUI_Button;

class UI_LevelCompleteUI : public Olo_ComponentSingletonObject<UI_LevelCompleteUI> {
 public:
  static constexpr const char* kMenuScene = "Level";

  eng::Ref<eng::Text> scoreText;
  eng::Ref<eng::Image> starLevelImage;
  eng::Ref<GUI_Button> mainButton;
  eng::Ref<GUI_Button> restartButton;
  eng::Ref<GUI_Button> nextButton;
  eng::Ref<eng::SceneObject> gameLevelUI;
  eng::Ref<eng::SceneObject> battleUI;
  std::vector<eng::SpritePtr> starLevelIcon;  // index k: k + 1 stars
  // One picture per star, full or empty by the stars won; each pops in on its own timeline
  // (the timelines are staggered in the scene data, so the stars come one by one).
  std::vector<eng::Ref<eng::Image>> starImages;
  eng::SpritePtr starFull;
  eng::SpritePtr starEmpty;
  Olo_AudioSetting completeAudio;

  void onStart() override;
  void Show() override;
  // Stars won on the screen as shown (the battle result shows none).
  int starsShown() const { return starsShown_; }

  // The exits, shared with the lose and pause screens (which may run without this screen
  // in their scene); each loads its scene at the end of the frame.
  static void MainAction();
  static void RestartAction();
  void mainButton_OnClick(eng::SceneObject*) { MainAction(); }
  void restartButton_OnClick(eng::SceneObject*) { RestartAction(); }
  // After the last level there is nothing to go to: back to the menu instead.
  void nextButton_OnClick(eng::SceneObject* go);

  // Loads `name` directly (no loading screen) and says so in the log.
  static void loadScene(const std::string& name);

 private:
  void showStars(int won);
  int starsShown_ = 0;
};

}  // namespace farshot
