/*
 * Runs the two popups a player passes before the board, each of which answers its caller with a
 * bool. InitializeAndShowAsync takes a fresh answer task from BeginShow, fills the texts, shows
 * the popup, plays its reveal, unlocks the continue button and then waits for the answer.
 * CompleteAsync, reached from that button or from back, stops the reveal, hides the popup and
 * gives the answer. The two paths can overlap, so each show checks for a completion before it
 * unlocks anything.
 */
#include <random>

#include "engine/base/random.h"
#include "engine/scene/application.h"
#include "game/quest/ui/popups.h"
#include "game/quest/ui/reveal_planner.h"

namespace pondero {

REGISTER_COMPONENT(ZibboQuestFindingPlayersPopup);
REGISTER_COMPONENT(ZibboQuestInfoPopup);

// Each show gets its own completion, so a popup object that has already answered once can be shown
// again. Call it before the popup becomes visible, as a press needs a completion to answer.
Task<bool> ZibboQuestCompletingPopup::BeginShow() {
  _completion.emplace(Resume::Deferred);
  _isCompleting = false;
  return _completion->GetTask();
}

Task<> ZibboQuestCompletingPopup::CompleteAsync(bool shouldContinue) {
  if (IsCompletingOrDone()) co_return;
  // Raised before the hide is awaited, so that a second press during the hide is turned away by
  // the check above.
  _isCompleting = true;
  StopForCompletion();
  // Hidden before the answer is given, so that what follows finds the screen free.
  co_await SetActivationStateAsync(false);
  _completion->TrySetResult(shouldContinue);
  // Lowered only after the answer is set, which leaves no moment in between when a press would
  // look like a first one.
  _isCompleting = false;
}

void ZibboQuestCompletingPopup::OnBackButtonSignalReceived() {
  // Back gives the same answer as the continue button.
  if (AcceptsBack()) CompleteAsync(true);
}

void ZibboQuestFindingPlayersPopup::OnCreate() {
  ZibboQuestCompletingPopup::OnCreate();
  On(continueButton->onClick, [this] { CompleteAsync(true); });
}

void ZibboQuestFindingPlayersPopup::StopForCompletion() {
  // Otherwise the sequence would go on changing the counter and the avatars while the popup hides.
  _avatarRevealSequence.Kill();
  continueButton->interactable = false;
}

void ZibboQuestFindingPlayersPopup::PrepareAvatars() {
  // The displays are looked up on the first show only. Their designed scales must be read then
  // too, because the loop at the end sets them to 0 and a later reading would find that. Both
  // lists share one index.
  if (_avatarDisplays.empty()) {
    if (!avatarsRoot)
      throw InvalidOperationError(
          "ZibboQuestFindingPlayersPopup requires an avatarsRoot reference.");
    _avatarDisplays = avatarsRoot->GetAllInChildren<ZibboQuestAvatarDisplay>(Inactive::Include);
    if (_avatarDisplays.empty())
      throw InvalidOperationError(
          "ZibboQuestFindingPlayersPopup requires at least one PlayerProfileAvatarDisplay under "
          "avatarsRoot.");
    for (const auto& display : _avatarDisplays)
      _avatarVisibleScales.push_back(display->GetObject()->Scale());
  }
  // A sequence left from an earlier show could switch avatars back on after they are reset below.
  _avatarRevealSequence.Kill();
  const int avatarCount = ZibboQuestAvatarDisplay::AvatarCount();
  if (avatarCount < 1)
    throw InvalidOperationError(
        "ZibboQuestFindingPlayersPopup requires every avatar display to reference a catalog with "
        "at least one entry.");
  // Any faces will do while the players are being found.
  for (const auto& display : _avatarDisplays) {
    display->ApplyAvatarIndex(Random::Range(0, avatarCount));
    display->GetObject()->SetActive(false);
    display->GetObject()->SetScale(0);
  }
}

Task<bool> ZibboQuestFindingPlayersPopup::InitializeAndShowAsync(ZibboQuestSnapshotPtr snapshot) {
  if (!snapshot) throw ArgumentError("snapshot");
  // Taken before the reveal, since the player may answer while it is still playing.
  const Task<bool> answer = BeginShow();
  continueButton->interactable = false;
  rewardCountText->SetText(ZibboQuestTextLocalizer::Number(snapshot->PoolBulbs));
  playerCountText->SetText("");
  continueText->GetObject()->SetActive(false);
  // The avatars are hidden before the popup is visible, or they would all be seen at full size
  // first.
  PrepareAvatars();
  co_await SetActivationStateAsync(true);
  co_await PlayRevealAsync(snapshot->TotalParticipants);
  // If the popup was completed during the reveal, unlocking the button here would undo
  // StopForCompletion. The wait below then ends at once or with the hide.
  if (!IsCompletingOrDone()) {
    continueButton->interactable = true;
    continueText->GetObject()->SetActive(true);
  }
  co_return co_await answer;
}

Task<> ZibboQuestFindingPlayersPopup::PlayRevealAsync(int participants) {
  playerCountText->SetText(fmt::format("0/{}", participants));
  // With no time or no players there is nothing to play: all avatars appear at their stored scales
  // and the last line writes the final count.
  if (revealTotalDurationSeconds <= 0 || participants < 1) {
    for (int i = 0; i < _avatarDisplays.Count(); ++i) {
      _avatarDisplays[i]->GetObject()->SetActive(true);
      _avatarDisplays[i]->GetObject()->SetScale(_avatarVisibleScales[i]);
    }
  } else {
    EngineZibboQuestUniformRandom random;
    const ZibboQuestFindingPlayersRevealPlan plan = ZibboQuestFindingPlayersRevealPlanner::Create(
        participants, _avatarDisplays.Count(), revealTotalDurationSeconds, finalHoldSeconds,
        random);
    // A pop lasts no longer than the active time: 0.5 seconds is cut to 0.3 if only 0.3 are
    // active. The last step starts when the active time ends, so its pop runs on into the hold.
    const float pop =
        std::clamp(avatarRevealDurationSeconds, 0.0f, std::max(0.0f, plan.ActiveDurationSeconds));
    TweenSequence reveal = Sequence();
    for (const ZibboQuestFindingPlayersRevealStep& step : plan.Steps) {
      // Built now and captured by value, because the callback runs long after this loop turn is
      // over.
      const std::string counter = fmt::format("{}/{}", step.VisibleCount, participants);
      reveal = reveal.CallAt(step.StartTimeSeconds,
                             [this, counter] { playerCountText->SetText(counter); });
      // Steps with -1 only move the counter. The upper check matters too, as the planner gives out
      // slot 0 even when told there are no slots.
      if (step.AvatarSlotIndex < 0 || step.AvatarSlotIndex >= _avatarDisplays.Count()) continue;
      const Ref<Object> avatar = _avatarDisplays[step.AvatarSlotIndex]->GetObject();
      reveal = reveal.CallAt(step.StartTimeSeconds, [avatar] {
        avatar->SetActive(true);
        avatar->SetScale(0);
      });
      reveal = reveal.Insert(step.StartTimeSeconds,
                             ScaleTo(avatar, _avatarVisibleScales[step.AvatarSlotIndex], pop)
                                 .SetEase(Ease::OutBack)
                                 .SetUnscaled());
    }
    // The empty call does nothing but lengthen the sequence, so that the wait below covers the
    // hold.
    if (plan.FinalHoldSeconds > 0)
      reveal = reveal.Insert(plan.ActiveDurationSeconds, DelayedCall(plan.FinalHoldSeconds, [] {}));
    // Kept in the field so that StopForCompletion can kill it while this method waits.
    _avatarRevealSequence = reveal.SetUnscaled();
    co_await _avatarRevealSequence.Finished();
    _avatarRevealSequence = {};
  }
  playerCountText->SetText(fmt::format("{}/{}", participants, participants));
}

void ZibboQuestInfoPopup::OnCreate() {
  ZibboQuestCompletingPopup::OnCreate();
  On(continueButton->onClick, [this] { CompleteAsync(true); });
}

// Built on first need and then reused. StopForCompletion comes through here as well, so it works
// even if no show has prepared the reveal.
InfoPageReveal& ZibboQuestInfoPopup::Reveal() {
  if (!_reveal)
    _reveal = std::make_unique<InfoPageReveal>(
        "ZibboQuestInfoPopup", revealSteps, imageRevealDurationSeconds, textRevealDurationSeconds,
        arrowRevealDurationSeconds, revealOverlapRatio, revealStartScale);
  return *_reveal;
}

void ZibboQuestInfoPopup::SetButtons(bool on) {
  continueButton->interactable = on;
  continueText->GetObject()->SetActive(on);
}

void ZibboQuestInfoPopup::StopForCompletion() {
  _canComplete = false;
  Reveal().Stop();
  SetButtons(false);
}

Task<bool> ZibboQuestInfoPopup::InitializeAndShowAsync(ZibboQuestSnapshotPtr snapshot) {
  if (!snapshot) throw ArgumentError("snapshot");
  const Task<bool> answer = BeginShow();
  rewardCountText->SetText(ZibboQuestTextLocalizer::Number(snapshot->PoolBulbs));
  ZibboQuestTextLocalizer::ApplyRequired(
      playersDescriptionText, playersDescriptionLocalizedText,
      {ZibboQuestTextLocalizer::Number(snapshot->TotalParticipants)});
  ZibboQuestTextLocalizer::ApplyRequired(levelsDescriptionText, levelsDescriptionLocalizedText,
                                         {std::to_string(snapshot->TotalSteps)});
  ZibboQuestTextLocalizer::ApplyRequired(rewardDescriptionText, rewardDescriptionLocalizedText,
                                         {ZibboQuestTextLocalizer::Number(snapshot->PoolBulbs)});
  // Prepared and locked before the popup is visible, so the player doesn't see the finished page
  // ahead of its reveal.
  Reveal().Prepare();
  _canComplete = false;
  SetButtons(false);
  co_await SetActivationStateAsync(true);
  co_await Reveal().PlayAsync();
  // A completion during the play has already locked the buttons, and they must stay locked while
  // the popup hides.
  if (!IsCompletingOrDone()) {
    _canComplete = true;
    SetButtons(true);
  }
  co_return co_await answer;
}

}  // namespace pondero
