/*
 * Declares the arena's home icon, the interface through which a score is played on it, and the
 * registry that leads to the icon now in use. A caller can take Current, which may be null, ask
 * CanPlayScore, and then await PlayScoreAsync. The registry keeps a plain pointer and owns
 * nothing, so the icon takes itself out when it is disabled.
 */
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_tweening.h"
#include "engine/ui/widget.h"
#include "game/arena/ui/arena_popup.h"
#include "game/arena/ui/countdown_view.h"
#include "game/arena/ui/screen_models.h"
#include "game/core/animation/attention_wiggle.h"
#include "game/libs/prelude.h"
#include "game/screens/home/home_side_entry.h"

namespace pondero {

// What plays a scored level's points on the home screen.
class IZibboArenaEntryScoreTarget {
 public:
  virtual ~IZibboArenaEntryScoreTarget() = default;
  virtual bool CanPlayScore() const = 0;
  virtual Task<> PlayScoreAsync(ZibboArenaScoreViewModel model, CancellationToken token) = 0;
};

// The last icon enabled; one that goes away empties it only while it still holds it.
namespace ZibboArenaEntryViewRegistry {
IZibboArenaEntryScoreTarget* Current();
void Register(IZibboArenaEntryScoreTarget* target);
void Unregister(IZibboArenaEntryScoreTarget* target);
void ClearStaticState();
}  // namespace ZibboArenaEntryViewRegistry

// The arena's icon on the home screen: locked to a level, counting down, joined with its waiting
// step rewards, or finished. After a scored level the points fly into it.
class ZibboArenaEntryView final : public UiActor,
                                  public IHomeEntryView,
                                  public IZibboArenaEntryScoreTarget {
 public:
  Ref<Button> button;
  Ref<Object> contentRoot;
  Ref<Image> labelImage;
  Color lockedColor{0.5412f, 0.5412f, 0.702f, 1}, openColor{0.9176f, 0.7137f, 1, 1},
      endedColor{0.6196f, 0.9333f, 0, 1};
  Ref<Object> countdownRoot, levelRoot, finishedRoot, dotRoot, stepCountRoot, lockIconRoot;
  Ref<Label> levelText;
  LocalizedString levelTemplate;
  Ref<Image> umbrellaImage;
  // rankingSprite is used while the step count is shown, plainSprite at other times.
  Picture plainSprite, rankingSprite;
  Ref<CanvasGroup> multiplierTag;
  // Subtracted from the shown position to get the hidden one, so a positive x hides the tag to the
  // left.
  Vec2 tagSlideOffset{100, 0};
  float tagSlideSeconds = 0.25f;
  Ref<Label> multiplierText, stepCountText;
  Ref<AttentionWiggle> attention;
  Ref<ZibboArenaCountdownView> countdown;
  Ref<Object> scorePopRoot;
  Ref<Label> scorePopText;
  // Counted in unscaled time, from the landing of the points.
  float scorePopSeconds = 1.2f;
  FIELDS(UiActor, button, contentRoot, labelImage, lockedColor, openColor, endedColor,
         countdownRoot, levelRoot, finishedRoot, dotRoot, stepCountRoot, lockIconRoot, levelText,
         levelTemplate, umbrellaImage, plainSprite, rankingSprite, multiplierTag, tagSlideOffset,
         tagSlideSeconds, multiplierText, stepCountText, attention, countdown, scorePopRoot,
         scorePopText, scorePopSeconds)

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void Refresh() override;

  bool CanPlayScore() const override;
  Task<> PlayScoreAsync(ZibboArenaScoreViewModel model, CancellationToken token) override;
  Color ColorOf(ZibboArenaEntryState state, ZibboArenaEntryLabel label) const;
  // What the last Refresh drew; a default model before the first.
  const ZibboArenaEntryViewModel& Model() const { return _viewModel; }

  // Needs no icon instance: the flight starts at the screen's centre and is given only the reward
  // kind, not a target.
  static Task<> FlyPointsAsync(int64_t points, CancellationToken token);

 private:
  Task<> OpenEntryAsync();
  bool IsPlayCurrent(int play, const CancellationToken& token) const;
  void SlideTagOut();
  void SlideTagBack();
  void ResetTag();
  void HideTagAtOnce();

  std::unique_ptr<ZibboArenaServiceSubscription> _subscription;
  ZibboArenaEntryViewModel _viewModel;
  // Keeps CanPlayScore false until a first Refresh has filled the model.
  bool _hasModel = false;
  // Number of the latest play; an older one compares its own with it to learn that it was
  // overtaken.
  int _scorePlayId = 0;
  Ref<Rect> _tagRect;
  Vec2 _tagShownPosition;
  Tween _tagSequence;
  bool _isWiggleRequested = false;
  // Cancelled in OnDisable and made anew in OnEnable, so a disabled icon hears none of them.
  Subscription _replaced, _claimed, _ticked, _remoteConfig;
};

}  // namespace pondero
