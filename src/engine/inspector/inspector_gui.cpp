/*
 * Draws the inspector with Dear ImGui and turns clicks and typing into changes on the live world.
 * The constructor sets up the ImGui context with its SDL and OpenGL backends; events then come in
 * through feed(), and draw() rebuilds the interface each frame from the world, the frame
 * statistics and the registered panels. What must last between frames, apart from ImGui's own
 * state, sits in Impl: the selection, a half-typed text and the last error. Field edits go through
 * Inspector::setField, which can refuse them with a reason.
 */
#include "engine/inspector/inspector_gui.h"

#include <SDL2/SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/inspector/inspector.h"
#include "engine/nav/navigation.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/type_registry.h"

namespace eng {

struct InspectorGui::Impl {
  Ref<SceneObject> selected;
  // Text being typed into a field, by "component address/field", until Enter applies it.
  std::string editKey, editText, lastError;
  // Refilled by debugLines() on each use; kept here so that its memory is reused.
  std::vector<DebugSegment> segments;
};

namespace {

// Calls itself for nested values, and only below nodes that are open, so a closed branch costs one
// row. {"hp": 3} under the key "unit" shows as "unit (1)" with the bullet "hp: 3" inside.
void showJson(const char* key, const nlohmann::json& j) {
  if (j.is_object() || j.is_array()) {
    if (ImGui::TreeNode(key, "%s (%zu)", key, j.size())) {
      int i = 0;
      for (auto it = j.begin(); it != j.end(); ++it, ++i) {
        // Array elements have no key, so their index stands in as the label and the ImGui id.
        const std::string k = j.is_object() ? it.key() : std::to_string(i);
        showJson(k.c_str(), *it);
      }
      ImGui::TreePop();
    }
    return;
  }
  ImGui::BulletText("%s: %s", key, j.dump().c_str());
}

void treeOf(SceneObject& object, Ref<SceneObject>& selected) {
  ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
  if (object.children().empty()) flags |= ImGuiTreeNodeFlags_Leaf;
  if (selected.get() == &object) flags |= ImGuiTreeNodeFlags_Selected;
  if (!object.activeSelf()) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.6f, 0.6f, 0.6f, 1));
  // The object's address is the id, so siblings with the same name open and close separately.
  const bool open = ImGui::TreeNodeEx(&object, flags, "%s", object.name().c_str());
  // Push and pop hang on the same test, so nothing between them may switch the object on or off.
  if (!object.activeSelf()) ImGui::PopStyleColor();
  // A click on the arrow only opens or closes the node; it does not select.
  if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) selected = &object;
  // TreePop belongs only to a node that reported itself open, so a closed one has to leave here.
  if (!open) return;
  for (const auto& child : object.children()) treeOf(*child, selected);
  ImGui::TreePop();
}

// One field: numbers, switches and texts get their own widgets; anything else is edited in
// its file form (JSON), applied on Enter. Every change goes through the field table.
void fieldRow(InspectorGui::Impl& s, Component& c, const FieldInfo& f, void* obj) {
  // The FieldInfo belongs to the type, so two components of one type share it; the component id
  // pushed by componentsOf() keeps their rows apart.
  ImGui::PushID(&f);
  const char* name = f.name().c_str();
  const std::type_index t = f.type();
  std::string error;
  if (t == typeid(bool)) {
    // The widget works on a copy; the field itself changes only through setField.
    bool v = *static_cast<bool*>(f.address(obj));
    if (ImGui::Checkbox(name, &v)) Inspector::setField(c, f.name(), v ? "true" : "false", &error);
  } else if (t == typeid(int)) {
    int v = *static_cast<int*>(f.address(obj));
    if (ImGui::InputInt(name, &v, 1, 10, ImGuiInputTextFlags_EnterReturnsTrue))
      Inspector::setField(c, f.name(), std::to_string(v), &error);
  } else if (t == typeid(float)) {
    float v = *static_cast<float*>(f.address(obj));
    // A drag applies at each step. JSON output keeps small values that std::to_string would cut to
    // six decimals, such as 0.0000001.
    if (ImGui::DragFloat(name, &v, 0.01f)) Inspector::setField(c, f.name(), nlohmann::json(v).dump(), &error);
  } else {
    const std::string key = std::to_string(reinterpret_cast<std::uintptr_t>(&c)) + "/" + f.name();
    // The text is rebuilt every frame, so the row being typed in shows the kept text and the
    // others show the field's current value.
    std::string text = s.editKey == key ? s.editText : Inspector::fieldText(c, f.name());
    if (ImGui::InputText(name, &text, ImGuiInputTextFlags_EnterReturnsTrue)) {
      Inspector::setField(c, f.name(), text, &error);
      // Dropped even when the value was refused, so the row goes back to what the field really
      // holds.
      s.editKey.clear();
    } else if (ImGui::IsItemActive()) {
      s.editKey = key;
      s.editText = text;
    } else if (s.editKey == key) {
      // The row lost focus without Enter: the typed text is thrown away and the field stays
      // unchanged.
      s.editKey.clear();
    }
  }
  // The failure is known only in the frame of the edit, so it is stored for componentsOf() to show
  // in later ones.
  if (!error.empty()) s.lastError = f.name() + ": " + error;
  ImGui::PopID();
}

