#pragma once
// GameSettingController: the player's settings that the game itself keeps (the control
// scheme and the display language; the audio switches live with the audio manager). One long-lived object,
// "GameSettingController", made and initialised on first use by inter() and kept across
// scene loads; start-up calls Init() again. A change is written at once.
#include "engine/core/handle.h"
#include "engine/device/system_language.h"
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

  // Reads the stored scheme (absent, or a number that names no scheme, is Touch) and shows
  // the stored language (absent or unknown follows the device).
  void Init();
  GameOperatingType gameOperatingType() const { return m_gameOperatingType; }
  void gameOperatingType(GameOperatingType value);

  // The mouse-and-keyboard scheme, beside the rules' two: on until the player picks Touch or
  // Button in Settings, and on again when they pick it. The rules' scheme goes on underneath
  // (the on-screen controls follow it); the desktop bindings act only while this is on.
  bool mouseScheme() const;
  void mouseScheme(bool on);

  // The language every text shows in: stored at once and applied to every label at once.
  eng::SystemLanguage language() const;
  void language(eng::SystemLanguage value);
  // The next language Settings offers after the one shown (the game's texts exist in these).
  static eng::SystemLanguage nextLanguage(eng::SystemLanguage shown);
  // A language's name in itself, as the Settings button shows it.
  static const char* languageOwnName(eng::SystemLanguage language);
};

}  // namespace farshot
