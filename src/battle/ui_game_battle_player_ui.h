#pragma once
// UI_Game_BattlePlayerUI: one side's panel in a battle (name, round score, a trophy per
// round). Owned by its object under the battle HUD or the battle result panel, which
// fill it; it has no per-frame work. A trophy once coloured stays coloured.
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/color.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace farshot {

class UI_Game_BattlePlayerUI : public eng::Component {
 public:
  // The won-round yellow: 235/255 green, 4/255 blue.
  static constexpr eng::Color kTrophyColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};

  eng::Ref<eng::Image> playerIcon;  // scene data only
  std::vector<eng::Ref<eng::Image>> trophys;  // round order
  eng::Ref<eng::Text> playerNameText;
  eng::Ref<eng::Text> scoreText;

  // Rounds beyond the trophies change nothing.
  void SetRoundWin(int round);
  // Writes the name label (skipped when the panel has none).
  void SetName(const std::string& name);
  void SetScore(int score);
};

}  // namespace farshot
