#pragma once
// Collider: the base of the collider components (BoxCollider, SphereCollider, CapsuleCollider,
// MeshCollider). A collider puts its shape into the physics scene of the current world (see
// physics.h) when it is first enabled and active, takes it out of the ray casts while it is
// disabled or its object is inactive, and removes it when destroyed. Its placement is the
// object's world matrix, scale included, and its layer the object's layer; both are read
// again before every query, so moving or re-layering an object needs no call here.
// Shape sizes are in the object's local units; setters rebuild the shape at once.
// `surface` names what the collider is made of ("wood", "rock", "water"; empty: plain ground),
// for whatever answers a hit by its material (impacts, sounds); physics itself ignores it.
#include <glm/mat4x4.hpp>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/physics/collider_desc.h"

namespace eng {

class PhysicsScene;

class Collider : public Component {
 public:
  ~Collider() override;

  // The collider's id in the physics scene: invalid before its first enable, and for a shape
  // nothing can hit (a mesh collider without triangles).
  ColliderId colliderId() const { return id_; }

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  // The shape as the physics scene takes it (local units; layer and placement are set there).
  virtual ColliderDesc shapeDesc() const = 0;
  // Turns the shape inside its object before the object's matrix applies (a capsule along X).
  virtual glm::mat4 shapeFrame() const { return glm::mat4(1.0f); }

  const std::string& surface() const { return surface_; }
  void surface(std::string name) { surface_ = std::move(name); }

  // Registers the shared fields on a derived type's builder (in its registerType()).
  template <class Builder>
  static Builder& registerBaseFields(Builder& b) {
    b.field("surface", &Collider::surface_);
    return b;
  }

 protected:
  // Setters of the shape's sizes call this: the shape is rebuilt if it is in the scene.
  void shapeChanged();

 private:
  friend class PhysicsScene;
  void attach();
  void detach();

  std::weak_ptr<PhysicsScene> scene_;
  ColliderId id_;
  bool loggedEmpty_ = false;
  std::string surface_;
};

}  // namespace eng
