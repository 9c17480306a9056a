/*
 * Declares the popup that presents one gift at a time, with a cell for each kind of reward and a
 * claim button. Prepare sets _reward and _claim together, and a press on the button uses them up
 * or shares them with the running claim.
 */
#pragma once

#include <map>

#include "engine/ui/button.h"
#include "game/core/ui/popup_base.h"
#include "game/economy/rewards/event_reward.h"
#include "game/retention/welcome_back/welcome_back_claim.h"
#include "game/retention/welcome_back/welcome_back_reward_cell.h"

namespace pondero {

class HomeLayout;

// Shows what a returning player is given. Only its claim button leaves it.
class WelcomeBackPopup final : public PopupBase {
 public:
  Ref<Button> claimButton;
  // A cell may be missing from the layout; its amount is then not displayed and no flight starts
  // from it.
  OptionalRef<WelcomeBackRewardCell> bulbCell, hintCell, superHintCell, skipCell, eternalLifeCell,
      adFreeCell;
  FIELDS(PopupBase, claimButton, bulbCell, hintCell, superHintCell, skipCell, eternalLifeCell,
         adFreeCell)

  // True once it is showing.
  static Task<bool> ShowAsync(PendingEventReward reward, CancellationToken token);

  void OnCreate() override;
  // Deliberately does nothing, so a back press leaves the gift on screen.
  void OnBackButtonSignalReceived() override {}
  Ref<Button> ClaimButton() const { return claimButton; }

  static WelcomeBackAmountFormat FormatOf(std::string_view kind);
  static int ReachedLevel();
  static Task<> DelayUnscaledAsync(double seconds);

 private:
  void Prepare(PendingEventReward reward, Ref<HomeLayout> home);
  void OnClaimClicked();
  Task<> ClaimAsync(std::shared_ptr<WelcomeBackClaim> claim, PendingEventReward reward);
  std::map<std::string, RewardFlightSource> ReadFlightSources() const;
  Task<> CloseIfStillVisibleAsync();
  Ref<WelcomeBackRewardCell> CellFor(std::string_view kind) const;
  static void SendShown();

  // Present from Prepare until the press on the claim button; empty means there is nothing to
  // claim.
  std::optional<PendingEventReward> _reward;
  std::shared_ptr<WelcomeBackClaim> _claim;
};

}  // namespace pondero
