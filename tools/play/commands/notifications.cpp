#include "engine/base/json.h"
#include "engine/base/paths.h"
#include "platform/local/local_notifications.h"
#include "tools/play/command.h"
#include "tools/play/opened_notification.h"
#include "tools/play/player.h"

namespace pondero::play {
namespace {

std::vector<Json> Notifications() { return NotificationsIn(DataRoot()); }

bool IsShown(const Json& notification) {
  return notification.Has("shown") && notification["shown"].IsBool() &&
         notification["shown"].AsBool();
}

std::string Listing() {
  std::string listing;
  for (const Json& notification : Notifications()) listing += "\n  " + notification.Dump();
  return listing.empty() ? "; none is planned" : listing;
}

// Those planned and not yet shown whose campaign is one of the arguments after `first`, or all.
int CountPlanned(const Arguments& arguments, size_t first) {
  int count = 0;
  for (const Json& notification : Notifications()) {
    if (IsShown(notification)) continue;
    bool matches = arguments.Count() <= first;
    for (size_t i = first; i < arguments.Count(); ++i)
      matches |= notification["data"].Text() == arguments[i];
    count += matches ? 1 : 0;
  }
  return count;
}

void ExpectPlanned(Player& player, const Arguments& arguments) {
  player.Step();
  const int wanted = arguments.Integer(0);
  if (const int count = CountPlanned(arguments, 1); count != wanted)
    throw Failure(fmt::format("expected {} such notifications planned, but there are {}{}", wanted,
                              count, Listing()));
}

// The player opens the game from a notification: the latest that has come due, or that campaign's.
void OpenNotification(Player& player, const Arguments& arguments) {
  player.RelaunchFromNotification(arguments.Count() > 0 ? arguments[0] : "");
}

const CommandTable kNotifications{
    {"expect notifications N [CAMPAIGN...]", ExpectPlanned},
    {"open notification [CAMPAIGN]", OpenNotification},
};

}  // namespace
}  // namespace pondero::play
