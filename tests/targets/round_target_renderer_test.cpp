// The procedural target face: counts of a full and a partial face, the closing edge, the
// colours and atlas coordinates of bands and labels, winding, and rebuilds in place.
#include "targets/round_target_renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "targets/shooting_target.h"
#include "targets_fixture.h"

namespace farshot {
namespace {

// Absolute tolerance for coordinates that have been through trigonometry. angleOf also uses it, in
// degrees, as leeway around straight up.
constexpr float kEps = 1e-5f;

// Each test takes a five-ring target from target(), changes the fields it cares about and has
// build() run the face builder on it. The tests then walk the flat vertex list by position, so
// they depend on the builder's order: segment by segment, within a segment ring by ring from the
// centre outwards, and after all the bands the number labels, again ring by ring.
class RoundTargetRendererTest : public testing::TargetsTest {
 protected:
  // Defaults (36 segments, full circle, radius 1, label size 1) with five shown rings of
  // distinct colours.
  ShootingTarget& target() {
    eng::SceneObject& o = world().createObject("Target");
    ShootingTarget& t = o.addComponent<ShootingTarget>();
    // Ring 0 is the centre with score 10 and ring 4 the rim with score 6. Bands use only red and
    // labels only green, so a vertex that takes the wrong ring's colour, or the band's colour in
    // place of the font's, fails the comparison.
    for (int i = 0; i < 5; ++i)
      t.ringDatas.push_back({eng::Color(0.1f * static_cast<float>(i + 1), 0, 0, 1),
                             eng::Color(0, 0.1f * static_cast<float>(i + 1), 0, 1), 10 - i, true});
    return t;
  }
  // Builds into a fresh mesh on each call, so a test may change the target and build again without
  // old vertices mixing in. Each mesh made here is also validated, whatever the test goes on to
  // look at.
  eng::MeshData build(const ShootingTarget& t) {
    eng::MeshData mesh;
    RoundTargetRenderer::BuildFace(t, mesh);
    EXPECT_EQ(mesh.validate(), "");
    return mesh;
  }
  // Swapping the arguments and negating x puts zero at (0, 1) and makes the angle grow towards -x:
  // (-1, 0) gives 90. Negative results are turned into 180 to 360, except those within kEps of
  // zero, so that a point on the vertical with a rounding error does not read as nearly 360.
  static float angleOf(const glm::vec3& p) {  // degrees counter-clockwise from straight up
    float a = std::atan2(-p.x, p.y) * 57.29578f;
    return a < -kEps ? a + 360.0f : a;
  }
};

// A segment has one triangle for the centre and a quad for each of the four outer rings: 3 + 4 * 4
// = 19 vertices and 1 + 4 * 2 = 9 triangles, so 36 segments give 684 and 324. The centre carries
// one label and each outer ring four, which makes 17 quads, or 68 vertices and 34 triangles.
TEST_F(RoundTargetRendererTest, FaceCountsFollowTheSegmentsRingsAndShownLabels) {
  ShootingTarget& t = target();
  struct Case {
    int sampling;
    float roundValue;
    int hiddenRing;  // -1: every ring shown
    std::size_t vertices, triangles;
  };
  // The partial face draws 35 segments, 35 * 19 = 665 vertices and 35 * 9 = 315 triangles. With
  // one segment a partial face has 1 - 1 = 0 left, and with zero segments even a full face has no
  // bands, yet the labels are built in both cases.
  const Case cases[] = {
      {36, 1.0f, -1, 684 + 68, 324 + 34},  // the defaults
      {36, 0.5f, -1, 665 + 68, 315 + 34},  // a partial face leaves its last segment out
      {36, 1.0f, 0, 684 + 64, 324 + 32},   // the centre number hidden: 4 vertices fewer
      {36, 1.0f, 2, 684 + 52, 324 + 26},   // a band number hidden: 16 fewer
      {1, 0.25f, -1, 0 + 68, 0 + 34},      // a one-segment partial face has no band
      {0, 1.0f, -1, 68, 34},
  };
  for (const Case& k : cases) {
    t.sampling = k.sampling;
    t.roundValue = k.roundValue;
    // Writes the flag of every ring, so the ring hidden by the previous case is shown again. The
    // flag takes away only the number: the band count in the table stays the same.
    for (int i = 0; i < t.ringCount(); ++i)
      t.ringDatas[static_cast<std::size_t>(i)].showRing = i != k.hiddenRing;
    const eng::MeshData mesh = build(t);
    EXPECT_EQ(mesh.vertexCount(), k.vertices) << k.sampling << " " << k.roundValue << " " << k.hiddenRing;
    EXPECT_EQ(mesh.triangleCount(), k.triangles) << k.sampling << " " << k.roundValue << " " << k.hiddenRing;
    // Colours and atlas coordinates run parallel to the positions, one per vertex; a vertex added
    // without either would shift the values of all vertices after it.
    EXPECT_EQ(mesh.colors().size(), mesh.vertexCount());
    EXPECT_EQ(mesh.uvs().size(), mesh.vertexCount());
  }
  // The last case left sampling at 0, which still produced 68 label vertices, so the zero below
  // comes from the missing rings and not from the missing segments.
  t.ringDatas.clear();
  EXPECT_EQ(build(t).vertexCount(), 0u) << "no rings, no face";
}

TEST_F(RoundTargetRendererTest, BandsCarryTheirRingColourAndBandUvsAndLabelsTheFontColourAndDigitCell) {
  ShootingTarget& t = target();
  const eng::MeshData mesh = build(t);
  const auto& colors = mesh.colors();
  const auto& uvs = mesh.uvs();
  // Running index of the first vertex of the current triangle or quad; it is carried from the
  // bands into the labels, so a wrong count anywhere makes the later comparisons fail.
  std::size_t v = 0;
  for (int i = 0; i < t.sampling; ++i) {
    for (int j = 0; j < t.ringCount(); ++j) {
      // The centre ring has no inner edge, so its piece is a triangle of two outer points and the
      // apex. The other rings store their two outer points first and their two inner points after
      // them.
      const std::size_t n = j == 0 ? 3 : 4;
      for (std::size_t k = 0; k < n; ++k)
        EXPECT_EQ(colors[v + k], t.ringDatas[static_cast<std::size_t>(j)].color);
      if (j == 0) {
        EXPECT_EQ(uvs[v + 0], glm::vec2(0, 1));
        EXPECT_EQ(uvs[v + 1], glm::vec2(0.3f, 1));
        EXPECT_EQ(uvs[v + 2], glm::vec2(0.15f, 0)) << "the apex samples the band's inner edge";
        EXPECT_EQ(mesh.positions()[v + 2], glm::vec3(0));
      } else {
        EXPECT_EQ(uvs[v + 2], glm::vec2(0, 0));
        EXPECT_EQ(uvs[v + 3], glm::vec2(0.3f, 0));
      }
      v += n;
    }
  }
  // 36 segments of 19 vertices have been walked; the labels must begin exactly here, or the loop
  // below would read band vertices.
  ASSERT_EQ(v, 684u);
  for (int j = 0; j < t.ringCount(); ++j) {
    const auto& ring = t.ringDatas[static_cast<std::size_t>(j)];
    // The cell is chosen by the ring's score, not by its index: ring 0 looks up 10, ring 4 looks
    // up 6.
    const auto cell = RoundTargetRenderer::GetNumberUvs(ring.ring);
    for (int label = 0; label < (j == 0 ? 1 : 4); ++label) {
      for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(colors[v + k], ring.fontColor);
        EXPECT_EQ(uvs[v + k], cell[k]);
        // Labels stand off towards -z from the face, whose centre lies at z = 0. In the same plane
        // the digits and the bands would fight for the same depth and flicker.
        EXPECT_FLOAT_EQ(mesh.positions()[v + k].z, -RoundTargetRenderer::kLabelLift);
      }
      v += 4;
    }
  }
  // Nothing may follow the last label.
  EXPECT_EQ(v, mesh.vertexCount());
}

TEST_F(RoundTargetRendererTest, LabelsSitCentredOnTheirBandsMiddleRadius) {
  ShootingTarget& t = target();
  t.fontSize = 0.5f;
  const eng::MeshData mesh = build(t);
  const auto& p = mesh.positions();
  // Radius 1 shared by five rings gives bands 0.2 wide. A label's side is the band width times
  // fontSize, here 0.1, so h, the half side, is 0.05.
  const float w = 0.2f;
  const float h = w * 0.5f * 0.5f;
  std::size_t v = 684;
  // The mean of the four corners is the quad's centre, however the label is turned.
  auto centreOf = [&](std::size_t at) { return (p[at] + p[at + 1] + p[at + 2] + p[at + 3]) * 0.25f; };
  EXPECT_NEAR(glm::length(glm::vec2(centreOf(v))), 0, kEps);
  EXPECT_NEAR(p[v].x, -h, kEps);  // top-left corner first
  EXPECT_NEAR(p[v].y, h, kEps);
  v += 4;
  // Ring 1 spans 0.2 to 0.4, so its middle is 0.3. The table below also fixes the order in which a
  // ring's four labels are stored.
  const float m = 1.5f * w;                                         // ring 1's middle radius
  const glm::vec2 expected[] = {{0, m}, {-m, 0}, {m, 0}, {0, -m}};  // top, left, right, bottom
  for (const glm::vec2& e : expected) {
    const glm::vec3 c = centreOf(v);
    EXPECT_NEAR(c.x, e.x, kEps);
    EXPECT_NEAR(c.y, e.y, kEps);
    // The glyph's top (corners 1 and 2) points away from the centre.
    const glm::vec2 top = (glm::vec2(p[v]) + glm::vec2(p[v + 1])) * 0.5f;
    // The bottom label has its centre at y = -0.3 and its top edge at -0.35, so its digits stand
    // upside down, while the top label reads upright.
    EXPECT_GT(glm::length(top), glm::length(glm::vec2(c)));
    v += 4;
  }
}

// The sign comes from the cross product of two edges, with x to the right and y up: negative means
// clockwise. The comparison is strict, so a triangle collapsed to a line or a point fails as well.
TEST_F(RoundTargetRendererTest, EveryTriangleWindsClockwiseSeenFromTheShooter) {
  ShootingTarget& t = target();
  for (float value : {1.0f, 0.5f}) {
    t.roundValue = value;
    const eng::MeshData mesh = build(t);
    const auto& p = mesh.positions();
    const auto& idx = mesh.indices();
    for (std::size_t i = 0; i < idx.size(); i += 3) {
      const glm::vec3 a = p[idx[i]], b = p[idx[i + 1]], c = p[idx[i + 2]];
      const float signedArea = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
      EXPECT_LT(signedArea, 0) << "triangle " << i / 3 << " at roundValue " << value;
    }
  }
}

TEST_F(RoundTargetRendererTest, AFullFaceClosesOnItsFirstEdgeAndAPartialOneStopsShort) {
  ShootingTarget& t = target();
  eng::MeshData full = build(t);
  // The last segment's second outer point of each ring is exactly the first segment's first.
  const std::size_t perSegment = 3 + 4 * 4;
  // Index of the first vertex of the 36th segment, 19 * 35 = 665; offset then steps to each ring's
  // first vertex inside a segment: 0, 3, 7, 11, 15.
  const std::size_t last = perSegment * 35;
  std::size_t offset = 0;
  for (int j = 0; j < 5; ++j) {
    const glm::vec3 firstA = full.positions()[offset];
    const glm::vec3 lastB = full.positions()[last + offset + 1];
    // Compared exactly, without kEps: end points that differ even by rounding could leave a
    // hairline crack at the top of the face.
    EXPECT_EQ(lastB, firstA) << "ring " << j;
    EXPECT_NEAR(firstA.x, 0, kEps);
    EXPECT_NEAR(firstA.y, 0.2f * static_cast<float>(j + 1), kEps);
    offset += j == 0 ? 3 : 4;
  }

  // Half a circle over 36 segments makes steps of 5 degrees. The last segment is left out, so the
  // 35 drawn ones end at 175 and not at 180.
  t.roundValue = 0.5f;
  eng::MeshData half = build(t);
  float widest = 0;
  for (std::size_t i = 0; i < 665; ++i) {
    const glm::vec3 q = half.positions()[i];
    EXPECT_LE(q.x, kEps) << "a partial face grows towards -x";
    // The apexes at the origin have no direction, so they are kept out of the angle.
    if (glm::length(q) > kEps) widest = std::max(widest, angleOf(q));
  }
  EXPECT_NEAR(widest, 175.0f, 1e-3f);
}

// The digits fill the right half of an atlas of 8 by 8 cells, four to a row from the bottom up.
// Score 10 is the tenth cell: column 4 + 1 = 5, so u starts at 0.625, and row 2, so v starts at
// 0.25. The last cell belongs to 32; a score of 0 falls one row below the atlas, so ring scores
// need to stay within 1 to 32.
TEST_F(RoundTargetRendererTest, NumberCellsAndTurnedPoints) {
  struct UvCase {
    int score;
    // Top left, top right, bottom left, bottom right, the same order in which a label's corners
    // are stored.
    glm::vec2 tl, tr, bl, br;
  };
  const UvCase uvCases[] = {
      {1, {0.5f, 0.125f}, {0.625f, 0.125f}, {0.5f, 0}, {0.625f, 0}},
      {10, {0.625f, 0.375f}, {0.75f, 0.375f}, {0.625f, 0.25f}, {0.75f, 0.25f}},
      {4, {0.875f, 0.125f}, {1, 0.125f}, {0.875f, 0}, {1, 0}},
      {32, {0.875f, 1}, {1, 1}, {0.875f, 0.875f}, {1, 0.875f}},
      {0, {0.875f, 0}, {1, 0}, {0.875f, -0.125f}, {1, -0.125f}},  // outside the digits, unchecked
  };
  for (const UvCase& k : uvCases) {
    const auto uv = RoundTargetRenderer::GetNumberUvs(k.score);
    ASSERT_EQ(uv.size(), 4u);
    EXPECT_EQ(uv[0], k.tl) << k.score;
    EXPECT_EQ(uv[1], k.tr) << k.score;
    EXPECT_EQ(uv[2], k.bl) << k.score;
    EXPECT_EQ(uv[3], k.br) << k.score;
  }
  // The turn is the product of the last two arguments in full circles, counter-clockwise about the
  // first point: 1 * 0.25 here and 0.5 * 0.5 below are both 90 degrees. The second call starts one
  // unit to the right of (1, 1) and so ends one unit above it.
  const glm::vec3 quarter = RoundTargetRenderer::GetCircularPointAtTime({0, 0}, {0, 1}, 1, 0.25f);
  EXPECT_NEAR(quarter.x, -1, kEps);
  EXPECT_NEAR(quarter.y, 0, kEps);
  EXPECT_EQ(quarter.z, 0);
  const glm::vec3 about = RoundTargetRenderer::GetCircularPointAtTime({1, 1}, {2, 1}, 0.5f, 0.5f);
  EXPECT_NEAR(about.x, 1, kEps);  // 90 degrees about (1, 1)
  EXPECT_NEAR(about.y, 2, kEps);
}

TEST_F(RoundTargetRendererTest, RestMeshRebuildsTheSameMeshAndIgnoresNoTarget) {
  ShootingTarget& t = target();
  RoundTargetRenderer& face = t.sceneObject().createChild("Face").addComponent<RoundTargetRenderer>();
  // Without a target the call returns with nothing changed: no mesh is made and no target is
  // stored.
  face.RestMesh(nullptr);
  EXPECT_FALSE(face.mesh());
  EXPECT_FALSE(face.shootingTarget);
  t.roundMaterial = "TargetFace";
  face.RestMesh(&t);
  ASSERT_TRUE(face.mesh());
  // The face is drawn: a mesh holder with this mesh and a renderer with the target's material.
  ASSERT_NE(face.meshFilter.get(), nullptr);
  ASSERT_NE(face.meshRenderer.get(), nullptr);
  EXPECT_EQ(face.meshFilter->sharedMesh().get(), face.mesh().get());
  EXPECT_EQ(face.meshRenderer->materialName(), "TargetFace");
  EXPECT_EQ(face.sceneObject().getComponents<eng::MeshFilter>().size(), 1u);
  // The mesh is changed in place, so the pointer and the count have to be taken before the next
  // call; reading the count afterwards would compare the mesh with itself.
  const eng::MeshData* first = face.mesh().get();
  const std::size_t count = first->vertexCount();
  face.RestMesh(&t);
  EXPECT_EQ(face.mesh().get(), first) << "the mesh object is reused";
  EXPECT_EQ(face.sceneObject().getComponents<eng::MeshRenderer>().size(), 1u) << "no second renderer";
  EXPECT_EQ(face.mesh()->vertexCount(), count) << "a rebuild replaces, never appends";
  // Drops the outermost ring. The four that remain need 36 * 15 + 52 = 592 vertices instead of
  // 752, so leftovers of the old mesh would show.
  t.ringDatas.pop_back();
  face.RestMesh(&t);
  EXPECT_LT(face.mesh()->vertexCount(), count);
}

TEST_F(RoundTargetRendererTest, TheFaceIsBuiltOnItsFirstFrameFromTheStoredTarget) {
  ShootingTarget& t = target();
  eng::SceneObject& o = t.sceneObject().createChild("Face");
  // The object is inactive while the component is added, so the target is already stored when the
  // face first runs. RestMesh is not called here: the component's own first frame has to build the
  // mesh of 684 + 68 vertices.
  o.setActive(false);
  RoundTargetRenderer& face = o.addComponent<RoundTargetRenderer>();
  face.shootingTarget = &t;
  o.setActive(true);
  step();
  ASSERT_TRUE(face.mesh());
  EXPECT_EQ(face.mesh()->vertexCount(), 752u);
}

}  // namespace
}  // namespace farshot
