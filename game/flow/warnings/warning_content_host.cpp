/*
 * Keeps one view per content reference, so that warnings with the same reference share both the
 * load and the view. A view moves from the running loads to the kept instances, and is activated
 * when the show that asked for it is still the latest. ReleaseAll ends this for good: its
 * cancelled token blocks new loads and makes late ones clean up after themselves.
 */
#include "game/flow/warnings/warning_content_host.h"

#include "engine/base/log.h"
#include "engine/base/required.h"

namespace pondero {

FailFlowWarningContentHost::FailFlowWarningContentHost(
    Ref<Object> root, std::shared_ptr<IFailFlowWarningContentLoader> loader)
    : _root(std::move(root)), _loader(Required(std::move(loader), "loader")) {}

void FailFlowWarningContentHost::Preload(const FailFlowWarningDefinition& definition) {
  if (CanLoad(definition)) Load(definition.contentReference);
}

void FailFlowWarningContentHost::PreloadAll(const List<FailFlowWarningDefinition>& definitions) {
  for (const FailFlowWarningDefinition& definition : definitions) Preload(definition);
}

void FailFlowWarningContentHost::Show(const FailFlowWarningDefinition& definition,
                                      const FailFlowWarningData& warning) {
  HideAll();
  if (CanLoad(definition)) ShowWhenLoadedAsync(definition.contentReference, warning);
}

void FailFlowWarningContentHost::HideAll() {
  // Show A takes number 1 and Show B number 2. When A's load ends it finds 2 and stays hidden, but
  // is kept for next time.
  ++_request;
  const Content shown = std::exchange(_shown, nullptr);
  // A view whose own Hide throws is switched off all the same.
  if (shown && !Guarded([&] { shown->Hide(); })) shown->SetActive(false);
}

void FailFlowWarningContentHost::ReleaseAll() {
  HideAll();
  // Comes before the releases, so that nothing can start loading again from here on.
  _release.Cancel();
  for (const auto& kept : std::exchange(_instances, {}))
    Guarded([&] { _loader->Release(kept.second); });
  _loads.clear();
}

Task<Ref<FailFlowWarningContent>> FailFlowWarningContentHost::Load(const std::string& reference) {
  if (_instances.contains(reference)) return CompletedTask(_instances[reference]);
  if (_loads.contains(reference)) return _loads[reference];
  Task<Content> load = InstantiateAsync(reference);
  // A load that is done at once has already run its erase. Storing it now would leave it here for
  // good, and a failed one would never be tried again.
  if (!load.IsDone()) _loads[reference] = load;
  return load;
}

Task<Ref<FailFlowWarningContent>> FailFlowWarningContentHost::InstantiateAsync(
    std::string reference) {
  Content instance;
  try {
    instance = co_await _loader->InstantiateAsync(reference, _root, _release.Token());
  } catch (const std::exception& error) {
    // Not when it was cancelled: the popup has gone.
    if (!dynamic_cast<const CancelledError*>(&error)) {
      Log::Error("Fail flow warning content {} failed to load: {}", reference, error.what());
    }
  }
  _loads.erase(reference);
  if (!instance) co_return nullptr;

  instance->SetActive(false);
  // ReleaseAll ran during the load and has emptied the kept instances, so this view has to be
  // released here.
  if (_release.IsCancelled()) {
    _loader->Release(instance);
    co_return nullptr;
  }
  co_return _instances[reference] = instance;
}

Task<> FailFlowWarningContentHost::ShowWhenLoadedAsync(std::string reference,
                                                       FailFlowWarningData warning) {
  const int request = _request;
  const Content instance = co_await Load(reference);
  if (!instance || request != _request) co_return;
  instance->SetActive(true);
  // Set before the view's own Show runs, so that HideAll can find and hide a view that throws in
  // it.
  _shown = instance;
  if (!Guarded([&] { instance->Show(warning); })) HideAll();
}

}  // namespace pondero
