#pragma once
// UI_Store_VideoGoldUI: the store's free-gold offer. Its button plays a rewarded video
// through the advertising layer; a video watched to the end pays one video's gold
// (PlayerDataManager::GetGoldForVideo, which also counts today's videos). The labels beside
// it are a UI_ShowVideoBounsInfo of the Gold kind. Past today's limit, or with no video
// loaded, the tip banner says so and nothing is paid. Owned by its object in the store.
#include <string>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

namespace farshot {

class GUI_Button;

class UI_Store_VideoGoldUI : public eng::Component {
 public:
  static constexpr const char* kTipNoneLeft = "No more free gold today!";
  static constexpr const char* kTipNoVideo = "No video yet, try again soon!";
  static constexpr const char* kTipPaid = "Free gold collected!";

  eng::Ref<GUI_Button> watchButton;
  std::string lastTip;  // the last answer shown (--state-out)

  void onStart() override;
  void watchButton_OnClick(eng::SceneObject* go);

 private:
  void tip(const char* text);
};

}  // namespace farshot
