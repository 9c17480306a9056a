#include "game/desktop/view/pc_level_view.h"

#include "engine/async/wait.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "game/desktop/device/pc_motion_simulator.h"
#include "game/desktop/easing.h"
#include "game/desktop/pc_controls_ui.h"
#include "game/level/tools/tricky_place_setter.h"

namespace pondero {
namespace {

constexpr float TurnSeconds = 0.5f;
constexpr float SettleSeconds = 0.15f;
constexpr float SideScale = 0.9f;
constexpr float PlayAreaCentre = -75;  // canvas units above the middle of the screen

constexpr float ShakeSeconds = 0.5f;
constexpr float ShakeAt = 0.12f;
constexpr float ShakeSwings = 9;     // a second
constexpr float ShakeDistance = 38;  // canvas units

constexpr std::string_view Tick = "SuccessIcon";
constexpr std::string_view Cross = "WrongIcon";
constexpr float LookEvery = 0.2f;

bool IsSameAngle(float a, float b) { return Approximately(DeltaAngle(a, b), 0); }

float WorldPerUnit(float cameraSize) { return 2 * cameraSize / Screen::kHeight; }

}  // namespace

float PcLevelView::Turn(DeviceOrientation to, Action apply) {
  if (!TakeCamera()) {
    apply();
    return 0;
  }
  _pending = std::move(apply);
  _turning = StartRoutine(TurnTo(PcControlsUi::AngleOf(to), TurnSeconds));
  return TurnSeconds;
}

float PcLevelView::Shake(Action apply) {
  if (!TakeCamera()) {
    apply();
    return 0;
  }
  _pending = std::move(apply);
  _shakeTime = 0;
  return ShakeSeconds;
}

void PcLevelView::ShowTilt(float tilt) {
  if (!TakeCamera()) return;
  GoLive();
  Aim(-tilt);
}

void PcLevelView::SettleTilt(float tilt) {
  if (IsBusy() || !_live) return;
  if (IsActiveAndEnabled() && !IsSameAngle(_angle, -tilt)) {
    _turning = StartRoutine(TurnTo(-tilt, SettleSeconds));
    return;
  }
  Aim(-tilt);
  if (IsSameAngle(_angle, 0)) GoUpright();
}

bool PcLevelView::TakeCamera() {
  if (IsBusy() || !IsActiveAndEnabled()) return false;
  if (!_camera) _camera = Camera::Main();
  return true;
}

void PcLevelView::ApplyPending() {
  if (const Action action = std::exchange(_pending, {})) action();
}

Routine PcLevelView::TurnTo(float to, float seconds) {
  GoLive();
  const float from = _angle, turn = DeltaAngle(from, to);
  for (float t = 0; t < seconds; t += Time::UnscaledDelta()) {
    Aim(from + easing::Smoothstep(t / seconds) * turn);
    co_await NextFrame();
  }
  Aim(to);
  ApplyPending();
  if (IsSameAngle(to, 0)) GoUpright();
}

void PcLevelView::GoLive() {
  if (std::exchange(_live, true)) return;
  _home = {_camera->Position(), _camera->Angle(), _camera->size};
  FindWords();
  Aim(0);
}

void PcLevelView::FindWords() {
  _words.clear();
  const Ref<TrickyPlaceSetter> setter = TrickyPlaceSetter::Current();
  if (!setter) return;
  for (const TrickyPlaceSetter::TrickyConfigs& config : setter->trickyConfigs) {
    for (const Ref<Object>& word :
         {Ref<Object>(config.worldText), Ref<Object>(config.worldSprite)}) {
      if (!word || std::ranges::count(_words, word, &Word::object) > 0) continue;
      const Vec3 at = word->Position();
      _words.push_back({word, at, at, word->Scale(), word->Angle()});
      _unseen.KeepDrawing(word);
    }
  }
}

// A word keeps its place, size and angle on the screen. Once it has been carried off it stays
// where it was left, and only reads the right way up again.
void PcLevelView::PlaceWords(float angle, float zoom) {
  std::erase_if(_words, [](const Word& word) { return !word.object; });
  for (Word& word : _words) {
    word.isCarried = word.isCarried || Distance(word.object->Position(), word.placed) > 1e-4f;
    if (!word.isCarried) {
      const Vec2 fromHome = word.home.XY() - _home.position.XY();
      word.placed = Vec3(_aimedAt.XY() + fromHome.Rotated(-angle) / zoom).WithZ(word.home.z);
      word.object->SetPosition(word.placed);
    }
    word.object->SetAngle(word.angle - angle);
    word.object->SetScale(word.scale / zoom);
  }
}

// The middle of the play area stays where it is on the screen, and the level turns around it.
void PcLevelView::Aim(float angle) {
  _angle = angle;
  if (!_camera) return;
  const float zoom = Lerp(1.f, SideScale, std::abs(SinDegrees(angle)));
  const Vec2 pivot = Vec2(0, WorldPerUnit(_home.size) * PlayAreaCentre).Rotated(_home.angle);
  _aimedAt = _placedAt = _home.position + (pivot - pivot.Rotated(-angle) / zoom);
  _camera->size = _home.size / zoom;
  _camera->SetPosition(_aimedAt);
  _camera->SetAngle(_home.angle - angle);
  for (const Icon& icon : _icons) {
    if (icon.object) icon.object->SetAngle(icon.angle - angle);
  }
  PlaceWords(angle, zoom);
}

// A level that moves the camera knows nothing of the turn, so its move is added to the aim.
void PcLevelView::KeepAim() {
  if ((_camera->Position() - _placedAt).Length() < 1e-5f) return;
  _placedAt = _aimedAt + (_camera->Position() - _home.position);
  _camera->SetPosition(_placedAt);
}

void PcLevelView::GoUpright() {
  _unseen.DrawAll();
  if (!std::exchange(_live, false)) return;
  _angle = 0;
  if (_camera) {
    _camera->size = _home.size;
    _camera->SetPosition(_home.position);
    _camera->SetAngle(_home.angle);
  }
  for (const Icon& icon : _icons) {
    if (icon.object) icon.object->SetAngle(icon.angle);
  }
  PlaceWords(0, 1);
  for (const Word& word : _words) {
    if (!word.isCarried) word.object->SetPosition(word.home);
  }
  _words.clear();
}

// The camera is out of place only while the frame is drawn, so no level code ever sees it there.
void PcLevelView::DrawShake(float shakeTime) {
  const float phase = shakeTime * ShakeSwings * 2 * kPi;
  const float reach = ShakeDistance * WorldPerUnit(_live ? _home.size : _camera->size) *
                      (1 - shakeTime / ShakeSeconds);
  const Vec2 swing = Vec2(std::sin(phase), 0.35f * std::cos(1.3f * phase)) * reach;
  _unshakenPosition = _camera->LocalPosition();
  _camera->Translate(-swing.Rotated(_camera->Angle()));
}

void PcLevelView::UndrawShake() {
  const std::optional<Vec3> position = std::exchange(_unshakenPosition, {});
  if (position && _camera) _camera->SetLocalPosition(*position);
}

void PcLevelView::LateUpdate() {
  // While a mark is up, every frame, so that the controls come back as soon as it has gone.
  if (_live || !_icons.empty() || easing::Now() >= _lookAt) WatchIcons();
  if (!_camera) return;
  if (_live) {
    KeepAim();
    const Vec2 homeView = Vec2(_camera->Aspect(), 1) * 2 * _home.size;
    _unseen.LeaveOutUnseen(Root(), Affine::Pose(_home.position, {0, 0, _home.angle}, Vec3::All(1)),
                           homeView);
  }
  if (_shakeTime) DrawShake(*_shakeTime);
}

void PcLevelView::OnEndOfFrame() {
  if (!_shakeTime) return;
  UndrawShake();
  UpdateUi();  // The canvases went along with the camera, and the next click must find them.
  const float elapsed = *_shakeTime += Time::UnscaledDelta();
  if (elapsed >= ShakeSeconds) _shakeTime.reset();
  if (elapsed >= ShakeAt) ApplyPending();
}

void PcLevelView::OnDisable() {
  _turning.Stop();
  ApplyPending();
  _shakeTime.reset();
  UndrawShake();
  if (!_live) return;
  Aim(-PcMotionSimulator::Tilt());
  if (!PcMotionSimulator::IsTurned()) GoUpright();
}

void PcLevelView::WatchIcons() {
  _lookAt = easing::Now() + LookEvery;
  if (!std::exchange(_iconsLookedFor, true)) {
    _tick = Root()->Find(Tick);
    _cross = Root()->Find(Cross);
  }
  std::erase_if(_icons, [](const Icon& icon) {
    if (icon.object && icon.object->IsActiveInHierarchy()) return false;
    if (icon.object) icon.object->SetAngle(icon.angle);
    return true;
  });
  const bool isNewWin = Watch(_tick, Tick);
  Watch(_cross, Cross);
  _hasEnded = !_icons.empty();
  if (isNewWin && _live) WinShown();
}

// Whether the icon has just appeared.
bool PcLevelView::Watch(const Ref<Object>& icon, std::string_view name) {
  const Ref<Object> shown = icon ? icon : FindObject(name);
  if (!shown || !shown->IsActiveInHierarchy()) return false;
  if (std::ranges::count(_icons, shown, &Icon::object) > 0) return false;
  _icons.push_back({shown, shown->Angle()});
  if (_live) Aim(_angle);
  return true;
}

}  // namespace pondero
