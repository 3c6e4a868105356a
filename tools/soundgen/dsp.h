#pragma once
// The sound generator's building blocks: a seeded PRNG, oscillators, filters, envelopes and the
// mixing helpers the clips in clips.h are made of. Everything is double precision and runs in a fixed
// order from a fixed seed, so the same binary writes the same bytes every time. Standard library only.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

namespace soundgen {

inline constexpr int kRate = 44100;
inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

using Signal = std::vector<double>;

inline std::size_t framesFor(double seconds) {
  return static_cast<std::size_t>(std::lround(seconds * kRate));
}

// xorshift64* (Marsaglia / Vigna): tiny, fast, and its sequence is ours to keep forever.
class XorShift {
 public:
  explicit XorShift(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
  std::uint64_t next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1Dull;
  }
  double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }  // [0, 1)
  double noise() { return uniform() * 2.0 - 1.0; }                            // [-1, 1)
  double range(double a, double b) { return a + (b - a) * uniform(); }
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

 private:
  std::uint64_t state_;
};

// Equal temperament, A4 = 440 Hz, MIDI numbering (60 = middle C).
inline double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// One-pole low-pass; the high-pass is what it removes.
class OnePole {
 public:
  explicit OnePole(double cutoffHz) { setCutoff(cutoffHz); }
  void setCutoff(double hz) { a_ = 1.0 - std::exp(-kTwoPi * hz / kRate); }
  double lowpass(double x) { return y_ += a_ * (x - y_); }
  double highpass(double x) { return x - lowpass(x); }

 private:
  double a_ = 0.0;
  double y_ = 0.0;
};

// Second-order section with the usual cookbook coefficients.
class Biquad {
 public:
  static Biquad lowpass(double hz, double q) { return make(hz, q, Kind::Low); }
  static Biquad bandpass(double hz, double q) { return make(hz, q, Kind::Band); }
  static Biquad highpass(double hz, double q) { return make(hz, q, Kind::High); }

  double process(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }
  // Retunes without clearing the state (sweeps).
  void retune(double hz, double q) {
    Biquad b = make(hz, q, kind_);
    b0_ = b.b0_, b1_ = b.b1_, b2_ = b.b2_, a1_ = b.a1_, a2_ = b.a2_;
  }

 private:
  enum class Kind { Low, Band, High };
  static Biquad make(double hz, double q, Kind kind) {
    const double w = kTwoPi * std::min(hz, 0.45 * kRate) / kRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    const double a0 = 1.0 + alpha;
    Biquad b;
    b.kind_ = kind;
    switch (kind) {
      case Kind::Low:
        b.b0_ = (1.0 - c) / 2.0, b.b1_ = 1.0 - c, b.b2_ = (1.0 - c) / 2.0;
        break;
      case Kind::High:
        b.b0_ = (1.0 + c) / 2.0, b.b1_ = -(1.0 + c), b.b2_ = (1.0 + c) / 2.0;
        break;
      case Kind::Band:
        b.b0_ = alpha, b.b1_ = 0.0, b.b2_ = -alpha;
        break;
    }
    b.b0_ /= a0, b.b1_ /= a0, b.b2_ /= a0;
    b.a1_ = -2.0 * c / a0;
    b.a2_ = (1.0 - alpha) / a0;
    return b;
  }
  Kind kind_ = Kind::Low;
  double b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Phase-accumulating oscillator; the saw is band-limited (polyBLEP) so low pads do not alias.
class Osc {
 public:
  double sine(double hz) { return std::sin(kTwoPi * advance(hz)); }
  double saw(double hz) {
    const double dt = hz / kRate;
    const double p = advance(hz);
    return 2.0 * p - 1.0 - blep(p, dt);
  }
  double triangle(double hz) {
    const double p = advance(hz);
    return 1.0 - 4.0 * std::abs(p - 0.5);
  }

 private:
  double advance(double hz) {
    const double p = phase_;
    phase_ += hz / kRate;
    phase_ -= std::floor(phase_);
    return p;
  }
  static double blep(double t, double dt) {
    if (t < dt) {
      t /= dt;
      return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
      t = (t - 1.0) / dt;
      return t * t + t + t + 1.0;
    }
    return 0.0;
  }
  double phase_ = 0.0;
};

// Linear attack, flat hold, linear release to exactly zero: notes that end cleanly.
inline double arEnvelope(double t, double attack, double hold, double release) {
  if (t < 0.0) return 0.0;
  if (t < attack) return t / attack;
  if (t < attack + hold) return 1.0;
  const double r = t - attack - hold;
  return r < release ? 1.0 - r / release : 0.0;
}

// Short attack then exponential decay (time constant tau), faded to zero over the last 10 ms.
inline double hitEnvelope(double t, double attack, double tau, double length) {
  if (t < 0.0 || t >= length) return 0.0;
  const double rise = attack > 0.0 && t < attack ? t / attack : 1.0;
  const double tail = std::min(1.0, (length - t) / 0.01);
  return rise * std::exp(-t / tau) * tail;
}

// Adds gen(t) (t in seconds from the event's start, called in order) into `out` from `start` for
// `length` seconds. Past the end of `out` the event either wraps to the start (a loop: a note ringing
// across the seam continues at the beginning, as it will when the loop replays) or grows `out`.
template <class Gen>
void mixAt(Signal& out, double start, double length, bool wrap, Gen&& gen) {
  const std::size_t first = framesFor(start);
  const std::size_t count = framesFor(length);
  if (!wrap && out.size() < first + count) out.resize(first + count, 0.0);
  for (std::size_t i = 0; i < count; ++i) {
    const double v = gen(static_cast<double>(i) / kRate);
    const std::size_t at = first + i;
    out[wrap ? at % out.size() : at] += v;
  }
}

// Loudness as a listener hears a clip's loudest moment: the RMS of its loudest 400 ms window (the
// whole clip when shorter), in dB of full scale. Silence reads as -120.
inline double loudnessDb(const Signal& s) {
  const std::size_t window = std::min(s.size(), framesFor(0.4));
  if (window == 0) return -120.0;
  double sum = 0.0;
  for (std::size_t i = 0; i < window; ++i) sum += s[i] * s[i];
  double best = sum;
  for (std::size_t i = window; i < s.size(); ++i) {
    sum += s[i] * s[i] - s[i - window] * s[i - window];
    best = std::max(best, sum);
  }
  const double rms = std::sqrt(std::max(0.0, best) / static_cast<double>(window));
  return rms > 1e-6 ? 20.0 * std::log10(rms) : -120.0;
}

// Scales to the given peak (silence stays silence).
inline void normalize(Signal& s, double peak) {
  double m = 0.0;
  for (double v : s) m = std::max(m, std::abs(v));
  if (m > 0.0)
    for (double& v : s) v *= peak / m;
}

// Joins a noise bed's end to its start: `s` holds the loop plus `fade` extra frames, which are
// faded into the head with equal power and then dropped.
inline void foldLoopTail(Signal& s, std::size_t loopFrames) {
  const std::size_t fade = s.size() - loopFrames;
  for (std::size_t i = 0; i < fade; ++i) {
    const double w = static_cast<double>(i) / static_cast<double>(fade);
    s[i] = s[i] * std::sqrt(w) + s[loopFrames + i] * std::sqrt(1.0 - w);
  }
  s.resize(loopFrames);
}

}  // namespace soundgen
