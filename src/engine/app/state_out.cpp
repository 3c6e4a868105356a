/*
 * Keeps a registry of named producers and, on request, runs them to build one JSON document beside
 * the scene name and clocks, then puts it on disk through a temporary file.
 */
#include "engine/app/state_out.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace eng {
namespace {

// Built on first use, so a section can be registered even during static initialisation.
std::map<std::string, std::function<void(nlohmann::json&)>>& sections() {
  static std::map<std::string, std::function<void(nlohmann::json&)>> s;
  return s;
}

}  // namespace

void StateOut::add(const std::string& section, std::function<void(nlohmann::json&)> producer) {
  sections()[section] = std::move(producer);
}

void StateOut::remove(const std::string& section) { sections().erase(section); }

std::string StateOut::snapshot() {
  nlohmann::json doc = nlohmann::json::object();
  World* w = World::currentOrNull();
  doc["scene"] = w ? w->activeScene().name() : "";
  doc["frames"] = Time::frameCount();
  doc["time"] = Time::time();
  doc["unscaledTime"] = Time::unscaledTime();
  doc["timeScale"] = Time::timeScale();
  // Producers run in name order after the built-in keys, so a section named "time" would replace
  // the clock value. A producer must not remove its own section: the loop still stands on that
  // entry.
  for (const auto& [name, producer] : sections()) {
    nlohmann::json part = nlohmann::json::object();
    producer(part);
    doc[name] = std::move(part);
  }
  return doc.dump(2);
}

bool StateOut::write(const std::string& path) {
  const std::string text = snapshot();
  const std::string tmp = path + ".tmp";
  {
    // The inner scope closes the file before the rename.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out || !(out << text << '\n') || !out.flush()) {
      log::error("--state-out: cannot write ", path);
      return false;
    }
  }
  // Written aside and renamed, so a reader never sees half a file.
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    log::error("--state-out: cannot write ", path);
    return false;
  }
  return true;
}

}  // namespace eng
