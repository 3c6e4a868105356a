/*
 * Fills one ranking row's texts and badge from values the caller passes in. Each reference is
 * checked by itself, so a row that lacks one text or the badge still shows the rest.
 */
#include "battle/ui_stage_ranking_item_ui.h"

#include "engine/scene/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace farshot {

void UI_StageRanking_ItemUI::SetStage(const BattleStage::Stage* setStage, const std::string& playerName, int rank,
                                      int starCount) {
  if (eng::Text* t = rankText.get()) t->text("NO." + std::to_string(rank + 1));
  if (eng::Text* t = nameText.get()) t->text(playerName);
  if (eng::Text* t = stageText.get()) t->text(setStage ? setStage->name() : std::string());
  if (eng::Text* t = starCountText.get()) t->text("X" + std::to_string(starCount));
  if (eng::Image* badge = badgeImage.get()) {
    // A stage without an icon is treated like no stage. Rows are filled again by later calls, so
    // the badge object is switched on as well as off, and its old sprite stays on it while hidden.
    const bool has = setStage && setStage->icon();
    if (has) badge->sprite(setStage->icon());
    badge->sceneObject().setActive(has);
  }
}

FARSHOT_REGISTER(UI_StageRanking_ItemUI) {
  eng::registerComponent<UI_StageRanking_ItemUI>("UI_StageRanking_ItemUI")
      .field("rankText", &UI_StageRanking_ItemUI::rankText)
      .field("nameText", &UI_StageRanking_ItemUI::nameText)
      .field("stageText", &UI_StageRanking_ItemUI::stageText)
      .field("starCountText", &UI_StageRanking_ItemUI::starCountText)
      .field("badgeImage", &UI_StageRanking_ItemUI::badgeImage);
}

}  // namespace farshot
