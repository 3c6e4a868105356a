#pragma once
// ParticleSystem: billboard particles emitted from its object along the object's +z, in a
// burst (burstCount on play, or emit(n) from code) and/or continuously (emissionRate per
// second while playing). Particles live in world space, so moving the emitter leaves the
// trail behind. Stepped in update() by the game clock; drawn with the particle material
// ("Default-Particle" unless named; its _TintColor multiplies), facing the main camera.
// Changing startColor at run time colours the particles emitted from then on; live ones
// keep theirs. The seed (0: drawn from the game's Random at creation, so --seed fixes it)
// makes the particles the same on every run. Owned by its object.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>

#include "engine/render/particle_simulation.h"
#include "engine/render/renderer_component.h"

namespace eng {

class ParticleSystem final : public RendererComponent {
 public:
  ParticleSystem();
  ~ParticleSystem() override;

  // Starts emitting: the burst at once, then the rate. Restarts a system already playing.
  void play();
  // Ends emission; live particles fly on until their lifetime ends.
  void stop();
  // count particles now (capped by maxParticles), with the current start values.
  void emit(int count);
  // Removes every live particle.
  void clear();
  bool isPlaying() const;
  // Emitting or with live particles.
  bool isAlive() const;
  int particleCount() const;
  const ParticleSimulation& simulation();

  Color startColor() const { return startColor_; }
  void startColor(Color c);
  float startSize() const { return startSize_; }
  void startSize(float s) { startSize_ = s; }
  float startSpeed() const { return startSpeed_; }
  void startSpeed(float s) { startSpeed_ = s; }
  float startLifetime() const { return startLifetime_; }
  void startLifetime(float seconds) { startLifetime_ = seconds; }
  float emissionRate() const { return emissionRate_; }
  void emissionRate(float perSecond) { emissionRate_ = perSecond; }
  int burstCount() const { return burstCount_; }
  void burstCount(int n) { burstCount_ = n; }
  // Every simulation value at once (the fields above are part of it).
  ParticleSettings settings() const;
  void settings(const ParticleSettings& s);
  bool playOnAwake() const { return playOnAwake_; }
  void playOnAwake(bool on) { playOnAwake_ = on; }

  void onCreate() override;
  void onEnable() override;
  void update() override;
  void collect(std::vector<DrawItem>& out, const DrawViewer& viewer) override;
  static void registerType();

 protected:
  const char* defaultMaterialName() const override { return "Default-Particle"; }

 private:
  ParticleSimulation& sim();

  // One field per value so scene files write them flat ("startColor": [1, 0, 0]).
  Color startColor_ = ParticleSettings{}.startColor;
  float startSize_ = ParticleSettings{}.startSize;
  float startSpeed_ = ParticleSettings{}.startSpeed;
  float startLifetime_ = ParticleSettings{}.startLifetime;
  float emissionRate_ = ParticleSettings{}.emissionRate;
  int maxParticles_ = ParticleSettings{}.maxParticles;
  float coneAngle_ = ParticleSettings{}.coneAngle;
  float shapeRadius_ = ParticleSettings{}.shapeRadius;
  glm::vec3 gravity_ = ParticleSettings{}.gravity;
  bool looping_ = ParticleSettings{}.looping;
  float duration_ = ParticleSettings{}.duration;
  bool fadeOut_ = ParticleSettings{}.fadeOut;
  float endSizeScale_ = ParticleSettings{}.endSizeScale;
  int burstCount_ = 0;
  bool playOnAwake_ = true;
  std::uint64_t seed_ = 0;
  std::unique_ptr<ParticleSimulation> sim_;
  std::shared_ptr<MeshData> billboards_;
};

}  // namespace eng
