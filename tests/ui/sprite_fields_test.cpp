// Every sprite the game's records and screens hold loads from scene files as {"sprite": NAME}
// or null, in a component field, inside a record, as a list, and through templates (instances
// with overrides and copies made by code), and writes back the same.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/render/image_io.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/content_folder.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_writer.h"
#include "engine/scene/template_cache.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/ui_assets.h"
#include "levels/battle_stage_manager.h"
#include "levels/store_item_manager.h"
#include "shooter/shooting_gun.h"
#include "ui/menus/ui_hunt_level_ui.h"
#include "ui/hud/ui_level_complete_ui.h"

namespace {

// "Plain" uses this as it stands, while "Other" and "None" override the icon alone. The price
// beside it is checked on "Plain", which shows that the sprite does not disturb the field after
// it.
constexpr std::string_view kGunTemplate = R"({
  "components": [{"type": "ShootingGun", "fields": {"icon": {"sprite": "UI/Gun"}, "price": 500}}]})";

// Each object holds another shape of sprite field: an override with a name or with null, a record
// inside a list inside a record, and a bare list with null in the middle, where dropping the null
// would shift the last entry. "Hunt" leaves star1Icon out, so an absent field is checked beside a
// null one.
constexpr std::string_view kScene = R"({"objects": [
  {"instance": "Gun", "name": "Plain"},
  {"instance": "Gun", "name": "Other",
   "overrides": [{"component": "ShootingGun", "fields": {"icon": {"sprite": "UI/Star"}}}]},
  {"instance": "Gun", "name": "None",
   "overrides": [{"component": "ShootingGun", "fields": {"icon": null}}]},
  {"name": "Stages", "components": [{"type": "BattleStageManager", "fields": {"m_battleStages": [
     {"m_stages": [{"m_icon": {"sprite": "UI/Star"}}, {"m_icon": null}]}]}}]},
  {"name": "Store", "components": [{"type": "StoreItemManager", "fields": {"m_gameBoosterDatas":
     {"m_itemDatas": [{"m_icon": {"sprite": "UI/Gun"}, "m_price": 100}]}}}]},
  {"name": "Complete", "components": [{"type": "UI_LevelCompleteUI", "fields": {
     "starLevelIcon": [{"sprite": "UI/Star"}, null, {"sprite": "UI/Gun"}]}}]},
  {"name": "Hunt", "components": [{"type": "UI_Hunt_LevelUI", "fields": {
     "star3Icon": {"sprite": "UI/Star"}, "star2Icon": null}}]}
]})";

class SpriteFieldsTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so content.dir() is ready when the pictures are
  // written. The sprite state is shared by the whole process, so it is reset here and again in the
  // destructor, which keeps one test's sprites from reaching the next.
  SpriteFieldsTest() {
    eng::UiAssets::reset();
    eng::installSceneFileLoader();
    png("UI/Gun", eng::Color(1, 0, 0, 1));
    png("UI/Star", eng::Color(1, 1, 0, 1));
    content.templ("Gun", kGunTemplate);
  }
  ~SpriteFieldsTest() override { eng::UiAssets::reset(); }

  // The name contains a slash, so the folder under resources has to be made before the file. This
  // is a void helper because ASSERT_TRUE returns from the function it stands in and cannot be used
  // in a constructor; after a failure here the constructor carries on.
  void png(const std::string& name, eng::Color color) {
    const auto path = content.dir() / "resources" / (name + ".png");
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(eng::savePng(eng::TextureData(4, 4, color), path.string()));
  }
  // Gives null a text of its own, so a failed comparison prints both sides and a null pointer is
  // not dereferenced.
  static std::string nameOf(const eng::SpritePtr& s) { return s ? s->name() : "null"; }

  // Clears the list first, so firstProblem() tells of the latest load even when one test loads
  // several texts.
  bool load(std::string_view text, eng::Scene& scene) {
    problems.clear();
    return eng::loadSceneText(text, "scenes/Sprites.scene.json", scene, eng::TemplateCache::global(),
                              problems);
  }
  std::string firstProblem() const { return problems.empty() ? "" : problems.front(); }

  eng::World world;
  scenetest::ContentFolder content;
  std::vector<std::string> problems;
};

// A missing name is recorded as a failure, and the first root is returned so that the reference
// stays valid. The scene must therefore have at least one root; callers assert that the load
// worked before they ask.
const eng::SceneObject& root(const eng::Scene& scene, std::string_view name) {
  for (const auto& r : scene.roots())
    if (r->name() == name) return *r;
  ADD_FAILURE() << "no root " << name;
  return *scene.roots().front();
}

