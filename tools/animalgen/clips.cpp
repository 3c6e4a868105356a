// The clips: gaits made from the body's numbers so the feet keep pace with the ground. A leg is
// on the ground for the gait's duty share of the cycle, sweeping back at the body's speed
// (the stance), then lifts, folds its knee and swings forward. With the stride per cycle S at
// speed v the cycle lasts S / v, and the hip sweeps +-A with 2 L sin(A) = S * duty. The blend
// of the locomotion state is by the measured speed, "Velocity", at the speeds the gaits are
// made for, and past the run the playback speeds up (engine animator).
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <utility>

#include "build.h"

namespace animalgen {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kWalkSpeed = 1.0f;  // the animals' agent speeds walking and running
constexpr float kTrotSpeed = 2.5f;
constexpr float kRunSpeed = 4.0f;

float r3(float v) { return std::round(v * 1000.0f) / 1000.0f; }

using Fn = std::function<float(float)>;  // value at clip time (seconds)

// One joint channel: a rotation from Euler degrees (the engine's order, Ry * Rx * Rz), or a
// translation. Clips store whole rotations as quaternions, so poses blend without Euler flips
// (a knee folded past 90 degrees reads back as another triple of angles).
struct Channel {
  std::string path;
  bool rotation;
  std::function<glm::vec3(float)> value;
};

glm::vec4 sampleValue(const Channel& ch, float t) {
  const glm::vec3 v = ch.value(t);
  if (!ch.rotation) return {v, 0};
  const glm::vec3 r = glm::radians(v);
  const glm::quat q = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                      glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return {q.x, q.y, q.z, q.w};
}

float r4(float v) { return std::round(v * 10000.0f) / 10000.0f; }

// Keys at `keys` even steps over [0, length], sampled linearly by the engine.
Json clip(const std::string& name, float length, bool loop, const std::vector<Channel>& channels, int keys,
          Json events = Json::array()) {
  Json c;
  c["name"] = name;
  c["length"] = r3(length);
  c["loop"] = loop;
  Json out = Json::array();
  for (const Channel& ch : channels) {
    Json times = Json::array(), values = Json::array();
    glm::vec4 last(0);
    for (int k = 0; k <= keys; ++k) {
      const float t = length * static_cast<float>(k) / static_cast<float>(keys);
      glm::vec4 v = sampleValue(ch, t);
      if (ch.rotation && k > 0 && glm::dot(v, last) < 0) v = -v;  // keep each step the short way
      last = v;
      times.push_back(r4(t));
      values.push_back({r4(v.x), r4(v.y), r4(v.z), r4(v.w)});
    }
    out.push_back({{"path", ch.path},
                   {"target", ch.rotation ? "Rotation" : "Translation"},
                   {"times", times},
                   {"values", values}});
  }
  c["channels"] = out;
  if (!events.empty()) c["events"] = events;
  return c;
}

struct Rig {
  std::string body = "Model/Body", neck = "Model/Body/Neck", head = "Model/Body/Neck/Head";
  std::vector<std::string> legs;  // FL FR BL BR (those the plan has)
  bool ears, tail;
};

Rig rig(const Species& s) {
  Rig r;
  for (const char* l : {"LegFL", "LegFR", "LegBL", "LegBR"}) r.legs.push_back(r.body + "/" + l);
  r.ears = s.earLength > 0;
  r.tail = s.tailLength > 0;
  return r;
}

// The pose every clip sets, so a change of state never leaves a part where another left it.
struct Pose {
  Fn modelY = [](float) { return 0.0f; }, modelX = modelY, modelRoll = modelY;
  Fn bodyPitch = modelY, neck, head, headTurn = modelY, earL, earR, tail, tailSway = modelY;
  std::vector<Fn> hips, knees;
};

Pose rest(const Species& s) {
  Pose p;
  const float neck = s.neckAngle, head = 20.0f - s.neckAngle, tail = s.tailAngle;
  p.neck = [neck](float) { return neck; };
  p.head = [head](float) { return head; };
  p.earL = [](float) { return 35.0f; };
  p.earR = [](float) { return -35.0f; };
  p.tail = [tail](float) { return tail; };
  for (int i = 0; i < 4; ++i) {
    p.hips.push_back([](float) { return 0.0f; });
    p.knees.push_back([](float) { return 0.0f; });
  }
  return p;
}

std::vector<Channel> channels(const Species& s, const Pose& p) {
  const Rig r = rig(s);
  using V = glm::vec3;
  std::vector<Channel> out = {
      {"Model", false, [p](float t) { return V(p.modelX(t), p.modelY(t), 0); }},
      {"Model", true, [p](float t) { return V(0, 0, p.modelRoll(t)); }},
      {r.body, true, [p](float t) { return V(p.bodyPitch(t), 0, 0); }},
      {r.neck, true, [p](float t) { return V(p.neck(t), 0, 0); }},
      {r.head, true, [p](float t) { return V(p.head(t), p.headTurn(t), 0); }},
  };
  // Ears and the tail keep their built tilt (body.cpp) and add the clip's turn.
  if (r.ears) {
    out.push_back({r.head + "/EarL", true, [p](float t) { return V(-10, 0, p.earL(t)); }});
    out.push_back({r.head + "/EarR", true, [p](float t) { return V(-10, 0, p.earR(t)); }});
  }
  if (r.tail) out.push_back({r.body + "/Tail", true, [p](float t) { return V(p.tail(t), p.tailSway(t), 0); }});
  if (s.plan == Plan::Bird) {
    // Wings ride on the hip slots of the front legs, their tips on the knee slots.
    out.push_back({r.body + "/WingL", true, [p](float t) { return V(0, 0, p.hips[0](t)); }});
    out.push_back({r.body + "/WingR", true, [p](float t) { return V(0, 0, p.hips[1](t)); }});
    out.push_back({r.body + "/WingL/Tip", true, [p](float t) { return V(0, 0, p.knees[0](t)); }});
    out.push_back({r.body + "/WingR/Tip", true, [p](float t) { return V(0, 0, p.knees[1](t)); }});
    return out;
  }
  for (std::size_t i = 0; i < r.legs.size(); ++i) {
    if (s.plan == Plan::Biped && i < 2) continue;  // the small arms keep their built pose
    out.push_back({r.legs[i], true, [p, i](float t) { return V(p.hips[i](t), 0, 0); }});
    out.push_back({r.legs[i] + "/Knee", true, [p, i](float t) { return V(p.knees[i](t), 0, 0); }});
  }
  return out;
}

struct Gait {
  const char* name;
  float speed;
  float strideLegs;            // stride per cycle, in leg lengths
  float duty;                  // share of the cycle a foot is down
  std::array<float, 4> start;  // phase each leg (FL FR BL BR) puts its foot down
  float bob;                   // body rise per leg length
  float pitch;                 // trunk rocking, degrees
  float lift;                  // foot lift in the swing, per leg length
};

// Four-beat walk, diagonal trot, rotary gallop; a biped steps its two hind legs in turn.
constexpr Gait kWalk{"Walk", kWalkSpeed, 1.3f, 0.65f, {0.25f, 0.75f, 0.0f, 0.5f}, 0.01f, 1.5f, 0.12f};
constexpr Gait kTrot{"Trot", kTrotSpeed, 1.9f, 0.5f, {0.0f, 0.5f, 0.5f, 0.0f}, 0.02f, 2.0f, 0.18f};
constexpr Gait kRun{"Run", kRunSpeed, 2.4f, 0.4f, {0.45f, 0.55f, 0.0f, 0.1f}, 0.04f, 5.0f, 0.25f};

// (z, y) turned by a joint's X rotation of `deg`: (0, -1) goes to (-sin, -cos), a leg swung back.
glm::vec2 turn(glm::vec2 v, float deg) {
  const float a = deg * kPi / 180.0f, c = std::cos(a), s = std::sin(a);
  return {v.x * c + v.y * s, -v.x * s + v.y * c};
}

// Hip and knee angles (degrees) that put the end of a two-piece leg at `target` (z, y) from
// the hip, in the hip's frame. `back`: the knee folds backward (fore legs) or forward (hind
// legs, so the joint juts back like a hock). Out of reach, the leg points at it straight.
std::pair<float, float> reach(glm::vec2 target, float upper, float lower, bool back) {
  const float d = std::min(glm::length(target), (upper + lower) * 0.9999f);
  const float beta = std::atan2(-target.x, -target.y);
  const float knee = kPi - std::acos(std::clamp((upper * upper + lower * lower - d * d) / (2 * upper * lower), -1.0f, 1.0f));
  const float alpha = std::acos(std::clamp((upper * upper + d * d - lower * lower) / (2 * upper * d), -1.0f, 1.0f));
  const float hip = back ? beta - alpha : beta + alpha;
  return {hip * 180.0f / kPi, (back ? knee : -knee) * 180.0f / kPi};
}

// A gait: every foot is placed by reaching for where it should be, planted on the ground
// through its stance (moving back under the body at the gait's speed) and lifted forward in
// its swing, allowing for the body's bob and pitch; the body sinks as much as a long stride needs.
Json gait(const Species& s, const Gait& g) {
  const float L = s.legLength, upper = L * 0.5f, lower = L * 0.5f;
  const float stride = L * s.strideScale * g.strideLegs;
  const float length = stride / g.speed;
  const float half = stride * g.duty * 0.5f;
  const float height = std::min(0.97f * L, 0.99f * std::sqrt(std::max(0.0f, L * L - half * half)));
  const bool biped = s.plan == Plan::Biped;
  const float bob = g.bob * L, pitch = g.pitch;
  const float beats = biped || &g != &kWalk ? 2.0f : 4.0f;
  auto modelY = [=](float t) { return height - L + bob * 0.5f * (1 - std::cos(2 * kPi * beats * t / length)); };
  auto bodyPitch = [=](float t) { return pitch * std::sin(2 * kPi * t / length); };
  Pose p = rest(s);
  p.modelY = modelY;
  p.bodyPitch = bodyPitch;
  Json events = Json::array();
  for (int i = 0; i < 4; ++i) {
    const bool front = i < 2;
    if (biped && front) continue;  // the arms keep the rest pose
    const float start = biped ? (i == 2 ? 0.0f : 0.5f) : g.start[i];
    const float hipZ = front ? s.bodyLength * 0.5f : (biped ? -s.bodyLength * 0.25f : -s.bodyLength * 0.5f);
    const float duty = g.duty, lift = g.lift * L;
    auto solve = [=](float t) {
      float u = t / length - start;
      u -= std::floor(u);
      float f, y = 0;
      if (u < duty) {
        f = half - 2 * half * (u / duty);  // planted: goes back under the body
      } else {
        const float w = (u - duty) / (1 - duty);
        f = -half * std::cos(kPi * w);
        y = lift * std::sin(kPi * w);
      }
      const glm::vec2 hip = glm::vec2(0, L + modelY(t)) + turn({hipZ, 0}, bodyPitch(t));
      const glm::vec2 foot(hipZ + f, y);
      return reach(turn(foot - hip, -bodyPitch(t)), upper, lower, front);
    };
    p.hips[i] = [solve](float t) { return solve(t).first; };
    p.knees[i] = [solve](float t) { return solve(t).second; };
    events.push_back({{"name", "Step"}, {"time", r3(start * length)}});
  }
  const float neck = s.neckAngle;
  const float nod = &g == &kRun ? 8.0f : 3.0f;
  p.neck = [=](float t) { return neck + nod * std::sin(2 * kPi * t / length + 1); };
  if (biped) p.tailSway = [length](float t) { return 6.0f * std::sin(2 * kPi * t / length); };
  return clip(g.name, length, true, channels(s, p), 24, events);
}

// Standing: now and then the head goes down to graze, later it looks about; ears flick.
Json idle(const Species& s) {
  Pose p = rest(s);
  const float neck = s.neckAngle, length = 9.0f;
  const bool grazer = s.name == "Stag" || s.name == "Doe" || s.name == "Hare" || s.name == "Boar";
  const float down = grazer ? std::min(75.0f, 100.0f - neck) : 25.0f;
  auto window = [](float t, float a, float b) {  // 0 outside [a, b], 1 inside, eased over 0.6 s
    const float in = std::clamp((t - a) / 0.6f, 0.0f, 1.0f), out = std::clamp((b - t) / 0.6f, 0.0f, 1.0f);
    const float w = std::min(in, out);
    return w * w * (3 - 2 * w);
  };
  p.neck = [=](float t) { return neck + down * window(t, 1.5f, 5.0f); };
  p.head = [=](float t) { return 20.0f - neck + 15.0f * window(t, 1.5f, 5.0f); };
  p.headTurn = [=](float t) { return 35.0f * window(t, 5.8f, 6.9f) - 30.0f * window(t, 7.2f, 8.4f); };
  p.earL = [=](float t) { return 35.0f - 20.0f * window(t, 0.5f, 0.9f); };
  p.earR = [=](float t) { return -35.0f + 20.0f * window(t, 6.0f, 6.4f); };
  const float tail = s.tailAngle;
  p.tailSway = [](float t) { return 10.0f * std::sin(t * 2.1f) * std::sin(t * 0.7f); };
  p.tail = [tail](float) { return tail; };
  if (s.plan == Plan::Bird) {
    p.hips[0] = [](float) { return 70.0f; };  // wings folded along the body
    p.hips[1] = [](float) { return -70.0f; };
  }
  return clip("Idle", length, true, channels(s, p), 36);
}

// Head up, ears forward and still, tail raised: then the call.
Json alert(const Species& s) {
  Pose p = rest(s);
  const float neck = s.neckAngle, up = std::max(0.0f, neck - 25.0f), tail = s.tailAngle;
  auto ease = [](float t) {
    const float w = std::clamp(t / 0.35f, 0.0f, 1.0f);
    return w * w * (3 - 2 * w);
  };
  p.neck = [=](float t) { return neck + (up - neck) * ease(t); };
  p.head = [=](float t) { return 20.0f - neck + (neck - up) * 0.6f * ease(t); };
  p.earL = [=](float t) { return 35.0f - 30.0f * ease(t); };
  p.earR = [=](float t) { return -35.0f + 30.0f * ease(t); };
  p.tail = [=](float t) { return tail + (s.plan == Plan::Biped ? 0.0f : 25.0f) * ease(t); };
  if (s.plan == Plan::Bird) {
    p.hips[0] = [](float) { return 70.0f; };
    p.hips[1] = [](float) { return -70.0f; };
  }
  return clip("Alert", 1.2f, false, channels(s, p), 12, Json::array({{{"name", "Call"}, {"time", 0.25f}}}));
}

// The fall: the legs give, the body drops and rolls onto its left side where it stood, lands
// (the thud) and settles, legs out.
Json death(const Species& s) {
  Pose p = rest(s);
  const float L = s.legLength, R = s.bodyRadius, length = 1.4f;
  const float lieX = L + R * 0.35f - 0.3f * L, lieY = R * s.bodyWidth;
  auto seg = [](float t, float a, float b) {
    const float w = std::clamp((t - a) / (b - a), 0.0f, 1.0f);
    return w * w * (3 - 2 * w);
  };
  const bool bird = s.plan == Plan::Bird;
  p.modelY = [=](float t) {
    const float drop = -0.25f * L * seg(t, 0.0f, 0.3f);
    const float bounce = 0.04f * L * std::sin(kPi * std::clamp((t - 0.85f) / 0.25f, 0.0f, 1.0f));
    return bird ? 0.0f : drop + (lieY - drop) * seg(t, 0.3f, 0.85f) + bounce;
  };
  p.modelX = [=](float t) { return bird ? 0.0f : lieX * seg(t, 0.3f, 0.85f); };
  p.modelRoll = [=](float t) { return (bird ? 160.0f : 90.0f) * seg(t, 0.3f, 0.85f); };
  const float neck = s.neckAngle;
  p.neck = [=](float t) { return neck + 35.0f * seg(t, 0.2f, 1.1f); };
  p.head = [=](float t) { return 20.0f - neck + 10.0f * seg(t, 0.2f, 1.1f); };
  for (int i = 0; i < 4; ++i) {
    const bool front = i < 2;
    if (bird) {
      const float side = i == 0 ? 1.0f : -1.0f;
      if (i < 2) p.hips[i] = [=](float t) { return side * 50.0f * seg(t, 0.0f, 0.6f); };
      continue;
    }
    p.knees[i] = [=](float t) { return (front ? 70.0f : 50.0f) * (seg(t, 0.0f, 0.3f) - 0.85f * seg(t, 0.6f, 1.2f)); };
    p.hips[i] = [=](float t) { return (front ? -15.0f : 15.0f) * seg(t, 0.5f, 1.2f); };
  }
  // A bird's landing is when it meets the ground, which its flight knows, not the clip.
  Json events = bird ? Json::array() : Json::array({{{"name", "Land"}, {"time", 0.85f}}});
  return clip("Dead", length, false, channels(s, p), 28, events);
}

// Flight: wings beat (a down stroke, the tips trailing), glide level, climb hard, or brake
// with the wings forward to land.
Json wings(const Species& s, const char* name, float length, float beat, float dihedral, float pitch) {
  Pose p = rest(s);
  p.hips[0] = [=](float t) { return dihedral + beat * std::sin(2 * kPi * t / length); };
  p.hips[1] = [=](float t) { return -dihedral - beat * std::sin(2 * kPi * t / length); };
  p.knees[0] = [=](float t) { return 0.4f * beat * std::sin(2 * kPi * t / length - 0.9f); };
  p.knees[1] = [=](float t) { return -0.4f * beat * std::sin(2 * kPi * t / length - 0.9f); };
  p.bodyPitch = [=](float t) { return pitch + 2.0f * std::sin(2 * kPi * t / length); };
  const float neck = s.neckAngle;
  p.neck = [=](float) { return neck + 50.0f; };  // the neck stretched forward in flight
  p.head = [=](float) { return 20.0f - neck - 50.0f; };
  Json events = beat > 20 ? Json::array({{{"name", "Flap"}, {"time", 0.0f}}}) : Json::array();
  return clip(name, length, true, channels(s, p), 12, events);
}

}  // namespace

