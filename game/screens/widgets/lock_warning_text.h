#pragma once

#include "engine/ui/label.h"
#include "engine/ui/ui_tweening.h"
#include "game/libs/prelude.h"

namespace pondero {

// A title and a line that slide in from somewhere, stay for a moment and go.
class LockWarningText final : public UiActor {
 public:
  Ref<Label> titleText, descriptionText;
  FIELDS(UiActor, titleText, descriptionText)

  void Show(std::string title, Color titleColor, std::string description, Vec2 startPosition);
  void OnDisable() override { std::exchange(_showSequence, {}).Complete(); }

 private:
  Tween _showSequence;
};

}  // namespace pondero
