/*
 * Covers how an acquisition offer id is recognised, stored under a source and looked up. The first
 * tests take the parsing and two stores, one in Settings and one over a storage in memory, through
 * shared rules. The middle part drives CvleAttributionCore, whose inputs are lambdas over the
 * fixture's fields, so a test changes a field and then asks the core again. The last part goes
 * through the static CoinvaleAttribution, which remembers labels that come before a core is
 * composed and has to be cleared after each test.
 */
#include <gmock/gmock.h>

#include "engine/async/task_source.h"
#include "engine/base/seam.h"
#include "engine/storage/settings.h"
#include "game/cashlink/attribution/coinvale_attribution.h"
#include "game/cashlink/kit/port_seams.h"
#include "game/sdk/attribution/acquisition_offer_ids.h"
#include "platform/local/ads/local_mediation_sdk.h"
#include "tests/game/cashlink/memory_storage.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

using Ids = AcquisitionOfferIds;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr auto kId = "0f8fad5b-d9cb-469f-a165-70867728950e";
constexpr auto kOther = "6a1c2b3d-0000-4000-8000-000000000001";

TEST(AcquisitionOfferIdsTest, OnlyAGuidThatIsNotAllZerosIsAnOfferId) {
  // Braces, parentheses and missing hyphens are taken and brought to the lower-case hyphenated
  // form. An empty expectation stands for no id, through value_or below.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"{0F8FAD5B-D9CB-469F-A165-70867728950E}", kId},
      {"0f8fad5bd9cb469fa16570867728950e", kId},
      {"(0f8fad5b-d9cb-469f-a165-70867728950e)", kId},
      {"00000000-0000-0000-0000-000000000000", ""},
      {"42", ""},
      {"", ""},
      {"0f8fad5b-d9cb-469f-a165-70867728950", ""},
  };
  for (const auto& [raw, normalised] : cases)
    EXPECT_EQ(Ids::TryNormalize(raw).value_or(""), normalised) << raw;
  // The prefix counts in either case, but both it and a GUID after it are needed.
  EXPECT_EQ(Ids::TryParseCvleLabel(std::string("CVLE-") + kId), kId);
  EXPECT_EQ(Ids::TryParseCvleLabel("cvle-42"), std::nullopt);
  EXPECT_EQ(Ids::TryParseCvleLabel(kId), std::nullopt);
}

// Both stores keep one rule: label and server ids stay, a summary id gives way to either.
class AcquisitionStoreTest : public EngineTest {
 protected:
  AcquisitionStoreTest() { Settings::DeleteAll(); }
  // New store objects each time, but over the same Settings and storage; a test has to empty both
  // between cases.
  std::vector<std::shared_ptr<ICvleAcquisitionStore>> Stores() {
    return {std::make_shared<AdjustAcquisitionStore>(),
            std::make_shared<KitCvleAcquisitionStore>(storage)};
  }
  std::shared_ptr<MemoryCashLinkStorage> storage = std::make_shared<MemoryCashLinkStorage>();
};

TEST_F(AcquisitionStoreTest, ASourceReplacesOnlyWhatItMayAndEachChangeIsAnnounced) {
  struct Case {
    std::string stored, next;
    bool replaced;
  };
  // Each row gives the stored source, the one that tries to follow, and whether it may. A summary
  // gives way to label or server, those two give way to nothing tried here, and the source adjust
  // is refused even by an empty store.
  const std::vector<Case> cases{
      {"", "summary", true},         {"summary", "label", true}, {"summary", "server", true},
      {"summary", "summary", false}, {"label", "server", false}, {"server", "label", false},
      {"label", "summary", false},   {"", "adjust", false},
  };
  for (const Case& c : cases) {
    for (const auto& store : Stores()) {
      Settings::DeleteAll();
      storage->strings.clear();
      int changes = 0;
      const int token = store->AddChanged([&] { ++changes; });
      // The two fills use different ids, so the id read afterwards tells which one holds.
      if (!c.stored.empty()) ASSERT_TRUE(store->Fill(kOther, c.stored));
      EXPECT_EQ(store->Fill(std::string("{") + kId + "}", c.next), c.replaced)
          << c.stored << " -> " << c.next;
      EXPECT_EQ(store->Read().first, c.replaced ? kId : c.stored.empty() ? "" : kOther);
      EXPECT_EQ(changes, (c.stored.empty() ? 0 : 1) + (c.replaced ? 1 : 0));
      // The callback holds a reference to changes, which ends with this pass.
      store->RemoveChanged(token);
    }
  }
}

