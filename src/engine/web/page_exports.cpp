// What the web page may call in the running game (the browser test drives it by real touches,
// so it asks where a widget is rather than tapping it through the engine).
#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>

#include "engine/app/state_out.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/device/screen.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

// Writes the --state-out snapshot of this moment to `path` in the page's file system; 1 when
// written.
extern "C" EMSCRIPTEN_KEEPALIVE int engine_write_state(const char* path) {
  return eng::StateOut::write(path) ? 1 : 0;
}

// The centre of the visible part of the UI object at `path` as fractions of the screen from its
// top-left corner, "x y"; empty when the object is missing, inactive or not on screen.
extern "C" EMSCRIPTEN_KEEPALIVE const char* engine_object_point(const char* path) {
  static std::string answer;
  answer.clear();
  eng::World* world = eng::World::currentOrNull();
  eng::SceneObject* object = world ? world->find(path) : nullptr;
  if (!object || !object->activeInHierarchy() || !object->getComponent<eng::RectTransform>()) return "";
  const eng::UiRect seen = eng::visiblePixelRect(*object);
  const float w = static_cast<float>(eng::Screen::width()), h = static_cast<float>(eng::Screen::height());
  if (seen.width <= 0 || seen.height <= 0 || w <= 0 || h <= 0) return "";
  const auto c = seen.center();
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.5f %.5f", c.x / w, 1.0f - c.y / h);
  answer = buf;
  return answer.c_str();
}
