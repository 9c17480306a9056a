/*
 * Keeps the sign-in, unlocks and steps in one JSON record and answers through delayed callbacks or
 * when the sign-in card closes. Each change reads the record, replaces one member and writes the
 * whole back, so the other members survive. Unlock and SetStepsAtLeast meet in Report, which
 * refuses while `_signedIn` is false. A signed-in record does not set that flag by itself:
 * SignInSilently has to read it first.
 */
#include "platform/local/local_games_service.h"

#include "engine/async/after.h"
#include "engine/base/app_config.h"
#include "engine/base/files.h"
#include "engine/base/global.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "platform/local/stand_in_card.h"
#include "platform/local/stand_in_texts.h"

namespace platform {
namespace {

using engine::Json;

std::filesystem::path RecordFile() { return engine::DataPath("games_service.json"); }

// A damaged record reads as a new player's: the service keeps nothing that the game lacks.
Json ReadRecord() {
  const std::optional<std::string> text = engine::TryReadOwnFile(RecordFile(), 1 << 20);
  // Having no text, as before the first write, is normal and passes without a warning.
  if (!text) return Json::Object();
  std::optional<Json> record = Json::TryParse(*text);
  if (!record || !record->IsObject()) {
    engine::Log::Warning("The games service's record is unreadable; it starts anew.");
    return Json::Object();
  }
  return *record;
}

void WriteRecord(const Json& record) {
  engine::WriteFileAtomically(RecordFile(), record.DumpIndented());
}

// Kept globally because SetScreen is static and may be called before any service exists.
struct Screen {
  std::function<void()> open;
};

}  // namespace

void LocalGamesService::SetScreen(std::function<void()> open) {
  engine::Global<Screen>().open = std::move(open);
}

void LocalGamesService::Answer(std::function<void()> action) {
  engine::AfterRealtime(*this, engine::Config<GamesServiceSettings>().delay, std::move(action));
}

void LocalGamesService::SignInSilently(std::function<void(GamesSignInStatus)> onDone) {
  Answer([this, onDone] {
    // A missing or non-boolean member counts as signed out; the type is tested before AsBool is
    // reached.
    _signedIn = ReadRecord()["signedIn"].IsBool() && ReadRecord()["signedIn"].AsBool();
    onDone(_signedIn ? GamesSignInStatus::Success : GamesSignInStatus::SignInRequired);
  });
}

void LocalGamesService::SignIn(std::function<void(GamesSignInStatus)> onDone) {
  if (_signedIn) return Answer([onDone] { onDone(GamesSignInStatus::Success); });
  const GamesAnswer answer = engine::Config<GamesServiceSettings>().signIn;
  if (answer == GamesAnswer::Cancel)
    return Answer([onDone] { onDone(GamesSignInStatus::Canceled); });
  if (answer == GamesAnswer::Fail) return Answer([onDone] { onDone(GamesSignInStatus::Failed); });
  // A second tap while the card is up is answered as a cancel, as the service shows one card.
  if (std::exchange(_asking, true))
    return Answer([onDone] { onDone(GamesSignInStatus::Canceled); });
  const engine::Ref<StandInCard> card =
      StandInCard::Open({.title = StandInText("games_service.title"),
                         .text = StandInText("games_service.text"),
                         .picture = "content/stand_ins/art#account",
                         .footnote = StandInText("games_service.footnote"),
                         .choices = {{"signIn", StandInText("games_service.sign_in")},
                                     {"notNow", StandInText("games_service.not_now"), "red"}}});
  card->onClosed.Subscribe([this, onDone](int choice) {
    // Released before onDone on either outcome, so that the callback may ask again.
    _asking = false;
    // Choice 0 is signIn, the first in the list above; notNow is 1 and counts as a cancel.
    if (choice != 0) return onDone(GamesSignInStatus::Canceled);
    Json record = ReadRecord();
    record.Set("signedIn", true);
    // Written first: if the write throws, the flag stays false and no success is reported.
    WriteRecord(record);
    _signedIn = true;
    onDone(GamesSignInStatus::Success);
  });
}

void LocalGamesService::Report(const std::string& id, int steps, bool unlock,
                               std::function<void(bool)> onDone) {
  Answer([this, id, steps, unlock, onDone] {
    // Tested when the delay is over, so a sign-in completed meanwhile counts.
    if (!_signedIn || engine::Config<GamesServiceSettings>().reportsFail) return onDone(false);
    Json record = ReadRecord();
    if (unlock) {
      Json unlocked = record["unlocked"].IsArray() ? record["unlocked"] : Json::Array();
      // Unlocking twice keeps one entry and still reports success.
      if (std::ranges::find(unlocked.Items(), Json(id)) == unlocked.Items().end()) unlocked.Add(id);
      record.Set("unlocked", unlocked);
    } else {
      Json counts = record["steps"].IsObject() ? record["steps"] : Json::Object();
      const Json& before = counts[id];
      const int old = before.IsNumber() ? before.AsInt() : 0;
      // Steps never go down: with 5 on record, a report of 3 leaves 5 and one of 8 gives 8. An
      // unknown id starts from 0.
      counts.Set(id, std::max(old, steps));
      record.Set("steps", counts);
    }
    WriteRecord(record);
    onDone(true);
  });
}

void LocalGamesService::Unlock(const std::string& id, std::function<void(bool)> onDone) {
  // The 0 is a filler, as Report ignores the steps when it unlocks.
  Report(id, 0, true, std::move(onDone));
}

void LocalGamesService::SetStepsAtLeast(const std::string& id, int steps,
                                        std::function<void(bool)> onDone) {
  Report(id, steps, false, std::move(onDone));
}

void LocalGamesService::ShowAchievements() {
  if (!_signedIn) return;
  if (const auto& open = engine::Global<Screen>().open) open();
}

}  // namespace platform
