// A scene holding every field kind loads with the values the file gives, is written back, and
// the written file loads into the same values and writes the same text again.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "content_folder.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/json_value.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_writer.h"
#include "scene_test_types.h"

namespace {

using scenetest::Everything;
using scenetest::Target;

// The values are picked to show a wrong type or order: 200 does not fit a signed byte, 4000000000
// exceeds a signed 32-bit integer but fits an unsigned one, and -9000000000000 needs 64 bits. The
// curve keys are listed out of time order. References such as /Level/Head and /Other name objects
// that come later in the text, so they can only be resolved once all objects exist.
constexpr std::string_view kEveryKind = R"({"objects": [
  {"name": "Level", "layer": 2,
   "transform": {"position": [1, 2, 3], "rotation": [10, 20, 30], "scale": [1, 1, 2]},
   "components": [{"type": "TestEverything", "fields": {
     "flag": true, "count": -42, "small": 200, "big": 4000000000, "wide": -9000000000000,
     "speed": 0.1, "precise": 0.123456789012, "label": "Zielscheibe \u2713", "mode": "Hunt", "plain": 1,
     "v2": [1, 2], "v3": [1.5, -2, 3], "v4": [1, 2, 3, 4], "cell": [3, -4], "turn": [0, 90, 0],
     "tint": "#ff800080",
     "curve": [{"time": 1, "value": 1, "inTangent": 0.5}, {"time": 0, "value": 0, "outTangent": 2}],
     "object": {"ref": "/Level/Head"},
     "place": {"ref": "/Level/Head", "component": "Transform"},
     "any": {"ref": "/Other", "component": "TestTarget"},
     "target": {"ref": "/Other"},
     "prefab": {"template": "Bullet"},
     "starScores": [10, 20, 30], "switches": [true, false, true], "names": ["a", "b"],
     "rings": [{"color": [1, 0, 0], "ring": 10, "marker": {"ref": "/Other"}}, {"ring": 5, "showRing": false}],
     "others": [{"ref": "/Other"}, null],
     "stars": [1, 2, 3], "single": {"ring": 7},
     "clip": {"clip": "Sound/Beep"}}}],
   "children": [{"name": "Head", "active": false}]},
  {"name": "Other",
   "components": [{"type": "TestTarget", "enabled": false, "fields": {"score": 5, "head": {"ref": "/Level/Head"}}}]}
]})";

class RoundTripTest : public ::testing::Test {
 protected:
  // The sound and the template must be on disk before any test loads kEveryKind, which names both;
  // the tests expect the clip and the prefab to be set.
  void SetUp() override {
    scenetest::registerTypes();
    eng::installSceneFileLoader();
    content.sound("Sound/Beep");
    content.templ("Bullet", R"({"components": [{"type": "TestTarget", "fields": {"score": 1}}]})");
  }

