/*
 * Runs the cached, backend and in-memory profile services and checks which source each answer
 * names and what stays in Settings. The first three tests script a fake Backend: they set or reset
 * its answer between calls and see how the cached service falls back, stores and announces. The
 * next two run TarvoPlayerProfileService on the local backend, where StartBackend must come before
 * a read or save that is to succeed.
 */
#include "engine/storage/settings.h"
#include "game/social/profile/cached_player_profile_service.h"
#include "game/social/profile/in_memory_player_profile_service.h"
#include "game/social/profile/player_profile_cache_storage.h"
#include "game/social/profile/tarvo_player_profile_service.h"
#include "game/social/signin/social_login_service.h"
#include "tests/game/social/social_test.h"

namespace pondero {
namespace {

using Source = PlayerProfileOperationSource;
// Read straight from Settings, so the tests see the stored text itself and not what the service
// makes of it.
constexpr const char* kKey = PlayerPrefsPlayerProfileLocalCacheStorage::PlayerPrefsKey;

// A backend that cannot be reached, or that answers with a given profile.
struct Backend : IPlayerProfileService {
  Task<PlayerProfileOperationResult> GetProfileAsync(CancellationToken) override {
    ++reads;
    if (!answer) co_return PlayerProfileOperationResult::Failure("offline");
    co_return PlayerProfileOperationResult::Success(answer, Source::Backend);
  }
  Task<PlayerProfileOperationResult> UpdateProfileAsync(std::string name, int index,
                                                        CancellationToken) override {
    if (!answer) co_return PlayerProfileOperationResult::Failure("offline");
    answer = PlayerProfileSnapshot(name, index);
    co_return PlayerProfileOperationResult::Success(answer, Source::Backend);
  }
  void ClearCache() override {}

