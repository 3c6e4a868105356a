// The "render" section of --state-out: what the last frame asked of the GPU, counted the same
// on every machine (headless too: the null device counts what it would draw), and the picture
// quality it was drawn at.
#include <nlohmann/json.hpp>

#include "engine/app/state_out.h"
#include "engine/app/window_platform.h"
#include "engine/render/render_context.h"
#include "engine/render/render_quality.h"
#include "engine/render/renderer.h"
#include "engine/scene/type_registry.h"

namespace eng {
namespace {

void writeRender(nlohmann::json& out) {
  out["quality"] = RenderQuality::name(RenderQuality::level());
  RenderContext* context = currentRenderContext();
  if (!context) return;
  const FrameStats& s = context->stats();
  out["passes"] = s.passes;
  out["drawCalls"] = s.drawCalls;
  out["triangles"] = s.triangles;
  out["shadowCasters"] = s.shadowCasters;
  out["shadowDrawCalls"] = s.shadowDrawCalls;
  out["textureBytes"] = s.textureBytes;
  out["culled"] = s.culled;
  out["instances"] = s.instances;
  out["instancedDraws"] = s.instancedDraws;
  out["pointLights"] = context->frame().environment.pointLightCount;
  out["uiDrawCalls"] = s.uiDrawCalls;
}

}  // namespace

FARSHOT_REGISTER(RenderState) { StateOut::add("render", writeRender); }

}  // namespace eng
