#pragma once

#include <optional>

#include "engine/base/date_time.h"
#include "engine/scene/component.h"
#include "engine/ui/label.h"
#include "game/libs/prelude.h"

namespace pondero {

// Counts down to an end on the arena's clock, changing its text right after each second passes.
class ZibboArenaCountdownView final : public Component {
 public:
  Ref<Label> text;
  OptionalRef<Object> textRoot;
  FIELDS(Component, text, textRoot)

  IsolatedEvent<> Ticked;

  void SetTarget(std::optional<DateTime> targetUtc);
  void Refresh();
  std::optional<DateTime> Target() const { return _targetUtc; }

  void OnEnable() override { Refresh(); }
  void Update() override;

 private:
  void RaiseTicked();

  std::optional<DateTime> _targetUtc;
  double _nextRefreshTime = 0;
  bool _isRaisingTicked = false;
};

}  // namespace pondero
