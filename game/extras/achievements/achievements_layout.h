#pragma once

#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "game/core/ui/layout_base.h"

namespace pondero {

// Our page of the twenty achievements, each with its progress: what the games service shows
// when asked for its achievement screen.
class AchievementsLayout final : public LayoutBase {
 public:
  Template rowTemplate;
  Ref<Object> rows;
  Ref<Label> summaryText;
  FIELDS(LayoutBase, rowTemplate, rows, summaryText)

  static Task<> InitializeAndNavigateAsync();

 private:
  void OnVisibilityChanged(bool isVisible) override;
  void Refresh();
};

}  // namespace pondero
