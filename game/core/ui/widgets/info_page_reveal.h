#pragma once

#include "engine/ui/ui_tweening.h"
#include "engine/ui/widget.h"
#include "game/libs/prelude.h"

namespace pondero {

// One piece of an explanation page. It fades through its canvas group, or else its graphic.
class InfoPageRevealElement {
 public:
  OptionalRef<Graphic> graphic;
  OptionalRef<CanvasGroup> canvasGroup;
  RECORD_FIELDS(graphic, canvasGroup)

  bool IsAssigned() const { return canvasGroup || graphic; }
  void Prepare(float revealStartScale);
  void PrepareFadeOnly();
  void Complete();
  void SetAlpha(float alpha);
  void InsertReveal(UiTweenMaker& tweens, const TweenSequence& sequence, float startTime,
                    float duration);
  void InsertFade(UiTweenMaker& tweens, const TweenSequence& sequence, float startTime,
                  float duration);

 private:
  struct Look {
    float alpha;
    Vec3 scale;
  };

  Ref<Object> Target() const;
  // As it was when first asked, and so before it was ever hidden.
  const Look& Initial();

  std::optional<Look> _initial;
};

struct InfoPageRevealStep {
  std::optional<InfoPageRevealElement> image;
  List<std::optional<InfoPageRevealElement>> texts;
  InfoPageRevealElement arrowAfterStep;
  RECORD_FIELDS(image, texts, arrowAfterStep)

  bool HasArrow() const { return arrowAfterStep.IsAssigned(); }
  void Validate(const std::string& ownerName, const std::string& ownerPath) const;
  void Prepare(float revealStartScale);
  void Complete();
};

using InfoPageRevealSteps = List<std::optional<InfoPageRevealStep>>;

// Shows a page step by step: a picture, its texts, and perhaps an arrow to the next step.
class InfoPageReveal final : public Owner {
 public:
  // Each piece starts after `overlapRatio` of the one before it.
  InfoPageReveal(std::string ownerName, InfoPageRevealSteps steps, float imageSeconds,
                 float textSeconds, float arrowSeconds, float overlapRatio, float startScale);

  // Throws an InvalidOperationError that names the faulty piece.
  void Validate() const;
  // Hides every piece.
  void Prepare();
  // Plays while the game is paused.
  Task<> PlayAsync();
  void Stop() { _sequence.Kill(); }
  void Complete();

 private:
  std::string _ownerName;
  InfoPageRevealSteps _steps;
  float _imageSeconds, _textSeconds, _arrowSeconds, _overlapRatio, _startScale;
  Tween _sequence;
};

}  // namespace pondero
