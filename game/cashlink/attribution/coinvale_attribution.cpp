/*
 * Keeps the current attribution core in one global state and forwards calls to it, giving neutral
 * answers while there is none. Compose installs a core and subscribes to its change event, and
 * Release undoes both. ClearStaticState also drops the waiting label, the recorded thread and the
 * subscribers. Changes travel from the core through RaiseChanged to the facade's own subscriber
 * list, which stays in place when one core replaces another.
 */
#include "game/cashlink/attribution/coinvale_attribution.h"

#include <thread>

#include "engine/async/wait.h"
#include "engine/base/global.h"
#include "game/cashlink/kit/port_seams.h"
#include "game/libs/tasks/thread_dispatcher.h"

namespace pondero {
namespace {

struct FacadeState {
  std::shared_ptr<CvleAttributionCore> core;
  int coreToken = 0;
  // Holds a label that parsed but came before any core; a later one replaces it, and Compose takes
  // it out.
  std::optional<std::string> pendingLabel;
  std::optional<std::thread::id> mainThread;
  GuardedSubscribers<> changed;
};

FacadeState& State() { return Global<FacadeState>(); }

void InvokeChanged() {
  State().changed.Raise([](const std::string& name, const std::exception& error) {
    SeamWarnings::Once("AcquisitionOfferIdChanged:" + name,
                       fmt::format("[CashLink] AcquisitionOfferIdChanged subscriber {} threw: {}",
                                   name, error.what()));
  });
}

void RaiseChanged() {
  const std::optional<std::thread::id>& main = State().mainThread;
  // Compose records its calling thread as the main one. A change raised on another thread is
  // queued, so that subscribers do not run there.
  if (main && *main != std::this_thread::get_id()) {
    ThreadDispatcher::AddAction(InvokeChanged);
  } else {
    InvokeChanged();
  }
}

}  // namespace

std::shared_ptr<CvleAttributionCore> CoinvaleAttribution::Core() { return State().core; }

std::string CoinvaleAttribution::AcquisitionOfferId() {
  return State().core ? State().core->AcquisitionOfferId() : "";
}

std::string CoinvaleAttribution::AcquisitionSource() {
  return State().core ? State().core->AcquisitionSource() : CvleAttributionCore::SourceNone;
}

void CoinvaleAttribution::OnAdjustAttribution(const std::string& clickLabel) {
  FacadeState& state = State();
  if (state.core) {
    state.core->OnAdjustAttribution(clickLabel);
  } else if (CvleAttributionCore::TryParseLabel(clickLabel)) {
    state.pendingLabel = clickLabel;
  }
}

void CoinvaleAttribution::Compose(std::shared_ptr<CvleAttributionCore> core) {
  if (!core) throw ArgumentError("core: a value is required");
  // Must come before the new token is stored: Release needs the old core and the old token
  // together to unsubscribe.
  Release();
  FacadeState& state = State();
  state.core = core;
  state.mainThread = std::this_thread::get_id();
  // Subscribing before the label is handed over lets the store change it causes reach
  // RaiseChanged.
  state.coreToken = core->AcquisitionOfferIdChanged.Add("CoinvaleAttribution", RaiseChanged);
  const std::optional<std::string> label = std::exchange(state.pendingLabel, std::nullopt);
  // A stored label announces itself through the store; otherwise tell what is there now.
  if (label && core->OnAdjustAttribution(*label)) return;
  if (!core->AcquisitionOfferId().empty()) RaiseChanged();
}

void CoinvaleAttribution::Release() {
  FacadeState& state = State();
  const std::shared_ptr<CvleAttributionCore> old = std::move(state.core);
  state.core = nullptr;
  if (!old) return;
  old->AcquisitionOfferIdChanged.Remove(std::exchange(state.coreToken, 0));
  old->Release();
}

void CoinvaleAttribution::ClearStaticState() {
  Release();
  FacadeState& state = State();
  state.pendingLabel.reset();
  state.mainThread.reset();
  state.changed.Clear();
}

int CoinvaleAttribution::AddAcquisitionOfferIdChanged(std::string name,
                                                      std::function<void()> subscriber) {
  return State().changed.Add(std::move(name), std::move(subscriber));
}

void CoinvaleAttribution::RemoveAcquisitionOfferIdChanged(int token) {
  State().changed.Remove(token);
}

Task<std::optional<Guid>> CoinvaleAttribution::GetProgressOfferIdAsync() {
  // The local copy keeps the core alive during the wait, even if Release clears the global one
  // meanwhile.
  const std::shared_ptr<CvleAttributionCore> core = State().core;
  if (!core) co_return std::nullopt;
  try {
    const Task<std::optional<Guid>> resolve = core->GetProgressOfferIdAsync();
    // The resolution goes on past the bound and fills the core's memo for the next caller.
    if (!resolve.IsDone() && !co_await EndsWithin(resolve, ProgressBound)) co_return std::nullopt;
    co_return resolve.Result();
  } catch (const std::exception&) {
    co_return std::nullopt;
  }
}

}  // namespace pondero
