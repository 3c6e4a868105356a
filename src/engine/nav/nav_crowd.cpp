/*
 * Steers agents over one navigation mesh through a Detour crowd, keeping a record of its own
 * beside Detour's for each agent. An AgentId picks a slot in `agents`, and the slot's idx leads to
 * the Detour agent, or is -1 while the agent is off the mesh. Parameter changes go into the record
 * first and reach Detour through applyParams. setDestination snaps a point and requests a path,
 * which Detour works out during update; after the step, update judges from the path corners who
 * has arrived and must be held. When the crowd is too small, rebuild swaps in a new one and idx
 * values may change.
 */
#include "engine/nav/nav_crowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <vector>

#include "engine/core/log.h"
#include "engine/nav/nav_mesh_impl.h"

namespace eng {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Detour drops path corners nearer than this; an agent that close has arrived.
constexpr float kArriveEpsilon = 0.01f;
// An arrived agent walks again only once pushed this much beyond its stopping distance,
// so it does not flicker between walking and standing.
constexpr float kReleaseSlack = 0.05f;
// Size of exactRemaining's stack buffer: 256 corners of three floats.
constexpr int kMaxStraightCorners = 256;
// The same destination set again within this (squared) distance does not replan.
constexpr float kSameDestination2 = 1e-8f;
// Detour's velocity sampling keeps an agent about a fifth of a unit off the mesh's border,
// so an end on the border (every point snapped from off the mesh) would never be reached.
// This close to the end of its path an agent steers straight at it; the corridor still
// keeps it on the mesh.
constexpr float kSteerStraightWithin = 1.0f;

// Detour objects come from its own allocator, so they must go back through dtFreeCrowd and not
// through delete.
struct CrowdDeleter {
  void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

glm::vec3 toGlm(const float* p) { return glm::vec3(p[0], p[1], p[2]); }
// One NaN or infinite coordinate is enough to fail; place and setDestination ask this before a
// point reaches a Detour search.
bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// One slot of the crowd. The record outlives the Detour agent, so parameters and the stopped flag
// survive a warp or a rebuild.
struct Agent {
  std::uint32_t generation = 0;
  bool live = false;
  int idx = -1;  // index in the dtCrowd; -1 = off the mesh
  AgentParams params;
  // Where place was last asked to put the agent, or where a rebuild lost it; position() reports it
  // while idx is -1.
  glm::vec3 offMeshPosition{0.0f};
  bool hasDestination = false;
  // The caller's point before snapping. Repeated calls are compared with this one, since `target`
  // may lie some way from it.
  glm::vec3 requested{0.0f};
  glm::vec3 target{0.0f};
  dtPolyRef targetRef = 0;
  bool stopped = false;
  bool arrived = false;
  // Set by update while the agent is close to the end of its path; toDetour then leaves obstacle
  // avoidance off.
  bool nearEnd = false;
  bool loggedDestination = false;
  // Cache for remainingDistance(), which is const; update and a new destination make it stale.
  mutable bool remainingValid = false;
  mutable float remaining = 0.0f;
};

// Replaces each unusable number with its default and logs once for the whole set. Zero is accepted
// for speed and stopping distance, but not for radius, height or acceleration: a speed of 0 stays
// 0, while a radius of 0 becomes 0.5.
AgentParams sanitize(AgentParams p) {
  const AgentParams d;
  bool bad = false;
  auto fix = [&](float& v, float def, bool allowZero) {
    if (!std::isfinite(v) || v < 0.0f || (!allowZero && v == 0.0f)) {
      v = def;
      bad = true;
    }
  };
  fix(p.radius, d.radius, false);
  fix(p.height, d.height, false);
  fix(p.speed, d.speed, true);
  fix(p.acceleration, d.acceleration, false);
  fix(p.stoppingDistance, d.stoppingDistance, true);
  if (bad)
    log::error("nav agent: a size, speed, acceleration or stopping distance was not valid; using defaults");
  return p;
}

}  // namespace

// The state behind NavCrowd. Both `nav` and `crowd` are null when the mesh has no vertices, so
// code that uses them first checks the crowd or an agent's idx, which is 0 or more only when a
// crowd exists.
struct NavCrowd::Impl {
  NavMesh::Impl* nav = nullptr;  // kept alive by NavCrowd::mesh_
  std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
  int capacity = 0;
  float maxRadius = 0.0f;
  std::vector<Agent> agents;
  std::vector<std::uint32_t> freeSlots;
  std::size_t liveCount = 0;
  // Position in this list is the Detour filter number. Entry 0 admits all areas and is the
  // fallback once the filters run out.
  std::vector<std::uint32_t> filterMasks{kNavAllAreas};
  bool loggedFilters = false;
  bool loggedNoMesh = false;

