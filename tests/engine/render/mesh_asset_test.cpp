// MeshAsset: generated meshes with their parameters, sharing of equal descriptions, named
// meshes, and the refusals a scene file's description can meet.
#include "engine/render/mesh_asset.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/mesh_generators.h"

namespace eng {
namespace {

// Runs each listed generator with no parameters, so a newly listed one is covered without touching
// this test, provided that its defaults give a valid mesh with at least one triangle.
TEST(MeshAsset, GeneratorsBuildWithDefaultsAndKeepTheParametersGiven) {
  for (const std::string& name : MeshAsset::generatorNames()) {
    SCOPED_TRACE(name);
    std::string problem;
    const MeshAsset m = MeshAsset::generate(name, {}, &problem);
    ASSERT_TRUE(m) << problem;
    EXPECT_GT(m->triangleCount(), 0u);
    EXPECT_EQ(m->validate(), "");
    EXPECT_EQ(m.generator(), name);
  }
  const MeshAsset box = MeshAsset::generate("box", {{"size", {2, 4, 6}}});
  ASSERT_TRUE(box);
  EXPECT_EQ(box->bounds().size(), glm::vec3(2, 4, 6));
  // Just the parameters that were given are kept; defaults are not written into the list.
  ASSERT_EQ(box.params().size(), 1u);
  EXPECT_EQ(box.params()[0].name, "size");

  meshgen::TerrainParams tp;
  tp.size = {30, 20};
  tp.resolution = 8;
  tp.height = 5;
  tp.seed = 9;
  // The order differs from the struct above on purpose. Matching positions show that values are
  // assigned by name, not by place.
  const MeshAsset terrain = MeshAsset::generate(
      "terrain", {{"seed", {9}}, {"size", {30, 20}}, {"resolution", {8}}, {"height", {5}}});
  ASSERT_TRUE(terrain);
  EXPECT_EQ(terrain->positions(), meshgen::terrain(tp).positions()) << "parameters in any order";
}

TEST(MeshAsset, EqualDescriptionsShareOneMeshWhileItIsHeld) {
  const MeshAsset a = MeshAsset::generate("sphere", {{"radius", {2}}});
  // 24 is the default segment count, so this describes the same sphere as the line above. Sharing
  // therefore has to compare descriptions after defaults are filled in, not the lists as given.
  const MeshAsset b = MeshAsset::generate("sphere", {{"radius", {2}}, {"segments", {24}}});
  EXPECT_EQ(a, b) << "a default given explicitly is the same description";
  EXPECT_EQ(a.get(), b.get());
  const MeshAsset c = MeshAsset::generate("sphere", {{"radius", {3}}});
  EXPECT_NE(a.get(), c.get());

  std::weak_ptr<const MeshData> gone;
  {
    // The inner scope destroys the only handle. Whatever finds equal descriptions must hold its
    // meshes weakly, since a strong reference there would keep this one alive and fail the check
    // below.
    const MeshAsset once = MeshAsset::generate("cone", {{"height", {7}}});
    gone = once.data();
  }
  EXPECT_TRUE(gone.expired()) << "nothing keeps a mesh nobody holds";
}

TEST(MeshAsset, NamedMeshesComeFromCode) {
  auto quad = std::make_shared<MeshData>(meshgen::plane({1, 1}));
  // Names are registered through static calls and outlive a test, so the entry is removed again
  // below. Registration stores the pointer itself: the asset hands back the very same mesh.
  MeshAsset::registerMesh("Meshes/Quad", quad);
  const MeshAsset m = MeshAsset::named("Meshes/Quad");
  EXPECT_EQ(m.get(), quad.get());
  EXPECT_EQ(m.meshName(), "Meshes/Quad");
  MeshAsset::unregisterMesh("Meshes/Quad");
  std::string problem;
  EXPECT_FALSE(MeshAsset::named("Meshes/Quad", &problem));
  EXPECT_EQ(problem, "no mesh named \"Meshes/Quad\"");
  EXPECT_EQ(m.get(), quad.get()) << "an asset already taken keeps its mesh";

  // An asset wrapped around a mesh made in code has neither a generator nor a name, so both
  // descriptions read as empty.
  const MeshAsset made(std::make_shared<MeshData>(meshgen::box()));
  EXPECT_TRUE(made);
  EXPECT_TRUE(made.generator().empty());
  EXPECT_TRUE(made.meshName().empty());
}

TEST(MeshAsset, BadDescriptionsGiveNoMeshAndSayWhy) {
  struct Case {
    const char* generator;
    std::vector<MeshParam> params;
    const char* problem;
  };
  // Covers unknown names, wrong counts, values out of range, fractions where whole numbers are
  // needed, and duplicates. One bad component is enough, as in the size {1, -1, 1}. NAN needs its
  // own care because it compares false with both ends of a range.
  const Case cases[] = {
      {"teapot", {}, "unknown mesh generator \"teapot\""},
      {"box", {{"size", {1, 1}}}, "parameter \"size\" takes 3 numbers"},
      {"box", {{"size", {1, -1, 1}}}, "parameter \"size\" must be a number in 0..1e+06"},
      {"box", {{"size", {1, 1, 1}}, {"size", {2, 2, 2}}}, "parameter \"size\" given twice"},
      {"sphere", {{"radius", {1, 2}}}, "parameter \"radius\" takes one number"},
      {"sphere", {{"segments", {2}}}, "must be a whole number in 3..256"},
      {"sphere", {{"segments", {12.5}}}, "must be a whole number in 3..256"},
      {"plane", {{"subdivisions", {1e9}}}, "must be a whole number in 1..1024"},
      {"terrain", {{"height", {NAN}}}, "parameter \"height\" must be a number"},
      {"terrain", {{"seed", {-1}}}, "parameter \"seed\" must be a whole number"},
      {"capsule", {{"length", {3}}}, "the \"capsule\" generator has no parameter \"length\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem);
    std::string problem;
    EXPECT_FALSE(MeshAsset::generate(c.generator, c.params, &problem));
    // A substring match, so a case may list just the part of the message that matters, such as the
    // allowed range.
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
  }
}

}  // namespace
}  // namespace eng
