/*
 * Builds the furniture of a shooting range from boxes, tubes, lumps and sheets with fixed sizes in
 * metres. Each function starts an empty Model, asks it for a Part per material, adds shapes to
 * those parts and returns the model by value, so nothing is shared between calls. Part references
 * are taken first and then used side by side, so they must stay valid while the model gains
 * further parts.
 */
#include "models/range_props.h"

#include <cmath>

#include "models/palette.h"

namespace artgen::models {

Model shootingBench() {
  Model m;
  Part& top = m.part(mats::wood);
  Part& frame = m.part(mats::woodDark);
  box(top, Place{{0, 0.8f, 0.15f}}, {1.3f, 0.06f, 0.75f});
  // The rest of the table wraps round the shooter's left like a real bench.
  box(top, Place{{-0.55f, 0.8f, -0.45f}}, {0.3f, 0.06f, 0.5f});
  // The legs end at y = 0.4 + 0.78 / 2 = 0.79, inside the top that starts at 0.77, so no gap shows
  // at the joint.
  for (float x : {-0.58f, 0.58f})
    for (float z : {-0.17f, 0.47f}) box(frame, Place{{x, 0.4f, z}}, {0.08f, 0.78f, 0.08f});
  box(frame, Place{{-0.58f, 0.4f, -0.65f}}, {0.08f, 0.78f, 0.08f});
  box(frame, Place{{0, 0.18f, 0.15f}}, {1.2f, 0.05f, 0.05f});
  box(frame, Place{{-0.58f, 0.18f, 0.15f}}, {0.05f, 0.05f, 0.6f});
  box(frame, Place{{0.58f, 0.18f, 0.15f}}, {0.05f, 0.05f, 0.6f});
  // The seat behind.
  box(top, Place{{0.05f, 0.45f, -0.55f}}, {0.8f, 0.05f, 0.32f});
  for (float x : {-0.3f, 0.4f}) box(frame, Place{{x, 0.22f, -0.55f}}, {0.06f, 0.44f, 0.25f});
  return m;
}

Model sandbags() {
  Model m;
  Part& bags = m.part(mats::canvas);
  const glm::vec3 at[3] = {{-0.2f, 0.08f, 0}, {0.2f, 0.08f, 0.02f}, {0.0f, 0.22f, 0.01f}};
  // Yaws of 82, 90 and 98 degrees lay the long z axis nearly along x; seed and tint change with i
  // too, so the bags differ.
  for (int i = 0; i < 3; ++i)
    lump(bags, Place{at[i], yawPitchRoll(90.0f + 8.0f * (i - 1))}, {0.11f, 0.08f, 0.2f}, 4, 8, 0.08f, 5 + i,
         glm::vec3(1.0f - 0.06f * i), 0.2f);
  return m;
}

Model targetFrame() {
  Model m;
  Part& board = m.part(mats::wood);
  Part& edge = m.part(mats::woodDark);
  box(board, Place{{0, 0, 0.04f}}, {2.2f, 2.2f, 0.04f});
  // The top and bottom bars are 2r + t = 2.38 long to cover the corners. The inner edge lies at
  // 1.15 - 0.04 = 1.11, just clear of the board's half size of 1.1.
  const float r = 1.15f, t = 0.08f;
  box(edge, Place{{0, r, 0.02f}}, {2 * r + t, t, 0.1f});
  box(edge, Place{{0, -r, 0.02f}}, {2 * r + t, t, 0.1f});
  box(edge, Place{{-r, 0, 0.02f}}, {t, 2 * r, 0.1f});
  box(edge, Place{{r, 0, 0.02f}}, {t, 2 * r, 0.1f});
  return m;
}

Model targetPost() {
  Model m;
  Part& post = m.part(mats::woodDark);
  box(post, Place{{0, 0.5f, 0}}, {0.1f, 1.0f, 0.1f});
  box(post, Place{{0, 0.03f, 0}}, {0.5f, 0.06f, 0.14f});
  return m;
}

Model distanceBoard(const std::string& metres) {
  Model m;
  Part& board = m.part(mats::paint);
  Part& posts = m.part(mats::woodDark);
  Part& ink = m.part(mats::ink);
  // Three digits give 0.5 + 0.45 * 3 = 1.85 m; the posts follow at 35% of the width either side.
  const float width = 0.5f + 0.45f * static_cast<float>(metres.size());
  box(board, Place{{0, 1.6f, 0}}, {width, 0.9f, 0.05f});
  for (float x : {-width * 0.35f, width * 0.35f}) box(posts, Place{{x, 0.8f, 0.05f}}, {0.1f, 1.6f, 0.08f});
  digits(ink, Place{{0, 1.6f, -0.025f}}, metres, 0.6f, 0.02f);
  return m;
}

Model fence() {
  Model m;
  Part& wood = m.part(mats::woodDark);
  for (float x : {-2.0f, 2.0f}) box(wood, Place{{x, 0.55f, 0}}, {0.12f, 1.1f, 0.12f});
  box(wood, Place{{0, 0.85f, 0}}, {4.1f, 0.1f, 0.05f});
  box(wood, Place{{0, 0.45f, 0}, yawPitchRoll(0, 0, 4.0f)}, {4.1f, 0.1f, 0.05f});
  return m;
}

Model flagPole() {
  Model m;
  Part& pole = m.part(mats::steel);
  tube(pole, {0, 0, 0}, {0, 4.2f, 0}, 0.04f, 0.03f, 10, true, true);
  tube(pole, {0, 4.2f, 0}, {0, 4.28f, 0}, 0.06f, 0.0f, 10, true, true);
  return m;
}

Model flag() {
  Model m;
  Part& cloth = m.part(mats::flagRed);
  Part& stripe = m.part(mats::flagAmber);
  // Hung from the pole (the origin) along +x, 1.2 m long, in soft folds.
  const int cols = 8;
  const float len = 1.2f, h = 0.6f;
  // The swing grows with x / len, from nothing at the pole to at most 0.08 at the free end, so the
  // cloth stays fastened.
  auto wave = [&](float x) { return 0.08f * std::sin(x * 7.0f) * (x / len); };
  for (int i = 0; i < cols; ++i) {
    const float x0 = len * i / cols, x1 = len * (i + 1) / cols;
    const float taper0 = 1.0f - 0.4f * x0 / len, taper1 = 1.0f - 0.4f * x1 / len;
    Part& p = (i % 4 == 3) ? stripe : cloth;
    sheet(p, {x0, 0, wave(x0)}, {x1, 0, wave(x1)}, {x1, -h * taper1, wave(x1)}, {x0, -h * taper0, wave(x0)});
  }
  return m;
}

}  // namespace artgen::models