TEST_F(SpriteFieldsTest, EveryFieldShapeLoadsSpritesAndNull) {
  eng::Scene scene("Sprites");
  ASSERT_TRUE(load(kScene, scene)) << firstProblem();

  const auto* plain = root(scene, "Plain").getComponent<farshot::ShootingGun>();
  ASSERT_TRUE(plain && plain->icon);
  EXPECT_EQ(plain->icon->name(), "UI/Gun");
  // A matching name says nothing about the pixels, so the texture is compared as well.
  EXPECT_NE(plain->icon->texture(), eng::missingTexture()) << "the file's own picture, not the stand-in";
  EXPECT_EQ(plain->price, 500);
  EXPECT_EQ(nameOf(root(scene, "Other").getComponent<farshot::ShootingGun>()->icon), "UI/Star");
  EXPECT_EQ(nameOf(root(scene, "None").getComponent<farshot::ShootingGun>()->icon), "null");

  const auto& stages = root(scene, "Stages").getComponent<farshot::BattleStageManager>()->m_battleStages;
  ASSERT_EQ(stages.size(), 1u);
  // The null entry must count as an element. A size of 1 would stop the test here, before the
  // index below runs past the end.
  ASSERT_EQ(stages[0].m_stages.size(), 2u);
  EXPECT_EQ(nameOf(stages[0].m_stages[0].m_icon), "UI/Star");
  EXPECT_EQ(nameOf(stages[0].m_stages[1].m_icon), "null");

  const auto& pool = root(scene, "Store").getComponent<farshot::StoreItemManager>()->m_gameBoosterDatas;
  ASSERT_EQ(pool.m_itemDatas.size(), 1u);
  EXPECT_EQ(nameOf(pool.m_itemDatas[0].m_icon), "UI/Gun");

  const auto& stars = root(scene, "Complete").getComponent<farshot::UI_LevelCompleteUI>()->starLevelIcon;
  ASSERT_EQ(stars.size(), 3u);
  EXPECT_EQ(nameOf(stars[0]), "UI/Star");
  EXPECT_EQ(nameOf(stars[1]), "null");
  EXPECT_EQ(nameOf(stars[2]), "UI/Gun");
  // Compares the pointers, not the names: one sprite came through a list in the scene, the other
  // through the gun template.
  EXPECT_EQ(stars[2], plain->icon) << "one sprite per name, shared";

  const auto* hunt = root(scene, "Hunt").getComponent<farshot::UI_Hunt_LevelUI>();
  EXPECT_EQ(nameOf(hunt->star3Icon), "UI/Star");
  EXPECT_EQ(nameOf(hunt->star2Icon), "null");
  EXPECT_EQ(nameOf(hunt->star1Icon), "null");

  // Written back, the scene reads into the same values and writes the same text.
  const std::string written = eng::writeSceneJson(scene);
  // The text is matched exactly, including the space after the colon, so a change in the writer's
  // spacing fails here too.
  EXPECT_NE(written.find(R"("sprite": "UI/Star")"), std::string::npos) << written;
  eng::Scene again("Sprites");
  ASSERT_TRUE(load(written, again)) << firstProblem();
  // Comparing the two texts covers each field the writer puts out without listing them, but would
  // not notice one it leaves out both times.
  EXPECT_EQ(eng::writeSceneJson(again), written);
}

TEST_F(SpriteFieldsTest, CopiesOfATemplateKeepTheirSprite) {
  eng::SceneObject* gun = eng::loadTemplate("Gun");
  ASSERT_TRUE(gun);
  eng::SceneObject* copy = world.instantiate(*gun);
  ASSERT_TRUE(copy);
  const auto* item = copy->getComponent<farshot::ShootingGun>();
  ASSERT_TRUE(item);
  EXPECT_EQ(nameOf(item->icon), "UI/Gun");
  // Pointer equality again: the copy holds the template's own sprite, not a second one of the same
  // name.
  EXPECT_EQ(item->icon, gun->getComponent<farshot::ShootingGun>()->icon);
}

// The rows are a bare string, a name that is not text, a valid name with an extra key, a path that
// climbs out with "..", and an absolute path. Each must fail with the right reason and with the
// place of the field.
TEST_F(SpriteFieldsTest, ABadSpriteFormIsRejectedWithItsPath) {
  struct Case {
    const char* value;
    const char* reason;
  } cases[] = {{"\"UI/Gun\"", "expected {\"sprite\": \"UI/NAME\"} or null"},
               {"{\"sprite\": 3}", "expected a sprite's resource name"},
               {"{\"sprite\": \"UI/Gun\", \"x\": 1}", "expected {\"sprite\": \"UI/NAME\"} or null"},
               {"{\"sprite\": \"../outside\"}", "refused"},
               {"{\"sprite\": \"/etc/passwd\"}", "refused"}};
  for (const Case& c : cases) {
    // The raw string stops just before the value. The closing text then ends, in order, the
    // fields, the component, the component list, the object, the object list and the file.
    const std::string text = std::string(R"({"objects": [{"name": "Hunt", "components": [
      {"type": "UI_Hunt_LevelUI", "fields": {"star1Icon": )") +
                             c.value + "}}]}]}";
    eng::Scene scene("Bad");
    EXPECT_FALSE(load(text, scene)) << c.value;
    // Both indexes are 0 because the text has one object with one component. Just the first
    // problem is read, so the field's own error has to come before others.
    EXPECT_NE(firstProblem().find("/objects/0/components/0/fields/star1Icon"), std::string::npos)
        << firstProblem();
    EXPECT_NE(firstProblem().find(c.reason), std::string::npos) << firstProblem();
  }
}

// A field whose C++ type no file can hold is refused by every scene that names it, even as
// null: every registered field of every registered type must have a file form.
TEST(RegisteredFields, EveryFieldHasAFileForm) {
  // Needs no fixture, as it reads the registry and loads no scene. EXPECT lets a single run name
  // every field that fails.
  for (const eng::TypeInfo* type : eng::TypeRegistry::all())
    for (const auto& field : type->fields)
      EXPECT_TRUE(field->hasFileForm()) << type->name << "." << field->name() << " (C++ type "
                                        << field->type().name() << ") cannot be read from a file";
}

}  // namespace
