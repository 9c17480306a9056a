#pragma once

#include <utility>

#include "engine/input/pointer_handler.h"
#include "engine/physics/collider.h"
#include "game/level/tools/tool.h"

namespace pondero {

// Lets the player move its object, which by default slides home when it is let go, touching nothing
// on the way (TriggerEmitter::hearsWayHome). The spot by which it is dragged, and most of its touch
// area, stay on the card (StageCard::Hold, StageCard::BodyShift) unless the stage says otherwise.
class Dragger : public PointerTool {
 public:
  enum class Space { World, Local };

  bool autoResetPositionOnRelease = true;
  Space autoResetSpace = Space::Local;
  float autoResetDuration = 0.5f;
  bool isHorizontal = true;
  bool isVertical = true;
  bool isBoundDrag = true;
  OptionalRef<Collider> dragBoundsCollider;  // keeps the object's pivot inside its bounds
  bool useFingerOffset = false;
  Vec3 fingerOffset{0, 1};
  bool playPickUpSound = true;
  bool playResetSlideSound = true;
  bool useRigidbody2D = false;  // moves as a dynamic body, so that solid colliders stop it
  // False for a thing that the stage's rules have the player pull off the card, such as a page
  // torn away; else the spot by which it is dragged, and most of its touch area, stay on the card.
  bool staysOnCard = true;
  FIELDS(ColliderTool, autoResetPositionOnRelease, autoResetSpace, autoResetDuration, isHorizontal,
         isVertical, isBoundDrag, dragBoundsCollider, useFingerOffset, fingerOffset,
         playPickUpSound, playResetSlideSound, useRigidbody2D, staysOnCard)

  Event<> onDragStarted;
  Event<> onDrag;  // every frame while held, moving or not
  Event<> onDragEnded;
  Event<> onPositionReset;  // it is home again

  bool IsDragging() const { return _isDragging; }
  // Whether the last drag ended with the player letting go, rather than with the stage ending it.
  bool WasLetGo() const { return _wasLetGo; }
  // Whether the player let it go over a button of the HUD, giving the drag up: a thing with no home
  // goes back to where the drag took it, and is not the stage's to set down elsewhere.
  bool WasGivenUp() const { return _wasGivenUp; }
  // Whether it was given up as a popup came up while it was held, as the back key brings up the
  // one that asks whether to leave, or as the press was cancelled: put back where it came from and
  // let go there, it was let go nowhere, and a stage that takes a release where the thing lies, or
  // wherever it is, lets such a drag be (Stage::OnLetGo).
  bool WasCutShort() const { return _wasCutShort; }
  // Let go, and on its way home; until the physics has seen it arrive.
  bool IsSlidingHome() const { return _return.IsActive() || _arriving.IsRunning(); }
  // Home, in the `autoResetSpace`.
  Vec3 InitialPosition() const { return _initialPosition; }

  // Reads the bounds again, from the given collider or else the present one.
  void UpdateDragBounds(Ref<Collider> newDragBoundsCollider = {});
  // Home is now the given position, or else where the object stands; but a thing taken while its
  // tweens moved it keeps their end as its home until it is at rest again.
  void UpdateAutoResetPosition(std::optional<Vec3> autoResetPosition = {});
  // Home, as the stage sends it; a release slides it home too.
  void ResetPosition(bool useAnimation = true, bool callPositionResetCallback = true);
  void CancelResetPositionAnimation(bool callPositionResetCallback = false);
  // Ends a drag as a release does.
  void CancelDrag(bool canResetPosition = false);
  // Ends a drag. Switched off as the drag or a contact of the thing is told, the stage takes the
  // thing where it is; else it is let go as a release does: unless the stage moves, hides or has
  // decided it by the end of the frame, it slides home (autoResetPositionOnRelease).
  void Deactivate() override;

  void OnCreate() override;
  void OnDisable() override;
  void OnPointerDown(const Pointer& pointer) override;
  void OnPointerHeld(const Pointer&) override { DragTo(GetMousePosition()); }
  void OnPointerUp(const Pointer&) override {
    _pressedAt.reset();
    LetGo();
  }
  void OnPointerCancel(const Pointer&) override {
    _pressedAt.reset();
    LetGo(true);
  }
  bool HoldsPress() const override { return _isDragging; }
  bool TakesPressSlidOff() const override { return true; }

