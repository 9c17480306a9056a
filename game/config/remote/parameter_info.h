#pragma once

#include "game/config/remote/firebase_remote_config_manager.h"
#include "game/config/sdk/remote_config_parameter.h"

namespace pondero {

// One of the game's remote settings. It reads as its default until the suite has started.
template <class T>
class ParameterInfo : private RemoteConfigParameter<T> {
  using Base = RemoteConfigParameter<T>;

 public:
  using Base::Base;
  using Base::DefaultValue;
  using Base::Key;

  T Value() const {
    return FirebaseRemoteConfigManager::IsSafeToRead() ? Base::Value() : DefaultValue();
  }
  operator T() const { return Value(); }
};

extern template class RemoteConfigParameter<bool>;
extern template class RemoteConfigParameter<int>;
extern template class RemoteConfigParameter<std::string>;

}  // namespace pondero
