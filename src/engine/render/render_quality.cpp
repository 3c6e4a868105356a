/*
 * Keeps the process-wide quality level, with a flag for whether it was chosen or is the default,
 * and maps levels to settings and names.
 */
#include "engine/render/render_quality.h"

namespace eng {
namespace {
QualityLevel& current() {
  static QualityLevel level = QualityLevel::Medium;
  return level;
}
bool& defaulted() {
  static bool d = true;
  return d;
}
}  // namespace

QualityLevel RenderQuality::level() { return current(); }
void RenderQuality::level(QualityLevel level) {
  current() = level;
  // Even an explicit Medium clears the flag, so isDefault() can tell it from the fallback.
  defaulted() = false;
}

void RenderQuality::useDefault() {
  current() = QualityLevel::Medium;
  defaulted() = true;
}

bool RenderQuality::isDefault() { return defaulted(); }

QualitySettings RenderQuality::settingsFor(QualityLevel level) {
  switch (level) {
    case QualityLevel::Low: return {0, 0, 0, false, 0.5f, 0.6f};
    // In field order: two shadow cascades of 1024 pixels a side, no MSAA, clouds on, 80% of
    // copies, and detail distances scaled by 0.8.
    case QualityLevel::Medium: return {2, 1024, 0, true, 0.8f, 0.8f};
    case QualityLevel::High: return {3, 2048, 4, true, 1.0f, 1.0f};
  }
  return {};
}

const char* RenderQuality::name(QualityLevel level) {
  switch (level) {
    case QualityLevel::Low: return "Low";
    case QualityLevel::Medium: return "Medium";
    case QualityLevel::High: return "High";
  }
  return "Medium";
}

std::optional<QualityLevel> RenderQuality::parse(std::string_view name) {
  // The comparison is exact, so "medium" gives nullopt.
  for (QualityLevel l : {QualityLevel::Low, QualityLevel::Medium, QualityLevel::High})
    if (name == RenderQuality::name(l)) return l;
  return std::nullopt;
}

}  // namespace eng
