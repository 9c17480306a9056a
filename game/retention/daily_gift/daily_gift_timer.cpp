#include "game/retention/daily_gift/daily_gift_timer.h"

#include <cmath>

#include "engine/base/time.h"
#include "engine/scene/scene.h"

namespace pondero {

REGISTER_COMPONENT(DailyGiftTimer);

Ref<DailyGiftTimer> DailyGiftTimer::Create() {
  const Ref<Object> object = Object::Create("DailyGiftTimer", PersistentScene());
  const Ref<DailyGiftTimer> timer = object->Add<DailyGiftTimer>();
  timer->Stop();
  return timer;
}

void DailyGiftTimer::SetRemainingTime(TimeSpan time) {
  _remaining = std::max(time, TimeSpan::Zero());
  OnRemainingTimeChanged(_remaining);
}

bool DailyGiftTimer::IsRunning() const { return IsEnabled(); }

void DailyGiftTimer::Run(TimeSpan time) {
  if (time <= TimeSpan::Zero()) return Stop();
  _anchor = Time::Unscaled();
  SetRemainingTime(time);
  SetEnabled(true);
}

void DailyGiftTimer::Stop() { SetEnabled(false); }

void DailyGiftTimer::Update() {
  if (!_anchor) return;
  const double elapsed = Time::Unscaled() - *_anchor;
  if (_remaining.TotalSeconds() <= elapsed) {
    Stop();
    return SetRemainingTime(TimeSpan::Zero());
  }
  if (const double whole = std::floor(elapsed); whole >= 1) {
    *_anchor += whole;
    SetRemainingTime(_remaining - TimeSpan::FromSeconds(whole));
  }
}

}  // namespace pondero