  // The generation check turns away an id whose slot has since been given to another agent. The
  // pointer is good until `agents` grows.
  Agent* find(AgentId id) {
    if (!id.valid() || id.slot >= agents.size()) return nullptr;
    Agent& a = agents[id.slot];
    return a.live && a.generation == id.generation ? &a : nullptr;
  }
  const Agent* find(AgentId id) const { return const_cast<Impl*>(this)->find(id); }
  Agent* findOrLog(AgentId id, const char* what) {
    Agent* a = find(id);
    if (!a) log::error("NavCrowd::", what, ": no agent with id ", id.slot, ":", id.generation);
    return a;
  }

  // Finds the Detour filter for an area mask, adding one for a mask not seen before. Agents with
  // equal masks share a filter, and filters are not given back when agents leave.
  int filterIndex(std::uint32_t mask) {
    for (std::size_t i = 0; i < filterMasks.size(); ++i)
      if (filterMasks[i] == mask) return static_cast<int>(i);
    if (filterMasks.size() >= DT_CROWD_MAX_QUERY_FILTER_TYPE) {
      if (!loggedFilters)
        log::error("nav agents use more than ", DT_CROWD_MAX_QUERY_FILTER_TYPE,
                   " area masks; the rest walk every area");
      loggedFilters = true;
      return 0;
    }
    filterMasks.push_back(mask);
    if (crowd)
      *crowd->getEditableFilter(static_cast<int>(filterMasks.size() - 1)) = NavMesh::Impl::filterFor(mask);
    return static_cast<int>(filterMasks.size() - 1);
  }

  // Translates our parameters to Detour's. A held agent also skips obstacle avoidance, so it does
  // not sidestep for others.
  dtCrowdAgentParams toDetour(const AgentParams& p, bool held, bool nearEnd = false) {
    dtCrowdAgentParams d{};
    d.radius = p.radius;
    d.height = p.height;
    d.maxAcceleration = p.acceleration;
    // A held agent (stopped, or arrived) keeps its path but is given no speed to use it.
    d.maxSpeed = held ? 0.0f : p.speed;
    // Both ranges grow with the agent: a radius of 0.5 looks for neighbours within 6 units and for
    // path shortcuts within 15.
    d.collisionQueryRange = p.radius * 12.0f;
    d.pathOptimizationRange = p.radius * 30.0f;
    d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (p.avoidOthers && !held && !nearEnd) d.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    d.obstacleAvoidanceType = 0;
    d.separationWeight = 0.0f;
    d.queryFilterType = static_cast<unsigned char>(filterIndex(p.areaMask));
    return d;
  }

  // Sends the record to Detour. Call it after a change to params, stopped, arrived or nearEnd, or
  // the crowd goes on with the old values.
  void applyParams(Agent& a) {
    if (a.idx < 0) return;
    const dtCrowdAgentParams d = toDetour(a.params, a.stopped || a.arrived, a.nearEnd);
    crowd->updateAgentParameters(a.idx, &d);
  }

  // Stops the agent at once. A maximum speed of 0 alone would let it slide on, because Detour
  // limits each change of velocity by the acceleration.
  void zeroVelocity(const Agent& a) {
    if (a.idx < 0) return;
    dtCrowdAgent* ag = crowd->getEditableAgent(a.idx);
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    ag->desiredSpeed = 0.0f;
  }

  // Half sizes of the box searched when placing an agent. The default radius 0.5 and height 2 give
  // 1 across and 2 up and down; a radius of 2 gives 4 across.
  glm::vec3 placementExtents(const AgentParams& p) const {
    const float across = std::max(1.0f, 2.0f * p.radius);
    return glm::vec3(across, std::max(2.0f, p.height), across);
  }
  // Wider than the placement box, so a destination may be vaguer than a starting point: the
  // default agent searches 4 units across and 8 up and down.
  glm::vec3 destinationExtents(const AgentParams& p) const {
    const float across = std::max(4.0f, 4.0f * p.radius);
    return glm::vec3(across, std::max(8.0f, 2.0f * p.height), across);
  }

