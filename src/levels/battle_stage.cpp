/*
 * Gives bounds-checked access to the stages of a tier and registers the tier and stage records
 * under the field names that scene data uses.
 */
#include "levels/battle_stage.h"

#include "engine/scene/type_registry.h"

namespace farshot {

// The pointer aims into m_stages, so adding or removing stages can leave it dangling.
const BattleStage::Stage* BattleStage::GetStage(int index) const {
  if (index < 0 || index >= stageCount()) return nullptr;
  return &m_stages[static_cast<std::size_t>(index)];
}

FARSHOT_REGISTER(BattleStage) {
  eng::registerRecord<BattleStage::Stage>("BattleStage.Stage")
      .field("m_stageID", &BattleStage::Stage::m_stageID)
      .field("m_id", &BattleStage::Stage::m_id)
      .field("m_starCount", &BattleStage::Stage::m_starCount)
      .field("m_icon", &BattleStage::Stage::m_icon)
      .field("m_name", &BattleStage::Stage::m_name);
  eng::registerRecord<BattleStage>("BattleStage")
      .field("m_name", &BattleStage::m_name)
      .field("m_stages", &BattleStage::m_stages);
}

}  // namespace farshot
