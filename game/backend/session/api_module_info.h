#pragma once

#include <string>

namespace pondero {

// A module of the SDK that can tell its version.
class IVersionedModule {
 public:
  virtual ~IVersionedModule() = default;
  virtual std::string ModuleName() const = 0;
  virtual std::string ModuleVersion() const = 0;
  virtual std::string ApiBasePath() const = 0;
};

class ApiModuleInfo : public IVersionedModule {
 public:
  std::string ModuleName() const override { return "Api"; }
  std::string ModuleVersion() const override { return "25.11.0"; }
  std::string ApiBasePath() const override { return ""; }
};

}  // namespace pondero
