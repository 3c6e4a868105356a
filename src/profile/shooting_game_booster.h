#pragma once
// ShootingGameBooster: how many boosters of one kind the player owns, on a booster
// template object. The store adds bought ones, the match's booster buttons spend them.
// Every component of the same kind shares one key; ChangeCount() starts from the stored
// count, so a component that was loaded earlier cannot write back a stale number.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/scene_object.h"
#include "engine/render/sprite_ptr.h"

namespace farshot {

class ShootingGameBooster : public eng::Component {
 public:
  enum class BoosterType { ClearWind = 0, MaxZoom = 1, ScoreBouns = 2 };

  // The identifier ("ClearWind", "MaxZoom", "ScoreBouns"); "" outside the enumeration.
  static std::string_view boosterTypeName(BoosterType type);

  BoosterType type = BoosterType::ClearWind;
  eng::SpritePtr icon;
  int m_count = 0;

  int count() const { return m_count; }
  void Load();
  void Save();
  // Adds changeValue (negative to spend); never below 0; stored at once.
  void ChangeCount(int changeValue);

 private:
  // "BoosterCount" + the type's identifier; "" (with an error line) for an unknown type.
  std::string key() const;
};

}  // namespace farshot
