#pragma once

#include "engine/async/cancellation.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_tweening.h"
#include "engine/ui/widget.h"
#include "game/libs/prelude.h"

namespace pondero {

// One avatar of the profile's catalogue in its coloured frame.
class ZibboQuestAvatarDisplay final : public Component {
 public:
  Ref<Image> avatarImage;
  OptionalRef<Image> frameImage;
  FIELDS(Component, avatarImage, frameImage)

  void ApplyAvatarIndex(int avatarIndex);
  static int AvatarCount();
};

// An eliminated avatar's fall into the lava: a splash, the avatar gone half-way through it, and
// bubbles from four fifths of it on. Reset puts the avatar back.
class ZibboQuestBoardParticipantFailVfx final : public UiActor {
 public:
  static constexpr float LAVA_START_SINK_PROGRESS = 0.0f;
  static constexpr float AVATAR_HIDE_LAVA_PROGRESS = 0.5f;
  static constexpr float BUBBLE_START_LAVA_PROGRESS = 0.8f;

  Ref<Object> avatarContent;
  Ref<Image> lavaGraphic;
  Ref<Object> bubbleRoot;
  float lavaSeconds = 0.6f, bubbleSeconds = 0.7f;
  FIELDS(UiActor, avatarContent, lavaGraphic, bubbleRoot, lavaSeconds, bubbleSeconds)

  Task<> PlayAfterVoidSinkAsync(CancellationToken token);
  void ResetPresentation();
  void OnDisable() override { Cancel(); }

 private:
  Task<> PlayAsync(CancellationToken token);
  void Cancel();

  std::optional<CancellationSource> _playback;
  Tween _lava, _bubbles;
};

class ZibboQuestBoardParticipantView final : public Component {
 public:
  Ref<Rect> RectTransform() const;
  Ref<ZibboQuestBoardParticipantFailVfx> FailVfx() const;
  void ApplyAvatarIndex(int avatarIndex);
  void ResetPresentation() { FailVfx()->ResetPresentation(); }
};

// The board's twenty avatars, made once: no avatar is created while the board plays.
class ZibboQuestBoardParticipantPool final : public Component {
 public:
  static constexpr int RequiredViewCount = 20;

  List<Ref<ZibboQuestBoardParticipantView>> participantViews;
  FIELDS(Component, participantViews)

  int Count() const { return participantViews.Count(); }
  Ref<Rect> RectTransform() const;
  void EnsureCapacity(int required) const;
  Ref<ZibboQuestBoardParticipantView> GetView(int index) const;
  void HideAll();
  void ResetAllPresentations();
};

// One drawn step of the tower, with where its climbers stand and where its fallers sink.
class ZibboQuestStepView final : public Component {
 public:
  Ref<Object> participantAnchor, failSinkAnchor;
  FIELDS(Component, participantAnchor, failSinkAnchor)

  void Initialize(int stepIndex, bool completed, bool current, bool destroyed, bool visible);
  void ResetVisualState();
  void CaptureInitialVisualState();
  Ref<Rect> RectTransform() const;
  Ref<CanvasGroup> CanvasGroup() const;
  int StepIndex = 0;
  bool IsCompleted = false, IsCurrent = false, IsDestroyed = false, IsVisible = false;

  void OnCreate() override { CaptureInitialVisualState(); }

 private:
  Vec2 _initialAnchoredPosition;
  Vec3 _initialLocalAngles;
  bool _hasInitialVisualState = false;
};

}  // namespace pondero
