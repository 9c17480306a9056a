#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "game/libs/countdown/tarvo_countdown_manager.h"

namespace pondero {

// What the scenes of pondero-countdowns share: they start the manager, and offer buttons.
class CountdownDemo : public Component {
 public:
  static constexpr char TEST_KEY_PREFIX[] = "com.tarvo.countdown.test";

  Ref<Object> controls;
  FIELDS(Component, controls)

 protected:
  static void StartManager(const std::string& keyPrefix);
  static CountdownPtr Create(const std::string& id, const std::string& category, double minutes,
                             CountdownOptions options = {});
  void AddControl(const std::string& name, std::function<void()> action);
};

}  // namespace pondero
