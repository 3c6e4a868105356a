#pragma once
// Olo_UITargets: installs the kit's target finders (olo_target_binding.h) for the UI
// toolkit and the GUI widgets: a UI graphic's colour, a UI text's string and font size,
// GUI_Alpha's alpha. They are installed at program start, so tweens and language labels
// find real UI components in every run; a test that replaced a finder with a stand-in
// calls install() again to get the real ones back.
namespace farshot {

class Olo_UITargets {
 public:
  static void install();
};

}  // namespace farshot
