#pragma once
// The inspector: a developer's window over the running world, for level designers and for us.
// F1 in a window run opens and closes it (the window platform draws it with Dear ImGui,
// inspector_gui.cpp); a headless run never opens it. Closed, it costs one key test a frame:
// nothing is recorded and the GUI is not even created until it first opens.
//
// This half holds no GUI: what is open, the panels the app registers (the running match's
// state, say), the debug drawing switches, the frame times, and field editing through the
// component field table, so tools and tests reach all of it without a window.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Component;

class Inspector {
 public:
  static bool isOpen();
  static void setOpen(bool open);
  static void toggle() { setOpen(!isOpen()); }

  // A panel of the app's own: `producer` fills a JSON object, shown as a tree. The engine
  // knows nothing of what it holds. Adding a name again replaces that panel.
  using Producer = std::function<void(nlohmann::json& out)>;
  static void addPanel(const std::string& name, Producer producer);
  static void removePanel(const std::string& name);
  struct Panel {
    std::string name;
    Producer producer;
  };
  static const std::vector<Panel>& panels();

  // Debug drawing over the picture while the inspector is open.
  static bool drawColliders();
  static void drawColliders(bool on);
  static bool drawNavMesh();
  static void drawNavMesh(bool on);

  // A field of a registered component, in its scene-file form (JSON text): what the
  // inspector shows and edits. Empty when the type or the field is not registered.
  static std::string fieldText(const Component& component, std::string_view field);
  // Sets the field from JSON text in its file form, as a scene file would. False, with the
  // reason in `error`, for an unknown field or a value the field cannot hold (the field is
  // then left as it was).
  static bool setField(Component& component, std::string_view field, std::string_view jsonText,
                       std::string* error = nullptr);

  // Unscaled frame times in seconds, oldest first, recorded while the inspector is open.
  static void noteFrame(float seconds);
  static std::span<const float> frameTimes();
  static constexpr std::size_t kFrameHistory = 240;
};

}  // namespace eng
