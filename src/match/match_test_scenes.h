#pragma once
// Level scenes built in code, so a whole match can be played headless (`--scene NAME`)
// before the level content exists as scene files. Each holds a GameController, the player
// rig template, and a small catalogue; templates sit under an inactive "Templates" root
// so they never run. See docs/match.md for the catalogues and how to drive them.
//
//   MatchTestLevels  catalogue "TestLevels": group "Meadow" = Level1 (score, 5 bullets,
//                    stars 10/20/30, wind), Level2 (score, 30 s, stars 20/40/60, premise
//                    Level1); group "Ridge" = Level3 (score, 10 bullets, stars 30/60/90).
//                    The controller plays Level1.
//   MatchTestBattle  catalogue "TestBattle": one battle level, twelve turns.
//   MatchTestHunt    catalogue "TestHunt": one hunt level on a flat navigation mesh, one
//                    "Deer" to be killed on the Heart, stars 1/2/3 kills.
namespace farshot::match_test_scenes {

inline constexpr const char* kLevelsScene = "MatchTestLevels";
inline constexpr const char* kBattleScene = "MatchTestBattle";
inline constexpr const char* kHuntScene = "MatchTestHunt";

}  // namespace farshot::match_test_scenes
