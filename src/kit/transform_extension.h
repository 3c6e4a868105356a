#pragma once
// TransformExtension: a search for a descendant by name. At every level the direct
// children are tried before any grandchild, then each child's subtree in child order.
#include <string_view>

#include "engine/core/transform.h"

namespace farshot {

class TransformExtension {
 public:
  // nullptr when nothing below aParent has that name (or aParent is null).
  static eng::Transform* FindChildByRecursive(const eng::Transform* aParent, std::string_view aName);
};

}  // namespace farshot
