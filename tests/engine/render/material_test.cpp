#include "engine/render/material.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/render/image_io.h"
#include "engine/render/material_library.h"
#include "engine/render/shader_library.h"
#include "engine/render/texture.h"
#include "engine/render/texture_generators.h"
#include "engine/render/texture_library.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

TEST(Material, InstanceIsADeepCopyOfValuesSharingTextures) {
  auto tex = makeTexture(texgen::checker(8, 8, 2, Color::black(), Color::white()));
  Material shared("Target", "Unlit");
  shared.setMainColor(Color::red());
  shared.setMainTexture(tex);
  shared.setFloat("_Glow", 0.5f);
  shared.setRenderQueue(kTransparentQueue);

  auto mine = shared.instance();
  EXPECT_EQ(mine->name(), "Target (Instance)");
  EXPECT_EQ(mine->shader(), "Unlit");
  EXPECT_EQ(mine->mainColor(), Color::red());
  EXPECT_EQ(mine->mainTexture(), tex);
  EXPECT_EQ(mine->getFloat("_Glow"), 0.5f);
  EXPECT_EQ(mine->renderQueue(), kTransparentQueue);

  mine->setMainColor(Color::green());
  // The shared material never had this property, so the instance must keep its own set of colours;
  // separate values for existing entries would not be enough.
  mine->setColor(kTintColor, Color::blue());
  EXPECT_EQ(shared.mainColor(), Color::red()) << "an instance must not write through to the shared material";
  EXPECT_FALSE(shared.hasColor(kTintColor));
}

TEST(Material, AbsentPropertiesReadAsFallbacks) {
  Material m;
  EXPECT_EQ(m.mainColor(), Color::white());
  EXPECT_EQ(m.color("_Nope", Color::black()), Color::black());
  EXPECT_EQ(m.mainTexture(), nullptr);
  EXPECT_EQ(m.getFloat("_Nope", 3.0f), 3.0f);
  m.setColor(kMainColor, Color::gray());
  m.setColor(kMainColor, Color::blue());  // replaces, never duplicates
  EXPECT_EQ(m.colors().size(), 1u);
}

TEST(MaterialLibrary, BuiltinsUseTheirShaders) {
  MaterialLibrary lib;
  ShaderLibrary shaders;
  for (const char* name : {"Default-Material", "Default-Unlit", "Default-UI", "Default-UI-Grayscale",
                           "Default-Particle", "Default-Sky"}) {
    // A fresh capture for each name ties a logged error to the material that caused it.
    LogCapture cap;
    auto m = lib.find(name);
    EXPECT_EQ(m->name(), name);
    // find() reports an unknown shader as a negative index. resolve() would fall back to Unlit and
    // hide the mistake.
    EXPECT_GE(shaders.find(m->shader()), 0) << name << " names an unknown shader";
    EXPECT_TRUE(cap.errors().empty());
  }
}

TEST(MaterialLibrary, MissingNameGivesMagentaStandInAndOneLine) {
  MaterialLibrary lib;
  LogCapture cap;
  auto a = lib.find("Nowhere/Material");
  auto b = lib.find("Nowhere/Material");
  auto other = lib.find("Also/Missing");
  EXPECT_EQ(a->mainColor(), Color::magenta());
  EXPECT_EQ(a, b);
  EXPECT_NE(a, other) << "recolouring one stand-in must not leak into another";
  EXPECT_EQ(cap.errors().size(), 2u);
  EXPECT_TRUE(cap.containsError("Nowhere/Material"));
}

// Gives each test a new resource folder holding one 4 x 4 texture. The process id in its name
// keeps test processes running at the same time out of each other's files.
class MaterialFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("farshot_materials_" + std::to_string(::getpid()));
    fs::create_directories(root / "materials");
    fs::create_directories(root / "Textures");
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its
    // texture.
    ASSERT_TRUE(savePng(texgen::checker(4, 4, 2, Color::black(), Color::white()),
                        (root / "Textures/Check.png").string()));
  }
  void TearDown() override { fs::remove_all(root); }
  // The temporary stream closes at the end of the statement, so the text is on disk before a
  // library looks for it. Callers pass the bare name that they later give to find().
  void write(const std::string& name, const std::string& text) {
    std::ofstream(root / "materials" / (name + ".material.json")) << text;
  }
  fs::path root;
};

TEST_F(MaterialFiles, LoadsShaderColoursTexturesAndQueue) {
  write("Lens", R"({"shader": "UI/Grayscale", "colors": {"_Color": [1, 0.5, 0.25]},
                    "textures": {"_MainTex": "Textures/Check"}, "floats": {"_Cut": 0.3}, "renderQueue": 3100})");
  // The material library takes a pointer to this one, so it is declared first and destroyed last.
  TextureLibrary textures(root.string());
  MaterialLibrary lib(&textures, root.string());
  LogCapture cap;
  auto m = lib.find("Lens");
  EXPECT_TRUE(cap.errors().empty());
  EXPECT_EQ(m->shader(), "UI/Grayscale");
  // The file lists three numbers; the missing alpha reads as 1.
  EXPECT_EQ(m->mainColor(), Color(1, 0.5f, 0.25f, 1));
  ASSERT_NE(m->mainTexture(), nullptr);
  EXPECT_EQ(m->mainTexture()->width(), 4);
  // The same object both ways: the material got its texture through the library it was given,
  // under the same name without an extension.
  EXPECT_EQ(m->mainTexture(), textures.find("Textures/Check"));
  EXPECT_FLOAT_EQ(m->getFloat("_Cut"), 0.3f);
  EXPECT_EQ(m->renderQueue(), 3100);
  EXPECT_EQ(lib.find("Lens"), m);  // loaded once
}

