#include <set>

#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// Granny is at the rattling door and Boris's three friends must hide first: one under the table,
// one in the air vent, one in the hole behind the painting, which goes aside on its first release
// and must be hung back over him. The trash can is no hiding place: a mouse lives in it.
class Level92Stage2 : public Stage {
  static constexpr int kUnderCloth = 3;
  // Where the friends stand, as the scene places them.
  static constexpr float kFloorY = -3.1f;

  Ref<Character> borisAnimator;
  List<Ref<Dragger>> friends;
  List<Ref<Character>> friendAnimators;
  Ref<TriggerEmitter> tableTrigger, ventilationTrigger, paintingAreaTrigger, frameTrigger,
      trashCanTrigger;
  Ref<Object> tableHidePosition, ventilationEyes, paintingHidingCharacter, paintingOriginalPosition,
      paintingMovedPosition, doorClosed, doorOpen, grannyCharacter, slipper, slipperStartPosition,
      slipperTargetPosition, slipperFallPosition, mouse, mouseSpawnPosition, mouseTargetPosition;
  Ref<Dragger> paintingDragger;
  Ref<Character> grannyAnimator;
  float doorOpenTime = 6;
  Sound stageStartSFX, grannyAngrySFX, doorSlamSFX, fallCrashSFX, ventilationPopSFX,
      slideUnderTableSFX, paintingMoveSFX, brockGiggleSFX, paintingReturnSFX;
  FIELDS(Stage, borisAnimator, friends, friendAnimators, tableTrigger, ventilationTrigger,
         paintingAreaTrigger, frameTrigger, trashCanTrigger, tableHidePosition, ventilationEyes,
         paintingHidingCharacter, paintingOriginalPosition, paintingMovedPosition, doorClosed,
         doorOpen, grannyCharacter, slipper, slipperStartPosition, slipperTargetPosition,
         slipperFallPosition, mouse, mouseSpawnPosition, mouseTargetPosition, paintingDragger,
         grannyAnimator, doorOpenTime, stageStartSFX, grannyAngrySFX, doorSlamSFX, fallCrashSFX,
         ventilationPopSFX, slideUnderTableSFX, paintingMoveSFX, brockGiggleSFX, paintingReturnSFX)

  OptionalRef<Snapper> _paintingSnapper;
  std::set<Ref<Dragger>> _hiddenFriends;
  bool _tableSpotOccupied = false, _ventilationSpotOccupied = false, _paintingSpotOccupied = false;
  bool _paintingMovedAside = false, _paintingReturned = false;
  bool _doorOpened = false, _hasCompleted = false;
  Tween _doorShakeTween, _doorTimerTween;

  void Prepare() override {
    _hiddenFriends.clear();
    _tableSpotOccupied = _ventilationSpotOccupied = _paintingSpotOccupied = false;
    _paintingMovedAside = _paintingReturned = _doorOpened = _hasCompleted = false;
    _doorShakeTween.Kill();
    _doorTimerTween.Kill();
    doorClosed->Show();
    doorOpen->Hide();
    grannyCharacter->Hide();
    _doorShakeTween = Shake(doorClosed, 0.15f, Vec2{0.05f, 0.05f},
                            {.vibrato = 30, .randomness = 90, .fadeOut = false})
                          .SetLoops(kForever, LoopType::Restart)
                          .SetEase(Ease::Linear);
    ventilationEyes->Hide();
    paintingHidingCharacter->Hide();
    paintingAreaTrigger->Deactivate();
    SwitchFrame(false);
    mouse->Hide();
    slipper->Hide();
    paintingDragger->SetPosition(paintingOriginalPosition->Position());
    paintingDragger->autoResetPositionOnRelease = false;
    paintingDragger->UpdateAutoResetPosition();
    _paintingSnapper = paintingDragger->Get<Snapper>();
    if (_paintingSnapper) _paintingSnapper->Deactivate();
    paintingDragger->Activate();
    borisAnimator->PlayAnimation("BorisPanicking");
    for (const auto& animator : friendAnimators)
      if (animator) animator->PlayAnimation("FriendScared");
  }

  void SwitchFrame(bool on) {
    if (on)
      frameTrigger->Activate();
    else
      frameTrigger->Deactivate();
    frameTrigger->Get<Collider>()->SetEnabled(on);
  }

