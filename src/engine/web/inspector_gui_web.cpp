// The web build has no developer inspector (Dear ImGui is a desktop tool; a phone has no F1):
// the window platform's calls find nothing to draw.
#include "engine/inspector/inspector_gui.h"

#include "engine/core/log.h"

namespace eng {

struct InspectorGui::Impl {};

InspectorGui::InspectorGui(SDL_Window*, void*) { log::info("inspector: not part of the web build"); }
InspectorGui::~InspectorGui() = default;
bool InspectorGui::feed(const SDL_Event&) { return false; }
void InspectorGui::draw(World&, const FrameStats&, int, int) {}
void InspectorGui::redrawLast() {}

}  // namespace eng