void componentsOf(InspectorGui::Impl& s, SceneObject& object) {
  ImGui::Text("%s", object.name().c_str());
  if (!s.lastError.empty()) ImGui::TextColored(ImVec4(1, 0.45f, 0.4f, 1), "%s", s.lastError.c_str());
  for (const auto& component : object.components()) {
    Component& c = *component;
    const TypeInfo* type = TypeRegistry::find(std::type_index(typeid(c)));
    // A component without a registered type is still listed under its raw type name, but gets no
    // field rows.
    const std::string title = type ? type->name : std::string("(unregistered) ") + typeid(c).name();
    ImGui::PushID(&c);
    if (ImGui::CollapsingHeader(title.c_str(), ImGuiTreeNodeFlags_DefaultOpen) && type &&
        type->fromComponent) {
      void* obj = type->fromComponent(&c);
      for (const auto& f : type->fields) fieldRow(s, c, *f, obj);
    }
    ImGui::PopID();
  }
}

void counters(const FrameStats& stats) {
  const auto frames = Inspector::frameTimes();
  // Copied because the values are scaled to milliseconds, while the span looks into the
  // inspector's own storage.
  std::vector<float> ms(frames.begin(), frames.end());
  for (float& v : ms) v *= 1000.0f;
  const float last = ms.empty() ? 0.0f : ms.back();
  const float worst = ms.empty() ? 0.0f : *std::max_element(ms.begin(), ms.end());
  char overlay[64];
  std::snprintf(overlay, sizeof overlay, "%.1f ms (worst %.1f)", last, worst);
  // The top of the graph is at least 33.4 ms, so a steady 16.7 ms sits halfway up; a worst frame
  // of 50 ms raises it to 50.
  ImGui::PlotLines("frame", ms.data(), static_cast<int>(ms.size()), 0, overlay, 0.0f, std::max(33.4f, worst),
                   ImVec2(0, 60));
  ImGui::Text("draw calls %d (UI %d), passes %d, triangles %d", stats.drawCalls, stats.uiDrawCalls,
              stats.passes, stats.triangles);
  ImGui::Text("state changes %d (shader %d, texture %d, material %d), culled %d, uploads %d",
              stats.stateChanges, stats.shaderChanges, stats.textureChanges, stats.materialChanges,
              stats.culled, stats.uploads);
  const NavBuildInfo nav = Navigation::lastBuild();
  ImGui::Text("colliders %zu, navigation polygons %d", Physics::colliderCount(), nav.polygons);
  bool colliders = Inspector::drawColliders(), navMesh = Inspector::drawNavMesh();
  if (ImGui::Checkbox("draw colliders", &colliders)) Inspector::drawColliders(colliders);
  ImGui::SameLine();
  if (ImGui::Checkbox("draw navigation mesh", &navMesh)) Inspector::drawNavMesh(navMesh);
}

