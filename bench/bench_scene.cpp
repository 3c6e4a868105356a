// Scene-file load time: a generated scene of 2 000 objects and 6 000 components (ring targets
// with ring lists, references and a curve), loaded from text into a staging scene, against a
// plain parse of the same text into a JSON document. Prints both times and their ratio; the
// loader should stay within 3x of the parse it starts with.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/color.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/template_cache.h"
#include "engine/scene/type_registry.h"

namespace {

// One entry of a target's ring list. componentsFor writes five of these per object, so the 2 000
// objects make the loader fill 10 000 records nested inside a component field.
struct BenchRing {
  eng::Color color;
  int ring = 1;
  bool showRing = true;
};

class BenchTarget : public eng::Component {
 public:
  std::vector<BenchRing> ringDatas;
  float targetRadius = 1;
  int score = 0;
  // Written in the file as a path such as "/Group0/Target1", so it can be bound only once that
  // object exists.
  eng::Ref<eng::SceneObject> face;
};

class BenchMover : public eng::Component {
 public:
  glm::vec3 from{0};
  glm::vec3 to{0};
  float speed = 1;
  // The generated text gives it two keys, (0, 0) and (1, 1), each as a small object, so a curve
  // costs more to read than a plain number.
  eng::AnimationCurve curve;
};

class BenchTag : public eng::Component {
 public:
  std::string label;
  int layerMask = 0;
  // Unlike BenchTarget::face, this points at a component: its text carries a path plus
  // "component": "BenchTarget" to pick the one on that object.
  eng::Ref<BenchTarget> owner;
};

// Must run before the first loadSceneText. The type and field names given here have to match the
// keys componentsFor writes, so a renamed or added field needs a change in both places.
void registerBenchTypes() {
  eng::registerRecord<BenchRing>("BenchRing")
      .field("color", &BenchRing::color)
      .field("ring", &BenchRing::ring)
      .field("showRing", &BenchRing::showRing);
  eng::registerComponent<BenchTarget>("BenchTarget")
      .field("ringDatas", &BenchTarget::ringDatas)
      .field("targetRadius", &BenchTarget::targetRadius)
      .field("score", &BenchTarget::score)
      .field("face", &BenchTarget::face);
  eng::registerComponent<BenchMover>("BenchMover")
      .field("from", &BenchMover::from)
      .field("to", &BenchMover::to)
      .field("speed", &BenchMover::speed)
      .field("curve", &BenchMover::curve);
  eng::registerComponent<BenchTag>("BenchTag")
      .field("label", &BenchTag::label)
      .field("layerMask", &BenchTag::layerMask)
      .field("owner", &BenchTag::owner);
}

// The three components every object carries; `next` is the sibling their references name.
std::string componentsFor(const std::string& next, int i) {
  std::string s =
      "[{\"type\": \"BenchTarget\", \"fields\": {\"targetRadius\": 1.25, \"score\": 10, "
      "\"face\": {\"ref\": \"" +
      next + "\"}, \"ringDatas\": [";
  // The ring numbers count down from 10 to 6. The comma goes in front of every entry but the
  // first, because JSON allows none after the last.
  for (int r = 0; r < 5; ++r)
    s += std::string(r ? ", " : "") + "{\"color\": [1, 0.5, 0.25, 1], \"ring\": " + std::to_string(10 - r) +
         ", \"showRing\": true}";
  s += "]}}, ";
  s += "{\"type\": \"BenchMover\", \"fields\": {\"from\": [0, 0, 0], \"to\": [4, 0, 0], \"speed\": 2.5, "
       "\"curve\": [{\"time\": 0, \"value\": 0}, {\"time\": 1, \"value\": 1}]}}, ";
  // Carries "enabled": false, so the load also goes through the switched-off state of a component.
  s += "{\"type\": \"BenchTag\", \"enabled\": false, \"fields\": {\"label\": \"lane " + std::to_string(i) +
       "\", \"layerMask\": 255, \"owner\": {\"ref\": \"" + next + "\", \"component\": \"BenchTarget\"}}}]";
  return s;
}

// `groups` roots of `perGroup - 1` children each; every object carries the three components
// and points at a sibling, so every reference is resolved by path.
std::string makeScene(int groups, int perGroup) {
  std::string s = "{\"objects\": [\n";
  for (int g = 0; g < groups; ++g) {
    const std::string group = "Group" + std::to_string(g);
    // The root has no sibling to point at, so it names its own first child. Its component text
    // comes before "children", so the path leads to an object that appears later in the text.
    s += (g ? ",\n" : "") + std::string("{\"name\": \"") + group +
         "\", \"components\": " + componentsFor("/" + group + "/Target0", g) + ", \"children\": [\n";
    for (int i = 0; i + 1 < perGroup; ++i) {
      // The modulo closes the ring of siblings. With perGroup 20 there are 19 children, Target0 to
      // Target18: Target3 names Target4, and Target18 names (18 + 1) % 19 = 0, so no path runs
      // past the last child.
      const std::string next = "/" + group + "/Target" + std::to_string((i + 1) % (perGroup - 1));
      s += i ? ",\n" : "";
      s += "{\"name\": \"Target" + std::to_string(i) + "\", \"layer\": 3, \"transform\": {\"position\": [" +
           std::to_string(i) +
           ", 1.5, 20], \"rotation\": [0, 180, 0], \"scale\": [1, 1, 1]}, \"components\": " +
           componentsFor(next, i) + "}";
    }
    s += "]}";
  }
  s += "\n]}\n";
  return s;
}

// Best of `runs`; `after` (untimed) tidies up between runs.
template <class F, class G>
double bestMs(int runs, F&& f, G&& after) {
  double best = 1e30;
  for (int i = 0; i < runs; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    const auto t1 = std::chrono::steady_clock::now();
    best = std::min(best, std::chrono::duration<double, std::milli>(t1 - t0).count());
    after();
  }
  return best;
}

}  // namespace

