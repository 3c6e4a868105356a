#pragma once
// Script commands (--script) for the scene flow:
//   {"t": 0, "do": "time_scale", "value": 0}         sets the game clock's scale (0 pauses)
//   {"t": 1, "do": "load_via_loading", "scene": "X"}  LoadSceneController::LoadScene("X")
namespace farshot {

void registerSceneFlowCommands();

}  // namespace farshot
