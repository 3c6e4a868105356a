/*
 * Gives a store test a folder that lives as long as its TempDir object, plus helpers to prepare
 * and inspect files in it. Paths come from file() and are handed to the store or to the byte
 * helpers. The TempDir must outlive any store that has a file open below it.
 */
#pragma once
// Files for the store tests: a private temporary folder per test, byte-exact reads and
// writes, and the names the store gives to files it moved aside.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace store_test {

namespace fs = std::filesystem;

class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "farshot-store-XXXXXX").string();
    // mkdtemp fills in the X's inside the string itself. If it fails, path_ stays empty and the
    // destructor removes nothing.
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDir() {
    // The error_code form keeps a failed removal from throwing out of a destructor.
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  // A copy would delete the folder while the other object still used it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const fs::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

inline std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
  // The temporary stream is flushed and closed at the end of this statement, so the bytes can be
  // read back on return.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Files next to `path` named path.corrupt-*, without the -wal/-shm/-journal companions.
inline std::vector<std::string> asideFiles(const std::string& path) {
  std::vector<std::string> found;
  const fs::path p(path);
  const std::string prefix = p.filename().string() + ".corrupt-";
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(p.parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    const auto endsWith = [&](const std::string& tail) {
      // The size test comes first because the unsigned subtraction would wrap for a name shorter
      // than the tail.
      return name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
    };
    if (name.rfind(prefix, 0) == 0 && !endsWith("-wal") && !endsWith("-shm") && !endsWith("-journal"))
      found.push_back(entry.path().string());
  }
  return found;
}

inline std::string fixture(const std::string& name) {
  return std::string(FARSHOT_SOURCE_DIR) + "/tests/engine/store/data/" + name;
}

}  // namespace store_test
