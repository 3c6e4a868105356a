// glTF files through tinygltf: the file system kept inside one folder, images decoded by
// SDL2_image, textures and materials made for the engine; geometry in gltf_geometry.cpp.
#include "engine/render/gltf_loader.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/render/gltf_internal.h"
#include "engine/render/material.h"
#include "engine/render/shader_library.h"
#include "engine/render/texture.h"

namespace eng {
namespace fs = std::filesystem;
namespace {

// Model files, their buffers and their images are read whole; nothing larger is a model a
// phone could hold, and the cap keeps a corrupt length from asking for gigabytes.
constexpr uintmax_t kMaxFileBytes = 256u << 20;

// The folder that file access is held to. tinygltf hands its address back to the callbacks as
// their user pointer, so it must outlive the load.
struct Fence {
  fs::path root;  // canonical
};

// True when `file` lies inside the fence (no "..", no absolute path or link out of it).
bool inside(const Fence& fence, const std::string& file, fs::path& resolved) {
  std::error_code ec;
  // Follows links and ".." for the part of the path that exists and tidies the rest, so a link
  // inside the folder is judged by where it leads.
  resolved = fs::weakly_canonical(fs::path(file), ec);
  if (ec) return false;
  // With root /m, /m/a/b.png gives a/b.png and passes, while /x/b.png gives ../x/b.png and is
  // refused. An empty result means no relative path exists, such as on another drive.
  auto rel = resolved.lexically_relative(fence.root);
  return !rel.empty() && *rel.begin() != "..";
}

// A file outside the fence is reported just like a missing one, and folders do not count as files.
bool fileExists(const std::string& file, void* user) {
  fs::path p;
  std::error_code ec;
  return inside(*static_cast<Fence*>(user), file, p) && fs::is_regular_file(p, ec);
}

// Hands the name back as written, so shorthand such as a home folder or a variable is not
// expanded.
std::string expandPath(const std::string& file, void*) { return file; }

// Appends to err instead of replacing it, since messages gather there during a load; loadBytes
// later passes on the first line.
bool readWholeFile(std::vector<unsigned char>* out, std::string* err, const std::string& file, void* user) {
  fs::path p;
  if (!inside(*static_cast<Fence*>(user), file, p)) {
    if (err) *err += "file \"" + file + "\" lies outside the model's folder\n";
    return false;
  }
  std::error_code ec;
  // The size is asked before reading, so an oversized file is turned away without filling memory.
  const uintmax_t size = fs::file_size(p, ec);
  if (ec || size > kMaxFileBytes) {
    if (err) *err += "file \"" + file + "\" cannot be read or is too large\n";
    return false;
  }
  std::ifstream in(p, std::ios::binary);
  out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // A file that could not be opened leaves the stream failed and ends here as false, with an empty
  // buffer.
  return static_cast<bool>(in) || in.eof();
}

// Fills the write slot of the callback set with a refusal.
bool writeWholeFile(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
  if (err) *err += "models are never written while loading\n";
  return false;
}

// Every image to RGBA8 through SDL2_image, rows as the file has them (top-down).
bool loadImageData(tinygltf::Image* image, const int index, std::string* err, std::string*, int, int,
                   const unsigned char* bytes, int size, void*) {
  // SDL reads these bytes in place, so they have to stay valid until the decode is done.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes, size);
  // The 1 makes IMG_Load_RW close rw itself, on failure as well, so it must not be closed again
  // here.
  SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!loaded) {
    if (err) *err += "image " + std::to_string(index) + " cannot be decoded: " + IMG_GetError() + "\n";
    return false;
  }
  // Palettes, RGB and other layouts all become four bytes per pixel in R, G, B, A order, which
  // convertTextures insists on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    if (err) *err += "image " + std::to_string(index) + " cannot be converted\n";
    return false;
  }
  image->width = rgba->w;
  image->height = rgba->h;
  image->component = 4;
  image->bits = 8;
  image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
  image->image.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
  SDL_LockSurface(rgba);
  // Copied row by row because a surface may pad its rows: pitch can exceed width * 4, while
  // image->image is packed tight.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&image->image[static_cast<size_t>(y) * static_cast<size_t>(rgba->w) * 4],
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

// Makes one engine texture per glTF texture in the same order, so a texture index in a material is
// also an index into out.textures. Two textures that share an image each get their own copy of its
// pixels.
bool convertTextures(const tinygltf::Model& m, ModelData& out, std::string& problem) {
  for (size_t i = 0; i < m.textures.size(); ++i) {
    const tinygltf::Texture& t = m.textures[i];
    if (t.source < 0 || static_cast<size_t>(t.source) >= m.images.size())
      return (problem = "texture " + std::to_string(i) + " names no image"), false;
    const tinygltf::Image& img = m.images[static_cast<size_t>(t.source)];
    // The copy below reads width * height * 4 bytes, so the buffer must hold exactly that: 16
    // bytes for a 2 by 2 picture.
    if (img.width <= 0 || img.height <= 0 || img.component != 4 || img.bits != 8 ||
        img.image.size() != static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4)
      return (problem = "image " + std::to_string(t.source) + " is not a decodable picture"), false;
    // pixels() is indexed in whole pixels and img.image in bytes, hence the factor 4 on one side
    // only. With height 4, file row 0 lands in row 3.
    TextureData data(img.width, img.height);
    // Rows bottom-up, as every engine texture (uvs were flipped to match).
    for (int y = 0; y < img.height; ++y)
      std::memcpy(&data.pixels()[static_cast<size_t>(img.height - 1 - y) * static_cast<size_t>(img.width)],
                  &img.image[static_cast<size_t>(y) * static_cast<size_t>(img.width) * 4],
                  static_cast<size_t>(img.width) * 4);
    // The image's own name is preferred, then its uri, then its number, as in "image3".
    std::string name = img.name.empty() ? (img.uri.empty() ? "image" + std::to_string(t.source) : img.uri) : img.name;
    auto tex = makeTexture(std::move(data), out.name + "/" + name);
    if (t.sampler >= 0 && static_cast<size_t>(t.sampler) < m.samplers.size()) {
      const tinygltf::Sampler& s = m.samplers[static_cast<size_t>(t.sampler)];
      // Nearest magnification decides first. After that, a minifying filter without mipmaps gives
      // Linear, and a mipmapped or unset one gives Trilinear.
      if (s.magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST) tex->setFilter(TextureFilter::Nearest);
      else if (s.minFilter == TINYGLTF_TEXTURE_FILTER_LINEAR || s.minFilter == TINYGLTF_TEXTURE_FILTER_NEAREST)
        tex->setFilter(TextureFilter::Linear);
      else tex->setFilter(TextureFilter::Trilinear);
      // Clamping is set for both axes at once, so a sampler that clamps just one keeps the
      // texture's default wrap.
      if (s.wrapS == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE && s.wrapT == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE)
        tex->setWrap(TextureWrap::Clamp);
    } else {
      tex->setFilter(TextureFilter::Trilinear);
    }
    out.textures.push_back(std::move(tex));
  }
  return true;
}

// Colour channels go from linear light to the display encoding, while alpha passes unchanged. A
// list of three, as emissive factors are, gets alpha 1, and a shorter one gives the fallback.
Color factorColor(const std::vector<double>& f, Color fallback) {
  if (f.size() < 3) return fallback;
  return {gltf::linearToSrgb(static_cast<float>(f[0])), gltf::linearToSrgb(static_cast<float>(f[1])),
          gltf::linearToSrgb(static_cast<float>(f[2])), f.size() > 3 ? static_cast<float>(f[3]) : 1.0f};
}

// Checks texture indices against out.textures, so it has to run after convertTextures. Each source
// material yields a ModelMaterial with the plain values and an engine Material built from them, at
// the same index as in the file.
bool convertMaterials(const tinygltf::Model& m, ModelData& out, std::string& problem) {
  const int textures = static_cast<int>(out.textures.size());
  for (size_t i = 0; i < m.materials.size(); ++i) {
    const tinygltf::Material& src = m.materials[i];
    ModelMaterial mat;
    mat.name = src.name.empty() ? "material" + std::to_string(i) : src.name;
    const auto& pbr = src.pbrMetallicRoughness;
    mat.baseColor = factorColor(pbr.baseColorFactor, Color::white());
    mat.metallic = static_cast<float>(pbr.metallicFactor);
    mat.roughness = static_cast<float>(pbr.roughnessFactor);
    mat.emissive = factorColor(src.emissiveFactor, Color::black());
    mat.baseColorTexture = pbr.baseColorTexture.index;
    mat.metallicRoughnessTexture = pbr.metallicRoughnessTexture.index;
    mat.emissiveTexture = src.emissiveTexture.index;
    mat.normalTexture = src.normalTexture.index;
    // A negative index means no texture and passes; one at or past the count would read beyond
    // out.textures in the tex lambda below.
    for (int t : {mat.baseColorTexture, mat.metallicRoughnessTexture, mat.emissiveTexture, mat.normalTexture})
      if (t >= textures) return (problem = "material \"" + mat.name + "\" names a texture that does not exist"), false;
    // An unrecognised mode string counts as opaque, which is also glTF's default.
    mat.alphaMode = src.alphaMode == "MASK" ? ModelAlphaMode::Mask
                    : src.alphaMode == "BLEND" ? ModelAlphaMode::Blend : ModelAlphaMode::Opaque;
    mat.alphaCutoff = static_cast<float>(src.alphaCutoff);
    mat.doubleSided = src.doubleSided;

    // "extras": {"sway": 0.6} marks foliage that bends with the wind (COLOR_0's alpha: how free).
    float sway = 0.0f;
    if (src.extras.IsObject() && src.extras.Has("sway") && src.extras.Get("sway").IsNumber())
      sway = static_cast<float>(src.extras.Get("sway").GetNumberAsDouble());
    // The first match wins: blending beats sway, and sway beats double-sidedness, so a
    // double-sided opaque leaf with sway 0.6 gets the foliage shader. Mask does not affect the
    // choice; it shows up as _Cutoff below.
    const char* shader = mat.alphaMode == ModelAlphaMode::Blend ? kLitTransparentShader.data()
                         : sway > 0.0f                          ? kLitFoliageShader.data()
                         : mat.doubleSided                      ? kLitDoubleSidedShader.data()
                                                                : kLitShader.data();
    auto material = std::make_shared<Material>(out.name + "/" + mat.name, shader);
    material->setMainColor(mat.baseColor);
    auto tex = [&](int index) { return index >= 0 ? out.textures[static_cast<size_t>(index)] : nullptr; };
    if (mat.baseColorTexture >= 0) material->setMainTexture(tex(mat.baseColorTexture));
    if (mat.emissiveTexture >= 0) material->setTexture("_EmissionMap", tex(mat.emissiveTexture));
    if (mat.normalTexture >= 0) material->setTexture("_BumpMap", tex(mat.normalTexture));
    material->setColor("_EmissionColor", mat.emissive);
    material->setFloat("_Metallic", mat.metallic);
    material->setFloat("_Roughness", mat.roughness);
    if (mat.alphaMode == ModelAlphaMode::Mask) material->setFloat("_Cutoff", mat.alphaCutoff);
    if (sway > 0.0f) material->setFloat("_Sway", sway);
    mat.material = std::move(material);
    out.materials.push_back(std::move(mat));
  }
  return true;
}

// The order matters: materials need the textures, and instancing writes into the nodes
// convertNodes made. The chain stops at the first failure, whose reason goes to the caller, and
// the half-filled ModelData is released on return.
std::shared_ptr<ModelData> convert(const tinygltf::Model& m, const std::string& name, std::string* problem) {
  auto out = std::make_shared<ModelData>();
  out->name = name;
  std::string why;
  if (!convertTextures(m, *out, why) || !convertMaterials(m, *out, why) || !gltf::convertMeshes(m, *out, why) ||
      !gltf::convertNodes(m, *out, why) || !gltf::convertInstancing(m, *out, why) || !gltf::convertSkins(m, *out, why) ||
      !gltf::convertAnimations(m, *out, why)) {
    if (problem) *problem = why;
    return nullptr;
  }
  gltf::checkSkinnedMeshes(*out);
  // Either one alone is enough: a file of bare nodes without meshes still loads.
  if (out->meshes.empty() && out->nodes.empty()) {
    if (problem) *problem = "the file holds no mesh and no node";
    return nullptr;
  }
  return out;
}

// Cuts gathered messages down to the first: two lines "a" and "b" give "a". Text with nothing in
// it gives the fixed phrase, so a failure has a reason to show.
std::string firstLine(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  if (auto nl = text.find('\n'); nl != std::string::npos) text.resize(nl);
  return text.empty() ? "not a glTF 2.0 file" : text;
}

// Common end of both public loaders. baseDir is where relative names start and fenceRoot is the
// folder they may not leave; the two differ when models share textures.
std::shared_ptr<ModelData> loadBytes(std::span<const std::uint8_t> bytes, const std::string& name,
                                     const fs::path& baseDir, const fs::path& fenceRoot, std::string* problem) {
  // The cap of 256 MiB also keeps the casts of the size to unsigned below from losing bits.
  if (bytes.size() > kMaxFileBytes) {
    if (problem) *problem = "the file is too large for a model";
    return nullptr;
  }
  std::error_code ec;
  // Made canonical because inside compares it with canonical paths; a root left relative would not
  // match absolute ones.
  Fence fence{fs::weakly_canonical(fenceRoot, ec)};
  tinygltf::TinyGLTF loader;
  loader.SetImageLoader(loadImageData, nullptr);
  loader.SetFsCallbacks({fileExists, expandPath, readWholeFile, writeWholeFile, &fence});
  tinygltf::Model model;
  std::string err, warn;
  // The length test comes first so that memcmp does not read past a shorter input.
  const bool binary = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
  const std::string base = fs::weakly_canonical(baseDir, ec).string();
  const bool ok = binary ? loader.LoadBinaryFromMemory(&model, &err, &warn, bytes.data(),
                                                       static_cast<unsigned>(bytes.size()), base)
                         : loader.LoadASCIIFromString(&model, &err, &warn, reinterpret_cast<const char*>(bytes.data()),
                                                      static_cast<unsigned>(bytes.size()), base);
  if (!ok) {
    if (problem) *problem = firstLine(err);
    return nullptr;
  }
  return convert(model, name, problem);
}

}  // namespace

