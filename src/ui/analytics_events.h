#pragma once
// The analytics events the screens log, each with the integer parameter "Count" = 1.
// Their names are what the reports are built on: never rename one.
#include <string_view>

namespace farshot::analytics_events {

inline constexpr std::string_view kCount = "Count";
inline constexpr std::string_view kGameStart = "Game_Start";
inline constexpr std::string_view kGameComplete = "Game_Complete";
inline constexpr std::string_view kGameRestart = "Game_Restart";
inline constexpr std::string_view kGameLevelFailed = "Game_LevelFailed";

}  // namespace farshot::analytics_events
