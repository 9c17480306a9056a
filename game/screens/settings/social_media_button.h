#pragma once

#include "engine/ui/label.h"
#include "game/core/ui/buttons.h"

namespace pondero {

// Opens the makers' page on one network, and pays a prize, once, when the player comes back.
class SocialMediaButton final : public ButtonBase {
 public:
  Ref<Image> prizeIcon;
  Ref<Label> prizeAmountText;
  FIELDS(ButtonBase, prizeIcon, prizeAmountText)

  static void GrantPrize(int amount, std::string_view platform);

  void Configure(std::string source, std::string defaultUrl, std::string intentUrl,
                 std::string prefsKey, int prizeAmount);
  bool IsPrizeCollected() const;

  void OnPause(bool paused) override;

 private:
  void OnClick() override;
  void CollectPrize();

  std::string _source, _defaultUrl, _intentUrl, _prefsKey;
  int _prizeAmount = 0;
  bool _isLeftApp = false;
};

// Sets up the four buttons from the remote records. A network without a page has no button, and
// with none at all the whole card goes.
class SocialMediaButtonsConfigurator final : public Component {
 public:
  Ref<SocialMediaButton> youtubeButton, tiktokButton, instagramButton, facebookButton;
  Ref<Object> followCard;
  FIELDS(Component, youtubeButton, tiktokButton, instagramButton, facebookButton, followCard)

  void OnEnable() override;
};

}  // namespace pondero
