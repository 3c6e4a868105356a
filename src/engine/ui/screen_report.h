#pragma once
// What the UI shows, as a test or a reviewer reads it: every text drawn this frame with its
// ink (the glyphs' box in screen pixels, after clipping), how much of it a later opaque panel
// covers; every graphic one can see (path, kind, box, text or picture name); and the faults a
// player would see: two texts drawn over each other, a text partly hidden under a panel, a
// text cut off at the screen's edge, a text leaving the box it is drawn on (the nearest drawn
// image above it), an image showing the stand-in of a missing picture, and, when this frame's
// picture was saved (a screenshot), a text too faint against what is behind it. Written into --state-out as the
// "screen" section; built from the canvases' own quads, so headless runs (no glyphs) list the
// texts without ink and report no faults.
#include <nlohmann/json_fwd.hpp>

namespace eng {

void writeScreenReport(nlohmann::json& out);

}  // namespace eng
