/*
 * Hides the pieces of an explanation page and brings them back in a timed sequence. Each element
 * remembers the alpha and scale it had when first touched; Prepare hides it relative to that look,
 * and the tweens and Complete lead back to it. Prepare belongs before PlayAsync, which hides
 * nothing itself. All three validate the steps before touching them.
 */
#include "game/core/ui/widgets/info_page_reveal.h"

namespace pondero {
namespace {

void Require(bool holds, const std::string& ownerName, std::string_view what) {
  if (!holds) throw InvalidOperationError(fmt::format("{} requires {}.", ownerName, what));
}

}  // namespace

Ref<Object> InfoPageRevealElement::Target() const {
  // Needs one of the two references: Validate checks this for images and texts, HasArrow for
  // arrows. The canvas group wins if both are set.
  return canvasGroup ? canvasGroup->GetObject() : graphic->GetObject();
}

const InfoPageRevealElement::Look& InfoPageRevealElement::Initial() {
  // Captured once. Read again after Prepare, it would give alpha 0 and the reduced scale, and
  // Complete would restore the hidden look.
  if (!_initial)
    _initial = Look{canvasGroup ? canvasGroup->alpha : graphic->color.a, Target()->Scale()};
  return *_initial;
}

void InfoPageRevealElement::SetAlpha(float alpha) {
  (canvasGroup ? canvasGroup->alpha : graphic->color.a) = alpha;
}

void InfoPageRevealElement::Prepare(float revealStartScale) {
  PrepareFadeOnly();
  // Computed from the remembered scale, so preparing twice with a start scale of 0.8 gives 0.8 of
  // the original, not 0.64.
  Target()->SetScale(Initial().scale * revealStartScale);
}

void InfoPageRevealElement::PrepareFadeOnly() {
  // Called for its side effect: the look has to be stored before the alpha becomes 0.
  Initial();
  SetAlpha(0);
}

void InfoPageRevealElement::Complete() {
  SetAlpha(Initial().alpha);
  Target()->SetScale(Initial().scale);
}

void InfoPageRevealElement::InsertReveal(UiTweenMaker& tweens, const TweenSequence& sequence,
                                         float startTime, float duration) {
  InsertFade(tweens, sequence, startTime, duration);
  // Without a duration no scale tween is needed, because the callback that InsertFade queues
  // restores the scale along with the alpha.
  if (duration > 0)
    sequence.Insert(startTime,
                    tweens.ScaleTo(Target(), Initial().scale, duration).SetEase(Ease::OutBack));
}

void InfoPageRevealElement::InsertFade(UiTweenMaker& tweens, const TweenSequence& sequence,
                                       float startTime, float duration) {
  const float alpha = Initial().alpha;
  if (duration <= 0) {
    // Queued rather than done at once, so that a piece without a duration still waits for its
    // turn. The callback points at this element, which must stay in place until it has run.
    sequence.CallAt(startTime, [this] { Complete(); });
  } else {
    sequence.Insert(startTime, canvasGroup ? tweens.Fade(canvasGroup, alpha, duration)
                                           : tweens.Fade(graphic, alpha, duration));
  }
}

// Every optional below is checked by Validate, which throws for an empty one, before it is used.
// NOLINTBEGIN(bugprone-unchecked-optional-access)
void InfoPageRevealStep::Validate(const std::string& ownerName,
                                  const std::string& ownerPath) const {
  const std::string reference = "a CanvasGroup or Graphic reference for ";
  Require(image.has_value(), ownerName, "an image reveal element for " + ownerPath);
  Require(image->IsAssigned(), ownerName, reference + ownerPath + ".image");
  Require(!texts.empty(), ownerName, "at least one text element for " + ownerPath);
  for (int i = 0; i < texts.Count(); ++i) {
    // Gives paths such as revealSteps[1].texts[0], so the error names the exact entry to fill in.
    const std::string path = fmt::format("{}.texts[{}]", ownerPath, i);
    Require(texts[i].has_value(), ownerName, "a text reveal element for " + path);
    Require(texts[i]->IsAssigned(), ownerName, reference + path);
  }
}

void InfoPageRevealStep::Prepare(float revealStartScale) {
  image->Prepare(revealStartScale);
  // Texts keep their scale and just fade; the picture and the arrow also grow from the start
  // scale.
  for (auto& text : texts) text->PrepareFadeOnly();
  if (HasArrow()) arrowAfterStep.Prepare(revealStartScale);
}

void InfoPageRevealStep::Complete() {
  image->Complete();
  for (auto& text : texts) text->Complete();
  if (HasArrow()) arrowAfterStep.Complete();
}

// Negative durations become 0 and the overlap is held between 0 and 1, so start times in PlayAsync
// cannot run backwards.
InfoPageReveal::InfoPageReveal(std::string ownerName, InfoPageRevealSteps steps, float imageSeconds,
                               float textSeconds, float arrowSeconds, float overlapRatio,
                               float startScale)
    : _ownerName(std::move(ownerName)),
      _steps(std::move(steps)),
      _imageSeconds(std::max(imageSeconds, 0.f)),
      _textSeconds(std::max(textSeconds, 0.f)),
      _arrowSeconds(std::max(arrowSeconds, 0.f)),
      _overlapRatio(Clamp01(overlapRatio)),
      _startScale(std::max(startScale, 0.f)) {}

void InfoPageReveal::Validate() const {
  Require(!_steps.empty(), _ownerName, "at least one reveal step");
  for (int i = 0; i < _steps.Count(); ++i) {
    const std::string path = fmt::format("revealSteps[{}]", i);
    Require(_steps[i].has_value(), _ownerName, "a reveal step for " + path);
    _steps[i]->Validate(_ownerName, path);
  }
}

void InfoPageReveal::Prepare() {
  // A sequence still running would go on writing alphas and scales over the hidden state set
  // below.
  Stop();
  Validate();
  for (auto& step : _steps) step->Prepare(_startScale);
}

Task<> InfoPageReveal::PlayAsync() {
  Validate();
  UiTweensOf tweens(this);
  const TweenSequence sequence = tweens.Sequence();
  // Start time of the next piece. With 0.4 s for images and texts, 0.2 s for arrows and an overlap
  // of 0.5, the image starts at 0, the texts at 0.2, the arrow at 0.4 and the next step at 0.5.
  float time = 0;
  for (auto& step : _steps) {
    step->image->InsertReveal(tweens, sequence, time, _imageSeconds);
    time += _imageSeconds * _overlapRatio;
    // All texts of a step start together, so their number does not lengthen it.
    for (auto& text : step->texts) text->InsertFade(tweens, sequence, time, _textSeconds);
    if (step->HasArrow()) {
      time += _textSeconds * _overlapRatio;
      step->arrowAfterStep.InsertReveal(tweens, sequence, time, _arrowSeconds);
      time += _arrowSeconds * _overlapRatio;
    } else {
      // With no arrow the texts play out in full: in the example above, the next step starts at
      // 0.6.
      time += _textSeconds;
    }
  }
  // Kept in a member so that Stop, and through it Prepare, can end the sequence early.
  _sequence = sequence.SetUnscaled();
  return _sequence.Finished();
}

void InfoPageReveal::Complete() {
  Validate();
  // A piece that was never prepared stays as it is, since its look is captured now and written
  // straight back.
  for (auto& step : _steps) step->Complete();
}
// NOLINTEND(bugprone-unchecked-optional-access)

}  // namespace pondero
