#pragma once
// GUI_MiLightList: a marquee of GUI_Milight bulbs below its object, stepped every `speed`
// seconds of game time. `flash` alternates neighbouring bulbs; `move` runs a window of
// `openCount` lit bulbs round the row. With randomType the pattern is drawn again every
// randomTime seconds (2..8 s after the first). Owned by its object.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace farshot {

class GUI_Milight;

class GUI_MiLightList : public eng::Component {
 public:
  enum class LightType : int { flash = 0, move = 1 };

  bool randomType = false;
  LightType lightType = LightType::flash;
  float speed = 0.3f;
  float time = 0;
  std::vector<eng::Ref<GUI_Milight>> lights;
  float randomTime = 0.8f;
  float randomTimeNote = 0;
  bool flashOff = false;
  int curLight = 0;
  int openCount = 7;

  void Light();
  void FlashLight();
  // A window of openCount bulbs from curLight, wrapping; then curLight moves on by one.
  // A window that ends where it starts (openCount equal to the bulb count, or 0 or less)
  // lights nothing; one longer than the row lights it all.
  void MoveLight();
  void RandomLight();

  void onStart() override;
  void update() override;
};

}  // namespace farshot
