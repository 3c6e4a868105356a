#pragma once
// UI_ProgressRows: the settings list's rows for the saved progress. "Reset progress" asks first
// (its caption turns to "Press again to reset" for kConfirmSeconds) and on the second press keeps a
// copy of the store beside it (PATH.reset-YYYYMMDD-HHMMSS) and empties it, the player's settings
// (controls, display, sound, language) kept; "Export progress" writes the progress file beside
// the store (progressFile()), "Import progress" reads it back, checked whole first, the store
// before it kept aside. After a reset or an import the game starts again from "Init", so every
// manager reads the new progress. The note row says what happened, or why not.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"
#include "kit/widgets/gui_button.h"

namespace farshot {

class UI_ProgressRows : public eng::Component {
 public:
  static constexpr float kConfirmSeconds = 5.0f;
  static constexpr const char* kResetText = "Reset progress";
  static constexpr const char* kConfirmText = "Press again to reset";
  static constexpr const char* kFileName = "progress.json";

  eng::Ref<GUI_Button> resetButton;
  eng::Ref<eng::Text> resetText;
  eng::Ref<GUI_Button> exportButton;
  eng::Ref<GUI_Button> importButton;
  eng::Ref<eng::Text> noteText;

  void onStart() override;
  void update() override;
  void onDisable() override;

  void resetButton_OnClick(eng::SceneObject* go);
  void exportButton_OnClick(eng::SceneObject* go);
  void importButton_OnClick(eng::SceneObject* go);

  // The export file: beside the store.
  static std::string progressFile();
  // Keeps the store aside and leaves only the settings in it; the copy's name in `aside`.
  static bool ResetProgress(std::string& aside, std::string& error);
  // True while the reset waits for its second press.
  bool armed() const { return armedUntil_ >= 0; }
  const std::string& note() const { return note_; }

 private:
  void Note(const std::string& text);
  void Disarm();
  void Restart();
  double armedUntil_ = -1;
  std::string note_;
};

}  // namespace farshot