  void Setup() override {
    Play(stageStartSFX);
    On(tableTrigger->onTriggerEnter2D, [this](Ref<Collider> other) { OnFriendUnderTable(other); });
    On(ventilationTrigger->onTriggerEnter2D,
       [this](Ref<Collider> other) { OnFriendInVentilation(other); });
    On(paintingAreaTrigger->onTriggerEnter2D,
       [this](Ref<Collider> other) { OnFriendBehindPainting(other); });
    On(frameTrigger->onTriggerEnter2D, [this](Ref<Collider> other) { OnPaintingAtFrame(other); });
    On(trashCanTrigger->onTriggerEnter2D,
       [this](Ref<Collider> other) { OnFriendInTrashCan(other); });
    OnLetGo(paintingDragger, [this] { OnPaintingDragEnded(); });
    for (const auto& friendDragger : friends)
      if (friendDragger) friendDragger->Activate();
    paintingDragger->Activate();
    _doorTimerTween = Sequence().Wait(doorOpenTime).Call([this] {
      if (!_hasCompleted && !_doorOpened) CheckDoorOpenCondition();
    });
    // A friend let go where he cannot hide, or the painting let go before it has anything to
    // cover, wags as it settles.
    for (const auto& friendDragger : friends)
      if (friendDragger) RefuseWhenDroppedInVain(*this, friendDragger);
  }

  static Ref<Dragger> DraggerOf(const Ref<Collider>& collider) {
    return collider->GetInParent<Dragger>();
  }

  bool IsFriend(const Ref<Dragger>& dragger, int index) const {
    return dragger && index < static_cast<int>(friends.size()) && friends[index] == dragger;
  }

  bool IsHidden(const Ref<Dragger>& dragger) const { return _hiddenFriends.contains(dragger); }

  void OnFriendUnderTable(const Ref<Collider>& other) {
    const Ref<Dragger> dragger = DraggerOf(other);
    if (_tableSpotOccupied || !IsFriend(dragger, 0) || IsHidden(dragger)) return;
    _tableSpotOccupied = true;
    _hiddenFriends.insert(dragger);
    if (!friendAnimators.empty() && friendAnimators[0])
      friendAnimators[0]->PlayAnimation("Boy2UnderTable");
    Play(slideUnderTableSFX);
    dragger->Deactivate();
    // Beneath the table he goes behind its cloth.
    for (const auto& renderer : dragger->GetAllInChildren<Renderer>())
      renderer->order = kUnderCloth;
    RegisterTween(Move(dragger, tableHidePosition->Position(), 0.4f).SetEase(Ease::InQuad));
    CheckAllFriendsHidden();
  }

  void OnFriendInVentilation(const Ref<Collider>& other) {
    const Ref<Dragger> dragger = DraggerOf(other);
    if (_ventilationSpotOccupied || !IsFriend(dragger, 1) || IsHidden(dragger)) return;
    _ventilationSpotOccupied = true;
    _hiddenFriends.insert(dragger);
    Play(ventilationPopSFX);
    dragger->Deactivate();
    dragger->Hide();
    ventilationEyes->Show();
    CheckAllFriendsHidden();
  }

  void OnPaintingDragEnded() {
    if (!_paintingMovedAside) {
      // Wherever it is let go the first time, it goes aside and opens the hole behind it.
      _paintingMovedAside = true;
      Play(paintingMoveSFX);
      RegisterTween(Move(paintingDragger, paintingMovedPosition->Position(), 0.3f)
                        .SetEase(Ease::OutBack)
                        .OnComplete([this] {
                          paintingAreaTrigger->Activate();
                          SwitchFrame(true);
                        }));
      return;
    }
    if (_paintingReturned || !_paintingSpotOccupied) return;
    if ((paintingDragger->Position() - paintingOriginalPosition->Position()).Length() >= 0.5f)
      return;
    SwitchFrame(false);
    paintingAreaTrigger->Deactivate();
    HangPainting(Move(paintingDragger, paintingOriginalPosition->Position(), 0.3f));
  }

  void HangPainting(Tween move) {
    RegisterTween(move.SetEase(Ease::OutBack).OnComplete([this] {
      Play(paintingReturnSFX);
      _paintingReturned = true;
      paintingDragger->Deactivate();
      CheckAllFriendsHidden();
    }));
  }

  void OnFriendBehindPainting(const Ref<Collider>& other) {
    const Ref<Dragger> dragger = DraggerOf(other);
    if (_paintingSpotOccupied || !_paintingMovedAside || !IsFriend(dragger, 2) || IsHidden(dragger))
      return;
    // Hung back over the hole before he is in, the painting leaves him no way in.
    if (PaintingCoversHole()) return;
    _paintingSpotOccupied = true;
    _hiddenFriends.insert(dragger);
    Play(brockGiggleSFX);
    dragger->Deactivate();
    dragger->Hide();
    paintingHidingCharacter->Show();
    SwitchFrame(true);
  }

  bool PaintingCoversHole() const {
    const Ref<Collider> painting = paintingDragger->Get<Collider>();
    return !paintingDragger->IsDragging() &&
           painting->IsTouching(paintingAreaTrigger->Get<Collider>());
  }

