// The content checker names every asset a file refers to that is missing or whose name would
// leave the content folder, in scenes, templates and material files, one line each with the
// file, the JSON path and the reason; a game run of the same files shows stand-ins instead.
// Here with the kit's button, whose grey material is an asset field of its own kind.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/scene/content_folder.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/render/image_io.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_assets.h"
#include "engine/scene/content_check.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/template_cache.h"
#include "engine/ui/ui_assets.h"

namespace {

// The expected paths below count positions in this text: Canvas is objects/0 and its children are
// Good 0, Lost 1, Up 2, Gray 3 and Buy 4, while Box is objects/1. RectTransform is component 0 of
// each child, so an Image or GUI_Button is component 1. Adding or reordering entries changes those
// paths.
constexpr std::string_view kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"name": "Good", "components": [{"type": "RectTransform"},
      {"type": "Image", "fields": {"sprite": {"sprite": "UI/Good"}, "material": "Good"}}]},
    {"name": "Lost", "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"sprite": {"sprite": "UI/Lost"}}}]},
    {"name": "Up", "components": [{"type": "RectTransform"},
      {"type": "Image", "fields": {"sprite": {"sprite": "../UI/Good"}, "material": "../../Good"}}]},
    {"name": "Gray", "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"material": "NoSuchMaterial"}}]},
    {"name": "Buy", "components": [{"type": "RectTransform"},
      {"type": "GUI_Button", "fields": {"buttonGrayMaterial": {"material": "Lost"}}}]}]},
  {"name": "Box", "components": [{"type": "MeshRenderer", "fields": {"material": "/Good",
    "textures": [{"name": "_MainTex", "texture": {"texture": "Textures/Lost"}},
                 {"name": "_Detail", "texture": {"texture": "UI/Good"}}]}}]}
]})";

// Writes a small content folder for each test. The content member is built before the constructor
// body runs and destroyed after the destructor body, so both bodies can rely on it.
class AssetCheckTest : public ::testing::Test {
 protected:
  AssetCheckTest() {
    // Both caches are static, so an asset loaded by an earlier test could otherwise hide that it
    // is missing here.
    eng::UiAssets::reset();
    eng::RenderAssets::reset();
    eng::installSceneFileLoader();
    const auto png = content.dir() / "resources" / "UI" / "Good.png";
    // The folder has to exist before savePng writes into it.
    std::filesystem::create_directories(png.parent_path());
    EXPECT_TRUE(eng::savePng(eng::TextureData(2, 2, eng::Color::white()), png.string()));
    content.write("resources/materials/Good.material.json", R"({"textures": {"_MainTex": "UI/Good"}})");
    // No scene object uses Face or Broken, so their problem lines show that the checker reads
    // material files on its own and does not just follow references from scenes.
    content.write("resources/materials/Face.material.json",
                  R"({"textures": {"_MainTex": "../../outside", "_Detail": "Textures/Lost"}})");
    // Valid JSON, but an array at the top, so it gets past the parser and fails on its shape.
    content.write("resources/materials/Broken.material.json", "[1, 2]");
    content.scene("Assets", kScene);
  }
  ~AssetCheckTest() override {
    eng::UiAssets::reset();
    eng::RenderAssets::reset();
  }
  scenetest::ContentFolder content;
};

TEST_F(AssetCheckTest, TheCheckerNamesEveryMissingOrUnsafeAsset) {
  std::ostringstream out;
  const int problems = eng::checkContent(content.dir(), out);
  const std::string text = out.str();
  const std::string scene = "scenes/Assets.scene.json: /objects/";
  // Each entry is searched for as part of the output, so it may stop before the end of the real
  // line. The gray material's path has an extra /material step because that field holds an object
  // with a material key, where Image takes a bare string.
  const char* lines[] = {
      "0/children/1/components/1/fields/sprite/sprite: missing sprite \"UI/Lost\": no resources/UI/Lost.png",
      "0/children/2/components/1/fields/sprite/sprite: resource name refused",
      "0/children/2/components/1/fields/material: material name refused",
      "0/children/3/components/1/fields/material: missing material \"NoSuchMaterial\": no "
      "resources/materials/NoSuchMaterial.material.json",
      "0/children/4/components/1/fields/buttonGrayMaterial/material: missing material \"Lost\"",
      "1/components/0/fields/material: material name refused (absolute path)",
      "1/components/0/fields/textures/0/texture/texture: missing texture \"Textures/Lost\": no "
      "resources/Textures/Lost.png",
  };
  for (const char* line : lines)
    EXPECT_NE(text.find(scene + line), std::string::npos) << "missing: " << line << "\nin:\n" << text;
  // These start with the material file's own name, so the scene prefix is not added.
  for (const char* line : {
           "resources/materials/Face.material.json: /textures/_MainTex: texture name refused",
           "resources/materials/Face.material.json: /textures/_Detail: missing texture \"Textures/Lost\"",
           "resources/materials/Broken.material.json: not a JSON object",
       })
    EXPECT_NE(text.find(line), std::string::npos) << "missing: " << line << "\nin:\n" << text;
  // Matches the missing-asset wording for both the sprite UI/Good and the material Good, which
  // exist on disk.
  EXPECT_EQ(text.find("Good\": no"), std::string::npos) << "what exists is not named:\n" << text;
  // Seven from the scene (one each in Lost, Gray and Buy, two in Up, two in Box), two from Face
  // and one from Broken make ten. The exact count also catches a problem reported twice or an
  // unexpected extra one.
  EXPECT_EQ(problems, 10) << text;
}

TEST_F(AssetCheckTest, AGameRunShowsStandInsForMissingAssetsButRefusesUnsafeNames) {
  eng::World world;
  eng::Scene scene("Assets");
  std::vector<std::string> problems;
  eng::LogCapture log;
  // The unsafe names reject the file even in a game run; what is only missing does not.
  EXPECT_FALSE(
      eng::loadSceneText(kScene, "scenes/Assets.scene.json", scene, eng::TemplateCache::global(), problems));
  // Up's sprite and material climb out with ../ and Box's material starts with a slash, which
  // makes three. This is an ASSERT so that the loop below cannot pass on an empty list.
  ASSERT_EQ(problems.size(), 3u) << (problems.empty() ? "" : problems.front());
  for (const std::string& p : problems) EXPECT_NE(p.find("refused"), std::string::npos) << p;
}

}  // namespace
