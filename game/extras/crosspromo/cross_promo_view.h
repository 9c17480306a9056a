#pragma once

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/video/video_player.h"
#include "game/extras/crosspromo/cross_promo_list.h"

namespace pondero {

// Plays the next cached video of the makers' other games each time it is shown, with the game's
// name, and opens the game's store page from its buttons. It stays hidden while it has nothing.
class CrossPromoScript final : public Component {
 public:
  Ref<Object> videoContainer;
  Ref<Image> rawImage;
  Ref<Label> nameText, buttonPlayText;
  Ref<Button> downloadButton, playButton;
  bool isLogFirebaseEvent = true;
  std::string firebaseShowEventName, firebaseClickEventName;
  FIELDS(Component, videoContainer, rawImage, nameText, buttonPlayText, downloadButton, playButton,
         isLogFirebaseEvent, firebaseShowEventName, firebaseClickEventName)

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  Task<> PlayVideo();
  void OnClicked();

  engine::VideoPlayer _player;
  std::optional<VideoClipInformation> _lastGame;
  uint64_t _playing = 0;  // Which showing plays now; a later one stops an earlier.
};

}  // namespace pondero
