/*
 * Turns animator clip events into sounds: onStart subscribes to the Animator, and each event goes
 * through Play, which direct callers use too, so both share the distance test and the count.
 */
#include "targets/animal_sounds.h"

#include <glm/geometric.hpp>

#include "engine/anim/animator.h"
#include "engine/render/camera.h"
#include "engine/scene/type_registry.h"
#include "kit/audio/olo_audio_manager.h"

namespace farshot {

void AnimalSounds::onStart() {
  animator_ = getComponent<eng::Animator>();
  if (eng::Animator* a = animator_.get()) a->onClipEvent.add(this, &AnimalSounds::onClipEvent);
}

void AnimalSounds::onDestroy() {
  // Pairs with the add in onStart, so the animator does not call into a destroyed component.
  if (eng::Animator* a = animator_.get()) a->onClipEvent.remove(this, &AnimalSounds::onClipEvent);
}

bool AnimalSounds::Play(const std::string& event) {
  for (const AnimalSound& s : sounds) {
    if (s.event != event) continue;
    // No camera (a headless tool): nobody listens, so distance does not matter.
    const eng::Camera* camera = eng::Camera::main();
    // The first entry with a matching event decides; when it is out of earshot, later entries of
    // that name are not tried.
    if (camera && glm::distance(camera->transform().position(), transform().position()) > s.hearingDistance)
      return false;
    // An entry without a clip is counted and returns true as well.
    ++played_[event];
    if (s.audio.audioClip) Olo_AudioManager::inter().Play(s.audio);
    return true;
  }
  return false;
}

FARSHOT_REGISTER(AnimalSounds) {
  eng::registerRecord<AnimalSounds::AnimalSound>("AnimalSound")
      .field("event", &AnimalSounds::AnimalSound::event)
      .field("audio", &AnimalSounds::AnimalSound::audio)
      .field("hearingDistance", &AnimalSounds::AnimalSound::hearingDistance);
  eng::registerComponent<AnimalSounds>("AnimalSounds").field("sounds", &AnimalSounds::sounds);
}

}  // namespace farshot
