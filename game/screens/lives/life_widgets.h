#pragma once

#include "engine/base/time_span.h"
#include "engine/ui/label.h"
#include "game/core/localization/localized_string.h"
#include "game/core/ui/buttons.h"

namespace pondero {

// The player's lives. A tap offers more, when some are missing.
class LifeButton final : public ButtonBase {
 public:
  static constexpr auto LifeButtonSource = "life_button";

  Ref<Image> lifeIcon;
  Ref<Label> lifeCountText;
  OptionalRef<Object> eternalLifeIcon;
  OptionalRef<Object> plusSign;  // Shown while a tap would offer something.
  FIELDS(ButtonBase, lifeIcon, lifeCountText, eternalLifeIcon, plusSign)

  Ref<Rect> IconRect() const { return lifeIcon->GetRect(); }

  void OnCreate() override;
  void OnEnable() override { Render(); }

 private:
  void OnClick() override;
  void Render();
};

// The time to the next life, or what is left of eternal life.
class LifeTimerView final : public Component {
 public:
  Ref<Label> timerText;
  bool showWhenCooldown = true, showWhenFull = true, useLocalizedStrings = true;
  LocalizedString cooldownTimerLocalizedString, fullLivesLocalizedString;
  FIELDS(Component, timerText, showWhenCooldown, showWhenFull, useLocalizedStrings,
         cooldownTimerLocalizedString, fullLivesLocalizedString)

  // "29:59" or "2:05:03", rounded up to whole seconds.
  static std::string FormatCountdown(TimeSpan time);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Render();
  std::string Text() const;
};

}  // namespace pondero
