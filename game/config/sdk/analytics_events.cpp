/*
 * Sends two custom analytics events through the Firebase service. The device description is tied
 * to the suite's start by the constructor, and a stored flag limits it to one sending for as long
 * as the settings are kept. The failed-credit event has no such limit and goes out whenever a host
 * calls it.
 */
#include "game/config/sdk/analytics_events.h"

#include "engine/base/seam.h"
#include "engine/storage/settings.h"
#include "game/config/sdk/tarvo_firebase_service.h"
#include "platform/device.h"
#include "platform/hardware.h"

namespace pondero {

AnalyticsEvents& AnalyticsEvents::Instance() { return Global<AnalyticsEvents>(); }

AnalyticsEvents::AnalyticsEvents() {
  // The subscription exists only once the instance does, so a host has to call Instance() at least
  // once.
  On(TarvoFirebaseService::OnInitialized(), &LogDeviceInfoOnce);
}

void AnalyticsEvents::LogDeviceInfoOnce() {
  constexpr char kLoggedKey[] = "firebase_device_info_logged";
  if (Settings::GetBool(kLoggedKey)) return;
  // The flag is stored and flushed before the event is sent. If the app dies in between, the
  // description is lost, but it is not sent twice.
  Settings::SetBool(kLoggedKey, true);
  Settings::Flush();

  const platform::IDevice& device = Seam<platform::IDevice>();
  // Model, memory and system version come from the device seam, the remaining fields from this
  // snapshot.
  const platform::Hardware hardware = platform::DescribeHardware();
  TarvoFirebaseService::LogEvent("c_device_info", {{"device_model", device.Model()},
                                                   {"device_ram", device.MemoryMb()},
                                                   {"device_type", hardware.deviceType},
                                                   {"os_version", device.OperatingSystem()},
                                                   {"processor_type", hardware.processorType},
                                                   {"processor_count", hardware.processorCount},
                                                   {"graphics_device", hardware.graphicsDevice},
                                                   {"graphics_memory", hardware.graphicsMemoryMb}});
  Log::Info("📱 Device info logged: {} ({}MB RAM)", device.Model(), device.MemoryMb());
}

// Passes the order's fields on unchanged, the price as text. Nothing here filters repeats, so two
// calls for one transaction send two events.
void AnalyticsEvents::OnWalletUpdateFailed(const UncreditedOrder& order) {
  TarvoFirebaseService::LogEvent("c_iap_wallet_update_failed",
                                 {{"product_id", order.productId},
                                  {"price", order.localizedPrice},
                                  {"currency", order.isoCurrencyCode},
                                  {"transaction_id", order.transactionId}});
}

}  // namespace pondero
