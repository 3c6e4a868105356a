#pragma once
// TimeManager: the day clock. One long-lived object, "TimeManger", made on first use by
// inter() and kept across scene loads; start-up calls Init() once per run. It decides once
// per run whether a new day began (24 hours or more since the previous start, not a
// calendar change) and keeps the start of the running energy period, which the profile's
// refill counts from. Date-times go through the wall clock and are stored as its invariant
// text. Main thread only.
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/device/date_time.h"

namespace farshot {

class TimeManager : public eng::Component {
 public:
  // The manager, made (and kept across loads) when there is none. Needs a World.
  static TimeManager& inter();
  static inline eng::Ref<TimeManager> _inter;

  // Class-wide: the previous start of the application and the start of the energy period.
  static inline eng::DateTime lastCloseAppTime;
  static inline eng::DateTime lastGetEnergyTime;
  // Whole seconds of game time this run has lasted.
  static inline int curRunAppTime = 0;
  static inline bool _isNewDay = false;

  // Game time of the last whole-second tick and of the previous frame; the last frame's length.
  float time = 0;
  float fpsTimeNote = 0;
  float _fpsTime = 0;

  // Start of a run: clears the run counters, then Load().
  void Init();
  // Reads both date keys (an absent or unreadable one is now), sets the new-day flag,
  // stores now as the last start.
  void Load();

  static bool isNewDay() { return _isNewDay; }
  // True once Load() has run in this process: before that the energy period is unknown.
  static bool loaded() { return loaded_; }
  // Whole seconds from the start of the energy period to now (negative if the clock went back).
  static int getLastEnergyTimeSpace();
  // The energy period starts now.
  static void SaveGetEnergyTime();
  float getFpsTime() const { return _fpsTime; }

  void update() override;

 private:
  static inline bool loaded_ = false;
};

}  // namespace farshot
