/*
 * Keeps in memory what a QA overlay shows and runs the actions it offers. Record and RecordGrant
 * fill one shared QaState, which the getters read back, while the entry and ownership answers are
 * asked afresh from the manager and the bootstrap. An action first passes RefusedForOwnership,
 * then notes itself as the last action.
 */
#include "game/cashlink/kit/cash_link_qa.h"

#include <algorithm>
#include <cctype>

#include "engine/base/global.h"
#include "game/cashlink/engine/cash_link_manager.h"
#include "game/cashlink/kit/cash_link_bootstrap.h"
#include "game/cashlink/kit/port_seams.h"

namespace pondero {
namespace {

struct QaState {
  std::deque<std::string> events;
  int grantedTotal = 0;
  std::string lastAction;
  // Unset means the bootstrap's own list; a set but empty list counts as an override and declares
  // no provider.
  std::optional<std::vector<std::string>> declaredForTests;
  std::shared_ptr<ICashLinkStorage> storageForTests;
};

QaState& Qa() { return Global<QaState>(); }

}  // namespace

// Flattens an event to one line: name "shown" with the pair provider, freecash becomes "shown
// provider=freecash". Trailing white space is cut, which a blank value or name could leave. The
// list holds RingSize lines, so the 31st event drops the oldest.
void TemplateCashLinkQa::Record(const std::string& name, const CashLinkEventPairs& pairs) {
  std::string line = name;
  for (const auto& [key, value] : pairs) line += " " + key + "=" + value;
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
  std::deque<std::string>& events = Qa().events;
  events.push_back(std::move(line));
  while (events.size() > RingSize) events.pop_front();
}

void TemplateCashLinkQa::RecordGrant(int amount) { Qa().grantedTotal += amount; }

bool TemplateCashLinkQa::Initialized() { return CashLinkManager::IsInitialized(); }

std::string TemplateCashLinkQa::EntryMode() {
  switch (CashLinkManager::EvaluateSelection().EntryMode) {
    case CashLinkEntryMode::Link:
      return "Link";
    case CashLinkEntryMode::RewardProgression:
      return "RewardProgression";
    case CashLinkEntryMode::Hidden:
      // Leaves the switch for the final return, so a value outside the enum also reads as
      // "Hidden".
      break;
  }
  return "Hidden";
}

std::string TemplateCashLinkQa::EntryProviderId() {
  return CashLinkManager::EvaluateSelection().EntryProviderId.value_or("");
}

// False while the manager is not initialised, so an action is not refused merely because nothing
// has started yet.
bool TemplateCashLinkQa::AnotherAdapterOwnsTheModule() {
  return CashLinkManager::IsInitialized() && !TemplateCashLinkBootstrap::InitialisedByTemplate();
}

std::vector<std::string> TemplateCashLinkQa::LastEvents() {
  return {Qa().events.begin(), Qa().events.end()};
}

int TemplateCashLinkQa::GrantedTotal() { return Qa().grantedTotal; }
void TemplateCashLinkQa::SetGrantedTotal(int total) { Qa().grantedTotal = total; }
const std::string& TemplateCashLinkQa::LastAction() { return Qa().lastAction; }
void TemplateCashLinkQa::SetLastAction(std::string action) { Qa().lastAction = std::move(action); }

std::vector<std::string> TemplateCashLinkQa::DeclaredProviderIds() {
  const std::vector<std::string> declared =
      Qa().declaredForTests.value_or(TemplateCashLinkBootstrap::DeclaredProviders());
  const auto& supported = TemplateCashLinkBootstrap::SupportedProviderIds();
  std::vector<std::string> ids;
  // Keeps the declared order, drops ids the kit cannot build and keeps the first of any
  // duplicates. With coinvale supported and "x" not, {coinvale, x, coinvale} gives {coinvale}.
  for (const std::string& id : declared) {
    if (std::ranges::find(supported, id) != supported.end() &&
        std::ranges::find(ids, id) == ids.end())
      ids.push_back(id);
  }
  return ids;
}

std::string TemplateCashLinkQa::DisplayName(const std::string& providerId) {
  if (providerId == "freecash") return "FreeCash";
  if (providerId == "coinvale") return "Coinvale";
  return providerId;
}

std::string TemplateCashLinkQa::SampleCashReward(const std::string& providerId) {
  return providerId == "coinvale" ? "$5" : "$10";
}

// Not a plain query: on refusal it also overwrites the last action with the reason, so callers
// need just return.
bool TemplateCashLinkQa::RefusedForOwnership() {
  if (!AnotherAdapterOwnsTheModule()) return false;
  SetLastAction(NotRunAnotherAdapter);
  return true;
}

void TemplateCashLinkQa::RunAutoShowFlow() {
  if (RefusedForOwnership()) return;
  // Written before the flow starts, and the task's result is not read, so "ok" says that the flow
  // was asked for, not that a popup appeared.
  SetLastAction("ok: Run: auto-show flow");
  TemplateCashLinkBootstrap::TryShowPopupAsync();
}

void TemplateCashLinkQa::WarnOnce(const std::string& seamId, const std::exception& error) {
  SeamWarnings::Once(seamId, error);
}

// The declared providers and the storage set for tests stay in place. SeamWarnings::Clear also
// drops the error sink, so a test that needs one must set it after this call.
void TemplateCashLinkQa::ClearForTests() {
  QaState& qa = Qa();
  qa.events.clear();
  qa.grantedTotal = 0;
  qa.lastAction.clear();
  SeamWarnings::Clear();
}

void TemplateCashLinkQa::SetDeclaredForTests(std::optional<std::vector<std::string>> ids) {
  Qa().declaredForTests = std::move(ids);
}

void TemplateCashLinkQa::UseStorageForTests(std::shared_ptr<ICashLinkStorage> storage) {
  Qa().storageForTests = std::move(storage);
}

}  // namespace pondero