int main() {
  registerBenchTypes();
  eng::World world;
  const int groups = 100, perGroup = 20;  // 2 000 objects, 6 000 components
  const std::string text = makeScene(groups, perGroup);
  eng::TemplateCache templates(std::filesystem::temp_directory_path());

  std::size_t objects = 0, components = 0;
  {
    // An untimed load that proves the text is valid before anything is measured, and supplies the
    // counts for the report. The block ends its life before the timed runs start.
    eng::Scene probe("Probe");
    std::vector<std::string> problems;
    if (!eng::loadSceneText(text, "scenes/Bench.scene.json", probe, templates, problems)) {
      std::printf("bench_scene: the generated scene does not load: %s\n", problems.front().c_str());
      return 1;
    }
    // Two levels are enough, as makeScene nests no deeper than root and child. The 1 taken from
    // each component list leaves out the one that the text does not list, so the total covers the
    // three generated per object.
    for (const auto& root : probe.roots()) {
      objects += 1 + root->childCount();
      components += root->components().size() - 1;
      for (const auto& child : root->children()) components += child->components().size() - 1;
    }
  }

  constexpr int kRuns = 15;
  nlohmann::json doc;
  // Setting doc to null between runs frees the old tree off the clock; otherwise each assignment
  // would also be charged for destroying the previous document.
  const double parseMs = bestMs(
      kRuns, [&] { doc = nlohmann::json::parse(text); }, [&] { doc = nullptr; });
  auto scene = std::make_unique<eng::Scene>("Bench");
  const double loadMs = bestMs(
      kRuns,
      [&] {
        // The result is not looked at here, since the probe has already loaded this same text; a
        // failure would have ended the program with 1.
        std::vector<std::string> problems;
        eng::loadSceneText(text, "scenes/Bench.scene.json", *scene, templates, problems);
      },
      [&] { scene = std::make_unique<eng::Scene>("Bench"); });

  std::printf("bench_scene: %zu objects, %zu components, %.1f KiB of JSON (best of %d runs)\n", objects,
              components, static_cast<double>(text.size()) / 1024.0, kRuns);
  std::printf("  raw JSON parse     %8.2f ms\n", parseMs);
  std::printf("  scene load         %8.2f ms  (parse, objects, components, fields, references)\n", loadMs);
  std::printf("  load / parse       %8.2f x   (aim: below 3)\n", loadMs / parseMs);
  return 0;
}
