/*
 * Makes a warning's view from a template, hidden under its parent, and gives null for whatever
 * goes wrong with an Error.
 */
#include "game/flow/warnings/warning_content.h"

#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/scene/scene.h"

namespace pondero {

Task<Ref<FailFlowWarningContent>> AddressablesFailFlowWarningContentLoader::InstantiateAsync(
    std::string reference, Ref<Object> parent, CancellationToken token) {
  // The token is read just here, before the load. A caller that is cancelled later still gets the
  // view and has to release it.
  if (token.IsCancelled() || !parent) co_return nullptr;
  try {
    const Ref<Object> root = Template::Load(AssetPath(reference)).InstantiateHidden(parent);
    if (const auto content = root->Get<FailFlowWarningContent>()) co_return content;
    Log::Error("Fail flow warning content {} has no FailFlowWarningContent on its root.",
               reference);
    // Otherwise the useless object would stay hidden under the parent.
    Destroy(root);
  } catch (const Error& error) {
    Log::Error("Fail flow warning content {} failed to load: {}", reference, error.what());
  }
  co_return nullptr;
}

void AddressablesFailFlowWarningContentLoader::Release(
    const Ref<FailFlowWarningContent>& instance) {
  Destroy(instance);
}

}  // namespace pondero
