#include "ui/hud/desktop_controls.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "ads/advertising_script.h"
#include "engine/app/state_out.h"
#include "engine/device/screen.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "kit/widgets/gui_button.h"
#include "profile/game_setting_controller.h"
#include "profile/key_bindings.h"
#include "profile/mouse_settings.h"
#include "shooter/shooting_player_controller.h"
#include "ui/menus/ui_game_setting_ui.h"
#include "ui/hud/ui_game_ui.h"
#include "ui/hud/ui_pause_ui.h"
#include "ui/menus/pad_menu_focus.h"
#include "ui/menus/ui_key_binding_rows.h"

namespace farshot {
namespace {

using Status = ShootingPlayerController::PlayerGamingStatus;
using eng::Input;
using eng::MouseButton;

struct Counters {
  int autoPauses = 0;
  int escapePauses = 0;
  int shots = 0;
  glm::vec2 lastTurn{0, 0};
};
Counters gCounters;

bool shown(const eng::Component* screen) { return screen && screen->sceneObject().activeSelf(); }

// A level's player may pause: the rig plays (not over, not the computer's turn for the
// objective panel's and the slow-motion shot's own clocks, which a pause would reset to 1).
bool mayPause(const ShootingPlayerController* rig) {
  return rig && rig->enabled() && eng::Time::timeScale() == 1.0f;
}

void pauseLevel(bool byPlayer) {
  UI_PauseUI* pause = UI_PauseUI::instance();
  if (!pause || shown(pause) || !mayPause(ShootingPlayerController::instance())) return;
  Input::capturePointer(false);
  pause->Show();
  if (byPlayer) {
    ++gCounters.escapePauses;
    // The same as the pause button, placement included.
    if (AdvertisingScript* ads = AdvertisingScript::Instance()) ads->showPauseAdd();
  } else {
    ++gCounters.autoPauses;
  }
}

void escape() {
  Input::capturePointer(false);
  if (UI_GameSettingUI* settings = UI_GameSettingUI::instance(); shown(settings)) {
    settings->Hide();
    return;
  }
  if (UI_PauseUI* pause = UI_PauseUI::instance(); shown(pause)) {
    pause->Hide();  // Continue
    return;
  }
  pauseLevel(true);
}

bool aiming(Status s) { return s == Status::ToAim || s == Status::Aim; }

// A trigger reads as a button past half way; its edges are kept here since Input has none.
struct Trigger {
  bool held = false, down = false, up = false;
  void read(eng::GamepadAxis axis) {
    const bool now = Input::gamepadAxis(axis) > 0.5f;
    down = now && !held;
    up = !now && held;
    held = now;
  }
};
Trigger gAimTrigger, gFireTrigger;
// The scope is up because the mouse, a key or the pad raised it (not the rules' own controls).
bool gRaisedHere = false;

// A short kick of both motors for a shot fired with the pad.
constexpr float kFireRumbleStrength = 0.8f;
constexpr float kFireRumbleSeconds = 0.15f;

// The boosters' keys press the HUD's own buttons, so a grayed or used booster stays unused.
void boosterKeys(const KeyBindings& keys) {
  UI_GameUI* hud = UI_GameUI::instance();
  if (!hud) return;
  const std::pair<DesktopAction, GUI_Button*> boosters[] = {{DesktopAction::ClearWind, hud->clearWindButton.get()},
                                                            {DesktopAction::MaxZoom, hud->maxZoomButton.get()},
                                                            {DesktopAction::ScoreBonus, hud->scoreBounsButton.get()}};
  for (const auto& [action, button] : boosters)
    if (button && keys.down(action) && button->sceneObject().activeInHierarchy()) button->press();
}

void aimAndFire(ShootingPlayerController& rig, bool mouseScheme) {
  gAimTrigger.read(eng::GamepadAxis::LeftTrigger);
  gFireTrigger.read(eng::GamepadAxis::RightTrigger);
  // The rules' schemes leave the mouse and the keyboard to the rules (the mouse is a finger).
  const KeyBindings keys = mouseScheme ? KeyBindings::Load() : KeyBindings{};
  const bool pressed = keys.down(DesktopAction::Aim) || gAimTrigger.down;
  const bool held = keys.held(DesktopAction::Aim);
  const bool padHeld = gAimTrigger.held;
  // Once the scope is down again (a shot's cycle ends in Wait) it is no longer ours to lower.
  if (rig.gamingStatus() == Status::Wait) gRaisedHere = false;
  if (pressed && rig.gamingStatus() == Status::Wait) {
    rig.Aim();
    gRaisedHere = true;
  }
  // Let go while the scope is up or rising: down it goes, also when the letting go came during
  // something else (the scope still rising from a press too short to see).
  if (gRaisedHere && !held && !padHeld && aiming(rig.gamingStatus())) {
    rig.CancelAim();
    gRaisedHere = false;
  }
  // The capture lasts while the mouse aims; the shot's own cycle may lower the scope meanwhile.
  Input::capturePointer(held && rig.isRotateView());

  if (held && rig.isRotateView() && Input::mouseMotion() != glm::vec2(0, 0)) {
    const eng::Camera* camera = rig.mainCamera();
    const float field = camera ? camera->fieldOfView() : rig.standardField;
    gCounters.lastTurn = DesktopControls::turnFor(Input::mouseMotion(), field, rig.standardField,
                                                  rig.gamingStatus() == Status::Aim, MouseSettings::Load());
    rig.TurnViewBy(gCounters.lastTurn.x, gCounters.lastTurn.y);
  }

  // The right stick turns at a rate, through the same zoom scaling as the mouse.
  const glm::vec2 stick = DesktopControls::stickResponse(
      {Input::gamepadAxis(eng::GamepadAxis::RightX), Input::gamepadAxis(eng::GamepadAxis::RightY)});
  if (stick != glm::vec2(0, 0) && rig.isRotateView()) {
    const eng::Camera* camera = rig.mainCamera();
    const float field = camera ? camera->fieldOfView() : rig.standardField;
    const float pixels = DesktopControls::kStickPixelsPerSecond * eng::Time::deltaTime();
    gCounters.lastTurn = DesktopControls::turnFor(stick * pixels, field, rig.standardField,
                                                  rig.gamingStatus() == Status::Aim, MouseSettings::Load());
    rig.TurnViewBy(gCounters.lastTurn.x, gCounters.lastTurn.y);
  }

  const auto count = [](bool b) { return b ? 1.0f : 0.0f; };
  const float notches = (mouseScheme ? Input::wheel() : 0.0f) + count(keys.down(DesktopAction::ZoomIn)) -
                        count(keys.down(DesktopAction::ZoomOut)) +
                        count(Input::gamepadButtonDown(eng::GamepadButton::RightShoulder)) -
                        count(Input::gamepadButtonDown(eng::GamepadButton::LeftShoulder));
  if (rig.gamingStatus() == Status::Aim && notches != 0) {
    if (eng::Camera* camera = rig.mainCamera()) {
      const float field =
          DesktopControls::zoomFor(camera->fieldOfView(), notches, rig.maxZoom, rig.scopeFieldOfView());
      camera->fieldOfView(field);
      rig.zoomValue = field;
    }
  }

  // A fire key counts at once; a mouse button only while the mouse aims (otherwise it is the
  // UI's pointer), and a free click only off the UI.
  bool fire = false;
  for (const InputBinding& b : keys.of(DesktopAction::Fire)) {
    if (!b.down()) continue;
    if (b.kind == InputBinding::Kind::Key) fire = true;
    if (b.kind == InputBinding::Kind::Mouse && held && (Input::pointerCaptured() || !rig.PointerOverUI())) fire = true;
  }
  const bool padFire = gFireTrigger.down || Input::gamepadButtonDown(eng::GamepadButton::A);
  if ((fire || padFire) && rig.isPlayerControlStatus()) {
    ++gCounters.shots;
    if (padFire) Input::rumbleGamepads(kFireRumbleStrength, kFireRumbleSeconds);
    rig.Fire();
  }
  if (mouseScheme) boosterKeys(keys);
}

}  // namespace

glm::vec2 DesktopControls::turnFor(glm::vec2 motion, float fieldOfView, float standardField, bool throughScope,
                                   const MouseSettings& settings) {
  float k = kDegreesPerPixel * (throughScope ? settings.aim : settings.look);
  // The share of the view a pixel crosses stays the same: scale by tan(fov/2), not by the fov.
  const auto halfTan = [](float degrees) { return std::tan(glm::radians(std::clamp(degrees, 0.1f, 170.0f)) / 2); };
  if (standardField > 0) k *= halfTan(fieldOfView) / halfTan(standardField);
  // Mouse up looks up, which is a negative pitch.
  const float pitch = -motion.y * k * (settings.invertY ? -1.0f : 1.0f);
  return {motion.x * k, pitch};
}

glm::vec2 DesktopControls::stickResponse(glm::vec2 stick) {
  const float length = glm::length(stick);
  if (length <= kStickDeadZone) return {0, 0};
  // Past the dead zone the response starts at 0 and grows with the square: fine aim near the
  // centre, a fast turn at the rim.
  const float t = std::min(1.0f, (length - kStickDeadZone) / (1 - kStickDeadZone));
  return stick / length * (t * t);
}

float DesktopControls::zoomFor(float fieldOfView, float notches, float narrowest, float widest) {
  if (narrowest > widest) std::swap(narrowest, widest);
  return std::clamp(fieldOfView * std::pow(kWheelZoomStep, notches), narrowest, widest);
}

void DesktopControls::step() {
  if (Input::focusLost()) pauseLevel(false);
  // A binding being chosen in Settings takes the next key, Escape included.
  if (UI_KeyBindingRows::choosing()) {
    Input::capturePointer(false);
    return;
  }
  const bool mouseScheme = GameSettingController::inter().mouseScheme();
  const bool pauseKey = mouseScheme && KeyBindings::Load().down(DesktopAction::Pause);
  if (pauseKey || Input::keyDown(eng::Key::Escape) || Input::gamepadButtonDown(eng::GamepadButton::B) ||
      Input::gamepadButtonDown(eng::GamepadButton::Start))
    escape();
  ShootingPlayerController* rig = ShootingPlayerController::instance();
  if (!rig || !rig->enabled() || rig->isAIControl() || eng::Time::timeScale() == 0) {
    Input::capturePointer(false);
    // No level takes the pad: it moves through the screen's buttons.
    PadMenuFocus::step();
    return;
  }
  PadMenuFocus::clear();
  aimAndFire(*rig, mouseScheme);
}

void DesktopControls::install(eng::World& world) {
  gCounters = Counters{};
  gAimTrigger = gFireTrigger = Trigger{};
  gRaisedHere = false;
  PadMenuFocus::clear();
  world.addPhaseHook(eng::FramePhase::Input, [] { step(); });
  eng::StateOut::add("desktop", [](nlohmann::json& out) {
    const MouseSettings s = MouseSettings::Load();
    out["captured"] = Input::pointerCaptured();
    out["gamepads"] = Input::gamepadCount();
    out["focused"] = Input::windowFocused();
    out["autoPauses"] = gCounters.autoPauses;
    out["escapePauses"] = gCounters.escapePauses;
    out["shots"] = gCounters.shots;
    out["lastTurn"] = {gCounters.lastTurn.x, gCounters.lastTurn.y};
    out["paused"] = shown(UI_PauseUI::instance());
    out["settingsShown"] = shown(UI_GameSettingUI::instance());
    out["lookSensitivity"] = s.look;
    out["aimSensitivity"] = s.aim;
    out["invertY"] = s.invertY;
    out["scheme"] = GameSettingController::inter().mouseScheme() ? "Mouse" : "Rules";
    out["rumbles"] = Input::gamepadRumbles();
    out["padFocus"] = PadMenuFocus::focusedPath();
    out["padPresses"] = PadMenuFocus::presses();
    out["fullscreen"] = eng::Screen::fullScreen();
    out["vsync"] = eng::Screen::vsync();
    out["screen"] = {eng::Screen::width(), eng::Screen::height()};
  });
}

}  // namespace farshot
