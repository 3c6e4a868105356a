/*
 * Plays clips on SDL_mixer channels and hands out voice ids that stop matching once their channel
 * is given to another voice. open() gets a device, or the dummy driver, before the constructor
 * allocates channels and hooks the byte counter. play() combines the clip's chunk, a free channel
 * and a new id; stop(), isPlaying() and setVolume() map the id back with channelOf(). The post-mix
 * callback runs on the mixer's thread and touches only the atomic gMixedBytes.
 */
#include "engine/audio/sdl_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/log.h"

namespace eng {
namespace {

constexpr int kOutputRate = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;  // ~23 ms at 44.1 kHz: a shot sounds on the frame it is fired
constexpr int kFirstChannels = 16;
constexpr int kMaxChannels = 256;  // far beyond what the game overlaps; past it a sound is dropped
constexpr int kChannelBits = 16;   // VoiceId = serial << kChannelBits | channel
static_assert(kMaxChannels <= (1 << kChannelBits));

bool openDevice(std::string& why) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(kOutputRate, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) != 0) {
    why = Mix_GetError();
    // Undoes the init above, so that open() can initialise audio again under the dummy driver.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

// Bytes the mixer has handed to the device; counted on the mixer's thread.
std::atomic<std::uint64_t> gMixedBytes{0};

void countMixed(void*, Uint8*, int len) { gMixedBytes.fetch_add(static_cast<std::uint64_t>(len)); }

// With MIX_MAX_VOLUME at 128, a volume of 0.5 becomes 64.
int mixVolume(float volume) { return static_cast<int>(std::lround(clampVolume(volume) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::open() {
  std::string why, first;
  if (!openDevice(why)) {
    // Kept because the second attempt overwrites why, and the messages below name the original
    // cause.
    first = why;
    // A machine without a sound card still gets the real mixer, so timing matches a played run.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!openDevice(why)) {
      log::error("audio: no sound device (", first, ") and the dummy driver failed too (", why,
                 "); using the silent null backend");
      return nullptr;
    }
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  const bool muted = driver && std::strcmp(driver, "dummy") == 0;
  if (muted)
    log::info("audio: ", first.empty() ? "dummy driver requested" : "no sound device (" + first + ")",
              ", mixing on the dummy driver; sound is muted");
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
    log::info("audio: Ogg decoding unavailable (", Mix_GetError(), "); WAV clips still play");
  return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(muted));
}

SdlMixerBackend::SdlMixerBackend(bool muted) : muted_(muted) {
  channelVoice_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), kNoVoice);
  int rate = 0, channels = 0;
  Uint16 format = 0;
  // 44100 Hz, stereo and 16 bits give 176400 bytes per second, the divisor in outputSeconds(). If
  // the query fails it stays 0, and outputSeconds() returns 0.
  if (Mix_QuerySpec(&rate, &format, &channels) != 0)
    bytesPerSecond_ = static_cast<double>(rate) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
  // Zeroed before the callback is installed, so bytes counted for an earlier backend do not carry
  // over.
  gMixedBytes = 0;
  Mix_SetPostMix(countMixed, nullptr);
}

double SdlMixerBackend::outputSeconds() const {
  return bytesPerSecond_ > 0 ? static_cast<double>(gMixedBytes.load()) / bytesPerSecond_ : 0.0;
}

// The order matters: channels are halted before the chunks they play are freed, and the chunks go
// before the mixer closes.
SdlMixerBackend::~SdlMixerBackend() {
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);
  for (auto& [id, decoded] : chunks_)
    if (decoded.chunk) Mix_FreeChunk(decoded.chunk);
  chunks_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerBackend::chunkFor(const AudioClip& clip) {
  // A null chunk is a hit too: a clip that failed to decode is neither retried nor logged again
  // while its entry remains.
  if (auto it = chunks_.find(clip.id()); it != chunks_.end()) return it->second.chunk;
  Decoded decoded;
  decoded.clip = clip.weak_from_this();
  // A clip not owned by a shared_ptr gives a weak_ptr that looks expired from the start. Without
  // this flag update() would take it for dead and free its chunk.
  decoded.tracked = !decoded.clip.expired();
  const auto bytes = clip.fileBytes();
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 makes the mixer close rw itself, on failure as well.
  decoded.chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!decoded.chunk)
    log::error("audio clip \"", clip.path(), "\": the mixer cannot decode it: ", Mix_GetError());
  return chunks_.emplace(clip.id(), decoded).first->second.chunk;
}

void SdlMixerBackend::prepare(const AudioClip& clip) { chunkFor(clip); }

int SdlMixerBackend::freeChannel() {
  const int count = channelCount();
  for (int ch = 0; ch < count; ++ch)
    if (!Mix_Playing(ch)) return ch;
  // Doubles from 16 up to 256; at the cap grown equals count and the caller gets -1. After
  // growing, the first new channel has the old count as its index.
  const int grown = std::min(count * 2, kMaxChannels);
  if (grown == count) return -1;
  channelVoice_.resize(static_cast<std::size_t>(Mix_AllocateChannels(grown)), kNoVoice);
  return channelCount() > count ? count : -1;
}

VoiceId SdlMixerBackend::play(const AudioClip& clip, bool loop, float volume) {
  Mix_Chunk* chunk = chunkFor(clip);
  if (!chunk) return kNoVoice;
  const int ch = freeChannel();
  if (ch < 0) {
    if (!warnedBusy_)
      log::error("audio: all ", channelCount(), " mixer channels busy; \"", clip.path(), "\" dropped");
    warnedBusy_ = true;
    return kNoVoice;
  }
  // Volume first: the mixer thread may take the channel's first buffer before we return.
  Mix_Volume(ch, mixVolume(volume));
  if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
    log::error("audio clip \"", clip.path(), "\": cannot start: ", Mix_GetError());
    return kNoVoice;
  }
  // Serial 3 on channel 5 gives 3 * 65536 + 5 = 196613. The serial rises with each start, so the
  // channel's next voice gets a different id.
  const VoiceId id = (++serial_ << kChannelBits) | static_cast<VoiceId>(ch);
  channelVoice_[static_cast<std::size_t>(ch)] = id;
  return id;
}

