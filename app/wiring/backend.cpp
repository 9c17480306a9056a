#include "app/wiring/features.h"
#include "engine/base/paths.h"
#include "engine/base/seam.h"
#include "game/backend/rest/addresses.h"
#include "platform/services/backend/local_backend.h"

namespace pondero {
namespace {

// Starts when its address is first asked for, and so never if the settings name another.
class BackendInProcess : public backend::ILocalBackend {
 public:
  std::string Address() override {
    if (!_backend) _backend.emplace(engine::DataPath("backend.db"));
    return _backend->Address();
  }

 private:
  std::optional<platform::services::LocalBackend> _backend;
};

}  // namespace

void WireBackend() { engine::Wire<backend::ILocalBackend, BackendInProcess>(); }

}  // namespace pondero
