/*
 * Subscribes to the base click of the GUI_Button on its object at start, then plays the clip on
 * each click and counts the plays that Play reports as started.
 */
#include "kit/widgets/gui_button_play_sound.h"

#include "engine/core/scene_object.h"
#include "engine/scene/type_registry.h"
#include "kit/widgets/gui_button.h"
#include "kit/audio/olo_audio_manager.h"

namespace farshot {

void GUI_ButtonPlaySound::onStart() {
  // Replaces whatever reference the scene data held; with no GUI_Button here, no click is
  // subscribed.
  button = getComponent<GUI_Button>();
  if (GUI_Button* b = button.get()) b->onClick.add(this, &GUI_ButtonPlaySound::OnClickPlay);
}

void GUI_ButtonPlaySound::PlayAudio() {
  if (!audioClip) return;
  if (Olo_AudioManager::inter().Play(audioClip, false, false)) ++playedCount_;
}

FARSHOT_REGISTER(GUI_ButtonPlaySound) {
  eng::registerComponent<GUI_ButtonPlaySound>("GUI_ButtonPlaySound")
      .field("button", &GUI_ButtonPlaySound::button)
      .field("audioClip", &GUI_ButtonPlaySound::audioClip);
}

}  // namespace farshot
