#pragma once
// The level scenes a whole match can be played in headless (`--scene NAME`), each with a
// GameController, the player rig template (templates/MatchTest/PlayerRig) and a small
// catalogue. See docs/match.md.
//
//   MatchTestLevels  content/scenes/MatchTestLevels.scene.json: catalogue "TestLevels",
//                    group "Meadow" = Level1 (score, 5 bullets, stars 10/20/30, wind),
//                    Level2 (score, 30 s, stars 20/40/60, premise Level1); group "Ridge" =
//                    Level3 (score, 10 bullets, stars 30/60/90). The controller plays Level1.
//   MatchTestBattle  content/scenes/MatchTestBattle.scene.json: catalogue "TestBattle", one
//                    battle level, twelve turns.
//   MatchTestHunt    content/scenes/MatchTestHunt.scene.json, its flat ground the navigation
//                    source: catalogue "TestHunt", one hunt level, one "Deer" (templates/MatchTest/Deer) to
//                    be killed on the Heart, stars 1/2/3 kills.
namespace farshot::match_test_scenes {

inline constexpr const char* kLevelsScene = "MatchTestLevels";
inline constexpr const char* kBattleScene = "MatchTestBattle";
inline constexpr const char* kHuntScene = "MatchTestHunt";

}  // namespace farshot::match_test_scenes