TEST_F(AcquisitionStoreTest, OnlyASummaryIdIsClearedAndAnythingButAGuidIsNone) {
  for (const auto& store : Stores()) {
    Settings::DeleteAll();
    storage->strings.clear();
    int changes = 0;
    store->AddChanged([&] { ++changes; });
    store->Fill(kId, "server");
    store->ClearSummarySourced();
    EXPECT_EQ(store->Read().first, kId);
    Settings::DeleteAll();
    storage->strings.clear();
    store->Fill(kId, "summary");
    store->ClearSummarySourced();
    EXPECT_EQ(store->Read(), (std::pair<std::string, std::string>{}));
    // Three changes: the server fill, the summary fill and its clearing. Asking to clear a server
    // id is no change, and wiping the storage directly is not announced.
    EXPECT_EQ(changes, 3);
  }
  // Text that is not a GUID reads as no id, so even a summary may replace it.
  Settings::SetString(Ids::OFFER_ID_KEY, "free text");
  EXPECT_EQ(Ids::OfferId(), "");
  EXPECT_TRUE(Ids::TrySet(kId, "summary"));
}

TEST_F(AcquisitionStoreTest, TheSameLabelGivesTheAttributionLayersIdItsSource) {
  std::vector<std::string> changes;
  Ids::Changed().Add("test", [&](const std::string& id) { changes.push_back(id); });
  // A subscriber that throws is logged and must not make ApplyClickLabel fail.
  Ids::Changed().Add("broken", [](const std::string&) { throw std::runtime_error("no"); });
  // Written past the store, so the id has no source yet. A label with the same id adds label as
  // its source and is announced; after that a label with another id is refused.
  Settings::SetString(Ids::OFFER_ID_KEY, kId);
  EXPECT_TRUE(Ids::ApplyClickLabel(std::string("Cvle-") + kId));
  EXPECT_EQ(Ids::Source(), "label");
  EXPECT_FALSE(Ids::ApplyClickLabel(std::string("cvle-") + kOther));
  EXPECT_FALSE(Ids::ApplyClickLabel("cvle-"));
  EXPECT_EQ(Ids::OfferId(), kId);
  EXPECT_THAT(changes, ElementsAre(kId));
  EXPECT_TRUE(Logged("AcquisitionOfferIds --> Changed subscriber threw: no"));
}

TEST_F(AcquisitionStoreTest, BindAdoptsTheKitsKeysAndStampsEveryChangeOnTheMediation) {
  Wire<platform::IMediationSdk, platform::LocalMediationSdk>();
  auto& mediation = static_cast<platform::LocalMediationSdk&>(Seam<platform::IMediationSdk>());
  Settings::SetString(Ids::KitOfferIdKey, std::string("{") + kId + "}");
  Settings::SetString(Ids::KitSourceKey, "summary");
  Ids::Bind();
  EXPECT_EQ(Ids::OfferId(), kId);
  EXPECT_EQ(Ids::Source(), "summary");
  // Adopting moves the value: the kit's key is gone afterwards, and the id has lost its braces.
  EXPECT_FALSE(Settings::Has(Ids::KitOfferIdKey));
  EXPECT_EQ(mediation.parameters["offer_id"], kId);
  EXPECT_TRUE(Ids::ClearSummarySourced());
  EXPECT_EQ(mediation.parameters["offer_id"], "");
}

TEST_F(AcquisitionStoreTest, AValueInTheKitsKeysGivesWayToTheGamesOwn) {
  Settings::SetString(Ids::OFFER_ID_KEY, kOther);
  Settings::SetString(Ids::KitOfferIdKey, kId);
  Ids::Bind();
  EXPECT_EQ(Ids::OfferId(), kOther);
  EXPECT_FALSE(Settings::Has(Ids::KitOfferIdKey));
}

