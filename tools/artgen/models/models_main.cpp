// artgen_models OUTDIR [PATH...]: writes every model of model_list.cpp (or the ones named)
// into OUTDIR/<path>.glb. Same inputs, same bytes: no clock, no unseeded random.
// artgen_models --preview DIR [PATH...]: draws them into DIR/<path>.png instead, to look at.
#include <cstdio>
#include <string>

#include "models/gltf_writer.h"
#include "models/model_list.h"
#include "models/preview.h"
#include "models/terrain.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: artgen_models OUTDIR [Models/NAME...]   (writes OUTDIR/Models/**/*.glb)\n");
    return 2;
  }
  const bool preview = std::string(argv[1]) == "--preview";
  if (preview) {
    ++argv;
    --argc;
    if (argc < 2) return 2;
  }
  const std::string root = argv[1];
  int failures = 0;
  for (const auto& entry : artgen::models::modelList()) {
    if (argc > 2) {
      bool asked = false;
      for (int i = 2; i < argc; ++i) asked = asked || entry.path == std::string(argv[i]);
      if (!asked) continue;
    }
    const artgen::models::Model model = entry.make();
    const std::string path = entry.path;
    const std::string name = path.substr(path.rfind('/') + 1);
    const bool ok = preview ? artgen::models::writePreview(model, root + "/" + path + ".png")
                            : artgen::models::writeGlb(model, name, root + "/" + path + ".glb");
    if (!ok) ++failures;
    else std::printf("artgen: %-36s %7zu triangles\n", entry.path, model.triangleCount());
  }
  if (preview) {
    // Each place as the shooter sees it from the bench, ground, mountains and growth together.
    for (const char* place : {"Range", "Meadow", "Canyon"}) {
      artgen::models::Model view;
      const auto& g = artgen::models::ground(place);
      view.merge(artgen::models::terrain(g), {});
      view.merge(artgen::models::mountainRing(g), {});
      view.merge(artgen::models::scatter(g), {});
      artgen::models::writeEyePreview(view, root + "/Views/" + place + ".png", {0, 1.5f, 0}, {0, -0.02f, 1}, 65, 960,
                                      540);
      artgen::models::writeEyePreview(view, root + "/Views/" + place + "Back.png", {0, 1.5f, 0}, {0.7f, -0.02f, -0.7f},
                                      65, 960, 540);
    }
  }
  return failures == 0 ? 0 : 1;
}
