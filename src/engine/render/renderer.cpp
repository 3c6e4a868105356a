/*
 * Turns a RenderFrame into device calls: shadow maps first, then the camera passes, then the UI
 * overlay. A camera pass culls items and instanced copies, resolves meshes, materials and textures
 * to handles, and sorts the draws; only then does it open the device pass and send them through
 * submit(), which counts state changes against what was bound last. Scratch lists and the UI mesh
 * are members reused between frames. Reading back the screen uses the size given to the last
 * render().
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/frustum.h"
#include "engine/render/image_io.h"
#include "engine/render/material.h"
#include "engine/render/mesh_data.h"
#include "engine/render/render_quality.h"
#include "engine/render/screen_capture.h"
#include "engine/render/texture.h"

namespace eng {
namespace {

// Queues from here on draw back to front (the midpoint between geometry and transparent).
constexpr int kSortBackToFront = 2500;

// Clamps both corners instead of the size, so a rectangle partly outside is trimmed and one wholly
// outside ends with zero width or height. With w = 100, x = -10 and width 50 give corners 0 and
// 40, so x = 0 and width 40.
PixelRect clipRect(PixelRect r, int w, int h) {
  int x0 = std::clamp(r.x, 0, w), y0 = std::clamp(r.y, 0, h);
  int x1 = std::clamp(r.x + r.width, 0, w), y1 = std::clamp(r.y + r.height, 0, h);
  return {x0, y0, x1 - x0, y1 - y0};
}

// What the UI shader reads of a quad's shape, the same at its four corners: the half size and,
// packed into one float that holds integers exactly, the corner radius in whole pixels (12 bits),
// whether the last field is a blur (1 bit) and the ring width or blur in quarter pixels (11 bits).
glm::vec3 uiShapeStream(const UiShape& s) {
  if (!s.on()) return glm::vec3(0.0f);
  // The clamps to 4095 here and 2047 below keep each field inside its bits, so a huge radius or
  // ring cannot spill into its neighbour.
  const float radius = std::clamp(std::round(s.radius), 0.0f, 4095.0f);
  const bool blur = s.blur > 0;
  const float width = std::clamp(std::round((blur ? s.blur : s.ring) * 4.0f), 0.0f, 2047.0f);
  // A radius of 8 with a ring of 1.5 packs to 8 * 4096 + 6 = 32774; with a blur of 1.5 instead it
  // is 34822. The largest result is 2^24 - 1, still within the integers a float holds exactly.
  return {s.half.x, s.half.y, radius * 4096.0f + (blur ? 2048.0f : 0.0f) + width};
}

// The shader's local position of a shape corner: pixels from the box's centre.
glm::vec2 uiShapeCorner(const UiShape& s, size_t corner) {
  // Corners run (-,-), (+,-), (+,+), (-,+). A blur pushes them outwards to make room for the soft
  // edge: a half size of (40, 20) with a blur of 6 puts corner 2 at (46, 26).
  const glm::vec2 sign(corner == 1 || corner == 2 ? 1.0f : -1.0f, corner >= 2 ? 1.0f : -1.0f);
  return sign * (s.half + glm::vec2(s.blur > 0 ? s.blur : 0.0f));
}

// Corners 2 and 3 are the upper pair, so a gradient runs from color at the bottom to topColor at
// the top.
Color uiCornerColor(const UiQuad& q, size_t corner) { return q.gradient && corner >= 2 ? q.topColor : q.color; }

// True when the mesh already holds exactly these quads' corners, uvs, colours and shapes.
bool uiMeshMatches(const MeshData& mesh, const std::vector<UiQuad>& quads) {
  // The stream sizes are checked first because the loop below indexes all four streams with one
  // counter.
  if (mesh.vertexCount() != quads.size() * 4 || mesh.colors().size() != mesh.vertexCount() ||
      mesh.uvs().size() != mesh.vertexCount() || mesh.normals().size() != mesh.vertexCount())
    return false;
  const auto& pos = mesh.positions();
  const auto& uvs = mesh.uvs();
  const auto& colors = mesh.colors();
  const auto& shapes = mesh.normals();
  size_t v = 0;
  for (const auto& q : quads) {
    const glm::vec3 shape = uiShapeStream(q.shape);
    for (size_t c = 0; c < 4; ++c, ++v) {
      // This choice must match the one in rebuildUiMesh(); if they differed, an unchanged screen
      // would be rebuilt every frame.
      const glm::vec2 uv = q.shape.on() ? uiShapeCorner(q.shape, c) : q.uvs[c];
      if (pos[v].x != q.corners[c].x || pos[v].y != q.corners[c].y || uvs[v] != uv ||
          !(colors[v] == uiCornerColor(q, c)) || shapes[v] != shape)
        return false;
    }
  }
  return true;
}

}  // namespace

// One resolved draw with its sort keys. The command is complete when it enters the list, so
// sorting and submitting need no further lookups.
struct Renderer::Visible {
  int queue;
  int order;
  float depth;
  size_t index;
  DrawCommand cmd;
};

Renderer::Renderer(RenderDevice& device)
    : device_(device),
      resources_(device),
      missingMaterial_(std::make_shared<Material>("<no material>", std::string(kUnlitShader))),
      uiMaterial_(std::make_shared<Material>("<ui>", std::string(kUiShader))),
      uiMesh_(std::make_shared<MeshData>()) {
  missingMaterial_->setMainColor(Color::magenta());
  uiMesh_->setName("<ui overlay>");
}

Renderer::~Renderer() {
  // The device is held by reference and used here, so it must outlive the renderer.
  if (shadowSize_.x > 0) device_.destroyRenderTarget(shadowTarget_);
}

void Renderer::render(const RenderFrame& frame) {
  stats_ = {};
  bound_ = {};
  // Negative sizes become 0, which the later checks treat as having no screen to draw on.
  screenWidth_ = std::max(frame.screenWidth, 0);
  screenHeight_ = std::max(frame.screenHeight, 0);
  device_.beginFrame(shaders_, screenWidth_, screenHeight_);
  // Room for every copy once, so the pointers instanced draws keep into it stay put in a pass.
  size_t copies = 0;
  for (const InstancedItem& item : frame.instanced) copies += item.copies ? item.copies->size() : 0;
  copyScratch_.reserve(copies);

  std::vector<const CameraPass*> order;
  order.reserve(frame.passes.size());
  for (const auto& p : frame.passes) order.push_back(&p);
  // A texture pass of depth 5 still runs before a screen pass of depth -1. The stable sort keeps
  // passes of equal depth in the frame's order.
  std::stable_sort(order.begin(), order.end(), [](const CameraPass* a, const CameraPass* b) {
    bool aScreen = a->target == nullptr, bScreen = b->target == nullptr;
    if (aScreen != bScreen) return !aScreen;
    return a->depth < b->depth;
  });
  // Shadows come before the camera passes because renderPass() copies shadow_ into its setup.
  renderShadows(frame);
  for (const CameraPass* p : order) renderPass(*p, frame);
  renderUi(frame);

  device_.endFrame();
  resources_.sweep();
  stats_.uploads = resources_.takeUploadCount();
  stats_.textureBytes = resources_.textureBytes() + shadowBytes_;
  stats_.stateChanges =
      stats_.shaderChanges + stats_.textureChanges + stats_.materialChanges + stats_.targetChanges;
}

void Renderer::resolveTextures(const Material& material, int shader, RenderTargetHandle target,
                               const std::string& passName, DrawCommand& cmd) {
  const ShaderDesc& desc = shaders_.at(shader);
  // Properties past the fourth are ignored, since a command has only that many slots; slots not
  // reached keep the empty handle.
  size_t n = std::min<size_t>(desc.textureProperties.size(), kMaxShaderTextures);
  for (size_t i = 0; i < n; ++i) {
    auto tex = material.texture(desc.textureProperties[i]);
    TextureHandle h = tex ? resources_.texture(tex) : TextureHandle{};
    // Comparing handles catches the loop whatever name the texture was found under. A valid h
    // implies tex is not null, so it can be dereferenced here.
    if (h && !target.isScreen() && tex->isRenderTexture() && device_.renderTargetTexture(target) == h) {
      // Sampling the texture being drawn into is undefined on every GPU; show white instead.
      if (reportedFeedback_.insert(passName + "/" + material.name()).second)
        log::error("camera '", passName, "' draws material '", material.name(),
                   "' that shows its own target");
      h = {};
    }
    cmd.textures[i] = h;
  }
}

// Fills what a draw needs apart from its placement. Callers must set order, depth and index, which
// start out unset, and the matrices that place the mesh.
Renderer::Visible Renderer::visibleDraw(const Material* m, MeshHandle mesh, const MeshData& data,
                                       RenderTargetHandle target, const std::string& passName) {
  const Material& material = m ? *m : *missingMaterial_;
  Visible v;
  v.cmd.shader = shaders_.resolve(material.shader());
  // The command keeps a plain pointer. The frame's shared pointer, or missingMaterial_, keeps the
  // material alive until the draw is submitted.
  v.cmd.material = &material;
  v.cmd.mesh = mesh;
  v.cmd.indexCount = static_cast<uint32_t>(data.indices().size());
  resolveTextures(material, v.cmd.shader, target, passName, v.cmd);
  // A negative queue on the material means the shader's own queue applies.
  v.queue = material.renderQueue() >= 0 ? material.renderQueue() : shaders_.at(v.cmd.shader).queue;
  return v;
}

// Counts how each draw differs from the one before it, then passes it on. The counts therefore
// depend on the order of the sorted list.
void Renderer::submit(const DrawCommand& cmd, RenderTargetHandle target) {
  if (!(bound_.target == target)) {
    ++stats_.targetChanges;
    bound_.target = target;
  }
  if (bound_.shader != cmd.shader) {
    ++stats_.shaderChanges;
    bound_.shader = cmd.shader;
  }
  if (bound_.material != cmd.material) {
    ++stats_.materialChanges;
    bound_.material = cmd.material;
  }
  for (int i = 0; i < kMaxShaderTextures; ++i)
    if (!(bound_.textures[static_cast<size_t>(i)] == cmd.textures[static_cast<size_t>(i)])) {
      ++stats_.textureChanges;
      bound_.textures[static_cast<size_t>(i)] = cmd.textures[static_cast<size_t>(i)];
    }
  ++stats_.drawCalls;
  // An instance count of 0 is a plain draw and counts as one copy. 36 indices with 10 instances
  // give 12 * 10 = 120 triangles.
  stats_.triangles += static_cast<int>(cmd.indexCount / 3 * std::max(cmd.instanceCount, 1u));
  if (cmd.instanceCount > 0) {
    ++stats_.instancedDraws;
    stats_.instances += static_cast<int>(cmd.instanceCount);
  }
  device_.draw(cmd);
}

void Renderer::renderPass(const CameraPass& pass, const RenderFrame& frame) {
  // The default handle has id 0, so a pass without a target draws to the screen.
  RenderTargetHandle target;
  int w = screenWidth_, h = screenHeight_;
  if (pass.target) {
    target = resources_.renderTarget(pass.target);
    w = pass.target->width();
    h = pass.target->height();
  }
  if (w <= 0 || h <= 0) return;
  CameraParams params = pass.params;
  params.pixelWidth = w;
  params.pixelHeight = h;
  CameraMath cam(params, pass.cameraWorld);
  PixelRect viewport = clipRect(cam.pixelRect(), w, h);
  // A pass whose viewport misses its target ends here: it clears nothing, is not counted and does
  // no blit.
  if (viewport.width <= 0 || viewport.height <= 0) return;

  PassSetup setup;
  setup.target = target;
  setup.targetWidth = w;
  setup.targetHeight = h;
  setup.viewport = viewport;
  setup.clear = pass.clear;
  setup.clearColor = pass.clearColor;
  setup.sky = pass.sky;
  setup.view = cam.view();
  setup.projection = cam.projection();
  setup.viewProjection = cam.viewProjection();
  setup.cameraPosition = cam.position();
  setup.environment = frame.environment;
  setup.shadow = shadow_;
  // setup has its own copy of the environment, so the frame's value stays as it was for the other
  // passes.
  if (!RenderQuality::settings().clouds) setup.environment.cloudCover = 0.0f;
  // Everything is resolved (and uploaded) before the pass starts, so no upload lands in the
  // middle of a pass's state.
  Frustum frustum(cam.viewProjection());
  std::vector<Visible>& visible = visible_;
  visible.clear();
  for (size_t i = 0; i < frame.items.size(); ++i) {
    const DrawItem& item = frame.items[i];
    // The range test must come before the shift, because shifting a 32-bit value by a negative
    // amount or by 32 or more is undefined. Layer 3 tests mask bit 8.
    if (item.layer < 0 || item.layer > 31 || !(pass.cullingMask & (1u << item.layer))) continue;
    MeshHandle mesh = resources_.mesh(item.mesh);
    if (!mesh) {
      ++stats_.skipped;
      continue;
    }
    const Bounds& b = item.mesh->bounds();
    glm::vec3 centre(item.world * glm::vec4(b.center(), 1.0f));
    // The radius is half the box's diagonal times the largest axis scale, so the sphere still
    // covers the mesh under uneven scaling. A 2x2x1 box at scale 2 gives 3 * 0.5 * 2 = 3.
    // boundsPad is already in world units, so it is added unscaled.
    float radius = glm::length(b.size()) * 0.5f * maxScale(item.world) + item.boundsPad;
    if (frustum.outside(centre, radius)) {
      ++stats_.culled;
      continue;
    }
    Visible v = visibleDraw(item.material.get(), mesh, *item.mesh, target, pass.name);
    v.cmd.world = item.world;
    v.cmd.mvp = cam.viewProjection() * item.world;
    v.cmd.joints = item.joints;
    v.order = item.order;
    // Depth is measured along the view direction, not as the straight distance to the camera, so
    // objects on a plane facing the camera sort as equally far.
    v.depth = glm::dot(centre - cam.position(), cam.forward());
    v.index = i;
    visible.push_back(v);
  }
  // Cleared once per pass, not per item: draws already in the list point into this storage until
  // they are submitted.
  copyScratch_.clear();
  for (const InstancedItem& item : frame.instanced) {
    if (!item.copies || item.layer < 0 || item.layer > 31 || !(pass.cullingMask & (1u << item.layer))) continue;
    stats_.culled += gatherCopies(item, frustum, cam.position());
    for (size_t l = 0; l < copyRuns_.size(); ++l) {
      // copyRuns_ is indexed by level, and each run is a first index and a count into
      // copyScratch_. An empty run means no copy is drawn at that level.
      const auto [first, count] = copyRuns_[l];
      if (count == 0) continue;
      for (const InstancePart& part : item.levels[l].parts) {
        MeshHandle mesh = resources_.mesh(part.mesh);
        if (!mesh) {
          ++stats_.skipped;
          continue;
        }
        Visible v = visibleDraw(part.material.get(), mesh, *part.mesh, target, pass.name);
        // For an instanced draw, world stays the identity and mvp is the bare view-projection, as
        // each copy's own matrix does the placing.
        v.cmd.mvp = cam.viewProjection();
        v.order = 0;
        // One run holds copies at many distances, so it has no single depth and sorts with 0.
        v.depth = 0.0f;
        // Indices after the frame's items make instanced draws come later than plain items when
        // all other sort keys tie.
        v.index = frame.items.size() + l;
        const glm::mat4* copies = copyScratch_.data() + first;
        if (shaders_.at(v.cmd.shader).instanced) {
          v.cmd.instances = copies;
          v.cmd.instanceCount = static_cast<uint32_t>(count);
          visible.push_back(v);
        } else {
          // A shader that cannot place copies draws them one by one.
          for (size_t k = 0; k < count; ++k) {
            v.cmd.world = copies[k];
            v.cmd.mvp = cam.viewProjection() * copies[k];
            // The matrix's last column is the copy's position, so its depth is taken at its
            // origin, whereas plain items use the centre of their bounds.
            v.depth = glm::dot(glm::vec3(copies[k][3]) - cam.position(), cam.forward());
            visible.push_back(v);
          }
        }
      }
    }
  }
  // Queue and order come first because they decide what may cover what; the keys after them depend
  // on which side of kSortBackToFront the queue lies.
  std::sort(visible.begin(), visible.end(), [](const Visible& a, const Visible& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.order != b.order) return a.order < b.order;
    if (a.queue >= kSortBackToFront) {
      // Farther draws go first so that nearer ones blend over them: depth 10 is drawn before depth
      // 4.
      if (a.depth != b.depth) return a.depth > b.depth;
      return a.index < b.index;
    }
    // Grouping by shader, texture, material and mesh keeps state changes few. Depth only orders
    // draws that share all four, nearest first.
    if (a.cmd.shader != b.cmd.shader) return a.cmd.shader < b.cmd.shader;
    if (a.cmd.textures[0].id != b.cmd.textures[0].id) return a.cmd.textures[0].id < b.cmd.textures[0].id;
    // std::less gives a total order over unrelated pointers, which the built-in < does not
    // promise.
    if (a.cmd.material != b.cmd.material) return std::less<>()(a.cmd.material, b.cmd.material);
    if (a.cmd.mesh.id != b.cmd.mesh.id) return a.cmd.mesh.id < b.cmd.mesh.id;
    if (a.depth != b.depth) return a.depth < b.depth;
    return a.index < b.index;
  });
  device_.beginPass(setup);
  ++stats_.passes;
  for (const auto& v : visible) submit(v.cmd, target);
  device_.endPass();

  if (pass.blitToScreen && pass.target && screenWidth_ > 0 && screenHeight_ > 0) {
    device_.blit(target, RenderTargetHandle{}, {0, 0, screenWidth_, screenHeight_});
    // The blit works outside submit(), so the remembered target is set to a marker id, and the
    // next draw counts as a target change.
    bound_.target = RenderTargetHandle{0xFFFFFFFFu};
  }
}

// Lays out four vertices and six indices per quad, in quad order. renderUi() relies on this when
// it finds quad i at index i * 6.
void Renderer::rebuildUiMesh(const std::vector<UiQuad>& quads) {
  std::vector<glm::vec3> pos;
  std::vector<glm::vec3> shapes;
  std::vector<Color> colors;
  std::vector<glm::vec2> uvs;
  std::vector<uint32_t> idx;
  pos.reserve(quads.size() * 4);
  shapes.reserve(quads.size() * 4);
  colors.reserve(quads.size() * 4);
  uvs.reserve(quads.size() * 4);
  idx.reserve(quads.size() * 6);
  for (const auto& q : quads) {
    auto base = static_cast<uint32_t>(pos.size());
    const glm::vec3 shape = uiShapeStream(q.shape);
    for (size_t c = 0; c < 4; ++c) {
      pos.emplace_back(q.corners[c], 0.0f);
      uvs.push_back(q.shape.on() ? uiShapeCorner(q.shape, c) : q.uvs[c]);
      colors.push_back(uiCornerColor(q, c));
      shapes.push_back(shape);
    }
    // Two triangles share the diagonal between corners 1 and 3. The second quad has base 4 and
    // gets 7, 6, 5 and 7, 5, 4.
    idx.insert(idx.end(), {base + 3, base + 2, base + 1, base + 3, base + 1, base});
  }
  uiMesh_->setPositions(std::move(pos));
  // The normal stream carries the shapes: the UI shader has no lighting.
  uiMesh_->setNormals(std::move(shapes));
  uiMesh_->setColors(std::move(colors));
  uiMesh_->setUvs(std::move(uvs));
  uiMesh_->setIndices(std::move(idx));
  ++stats_.uiMeshRebuilds;
}

void Renderer::renderUi(const RenderFrame& frame) {
  const auto& quads = frame.ui.quads;
  if (quads.empty() || screenWidth_ <= 0 || screenHeight_ <= 0) return;
  // An unchanged screen keeps its mesh: its version does not move, so nothing is uploaded.
  if (!uiMeshMatches(*uiMesh_, quads)) rebuildUiMesh(quads);
  MeshHandle mesh = resources_.mesh(uiMesh_);
  if (!mesh) return;

  PassSetup setup;
  setup.targetWidth = screenWidth_;
  setup.targetHeight = screenHeight_;
  setup.viewport = {0, 0, screenWidth_, screenHeight_};
  setup.clear = ClearMode::Nothing;
  // Quad corners are in pixels with the origin at the bottom left and y upwards. On an 800x600
  // screen, (400, 300) lands in the centre at (0, 0).
  setup.projection = glm::orthoLH_NO(0.0f, static_cast<float>(screenWidth_), 0.0f,
                                     static_cast<float>(screenHeight_), -1.0f, 1.0f);
  setup.viewProjection = setup.projection;
  setup.environment = frame.environment;
  setup.overlay = true;
  std::vector<DrawCommand>& batches = uiBatches_;
  batches.clear();
  // Only neighbouring quads are merged, because the quads must be painted in list order. Three
  // alike in a row become one draw of 18 indices, while a different one in the middle makes three
  // draws.
  for (size_t i = 0; i < quads.size(); ++i) {
    const UiQuad& q = quads[i];
    const Material& material = q.material ? *q.material : *uiMaterial_;
    DrawCommand cmd;
    cmd.mesh = mesh;
    cmd.shader = shaders_.resolve(material.shader());
    cmd.material = &material;
    cmd.mvp = setup.projection;
    // A quad's own texture wins over the material's; a material without one shows the quad's.
    cmd.textures[0] = q.texture ? resources_.texture(q.texture) : resources_.texture(material.mainTexture());
    cmd.scissor = q.clipped;
    if (q.clipped) cmd.scissorRect = clipRect(q.clip, screenWidth_, screenHeight_);
    cmd.firstIndex = static_cast<uint32_t>(i * 6);
    cmd.indexCount = 6;
    if (!batches.empty()) {
      DrawCommand& last = batches.back();
      const PixelRect &a = last.scissorRect, &b = cmd.scissorRect;
      // Rectangles matter only when both quads are clipped. They are compared after trimming to
      // the screen, so clips that differ only outside it still merge.
      bool sameClip =
          last.scissor == cmd.scissor &&
          (!cmd.scissor || (a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height));
      // Slot 0 is the only texture slot set above, so comparing it is enough.
      if (last.shader == cmd.shader && last.material == cmd.material && last.textures[0] == cmd.textures[0] &&
          sameClip) {
        // The quad's indices directly follow those of the last batch, so a longer count covers
        // them without a new start.
        last.indexCount += 6;
        continue;
      }
    }
    batches.push_back(cmd);
  }
  stats_.uiQuads += static_cast<int>(quads.size());

  device_.beginPass(setup);
  ++stats_.passes;
  for (const auto& b : batches) {
    submit(b, RenderTargetHandle{});
    ++stats_.uiDrawCalls;
  }
  device_.endPass();
}

// A null target reads the screen at the size of the last render(). Before any render with a real
// size, this returns false.
bool Renderer::readPixels(const std::shared_ptr<const RenderTexture>& target, TextureData& out) {
  if (!device_.drawsPixels()) return false;
  RenderTargetHandle h;
  int w = screenWidth_, hgt = screenHeight_;
  if (target) {
    h = resources_.renderTarget(target);
    w = target->width();
    hgt = target->height();
  }
  if (w <= 0 || hgt <= 0) return false;
  return device_.readPixels(h, {0, 0, w, hgt}, out);
}

bool Renderer::saveScreenshot(const std::string& path) {
  TextureData pixels;
  if (!readPixels(nullptr, pixels)) {
    log::error("screenshot '", path, "' not taken: the ", device_.name(), " renderer has no pixels to read");
    return false;
  }
  // The file is written first because keep() is handed the pixels by move. They are kept even when
  // saving fails, and the result tells only about the file.
  const bool saved = savePng(pixels, path);
  ScreenCapture::keep(std::move(pixels), Time::frameCount());
  return saved;
}

}  // namespace eng
