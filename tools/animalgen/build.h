#pragma once
// Template building blocks: scene objects in the file form the game reads (docs/scene-files.md),
// written as ordered JSON so a generated template reads like a hand-made one.
#include <nlohmann/json.hpp>
#include <string>

#include "species.h"

namespace animalgen {

using Json = nlohmann::ordered_json;

struct V3 {
  float x = 0, y = 0, z = 0;
};

Json object(const std::string& name, V3 position = {}, V3 rotation = {}, V3 scale = {1, 1, 1});
// A child drawing one generated mesh ({"generator": ..., params}) in a flat colour.
Json& addPart(Json& parent, const std::string& name, Json mesh, Rgb color, V3 position, V3 rotation = {},
              V3 scale = {1, 1, 1});
Json& addChild(Json& parent, Json child);
// An organ hit zone: an object of its own with a ShootingTarget of that organ and one collider.
Json& addZone(Json& parent, const std::string& name, const char* organ, Json collider, V3 position = {});
Json box(V3 size);
Json capsuleY(float radius, float height);  // along the zone's local y
Json sphereCollider(float radius);

Json boxMesh(V3 size);
Json sphereMesh(float radius, int segments = 12, int rings = 8);
Json capsuleMesh(float radius, float height, int segments = 10);
Json cylinderMesh(float radius, float height, int segments = 8);
Json coneMesh(float radius, float height, int segments = 8);

// The body of a kind: the Model object with every part, joint and zone (body.cpp).
Json body(const Species& s);
// The animator's clips, states and transitions for a kind (clips.cpp).
Json animator(const Species& s);

}  // namespace animalgen
