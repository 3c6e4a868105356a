/*
 * Holds the one backend in a static state: init() replaces it, backend() makes a silent one on
 * demand, and shutdown() drops it.
 */
#include "engine/audio/audio.h"

#include <chrono>
#include <memory>

#include "engine/audio/null_audio_backend.h"
#include "engine/audio/sdl_mixer_backend.h"

namespace eng {
namespace {

struct State {
  std::unique_ptr<AudioBackend> backend;
  bool initialized = false;
};

State& state() {
  static State s;
  return s;
}

// Counts seconds from this call, not from program start, so each new clock begins near zero.
std::function<double()> wallClock() {
  const auto start = std::chrono::steady_clock::now();
  return [start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
}

}  // namespace

void Audio::init(bool headless, std::function<double()> unscaledClock) {
  shutdown();
  if (!unscaledClock) unscaledClock = wallClock();
  State& s = state();
  if (!headless) s.backend = SdlMixerBackend::open();
  // Reached in a headless run, or when open() returned null.
  if (!s.backend) s.backend = std::make_unique<NullAudioBackend>(std::move(unscaledClock));
  s.initialized = true;
}

AudioBackend& Audio::backend() {
  State& s = state();
  // This fallback leaves initialized() false, and a later init() discards it.
  if (!s.backend) s.backend = std::make_unique<NullAudioBackend>(wallClock());
  return *s.backend;
}

bool Audio::initialized() { return state().initialized; }

void Audio::shutdown() {
  State& s = state();
  if (s.backend) s.backend->stopAll();
  s.backend.reset();
  s.initialized = false;
}

}  // namespace eng
