/*
 * Builds the JSON tree of a model: named objects with a transform, components and children. A
 * caller starts from a bare object and hangs joints, visible parts and hit zones on it; each
 * adding call returns the stored node, so deeper nodes can be hung on that. Meshes are written as
 * a generator's name with its sizes, not as vertices, and colliders as ready components.
 */
#include "build.h"

#include <cmath>

namespace animalgen {
namespace {

// Two decimals of a millimetre are plenty, and keep the files short and stable.
float round4(float v) { return std::round(v * 10000.0f) / 10000.0f; }
Json vec(V3 v) { return Json::array({round4(v.x), round4(v.y), round4(v.z)}); }

}  // namespace

Json object(const std::string& name, V3 position, V3 rotation, V3 scale) {
  Json o;
  o["name"] = name;
  Json t;
  t["position"] = vec(position);
  // Rotation and scale are left out when they change nothing; position is always written. The test
  // sees the value before rounding, so a turn of 0.00001 is still written, as 0.
  if (rotation.x != 0 || rotation.y != 0 || rotation.z != 0) t["rotation"] = vec(rotation);
  if (scale.x != 1 || scale.y != 1 || scale.z != 1) t["scale"] = vec(scale);
  o["transform"] = t;
  o["components"] = Json::array();
  o["children"] = Json::array();
  return o;
}

// The reference points into the parent's array, and adding a sibling may move that array. Finish
// with one child before adding the next to the same parent.
Json& addChild(Json& parent, Json child) {
  parent["children"].push_back(std::move(child));
  return parent["children"].back();
}

Json& addPart(Json& parent, const std::string& name, Json mesh, Rgb color, V3 position, V3 rotation, V3 scale) {
  Json o = object(name, position, rotation, scale);
  // The outer "mesh" is the component's field, the inner one the form of its value, like "clip"
  // inside "audioClip" below.
  o["components"].push_back({{"type", "MeshFilter"}, {"fields", {{"mesh", {{"mesh", std::move(mesh)}}}}}});
  Json colour = {{"name", "_Color"}, {"value", vec({color.r, color.g, color.b})}};
  // The array is spelled out because a braced list of one value may collapse into that value.
  Json fields = {{"colors", Json::array({colour})}};
  o["components"].push_back({{"type", "MeshRenderer"}, {"fields", fields}});
  return addChild(parent, std::move(o));
}

// Takes no rotation: a zone that must lean is hung on a joint that is already turned. Target and
// collider sit on the same object.
Json& addZone(Json& parent, const std::string& name, const char* organ, Json collider, V3 position) {
  Json o = object(name, position);
  o["components"].push_back({{"type", "ShootingTarget"},
                             {"fields",
                              {{"targetType", "Organs"},
                               {"m_organTargetType", organ},
                               {"hitAudio", {{"audioClip", {{"clip", "Sound/BodyHit"}}}}}}}});
  o["components"].push_back(std::move(collider));
  return addChild(parent, std::move(o));
}

Json box(V3 size) { return {{"type", "BoxCollider"}, {"fields", {{"size", vec(size)}}}}; }
Json capsuleY(float radius, float height) {
  return {{"type", "CapsuleCollider"},
          {"fields", {{"radius", round4(radius)}, {"height", round4(height)}, {"direction", "Y"}}}};
}
Json sphereCollider(float radius) { return {{"type", "SphereCollider"}, {"fields", {{"radius", round4(radius)}}}}; }

Json boxMesh(V3 size) { return {{"generator", "box"}, {"size", vec(size)}}; }
Json sphereMesh(float radius, int segments, int rings) {
  return {{"generator", "sphere"}, {"radius", round4(radius)}, {"segments", segments}, {"rings", rings}};
}
Json capsuleMesh(float radius, float height, int segments) {
  return {{"generator", "capsule"}, {"radius", round4(radius)}, {"height", round4(height)}, {"segments", segments}};
}
Json cylinderMesh(float radius, float height, int segments) {
  return {{"generator", "cylinder"}, {"radius", round4(radius)}, {"height", round4(height)}, {"segments", segments}};
}
Json coneMesh(float radius, float height, int segments) {
  return {{"generator", "cone"}, {"radius", round4(radius)}, {"height", round4(height)}, {"segments", segments}};
}

}  // namespace animalgen