  // (Re)creates the Detour crowd and moves every agent into it, paths included.
  bool rebuild(int newCapacity, float newMaxRadius) {
    // The new crowd is built aside, so a failure here leaves the current one and its agents as
    // they were. After success, indices and dtCrowdAgent pointers taken earlier are stale.
    std::unique_ptr<dtCrowd, CrowdDeleter> fresh(dtAllocCrowd());
    if (!fresh || !fresh->init(newCapacity, newMaxRadius, nav->mesh.get())) {
      log::error("nav crowd: cannot make room for ", newCapacity, " agents");
      return false;
    }
    dtObstacleAvoidanceParams oa = *fresh->getObstacleAvoidanceParams(0);
    oa.velBias = 0.5f;
    oa.adaptiveDivs = 5;
    oa.adaptiveRings = 2;
    oa.adaptiveDepth = 2;
    fresh->setObstacleAvoidanceParams(0, &oa);
    for (std::size_t i = 0; i < filterMasks.size(); ++i)
      *fresh->getEditableFilter(static_cast<int>(i)) = NavMesh::Impl::filterFor(filterMasks[i]);

    for (Agent& a : agents) {
      // Agents off the mesh have no entry in the old crowd. On the first build there is no old
      // crowd either, and no agent with an idx to read from it.
      if (!a.live || a.idx < 0) continue;
      const dtCrowdAgent* old = crowd->getAgent(a.idx);
      const dtCrowdAgentParams d = toDetour(a.params, a.stopped || a.arrived, a.nearEnd);
      const int ni = fresh->addAgent(old->npos, &d);
      // The new crowd has no place for this one: it goes off the mesh where it stood and keeps its
      // id.
      if (ni < 0) {
        a.offMeshPosition = toGlm(old->npos);
        a.idx = -1;
        continue;
      }
      // Carrying the velocity over keeps a walking agent from restarting from rest. Its path is
      // searched again, so remainingDistance() is infinite until that is done.
      dtVcopy(fresh->getEditableAgent(ni)->vel, old->vel);
      if (a.hasDestination) fresh->requestMoveTarget(ni, a.targetRef, &a.target.x);
      a.idx = ni;
    }
    crowd = std::move(fresh);
    capacity = newCapacity;
    maxRadius = newMaxRadius;
    return true;
  }

  // Puts `a` on the mesh near `position`; false (and a log line) when nothing is near.
  bool place(Agent& a, glm::vec3 position) {
    // Must be -1 before a rebuild below, which would otherwise take this agent for one already in
    // the crowd.
    a.idx = -1;
    a.nearEnd = false;
    a.offMeshPosition = position;
    if (!crowd) {
      if (!loggedNoMesh) log::error("nav agent: there is no navigation mesh to walk on");
      loggedNoMesh = true;
      return false;
    }
    // The crowd is set up for a largest radius. A crowd made for 1 unit must be rebuilt before it
    // takes an agent of 1.5; its capacity stays the same.
    if (a.params.radius > maxRadius && !rebuild(capacity, a.params.radius)) return false;
    glm::vec3 snapped;
    const dtQueryFilter filter = NavMesh::Impl::filterFor(a.params.areaMask);
    if (!finite(position) || !nav->nearestPoly(position, placementExtents(a.params), filter, &snapped)) {
      log::error("nav agent at (", position.x, ", ", position.y, ", ", position.z,
                 ") is not close enough to the navigation mesh; it will not move");
      return false;
    }
    // The stopped flag is passed on, so an agent stopped before a warp is still held after it.
    const dtCrowdAgentParams d = toDetour(a.params, a.stopped);
    int idx = crowd->addAgent(&snapped.x, &d);
    // addAgent gives -1 when the crowd is full. Doubling, say from 32 to 64, keeps rebuilds rare
    // as agents are added one by one.
    if (idx < 0 && rebuild(capacity * 2, maxRadius)) idx = crowd->addAgent(&snapped.x, &d);
    if (idx < 0) return false;
    // Detour looks for a polygon itself when adding and marks the agent invalid if it finds none.
    // Such an agent could not walk, so its place is given back.
    if (crowd->getAgent(idx)->state == DT_CROWDAGENT_STATE_INVALID) {
      crowd->removeAgent(idx);
      return false;
    }
    a.idx = idx;
    return true;
  }

