#pragma once

#include <optional>

#include "engine/async/task_source.h"
#include "engine/tween/ease.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_tweening.h"
#include "game/arena/ui/reward_display.h"
#include "game/libs/prelude.h"

namespace pondero {

// Where the chest stands while it slides from the page's middle down to its place.
namespace ZibboArenaChestSlide {
Vec2 StartOffset(Vec2 pageMiddle, Vec2 place, Vec2 restScale, Vec2 closedMiddle);
Vec2 OffsetAt(Vec2 startOffset, float seconds, float slideSeconds, Ease ease);
Vec2 MouthAt(Vec2 mouthAtPlace, Vec2 startOffset, float seconds, float slideSeconds, Ease ease);
}  // namespace ZibboArenaChestSlide

// A skin of the chest: its name and the tint of its wood and metal.
struct ZibboArenaChestSkin {
  std::string Name;
  Color Wood, Band;
};

// The chest of a rank reward: two poses (lid shut, lid open) of one drawing, tinted by its skin.
// Its "Opening" clip is held on its first frame while the chest is prepared, and let run when it
// opens: the chest squashes and shakes, and the lid flies open at the moment code decides.
class ZibboArenaChestView final : public UiActor {
 public:
  static constexpr auto OPENING_ANIMATION = "Opening";
  static constexpr auto FIRST_SKIN = "Red_Chest";
  static constexpr auto SECOND_SKIN = "Blue_Chest";
  static constexpr auto THIRD_SKIN = "Chest";

  Ref<Rect> body;  // what the clip moves
  List<Ref<Image>> woodParts, bandParts;
  Ref<Object> closedPose, openPose;
  Ref<Rect> beam;  // light beams from the mouth
  Ref<Rect> mouth;
  Ref<Image> flash;
  Ref<Rect> page;
  float growSeconds = 0.4f, lidSeconds = 1.4f, flashSeconds = 0.35f, flashStartScale = 0.2f,
        flashEndScale = 1.3f, beamBoost = 3.222f, beamBoostSeconds = 0.3f, slideSeconds = 0.6f;
  Ease slideEase = Ease::InOutSine;
  FIELDS(UiActor, body, woodParts, bandParts, closedPose, openPose, beam, mouth, flash, page,
         growSeconds, lidSeconds, flashSeconds, flashStartScale, flashEndScale, beamBoost,
         beamBoostSeconds, slideSeconds, slideEase)

  static const ZibboArenaChestSkin& SkinOf(ZibboArenaChestTier tier);

  void Prepare(ZibboArenaChestTier tier);
  // Ends when the lid opens; the flash and the slide go on after it.
  Task<> PlayOpenAsync(ZibboArenaChestTier tier, CancellationToken token);
  Vec3 MouthAt(float seconds);
  Vec3 RestScale();
  Ref<Rect> GetRect() const { return Rect::Of(GetObject()); }
  Ref<Rect> Mouth() const { return mouth; }
  void Stop();
  void Hide();
  bool IsLidOpen() const { return openPose->IsActiveSelf(); }
  // The clip: 0 on its first frame, running at 1.
  float ClipTimeScale() const { return _clipTimeScale; }

  void OnDisable() override;
  void OnDestroy() override { Stop(); }
  void Update() override;

 private:
  void HoldClosed(ZibboArenaChestTier tier);
  void ShowInMiddle();
  void ShowSlide();
  Vec2 StartOffset();
  void OpenLid();
  void LidEffectsOff();
  void SetFlash(float p);

  Tween _sequence, _slide;
  std::optional<TaskSource<bool>> _play;
  std::optional<Vec3> _restScale;
  Vec2 _closedMiddle, _offset;
  std::optional<float> _slideAt;
  float _clipTimeScale = 0, _clipTime = 0, _beamSpeed = 1;
};

}  // namespace pondero
