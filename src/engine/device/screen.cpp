/*
 * Keeps the display settings and passes game requests on to the window. Sizes from the game and
 * from the window go through one check, which also counts real changes; only the game's route then
 * calls the applier. The applier is told just the kind of change, so the setters that call it
 * store the new values first.
 */
#include "engine/device/screen.h"

#include <utility>

#include "engine/core/log.h"

namespace eng {

bool Screen::storeSize(int width, int height, const char* who) {
  if (width <= 0 || height <= 0) {
    log::error(who, ": refused screen size ", width, "x", height, "; keeping ", width_, "x", height_);
    return false;
  }
  // Reporting the same size twice counts at most once, so UI is not laid out again for nothing.
  if (width != width_ || height != height_) {
    width_ = width;
    height_ = height;
    ++changeCount_;
  }
  return true;
}

void Screen::setResolution(int width, int height, bool fullScreen) {
  if (!storeSize(width, height, "Screen::setResolution")) return;
  fullScreen_ = fullScreen;
  // Applied even when the size is unchanged: the window may differ from what we hold
  // (full-screen toggled, a resize the platform refused).
  if (applier_) applier_(ScreenChange::Resolution);
}

void Screen::noteWindowSize(int width, int height) { storeSize(width, height, "Screen::noteWindowSize"); }

void Screen::targetFrameRate(int framesPerSecond) {
  // -1 is the one non-positive value let through; 0 or -5 logs an error and becomes -1.
  if (framesPerSecond <= 0 && framesPerSecond != kUnlimitedFrameRate) {
    log::error("Screen::targetFrameRate: ", framesPerSecond, " is not a frame rate; running unlimited");
    framesPerSecond = kUnlimitedFrameRate;
  }
  targetFrameRate_ = framesPerSecond;
}

void Screen::neverSleep(bool never) {
  neverSleep_ = never;
  if (applier_) applier_(ScreenChange::SleepTimeout);
}

void Screen::vsync(bool on) {
  vsync_ = on;
  if (applier_) applier_(ScreenChange::Vsync);
}

// Returning the old applier lets a caller put it back later.
Screen::Applier Screen::setApplier(Applier applier) { return std::exchange(applier_, std::move(applier)); }

void Screen::reset() {
  width_ = kDefaultWidth;
  height_ = kDefaultHeight;
  fullScreen_ = false;
  targetFrameRate_ = kUnlimitedFrameRate;
  neverSleep_ = false;
  vsync_ = true;
  changeCount_ = 0;
  applier_ = nullptr;
}

}  // namespace eng
