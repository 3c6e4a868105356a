#include "engine/ui/ui_kinds.h"

#include <typeinfo>
#include <unordered_map>

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace eng {

std::uint32_t uiKindsOf(const Component& c) {
  // Keyed by the type_info's address: a type seen through two type_info objects only costs
  // a second entry, never a wrong answer.
  static std::unordered_map<const std::type_info*, std::uint32_t> cache;
  const std::type_info* type = &typeid(c);
  if (auto it = cache.find(type); it != cache.end()) return it->second;
  std::uint32_t kinds = 0;
  if (dynamic_cast<const RectTransform*>(&c)) kinds |= kUiRect;
  if (dynamic_cast<const Graphic*>(&c)) kinds |= kUiGraphic;
  if (dynamic_cast<const CanvasGroup*>(&c)) kinds |= kUiCanvasGroup;
  if (dynamic_cast<const LayoutElement*>(&c)) kinds |= kUiLayoutElement;
  if (dynamic_cast<const LayoutGroup*>(&c)) kinds |= kUiLayoutGroup;
  if (dynamic_cast<const RectMask*>(&c)) kinds |= kUiRectMask;
  cache.emplace(type, kinds);
  return kinds;
}

}  // namespace eng
