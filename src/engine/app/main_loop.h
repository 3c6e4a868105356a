#pragma once
// Who drives the frames. On the desktop runMainLoop calls `frame` until it answers false, then
// answers `finish`'s status. A browser cannot be blocked: there the page calls `frame` once per
// animation frame and runMainLoop does not come back; `finish` runs when `frame` says the run is
// over. Main thread only.
#include <functional>

namespace eng {

int runMainLoop(std::function<bool()> frame, std::function<int()> finish);

// True where the host paces the frames itself (a browser's animation frames): the loop must not
// sleep to keep the frame rate.
bool mainLoopPacedByHost();

// Tells the host that files were written this frame (the store's commits). A browser keeps
// files in memory and copies them to its lasting storage when told; the desktop's are on disk.
void hostFilesChanged();

}  // namespace eng
