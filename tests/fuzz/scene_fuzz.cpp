// libFuzzer target over the scene-file loader and the registry's field readers (scripts/fuzz
// builds and runs it). The first byte picks what the rest is: a scene file, or a template file
// that a scene then instantiates. Whatever the bytes, loading must not crash, leak or trip a
// sanitizer, and a scene that loads must load again from what the writer makes of it.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_test_types.h"
#include "engine/scene/scene_writer.h"
#include "engine/scene/template_cache.h"
#include "engine/scene/type_registry.h"

namespace {

namespace fs = std::filesystem;

struct Setup {
  fs::path dir;
  eng::World* world = nullptr;
  eng::TemplateCache* templates = nullptr;
};

void writeFile(const fs::path& path, std::string_view text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A short silent WAV, so {"clip": "Sound/Beep"} has something to load.
std::string beep() {
  std::string b = "RIFF";
  auto put = [&](std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<char>(v >> (8 * i)));
  };
  put(36 + 200, 4);
  b += "WAVEfmt ";
  put(16, 4), put(1, 2), put(1, 2), put(8000, 4), put(16000, 4), put(2, 2), put(16, 2);
  b += "data";
  put(200, 4);
  b.append(200, '\0');
  return b;
}

Setup& setup() {
  static Setup s = [] {
    Setup out;
    scenetest::registerTypes();
    eng::log::setSink([](eng::LogLevel, std::string_view) {});  // bad input is expected here
    out.dir = fs::temp_directory_path() / ("farshot_scene_fuzz_" + std::to_string(::getpid()));
    fs::remove_all(out.dir);
    writeFile(
        out.dir / "templates/Enemy.json",
        R"({"components": [{"type": "TestTarget", "fields": {"score": 1, "head": {"ref": "/Enemy/Head"}}}],
                  "children": [{"name": "Head", "components": [{"type": "TestEverything"}]}]})");
    writeFile(out.dir / "templates/Loop.json", R"({"instance": "Loop"})");
    writeFile(out.dir / "resources/Sound/Beep.wav", beep());
    eng::setContentRoot(out.dir);
    out.world = new eng::World();  // lives for the whole run, like the game's
    out.templates = new eng::TemplateCache(out.dir);
    return out;
  }();
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Setup& s = setup();
  static unsigned runs = 0;
  if (++runs % 256 == 0) s.world->step(0.0);  // compacts the world's list of destroyed components
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::vector<std::string> problems;
  eng::Scene scene("Fuzz");
  if (data[0] & 1) {
    s.templates->clear();
    writeFile(s.dir / "templates/Fuzz.json", text);
    eng::loadSceneText(R"({"objects": [{"instance": "Fuzz"}, {"instance": "Fuzz", "name": "Second"}]})",
                       "scenes/Fuzz.scene.json", scene, *s.templates, problems);
  } else {
    eng::loadSceneText(text, "scenes/Fuzz.scene.json", scene, *s.templates, problems);
  }
  if (problems.empty() && !scene.roots().empty()) {
    const std::string written = eng::writeSceneJson(scene, *s.templates);
    eng::Scene again("Again");
    std::vector<std::string> second;
    if (!eng::loadSceneText(written, "scenes/Again.scene.json", again, *s.templates, second)) {
      std::fprintf(stderr, "a loaded scene did not load back from its written form:\n%s\n%s\n",
                   second.empty() ? "" : second.front().c_str(), written.c_str());
      std::abort();
    }
  }
  return 0;
}
