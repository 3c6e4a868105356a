#pragma once
// DisplaySettings: the window's size, full screen, vsync and the picture quality as the player
// chose them in Settings. Each change is stored and carried out at once; applyStored() carries
// out the stored choices at start-up. A stored value that names nothing is logged and the
// default stays. The quality is the renderer's own key (eng::RenderQuality::kStoreKey): shadows
// and detail follow at once, anti-aliasing from the next start (it belongs to the window).
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/render_quality.h"

namespace farshot {

struct WindowSize {
  int width = 0;
  int height = 0;
  bool operator==(const WindowSize&) const = default;
};

class DisplaySettings {
 public:
  // The sizes the Settings row steps through.
  // (Start-up caps a window wider than 1920 to full screen, so none is offered above it.)
  static constexpr std::array<WindowSize, 3> kWindowSizes = {{{1280, 720}, {1600, 900}, {1920, 1080}}};

  // "1600x900"; none for anything else (also sizes below 320x240 or above 16384).
  static std::optional<WindowSize> parseSize(std::string_view text);
  static std::string sizeName(WindowSize size);
  // The preset after the one `current` is (or the first preset larger than it), wrapping.
  static WindowSize nextWindowSize(WindowSize current);

  static std::optional<WindowSize> storedWindowSize();
  static void windowSize(WindowSize size);  // stored; the window takes it unless full screen

  static bool fullscreen();
  static void fullscreen(bool on);

  static bool vsync();
  static void vsync(bool on);

  // The stored choice, else the level in force.
  static eng::QualityLevel quality();
  static void quality(eng::QualityLevel level);
  static eng::QualityLevel nextQuality(eng::QualityLevel level);

  // At start-up: vsync and full screen as stored, and the stored window size unless the
  // command line gave one. (The quality is read by the app itself before the window opens.)
  static void applyStored(bool sizeGiven);
};

}  // namespace farshot
