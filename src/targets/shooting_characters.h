#pragma once
// MINIMAL FORM. What the match needs of an animal today: its kind, its state, the alert and
// run orders, and the death an organ hit causes. The animals engineer fills in the rest
// (navigation agent, animator, wandering, the flight to a hide area and its arrival) in
// place; keep the names below, they are the game's.
//
// ShootingCharacters: one hunted animal, on the root of the animal's template. The game
// controller copies the template into a live area when a hunt level starts; the animal
// lives with the level scene.
#include "engine/core/scene_object.h"
#include "levels/game_level_enums.h"

namespace farshot {

class ShootingTarget;

class ShootingCharacters : public eng::Component {
 public:
  enum class CharactersStatus { Idle = 0, Alert = 1, Run = 2, RunOut = 3, Attack = 4, Dead = 5 };
  enum class CharactersType { Terrestrial = 0, Flying = 1 };

  CharactersType charactersType = CharactersType::Terrestrial;
  CharactersStatus m_status = CharactersStatus::Idle;
  int m_life = 100;

  CharactersStatus status() const { return m_status; }
  void status(CharactersStatus value) { m_status = value; }
  int life() const { return m_life; }
  bool isRunOut() const { return m_status == CharactersStatus::RunOut; }

  // Freezes the animal where it is (ignored once dead).
  virtual void Alert();
  // Sends the animal to a hide area (ignored once dead).
  virtual void Run();
  // Every hit on an organ zone is fatal: the first one kills and is reported to the game
  // controller with the organ hit; later ones are ignored.
  void Handle_OnHited(ShootingTarget* target);
  void OrganHit(ShootingOrganTargetType organ);
};

std::string_view charactersStatusName(ShootingCharacters::CharactersStatus status);

}  // namespace farshot
