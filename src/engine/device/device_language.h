#pragma once
// The language the device is set to. Class-wide, main thread only. The app passes --lang
// as an override; without one the locale environment (LC_ALL, LC_MESSAGES, LANG, the
// first that is set and non-empty) decides. Read on every call, so it is never stale.
#include <optional>
#include <string_view>

#include "engine/device/system_language.h"

namespace eng {

class DeviceLanguage {
 public:
  static SystemLanguage current();

  // From --lang CODE. An unrecognised code logs one line and the device reads as Unknown
  // (texts then fall back to their first entry), which is what a real device with an
  // unsupported language does.
  static void setOverride(std::string_view code);
  static void setOverride(SystemLanguage language) { override_ = language; }
  static void clearOverride() { override_.reset(); }

  // The environment alone, ignoring any override.
  static SystemLanguage fromEnvironment();

 private:
  static inline std::optional<SystemLanguage> override_;
};

}  // namespace eng
