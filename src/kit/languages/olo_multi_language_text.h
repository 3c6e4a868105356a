#pragma once
// Olo_MultiLanguageText: keeps the UI text on its object in the current language, from
// its own Olo_MultiLanguage (Custom) or from a pool by key (LanguagePool). It shows
// its text on its first frame and again on every language change; it listens only
// while enabled, since a label can be switched off while the language setting lives on.
//
// The label is reached through the "UIText.text" and "UIText.fontSize" bindings
// (olo_target_binding.h) that the UI layer installs; Olo_UIText below bundles them.
#include <string>

#include "engine/core/scene_object.h"
#include "kit/languages/olo_multi_language.h"
#include "kit/languages/olo_multi_language_pool.h"
#include "kit/tweens/olo_target_binding.h"

namespace farshot {

enum class Olo_LanguageSettingType : int { Custom = 0, LanguagePool = 1 };

// The text and font size of one UI label; absent when the object has no label.
struct Olo_UIText {
  Olo_TargetBinding<std::string> text;
  Olo_TargetBinding<int> fontSize;

  static Olo_UIText find(eng::SceneObject& object);
  explicit operator bool() const { return static_cast<bool>(text); }
};

class Olo_MultiLanguageTools {
 public:
  // The entry's text, and its font size when above 0; nothing without both.
  static void SetLanguage(const Olo_UIText& text, const Olo_Language* language);
};

class Olo_MultiLanguageText : public eng::Component {
 public:
  Olo_LanguageSettingType settingType = Olo_LanguageSettingType::Custom;
  Olo_MultiLanguage multiLanguage;
  Olo_UIText uiText;
  eng::Ref<Olo_MultiLanguagePool> m_languagePool;
  std::string m_languageKey;
  int m_languageID = 0;  // used when the key is not in the pool

  void ShowLanguage();

  void onStart() override { ShowLanguage(); }
  void onEnable() override;
  void onDisable() override;

 private:
  void OnSystemLanguageChange(eng::SystemLanguage changeLanguage);
};

}  // namespace farshot
