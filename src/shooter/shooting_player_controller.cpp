#include "shooter/shooting_player_controller.h"

#include <string_view>

#include "engine/core/time.h"
#include "engine/scene/type_registry.h"

namespace farshot {

using Status = ShootingPlayerController::PlayerGamingStatus;

bool ShootingPlayerController::isPlayerControlStatus() const {
  return m_gamingStatus == Status::Wait || m_gamingStatus == Status::ToAim || m_gamingStatus == Status::Aim;
}

void ShootingPlayerController::SetGamingStatus(PlayerGamingStatus setStatus) {
  m_gamingStatus = setStatus;
  if (setStatus == Status::Wait) ResetPlayer();
  onPlayerGamingStatusChange.raise(setStatus);
}

void ShootingPlayerController::ResetPlayer() {
  stopAllSequences();
  eng::Time::timeScale(1);
  m_isAIControl = false;
  m_gamingStatus = Status::Wait;
  onResetPlayer.raise();
}

void ShootingPlayerController::AIAim() { m_isAIControl = true; }

std::string_view playerGamingStatusName(Status status) {
  switch (status) {
    case Status::Load:
      return "Load";
    case Status::Wait:
      return "Wait";
    case Status::ToAim:
      return "ToAim";
    case Status::Aim:
      return "Aim";
    case Status::Fire:
      return "Fire";
    case Status::BulletFly:
      return "BulletFly";
    case Status::ShowHitPos:
      return "ShowHitPos";
    case Status::LoadBullet:
      return "LoadBullet";
  }
  return "";
}

FARSHOT_REGISTER(ShootingPlayerController) {
  eng::registerEnum<Status>({{"Load", Status::Load},
                             {"Wait", Status::Wait},
                             {"ToAim", Status::ToAim},
                             {"Aim", Status::Aim},
                             {"Fire", Status::Fire},
                             {"BulletFly", Status::BulletFly},
                             {"ShowHitPos", Status::ShowHitPos},
                             {"LoadBullet", Status::LoadBullet}});
  eng::registerComponent<ShootingPlayerController>("ShootingPlayerController")
      .field("m_gamingStatus", &ShootingPlayerController::m_gamingStatus)
      .field("m_isAIControl", &ShootingPlayerController::m_isAIControl)
      .field("m_useClearWind", &ShootingPlayerController::m_useClearWind)
      .field("m_useMaxZoom", &ShootingPlayerController::m_useMaxZoom)
      .field("m_useScoreBouns", &ShootingPlayerController::m_useScoreBouns);
}

}  // namespace farshot
