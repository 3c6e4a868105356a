// The "audio" section of --state-out: the output in use and the voices started, with where
// each recent one began in the output stream (seconds), so a test can find a sound in a
// recording of the stream.
#include <nlohmann/json.hpp>

#include "engine/app/state_out.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_log.h"
#include "engine/scene/type_registry.h"

namespace eng {
namespace {

void writeAudio(nlohmann::json& out) {
  out["backend"] = std::string(Audio::backend().name());
  out["started"] = AudioLog::counts();
  nlohmann::json recent = nlohmann::json::array();
  for (const AudioLog::Start& s : AudioLog::recent())
    recent.push_back({{"clip", s.clip}, {"at", s.at}, {"loop", s.loop}});
  out["recent"] = std::move(recent);
}

}  // namespace

FARSHOT_REGISTER(AudioState) { StateOut::add("audio", writeAudio); }

}  // namespace eng
