/*
 * Gives the scene tests' types their names in the engine's type registry, so that JSON in those
 * tests can write "TestTarget" or "score" and reach the C++ member behind it. Each entry ties a
 * string to a member pointer. The strings are spelled out again in the tests' JSON, so renaming
 * one here means changing it there too.
 */
#include "scene_test_types.h"

#include "engine/scene/type_registry.h"

namespace scenetest {

void registerTypes() {
  static bool done = false;
  if (done) return;
  // The flag lives as long as the process, so the SetUp of each later test returns at once and no
  // type is registered twice.
  done = true;
  // Names map to the enum's values, not to positions: Hunt is third here but stands for 5.
  eng::registerEnum<Mode>({{"Levels", Mode::Levels}, {"Battle", Mode::Battle}, {"Hunt", Mode::Hunt}});
  eng::registerRecord<Ring>("TestRing")
      .field("color", &Ring::color)
      .field("ring", &Ring::ring)
      .field("showRing", &Ring::showRing)
      .field("marker", &Ring::marker);
  eng::registerComponent<Target>("TestTarget").field("score", &Target::score).field("head", &Target::head);
  eng::registerComponent<Everything>("TestEverything")
      .field("flag", &Everything::flag)
      .field("count", &Everything::count)
      .field("small", &Everything::small)
      .field("big", &Everything::big)
      .field("wide", &Everything::wide)
      .field("speed", &Everything::speed)
      .field("precise", &Everything::precise)
      .field("label", &Everything::label)
      .field("mode", &Everything::mode)
      .field("plain", &Everything::plain)
      .field("v2", &Everything::v2)
      .field("v3", &Everything::v3)
      .field("v4", &Everything::v4)
      .field("cell", &Everything::cell)
      .field("turn", &Everything::turn)
      .field("tint", &Everything::tint)
      .field("curve", &Everything::curve)
      .field("object", &Everything::object)
      .field("place", &Everything::place)
      .field("any", &Everything::any)
      .field("target", &Everything::target)
      .field("prefab", &Everything::prefab)
      .field("starScores", &Everything::starScores)
      .field("switches", &Everything::switches)
      .field("names", &Everything::names)
      .field("rings", &Everything::rings)
      .field("others", &Everything::others)
      .field("stars", &Everything::stars)
      .field("single", &Everything::single)
      .field("clip", &Everything::clip);
}

}  // namespace scenetest
