#pragma once
// Every preferences key the game reads or writes, in one place. The texts are the
// saved-state format of players' devices: never rename one, never fix its spelling
// ("PlayerDataManger", "AudionSetting_MusiceOff", "ScoreBouns" are what is on disk).
//
// Kinds and absent values, as every reader assumes them:
//   level stars, best score .......... int, 0          level unlock ...... text "True", "" = locked
//   profile counters ................. int, 0          date-times ........ text "MM/dd/yyyy HH:mm:ss", "" =
//   now control scheme ................... int, 0 (Touch)  audio switches .... text "True"/"False", "" = on
//   booster counts, item unlocks ..... int, 0          equipped indices .. int, 0
#include <string>
#include <string_view>

namespace farshot::save_keys {

// Text flags ("True"/"False") as the level unlock and the audio switches store them.
inline constexpr std::string_view kTrue = "True";
inline constexpr std::string_view kFalse = "False";

// --- Level progress: manager object name + tag + group + "LevelID" + level.
std::string levelStarCount(std::string_view managerName, int groupId, int levelId);
std::string levelUnlock(std::string_view managerName, int groupId, int levelId);
std::string levelBestScore(std::string_view managerName, int groupId, int levelId);

// --- Player profile: every one an int, absent 0, all written by each profile save.
inline constexpr std::string_view kPlayerEnergy = "PlayerEnergy";
inline constexpr std::string_view kPlayerGold = "PlayerGold";
inline constexpr std::string_view kPlayerExp = "PlayerExp";
inline constexpr std::string_view kPlayerDiamond = "PlayerDiamond";
inline constexpr std::string_view kPlayerWinCount = "PlayerWinCount";
inline constexpr std::string_view kVideoGetGold = "Player_VideoGetGold";
inline constexpr std::string_view kVideoGetDiamond = "Player_VideoGetDiamond";
inline constexpr std::string_view kVideoGetEnergy = "Player_VideoGetEnergy";
inline constexpr std::string_view kVideoGetMoves = "Player_VideoGetMoves";
inline constexpr std::string_view kVideoGetSpinWheel = "Player_VideoGetSpinWheel";
inline constexpr std::string_view kSpinWheelCount = "Player_SpinWheelCount";
inline constexpr std::string_view kCompletedLevelCount = "Player_CompletedLevelCount";
inline constexpr std::string_view kCompletedNewLevelCount = "Player_CompletedNewLevelCount";
inline constexpr std::string_view kGetStarCount = "Player_GetStarCount";
inline constexpr std::string_view kBuyDailyDiamondGoods = "BuyDailyDiamondGoods";

// --- Day clock: date-time texts.
inline constexpr std::string_view kLastOpenAppTime = "LastOpenAppTime";
inline constexpr std::string_view kLastGetEnergyTime = "LastGetEnergyTime";

// --- Settings.
inline constexpr std::string_view kGameOperatingType = "GameOperatingType";
// The display language picked in Settings, by its enumerator name; absent follows the device.
inline constexpr std::string_view kLanguage = "Language";
// How far the screens' sides keep off a notch (canvas units, int; absent: 0).
inline constexpr std::string_view kSafeAreaInset = "SafeAreaInset";
inline constexpr std::string_view kMusicOff = "AudionSetting_MusiceOff";
inline constexpr std::string_view kSoundOff = "AudionSetting_SoundOff";
// The mouse's turn rates (multipliers, float) and the inverted vertical axis (int 0/1).
inline constexpr std::string_view kLookSensitivity = "Desktop_LookSensitivity";
inline constexpr std::string_view kAimSensitivity = "Desktop_AimSensitivity";
inline constexpr std::string_view kInvertY = "Desktop_InvertY";
inline constexpr std::string_view kFullscreen = "Display_Fullscreen";
// The mouse-and-keyboard scheme (int 1, the default on a desktop) or the rules' scheme chosen
// in Settings (0); the key and button bindings are "Desktop_Keys_" + the action (key_bindings.h).
inline constexpr std::string_view kDesktopScheme = "Desktop_ControlScheme";
// The window's size in windowed mode as "WIDTHxHEIGHT" (drawable pixels) and vsync (int 0/1).
inline constexpr std::string_view kWindowSize = "Display_WindowSize";
inline constexpr std::string_view kVsync = "Display_Vsync";

// --- Items, boosters, equipment.
inline constexpr std::string_view kBoosterCountPrefix = "BoosterCount";
// A booster's count: "BoosterCount" + the booster type's identifier ("ClearWind", ...).
std::string boosterCount(std::string_view boosterTypeName);
// The default prefix of an item's unlock key; the key is prefix + the item object's name.
inline constexpr std::string_view kItemUnlockPrefix = "Unlock";
std::string itemUnlock(std::string_view saveKey, std::string_view itemObjectName);
inline constexpr std::string_view kPlayerChooseGunID = "PlayerChooseGunID";
inline constexpr std::string_view kPlayerChooseSnipeMirrorID = "PlayerChooseSnipeMirrorID";
inline constexpr std::string_view kPlayerChooseBulletID = "PlayerChooseBulletID";

// --- Names of the long-lived manager objects (kept across scene loads).
inline constexpr std::string_view kPlayerDataManagerObject = "PlayerDataManger";
inline constexpr std::string_view kTimeManagerObject = "TimeManger";
inline constexpr std::string_view kGameSettingControllerObject = "GameSettingController";

}  // namespace farshot::save_keys
