/*
 * Adds a merging step before the feeding: letting go of a half while the two overlap joins them
 * into the cookie that the base class waits for. Trigger events keep the overlap flag up to date,
 * and the end of a drag reads it. The merged flag then stops a second merge and silences the hint.
 */
#include "levels/151/feeding_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// The big cookie is in two halves, which must be put together first.
class Level151Stage2 : public Level151FeedingStage {
  Ref<Dragger> _halfBackDragger, _halfFrontDragger, _mergedCookieDragger;
  Ref<TriggerEmitter> _halfBackTrigger;
  Sound popSFX;
  FIELDS(Level151FeedingStage, _halfBackDragger, _halfFrontDragger, _mergedCookieDragger,
         _halfBackTrigger, popSFX)

  bool _halvesOverlapping = false;
  bool _isMerged = false;

  void Setup() override {
    // Let go where nothing takes them, these wag on their way home.
    for (const Ref<Dragger>& thing :
         {_halfBackDragger, _halfFrontDragger, _mergedCookieDragger, _smallCookieDragger1,
          _smallCookieDragger2, _smallCookieDragger3})
      RefuseWhenDroppedInVain(*this, thing);
    TrackOverlap(_halfBackTrigger->onTriggerEnter2D, true);
    TrackOverlap(_halfBackTrigger->onTriggerExit2D, false);
    for (auto half : {_halfBackDragger, _halfFrontDragger}) {
      On(half->onDragEnded, [this] {
        // A half that Zurur snatches ends its drag too.
        if (_halvesOverlapping && !_isMerged && _zururTrigger->IsActive())
          StartRoutine(MergeHalvesCoroutine());
      });
    }
    WaitForCookie(_mergedCookieDragger);
    RestartHintOnDrag({_halfBackDragger, _halfFrontDragger});
  }

  // One handler serves both enter and exit. A null collider or one outside the front half is
  // ignored, so a small cookie crossing the back half does not change the flag.
  void TrackOverlap(Event<Ref<Collider>>& contact, bool overlapping) {
    On(contact, [=, this](const Ref<Collider>& other) {
      if (other && other->IsInside(_halfFrontDragger)) _halvesOverlapping = overlapping;
    });
  }

  void ShowHint() override {
    if (!_isMerged) HintDrag(_halfFrontDragger->Position(), _halfBackDragger->Position());
  }

  Routine MergeHalvesCoroutine() {
    // Set before the first wait, so that another drag ending during the move fails the check in
    // Setup.
    _isMerged = true;
    CancelHint();
    const Guid block = DisableInputs();
    // Taken once, before either half moves, so that both head for the same point: halves at x = 1
    // and x = 3 meet at x = 2.
    const Vec3 middle = (_halfBackDragger->Position() + _halfFrontDragger->Position()) / 2;
    for (auto half : {_halfBackDragger, _halfFrontDragger}) {
      // A half just let go may be on its way home, which would pull against the move to the
      // middle.
      half->CancelResetPositionAnimation();
      half->Deactivate();
    }
    co_await Sequence()
        .Append(Move(_halfBackDragger, middle, 0.25f).SetEase(Ease::InQuad))
        .Join(Move(_halfFrontDragger, middle, 0.25f).SetEase(Ease::InQuad));

    _halfBackDragger->Hide();
    _mergedCookieDragger->SetPosition(middle);
    ReplaceWith(_halfFrontDragger, _mergedCookieDragger);
    Play(popSFX);
    co_await ScaleTo(_mergedCookieDragger, {0.55f, 0.55f, 1}, 0.3f).SetEase(Ease::OutBack);
    EnableInputs(block);
  }

  Routine CorrectCookieCoroutine() override {
    co_await Eat(_mergedCookieDragger, "ZururEats2");
    Complete(1);
  }
};

REGISTER_COMPONENT(Level151Stage2);

}  // namespace pondero
