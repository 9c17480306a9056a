/*
 * Covers a change of the level with a screenshot that moves in its place. PlayTurn and PlayTilt go
 * through Begin, which stores the action and starts Perform; that takes the picture, runs the
 * motion and puts the card away. The action waits in _pending until the motion, the end of Perform
 * or OnDisable takes it out, so it runs once whichever comes first.
 */
#include "game/desktop/view/motion_card.h"

#include "engine/async/wait.h"
#include "engine/base/log.h"
#include "engine/render/screen.h"
#include "engine/render/screenshot.h"
#include "game/desktop/easing.h"
#include "game/desktop/pc_controls_ui.h"

namespace pondero {
namespace {

namespace ui = PcControlsUi;

constexpr float PlayAreaTop = 630, PlayAreaBottom = -590, PlayAreaMaxWidth = 1080;
constexpr Box kPlayArea{{-PlayAreaMaxWidth / 2, PlayAreaBottom},
                        {PlayAreaMaxWidth / 2, PlayAreaTop}};

constexpr float HeldScale = 0.72f, RotateDim = 0.7f;
constexpr float TurnSeconds = 0.45f, HoldSeconds = 0.25f, FadeSeconds = 0.2f;

constexpr float TiltScale = 0.94f, TiltDim = 0.35f;
constexpr float TiltDegrees = 14, FlipTiltDegrees = 24;
constexpr float TiltOutSeconds = 0.18f, TiltBackSeconds = 0.24f;

bool IsUpright(float angle) { return Approximately(DeltaAngle(angle, 0), 0); }

}  // namespace

void MotionCard::OnCreate() {
  _dim = ui::Dim("Dim", this);
  _card = Rect::Create("PlayArea", this, kPlayArea.Size(), kPlayArea.Center())->Add<CanvasGroup>();
  _card->interactable = false;
  _card->SetBlocksHits(false);
  const Ref<Clip> window = ui::Stretch(ui::Rect("Window", _card))->Add<Clip>();
  // The window is centred at y = 20, so the picture is moved by -20 to lie exactly over the screen
  // it was taken from.
  _picture = ui::Picture("Picture", window, {}, -kPlayArea.Center(), Screen::kSize);
  _frame = ui::Picture("Frame", _card, "pc_frame", {}, kPlayArea.Grown(8).Size());
  PutAway();
}

void MotionCard::OnDisable() {
  if (!_pending && !IsPlaying()) return;
  // Stopped first, so the motion cannot go on; its action is still applied and the change is not
  // lost.
  _routine.Stop();
  ApplyPending();
  PutAway();
}

float MotionCard::PlayTurn(float fromAngle, float toAngle, Action apply) {
  // The sum below must match the waits in Turn. From 0 to 90 it is 0.45 + 0.25 + 0.2 = 0.9
  // seconds, and from 90 to 0 it is 0.2 + 0.45 = 0.65.
  if (!Begin(std::move(apply), Turn(fromAngle, toAngle))) return 0;
  return (IsUpright(fromAngle) ? 0 : FadeSeconds) + TurnSeconds +
         (IsUpright(toAngle) ? 0 : HoldSeconds + FadeSeconds);
}

float MotionCard::PlayTilt(float turn, Action apply) {
  return Begin(std::move(apply), Tilt(turn)) ? TiltOutSeconds + TiltBackSeconds : 0;
}

bool MotionCard::Begin(Action apply, Routine motion) {
  // A motion that is already running goes on undisturbed, and the new action does not wait for it.
  if (IsPlaying() || !IsActiveAndEnabled()) {
    apply();
    return false;
  }
  _pending = std::move(apply);
  _routine = StartRoutine(Perform(std::move(motion)));
  return true;
}

Routine MotionCard::Perform(Routine motion) {
  // The picture needs a finished frame, and the card is still hidden, so it is not in it.
  co_await EndOfFrame();
  if (TakePicture()) {
    Pose(0, 1, 1, 0);
    _dim->Show();
    _card->Show();
    co_await motion;
  }
  // Does nothing if the motion has applied it. Without a picture there was no motion, and it
  // happens here.
  ApplyPending();
  PutAway();
}

bool MotionCard::TakePicture() {
  Guarded([&] {
    _picture->image = Picture::FromBitmap(Screenshot(static_cast<int>(Screen::kWidth)),
                                          Screen::kSize / Screen::kUnitsPerWorldUnit);
  });
  // PutAway empties the image, so an old picture cannot pass for a new one.
  return static_cast<bool>(_picture->image);
}

void MotionCard::ApplyPending() {
  // Emptied before the call, so an action that leads back here finds nothing to run again.
  if (const Action action = std::exchange(_pending, {})) action();
}

void MotionCard::PutAway() {
  if (!_card) return;
  _dim->Hide();
  _card->Hide();
  _picture->image = {};
}

Routine MotionCard::Turn(float fromAngle, float toAngle) {
  const float fromHeld = IsUpright(fromAngle) ? 0 : 1, toHeld = IsUpright(toAngle) ? 0 : 1;
  if (!IsUpright(fromAngle))
    co_await Tween(FadeSeconds, [&](float k) { Pose(fromAngle, HeldScale, k, k * RotateDim); });
  co_await Tween(TurnSeconds, [&](float k) {
    // The sine reaches 1 halfway, so even a turn that starts or ends upright shrinks to 0.72
    // there. Between two held angles the card stays small throughout.
    const float held = std::max(Lerp(fromHeld, toHeld, k), std::sin(kPi * k));
    Pose(Lerp(fromAngle, toAngle, k), Lerp(1.f, HeldScale, held), 1, held * RotateDim);
  });
  // Applied before the card fades, so that what comes into view beneath it is the changed level.
  ApplyPending();
  if (IsUpright(toAngle)) co_return;
  co_await DelayRealtime(HoldSeconds);
  co_await Tween(FadeSeconds,
                 [&](float k) { Pose(toAngle, HeldScale, 1 - k, (1 - k) * RotateDim); });
}

Routine MotionCard::Tilt(float turn) {
  // A turn of 90 leans 14 degrees, one of 180 leans 24, and -90 leans -14.
  const float degrees = std::copysign(std::abs(turn) > 135 ? FlipTiltDegrees : TiltDegrees, turn);
  const auto lean = [&](float k) { Pose(degrees * k, Lerp(1.f, TiltScale, k), 1, k * TiltDim); };
  co_await Tween(TiltOutSeconds, lean);
  ApplyPending();
  co_await Tween(TiltBackSeconds, [&](float k) { lean(1 - k); });
}

Routine MotionCard::Tween(float seconds, std::function<void(float)> step) {
  for (float t = 0; t < seconds; t += Time::UnscaledDelta()) {
    step(easing::Smoothstep(t / seconds));
    co_await NextFrame();
  }
  // The loop stops short of the end, so this lands exactly on it, and it is the only step if
  // seconds is 0.
  step(1);
}

void MotionCard::Pose(float angle, float scale, float alpha, float dim) {
  _card->SetLocalAngle(angle);
  _card->SetScale(scale);
  _card->alpha = alpha;
  _dim->SetAlpha(dim);
  // Unseen at full size, where the card must pass for the screen itself, and solid from a scale of
  // 0.95 down.
  _frame->SetAlpha(Clamp01((1 - scale) / 0.05f));
}

}  // namespace pondero
