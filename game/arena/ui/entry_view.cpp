/*
 * Draws the arena's home icon from a snapshot of the service and plays the points of a scored
 * level on it. Service changes, finished claims, countdown ticks and remote config all lead to
 * Refresh, which rebuilds the model and sets the icon's parts from it. PlayScoreAsync runs apart
 * from that: it waits for the points to fly in, shows the pop and the multiplier tag for a while,
 * then puts them away. The subscriptions live from OnEnable to OnDisable, and the view registers
 * itself as the score target for the same span.
 */
#include "game/arena/ui/entry_view.h"

#include "engine/async/wait.h"
#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "game/arena/flow/entry_router.h"
#include "game/arena/runtime/arena_runtime.h"
#include "game/arena/ui/arena_format.h"
#include "game/arena/ui/claim_flow.h"
#include "game/config/remote/firebase_remote_config_manager.h"
#include "game/core/localization/font_localizer.h"
#include "game/extras/flights/reward_flight.h"
#include "game/extras/flights/reward_flight_target.h"

namespace pondero {

REGISTER_COMPONENT(ZibboArenaEntryView);

namespace ZibboArenaEntryViewRegistry {
namespace {
struct Slot {
  IZibboArenaEntryScoreTarget* current = nullptr;
};
}  // namespace
IZibboArenaEntryScoreTarget* Current() { return Global<Slot>().current; }
void Register(IZibboArenaEntryScoreTarget* target) { Global<Slot>().current = target; }
void Unregister(IZibboArenaEntryScoreTarget* target) {
  if (Global<Slot>().current == target) Global<Slot>().current = nullptr;
}
void ClearStaticState() { Global<Slot>().current = nullptr; }
}  // namespace ZibboArenaEntryViewRegistry

void ZibboArenaEntryView::OnCreate() {
  _subscription = std::make_unique<ZibboArenaServiceSubscription>([this] { Refresh(); });
  On(button->onClick, [this] { OpenEntryAsync(); });
  _tagRect = Rect::Of(multiplierTag->GetObject());
  // The place the tag was built at is the base of each slide. It is read before ResetTag, which
  // moves the tag there.
  _tagShownPosition = _tagRect->AnchoredPosition();
  ResetTag();
  scorePopRoot->SetActive(false);
  RewardFlightTarget::Attach(contentRoot, RewardKind::ArenaPoint, umbrellaImage->GetObject());
}

void ZibboArenaEntryView::OnEnable() {
  _subscription->Attach(ZibboArenaRuntime::Service());
  // A new service needs its own attachment, or the icon would go on listening to the old one.
  _replaced = ZibboArenaRuntime::ServiceReplaced().Subscribe(*this, [this] {
    if (!IsActiveAndEnabled()) return;
    _subscription->Attach(ZibboArenaRuntime::Service());
    Refresh();
  });
  _claimed = ZibboArenaClaimFlow::Completed().Subscribe(*this, [this] { Refresh(); });
  _ticked = countdown->Ticked.Subscribe(*this, [this] { Refresh(); });
  _remoteConfig =
      FirebaseRemoteConfigManager::OnInitialized().Subscribe(*this, [this] { Refresh(); });
  ZibboArenaEntryViewRegistry::Register(this);
  // Catches up with what changed while the icon was off and unsubscribed.
  Refresh();
}

void ZibboArenaEntryView::OnDisable() {
  _remoteConfig.Cancel();
  HideTagAtOnce();
  ZibboArenaEntryViewRegistry::Unregister(this);
  _ticked.Cancel();
  _claimed.Cancel();
  _replaced.Cancel();
  _subscription->Detach();
}

void ZibboArenaEntryView::Refresh() {
  if (!_subscription) return;
  const ZibboArenaServicePtr service = ZibboArenaRuntime::Service();
  std::optional<ZibboArenaSnapshot> snapshot;
  if (service) snapshot = service->GetSnapshot();
  _viewModel = ZibboArenaEntryViewModel::Create(snapshot ? &*snapshot : nullptr);
  _hasModel = true;
  // This refers to the member, and the nested refresh started by SetTarget below overwrites it, so
  // that call stays last.
  const ZibboArenaEntryViewModel& model = _viewModel;
  contentRoot->SetActive(model.IsVisible());
  using L = ZibboArenaEntryLabel;
  countdownRoot->SetActive(model.Label == L::Countdown || model.Label == L::ContentEnd);
  levelRoot->SetActive(model.LockLevel.has_value());
  finishedRoot->SetActive(model.Label == L::Finished);
  if (model.LockLevel)
    ZibboArenaText::Apply(levelText, levelTemplate, {std::to_string(*model.LockLevel)});
  labelImage->color = ColorOf(model.State, model.Label);
  lockIconRoot->SetActive(model.ShowsLock);
  dotRoot->SetActive(model.ShowsDot);
  umbrellaImage->image = model.ShowsStepCount() ? rankingSprite : plainSprite;
  stepCountRoot->SetActive(model.ShowsStepCount());
  if (model.ShowsStepCount()) stepCountText->SetText(std::to_string(model.StepCount));
  // Refresh also runs on each tick, so the wiggle is touched only when the request changes;
  // otherwise Play would be called again every time.
  if (model.Wiggles != _isWiggleRequested) {
    _isWiggleRequested = model.Wiggles;
    if (model.Wiggles)
      attention->Play();
    else
      attention->Stop();
  }
  // The countdown's refresh calls back here once; its guard ends the chain.
  countdown->SetTarget(model.CountdownTargetUtc);
}

Color ZibboArenaEntryView::ColorOf(ZibboArenaEntryState state, ZibboArenaEntryLabel label) const {
  // The label is tested before the state, so these two get the locked colour even when the state
  // is Ended.
  if (label == ZibboArenaEntryLabel::Level || label == ZibboArenaEntryLabel::ContentEnd)
    return lockedColor;
  return state == ZibboArenaEntryState::Ended ? endedColor : openColor;
}

Task<> ZibboArenaEntryView::OpenEntryAsync() {
  const ZibboArenaEntryState state = _viewModel.State;
  // Off until the opening ends, so a second tap cannot start another. A failure is logged and
  // turns the button back on too.
  button->interactable = false;
  const Ref<ZibboArenaEntryView> self = this;
  try {
    co_await ZibboArenaEntryOpener::OpenAsync(state);
  } catch (const std::exception& error) {
    Log::Error("{0} failed to open the entry in the {1} state: {2}", "ZibboArenaEntryView",
               EnumName(state), error.what());
  }
  if (!self) co_return;
  button->interactable = true;
  Refresh();
}

bool ZibboArenaEntryView::CanPlayScore() const {
  return IsActiveAndEnabled() && _hasModel && _viewModel.IsVisible();
}

bool ZibboArenaEntryView::IsPlayCurrent(int play, const CancellationToken& token) const {
  return IsActiveAndEnabled() && _scorePlayId == play && !token.IsCancelled();
}

Task<> ZibboArenaEntryView::FlyPointsAsync(int64_t points, CancellationToken token) {
  // Clamped before the narrowing: 3,000,000,000 points fly as 2,147,483,647, while the pop still
  // shows the full number.
  const int amount = static_cast<int>(std::min<int64_t>(points, INT32_MAX));
  const RewardFlightHandle flight =
      RewardFlight::Fly(RewardKind::ArenaPoint, amount, RewardFlightSource::ScreenCenter(false));
  const CancellationRegistration kill = token.Register([flight] { flight.Kill(); });
  co_await flight.GetTask();
}

Task<> ZibboArenaEntryView::PlayScoreAsync(ZibboArenaScoreViewModel model,
                                           CancellationToken token) {
  if (token.IsCancelled()) co_return;
  // A newer play raises the number, which ends the older one's time on screen and stops it from
  // hiding what the newer one shows.
  const int play = ++_scorePlayId;
  bool tagShown = false;
  const Ref<ZibboArenaEntryView> self = this;
  try {
    co_await FlyPointsAsync(model.Points, token);
    if (self && IsPlayCurrent(play, token)) {
      ShowTranslation(scorePopText->GetObject(), ZibboArenaFormat::Points(model.Points));
      ShowTranslation(multiplierText->GetObject(), ZibboArenaFormat::Times(model.Multiplier));
      scorePopRoot->SetActive(true);
      SlideTagOut();
      tagShown = true;
      const double until = Time::Unscaled() + scorePopSeconds;
      while (self && IsPlayCurrent(play, token) && Time::Unscaled() < until) co_await NextFrame();
    }
  } catch (const std::exception& error) {
    Log::Error("{0} failed to show the score: {1}", "ZibboArenaEntryView", error.what());
  }
  if (!self || _scorePlayId != play) co_return;
  scorePopRoot->SetActive(false);
  // The tag slides back only when it came out and the icon may still animate; after a cancel or a
  // disable it goes without a slide.
  if (tagShown && IsActiveAndEnabled() && !token.IsCancelled())
    SlideTagBack();
  else
    HideTagAtOnce();
}

void ZibboArenaEntryView::SlideTagOut() {
  HideTagAtOnce();
  // With a shown x of 40 and an offset of 100, the tag starts at -60 and moves right to 40 while
  // fading in.
  _tagRect->SetAnchoredPosition(_tagShownPosition - tagSlideOffset);
  multiplierTag->alpha = 0;
  multiplierTag->GetObject()->SetActive(true);
  _tagSequence = Sequence()
                     .Append(AnchoredMove(_tagRect, _tagShownPosition, tagSlideSeconds))
                     .Join(Fade(multiplierTag, 1, tagSlideSeconds))
                     .SetUnscaled();
}

void ZibboArenaEntryView::SlideTagBack() {
  // Stops a slide out that is still running, so the two do not pull the tag both ways; the way
  // back starts from wherever it is.
  _tagSequence.Kill();
  _tagSequence =
      Sequence()
          .Append(AnchoredMove(_tagRect, _tagShownPosition - tagSlideOffset, tagSlideSeconds))
          .Join(Fade(multiplierTag, 0, tagSlideSeconds))
          .SetUnscaled()
          .OnComplete([this] { ResetTag(); });
}

void ZibboArenaEntryView::ResetTag() {
  // Forgets the sequence without killing it: this also runs from the completion of the slide back,
  // and HideTagAtOnce does the kill first.
  _tagSequence = {};
  _tagRect->SetAnchoredPosition(_tagShownPosition);
  multiplierTag->alpha = 1;
  multiplierTag->GetObject()->SetActive(false);
}

void ZibboArenaEntryView::HideTagAtOnce() {
  _tagSequence.Kill();
  ResetTag();
}

}  // namespace pondero
