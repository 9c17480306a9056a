#pragma once

#include <string>

#include "engine/base/seam.h"
#include "game/config/remote/firebase_remote_config_manager.h"
#include "game/config/sdk/tarvo_firebase_service.h"
#include "platform/local/local_remote_config.h"

namespace pondero {

// Puts a remote value in force at once, starting remote configuration if need be.
inline void SetRemote(const std::string& key, const std::string& text) {
  platform::LocalRemoteConfig::Override(key, text);
  if (TarvoFirebaseService::IsInitialized()) {
    TarvoFirebaseService::FetchRemoteConfigAsync();
    return;
  }
  Wire<platform::IRemoteConfig, platform::LocalRemoteConfig>();
  FirebaseRemoteConfigManager::BindToTarvoFirebase();
  TarvoFirebaseService::InitializeAsync();
}

}  // namespace pondero