TEST_F(MaterialFiles, MalformedFileIsOneLineAndAStandIn) {
  // Valid JSON with a number where the shader name belongs, while the next file fails in the
  // parser itself. Both must end the same way.
  write("Broken", R"({"shader": 7})");
  write("NotJson", "{ this is not json");
  MaterialLibrary lib(nullptr, root.string());
  for (const char* name : {"Broken", "NotJson"}) {
    LogCapture cap;
    auto m = lib.find(name);
    // The repeat must add no line, or the count of one below fails.
    lib.find(name);
    EXPECT_EQ(m->mainColor(), Color::magenta());
    EXPECT_EQ(cap.errors().size(), 1u) << name;
    EXPECT_TRUE(cap.containsError(name)) << "the line names the file";
  }
}

TEST_F(MaterialFiles, MissingTextureIsMagentaWithOneLine) {
  write("NoTex", R"({"textures": {"_MainTex": "Textures/Gone"}})");
  TextureLibrary textures(root.string());
  MaterialLibrary lib(&textures, root.string());
  LogCapture cap;
  auto m = lib.find("NoTex");
  EXPECT_EQ(m->mainTexture(), missingTexture());
  EXPECT_EQ(textures.find("Textures/Gone"), missingTexture());
  // The material load and the direct lookup both ask for the missing texture, yet it is reported
  // once. The material itself loaded, so it adds no error.
  EXPECT_EQ(cap.errors().size(), 1u);
  EXPECT_TRUE(cap.containsError("Textures/Gone"));
}

TEST_F(MaterialFiles, NamesThatLeaveTheResourceFolderAreRefused) {
  std::ofstream(root.parent_path() / "farshot_outside.material.json") << R"({"shader": "Lit"})";
  MaterialLibrary lib(nullptr, (root / "sub").string());
  TextureLibrary textures(root.string());
  LogCapture cap;
  // Nothing outside is read, and nothing stands in: the caller gets no asset at all.
  EXPECT_EQ(lib.find("../../farshot_outside"), nullptr);
  EXPECT_EQ(lib.find("../../farshot_outside"), nullptr);
  EXPECT_EQ(textures.find("../Textures/Check"), nullptr);
  // An absolute name contains no "..", but std::filesystem's operator/ would let it replace the
  // root, so it has to be refused as well.
  EXPECT_EQ(textures.find("/etc/passwd"), nullptr);
  // Four lookups over three names.
  EXPECT_EQ(cap.errors().size(), 3u) << "one line per name, however often it is asked for";
  fs::remove(root.parent_path() / "farshot_outside.material.json");
}

TEST(MaterialLibrary, ButtonMaterialsShipWithTheContent) {
  const char* content = std::getenv("ENGINETEST_CONTENT");
  fs::path root = content ? fs::path(content) : fs::path(FARSHOT_SOURCE_DIR) / "content";
  MaterialLibrary lib(nullptr, (root / "resources").string());
  LogCapture cap;
  EXPECT_EQ(lib.find("Olo_ButtonDefulMaterial")->shader(), kUiShader);
  EXPECT_EQ(lib.find("Olo_ButtonGrayMaterial")->shader(), kUiGrayscaleShader);
  EXPECT_TRUE(cap.errors().empty());
}

TEST(ShaderLibrary, UnknownShaderFallsBackToUnlitWithOneLine) {
  ShaderLibrary shaders;
  LogCapture cap;
  EXPECT_EQ(shaders.resolve("Custom/Nope"), ShaderLibrary::kUnlit);
  EXPECT_EQ(shaders.resolve("Custom/Nope"), ShaderLibrary::kUnlit);
  EXPECT_EQ(cap.errors().size(), 1u);
  EXPECT_EQ(shaders.at(ShaderLibrary::kUnlit).name, kUnlitShader);
  unsigned v = shaders.version();
  ShaderDesc custom = shaders.at(ShaderLibrary::kUnlit);
  custom.name = "Custom/Nope";
  int index = shaders.add(custom);
  // The earlier fallback must not stick to the name: once a shader is added under it, resolve()
  // gives the new index. The changed version lets a holder of older results notice.
  EXPECT_EQ(shaders.resolve("Custom/Nope"), index);
  EXPECT_NE(shaders.version(), v);
}

TEST(ShaderLibrary, HeaderSwapForPhones) {
  // rfind with position 0 is a prefix test. GLSL allows only comments and white space ahead of
  // #version.
  EXPECT_EQ(shaderHeader(GlslDialect::Desktop330).rfind("#version 330 core\n", 0), 0u);
  std::string es = shaderHeader(GlslDialect::Es300);
  EXPECT_EQ(es.rfind("#version 300 es\n", 0), 0u);
  // GLSL ES fragment shaders have no default precision for float, so the header has to state one.
  EXPECT_NE(es.find("precision highp float;"), std::string::npos);
}

}  // namespace
}  // namespace eng
