#include "engine/render/texture.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/mesh_data.h"

namespace eng {

Texture::Texture(TextureData data, std::string name)
    : id_(nextAssetId()), name_(std::move(name)), data_(std::move(data)) {
  // An empty image becomes one magenta pixel, so the size read below is at least 1x1.
  if (data_.empty()) data_ = TextureData(1, 1, Color::magenta());
  width_ = data_.width();
  height_ = data_.height();
}

Texture::Texture(int width, int height, std::string name)
    : width_(width), height_(height), id_(nextAssetId()), name_(std::move(name)) {}

void Texture::setData(TextureData data) {
  // A refused call leaves size and version untouched.
  if (isRenderTexture()) {
    log::error("render texture '", name_, "' cannot take CPU pixels");
    return;
  }
  data_ = data.empty() ? TextureData(1, 1, Color::magenta()) : std::move(data);
  width_ = data_.width();
  height_ = data_.height();
  ++version_;
}

void Texture::setFilter(TextureFilter f) {
  // Setting the same value again must not bump the version, or the GPU copy would be refreshed for
  // nothing.
  if (f == filter_) return;
  filter_ = f;
  ++version_;
}

void Texture::setWrap(TextureWrap w) {
  if (w == wrap_) return;
  wrap_ = w;
  ++version_;
}

RenderTexture::RenderTexture(int width, int height, int depthBits, std::string name)
    : Texture(std::max(width, 1), std::max(height, 1), std::move(name)), depthBits_(depthBits) {
  // The name parameter has already been moved into the base, so the message reads it through
  // this->name().
  if (width < 1 || height < 1)
    log::error("render texture '", this->name(), "' asked for ", width, "x", height, "; using ", width_, "x",
               height_);
  setWrap(TextureWrap::Clamp);
}

std::shared_ptr<Texture> makeTexture(TextureData data, std::string name) {
  return std::make_shared<Texture>(std::move(data), std::move(name));
}

// Built on first use and then shared: a change made through one pointer shows for every holder.
std::shared_ptr<Texture> missingTexture() {
  static const auto tex = [] {
    auto t = makeTexture(TextureData(1, 1, Color::magenta()), "<missing>");
    t->setFilter(TextureFilter::Nearest);
    return t;
  }();
  return tex;
}

std::shared_ptr<Texture> whiteTexture() {
  static const auto tex = [] {
    auto t = makeTexture(TextureData(1, 1, Color::white()), "<white>");
    t->setFilter(TextureFilter::Nearest);
    return t;
  }();
  return tex;
}

}  // namespace eng
