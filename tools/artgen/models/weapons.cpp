/*
 * Assembles rifles, sights and cartridges from simple shapes, in metres, with z running toward the
 * muzzle and y up. rifle picks a recipe by kind and calls small helpers, each adding one component
 * to the Model it is given. The helpers share no state but measure from kBoreY, and the barrels
 * and muzzle devices from kMuzzleZ as well, so the pieces line up only while they keep to these.
 * lathe makes the round parts by stringing tubes along z. sight and round are built about their
 * own axis instead of the bore, as separate models.
 */
#include "models/weapons.h"

#include <cmath>

#include "models/palette.h"

namespace artgen::models {
namespace {

// The bore runs 0.03 under the origin, whose height is the top of the rail's body. kMuzzleZ is
// where each rifle ends, within 3 mm, whatever its muzzle device.
constexpr float kBoreY = -0.03f, kMuzzleZ = 0.56f;

// A round part built from rings along z: (z, radius) pairs, smooth between them.
void lathe(Part& p, glm::vec2 centre, const std::vector<glm::vec2>& zr, int sides) {
  // Each neighbouring pair of rings becomes one tube, so fewer than two rings draw nothing. The
  // last argument is set just for the first and last tube, as the inner joints need no closed
  // ends.
  for (std::size_t i = 0; i + 1 < zr.size(); ++i)
    tube(p, {centre.x, centre.y, zr[i].x}, {centre.x, centre.y, zr[i + 1].x}, zr[i].y, zr[i + 1].y, sides, true,
         i == 0 || i + 2 == zr.size());
}

void barrel(Model& m, const Material& metal, float from, float to, float rBack, float rFront, bool fluted) {
  Part& p = m.part(metal);
  const int steps = 6;
  std::vector<glm::vec2> zr;
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / steps;
    zr.push_back({from + (to - from) * t, rBack + (rFront - rBack) * t});
  }
  lathe(p, {0, kBoreY}, zr, 24);
  if (fluted)
    for (int k = 0; k < 6; ++k) {
      const float a = k * 3.14159265f / 3.0f;
      const glm::vec2 off(std::cos(a), std::sin(a));
      // The strips sit at 0.9 of the mean radius so that they barely break the surface: on the
      // heavy rifle r = 0.018, the centre lies at 0.0162 and the outer face at 0.0182. The roll,
      // converted to degrees, turns each strip to face outward.
      const float r = (rBack + rFront) * 0.5f;
      box(p, Place{{off.x * r * 0.9f, kBoreY + off.y * r * 0.9f, (from + to) * 0.5f}, yawPitchRoll(0, 0, a * 57.2958f)},
          {0.004f, 0.004f, (to - from) * 0.7f});
    }
}

void boltHandle(Model& m, const Material& metal, float z) {
  Part& p = m.part(metal);
  tube(p, {0.012f, kBoreY + 0.01f, z}, {0.055f, kBoreY - 0.025f, z - 0.02f}, 0.005f, 0.005f, 10, true, true);
  lump(p, Place{{0.058f, kBoreY - 0.03f, z - 0.022f}}, glm::vec3(0.011f), 4, 10, 0.0f, 1);
}

void bipod(Model& m, const Material& metal, float z, bool deployed) {
  Part& p = m.part(metal);
  box(p, Place{{0, kBoreY - 0.04f, z}}, {0.04f, 0.015f, 0.03f});
  for (float side : {-1.0f, 1.0f}) {
    const glm::vec3 top(side * 0.015f, kBoreY - 0.045f, z);
    // Folded, the legs lie back along the fore-end's belly.
    const glm::vec3 foot = deployed ? glm::vec3(side * 0.09f, kBoreY - 0.26f, z + 0.05f)
                                    : glm::vec3(side * 0.017f, kBoreY - 0.052f, z - 0.17f);
    tube(p, top, foot, 0.007f, 0.006f, 10, true, true);
    lump(m.part(mats::rubber), Place{foot}, glm::vec3(0.01f), 3, 8, 0.0f, 2);
  }
}

void rail(Model& m, const Material& metal, float from, float to) {
  Part& p = m.part(metal);
  box(p, Place{{0, -0.006f, (from + to) * 0.5f}}, {0.021f, 0.012f, to - from});
  for (float z = from + 0.01f; z < to - 0.005f; z += 0.01f) box(p, Place{{0, 0.001f, z}}, {0.023f, 0.004f, 0.005f});
}

// Three tubes form the guard, each starting where the last one ended: down from z + 0.03, back
// 0.05 along the bottom, then up behind. Move one end and its neighbour must follow. The tilted
// box is the blade inside the guard.
void trigger(Model& m, const Material& metal, float z) {
  Part& p = m.part(metal);
  tube(p, {0, kBoreY - 0.05f, z + 0.03f}, {0, kBoreY - 0.075f, z}, 0.004f, 0.004f, 8, true, true);
  tube(p, {0, kBoreY - 0.075f, z}, {0, kBoreY - 0.075f, z - 0.05f}, 0.004f, 0.004f, 8, true, true);
  tube(p, {0, kBoreY - 0.075f, z - 0.05f}, {0, kBoreY - 0.045f, z - 0.06f}, 0.004f, 0.004f, 8, true, true);
  box(p, Place{{0, kBoreY - 0.06f, z - 0.015f}, yawPitchRoll(0, 15, 0)}, {0.005f, 0.025f, 0.006f});
}

// The classic hunting stock: butt, comb, wrist and fore-end in one smooth piece of wood, a
// pistol grip swept down from the wrist, a rubber pad on the butt.
void woodStock(Model& m, const Material& wood) {
  Part& p = m.part(wood);
  loft(p, Place{}, {{-0.41f, -0.088f, 0.021f, 0.072f}, {-0.3f, -0.078f, 0.021f, 0.063f},
                    {-0.17f, -0.058f, 0.019f, 0.046f}, {-0.1f, -0.056f, 0.017f, 0.032f},
                    {-0.05f, -0.054f, 0.021f, 0.03f}, {0.05f, -0.05f, 0.023f, 0.026f},
                    {0.26f, -0.048f, 0.021f, 0.022f}, {0.33f, -0.046f, 0.017f, 0.017f}},
       3.0f, 24);
  loft(p, Place{{0, -0.07f, -0.11f}, yawPitchRoll(0, 125.0f, 0)},
       {{0.0f, 0.0f, 0.016f, 0.026f}, {0.06f, 0.0f, 0.016f, 0.024f}, {0.085f, 0.0f, 0.015f, 0.02f}}, 2.6f, 16);
  loft(m.part(mats::rubber), Place{},
       {{-0.424f, -0.088f, 0.0205f, 0.0715f}, {-0.409f, -0.088f, 0.021f, 0.072f}}, 3.0f, 24);
}

// Modern chassis: pistol grip, skeleton or adjustable butt, free-float fore-end.
void chassis(Model& m, const Material& body, bool skeleton) {
  Part& p = m.part(body);
  loft(p, Place{{0, -0.06f, -0.045f}, yawPitchRoll(0, 120.0f, 0)},
       {{0.0f, 0.0f, 0.015f, 0.022f}, {0.07f, 0.0f, 0.015f, 0.021f}, {0.1f, 0.0f, 0.016f, 0.022f},
        {0.105f, 0.0f, 0.012f, 0.018f}}, 3.5f, 16);  // grip
  box(p, Place{{0, kBoreY - 0.015f, 0.17f}}, {0.05f, 0.05f, 0.34f});                                   // fore-end
  box(p, Place{{0, kBoreY - 0.01f, -0.12f}}, {0.03f, 0.03f, 0.12f});                                   // stock tube
  // Both butts end at z = -0.424, as the wooden stock does: the skeleton's pad is centred on
  // -0.418 and is 0.012 thick. The back of the rifle thus does not depend on the stock chosen.
  if (skeleton) {
    Part& s = m.part(body);
    tube(s, {0, -0.03f, -0.18f}, {0, -0.03f, -0.40f}, 0.012f, 0.012f, 8, false, true);
    tube(s, {0, -0.15f, -0.20f}, {0, -0.17f, -0.40f}, 0.01f, 0.01f, 8, false, true);
    box(s, Place{{0, -0.095f, -0.40f}}, {0.04f, 0.16f, 0.02f});
    box(s, Place{{0, -0.005f, -0.30f}}, {0.035f, 0.015f, 0.12f});  // cheek rest
    box(m.part(mats::rubber), Place{{0, -0.085f, -0.418f}}, {0.042f, 0.15f, 0.012f});
  } else {
    // An adjustable butt: a squared-off bar with a raised cheek piece.
    loft(p, Place{}, {{-0.17f, -0.05f, 0.017f, 0.03f}, {-0.3f, -0.07f, 0.02f, 0.055f},
                      {-0.41f, -0.085f, 0.021f, 0.072f}}, 5.0f, 20);
    loft(p, Place{}, {{-0.22f, -0.006f, 0.015f, 0.008f}, {-0.36f, -0.006f, 0.016f, 0.01f}}, 4.0f, 16);
    loft(m.part(mats::rubber), Place{}, {{-0.424f, -0.085f, 0.0205f, 0.0715f}, {-0.409f, -0.085f, 0.021f, 0.072f}},
         5.0f, 20);
  }
}

void magazine(Model& m, const Material& metal, float z, float depth, float tilt) {
  box(m.part(metal), Place{{0, kBoreY - 0.05f - depth * 0.5f, z}, yawPitchRoll(0, tilt, 0)}, {0.026f, depth, 0.07f});
  // The body turns about its centre, so its lower end moves by half the depth times sin(tilt), and
  // the floor plate has to follow. With depth 0.11 and tilt 8 that is 0.11 * 0.139 * 0.5, about
  // 0.008 toward +z.
  box(m.part(metal), Place{{0, kBoreY - 0.05f - depth, z + depth * std::sin(tilt * 0.01745f) * 0.5f},
                           yawPitchRoll(0, tilt, 0)},
      {0.03f, 0.01f, 0.075f});
}

}  // namespace

