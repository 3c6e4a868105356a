#pragma once
// UI_Battle_MatchPlayerUI: the matchmaking panel of the battle menu: "Me", the opponent's
// name once found, the searching indicator and the time spent searching. Owned by its
// object under the battle screen, which drives it; the icons are scene data.
#include "engine/core/scene_object.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace farshot {

class ShootingPlayer;

class UI_Battle_MatchPlayerUI : public eng::Component {
 public:
  eng::Ref<eng::Image> mPlayerIcon;
  eng::Ref<eng::Text> mPlayerName;
  eng::Ref<eng::Image> oPlayerIcon;
  eng::Ref<eng::Text> oPlayerName;
  eng::Ref<eng::Text> matchTimeText;
  eng::Ref<eng::SceneObject> matchingUI;  // the searching indicator
  int matchTime = 0;                      // whole seconds last shown

  void Matching();
  void Matched();
  // The local player always shows as "Me", whatever its record's name.
  void SetMPlayerData(const ShootingPlayer* data);
  void SetOPlayerData(const ShootingPlayer* data);
  // "MM:SS".
  void SetMatchTime(int setTime);

  void onStart() override;

 private:
  void showMatching(bool show);
};

}  // namespace farshot
