/*
 * Picks the system language from the override when one is set, and otherwise from the locale
 * variables.
 */
#include "engine/device/device_language.h"

#include <cstdlib>
#include <string>

#include "engine/core/log.h"

namespace eng {

SystemLanguage DeviceLanguage::current() { return override_ ? *override_ : fromEnvironment(); }

void DeviceLanguage::setOverride(std::string_view code) {
  SystemLanguage language = languageFromCode(code);
  // --lang French reads as naturally as --lang fr.
  if (language == SystemLanguage::Unknown)
    language = languageFromName(code).value_or(SystemLanguage::Unknown);
  if (language == SystemLanguage::Unknown && code != languageName(SystemLanguage::Unknown))
    log::error("language code \"", code, "\" is not known; the device language reads as Unknown");
  // Stored even when it is Unknown, so a bad code hides the environment instead of falling back to
  // it.
  override_ = language;
}

SystemLanguage DeviceLanguage::fromEnvironment() {
  // The POSIX order of precedence for message language.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // The first non-empty variable ends the search: LC_ALL=C gives Unknown even with LANG=fr_FR.
    if (value && *value) return languageFromCode(value);
  }
  return SystemLanguage::Unknown;
}

}  // namespace eng