Json animator(const Species& s) {
  Json clips = Json::array();
  Json states = Json::array();
  Json transitions = Json::array();
  auto transition = [&](const char* from, const char* to, const char* condition, const char* parameter,
                        float threshold, float duration) {
    transitions.push_back({{"from", from},
                           {"to", to},
                           {"condition", condition},
                           {"parameter", parameter},
                           {"threshold", threshold},
                           {"duration", duration}});
  };
  transition("", "Dead", "Trigger", "Dead", 0, 0.12f);
  if (s.plan == Plan::Bird) {
    clips.push_back(idle(s));
    clips.push_back(wings(s, "Land", 0.5f, 12, -30, -25));
    clips.push_back(wings(s, "Glide", 2.0f, 3, -8, 0));
    clips.push_back(wings(s, "Fly", 0.32f, 45, -10, 0));
    clips.push_back(wings(s, "TakeOff", 0.2f, 60, -15, 20));
    clips.push_back(alert(s));
    clips.push_back(death(s));
    states.push_back({{"name", "Perch"}, {"clip", "Idle"}});
    states.push_back({{"name", "Flight"},
                      {"blendParameter", "Flap"},
                      {"motions", Json::array({{{"clip", "Land"}, {"threshold", -1}},
                                               {{"clip", "Glide"}, {"threshold", 0}},
                                               {{"clip", "Fly"}, {"threshold", 1}},
                                               {{"clip", "TakeOff"}, {"threshold", 2}}})}});
    states.push_back({{"name", "Alert"}, {"clip", "Alert"}});
    states.push_back({{"name", "Dead"}, {"clip", "Dead"}});
    transition("Perch", "Flight", "Greater", "Velocity", 0.5f, 0.15f);
    transition("Alert", "Flight", "Greater", "Velocity", 0.5f, 0.15f);
    transition("Flight", "Perch", "Less", "Velocity", 0.2f, 0.3f);
    transition("Perch", "Alert", "Trigger", "Alert", 0, 0.2f);
  } else {
    clips.push_back(idle(s));
    clips.push_back(gait(s, kWalk));
    clips.push_back(gait(s, kTrot));
    clips.push_back(gait(s, kRun));
    clips.push_back(alert(s));
    clips.push_back(death(s));
    states.push_back({{"name", "Move"},
                      {"blendParameter", "Velocity"},
                      {"motions", Json::array({{{"clip", "Idle"}, {"threshold", 0}},
                                               {{"clip", "Walk"}, {"threshold", kWalkSpeed}},
                                               {{"clip", "Trot"}, {"threshold", kTrotSpeed}},
                                               {{"clip", "Run"}, {"threshold", kRunSpeed}}})}});
    states.push_back({{"name", "Alert"}, {"clip", "Alert"}});
    states.push_back({{"name", "Dead"}, {"clip", "Dead"}});
    transition("", "Alert", "Trigger", "Alert", 0, 0.25f);
    // The run's "Speed" 2 (and any movement) ends the alert.
    transition("Alert", "Move", "Greater", "Speed", 1.5f, 0.2f);
  }
  Json fields;
  fields["clips"] = clips;
  fields["states"] = states;
  fields["transitions"] = transitions;
  fields["defaultState"] = s.plan == Plan::Bird ? "Perch" : "Move";
  return {{"type", "Animator"}, {"fields", fields}};
}

}  // namespace animalgen
