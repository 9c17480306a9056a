#pragma once

#include <string>

#include "engine/async/cancellation.h"
#include "engine/scene/component.h"
#include "game/flow/warnings/warning_data.h"

namespace pondero {

// The root of a view that joins a warning's picture and texts.
class FailFlowWarningContent : public Component {
 public:
  virtual void Show(const FailFlowWarningData& warning) = 0;
  virtual void Hide() { SetActive(false); }
};

class IFailFlowWarningContentLoader {
 public:
  virtual ~IFailFlowWarningContentLoader() = default;
  // Empty when nothing usable was made.
  virtual Task<Ref<FailFlowWarningContent>> InstantiateAsync(std::string reference,
                                                             Ref<Object> parent,
                                                             CancellationToken token) = 0;
  virtual void Release(const Ref<FailFlowWarningContent>& instance) = 0;
};

// Takes a reference for the name of a template file, such as "content/ui/popup".
class AddressablesFailFlowWarningContentLoader final : public IFailFlowWarningContentLoader {
 public:
  Task<Ref<FailFlowWarningContent>> InstantiateAsync(std::string reference, Ref<Object> parent,
                                                     CancellationToken token) override;
  void Release(const Ref<FailFlowWarningContent>& instance) override;
};

}  // namespace pondero
