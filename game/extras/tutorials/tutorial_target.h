#pragma once

#include "engine/ui/rect.h"
#include "game/libs/prelude.h"

namespace pondero {

// Lets the steps of tutorials point at a control: `TutorialTarget: booster_bar_hint`, beside its
// Button.
class TutorialTarget final : public Component {
 public:
  std::string id;
  OptionalRef<Object> liftArea;  // Something around the control, to raise above the dim with it.
  FIELDS(Component, id, liftArea)

  // Marks a UI object from code. Logs, and gives nothing, if the host is none.
  static Ref<TutorialTarget> Attach(const Ref<Object>& host, std::string_view targetId,
                                    Ref<Object> area = {});
  // Of the shown targets with that id, the one that was enabled first.
  static Ref<TutorialTarget> Find(std::string_view targetId);
  static Ref<TutorialTarget> Find(std::string_view targetId,
                                  const List<Ref<TutorialTarget>>& candidates);

  Ref<Rect> GetRect() const { return Rect::Of(GetObject()); }
  Ref<Object> LiftArea() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace pondero
