// glTF files to ModelData: geometry, materials and the node tree arrive in the engine's frame
// (a placed point lands where the file puts it, mirrored), textures keep their orientation,
// skins and clips are read, and broken or hostile files give a reason instead of a model.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/render/gltf_loader.h"
#include "engine/render/image_io.h"
#include "engine/render/material.h"
#include "engine/render/mesh_data.h"
#include "engine/render/model_data.h"
#include "engine/render/texture.h"
#include "gltf_fixture.h"
#include "render_test_util.h"

namespace eng::test {
namespace {

namespace fs = std::filesystem;

// Builds small glTF documents in code, runs them through the loader and compares the resulting
// ModelData with values worked out by hand. A test fills a GltfBuilder, then either hands it to
// loadText, which loads from memory, or writes a file into dir and calls loadGltfFile. Accessor
// indices come from the order of the builder calls, so geometry is added before the JSON that
// refers to it. Spoiled documents must give no model and, in the tables of cases, a reason holding
// an expected phrase.
class GltfLoaderTest : public ::testing::Test {
 protected:
  // The folder name joins the process id and the running test's name, so tests run at the same
  // time in separate processes do not share files.
  GltfLoaderTest() {
    dir = fs::temp_directory_path() / ("farshot_gltf_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so a folder left by an earlier run that ended early could bear the
    // same name; it is emptied before use.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~GltfLoaderTest() override {
    // The error_code overload reports a failed removal here instead of throwing, and an exception
    // leaving a destructor would end the whole test program.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // Loads the builder's inline-buffer text from memory. Without a problem pointer the caller
  // expects a model, and a null result is a test failure that prints the reason; with one, either
  // outcome is accepted and the caller judges it. The failure is not fatal, so callers still
  // assert the returned pointer before using it.
  std::shared_ptr<ModelData> loadText(GltfBuilder& b, std::string* problem = nullptr) {
    // A named string, because the loader is given a pointer and a length into it and it has to
    // live through the call.
    const std::string text = b.gltfText();
    std::string why;
    auto m = loadGltfMemory({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, "Test", dir, &why);
    if (problem) *problem = why;
    EXPECT_TRUE(m || problem) << why;
    return m;
  }
  fs::path dir;
};

// Takes a point from the file's frame to the engine's by negating x: (1, 0, 2) becomes (-1, 0, 2).
// Applying it twice gives the point back.
glm::vec3 mirrored(glm::vec3 v) { return {-v.x, v.y, v.z}; }

// Covers the plain path: one mesh, two materials, and a child node under a root. The child has a
// rotation, a scale and a mesh while the root has the translation, so the final placement check
// needs both nodes combined.
TEST_F(GltfLoaderTest, MeshMaterialAndNodeTreeArriveInTheEngineFrame) {
  GltfBuilder b;
  b.doc["materials"] = {{{"name", "Paint"},
                         {"pbrMetallicRoughness",
                          {{"baseColorFactor", {0.5, 1.0, 0.0, 1.0}}, {"metallicFactor", 0.25}, {"roughnessFactor", 0.75}}},
                         {"emissiveFactor", {1.0, 0.0, 0.0}}},
                        {{"name", "Leaf"}, {"doubleSided", true}, {"alphaMode", "MASK"}, {"alphaCutoff", 0.3}}};
  b.triangleMesh(0);
  // Sine and cosine of 45 degrees, the half angle of a 90 degree turn. The file stores quaternions
  // as x, y, z, w, so {0, s, 0, s} turns about +y; glm's constructor takes w first, which is why
  // the same turn is written (s, 0, s, 0) further down.
  const float s = std::sqrt(0.5f);
  b.doc["nodes"] = {{{"name", "Root"}, {"translation", {1, 2, 3}}, {"children", {1}}},
                    {{"name", "Child"}, {"rotation", {0, s, 0, s}}, {"scale", {2, 2, 2}}, {"mesh", 0}}};
  b.doc["scenes"] = {{{"nodes", {0}}}};
  b.doc["scene"] = 0;
  auto model = loadText(b);
  ASSERT_TRUE(model);

  ASSERT_EQ(model->meshes.size(), 1u);
  ASSERT_EQ(model->meshes[0].primitives.size(), 1u);
  const MeshData& mesh = *model->meshes[0].primitives[0].mesh;
  EXPECT_EQ(mesh.validate(), "");
  ASSERT_EQ(mesh.vertexCount(), 3u);
  // Vertex 1 is (1, 0, 0) in the file. It keeps its index and has its x negated.
  EXPECT_TRUE(near3(mesh.positions()[1], {-1, 0, 0}, 1e-6f));
  // This normal has no x part, so mirroring leaves it as it was. The triangle's turning direction
  // does reverse when x is negated, so the corner order has to change with it for the next check
  // to hold.
  EXPECT_TRUE(near3(mesh.normals()[0], {0, 0, 1}, 1e-6f));
  // The winding agrees with the normals the file gives: the face the file shows stays in front.
  EXPECT_TRUE(near3(mesh.computeNormals()[0], mesh.normals()[0], 1e-5f));
  EXPECT_FLOAT_EQ(mesh.uvs()[0].y, 1.0f);  // glTF's v runs down, the engine's up
  // The file gives vertex 0 a v of 0 and vertex 2 a v of 1, so 1 - v yields 1 and 0. Testing both
  // ends tells a flip from a constant or a change of sign.
  EXPECT_FLOAT_EQ(mesh.uvs()[2].y, 0.0f);
  EXPECT_FLOAT_EQ(mesh.colors()[1].g, 1.0f);
  EXPECT_FLOAT_EQ(mesh.colors()[1].r, 0.0f);

  ASSERT_EQ(model->materials.size(), 2u);
  const ModelMaterial& paint = model->materials[0];
  EXPECT_NEAR(paint.baseColor.r, 0.7354f, 1e-3f);  // linear 0.5 shown as sRGB
  EXPECT_FLOAT_EQ(paint.metallic, 0.25f);
  EXPECT_FLOAT_EQ(paint.roughness, 0.75f);
  // 1 is the same value in linear and in sRGB, so this holds in either form.
  EXPECT_FLOAT_EQ(paint.emissive.r, 1.0f);
  ASSERT_TRUE(paint.material);
  EXPECT_EQ(paint.material->shader(), "Lit");
  // The model name that loadText passes, "Test", is put before the material's own name.
  EXPECT_EQ(paint.material->name(), "Test/Paint");
  EXPECT_NEAR(paint.material->mainColor().r, 0.7354f, 1e-3f);
  EXPECT_FLOAT_EQ(paint.material->getFloat("_Metallic"), 0.25f);
  const ModelMaterial& leaf = model->materials[1];
  EXPECT_EQ(leaf.alphaMode, ModelAlphaMode::Mask);
  // The file's doubleSided flag shows up as a different shader, while the alpha cutoff travels as
  // a material property.
  EXPECT_EQ(leaf.material->shader(), "Lit/DoubleSided");
  EXPECT_FLOAT_EQ(leaf.material->getFloat("_Cutoff"), 0.3f);

  ASSERT_EQ(model->nodes.size(), 2u);
  EXPECT_EQ(model->roots, std::vector<int>{0});
  // The file lists children only; the parent index is worked out from the root's list.
  EXPECT_EQ(model->nodes[1].parent, 0);
  EXPECT_EQ(model->nodes[1].mesh, 0);
  EXPECT_EQ(model->findNode("Child"), 1);
  // A vertex placed by the file's transforms lands on the mirror image of where glTF puts it.
  const glm::mat4 gltfPlace = glm::translate(glm::mat4(1.0f), {1, 2, 3}) *
                              glm::mat4_cast(glm::quat(s, 0, s, 0)) * glm::scale(glm::mat4(1.0f), {2, 2, 2});
  const glm::vec3 fileVertex{1, 0, 0};
  // Traced: (1, 0, 0) scaled by 2 is (2, 0, 0), the turn about +y makes it (0, 0, -2), the
  // translation gives (1, 2, 1), and mirroring gives (-1, 2, 1). The engine side starts from the
  // already mirrored vertex and must reach the same point through its own matrices.
  const glm::vec3 expected = mirrored(glm::vec3(gltfPlace * glm::vec4(fileVertex, 1)));
  const glm::vec3 got = glm::vec3(model->nodeToModel(1) * glm::vec4(mesh.positions()[1], 1));
  EXPECT_TRUE(near3(got, expected, 1e-5f));
}

// Sends a picture through the whole chain: PNG on disk, bytes in a buffer view, a .glb file, and
// back to texture pixels.
TEST_F(GltfLoaderTest, GlbWithAnEmbeddedPngKeepsTheTextureUpright) {
  // A 2x2 picture: top row red, bottom row blue (PNG rows run top-down).
  TextureData pic(2, 2);
  // Rows of TextureData count from the bottom, so y = 1 is the top row of this two-row picture.
  pic.setPixel(0, 1, Color::red());
  pic.setPixel(1, 1, Color::red());
  pic.setPixel(0, 0, Color::blue());
  pic.setPixel(1, 0, Color::blue());
  const std::string png = (dir / "pic.png").string();
  ASSERT_TRUE(savePng(pic, png));
  std::ifstream in(png, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  GltfBuilder b;
  // The view call appends the PNG to the binary buffer and returns the index stored here, so the
  // image has no uri.
  b.doc["images"] = {{{"bufferView", b.view(bytes)}, {"mimeType", "image/png"}, {"name", "Pic"}}};
  // These codes go with the Clamp and Trilinear checks below; change them together.
  b.doc["samplers"] = {{{"magFilter", 9729}, {"minFilter", 9987}, {"wrapS", 33071}, {"wrapT", 33071}}};
  b.doc["textures"] = {{{"source", 0}, {"sampler", 0}}};
  b.doc["materials"] = {{{"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 0}}}}}}};
  b.triangleMesh(0);
  b.doc["nodes"] = {{{"name", "Tri"}, {"mesh", 0}}};
  b.writeGlb((dir / "tri.glb").string());

  std::string problem;
  auto model = loadGltfFile(dir / "tri.glb", "Tri", &problem);
  ASSERT_TRUE(model) << problem;
  ASSERT_EQ(model->textures.size(), 1u);
  const Texture& tex = *model->textures[0];
  EXPECT_EQ(tex.width(), 2);
  EXPECT_EQ(tex.wrap(), TextureWrap::Clamp);
  EXPECT_EQ(tex.filter(), TextureFilter::Trilinear);
  // The file's top row sits at the top of the engine texture (high v), where the flipped uvs look.
  EXPECT_EQ(tex.data().pixel(0, 1), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(tex.data().pixel(0, 0), (Rgba8{0, 0, 255, 255}));
  // Compares handles, not pixels: the material must refer to the same texture object that the
  // model lists.
  EXPECT_EQ(model->materials[0].material->mainTexture(), model->textures[0]);
  EXPECT_EQ(model->roots, std::vector<int>{0});  // no scene: the parentless nodes
}

// Reads a two-joint skin and a two-key clip. Node 0 carries the mesh, nodes 1 and 2 are the
// joints, and the clip moves node 2.
TEST_F(GltfLoaderTest, SkinsAndAnimationsAreRead) {
  GltfBuilder b;
  int pos = b.floats({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3");
  // These numbers index the skin's joint list, not the nodes: 0 means node 1 and 1 means node 2.
  // They are stored as bytes and come back as 16-bit values.
  int joints = b.u8({0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, "VEC4");
  // Vertex 2 has weights that add up to 2 on purpose; the other two add up to 1, hence the "1 of
  // 3" in the expected message.
  int weights = b.floats({0.5f, 0.5f, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}, "VEC4");
  glm::mat4 ibm = glm::translate(glm::mat4(1.0f), {1, 0, 0});
  // Room for two 4x4 matrices of 16 floats, 64 bytes each. glm and glTF both store them column by
  // column, so the raw copies need no transpose.
  std::vector<float> ibms(32);
  std::memcpy(ibms.data(), &glm::mat4(1.0f)[0][0], 64);
  std::memcpy(ibms.data() + 16, &ibm[0][0], 64);
  int ibmAcc = b.floats(ibms, "MAT4");
  int times = b.floats({0.0f, 1.5f}, "SCALAR");
  int moves = b.floats({0, 0, 0, 2, 0, 0}, "VEC3");
  nlohmann::json prim = {{"attributes", {{"POSITION", pos}, {"JOINTS_0", joints}, {"WEIGHTS_0", weights}}}};
  // json::array spells out the one-element lists, since plain braces around a single json value
  // can be taken as a copy of that value by some compilers.
  b.doc["meshes"] = nlohmann::json::array({{{"primitives", nlohmann::json::array({prim})}}});
  b.doc["nodes"] = {{{"name", "Body"}, {"mesh", 0}, {"skin", 0}},
                    {{"name", "Hip"}, {"children", {2}}},
                    {{"name", "Leg"}, {"translation", {1, 0, 0}}}};
  b.doc["skins"] = {{{"name", "Rig"}, {"joints", {1, 2}}, {"inverseBindMatrices", ibmAcc}, {"skeleton", 1}}};
  nlohmann::json sampler = {{"input", times}, {"output", moves}, {"interpolation", "STEP"}};
  nlohmann::json channel = {{"sampler", 0}, {"target", {{"node", 2}, {"path", "translation"}}}};
  b.doc["animations"] = nlohmann::json::array({{{"name", "Walk"},
                                                {"samplers", nlohmann::json::array({sampler})},
                                                {"channels", nlohmann::json::array({channel})}}});
  // Made before the load so that it is listening when the message is logged.
  LogCapture log;
  auto model = loadText(b);
  ASSERT_TRUE(model);
  EXPECT_TRUE(log.containsError("the weights of 1 of 3 vertices do not sum to 1; normalised")) << "one line says so";
  const MeshData& mesh = *model->meshes[0].primitives[0].mesh;
  ASSERT_EQ(mesh.joints().size(), 3u);
  EXPECT_EQ(mesh.joints()[0], glm::u16vec4(0, 1, 0, 0));
  EXPECT_FLOAT_EQ(mesh.weights()[0].x, 0.5f);
  EXPECT_FLOAT_EQ(mesh.weights()[2].x, 1.0f);  // weights that do not sum to 1 are scaled
  ASSERT_EQ(model->skins.size(), 1u);
  EXPECT_EQ(model->skins[0].joints, (std::vector<int>{1, 2}));
  EXPECT_EQ(model->skins[0].skeleton, 1);
  // Second joint, column 3, x: the file's translation of +1 becomes -1, matching the mirrored
  // vertices the matrix is applied to.
  EXPECT_FLOAT_EQ(model->skins[0].inverseBindMatrices[1][3][0], -1.0f);  // mirrored
  EXPECT_EQ(model->nodes[2].parent, 1);
  EXPECT_TRUE(near3(model->nodes[2].position, {-1, 0, 0}, 1e-6f));
  ASSERT_EQ(model->animations.size(), 1u);
  const ModelAnimation& walk = model->animations[0];
  EXPECT_EQ(walk.name, "Walk");
  // The clip's length is the time of its last key.
  EXPECT_FLOAT_EQ(walk.duration, 1.5f);
  ASSERT_EQ(walk.channels.size(), 1u);
  EXPECT_EQ(walk.channels[0].node, 2);
  EXPECT_EQ(walk.channels[0].path, AnimationPath::Translation);
  EXPECT_EQ(walk.samplers[0].interpolation, AnimationInterpolation::Step);
  // The second key is (2, 0, 0) in the file. Keys are mirrored like node positions; otherwise a
  // playing clip would move the joint to the wrong side.
  EXPECT_FLOAT_EQ(walk.samplers[0].values[1].x, -2.0f);
}

// Joint numbers 0 and 1 are the valid ones here. The loader mends vertices that name others and
// reports how many, rather than refusing the file.
TEST_F(GltfLoaderTest, AVertexNamingAJointTheSkinLacksGivesItsWeightToItsOtherJoints) {
  GltfBuilder b;
  int pos = b.floats({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3");
  // Vertex 0 shares itself with joint 1 and joint 7 of a two-joint skin; vertex 2 is all on 9.
  int joints = b.u8({1, 7, 0, 0, 1, 0, 0, 0, 9, 0, 0, 0}, "VEC4");
  int weights = b.floats({0.5f, 0.5f, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, "VEC4");
  nlohmann::json prim = {{"attributes", {{"POSITION", pos}, {"JOINTS_0", joints}, {"WEIGHTS_0", weights}}}};
  b.doc["meshes"] = nlohmann::json::array({{{"primitives", nlohmann::json::array({prim})}}});
  b.doc["nodes"] = {{{"name", "Body"}, {"mesh", 0}, {"skin", 0}}, {{"name", "Hip"}, {"children", {2}}}, {{"name", "Leg"}}};
  b.doc["skins"] = {{{"name", "Rig"}, {"joints", {1, 2}}}};
  LogCapture log;
  auto model = loadText(b);
  ASSERT_TRUE(model) << "a mendable skin still loads";
  // Vertices 0 and 2 are counted; vertex 1 names joint 1 with full weight and is in range.
  EXPECT_TRUE(log.containsError("2 vertices name a joint past the skin's 2")) << "one line says so";
  const MeshData& mesh = *model->meshes[0].primitives[0].mesh;
  // Joint 7 is dropped and its slot cleared to 0. The remaining weight of 0.5 is scaled to 1, an
  // exact division, so the comparison below can be exact too.
  EXPECT_EQ(mesh.joints()[0], glm::u16vec4(1, 0, 0, 0));
  EXPECT_EQ(mesh.weights()[0], glm::vec4(1, 0, 0, 0)) << "the other joint takes the whole weight";
  EXPECT_EQ(mesh.joints()[1], glm::u16vec4(1, 0, 0, 0)) << "a good vertex is left alone";
  // Dropping joint 9 leaves a weight sum of 0, which cannot be scaled to 1, so the vertex goes
  // wholly to joint 0.
  EXPECT_EQ(mesh.joints()[2], glm::u16vec4(0, 0, 0, 0));
  EXPECT_EQ(mesh.weights()[2], glm::vec4(1, 0, 0, 0)) << "with no joint left, the skin's first";
}

// A node with many copies (EXT_mesh_gpu_instancing) and lighter stand-ins (MSFT_lod with the
// distances in its extras): each copy placed as the file says, mirrored into the engine frame.
void instancedTree(GltfBuilder& b) {
  b.triangleMesh();
  b.triangleMesh();
  const float half = std::sqrt(0.5f);
  // Each attribute holds one entry per copy, two here; a count that differs between them is one of
  // the spoiled cases below.
  const int t = b.floats({1, 0, 2, -3, 1, 4}, "VEC3");
  const int r = b.floats({0, 0, 0, 1, 0, half, 0, half}, "VEC4");  // none; 90 degrees about +y
  const int sc = b.floats({1, 1, 1, 2, 2, 2}, "VEC3");
  b.doc["nodes"] = {{{"name", "Pine"},
                     {"mesh", 0},
                     {"extensions",
                      {{"EXT_mesh_gpu_instancing", {{"attributes", {{"TRANSLATION", t}, {"ROTATION", r}, {"SCALE", sc}}}}},
                       {"MSFT_lod", {{"ids", {1}}}}}},
                     {"extras", {{"lodDistances", {50.0, 400.0}}}}},
                    {{"name", "PineFar"}, {"mesh", 1}}};
  b.doc["scenes"] = {{{"nodes", {0}}}};
  b.doc["extensionsUsed"] = {"EXT_mesh_gpu_instancing", "MSFT_lod"};
}

TEST_F(GltfLoaderTest, CopiesAndLevelsOfDetailArriveInTheEngineFrame) {
  GltfBuilder b;
  instancedTree(b);
  auto m = loadText(b);
  ASSERT_TRUE(m);
  ASSERT_EQ(m->roots, std::vector<int>{0}) << "a stand-in is not a root of its own";
  const ModelNode& pine = m->nodes[0];
  ASSERT_EQ(pine.instances.size(), 2u);
  // Column 3 of a copy's matrix is its position: (1, 0, 2) in the file gives (-1, 0, 2), and (-3,
  // 1, 4) gives (3, 1, 4).
  EXPECT_TRUE(near3(glm::vec3(pine.instances[0][3]), mirrored({1, 0, 2}), 1e-5f));
  EXPECT_TRUE(near3(glm::vec3(pine.instances[1][3]), mirrored({-3, 1, 4}), 1e-5f));
  // The file turns the second copy (twice as large) so its +x points at -z; the engine's +x is
  // the file's -x, which that turn points at +z.
  EXPECT_TRUE(near3(glm::vec3(pine.instances[1] * glm::vec4(1, 0, 0, 0)), {0, 0, 2}, 1e-4f));
  EXPECT_EQ(pine.lods, std::vector<int>{1});
  EXPECT_EQ(pine.lodDistances, (std::vector<float>{50.0f, 400.0f}));
  EXPECT_TRUE(m->nodes[1].instances.empty());
}

TEST_F(GltfLoaderTest, BrokenCopiesOrLevelsGiveAReasonAndNoModel) {
  struct Case {
    const char* name;
    // A plain function pointer suffices because the lambdas capture nothing. Each one does a
    // single kind of damage to an otherwise valid tree.
    void (*spoil)(GltfBuilder&);
    const char* reason;
  };
  const Case cases[] = {
      {"level that does not exist", [](GltfBuilder& b) { b.doc["nodes"][0]["extensions"]["MSFT_lod"]["ids"] = {7}; },
       "level of detail that does not exist"},
      {"a node its own level", [](GltfBuilder& b) { b.doc["nodes"][0]["extensions"]["MSFT_lod"]["ids"] = {0}; },
       "level of detail that does not exist"},
      {"distances falling", [](GltfBuilder& b) { b.doc["nodes"][0]["extras"]["lodDistances"] = {400.0, 50.0}; },
       "ascending"},
      {"copy attributes of different lengths",
       [](GltfBuilder& b) {
         // Adds a new accessor with one entry against two translations and two rotations; the old
         // scale accessor stays in the document, unused.
         b.doc["nodes"][0]["extensions"]["EXT_mesh_gpu_instancing"]["attributes"]["SCALE"] = b.floats({1, 1, 1}, "VEC3");
       },
       "different lengths"},
      {"copies without attributes",
       [](GltfBuilder& b) { b.doc["nodes"][0]["extensions"]["EXT_mesh_gpu_instancing"] = nlohmann::json::object(); },
       "without attributes"},
      {"a zero rotation",
       [](GltfBuilder& b) {
         // The first copy's quaternion is all zeros, which has no length to normalise by; the
         // second is a valid "no turn".
         b.doc["nodes"][0]["extensions"]["EXT_mesh_gpu_instancing"]["attributes"]["ROTATION"] =
             b.floats({0, 0, 0, 0, 0, 0, 0, 1}, "VEC4");
       },
       "zero rotation"},
  };
  for (const Case& c : cases) {
    // A fresh builder per case, so damage from one case does not carry over. The tree is built
    // before spoil runs because the lambdas edit its nodes.
    GltfBuilder b;
    instancedTree(b);
    c.spoil(b);
    std::string problem;
    // Passing a problem pointer switches off loadText's own demand for a model.
    EXPECT_FALSE(loadText(b, &problem)) << c.name;
    // Looks for the phrase, so a file refused for some other reason still fails the test.
    EXPECT_NE(problem.find(c.reason), std::string::npos) << c.name << ": " << problem;
  }
}

TEST_F(GltfLoaderTest, BrokenFilesGiveAReasonAndNoModel) {
  // The valid starting point for the cases: the mesh has to be used by a node, and its first
  // accessor is the positions, which several cases rely on.
  auto triangle = [](GltfBuilder& b) {
    b.triangleMesh();
    b.doc["nodes"] = {{{"mesh", 0}}};
  };
  struct Case {
    const char* name;
    void (*spoil)(GltfBuilder&);
    const char* reason;
  };
  // The first case shows the sizes involved: 1000 positions of 12 bytes need 12000 bytes, but the
  // view holds 36.
  const Case cases[] = {
      {"accessor past its buffer", [](GltfBuilder& b) { b.doc["accessors"][0]["count"] = 1000; }, "past the end"},
      {"index past the vertices",
       [](GltfBuilder& b) {
         // With three vertices the valid indices are 0 to 2, so 7 is out of range.
         b.doc["meshes"][0]["primitives"][0]["indices"] = b.u16({0, 1, 7});
       },
       "past the 3 vertices"},
      {"node loop", [](GltfBuilder& b) { b.doc["nodes"] = {{{"children", {1}}}, {{"children", {0}}}}; }, "loops"},
      {"child that does not exist", [](GltfBuilder& b) { b.doc["nodes"][0]["children"] = {5}; }, "does not exist"},
      {"mesh that does not exist", [](GltfBuilder& b) { b.doc["nodes"][0]["mesh"] = 4; }, "does not exist"},
      {"material that does not exist",
       [](GltfBuilder& b) { b.doc["meshes"][0]["primitives"][0]["material"] = 3; }, "material 3"},
      {"positions as two components",
       [](GltfBuilder& b) { b.doc["accessors"][0]["type"] = "VEC2"; }, "components"},
      {"lines instead of triangles", [](GltfBuilder& b) { b.doc["meshes"][0]["primitives"][0]["mode"] = 1; }, "triangle"},
      {"not a number in the positions",
       [](GltfBuilder& b) {
         const float nan = std::nanf("");
         // triangleMesh writes the positions first into an empty buffer, so the first four bytes
         // are the x of vertex 0. The buffer is encoded after spoil has run, so the patch reaches
         // the loader.
         std::memcpy(b.bin.data(), &nan, 4);
       },
       "not a number"},
  };
  for (const Case& c : cases) {
    GltfBuilder b;
    triangle(b);
    c.spoil(b);
    std::string problem;
    EXPECT_FALSE(loadText(b, &problem)) << c.name;
    EXPECT_NE(problem.find(c.reason), std::string::npos) << c.name << ": " << problem;
  }
  std::string problem;
  const std::string junk = "{ not json";
  EXPECT_FALSE(loadGltfMemory({reinterpret_cast<const uint8_t*>(junk.data()), junk.size()}, "J", dir, &problem));
  EXPECT_FALSE(problem.empty());
  // The string still holds the previous reason, so finding the file name in it shows that this
  // call wrote its own.
  EXPECT_FALSE(loadGltfFile(dir / "none.glb", "None", &problem));
  EXPECT_NE(problem.find("none.glb"), std::string::npos) << problem;
}

TEST_F(GltfLoaderTest, FilesTheModelNamesMustStayInsideItsFolder) {
  fs::create_directories(dir / "models");
  GltfBuilder inner;
  inner.triangleMesh();
  const std::vector<uint8_t> bin = inner.bin;
  // Both files get the same good bytes, so the outside one exists and has the right size; the two
  // rounds differ only in where the uri points.
  std::ofstream(dir / "outside.bin", std::ios::binary).write(reinterpret_cast<const char*>(bin.data()),
                                                             static_cast<std::streamsize>(bin.size()));
  std::ofstream(dir / "models" / "inside.bin", std::ios::binary)
      .write(reinterpret_cast<const char*>(bin.data()), static_cast<std::streamsize>(bin.size()));
  for (const char* uri : {"../outside.bin", "inside.bin"}) {
    // Works on a copy of the document and names an external buffer itself, because gltfText would
    // put the bytes inline.
    nlohmann::json d = inner.doc;
    d["nodes"] = {{{"mesh", 0}}};
    d["buffers"] = {{{"byteLength", bin.size()}, {"uri", uri}}};
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the load; the second round overwrites the first.
    std::ofstream(dir / "models" / "m.gltf") << d.dump();
    std::string problem;
    auto model = loadGltfFile(dir / "models" / "m.gltf", "M", &problem);
    // Wrapping in std::string compares the characters; comparing the two pointers would compare
    // addresses.
    if (std::string(uri) == "inside.bin")
      EXPECT_TRUE(model) << problem;
    else
      EXPECT_FALSE(model) << uri;
  }
}

}  // namespace
}  // namespace eng::test
