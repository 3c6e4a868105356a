#pragma once
// UI_ShowVideoBounsInfo: the label pair beside a rewarded-video offer: how many videos of
// its kind are left today and what one pays. Refreshed every frame from today's record of
// the player profile; sits on menu and level screens alike.
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

namespace eng {
class Text;
}

namespace farshot {

class UI_ShowVideoBounsInfo : public eng::Component {
 public:
  enum class ShowType { Gold = 0, Diamond = 1, Moves = 2, Energy = 3 };
  static constexpr int kVideosPerDay = 10;

  ShowType showType = ShowType::Diamond;
  eng::Ref<eng::Text> countText;     // videos left today; optional
  eng::Ref<eng::Text> getCountText;  // "X" + the reward of one video

  void update() override;
};

}  // namespace farshot
