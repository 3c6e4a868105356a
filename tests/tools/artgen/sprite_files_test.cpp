// Every picture the shipped game names is on disk after the build, loads through the engine's
// image loader and shows something: a sprite named in a scene or template file, a sprite name
// written in the game's code, and every picture artgen drew. A typo in a content file, a picture
// dropped from artgen's table or a generator that draws nothing shows up here as a blank square
// would on screen.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/render/image_io.h"

namespace {

namespace fs = std::filesystem;

fs::path contentDir() {
  const char* env = std::getenv("FARSHOT_CONTENT");
  return env ? fs::path(env) : fs::path(FARSHOT_SOURCE_DIR) / "content";
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// {"sprite": "NAME"} anywhere in a file's JSON: the file form of every sprite field; and
// {"texture": "Textures/UI/NAME"}, a generated picture used as a material's texture (other
// texture names may be registered in code and have no file).
void collectSprites(const nlohmann::json& node, const std::string& where, std::map<std::string, std::string>& out) {
  if (node.is_object()) {
    if (node.size() == 1 && node.contains("sprite") && node["sprite"].is_string())
      out.emplace(node["sprite"].get<std::string>(), where);
    if (node.size() == 1 && node.contains("texture") && node["texture"].is_string() &&
        node["texture"].get<std::string>().rfind("Textures/UI/", 0) == 0)
      out.emplace(node["texture"].get<std::string>(), where);
    for (const auto& [key, value] : node.items()) collectSprites(value, where, out);
  } else if (node.is_array()) {
    for (const auto& value : node) collectSprites(value, where, out);
  }
}

// What is wrong with the picture a sprite name resolves to, or "" when it is sound.
std::string pictureProblem(const std::string& name) {
  const fs::path file = contentDir() / "resources" / (name + ".png");
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return file.string() + " does not exist";
  const auto image = eng::loadImage(file.string());
  if (!image || image->empty()) return file.string() + " does not load as an image";
  for (const eng::Rgba8& px : image->pixels())
    if (px.a > 0) return "";
  return file.string() + " is fully transparent";
}

TEST(ShippedSprites, EverySpriteNamedInContentIsAPictureWithSomethingOnIt) {
  std::map<std::string, std::string> names;  // sprite name -> first file naming it
  for (const char* sub : {"scenes", "templates"}) {
    for (const auto& entry : fs::recursive_directory_iterator(contentDir() / sub)) {
      if (entry.path().extension() != ".json") continue;
      const std::string where = fs::relative(entry.path(), contentDir()).generic_string();
      const auto json = nlohmann::json::parse(readFile(entry.path()), nullptr, false);
      ASSERT_FALSE(json.is_discarded()) << where << " is not JSON";
      collectSprites(json, where, names);
    }
  }
  // The shipped menu names its tab icons; an empty list would mean the walk found nothing.
  ASSERT_TRUE(names.count("Textures/UI/TabLevels")) << "the menu's tab icon is not named in content any more";
  for (const auto& [name, where] : names) {
    const std::string problem = pictureProblem(name);
    EXPECT_EQ(problem, "") << "sprite \"" << name << "\" named in " << where;
  }
}

TEST(ShippedSprites, EverySpriteNameInTheGameCodeIsAPicture) {
  const std::regex literal("\"(Textures/UI/[A-Za-z0-9_/]+)\"");
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(FARSHOT_SOURCE_DIR) / "src")) {
    const auto ext = entry.path().extension();
    if (ext != ".cpp" && ext != ".h") continue;
    const std::string text = readFile(entry.path());
    for (auto it = std::sregex_iterator(text.begin(), text.end(), literal); it != std::sregex_iterator(); ++it)
      names.insert((*it)[1].str());
  }
  for (const auto& name : names) EXPECT_EQ(pictureProblem(name), "") << "sprite \"" << name << "\" named in src/";
}

TEST(ShippedSprites, EveryGeneratedPictureShowsSomething) {
  const std::string table = readFile(fs::path(FARSHOT_SOURCE_DIR) / "tools" / "artgen" / "icons.h");
  const std::regex row("Picture\\{\"(Textures/[A-Za-z0-9_/]+)\", *([A-Za-z0-9]+), *([A-Za-z0-9]+)");
  int rows = 0;
  for (auto it = std::sregex_iterator(table.begin(), table.end(), row); it != std::sregex_iterator(); ++it) {
    ++rows;
    EXPECT_EQ(pictureProblem((*it)[1].str()), "") << "artgen's picture " << (*it)[1].str();
  }
  EXPECT_GT(rows, 0) << "no picture rows read from tools/artgen/icons.h";
}

// The HUD cuts digits out of the atlas by tenths: each tenth must hold ink of its own, so a
// digit drawn off its cell (or a missing one) would show as a wrong or blank number.
TEST(ShippedSprites, DigitAtlasHasInkInEachOfItsTenCells) {
  const auto image = eng::loadImage((contentDir() / "resources" / "Textures/UI/Digits.png").string());
  ASSERT_TRUE(image);
  ASSERT_EQ(image->width(), 640);
  ASSERT_EQ(image->height(), 64);
  const int cell = image->width() / 10;
  for (int d = 0; d < 10; ++d) {
    int ink = 0, edge = 0;
    for (int y = 0; y < image->height(); ++y)
      for (int x = d * cell; x < (d + 1) * cell; ++x) {
        const eng::Rgba8 px = image->pixels()[static_cast<size_t>(y * image->width() + x)];
        if (px.a > 128) ++ink;
        if (px.a > 0 && (x == d * cell || x == (d + 1) * cell - 1)) ++edge;
      }
    EXPECT_GT(ink, 100) << "digit " << d << " has no ink in its cell";
    EXPECT_EQ(edge, 0) << "digit " << d << " touches its cell's border and would bleed into its neighbour";
  }
}

}  // namespace
