/*
 * Holds the snapshot's document form and the decisions around sending or applying one. FromJson
 * and ToJson carry the known members and pass unknown ones through unchanged, so a document with
 * members this code does not know keeps them on the next save. The other methods work on a
 * snapshot in memory: making a fresh one, judging whether it holds progress, filling gaps before a
 * restore and stamping it for upload. Some also consult or change the current progress store.
 */
#include "game/social/cloud/progress_snapshot.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/strings.h"
#include "game/social/cloud/progress_json.h"
#include "game/social/signin/social_login_log.h"

namespace pondero {

using engine::Json;
namespace pj = progress_json;

namespace {

// Must name each member that ToJson and FromJson handle. One left out would also be collected as
// extension data, and ToJson would set that old value again after the current one.
constexpr std::string_view kKnownMembers[] = {
    "schemaVersion",   "savedAtUtc",    "coinCount",       "gemCount",
    "reachedLevel",    "currentLevel",  "lifeCount",       "nextLifeTimeUtc",
    "completedStages", "skippedStages", "socialRewardsV1", "unlocksV1",
    "accountPrefsV1",  "boostersV1",    "tutorialsV1",     "welcomeBackV1"};

Json StageArray(const std::vector<std::string>& stages) {
  Json array = Json::Array();
  for (const std::string& stage : stages) array.Add(stage);
  return array;
}

// None when absent or null. Null items stay as empty texts, so the list keeps its length; the
// references themselves are parsed at restore.
std::optional<std::vector<std::string>> ReadStages(const Json& json, std::string_view name) {
  const Json* member = pj::Member(json, name);
  if (!member) return std::nullopt;
  if (!member->IsArray()) throw engine::JsonError(std::string(name) + " must be an array");
  std::vector<std::string> stages;
  for (const Json& item : member->Items()) stages.push_back(item.IsNull() ? "" : item.AsString());
  return stages;
}

// An absent section stays none and the restore skips it, but an empty object counts as given. With
// boostersV1 as an empty object, the counts are absent and leave the stock alone, while the gift
// version is set to 0.
template <class Section>
std::optional<Section> ReadSection(const Json& json, std::string_view name) {
  const Json* member = pj::Member(json, name);
  return member ? std::optional(Section::FromJson(*member)) : std::nullopt;
}

}  // namespace

// Blank text gives none and surrounding spaces are ignored. The restore code replaces none with
// the current time.
std::optional<engine::DateTime> ProgressSnapshot::TryParseUtc(std::string_view text) {
  if (engine::IsBlank(text)) return std::nullopt;
  return engine::DateTime::TryParseUtc(engine::Trim(text));
}

Json ProgressSnapshot::ToJson() const {
  Json json = Json::Object({{"schemaVersion", schemaVersion}});
  pj::Write(json, "savedAtUtc", savedAtUtc);
  json.Set("coinCount", coinCount);
  json.Set("gemCount", gemCount);
  json.Set("reachedLevel", reachedLevel);
  json.Set("currentLevel", currentLevel);
  json.Set("lifeCount", lifeCount);
  pj::Write(json, "nextLifeTimeUtc", nextLifeTimeUtc);
  if (completedStages) json.Set("completedStages", StageArray(*completedStages));
  if (skippedStages) json.Set("skippedStages", StageArray(*skippedStages));
  if (socialRewards) json.Set("socialRewardsV1", *socialRewards);
  if (unlocks) json.Set("unlocksV1", unlocks->ToJson());
  if (accountPrefs) json.Set("accountPrefsV1", accountPrefs->ToJson());
  if (boosters) json.Set("boostersV1", boosters->ToJson());
  if (tutorials) json.Set("tutorialsV1", tutorials->ToJson());
  if (welcomeBack) json.Set("welcomeBackV1", welcomeBack->ToJson());
  // Last, after the known members; FromJson has kept the known names out of this set.
  for (const auto& [name, value] : extensionData.Members()) json.Set(name, value);
  return json;
}

ProgressSnapshot ProgressSnapshot::FromJson(const Json& json) {
  if (!json.IsObject()) throw engine::JsonError("the progress document must be an object");
  ProgressSnapshot snapshot;
  pj::Read(json, "schemaVersion", snapshot.schemaVersion);
  pj::Read(json, "savedAtUtc", snapshot.savedAtUtc);
  pj::Read(json, "coinCount", snapshot.coinCount);
  pj::Read(json, "gemCount", snapshot.gemCount);
  pj::Read(json, "reachedLevel", snapshot.reachedLevel);
  pj::Read(json, "currentLevel", snapshot.currentLevel);
  pj::Read(json, "lifeCount", snapshot.lifeCount);
  pj::Read(json, "nextLifeTimeUtc", snapshot.nextLifeTimeUtc);
  snapshot.completedStages = ReadStages(json, "completedStages");
  snapshot.skippedStages = ReadStages(json, "skippedStages");
  // Kept as raw JSON, since this code does not look inside it beyond checking that it is an
  // object.
  if (const Json* rewards = pj::Member(json, "socialRewardsV1")) {
    if (!rewards->IsObject()) throw engine::JsonError("socialRewardsV1 must be an object");
    snapshot.socialRewards = *rewards;
  }
  snapshot.unlocks = ReadSection<UnlockState>(json, "unlocksV1");
  snapshot.accountPrefs = ReadSection<AccountPrefs>(json, "accountPrefsV1");
  snapshot.boosters = ReadSection<BoosterStock>(json, "boostersV1");
  snapshot.tutorials = ReadSection<TutorialProgressSection>(json, "tutorialsV1");
  snapshot.welcomeBack = ReadSection<WelcomeBackSection>(json, "welcomeBackV1");
  // Gathers the members this code does not know, for ToJson to write back.
  for (const auto& [name, value] : json.Members()) {
    if (std::ranges::find(kKnownMembers, name) == std::end(kKnownMembers))
      snapshot.extensionData.Set(name, value);
  }
  return snapshot;
}

// Lists and sections are present but empty, so applying this snapshot resets the device and does
// not leave old values standing. The coins come from the store's starting amount.
ProgressSnapshot ProgressSnapshot::CreateFresh() {
  ProgressSnapshot fresh;
  fresh.coinCount = ProgressStores::Current().InitialBulbCount();
  fresh.completedStages.emplace();
  fresh.skippedStages.emplace();
  fresh.unlocks = UnlockState::CreateEmpty();
  fresh.accountPrefs = AccountPrefs();
  fresh.boosters = BoosterStock::CreateEmpty();
  fresh.tutorials = TutorialProgressSection::CreateEmpty();
  fresh.welcomeBack = WelcomeBackSection::CreateEmpty();
  return fresh;
}

// The order matters: an interrupted restore counts as fresh whatever the progress says, and a save
// time then rules it out. Coins, boosters and tutorials are not considered, so level 1 with 500
// coins, no stages, no unlocks and no claimed gift still looks fresh.
bool ProgressSnapshot::LooksLikeFreshInstall() const {
  if (restoreInterrupted) return true;
  if (savedAtUtc) return false;
  if (reachedLevel > 1) return false;
  if ((completedStages && !completedStages->empty()) || (skippedStages && !skippedStages->empty()))
    return false;
  if (unlocks && !unlocks->IsEmpty()) return false;
  return !accountPrefs || accountPrefs->claimedGiftCount < 1;
}

// In the booster, tutorial and welcome-back figures, -1 means absent and 0 means present but
// empty. The completed count shows 0 for both.
std::string ProgressSnapshot::Summary() const {
  std::string summary = fmt::format(
      "reached={}, coins={}, lives={}, completed={}, savedAt={}, boosters={}/gift={}, "
      "tutorials={}, wb={}",
      reachedLevel, coinCount, lifeCount, completedStages ? completedStages->size() : 0,
      savedAtUtc.value_or("none"),
      boosters && boosters->counts ? static_cast<int>(boosters->counts->size()) : -1,
      boosters ? boosters->openingGiftVersion : -1,
      tutorials && tutorials->completed ? static_cast<int>(tutorials->completed->size()) : -1,
      welcomeBack ? welcomeBack->giftCount : -1);
  if (restoreInterrupted) summary += ", interrupted=true";
  return summary;
}

// The reached level and lives are left as read; ApplyToLocal bounds those itself.
void ProgressSnapshot::Normalize() {
  coinCount = std::max(0, coinCount);
  gemCount = std::max(0, gemCount);
  currentLevel = std::max(1, currentLevel);
  if (!socialRewards) socialRewards = Json::Object();
}

// For use before ApplyToLocal, which skips absent sections and would leave the previous account's
// values in place. If boosters are absent, the empty section put here sets the known boosters to
// 0. Sections already present are not changed, even if lists inside them are absent.
void ProgressSnapshot::PrepareForAccountSwitch() {
  if (!unlocks) unlocks = UnlockState::CreateEmpty();
  if (!accountPrefs) accountPrefs = AccountPrefs();
  if (!boosters) boosters = BoosterStock::CreateEmpty();
  if (!tutorials) tutorials = TutorialProgressSection::CreateEmpty();
  if (!welcomeBack) welcomeBack = WelcomeBackSection::CreateEmpty();
}

// Besides stamping the snapshot, this changes the device: a restore mark still set is cleared and
// saved, so later captures count as uninterrupted. The snapshot's own restoreInterrupted flag
// keeps its value.
void ProgressSnapshot::MarkSavedNow() {
  schemaVersion = CurrentSchemaVersion;
  savedAtUtc = FormatDate(engine::DateTime::UtcNow());
  IProgressStore& store = ProgressStores::Current();
  if (store.RestoreInProgress()) {
    SocialLoginLog::Error(
        "[ProgressSync] Uploading while a previous restore was interrupted; clearing the marker.");
    store.SetRestoreInProgress(false);
    store.Persist();
  }
}

// Looks at the live store, not at a snapshot. None means neither condition holds; when both do,
// the unreadable stock is the one reported.
std::optional<UploadBlocker> ProgressSnapshot::GetLocalUploadBlocker() {
  IProgressStore& store = ProgressStores::Current();
  if (!store.BoosterStockReadable()) return UploadBlocker{"Booster stock is not readable", true};
  if (store.HasUnfinishedDailyGiftClaim())
    return UploadBlocker{"A daily gift claim is not finished", false};
  return std::nullopt;
}

}  // namespace pondero
