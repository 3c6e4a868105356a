#pragma once
// The animals' own sounds: a footfall on soft ground, a body landing, the alarm call of each
// kind and a bird's wing beats. Each call is a voiced source (a glottal-like saw or pulse
// through formant band-passes) with the kind's pitch contour, plus breath noise.
#include <cmath>

#include "dsp.h"

namespace soundgen {

// A voice with a pitch contour hz(t), two formants, breath; amplitude shaped by env(t).
template <class Hz, class Env>
void addVoice(Signal& s, XorShift& rng, double start, double length, Hz hz, Env env, double f1, double f2,
              double breath) {
  Osc o;
  Biquad a = Biquad::bandpass(f1, 3.0), b = Biquad::bandpass(f2, 4.0);
  Biquad air = Biquad::bandpass(f2 * 1.4, 1.2);
  mixAt(s, start, length, false, [&](double t) {
    const double src = o.saw(hz(t));
    return env(t) * (0.8 * a.process(src) + 0.5 * b.process(src) + breath * air.process(rng.noise()));
  });
}

// A hoof or paw on soft ground: a dull knock and a little crunch of litter.
inline Signal stepClip(XorShift& rng) {
  Signal s(framesFor(0.18), 0.0);
  Osc o;
  mixAt(s, 0.0, 0.15, false,
        [&](double t) { return 0.7 * o.sine(90.0 + 60.0 * std::exp(-t / 0.01)) * hitEnvelope(t, 0.001, 0.03, 0.15); });
  Biquad crunch = Biquad::bandpass(2200.0, 0.9);
  mixAt(s, 0.0, 0.12, false,
        [&](double t) { return 0.35 * crunch.process(rng.noise()) * hitEnvelope(t, 0.002, 0.025, 0.12); });
  return s;
}

// A heavy body hitting the ground, a second settle and the breath going out of it.
inline Signal bodyFallClip(XorShift& rng) {
  Signal s(framesFor(0.9), 0.0);
  for (const auto& [at, level] : {std::pair{0.0, 1.0}, std::pair{0.16, 0.4}}) {
    Osc o;
    mixAt(s, at, 0.45, false, [&, level = level](double t) {
      return level * o.sine(48.0 + 35.0 * std::exp(-t / 0.04)) * hitEnvelope(t, 0.002, 0.12, 0.45);
    });
    Biquad lp = Biquad::lowpass(500.0, 0.7);
    mixAt(s, at, 0.3, false,
          [&, level = level](double t) { return level * 0.6 * lp.process(rng.noise()) * hitEnvelope(t, 0.002, 0.05, 0.3); });
  }
  Biquad hiss = Biquad::bandpass(700.0, 0.8);
  mixAt(s, 0.25, 0.6, false,
        [&](double t) { return 0.12 * hiss.process(rng.noise()) * std::sin(std::numbers::pi * t / 0.6); });
  return s;
}

// A deer's bark: short, hoarse, falling; twice.
inline Signal deerCallClip(XorShift& rng) {
  Signal s(framesFor(1.2), 0.0);
  for (double at : {0.0, 0.55}) {
    addVoice(
        s, rng, at, 0.35, [](double t) { return 420.0 - 500.0 * t; },
        [](double t) { return hitEnvelope(t, 0.01, 0.12, 0.35); }, 900.0, 2100.0, 0.9);
  }
  return s;
}

// A boar's grunts: low, pulsed.
inline Signal boarGruntClip(XorShift& rng) {
  Signal s(framesFor(1.0), 0.0);
  for (double at : {0.0, 0.3, 0.55}) {
    addVoice(
        s, rng, at, 0.25, [](double t) { return 95.0 + 20.0 * std::sin(60.0 * t); },
        [](double t) { return hitEnvelope(t, 0.01, 0.08, 0.25); }, 380.0, 900.0, 0.6);
  }
  return s;
}

// A wolf's howl: rising, held with a little vibrato, falling away.
inline Signal wolfHowlClip(XorShift& rng) {
  Signal s(framesFor(2.4), 0.0);
  addVoice(
      s, rng, 0.0, 2.3,
      [](double t) { return (t < 0.5 ? 330.0 + 160.0 * t / 0.5 : 490.0 - 60.0 * (t - 0.5) / 1.8) + 6.0 * std::sin(30.0 * t); },
      [](double t) { return arEnvelope(t, 0.25, 1.4, 0.65); }, 700.0, 1400.0, 0.2);
  return s;
}

// A bear's roar: low, rough, swelling.
inline Signal bearRoarClip(XorShift& rng) {
  Signal s(framesFor(1.6), 0.0);
  addVoice(
      s, rng, 0.0, 1.5, [&](double t) { return 80.0 + 30.0 * std::sin(3.0 * t) + 8.0 * rng.noise(); },
      [](double t) { return arEnvelope(t, 0.3, 0.7, 0.5); }, 450.0, 1100.0, 1.2);
  return s;
}

// A hare's squeal: thin and high.
inline Signal hareSquealClip(XorShift& rng) {
  Signal s(framesFor(0.6), 0.0);
  addVoice(
      s, rng, 0.0, 0.5, [](double t) { return 1300.0 + 400.0 * std::sin(14.0 * t); },
      [](double t) { return arEnvelope(t, 0.02, 0.3, 0.18); }, 2500.0, 4200.0, 0.3);
  return s;
}

// The raptor's screech: a harsh rising shriek with a rattle.
inline Signal raptorScreechClip(XorShift& rng) {
  Signal s(framesFor(1.3), 0.0);
  addVoice(
      s, rng, 0.0, 1.2, [](double t) { return 380.0 + 520.0 * std::min(1.0, t / 0.4) + 40.0 * std::sin(70.0 * t); },
      [](double t) { return arEnvelope(t, 0.05, 0.75, 0.4); }, 1200.0, 2600.0, 1.0);
  return s;
}

// Wing beats of a bird taking off: soft whooshes, quickening.
inline Signal birdWingsClip(XorShift& rng) {
  Signal s(framesFor(0.8), 0.0);
  double at = 0.0;
  for (int i = 0; i < 5; ++i) {
    Biquad whoosh = Biquad::bandpass(900.0 + 120.0 * i, 0.9);
    mixAt(s, at, 0.14, false,
          [&](double t) { return 0.8 * whoosh.process(rng.noise()) * std::sin(std::numbers::pi * t / 0.14); });
    at += 0.15 - 0.01 * i;
  }
  return s;
}

}  // namespace soundgen
