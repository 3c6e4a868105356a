#pragma once
// GUI_Alpha: one alpha for every UI graphic on its object and below it. Each graphic
// keeps its own alpha as a start value and shows start × alpha, so a panel fades as a
// whole while its parts keep their relative transparency. The list is taken again when
// a child is added or removed. Owned by its object; the alpha tweens drive `alpha`.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {
class Graphic;
}

namespace farshot {

struct ItemAlphaInfo {
  eng::Ref<eng::Graphic> graphic;
  float startAlpha = 1;
};

class GUI_Alpha : public eng::Component {
 public:
  float _alpha = 1;
  std::vector<eng::Ref<eng::Graphic>> graphics;
  std::vector<ItemAlphaInfo> alphaInfos;

  float alpha() const { return _alpha; }
  // A different value is stored and applied; the same value does nothing.
  void alpha(float value);

  // Takes the graphics again and applies. A graphic already in the list keeps its start
  // alpha; a new one starts from the alpha it has now.
  void Refresh();
  void Apply();

  // On creation every graphic starts from the alpha it has then.
  void onCreate() override {
    alphaInfos.clear();
    Refresh();
  }
  void onChildrenChanged() override { Refresh(); }
};

}  // namespace farshot
