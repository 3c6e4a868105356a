#pragma once
// UI_BattleUI: the battle menu screen. Shows the player's battle stage with its stars,
// and runs the pretend matchmaking when the battle button is pressed: log in, connect,
// search for 1 to 6 seconds while a timer counts, present an opponent with a random first
// name, then load the battle level. No traffic is sent; the sequence only starts while the
// device reports a reachable network. A singleton screen of the menu scene, owned by its
// object; its per-frame step advances the sequence on the game clock.
#include <vector>

#include "engine/core/scene_object.h"
#include "kit/olo_component_singleton_object.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace farshot {

class BattleStageManager;
class GameLevel;
class GameLevelManager;
class GUI_Button;
class UI_Battle_MatchPlayerUI;

class UI_BattleUI : public Olo_ComponentSingletonObject<UI_BattleUI> {
 public:
  enum class BattleStatus : int {
    Wait = 0,
    Login = 1,
    Connected = 2,
    MatchPlayer = 3,
    Matched = 4,
    InitData = 5,
    LoadScene = 6
  };
  static constexpr const char* kNoNetworkLine =
      "The network is not available,Please check your network settings\xEF\xBC\x81";
  static constexpr float kMinMatchSeconds = 1.0f;
  static constexpr float kMaxMatchSeconds = 6.0f;
  static constexpr float kMatchedSeconds = 1.0f;  // the opponent shows this long

  // Where the screen asks for reachability; tests put their own answer here.
  static inline bool (*networkReachable)() = nullptr;

  eng::Ref<GameLevelManager> levelManager;  // the battle levels, one per stage (group 0)
  eng::Ref<UI_Battle_MatchPlayerUI> matchUI;
  eng::Ref<GUI_Button> cancelConnectButton;
  eng::Ref<GUI_Button> battleButton;
  eng::Ref<BattleStageManager> battleStageManager;
  BattleStatus status = BattleStatus::Wait;
  eng::Ref<GameLevel> gameLevel;  // the battle level to play
  eng::Ref<eng::Image> stageImage;
  eng::Ref<eng::Text> starCountText;  // "X<n>" for an open-ended stage
  eng::Ref<eng::Text> stageName;
  eng::Ref<eng::SceneObject> star;  // the star template, also the first of stars
  eng::Ref<eng::Transform> starRoot;
  std::vector<eng::Ref<eng::SceneObject>> stars;
  float matchTime = 0;       // seconds in MatchPlayer so far
  float waitMatchTime = 1;   // the drawn search time
  float statusChangeTiemNote = 0;  // game clock at the last status change

  void SetStatus(BattleStatus setStatus);
  void BattleButton_OnClick(eng::SceneObject* go);
  // A start that leaves the level slot alone; not bound by this screen.
  void LevelIcon_OnClick(eng::SceneObject* go);
  void cancelConnectButton_OnClick(eng::SceneObject* go);
  // Also hides the match panel.
  void Hide() override;

  void onStart() override;
  void update() override;

 private:
  bool networkUp() const;
  GameLevel* levelForStage() const;
  void showStage();
  void showMatchPanel();
  void hideMatchPanel();
};

std::string_view battleStatusName(UI_BattleUI::BattleStatus status);

}  // namespace farshot
