#include "levels/battle_stage_manager.h"

#include <algorithm>

#include "engine/scene/type_registry.h"

namespace farshot {

const BattleStage::Stage* BattleStageManager::GetStage(int winCount, int& startCount) const {
  // The catch-all is the ladder's last stage even when empty tiers follow it, so a high
  // win count never falls off the top.
  const BattleStage::Stage* last = nullptr;
  for (const BattleStage& tier : m_battleStages)
    if (!tier.m_stages.empty()) last = &tier.m_stages.back();
  if (!last) return nullptr;

  const long long w = std::max(0, winCount);
  long long s = 0;
  for (const BattleStage& tier : m_battleStages) {
    for (const BattleStage::Stage& stage : tier.m_stages) {
      if ((s <= w && w < s + stage.m_starCount) || &stage == last) {
        startCount = static_cast<int>(w - s + 1);
        return &stage;
      }
      s += stage.m_starCount;
    }
  }
  return nullptr;
}

FARSHOT_REGISTER(BattleStageManager) {
  eng::registerComponent<BattleStageManager>("BattleStageManager")
      .field("m_battleStages", &BattleStageManager::m_battleStages);
}

}  // namespace farshot
