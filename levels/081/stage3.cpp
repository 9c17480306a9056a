/*
 * Prepares a cookie so that a needle can cut the missing piece from it. A tap on Zurur brings out
 * the tongue and sets canLick, the cookie brought to him then runs LickCookie, and that sets
 * isCookieWet. When the needle touches the cookie, this flag picks between a clean cut, which
 * frees the triangle for dragging, and a break, which is a mistake. Both run the same needle path,
 * and the stage completes once three pieces have snapped.
 */
#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// The shape sorter lacks its triangle, and the cookie has one marked on it. A dry cookie breaks
// under the needle; licked wet by Zurur, it gives up its triangle cleanly.
class Level81Stage3 : public Stage {
  static constexpr auto ZURUR_IDLE_ANIM_STATE = "ZururIdle",
                        ZURUR_HUNGRY_ANIM_STATE = "ZururHungry";
  static constexpr float kCutStepSeconds = 0.5f;

  Ref<Character> zurur;
  Ref<TriggerEmitter> zururTriggerEmitter, cookieTriggerEmitter;
  Ref<Toucher> zururToucher;
  List<Ref<Snapper>> snappers;
  Ref<Dragger> cookieCircle, cookieTriangle, needleDragger;
  Ref<Object> lickPosition, needlePathParent;
  Ref<Sprite> wetness;
  Ref<Object> cookieHole, cookieMask, tongue;
  Color wetCookieColor;
  Sound slotPlaceSFX, needleDragSFX, cookieCrackSFX, lickSFX;
  // The box's holes, where a piece of the wrong shape is turned away.
  List<Ref<TriggerEmitter>> holes;
  FIELDS(Stage, zurur, zururTriggerEmitter, cookieTriggerEmitter, zururToucher, snappers,
         cookieCircle, cookieTriangle, needleDragger, lickPosition, needlePathParent, wetness,
         cookieHole, cookieMask, tongue, wetCookieColor, slotPlaceSFX, needleDragSFX,
         cookieCrackSFX, lickSFX, holes)

  bool isCookieWet = false, canLick = false;
  int snappedCount = 0;

  void Prepare() override {
    zurur->PlayAnimation(ZURUR_IDLE_ANIM_STATE);
    // The triangle cannot be dragged until CutCookieWithNeedle turns it on.
    cookieTriangle->Deactivate();
  }

