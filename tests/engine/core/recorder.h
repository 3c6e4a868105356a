/*
 * Lets lifecycle tests compare hook order as plain text: each hook appends "tag.hook" to one list
 * shared by all recorders. Tests register the type first, clear the list, then act and compare.
 */
#pragma once
// A component that writes every hook it receives into a shared journal, for lifecycle tests.
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/scene/type_registry.h"

namespace test {

inline std::vector<std::string>& journal() {
  static std::vector<std::string> j;
  return j;
}

class Recorder : public eng::Component {
 public:
  std::string tag = "r";
  eng::Ref<eng::SceneObject> target;  // a reference remapped by copies
  // The tag is read when the hook runs, so hooks fired before a test sets it are logged with "r".
  void note(const char* hook) { journal().push_back(tag + "." + hook); }
  void onCreate() override { note("create"); }
  void onEnable() override { note("enable"); }
  void onStart() override { note("start"); }
  void update() override {
    note("update");
    // Runs after the note, so whatever the callback causes is logged behind this update.
    if (onUpdate) onUpdate(*this);
  }
  void lateUpdate() override { note("late"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
  void onApplicationQuit() override { note("quit"); }
  void onChildrenChanged() override { note("children"); }
  std::function<void(Recorder&)> onUpdate;
};

// Fixtures call this before each test, so the flag keeps the type from being registered twice.
// Registering the two fields is what lets tests check them in copies; onUpdate is not registered.
inline void registerRecorder() {
  static bool done = false;
  if (done) return;
  done = true;
  eng::registerComponent<Recorder>("TestRecorder").field("tag", &Recorder::tag).field("target", &Recorder::target);
}

}  // namespace test
