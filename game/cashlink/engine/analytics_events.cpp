/*
 * Holds the table of the cash link's events, one row for each name constant in the header. All()
 * hands out that one table, so a new event needs both its constant and a row here.
 */
#include "game/cashlink/engine/analytics_events.h"

namespace pondero::CashLinkAnalyticsEvents {

const std::vector<CashLinkAnalyticsEvent>& All() {
  // Built on the first call and then shared; the reference stays valid until the program's static
  // objects are destroyed.
  static const std::vector<CashLinkAnalyticsEvent> events{
      {Impression, {"provider", "type"}, "1.0.0", "module"},
      {InfoShown, {"provider"}, "1.0.0", "module"},
      {LinkClick, {"provider", "type"}, "1.0.0", "module"},
      {RpClick, {"provider", "type"}, "2.0.0", "module"},
      {LinkSuccess, {"provider"}, "1.0.0", "module"},
      {LinkRestored, {"provider"}, "1.0.0", "module"},
      {RpShown, {"provider"}, "2.0.0", "adapter"},
      {RpClosed, {"provider", "result"}, "2.0.0", "adapter"},
      {IdentityChanged, {"source"}, "4.0.0", "module"},
      {Unlinked, {"provider"}, "4.0.0", "module"},
      {OpenResult, {"provider", "result"}, "4.0.0", "module"},
      {Gate, {"provider", "result", "detail"}, "4.0.0", "template + adapter"},
      {SeamError, {"seam"}, "4.0.0", "template"},
  };
  return events;
}

}  // namespace pondero::CashLinkAnalyticsEvents