 protected:
  // By the finger that presses it.
  void StartDrag(Vec2 pointer, int finger);
  void DragTo(Vec2 pointer);
  // The player's release: CancelDrag, as the player's doing.
  void Release(bool canResetPosition);

 private:
  Vec2 OnFreeAxes(Vec2 pointer) const;
  // Where the pointer may hold the thing: within the card.
  Vec2 HeldWithinCard(Vec2 pointer) const;
  // How far to move a target so that the touch area stays on the card, as StageCard::BodyShift.
  Vec2 BodyOnCard(Vec2 target);
  // Home is where its tweens leave it, in the world.
  void TakeHomeAt(Vec3 world);
  // To the home that it has now.
  void SlideHome(bool useAnimation = true, bool callPositionResetCallback = true);
  void StopReturn();
  // Tweens it to `place`, touching nothing on the way, and tells onPositionReset if `tellHome`.
  void SlideTo(Vec3 place, bool local, bool tellHome);
  // Still where the hand let it go, at `at` under `parent`: the stage took it nowhere.
  bool IsWhereLetGo(Vec3 at, const Ref<Object>& parent) const;
  void EndDrag(bool canResetPosition, bool letGo, bool cutShort = false);
  // Raises one of its own events, in which a stage that switches it off takes it where it is.
  void Tell(Event<>& event);
  // Let go by the player where it lies, it is told to each place under it that began to listen
  // only after it came there (TriggerEmitter::TellLetGo), while still in hand, as it is when
  // brought. Whether the drag is still the player's to end.
  bool TellPlacesLetGo();
  // Where the dragger last left it, in the `autoResetSpace`: what stands elsewhere, at rest, was
  // set down there by the stage.
  Vec3 Here() const;
  // Flung faster than it follows, it goes on to where the finger let it go, still in hand, and is
  // let go there: else it would be let go short of it.
  // By the player's release, or by a press cancelled under the finger.
  void LetGo(bool isCancelled = false);
  // Carries it back, still in hand, to where the drag took it, `takenAt`, and lets it go there: a
  // thing with no home given up over the HUD.
  void GoBack(Vec3 takenAt);
  // Cut short: back where it was taken at once, and let go there.
  void PutBack(Vec3 takenAt);
  // The places under it that hear what comes to them, each with its own collider that lies over
  // it, as the last step of the physics found them.
  List<std::pair<Ref<Collider>, Ref<Collider>>> PlacesUnder() const;
  Routine CatchUp();
  // Moves it along `_way` by as far as it may go in a frame.
  void FollowTheFinger();
  // Put back by the stage where it stood before its last move, as at an edge of the stage's own.
  bool IsHeldBack() const;

  bool _isDragging = false;
  bool _wasLetGo = false;
  bool _wasGivenUp = false;
  bool _wasCutShort = false;
  int _telling = 0;                       // within Tell
  Vec3 _leftAt;                           // Here(), where the dragger last left it
  bool _homeIsTweensEnd = false;          // taken from the tweens that moved it while it was held
  std::optional<Vec3> _homeBeforeTweens;  // its home before that, until it rests where they end
  Vec3 _initialPosition;
  Vec3 _takenAt;                                                   // in the world
  List<std::pair<Ref<Collider>, Ref<Collider>>> _placesWhenTaken;  // PlacesUnder, as it was taken
  Vec3 _grabOffset;
  Box _dragBounds;
  Tween _return;
  RoutineHandle _arriving;     // home, for the physics step that has yet to see the last move
  Vec2 _aim;                   // where the finger holds it, in the world
  int _finger = kMouseFinger;  // that holds it
  RoutineHandle _catchingUp;
  std::optional<Vec3> _pressedAt;  // in its own space, pressed before it could be taken
  // Where the finger has been since the thing last caught up with it, on to `_aim`: a thing that
  // lags, as in a long frame, follows the finger's way there rather than cutting across.
  List<Vec2> _way;
  // Where FollowTheFinger last moved it from, and to, in the world.
  Vec2 _movedFrom, _followedTo;
};
ENUM_NAMES(Dragger::Space, World, Local)

// Whether the player is dragging this, or something that it is a part of.
bool IsDragged(const Ref<Object>& object);
// Whether this, or something that it is a part of, is sliding home after the player let it go.
bool IsSlidingHome(const Ref<Object>& object);

}  // namespace pondero
