#pragma once
// Texture assets: an image held on the CPU (Texture) or a target a camera draws into
// (RenderTexture). Materials, sprites and UI quads share them through std::shared_ptr;
// the renderer keeps the GPU copy and refreshes it when version() moves.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/texture_data.h"

namespace eng {

enum class TextureFilter { Nearest, Linear, Trilinear };
enum class TextureWrap { Repeat, Clamp };

class Texture {
 public:
  explicit Texture(TextureData data, std::string name = {});
  virtual ~Texture() = default;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  virtual bool isRenderTexture() const { return false; }

  // Image pixels (empty for a render texture: its pixels live on the GPU).
  const TextureData& data() const { return data_; }
  void setData(TextureData data);
  // In-place edits: change the pixels, then call markChanged().
  TextureData& editData() { return data_; }
  void markChanged() { ++version_; }

  TextureFilter filter() const { return filter_; }
  void setFilter(TextureFilter f);
  TextureWrap wrap() const { return wrap_; }
  void setWrap(TextureWrap w);

  uint64_t id() const { return id_; }
  uint32_t version() const { return version_; }

 protected:
  Texture(int width, int height, std::string name);
  int width_ = 1;
  int height_ = 1;

 private:
  uint64_t id_;
  uint32_t version_ = 1;
  std::string name_;
  TextureData data_;
  TextureFilter filter_ = TextureFilter::Linear;
  TextureWrap wrap_ = TextureWrap::Repeat;
};

// A colour target with a depth buffer. A camera whose pass targets it fills it; any
// material may then show it in a later pass of the same frame.
class RenderTexture : public Texture {
 public:
  // A size below 1 is raised to 1 with one error line (a minimised window reports 0x0).
  RenderTexture(int width, int height, int depthBits = 24, std::string name = {});
  bool isRenderTexture() const override { return true; }
  int depthBits() const { return depthBits_; }

 private:
  int depthBits_;
};

std::shared_ptr<Texture> makeTexture(TextureData data, std::string name = {});
// A 1x1 magenta image: what a missing texture shows.
std::shared_ptr<Texture> missingTexture();
// A 1x1 white image: what "no texture" samples as.
std::shared_ptr<Texture> whiteTexture();

}  // namespace eng
