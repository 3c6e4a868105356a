// artgen OUTDIR: draws every picture of the table in icons.h into OUTDIR/<name>.png (the build
// points it at content/resources). Same inputs, same bytes: nothing random, no clock.
#include <cstdio>
#include <string>

#include "icons.h"
#include "text.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: artgen OUTDIR   (writes OUTDIR/Textures/UI/*.png)\n");
    return 2;
  }
  if (!artgen::openFont()) return 1;
  const std::string root = argv[1];
  int failures = 0;
  for (const auto& picture : artgen::kPictures) {
    artgen::Canvas canvas(picture.width, picture.height);
    picture.draw(canvas);
    if (!artgen::savePng(canvas, root + "/" + picture.path + ".png")) ++failures;
    else std::printf("artgen: %-28s %4dx%d\n", picture.path, picture.width, picture.height);
  }
  artgen::closeFont();
  return failures == 0 ? 0 : 1;
}
