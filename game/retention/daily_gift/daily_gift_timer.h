#pragma once

#include <optional>

#include "engine/base/time_span.h"
#include "engine/scene/component.h"
#include "game/libs/prelude.h"

namespace pondero {

// Counts the cooldown down in whole seconds of unscaled time, on an object that outlives scenes.
class DailyGiftTimer final : public Component {
 public:
  Event<TimeSpan> OnRemainingTimeChanged;

  static Ref<DailyGiftTimer> Create();

  TimeSpan RemainingTime() const { return _remaining; }
  void SetRemainingTime(TimeSpan time);
  bool IsRunning() const;
  void Run(TimeSpan time);
  void Stop();

  void Update() override;

 private:
  std::optional<double> _anchor;
  TimeSpan _remaining;
};

}  // namespace pondero
