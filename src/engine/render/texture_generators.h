#pragma once
// Procedural images. The same arguments (seed included) always give the same pixels.
// Sizes below 1 are raised to 1. Text images are made by renderTextTexture (text_texture.h).
#include <cstdint>

#include "engine/render/texture_data.h"

namespace eng::texgen {

// Fractal value noise blended from a (low) to b (high); scale = noise cells across the image.
TextureData noise(int width, int height, uint32_t seed, Color a = Color::black(), Color b = Color::white(),
                  float scale = 8.0f, int octaves = 4);
// Square cells of cellSize pixels; the bottom-left cell is a.
TextureData checker(int width, int height, int cellSize, Color a, Color b);
// Concentric growth rings around a point off the image's centre, with noisy grain.
TextureData woodRings(int width, int height, uint32_t seed, Color light, Color dark, float rings = 12.0f);
// Linear blend from `from` to `to`: bottom to top when vertical, else left to right.
TextureData gradient(int width, int height, Color from, Color to, bool vertical = true);

}  // namespace eng::texgen