  // Path length from the agent along its corners; after update() the corners are fresh.
  // Sets `reachesEnd` when the corners run to the end of the path.
  float cornerEstimate(const dtCrowdAgent& ag, bool& reachesEnd) const {
    // No corners are left once the agent is within Detour's pruning distance of its target, so the
    // straight line is the whole remainder.
    if (ag.ncorners == 0) {
      reachesEnd = true;
      return glm::distance(toGlm(ag.npos), toGlm(ag.corridor.getTarget()));
    }
    float sum = glm::distance(toGlm(ag.npos), toGlm(&ag.cornerVerts[0]));
    for (int i = 1; i < ag.ncorners; ++i)
      sum += glm::distance(toGlm(&ag.cornerVerts[3 * (i - 1)]), toGlm(&ag.cornerVerts[3 * i]));
    // Detour keeps just the next few corners. Without the end flag on the last one the sum covers
    // part of the path, and a short sum must not count as arrival.
    reachesEnd = (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
    return sum;
  }

  // Lays the corners of the whole corridor, unlike cornerEstimate, so it is right for long paths
  // but costs a search. If that search fails it falls back to the straight line.
  float exactRemaining(const dtCrowdAgent& ag) const {
    float corners[kMaxStraightCorners * 3];
    int n = 0;
    const dtPathCorridor& c = ag.corridor;
    if (dtStatusFailed(nav->query->findStraightPath(c.getPos(), c.getTarget(), c.getPath(), c.getPathCount(),
                                                    corners, nullptr, nullptr, &n, kMaxStraightCorners)) ||
        n == 0)
      return glm::distance(toGlm(c.getPos()), toGlm(c.getTarget()));
    float sum = glm::distance(toGlm(ag.npos), toGlm(&corners[0]));
    for (int i = 1; i < n; ++i) sum += glm::distance(toGlm(&corners[3 * (i - 1)]), toGlm(&corners[3 * i]));
    return sum;
  }
};

// A capacity of 0 or less becomes 1, which also keeps later doubling from sticking at 0. Without a
// usable mesh there is no crowd: agents can still be added, but they stay where they are put.
NavCrowd::NavCrowd(NavMesh mesh, int initialCapacity)
    : mesh_(std::move(mesh)), impl_(std::make_unique<Impl>()) {
  impl_->capacity = std::max(1, initialCapacity);
  if (!mesh_.hasVertices()) return;
  impl_->nav = mesh_.impl_.get();
  if (!impl_->rebuild(impl_->capacity, std::max(1.0f, mesh_.settings().agentRadius))) impl_->crowd.reset();
}

NavCrowd::~NavCrowd() = default;

// Reuses the slot freed last, if there is one, and otherwise grows the list. The id is valid even
// when placing fails.
AgentId NavCrowd::addAgent(glm::vec3 position, const AgentParams& params) {
  std::uint32_t slot;
  if (!impl_->freeSlots.empty()) {
    slot = impl_->freeSlots.back();
    impl_->freeSlots.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(impl_->agents.size());
    impl_->agents.emplace_back();
  }
  Agent& a = impl_->agents[slot];
  // Read before the slot is reset, so that ids of its former agent stop matching. Generation 0
  // means no agent, so 4294967295 wraps to 1.
  const std::uint32_t generation = a.generation + 1 == 0 ? 1 : a.generation + 1;
  a = Agent{};
  a.generation = generation;
  a.live = true;
  a.params = sanitize(params);
  impl_->place(a, position);
  ++impl_->liveCount;
  return AgentId{slot, generation};
}

// The slot keeps its generation for the next addAgent to raise; until then the cleared live flag
// makes the old id fail.
bool NavCrowd::removeAgent(AgentId id) {
  Agent* a = impl_->findOrLog(id, "removeAgent");
  if (!a) return false;
  if (a->idx >= 0) impl_->crowd->removeAgent(a->idx);
  a->live = false;
  a->idx = -1;
  impl_->freeSlots.push_back(id.slot);
  --impl_->liveCount;
  return true;
}

bool NavCrowd::contains(AgentId id) const { return impl_->find(id) != nullptr; }
std::size_t NavCrowd::agentCount() const { return impl_->liveCount; }

bool NavCrowd::isOnNavMesh(AgentId id) const {
  const Agent* a = impl_->find(id);
  return a && a->idx >= 0;
}

// A refusal changes neither the destination nor the path. Acceptance only means the request was
// taken: the path is found in later updates, and pathPending() tells when it is done.
bool NavCrowd::setDestination(AgentId id, glm::vec3 point) {
  Agent* a = impl_->findOrLog(id, "setDestination");
  if (!a) return false;
  auto refuse = [&](const char* why) {
    if (!a->loggedDestination)
      log::error("nav agent ", id.slot, ": cannot go to (", point.x, ", ", point.y, ", ", point.z,
                 "): ", why);
    a->loggedDestination = true;
    return false;
  };
  if (a->idx < 0) return refuse("the agent is not on the navigation mesh");
  const dtCrowdAgent* ag = impl_->crowd->getAgent(a->idx);
  // The tolerance is squared, so points within 0.0001 units count as the same. A failed path is
  // exempt, so setting the same point again retries it.
  if (a->hasDestination && ag->targetState != DT_CROWDAGENT_TARGET_FAILED &&
      glm::dot(point - a->requested, point - a->requested) <= kSameDestination2)
    return true;
  glm::vec3 snapped;
  const dtQueryFilter filter = NavMesh::Impl::filterFor(a->params.areaMask);
  const dtPolyRef ref =
      finite(point) ? impl_->nav->nearestPoly(point, impl_->destinationExtents(a->params), filter, &snapped)
                    : 0;
  if (!ref) return refuse("no navigation mesh near it; the agent keeps its course");
  if (!impl_->crowd->requestMoveTarget(a->idx, ref, &snapped.x))
    return refuse("the path request was refused");
  a->hasDestination = true;
  a->requested = point;
  a->target = snapped;
  a->targetRef = ref;
  a->remainingValid = false;
  // An arrived agent has a maximum speed of 0 in Detour; without this it would have a new path and
  // not move.
  if (a->arrived) {
    a->arrived = false;
    impl_->applyParams(*a);
  }
  return true;
}

std::optional<glm::vec3> NavCrowd::destination(AgentId id) const {
  const Agent* a = impl_->find(id);
  if (!a || !a->hasDestination) return std::nullopt;
  return a->target;
}

// Drops the destination but not the stopped flag. An arrived agent is released here, since arrival
// belongs to the old path.
void NavCrowd::resetPath(AgentId id) {
  Agent* a = impl_->findOrLog(id, "resetPath");
  if (!a || a->idx < 0) return;
  impl_->crowd->resetMoveTarget(a->idx);
  a->hasDestination = false;
  a->remainingValid = false;
  if (a->arrived) {
    a->arrived = false;
    impl_->applyParams(*a);
  }
}

// Keeps the path and the stopped and arrived flags. A changed stopping distance takes effect at
// the next update, which judges arrival again.
void NavCrowd::setParams(AgentId id, const AgentParams& params) {
  Agent* a = impl_->findOrLog(id, "setParams");
  if (!a) return;
  a->params = sanitize(params);
  if (a->idx >= 0 && a->params.radius > impl_->maxRadius) impl_->rebuild(impl_->capacity, a->params.radius);
  impl_->applyParams(*a);
}

AgentParams NavCrowd::params(AgentId id) const {
  const Agent* a = impl_->find(id);
  return a ? a->params : AgentParams{};
}

void NavCrowd::setSpeed(AgentId id, float speed) {
  if (Agent* a = impl_->findOrLog(id, "setSpeed")) {
    AgentParams p = a->params;
    p.speed = speed;
    if (p.speed == a->params.speed) return;  // agents often set it every frame
    setParams(id, p);
  }
}

float NavCrowd::speed(AgentId id) const { return params(id).speed; }

void NavCrowd::setStoppingDistance(AgentId id, float distance) {
  if (Agent* a = impl_->findOrLog(id, "setStoppingDistance")) {
    AgentParams p = a->params;
    p.stoppingDistance = distance;
    setParams(id, p);
  }
}

float NavCrowd::stoppingDistance(AgentId id) const { return params(id).stoppingDistance; }

// Stopping kills the velocity at once, while resuming lets the agent speed up normally. One that
// has also arrived stays held after resuming, because applyParams looks at both flags.
void NavCrowd::setStopped(AgentId id, bool stopped) {
  Agent* a = impl_->findOrLog(id, "setStopped");
  if (!a || a->stopped == stopped) return;
  a->stopped = stopped;
  impl_->applyParams(*a);
  if (stopped) impl_->zeroVelocity(*a);
}

bool NavCrowd::isStopped(AgentId id) const {
  const Agent* a = impl_->find(id);
  return a && a->stopped;
}

float NavCrowd::remainingDistance(AgentId id) const {
  const Agent* a = impl_->find(id);
  if (!a) return 0.0f;
  if (a->idx < 0) return kInfinity;
  if (!a->hasDestination) return 0.0f;
  const dtCrowdAgent* ag = impl_->crowd->getAgent(a->idx);
  switch (ag->targetState) {
    case DT_CROWDAGENT_TARGET_REQUESTING:
    case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
    case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
      return kInfinity;
    case DT_CROWDAGENT_TARGET_VALID:
      // Measured at the first call after an update and then reused, so asking several times in a
      // frame costs one search.
      if (!a->remainingValid) {
        a->remaining = impl_->exactRemaining(*ag);
        a->remainingValid = true;
      }
      return a->remaining;
    default:
      return 0.0f;
  }
}

bool NavCrowd::hasPath(AgentId id) const {
  const Agent* a = impl_->find(id);
  return a && a->idx >= 0 && a->hasDestination &&
         impl_->crowd->getAgent(a->idx)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavCrowd::pathPending(AgentId id) const {
  const Agent* a = impl_->find(id);
  if (!a || a->idx < 0 || !a->hasDestination) return false;
  const unsigned char s = impl_->crowd->getAgent(a->idx)->targetState;
  return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// An unknown id gives the origin, which is also a possible position; use contains() to tell them
// apart.
glm::vec3 NavCrowd::position(AgentId id) const {
  const Agent* a = impl_->find(id);
  if (!a) return glm::vec3(0.0f);
  return a->idx >= 0 ? toGlm(impl_->crowd->getAgent(a->idx)->npos) : a->offMeshPosition;
}

glm::vec3 NavCrowd::velocity(AgentId id) const {
  const Agent* a = impl_->find(id);
  if (!a || a->idx < 0) return glm::vec3(0.0f);
  return toGlm(impl_->crowd->getAgent(a->idx)->vel);
}

// The Detour agent must be removed before place, which overwrites idx; otherwise it would stay in
// the crowd with nothing pointing to it. Parameters and the stopped flag are kept.
bool NavCrowd::warp(AgentId id, glm::vec3 position) {
  Agent* a = impl_->findOrLog(id, "warp");
  if (!a) return false;
  if (a->idx >= 0) impl_->crowd->removeAgent(a->idx);
  a->idx = -1;
  a->hasDestination = false;
  a->arrived = false;
  a->remainingValid = false;
  return impl_->place(*a, position);
}

// Moves the crowd one step, then settles arrivals from the new positions. The negated test also
// turns away a NaN step, which a plain dt <= 0 would let through.
void NavCrowd::update(float dt) {
  if (!impl_->crowd || !(dt > 0.0f) || !std::isfinite(dt)) return;
  impl_->crowd->update(dt, nullptr);
  for (Agent& a : impl_->agents) {
    if (!a.live || a.idx < 0) continue;
    // Cleared before the checks below, since the agent may have moved even if they skip it.
    a.remainingValid = false;
    if (!a.hasDestination) continue;
    const dtCrowdAgent& ag = *impl_->crowd->getAgent(a.idx);
    if (ag.targetState != DT_CROWDAGENT_TARGET_VALID) continue;
    bool reachesEnd = false;
    const float estimate = impl_->cornerEstimate(ag, reachesEnd);
    // With a stopping distance of 0 an agent would have to hit its target exactly, so the limit is
    // at least 0.01.
    const float stopAt = std::max(a.params.stoppingDistance, kArriveEpsilon);
    // The distance grows for wide agents: a radius of 0.5 gives 1 unit, a radius of 0.8 gives 1.6.
    const bool nearEnd = reachesEnd && estimate <= std::max(kSteerStraightWithin, 2.0f * a.params.radius);
    if (nearEnd != a.nearEnd) {
      a.nearEnd = nearEnd;
      impl_->applyParams(a);
    }
    if (!a.arrived && reachesEnd && estimate <= stopAt) {
      a.arrived = true;
      impl_->applyParams(a);
      impl_->zeroVelocity(a);
    } else if (a.arrived && !(reachesEnd && estimate <= stopAt + kReleaseSlack)) {
      // Released when pushed out of the slack or when the end is no longer among the corners. With
      // a stopping distance of 2 an agent halts at 2 and walks again beyond 2.05; in between it
      // keeps its state.
      a.arrived = false;
      impl_->applyParams(a);
    }
  }
}

int NavCrowd::capacity() const { return impl_->capacity; }

}  // namespace eng
