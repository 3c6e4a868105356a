#pragma once
// Writes small glTF 2.0 files for the model tests: accessors over one binary buffer, then the
// document as .gltf (buffer inline as a data URI) or as one .glb. Tests add what they need to
// `doc` (nodes, meshes, materials, ...) with nlohmann::json.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace eng::test {

class GltfBuilder {
 public:
  nlohmann::json doc = {{"asset", {{"version", "2.0"}}}};

  // An accessor of floats; `type` "SCALAR", "VEC2", ... Returns its index.
  int floats(const std::vector<float>& values, const char* type) {
    return accessor(values.data(), values.size() * 4, 5126, values.size() / components(type), type);
  }
  int u16(const std::vector<uint16_t>& values, const char* type = "SCALAR") {
    return accessor(values.data(), values.size() * 2, 5123, values.size() / components(type), type);
  }
  int u8(const std::vector<uint8_t>& values, const char* type, bool normalized = false) {
    int i = accessor(values.data(), values.size(), 5121, values.size() / components(type), type);
    if (normalized) doc["accessors"][static_cast<size_t>(i)]["normalized"] = true;
    return i;
  }
  // Raw bytes as a buffer view (an image); returns the view's index.
  int view(const std::vector<uint8_t>& bytes) {
    align();
    const size_t offset = bin.size();
    append(bin, bytes.data(), bytes.size());
    doc["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", bytes.size()}});
    return static_cast<int>(doc["bufferViews"].size()) - 1;
  }

  std::string gltfText() {
    nlohmann::json d = doc;
    d["buffers"] = nlohmann::json::array({{{"byteLength", bin.size()},
                                           {"uri", "data:application/octet-stream;base64," + base64(bin)}}});
    return d.dump();
  }
  void writeGltf(const std::string& path) { std::ofstream(path, std::ios::binary) << gltfText(); }

  std::vector<uint8_t> glb() {
    align();
    nlohmann::json d = doc;
    d["buffers"] = nlohmann::json::array({{{"byteLength", bin.size()}}});
    std::string json = d.dump();
    while (json.size() % 4) json += ' ';
    std::vector<uint8_t> out;
    auto u32 = [&](uint32_t v) {
      for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    append(out, "glTF", 4);
    u32(2);
    u32(static_cast<uint32_t>(12 + 8 + json.size() + 8 + bin.size()));
    u32(static_cast<uint32_t>(json.size()));
    u32(0x4E4F534Au);  // JSON
    append(out, json.data(), json.size());
    u32(static_cast<uint32_t>(bin.size()));
    u32(0x004E4942u);  // BIN
    append(out, bin.data(), bin.size());
    return out;
  }
  void writeGlb(const std::string& path) {
    auto bytes = glb();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
  }

  // One triangle (a quad's half) in the x-y plane, with normals, uvs and a colour per vertex;
  // mesh 0 with material `material` (-1 for none). Returns the mesh index.
  int triangleMesh(int material = -1) {
    int pos = floats({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3");
    int nrm = floats({0, 0, 1, 0, 0, 1, 0, 0, 1}, "VEC3");
    int uv = floats({0, 0, 1, 0, 0, 1}, "VEC2");
    int col = floats({1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1}, "VEC4");
    int idx = u16({0, 1, 2});
    nlohmann::json prim = {{"attributes", {{"POSITION", pos}, {"NORMAL", nrm}, {"TEXCOORD_0", uv}, {"COLOR_0", col}}},
                           {"indices", idx}};
    if (material >= 0) prim["material"] = material;
    doc["meshes"].push_back({{"name", "Tri"}, {"primitives", nlohmann::json::array({prim})}});
    return static_cast<int>(doc["meshes"].size()) - 1;
  }

  std::vector<uint8_t> bin;

 private:
  // resize + memcpy: gcc 12 misreads vector::insert of a byte range as an overflow.
  static void append(std::vector<uint8_t>& to, const void* data, size_t n) {
    if (n == 0) return;
    const size_t at = to.size();
    to.resize(at + n);
    std::memcpy(to.data() + at, data, n);
  }
  static size_t components(const char* type) {
    std::string t = type;
    return t == "SCALAR" ? 1 : t == "VEC2" ? 2 : t == "VEC3" ? 3 : t == "VEC4" ? 4 : t == "MAT4" ? 16 : 1;
  }
  void align() {
    while (bin.size() % 4) bin.push_back(0);
  }
  int accessor(const void* data, size_t bytes, int componentType, size_t count, const char* type) {
    align();
    const size_t offset = bin.size();
    bin.resize(offset + bytes);
    std::memcpy(bin.data() + offset, data, bytes);
    doc["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", bytes}});
    doc["accessors"].push_back({{"bufferView", doc["bufferViews"].size() - 1},
                                {"componentType", componentType},
                                {"count", count},
                                {"type", type}});
    return static_cast<int>(doc["accessors"].size()) - 1;
  }
  static std::string base64(const std::vector<uint8_t>& in) {
    static const char* t = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < in.size(); i += 3) {
      uint32_t v = (in[i] << 16) | (in[i + 1] << 8) | in[i + 2];
      for (int k = 3; k >= 0; --k) out += t[(v >> (6 * k)) & 63];
    }
    if (i + 1 == in.size()) {
      uint32_t v = in[i] << 16;
      out += t[(v >> 18) & 63];
      out += t[(v >> 12) & 63];
      out += "==";
    } else if (i + 2 == in.size()) {
      uint32_t v = (in[i] << 16) | (in[i + 1] << 8);
      out += t[(v >> 18) & 63];
      out += t[(v >> 12) & 63];
      out += t[(v >> 6) & 63];
      out += '=';
    }
    return out;
  }
};

}  // namespace eng::test
