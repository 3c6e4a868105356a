#pragma once
// UI_StageRankingUI: the battle menu's ranking list. On its first frame it fills itself
// with fifty placeholder entries (TestPlayer:1 with 60 wins down to TestPlayer:50 with
// 11). Rows are copies of the itemUI template under itemRoot, grown on demand and never
// removed; rows beyond the entries shown are deactivated. Owned by its object in the menu.
#include <string>
#include <vector>

#include "engine/core/scene_object.h"

namespace farshot {

class BattleStageManager;
class UI_StageRanking_ItemUI;

class UI_StageRankingUI : public eng::Component {
 public:
  struct RankingData {
    std::string playerName;
    int rank = 0;
    int score = 0;  // the entry's battle win count
  };
  static constexpr int kPlaceholderCount = 50;

  eng::Ref<BattleStageManager> battleStageManager;
  eng::Ref<UI_StageRanking_ItemUI> itemUI;  // the row template (not one of itemUIs)
  eng::Ref<eng::Transform> itemRoot;
  std::vector<eng::Ref<UI_StageRanking_ItemUI>> itemUIs;

  // The position in the list, not an entry's rank, is the rank shown.
  void ShowRanking(const std::vector<RankingData>& rankingDatas);
  static std::vector<RankingData> PlaceholderRanking();

  void onStart() override;
};

}  // namespace farshot
