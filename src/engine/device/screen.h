#pragma once
// The display as the game sees it: size in pixels, full-screen flag, vsync, frame-rate target
// and whether the screen may dim. Class-wide state, main thread only. The app sets the size
// from --size or from the window; game code may request a new resolution. The window build
// installs an applier so requests reach the real window and SDL stays out of this header.
#include <cstdint>
#include <functional>

namespace eng {

enum class ScreenChange { Resolution, SleepTimeout, Vsync };

class Screen {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;
  static constexpr int kUnlimitedFrameRate = -1;

  // Called after a game request changed something the window must carry out.
  using Applier = std::function<void(ScreenChange)>;

  static int width() { return width_; }
  static int height() { return height_; }
  static bool fullScreen() { return fullScreen_; }

  // A request from the game: stores the size and tells the applier. Non-positive sizes
  // are refused with an error line and the old size stays.
  static void setResolution(int width, int height, bool fullScreen = false);
  // The window reports its real size (start-up, a resize by the user). No applier call:
  // the window already is that size.
  static void noteWindowSize(int width, int height);

  // Bumped on every size change so UI can relayout without an event subscription.
  static std::uint64_t changeCount() { return changeCount_; }

  // Frames per second the loop aims for; kUnlimitedFrameRate runs as fast as it can.
  static int targetFrameRate() { return targetFrameRate_; }
  static void targetFrameRate(int framesPerSecond);

  // The swap waits for the display's refresh (the window's default). Told to the applier.
  static bool vsync() { return vsync_; }
  static void vsync(bool on);

  // True keeps the display awake (no screen saver, no dimming) while the game runs.
  static bool neverSleep() { return neverSleep_; }
  static void neverSleep(bool never);

  // Installs the applier; returns the previous one. An empty applier is allowed.
  static Applier setApplier(Applier applier);

  // Defaults again and no applier (tests, a fresh app).
  static void reset();

 private:
  static bool storeSize(int width, int height, const char* who);

  static inline int width_ = kDefaultWidth;
  static inline int height_ = kDefaultHeight;
  static inline bool fullScreen_ = false;
  static inline int targetFrameRate_ = kUnlimitedFrameRate;
  static inline bool neverSleep_ = false;
  static inline bool vsync_ = true;
  static inline std::uint64_t changeCount_ = 0;
  static inline Applier applier_;
};

}  // namespace eng
