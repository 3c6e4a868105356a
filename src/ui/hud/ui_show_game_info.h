#pragma once
// UI_ShowGameInfo: a label that shows one number of the running match (bullets or time
// left, score, kills, rewards) wherever a scene places it, on the HUD or a result screen.
// Refreshes when first active and then every frame unless `once` is set. Outside a level
// (no game controller) the label keeps its scene text. With a `countUp` timeline a reward
// counts up from 0 along it and lands on its exact value when the timeline ends.
#include <string>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

namespace eng {
class Text;
}

namespace farshot {

class Olo_TweenRuntime;

class UI_ShowGameInfo : public eng::Component {
 public:
  enum class InfoType {
    Bullet = 0,
    Score = 1,
    BestScore = 2,
    RoundLeft = 3,
    TimeLeft = 4,
    TimeFloatLeft = 5,
    RewardCoin = 6,
    KillInfo = 7,
    RewardExp = 8,
  };

  InfoType infoType = InfoType::Bullet;
  eng::Ref<eng::Text> text;
  bool once = false;
  eng::Ref<Olo_TweenRuntime> countUp;

  void onStart() override { ShowInfo(); }
  void update() override;
  void ShowInfo();

 private:
  void showCount();
  long long countTarget_ = 0;
  bool counting_ = false;
};

}  // namespace farshot
