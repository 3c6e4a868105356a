#pragma once
// The timing model both tween families share. A pass is measured against a clock
// reading noted when it started (playTimeNote): phase = (clock - note) / animationTime.
//
// lgnoreTimeScale set reads the scaled game clock (it holds still at time scale 0);
// clear reads the unscaled clock. The name reads backwards; the scene data relies on
// this sense, so it stays.
//
// A pass of no length (animationTime 0, or negative or NaN from bad data) is over the
// moment it starts: its phase reads 1, so the first frame that looks at it lands on the
// pass's end value and runs the end-of-pass handling. Nothing is divided by zero.
#include "engine/core/time.h"

namespace farshot::tween_timing {

inline double clockNow(bool lgnoreTimeScale) {
  return lgnoreTimeScale ? eng::Time::time() : eng::Time::unscaledTime();
}

inline double phase(double now, float playTimeNote, float animationTime) {
  if (!(animationTime > 0)) return 1.0;
  return (now - static_cast<double>(playTimeNote)) / static_cast<double>(animationTime);
}

// Where the pass under way stands now: forward on a ping pass (0 to 1), backward on a
// pong one (1 to 0), and whether it has reached its end (the caller then runs StopPlay,
// and still shows this frame at the phase read before).
struct PassPhase {
  double phase = 0;
  bool ended = false;
};

inline PassPhase passPhase(bool lgnoreTimeScale, float playTimeNote, float animationTime, bool isPing) {
  const double p = phase(clockNow(lgnoreTimeScale), playTimeNote, animationTime);
  if (isPing) return {p, p >= 1};
  return {1 - p, 1 - p <= 0};
}

// The end of a pass, the same for both tween families (their PlayType enums carry the same
// four names): Loop notes the clock for the next pass, PingPong also turns the direction;
// Deful and One are over, and the caller stops and raises its finish events. Returns
// whether the tween is over.
template <class PlayType>
bool endPass(PlayType playType, bool lgnoreTimeScale, float& playTimeNote, bool& isPing) {
  switch (playType) {
    case PlayType::Loop:
      break;
    case PlayType::PingPong:
      isPing = !isPing;
      break;
    case PlayType::Deful:
    case PlayType::One:
      return true;
    default:  // a value no name stands for ends nothing
      return false;
  }
  playTimeNote = static_cast<float>(clockNow(lgnoreTimeScale));
  return false;
}

}  // namespace farshot::tween_timing
