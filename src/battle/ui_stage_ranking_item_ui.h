#pragma once
// UI_StageRanking_ItemUI: one row of the battle ranking list (rank, badge, name, stage, stars).
// Owned by its row object; the list copies the row template and fills each copy.
#include <string>

#include "engine/core/scene_object.h"
#include "levels/battle_stage.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace farshot {

class UI_StageRanking_ItemUI : public eng::Component {
 public:
  eng::Ref<eng::Text> rankText;
  eng::Ref<eng::Text> nameText;
  eng::Ref<eng::Text> stageText;
  eng::Ref<eng::Text> starCountText;
  eng::Ref<eng::Image> badgeImage;  // the stage's badge; hidden without one

  // rank counts from 0 and shows from 1 ("NO.1"). No stage (an empty ladder) leaves the
  // stage name empty.
  void SetStage(const BattleStage::Stage* setStage, const std::string& playerName, int rank, int starCount);
};

}  // namespace farshot
