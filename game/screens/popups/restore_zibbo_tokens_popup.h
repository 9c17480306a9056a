#pragma once

#include "game/screens/widgets/watch_rewarded_ad.h"

namespace pondero {

// Offers to refill a level's tokens for bulbs. The first press of close only turns to a page that
// shows the life at stake. Its file is content/screens/restore_tokens.
class RestoreZibboTokensPopup final : public PopupBase {
 public:
  Ref<Object> items1, items2, lifeButtonHolder;
  Ref<Image> lifeImage;
  Ref<Button> closeButton, restoreButton;
  Ref<WatchRewardedAd> freeButton;
  Ref<Label> restorePriceText;
  Vec2 englishButtonSize, othersButtonSize;
  List<Ref<Object>> englishItems;
  FIELDS(PopupBase, items1, items2, lifeButtonHolder, lifeImage, closeButton, restoreButton,
         freeButton, restorePriceText, englishButtonSize, othersButtonSize, englishItems)

  Task<> InitializeAndShowAsync(AsyncFn<> onClose, AsyncFn<> onRestore, std::string source);

  void OnBackButtonSignalReceived() override { OnCloseButtonClicked(); }
  void OnCreate() override;

 private:
  void ShowPage(bool isSecond);
  void OnCloseButtonClicked();
  Task<> OnRestoreButtonClicked();
  Task<> InvokeCallBackAsync(AsyncFn<> callback);

  AsyncFn<> _onRestore, _onClose;
  std::string _source;
  int _closeCount = 0;
  int _restoreCost = 0;
  bool _isExiting = false;
};

}  // namespace pondero
