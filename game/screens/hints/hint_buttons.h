#pragma once

#include <optional>

#include "engine/ui/label.h"
#include "game/core/services/singleton_behaviour.h"
#include "game/core/ui/buttons.h"

namespace pondero {

// A button of the hint panel, which costs one booster.
class HintPanelButton : public ButtonBase {
 public:
  Event<> OnClicked;

  Ref<Object> costBadge, boosterIcon;
  FIELDS(ButtonBase, costBadge, boosterIcon)

  void SetCostBadgeShown(bool isShown) { costBadge->SetActive(isShown); }

 private:
  void OnClick() final;
};

class UnlockAllHintsButton final : public HintPanelButton {};

// One hint: closed, or open as a text or a picture. It takes the height of the box that it shows.
class UnlockHintButton final : public HintPanelButton {
 public:
  static constexpr std::string_view kImageMarker = "<image>";

  Ref<Object> lockedHintBox, unlockedTextHintBox, unlockedImageHintBox, lockIcon;
  Ref<Label> hintText, numberText;
  Ref<Image> hintImage;
  FIELDS(HintPanelButton, lockedHintBox, unlockedTextHintBox, unlockedImageHintBox, lockIcon,
         hintText, numberText, hintImage)

  // Without a hint it keeps the one it has.
  void SetConfigs(bool isUnlocked, std::optional<std::string> hint = {});
  void SetLockShown(bool isShown) { lockIcon->SetActive(isShown); }

 private:
  bool _isImageHint = false;
};

// Hands out the pictures of picture hints in turn, and then begins again.
class HintImageHelper final : public SingletonBehaviour<HintImageHelper> {
 public:
  List<Picture> hintSprites;
  FIELDS(SingletonBehaviour, hintSprites)

  Picture GetNextHintImage();

 private:
  int _index = 0;
};

}  // namespace pondero
