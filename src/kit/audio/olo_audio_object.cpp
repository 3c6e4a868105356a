/*
 * Runs one clip at a time on an AudioSource and detects its end by polling. Play sets up the
 * source and sets _isPlaying; update watches the source while that flag is set and calls
 * PlayFinish once it falls silent.
 */
#include "kit/audio/olo_audio_object.h"

#include "engine/scene/type_registry.h"

namespace farshot {

// Looks for the remembered source, then one already on the object, and adds one only when both are
// missing, so replays share a single source.
eng::AudioSource& Olo_AudioObject::AddSource() {
  if (eng::AudioSource* source = audionSource.get()) return *source;
  eng::AudioSource* source = sceneObject().getComponent<eng::AudioSource>();
  if (!source) source = &sceneObject().addComponent<eng::AudioSource>();
  audionSource = source;
  return *source;
}

void Olo_AudioObject::Play(eng::AudioClipPtr clip, bool _isMusice) {
  eng::AudioSource& source = AddSource();
  source.playOnAwake(false);
  isMusice = _isMusice;
  source.loop(_isMusice);
  audioClip = clip;
  source.clip(clip);
  if (clip) sceneObject().name(std::string(clip->name()));
  _isPlaying = true;
  // An idle player's object is inactive, so it is activated before the source is told to play.
  sceneObject().setActive(true);
  source.play();
}

void Olo_AudioObject::Stop() {
  if (eng::AudioSource* source = audionSource.get()) source->stop();
  sceneObject().setActive(false);
  _isPlaying = false;
}

// A source that has gone missing counts as finished, so its player still goes back to the pool.
void Olo_AudioObject::update() {
  if (!_isPlaying || isMusice) return;
  const eng::AudioSource* source = audionSource.get();
  if (source && source->isPlaying()) return;
  PlayFinish();
}

void Olo_AudioObject::PlayFinish() {
  // Listeners run while the object is still active and _isPlaying is true; the two steps below
  // then shut the player down.
  onPlayFinish.raise(this);
  sceneObject().setActive(false);
  _isPlaying = false;
}

FARSHOT_REGISTER(Olo_AudioObject) {
  eng::registerComponent<Olo_AudioObject>("Olo_AudioObject")
      .field("audionSource", &Olo_AudioObject::audionSource)
      .field("isMusice", &Olo_AudioObject::isMusice)
      .field("_isPlaying", &Olo_AudioObject::_isPlaying)
      .field("audioClip", &Olo_AudioObject::audioClip);
}

}  // namespace farshot
