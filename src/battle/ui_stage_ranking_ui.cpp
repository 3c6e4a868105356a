/*
 * Turns a list of entries into rows: each entry's score is looked up in the stage ladder, and the
 * stage and star count found go to the row at the same position. New rows are added to itemUIs, so
 * the next call fills them again before it makes more.
 */
#include "battle/ui_stage_ranking_ui.h"

#include <algorithm>

#include "battle/ui_stage_ranking_item_ui.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/type_registry.h"
#include "levels/battle_stage_manager.h"

namespace farshot {

std::vector<UI_StageRankingUI::RankingData> UI_StageRankingUI::PlaceholderRanking() {
  std::vector<RankingData> list;
  // The scores fall as i grows, which matters because ShowRanking keeps the order it is given and
  // does not sort.
  for (int i = 0; i < kPlaceholderCount; ++i) list.push_back({"TestPlayer:" + std::to_string(i + 1), i, 60 - i});
  return list;
}

void UI_StageRankingUI::onStart() { ShowRanking(PlaceholderRanking()); }

void UI_StageRankingUI::ShowRanking(const std::vector<RankingData>& rankingDatas) {
  const int entries = static_cast<int>(rankingDatas.size());
  // The longer of the two counts, so that rows left from a longer list are reached too: 3 entries
  // and 5 rows give n = 5, and rows 3 and 4 are hidden.
  const int n = std::max(entries, static_cast<int>(itemUIs.size()));
  if (n < 1) return;
  const BattleStageManager* ladder = battleStageManager.get();
  bool reported = false;
  for (int i = 0; i < n; ++i) {
    if (i >= static_cast<int>(itemUIs.size())) {
      const UI_StageRanking_ItemUI* original = itemUI.get();
      if (!original) {
        // A row is missing only while i < entries, so the count is positive: 50 entries with 10
        // rows report 40.
        eng::log::error("UI_StageRankingUI '", sceneObject().name(), "': no row template; ", entries - i,
                        " ranking entries are not shown");
        return;
      }
      eng::SceneObject* copy = eng::World::current().instantiate(original->sceneObject(), itemRoot.get());
      UI_StageRanking_ItemUI* row = copy ? copy->getComponent<UI_StageRanking_ItemUI>() : nullptr;
      if (!row) return;
      itemUIs.emplace_back(row);
    }
    UI_StageRanking_ItemUI* row = itemUIs[static_cast<std::size_t>(i)].get();
    if (!row) continue;  // a row destroyed by someone else
    if (i >= entries) {
      row->sceneObject().setActive(false);
      continue;
    }
    const RankingData& entry = rankingDatas[static_cast<std::size_t>(i)];
    int starCount = 0;
    const BattleStage::Stage* stage = ladder ? ladder->GetStage(entry.score, starCount) : nullptr;
    if (!stage && !reported) {
      // An empty or missing ladder: the rows still show their names, without a stage.
      eng::log::error("UI_StageRankingUI '", sceneObject().name(), "': no battle stage for the ranking; ",
                      ladder ? "the ladder has no stages" : "no battleStageManager");
      reported = true;
    }
    // The row may have been hidden by an earlier, shorter list.
    row->sceneObject().setActive(true);
    row->SetStage(stage, entry.playerName, i, starCount);
  }
}

FARSHOT_REGISTER(UI_StageRankingUI) {
  eng::registerComponent<UI_StageRankingUI>("UI_StageRankingUI")
      .field("battleStageManager", &UI_StageRankingUI::battleStageManager)
      .field("itemUI", &UI_StageRankingUI::itemUI)
      .field("itemRoot", &UI_StageRankingUI::itemRoot)
      .field("itemUIs", &UI_StageRankingUI::itemUIs);
}

}  // namespace farshot
