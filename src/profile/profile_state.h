#pragma once
// The profile and the settings in --state-out, as sections "profile" and "settings".
// Read from the live managers only (never made for the snapshot); a run that never made
// them writes {"present": false}.
namespace farshot {

void registerProfileState();

}  // namespace farshot
