/*
 * Sets a hint row's look from its hint and open state, and shrinks the letters of all rows
 * together until the list fits.
 */
#include "game/screens/hints/hint_buttons.h"

#include "engine/ui/layout/layout.h"
#include "game/core/localization/font_localizer.h"

namespace pondero {

REGISTER_COMPONENT(UnlockAllHintsButton);
REGISTER_COMPONENT(UnlockHintButton);
REGISTER_COMPONENT(HintImageHelper);

void HintPanelButton::OnClick() {
  ButtonBase::OnClick();
  OnClicked();
}

void UnlockHintButton::SetConfigs(bool isUnlocked, std::optional<std::string> hint) {
  // A picture is fetched just when a hint is passed, because each GetNextHintImage call moves on
  // to another one and a change of the open state must not swap it.
  if (hint) {
    _isImageHint = *hint == kImageMarker;
    hintImage->image = _isImageHint ? HintImageHelper::Instance()->GetNextHintImage() : Picture();
    ShowTranslation(hintText, _isImageHint ? "" : *hint);
  }
  lockedHintBox->SetActive(!isUnlocked);
  unlockedTextHintBox->SetActive(isUnlocked && !_isImageHint);
  unlockedImageHintBox->SetActive(isUnlocked && _isImageHint);
  GetButton()->interactable = !isUnlocked;
}

void UnlockHintButton::ScaleText(float scale) {
  // Keeps the first size seen, so that repeated scaling starts from it and does not compound.
  if (_textSize <= 0) _textSize = hintText->size;
  hintText->size = _textSize * scale;
}

float FitHintRows(const List<Ref<UnlockHintButton>>& rows, const Ref<Rect>& content, float height) {
  constexpr float kStep = 0.05f;
  // Tries 1, 0.95, 0.9 and so on; a step that lands below the limit is clamped to 0.7.
  for (float scale = 1;; scale -= kStep) {
    for (const Ref<UnlockHintButton>& row : rows)
      row->ScaleText(std::max(scale, kLeastHintTextScale));
    RebuildLayout(content);
    const float taken = content->Height();
    if (taken <= height || scale <= kLeastHintTextScale) return taken;
  }
}

Picture HintImageHelper::GetNextHintImage() {
  if (hintSprites.empty()) return {};
  if (_index >= hintSprites.Count()) _index = 0;
  return hintSprites[_index++];
}

}  // namespace pondero
