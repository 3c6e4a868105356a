#pragma once
// The inspector's window, drawn with Dear ImGui over the game picture (SDL2 and OpenGL 3
// backends). Private to the window platform, which makes one the first time the inspector
// opens, feeds it the window's events while it is open and draws it before the swap.
#include <memory>

union SDL_Event;
struct SDL_Window;

namespace eng {

class World;
struct FrameStats;

class InspectorGui {
 public:
  InspectorGui(SDL_Window* window, void* glContext);
  ~InspectorGui();
  InspectorGui(const InspectorGui&) = delete;
  InspectorGui& operator=(const InspectorGui&) = delete;

  // True when the inspector takes the event (the pointer is over it, a text field has the
  // keys), so the game does not see it as well.
  bool feed(const SDL_Event& event);
  // Draws over the current frame; `stats` are the renderer's counts of that frame.
  void draw(World& world, const FrameStats& stats, int width, int height);
  // Draws the last frame's inspector again (over a frame drawn again for a screenshot).
  void redrawLast();

  struct Impl;  // what the window remembers between frames (inspector_gui.cpp)

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
