#include "game/screens/widgets/lock_warning_text.h"

namespace pondero {

REGISTER_COMPONENT(LockWarningText);

void LockWarningText::Show(std::string title, Color titleColor, std::string description,
                           Vec2 startPosition) {
  // Finishing the earlier run puts the actor back at rest, or Position() below would read a point
  // in mid-slide and the resting place would drift. The member is emptied first, so the OnDisable
  // that Hide() brings about finds nothing to complete.
  std::exchange(_showSequence, {}).Complete();
  titleText->SetText(std::move(title));
  titleText->color = titleColor;
  descriptionText->SetText(std::move(description));
  SetActive(true);

  const Vec3 rest = Position();
  _showSequence =
      Sequence()
          .Append(Move(this, rest, 0.5f).SetEase(Ease::OutSine).From(Vec3(startPosition)))
          .Join(ScaleTo(this, 0.f, 0.2f).From())
          .Wait(1.5f)
          .OnComplete([this, rest] {
            SetPosition(rest);
            Hide();
          });
}

}  // namespace pondero
