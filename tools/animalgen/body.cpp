// The bodies: rigid parts on a skeleton of pivots (the joints the clips turn), with the organ
// zones on the joints they belong to, so a zone follows its part through every pose.
//
// Joint names every clip relies on (clips.cpp): Model (the whole body: bob and the fall),
// Model/Body (the trunk: pitch), .../Neck, .../Neck/Head, .../Head/EarL and EarR, .../Tail,
// and per leg .../Leg<FL|FR|BL|BR> (hip or shoulder) with its .../Knee and .../Knee/Sole; a bird has
// .../WingL and WingR with a .../Tip each instead of front legs.
#include <algorithm>
#include <cmath>

#include "build.h"

namespace animalgen {
namespace {

Rgb shade(Rgb c, float k) { return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k)}; }
constexpr Rgb kIvory{0.90f, 0.86f, 0.74f};
constexpr Rgb kEye{0.03f, 0.03f, 0.03f};

float capsuleLength(float radius, float length) { return std::max(length, 2 * radius + 0.001f); }

void antlers(Json& head, const Species& s) {
  const float h = s.headRadius;
  for (int side : {-1, 1}) {
    const char* name = side < 0 ? "AntlerL" : "AntlerR";
    Json& a = addChild(head, object(name, {side * h * 0.5f, h * 1.2f, -h * 0.3f}, {-15, 0, -side * 28.0f}));
    const float beam = 0.42f;
    addPart(a, "Beam", cylinderMesh(0.018f, beam, 6), {0.42f, 0.33f, 0.24f}, {0, beam / 2, 0});
    // Tines forward off the beam, and the crown's fork.
    const float at[] = {0.12f, 0.24f, 0.36f};
    for (int i = 0; i < 3; ++i) {
      Json& t = addChild(a, object("Tine" + std::to_string(i + 1), {0, at[i], 0}, {55.0f - i * 8, 0, 0}));
      addPart(t, "Point", coneMesh(0.014f, 0.16f - i * 0.02f, 5), {0.50f, 0.41f, 0.30f}, {0, 0.07f, 0});
    }
    Json& crown = addChild(a, object("Crown", {0, beam, 0}, {-25, 0, side * 20.0f}));
    addPart(crown, "Point", coneMesh(0.014f, 0.14f, 5), {0.55f, 0.46f, 0.34f}, {0, 0.06f, 0});
  }
}

void head(Json& neck, const Species& s) {
  const float h = s.headRadius, l = s.headLength;
  // The head turns back from the neck's lean so it looks ahead, nose a little down.
  Json& head = addChild(neck, object("Head", {0, s.neckLength, 0}, {20.0f - s.neckAngle, 0, 0}));
  addPart(head, "Skull", sphereMesh(h), s.coat, {0, 0, l * 0.12f}, {}, {s.bodyWidth, 1.0f, 1.25f});
  const float muzzle = capsuleLength(h * 0.62f, l * 0.85f);
  addPart(head, "Muzzle", capsuleMesh(h * 0.62f, muzzle), shade(s.coat, 0.92f), {0, -h * 0.3f, l * 0.5f}, {90, 0, 0},
          {s.bodyWidth, 1, 0.9f});
  addPart(head, "Nose", sphereMesh(h * 0.32f, 8, 6), s.dark, {0, -h * 0.28f, l * 0.5f + muzzle * 0.45f});
  for (int side : {-1, 1})
    addPart(head, side < 0 ? "EyeL" : "EyeR", sphereMesh(h * 0.14f, 6, 4), kEye,
            {side * h * 0.78f * s.bodyWidth, h * 0.28f, l * 0.3f});
  if (s.earLength > 0) {
    for (int side : {-1, 1}) {
      Json& ear = addChild(head, object(side < 0 ? "EarL" : "EarR", {side * h * 0.55f, h * 0.75f, -h * 0.2f},
                                        {-10, 0, -side * 35.0f}));
      addPart(ear, "Ear", sphereMesh(s.earLength * 0.5f, 8, 6), shade(s.coat, 1.05f), {0, s.earLength * 0.45f, 0}, {},
              {0.38f, 1, 0.16f});
    }
  }
  switch (s.headgear) {
    case Headgear::Antlers: antlers(head, s); break;
    case Headgear::Tusks:
      for (int side : {-1, 1})
        addPart(head, side < 0 ? "TuskL" : "TuskR", coneMesh(h * 0.12f, h * 0.7f, 5), kIvory,
                {side * h * 0.5f, -h * 0.35f, l * 0.7f}, {-60, 0, side * 20.0f});
      break;
    case Headgear::Horns:
      for (int side : {-1, 1})
        addPart(head, side < 0 ? "HornL" : "HornR", coneMesh(h * 0.25f, h * 1.6f, 6), kIvory,
                {side * h * 0.6f, h * 0.9f, 0}, {-30, 0, -side * 30.0f});
      break;
    case Headgear::Crest:
      addPart(head, "Crest", boxMesh({h * 0.25f, h * 0.9f, l * 0.7f}), s.belly, {0, h * 0.9f, l * 0.1f}, {-10, 0, 0});
      break;
    case Headgear::None: break;
  }
  addZone(head, "Zone", "Head", box({2.2f * h * s.bodyWidth, 1.8f * h, l * 1.25f}), {0, h * 0.05f, l * 0.35f});
}

