// Skinning maths: a vertex follows its joints by their weights, from the bind pose, in the
// mesh's own space; bad weights and joint indices deform nothing instead of collapsing it.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "engine/anim/skin.h"
#include "engine/anim/skinned_mesh.h"
#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/render/model_asset.h"
#include "engine/render/model_component.h"
#include "engine/render/mesh_data.h"
#include "engine/render/mesh_filter.h"

namespace {

using eng::SkinWeights;

TEST(Skin, VerticesFollowTheirJointsByWeight) {
  // Two joints in bind pose at x = 0 and x = 1; the second now turned 90 degrees about z.
  const glm::mat4 bind0 = glm::mat4(1);
  const glm::mat4 bind1 = glm::translate(glm::mat4(1), glm::vec3(1, 0, 0));
  const std::vector<glm::mat4> inverseBind = {glm::inverse(bind0), glm::inverse(bind1)};
  const std::vector<glm::mat4> posed = {bind0, glm::rotate(bind1, glm::radians(90.0f), glm::vec3(0, 0, 1))};
  std::vector<glm::mat4> palette;
  eng::computeJointMatrices(glm::mat4(1), posed, inverseBind, palette);
  ASSERT_EQ(palette.size(), 2u);

  const std::vector<glm::vec3> positions = {{0.5f, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 0, 0}};
  const std::vector<glm::vec3> normals = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
  std::vector<SkinWeights> weights = {
      {{0, 0, 0, 0}, {1, 0, 0, 0}},   // on the first joint: stays
      {{1, 0, 0, 0}, {1, 0, 0, 0}},   // on the second: swung up to (1, 1, 0)
      {{0, 1, 0, 0}, {0.5f, 0.5f, 0, 0}},  // half and half: between
      {{7, 0, 0, 0}, {1, 0, 0, 0}},   // a joint past the palette: the identity
  };
  std::vector<glm::vec3> outP, outN;
  eng::skinVertices(positions, normals, weights, palette, outP, outN);
  EXPECT_NEAR(glm::distance(outP[0], glm::vec3(0.5f, 0, 0)), 0, 1e-5f);
  EXPECT_NEAR(glm::distance(outP[1], glm::vec3(1, 1, 0)), 0, 1e-5f);
  EXPECT_NEAR(glm::distance(outP[2], glm::vec3(1.5f, 0.5f, 0)), 0, 1e-5f);
  EXPECT_NEAR(glm::distance(outP[3], glm::vec3(2, 0, 0)), 0, 1e-5f);
  EXPECT_NEAR(glm::distance(outN[1], glm::vec3(-1, 0, 0)), 0, 1e-5f);
  EXPECT_NEAR(glm::length(outN[2]), 1, 1e-5f);
}

TEST(Skin, WeightsAreNormalisedAndAnEmptyOneGoesToTheRoot) {
  std::vector<SkinWeights> w = {{{3, 4, 0, 0}, {2, 2, 0, 0}}, {{5, 6, 0, 0}, {0, 0, 0, 0}}, {{1, 2, 0, 0}, {-1, 1, 0, 0}}};
  eng::normaliseWeights(w);
  EXPECT_EQ(w[0].weights, glm::vec4(0.5f, 0.5f, 0, 0));
  EXPECT_EQ(w[1].joints, glm::u16vec4(0));
  EXPECT_EQ(w[1].weights, glm::vec4(1, 0, 0, 0));
  EXPECT_EQ(w[2].weights, glm::vec4(0, 1, 0, 0));
}

// A model with one bone chain: Root at the model's origin, Tip one unit along x, and a mesh
// object beside them (its own space is not the world's). `extra` joints hang off Root unused.
struct Chain {
  eng::World world;
  eng::SceneObject* model = nullptr;
  eng::SceneObject* tip = nullptr;
  eng::SceneObject* body = nullptr;
  eng::SkinnedMesh* skin = nullptr;

