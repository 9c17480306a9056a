/*
 * Runs a puzzle with three conditions, two hearts to fill and a column to stretch, and opens a
 * door once they hold together. The triggers seat heart pieces and the stretcher reports sizes;
 * each success ends in CheckToDoorOpen, so the order in which the player solves them is free. A
 * wrong piece or an overstretched column goes to DestroyColumn instead, which shuts off input,
 * drops the beam and reports the mistake after the stones have flown. Update keeps the beam on the
 * column tops and gives the stretcher back after a snap.
 */
#include "game/level/tools/stretcher.h"
#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// The door opens when both hearts are whole and the stone beam over it lies level. The left heart
// wants a right half, the right heart one of each; the right column must be pulled up to the left
// one's height, and no further.
class Level114Stage1 : public Stage {
  static constexpr float kPieceSeconds = 0.2f, kSnapSeconds = 0.15f;
  static constexpr float kBeamFallSeconds = 0.35f, kBeamOnDoorAngle = -13, kBeamOnGround = 0.25f;

  Sound stoneBreakSFX, heartClickSFX, doorOpenSFX;
  Ref<TriggerEmitter> leftHeartTE, rightHeartTE;
  Ref<Stretcher> columnStretcher;
  Ref<Object> stoneContainerLeft, stoneContainerRight, door, columnLeft, columnRight;
  // The correct size also stands for the left column's height in LevelBeam, so the two must agree
  // for the beam to look level when the column snaps.
  float correctColumnSize = 0, destroyColumnSize = 0;
  float stretchBlockCooldown = 1;
  Ref<BoxCollider> jumpHeightLeftCollider, fallPosLeftCollider, jumpHeightRightCollider,
      fallPosRightCollider;
  float jumpDuration = 0.35f, fallDuration = 0.45f, maxRandomDelay = 0.2f, maxRandomRotation = 360;
  // The beam rests on both columns' tops, so it follows the right one.
  Ref<Object> beam;
  Ref<Toucher> doorToucher, leftColumnToucher;
  FIELDS(Stage, stoneBreakSFX, heartClickSFX, doorOpenSFX, leftHeartTE, rightHeartTE,
         columnStretcher, stoneContainerLeft, stoneContainerRight, door, columnLeft, columnRight,
         correctColumnSize, destroyColumnSize, stretchBlockCooldown, jumpHeightLeftCollider,
         fallPosLeftCollider, jumpHeightRightCollider, fallPosRightCollider, jumpDuration,
         fallDuration, maxRandomDelay, maxRandomRotation, beam, doorToucher, leftColumnToucher)

  bool stretchBlocked = false, columnAligned = false, rightHeartLeftTaken = false,
       rightHeartRightTaken = false, rightHeartComplete = false, leftHeartComplete = false;
  double nextStretchableTime = 0;
  // The size at the last stretch event, kept so that OnColumnStretch can tell a crossing from
  // below.
  float lastColumnSize = 0;
  Tween explosionSequence;
  bool _opened = false, _beamFallen = false;

  // Left at 0, a column that starts above the correct size would seem to have just grown past it
  // and would snap at the first stretch.
  void Prepare() override { lastColumnSize = columnStretcher->Size().y; }

