/*
 * Turns local placement into world placement and back through the parent chain, and edits that
 * chain. World setters convert their value into the parent's space and store only local fields, so
 * a later move of the parent carries the child along. Each stored change moves the shared counter,
 * which makes cached world matrices recompute on their next read. Hierarchy edits move the owning
 * pointers between the containers of parents and scenes, then notify the current world if there is
 * one.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace eng {

glm::quat quatFromEuler(const glm::vec3& d) {
  const glm::vec3 r = glm::radians(d);
  // Quaternion products apply right to left: z turns first, then x, then y.
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 eulerFromQuat(const glm::quat& q) {
  // R = Ry * Rx * Rz: glm names this order YXZ.
  float y = 0, x = 0, z = 0;
  glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), y, x, z);
  // Brings an angle into 0..360, so -90 becomes 270. A tiny negative such as -0.00001 rounds to
  // 360 in float when 360 is added, and the last test turns that into 0.
  auto wrap = [](float deg) {
    deg = std::fmod(deg, 360.0f);
    if (deg < 0) deg += 360.0f;
    return deg >= 359.9999f ? 0.0f : deg;
  };
  return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

glm::vec3 Transform::localEulerAngles() const { return eulerFromQuat(localRotation_); }
void Transform::localEulerAngles(const glm::vec3& d) { set(localRotation_, quatFromEuler(d)); }

glm::mat4 Transform::localMatrix() const {
  // A point is scaled first, then rotated, then moved.
  return glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
         glm::scale(glm::mat4(1), localScale_);
}

void Transform::refreshWorld() const {
  if (const Transform* p = parent()) {
    // Reading the parent's matrix also refreshes the parent's worldChanged_, so this must come
    // before the next line uses it.
    world_ = p->localToWorldMatrix() * localMatrix();
    // The later of the two stamps wins: with an own change at 5 and a parent change at 9 the stamp
    // is 9. An unrelated transform's change forces a recompute but leaves this stamp as it was.
    worldChanged_ = std::max(changed_, p->worldChanged_);
  } else {
    world_ = localMatrix();
    worldChanged_ = changed_;
  }
  worldAt_ = epoch_;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->transformPoint(localPosition_) : localPosition_;
}

void Transform::position(const glm::vec3& pos) {
  const Transform* p = parent();
  set(localPosition_, p ? p->inverseTransformPoint(pos) : pos);
}

glm::quat Transform::rotation() const {
  const Transform* p = parent();
  // Composed from quaternions rather than taken from the world matrix, so scale in the chain can't
  // distort it.
  return p ? p->rotation() * localRotation_ : localRotation_;
}

// Solves parent * local = q for the local rotation, and normalizes so rounding errors don't build
// up.
void Transform::rotation(const glm::quat& q) {
  const Transform* p = parent();
  set(localRotation_, glm::normalize(p ? glm::inverse(p->rotation()) * q : q));
}

glm::vec3 Transform::eulerAngles() const { return eulerFromQuat(rotation()); }
void Transform::eulerAngles(const glm::vec3& d) { rotation(quatFromEuler(d)); }

glm::vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  // Multiplies scales axis by axis and ignores rotations between levels: a parent of (2, 2, 2) and
  // a local (1, 3, 1) give (2, 6, 2). Under a rotated parent with uneven scale this differs from
  // the scale in the matrix.
  return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::forward(const glm::vec3& direction) {
  // A direction this short can't be normalized, so the rotation stays as it is.
  if (glm::length(direction) < 1e-8f) return;
  const glm::vec3 f = glm::normalize(direction);
  // Looking almost straight up or down, within about 0.8 degrees, leaves +y nearly parallel to f
  // and unable to fix the roll, so -z serves as the up direction there.
  const glm::vec3 up = std::abs(glm::dot(f, glm::vec3(0, 1, 0))) > 0.9999f ? glm::vec3(0, 0, -1) : glm::vec3(0, 1, 0);
  rotation(glm::quatLookAtLH(f, up));
}

glm::vec3 Transform::transformPoint(const glm::vec3& p) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1));
}
glm::vec3 Transform::inverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1));
}
glm::vec3 Transform::transformDirection(const glm::vec3& d) const { return rotation() * d; }
glm::vec3 Transform::inverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }
glm::vec3 Transform::transformVector(const glm::vec3& v) const {
  // With w = 0 the matrix's translation drops out; the point versions use w = 1 to keep it.
  return glm::vec3(localToWorldMatrix() * glm::vec4(v, 0));
}
glm::vec3 Transform::inverseTransformVector(const glm::vec3& v) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(v, 0));
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  const glm::vec3 d = target - position();
  // With the target at this position there is no direction to face, so nothing changes.
  if (glm::length(d) < 1e-8f) return;
  const glm::vec3 f = glm::normalize(d);
  glm::vec3 up = worldUp;
  if (std::abs(glm::dot(f, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, -1);
  rotation(glm::quatLookAtLH(f, up));
}

void Transform::lookAt(const Transform& target, const glm::vec3& worldUp) { lookAt(target.position(), worldUp); }

void Transform::rotate(const glm::vec3& euler, Space space) {
  const glm::quat q = quatFromEuler(euler);
  // Multiplying on the right turns about the object's own axes, and multiplying on the left turns
  // about the world's axes.
  if (space == Space::Self)
    localRotation(localRotation_ * q);
  else
    rotation(q * rotation());
}

void Transform::rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
  const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  // Swings the offset from the point, then turns the object by the same angle. At (1, 0, 0), 90
  // degrees about +y through the origin moves it to (0, 0, -1).
  position(point + q * (position() - point));
  rotation(q * rotation());
}

void Transform::translate(const glm::vec3& delta, Space space) {
  // The delta is rotated but not scaled, so one unit along a local axis is one world unit even on
  // a scaled object.
  if (space == Space::Self)
    position(position() + transformDirection(delta));
  else
    position(position() + delta);
}

Transform* Transform::parent() const {
  SceneObject* p = sceneObject().parent();
  return p ? &p->transform() : nullptr;
}

std::size_t Transform::childCount() const { return sceneObject().childCount(); }

Transform* Transform::child(std::size_t i) const {
  SceneObject* c = sceneObject().child(i);
  return c ? &c->transform() : nullptr;
}

Transform* Transform::find(std::string_view path) const {
  SceneObject* o = sceneObject().find(path);
  return o ? &o->transform() : nullptr;
}

bool Transform::isChildOf(const Transform& other) const {
  // The walk starts at this transform, so it counts as a child of itself. setParent relies on that
  // to refuse an object as its own parent.
  for (const Transform* t = this; t; t = t->parent())
    if (t == &other) return true;
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (Transform* p = t->parent()) t = p;
  return *t;
}

// The position among the parent's children, or among the scene's roots when there is no parent; 0
// for an object with neither.
std::size_t Transform::siblingIndex() const {
  const SceneObject& o = sceneObject();
  if (const SceneObject* p = o.parent()) {
    for (std::size_t i = 0; i < p->children_.size(); ++i)
      if (p->children_[i].get() == &o) return i;
  } else if (o.scene()) {
    return o.scene()->rootIndex(o);
  }
  return 0;
}

void Transform::setSiblingIndex(std::size_t index) {
  SceneObject& o = sceneObject();
  auto* list = o.parent() ? &o.parent()->children_ : (o.scene() ? &o.scene()->roots_ : nullptr);
  if (!list || list->empty()) return;
  const std::size_t from = siblingIndex();
  // Clamping to the last slot is what lets setAsLastSibling pass SIZE_MAX.
  index = std::min(index, list->size() - 1);
  if (from == index) return;
  auto moved = std::move((*list)[from]);
  list->erase(list->begin() + static_cast<std::ptrdiff_t>(from));
  // The index is the final position, counted after the erase: moving A to 2 in [A, B, C] leaves
  // [B, C], then gives [B, C, A].
  list->insert(list->begin() + static_cast<std::ptrdiff_t>(index), std::move(moved));
  if (auto* w = World::currentOrNull()) w->notifyChildrenChanged(o.parent());
}

void Transform::setAsLastSibling() { setSiblingIndex(SIZE_MAX); }
void Transform::setAsFirstSibling() { setSiblingIndex(0); }

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
  SceneObject& self = sceneObject();
  SceneObject* oldParentObj = self.parent();
  SceneObject* newParentObj = newParent ? &newParent->sceneObject() : nullptr;
  if (oldParentObj == newParentObj) return;
  if (newParent && newParent->isChildOf(*this)) return;  // would make a cycle

  // The world placement has to be read before relinking, because these getters walk the current
  // parent chain.
  const glm::vec3 worldPos = position();
  const glm::quat worldRot = rotation();
  const glm::vec3 worldScale = lossyScale();

  // Take ownership out of the old container.
  std::unique_ptr<SceneObject> owned;
  // The unique_ptr is moved out before its slot is erased; erasing it first would destroy this
  // object.
  if (oldParentObj) {
    auto& list = oldParentObj->children_;
    for (auto it = list.begin(); it != list.end(); ++it)
      if (it->get() == &self) {
        owned = std::move(*it);
        list.erase(it);
        break;
      }
  } else if (self.scene()) {
    owned = self.scene()->releaseRoot(self);
  }
  if (!owned) return;  // not in any container: nothing we own to move

  // With no new parent the object stays in its own scene and becomes a root there.
  Scene* targetScene = newParentObj ? newParentObj->scene() : self.scene();
  if (newParentObj) {
    owned->parent_ = newParentObj;
    newParentObj->children_.push_back(std::move(owned));
  } else {
    owned->parent_ = nullptr;
    if (targetScene) targetScene->adoptRoot(std::move(owned));
  }
  if (targetScene != self.scene()) self.setSceneRecursive(targetScene);
  // Needed even when the local values stay the same, since the cached world matrix still reflects
  // the old parent.
  parentChanged();

  if (worldPositionStays) {
    position(worldPos);
    rotation(worldRot);
    // Divides out the new parent's scale: a world scale of 6 under a parent scale of 2 gives a
    // local 3. An axis where the parent's scale is 0 takes the world value instead of dividing by
    // zero.
    const glm::vec3 ps = newParent ? newParent->lossyScale() : glm::vec3(1);
    localScale(glm::vec3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                         ps.z != 0 ? worldScale.z / ps.z : worldScale.z));
  }
  if (auto* w = World::currentOrNull()) {
    w->notifyChildrenChanged(oldParentObj);
    w->notifyChildrenChanged(newParentObj);
    // The new parent chain may differ in whether it is active, so the lifecycle is checked again
    // once all links are in place.
    w->refreshLifecycle(self);
  }
}

}  // namespace eng
