#include <sstream>

#include "engine/base/files.h"
#include "engine/base/json.h"
#include "engine/base/paths.h"
#include "engine/base/strings.h"
#include "engine/net/http.h"
#include "game/backend/api_util.h"
#include "game/backend/rest/addresses.h"
#include "game/backend/services/game/wallet.h"
#include "game/social/cloud/progress_snapshot.h"
#include "platform/local/local_browser.h"
#include "platform/local/local_remote_config.h"
#include "platform/services/backend/offer_wall.h"
#include "platform/services/service_faults.h"
#include "platform/services/tournament/tournament_service.h"
#include "tools/play/command.h"
#include "tools/play/player.h"

namespace pondero::play {
namespace {

// Events that were queued before the analytics started go out one a frame.
constexpr int kPatienceSeconds = 5;

// The parameters of each event of that name that is on record, also from earlier launches.
std::vector<Json> RecordedEvents(const std::string& name) {
  std::istringstream lines(TryReadFile(DataPath("analytics.jsonl")).value_or(""));
  std::vector<Json> events;
  for (std::string line; std::getline(lines, line);) {
    if (!Contains(line, name)) continue;
    const Json record = Json::Parse(line);
    if (record.Has("event") && record["event"].Text() == name) events.push_back(record["params"]);
  }
  return events;
}

// The event's name is argument `first`, and PARAM=VALUE conditions follow it.
int CountMatches(const Arguments& arguments, size_t first) {
  std::vector<Json> events = RecordedEvents(arguments[first]);
  for (size_t i = first + 1; i < arguments.Count(); ++i) {
    const size_t equals = arguments[i].find('=');
    if (equals == std::string::npos) throw Failure("'" + arguments[i] + "' is not PARAM=VALUE");
    const std::string name = arguments[i].substr(0, equals),
                      value = arguments[i].substr(equals + 1);
    std::erase_if(
        events, [&](const Json& event) { return !event.Has(name) || event[name].Text() != value; });
  }
  return static_cast<int>(events.size());
}

[[noreturn]] void FailListing(std::string report, const std::string& name) {
  const std::vector<Json> events = RecordedEvents(name);
  if (events.empty()) report += fmt::format("; no {} has been sent at all", name);
  for (const Json& event : events) report += fmt::format("\nsent: {} {}", name, event.Dump());
  throw Failure(report);
}

// Looks once a frame at first, and then less often: the record may be long.
int AwaitMatches(Player& player, const Arguments& arguments, size_t first, int wanted) {
  int count = CountMatches(arguments, first);
  for (int frames = 1; count < wanted && frames < player.FramesIn(kPatienceSeconds); frames *= 2) {
    player.Step(frames);
    count = CountMatches(arguments, first);
  }
  return count;
}

void ExpectEvent(Player& player, const Arguments& arguments) {
  if (AwaitMatches(player, arguments, 0, 1) == 0)
    FailListing("expected such an event, but there is none", arguments[0]);
}

void ExpectEventCount(Player& player, const Arguments& arguments) {
  const int wanted = arguments.Integer(0);
  if (const int count = AwaitMatches(player, arguments, 1, wanted); count != wanted)
    FailListing(fmt::format("expected {} such events, but there are {}", wanted, count),
                arguments[1]);
}

// The button of the offer-wall page that the game last opened in the browser, pressed as the
// player does there: the browser is given the page's one-time address, and the button posts where
// the page says.
void CompleteOffer(Player& player, const Arguments&) {
  const std::optional<std::string> page = platform::LocalBrowser::LastOpened();
  constexpr std::string_view kCreate = "/offer-claims/create/";
  if (!page || !Contains(*page, kCreate)) throw Failure("the game has opened no offer page");
  const size_t at = page->find(kCreate);
  // The local services listen on new ports at each start; the page is the same.
  const std::string address = backend::ServiceAddress(backend::kRewardService);
  const std::string opened = platform::LocalBrowser::BrowserAddress(address + page->substr(at));
  const auto visit = [](const std::string& method, const std::string& url) {
    HttpResponse reply;
    try {
      reply = Http::Send({.method = method, .url = url});
    } catch (const std::exception& error) {
      throw Failure(fmt::format("the offer page did not answer: {}", error.what()));
    }
    if (!reply.IsSuccess()) throw Failure(fmt::format("the offer page answered {}", reply.status));
    return reply.body;
  };
  const std::string html = visit("GET", opened);
  constexpr std::string_view kAction = "action=\"";
  const size_t start = html.find(kAction);
  if (start == std::string::npos) throw Failure("the offer page has no button");
  const size_t end = html.find('"', start + kAction.size());
  visit("POST", address + html.substr(start + kAction.size(), end - start - kAction.size()));
  player.Step();
}

// As another device of the signed-in player would upload it: a newer game's save, or a broken one.
void PutCloudSave(Player& player, const Arguments& arguments) {
  const std::optional<Json> parsed = Json::TryParse(arguments[0]);
  const Json body = Json::Object(
      {{ProgressSnapshot::WalletKey, parsed ? *parsed : Json(std::string(arguments[0]))}});
  try {
    ApiUtil::WalletApi().UpdateData(body);
  } catch (const std::exception& error) {
    throw Failure(fmt::format("the cloud save could not be stored: {}", error.what()));
  }
  player.Step();
}

// The tournament's own "down" stays its own, as what it answers then is its own too.
void SetFault(Player&, const Arguments& arguments) {
  using platform::LocalService, platform::ServiceFault;
  const std::string &name = arguments[0], &kind = arguments[1];
  const LocalService service = name == "tournament" ? LocalService::Tournament
                               : name == "backend"  ? LocalService::Backend
                                                    : LocalService::Content;
  const ServiceFault fault = kind == "down"    ? ServiceFault::Down
                             : kind == "stall" ? ServiceFault::Stall
                             : kind == "junk"  ? ServiceFault::Junk
                                               : ServiceFault::None;
  if (service == LocalService::Tournament) {
    platform::tournament::TournamentService::SetDown(fault == ServiceFault::Down);
    platform::SetServiceFault(service, fault == ServiceFault::Down ? ServiceFault::None : fault);
  } else {
    platform::SetServiceFault(service, fault);
  }
}

const CommandTable kServices{
    {"remote KEY TEXT",
     [](Player&, const Arguments& arguments) {
       platform::LocalRemoteConfig::Override(arguments[0], arguments[1]);
     },
     Command::Needs::Repeating},
    {"service tournament|backend|content down|stall|junk|up", SetFault, Command::Needs::Repeating},
    {"service ipcheck down|up",
     [](Player&, const Arguments& arguments) {
       platform::services::OfferWall::SetIpCheckDown(arguments[0] == "down");
     },
     Command::Needs::Repeating},
    {"offer complete", CompleteOffer},
    {"cloud save TEXT", PutCloudSave},
    {"expect event NAME [PARAM=VALUE...]", ExpectEvent},
    {"expect events N NAME [PARAM=VALUE...]", ExpectEventCount},
};

}  // namespace
}  // namespace pondero::play
