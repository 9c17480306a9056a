/*
 * Decides whether an ad format must stay off this device, using two JSON lists that hooks from the
 * host supply. Init stores the hooks in one global State, and until then nothing is blocked.
 * IsAdTypeBlocked reads the model and memory from the device seam, asks both lists and turns any
 * standard exception into "not blocked". The lists are fetched on the first question that needs
 * them, not in Init.
 */
#include "game/sdk/ads/service/ad_block_helper.h"

#include "engine/base/log.h"
#include "engine/storage/settings.h"
#include "game/sdk/ads/service/ad_block_lists.h"
#include "game/sdk/sdk_qa_log.h"
#include "platform/device.h"

namespace pondero {
namespace {

constexpr auto kModelLoggedKey = "isLoggedDeviceModelBefore";

struct State {
  bool isInitialized = false;
  AdBlockHooks hooks;
  std::optional<DeviceBlocked> deviceBlocked;
  std::optional<RamBlocked> ramBlocked;
};

// Fills the cache on the first non-empty answer. An empty string leaves it unset, so a list that
// has not arrived yet is asked for again on the next call. The same holds if parsing throws, since
// the assignment is then never reached.
template <class Document>
const std::optional<Document>& ReadOnce(std::optional<Document>& cache,
                                        const std::function<std::string()>& getter) {
  if (cache || !getter) return cache;
  if (const std::string json = getter(); !json.empty()) {
    cache = ParseJson<std::optional<Document>>(json);
  }
  return cache;
}

const std::optional<DeviceBlocked>& GetDeviceBlocked() {
  State& state = Global<State>();
  return ReadOnce(state.deviceBlocked, state.hooks.AdBlockerDeviceJsonGetter);
}

const std::optional<RamBlocked>& GetRamBlocked() {
  State& state = Global<State>();
  return ReadOnce(state.ramBlocked, state.hooks.AdBlockerRamJsonGetter);
}

}  // namespace

// A second call replaces the hooks but keeps lists that were already read.
void AdBlockHelper::Init(AdBlockHooks hooks) {
  Global<State>().hooks = std::move(hooks);
  Global<State>().isInitialized = true;
}

bool AdBlockHelper::IsInitialized() { return Global<State>().isInitialized; }

bool AdBlockHelper::IsAdTypeBlocked(std::string_view adNetwork, std::string_view adType,
                                    int adIndex) {
  if (!IsInitialized()) return false;
  try {
    const auto& device = Seam<platform::IDevice>();
    const bool byModel = IsAdTypeBlockedForDevice(device.Model(), adNetwork, adType);
    // Asked even when the model already matched, so that the logged reason can name both causes.
    const bool byRam = IsAdTypeBlockedForRam(device.MemoryMb(), adNetwork, adType, adIndex);
    if (!byModel && !byRam) return false;
    // A match by memory alone gives "ram", by model alone "device_model", and by both
    // "device_model+ram".
    const char* reason = !byRam ? "device_model" : byModel ? "device_model+ram" : "ram";
    SdkQaLog().LogAdBlocked(std::string(adNetwork), std::string(adType), adIndex, reason,
                            device.Model(), device.MemoryMb());
    return true;
  } catch (const std::exception& error) {
    Log::Error("The ad block lists could not be read: {}", error.what());
    SdkQaLog().LogAdBlockConfigError(error.what());
    return false;
  }
}

// Unlike IsAdTypeBlocked, this and the memory check below let a parsing error reach the caller.
bool AdBlockHelper::IsAdTypeBlockedForDevice(std::string_view deviceModel,
                                             std::string_view adNetwork, std::string_view adType) {
  const auto& blocked = GetDeviceBlocked();
  return blocked && blocked->Of(adNetwork).Blocks(deviceModel, adType);
}

bool AdBlockHelper::IsAdTypeBlockedForRam(int deviceRam, std::string_view adNetwork,
                                          std::string_view adType, int adIndex) {
  const auto& blocked = GetRamBlocked();
  return blocked && blocked->Of(adNetwork).Blocks(deviceRam, adType, adIndex);
}

void AdBlockHelper::LogDeviceModelIfNotLoggedBefore() {
  if (!IsInitialized()) return;
  const auto& device = Seam<platform::IDevice>();
  Log::Info("c_deviceModel : deviceModel: '{}' deviceRam: '{}'", device.Model(), device.MemoryMb());
  if (Settings::GetBool(kModelLoggedKey)) return;
  // Stored before the event goes out, so a send that throws is not repeated at the next launch.
  Settings::SetBool(kModelLoggedKey, true);
  if (const auto& send = Global<State>().hooks.AdBlockerLogFirebaseEventAction) {
    send("c_deviceModel", {{"deviceModel", device.Model()}, {"deviceRam", device.MemoryMb()}});
  }
}

}  // namespace pondero
