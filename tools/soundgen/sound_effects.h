#pragma once
// The game's sound effects, each drawn from noise, filters and oscillators. Lengths and levels are
// tuned by ear; soundgen.h normalises every clip to its table peak afterwards, so the amplitudes here
// only set the balance inside one sound.
#include "dsp.h"

namespace soundgen {

// A metallic tick: a bright noise spike over a few damped partials (bolt parts, UI).
inline void addClick(Signal& out, XorShift& rng, double at, double amp, double baseHz, double tau) {
  OnePole hp(2500.0);
  mixAt(out, at, 0.004, false,
        [&](double t) { return amp * 0.8 * hp.highpass(rng.noise()) * std::exp(-t / 0.0008); });
  const double ratios[] = {1.0, 1.63, 2.41};
  for (int k = 0; k < 3; ++k) {
    const double hz = baseHz * ratios[k] * rng.range(0.96, 1.04);
    const double a = amp * (k == 0 ? 0.5 : 0.25);
    Osc o;
    const double len = tau * 6.0;
    mixAt(out, at, len, false,
          [&](double t) { return a * o.sine(hz) * hitEnvelope(t, 0.0003, tau / (k + 1), len); });
  }
}

// Band-passed noise that swells and fades: metal sliding on metal, a breath.
inline void addHiss(Signal& out, XorShift& rng, double at, double length, double hz, double q, double amp) {
  Biquad bp = Biquad::bandpass(hz, q);
  mixAt(out, at, length, false, [&](double t) {
    const double s = std::sin(std::numbers::pi * t / length);
    return amp * s * s * bp.process(rng.noise());
  });
}

// What sets one rifle's report apart: the crack's brightness, the blast's colour, the boom's
// pitch and weight, how far the echoes roll.
struct RifleVoice {
  double length = 1.8;     // seconds
  double crackHz = 3000;   // high-pass of the supersonic crack
  double blastHz = 1800;   // low-pass of the muzzle blast
  double blastTau = 0.05;  // its decay
  double boomHz = 38;      // where the boom's pitch settles
  double boomSweep = 72;   // how far above that it starts
  double boomTau = 0.18;
  double echo = 1.0;       // scale of the echoes off the hills
  double tail = 0.35;      // level of the roll across the range
  double drive = 1.4;      // saturation of the whole
};

// A rifle shot: supersonic crack, muzzle blast, low boom, then the shot rolling away across the range.
inline Signal rifleShot(XorShift& rng, const RifleVoice& v) {
  Signal s(framesFor(v.length), 0.0);
  OnePole crackHp(v.crackHz);
  mixAt(s, 0.0, 0.01, false,
        [&](double t) { return 1.0 * crackHp.highpass(rng.noise()) * std::exp(-t / 0.0015); });
  Biquad blastLp = Biquad::lowpass(v.blastHz, 0.7);
  mixAt(s, 0.0, 0.4, false,
        [&](double t) { return 0.9 * blastLp.process(rng.noise()) * hitEnvelope(t, 0.001, v.blastTau, 0.4); });
  Osc boom;
  mixAt(s, 0.0, 0.9, false, [&](double t) {
    const double hz = v.boomHz + v.boomSweep * std::exp(-t / 0.06);
    return 0.9 * std::tanh(1.8 * boom.sine(hz)) * hitEnvelope(t, 0.002, v.boomTau, 0.9);
  });
  // Echoes off the far hills: darker, later, quieter copies of the blast.
  const double echoes[][2] = {{0.23, 0.3}, {0.51, 0.16}, {0.86, 0.07}};
  for (const auto& e : echoes) {
    Biquad lp = Biquad::lowpass(900.0, 0.7);
    mixAt(s, e[0], 0.5, false, [&](double t) {
      return v.echo * e[1] * lp.process(rng.noise()) * hitEnvelope(t, 0.01, 0.08, 0.5);
    });
  }
  Biquad tailLp = Biquad::lowpass(500.0, 0.6);
  const double tailLen = s.size() / double(kRate) - 0.02;
  mixAt(s, 0.02, tailLen, false,
        [&](double t) { return v.tail * tailLp.process(rng.noise()) * hitEnvelope(t, 0.04, 0.45, tailLen); });
  for (double& x : s) x = std::tanh(v.drive * x);
  return s;
}

// The four rifles of the arsenal, lightest first.
inline Signal fireClip(XorShift& rng) { return rifleShot(rng, {}); }
inline Signal fire02Clip(XorShift& rng) {
  return rifleShot(rng, {2.0, 2600, 1500, 0.06, 33, 64, 0.22, 1.15, 0.4, 1.5});
}
inline Signal fire03Clip(XorShift& rng) {
  return rifleShot(rng, {2.3, 3600, 2200, 0.07, 30, 80, 0.26, 1.3, 0.45, 1.7});
}
inline Signal fire04Clip(XorShift& rng) {
  return rifleShot(rng, {2.8, 2200, 1100, 0.09, 24, 60, 0.34, 1.5, 0.55, 1.9});
}

// One rifle's bolt: how fast the hand works it and how its steel rings.
struct BoltVoice {
  double pace = 1.0;   // time scale of the four moves
  double pitch = 1.0;  // scale of the parts' ring
  double thunkHz = 170;
};

// Working the bolt: lift, pull back, push forward, turn down.
inline Signal boltClip(XorShift& rng, const BoltVoice& v) {
  const double k = v.pace, p = v.pitch;
  Signal s(framesFor(0.95 * k), 0.0);
  addClick(s, rng, 0.02 * k, 0.7, 2900.0 * p, 0.012);
  addHiss(s, rng, 0.10 * k, 0.16 * k, 2600.0 * p, 1.2, 0.5);
  addClick(s, rng, 0.26 * k, 0.9, 2200.0 * p, 0.02);
  addHiss(s, rng, 0.44 * k, 0.12 * k, 2300.0 * p, 1.2, 0.5);
  addClick(s, rng, 0.56 * k, 1.0, 1900.0 * p, 0.025);
  Osc thunk;  // the bolt seating: a short low knock under the click
  mixAt(s, 0.56 * k, 0.12, false,
        [&](double t) { return 0.5 * thunk.sine(v.thunkHz) * hitEnvelope(t, 0.001, 0.025, 0.12); });
  addClick(s, rng, 0.74 * k, 0.8, 3300.0 * p, 0.015);
  return s;
}

inline Signal reloadClip(XorShift& rng) { return boltClip(rng, {}); }
inline Signal bolt02Clip(XorShift& rng) { return boltClip(rng, {1.1, 0.9, 150}); }
inline Signal bolt03Clip(XorShift& rng) { return boltClip(rng, {0.9, 1.12, 190}); }
inline Signal bolt04Clip(XorShift& rng) { return boltClip(rng, {1.3, 0.78, 120}); }

// A bullet ringing a steel plate: an inharmonic plate spectrum over a bright strike.
inline Signal ringHitClip(XorShift& rng) {
  Signal s(framesFor(1.5), 0.0);
  OnePole hp(4000.0);
  mixAt(s, 0.0, 0.006, false,
        [&](double t) { return 0.9 * hp.highpass(rng.noise()) * std::exp(-t / 0.0012); });
  const double base = 620.0;
  const double partials[][3] = {// ratio, amplitude, decay time
                                {1.0, 0.8, 0.9},    {1.594, 0.6, 0.7},  {2.136, 0.45, 0.5},
                                {2.296, 0.4, 0.45}, {2.653, 0.3, 0.35}, {2.918, 0.25, 0.3},
                                {3.156, 0.2, 0.25}, {4.11, 0.12, 0.18}};
  for (const auto& p : partials) {
    // Two slightly detuned copies beat like a real plate's split modes.
    for (double detune : {1.0, 1.0 + rng.range(0.001, 0.004)}) {
      Osc o;
      mixAt(s, 0.0, 1.5, false, [&](double t) {
        return 0.5 * p[1] * o.sine(base * p[0] * detune) * hitEnvelope(t, 0.0005, p[2], 1.5);
      });
    }
  }
  return s;
}

// A bullet into an animal: a dull, short thud with no ring.
inline Signal bodyHitClip(XorShift& rng) {
  Signal s(framesFor(0.4), 0.0);
  Biquad slap = Biquad::bandpass(1100.0, 1.5);
  mixAt(s, 0.0, 0.02, false,
        [&](double t) { return 0.5 * slap.process(rng.noise()) * std::exp(-t / 0.004); });
  Biquad lp = Biquad::lowpass(420.0, 0.7);
  mixAt(s, 0.0, 0.3, false,
        [&](double t) { return 1.0 * lp.process(rng.noise()) * hitEnvelope(t, 0.001, 0.04, 0.3); });
  Osc o;
  mixAt(s, 0.0, 0.4, false, [&](double t) {
    const double hz = 55.0 + 40.0 * std::exp(-t / 0.05);
    return 0.8 * o.sine(hz) * hitEnvelope(t, 0.002, 0.08, 0.4);
  });
  return s;
}

// Steady breathing while aiming, one slow cycle; silent at both ends, so it loops without a seam.
inline Signal breathClip(XorShift& rng) {
  Signal s(framesFor(4.0), 0.0);
  addHiss(s, rng, 0.25, 1.3, 1300.0, 0.8, 0.45);  // in through the nose: higher, softer
  addHiss(s, rng, 0.30, 1.2, 600.0, 0.9, 0.25);
  addHiss(s, rng, 1.95, 1.55, 750.0, 0.7, 0.6);  // out: lower, fuller
  addHiss(s, rng, 2.00, 1.40, 350.0, 0.9, 0.35);
  s.resize(framesFor(4.0));  // the hiss helpers never run past the end, but keep the loop exact
  return s;
}

// A hit target tipping over: a creak, the thump on the ground, two small bounces.
inline Signal targetFallClip(XorShift& rng) {
  Signal s(framesFor(1.3), 0.0);
  Biquad creak = Biquad::bandpass(400.0, 4.0);
  mixAt(s, 0.0, 0.28, false, [&](double t) {
    creak.retune(400.0 + 1400.0 * t / 0.28, 4.0);
    return 0.25 * std::sin(std::numbers::pi * t / 0.28) * creak.process(rng.noise());
  });
  const double bounces[][2] = {{0.30, 1.0}, {0.47, 0.35}, {0.575, 0.15}};
  for (const auto& b : bounces) {
    Osc low;
    mixAt(s, b[0], 0.5, false, [&](double t) {
      return b[1] * 0.8 * low.sine(62.0 + 30.0 * std::exp(-t / 0.03)) * hitEnvelope(t, 0.001, 0.11, 0.5);
    });
    Biquad lp = Biquad::lowpass(700.0, 0.7);
    mixAt(s, b[0], 0.25, false,
          [&](double t) { return b[1] * 0.6 * lp.process(rng.noise()) * hitEnvelope(t, 0.001, 0.04, 0.25); });
    for (double ratio : {1.0, 1.59, 2.14}) {  // the plate's own clang, much shorter than a clean ring hit
      Osc o;
      mixAt(s, b[0], 0.5, false, [&](double t) {
        return b[1] * 0.18 / ratio * o.sine(410.0 * ratio) * hitEnvelope(t, 0.0005, 0.25 / ratio, 0.5);
      });
    }
  }
  return s;
}

// A soft bell voice for the jingles: fundamental with a little second and third harmonic.
inline void addBell(Signal& out, double at, int midi, double amp, double tau, double length) {
  const double hz = noteHz(midi);
  Osc o1, o2, o3;
  mixAt(out, at, length, false, [&](double t) {
    const double v = o1.sine(hz) + 0.3 * o2.sine(2.0 * hz) * std::exp(-t / 0.15) + 0.1 * o3.sine(3.0 * hz);
    return amp * v * hitEnvelope(t, 0.004, tau, length);
  });
}

// Level complete: a rising C major arpeggio landing on a held chord.
inline Signal completeClip(XorShift& rng) {
  Signal s(framesFor(2.2), 0.0);
  const int arp[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) addBell(s, 0.12 * i, arp[i], 0.5, 0.25, 0.45);
  for (int note : {72, 76, 79, 84}) addBell(s, 0.56, note, 0.35, 0.7, 1.6);
  for (int i = 0; i < 6; ++i) {  // sparkle; draws kept in separate statements so their order is fixed
    const double at = 0.56 + rng.range(0.0, 0.6);
    const int note = 96 + 3 * rng.below(4);
    addBell(s, at, note, 0.06, 0.12, 0.3);
  }
  return s;
}

// Level failed: a sagging chromatic fall onto a low, wavering E.
inline Signal loseClip(XorShift& rng) {
  Signal s(framesFor(2.3), 0.0);
  const int fall[] = {67, 66, 65};
  for (int i = 0; i < 3; ++i) {
    Osc o;
    Biquad lp = Biquad::lowpass(1400.0, 0.7);
    const double hz = noteHz(fall[i]);
    mixAt(s, 0.3 * i, 0.4, false,
          [&](double t) { return 0.45 * lp.process(o.saw(hz)) * arEnvelope(t, 0.01, 0.22, 0.16); });
  }
  const double vibratoRate = rng.range(4.5, 5.5);
  Osc lead, sub;
  Biquad lp = Biquad::lowpass(1100.0, 0.7);
  mixAt(s, 0.9, 1.4, false, [&](double t) {
    const double hz =
        noteHz(64) * (1.0 + 0.006 * std::sin(kTwoPi * vibratoRate * t)) * (1.0 - 0.02 * t / 1.4);
    const double env = arEnvelope(t, 0.02, 0.6, 0.78);
    return env * (0.5 * lp.process(lead.saw(hz)) + 0.35 * sub.sine(noteHz(40)));
  });
  return s;
}

// A UI button: one short, dry tick.
inline Signal clickClip(XorShift& rng) {
  Signal s(framesFor(0.06), 0.0);
  addClick(s, rng, 0.0, 1.0, 1800.0, 0.006);
  s.resize(framesFor(0.06));
  return s;
}

}  // namespace soundgen
