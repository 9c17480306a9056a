/*
 * Exercises the gate that lets a player go on only with a complete profile, together with the
 * popups it opens. Gate() puts a service into PlayerProfileRuntime and asks the flow coordinator,
 * after which a test types, saves or closes through the editor and checks the callbacks and the
 * offline notice. SlowService keeps a save open until its answer is set, so tests can act while
 * the save is under way.
 */
#include "engine/async/task_source.h"
#include "engine/base/strings.h"
#include "game/screens/offline/no_internet_connection_popup.h"
#include "game/social/profile/in_memory_player_profile_service.h"
#include "game/social/profile/player_profile_popup.h"
#include "tests/game/social/social_test.h"

namespace pondero {
namespace {

using State = PlayerProfileGateState;

// A service whose saves wait until the test lets them end.
struct SlowService : IPlayerProfileService {
  Task<PlayerProfileOperationResult> GetProfileAsync(CancellationToken) override {
    // An empty profile is not complete, so the gate opens the editor.
    co_return PlayerProfileOperationResult::Success(PlayerProfileSnapshot::Empty(),
                                                    PlayerProfileOperationSource::Memory);
  }
  Task<PlayerProfileOperationResult> UpdateProfileAsync(std::string name, int index,
                                                        CancellationToken) override {
    // Counted before the wait, so a save that never ends is counted too.
    ++saves;
    co_await answer.GetTask();
    // Read after the wait, so a test can choose the outcome at any time before it sets the answer.
    if (fails) co_return PlayerProfileOperationResult::Failure("offline");
    co_return PlayerProfileOperationResult::Success(PlayerProfileSnapshot(name, index),
                                                    PlayerProfileOperationSource::Backend);
  }
  void ClearCache() override {}

  TaskSource<> answer;
  bool fails = false;
  int saves = 0;
};

class ProfileGateTest : public SocialTest {
 protected:
  ProfileGateTest() {
    // Both popups are registered because the gate may open either the editor or the notice.
    Start(
        {{typeid(PlayerProfilePopup), UIControllerId::PlayerProfilePopup, "content/social/profile"},
         ScreenEntry::Of<NoInternetConnectionPopup>(UIControllerId::NoInternetConnectionPopup,
                                                    "no_internet")});
  }

  PlayerProfileGateResult Gate(std::shared_ptr<IPlayerProfileService> service,
                               ProfileSavedCallback onSaved = {}, bool closeAfterSave = true,
                               ProfileClosedCallback onClosed = {}) {
    // The service must be in place before the coordinator is asked for a profile.
    PlayerProfileRuntime::OverrideForTesting(std::move(service));
    // Ends once the gate has decided, not when the editor closes, so the caller can go on to work
    // with the open popup.
    return Await(PlayerProfileRuntime::FlowCoordinator()->RequireCompletedProfileAsync(
        std::move(onSaved), closeAfterSave, std::move(onClosed)));
  }

  Ref<PlayerProfilePopup> Popup() { return Await(UIManager::GetUIAsync<PlayerProfilePopup>()); }
  bool NoticeShown() { return static_cast<bool>(NoInternetConnectionPopup::ShownInstance()); }

