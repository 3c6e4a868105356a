/*
 * Draws models to PNG on the CPU with a small depth-buffered rasteriser. The two public functions
 * differ in the camera they set up: one fits the model's bounds into a square without perspective,
 * the other looks from a given eye with it. Both hand a `View` to `draw`, which fills the sky,
 * projects and culls triangles, shades the nearest surface per pixel in linear colour, and encodes
 * to sRGB at the end.
 */
#include "models/preview.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace artgen::models {

namespace {

// The three axes must be unit length and at right angles, because `draw` measures positions by
// plain dot products with them.
struct View {
  glm::vec3 eye, fwd, right, up;
  bool perspective;
  float scale;  // pixels per unit at distance 1 (perspective) or everywhere (orthographic)
  int width, height;
};

bool draw(const Model& model, const View& view, const std::string& path) {
  const int width = view.width, height = view.height;
  const glm::vec3 fwd = view.fwd, right = view.right, up = view.up;
  const glm::vec3 sun = glm::normalize(glm::vec3(-0.4f, 0.75f, -0.5f));
  std::vector<float> depth(static_cast<std::size_t>(width * height), 1e30f);
  std::vector<glm::vec3> color(static_cast<std::size_t>(width * height));
  // Row 0 is the top, where the sky is bluest; it pales downwards towards the same colour the haze
  // uses, so far ground fades into it.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      color[static_cast<std::size_t>(y * width + x)] =
          glm::mix(glm::vec3(0.62f, 0.7f, 0.78f), glm::vec3(0.3f, 0.45f, 0.68f), 1.0f - static_cast<float>(y) / height);
  // Gives pixel x, pixel y (growing downwards) and distance along the view. The floor on z avoids
  // dividing by zero for points at or behind the eye.
  auto project = [&](glm::vec3 p) {
    const glm::vec3 d = p - view.eye;
    const float z = glm::dot(d, fwd);
    const float s = view.perspective ? view.scale / std::max(z, 1e-3f) : view.scale;
    return glm::vec3(width * 0.5f + glm::dot(d, right) * s, height * 0.5f - glm::dot(d, up) * s, z);
  };
  // Reads the model's own parts; its instanced copies show up if they were merged in first.
  for (const Part& part : model.parts())
    for (std::size_t t = 0; t + 2 < part.indices.size(); t += 3) {
      const Vertex* v[3] = {&part.vertices[part.indices[t]], &part.vertices[part.indices[t + 1]],
                            &part.vertices[part.indices[t + 2]]};
      const glm::vec3 a = project(v[0]->position), b = project(v[1]->position), c = project(v[2]->position);
      // There is no clipping: a triangle with one corner nearer than 0.3 is dropped whole.
      if (view.perspective && std::min({a.z, b.z, c.z}) < 0.3f) continue;
      const glm::vec3 faceN = glm::cross(v[1]->position - v[0]->position, v[2]->position - v[0]->position);
      // Back faces are culled as the game culls them: a face seen from behind is a winding fault.
      const glm::vec3 look = view.perspective ? v[0]->position - view.eye : fwd;
      if (glm::dot(faceN, look) > 0 && !part.material.doubleSided) continue;
      // Twice the signed screen area. Dividing by it with its sign makes the weights positive
      // inside for either winding, which double-sided faces seen from behind rely on.
      const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
      if (std::abs(area) < 1e-9f) continue;
      const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
      const int x1 = std::min(width - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
      const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
      const int y1 = std::min(height - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          const float px = x + 0.5f, py = y + 0.5f;
          // Weights of the corners at the pixel's centre, summing to 1. For corners (0,0), (4,0),
          // (0,4) the first pixel's centre (0.5, 0.5) gives 0.75, 0.125, 0.125.
          const float w0 = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
          const float w1 = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
          const float w2 = 1 - w0 - w1;
          if (w0 < 0 || w1 < 0 || w2 < 0) continue;
          const float z = w0 * a.z + w1 * b.z + w2 * c.z;
          const std::size_t i = static_cast<std::size_t>(y * width + x);
          if (z >= depth[i]) continue;
          depth[i] = z;
          glm::vec3 n = glm::normalize(w0 * v[0]->normal + w1 * v[1]->normal + w2 * v[2]->normal);
          // Turned towards the viewer, so the back of a double-sided sheet is lit by the way it
          // faces.
          if (glm::dot(n, view.perspective ? v[0]->position - view.eye : fwd) > 0) n = -n;
          const glm::vec3 albedo = part.material.color * (w0 * v[0]->color + w1 * v[1]->color + w2 * v[2]->color);
          const float light = 0.35f + 0.75f * std::max(0.0f, glm::dot(n, sun));
          // A touch of haze with distance, as the game's fog will give.
          const float haze = view.perspective ? 1.0f - std::exp(-z / 900.0f) : 0.0f;
          color[i] = glm::mix(albedo * light, glm::vec3(0.62f, 0.7f, 0.78f), haze);
        }
    }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  auto* px = static_cast<unsigned char*>(s->pixels);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const glm::vec3 c = color[static_cast<std::size_t>(y * width + x)];
      // Rows are stepped by the surface's pitch, which may be wider than width * 4.
      unsigned char* o = px + y * s->pitch + x * 4;
      for (int k = 0; k < 3; ++k) {
        const float l = std::clamp(c[k], 0.0f, 1.0f);
        // Linear to sRGB, the reverse of `srgb` in the palette: 0.5 becomes about 0.735, stored as
        // 188.
        const float e = l <= 0.0031308f ? l * 12.92f : 1.055f * std::pow(l, 1 / 2.4f) - 0.055f;
        o[k] = static_cast<unsigned char>(std::lround(e * 255));
      }
      o[3] = 255;
    }
  // The error is not checked here; a folder that could not be made shows up as a failed save.
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  if (!ok) std::fprintf(stderr, "artgen: could not write %s\n", path.c_str());
  return ok;
}

}  // namespace

bool writePreview(const Model& model, const std::string& path, int size) {
  glm::vec3 lo(1e30f), hi(-1e30f);
  for (const Part& p : model.parts())
    for (const Vertex& v : p.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
    }
  // The bounds start inside out, so they are still crossed if no vertex was seen, and no image is
  // written.
  if (lo.x > hi.x) return false;
  const float radius = std::max(glm::length(hi - lo) * 0.5f, 1e-4f);
  // Seen from the front left, above.
  const glm::vec3 fwd = glm::normalize(glm::vec3(0.6f, -0.45f, 0.75f));
  const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), fwd));
  // Half the bounds' diagonal maps to 0.47 of the image, leaving a 3% margin on each side from any
  // angle.
  View view{(lo + hi) * 0.5f - fwd * radius * 3.0f, fwd, right, glm::cross(fwd, right), false,
            size * 0.47f / radius, size, size};
  return draw(model, view, path);
}

bool writeEyePreview(const Model& model, const std::string& path, glm::vec3 eye, glm::vec3 forward, float fov,
                     int width, int height) {
  // The direction may have any length but must not be zero or vertical, as the cross product with
  // +y would then vanish.
  const glm::vec3 fwd = glm::normalize(forward);
  const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), fwd));
  // The field of view is vertical, in degrees: 65 at 540 pixels high gives 270 / tan(32.5°), about
  // 424 pixels per unit at distance 1.
  View view{eye, fwd, right, glm::cross(fwd, right), true,
            height * 0.5f / std::tan(glm::radians(fov) * 0.5f), width, height};
  return draw(model, view, path);
}

}  // namespace artgen::models
