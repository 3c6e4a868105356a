#pragma once
// Pieces shared by the battle screen tests: labels and images built in code, a battle
// ladder from star counts, and the reachability answer the menu screen sees.
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "levels/battle_stage_manager.h"

namespace farshot::battletest {

inline eng::Text& label(eng::SceneObject& parent, const std::string& name) {
  return parent.createChild(name).addComponent<eng::Text>();
}

inline eng::Image& image(eng::SceneObject& parent, const std::string& name) {
  return parent.createChild(name).addComponent<eng::Image>();
}

// One tier whose stages have these star counts, named "Stage<i>".
inline BattleStage ladderTier(const std::vector<int>& stars) {
  BattleStage tier;
  for (std::size_t i = 0; i < stars.size(); ++i) {
    BattleStage::Stage stage;
    stage.m_id = static_cast<int>(i);
    stage.m_starCount = stars[i];
    stage.m_name = Olo_MultiLanguage({Olo_Language(eng::SystemLanguage::English, "Stage" + std::to_string(i), 0)});
    tier.m_stages.push_back(stage);
  }
  return tier;
}

inline bool gNetworkUp = true;
inline bool fakeNetwork() { return gNetworkUp; }

}  // namespace farshot::battletest
