#pragma once

#include <map>
#include <memory>
#include <string>

#include "game/flow/warnings/warning_content.h"
#include "game/flow/warnings/warning_definition.h"

namespace pondero {

// Loads each warning's extra view once, keeps it, and shows the one whose page is up. Failures are
// logged and leave the page without its view.
class FailFlowWarningContentHost final : public Owner {
 public:
  FailFlowWarningContentHost(Ref<Object> root,
                             std::shared_ptr<IFailFlowWarningContentLoader> loader);

  void Preload(const FailFlowWarningDefinition& definition);
  void PreloadAll(const List<FailFlowWarningDefinition>& definitions);
  // A view that is still loading joins the page later, unless the player has moved on.
  void Show(const FailFlowWarningDefinition& definition, const FailFlowWarningData& warning);
  void HideAll();
  // For good.
  void ReleaseAll();

 private:
  using Content = Ref<FailFlowWarningContent>;

  bool CanLoad(const FailFlowWarningDefinition& definition) const {
    return !_release.IsCancelled() && !definition.contentReference.empty();
  }
  Task<Content> Load(const std::string& reference);
  Task<Content> InstantiateAsync(std::string reference);
  Task<> ShowWhenLoadedAsync(std::string reference, FailFlowWarningData warning);

  Ref<Object> _root;
  std::shared_ptr<IFailFlowWarningContentLoader> _loader;
  std::map<std::string, Content> _instances;
  std::map<std::string, Task<Content>> _loads;
  CancellationSource _release;
  Content _shown;
  int _request = 0;  // Every hide raises it, which voids the shows that are still loading.
};

}  // namespace pondero
