#pragma once
// GameSettingController: the player's settings that the game itself keeps (the control
// scheme; the audio switches live with the audio manager). One long-lived object,
// "GameSettingController", made and initialised on first use by inter() and kept across
// scene loads; start-up calls Init() again. A change is written at once.
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

namespace farshot {

enum class GameOperatingType { Touch = 0, Button = 1 };

// "Touch" / "Button"; "" for a value outside the enumeration.
const char* gameOperatingTypeName(GameOperatingType type);

class GameSettingController : public eng::Component {
 public:
  // The controller, made and initialised when there is none. Needs a World.
  static GameSettingController& inter();
  static GameSettingController* existing() { return m_inter.get(); }
  static inline eng::Ref<GameSettingController> m_inter;

  GameOperatingType m_gameOperatingType = GameOperatingType::Touch;

  // Reads the stored scheme; absent, or a number that names no scheme, is Touch.
  void Init();
  GameOperatingType gameOperatingType() const { return m_gameOperatingType; }
  void gameOperatingType(GameOperatingType value);
};

}  // namespace farshot
