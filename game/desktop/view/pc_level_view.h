#pragma once

#include <functional>
#include <optional>

#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "game/desktop/device/device_rotation.h"
#include "game/desktop/view/unseen_things.h"
#include "game/libs/prelude.h"

namespace pondero {

// A monitor cannot be turned or shaken, so this turns and shakes the camera. It keeps the level's
// success and mistake icons upright meanwhile, and knows by them when a stage has ended. The words
// that a stage lifts out of its question stay in the question, which does not turn, until the
// player carries them off.
class PcLevelView final : public Component {
 public:
  using Action = std::function<void()>;

  static Ref<PcLevelView> Create(const Ref<Object>& host) { return host->Add<PcLevelView>(); }

  // The success icon appeared while the view was turned.
  Event<> WinShown;

  // `apply` moves the simulated phone, once the picture has got there. These return the seconds
  // that they take: 0 if the view is busy, and has applied it at once.
  float Turn(DeviceOrientation to, Action apply);
  float Shake(Action apply);

  void ShowTilt(float tilt);
  void SettleTilt(float tilt);

  bool IsBusy() const { return _turning.IsRunning() || _shakeTime.has_value(); }
  bool IsTurned() const { return _live; }
  bool HasEnded() const { return _hasEnded; }

  void LateUpdate() override;
  void OnEndOfFrame() override;
  void OnDisable() override;
  void OnDestroy() override { GoUpright(); }

 private:
  struct CameraPose {
    Vec3 position;
    float angle = 0, size = 0;
  };
  // An icon on the screen, and the angle it appeared at.
  struct Icon {
    Ref<Object> object;
    float angle = 0;
  };
  // A word of the question, where it lies in the upright view and where it was last put.
  struct Word {
    Ref<Object> object;
    Vec3 home, placed, scale;
    float angle = 0;
    bool isCarried = false;
  };

  bool TakeCamera();
  void ApplyPending();

  Routine TurnTo(float to, float seconds);
  void GoLive();
  void Aim(float angle);
  void KeepAim();
  void GoUpright();
  void FindWords();
  void PlaceWords(float angle, float zoom);

  void DrawShake(float shakeTime);
  void UndrawShake();

  void WatchIcons();
  bool Watch(const Ref<Object>& icon, std::string_view name);

  Ref<Camera> _camera;
  CameraPose _home;
  Vec3 _aimedAt, _placedAt;
  float _angle = 0;
  bool _live = false;
  UnseenThings _unseen;

  RoutineHandle _turning;
  Action _pending;
  std::optional<float> _shakeTime;
  std::optional<Vec3> _unshakenPosition;

  List<Icon> _icons;
  List<Word> _words;
  Ref<Object> _tick, _cross;
  bool _iconsLookedFor = false, _hasEnded = false;
  double _lookAt = 0;
};

}  // namespace pondero
