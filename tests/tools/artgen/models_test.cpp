// The world's models as the build wrote them: each file of artgen's model list reads back as
// glTF with sound buffers, its solids face outward, and the pieces that the game lines up with
// fit: the muzzle and rail of every rifle where the rifle template expects them, every sight's
// eyepiece at the lens and its rings on the rail, trees standing on the ground, the flat ground
// where targets stand and the shooter's line of fire kept clear of growth.
#include <gtest/gtest.h>
#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "models/gltf_writer.h"
#include "models/model_list.h"
#include "models/range_props.h"
#include "models/terrain.h"

namespace {

namespace fs = std::filesystem;

// Reads the built model files back from disk and checks their geometry as plain triangles. The
// shipped map is filled once through readGlb, which works out where each root's copies stand and
// has readPrimitive append their triangles to one Read. Faults are kept as text in that Read
// instead of failing at once, so tests look at the problem before they trust the geometry. The
// last two tests open files themselves, one for materials and vertex colours, the other for files
// it has just written. The content folder comes from FARSHOT_CONTENT, or from the source tree when
// that is not set.
fs::path contentDir() {
  const char* env = std::getenv("FARSHOT_CONTENT");
  return env ? fs::path(env) : fs::path(FARSHOT_SOURCE_DIR) / "content";
}

// Triangle t owns positions 3t to 3t + 2 and the flag doubleSided[t], so the two lists must grow
// together. The bounds start inverted so that the first point sets both; with no triangles they
// stay inverted.
struct Read {
  std::string problem;                  // "" when the file is sound
  std::vector<glm::vec3> positions;     // every primitive's triangles, corner by corner
  std::vector<bool> doubleSided;        // per triangle
  glm::vec3 lo{1e30f}, hi{-1e30f};
};

// Returns a view into the model's own buffer, valid only while the model lives, or null with the
// problem set. The caller must name the type and component count that the accessor really has, and
// the elements are taken to be tightly packed.
template <typename T>
const T* data(const tinygltf::Model& m, int accessor, std::size_t components, std::string& problem) {
  if (accessor < 0 || accessor >= static_cast<int>(m.accessors.size())) {
    problem = "accessor out of range";
    return nullptr;
  }
  const tinygltf::Accessor& a = m.accessors[static_cast<std::size_t>(accessor)];
  const tinygltf::BufferView& v = m.bufferViews.at(static_cast<std::size_t>(a.bufferView));
  const tinygltf::Buffer& b = m.buffers.at(static_cast<std::size_t>(v.buffer));
  // For example, 100 positions of 3 floats need 100 * 3 * 4 = 1200 bytes.
  const std::size_t bytes = a.count * components * sizeof(T);
  if (v.byteOffset + a.byteOffset + bytes > b.data.size() || bytes > v.byteLength) {
    problem = "accessor runs past its buffer";
    return nullptr;
  }
  return reinterpret_cast<const T*>(b.data.data() + v.byteOffset + a.byteOffset);
}

// The copies a node stands for (EXT_mesh_gpu_instancing), in the file's own space; one when it has none.
std::vector<glm::mat4> placements(const tinygltf::Model& m, const tinygltf::Node& node, std::string& problem) {
  auto it = node.extensions.find("EXT_mesh_gpu_instancing");
  // A single identity matrix lets a plain node go through the same loop as one with copies.
  if (it == node.extensions.end()) return {glm::mat4(1.0f)};
  const tinygltf::Value& attrs = it->second.Get("attributes");
  // An absent attribute becomes -1, which the check below turns into a named problem before an
  // accessor is looked up.
  auto accessor = [&](const char* name) { return attrs.Has(name) ? attrs.Get(name).GetNumberAsInt() : -1; };
  const int ta = accessor("TRANSLATION"), ra = accessor("ROTATION"), sa = accessor("SCALE");
  if (ta < 0 || ra < 0 || sa < 0) {
    problem = "has copies without translation, rotation or scale";
    return {};
  }
  // The number of translations sets the number of copies; rotations and scales must match it,
  // since one index walks through the three arrays.
  const std::size_t n = m.accessors.at(static_cast<std::size_t>(ta)).count;
  const float* t = data<float>(m, ta, 3, problem);
  const float* r = data<float>(m, ra, 4, problem);
  const float* sc = data<float>(m, sa, 3, problem);
  if (!t || !r || !sc || m.accessors.at(static_cast<std::size_t>(ra)).count != n ||
      m.accessors.at(static_cast<std::size_t>(sa)).count != n) {
    // A more exact message already set by the data helper is kept.
    if (problem.empty()) problem = "has copy attributes of different lengths";
    return {};
  }
  std::vector<glm::mat4> out;
  for (std::size_t i = 0; i < n; ++i) {
    // glTF stores a rotation as x, y, z, w, while this constructor takes w first.
    const glm::quat q(r[4 * i + 3], r[4 * i], r[4 * i + 1], r[4 * i + 2]);
    // Read from right to left: scale, then turn, then move. With scale 2 and a move of 5, a point
    // at x = 1 lands at 7; the other way round it would land at 12.
    out.push_back(glm::translate(glm::mat4(1.0f), glm::vec3(t[3 * i], t[3 * i + 1], t[3 * i + 2])) * glm::mat4_cast(q) *
                  glm::scale(glm::mat4(1.0f), glm::vec3(sc[3 * i], sc[3 * i + 1], sc[3 * i + 2])));
  }
  return out;
}

// Appends one primitive's triangles, once per placement; false with the problem set.
bool readPrimitive(const tinygltf::Model& m, const tinygltf::Primitive& prim, const std::vector<glm::mat4>& where,
                   Read& out) {
  if (!prim.attributes.count("POSITION") || !prim.attributes.count("NORMAL") || prim.indices < 0) {
    out.problem = "has a primitive without positions, normals or indices";
    return false;
  }
  const int posAccessor = prim.attributes.at("POSITION");
  const std::size_t count = m.accessors[static_cast<std::size_t>(posAccessor)].count;
  const float* pos = data<float>(m, posAccessor, 3, out.problem);
  const float* nrm = data<float>(m, prim.attributes.at("NORMAL"), 3, out.problem);
  // Indices are read as 32-bit values, so the files must store them that way.
  const uint32_t* idx = data<uint32_t>(m, prim.indices, 1, out.problem);
  if (!pos || !nrm || !idx) return false;
  const std::size_t indexCount = m.accessors[static_cast<std::size_t>(prim.indices)].count;
  // Zero is refused separately, because it would pass the test for multiples of three.
  if (indexCount == 0 || indexCount % 3) {
    out.problem = "has an index count that is not whole triangles";
    return false;
  }
  for (std::size_t i = 0; i < count; ++i) {
    const float len = std::sqrt(nrm[3 * i] * nrm[3 * i] + nrm[3 * i + 1] * nrm[3 * i + 1] + nrm[3 * i + 2] * nrm[3 * i + 2]);
    // Lighting expects unit normals; the margin only allows for float rounding.
    if (std::abs(len - 1.0f) > 1e-3f) {
      out.problem = "has a normal that is not of unit length";
      return false;
    }
  }
  const bool twoSided = m.materials.at(static_cast<std::size_t>(prim.material)).doubleSided;
  // The indices are checked before a triangle is added, so the loop below can use them unguarded
  // and a faulty primitive leaves nothing half appended.
  for (std::size_t i = 0; i < indexCount; ++i) {
    if (idx[i] >= count) {
      out.problem = "has an index past its vertices";
      return false;
    }
  }
  for (const glm::mat4& at : where)
    for (std::size_t i = 0; i < indexCount; ++i) {
      const glm::vec3 p(at * glm::vec4(pos[3 * idx[i]], pos[3 * idx[i] + 1], pos[3 * idx[i] + 2], 1.0f));
      out.positions.push_back(p);
      out.lo = glm::min(out.lo, p);
      out.hi = glm::max(out.hi, p);
      // One flag for three corners: 6 indices at 2 placements give 12 positions and 4 flags.
      if (i % 3 == 0) out.doubleSided.push_back(twoSided);
    }
  return true;
}

Read readGlb(const fs::path& file) {
  Read out;
  tinygltf::TinyGLTF loader;
  tinygltf::Model m;
  std::string err, warn;
  if (!loader.LoadBinaryFromFile(&m, &err, &warn, file.string())) {
    out.problem = "does not load: " + err;
    return out;
  }
  if (m.meshes.empty() || m.nodes.empty() || m.scenes.empty()) {
    out.problem = "is not meshes in one scene";
    return out;
  }
  // Every root's mesh at each of its copies, and its lighter levels (MSFT_lod) at the same copies.
  for (int root : m.scenes[0].nodes) {
    const tinygltf::Node& node = m.nodes.at(static_cast<std::size_t>(root));
    // An empty list alone would look like a node without copies, so the problem text decides
    // whether reading goes on.
    const std::vector<glm::mat4> where = placements(m, node, out.problem);
    if (!out.problem.empty()) return out;
    // The lighter levels go into the same Read as the full mesh, so the bounds and the volume
    // cover them together. Only the copies' matrices place a mesh here; the root's own transform
    // is not applied.
    std::vector<int> meshes{node.mesh};
    if (auto lod = node.extensions.find("MSFT_lod"); lod != node.extensions.end())
      for (std::size_t k = 0; k < lod->second.Get("ids").ArrayLen(); ++k)
        meshes.push_back(m.nodes.at(static_cast<std::size_t>(lod->second.Get("ids").Get(static_cast<int>(k)).GetNumberAsInt())).mesh);
    for (int mesh : meshes) {
      // A node without a mesh holds -1 and adds nothing.
      if (mesh < 0) continue;
      for (const tinygltf::Primitive& prim : m.meshes.at(static_cast<std::size_t>(mesh)).primitives)
        if (!readPrimitive(m, prim, where, out)) return out;
    }
  }
  return out;
}

// Six times the signed volume of the one-sided triangles: positive when their fronts
// (counter-clockwise in glTF) face out of the solid.
double signedVolume(const Read& r) {
  double v = 0;
  for (std::size_t t = 0; t < r.doubleSided.size(); ++t) {
    // A two-sided triangle has no front, so its winding says nothing about inside and outside.
    if (r.doubleSided[t]) continue;
    const glm::dvec3 a = r.positions[3 * t], b = r.positions[3 * t + 1], c = r.positions[3 * t + 2];
    // Each term is six times the volume of the tetrahedron between the triangle and the origin.
    // The corners (1,0,0), (0,1,0), (0,0,1) give 1, and swapping two of them gives -1. Over a
    // closed surface the parts outside the solid cancel, so it does not matter where the origin
    // lies.
    v += glm::dot(a, glm::cross(b, c));
  }
  return v;
}

// The files are read on the first call and kept for the rest of the run. A model that fails to
// load still gets an entry, with its problem set, so looking up a listed name works and the test
// can report why.
const std::map<std::string, Read>& shipped() {
  static const std::map<std::string, Read> files = [] {
    std::map<std::string, Read> out;
    for (const auto& entry : artgen::models::modelList())
      out[entry.path] = readGlb(contentDir() / "resources" / (std::string(entry.path) + ".glb"));
    return out;
  }();
  return files;
}

// In the game's own space (glTF's mirrored back across x).
glm::vec3 gameSpace(glm::vec3 p) { return {-p.x, p.y, p.z}; }

TEST(WorldModels, EveryListedModelIsOnDiskAndReadsBackAsGltf) {
  for (const auto& [path, read] : shipped()) {
    // EXPECT rather than ASSERT, so one run names every faulty file.
    EXPECT_EQ(read.problem, "") << path;
    EXPECT_FALSE(read.positions.empty()) << path << " has no triangles";
  }
}

TEST(WorldModels, SolidsFaceOutward) {
  // Everything but the open ground, its growth (open trunks, cards) and the sheets.
  for (const auto& [path, read] : shipped()) {
    // Parts of names are matched, so the lighter versions such as "OakLOD1" are left out too. The
    // flag is skipped only when its path ends in "Flag"; a longer name, such as that of a pole, is
    // still checked.
    if (path.find("/Places/") != std::string::npos || path.find("Nature/Pine") != std::string::npos ||
        path.find("Nature/Oak") != std::string::npos || path.find("Nature/Birch") != std::string::npos ||
        path.find("Grass") != std::string::npos || path.find("Flag") == path.size() - 4)
      continue;
    EXPECT_GT(signedVolume(read), 0.0) << path << " is built inside out";
  }
}

TEST(WorldModels, RiflesAndSightsFitTheTemplatesMountPoints) {
  for (const char* name : {"RifleBolt", "RifleSemi", "RifleHeavy", "RifleSuppressed"}) {
    const Read& r = shipped().at(std::string("Models/Weapons/") + name);
    ASSERT_EQ(r.problem, "") << name;
    // The mirroring between glTF and the game touches only x, so heights and depths are compared
    // without converting them.
    EXPECT_NEAR(r.hi.z, 0.56f, 0.01f) << name << ": the muzzle is where the fire position is";
    EXPECT_NEAR(r.lo.z, -0.42f, 0.02f) << name << ": the butt reaches the shoulder";
    EXPECT_LT(r.hi.y, 0.01f) << name << ": nothing stands above the rail";
    EXPECT_LT(r.hi.x - r.lo.x, 0.25f) << name;
    // The bolt handle is on the right, where a right-handed shooter works it.
    if (std::string(name) != "RifleSemi") {
      // Each is the furthest reach to its side of the centre line. A handle at x = -0.08 in the
      // file is at +0.08 in the game, so it adds to the right.
      float farRight = -1, farLeft = -1;
      for (const glm::vec3& p : r.positions) {
        if (p.y < -0.06f) continue;  // the bipod's legs spread both ways
        farRight = std::max(farRight, gameSpace(p).x);
        farLeft = std::max(farLeft, -gameSpace(p).x);
      }
      EXPECT_GT(farRight, farLeft) << name;
    }
  }
  for (const char* name : {"ScopeShort", "ScopeMedium", "ScopeLong", "RedDot"}) {
    const Read& r = shipped().at(std::string("Models/Weapons/") + name);
    ASSERT_EQ(r.problem, "") << name;
    EXPECT_NEAR(r.lo.z, -0.155f, 0.003f) << name << ": the eyepiece sits at the lens";
    EXPECT_NEAR(r.lo.y, -0.031f, 0.003f) << name << ": the mount stands on the rail";
  }
  // The sights share the same rear end at z = -0.155, so the front end alone orders them by
  // length.
  std::vector<float> lengths;
  for (const char* name : {"ScopeShort", "ScopeMedium", "ScopeLong"})
    lengths.push_back(shipped().at(std::string("Models/Weapons/") + name).hi.z);
  EXPECT_LT(lengths[0], lengths[1]);
  EXPECT_LT(lengths[1], lengths[2]);
}

TEST(WorldModels, PlantsAndPropsStandOnTheGround) {
  for (const auto& [path, read] : shipped()) {
    if (path.find("/Nature/") == std::string::npos && path.find("/Range/") == std::string::npos) continue;
    // The cloth hangs above the ground and is left out, while the pole stands on it and is
    // checked.
    if (path.find("Flag") != std::string::npos && path.find("Pole") == std::string::npos) continue;  // hangs
    if (path.find("TargetFrame") != std::string::npos) continue;  // centred on the face
    // Touching the ground, not floating and not mostly buried.
    EXPECT_LT(read.lo.y, 0.05f) << path;
    // Roots and footings may go down by up to a quarter of the height above ground: a tree 8 high
    // may reach 2 below.
    EXPECT_GT(read.lo.y, -0.25f * read.hi.y) << path;
    EXPECT_GT(read.hi.y, 0.05f) << path;
  }
  for (const char* tree : {"Pine", "Oak", "Birch"})
    for (const char* detail : {"", "LOD1", "Far"}) {
      // An empty detail is the full model, and the others give names such as "PineLOD1" and
      // "PineFar". They are held to the same height limits, so a tree cannot change size grossly
      // when a lighter version takes its place.
      const Read& r = shipped().at(std::string("Models/Nature/") + tree + detail);
      EXPECT_GT(r.hi.y, 6.0f) << tree << detail;
      EXPECT_LT(r.hi.y, 12.0f) << tree << detail;
    }
}

TEST(WorldModels, TheLaneIsFlatAndItsLineOfFireClear) {
  for (const char* place : {"Range", "Meadow", "Canyon"}) {
    const Read& ground = shipped().at(std::string("Models/Places/") + place + "Terrain");
    const Read& growth = shipped().at(std::string("Models/Places/") + place + "Scatter");
    ASSERT_EQ(ground.problem, "") << place;
    ASSERT_EQ(growth.problem, "") << place;
    const artgen::models::FlatArea flat = artgen::models::ground(place).flat;
    // Counts the corners tested, because the loop would also pass if none of them fell inside the
    // area.
    int onFlat = 0;
    for (const glm::vec3& p : ground.positions) {
      const glm::vec3 g = gameSpace(p);
      // The area is a rectangle on the ground plane, so the y of its corners is compared with z.
      if (g.x < flat.min.x || g.x > flat.max.x || g.z < flat.min.y || g.z > flat.max.y) continue;
      ++onFlat;
      // Stops at the first bad point, as a misplaced surface would otherwise report a very long
      // list.
      ASSERT_NEAR(g.y, 0.0f, 0.05f) << place << " ground at " << g.x << ", " << g.z;
    }
    EXPECT_GT(onFlat, 0) << place << ": the flat area has no ground on it";
    for (const glm::vec3& p : growth.positions) {
      const glm::vec3 g = gameSpace(p);
      // The lane kept clear is 12 wide, starts at z = -2 and ends with the flat area. Growth up to
      // 0.8 high may stand in it, since it stays under the line.
      const bool inLine = std::abs(g.x) < 6.0f && g.z > -2.0f && g.z < flat.max.y && g.y > 0.8f;
      ASSERT_FALSE(inLine) << place << ": growth stands in the line of fire at " << g.x << ", " << g.y << ", " << g.z;
    }
  }
}

// Leaves and grass bend with the wind: their material says how far (extras "sway"), each
// vertex's colour alpha how freely (none where a crown meets its trunk, most at the top); wood
// and stone stay put.
TEST(WorldModels, FoliageSaysHowItSwaysAndWoodDoesNot) {
  for (const char* name : {"Pine", "OakLOD1", "BirchFar", "GrassClump", "Bush"}) {
    // Loaded again here because the shared Read keeps neither materials nor vertex colours.
    tinygltf::TinyGLTF loader;
    tinygltf::Model m;
    std::string err, warn;
    const fs::path file = contentDir() / "resources" / "Models" / "Nature" / (std::string(name) + ".glb");
    ASSERT_TRUE(loader.LoadBinaryFromFile(&m, &err, &warn, file.string())) << name << ": " << err;
    int swaying = 0;
    for (const tinygltf::Primitive& prim : m.meshes.at(0).primitives) {
      const tinygltf::Material& mat = m.materials.at(static_cast<std::size_t>(prim.material));
      const bool sways = mat.extras.IsObject() && mat.extras.Has("sway");
      // Matched by material name, so a wooden or stone part under another name would be required
      // to sway.
      if (mat.name == "Bark" || mat.name == "Stone") {
        EXPECT_FALSE(sways) << name << " " << mat.name;
        continue;
      }
      ASSERT_TRUE(sways) << name << " " << mat.name << " has no sway";
      EXPECT_GT(mat.extras.Get("sway").GetNumberAsDouble(), 0.0) << name;
      ASSERT_TRUE(prim.attributes.count("COLOR_0")) << name;
      std::string problem;
      const int accessor = prim.attributes.at("COLOR_0");
      const float* c = data<float>(m, accessor, 4, problem);
      ASSERT_TRUE(c) << problem;
      // Started at opposite ends of the 0 to 1 range, so the first vertex replaces both unless it
      // lies at an end itself.
      float lo = 1, hi = 0;
      for (std::size_t i = 0; i < m.accessors[static_cast<std::size_t>(accessor)].count; ++i) {
        // Colours are four floats to a vertex, and the alpha is the fourth.
        lo = std::min(lo, c[4 * i + 3]);
        hi = std::max(hi, c[4 * i + 3]);
      }
      EXPECT_LT(lo, 0.3f) << name << ": the lowest leaves bend as freely as the top";
      EXPECT_GT(hi, 0.9f) << name << ": the top does not bend";
      ++swaying;
    }
    // Exactly one, so foliage split over two materials fails just as a model without foliage does.
    EXPECT_EQ(swaying, 1) << name << ": one swaying part";
  }
}

TEST(WorldModels, TheSameModelWritesTheSameBytes) {
  // The process id keeps test runs going on at the same time out of each other's files.
  const fs::path dir = fs::temp_directory_path() / ("farshot_models_" + std::to_string(::getpid()));
  auto bytes = [](const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  };
  // The board is built afresh for each file, so the building has to be repeatable as well as the
  // writing.
  ASSERT_TRUE(artgen::models::writeGlb(artgen::models::distanceBoard("300"), "Board", (dir / "a.glb").string()));
  ASSERT_TRUE(artgen::models::writeGlb(artgen::models::distanceBoard("300"), "Board", (dir / "b.glb").string()));
  const std::string a = bytes(dir / "a.glb");
  // Two files that could not be read would both give an empty string and compare as equal.
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, bytes(dir / "b.glb"));
  // Equal bytes could still be equally wrong, so the file is also read back like a shipped one.
  EXPECT_EQ(readGlb(dir / "a.glb").problem, "");
  fs::remove_all(dir);
}

}  // namespace
