#pragma once

#include <memory>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_tweening.h"
#include "game/flow/warnings/warning_content_host.h"

namespace pondero {

// Shows a popup's warnings one at a time, each sliding in. Its template is content/flow/warnings.
class WarningPager final : public UiActor {
 public:
  // How a popup's faults read in the log.
  struct LogTexts {
    std::string titleSuffix;   // Follows the definition id in the title's name.
    std::string noDefinition;  // Is followed by the warning's type and id.
  };
  enum class Turn { Ignored, Advanced, PastTheEnd };

  Ref<Rect> warningPanel;
  Ref<Image> warningImage;
  Ref<Object> warningContentRoot;
  Ref<Label> titleText;
  OptionalRef<Label> descriptionText;  // Left alone while it is hidden.
  FailFlowWarningDefinitionCatalog warningDefinitionCatalog;
  float warningSlideDurationSeconds = 0.2f;  // Of each half of a slide.
  float warningSlideDistance = 1000;
  FIELDS(UiActor, warningPanel, warningImage, warningContentRoot, titleText, descriptionText,
         warningDefinitionCatalog, warningSlideDurationSeconds, warningSlideDistance)

  // Shows the first warning. `nextButton` is locked during each slide.
  void Begin(FailFlowWarnings warnings, Ref<Button> nextButton, LogTexts logTexts);
  // Slides on, unless a slide is playing or the last warning is showing.
  Turn Next();
  int Index() const { return _index; }
  const FailFlowWarningData& CurrentWarning() const { return _warnings[_index]; }
  FailFlowWarningContentHost& WarningContentHost();

  void OnDisable() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  std::optional<FailFlowWarningDefinition> Resolve(const FailFlowWarningData& warning) const;
  void ApplyWarning();
  void Slide();
  void StopSlide();
  void SetSliding(bool isSliding);

  FailFlowWarnings _warnings;
  int _index = 0;
  Ref<Button> _nextButton;
  LogTexts _logTexts;
  Tween _slide;
  bool _isSliding = false;
  std::shared_ptr<FailFlowWarningContentHost> _contentHost;
};

}  // namespace pondero
