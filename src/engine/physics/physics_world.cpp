/*
 * Keeps colliders in reusable slots and answers ray casts that collect the colliders a ray
 * crosses. Each collider with a shape has a Bullet object whose user index is the slot number,
 * which leads from a Bullet result back to the record. Poses reach Bullet through place(), and
 * entering or leaving the Bullet world goes through syncMembership(), so the counters and the tree
 * stay in step with the flags. A cast does the pending tree upkeep, clips the ray to the broad
 * phase's bounds, gathers hits in a callback and sorts them.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/ray_primitives.h"

namespace eng {
namespace {

// Bullet works in floats; an "unlimited" ray is clipped to the colliders' bounds
// first, and never reaches past this.
constexpr float kMaxRayLength = 1e6f;
// Slack around the broad phase's bounds when clipping a ray to them.
constexpr float kBoundsSlack = 1.0f;

glm::vec3 toGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
btVector3 toBt(glm::vec3 v) { return btVector3(v.x, v.y, v.z); }

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// One slot, which outlives the collider in it: remove() drops the shape and object but leaves the
// generation, so that the next add() here can hand out a different id.
struct Collider {
  std::uint32_t generation = 0;
  bool live = false;
  bool enabled = true;
  // True while the Bullet world holds a pointer to `object`; the object must not be freed until
  // this is false again.
  bool inWorld = false;
  int layer = 0;
  std::uint64_t userData = 0;
  std::uint64_t order = 0;  // insertion order: the tie-break between equal distances
  WorldPose pose;
  std::unique_ptr<ColliderShape> shape;  // null: nothing to hit
  // Points at the Bullet shape inside `shape` without owning it, hence declared after it and
  // destroyed first.
  std::unique_ptr<btCollisionObject> object;
};

}  // namespace

const char* colliderKindName(ColliderKind kind) {
  switch (kind) {
    case ColliderKind::Box:
      return "box";
    case ColliderKind::Sphere:
      return "sphere";
    case ColliderKind::Capsule:
      return "capsule";
    case ColliderKind::Mesh:
      return "mesh";
  }
  return "?";
}

ColliderDesc ColliderDesc::box(glm::vec3 size, glm::vec3 center) {
  ColliderDesc d;
  d.kind = ColliderKind::Box;
  d.size = size;
  d.center = center;
  return d;
}

ColliderDesc ColliderDesc::sphere(float radius, glm::vec3 center) {
  ColliderDesc d;
  d.kind = ColliderKind::Sphere;
  d.radius = radius;
  d.center = center;
  return d;
}

ColliderDesc ColliderDesc::capsule(float radius, float height, glm::vec3 center) {
  ColliderDesc d;
  d.kind = ColliderKind::Capsule;
  d.radius = radius;
  d.height = height;
  d.center = center;
  return d;
}

// Both arrays are taken by value and moved on, so a caller that passes temporaries pays for no
// copy.
ColliderDesc ColliderDesc::mesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices) {
  ColliderDesc d;
  d.kind = ColliderKind::Mesh;
  d.vertices = std::move(vertices);
  d.indices = std::move(indices);
  return d;
}

struct PhysicsWorld::Impl {
  // The order of these members matters: each takes the addresses of earlier ones, and destruction
  // runs in reverse.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  // No pairs are ever needed: nothing collides with anything, rays only.
  btNullPairCache pairs;
  btDbvtBroadphase broadphase{&pairs};
  btCollisionWorld world{&dispatcher, &broadphase, &config};

  std::vector<Collider> slots;
  std::vector<std::uint32_t> freeSlots;
  std::uint64_t nextOrder = 0;
  // Counts the colliders that ids still name, disabled and shapeless ones included; inWorldCount
  // has just those a ray can meet.
  std::size_t liveCount = 0;
  std::size_t inWorldCount = 0;
  // Adds and removes, and moves, since the broad phase's tree was last rebalanced. Nothing
  // steps this world, so the ray casts do the upkeep a simulation step would.
  std::size_t treeChanges = 0;
  std::size_t treeMoves = 0;

  // A moved proxy's new bounds would be walked against the whole tree for overlapping pairs
  // that nothing reads; deferred, that walk waits for a pair pass this world never runs.
  Impl() { broadphase.m_deferedcollide = true; }

  // The slots are declared after `world` and so die before it; taking the objects out here keeps
  // the world's own destructor from reaching freed ones.
  ~Impl() {
    for (auto& c : slots)
      if (c.inWorld) world.removeCollisionObject(c.object.get());
  }

  // Resolves an id, or gives null for a stale one: once slot 3 is removed and reused, its
  // generation goes from 1 to 2 and the id 3:1 no longer matches. The pointer leads into `slots`,
  // so it must not be kept across an add(), which may move them.
  Collider* find(ColliderId id) {
    if (!id.valid() || id.slot >= slots.size()) return nullptr;
    Collider& c = slots[id.slot];
    return c.live && c.generation == id.generation ? &c : nullptr;
  }
  // The other overload only looks up and writes nothing, so borrowing it leaves a const world
  // unchanged.
  const Collider* find(ColliderId id) const { return const_cast<Impl*>(this)->find(id); }

  Collider* findOrLog(ColliderId id, const char* what) {
    Collider* c = find(id);
    if (!c) log::error("PhysicsWorld::", what, ": no collider with id ", id.slot, ":", id.generation);
    return c;
  }

  // Hands the pose to Bullet, scale first because it can replace the Bullet shape that the bounds
  // are computed from. A collider outside the world still gets its transform; its bounds are
  // worked out when syncMembership() adds it.
  void place(Collider& c) {
    if (!c.shape) return;
    if (c.shape->setScale(c.pose.scale)) c.object->setCollisionShape(c.shape->bulletShape());
    c.object->setWorldTransform(c.shape->bulletTransform(c.pose));
    if (c.inWorld) {
      world.updateSingleAabb(c.object.get());
      ++treeMoves;
    }
  }

  // Tends set 0 alone: Bullet inserts new and moved proxies there and shifts resting ones to its
  // other set only during a pair pass.
  void rebalance() {
    if (treeChanges == 0 && treeMoves == 0) return;
    // One incremental pass a cast, never a rebuild: each added or moved leaf is already
    // inserted where it belongs, and rebuilding the tree after a hunt spawned its animals cost
    // the first aimed frame 12 ms (a small tree's bottom-up rebuild is cubic besides).
    broadphase.m_sets[0].optimizeIncremental(1);
    treeChanges = 0;
    treeMoves = 0;
  }

  // Brings the Bullet world in line with the flags, and does nothing when they already agree.
  // Callers change the flag first: remove() clears `live`, setEnabled() writes `enabled`.
  void syncMembership(Collider& c) {
    const bool want = c.live && c.enabled && c.shape;
    if (want == c.inWorld) return;
    if (want) {
      // The layer goes in as the filter group and the object accepts every group, so the ray's
      // mask alone decides which layers it meets.
      world.addCollisionObject(c.object.get(), static_cast<int>(layerBit(c.layer)),
                               btBroadphaseProxy::AllFilter);
      ++inWorldCount;
    } else {
      world.removeCollisionObject(c.object.get());
      --inWorldCount;
    }
    c.inWorld = want;
    ++treeChanges;
  }

  // The part of the ray [0, length] inside the colliders' bounds; false when it misses them.
  bool clipToBounds(glm::vec3 o, glm::vec3 d, float maxDistance, float& length) const {
    if (inWorldCount == 0) return false;
    btVector3 lo, hi;
    broadphase.getBroadphaseAabb(lo, hi);
    // Slab test: each axis narrows [tNear, tFar], and an empty interval is a miss. For a ray from
    // x = 0 along +x and bounds 10..20, the slack gives 9..21, so the length is 21, or 15 if
    // maxDistance is 15. An infinite maxDistance becomes kMaxRayLength here.
    double tNear = 0.0, tFar = std::min(maxDistance, kMaxRayLength);
    for (int k = 0; k < 3; ++k) {
      const double a = lo[k] - kBoundsSlack, b = hi[k] + kBoundsSlack;
      // Parallel to this pair of planes, the ray is either between them all along or never;
      // dividing by the zero would give infinities or NaN.
      if (d[k] == 0.0f) {
        if (o[k] < a || o[k] > b) return false;
        continue;
      }
      double t1 = (a - o[k]) / d[k], t2 = (b - o[k]) / d[k];
      if (t1 > t2) std::swap(t1, t2);
      tNear = std::max(tNear, t1);
      tFar = std::min(tFar, t2);
      if (tNear > tFar) return false;
    }
    // Only the far end is cut. The ray still starts at its origin, so distances need no correction
    // afterwards.
    length = static_cast<float>(tFar);
    return length > 0.0f;
  }

  // Bullet's broad phase proposes candidates; boxes, spheres and capsules are intersected
  // exactly here, meshes go on to Bullet's triangle ray test (exact already).
  struct AllHitsCallback final : btCollisionWorld::RayResultCallback {
    const Impl* impl = nullptr;
    glm::vec3 origin{0.0f}, dir{0.0f};
    float length = 0.0f;
    std::vector<RaycastHit>* out = nullptr;

    // Bullet asks this before its own narrow phase. Returning false after recording a hit keeps it
    // from testing the primitive again, while true for a mesh leads on to addSingleResult().
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      if (!RayResultCallback::needsCollision(proxy)) return false;
      const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      const std::uint32_t slot = static_cast<std::uint32_t>(obj->getUserIndex());
      const Collider& c = impl->slots[slot];
      const ColliderShape& s = *c.shape;
      if (s.kind() == ColliderKind::Mesh) return true;

      const btTransform& t = obj->getWorldTransform();
      // Rotation and translation keep lengths, so the direction stays unit length in the shape's
      // frame and the t found there is also the world distance. The transpose of a rotation is its
      // inverse.
      const glm::vec3 lo = toGlm(t.invXform(toBt(origin)));
      const glm::vec3 ld = toGlm(t.getBasis().transpose() * toBt(dir));
      std::optional<RayPrimitiveHit> hit;
      switch (s.kind()) {
        case ColliderKind::Box:
          hit = rayBox(lo, ld, s.scaledHalfExtents());
          break;
        case ColliderKind::Sphere:
          hit = raySphere(lo, ld, s.scaledRadius());
          break;
        case ColliderKind::Capsule:
          hit = rayCapsule(lo, ld, s.scaledRadius(), s.scaledHalfSegment());
          break;
        case ColliderKind::Mesh:
          break;
      }
      // The primitive tests know no end of the ray, so a hit at 18 on a ray of length 15 is
      // dropped here.
      if (hit && hit->t <= length) {
        const glm::vec3 n = toGlm(t.getBasis() * toBt(hit->normal));
        out->push_back(
            RaycastHit{origin + dir * hit->t, n, hit->t, ColliderId{slot, c.generation}, c.userData});
      }
      return false;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool) override {
      const std::uint32_t slot = static_cast<std::uint32_t>(r.m_collisionObject->getUserIndex());
      const Collider& c = impl->slots[slot];
      // Bullet reports a fraction of the segment: 0.25 of a 40 unit ray is a distance of 10.
      const float distance = r.m_hitFraction * length;
      // A mesh reports every triangle it crosses; the collider's hit is the nearest.
      RaycastHit* existing = nullptr;
      for (auto& h : *out)
        if (h.collider.slot == slot) existing = &h;
      // On a tie the earlier triangle stays, as when the ray passes through an edge that two
      // triangles share.
      if (existing && existing->distance <= distance) return m_closestHitFraction;

      RaycastHit hit{origin + dir * distance, glm::vec3(0.0f), distance, ColliderId{slot, c.generation},
                     c.userData};
      hit.normal = triangleNormal(c, r);
      if (existing)
        *existing = hit;
      else
        out->push_back(hit);
      return m_closestHitFraction;  // stays 1: keep collecting
    }

    // Bullet's normal ignores non-uniform scale; the triangle's own is exact.
    glm::vec3 triangleNormal(const Collider& c, const btCollisionWorld::LocalRayResult& r) const {
      const ColliderShape& s = *c.shape;
      const auto& idx = s.meshIndices();
      const auto& v = s.meshVertices();
      const std::size_t tri =
          r.m_localShapeInfo ? static_cast<std::size_t>(r.m_localShapeInfo->m_triangleIndex) : 0;
      glm::vec3 n(0.0f);
      // Triangle 2 uses indices 6 to 8, so at least 9 must exist; otherwise the normal stays zero
      // and the fallback below applies.
      if (3 * tri + 2 < idx.size()) {
        const glm::vec3 sc = s.scaledDims();
        const glm::mat3& rot = c.pose.rotation;
        // The position is left out because it cancels in the differences between corners.
        const glm::vec3 a = rot * (sc * v[idx[3 * tri]]);
        const glm::vec3 b = rot * (sc * v[idx[3 * tri + 1]]);
        const glm::vec3 d = rot * (sc * v[idx[3 * tri + 2]]);
        n = glm::cross(b - a, d - a);
      }
      // A triangle with almost no area has no usable cross product, and normalizing zero would
      // give NaN; the normal then points straight back along the ray.
      if (glm::dot(n, n) < 1e-20f) n = -dir;
      n = glm::normalize(n);
      // Winding order and mirroring scales can turn the normal either way, so it is flipped to
      // face the ray's origin.
      return glm::dot(n, dir) > 0.0f ? -n : n;
    }
  };
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;
PhysicsWorld::PhysicsWorld(PhysicsWorld&&) noexcept = default;
PhysicsWorld& PhysicsWorld::operator=(PhysicsWorld&&) noexcept = default;

// Always yields an id, even when no shape could be made: such a collider is live and counted but
// stays out of the Bullet world. The pose is placed before syncMembership() so that the object
// enters the tree with its final bounds.
ColliderId PhysicsWorld::add(ColliderDesc desc, const glm::mat4& world) {
  std::uint32_t slot;
  if (!impl_->freeSlots.empty()) {
    slot = impl_->freeSlots.back();
    impl_->freeSlots.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(impl_->slots.size());
    impl_->slots.emplace_back();
  }
  // Taken only after the slot exists, since emplace_back() can move the whole array.
  Collider& c = impl_->slots[slot];
  // Generation 0 is never handed out: a new slot goes from 0 to 1, and 4294967295 wraps to 1 as
  // well.
  c.generation = c.generation + 1 == 0 ? 1 : c.generation + 1;
  c.live = true;
  c.enabled = desc.enabled;
  c.inWorld = false;
  c.layer = (desc.layer >= 0 && desc.layer < kLayerCount) ? desc.layer : 0;
  if (c.layer != desc.layer) log::error("collider layer ", desc.layer, " is outside 0..31; using 0");
  c.userData = desc.userData;
  c.order = impl_->nextOrder++;
  c.pose = decomposeWorld(world);
  c.shape = ColliderShape::create(desc);
  c.object.reset();
  if (c.shape) {
    c.object = std::make_unique<btCollisionObject>();
    c.object->setCollisionShape(c.shape->bulletShape());
    c.object->setUserIndex(static_cast<int>(slot));
    c.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    impl_->place(c);
  }
  impl_->syncMembership(c);
  ++impl_->liveCount;
  return ColliderId{slot, c.generation};
}

// The order counts: clearing `live` makes syncMembership() take the object out of Bullet, then the
// object is freed, and last the shape it points at.
bool PhysicsWorld::remove(ColliderId id) {
  Collider* c = impl_->findOrLog(id, "remove");
  if (!c) return false;
  c->live = false;
  impl_->syncMembership(*c);
  c->object.reset();
  c->shape.reset();
  impl_->freeSlots.push_back(id.slot);
  --impl_->liveCount;
  return true;
}

bool PhysicsWorld::contains(ColliderId id) const { return impl_->find(id) != nullptr; }
std::size_t PhysicsWorld::size() const { return impl_->liveCount; }

void PhysicsWorld::setTransform(ColliderId id, const glm::mat4& world) {
  if (Collider* c = impl_->findOrLog(id, "setTransform")) {
    c->pose = decomposeWorld(world);
    impl_->place(*c);
  }
}

void PhysicsWorld::setEnabled(ColliderId id, bool enabled) {
  if (Collider* c = impl_->findOrLog(id, "setEnabled")) {
    c->enabled = enabled;
    impl_->syncMembership(*c);
  }
}

bool PhysicsWorld::enabled(ColliderId id) const {
  const Collider* c = impl_->find(id);
  return c && c->enabled;
}

void PhysicsWorld::setLayer(ColliderId id, int layer) {
  Collider* c = impl_->findOrLog(id, "setLayer");
  if (!c) return;
  if (layer < 0 || layer >= kLayerCount) {
    log::error("PhysicsWorld::setLayer: layer ", layer, " is outside 0..31; keeping ", c->layer);
    return;
  }
  c->layer = layer;
  // Patches the filter group in place, which spares a removal and a new insertion into the tree.
  // Outside the world there is no proxy to patch, and the stored layer is used on the next entry.
  if (c->inWorld)
    c->object->getBroadphaseHandle()->m_collisionFilterGroup = static_cast<int>(layerBit(layer));
}

// Gives 0 for an unknown id, which looks the same as layer 0; contains() tells them apart.
int PhysicsWorld::layer(ColliderId id) const {
  const Collider* c = impl_->find(id);
  return c ? c->layer : 0;
}

void PhysicsWorld::setUserData(ColliderId id, std::uint64_t userData) {
  if (Collider* c = impl_->findOrLog(id, "setUserData")) c->userData = userData;
}

std::uint64_t PhysicsWorld::userData(ColliderId id) const {
  const Collider* c = impl_->find(id);
  return c ? c->userData : 0;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                 std::uint32_t layerMask) const {
  std::vector<RaycastHit> hits;
  raycastAll(origin, direction, maxDistance, layerMask, hits);
  return hits;
}

void PhysicsWorld::raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                              std::uint32_t layerMask, std::vector<RaycastHit>& out) const {
  out.clear();
  const float len2 = glm::dot(direction, direction);
  // Written as !(len2 > 0) so that a NaN length fails too. An infinite maxDistance is allowed, NaN
  // is not.
  if (!finite(origin) || !finite(direction) || !(len2 > 0.0f) || std::isnan(maxDistance)) {
    log::error("PhysicsWorld::raycastAll: bad ray (origin or direction not finite, or zero direction)");
    return;
  }
  // A zero or negative reach is an ordinary empty result, so nothing is logged.
  if (!(maxDistance > 0.0f)) return;
  const glm::vec3 dir = direction / std::sqrt(len2);
  float length = 0.0f;
  // Writes to the tree although the method is const, so two casts on one world must not run at the
  // same time.
  impl_->rebalance();
  if (!impl_->clipToBounds(origin, dir, maxDistance, length)) return;

  Impl::AllHitsCallback cb;
  cb.impl = impl_.get();
  cb.origin = origin;
  cb.dir = dir;
  cb.length = length;
  cb.out = &out;
  cb.m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
  cb.m_collisionFilterMask = static_cast<int>(layerMask);
  impl_->world.rayTest(toBt(origin), toBt(origin + dir * length), cb);

  // Ties go by `order` and not by slot, because a reused low slot can hold a collider added later.
  std::sort(out.begin(), out.end(), [this](const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return impl_->slots[a.collider.slot].order < impl_->slots[b.collider.slot].order;
  });
}

// A mesh crossed at three triangles counts three times here, where raycastAll() reports one hit.
std::size_t PhysicsWorld::bulletRayTestBaseline(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                std::uint32_t layerMask) const {
  const float len2 = glm::dot(direction, direction);
  if (!(len2 > 0.0f)) return 0;
  const glm::vec3 dir = direction / std::sqrt(len2);
  float length = 0.0f;
  impl_->rebalance();
  if (!impl_->clipToBounds(origin, dir, maxDistance, length)) return 0;
  const btVector3 from = toBt(origin), to = toBt(origin + dir * length);
  btCollisionWorld::AllHitsRayResultCallback cb(from, to);
  cb.m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
  cb.m_collisionFilterMask = static_cast<int>(layerMask);
  impl_->world.rayTest(from, to, cb);
  return static_cast<std::size_t>(cb.m_collisionObjects.size());
}

void PhysicsWorld::forEachShape(const std::function<void(const ColliderShapeView&)>& visit) const {
  for (std::uint32_t i = 0; i < impl_->slots.size(); ++i) {
    const Collider& c = impl_->slots[i];
    if (!c.inWorld) continue;
    const ColliderShape& s = *c.shape;
    ColliderShapeView v;
    v.id = ColliderId{i, c.generation};
    v.kind = s.kind();
    glm::mat4 frame(c.pose.rotation);
    // Bullet's origin is the centre of the shape, which can differ from the owning object's
    // position kept in the pose.
    frame[3] = glm::vec4(toGlm(c.object->getWorldTransform().getOrigin()), 1.0f);
    v.frame = frame;
    v.dims = s.scaledDims();
    v.meshVertices = s.meshVertices();
    v.meshIndices = s.meshIndices();
    visit(v);
  }
}

}  // namespace eng
