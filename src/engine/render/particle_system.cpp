/*
 * Connects a scene object to a ParticleSimulation that it creates on demand. The component's
 * fields are the master copy: calls that act on the particles go through sim(), which copies the
 * fields and the object's matrix into the simulation first. Enabling may start play, update()
 * steps the simulation, and collect() turns the particles into one draw item.
 */
#include "engine/render/particle_system.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/scene/type_registry.h"

namespace eng {

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

ParticleSettings ParticleSystem::settings() const {
  ParticleSettings s;
  s.startColor = startColor_;
  s.startSize = startSize_;
  s.startSpeed = startSpeed_;
  s.startLifetime = startLifetime_;
  s.emissionRate = emissionRate_;
  s.maxParticles = maxParticles_;
  s.coneAngle = coneAngle_;
  s.shapeRadius = shapeRadius_;
  s.gravity = gravity_;
  s.looping = looping_;
  s.duration = duration_;
  s.fadeOut = fadeOut_;
  s.endSizeScale = endSizeScale_;
  return s;
}

void ParticleSystem::settings(const ParticleSettings& s) {
  startColor_ = s.startColor;
  startSize_ = s.startSize;
  startSpeed_ = s.startSpeed;
  startLifetime_ = s.startLifetime;
  emissionRate_ = s.emissionRate;
  maxParticles_ = s.maxParticles;
  coneAngle_ = s.coneAngle;
  shapeRadius_ = s.shapeRadius;
  gravity_ = s.gravity;
  looping_ = s.looping;
  duration_ = s.duration;
  fadeOut_ = s.fadeOut;
  endSizeScale_ = s.endSizeScale;
}

ParticleSimulation& ParticleSystem::sim() {
  if (!sim_) {
    // The drawn seed is stored in the field, where 0 means none chosen; setting the low bit keeps
    // a draw from being 0.
    if (seed_ == 0) seed_ = Random::nextBits() | 1u;
    sim_ = std::make_unique<ParticleSimulation>(settings(), seed_);
  }
  // The fields are the component's; the simulation reads them as they are now.
  sim_->setSettings(settings());
  // Until the object is created the emitter keeps its identity matrix, so an early emit starts
  // around the world origin.
  if (created()) sim_->setEmitter(transform().localToWorldMatrix());
  return *sim_;
}

const ParticleSimulation& ParticleSystem::simulation() { return sim(); }

void ParticleSystem::play() {
  ParticleSimulation& s = sim();
  s.play();
  // The burst does not depend on the rate, so a system with emissionRate 0 still shows it.
  if (burstCount_ > 0) s.emit(burstCount_);
}

void ParticleSystem::stop() { sim().stop(); }
void ParticleSystem::emit(int count) {
  // Testing the count first means that zero or less does not create the simulation, which could
  // draw a seed.
  if (count > 0) sim().emit(count);
}
void ParticleSystem::clear() { sim().clear(); }
// These queries never create the simulation; without one they report an idle, empty system.
bool ParticleSystem::isPlaying() const { return sim_ && sim_->isPlaying(); }
bool ParticleSystem::isAlive() const { return sim_ && sim_->isAlive(); }
int ParticleSystem::particleCount() const { return sim_ ? static_cast<int>(sim_->particles().size()) : 0; }

void ParticleSystem::startColor(Color c) {
  startColor_ = c;
  // Skipped without a simulation, since sim() copies the fields when it makes one. Live particles
  // carry their own colour and are not touched.
  if (sim_) sim_->setSettings(settings());
}

void ParticleSystem::onCreate() {
  RendererComponent::onCreate();
  // Making the simulation here ties the seed's draw to creation, not to the first play.
  sim();
}

void ParticleSystem::onEnable() {
  RendererComponent::onEnable();
  // Every enabling plays again, burst included, and adds to particles still alive.
  if (playOnAwake_) play();
}

void ParticleSystem::update() {
  if (!sim_) return;
  // Going through sim() and not the pointer lets this step use field changes and the object's
  // present place.
  sim().step(Time::deltaTime());
}

void ParticleSystem::collect(std::vector<DrawItem>& out, const DrawViewer& viewer) {
  // With no particles there is no draw item at all.
  if (!sim_ || sim_->particles().empty()) return;
  if (!billboards_) {
    billboards_ = std::make_shared<MeshData>();
    billboards_->setName(sceneObject().name() + " particles");
  }
  // The quads depend on the viewer's axes as well as on the particles, so each call refills the
  // same mesh.
  sim_->buildBillboards(viewer.right, viewer.up, *billboards_);
  out.push_back(makeItem(billboards_, glm::mat4(1.0f)));  // particles are in world space
}

void ParticleSystem::registerType() {
  auto b = registerComponent<ParticleSystem>("ParticleSystem")
               .field("startColor", &ParticleSystem::startColor_)
               .field("startSize", &ParticleSystem::startSize_)
               .field("startSpeed", &ParticleSystem::startSpeed_)
               .field("startLifetime", &ParticleSystem::startLifetime_)
               .field("emissionRate", &ParticleSystem::emissionRate_)
               .field("maxParticles", &ParticleSystem::maxParticles_)
               .field("coneAngle", &ParticleSystem::coneAngle_)
               .field("shapeRadius", &ParticleSystem::shapeRadius_)
               .field("gravity", &ParticleSystem::gravity_)
               .field("looping", &ParticleSystem::looping_)
               .field("duration", &ParticleSystem::duration_)
               .field("fadeOut", &ParticleSystem::fadeOut_)
               .field("endSizeScale", &ParticleSystem::endSizeScale_)
               .field("burstCount", &ParticleSystem::burstCount_)
               .field("playOnAwake", &ParticleSystem::playOnAwake_)
               .field("seed", &ParticleSystem::seed_);
  registerBaseFields(b);
}

FARSHOT_REGISTER(ParticleSystem) { ParticleSystem::registerType(); }

}  // namespace eng
