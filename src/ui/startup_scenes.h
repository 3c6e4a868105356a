#pragma once
// The scenes of the start-up flow, built in code until they move into scene files:
// "Init" (start-up, with the advertising layer), "Load" (the loading screen) and a
// placeholder menu scene "Level" with the panel switcher and the start marker.
// FIXME(content): "Level" is a stand-in; the menu scene replaces it (remove its builder
// here, or scene files under that name are never read).
namespace farshot {

void registerStartupScenes();

}  // namespace farshot