// World-space lines projected with the main camera onto ImGui's background, so they sit over
// the picture and under the inspector's windows.
void debugLines(InspectorGui::Impl& s, int height) {
  const Camera* camera = Camera::main();
  if (!camera) return;
  s.segments.clear();
  if (Inspector::drawColliders()) Physics::appendDebugLines(s.segments, 16);
  // Segments before this index are colliders and the rest navigation mesh; the drawing loop picks
  // the colour by it.
  const std::size_t colliderLines = s.segments.size();
  if (Inspector::drawNavMesh()) {
    const std::vector<glm::vec3> tris = Navigation::debugTriangles();
    // Each three points form a triangle, drawn as edges 0-1, 1-2 and 2-0; an incomplete group at
    // the end is skipped.
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3)
      for (int e = 0; e < 3; ++e) s.segments.push_back({tris[i + e], tris[i + (e + 1) % 3]});
  }
  ImDrawList* draw = ImGui::GetBackgroundDrawList();
  const ImVec2 scale = ImGui::GetIO().DisplayFramebufferScale;
  auto toScreen = [&](glm::vec3 p, ImVec2& out) {
    const glm::vec3 q = camera->worldToScreenPoint(p);
    if (q.z <= 0.0f) return false;  // behind the camera
    // The camera gives pixels with y up, ImGui wants points with y down: at height 1200 and scale
    // 2, a y of 1000 becomes 100.
    out = ImVec2(q.x / scale.x, (static_cast<float>(height) - q.y) / scale.y);
    return true;
  };
  for (std::size_t i = 0; i < s.segments.size(); ++i) {
    ImVec2 a, b;
    // A segment with either end behind the camera is dropped whole, not cut at the view.
    if (!toScreen(s.segments[i].a, a) || !toScreen(s.segments[i].b, b)) continue;
    draw->AddLine(a, b, i < colliderLines ? IM_COL32(80, 255, 120, 220) : IM_COL32(80, 160, 255, 200), 1.0f);
  }
}

}  // namespace

InspectorGui::InspectorGui(SDL_Window* window, void* glContext) : impl_(std::make_unique<Impl>()) {
  IMGUI_CHECKVERSION();
  // The context has to exist before the style, the IO settings and both backends are touched; the
  // destructor takes things down in reverse.
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing written beside the game
  ImGui::StyleColorsDark();
  ImGui::GetStyle().Colors[ImGuiCol_WindowBg].w = 0.97f;  // the picture behind must not read through the text
  ImGui_ImplSDL2_InitForOpenGL(window, glContext);
  // This line heads the shaders ImGui compiles, so the GL context must accept GLSL 3.30 core.
  ImGui_ImplOpenGL3_Init("#version 330 core");
}

InspectorGui::~InspectorGui() {
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

// ImGui sees every event, whatever is returned. True means that ImGui wants this mouse or keyboard
// event for itself, going by flags it last worked out in NewFrame, so the answer rests on the
// previous frame's layout.
bool InspectorGui::feed(const SDL_Event& event) {
  ImGui_ImplSDL2_ProcessEvent(&event);
  const ImGuiIO& io = ImGui::GetIO();
  switch (event.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
      return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
      return io.WantCaptureKeyboard;
    default:
      return false;
  }
}

void InspectorGui::draw(World& world, const FrameStats& stats, int, int height) {
  Impl& s = *impl_;
  // Both backends prepare their part before ImGui::NewFrame, and debugLines() must come after it
  // because the background draw list is started afresh each frame.
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  debugLines(s, height);

  // Position and size apply only at the window's first appearance; with no ini file they are the
  // starting layout in each run.
  ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(460, 620), ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Inspector (F1)")) {
    if (ImGui::CollapsingHeader("Frame", ImGuiTreeNodeFlags_DefaultOpen)) counters(stats);
    if (ImGui::CollapsingHeader("Scene", ImGuiTreeNodeFlags_DefaultOpen)) {
      ImGui::BeginChild("tree", ImVec2(0, 200), true);
      for (const auto& root : world.activeScene().roots()) treeOf(*root, s.selected);
      ImGui::Separator();
      for (const auto& root : world.persistentScene().roots()) treeOf(*root, s.selected);
      ImGui::EndChild();
    }
    // Looked up after the tree, so a click there shows its components in the same frame, and an
    // empty Ref simply leaves the section out.
    if (SceneObject* object = s.selected.get()) {
      if (ImGui::CollapsingHeader("Components", ImGuiTreeNodeFlags_DefaultOpen)) componentsOf(s, *object);
    } else {
      s.lastError.clear();
    }
    for (const Inspector::Panel& panel : Inspector::panels()) {
      if (!ImGui::CollapsingHeader(panel.name.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) continue;
      nlohmann::json out = nlohmann::json::object();
      // The producer runs in each frame in which its header is open, and starts from an empty
      // object each time.
      panel.producer(out);
      ImGui::PushID(panel.name.c_str());
      for (const auto& [key, value] : out.items()) showJson(key.c_str(), value);
      ImGui::PopID();
    }
  }
  // End is due even when Begin returned false for a collapsed window.
  ImGui::End();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

// Paints the last finished frame again without building a new one. The draw data is null before
// the first Render, and then nothing is drawn.
void InspectorGui::redrawLast() {
  if (ImDrawData* data = ImGui::GetDrawData()) ImGui_ImplOpenGL3_RenderDrawData(data);
}

}  // namespace eng