  // Every value of the file above, read from a loaded scene.
  static void expectEveryKind(const eng::Scene& scene) {
    // A failed ASSERT in here leaves only this helper, and the calling test carries on.
    eng::SceneObject* level = scene.find("/Level");
    eng::SceneObject* other = scene.find("/Other");
    ASSERT_TRUE(level && other);
    eng::SceneObject* head = level->find("Head");
    ASSERT_TRUE(head);
    EXPECT_FALSE(head->activeSelf());
    EXPECT_EQ(level->layer(), 2);
    EXPECT_EQ(head->layer(), 2);  // children take their parent's layer unless they say otherwise
    EXPECT_EQ(level->transform().localPosition(), glm::vec3(1, 2, 3));
    const glm::vec3 e = level->transform().localEulerAngles();
    EXPECT_NEAR(e.x, 10, 1e-3);
    EXPECT_NEAR(e.y, 20, 1e-3);
    EXPECT_NEAR(e.z, 30, 1e-3);
    EXPECT_EQ(level->transform().localScale(), glm::vec3(1, 1, 2));

    auto* all = level->getComponent<Everything>();
    ASSERT_TRUE(all);
    EXPECT_TRUE(all->flag);
    EXPECT_EQ(all->count, -42);
    EXPECT_EQ(all->small, 200);
    EXPECT_EQ(all->big, 4000000000u);
    EXPECT_EQ(all->wide, -9000000000000);
    EXPECT_EQ(all->speed, 0.1f);
    EXPECT_EQ(all->precise, 0.123456789012);
    EXPECT_EQ(all->label, "Zielscheibe \xE2\x9C\x93");
    EXPECT_EQ(all->mode, scenetest::Mode::Hunt);
    EXPECT_EQ(all->plain, scenetest::Plain::B);
    EXPECT_EQ(all->v2, glm::vec2(1, 2));
    EXPECT_EQ(all->v3, glm::vec3(1.5f, -2, 3));
    EXPECT_EQ(all->v4, glm::vec4(1, 2, 3, 4));
    EXPECT_EQ(all->cell, glm::ivec2(3, -4));
    // The field holds a quaternion, so the 90 degrees come back through a conversion and are
    // compared with a tolerance.
    EXPECT_NEAR(eng::eulerFromQuat(all->turn).y, 90, 1e-3);
    // The digits are read as red, green, blue, alpha: ff gives 1, 80 gives 128/255, 00 gives 0 and
    // the last 80 gives an alpha of 128/255.
    EXPECT_EQ(all->tint, eng::Color(1, 128 / 255.0f, 0, 128 / 255.0f));
    ASSERT_EQ(all->curve.keys().size(), 2u);  // sorted by time
    // The key at time 0 comes second in the file, so finding its outTangent of 2 at index 0 proves
    // the sorting.
    EXPECT_EQ(all->curve.keys()[0].outTangent, 2);
    EXPECT_EQ(all->curve.keys()[1].inTangent, 0.5f);
    EXPECT_EQ(all->object.get(), head);
    EXPECT_EQ(all->place.get(), &head->transform());
    EXPECT_EQ(all->any.get(), other->getComponent<Target>());
    EXPECT_EQ(all->target.get(), other->getComponent<Target>());
    ASSERT_TRUE(all->prefab);
    std::vector<std::string> ignored;
    // Compares addresses: the field must share the cache's template instead of holding a copy of
    // its own.
    EXPECT_EQ(all->prefab.get(), eng::TemplateCache::global().load("Bullet", ignored));
    EXPECT_EQ(all->starScores, (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(all->switches, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(all->names, (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(all->rings.size(), 2u);
    EXPECT_EQ(all->rings[0].color, eng::Color(1, 0, 0, 1));
    EXPECT_EQ(all->rings[0].ring, 10);
    EXPECT_EQ(all->rings[0].marker.get(), other);
    EXPECT_TRUE(all->rings[0].showRing);
    EXPECT_EQ(all->rings[1].ring, 5);
    EXPECT_FALSE(all->rings[1].showRing);
    EXPECT_EQ(all->rings[1].color, eng::Color::white());  // a record's missing fields keep their defaults
    // The null entry keeps its place in the list as an empty reference; dropping it would shift
    // the entries after it.
    ASSERT_EQ(all->others.size(), 2u);
    EXPECT_EQ(all->others[0].get(), other);
    EXPECT_FALSE(all->others[1]);
    EXPECT_EQ(all->stars, (std::array<int, 3>{1, 2, 3}));
    EXPECT_EQ(all->single.ring, 7);
    ASSERT_TRUE(all->clip);
    EXPECT_EQ(all->clip->path(), "Sound/Beep");

    auto* t = other->getComponent<Target>();
    EXPECT_FALSE(t->enabled());
    EXPECT_EQ(t->score, 5);
    EXPECT_EQ(t->head.get(), head);
  }

  eng::World world;
  scenetest::ContentFolder content;
};

// The written text is compared with a second writing, not with kEveryKind, whose layout and key
// order the writer need not keep. Equal texts show that writing has settled; the value checks on
// both scenes show that nothing was lost on the way.
TEST_F(RoundTripTest, EveryFieldKindLoadsWritesAndLoadsBackTheSame) {
  std::vector<std::string> problems;
  eng::Scene first("First");
  ASSERT_TRUE(eng::loadSceneText(kEveryKind, "scenes/First.scene.json", first, eng::TemplateCache::global(),
                                 problems))
      << (problems.empty() ? "" : problems.front());
  expectEveryKind(first);

  eng::LogCapture cap;
  const std::string written = eng::writeSceneJson(first);
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(cap.errors().empty()) << cap.errors().front();
  eng::Scene second("Second");
  ASSERT_TRUE(
      eng::loadSceneText(written, "scenes/Second.scene.json", second, eng::TemplateCache::global(), problems))
      << problems.front() << "\n"
      << written;
  expectEveryKind(second);
  EXPECT_EQ(eng::writeSceneJson(second), written);
}

TEST_F(RoundTripTest, FileSceneStartsThroughTheWorldWithFieldsInPlace) {
  content.scene("Every", kEveryKind);
  ASSERT_TRUE(world.loadSceneNow("Every"));
  EXPECT_EQ(world.activeScene().name(), "Every");
  expectEveryKind(world.activeScene());
  auto* all = world.find("/Level")->getComponent<Everything>();
  // The other tests fill a bare Scene; only a load through the world makes it the active scene,
  // where components come to life.
  EXPECT_TRUE(all->created());  // the lifecycle ran once the scene went live
}

TEST_F(RoundTripTest, AReferenceOutsideTheWrittenTreeIsWrittenAsNullWithALine) {
  eng::Scene scene("Out");
  auto& a = scene.createObject("A");
  auto& t = a.addComponent<Target>();
  // This object belongs to no scene, so no path in the written file could lead to it. Writing null
  // keeps the file loadable, and the error line tells what was dropped.
  auto outside = std::make_unique<eng::SceneObject>("Elsewhere");
  t.head = eng::Ref<eng::SceneObject>(outside.get());
  eng::LogCapture cap;
  const std::string text = eng::writeSceneJson(scene);
  EXPECT_NE(text.find("\"head\": null"), std::string::npos) << text;
  EXPECT_TRUE(cap.containsError("/Elsewhere, outside what is written"));
}

}  // namespace

// Floats are written as their shortest decimal without the library's floating-point to_chars
// (missing on the web build's toolchain): the digits must be those to_chars gives, and every
// float must read back as itself.
TEST(FloatTextTest, ShortestDecimalMatchesToCharsAndReadsBack) {
  // The edge cases include 2^24, past which a float cannot hold every whole number, the smallest
  // normal and subnormal values, and the largest float.
  std::vector<float> values = {0.1f, 0.2f, 1.5f, -2.75f, 3.14159265f, 1e-7f, 123456.789f, 16777216.f, 1e30f,
                               -1e-30f, std::numeric_limits<float>::min(), std::numeric_limits<float>::max(),
                               std::numeric_limits<float>::denorm_min(), 0.3f, 2.0f / 3.0f};
  // A spread of bit patterns over every exponent, the same every run.
  std::uint32_t bits = 0x12345678u;
  for (int i = 0; i < 4000; ++i) {
    // Unsigned arithmetic wraps by definition, so the fixed start value gives the same sequence on
    // every platform.
    bits = bits * 1664525u + 1013904223u;
    float f;
    // Copying the bytes reinterprets the bits without breaking the aliasing rules. Infinities and
    // NaN are dropped next, as JSON has no numbers for them.
    std::memcpy(&f, &bits, sizeof f);
    if (std::isfinite(f)) values.push_back(f);
  }
  for (float v : values) {
    char buf[32];
    // For a float, to_chars gives the shortest digits that identify that float. Reading them back
    // as a double keeps those digits: 0.1f becomes "0.1" and then the double 0.1, whereas
    // converting the float directly would print 0.10000000149011612.
    const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    // The limit of 1e15 below keeps the cast to a 64-bit integer in range, so whole values such as
    // 1e30f take the decimal branch.
    double shortest = 0;
    std::from_chars(buf, end, shortest);
    // Whole numbers are written as integers (1 rather than 1.0).
    const eng::Json expected = v == std::trunc(v) && std::fabs(v) < 1e15f ? eng::Json(static_cast<std::int64_t>(v))
                                                                          : eng::Json(shortest);
    eng::Json written;
    eng::JsonOut(written).floatNumber(v);
    // Compared as text, because 1 and 1.0 are equal as numbers but are written differently.
    ASSERT_EQ(written.dump(), expected.dump()) << std::string(buf, end);
    ASSERT_EQ(written.get<float>(), v) << std::string(buf, end);
  }
}
