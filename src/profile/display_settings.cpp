/*
 * Reads and writes the player's display choices in the preferences store and applies them to the
 * screen and the renderer. Each setter stores first and then applies, while applyStored brings the
 * saved window size, full screen and vsync back in one call. Window sizes travel as text such as
 * "1280x720", and parseSize is the single gate for them: it judges values read from the store as
 * well as values about to be written.
 */
#include "profile/display_settings.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/device/screen.h"
#include "engine/store/prefs_store.h"
#include "profile/save_keys.h"

namespace farshot {
namespace {

constexpr int kMinWidth = 320, kMinHeight = 240, kMaxSide = 16384;

// The whole text has to be a number: from_chars stops at the first character it cannot use, so
// "720p" is refused by the end check.
bool parseInt(std::string_view text, int& out) {
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// Splits at the first 'x', so "1280x720x2" fails because "720x2" is not a number. The limits are
// inclusive and also catch negative values, which parse as numbers.
std::optional<WindowSize> DisplaySettings::parseSize(std::string_view text) {
  const auto x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  WindowSize s;
  if (!parseInt(text.substr(0, x), s.width) || !parseInt(text.substr(x + 1), s.height)) return std::nullopt;
  if (s.width < kMinWidth || s.height < kMinHeight || s.width > kMaxSide || s.height > kMaxSide) return std::nullopt;
  return s;
}

std::string DisplaySettings::sizeName(WindowSize size) {
  return std::to_string(size.width) + "x" + std::to_string(size.height);
}

// A preset leads to the one after it, and the modulo brings the last back to the first. For other
// sizes the search returns the first larger entry, which is the nearest larger one only while the
// presets are sorted by pixel count.
WindowSize DisplaySettings::nextWindowSize(WindowSize current) {
  for (std::size_t i = 0; i < kWindowSizes.size(); ++i)
    if (kWindowSizes[i] == current) return kWindowSizes[(i + 1) % kWindowSizes.size()];
  // A size of the player's own (dragged, or --size): the first preset with more pixels.
  for (const WindowSize& s : kWindowSizes)
    if (s.width * s.height > current.width * current.height) return s;
  // Nothing is larger than the current size, so the cycle starts over.
  return kWindowSizes.front();
}

std::optional<WindowSize> DisplaySettings::storedWindowSize() {
  eng::PrefsStore& store = eng::PrefsStore::instance();
  if (!store.hasKey(save_keys::kWindowSize)) return std::nullopt;
  const std::string text = store.getString(save_keys::kWindowSize, "");
  const auto size = parseSize(text);
  if (!size)
    eng::log::error("DisplaySettings: \"", save_keys::kWindowSize, "\" holds '", text,
                    "', not a window size; keeping the window as it opened");
  return size;
}

void DisplaySettings::windowSize(WindowSize size) {
  // Going through the text form applies the same limits as reading does, so a size that could not
  // be read back is never stored.
  if (!parseSize(sizeName(size))) {
    eng::log::error("DisplaySettings: refused window size ", sizeName(size));
    return;
  }
  eng::PrefsStore::instance().setString(save_keys::kWindowSize, sizeName(size));
  // In full screen the size is only stored; fullscreen(false) picks it up on the way back to a
  // window.
  if (!eng::Screen::fullScreen()) eng::Screen::setResolution(size.width, size.height, false);
}

bool DisplaySettings::fullscreen() { return eng::PrefsStore::instance().getInt(save_keys::kFullscreen, 0) != 0; }

void DisplaySettings::fullscreen(bool on) {
  eng::PrefsStore::instance().setInt(save_keys::kFullscreen, on ? 1 : 0);
  // Leaving full screen goes back to the chosen window size, not to the desktop's.
  WindowSize size{eng::Screen::width(), eng::Screen::height()};
  // Without a usable stored size, the current screen size is kept.
  if (!on)
    if (const auto stored = storedWindowSize()) size = *stored;
  eng::Screen::setResolution(size.width, size.height, on);
}

bool DisplaySettings::vsync() { return eng::PrefsStore::instance().getInt(save_keys::kVsync, 1) != 0; }

void DisplaySettings::vsync(bool on) {
  eng::PrefsStore::instance().setInt(save_keys::kVsync, on ? 1 : 0);
  eng::Screen::vsync(on);
}

eng::QualityLevel DisplaySettings::quality() {
  // The player's choice, even where a run was told to draw at another level (--quality, tests).
  const std::string stored = eng::PrefsStore::instance().getString(eng::RenderQuality::kStoreKey, "");
  // An absent or unreadable entry falls back to the level in use now.
  return eng::RenderQuality::parse(stored).value_or(eng::RenderQuality::level());
}

void DisplaySettings::quality(eng::QualityLevel level) {
  eng::PrefsStore::instance().setString(eng::RenderQuality::kStoreKey, eng::RenderQuality::name(level));
  eng::RenderQuality::level(level);
}

eng::QualityLevel DisplaySettings::nextQuality(eng::QualityLevel level) {
  switch (level) {
    case eng::QualityLevel::Low: return eng::QualityLevel::Medium;
    case eng::QualityLevel::Medium: return eng::QualityLevel::High;
    case eng::QualityLevel::High: return eng::QualityLevel::Low;
  }
  // Reached only by a value outside the three named levels.
  return eng::QualityLevel::Medium;
}

void DisplaySettings::applyStored(bool sizeGiven) {
  if (!vsync()) eng::Screen::vsync(false);
  const bool full = fullscreen();
  // A size given for this run wins, and the stored one is then not even read, so a malformed entry
  // logs no error.
  const auto stored = sizeGiven ? std::nullopt : storedWindowSize();
  if (stored && !full) eng::Screen::setResolution(stored->width, stored->height, false);
  // Switches at the current size, and does nothing if the screen is already full.
  if (full && !eng::Screen::fullScreen()) eng::Screen::setResolution(eng::Screen::width(), eng::Screen::height(), true);
}

}  // namespace farshot
