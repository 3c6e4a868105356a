#pragma once
// PadMenuFocus: the menus with a game controller. The D-pad or the left stick moves a focus
// between the buttons, switches and lists the player can see and reach (on top under their
// centre, inside their masks, interactable); A presses the focused one (a switch flips, a list
// opens), as a click would. The focused widget shows larger and lit. The first move focuses the
// widget nearest the screen's centre. B goes back through the desktop controls' Esc. It runs
// only while no level takes the pad (the desktop controls decide), class-wide, main thread.
#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace eng {
class Selectable;
}

namespace farshot {

class PadMenuFocus {
 public:
  static constexpr float kStickThreshold = 0.6f;  // a stick tilt past this is one step
  static constexpr float kFocusScale = 1.06f;

  // One frame of pad navigation.
  static void step();
  // Drops the focus (a level took the pad, a new scene).
  static void clear();
  static eng::Selectable* focused();
  // The focused widget's object path, "" for none; and how many presses A made.
  static std::string focusedPath();
  static int presses();

  // The candidate to move to from `from` (an index into `centres`) in `direction`: the nearest
  // ahead, a sideways offset counting twice; -1 when none lies ahead. With `from` -1, the one
  // nearest `origin`.
  static int pick(const std::vector<glm::vec2>& centres, int from, glm::vec2 direction, glm::vec2 origin);
};

}  // namespace farshot
