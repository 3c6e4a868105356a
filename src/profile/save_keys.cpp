/*
 * Builds the preferences keys that depend on a level, booster or item by joining texts in a fixed
 * order. The same arguments must give the same text on each run, or saved values are no longer
 * found.
 */
#include "profile/save_keys.h"

namespace farshot::save_keys {
namespace {

// Manager "M", tag "StarCount:GroupID", group 1 and level 12 give "MStarCount:GroupID1LevelID12";
// the text between the numbers keeps group 11, level 2 apart.
std::string levelKey(std::string_view managerName, std::string_view tag, int groupId, int levelId) {
  std::string key(managerName);
  key += tag;
  key += std::to_string(groupId);
  key += "LevelID";
  key += std::to_string(levelId);
  return key;
}

}  // namespace

std::string levelStarCount(std::string_view managerName, int groupId, int levelId) {
  return levelKey(managerName, "StarCount:GroupID", groupId, levelId);
}

std::string levelUnlock(std::string_view managerName, int groupId, int levelId) {
  return levelKey(managerName, "LevelUnlock:GroupID", groupId, levelId);
}

std::string levelBestScore(std::string_view managerName, int groupId, int levelId) {
  return levelKey(managerName, "LevelBestScore:GroupID", groupId, levelId);
}

std::string boosterCount(std::string_view boosterTypeName) {
  std::string key(kBoosterCountPrefix);
  key += boosterTypeName;
  return key;
}

std::string itemUnlock(std::string_view saveKey, std::string_view itemObjectName) {
  std::string key(saveKey);
  key += itemObjectName;
  return key;
}

}  // namespace farshot::save_keys
