#pragma once
// LevelCharacter: what a level and the match know of an animal, a level below both. A
// level names its animal templates by it (spawn and kill-goal data); the game controller
// spawns copies of them and the match's accounting alerts, scatters and counts them. The
// animal itself is ShootingCharacters (targets/), which fills in Alert and Run.
#include "engine/core/scene_object.h"

namespace farshot {

class LevelCharacter : public eng::Component {
 public:
  enum class CharactersStatus { Idle = 0, Alert = 1, Run = 2, RunOut = 3, Attack = 4, Dead = 5 };
  enum class CharactersType { Terrestrial = 0, Flying = 1 };

  CharactersType charactersType = CharactersType::Terrestrial;
  CharactersStatus m_status = CharactersStatus::Idle;

  CharactersStatus status() const { return m_status; }
  void status(CharactersStatus value) { m_status = value; }
  bool isRunOut() const { return m_status == CharactersStatus::RunOut; }

  // The match's alarm after the first shot of a hunt, and its order to flee.
  virtual void Alert() = 0;
  virtual void Run() = 0;
};

}  // namespace farshot
