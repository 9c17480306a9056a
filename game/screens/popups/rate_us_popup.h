#pragma once

#include "engine/ui/button.h"
#include "game/core/ui/popup_base.h"

namespace pondero {

// Asks for stars until the player has answered once. A good rating leads on to the store's.
class RateUsPopup final : public PopupBase {
 public:
  static constexpr std::string_view IS_RATE_SENT_KEY = "com.tarvo.isRateSent";

  List<Ref<Button>> stars;
  Ref<Button> submitButton;
  Ref<Object> note;
  Picture emptyStarIcon, fullStarIcon;
  FIELDS(PopupBase, stars, submitButton, note, emptyStarIcon, fullStarIcon)

  // With the number of the level before the one just started.
  static Task<> TryShow(int levelNo);
  static void OpenStoreURL();

  void OnCreate() override;

 private:
  void OnVisibilityChanged(bool isVisible) override;
  void Rate(int starCount);
  Task<> PrepareReviewAsync();
  Task<> LaunchReviewAsync();
  Task<> SubmitAsync();
  Task<> ThankAsync();

  int _userRate = 0;
  bool _isReviewReadyToLaunch = false;
};

}  // namespace pondero