  void Setup() override {
    On(columnStretcher->onStretch, [this](Vec2 size) { OnColumnStretch(size); });
    On(leftHeartTE->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (const auto piece = PieceOf(other)) LeftHeartProcess(piece, leftHeartTE->GetObject());
    });
    On(rightHeartTE->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (const auto piece = PieceOf(other)) RightHeartProcess(piece, rightHeartTE->GetObject());
    });
    // The jammed door rattles, and the left column stands as it is.
    On(doorToucher->onPress, [this] { RattleDoor(); });
    On(leftColumnToucher->onPress, [this] { Refuse(columnLeft); });
    for (const auto& dragger : GetObject()->GetAllInChildren<Dragger>())
      RefuseWhenDroppedInVain(*this, dragger);
  }

  void Update() override {
    // Once the beam is falling, setting its angle here would fight the tweens of DropBeam.
    if (!_beamFallen) LevelBeam();
    if (stretchBlocked && Time::Now() >= nextStretchableTime) {
      stretchBlocked = false;
      // The next crossing is judged from the size the column really has when it is handed back.
      lastColumnSize = columnStretcher->Size().y;
      columnStretcher->Activate();
    }
  }

  // A heart piece is the parent of the tagged collider, taken while in the hand or if it has no
  // Dragger at all.
  static Ref<Object> PieceOf(const Ref<Collider>& other) {
    if (!other->HasTag(Tags::CUSTOM_TAG_1)) return {};
    const auto piece = other->GetObject()->Parent();
    if (!piece) return {};
    const auto dragger = piece->Get<Dragger>();
    // A piece no longer held, such as one sliding home across a heart, does not count.
    if (dragger && !dragger->IsDragging()) return {};
    return piece;
  }

  void LevelBeam() {
    // Height of the right column's top over the left one's. With bases level, a correct size of 3,
    // a present size of 2 and columns 4 apart, rise is -1 and the beam tilts about -14 degrees;
    // equal tops give 0.
    const float rise = columnRight->Position().y + columnStretcher->Size().y -
                       (columnLeft->Position().y + correctColumnSize);
    const float span = columnRight->Position().x - columnLeft->Position().x;
    beam->SetLocalAngle(std::atan2(rise, span) * kRadToDeg);
  }

  void OnColumnStretch(Vec2 size) {
    // Tested before the snap, so a fast pull that leaps over both sizes breaks the column. With 3
    // correct and 4 too much, going from 2.9 to 3.1 snaps back to 3, but from 2.9 to 4.2 destroys.
    if (size.y >= destroyColumnSize) {
      DestroyColumn(false);
      return;
    }
    // Only growth from below snaps. A column above the correct size must first be pushed under it
    // and pulled up again.
    if (lastColumnSize < correctColumnSize && size.y >= correctColumnSize) {
      stretchBlocked = true;
      columnAligned = true;
      // Taken from the player's hand while it snaps; Update returns it after stretchBlockCooldown
      // seconds.
      columnStretcher->Deactivate();
      columnStretcher->Stretch({size.x, correctColumnSize}, kSnapSeconds);
      nextStretchableTime = Time::Now() + stretchBlockCooldown;
      CheckToDoorOpen();
      lastColumnSize = correctColumnSize;
      return;
    }
    if (size.y != correctColumnSize) columnAligned = false;
    lastColumnSize = size.y;
  }

  // Into the piece's slot: its local place and turn go to zero.
  Tween SeatPiece(const Ref<Object>& piece, const Ref<Object>& slot) {
    // The parent comes first, since the zeros below mean the slot only when they are local to it.
    // Move and turn last equally long, so the returned move also tells when the turn is done.
    piece->SetParent(slot);
    LocalRotate(piece, Vec3{}, kPieceSeconds);
    return LocalMove(piece, Vec3{}, kPieceSeconds);
  }

  // The first piece decides the left heart: shut at once, it takes no second one while that
  // piece is still seating.
  void LeftHeartProcess(const Ref<Object>& piece, const Ref<Object>& heart) {
    if (const auto dragger = piece->Get<Dragger>()) dragger->Deactivate();
    leftHeartTE->Deactivate();
    Play(heartClickSFX);
    // The piece's side is read from its object name, so renaming a piece in the scene changes the
    // outcome.
    const bool wrong = piece->Name().find("Left") != std::string::npos;
    // Input goes off before the piece has seated, so that nothing else can be solved in the 0.2 s
    // before the column breaks.
    if (wrong) DisableInputs();
    SeatPiece(piece, heart->Child(1)).OnComplete([this, wrong, heart] {
      if (wrong) {
        DestroyColumn(true);
        return;
      }
      // Child 2 is the whole heart; children 0 and 1 are its halves, the second now holding the
      // seated piece.
      heart->Child(2)->Show();
      heart->Child(0)->Hide();
      heart->Child(1)->Hide();
      leftHeartComplete = true;
      CheckToDoorOpen();
    });
  }

  void RightHeartProcess(const Ref<Object>& piece, const Ref<Object>& heart) {
    if (const auto dragger = piece->Get<Dragger>()) dragger->Deactivate();
    Play(heartClickSFX);
    const bool left = piece->Name().find("Left") != std::string::npos;
    const bool right = !left && piece->Name().find("Right") != std::string::npos;
    if (left || right) {
      // Each side has its own flag. A left piece followed by another left finds the flag set, and
      // the right column breaks once the second has seated.
      bool& taken = left ? rightHeartLeftTaken : rightHeartRightTaken;
      const auto tween = SeatPiece(piece, heart->Child(left ? 0 : 1));
      if (taken)
        tween.OnComplete([this] { DestroyColumn(false); });
      else
        taken = true;
    }
    // Unlike the left heart, this one turns whole as soon as both flags are set, without waiting
    // for the last piece to seat.
    if (rightHeartLeftTaken && rightHeartRightTaken && !rightHeartComplete) {
      rightHeartComplete = true;
      rightHeartTE->Deactivate();
      heart->Child(2)->Show();
      heart->Child(0)->Hide();
      heart->Child(1)->Hide();
    }
    CheckToDoorOpen();
  }

  void CheckToDoorOpen() {
    if (rightHeartComplete && leftHeartComplete && columnAligned) {
      OpenTheDoor();
      return;
    }
    // Both hearts whole and the beam still crooked: the door tries, and sticks.
    if (rightHeartComplete && leftHeartComplete) RattleDoor();
  }

  void RattleDoor() {
    if (_opened) return;
    // Child 0 is the shut door, child 1 the open one that OpenTheDoor puts in its place.
    Refuse(door->Child(0));
  }

  void OpenTheDoor() {
    if (_opened) return;
    _opened = true;
    Play(doorOpenSFX);
    ReplaceWith(door->Child(0), door->Child(1));
    Complete(0.5f);
  }

  void DestroyColumn(bool left) {
    DisableInputs();
    Play(stoneBreakSFX);
    DropBeam(left);
    if (left)
      Explode(stoneContainerLeft, jumpHeightLeftCollider, fallPosLeftCollider, columnLeft);
    else
      Explode(stoneContainerRight, jumpHeightRightCollider, fallPosRightCollider, columnRight);
  }

  // With a column gone the beam drops: onto the ground at the left, onto the door at the right.
  void DropBeam(bool left) {
    // Set before the tweens start, so that LevelBeam leaves the beam to them from the next Update
    // on.
    _beamFallen = true;
    const Vec3 pivot = beam->Position();
    const float span = columnRight->Position().x - pivot.x;
    if (!left) {
      Rotate(beam, Vec3{0, 0, kBeamOnDoorAngle}, kBeamFallSeconds).SetEase(Ease::InQuad);
      return;
    }
    const float ground = columnLeft->Position().y + kBeamOnGround;
    // The right end still leans on the standing column. With ground at -1.75, that top at 1 and a
    // span of 4, the beam ends at about 34.5 degrees.
    const float rightTop = columnRight->Position().y + columnStretcher->Size().y;
    MoveY(beam, ground, kBeamFallSeconds).SetEase(Ease::InQuad);
    Rotate(beam, Vec3{0, 0, std::atan2(rightTop - ground, span) * kRadToDeg}, kBeamFallSeconds)
        .SetEase(Ease::InQuad);
  }

  void Explode(const Ref<Object>& stones, const Ref<BoxCollider>& jumpArea,
               const Ref<BoxCollider>& fallArea, const Ref<Object>& column) {
    explosionSequence.Kill();
    auto burst = Sequence().Call([column] { column->Hide(); });
    for (int i = 0; i < stones->ChildCount(); ++i) {
      const auto stone = stones->Child(i);
      stone->Show();
      const Vec2 peak = GetRandomPointInCollider(jumpArea);
      // Only the height is taken from the landing area: each stone comes straight down from the x
      // of its peak.
      const float landY = GetRandomPointInCollider(fallArea).y;
      const float delay = Random::Range(0.f, maxRandomDelay);
      const float angle = Random::Range(-maxRandomRotation, maxRandomRotation);
      // With the default durations the turn takes 0.64 s against a fall of 0.45 s, so a stone
      // rolls on a little after it lands.
      auto flight =
          Sequence()
              .Wait(delay)
              .Append(Move(stone, Vec3{peak.x, peak.y, 0}, jumpDuration).SetEase(Ease::OutQuad))
              .Append(Move(stone, Vec3{peak.x, landY, 0}, fallDuration).SetEase(Ease::InQuad))
              .Join(Rotate(stone, Vec3{0, 0, angle}, (jumpDuration + fallDuration) * 0.8f,
                           Turn::Beyond360));
      // Inserted at 0, the flights overlap and differ only by their random delay; appended, the
      // stones would fly one after another.
      burst.Insert(0, flight);
    }
    // The mistake waits for the longest flight, so the report does not cut the burst short.
    explosionSequence = burst.OnComplete([this] { Mistake(0, 0.5f); });
  }

  static Vec2 GetRandomPointInCollider(const Ref<BoxCollider>& area) {
    const Box bounds = area->Bounds();
    const float x = Random::Range(bounds.min.x, bounds.max.x);
    return {x, Random::Range(bounds.min.y, bounds.max.y)};
  }
};

REGISTER_COMPONENT(Level114Stage1);

}  // namespace pondero
