// UI timings in one run; nothing here passes or fails.
//   bench_ui [PANELS]   PANELS: how many button panels the screen holds (default 40).
// A menu-sized screen (panels with an image, a caption and a button, plus a 60-cell grid)
// is stepped headless and its draw list collected every frame, as the renderer does:
//   idle      nothing changes: no canvas or graphic may be rebuilt;
//   one text  a score label changes every frame: one canvas list, one graphic;
//   all       a group fade changes every frame: every graphic is generated again.
// Each prints the median frame time (step + draw list) against the "all" case, the cost of
// rebuilding everything on the same machine, and the rebuild counts per frame.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/device/screen.h"
#include "engine/render/ui_draw_list.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_runtime.h"
#include "engine/ui/ui_stats.h"

namespace {

using Clock = std::chrono::steady_clock;

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

eng::RectTransform& rect(eng::SceneObject& o, glm::vec2 pos, glm::vec2 size) {
  auto& r = o.addComponent<eng::RectTransform>();
  r.anchors({0, 0}, {0, 0});
  r.pivot({0, 0});
  r.sizeDelta(size);
  r.anchoredPosition(pos);
  return r;
}

struct Screen {
  eng::Text* score = nullptr;
  eng::CanvasGroup* group = nullptr;
};

Screen build(eng::World& world, int panels) {
  Screen s;
  world.createObject("EventSystem").addComponent<eng::EventSystem>();
  eng::SceneObject& canvas = world.createObject("Canvas");
  canvas.addComponent<eng::RectTransform>();
  canvas.addComponent<eng::CanvasScaler>();
  canvas.addComponent<eng::Canvas>();
  s.group = &canvas.addComponent<eng::CanvasGroup>();
  for (int i = 0; i < panels; ++i) {
    eng::SceneObject& p = canvas.createChild("Panel" + std::to_string(i));
    rect(p, {static_cast<float>(i % 8) * 230.0f, static_cast<float>(i / 8) * 110.0f}, {220, 100});
    p.addComponent<eng::Image>().color({0.2f, 0.2f, 0.3f, 0.9f});
    p.addComponent<eng::Button>();
    eng::SceneObject& caption = p.createChild("Caption");
    rect(caption, {10, 10}, {200, 80});
    auto& t = caption.addComponent<eng::Text>();
    t.text("Level " + std::to_string(i + 1));
    t.fontSize(28);
    t.raycastTarget(false);
  }
  eng::SceneObject& grid = canvas.createChild("Grid");
  rect(grid, {1200, 400}, {700, 600});
  grid.addComponent<eng::GridLayoutGroup>().cellSize({60, 60});
  for (int i = 0; i < 60; ++i) {
    eng::SceneObject& cell = grid.createChild("Cell" + std::to_string(i));
    cell.addComponent<eng::RectTransform>();
    cell.addComponent<eng::Image>();
  }
  eng::SceneObject& score = canvas.createChild("Score");
  rect(score, {20, 1000}, {400, 60});
  s.score = &score.addComponent<eng::Text>();
  s.score->fontSize(36);
  return s;
}

struct Run {
  double medianMicros;
  double canvasRebuildsPerFrame;
  double graphicRebuildsPerFrame;
  double layoutRunsPerFrame;
};

Run measure(eng::World& world, int frames, const std::function<void(int)>& change) {
  std::vector<double> samples;
  const eng::UiStats before = eng::UiStats::get();
  eng::UiDrawList list;
  for (int f = 0; f < frames; ++f) {
    const auto start = Clock::now();
    if (change) change(f);
    world.step(1.0 / 60.0);
    list.clear();
    eng::collectUiDrawList(list);
    samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  const eng::UiStats& after = eng::UiStats::get();
  const double n = frames;
  return {median(samples), static_cast<double>(after.canvasRebuilds - before.canvasRebuilds) / n,
          static_cast<double>(after.graphicRebuilds - before.graphicRebuilds) / n,
          static_cast<double>(after.layoutRuns - before.layoutRuns) / n};
}

}  // namespace

int main(int argc, char** argv) {
  const int panels = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
  const int frames = 300;
  eng::Screen::setResolution(1920, 1080);

  eng::World world;
  Screen s = build(world, panels);
  // Warm up: first layout, glyphs into the atlas, every cache filled.
  measure(world, 10, {});
  eng::UiDrawList list;
  eng::collectUiDrawList(list);

  const Run idle = measure(world, frames, {});
  const Run oneText =
      measure(world, frames, [&](int f) { s.score->text("Score:" + std::to_string(f % 50) + "/300"); });
  const Run all = measure(world, frames, [&](int f) { s.group->alpha(f % 2 ? 1.0f : 0.99f); });

  std::printf("UI screen: %d panels + 60 grid cells, %zu quads, %d frames per case\n", panels,
              list.quads.size(), frames);
  auto row = [&](const char* name, const Run& r) {
    std::printf(
        "  %-26s  %8.1f us  (%.2fx all)  canvas rebuilds/frame %.2f, graphics/frame %.1f, "
        "layout runs/frame %.2f\n",
        name, r.medianMicros, all.medianMicros > 0 ? r.medianMicros / all.medianMicros : 0,
        r.canvasRebuildsPerFrame, r.graphicRebuildsPerFrame, r.layoutRunsPerFrame);
  };
  row("idle (nothing changes)", idle);
  row("one text changes", oneText);
  row("all fade (every graphic)", all);
  return 0;
}
