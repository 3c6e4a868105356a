#pragma once
// Script commands (--script) that drive the profile the way the screens will:
//   {"t": 1, "do": "profile_set", "field": "gold", "value": -5}
//       field: gold, diamond, exp, winCount, energy (through the same setters as play)
//   {"t": 1, "do": "booster_change", "type": "ScoreBouns", "value": 5}
//       ChangeCount on a booster of that type, as the store and the HUD buttons do
//   {"t": 1, "do": "item_unlock", "name": "Gun02"}
//       Unlock() on an item object of that name with the default key prefix
namespace farshot {

void registerProfileCommands();

}  // namespace farshot
