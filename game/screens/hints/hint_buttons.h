#pragma once

#include <optional>

#include "engine/ui/label.h"
#include "engine/ui/rect.h"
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
  // Its text's letters, as a share of the size that the template gives them.
  void ScaleText(float scale);

 private:
  bool _isImageHint = false;
  float _textSize = 0;  // The template's, once known.
};

// Lays out the rows under `content` with their texts as large as lets it be no taller than
// `height`, but no smaller than kLeastHintTextScale of their size, so that the opened hints can be
// read whole without scrolling the list; gives the height that the rows then take.
inline constexpr float kLeastHintTextScale = 0.7f;
float FitHintRows(const List<Ref<UnlockHintButton>>& rows, const Ref<Rect>& content, float height);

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
