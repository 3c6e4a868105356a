#pragma once
// MINIMAL FORM. Only what the game controller relies on today: the shot-cycle state, the
// fire and reset events, the booster flags, ResetPlayer and the computer's turn. The
// shooter engineer fills in the rig here (aim, zoom, view, gun, bullet, fire data, slow
// motion) in place; keep the names below, they are the game's.
//
// ShootingPlayerController: the shooter, one component on the player rig. The game
// controller creates the rig from its template when the level scene is created, and
// disables this component when the match ends (no input, no shots after that).
#include <string_view>

#include "engine/core/event.h"
#include "kit/olo_component_singleton_object.h"

namespace farshot {

struct FireData;

class ShootingPlayerController : public Olo_ComponentSingletonObject<ShootingPlayerController> {
 public:
  enum class PlayerGamingStatus {
    Load = 0,
    Wait = 1,
    ToAim = 2,
    Aim = 3,
    Fire = 4,
    BulletFly = 5,
    ShowHitPos = 6,
    LoadBullet = 7
  };
  using OnPlayerGamingStatusChange = eng::Event<void(PlayerGamingStatus)>;
  // The shot's record lives at least as long as the raise.
  using OnFire = eng::Event<void(FireData*)>;
  using OnResetPlayer = eng::Event<void()>;

  OnPlayerGamingStatusChange onPlayerGamingStatusChange;
  OnFire onFire;
  OnResetPlayer onResetPlayer;

  PlayerGamingStatus m_gamingStatus = PlayerGamingStatus::Wait;
  bool m_isAIControl = false;
  bool m_useClearWind = false;
  bool m_useMaxZoom = false;
  bool m_useScoreBouns = false;

  PlayerGamingStatus gamingStatus() const { return m_gamingStatus; }
  // The player may act: Wait, ToAim or Aim.
  bool isPlayerControlStatus() const;
  bool isAIControl() const { return m_isAIControl; }
  bool useClearWind() const { return m_useClearWind; }
  void useClearWind(bool value) { m_useClearWind = value; }
  bool useMaxZoom() const { return m_useMaxZoom; }
  void useMaxZoom(bool value) { m_useMaxZoom = value; }
  bool useScoreBouns() const { return m_useScoreBouns; }
  void useScoreBouns(bool value) { m_useScoreBouns = value; }

  // Stores the status, then raises onPlayerGamingStatusChange; entering Wait resets the rig.
  void SetGamingStatus(PlayerGamingStatus setStatus);
  // Back to rest in Wait (silently), time scale 1, the player in control; raises onResetPlayer.
  virtual void ResetPlayer();
  // The computer's turn begins.
  virtual void AIAim();
};

std::string_view playerGamingStatusName(ShootingPlayerController::PlayerGamingStatus status);

}  // namespace farshot
