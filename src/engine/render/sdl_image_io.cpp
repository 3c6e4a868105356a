/*
 * Reads image files into TextureData and writes TextureData out as PNG, with SDL surfaces in
 * between. SDL puts the top row first and TextureData the bottom row, so both directions flip.
 * Failures are logged with the path and reported through the return value.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

#include "engine/core/log.h"
#include "engine/render/image_io.h"

namespace eng {

std::optional<TextureData> loadImage(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    log::error("cannot load image '", path, "': ", IMG_GetError());
    return std::nullopt;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    log::error("cannot convert image '", path, "': ", SDL_GetError());
    return std::nullopt;
  }
  TextureData out(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  // RGBA32 is R, G, B, A in memory on every machine: the layout of Rgba8.
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row =
        static_cast<const uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
    // Rows are copied one at a time because pitch may include padding after the pixels. In an
    // image 4 rows high, surface row 0 lands in row 3.
    std::memcpy(&out.pixels()[static_cast<size_t>(rgba->h - 1 - y) * static_cast<size_t>(rgba->w)], row,
                static_cast<size_t>(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return out;
}

bool savePng(const TextureData& image, const std::string& path) {
  if (image.empty()) {
    log::error("cannot save '", path, "': the image is empty");
    return false;
  }
  TextureData topDown = image.flippedVertically();
  // The surface borrows the pixels of topDown instead of copying them, so topDown must live until
  // SDL_FreeSurface, which leaves borrowed pixels alone.
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(topDown.bytes()), topDown.width(),
                                         topDown.height(), 32, topDown.width() * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    log::error("cannot save '", path, "': ", SDL_GetError());
    return false;
  }
  int rc = IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  if (rc != 0) {
    log::error("cannot save '", path, "': ", IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace eng
