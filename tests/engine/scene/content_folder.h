#pragma once
// A throw-away content folder for scene-file tests: files are written into a fresh temporary
// directory that becomes the content root while the folder lives; the run's template cache
// forgets what it read from it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/resources.h"
#include "engine/scene/template_cache.h"

namespace scenetest {

class ContentFolder {
 public:
  ContentFolder() : previous_(eng::contentRoot()) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string tag = info ? std::string(info->test_suite_name()) + "_" + info->name() : "scene";
    for (char& c : tag)
      if (c == '/') c = '_';
    dir_ =
        std::filesystem::temp_directory_path() / ("farshot_scene_" + std::to_string(::getpid()) + "_" + tag);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "scenes");
    std::filesystem::create_directories(dir_ / "templates");
    eng::setContentRoot(dir_);
  }
  ~ContentFolder() {
    eng::TemplateCache::global().clear();
    eng::setContentRoot(previous_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  ContentFolder(const ContentFolder&) = delete;
  ContentFolder& operator=(const ContentFolder&) = delete;

  const std::filesystem::path& dir() const { return dir_; }

  void write(const std::string& relative, std::string_view text) const {
    const auto path = dir_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  void scene(const std::string& name, std::string_view text) const {
    write("scenes/" + name + ".scene.json", text);
  }
  void templ(const std::string& name, std::string_view text) const {
    write("templates/" + name + ".json", text);
  }

  // A tenth of a second of 16-bit mono silence: a sound the clip cache accepts.
  void sound(const std::string& name) const {
    const std::uint32_t rate = 8000, frames = 800, dataBytes = frames * 2;
    std::vector<unsigned char> b;
    auto put = [&](std::uint32_t v, int n) {
      for (int i = 0; i < n; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    tag("RIFF");
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(rate, 4);
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(dataBytes, 4);
    b.resize(b.size() + dataBytes, 0);
    write("resources/" + name + ".wav", std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path dir_;
};

}  // namespace scenetest