// Where a muzzle device follows the barrel the two overlap, so no gap shows: the semi-automatic's
// barrel ends at 0.52 and its device starts at 0.51. A kind outside the four cases gives an empty
// model.
Model rifle(Rifle kind) {
  Model m;
  switch (kind) {
    case Rifle::BoltAction:
      woodStock(m, mats::walnut);
      lathe(m.part(mats::blued), {0, kBoreY}, {{-0.11f, 0.016f}, {-0.1f, 0.019f}, {0.2f, 0.019f}, {0.21f, 0.015f}},
            28);
      barrel(m, mats::blued, 0.21f, kMuzzleZ, 0.013f, 0.009f, false);
      rail(m, mats::gunmetal, -0.08f, 0.17f);
      boltHandle(m, mats::blued, -0.03f);
      magazine(m, mats::gunmetal, 0.05f, 0.02f, 0);
      trigger(m, mats::gunmetal, 0.0f);
      bipod(m, mats::gunmetal, 0.3f, false);
      break;
    case Rifle::SemiAuto:
      chassis(m, mats::polymer, false);
      box(m.part(mats::gunmetal), Place{{0, kBoreY + 0.008f, 0.05f}}, {0.046f, 0.062f, 0.3f});  // receiver
      barrel(m, mats::blued, 0.2f, kMuzzleZ - 0.04f, 0.012f, 0.01f, false);
      lathe(m.part(mats::blued), {0, kBoreY}, {{kMuzzleZ - 0.05f, 0.013f}, {kMuzzleZ - 0.04f, 0.016f},
                                               {kMuzzleZ, 0.016f}, {kMuzzleZ + 0.002f, 0.011f}}, 20);
      rail(m, mats::gunmetal, -0.1f, 0.34f);
      box(m.part(mats::gunmetal), Place{{0.027f, kBoreY + 0.015f, 0.02f}}, {0.01f, 0.012f, 0.03f});  // charging
      magazine(m, mats::polymer, 0.06f, 0.11f, 8.0f);
      trigger(m, mats::gunmetal, -0.02f);
      bipod(m, mats::gunmetal, 0.3f, false);
      break;
    case Rifle::Heavy:
      chassis(m, mats::tan, false);
      box(m.part(mats::gunmetal), Place{{0, kBoreY - 0.002f, 0.04f}}, {0.056f, 0.052f, 0.32f});
      barrel(m, mats::gunmetal, 0.2f, kMuzzleZ - 0.07f, 0.02f, 0.016f, true);
      lathe(m.part(mats::blued), {0, kBoreY}, {{kMuzzleZ - 0.075f, 0.02f}, {kMuzzleZ - 0.07f, 0.026f},
                                               {kMuzzleZ, 0.026f}, {kMuzzleZ + 0.003f, 0.018f}}, 24);
      // The boxes are centred at 0.024 and are 0.008 wide, so they stand 2 mm out of the 0.026
      // brake and show as dark openings on its sides.
      for (float z : {kMuzzleZ - 0.05f, kMuzzleZ - 0.025f})
        for (float side : {-1.0f, 1.0f})
          box(m.part(mats::polymer), Place{{side * 0.024f, kBoreY, z}}, {0.008f, 0.03f, 0.012f});  // brake ports
      rail(m, mats::gunmetal, -0.1f, 0.36f);
      boltHandle(m, mats::gunmetal, -0.05f);
      magazine(m, mats::gunmetal, 0.07f, 0.08f, 0);
      trigger(m, mats::gunmetal, -0.03f);
      bipod(m, mats::gunmetal, 0.3f, true);
      box(m.part(mats::gunmetal), Place{{0, -0.18f, -0.3f}}, {0.016f, 0.12f, 0.016f});  // monopod
      break;
    case Rifle::Suppressed:
      chassis(m, mats::olive, true);
      box(m.part(mats::gunmetal), Place{{0, kBoreY + 0.008f, 0.04f}}, {0.046f, 0.06f, 0.3f});
      barrel(m, mats::blued, 0.2f, 0.32f, 0.012f, 0.011f, false);
      // The suppressor makes up the front of the length: the muzzle stays where the others' is.
      lathe(m.part(mats::polymer), {0, kBoreY}, {{0.3f, 0.013f}, {0.32f, 0.021f}, {kMuzzleZ - 0.01f, 0.021f},
                                                 {kMuzzleZ, 0.016f}}, 28);
      // Five bands from 0.35 to 0.51, half a millimetre proud of the 0.021 body; at equal radius
      // the two surfaces would flicker.
      for (float z = 0.35f; z < kMuzzleZ - 0.03f; z += 0.04f)
        lathe(m.part(mats::gunmetal), {0, kBoreY}, {{z, 0.0215f}, {z + 0.006f, 0.0215f}}, 28);
      rail(m, mats::gunmetal, -0.1f, 0.32f);
      boltHandle(m, mats::gunmetal, -0.04f);
      magazine(m, mats::polymer, 0.06f, 0.06f, 0);
      trigger(m, mats::gunmetal, -0.02f);
      bipod(m, mats::gunmetal, 0.28f, false);
      break;
  }
  return m;
}

