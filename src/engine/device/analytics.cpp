/*
 * Writes each event to the log and, when the preferences store is on disk, appends it as one JSON
 * line to a file in the same folder. The path is worked out anew for each event, so it follows the
 * store's current state.
 */
#include "engine/device/analytics.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/device/wall_clock.h"
#include "engine/store/prefs_store.h"

namespace eng {

std::string Analytics::filePath() {
  const PrefsStore& store = PrefsStore::instance();
  if (!store.persistent()) return {};
  return (std::filesystem::path(store.path()).parent_path() / kFileName).string();
}

void Analytics::logEvent(std::string_view name, std::string_view param, int value) {
  const std::string time = WallClock::format(WallClock::now());
  log::info("analytics: ", name, " ", param, "=", value, " at ", time);
  const std::string path = filePath();
  if (path.empty()) return;
  nlohmann::ordered_json line = {{"event", name}, {"param", param}, {"value", value}, {"time", time}};
  // error_handler::replace: an event name is game data and must not throw on bad UTF-8.
  const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  // Opened and closed per event; the explicit flush makes a failed write show up here, where it
  // can be logged.
  std::ofstream out(path, std::ios::binary | std::ios::app);
  if (!out || !(out << text << '\n') || !out.flush())
    log::error("analytics: cannot append event ", name, " to ", path);
}

}  // namespace eng
