/*
 * Resets, exports and imports the saved progress through the shared PrefsStore. A reset needs two
 * presses: the first sets armedUntil_, and it lapses by time, on disable, or when export or import
 * is pressed. Failures are logged and noted, and the game carries on; a successful reset or import
 * ends in Restart, because the running managers still hold what they read before.
 */
#include "ui/menus/ui_progress_rows.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/type_registry.h"
#include "engine/store/prefs_store.h"
#include "engine/store/prefs_transfer.h"
#include "kit/audio/olo_audio_manager.h"
#include "ui/flow/load_scene_controller.h"

namespace farshot {
namespace {

// What a reset keeps: how the player set up the game, not what they won.
bool isSetting(const std::string& key) {
  // The prefix must stand at the very start of the key. Both audio spellings are listed, so keys
  // under either one survive a reset.
  for (const char* prefix : {"Desktop_", "Display_", "Render_Quality", "AudioSetting_", "AudionSetting_"})
    if (key.rfind(prefix, 0) == 0) return true;
  // These two must match in full; a longer key that merely begins with "Language" is not kept.
  return key == "Language" || key == "GameOperatingType";
}

}  // namespace

// A store at saves/prefs.db gives progress.json in saves. A store without a file has no folder, so
// the bare name is used, relative to the working directory.
std::string UI_ProgressRows::progressFile() {
  const std::string& store = eng::PrefsStore::instance().path();
  if (store.empty() || store == ":memory:") return kFileName;
  return (std::filesystem::path(store).parent_path() / kFileName).string();
}

bool UI_ProgressRows::ResetProgress(std::string& aside, std::string& error) {
  eng::PrefsStore& store = eng::PrefsStore::instance();
  // The copy comes first: if it cannot be made, the store has not been touched yet.
  aside = store.keepCopy("reset", error);
  if (aside.empty()) {
    error = "the progress cannot be kept aside (" + error + "); nothing reset";
    return false;
  }
  std::vector<eng::PrefsStore::Entry> kept;
  for (eng::PrefsStore::Entry& e : store.entries())
    if (isSetting(e.key)) kept.push_back(std::move(e));
  // Entries not in the kept list are dropped here. If this step fails, the copy named in aside
  // already exists.
  return store.replaceAll(kept, error);
}

void UI_ProgressRows::onStart() {
  if (GUI_Button* b = resetButton.get()) b->SetNewListener(this, &UI_ProgressRows::resetButton_OnClick);
  if (GUI_Button* b = exportButton.get()) b->SetNewListener(this, &UI_ProgressRows::exportButton_OnClick);
  if (GUI_Button* b = importButton.get()) b->SetNewListener(this, &UI_ProgressRows::importButton_OnClick);
  Disarm();
  Note("");
}

void UI_ProgressRows::update() {
  // Unscaled time lets the confirmation run out even while game time is slowed or stopped.
  if (armed() && eng::Time::unscaledTime() > armedUntil_) Disarm();
}

void UI_ProgressRows::onDisable() { Disarm(); }

void UI_ProgressRows::Disarm() {
  // Any negative value means not armed; armed() tests for 0 or more.
  armedUntil_ = -1;
  if (eng::Text* t = resetText.get()) t->text(kResetText);
}

void UI_ProgressRows::Note(const std::string& text) {
  // Stored even when there is no text widget, so note() still reports the last result.
  note_ = text;
  if (eng::Text* t = noteText.get()) t->text(text);
}

void UI_ProgressRows::Restart() {
  // Every manager reads the store again from the start-up scene on; the audio manager's
  // switches first, as it writes them when it goes.
  Olo_AudioManager::inter().Load();
  LoadSceneController::LoadScene(LoadSceneController::kStartSceneName);
}

void UI_ProgressRows::resetButton_OnClick(eng::SceneObject*) {
  if (!armed()) {
    // A first press at 12 s leaves the reset armed until 17 s.
    armedUntil_ = eng::Time::unscaledTime() + kConfirmSeconds;
    if (eng::Text* t = resetText.get()) t->text(kConfirmText);
    return;
  }
  // Disarmed before the attempt, so trying again after a failure takes two new presses.
  Disarm();
  std::string aside, error;
  if (!ResetProgress(aside, error)) {
    eng::log::error("reset progress: ", error);
    Note("Reset failed: " + error);
    return;
  }
  eng::log::info("progress reset; the old progress is kept in ", aside);
  Note("Progress reset");
  Restart();
}

void UI_ProgressRows::exportButton_OnClick(eng::SceneObject*) {
  // Pressing another button withdraws a half-confirmed reset.
  Disarm();
  const std::string file = progressFile();
  std::string error;
  if (!eng::prefs_transfer::exportTo(eng::PrefsStore::instance(), file, error)) {
    eng::log::error("export progress: ", error);
    Note("Export failed: " + error);
    return;
  }
  eng::log::info("progress written to ", file);
  Note("Written to " + file);
}

void UI_ProgressRows::importButton_OnClick(eng::SceneObject*) {
  Disarm();
  const std::string file = progressFile();
  std::string aside, error;
  if (!eng::prefs_transfer::importFrom(eng::PrefsStore::instance(), file, aside, error)) {
    eng::log::error("import progress: ", error);
    Note("Import failed: " + error);
    return;
  }
  eng::log::info("progress read from ", file, "; the one before is kept in ", aside);
  Note("Progress imported");
  Restart();
}

FARSHOT_REGISTER(UI_ProgressRows) {
  eng::registerComponent<UI_ProgressRows>("UI_ProgressRows")
      .field("resetButton", &UI_ProgressRows::resetButton)
      .field("resetText", &UI_ProgressRows::resetText)
      .field("exportButton", &UI_ProgressRows::exportButton)
      .field("importButton", &UI_ProgressRows::importButton)
      .field("noteText", &UI_ProgressRows::noteText);
}

}  // namespace farshot