void neckAndHead(Json& body, const Species& s, V3 base) {
  Json& neck = addChild(body, object("Neck", base, {s.neckAngle, 0, 0}));
  const float r = s.bodyRadius * 0.45f;
  addPart(neck, "NeckMesh", capsuleMesh(r, capsuleLength(r, s.neckLength + 2 * r)), s.coat, {0, s.neckLength * 0.5f, 0},
          {}, {s.bodyWidth, 1, 1.15f});
  addPart(neck, "Throat", capsuleMesh(r * 0.7f, capsuleLength(r * 0.7f, s.neckLength + r)), s.belly,
          {0, s.neckLength * 0.45f, r * 0.45f}, {}, {s.bodyWidth, 1, 1});
  // Short of the head, so a shot at the head of a short-necked kind meets the head.
  addZone(neck, "Zone", "Neck", capsuleY(r * 1.05f, std::max(2.1f * r, s.neckLength)), {0, s.neckLength * 0.4f, 0});
  head(neck, s);
}

void tail(Json& body, const Species& s, V3 base) {
  if (s.tailLength <= 0) return;
  Json& tail = addChild(body, object("Tail", base, {s.tailAngle, 0, 0}));
  const float r = s.plan == Plan::Biped ? s.bodyRadius * 0.45f : std::max(0.02f, s.bodyRadius * 0.16f);
  if (s.plan == Plan::Biped) {
    // A long tail in two pieces, tapering, that sways as a counterweight.
    const float half = s.tailLength * 0.5f;
    addPart(tail, "Base", coneMesh(r, half * 1.1f, 8), s.coat, {0, -half * 0.5f, 0}, {180, 0, 0}, {s.bodyWidth, 1, 1});
    Json& tip = addChild(tail, object("Tip", {0, -half, 0}));
    addPart(tip, "TipMesh", coneMesh(r * 0.5f, half, 6), s.coat, {0, -half * 0.5f, 0}, {180, 0, 0});
    addZone(tail, "Zone", "Body", capsuleY(r * 0.8f, half), {0, -half * 0.5f, 0});
    return;
  }
  if (s.plan == Plan::Bird) {
    addPart(tail, "Feathers", boxMesh({s.bodyRadius * 1.2f, s.tailLength, 0.01f}), shade(s.coat, 0.8f),
            {0, -s.tailLength * 0.5f, 0});
    return;
  }
  addPart(tail, "TailMesh", capsuleMesh(r, capsuleLength(r, s.tailLength)), s.headgear == Headgear::Antlers || s.name == "Doe" || s.name == "Hare" ? Rgb{0.95f, 0.93f, 0.9f} : s.coat,
          {0, -s.tailLength * 0.5f, 0}, {}, {1, 1, s.name == "Wolf" ? 1.6f : 1.0f});
}

