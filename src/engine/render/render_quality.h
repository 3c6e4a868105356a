#pragma once
// How much the picture costs: shadows (cascades and map size), anti-aliasing (MSAA samples,
// read when the window opens) and detail (how many of the scattered copies are drawn and how
// far their nearer levels reach). One process-wide level; the game stores the player's
// choice and sets it at start-up. Headless runs and screenshot tests use kTestLevel, so their
// counts and pictures do not depend on the machine.
#include <optional>
#include <string_view>

namespace eng {

enum class QualityLevel { Low = 0, Medium = 1, High = 2 };

struct QualitySettings {
  int shadowCascades = 0;    // 0: no shadows
  int shadowResolution = 0;  // pixels per side of one cascade
  int msaaSamples = 0;       // 0: none
  bool clouds = true;        // the sky's cloud layer (noise on every sky pixel)
  float density = 1.0f;      // share of each instanced item's copies drawn (spread evenly)
  float detailReach = 1.0f;  // scales the distances the levels of detail show to
};

class RenderQuality {
 public:
  static constexpr QualityLevel kTestLevel = QualityLevel::Medium;
  // The preferences key (text: a level's name) the app reads at start-up; settings screens
  // write it, and the new level shows from the next start (anti-aliasing is the window's).
  static constexpr std::string_view kStoreKey = "Render_Quality";

  static QualityLevel level();
  static void level(QualityLevel level);
  // Medium because nothing chose a level (no option, no stored choice, not a test run); the
  // window then drops to Low on a software rasteriser, where shadows cost whole seconds.
  static void useDefault();
  static bool isDefault();
  static QualitySettings settings() { return settingsFor(level()); }
  static QualitySettings settingsFor(QualityLevel level);

  static const char* name(QualityLevel level);  // "Low", "Medium", "High"
  static std::optional<QualityLevel> parse(std::string_view name);
};

}  // namespace eng
