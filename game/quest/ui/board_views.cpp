/*
 * Draws the quest board's moving pieces: framed avatars, the fall of an eliminated one, the fixed
 * pool of avatar views and the steps of the tower. The pool hands out views by index; a view
 * passes an avatar index to the display among its children and a reset to the fail effect on its
 * own object. Required components are looked up at each use and throw when absent, so a wrongly
 * built object fails with a message naming the owner. Pieces are reused: hiding the pool or
 * initializing a step also resets what it showed before.
 */
#include "game/quest/ui/board_views.h"

#include "engine/base/log.h"
#include "engine/base/type_name.h"
#include "game/quest/service/player_profile_port.h"

namespace pondero {

REGISTER_COMPONENT(ZibboQuestAvatarDisplay);
REGISTER_COMPONENT(ZibboQuestBoardParticipantFailVfx);
REGISTER_COMPONENT(ZibboQuestBoardParticipantView);
REGISTER_COMPONENT(ZibboQuestBoardParticipantPool);
REGISTER_COMPONENT(ZibboQuestStepView);

namespace {

// Looks only at the owner's own object, not its children, and throws instead of returning null, so
// callers use the result unchecked.
template <class T>
Ref<T> Required(const Component& owner, std::string_view ownerName) {
  const Ref<T> found = owner.GetObject()->Get<T>();
  if (!found)
    throw InvalidOperationError(fmt::format("{} requires a {}.", ownerName, TypeName<T>()));
  return found;
}

}  // namespace

// With 8 avatars, indexes 0 to 7 exist; -1 or 8 blanks the picture and hides both image and frame.
// An existing entry whose picture is empty is hidden too.
void ZibboQuestAvatarDisplay::ApplyAvatarIndex(int avatarIndex) {
  IZibboQuestPlayerProfile& profile = Seam<IZibboQuestPlayerProfile>();
  const bool exists = avatarIndex >= 0 && avatarIndex < profile.AvatarCount();
  // Without an entry the display is cleared rather than showing someone else.
  avatarImage->image = exists ? profile.AvatarPicture(avatarIndex) : Picture();
  avatarImage->SetEnabled(exists && avatarImage->image);
  if (frameImage) {
    // An entry without a colour leaves the frame in the colour it had.
    if (const auto color = exists ? profile.AvatarFrameColor(avatarIndex) : std::nullopt)
      frameImage->color = *color;
    frameImage->SetEnabled(exists && avatarImage->image);
  }
}

int ZibboQuestAvatarDisplay::AvatarCount() {
  return std::max(0, Seam<IZibboQuestPlayerProfile>().AvatarCount());
}

void ZibboQuestBoardParticipantFailVfx::Cancel() {
  if (_playback) _playback->Cancel();
  _playback.reset();
  _lava.Kill();
  _bubbles.Kill();
}

// Cancel comes first, so that no running tween still drives the objects set here.
void ZibboQuestBoardParticipantFailVfx::ResetPresentation() {
  Cancel();
  avatarContent->SetActive(true);
  lavaGraphic->GetObject()->SetActive(false);
  bubbleRoot->SetActive(false);
}

Task<> ZibboQuestBoardParticipantFailVfx::PlayAfterVoidSinkAsync(CancellationToken token) {
  Cancel();
  // Linked to the caller's token, so either that token or Cancel() ends the playback.
  _playback = CancellationSource::Linked({token});
  return PlayAsync(_playback->Token());
}

Task<> ZibboQuestBoardParticipantFailVfx::PlayAsync(CancellationToken token) {
  try {
    // The splash grows out of the lava and sinks back; the avatar is gone at its middle.
    const Ref<Object> lava = lavaGraphic->GetObject();
    lava->SetActive(true);
    lava->SetScale(0.2f);
    lavaGraphic->SetAlpha(1);
    // Unscaled, like the realtime delays below, so tweens and switches stay in step when game time
    // is slowed or paused. With 0.6 s of lava it grows for 0.36 s, then shrinks and fades together
    // for 0.24 s.
    _lava = Sequence()
                .Append(ScaleTo(lava, 1.15f, lavaSeconds * 0.6f).SetEase(Ease::OutBack))
                .Append(ScaleTo(lava, 0.6f, lavaSeconds * 0.4f).SetEase(Ease::InQuad))
                .Join(Fade(lavaGraphic, 0, lavaSeconds * 0.4f))
                .SetUnscaled();
    co_await DelayRealtime(lavaSeconds * AVATAR_HIDE_LAVA_PROGRESS, token);
    avatarContent->SetActive(false);
    // The delays add up: with 0.6 s of lava the avatar goes at 0.3 s, and 0.18 s more brings the
    // bubbles in at 0.48 s.
    co_await DelayRealtime(lavaSeconds * (BUBBLE_START_LAVA_PROGRESS - AVATAR_HIDE_LAVA_PROGRESS),
                           token);
    bubbleRoot->SetActive(true);
    bubbleRoot->SetScale(0.6f);
    _bubbles = Sequence()
                   .Append(ScaleTo(bubbleRoot, 1.0f, bubbleSeconds * 0.5f).SetEase(Ease::OutBack))
                   .Append(LocalMoveBy(bubbleRoot, Vec3(0, 18, 0), bubbleSeconds * 0.5f))
                   .SetUnscaled();
    co_await DelayRealtime(lavaSeconds * (1 - BUBBLE_START_LAVA_PROGRESS), token);
    lava->SetActive(false);
    // Waits out what is left of the bubbles: 0.7 - 0.12 = 0.58 s by default, about 1.18 s for the
    // whole fall. The max covers bubbles shorter than the lava's tail, which would give a negative
    // delay.
    co_await DelayRealtime(
        std::max(0.0f, bubbleSeconds - lavaSeconds * (1 - BUBBLE_START_LAVA_PROGRESS)), token);
  } catch (const CancelledError&) {
    // A cancelled fall shows the avatar again and hides the effects; the rethrow lets the awaiting
    // caller know it did not finish.
    ResetPresentation();
    throw;
  }
  // After a full run the avatar stays hidden until ResetPresentation is called.
  _playback.reset();
}

Ref<Rect> ZibboQuestBoardParticipantView::RectTransform() const {
  return Required<Rect>(*this, "ZibboQuestBoardParticipantView");
}

Ref<ZibboQuestBoardParticipantFailVfx> ZibboQuestBoardParticipantView::FailVfx() const {
  return Required<ZibboQuestBoardParticipantFailVfx>(*this, "ZibboQuestBoardParticipantView");
}

void ZibboQuestBoardParticipantView::ApplyAvatarIndex(int avatarIndex) {
  // Inactive children are searched as well, so an avatar can be set while its display is switched
  // off.
  const Ref<ZibboQuestAvatarDisplay> display =
      GetObject()->GetInChildren<ZibboQuestAvatarDisplay>(Inactive::Include);
  if (!display)
    throw InvalidOperationError(
        "ZibboQuestBoardParticipantView requires a ZibboQuestAvatarDisplay.");
  display->ApplyAvatarIndex(avatarIndex);
}

Ref<Rect> ZibboQuestBoardParticipantPool::RectTransform() const {
  return Required<Rect>(*this, "ZibboQuestBoardParticipantPool");
}

// Compares the length of the list only; an empty slot in it is found later, by GetView.
void ZibboQuestBoardParticipantPool::EnsureCapacity(int required) const {
  if (Count() < required)
    throw InvalidOperationError(
        fmt::format("ZibboQuestBoardParticipantPool holds {} participant views but the board needs "
                    "{}; rebuild the pool's views.",
                    Count(), required));
}

Ref<ZibboQuestBoardParticipantView> ZibboQuestBoardParticipantPool::GetView(int index) const {
  if (index < 0 || index >= Count())
    throw InvalidOperationError(
        fmt::format("{} requires {} participant views, but index {} was requested.",
                    "ZibboQuestBoardParticipantPool", RequiredViewCount, index));
  if (!participantViews[index])
    throw InvalidOperationError(fmt::format("{} has a missing participant view at index {}.",
                                            "ZibboQuestBoardParticipantPool", index));
  return participantViews[index];
}

void ZibboQuestBoardParticipantPool::HideAll() {
  for (const auto& view : participantViews) {
    if (!view) continue;
    // Reset before switching off, so the view comes back with its avatar showing and no lava or
    // bubbles.
    view->ResetPresentation();
    view->GetObject()->SetActive(false);
  }
}

void ZibboQuestBoardParticipantPool::ResetAllPresentations() {
  for (const auto& view : participantViews)
    if (view) view->ResetPresentation();
}

Ref<Rect> ZibboQuestStepView::RectTransform() const {
  return Required<Rect>(*this, "ZibboQuestStepView");
}
Ref<CanvasGroup> ZibboQuestStepView::CanvasGroup() const {
  // Inside the class the bare name means this method, so the type needs its namespace.
  return Required<pondero::CanvasGroup>(*this, "ZibboQuestStepView");
}

void ZibboQuestStepView::CaptureInitialVisualState() {
  // Only the first call records. Later ones may come when a transition has moved or turned the
  // step, and would make that its resting pose.
  if (_hasInitialVisualState) return;
  _initialAnchoredPosition = RectTransform()->AnchoredPosition();
  _initialLocalAngles = GetObject()->LocalAngles();
  _hasInitialVisualState = true;
}

void ZibboQuestStepView::ResetVisualState() {
  // Covers a reset that arrives before OnCreate, which would otherwise move the step to a pose
  // never recorded.
  CaptureInitialVisualState();
  RectTransform()->SetAnchoredPosition(_initialAnchoredPosition);
  GetObject()->SetLocalAngles(_initialLocalAngles);
  CanvasGroup()->alpha = 1;
}

void ZibboQuestStepView::Initialize(int stepIndex, bool completed, bool current, bool destroyed,
                                    bool visible) {
  GetObject()->SetActive(true);
  StepIndex = stepIndex;
  IsCompleted = completed;
  IsCurrent = current;
  IsDestroyed = destroyed;
  IsVisible = visible;
  // Must precede the alpha below, since the reset sets alpha to 1 and would reveal a hidden step.
  ResetVisualState();
  // A hidden step stays in place, transparent, for the transition to show, shake or break.
  CanvasGroup()->alpha = visible ? 1 : 0;
  if (const Ref<Object> glow = GetObject()->Find("current")) glow->SetActive(current);
}

}  // namespace pondero
