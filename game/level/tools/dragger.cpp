#include "game/level/tools/dragger.h"

#include <algorithm>

#include "engine/async/wait.h"
#include "engine/audio/audio.h"
#include "engine/base/scope_exit.h"
#include "engine/base/seam.h"
#include "engine/base/time.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweening.h"
#include "game/core/pause/game_pause.h"
#include "game/core/ui/task_overlay_controller.h"
#include "game/level/stage/card.h"
#include "game/level/stage/level_stage_base.h"
#include "game/level/tools/desktop_input.h"
#include "game/level/tools/trigger_emitter.h"

namespace pondero {
namespace {

constexpr float kTopSpeed = 30;  // units a second
// The physics sees what a move touches on its way only if it is no longer than about a unit in a
// step. A long frame, on a slow or loaded machine, would otherwise carry the object over what lies
// between, as a fast mouse covers much ground in it.
constexpr float kLongestMove = 1;  // units a frame
// Near enough to where the finger let it go to be let go there.
constexpr float kCaughtUp = 0.001f;
// Further from where the dragger left it, a thing at rest was set down elsewhere.
constexpr float kMoved = 0.01f;
constexpr float kEaseOntoCard = 0.15f;  // seconds

std::optional<Box> TouchArea(const Dragger& dragger) {
  std::optional<Box> body;
  for (const Ref<Collider>& collider : dragger.GetAll<Collider>()) {
    if (!collider->IsEnabled() || collider == dragger.dragBoundsCollider) continue;
    const Box box = collider->Bounds();
    body = body ? body->Including(box) : box;
  }
  return body;
}

bool IsOnTouchArea(const Dragger& dragger, Vec2 point) {
  return std::ranges::any_of(dragger.GetAll<Collider>(), [&](const Ref<Collider>& collider) {
    return collider->IsEnabled() && collider != dragger.dragBoundsCollider &&
           collider->OverlapPoint(point);
  });
}

// How far to move a thing so that all it draws lies on the card. Particles drift off on their own,
// and what shows only within a mask, as an awning pushed up out of sight, is cut by the mask.
Vec2 DrawingOnCard(const Dragger& dragger) {
  if (!dragger.staysOnCard) return {};
  std::optional<Box> drawing;
  for (const Ref<Renderer>& renderer : dragger.GetObject()->GetAllInChildren<Renderer>()) {
    if (!renderer->IsActiveAndEnabled() || renderer->forcedOff || renderer->color.a <= 0 ||
        renderer->mask == MaskInteraction::Inside || renderer->LocalBounds().IsEmpty() ||
        ComponentCast<const ParticleSystem>(*renderer))
      continue;
    const Box box = renderer->Bounds();
    drawing = drawing ? drawing->Including(box) : box;
  }
  if (!drawing) return {};
  Vec2 shift = StageCard::DrawingShift(dragger, *drawing);
  if (!dragger.isHorizontal) shift.x = 0;
  if (!dragger.isVertical) shift.y = 0;
  // Along a way in which its touch area is as large as the card, as land that slides past with
  // the boy on it, it may rest anywhere, and so may what it carries.
  if (const std::optional<Box> body = TouchArea(dragger)) {
    const Vec2 card = StageCard::kBox.Size();
    if (body->Width() >= card.x) shift.x = 0;
    if (body->Height() >= card.y) shift.y = 0;
  }
  return shift;
}

// Left where the hand let it go, even by a stage that is decided, all that it draws comes onto the
// card: held by the spot where it is touched, an umbrella's canopy may reach beyond it. What the
// stage takes, moves or sends home is the stage's; while held, it may reach beyond, as a man slid
// into the far bank does before the stage lays him there.
void EaseOntoCard(Dragger& dragger, Vec3 at, const Ref<Object>& parent) {
  dragger.WaitAndDoEndOfFrame([&dragger, at, parent] {
    const Ref<Object> thing = dragger.GetObject();
    if (dragger.IsDragging() || !dragger.IsActiveInHierarchy() || thing->Parent() != parent ||
        dragger.IsSlidingHome() || Distance(thing->Position(), at) > kMoved || IsTweening(thing))
      return;
    const Vec2 shift = DrawingOnCard(dragger);
    if (shift == Vec2()) return;
    // Set down by the stage where it was let go, as a volcano moved to the card's edge, it is at
    // home where it comes onto the card: else the stage would find it moved by the ease at its
    // next touch, and take a tap for another move.
    const bool local = dragger.autoResetSpace == Dragger::Space::Local && parent;
    const Vec3 home =
        local ? parent->ToWorld(dragger.InitialPosition()) : dragger.InitialPosition();
    if (Distance(home.XY(), at.XY()) <= kCaughtUp) {
      const Vec3 eased = home + Vec3(shift.x, shift.y, 0);
      dragger.UpdateAutoResetPosition(local ? parent->ToLocal(eased) : eased);
    }
    TweensOf(thing).MoveBy(thing, Vec3(shift.x, shift.y, 0), kEaseOntoCard);
  });
}

}  // namespace

REGISTER_COMPONENT(Dragger);

void Dragger::OnCreate() {
  ColliderTool::OnCreate();
  if (useRigidbody2D && !Get<Rigidbody>()) {
    const auto body = Add<Rigidbody>();
    body->type = BodyType::Dynamic;
    body->gravityScale = 0;
    body->freezeRotation = true;
  }
  UpdateAutoResetPosition();
  UpdateDragBounds();
}

void Dragger::UpdateDragBounds(Ref<Collider> newDragBoundsCollider) {
  if (newDragBoundsCollider) dragBoundsCollider = newDragBoundsCollider;
  if (!dragBoundsCollider) return;
  _dragBounds = dragBoundsCollider->Bounds();
  dragBoundsCollider->isTrigger = true;
  dragBoundsCollider->SetLayer(Physics::kIgnoreRaycastLayer);
}

void Dragger::UpdateAutoResetPosition(std::optional<Vec3> autoResetPosition) {
  // What the player holds or has let go is not at rest where it stands: taken while its tweens
  // moved it, its home is where they were to leave it.
  if (!autoResetPosition && _homeIsTweensEnd && (_isDragging || IsSlidingHome())) return;
  _homeIsTweensEnd = false;
  _homeBeforeTweens.reset();
  _initialPosition = autoResetPosition.value_or(Here());
  _leftAt = Here();
}

Vec3 Dragger::Here() const { return autoResetSpace == Space::Local ? LocalPosition() : Position(); }

void Dragger::ResetPosition(bool useAnimation, bool callPositionResetCallback) {
  // Sent home while held, as a brick that has broken the window, it leaves the hand: else the
  // finger would keep it where it was, to be thrown again.
  if (_isDragging) CancelDrag();
  // Sent home by the stage once what carried it has ended, as a needle that cuts round a cookie
  // and is put back, a thing that the player took on its way goes where it would have gone
  // untouched: the end of that way was the stage's, and no place to rest. Let go on that way, as
  // a knife that cuts round the springs, it may still be sliding to its end, which is no tween of
  // the stage's: it slides home from where it is.
  if (_homeBeforeTweens && !_isDragging) StopReturn();
  if (_homeBeforeTweens && !_isDragging && !PlaceAtTweensEnd(GetObject())) {
    _initialPosition = *_homeBeforeTweens;
    _homeBeforeTweens.reset();
    _homeIsTweensEnd = false;
  }
  SlideHome(useAnimation, callPositionResetCallback);
}

void Dragger::SlideHome(bool useAnimation, bool callPositionResetCallback) {
  StopReturn();
  const bool local = autoResetSpace == Space::Local;
  if (useAnimation && autoResetDuration > 0) {
    SlideTo(_initialPosition, local, callPositionResetCallback);
  } else {
    local ? SetLocalPosition(_initialPosition) : SetPosition(_initialPosition);
    _leftAt = Here();
    if (callPositionResetCallback) onPositionReset();
  }
  if (playResetSlideSound) Audio::Play("SFX_Move_Back");
}

void Dragger::SlideTo(Vec3 place, bool local, bool tellHome) {
  Physics::LetPass(GetObject(), true);
  _return =
      local ? LocalMove(this, place, autoResetDuration) : Move(this, place, autoResetDuration);
  _return.OnComplete([this, tellHome] {
    _leftAt = Here();
    // The tweens run after the physics: the last move home is seen in the next step.
    if (IsActiveInHierarchy()) {
      _arriving = StartRoutine([this]() -> Routine {
        co_await NextFixedStep();
        Physics::LetPass(GetObject(), false);
      });
    } else {
      Physics::LetPass(GetObject(), false);
    }
    if (tellHome) onPositionReset();
  });
}

void Dragger::CancelResetPositionAnimation(bool callPositionResetCallback) {
  StopReturn();
  if (callPositionResetCallback) onPositionReset();
}

void Dragger::CancelDrag(bool canResetPosition) { EndDrag(canResetPosition, false); }

void Dragger::Release(bool canResetPosition) { EndDrag(canResetPosition, true); }

void Dragger::EndDrag(bool canResetPosition, bool letGo, bool cutShort) {
  if (!IsActive() || !_isDragging) return;
  _isDragging = false;
  _wasLetGo = letGo;
  _wasCutShort = cutShort;
  _leftAt = Here();
  Physics::Hold(GetObject(), false);
  // Let go, a body goes no further to where the hand last was: a frame with no physics step
  // leaves that move to the next, which would make it kinematic, as its stage may, through
  // whatever lies there, and leave it covered where no press can take it.
  if (useRigidbody2D) Get<Rigidbody>()->Stop();
  if (canResetPosition && autoResetPositionOnRelease) SlideHome();
  onDragEnded();
}

void Dragger::Deactivate() {
  // Switched off as its own drag or what it touches is told, it is taken where it was brought.
  const bool held = _isDragging && IsActive();
  const bool fromHand = held && _telling == 0 && !Physics::IsTelling(GetObject());
  const Vec3 at = Position();
  const Ref<Object> parent = Parent();
  CancelDrag();
  ColliderTool::Deactivate();
  // Taken so partly off the card, as a cloud that blinds the man that it came over by the card's
  // edge, it eases onto the card as one let go there does, unless the stage moves it.
  if (held && !fromHand) EaseOntoCard(*this, at, parent);
  if (!fromHand) return;
  // Else, switched off in the player's hand, it is let go as a release lets it go, unless the
  // stage has a place for it: it moves it, hides it or is decided within the frame.
  WaitAndDoEndOfFrame([this, at, parent] {
    if (IsWhereLetGo(at, parent) && autoResetPositionOnRelease) SlideHome();
  });
}

bool Dragger::IsWhereLetGo(Vec3 at, const Ref<Object>& parent) const {
  const Ref<LevelStageBase> stage = GetInParent<LevelStageBase>();
  if ((stage && !stage->IsPlaying()) || _isDragging || Parent() != parent) return false;
  // A wag that leaves its place alone, as a stage's refusal, takes it nowhere.
  return Distance(Position(), at) <= kMoved && !PlaceAtTweensEnd(GetObject());
}

void Dragger::StopReturn() {
  _return.Kill();
  _arriving.Stop();
  Physics::LetPass(GetObject(), false);
}

void Dragger::OnDisable() {
  _isDragging = false;
  Physics::Hold(GetObject(), false);
  // Hiding stops no tween: one on its way home still passes, to the end of its way.
  if (!_return.IsActive()) Physics::LetPass(GetObject(), false);
}

void Dragger::OnPointerDown(const Pointer& pointer) {
  const Vec2 at = GetMousePosition();
  // Pressed before it can be taken, it keeps the spot of it that was pressed: a press that it or
  // the finger has left meanwhile, handed to it once it can be taken (Input::OfferHeldPress),
  // takes it by that spot, wherever it and the finger are by then, so that it comes after the
  // finger as if taken at the press.
  if (!TakesPointer()) {
    if (!_isDragging) _pressedAt = ToLocal(Vec3(at.x, at.y, Position().z));
    return;
  }
  Vec2 grip = at;
  if (!IsOnTouchArea(*this, at)) {
    if (_pressedAt) {
      grip = ToWorld(*_pressedAt).XY();
    } else if (const std::optional<Box> area = TouchArea(*this)) {
      grip = area->ClosestPoint(Camera::Main()->ScreenToWorld(pointer.pressPosition));
    }
  }
  _pressedAt.reset();
  StartDrag(grip, pointer.fingerId);
}

void Dragger::StartDrag(Vec2 pointer, int finger) {
  // Let go and taken again by the same finger before it came to where that finger let it go, or
  // back from over the HUD, it is still in hand: the drag goes on under the new press, as if never
  // let go. Else the press would find it held, take nothing, and the thing would slide home under
  // the finger. Another finger takes nothing of it on its way.
  if (_isDragging && _catchingUp.IsRunning() && finger == _finger && TakesPointer()) {
    _catchingUp.Stop();
    StopReturn();
    _grabOffset = Position() - OnFreeAxes(pointer);
    if (useFingerOffset) _grabOffset += fingerOffset;
    _aim = Position().XY();
    _way.clear();
    _movedFrom = _followedTo = Position().XY();
    return;
  }
  if (_isDragging || !TakesPointer()) return;
  _finger = finger;
  // Set down by the stage where it rests now, it is at home there; not a body that was pushed.
  const bool moved = autoResetPositionOnRelease && !useRigidbody2D && !IsSlidingHome() &&
                     !_homeIsTweensEnd && !PlaceAtTweensEnd(GetObject()) &&
                     Distance(Here(), _leftAt) > kMoved;
  // Brought there by what the stage still plays on it, as a mop that swings on at the case it
  // has broken, it is at home there only as at its tweens' end: a stage that sends it home once
  // they are over sends it where it was at home before.
  const bool isStillPlayed = moved && TweenTimeLeft(GetObject()) > 0;
  if (moved && !isStillPlayed) UpdateAutoResetPosition();
  // Come to rest where the stage's tweens took it, it is at home there, as if set down.
  if (!IsSlidingHome() && !PlaceAtTweensEnd(GetObject())) _homeBeforeTweens.reset();
  // Taken on its way home, where it passed through what it crossed, it is seen among what it lies
  // over only at the next physics step: until then, as one just moved, it is arriving, and let go
  // before that step it is let go once the step has told the places under it that it came.
  const bool wasPassing = IsSlidingHome();
  StopReturn();
  Physics::Hold(GetObject(), true);
  _grabOffset = Position() - OnFreeAxes(pointer);
  if (useFingerOffset) _grabOffset += fingerOffset;
  if (useRigidbody2D) Get<Rigidbody>()->Stop();
  _isDragging = true;
  _wasGivenUp = false;
  _aim = Position().XY();
  _way.clear();
  _movedFrom = _followedTo = Position().XY();
  // Taken while something moves it, as it falls into place, it comes to rest where that ends;
  // unless the stage stops what moved it as it is taken.
  const std::optional<Vec3> end = PlaceAtTweensEnd(GetObject());
  _takenAt = Position();
  _placesWhenTaken = PlacesUnder();
  Tell(onDragStarted);
  _homeIsTweensEnd = false;
  if (end && _isDragging && PlaceAtTweensEnd(GetObject())) TakeHomeAt(*end);
  if (isStillPlayed && _isDragging && !_homeIsTweensEnd) {
    TweenTimeLeft(GetObject()) > 0 ? TakeHomeAt(_takenAt) : UpdateAutoResetPosition();
  }
  if (wasPassing && _isDragging && !_arriving.IsRunning())
    _arriving = StartRoutine([]() -> Routine { co_await NextFixedStep(); });
  if (playPickUpSound) Audio::Play("SFX_Drag_Object");
}

void Dragger::DragTo(Vec2 pointer) {
  auto& desktop = Seam<IDesktopInput>();
  if (!_isDragging || !TakesPointer() || (desktop.IsPc() && desktop.IsMenuOpen())) return;
  // Catching up with the finger that let it go, it takes no other.
  if (_catchingUp.IsRunning()) return;
  // Taken before its animation moved it, as a leaf that has yet to fall, it rests where the
  // animation would have left it from where it was taken.
  if (!_homeIsTweensEnd) {
    if (const std::optional<Vec3> end = PlaceAtTweensEnd(GetObject(), _takenAt)) TakeHomeAt(*end);
  }

  Vec2 target = OnFreeAxes(HeldWithinCard(pointer)) + _grabOffset.XY();
  if (useRigidbody2D) {
    Get<Rigidbody>()->MovePosition(target + BodyOnCard(target));
  } else {
    if (isBoundDrag && dragBoundsCollider) target = _dragBounds.ClosestPoint(target);
    target += BodyOnCard(target);
    _aim = target;
    if (_way.empty() || _way.back() != target) _way.push_back(target);
    const Vec2 before = Position().XY();
    FollowTheFinger();
    // Moved in a frame that the physics has yet to step, it is seen there only in the next step:
    // until then, as on its way home, it is arriving.
    if (Position().XY() != before && !_arriving.IsRunning())
      _arriving = StartRoutine([]() -> Routine { co_await NextFixedStep(); });
  }
  Tell(onDrag);
}

void Dragger::FollowTheFinger() {
  float reach = std::min(kTopSpeed * Time::Delta(), kLongestMove);
  Vec2 at = Position().XY();
  // Stood where the finger was, or put there by the stage, it goes on from there. Held back by the
  // stage, as a page at the edge past which it does not go, it goes on to where the finger is now:
  // else it would keep making for a spot of the finger's way that it may not reach, and follow
  // the finger no more.
  if (_way.size() > 1 && IsHeldBack()) _way.erase(_way.begin(), _way.end() - 1);
  _movedFrom = at;
  while (!_way.empty()) {
    const float gap = Distance(at, _way.front());
    if (gap > reach) {
      at = MoveTowards(at, _way.front(), reach);
      break;
    }
    reach -= gap;
    at = _way.front();
    _way.erase(_way.begin());
  }
  SetPosition(Vec3(at).WithZ(_grabOffset.z));
  _followedTo = Position().XY();
}

bool Dragger::IsHeldBack() const {
  return Distance(_followedTo, _movedFrom) > kCaughtUp &&
         Distance(Position().XY(), _movedFrom) <= kCaughtUp;
}

void Dragger::LetGo(bool isCancelled) {
  if (_catchingUp.IsRunning()) return;
  // A stage that is decided, or keeps the player's input out, has it let go where it is.
  const Ref<LevelStageBase> stage = GetInParent<LevelStageBase>();
  const bool isOpen = (!stage || stage->IsPlaying()) && !FindComponent<TaskOverlayController>();
  // Let go over a button of the HUD, where it stopped following the finger, the drag was given
  // up: a thing with no home goes back to where it was taken, rather than resting under the
  // button. The mouse controls' wheel is no such button.
  auto& desktop = Seam<IDesktopInput>();
  const bool givenUp =
      _isDragging && IsActive() &&
      (isCancelled || (IsMouseOverUI() && !(desktop.IsPc() && desktop.IsMenuOpen())));
  // Behind the finger because a tween of the stage carries it, as a book thrown out of a bag, it
  // was never flung: carried on to the finger, it would pass through whatever lies between.
  const bool carried = PlaceAtTweensEnd(GetObject()).has_value();
  const bool lags = Distance(Position().XY(), _aim) > kCaughtUp && !carried;
  // Let go on the very frame after a flick, before the physics has seen where it came, it is still
  // in hand until it has, so that what it came over hears it brought, as at a slower pace.
  const bool unseen = _arriving.IsRunning() && !carried;
  if (_isDragging && IsActive() && !useRigidbody2D && (lags || unseen) && isOpen && !givenUp) {
    _catchingUp = StartRoutine(CatchUp());
    return;
  }
  _wasGivenUp = givenUp;
  // Let go over a popup that came up while it was held, as the back key brings up the one that
  // asks whether to leave, or cancelled, as the window loses the focus, the drag was cut short
  // wherever it hung: the thing is put back at its home, or where it was taken if it has none, and
  // let go there, so that the stage hears no drop where it hung, as a brush over a pot or a key
  // over the keypad.
  const bool cutShort = isCancelled || (givenUp && GamePause::IsHeld());
  if (givenUp && isOpen && cutShort) {
    // With no home, over no place that it did not lie over as it was taken, it stays where it
    // hung, let go there: a cloud carried along over a man who walks stays over him, rather than
    // jumping back to where it was taken and leaving him in the sun. Not a body, which pushes
    // what it was brought among, as a pin in a row.
    if (!autoResetPositionOnRelease && !useRigidbody2D &&
        std::ranges::all_of(PlacesUnder(),
                            [this](const auto& met) { return _placesWhenTaken.Contains(met); })) {
      EndDrag(false, true, true);
      return;
    }
    // Home, where one taken on its way there last rested, as a brush taken again beside a pot.
    const Ref<Object> parent = Parent();
    const Vec3 home = autoResetSpace == Space::Local && parent ? parent->ToWorld(_initialPosition)
                                                               : _initialPosition;
    PutBack(autoResetPositionOnRelease ? home : _takenAt);
    return;
  }
  if (givenUp && isOpen && !autoResetPositionOnRelease) {
    GoBack(_takenAt);
    return;
  }
  if (_isDragging && IsActive() && isOpen && !TellPlacesLetGo()) return;
  const Vec3 at = Position();
  const Ref<Object> parent = Parent();
  Release(true);
  EaseOntoCard(*this, at, parent);
}

List<std::pair<Ref<Collider>, Ref<Collider>>> Dragger::PlacesUnder() const {
  List<std::pair<Ref<Collider>, Ref<Collider>>> under;
  for (const Ref<Collider>& own : GetObject()->GetAllInChildren<Collider>()) {
    if (!own->IsEnabled()) continue;
    for (const Ref<Collider>& other : own->Contacts(true)) {
      const Ref<TriggerEmitter> place = other->GetObject()->Get<TriggerEmitter>();
      if (place && place->IsActive() && place->onTriggerEnter2D.HasListeners())
        under.push_back({own, other});
    }
  }
  return under;
}

bool Dragger::TellPlacesLetGo() {
  ++_telling;
  const ScopeExit done([this] { --_telling; });
  for (const Ref<Collider>& own : GetObject()->GetAllInChildren<Collider>()) {
    if (!own->IsEnabled()) continue;
    for (const Ref<Collider>& other : own->Contacts()) {
      if (const Ref<TriggerEmitter> place = other->GetObject()->Get<TriggerEmitter>())
        place->TellLetGo(own);
      // Taken there, as a bowl that pours, it is the stage's.
      if (!_isDragging || !IsActive()) return false;
    }
  }
  return true;
}

void Dragger::GoBack(Vec3 takenAt) {
  // Still in hand, touching nothing on the way, so that the stage hears no more of the drag than
  // that it ended where it began: a mummy walks on from where it was taken, and a stage that
  // would set down a thing let go, as by dropping it to the floor, finds it where it stood.
  StopReturn();
  if (playResetSlideSound) Audio::Play("SFX_Move_Back");
  if (autoResetDuration <= 0) {
    SetPosition(takenAt);
    Release(true);
    return;
  }
  SlideTo(takenAt, false, false);
  _catchingUp = StartRoutine([this]() -> Routine {
    while (_isDragging && IsSlidingHome()) co_await NextFrame();
    Release(true);
  });
}

void Dragger::PutBack(Vec3 takenAt) {
  // At once, and still in hand until the physics has seen it there and told what it left, as the
  // box that it hung over: let go there, it lies over nothing that it did not lie over when taken.
  StopReturn();
  SetPosition(takenAt);
  // A body keeps the speed of its last move towards the finger, which would carry it off again.
  if (useRigidbody2D) Get<Rigidbody>()->Stop();
  _catchingUp = StartRoutine([this]() -> Routine {
    co_await NextFixedStep();
    co_await NextFrame();
    EndDrag(true, true, true);
  });
}

Routine Dragger::CatchUp() {
  // As fast as a drag moves it, so that the physics sees what it passes on its way.
  while (_isDragging && Distance(Position().XY(), _aim) > kCaughtUp) {
    co_await NextFrame();
    if (!_isDragging) co_return;
    if (_way.empty()) _way.push_back(_aim);
    FollowTheFinger();
    Tell(onDrag);
    // Held back by the stage as it is told, short of where the finger let it go, it has come as
    // far as it goes: else it would be in hand for good.
    if (_isDragging && IsHeldBack()) break;
  }
  // Let go once the physics has seen it there, and told what it touches, as for a thing held still.
  co_await NextFixedStep();
  co_await NextFrame();
  if (_isDragging) Tell(onDrag);
  const Ref<LevelStageBase> stage = GetInParent<LevelStageBase>();
  if (_isDragging && (!stage || stage->IsPlaying()) && !TellPlacesLetGo()) co_return;
  const Vec3 at = Position();
  const Ref<Object> parent = Parent();
  Release(true);
  EaseOntoCard(*this, at, parent);
}

void Dragger::Tell(Event<>& event) {
  ++_telling;
  const ScopeExit done([this] { --_telling; });
  event();
}

Vec2 Dragger::HeldWithinCard(Vec2 pointer) const {
  // The spot that was pressed goes with the pointer, above it with a finger offset.
  if (!staysOnCard) return pointer;
  const Vec2 lift = useFingerOffset ? fingerOffset.XY() : Vec2();
  return StageCard::Hold(*this, pointer + lift) - lift;
}

void Dragger::TakeHomeAt(Vec3 world) {
  if (!_homeBeforeTweens) _homeBeforeTweens = _initialPosition;
  const Ref<Object> parent = Parent();
  _initialPosition = autoResetSpace == Space::Local && parent ? parent->ToLocal(world) : world;
  _homeIsTweensEnd = true;
}

Vec2 Dragger::BodyOnCard(Vec2 target) {
  if (!staysOnCard) return {};
  std::optional<Box> body;
  for (const Ref<Collider>& collider : GetAll<Collider>()) {
    if (!collider->IsEnabled() || collider == dragBoundsCollider) continue;
    const Box box = collider->Bounds();
    body = body ? body->Including(box) : box;
  }
  if (!body) return {};
  const Vec2 move = target - Position().XY();
  return OnFreeAxes(StageCard::BodyShift(*this, {body->min + move, body->max + move}));
}

Vec2 Dragger::OnFreeAxes(Vec2 pointer) const {
  return {isHorizontal ? pointer.x : 0, isVertical ? pointer.y : 0};
}

bool IsDragged(const Ref<Object>& object) {
  const auto dragger = object ? object->GetInParent<Dragger>() : Ref<Dragger>();
  return dragger && dragger->IsDragging();
}

bool IsSlidingHome(const Ref<Object>& object) {
  const auto dragger = object ? object->GetInParent<Dragger>() : Ref<Dragger>();
  return dragger && dragger->IsSlidingHome();
}

}  // namespace pondero
