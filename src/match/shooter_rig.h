#pragma once
// ShooterRig: what the match and the targets know of the shooter, a level below both. The
// shooter's rig (ShootingPlayerController, shooter/) is one, so the game controller, the
// shot booking and a target group drive the rig's shot cycle and hear its two events
// without including the shooter. The shooter registers how to find its rig (its own
// class-wide slot), so current() is the very rig ShootingPlayerController::instance() is.
#include "engine/core/event.h"
#include "engine/core/scene_object.h"

namespace farshot {

struct FireData;

class ShooterRig : public eng::Component {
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
  // The shot's record lives at least as long as the raise.
  using OnFire = eng::Event<void(FireData*)>;
  using OnResetPlayer = eng::Event<void()>;

  OnFire onFire;
  OnResetPlayer onResetPlayer;

  // The shooter's registered rig; nullptr once it is gone, or with no shooter linked.
  static ShooterRig* current() { return find_ ? find_() : nullptr; }
  static void SetFinder(ShooterRig* (*find)()) { find_ = find; }

  virtual PlayerGamingStatus gamingStatus() const = 0;
  // Stores the status, runs its entry action, then tells the rig's listeners.
  virtual void SetGamingStatus(PlayerGamingStatus setStatus) = 0;
  // The player may act: Wait, ToAim or Aim.
  virtual bool isPlayerControlStatus() const = 0;
  // A shot has been fired whose round has not reached NextRound yet.
  virtual bool roundPending() const = 0;
  virtual bool useClearWind() const = 0;
  // Back to rest in Wait; raises onResetPlayer.
  virtual void ResetPlayer() = 0;
  // The computer takes aim.
  virtual void AIAim() = 0;

 private:
  static inline ShooterRig* (*find_)() = nullptr;
};

}  // namespace farshot