  void OnPaintingAtFrame(const Ref<Collider>& other) {
    if (!_paintingSpotOccupied || _paintingReturned) return;
    const Ref<Dragger> dragger = DraggerOf(other);
    if (!dragger || dragger != paintingDragger) return;
    SwitchFrame(false);
    paintingAreaTrigger->Deactivate();
    // The painting hangs on its hook, which is its parent: home is the hook's own place.
    HangPainting(LocalMove(paintingDragger, Vec3{}, 0.3f));
  }

  void CheckAllFriendsHidden() {
    if (_hiddenFriends.size() >= 3 && !(_paintingSpotOccupied && !_paintingReturned)) OpenDoor();
  }

  void OpenDoor() {
    if (_doorOpened) return;
    _doorOpened = true;
    _doorShakeTween.Kill();
    ShowGranny();
    grannyAnimator->PlayAnimation("GrannyHappy");
    borisAnimator->PlayAnimation("BorisHappy");
    DisableInputs();
    Complete(0.5f);
    _hasCompleted = true;
  }

  void ShowGranny() {
    doorClosed->Hide();
    doorOpen->Show();
    grannyCharacter->Show();
  }

  void CheckDoorOpenCondition() {
    if (_hiddenFriends.size() < 3 || (_paintingSpotOccupied && !_paintingReturned))
      HandleDoorOpenMistake();
    else
      OpenDoor();
  }

  void HandleDoorOpenMistake() {
    if (_doorOpened) return;
    _doorOpened = true;
    _doorShakeTween.Kill();
    ShowGranny();
    // Input stays open: a friend may still end in the trash can, and the first report counts.
    RegisterRoutine(StartRoutine(GrannyThrows()));
  }

  Routine GrannyThrows() {
    Play(grannyAngrySFX);
    Play(doorSlamSFX);
    const float throwing = grannyAnimator->PlayAnimationAndGetLength("GrannyThrows");
    if (throwing > 0) co_await Delay(throwing);
    ThrowSlipper();
    co_await Delay(1);
    // A friend in the trash can meanwhile may have been reported first.
    if (IsPlaying()) Mistake(1, 1.5f);
  }

  void ThrowSlipper() {
    const Vec3 start = slipperStartPosition->Position(), target = slipperTargetPosition->Position();
    slipper->SetPosition(start);
    slipper->SetAngles({});
    slipper->Show();
    Vec3 apex = (start + target) / 2;
    apex.y += std::abs(target.y - start.y) * 0.6f + 0.5f;
    RegisterTween(
        Sequence()
            .Append(FollowPath(slipper, {apex, target}, 0.5f, PathType::CatmullRom)
                        .SetEase(Ease::OutQuad)
                        .OnComplete([this] {
                          Play(fallCrashSFX);
                          borisAnimator->PlayAnimation("BorisFalls");
                        }))
            .Join(Rotate(slipper, Vec3{0, 0, 360}, 0.5f, Turn::Beyond360).SetEase(Ease::Linear))
            .Append(Move(slipper, slipperFallPosition->Position(), 0.4f).SetEase(Ease::InQuad))
            .Join(Rotate(slipper, Vec3{0, 0, 180}, 0.4f, Turn::Beyond360).SetEase(Ease::InQuad)));
  }

  void OnFriendInTrashCan(const Ref<Collider>& other) {
    const Ref<Dragger> dragger = DraggerOf(other);
    // One let go beside it slides home across it: only a friend in the player's hand goes in.
    if (!dragger || !dragger->IsDragging()) return;
    const auto found = std::ranges::find(friends, dragger);
    if (found == friends.end()) return;
    const auto index = static_cast<size_t>(found - friends.begin());
    const Ref<Character> animator = friendAnimators.at(index);
    // The mouse is out: this is the mistake, and no other friend follows him in.
    DisableInputs();
    dragger->Deactivate();
    // Held low, below the row's floor, he would fall with his head beyond the card's bottom edge.
    const auto held = dragger->GetObject();
    if (held->LocalPosition().y < kFloorY) RegisterTween(LocalMoveY(held, kFloorY, 0.25f));
    mouse->SetPosition(mouseSpawnPosition->Position());
    mouse->Show();
    RegisterTween(Sequence()
                      .Append(Move(mouse, mouseTargetPosition->Position(), 0.3f)
                                  .SetEase(Ease::OutQuad)
                                  .OnComplete([this, animator] {
                                    Play(fallCrashSFX);
                                    animator->PlayAnimation("Boy2Falls");
                                  }))
                      .Wait(0.5f)
                      .Call([this] {
                        if (IsPlaying()) Mistake(2, 1.5f);
                      }));
  }

  void OnDeactivate() override {
    Stage::OnDeactivate();
    _doorShakeTween.Kill();
    _doorTimerTween.Kill();
  }
};

REGISTER_COMPONENT(Level92Stage2);

}  // namespace pondero
