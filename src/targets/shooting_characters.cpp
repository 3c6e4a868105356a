#include "targets/shooting_characters.h"

#include "engine/scene/type_registry.h"
#include "match/game_controller.h"
#include "targets/shooting_target.h"

namespace farshot {

void ShootingCharacters::Alert() {
  if (m_status == CharactersStatus::Dead) return;
  m_status = CharactersStatus::Alert;
}

void ShootingCharacters::Run() {
  if (m_status == CharactersStatus::Dead) return;
  m_status = CharactersStatus::Run;
}

void ShootingCharacters::Handle_OnHited(ShootingTarget* target) {
  if (target) OrganHit(target->organTargetType());
}

void ShootingCharacters::OrganHit(ShootingOrganTargetType organ) {
  if (m_status == CharactersStatus::Dead) return;
  m_life = 0;
  m_status = CharactersStatus::Dead;
  if (GameController* controller = GameController::instance()) controller->KillTarget(this, organ);
}

std::string_view charactersStatusName(ShootingCharacters::CharactersStatus status) {
  using S = ShootingCharacters::CharactersStatus;
  switch (status) {
    case S::Idle:
      return "Idle";
    case S::Alert:
      return "Alert";
    case S::Run:
      return "Run";
    case S::RunOut:
      return "RunOut";
    case S::Attack:
      return "Attack";
    case S::Dead:
      return "Dead";
  }
  return "";
}

FARSHOT_REGISTER(ShootingCharacters) {
  using S = ShootingCharacters::CharactersStatus;
  using T = ShootingCharacters::CharactersType;
  eng::registerEnum<S>({{"Idle", S::Idle},
                        {"Alert", S::Alert},
                        {"Run", S::Run},
                        {"RunOut", S::RunOut},
                        {"Attack", S::Attack},
                        {"Dead", S::Dead}});
  eng::registerEnum<T>({{"Terrestrial", T::Terrestrial}, {"Flying", T::Flying}});
  eng::registerComponent<ShootingCharacters>("ShootingCharacters")
      .field("charactersType", &ShootingCharacters::charactersType)
      .field("m_status", &ShootingCharacters::m_status)
      .field("m_life", &ShootingCharacters::m_life);
}

}  // namespace farshot
