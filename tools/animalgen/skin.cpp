/*
 * Flattens a tree of JSON objects into joints, vertices and indices for one skinned mesh, and can
 * also cut the same tree down to its hit zones. skinBody first lets collect walk the tree, filling
 * the joint list and noting mesh parts, then has bends derive blending rules from the finished
 * joints. Each part's mesh is generated, moved to model space and coloured, and weigh spreads its
 * vertices over joints. Joint indices tie these steps together. skeletonOfZones works on its own
 * copy and needs none of this.
 */
#include "skin.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh_generators.h"

namespace animalgen {
namespace {

glm::vec3 vec3(const Json& a, glm::vec3 fallback) {
  return a.is_array() && a.size() == 3 ? glm::vec3(a[0].get<float>(), a[1].get<float>(), a[2].get<float>()) : fallback;
}

bool hasComponent(const Json& o, const char* type) {
  for (const Json& c : o["components"])
    if (c["type"] == type) return true;
  return false;
}
const Json* component(const Json& o, const char* type) {
  for (const Json& c : o["components"])
    if (c["type"] == type) return &c;
  return nullptr;
}

// Scale acts first, then rotation, then translation: with scale 2, 90 degrees about y and position
// (0,1,0), the point (1,0,0) ends at (0,1,-2).
glm::mat4 localMatrix(const Json& o) {
  const Json& t = o["transform"];
  const glm::vec3 p = vec3(t.value("position", Json()), glm::vec3(0));
  const glm::vec3 r = vec3(t.value("rotation", Json()), glm::vec3(0));
  const glm::vec3 s = vec3(t.value("scale", Json()), glm::vec3(1));
  return glm::translate(glm::mat4(1), p) * glm::mat4_cast(eulerQuat(r)) * glm::scale(glm::mat4(1), s);
}

eng::MeshData generate(const Json& d) {
  const std::string g = d["generator"];
  auto f = [&](const char* k, float v) { return d.value(k, v); };
  auto i = [&](const char* k, int v) { return d.value(k, v); };
  if (g == "box") return eng::meshgen::box(vec3(d["size"], glm::vec3(1)));
  if (g == "sphere") return eng::meshgen::sphere(f("radius", 0.5f), i("segments", 24), i("rings", 16));
  if (g == "capsule") return eng::meshgen::capsule(f("radius", 0.5f), f("height", 2), i("segments", 24), 6);
  if (g == "cylinder") return eng::meshgen::cylinder(f("radius", 0.5f), f("height", 2), i("segments", 24));
  if (g == "cone") return eng::meshgen::cone(f("radius", 0.5f), f("height", 1), i("segments", 24));
  std::fprintf(stderr, "animalgen: unknown generator %s\n", g.c_str());
  return eng::meshgen::box();
}

// Undoes the sRGB curve, since SkinVertex holds linear colour: 0.5 becomes about 0.214, while 0
// and 1 stay put.
float toLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

struct Part {
  int joint;
  glm::mat4 toModel;
  // Points into the JSON given to skinBody, which must outlive the part list.
  const Json* desc;
};

void collect(const Json& o, int parent, const glm::mat4& parentToModel, const std::string& parentPath,
             SkinnedBody& out, std::vector<Part>& parts) {
  const glm::mat4 toModel = parentToModel * localMatrix(o);
  // A mesh object adds no joint: it hangs on the joint above, and its own children are not
  // visited.
  if (hasComponent(o, "MeshFilter")) {
    parts.push_back({parent, toModel, &o});
    return;
  }
  if (hasComponent(o, "ShootingTarget")) return;
  Joint j;
  j.name = o["name"];
  j.parent = parent;
  const Json& t = o["transform"];
  j.position = vec3(t.value("position", Json()), glm::vec3(0));
  j.rotation = eulerQuat(vec3(t.value("rotation", Json()), glm::vec3(0)));
  j.bind = toModel;
  j.path = parentPath.empty() ? j.name : parentPath + "/" + j.name;
  // Copied before the move below empties j; a reference into out.joints could dangle once the
  // recursion grows that vector.
  const std::string path = j.path;
  out.joints.push_back(std::move(j));
  const int self = static_cast<int>(out.joints.size() - 1);
  for (const Json& c : o["children"]) collect(c, self, toModel, path, out, parts);
}

// Where a limb bends: vertices of the joint's own parts near its root share weight with the
// parent joint, and the parent's parts near it with the joint, by the coordinate along `axis`
// (the limb's way from the joint, in the joint's or the parent's frame) over +-band.
struct Bend {
  int joint = -1, parent = -1;
  glm::vec3 origin, axis;  // model space
  float band, reach;       // reach: how far from the joint the parent's parts share (0: all of them)
};

// Eases from 0 at e0 to 1 at e1, flat at both ends; needs e0 below e1. A quarter of the way gives
// 0.156, halfway 0.5.
float smooth(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

std::vector<Bend> bends(const SkinnedBody& b, const Species& s) {
  std::vector<Bend> out;
  auto add = [&](int j, glm::vec3 localAxis, bool parentFrame, float band, float reach) {
    const Joint& joint = b.joints[static_cast<size_t>(j)];
    if (joint.parent < 0) return;
    // The w of 0 below keeps the frame's translation out of the axis, and normalising makes
    // weigh's dot product a distance in model units.
    const glm::mat4& frame = parentFrame ? b.joints[static_cast<size_t>(joint.parent)].bind : joint.bind;
    out.push_back({j, joint.parent, glm::vec3(joint.bind[3]), glm::normalize(glm::vec3(frame * glm::vec4(localAxis, 0))),
                   band, reach});
  };
  const float neckR = s.bodyRadius * 0.45f;
  for (size_t j = 0; j < b.joints.size(); ++j) {
    const std::string& n = b.joints[j].name;
    const int i = static_cast<int>(j);
    // Birds get no rules, so each vertex stays wholly on its part's joint.
    if (s.plan == Plan::Bird) break;
    // For the Stag, leg radius 0.045 gives a band of 0.099 and a reach of 0.225.
    if (n == "Knee") add(i, {0, -1, 0}, false, s.legRadius * 2.2f, s.legRadius * 5);
    if (n == "Neck") add(i, {0, 1, 0}, false, neckR * 0.9f, neckR * 2.5f);
    if (n == "Head") add(i, {0, 1, 0}, true, s.headRadius * 0.7f, 0);
    // The floor of 0.03 keeps short tails from creasing: the Hare's 0.05 tail would give only
    // 0.006, the Wolf's 0.45 gives 0.054.
    if (n == "Tail" || n == "Tip") add(i, {0, -1, 0}, false, std::max(0.03f, s.tailLength * 0.12f), s.bodyRadius * 0.5f);
  }
  return out;
}

// Starts with full weight on the part's own joint, and each matching rule moves some across
// without changing the sum. At the joint itself t is 0.5, so limb and parent vertices there both
// end up half and half and move together.
void weigh(SkinVertex& v, int own, const std::vector<Bend>& rules) {
  std::map<int, float> w{{own, 1.0f}};
  for (const Bend& r : rules) {
    const float u = glm::dot(v.position - r.origin, r.axis);
    const float t = smooth(-r.band, r.band, u);  // 0 on the parent's side, 1 on the limb's
    if (own == r.joint) {
      const float moved = w[r.joint] * (1 - t);
      w[r.joint] -= moved;
      w[r.parent] += moved;
    } else if (own == r.parent && (r.reach <= 0 || glm::distance(v.position, r.origin) < r.reach)) {
      const float moved = w[r.parent] * t;
      w[r.parent] -= moved;
      w[r.joint] += moved;
    }
  }
  std::vector<std::pair<float, int>> sorted;
  for (auto [j, k] : w)
    if (k > 1e-4f) sorted.push_back({k, j});
  // Heaviest first, so the cut to the four slots of a SkinVertex drops the least important joints;
  // dividing by the sum then brings the weights back to 1.
  std::sort(sorted.rbegin(), sorted.rend());
  sorted.resize(std::min<size_t>(sorted.size(), 4));
  float sum = 0;
  for (auto& p : sorted) sum += p.first;
  v.joints = glm::u8vec4(0);
  v.weights = glm::vec4(0);
  for (size_t k = 0; k < sorted.size(); ++k) {
    v.joints[static_cast<int>(k)] = static_cast<uint8_t>(sorted[k].second);
    v.weights[static_cast<int>(k)] = sorted[k].first / sum;
  }
}

}  // namespace

glm::quat eulerQuat(glm::vec3 degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

SkinnedBody skinBody(const Json& model, const Species& s) {
  SkinnedBody out;
  std::vector<Part> parts;
  collect(model, -1, glm::mat4(1), "", out, parts);
  // Must follow collect, because the rules read the parents and bind matrices of the finished
  // joint list.
  const std::vector<Bend> rules = bends(out, s);
  for (const Part& p : parts) {
    // The mesh is read from the first component, so a part has to list its MeshFilter first.
    const eng::MeshData mesh = generate((*p.desc)["components"][0]["fields"]["mesh"]["mesh"]);
    const Json* renderer = component(*p.desc, "MeshRenderer");
    glm::vec3 colour(1);
    if (renderer) colour = vec3((*renderer)["fields"]["colors"][0]["value"], glm::vec3(1));
    colour = {toLinear(colour.x), toLinear(colour.y), toLinear(colour.z)};
    // The inverse transpose keeps normals perpendicular to the surface when a part is scaled
    // unevenly.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(p.toModel)));
    // Each mesh counts its vertices from 0, so its indices shift by what is already stored: after
    // 24 vertices, index 3 becomes 27.
    const auto base = static_cast<uint32_t>(out.vertices.size());
    for (size_t i = 0; i < mesh.vertexCount(); ++i) {
      SkinVertex v;
      v.position = glm::vec3(p.toModel * glm::vec4(mesh.positions()[i], 1));
      v.normal = glm::normalize(normalMatrix * mesh.normals()[i]);
      v.color = colour;
      weigh(v, p.joint, rules);
      out.vertices.push_back(v);
    }
    for (uint32_t i : mesh.indices()) out.indices.push_back(base + i);
  }
  return out;
}

// Prunes from the bottom up: a branch survives only if a ShootingTarget lies somewhere below it.
// The object passed in is returned even when nothing is left under it, which is why the recursive
// call's result is checked for children.
Json skeletonOfZones(const Json& model) {
  Json o = model;
  Json kept = Json::array();
  for (const Json& c : model["children"]) {
    if (hasComponent(c, "MeshFilter")) continue;
    if (hasComponent(c, "ShootingTarget")) {
      kept.push_back(c);
      continue;
    }
    Json sub = skeletonOfZones(c);
    if (!sub["children"].empty()) kept.push_back(std::move(sub));
  }
  o["children"] = std::move(kept);
  return o;
}

}  // namespace animalgen