// The core over a store in memory, with every input a test can steer.
class AttributionCoreTest : public EngineTest {
 protected:
  std::shared_ptr<CvleAttributionCore> Make(bool withAttribution = false) {
    CvleAttributionCore::Inputs inputs{
        .readSummary = [this]() -> Task<ClaimSummaryRows> {
          // Counted before the wait at the gate, so summaryReads tells reads begun, and rows is
          // taken as it stands once the gate opens.
          ++summaryReads;
          if (summaryGate) co_await summaryGate->GetTask();
          co_return rows;
        },
        .adid = [this]() -> Task<std::string> { co_return adid; },
        .hasLocalEvidence = [this] { return evidence; },
        .accountId = [this] { return account; },
        .utcNow = [] { return DateTime::UtcNow(); },
        .store = store,
        .storage = storage,
        .log = [this](const std::string& line) { lines.push_back(line); }};
    inputs.offerIdByDevice = [this](std::string) -> Task<std::optional<Guid>> {
      ++serverAsks;
      co_return serverAnswer;
    };
    // Left out by default, and then no attribution decides whether the server may be asked.
    if (withAttribution) inputs.attribution = [this] { return attribution; };
    return CvleAttributionCore::Create(std::move(inputs));
  }
  bool HasLine(std::string_view text) const {
    return std::ranges::any_of(lines, [&](const std::string& line) { return line == text; });
  }
  static ClaimSummaryRow Row(std::optional<std::string> id, bool redeemed = false) {
    return {redeemed, id ? Guid::Parse(*id) : std::nullopt, true};
  }

  std::shared_ptr<MemoryCashLinkStorage> storage = std::make_shared<MemoryCashLinkStorage>();
  // Built from storage, which therefore has to be declared before it.
  std::shared_ptr<KitCvleAcquisitionStore> store =
      std::make_shared<KitCvleAcquisitionStore>(storage);
  // An empty list is an answer without claims; nullopt stands for no answer at all.
  ClaimSummaryRows rows = std::vector<ClaimSummaryRow>{};
  std::optional<TaskSource<>> summaryGate;
  std::optional<Guid> serverAnswer;
  AttributionRead attribution;
  std::string adid = "adid-1", account = "a1";
  bool evidence = true;
  int summaryReads = 0, serverAsks = 0;
  std::vector<std::string> lines;
};

TEST_F(AttributionCoreTest, AMissingInputIsNamed) {
  try {
    CvleAttributionCore::Create({.readSummary = [] { return Task<ClaimSummaryRows>(); }});
    FAIL();
  } catch (const ArgumentError& error) {
    EXPECT_THAT(error.what(), testing::HasSubstr("adid"));
  }
}

TEST_F(AttributionCoreTest, AFilledStoreAsksNobody) {
  store->Fill(kId, "label");
  const auto core = Make();
  Await(core->EnsureAcquisitionAsync());
  EXPECT_TRUE(HasLine("acquisition lookup skipped reason=store-filled"));
  EXPECT_EQ(serverAsks + summaryReads, 0);
}

TEST_F(AttributionCoreTest, TheServerIsAskedOnlyForAnInstallThatMayHaveComeByTheOffer) {
  struct Case {
    AttributionRead attribution;
    bool asked;
  };
  // The last two rows differ in the first field alone: Organic is looked up while it is false and
  // turned down once it is true.
  const std::vector<Case> cases{
      {{true, "Tarvo Rewards INSTALLS", "x"}, true},
      {{true, "TarvoUnknownNetwork", "Organic"}, true},
      {{false, "Organic", "Organic"}, true},
      {{true, "Organic", "Organic"}, false},
  };
  for (const Case& c : cases) {
    // Wipes the verdict and the time of the last lookup, either of which could hold back the next
    // case.
    storage->strings.clear();
    serverAsks = 0;
    attribution = c.attribution;
    Await(Make(true)->EnsureAcquisitionAsync());
    EXPECT_EQ(serverAsks, c.asked ? 1 : 0) << c.attribution.network;
    EXPECT_EQ(storage->strings.contains(CvleAttributionCore::VerdictKey), !c.asked);
  }
  // The verdict holds for later runs.
  attribution = {true, "TarvoRewards", ""};
  // Storage is left as the last case made it, so the kept verdict outweighs an attribution that
  // now looks like the first case's.
  Await(Make(true)->EnsureAcquisitionAsync());
  EXPECT_EQ(serverAsks, 0);
}

