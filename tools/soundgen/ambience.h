#pragma once
// Impacts on the surfaces a shot meets, and the places' ambient loops. The loops are built like the
// music: events mixed circularly into a buffer of exactly the loop's length, noise beds folded across
// the seam, so they repeat without a click.
#include "dsp.h"

namespace soundgen {

// A bullet through a wooden target board: a hard crack and a short hollow knock.
inline Signal woodHitClip(XorShift& rng) {
  Signal s(framesFor(0.45), 0.0);
  OnePole hp(2000.0);
  mixAt(s, 0.0, 0.01, false, [&](double t) { return 0.3 * hp.highpass(rng.noise()) * std::exp(-t / 0.0015); });
  const double modes[][3] = {{310.0, 0.7, 0.09}, {540.0, 0.45, 0.06}, {880.0, 0.3, 0.035}};
  for (const auto& m : modes) {
    Osc o;
    const double hz = m[0] * rng.range(0.97, 1.03);
    mixAt(s, 0.0, 0.4, false, [&](double t) { return m[1] * o.sine(hz) * hitEnvelope(t, 0.0005, m[2], 0.4); });
  }
  Biquad body = Biquad::bandpass(700.0, 2.0);
  mixAt(s, 0.0, 0.12, false, [&](double t) { return 0.5 * body.process(rng.noise()) * hitEnvelope(t, 0.001, 0.02, 0.12); });
  return s;
}

// A miss into the ground: a dull thump and earth spattering.
inline Signal groundHitClip(XorShift& rng) {
  Signal s(framesFor(0.6), 0.0);
  Biquad lp = Biquad::lowpass(300.0, 0.7);
  mixAt(s, 0.0, 0.25, false, [&](double t) { return 1.0 * lp.process(rng.noise()) * hitEnvelope(t, 0.001, 0.04, 0.25); });
  Osc o;
  mixAt(s, 0.0, 0.3, false, [&](double t) {
    return 0.6 * o.sine(60.0 + 50.0 * std::exp(-t / 0.03)) * hitEnvelope(t, 0.001, 0.05, 0.3);
  });
  for (int k = 0; k < 14; ++k) {  // clods and grit falling back
    Biquad bp = Biquad::bandpass(rng.range(1500.0, 4000.0), 3.0);
    const double at = 0.03 + rng.range(0.0, 0.4), amp = rng.range(0.1, 0.3);
    mixAt(s, at, 0.03, false, [&](double t) { return amp * bp.process(rng.noise()) * hitEnvelope(t, 0.0005, 0.006, 0.03); });
  }
  return s;
}

// A bed of wind: low-passed noise whose level breathes `swells` times per loop.
inline void addWindBed(Signal& out, XorShift& rng, double hz, double amp, int swells) {
  const std::size_t loop = out.size();
  Signal bed(loop + framesFor(1.0), 0.0);
  Biquad lp = Biquad::lowpass(hz, 0.7);
  Biquad gust = Biquad::bandpass(hz * 2.5, 0.8);
  const double seconds = static_cast<double>(loop) / kRate;
  for (std::size_t i = 0; i < bed.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double swell = 0.55 + 0.45 * std::sin(kTwoPi * swells * t / seconds);
    const double n = rng.noise();
    bed[i] = amp * (swell * lp.process(n) + 0.4 * swell * swell * gust.process(n));
  }
  foldLoopTail(bed, loop);
  for (std::size_t i = 0; i < loop; ++i) out[i] += bed[i];
}

// A small songbird's phrase: a few quick sweeping whistles.
inline void addBirdPhrase(Signal& out, XorShift& rng, double at, double amp, double baseHz) {
  const int notes = 2 + static_cast<int>(rng.below(4));
  double t0 = at;
  for (int n = 0; n < notes; ++n) {
    const double len = rng.range(0.05, 0.14), from = baseHz * rng.range(0.85, 1.2), to = baseHz * rng.range(0.7, 1.4);
    Osc o;
    mixAt(out, t0, len, true, [&](double t) {
      const double hz = from + (to - from) * t / len;
      const double s = std::sin(std::numbers::pi * t / len);
      return amp * s * s * (o.sine(hz) + 0.15 * std::sin(2 * kTwoPi * hz * t));
    });
    t0 += len + rng.range(0.02, 0.08);
  }
}

// Crickets: bursts of a high chirp pulsed at a steady rate.
inline void addCrickets(Signal& out, XorShift& rng, double hz, double amp, double rate) {
  const double seconds = static_cast<double>(out.size()) / kRate;
  for (double at = rng.range(0.0, 0.3); at < seconds; at += 1.0 / rate * rng.range(0.9, 1.1)) {
    Osc o;
    const double f = hz * rng.range(0.99, 1.01), a = amp * rng.range(0.6, 1.0);
    mixAt(out, at, 0.06, true, [&](double t) {
      const double pulse = std::sin(kTwoPi * 60.0 * t) > 0.0 ? 1.0 : 0.0;  // the wings' teeth
      return a * pulse * o.sine(f) * std::sin(std::numbers::pi * t / 0.06);
    });
  }
}

// Water over stones: band-passed noise with many small bright bubbles.
inline void addStream(Signal& out, XorShift& rng, double amp) {
  const std::size_t loop = out.size();
  Signal bed(loop + framesFor(1.0), 0.0);
  Biquad bp = Biquad::bandpass(900.0, 0.6);
  for (std::size_t i = 0; i < bed.size(); ++i) bed[i] = amp * bp.process(rng.noise());
  foldLoopTail(bed, loop);
  for (std::size_t i = 0; i < loop; ++i) out[i] += bed[i];
  const double seconds = static_cast<double>(loop) / kRate;
  for (int k = 0; k < static_cast<int>(seconds * 18); ++k) {
    Osc o;
    const double at = rng.range(0.0, seconds), hz = rng.range(700.0, 2200.0), a = amp * rng.range(0.2, 0.6);
    mixAt(out, at, 0.04, true, [&](double t) { return a * o.sine(hz * (1.0 + 3.0 * t)) * hitEnvelope(t, 0.002, 0.01, 0.04); });
  }
}

// The range: an open breeze and now and then a lark far off.
inline Signal ambientRangeClip(XorShift& rng) {
  Signal s(framesFor(12.0), 0.0);
  addWindBed(s, rng, 420.0, 0.5, 2);
  for (int k = 0; k < 5; ++k) addBirdPhrase(s, rng, rng.range(0.0, 12.0), 0.05, rng.range(2800.0, 3600.0));
  return s;
}

// The forest: leaves in a soft wind, songbirds near and far.
inline Signal ambientForestClip(XorShift& rng) {
  Signal s(framesFor(12.0), 0.0);
  addWindBed(s, rng, 650.0, 0.35, 3);
  for (int k = 0; k < 14; ++k)
    addBirdPhrase(s, rng, rng.range(0.0, 12.0), rng.range(0.03, 0.09), rng.range(2200.0, 4200.0));
  return s;
}

// The upland: a cold wind over the grass, crickets, a stream below.
inline Signal ambientUplandClip(XorShift& rng) {
  Signal s(framesFor(12.0), 0.0);
  addWindBed(s, rng, 300.0, 0.6, 2);
  addCrickets(s, rng, 4300.0, 0.03, 2.5);
  addStream(s, rng, 0.12);
  return s;
}

}  // namespace soundgen
