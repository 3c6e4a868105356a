// animalgen OUTDIR: writes the hunted animals from the species table (the build points it at
// content/): each kind's body as one skinned model with its clips,
// OUTDIR/resources/Models/Animals/<Kind>.glb, and its template, OUTDIR/templates/Animals/<Kind>.json:
// the model, the organ zones on its joints, the animator (the clips' loops and events), agent
// and sounds. Same inputs, same bytes: nothing random, no clock.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "build.h"
#include "skin.h"

namespace animalgen {
namespace {

std::string modelName(const Species& s) { return "Models/Animals/" + std::string(s.name); }

// The template's animator: the model holds the clips' keys, the template what a file of joint
// keys cannot say (which clips loop, their events).
Json templateAnimator(Json animator, const Species& s) {
  for (Json& clip : animator["fields"]["clips"]) {
    clip.erase("channels");
    clip.erase("length");
  }
  animator["fields"]["model"] = {{"model", modelName(s)}};
  return animator;
}

Json root(const Species& s, const Json& model, const Json& animation) {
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
  c.push_back({{"type", "Model"}, {"fields", {{"model", {{"model", modelName(s)}}}}}});
  c.push_back(templateAnimator(animation, s));
  c.push_back({{"type", "VelociraptorController"}, {"fields", Json::object()}});
  if (!flying) c.push_back({{"type", "AlertLook"}, {"fields", {{"turnRate", 90}}}});
  auto sound = [](const char* event, std::string_view clip, float hearing) {
    return Json{{"event", event}, {"audio", {{"audioClip", {{"clip", std::string(clip)}}}}}, {"hearingDistance", hearing}};
  };
  Json sounds = Json::array({sound("Step", "Sound/Step", 40), sound("Land", "Sound/BodyFall", 250),
                             sound("Call", s.call, 1000)});
  if (flying) sounds.push_back(sound("Flap", "Sound/BirdWings", 120));
  c.push_back({{"type", "AnimalSounds"}, {"fields", {{"sounds", sounds}}}});
  o["children"].push_back(skeletonOfZones(model));
  return o;
}

}  // namespace
}  // namespace animalgen

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: animalgen OUTDIR   (writes OUTDIR/templates/Animals/*.json, OUTDIR/resources/Models/Animals/*.glb)\n");
    return 2;
  }
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(argv[1]) / "templates" / "Animals";
  const fs::path models = fs::path(argv[1]) / "resources" / "Models" / "Animals";
  std::error_code ec;
  fs::create_directories(dir, ec);
  int failures = 0;
  for (const animalgen::Species& s : animalgen::kSpecies) {
    const std::string kind(s.name);
    const animalgen::Json model = animalgen::body(s);
    const animalgen::Json animation = animalgen::animator(s);
    if (!animalgen::writeAnimalGlb(animalgen::skinBody(model, s), animation["fields"]["clips"], kind,
                                   (models / (kind + ".glb")).string())) {
      ++failures;
      continue;
    }
    const fs::path file = dir / (kind + ".json");
    const fs::path temp = dir / (kind + ".json.tmp");
    {
      std::ofstream out(temp, std::ios::binary | std::ios::trunc);
      out << animalgen::root(s, model, animation).dump() << "\n";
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
      std::printf("animalgen: Animals/%s\n", kind.c_str());
    }
  }
  return failures == 0 ? 0 : 1;
}
