#pragma once
// BattleStage: one named tier of the battle ladder, a plain record held by the
// BattleStageManager; its stages run lowest first, each worth a number of net wins.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite_ptr.h"
#include "kit/languages/olo_multi_language.h"

namespace farshot {

class BattleStage {
 public:
  struct Stage {
    int m_stageID = 0;
    int m_id = 0;         // within the tier
    int m_starCount = 0;  // wins to pass the stage; 0 marks an open-ended stage
    eng::SpritePtr m_icon;
    Olo_MultiLanguage m_name;

    int stageID() const { return m_stageID; }
    int id() const { return m_id; }
    int starCount() const { return m_starCount; }
    const eng::SpritePtr& icon() const { return m_icon; }
    std::string name() const { return m_name.ToString(); }
  };

  Olo_MultiLanguage m_name;
  std::vector<Stage> m_stages;

  std::string name() const { return m_name.ToString(); }
  int stageCount() const { return static_cast<int>(m_stages.size()); }
  // Null outside the list.
  const Stage* GetStage(int index) const;
};

}  // namespace farshot