  // Empty means offline: reads and updates both fail. A set profile is returned as it is, even an
  // incomplete one, and an update replaces it with the name and index unchecked.
  std::optional<PlayerProfileSnapshot> answer;
  int reads = 0;
};

class ProfileServiceTest : public SocialTest {
 protected:
  // Declared before the service because members are built in that order and cached takes this
  // pointer. Sharing it lets a test change the answer afterwards.
  std::shared_ptr<Backend> backend = std::make_shared<Backend>();
  CachedPlayerProfileService cached{backend,
                                    std::make_shared<PlayerPrefsPlayerProfileLocalCacheStorage>()};
};

TEST_F(ProfileServiceTest, FallsBackOnTheLastCompleteProfileOnTheDevice) {
  PlayerProfileOperationResult read = Await(cached.GetProfileAsync());
  EXPECT_FALSE(read.IsSuccess());
  EXPECT_EQ(read.ErrorMessage(), "offline");

  backend->answer = PlayerProfileSnapshot("Mina", 3);
  EXPECT_EQ(Await(cached.GetProfileAsync()).Source(), Source::Backend);
  EXPECT_EQ(Settings::GetString(kKey), R"({"display_name":"Mina","avatar_index":3})");

  // Offline again, so only the copy stored by an earlier read can answer.
  backend->answer.reset();
  read = Await(cached.GetProfileAsync());
  EXPECT_EQ(read.Source(), Source::LocalCache);
  EXPECT_EQ(read.Profile()->DisplayName(), "Mina");

  // An incomplete profile from the backend ends the device's copy; the read still succeeds.
  backend->answer = PlayerProfileSnapshot("", 0);
  EXPECT_TRUE(Await(cached.GetProfileAsync()).IsSuccess());
  EXPECT_FALSE(Settings::Has(kKey));
}

TEST_F(ProfileServiceTest, AnUnreadableCopyIsDeletedAndAShortNameIgnoredButKept) {
  Settings::SetString(kKey, "not json");
  EXPECT_FALSE(Await(cached.GetProfileAsync()).IsSuccess());
  EXPECT_FALSE(Settings::Has(kKey));
  EXPECT_TRUE(Logged("Failed to parse Player Profile local cache. Clearing cached profile."));

  // This text parses, so the key stays, but a name of two letters is too short to serve as a
  // fallback while the backend is offline.
  Settings::SetString(kKey, R"({"display_name":"ab","avatar_index":2,"other":1})");
  EXPECT_FALSE(Await(cached.GetProfileAsync()).IsSuccess());
  EXPECT_TRUE(Settings::Has(kKey));
}

TEST_F(ProfileServiceTest, ASavedProfileIsAnnouncedOnceAfterItIsKept) {
  // Any profile will do: without one the update fails as offline.
  backend->answer = PlayerProfileSnapshot::Empty();
  Owner listener;
  List<std::string> seen;
  // The stored text is read inside the callback, so an announcement made before the save would
  // show up as a name without its JSON.
  listener.On(cached.ProfileUpdated, [&](const PlayerProfileSnapshot& profile) {
    seen.push_back(profile.DisplayName() + " " + Settings::GetString(kKey));
  });
  EXPECT_TRUE(Await(cached.UpdateProfileAsync("Kemal", 1)).IsSuccess());
  EXPECT_THAT(seen, testing::ElementsAre(R"(Kemal {"display_name":"Kemal","avatar_index":1})"));

  backend->answer.reset();
  EXPECT_FALSE(Await(cached.UpdateProfileAsync("Other", 1)).IsSuccess());
  EXPECT_EQ(seen.Count(), 1);
}

TEST_F(ProfileServiceTest, TheBackendServiceWaitsForTheSessionAndKeepsWhatItLastRead) {
  TarvoPlayerProfileService service;
  EXPECT_EQ(Await(service.GetProfileAsync()).ErrorMessage(), "Profile backend is not ready.");
  // The name is checked first.
  EXPECT_EQ(Await(service.UpdateProfileAsync("ab", 0)).ErrorMessage(),
            "Display name is incomplete.");
  int ready = 0;
  Owner listener;
  // Registered before the session exists, this callback waits and runs once at StartBackend. The
  // one registered afterwards runs at once, giving 1 + 1 = 2.
  service.OnReady(listener, [&] { ++ready; });
  StartBackend();
  EXPECT_EQ(ready, 1);
  service.OnReady(listener, [&] { ++ready; });
  EXPECT_EQ(ready, 2);

  PlayerProfileOperationResult read = Await(service.GetProfileAsync());
  EXPECT_EQ(read.Source(), Source::Backend);
  EXPECT_FALSE(read.Profile()->IsComplete());
  // Spaces around the name are trimmed, and an index below zero becomes 0.
  read = Await(service.UpdateProfileAsync("  Zeynep  ", -4));
  EXPECT_EQ(read.Profile()->DisplayName(), "Zeynep");
  EXPECT_EQ(read.Profile()->AvatarIndex(), 0);
  EXPECT_EQ(Await(service.GetProfileAsync()).Source(), Source::Memory);

  // Asked of the backend directly, since the service would answer from its own memory.
  const auto stored = Await(ApiUtil::ProfileApi().GetAsync());
  EXPECT_EQ(stored->displayName, "Zeynep");
  EXPECT_EQ(stored->region, backend::RegionEnum::WORLDWIDE);
  EXPECT_EQ(stored->gender, backend::profile_api::Profile::GenderEnum::UNKNOWN);
}

// A switch of account must not show, or save over, the previous account's profile.
TEST_F(ProfileServiceTest, AChangeOfAccountDropsTheCopyAndTheClient) {
  StartBackend();
  TarvoPlayerProfileService service;
  Await(service.UpdateProfileAsync("First", 2));
  // Shows that a copy is held first; otherwise the later read from the backend would prove
  // nothing.
  EXPECT_EQ(Await(service.GetProfileAsync()).Source(), Source::Memory);
  SocialLoginService::ClearLinkState();
  EXPECT_EQ(Await(service.GetProfileAsync()).Source(), Source::Backend);
}

TEST_F(ProfileServiceTest, TheInMemoryServiceCanBeSwitchedOff) {
  InMemoryPlayerProfileService memory(PlayerProfileSnapshot("Ada", 1));
  EXPECT_EQ(Await(memory.GetProfileAsync()).Profile()->DisplayName(), "Ada");
  memory.SetAvailable(false);
  EXPECT_EQ(Await(memory.GetProfileAsync()).ErrorMessage(), "Profile service unavailable.");
}

}  // namespace
}  // namespace pondero