TEST_F(AttributionCoreTest, WithoutAGateTheServerIsAskedOnceAWeekAndOnlyAnIdIsKept) {
  const auto core = Make();
  // A zero GUID is an answer but no offer: the lookup is counted and its time noted, and the store
  // stays empty.
  serverAnswer = Guid();
  Await(core->EnsureAcquisitionAsync());
  EXPECT_EQ(serverAsks, 1);
  EXPECT_EQ(store->Read().first, "");
  Advance(1);
  Await(core->EnsureAcquisitionAsync());
  EXPECT_TRUE(HasLine("acquisition lookup skipped reason=ttl"));
  EXPECT_EQ(serverAsks, 1);
  // A time in the future does not hold it back.
  storage->strings[CvleAttributionCore::LastLookupKey] =
      std::to_string((DateTime::UtcNow() + TimeSpan::FromDays(1)).Ticks());
  serverAnswer = Guid::Parse(kId);
  Await(core->EnsureAcquisitionAsync());
  EXPECT_EQ(store->Read(), (std::pair<std::string, std::string>{kId, "server"}));
  adid = "";
  // The store lives in this storage too; without the wipe the reason would be store-filled.
  storage->strings.clear();
  Await(Make()->EnsureAcquisitionAsync());
  EXPECT_TRUE(HasLine("acquisition lookup skipped reason=adid-empty"));
}

TEST_F(AttributionCoreTest, TheFirstOfferInTheClaimsFillsTheStoreAndServesEveryPost) {
  storage->strings[CvleAttributionCore::VerdictKey] = "not-cvle";
  rows = std::vector{Row(std::nullopt), Row("00000000-0000-0000-0000-000000000000"), Row(kId)};
  // The gate holds the first read open while the second request arrives, so the two have to share
  // it: one read, two answers.
  summaryGate.emplace();
  const auto core = Make();
  const Task<std::optional<Guid>> first = core->GetProgressOfferIdAsync();
  const Task<std::optional<Guid>> second = core->GetProgressOfferIdAsync();
  summaryGate->TrySetResult();
  EXPECT_EQ(Await(first), Guid::Parse(kId));
  EXPECT_EQ(Await(second), Guid::Parse(kId));
  EXPECT_EQ(summaryReads, 1);
  StepUntil([&] { return !store->Read().first.empty(); });
  EXPECT_EQ(store->Read().second, "summary");
  EXPECT_EQ(core->EntryForQa().second, "memo");
  // A click asks again instead of using the cache.
  core->OnLinkClicked("freecash");
  Await(core->GetProgressOfferIdAsync());
  EXPECT_EQ(summaryReads, 1);
  core->OnLinkClicked("coinvale");
  Await(core->GetProgressOfferIdAsync());
  EXPECT_EQ(summaryReads, 2);
}

TEST_F(AttributionCoreTest, WithoutEvidenceOrAUsableIdentityNothingIsRead) {
  evidence = false;
  rows = std::vector{Row(kId)};
  const auto core = Make();
  EXPECT_EQ(Await(core->GetProgressOfferIdAsync()), std::nullopt);
  EXPECT_EQ(summaryReads, 0);
  // A coinvale link restored is evidence enough.
  core->OnLinkedStateChanged("coinvale");
  EXPECT_EQ(Await(core->GetProgressOfferIdAsync()), Guid::Parse(kId));
  // Now the reader has no answer, which is logged as a failure and passed on as nullopt.
  rows = std::nullopt;
  EXPECT_EQ(Await(core->ReadSummaryFreshAsync()), std::nullopt);
  EXPECT_TRUE(HasLine("cvle summary FAILED null: no answer"));
}