Model sight(Sight kind) {
  Model m;
  Part& tube0 = m.part(mats::polymer);
  Part& metal = m.part(mats::gunmetal);
  // The eyepiece starts at the same z for every kind and just the front moves, so the eye's
  // position need not change with the sight.
  const float back = -0.155f;
  struct Shape {
    float length, tubeR, bellR, eyeR;
  };
  const Shape s = kind == Sight::Short    ? Shape{0.24f, 0.0127f, 0.02f, 0.019f}
                  : kind == Sight::Medium ? Shape{0.32f, 0.015f, 0.025f, 0.02f}
                  : kind == Sight::Long   ? Shape{0.40f, 0.017f, 0.029f, 0.021f}
                                          : Shape{0.09f, 0.018f, 0.022f, 0.018f};
  const float front = back + s.length;
  const bool dot = kind == Sight::RedDot;
  if (dot) {
    lathe(tube0, {0, 0}, {{back, s.eyeR}, {back + 0.01f, s.tubeR}, {front - 0.01f, s.tubeR}, {front, s.bellR}}, 28);
    box(metal, Place{{0, -0.022f, back + s.length * 0.5f}}, {0.03f, 0.016f, 0.06f});
    box(metal, Place{{0.022f, 0.0f, back + 0.045f}}, {0.012f, 0.014f, 0.014f});
  } else {
    // The bell takes the front 22% of the length. For Medium, front = 0.165, so bell = 0.095 and
    // the narrow tube runs from -0.085 to 0.065, with the turrets at its middle.
    const float bell = front - s.length * 0.22f;
    lathe(tube0, {0, 0}, {{back, s.eyeR}, {back + 0.05f, s.eyeR}, {back + 0.07f, s.tubeR}, {bell - 0.03f, s.tubeR},
                          {bell, s.bellR}, {front, s.bellR}}, 32);
    const float mid = back + 0.07f + (bell - 0.03f - back - 0.07f) * 0.5f;
    // Turrets: elevation on top, windage to the right, parallax to the left on the long glass.
    tube(metal, {0, s.tubeR * 0.5f, mid}, {0, s.tubeR + 0.018f, mid}, 0.011f, 0.011f, 20, true, true);
    tube(metal, {s.tubeR * 0.5f, 0, mid}, {s.tubeR + 0.014f, 0, mid}, 0.01f, 0.01f, 20, true, true);
    // Twelve ridges, 30 degrees apart, grip the top turret: at 0.0115 they straddle its 0.011
    // radius, and they stop 1 mm below its top.
    for (int k = 0; k < 12; ++k) {
      const float a = k * 3.14159265f / 6.0f;
      box(metal, Place{{0.0115f * std::cos(a), s.tubeR + 0.012f, mid + 0.0115f * std::sin(a)}}, {0.002f, 0.01f, 0.002f});
    }
    if (kind == Sight::Long) {
      tube(metal, {-s.tubeR * 0.5f, 0, mid}, {-s.tubeR - 0.012f, 0, mid}, 0.012f, 0.012f, 20, true, true);
      lathe(tube0, {0, 0}, {{front, s.bellR * 0.98f}, {front + 0.06f, s.bellR * 0.98f}}, 32);  // sunshade
    }
    // Rings down to the rail.
    for (float z : {back + 0.085f, bell - 0.045f}) {
      lathe(metal, {0, 0}, {{z - 0.008f, s.tubeR + 0.003f}, {z + 0.008f, s.tubeR + 0.003f}}, 28);
      // Fills the height from the foot at -0.027 up to the tube's underside: for Medium 0.027 -
      // 0.015 = 0.012. A tube radius beyond 0.027 would make this height negative.
      box(metal, Place{{0, (-s.tubeR - 0.027f) * 0.5f, z}}, {0.016f, 0.027f - s.tubeR, 0.016f});
      box(metal, Place{{0, -0.027f, z}}, {0.026f, 0.008f, 0.02f});
    }
  }
  // Glass just inside both ends, so the lens picture in front of the eyepiece stays in view.
  tube(m.part(mats::glass), {0, 0, back + 0.006f}, {0, 0, back + 0.007f}, s.eyeR * 0.85f, s.eyeR * 0.85f, 24, true, true);
  tube(m.part(dot ? mats::redGlass : mats::glass), {0, 0, front - 0.004f}, {0, 0, front - 0.003f}, s.bellR * 0.88f,
       s.bellR * 0.88f, 24, true, true);
  return m;
}

