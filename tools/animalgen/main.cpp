// animalgen OUTDIR: writes the hunted animals' templates, OUTDIR/templates/Animals/<Kind>.json
// (the build points it at content/), from the species table: body, organ zones on the joints,
// clips, animator, agent and sounds. Same inputs, same bytes: nothing random, no clock.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "build.h"

namespace animalgen {
namespace {

Json root(const Species& s) {
  Json o = object(std::string(s.name));
  const bool flying = s.plan == Plan::Bird;
  auto& c = o["components"];
  c.push_back({{"type", "ShootingCharacters"}, {"fields", {{"charactersType", flying ? "Flying" : "Terrestrial"}}}});
  if (!flying) {
    const float radius = std::max(0.25f, s.bodyRadius * s.bodyWidth * 1.6f);
    c.push_back({{"type", "NavMeshAgent"},
                 {"fields",
                  {{"speed", 1},
                   {"radius", std::round(radius * 100) / 100},
                   {"height", std::round((s.legLength + 2 * s.bodyRadius) * 100) / 100},
                   {"stoppingDistance", 0.2},
                   {"angularSpeed", 240},
                   {"acceleration", 8}}}});
  } else {
    c.push_back({{"type", "FlyingCharacters"}, {"fields", Json::object()}});
  }
  c.push_back(animator(s));
  c.push_back({{"type", "VelociraptorController"}, {"fields", Json::object()}});
  if (!flying) c.push_back({{"type", "AlertLook"}, {"fields", {{"turnRate", 90}}}});
  auto sound = [](const char* event, std::string_view clip, float hearing) {
    return Json{{"event", event}, {"audio", {{"audioClip", {{"clip", std::string(clip)}}}}}, {"hearingDistance", hearing}};
  };
  Json sounds = Json::array({sound("Step", "Sound/Step", 40), sound("Land", "Sound/BodyFall", 250),
                             sound("Call", s.call, 1000)});
  if (flying) sounds.push_back(sound("Flap", "Sound/BirdWings", 120));
  c.push_back({{"type", "AnimalSounds"}, {"fields", {{"sounds", sounds}}}});
  o["children"].push_back(body(s));
  return o;
}

}  // namespace
}  // namespace animalgen

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: animalgen OUTDIR   (writes OUTDIR/templates/Animals/*.json)\n");
    return 2;
  }
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(argv[1]) / "templates" / "Animals";
  std::error_code ec;
  fs::create_directories(dir, ec);
  int failures = 0;
  for (const animalgen::Species& s : animalgen::kSpecies) {
    const fs::path file = dir / (std::string(s.name) + ".json");
    const fs::path temp = dir / (std::string(s.name) + ".json.tmp");
    {
      std::ofstream out(temp, std::ios::binary | std::ios::trunc);
      out << animalgen::root(s).dump() << "\n";
      if (!out) {
        std::fprintf(stderr, "animalgen: cannot write %s\n", temp.string().c_str());
        ++failures;
        continue;
      }
    }
    fs::rename(temp, file, ec);
    if (ec) {
      std::fprintf(stderr, "animalgen: cannot write %s: %s\n", file.string().c_str(), ec.message().c_str());
      ++failures;
    } else {
      std::printf("animalgen: Animals/%s\n", std::string(s.name).c_str());
    }
  }
  return failures == 0 ? 0 : 1;
}