int SdlMixerBackend::channelOf(VoiceId voice) const {
  if (voice == kNoVoice) return -1;
  // The low 16 bits are the channel. The whole id must still match the table, otherwise an old
  // handle would act on the voice that took the channel after it.
  const auto ch = static_cast<std::size_t>(voice & ((VoiceId{1} << kChannelBits) - 1));
  return ch < channelVoice_.size() && channelVoice_[ch] == voice ? static_cast<int>(ch) : -1;
}

void SdlMixerBackend::stop(VoiceId voice) {
  const int ch = channelOf(voice);
  if (ch < 0) return;
  Mix_HaltChannel(ch);
  channelVoice_[static_cast<std::size_t>(ch)] = kNoVoice;
}

void SdlMixerBackend::stopAll() {
  Mix_HaltChannel(-1);
  std::fill(channelVoice_.begin(), channelVoice_.end(), kNoVoice);
}

bool SdlMixerBackend::isPlaying(VoiceId voice) const {
  const int ch = channelOf(voice);
  return ch >= 0 && Mix_Playing(ch) != 0;
}

void SdlMixerBackend::setVolume(VoiceId voice, float volume) {
  if (const int ch = channelOf(voice); ch >= 0) Mix_Volume(ch, mixVolume(volume));
}

void SdlMixerBackend::update() {
  // A dead clip's chunk goes; Mix_FreeChunk halts any channel still playing it.
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    if (it->second.tracked && it->second.clip.expired()) {
      if (it->second.chunk) Mix_FreeChunk(it->second.chunk);
      it = chunks_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace eng
