#include "game/screens/hints/hint_buttons.h"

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

Picture HintImageHelper::GetNextHintImage() {
  if (hintSprites.empty()) return {};
  if (_index >= hintSprites.Count()) _index = 0;
  return hintSprites[_index++];
}

}  // namespace pondero
