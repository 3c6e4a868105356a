#pragma once
// FrameProfile: where each frame's CPU time goes, measured in the running game (--frame-stats).
// Off unless the app turns it on, and then a Scope costs two clock reads. Scopes nest: each
// section counts only its own time (a ray cast inside an update is physics, not update), so
// the sections of one frame add up to no more than the frame.
#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

namespace eng {

enum class FrameSection : std::uint8_t {
  Update,      // component hooks, step sequences, delayed calls
  Physics,     // collider upkeep and ray casts
  Navigation,  // crowd and agent steps
  Animation,   // animators posing their objects
  FrameBuild,  // cameras, renderers and the UI into a render frame
  GpuSubmit,   // the render frame into device calls
  Present,     // the window's swap
  Count
};
inline constexpr std::size_t kFrameSectionCount = static_cast<std::size_t>(FrameSection::Count);
const char* frameSectionName(FrameSection section);

// One frame as measured: seconds per section, the whole frame's CPU time and what it drew.
struct FrameSample {
  std::array<float, kFrameSectionCount> seconds{};
  float frameSeconds = 0;
  float playedSeconds = 0;  // the frame's real duration on the game's clock (its dt)
  std::uint32_t drawCalls = 0;
  std::uint32_t triangles = 0;
};

class FrameProfile {
 public:
  using Clock = std::chrono::steady_clock;

  static bool enabled() { return enabled_; }
  // Turning it on clears what was measured.
  static void enable(bool on);

  class Scope {
   public:
    explicit Scope(FrameSection section) {
      if (!enabled_) return;
      section_ = section;
      active_ = true;
      parent_ = top_;
      top_ = this;
      start_ = Clock::now();
    }
    ~Scope() {
      if (active_) close();
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    void close();
    Clock::time_point start_{};
    double inner_ = 0;  // time of the scopes nested in this one
    Scope* parent_ = nullptr;
    FrameSection section_ = FrameSection::Update;
    bool active_ = false;
  };

  // The frame loop brackets each frame; endFrame keeps its sample.
  static void beginFrame();
  static void endFrame();
  // The renderer tells what the frame asked of the device.
  static void noteDraw(int drawCalls, int triangles);

  static const std::vector<FrameSample>& samples() { return samples_; }

 private:
  static inline bool enabled_ = false;
  static inline Scope* top_ = nullptr;
  static inline FrameSample current_{};
  static inline Clock::time_point frameStart_{};
  static inline std::vector<FrameSample> samples_;
};

// The process's peak and current resident memory in bytes (0 where the system cannot say).
std::uint64_t peakResidentBytes();
std::uint64_t residentBytes();

}  // namespace eng
