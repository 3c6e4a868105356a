#pragma once
// UI_Hunt_GroupUI: one group button of the hunt list; UI_HuntUI copies it per group and
// opens that group's levels when it is clicked.
#include "engine/core/scene_object.h"

namespace farshot {

class UI_Hunt_GroupUI : public eng::Component {
 public:
  int m_id = 0;

  int groupID() const { return m_id; }
  void SetGroupID(int id) { m_id = id; }
};

}  // namespace farshot