  void Setup() override {
    for (const auto& snapper : snappers) {
      On(snapper->onSnapped, [this] {
        Play(slotPlaceSFX);
        // All the snappers share one count, so the pieces may go in in any order.
        if (++snappedCount == 3) Complete(0);
      });
    }
    for (const auto& snapper : snappers) RefuseOnWrongHole(snapper->GetDragger());
    RefuseOnWrongHole(cookieCircle);
    // Zurur would gladly eat it, but without his tongue out there is nothing to lick it with.
    On(cookieCircle->onDragEnded, [this] {
      if (!canLick && IsOver(zururTriggerEmitter, cookieCircle)) Refuse(cookieCircle);
    });
    On(zururToucher->onClick, [this] {
      if (canLick) return;
      tongue->Show();
      canLick = true;
    });
    On(zururTriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (canLick && other->GetObject() == cookieCircle->GetObject()) {
        // Turned off before the routine starts, so the cookie is licked once even if it crosses
        // the area again on its way home.
        zururTriggerEmitter->Deactivate();
        StartRoutine(LickCookie());
      }
    });
    On(cookieTriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> other) {
      // Only a needle in the player's hand cuts; one sliding back across the cookie does nothing.
      if (other->GetObject() != needleDragger->GetObject() || !needleDragger->IsDragging()) return;
      cookieTriggerEmitter->Deactivate();
      // The wetness is read at the moment of touch, and with the area off there is no second try.
      isCookieWet ? CutCookieWithNeedle() : BreakCookie();
    });
  }

  static bool IsOver(const Ref<TriggerEmitter>& area, const Ref<Dragger>& thing) {
    const auto here = area->GetObject()->Get<Collider>();
    const auto there = thing->GetObject()->Get<Collider>();
    // A missing collider on either side counts as not touching.
    return here && there && here->IsTouching(there);
  }

  // A piece let go over a hole that it does not fit slides home with a shake of the head.
  void RefuseOnWrongHole(const Ref<Dragger>& piece) {
    On(piece->onDragEnded, [this, piece] {
      if (!piece->IsActive()) return;
      for (const auto& hole : holes) {
        if (IsOver(hole, piece)) {
          Refuse(piece);
          // One refusal is enough for a piece that lies over two holes.
          return;
        }
      }
    });
  }

  Routine LickCookie() {
    // The cookie is taken out of the player's hand first, or the drag and the moves below would
    // both set its position.
    cookieCircle->CancelDrag(false);
    Play(lickSFX);
    // This loop never ends by itself, so the routine has to kill it once the licking is done.
    const Tween lap =
        LocalMoveBy(tongue, Vec3(-0.02f, 0, 0), 0.5f).SetLoops(kForever, LoopType::Yoyo);
    const Vec3 at = lickPosition->Position();
    // Brings the wet layer to nothing at once, so that the fade below starts from a dry cookie.
    Fade(wetness, 0, 0);
    // Half a second to the tongue, then four swings of 0.5 seconds with the wetness rising over
    // the same 2 seconds: 2.5 in all. The even number of swings leaves the cookie back at the lick
    // position.
    co_await Sequence()
        .Append(Move(cookieCircle, at, 0.5f))
        .Append(Move(cookieCircle, at + Vec3(0.1f, 0, 0), 0.5f).SetLoops(4, LoopType::Yoyo))
        .Join(Fade(wetness, 1, 2));
    isCookieWet = true;
    cookieCircle->ResetPosition(true, true);
    zurur->PlayAnimation(ZURUR_HUNGRY_ANIM_STATE);
    tongue->Hide();
    lap.Kill();
  }

  // The needle goes round the marked triangle, point by point.
  Tween CutAlongThePath() {
    needleDragger->CancelDrag(false);
    Rotate(needleDragger, Vec3(0, 0, 30), 0.5f);
    Play(needleDragSFX);
    auto cut = Sequence();
    // The children's order is the order of the cut, and each point adds kCutStepSeconds: four
    // points take 2 seconds. Their positions are read now, while the path is built, so the cookie
    // must not move afterwards; both callers turn off its dragger first.
    for (const auto& point : needlePathParent->Children())
      cut.Append(Move(needleDragger, point->Position(), kCutStepSeconds));
    return cut;
  }

  void CutCookieWithNeedle() {
    cookieCircle->Deactivate();
    CutAlongThePath().OnComplete([this] {
      needleDragger->ResetPosition(true, true);
      Rotate(needleDragger, Vec3(), 0.5f);
      // The depth is shifted before the reset position is updated, so that a triangle let go in
      // the wrong place returns to its new depth.
      cookieTriangle->SetLocalPosition(cookieTriangle->LocalPosition() - Vec3(0, 0, 2));
      cookieTriangle->UpdateAutoResetPosition();
      const Ref<Sprite> piece = cookieTriangle->GetObject()->Get<Sprite>();
      piece->order = 35;
      piece->color = wetCookieColor;
      cookieHole->Show();
      // Comes last, when the piece already has its order, colour and home.
      cookieTriangle->Activate();
    });
  }

  void BreakCookie() {
    cookieCircle->Deactivate();
    const Tween cut = CutAlongThePath().OnComplete([this] {
      Play(cookieCrackSFX);
      Shake(needleDragger, 0.5f, 0.1f);
      Rotate(needleDragger, Vec3(0, 0, 60), 0.5f);
      Rotate(cookieTriangle, Vec3(0, 0, -10), 0.1f);
      cookieMask->Show();
      // The cookie is now drawn only where the mask shown just above covers it.
      cookieCircle->GetObject()->Get<Sprite>()->mask = MaskInteraction::Inside;
    });
    // The wait equals the needle's path, so the mistake falls due as the cookie cracks.
    Mistake(0, cut.Duration());
  }
};

REGISTER_COMPONENT(Level81Stage3);

}  // namespace pondero
