#include "game/level/tools/shake_detector.h"
#include "levels/kit/gags.h"
#include "levels/kit/tap_pulse.h"

namespace pondero {

// Stage 5: a milkshake is shaken. The tray kept moving for a while froths the milk up over the
// rim, and the glass can then be tapped; a tray held still, or let go, starts the count again.
// Frothed, the tray goes back onto the counter.
class Level100Stage5 : public Stage {
  Ref<Dragger> trayDragger;
  Ref<Toucher> glassToucher;
  Ref<Object> barms, barmsLastRef;
  float movementCheckFrequency = 0;
  float stopCheckFrequency = 0;
  float distanceTreshold = 0;
  Sound foamSFX, glassSelectSFX;
  FIELDS(Stage, trayDragger, glassToucher, barms, barmsLastRef, movementCheckFrequency,
         stopCheckFrequency, distanceTreshold, foamSFX, glassSelectSFX)

  // A time that is never reached: no countdown runs.
  static constexpr double kNever = 616161;

  bool canMove = false;
  double nextMovementCheck = 0;
  double nextStopCheck = 0;
  Vec3 previousPos{};
  bool _served = false;

  void Setup() override {
    On(trayDragger->onDragStarted, [this] {
      canMove = true;
      nextMovementCheck = Time::Now() + movementCheckFrequency;
    });
    On(trayDragger->onDragEnded, [this] {
      canMove = false;
      nextMovementCheck = kNever;
    });
    On(glassToucher->onClick, [this] { TouchProcess(glassToucher->GetObject()); });
    // Plain milk only wobbles at a tap; its last toucher is the one that is always on.
    On(glassToucher->GetObject()->GetAll<Toucher>().back()->onClick, [this] {
      if (!glassToucher->IsActive() && !_served) Refuse(glassToucher->GetObject());
    });
    // Shaking the phone shakes no tray: the milk only wobbles, once a shake.
    for (const auto& detector : GetObject()->GetAllInChildren<ShakeDetector>())
      On(detector->onShake, [this] {
        const auto glass = glassToucher->GetObject();
        if (!glassToucher->IsActive() && !_served && !IsTweening(glass)) Refuse(glass);
      });
  }

  void Update() override {
    const double now = Time::Now();
    if (nextMovementCheck < now && canMove) ActivateGlass();
    if (nextStopCheck < now && canMove) {
      nextStopCheck = now + stopCheckFrequency;
      StopDetect();
    }
  }

  void StopDetect() {
    Log::Debug("STOP DETECT CHECK");
    const Vec3 at = trayDragger->Position();
    if (Distance(at, previousPos) < distanceTreshold) {
      Log::Debug("STOP DETECT");
      nextMovementCheck = Time::Now() + movementCheckFrequency;
    }
    previousPos = at;
  }

  void ActivateGlass() {
    Play(foamSFX);
    canMove = false;
    // Let go of, rather than left in the air where the hand held it.
    trayDragger->CancelDrag(true);
    trayDragger->Deactivate();
    LocalMove(barms, barmsLastRef->LocalPosition(), 1).OnComplete([this] {
      glassToucher->Activate();
      glassToucher->SetParent(trayDragger->Parent());
    });
  }

  void TouchProcess(const Ref<Object>& glass) {
    _served = true;
    glass->Get<Toucher>()->Deactivate();
    Play(glassSelectSFX);
    TapPulse(*this, glass, [this] { Complete(0.5f); });
  }
};

REGISTER_COMPONENT(Level100Stage5);

}  // namespace pondero