TEST_F(AttributionCoreTest, ANewAccountDropsTheSummaryIdButNotTheDevicesOne) {
  storage->strings[CvleAttributionCore::VerdictKey] = "not-cvle";
  const auto core = Make();
  EXPECT_FALSE(core->OnIdentityMaybeChanged());  // the first identity of the run
  // Filled under a1 and dropped when a2 is noticed, as a summary id belongs to the account; a
  // label belongs to the device and stays when a3 follows.
  store->Fill(kId, "summary");
  account = "a2";
  rows = std::vector<ClaimSummaryRow>{};
  EXPECT_TRUE(core->OnIdentityMaybeChanged());
  EXPECT_EQ(store->Read().first, "");
  store->Fill(kId, "label");
  account = "a3";
  EXPECT_TRUE(core->OnIdentityMaybeChanged());
  EXPECT_EQ(store->Read().first, kId);
  EXPECT_FALSE(core->OnIdentityMaybeChanged());
}

TEST_F(AttributionCoreTest, RedeemedFlagsComeFromTheCacheOfThisAccountOnly) {
  rows = std::vector{Row(kId, true), Row(std::nullopt, false)};
  const auto core = Make();
  EXPECT_EQ(Await(core->ReadRedeemedFlagsCachedAsync()), (std::vector<bool>{true, false}));
  EXPECT_EQ(Await(core->ReadRedeemedFlagsCachedAsync()), (std::vector<bool>{true, false}));
  EXPECT_EQ(summaryReads, 1);
  // The account changes without a word to the core, which has to notice by itself that its cached
  // rows belong to a1.
  account = "a2";
  Await(core->ReadRedeemedFlagsCachedAsync());
  EXPECT_EQ(summaryReads, 2);
  EXPECT_EQ(CvleAttributionCore::SummaryLine(*rows), "cvle summary rows=2 redeemed=1");
}

// Each test begins with no subscriber and no warning given yet, as a run does.
class CoinvaleAttributionTest : public AttributionCoreTest {
 protected:
  CoinvaleAttributionTest() { SeamWarnings::Clear(); }
  // Subscribers sit in static state and refer to locals of the test, so they must not stay for the
  // next one.
  ~CoinvaleAttributionTest() override { CoinvaleAttribution::ClearStaticState(); }
};

TEST_F(CoinvaleAttributionTest, ALabelBeforeTheCoreIsStoredAndAnnouncedOnce) {
  int changes = 0;
  CoinvaleAttribution::AddAcquisitionOfferIdChanged("test", [&] { ++changes; });
  CoinvaleAttribution::AddAcquisitionOfferIdChanged("broken",
                                                    [] { throw std::runtime_error("no"); });
  // Before a core exists the latest valid label is remembered: kId replaces kOther, and the free
  // text after it changes nothing.
  CoinvaleAttribution::OnAdjustAttribution(std::string("cvle-") + kOther);
  CoinvaleAttribution::OnAdjustAttribution(std::string("cvle-") + kId);
  CoinvaleAttribution::OnAdjustAttribution("cvle-free-text");
  EXPECT_EQ(CoinvaleAttribution::AcquisitionSource(), "none");
  CoinvaleAttribution::Compose(Make());
  EXPECT_EQ(CoinvaleAttribution::AcquisitionOfferId(), kId);
  EXPECT_EQ(CoinvaleAttribution::AcquisitionSource(), "label");
  EXPECT_EQ(changes, 1);
  // Composed again over the filled store: told once, with no change of the store.
  CoinvaleAttribution::Compose(Make());
  EXPECT_EQ(changes, 2);
  // Two announcements were made, but the warning about the broken subscriber is given once.
  EXPECT_EQ(LogCount("AcquisitionOfferIdChanged subscriber broken threw: no"), 1);
}

TEST_F(CoinvaleAttributionTest, AProgressPostWaitsForTheEntryIdThreeSecondsAtMost) {
  rows = std::vector{Row(kId)};
  summaryGate.emplace();
  CoinvaleAttribution::Compose(Make());
  // The held gate makes the wait run out, so nullopt here means not yet known rather than no
  // offer.
  EXPECT_EQ(Await(CoinvaleAttribution::GetProgressOfferIdAsync()), std::nullopt);
  summaryGate->TrySetResult();
  Step();
  EXPECT_EQ(Await(CoinvaleAttribution::GetProgressOfferIdAsync()), Guid::Parse(kId));
  CoinvaleAttribution::ClearStaticState();
  EXPECT_EQ(Await(CoinvaleAttribution::GetProgressOfferIdAsync()), std::nullopt);
}

}  // namespace
}  // namespace pondero