// One leg on its hip or shoulder pivot: thigh, knee pivot, shank, hoof or foot; a zone on
// each segment so a bent leg is still hit where it is.
void leg(Json& body, const Species& s, const std::string& name, V3 at, const char* organ, bool hind) {
  Json& leg = addChild(body, object(name, at));
  const float upper = s.legLength * 0.5f, lower = s.legLength * 0.5f;
  const float thick = s.legRadius * (hind ? 1.9f : 1.5f);
  addPart(leg, "Upper", capsuleMesh(thick, capsuleLength(thick, upper + thick)), s.coat, {0, -upper * 0.5f, 0}, {},
          {1, 1, hind ? 1.3f : 1.0f});
  addZone(leg, "Zone", organ, capsuleY(thick * 1.1f, upper + thick), {0, -upper * 0.5f, 0});
  Json& knee = addChild(leg, object("Knee", {0, -upper, 0}));
  const float foot = s.legRadius * 1.3f;
  addPart(knee, "Lower", capsuleMesh(s.legRadius, capsuleLength(s.legRadius, lower)), shade(s.coat, 0.9f),
          {0, -(lower - foot) * 0.5f, 0});
  if (s.plan == Plan::Biped)
    addPart(knee, "Foot", boxMesh({s.legRadius * 2.4f, foot, s.legRadius * 6}), s.dark, {0, -lower + foot * 0.5f, s.legRadius * 2});
  else
    addPart(knee, "Hoof", boxMesh({s.legRadius * 2.0f, foot, s.legRadius * 2.4f}), s.dark,
            {0, -lower + foot * 0.5f, s.legRadius * 0.2f});
  addZone(knee, "Zone", organ, capsuleY(s.legRadius * 1.5f, lower), {0, -lower * 0.5f, 0});
  // Where the foot meets the ground, on the shank's axis: a toe reaching forward of it does not
  // count as sliding when the shank turns (the gait tests follow it).
  addChild(knee, object("Sole", {0, -lower + foot * 0.5f, 0}));
}

void trunk(Json& body, const Species& s) {
  const float R = s.bodyRadius, B = s.bodyLength, W = s.bodyWidth;
  addPart(body, "Trunk", capsuleMesh(R, B + 2 * R), s.coat, {0, R * 0.35f, 0}, {90, 0, 0}, {W, 1, 1});
  addPart(body, "Chest", sphereMesh(R * 1.05f), s.coat, {0, R * 0.25f, B * 0.4f}, {}, {W, 1.1f, 1});
  addPart(body, "Rump", sphereMesh(R), shade(s.coat, 0.95f), {0, R * 0.45f, -B * 0.45f}, {}, {W * 1.02f, 1, 1});
  addPart(body, "Belly", capsuleMesh(R * 0.75f, B + R), s.belly, {0, R * 0.05f, 0.02f}, {90, 0, 0}, {W * 0.95f, 1, 1});
  if (s.headgear == Headgear::Antlers || s.name == "Doe")  // the pale rump patch deer show when they flee
    addPart(body, "RumpPatch", sphereMesh(R * 0.7f), {0.93f, 0.9f, 0.84f}, {0, R * 0.45f, -B * 0.5f - R * 0.35f}, {},
            {W, 1, 0.5f});
  if (s.name == "Boar" || s.name == "Wolf" || s.name == "Bear")  // a darker ridge along the back
    addPart(body, "Ridge", capsuleMesh(R * 0.35f, B + R), shade(s.coat, 0.6f), {0, R * 1.1f, 0.05f}, {90, 0, 0},
            {W * 0.8f, 1, 0.6f});
  // Chest zones: the heart low behind the front legs, the lungs above it, both reaching to the
  // front of the chest (a shot into the breast finds them); the body the rest. They do not
  // overlap, so a shot meets the one aimed at.
  const float wide = 2.3f * R * W, front = B * 0.38f - R * 0.5f, tip = B * 0.5f + R * 1.15f;
  const float zc = (front + tip) * 0.5f, zd = tip - front;
  addZone(body, "HeartZone", "Heart", box({wide, R * 0.7f, zd}), {0, -R * 0.4f, zc});
  addZone(body, "LungZone", "Lung", box({wide, R * 0.78f, zd}), {0, R * 0.36f, zc});
  const float back = -B * 0.5f - R * 1.0f, end = front - 0.002f;
  addZone(body, "BodyZone", "Body", box({wide, 2.2f * R, end - back}), {0, R * 0.25f, (end + back) * 0.5f});
}

Json quadruped(const Species& s) {
  Json model = object("Model");
  Json& body = addChild(model, object("Body", {0, s.legLength, 0}));
  trunk(body, s);
  const float R = s.bodyRadius, B = s.bodyLength, w = R * s.bodyWidth * 0.62f;
  neckAndHead(body, s, {0, R * 0.8f, B * 0.5f + R * 0.2f});
  tail(body, s, {0, R * 0.75f, -B * 0.5f - R * 0.85f});
  leg(body, s, "LegFL", {-w, 0, B * 0.5f}, "LeftArm", false);
  leg(body, s, "LegFR", {w, 0, B * 0.5f}, "RightArm", false);
  leg(body, s, "LegBL", {-w, 0, -B * 0.5f}, "LeftLeg", true);
  leg(body, s, "LegBR", {w, 0, -B * 0.5f}, "RightLeg", true);
  return model;
}