  explicit Chain(int extra) {
    model = &world.createObject("Model");
    model->transform().localPosition({10, 0, 0});
    auto& root = model->createChild("Root");
    tip = &root.createChild("Tip");
    tip->transform().localPosition({1, 0, 0});
    body = &model->createChild("Body");
    body->addComponent<eng::MeshFilter>();
    skin = &body->addComponent<eng::SkinnedMesh>();
    auto mesh = std::make_shared<eng::MeshData>();
    mesh->setPositions({{0, 0, 0}, {2, 0, 0}, {2, 0, 1}});
    mesh->setIndices({0, 1, 2});
    skin->joints = {eng::Ref<eng::Transform>(&root.transform()), eng::Ref<eng::Transform>(&tip->transform())};
    for (int k = 0; k < extra; ++k) skin->joints.emplace_back(&root.createChild("X" + std::to_string(k)).transform());
    // Bind matrices map the mesh's space into each joint's.
    const glm::mat4 meshWorld = body->transform().localToWorldMatrix();
    for (const auto& j : skin->joints) skin->inverseBindMatrices.push_back(glm::inverse(j->localToWorldMatrix()) * meshWorld);
    skin->bind(mesh, {{{0, 0, 0, 0}, {1, 0, 0, 0}}, {{1, 0, 0, 0}, {1, 0, 0, 0}}, {{1, 0, 0, 0}, {1, 0, 0, 0}}});
  }
  // Where the drawn vertices are, whichever path poses them.
  std::vector<glm::vec3> drawn() const {
    const auto& mesh = *skin->drawnMesh();
    if (!skin->skinsOnGpu()) return mesh.positions();
    std::vector<SkinWeights> w;
    for (size_t i = 0; i < mesh.vertexCount(); ++i) w.push_back({mesh.joints()[i], mesh.weights()[i]});
    std::vector<glm::vec3> p, n;
    eng::skinVertices(mesh.positions(), {}, w, skin->palette(), p, n);
    return p;
  }
};

TEST(SkinnedMesh, DrawsThePoseOfItsJointsInItsOwnSpaceOnEitherPath) {
  // Two joints go to the shader; a skeleton past what the shader holds is posed on the CPU.
  for (int extra : {0, eng::kMaxGpuJoints}) {
    SCOPED_TRACE(extra);
    Chain c(extra);
    EXPECT_EQ(c.skin->skinsOnGpu(), extra == 0);
    ASSERT_EQ(c.body->getComponent<eng::MeshFilter>()->sharedMesh().get(), c.skin->drawnMesh().get());
    c.tip->transform().localEulerAngles({0, 0, 90});
    c.world.step(0.1);  // late update skins
    auto p = c.drawn();
    EXPECT_NEAR(glm::distance(p[0], glm::vec3(0, 0, 0)), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(p[1], glm::vec3(1, 1, 0)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(p[2], glm::vec3(1, 1, 1)), 0, 1e-4f);

    // A destroyed joint holds its bind pose: the vertices on it go back, not to the origin.
    c.world.destroyNow(*c.tip);
    c.skin->skin();
    EXPECT_NEAR(glm::distance(c.drawn()[1], glm::vec3(2, 0, 0)), 0, 1e-4f);
  }
}

}  // namespace

namespace {

// A model of two joints (Hip, and Leg one unit along x under it), a skinned Body beside them,
// and a clip "Walk" that lifts the Leg.
std::shared_ptr<eng::ModelData> leggedModel() {
  auto m = std::make_shared<eng::ModelData>();
  m->name = "Test/Legged";
  auto mesh = std::make_shared<eng::MeshData>();
  mesh->setPositions({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}});
  mesh->setIndices({0, 1, 2});
  mesh->setSkin({{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}}, {{1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}});
  m->meshes.push_back({"Body", {{mesh, -1}}});
  m->nodes.resize(3);
  m->nodes[0].name = "Body";
  m->nodes[0].mesh = 0;
  m->nodes[0].skin = 0;
  m->nodes[1].name = "Hip";
  m->nodes[1].children = {2};
  m->nodes[2].name = "Leg";
  m->nodes[2].parent = 1;
  m->nodes[2].position = {1, 0, 0};
  m->roots = {0, 1};
  m->skins.push_back({"Rig", {1, 2}, {glm::mat4(1), glm::translate(glm::mat4(1), {-1, 0, 0})}, 1});
  eng::ModelAnimation walk;
  walk.name = "Walk";
  walk.samplers.push_back({{0.0f, 1.0f}, {{1, 0, 0, 0}, {1, 2, 0, 0}}, eng::AnimationInterpolation::Linear});
  walk.channels.push_back({0, 2, eng::AnimationPath::Translation});
  walk.duration = 1.0f;
  m->animations.push_back(walk);
  return m;
}

TEST(SkinnedModel, TheModelsJointsAreTheTemplatesObjectsAndItsClipsPoseThem) {
  eng::ModelAsset::registerModel("Test/Legged", leggedModel());
  eng::World world;
  auto& animal = world.createObject("Animal");
  animal.setActive(false);
  // The template's own Hip, carrying a zone: the model's Hip is this object.
  auto& hip = animal.createChild("Hip");
  auto& zone = hip.createChild("Leg").createChild("Zone");
  animal.addComponent<eng::Model>().model(eng::ModelAsset::load("Test/Legged"));
  auto& anim = animal.addComponent<eng::Animator>();
  anim.model = eng::ModelAsset::load("Test/Legged");
  anim.clips = {eng::AnimationClip{}};
  anim.clips[0].name = "Walk";
  anim.clips[0].events = {{"Step", 0.5f}};
  animal.setActive(true);

  ASSERT_EQ(animal.childCount(), 2u) << "Body and the template's Hip, no second Hip";
  EXPECT_EQ(hip.childCount(), 1u);
  EXPECT_EQ(zone.transform().parent()->parent(), &hip.transform()) << "the zone stays on its joint";
  auto* skin = animal.transform().find("Body")->sceneObject().getComponent<eng::SkinnedMesh>();
  ASSERT_NE(skin, nullptr);
  ASSERT_EQ(skin->joints.size(), 2u);
  EXPECT_EQ(skin->joints[0].get(), &hip.transform());
  ASSERT_EQ(anim.clips.size(), 1u) << "the model's Walk fills the template's";
  EXPECT_EQ(anim.clips[0].events.size(), 1u) << "keeping its events";
  EXPECT_FLOAT_EQ(anim.clips[0].length, 1.0f);

  int steps = 0;
  anim.onClipEvent.add([&](const std::string&) { ++steps; });
  for (int i = 0; i < 8; ++i) world.step(0.1);  // late in the clip the leg is up
  EXPECT_GT(zone.transform().position().y, 1.0f) << "the clip moves the joint, and the zone with it";
  EXPECT_GE(steps, 1);
  // The shader's matrices carry the pose: the leg's vertices are up too.
  std::vector<eng::SkinWeights> w = {{{1, 0, 0, 0}, {1, 0, 0, 0}}};
  std::vector<glm::vec3> p, n;
  eng::skinVertices({{1, 0, 0}}, {}, w, skin->palette(), p, n);
  EXPECT_NEAR(p[0].y, zone.transform().position().y, 1e-4f);
}

}  // namespace
