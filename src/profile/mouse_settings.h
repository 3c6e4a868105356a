#pragma once
// MouseSettings: how fast the mouse turns the view, looking and aiming through the scope, and
// whether moving it up looks down. Kept in the preferences store and written the moment they
// change; read anew by whoever needs them (the desktop controls each frame, the settings panel).
namespace farshot {

struct MouseSettings {
  static constexpr float kMinSensitivity = 0.1f;
  static constexpr float kMaxSensitivity = 5.0f;

  float look = 1;  // multiplier of the base turn rate while the scope is down
  float aim = 1;   // the same through the scope (then further scaled by the zoom)
  bool invertY = false;

  // Stored values; a stored sensitivity outside [kMin, kMax] (or not a float) is logged once
  // per load and replaced by the nearest limit or the default.
  static MouseSettings Load();
  // Clamps into the limits, then writes every field.
  static void Save(MouseSettings settings);
};

}  // namespace farshot
