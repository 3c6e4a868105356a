// The "ranking" section of --state-out: which rows of the battle menu's ranking list a player
// can see through the list's frame, and whether any two rows are drawn over each other.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "battle/ui_stage_ranking_item_ui.h"
#include "battle/ui_stage_ranking_ui.h"
#include "engine/app/state_out.h"
#include "engine/core/world.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace farshot {
namespace {

void writeRanking(nlohmann::json& out) {
  const UI_StageRankingUI* list = eng::World::current().findComponent<UI_StageRankingUI>();
  if (!list || !list->sceneObject().activeInHierarchy()) {
    out = nullptr;
    return;
  }
  nlohmann::json shown = nlohmann::json::array();
  int rows = 0, overlaps = 0;
  const eng::RectTransform* previous = nullptr;
  for (const auto& ref : list->itemUIs) {
    const UI_StageRanking_ItemUI* row = ref.get();
    if (!row || !row->sceneObject().activeInHierarchy()) continue;
    ++rows;
    const auto* rt = row->getComponent<eng::RectTransform>();
    if (!rt) continue;
    // Half a pixel of slack: neighbours that only touch are not drawn over each other.
    if (previous) {
      const eng::UiRect a = previous->pixelRect(), b = rt->pixelRect();
      if (std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y) > 0.5f &&
          std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x) > 0.5f)
        ++overlaps;
    }
    previous = rt;
    const eng::UiRect seen = eng::visiblePixelRect(row->sceneObject());
    if (seen.width >= 1 && seen.height >= 1)  // a sliver under a pixel is not a row a player sees
      shown.push_back(row->rankText ? nlohmann::json(row->rankText->text()) : nlohmann::json(nullptr));
  }
  out = {{"rows", rows}, {"shown", shown}, {"overlaps", overlaps}};
}

}  // namespace

FARSHOT_REGISTER(RankingState) { eng::StateOut::add("ranking", writeRanking); }

}  // namespace farshot
