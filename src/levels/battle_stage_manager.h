#pragma once
// BattleStageManager: the battle ladder, tiers lowest first, as a component of the battle
// menu and the ranking screen. It answers which stage a battle win count falls in.
#include <vector>

#include "engine/core/scene_object.h"
#include "levels/battle_stage.h"

namespace farshot {

class BattleStageManager : public eng::Component {
 public:
  std::vector<BattleStage> m_battleStages;

  // The stage winCount (negative reads as 0) falls in, stages taken in ladder order, each
  // covering m_starCount consecutive win counts; the ladder's last stage also takes every
  // higher count. startCount = the position inside the stage, from 1. Null, with
  // startCount unchanged, for a ladder without stages: callers must test the answer.
  const BattleStage::Stage* GetStage(int winCount, int& startCount) const;
};

}  // namespace farshot
