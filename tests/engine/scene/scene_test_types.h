#pragma once
// Component and record types the scene-file tests register: one field of every kind the
// registry reads and writes, a typed reference target, and a nested record list.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/render/color.h"
#include "engine/scene/template_ref.h"

namespace scenetest {

enum class Mode { Levels = 0, Battle = 1, Hunt = 5 };
enum class Plain : std::uint8_t { A, B };  // no names registered: numbers only

struct Ring {
  eng::Color color = eng::Color::white();
  int ring = 1;
  bool showRing = true;
  eng::Ref<eng::SceneObject> marker;  // a reference inside a record inside a list
};

class Target : public eng::Component {
 public:
  int score = 0;
  eng::Ref<eng::SceneObject> head;
};

class Everything : public eng::Component {
 public:
  bool flag = false;
  int count = 0;
  std::uint8_t small = 0;
  unsigned big = 0;
  std::int64_t wide = 0;
  float speed = 0;
  double precise = 0;
  std::string label;
  Mode mode = Mode::Levels;
  Plain plain = Plain::A;
  glm::vec2 v2{0};
  glm::vec3 v3{0};
  glm::vec4 v4{0};
  glm::ivec2 cell{0};
  glm::quat turn{1, 0, 0, 0};
  eng::Color tint = eng::Color::white();
  eng::AnimationCurve curve;
  eng::Ref<eng::SceneObject> object;
  eng::Ref<eng::Transform> place;
  eng::Ref<eng::Component> any;
  eng::Ref<Target> target;
  eng::TemplateRef prefab;
  std::vector<int> starScores;
  std::vector<bool> switches;
  std::vector<std::string> names;
  std::vector<Ring> rings;
  std::vector<eng::Ref<eng::SceneObject>> others;
  std::array<int, 3> stars{};
  Ring single;
  eng::AudioClipPtr clip;
};

// Registers the types once (safe to call from every test).
void registerTypes();

}  // namespace scenetest
