/*
 * Loads and saves the mouse sensitivities and the invert switch, checking the limits in both
 * directions, so neither a bad stored number nor a bad caller value gets through.
 */
#include "profile/mouse_settings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/store/prefs_store.h"
#include "profile/save_keys.h"

namespace farshot {
namespace {

float loadSensitivity(std::string_view key) {
  eng::PrefsStore& store = eng::PrefsStore::instance();
  // An absent key is the normal first start, so it gives 1 without a log entry.
  if (!store.hasKey(key)) return 1;
  const float v = store.getFloat(key, 1);
  if (std::isfinite(v) && v >= MouseSettings::kMinSensitivity && v <= MouseSettings::kMaxSensitivity) return v;
  // A stored 9 becomes 5, but NaN or infinity becomes 1, since neither says which limit was meant.
  const float fixed = std::isfinite(v) ? std::clamp(v, MouseSettings::kMinSensitivity, MouseSettings::kMaxSensitivity) : 1;
  eng::log::error("MouseSettings: \"", key, "\" holds ", v, ", outside ", MouseSettings::kMinSensitivity, "..",
                  MouseSettings::kMaxSensitivity, "; using ", fixed);
  return fixed;
}

}  // namespace

MouseSettings MouseSettings::Load() {
  MouseSettings s;
  s.look = loadSensitivity(save_keys::kLookSensitivity);
  s.aim = loadSensitivity(save_keys::kAimSensitivity);
  s.invertY = eng::PrefsStore::instance().getInt(save_keys::kInvertY, 0) != 0;
  return s;
}

void MouseSettings::Save(MouseSettings s) {
  // Must come before the clamp, which lets NaN through; `s` is a copy, so the caller's values stay
  // unchanged.
  for (float* v : {&s.look, &s.aim})
    if (!std::isfinite(*v)) *v = 1;
  eng::PrefsStore& store = eng::PrefsStore::instance();
  store.setFloat(save_keys::kLookSensitivity, std::clamp(s.look, kMinSensitivity, kMaxSensitivity));
  store.setFloat(save_keys::kAimSensitivity, std::clamp(s.aim, kMinSensitivity, kMaxSensitivity));
  store.setInt(save_keys::kInvertY, s.invertY ? 1 : 0);
}

}  // namespace farshot