Json biped(const Species& s) {
  Json model = object("Model");
  Json& body = addChild(model, object("Body", {0, s.legLength, 0}));
  trunk(body, s);
  const float R = s.bodyRadius, B = s.bodyLength, w = R * s.bodyWidth * 0.7f;
  neckAndHead(body, s, {0, R * 0.7f, B * 0.5f + R * 0.3f});
  tail(body, s, {0, R * 0.5f, -B * 0.5f - R * 0.6f});
  // The hind legs carry it, under the hips; small arms hang under the chest.
  leg(body, s, "LegBL", {-w, 0, -B * 0.25f}, "LeftLeg", true);
  leg(body, s, "LegBR", {w, 0, -B * 0.25f}, "RightLeg", true);
  for (int side : {-1, 1}) {
    // Below and ahead of the chest's zones, so a shot at an arm meets the arm and one at the
    // heart (from the side or the front) the heart.
    Json& arm = addChild(body, object(side < 0 ? "LegFL" : "LegFR", {side * w, -R * 0.85f, B * 0.5f + R * 0.9f}, {-35, 0, 0}));
    addPart(arm, "Arm", capsuleMesh(s.legRadius * 0.7f, R * 1.2f), s.coat, {0, -R * 0.5f, 0});
    addZone(arm, "Zone", side < 0 ? "LeftArm" : "RightArm", capsuleY(s.legRadius, R * 1.2f), {0, -R * 0.5f, 0});
    Json& hand = addChild(arm, object("Knee", {0, -R * 1.0f, 0}));
    addPart(hand, "Claw", coneMesh(s.legRadius * 0.6f, R * 0.4f, 5), s.dark, {0, -R * 0.15f, 0}, {160, 0, 0});
  }
  return model;
}

Json bird(const Species& s) {
  Json model = object("Model");
  const float R = s.bodyRadius, B = s.bodyLength, span = B * 2.2f;
  Json& body = addChild(model, object("Body", {0, s.legLength + R, 0}));
  addPart(body, "Trunk", sphereMesh(R, 12, 8), s.coat, {0, 0, 0}, {}, {s.bodyWidth, 1, B / (2 * R)});
  addPart(body, "Breast", sphereMesh(R * 0.85f, 10, 6), s.belly, {0, -R * 0.2f, B * 0.2f}, {}, {s.bodyWidth, 1, 1.3f});
  addZone(body, "HeartZone", "Heart", box({R * 1.2f, R * 0.8f, R * 0.9f}), {0, -R * 0.2f, B * 0.22f});
  addZone(body, "BodyZone", "Body", box({R * 2 * s.bodyWidth, R * 2, B * 0.5f}), {0, 0, -B * 0.12f});
  neckAndHead(body, s, {0, R * 0.5f, B * 0.42f});
  tail(body, s, {0, R * 0.1f, -B * 0.45f});
  for (int side : {-1, 1}) {
    const bool left = side < 0;
    Json& wing = addChild(body, object(left ? "WingL" : "WingR", {side * R * 0.8f, R * 0.35f, B * 0.08f}));
    const float inner = span * 0.22f, outer = span * 0.28f, chord = B * 0.45f;
    addPart(wing, "Inner", boxMesh({inner, 0.02f, chord}), s.coat, {side * inner * 0.5f, 0, 0});
    addZone(wing, "Zone", left ? "LeftArm" : "RightArm", box({inner, 0.05f, chord}), {side * inner * 0.5f, 0, 0});
    Json& tip = addChild(wing, object("Tip", {side * inner, 0, 0}));
    addPart(tip, "Outer", boxMesh({outer, 0.015f, chord * 0.75f}), shade(s.coat, 0.7f), {side * outer * 0.5f, 0, -chord * 0.1f});
  }
  for (int side : {-1, 1}) {
    Json& leg = addChild(body, object(side < 0 ? "LegBL" : "LegBR", {side * R * 0.35f, -R * 0.8f, 0}));
    addPart(leg, "Shank", cylinderMesh(0.008f, s.legLength, 4), s.dark, {0, -s.legLength * 0.5f, 0});
    addChild(leg, object("Knee", {0, -s.legLength, 0}));
  }
  return model;
}

}  // namespace

Json body(const Species& s) {
  switch (s.plan) {
    case Plan::Quadruped: return quadruped(s);
    case Plan::Biped: return biped(s);
    case Plan::Bird: return bird(s);
  }
  return quadruped(s);
}

}  // namespace animalgen