// Without a baseDir the current directory serves, both as the start of relative names and as the
// fence.
std::shared_ptr<ModelData> loadGltfMemory(std::span<const std::uint8_t> bytes, const std::string& name,
                                          const fs::path& baseDir, std::string* problem) {
  std::error_code ec;
  const fs::path dir = baseDir.empty() ? fs::current_path(ec) : baseDir;
  return loadBytes(bytes, name, dir, dir, problem);
}

std::shared_ptr<ModelData> loadGltfFile(const fs::path& file, const std::string& name, std::string* problem,
                                        const fs::path& allowedRoot) {
  std::error_code ec;
  // Asked before opening, so a missing file is reported with the system's own message.
  const uintmax_t size = fs::file_size(file, ec);
  if (ec) {
    if (problem) *problem = "cannot read " + file.generic_string() + ": " + ec.message();
    return nullptr;
  }
  if (size > kMaxFileBytes) {
    if (problem) *problem = "the file is too large for a model";
    return nullptr;
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) {
    if (problem) *problem = "cannot read " + file.generic_string();
    return nullptr;
  }
  // Buffers and images resolve against the file's own folder but may come from anywhere under
  // the allowed root (shared textures beside the models).
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  // For a file in models/tree with allowedRoot models, "../shared/bark.png" resolves to
  // models/shared/bark.png and is accepted; with no allowedRoot it would be refused.
  return loadBytes(bytes, name, folder, allowedRoot.empty() ? folder : allowedRoot, problem);
}

}  // namespace eng
