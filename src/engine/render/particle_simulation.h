#pragma once
// A minimal particle system on the CPU: burst and continuous emission of billboards with a
// start colour, size, speed and lifetime. Owned by the particle component, stepped once a
// frame with the game clock; the same seed and the same steps give the same particles.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/mesh_data.h"
#include "engine/render/seeded_random.h"

namespace eng {

struct ParticleSettings {
  Color startColor = Color::white();
  float startSize = 1.0f;
  float startSpeed = 5.0f;
  float startLifetime = 5.0f;  // seconds
  float emissionRate = 10.0f;  // particles per second while playing
  int maxParticles = 1000;
  float coneAngle = 25.0f;   // degrees around the emitter's +z; 0 emits straight ahead
  float shapeRadius = 0.0f;  // start points spread over a disc of this radius
  glm::vec3 gravity{0.0f};   // world units per second squared
  bool looping = true;
  float duration = 5.0f;      // seconds of continuous emission when not looping
  bool fadeOut = true;        // alpha runs to 0 over the lifetime
  float endSizeScale = 1.0f;  // size at death relative to the start size
};

struct Particle {
  glm::vec3 position{0.0f};  // world space
  glm::vec3 velocity{0.0f};
  Color color;
  float size = 1.0f;
  float age = 0.0f;
  float lifetime = 1.0f;
};

class ParticleSimulation {
 public:
  ParticleSimulation(ParticleSettings settings, uint64_t seed);

  const ParticleSettings& settings() const { return settings_; }
  void setSettings(const ParticleSettings& s) { settings_ = s; }
  // Where new particles start and which way +z points (the emitter's world matrix).
  void setEmitter(const glm::mat4& world) { emitter_ = world; }

  // Continuous emission starts/stops; live particles keep flying after stop().
  void play();
  void stop() { playing_ = false; }
  bool isPlaying() const { return playing_; }
  void clear() { particles_.clear(); }
  // Emits count particles at once (capped by maxParticles).
  void emit(int count);
  // Ages and moves every particle by dt seconds, drops the dead, then emits what the rate owes.
  void step(float dt);

  const std::vector<Particle>& particles() const { return particles_; }
  // True while emitting or while any particle lives.
  bool isAlive() const { return playing_ || !particles_.empty(); }

  // One quad per particle facing the camera (its right and up axes), with the current colour
  // and size. Replaces out's contents.
  void buildBillboards(glm::vec3 cameraRight, glm::vec3 cameraUp, MeshData& out) const;

 private:
  Color currentColor(const Particle& p) const;
  float currentSize(const Particle& p) const;

  ParticleSettings settings_;
  SeededRandom random_;
  glm::mat4 emitter_{1.0f};
  std::vector<Particle> particles_;
  bool playing_ = false;
  float playTime_ = 0.0f;
  float emitDebt_ = 0.0f;
};

}  // namespace eng
