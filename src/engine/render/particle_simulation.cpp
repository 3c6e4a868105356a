/*
 * Moves particles through their lives and turns them into quads. emit() appends particles with
 * start values taken from the settings and the emitter matrix, step() ages, moves and drops them
 * before emitting what the rate owes, and buildBillboards() reads the survivors. Random numbers
 * are drawn in a fixed order per particle, so changing that order changes what a given seed
 * produces.
 */
#include "engine/render/particle_simulation.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace eng {

ParticleSimulation::ParticleSimulation(ParticleSettings settings, uint64_t seed)
    : settings_(settings), random_(seed) {}

void ParticleSimulation::play() {
  // Live particles stay; only the clock and the owed fraction start over, so a restart gets its
  // full duration.
  playing_ = true;
  playTime_ = 0.0f;
  emitDebt_ = 0.0f;
}

void ParticleSimulation::emit(int count) {
  glm::vec3 origin(emitter_[3]);
  // Normalizing the matrix columns takes the object's scale out, so it stretches neither speed nor
  // disc.
  glm::vec3 right = glm::normalize(glm::vec3(emitter_[0]));
  glm::vec3 up = glm::normalize(glm::vec3(emitter_[1]));
  glm::vec3 forward = glm::normalize(glm::vec3(emitter_[2]));
  float cone = glm::radians(std::clamp(settings_.coneAngle, 0.0f, 180.0f));
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < settings_.maxParticles; ++i) {
    // Uniform over the cone's spherical cap, then a point on the disc.
    float cosTheta = random_.range(std::cos(cone), 1.0f);
    // Rounding could push the difference just below zero, and its root would be NaN.
    float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    float phi = random_.range(0.0f, glm::two_pi<float>());
    glm::vec3 dir = forward * cosTheta + (right * std::cos(phi) + up * std::sin(phi)) * sinTheta;
    // The root spreads points evenly by area: a draw of 0.25 gives half the radius, which encloses
    // a quarter of the disc.
    float r = settings_.shapeRadius * std::sqrt(random_.unit());
    float psi = random_.range(0.0f, glm::two_pi<float>());
    Particle p;
    p.position = origin + (right * std::cos(psi) + up * std::sin(psi)) * r;
    p.velocity = dir * settings_.startSpeed;
    p.color = settings_.startColor;
    p.size = settings_.startSize;
    // Kept above zero because age is divided by it later.
    p.lifetime = std::max(settings_.startLifetime, 1e-4f);
    particles_.push_back(p);
  }
}

void ParticleSimulation::step(float dt) {
  // Written as a negation so that NaN is turned away too.
  if (!(dt > 0.0f)) return;
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity += settings_.gravity * dt;
    p.position += p.velocity * dt;
  }
  // The dead leave before emission, which frees their places under maxParticles.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;
  float active = dt;
  if (!settings_.looping) {
    // Only the part of the step inside the duration emits: at 4.9 s of 5 with dt 0.25, that is 0.1
    // s.
    active = std::clamp(settings_.duration - playTime_, 0.0f, dt);
    if (playTime_ + dt >= settings_.duration) playing_ = false;
  }
  playTime_ += dt;
  emitDebt_ += std::max(settings_.emissionRate, 0.0f) * active;
  // Fractions carry over: at rate 10 and dt 0.016 each step owes 0.16, so the seventh emits one
  // and keeps about 0.12.
  int whole = static_cast<int>(emitDebt_);
  emitDebt_ -= static_cast<float>(whole);
  emit(whole);
}

Color ParticleSimulation::currentColor(const Particle& p) const {
  Color c = p.color;
  if (settings_.fadeOut) c.a *= std::clamp(1.0f - p.age / p.lifetime, 0.0f, 1.0f);
  return c;
}

float ParticleSimulation::currentSize(const Particle& p) const {
  float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  // Size 2 with endSizeScale 0.5 is 1.5 at half the lifetime.
  return p.size * (1.0f + (settings_.endSizeScale - 1.0f) * t);
}

void ParticleSimulation::buildBillboards(glm::vec3 cameraRight, glm::vec3 cameraUp, MeshData& out) const {
  size_t n = particles_.size();
  std::vector<glm::vec3> pos, normals;
  std::vector<Color> colors;
  std::vector<glm::vec2> uvs;
  std::vector<uint32_t> idx;
  pos.reserve(n * 4);
  normals.reserve(n * 4);
  colors.reserve(n * 4);
  uvs.reserve(n * 4);
  idx.reserve(n * 6);
  glm::vec3 facing = glm::cross(cameraUp, cameraRight);  // towards the camera in a left-handed frame
  for (const auto& p : particles_) {
    float half = currentSize(p) * 0.5f;
    glm::vec3 r = cameraRight * half, u = cameraUp * half;
    auto base = static_cast<uint32_t>(pos.size());
    // Corners run top left, top right, bottom right, bottom left; uvs and indices rely on that
    // order.
    pos.insert(pos.end(), {p.position - r + u, p.position + r + u, p.position + r - u, p.position - r - u});
    uvs.insert(uvs.end(), {{0, 1}, {1, 1}, {1, 0}, {0, 0}});
    normals.insert(normals.end(), 4, facing);
    colors.insert(colors.end(), 4, currentColor(p));
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  out.clear();
  out.setPositions(std::move(pos));
  out.setNormals(std::move(normals));
  out.setColors(std::move(colors));
  out.setUvs(std::move(uvs));
  out.setIndices(std::move(idx));
}

}  // namespace eng
