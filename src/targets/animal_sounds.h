#pragma once
// AnimalSounds: the noises an animal makes, on its root next to the Animator. Each entry ties
// a clip event of the animator ("Step", "Land", "Call", "Flap") to a sound, heard only within
// its distance of the main camera, so a herd's footsteps are not heard from the stand while
// a deer's alarm bark carries across the valley. Code may play an entry itself (a bird that
// hits the ground). Owned by the animal; runs on the animator's events only.
#include <map>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "kit/audio/olo_audio_setting.h"

namespace eng {
class Animator;
}

namespace farshot {

class AnimalSounds : public eng::Component {
 public:
  struct AnimalSound {
    std::string event;
    Olo_AudioSetting audio;
    float hearingDistance = 50;  // metres from the main camera
  };
  std::vector<AnimalSound> sounds;

  // Plays the entry of that event when the camera is near enough; true when it sounded.
  bool Play(const std::string& event);
  // How many times each event has sounded (for --state-out).
  const std::map<std::string, int>& played() const { return played_; }

  void onStart() override;
  void onDestroy() override;

 private:
  void onClipEvent(const std::string& event) { Play(event); }
  eng::Ref<eng::Animator> animator_;
  std::map<std::string, int> played_;
};

}  // namespace farshot