// The cartridge lies along z with the bullet forward. Case mouth and bullet share the ring at z =
// 0.014 with radius 0.0035, so a change to one has to be made in the other.
Model round(Round kind) {
  Model m;
  const Material& caseMetal = kind == Round::ArmourPiercing ? mats::steel : mats::brass;
  lathe(m.part(caseMetal), {0, 0}, {{-0.035f, 0.0055f}, {-0.033f, 0.006f}, {0.0f, 0.006f}, {0.008f, 0.0035f},
                                   {0.014f, 0.0035f}}, 16);
  Part& tip = m.part(kind == Round::ArmourPiercing ? mats::polymer : mats::copper);
  if (kind == Round::HollowPoint) {
    lathe(tip, {0, 0}, {{0.014f, 0.0035f}, {0.026f, 0.0032f}, {0.032f, 0.0022f}}, 16);
    // A flat dark disc 0.1 mm in front of the blunt tip stands for the cavity; any further back,
    // the tip's end would hide it.
    lathe(m.part(mats::ink), {0, 0}, {{0.0321f, 0.0012f}, {0.0322f, 0.0f}}, 12);
  } else {
    lathe(tip, {0, 0}, {{0.014f, 0.0035f}, {0.024f, 0.0033f}, {0.032f, 0.0018f}, {0.037f, 0.0003f}}, 16);
  }
  // The red disc lies from -0.0355 to -0.0352, just behind the case's base at -0.035, so it stays
  // visible.
  if (kind == Round::ArmourPiercing)
    lathe(m.part(mats::flagRed), {0, 0}, {{-0.0355f, 0.003f}, {-0.0352f, 0.003f}}, 12);  // tracer base
  return m;
}

}  // namespace artgen::models
