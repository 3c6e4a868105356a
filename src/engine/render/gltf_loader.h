#pragma once
// glTF 2.0 files (.gltf with its buffers and images, or one .glb) to ModelData, through
// tinygltf; images decode through SDL2_image. Everything a file says is checked before it is
// used (accessor ranges, indices, node links, cycles), so a broken or hostile file gives a
// reason, never a crash; files it names (buffers, images) must stay inside `allowedRoot`.
// Main thread or any one thread at a time: it makes Textures and Materials.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace eng {

struct ModelData;

// Null with the reason in `problem` when the file cannot be read or is not a sound model.
// `name` becomes ModelData::name and the prefix of its meshes', materials' and textures' names.
// An empty `allowedRoot` means the file's own folder.
std::shared_ptr<ModelData> loadGltfFile(const std::filesystem::path& file, const std::string& name,
                                        std::string* problem,
                                        const std::filesystem::path& allowedRoot = {});
// The same from bytes in memory (a .glb when they start with "glTF", else .gltf JSON); files it
// names resolve against `baseDir`, which is also the folder they must stay in.
std::shared_ptr<ModelData> loadGltfMemory(std::span<const std::uint8_t> bytes, const std::string& name,
                                          const std::filesystem::path& baseDir, std::string* problem);

}  // namespace eng