  void Type(const std::string& text) {
    // The tap gives the field focus, so that it receives the text. Text is added to what the field
    // already holds.
    Tap(At(Popup()->inputField->GetObject()));
    Send(input::Text{text});
  }
};

TEST_F(ProfileGateTest, LetsACompleteProfileByAndOpensTheEditorOtherwise) {
  PlayerProfileGateResult result =
      Gate(std::make_shared<InMemoryPlayerProfileService>(PlayerProfileSnapshot("Deniz", 2)));
  EXPECT_TRUE(result.CanContinue());
  EXPECT_FALSE(Popup()->IsVisible());

  // Two letters are too few for a complete name, so the editor opens.
  result = Gate(std::make_shared<InMemoryPlayerProfileService>(PlayerProfileSnapshot("ab", 40)));
  EXPECT_EQ(result.State(), State::EditorShown);
  EXPECT_TRUE(Popup()->IsVisible());
  // Fourteen avatars: index 40 shows the last.
  EXPECT_EQ(Popup()->SelectedAvatarIndex(), 13);

  // With false the service has no profile to offer, and the gate shows the notice and blocks
  // instead of treating the player as new.
  result = Gate(std::make_shared<InMemoryPlayerProfileService>(std::nullopt, false));
  EXPECT_EQ(result.State(), State::BlockedByUnavailableProfile);
  EXPECT_FALSE(result.Profile());
  EXPECT_TRUE(NoticeShown());
}

TEST_F(ProfileGateTest, TheNameFieldRefusesCharactersAndEnablesSaveOnlyForACompleteName) {
  Gate(std::make_shared<InMemoryPlayerProfileService>());
  const Ref<PlayerProfilePopup> popup = Popup();
  // The character is refused and a warning appears, which must be gone within two seconds.
  Type("#");
  EXPECT_EQ(popup->inputField->Text(), "");
  EXPECT_TRUE(popup->warningText->IsActiveInHierarchy());
  Advance(2);
  EXPECT_FALSE(popup->warningText->IsActiveInHierarchy());

  // Spaces do not count towards the three characters a name needs: a and b are two, and the c
  // typed next makes three.
  Type("  a b  ");
  EXPECT_FALSE(popup->saveButton->interactable);
  Type("c");
  EXPECT_TRUE(popup->saveButton->interactable);
  // Twenty-three more letters, but the field stops at sixteen code points, counting those it
  // already holds.
  Type("defghijklmnopqrstuvwxyz");
  EXPECT_EQ(CodePoints(popup->inputField->Text()).size(), 16u);
}

TEST_F(ProfileGateTest, AFailedSaveKeepsTheEditorAndASecondPressSaves) {
  const auto service = std::make_shared<SlowService>();
  List<std::string> saved;
  Gate(service, [&](PlayerProfileSnapshot profile) -> Task<> {
    saved.push_back(profile.DisplayName());
    co_return;
  });
  const Ref<PlayerProfilePopup> popup = Popup();
  Type("Leyla");
  service->fails = true;
  // Not awaited, because the save cannot end before the answer is set below.
  popup->SaveAsync();
  // Save is disabled while one is running, and it has to come back after a failure or the player
  // could not try again.
  EXPECT_FALSE(popup->saveButton->interactable);
  service->answer.TrySetResult();
  Advance(0.5);
  EXPECT_TRUE(NoticeShown());
  EXPECT_TRUE(popup->IsVisible());
  EXPECT_TRUE(popup->saveButton->interactable);

  // The old source is already completed, so the second save would not wait on it. A new one makes
  // it wait again.
  service->answer = {};
  service->fails = false;
  Await(NoInternetConnectionPopup::HideAsync());
  popup->SaveAsync();
  service->answer.TrySetResult();
  Advance(0.5);
  EXPECT_FALSE(popup->IsVisible());
  // One entry for two saves: the failed one did not run the callback.
  EXPECT_THAT(saved, testing::ElementsAre("Leyla"));
}

TEST_F(ProfileGateTest, ClosingDuringASlowSaveRunsOnlyTheCloseCallback) {
  const auto service = std::make_shared<SlowService>();
  int savedCalls = 0, closedCalls = 0;
  Gate(
      service,
      [&](PlayerProfileSnapshot) -> Task<> {
        ++savedCalls;
        co_return;
      },
      true,
      [&]() -> Task<> {
        ++closedCalls;
        co_return;
      });
  const Ref<PlayerProfilePopup> popup = Popup();
  Type("Omar");
  // Left under way on purpose, so that the editor is closed in the middle of the save.
  popup->SaveAsync();
  Await(popup->CloseWithoutSavingAsync());
  // Closing a second time must not run the close callback again.
  Await(popup->CloseWithoutSavingAsync());
  // The save now succeeds, but the editor has already been closed, so the saved callback must stay
  // silent.
  service->answer.TrySetResult();
  Advance(0.5);
  EXPECT_EQ(service->saves, 1);
  EXPECT_EQ(closedCalls, 1);
  EXPECT_EQ(savedCalls, 0);
}

TEST_F(ProfileGateTest, WithoutCloseAfterSaveTheEditorStaysUp) {
  const auto service = std::make_shared<InMemoryPlayerProfileService>();
  int savedCalls = 0;
  Gate(
      service,
      [&](PlayerProfileSnapshot) -> Task<> {
        ++savedCalls;
        co_return;
      },
      false);
  Type("Yusuf");
  // Can be awaited directly, since this service does not wait for the test.
  Await(Popup()->SaveAsync());
  EXPECT_EQ(savedCalls, 1);
  EXPECT_TRUE(Popup()->IsVisible());
  // The editor is still in use, so saving must be possible again.
  EXPECT_TRUE(Popup()->saveButton->interactable);
}

}  // namespace
}  // namespace pondero
