// The content checker names every asset a file refers to that is missing or whose name would
// leave the content folder, in scenes, templates and material files, one line each with the
// file, the JSON path and the reason; a game run of the same files shows stand-ins instead.
#include <gtest/gtest.h>

#include <sstream>

#include "content_folder.h"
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

// A picture and a material one folder above resources/, where a `..` name would reach.
TEST(UnsafeAssetNames, YieldAbsentWithOneLineAndNeverReadOutsideTheResources) {
  scenetest::ContentFolder content;
  ASSERT_TRUE(
      eng::savePng(eng::TextureData(2, 2, eng::Color::white()), (content.dir() / "Secret.png").string()));
  content.write("Secret.material.json", R"({"shader": "Unlit"})");
  content.write("resources/.keep", "");
  eng::UiAssets::reset();
  eng::RenderAssets::reset();
  eng::LogCapture log;
  for (int again = 0; again < 2; ++again) {
    EXPECT_EQ(eng::UiAssets::sprite("../Secret"), nullptr);
    EXPECT_EQ(eng::UiAssets::material("../../Secret"), nullptr);
    EXPECT_EQ(eng::RenderAssets::texture("../Secret"), nullptr);
    EXPECT_EQ(eng::RenderAssets::material("../../Secret"), nullptr);
    EXPECT_EQ(eng::RenderAssets::texture((content.dir() / "Secret").string()), nullptr);
  }
  EXPECT_EQ(log.errors().size(), 5u) << "one line per name, however often it is asked for";
  // A renderer told such a name in code draws with its default material.
  eng::World world;
  auto& box = world.createObject("Box").addComponent<eng::MeshRenderer>();
  box.materialName("../../Secret");
  ASSERT_TRUE(box.material());
  EXPECT_EQ(box.sharedMaterial(), eng::RenderAssets::material("Default-Material"));
  for (const std::string& line : log.errors()) EXPECT_NE(line.find("refused"), std::string::npos) << line;
  eng::UiAssets::reset();
  eng::RenderAssets::reset();
}

}  // namespace
