#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/ui/label.h"

namespace platform {

// A notification of the desktop stand-in as it shows over the game: a small card at the top that
// goes by itself and lets every click through.
class NotificationCard final : public engine::Component {
 public:
  static constexpr float kSeconds = 5;
  static constexpr float kFadeSeconds = 0.4f;

  static void Show(const std::string& title, const std::string& text);

  engine::Ref<engine::Label> title, text;
  FIELDS(Component, title, text)

  void Update() override;

 private:
  float _age = 0;
};

}  // namespace platform
