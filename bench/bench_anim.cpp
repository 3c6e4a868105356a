// Animal animation cost, printed in one run; nothing here passes or fails.
// A hunt poses every animal every frame: the animator blends its locomotion clips into the
// skeleton's joints, then the skinned mesh follows the joints. This measures both for 10, 50
// and 200 animals of a quadruped's size (22 joints, four-motion blend with a cross-fade
// running now and then, a 2 400-vertex body), per animal, and how that grows with the count.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/skinned_mesh.h"
#include "engine/core/world.h"
#include "engine/render/mesh_data.h"
#include "engine/render/mesh_filter.h"

namespace {

using Clock = std::chrono::steady_clock;

// Joints 0 to 21 are shared by three places that must agree: the clip channels, the skeleton that
// build creates and the vertex weights, which wrap at this count.
constexpr int kJoints = 22;
constexpr int kVertices = 2400;
constexpr int kKeys = 9;

// A spine of chains from the root, a new chain every fifth joint, as a body with legs has.
std::string jointPath(int j) {
  std::string path;
  // Walks down to the nearest multiple of five and prepends each name, so j = 7 gives "J7",
  // "J6/J7", then "J5/J6/J7". The stop has to match the parent choice in build, or the paths would
  // name joints that are not there.
  for (int k = j; k >= 0; --k) {
    path = "J" + std::to_string(k) + (path.empty() ? "" : "/" + path);
    if (k % 5 == 0) break;
  }
  return path;
}

eng::AnimationClip gait(const std::string& name, float length, float swing) {
  eng::AnimationClip c;
  c.name = name;
  c.length = length;
  // Joint 0 gets no channel, so a clip carries 21 of them.
  for (int j = 1; j < kJoints; ++j) {
    eng::JointChannel ch;
    ch.path = jointPath(j);
    for (int k = 0; k < kKeys; ++k) {
      const float t = length * k / (kKeys - 1);
      // The sine covers one full turn from key 0 to key 8, so the first and last keys agree and
      // the clip loops without a jump. Adding j shifts each joint by a radian, so they don't all
      // swing together.
      const float a = swing * std::sin(6.2831853f * k / (kKeys - 1) + j);
      const glm::quat q = glm::angleAxis(a, glm::vec3(1, 0, 0));
      ch.times.push_back(t);
      ch.values.push_back({q.x, q.y, q.z, q.w});
    }
    c.channels.push_back(std::move(ch));
  }
  c.events = {{"Step", length * 0.25f}, {"Step", length * 0.75f}};
  return c;
}

// The pointers refer to components living in the world, so they are good only as long as it is.
// Entry a in both vectors belongs to the same animal.
struct Herd {
  eng::World world;
  std::vector<eng::Animator*> animators;
  std::vector<eng::SkinnedMesh*> skins;
};

void build(Herd& herd, int count) {
  auto bodyMesh = std::make_shared<eng::MeshData>();
  std::vector<glm::vec3> positions(kVertices);
  std::vector<uint32_t> indices;
  std::vector<eng::SkinWeights> weights(kVertices);
  for (int i = 0; i < kVertices; ++i) {
    positions[i] = {std::sin(i * 0.37f), std::cos(i * 0.11f), i * 0.001f};
    // Neighbouring vertices use different joints, and the second joint wraps: vertex 21 follows
    // joints 21 and 0. The weights 0.7 and 0.3 sum to one.
    const auto j = static_cast<uint16_t>(i % kJoints);
    weights[i] = {{j, static_cast<uint16_t>((j + 1) % kJoints), 0, 0}, {0.7f, 0.3f, 0, 0}};
  }
  for (int i = 0; i + 2 < kVertices; i += 3) indices.insert(indices.end(), {uint32_t(i), uint32_t(i + 1), uint32_t(i + 2)});
  bodyMesh->setPositions(positions);
  bodyMesh->setIndices(indices);
  bodyMesh->recalculateNormals();
  const std::vector<eng::AnimationClip> clips = {gait("Idle", 4, 0.05f), gait("Walk", 1.1f, 0.4f),
                                                 gait("Trot", 0.7f, 0.6f), gait("Run", 0.5f, 0.9f)};
  for (int a = 0; a < count; ++a) {
    auto& root = herd.world.createObject("Animal" + std::to_string(a));
    root.transform().localPosition({a * 3.0f, 0, 0});
    std::vector<eng::Ref<eng::Transform>> joints;
    eng::SceneObject* parent = &root;
    for (int j = 0; j < kJoints; ++j) {
      // J0, J5, J10, J15 and J20 hang from the root, the others from the joint before them.
      eng::SceneObject& joint = (j % 5 == 0 ? root : *parent).createChild("J" + std::to_string(j));
      joint.transform().localPosition({0, 0.1f, 0.1f});
      joints.emplace_back(&joint.transform());
      parent = &joint;
    }
    // The root stays inactive while its components are filled in, and is switched on once clips,
    // states, joints and the bind are all set.
    root.setActive(false);
    auto& anim = root.addComponent<eng::Animator>();
    anim.clips = clips;
    anim.states = {{"Move", "", "Speed", {{"Idle", 0}, {"Walk", 1}, {"Trot", 2.5f}, {"Run", 4}}, 1}};
    auto& body = root.createChild("Body");
    body.addComponent<eng::MeshFilter>();
    auto& skin = body.addComponent<eng::SkinnedMesh>();
    skin.joints = joints;
    // Taken from the pose just built, one matrix per joint in the order of skin.joints. Joints
    // must be placed before this, since this pose is the one in which the mesh is undeformed.
    for (const auto& j : joints) skin.inverseBindMatrices.push_back(glm::inverse(j->localToWorldMatrix()));
    skin.bind(bodyMesh, weights);
    root.setActive(true);
    herd.animators.push_back(&anim);
    herd.skins.push_back(&skin);
  }
  herd.world.step(1.0 / 30);
}

struct Cost {
  double poseUs;
  double skinUs;
};

Cost perAnimal(int count, int frames) {
  Herd herd;
  build(herd, count);
  const float dt = 1.0f / 30.0f;
  double pose = 0, skin = 0;
  for (int f = 0; f < frames; ++f) {
    // Speed swings between 0.1 and 3.9, passing through all three gaps between the thresholds 0,
    // 1, 2.5 and 4. The offset a keeps the animals at different blends, and the setting stays
    // outside the timed part.
    for (size_t a = 0; a < herd.animators.size(); ++a)
      herd.animators[a]->setFloat("Speed", 2.0f + 1.9f * std::sin(f * 0.05f + a));
    auto t0 = Clock::now();
    // Both stages are called directly instead of through world.step, so the rest of a frame is not
    // counted. All poses come before all skins, which lets three clock reads separate the two.
    for (eng::Animator* anim : herd.animators) anim->evaluate(dt);
    auto t1 = Clock::now();
    for (eng::SkinnedMesh* s : herd.skins) s->skin();
    auto t2 = Clock::now();
    pose += std::chrono::duration<double, std::micro>(t1 - t0).count();
    skin += std::chrono::duration<double, std::micro>(t2 - t1).count();
  }
  return {pose / frames / count, skin / frames / count};
}

}  // namespace

int main() {
  std::printf("per animal per frame: %d joints, %d skinned vertices, a 4-motion blend\n\n", kJoints, kVertices);
  std::printf("  animals   pose us   skin us   total us   frame ms\n");
  double first = 0, last = 0;
  for (int n : {10, 50, 200}) {
    // Fewer frames for the big herd keep the run short: 200 animals over 60 frames still give 12
    // 000 samples, against 2 000 for 10 animals over 200.
    const Cost c = perAnimal(n, n >= 200 ? 60 : 200);
    const double total = c.poseUs + c.skinUs;
    std::printf("  %7d  %8.1f  %8.1f  %9.1f  %9.2f\n", n, c.poseUs, c.skinUs, total, total * n / 1000.0);
    if (n == 10) first = total;
    if (n == 200) last = total;
  }
  std::printf("\ngrowth of the per-animal cost from 10 to 200 animals: %.2fx (1.00x is linear)\n", last / first);
  return 0;
}
