#pragma once
// The two music loops. Each is rendered into a buffer of exactly the loop's length with every note
// mixed circularly (a tail ringing past the end continues at the start, as it will when the loop
// repeats), and noise beds folded across the seam, so the mixer can loop them with no click.
#include "dsp.h"

namespace soundgen {

// A pad voice: two detuned saws through a low-pass, slow in and out.
inline void addPadNote(Signal& out, double at, int midi, double amp, double attack, double hold,
                       double release, double cutoff) {
  const double hz = noteHz(midi);
  Osc a, b;
  Biquad lp = Biquad::lowpass(cutoff, 0.6);
  mixAt(out, at, attack + hold + release, true, [&](double t) {
    const double v = 0.5 * (a.saw(hz * 0.9975) + b.saw(hz * 1.0025));
    return amp * lp.process(v) * arEnvelope(t, attack, hold, release);
  });
}

// Menu: 80 beats per minute, four bars of Am F C G under a plucked arpeggio, kick and light hats.
inline Signal menuMusicClip(XorShift& rng) {
  constexpr double kBeat = 0.75;
  constexpr int kBars = 4;
  Signal s(framesFor(kBars * 4 * kBeat), 0.0);
  const int chords[kBars][3] = {{57, 60, 64}, {53, 57, 60}, {52, 55, 60}, {50, 55, 59}};
  const int roots[kBars] = {45, 41, 48, 43};

  for (int bar = 0; bar < kBars; ++bar) {
    const double barStart = bar * 4 * kBeat;
    for (int note : chords[bar]) addPadNote(s, barStart, note, 0.16, 0.5, 2.5, 1.0, 1200.0);

    for (int half = 0; half < 2; ++half) {  // bass and kick on beats one and three
      const double at = barStart + half * 2 * kBeat;
      Osc b1, b2;
      const double hz = noteHz(roots[bar]);
      mixAt(s, at, 1.4, true, [&](double t) {
        return 0.35 * (b1.sine(hz) + 0.3 * b2.sine(2.0 * hz)) * arEnvelope(t, 0.01, 0.9, 0.5);
      });
      Osc kick;
      mixAt(s, at, 0.4, true, [&](double t) {
        return 0.35 * kick.sine(48.0 + 60.0 * std::exp(-t / 0.03)) * hitEnvelope(t, 0.001, 0.12, 0.4);
      });
    }

    const int pattern[] = {0, 1, 2, 1};
    for (int eighth = 0; eighth < 8; ++eighth) {
      const double at = barStart + eighth * kBeat / 2.0;
      int note = chords[bar][pattern[eighth % 4]] + 12;
      if (eighth % 4 == 3 && rng.uniform() < 0.35) note += 12;  // now and then the top note jumps up
      const double hz = noteHz(note);
      Osc tri, sine;
      mixAt(s, at, 0.6, true, [&](double t) {
        return 0.18 * (tri.triangle(hz) + 0.4 * sine.sine(2.0 * hz)) * hitEnvelope(t, 0.003, 0.18, 0.6);
      });

      OnePole hp(7000.0);  // hat on the off-beat
      if (eighth % 2 == 1)
        mixAt(s, at, 0.08, true,
              [&](double t) { return 0.06 * hp.highpass(rng.noise()) * hitEnvelope(t, 0.0005, 0.02, 0.08); });
    }
  }
  return s;
}

// In the field: 16 slow seconds of Dm7 Bbmaj7 Fmaj7 C(add9), scattered pentatonic bells and wind.
inline Signal gameMusicClip(XorShift& rng) {
  constexpr double kBar = 4.0;
  constexpr int kBars = 4;
  const std::size_t loop = framesFor(kBars * kBar);
  Signal s(loop, 0.0);
  const int chords[kBars][4] = {{50, 53, 57, 60}, {46, 50, 53, 57}, {48, 53, 57, 64}, {48, 52, 55, 62}};
  for (int bar = 0; bar < kBars; ++bar)
    for (int note : chords[bar]) addPadNote(s, bar * kBar, note, 0.07, 1.5, 2.0, 2.0, 800.0);

  const int pentatonic[] = {74, 77, 79, 81, 84, 86};
  for (int slot = 0; slot < kBars * 8; ++slot) {
    if (rng.uniform() >= 0.3) continue;
    const int note = pentatonic[rng.below(6)];
    const double hz = noteHz(note);
    Osc fundamental, overtone;
    mixAt(s, slot * 0.5, 2.5, true, [&](double t) {
      const double v = fundamental.sine(hz) + 0.25 * overtone.sine(2.76 * hz) * std::exp(-t / 0.3);
      return 0.12 * v * hitEnvelope(t, 0.003, 0.9, 2.5);
    });
  }

  // Wind: low-passed noise breathing twice per loop, so its swell also lines up across the seam.
  Signal wind(loop + framesFor(1.0), 0.0);
  Biquad lp = Biquad::lowpass(350.0, 0.7);
  const double loopSeconds = kBars * kBar;
  for (std::size_t i = 0; i < wind.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    wind[i] = 0.08 * (0.6 + 0.4 * std::sin(kTwoPi * 2.0 * t / loopSeconds)) * lp.process(rng.noise());
  }
  foldLoopTail(wind, loop);
  for (std::size_t i = 0; i < loop; ++i) s[i] += wind[i];
  return s;
}

}  // namespace soundgen
