/*
 * Stores built meshes on disk so that the same geometry and settings need building only once.
 * load() derives a key from the content, tries the file named after it, and otherwise builds the
 * mesh and hands it to write(). A file is the 8-byte key followed by the bytes of
 * NavMesh::serialize(). File trouble is logged and costs a rebuild, never the mesh itself.
 */
#include "engine/nav/nav_mesh_cache.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "engine/core/app_identity.h"
#include "engine/core/log.h"
#include "engine/nav/content_hash.h"

namespace eng {
namespace {

// Bumped when the build itself changes, so stale files are not mistaken for current ones.
constexpr std::uint32_t kBuilderVersion = 1;

// A variable set to nothing counts as unset, so defaultDirectory() moves on to its next choice.
std::filesystem::path fromEnv(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? std::filesystem::path(v) : std::filesystem::path();
}

std::optional<std::vector<std::uint8_t>> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace

std::filesystem::path NavMeshCache::defaultDirectory() {
  const std::string& app = appIdentity().name;
  if (auto xdg = fromEnv("XDG_CACHE_HOME"); !xdg.empty()) return xdg / app / "nav";
  if (auto home = fromEnv("HOME"); !home.empty()) return home / ".cache" / app / "nav";
  std::error_code ec;
  return std::filesystem::temp_directory_path(ec) / app / "nav";
}

// Changed geometry or settings give another key and so another file; old files are not looked at
// again, nor removed here.
std::uint64_t NavMeshCache::key(const NavGeometry& geometry, const NavMeshBuildSettings& settings) {
  ContentHash h;
  h.add(kBuilderVersion);
  h.add(geometry.hash());
  h.add(settings.hash());
  return h.value();
}

NavMeshCache::NavMeshCache(std::filesystem::path directory) : dir_(std::move(directory)) {}

std::filesystem::path NavMeshCache::fileFor(std::uint64_t key) const {
  // Sixteen hex digits, the 8-character suffix and the terminator take 25 of the 32 bytes. Key
  // 0xab gives 00000000000000ab.navmesh.
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.navmesh", static_cast<unsigned long long>(key));
  return dir_ / name;
}

NavMesh NavMeshCache::load(const NavGeometry& geometry, const NavMeshBuildSettings& settings) {
  const std::uint64_t k = key(geometry, settings);
  const auto path = fileFor(k);
  lastCached_ = false;
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) {
    // The file starts with its key, so a file renamed or copied over another is caught too.
    auto bytes = readFile(path);
    std::uint64_t stored = 0;
    if (bytes && bytes->size() >= sizeof stored) std::memcpy(&stored, bytes->data(), sizeof stored);
    if (bytes && stored == k) {
      if (auto mesh = NavMesh::deserialize(std::span<const std::uint8_t>(*bytes).subspan(sizeof stored))) {
        lastCached_ = true;
        return std::move(*mesh);
      }
    }
    // Reached for an unreadable file, a wrong key and a blob deserialize() refused alike. The
    // build below then replaces the file if it succeeds.
    log::error("navmesh cache file ", path.string(), " is damaged; rebuilding it");
  }
  NavMesh mesh = NavMesh::build(geometry, settings);
  // A failed build is not remembered: its error line shows again on the next load.
  if (mesh.hasVertices() || geometry.empty()) write(k, mesh);
  return mesh;
}

bool NavMeshCache::write(std::uint64_t k, const NavMesh& mesh) const {
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  const auto path = fileFor(k);
  // Written aside and renamed, so a crash mid-write never leaves a half file under the key.
  auto tmp = path;
  // The process id keeps two running programs from writing the same temporary file. It sits beside
  // the target because a rename cannot cross file systems.
  tmp += ".tmp" + std::to_string(::getpid());
  {
    // The inner block closes the stream, flushing what it still buffers, before the file is
    // renamed.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    const auto bytes = mesh.serialize();
    if (out) {
      out.write(reinterpret_cast<const char*>(&k), sizeof k);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    if (!out) {
      log::error("navmesh cache: cannot write ", tmp.string(), "; the next load will rebuild");
      out.close();
      std::filesystem::remove(tmp, ec);
      return false;
    }
  }
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    // The message is read before remove() reuses ec and overwrites the rename's error.
    log::error("navmesh cache: cannot store ", path.string(), ": ", ec.message());
    std::filesystem::remove(tmp, ec);
    return false;
  }
  return true;
}

}  // namespace eng
