#include "engine/app/main_loop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include <memory>
#endif

namespace eng {

#ifdef __EMSCRIPTEN__
namespace {

struct HostLoop {
  std::function<bool()> frame;
  std::function<int()> finish;
};

void hostFrame(void* arg) {
  auto* loop = static_cast<HostLoop*>(arg);
  if (loop->frame()) return;
  emscripten_cancel_main_loop();
  const int status = loop->finish();
  delete loop;
  emscripten_force_exit(status);
}

}  // namespace

int runMainLoop(std::function<bool()> frame, std::function<int()> finish) {
  // Frame rate 0: the browser's animation frames, which also stop while the page is hidden.
  emscripten_set_main_loop_arg(hostFrame, new HostLoop{std::move(frame), std::move(finish)}, 0, 1);
  return 0;  // not reached: the call above unwinds to the browser
}

bool mainLoopPacedByHost() { return true; }

// The page's copy to IndexedDB (web/pre.js): it batches requests that come while one runs.
void hostFilesChanged() {
  EM_ASM({
    if (Module.farshotFilesChanged) Module.farshotFilesChanged();
  });
}

#else

int runMainLoop(std::function<bool()> frame, std::function<int()> finish) {
  while (frame()) {
  }
  return finish();
}

bool mainLoopPacedByHost() { return false; }

void hostFilesChanged() {}

#endif

}  // namespace eng
