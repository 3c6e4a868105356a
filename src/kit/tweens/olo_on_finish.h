#pragma once
// Olo_OnFinish: the parameterless finish event of the tweens. Listeners wired by scene
// data stay for the component's life; listeners added by code can be cleared with
// ClearOnFinished. Scene-data listeners run first.
#include <functional>

#include "engine/core/event.h"

namespace farshot {

class Olo_OnFinish {
 public:
  eng::Event<void()> sceneListeners;
  eng::Event<void()> codeListeners;

  void raise() const {
    sceneListeners.raise();
    codeListeners.raise();
  }
};

}  // namespace farshot
