// appicon OUTDIR SIZE...: draws the game's icon into OUTDIR/Icon<SIZE>.png for each size. One
// drawing in design units serves every size; same inputs, same bytes.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "raster.h"

namespace {

using namespace artgen;

// A scope's view of a ring target on a dusk sky: reads as "aim far" at 48 px.
void drawIcon(Canvas& c) {
  const Vec2 mid{50, 50};
  c.fill(roundRect(mid, {46, 46}, 18), hex("#1d2430"));
  c.fill(intersect(roundRect(mid, {46, 46}, 18), rect(0, 58, 100, 100)), hex("#2f3b2a"));
  // The target, seen through the lens.
  const Shape lens = circle(mid, 34);
  c.fill(lens, hex("#dfe6ee"));
  c.fill(intersect(lens, rect(0, 62, 100, 100)), hex("#9fb08a"));
  c.fill(circle({50, 50}, 20), hex("#ffffff"));
  c.fill(circle({50, 50}, 15), hex("#1d2430"));
  c.fill(circle({50, 50}, 10), hex("#3a7bd5"));
  c.fill(circle({50, 50}, 5.5f), hex("#e8412c"));
  c.fill(circle({50, 50}, 2), hex("#ffd47e"));
  // Crosshair with a gap at the centre, and the scope's thick rim.
  const Color hair = hex("#101418");
  c.fill(segment({16, 50}, {40, 50}, 2.2f), hair);
  c.fill(segment({60, 50}, {84, 50}, 2.2f), hair);
  c.fill(segment({50, 16}, {50, 40}, 2.2f), hair);
  c.fill(segment({50, 60}, {50, 84}, 2.2f), hair);
  c.fill(ring(mid, 35.5f, 5), hex("#f5a623"));
  c.fill(ring(mid, 38.5f, 1.5f), hex("#b8730a"));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: appicon OUTDIR SIZE...   (writes OUTDIR/Icon<SIZE>.png)\n");
    return 2;
  }
  int failures = 0;
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 16 || size > 1024) {
      std::fprintf(stderr, "appicon: size '%s' is not 16..1024\n", argv[i]);
      ++failures;
      continue;
    }
    Canvas canvas(size, size);
    drawIcon(canvas);
    const std::string path = std::string(argv[1]) + "/Icon" + std::to_string(size) + ".png";
    if (!savePng(canvas, path)) ++failures;
  }
  return failures == 0 ? 0 : 1;
}
