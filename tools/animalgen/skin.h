#pragma once
// One skinned body from the rigid description body.cpp writes: every part's mesh in the
// model's space, weighted to the joint it hangs on, and smoothly shared with the next joint
// where a limb bends (knees and hocks, the neck at the body and the head, the tail's root),
// so a bent joint stretches the coat instead of opening a gap.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "build.h"

namespace animalgen {

struct Joint {
  std::string name;
  int parent = -1;
  glm::vec3 position{0.0f};  // local, engine space
  glm::quat rotation{1, 0, 0, 0};
  glm::mat4 bind{1.0f};  // joint to model space in the bind pose
  std::string path;      // from the model's root, as clips name it ("Model/Body/Neck")
};

struct SkinVertex {
  glm::vec3 position, normal;
  glm::vec3 color;  // linear
  glm::u8vec4 joints{0};
  glm::vec4 weights{1, 0, 0, 0};
};

struct SkinnedBody {
  std::vector<Joint> joints;  // parents before children; joints[0] is the root, "Model"
  std::vector<SkinVertex> vertices;
  std::vector<uint32_t> indices;  // clockwise fronts (engine convention)
};

// Engine rotation order (Ry * Rx * Rz), from Euler degrees.
glm::quat eulerQuat(glm::vec3 degrees);

// The skinned body of a kind's rigid description (the Model object of body()).
SkinnedBody skinBody(const Json& model, const Species& s);
// The description without its meshes: the joints that carry hit zones, with the zones, for the
// template (the model file draws the body).
Json skeletonOfZones(const Json& model);

// Writes the body and the clips' joint channels (clip JSON as clips.cpp makes it) as a .glb.
bool writeAnimalGlb(const SkinnedBody& body, const Json& clips, const std::string& name, const std::string& path);

}  // namespace animalgen
