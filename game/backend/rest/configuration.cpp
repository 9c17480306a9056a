#include "game/backend/rest/configuration.h"

#include <fmt/format.h>
#include <sys/utsname.h>

#include <algorithm>
#include <filesystem>
#include <mutex>

#include "engine/base/encoding.h"
#include "engine/base/global.h"
#include "engine/base/strings.h"
#include "game/backend/rest/addresses.h"

namespace pondero::backend {
namespace {

constexpr std::string_view kUserAgent = "Tarvo-Client/1.0.0/cpp";

// The addresses are settled once, so that clients made on other threads read no setting.
struct ServiceDefaults {
  ServiceDefaults() {
    for (int i = 0; i < kServiceCount; ++i) {
      const ServiceProfile& profile = ProfileOf(Service(i));
      endpoints.push_back(ServiceAddress(profile.setting, profile.sharedHostPath));
      instances.push_back(std::make_shared<Configuration>(profile.id, endpoints.back()));
    }
  }

  std::vector<std::string> endpoints;
  std::mutex mutex;
  std::vector<IReadableConfiguration> instances;
};

std::string AsFolder(std::string path) { return path.ends_with('/') ? path : path + '/'; }

std::string SystemTempFolder() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  return AsFolder(error ? "/tmp" : folder);
}

std::string ServerUrl(const std::vector<ServerEntry>& servers, int index, const TextMap& given) {
  if (index < 0 || index >= std::ssize(servers)) {
    throw InvalidOperationError(
        fmt::format("Invalid index {0} when selecting the server. Must be less than {1}.", index,
                    servers.size()));
  }
  std::string url = servers[index].url;
  for (const auto& [name, defaultValue, allowed] : servers[index].variables) {
    const auto input = given.find(name);
    if (input != given.end() && !allowed.empty() &&
        std::ranges::count(allowed, input->second) == 0) {
      throw InvalidOperationError(
          fmt::format("The variable `{0}` in the server URL has invalid value #{1}. Must be {2}",
                      name, input->second, Join(allowed, ", ")));
    }
    url = ReplaceAll(url, "{" + name + "}", input != given.end() ? input->second : defaultValue);
  }
  return url;
}

}  // namespace

Configuration::Configuration(Service service)
    : Configuration(service, Global<ServiceDefaults>().endpoints[static_cast<int>(service)]) {}

Configuration::Configuration(Service service, std::string endpoint)
    : service(service), basePath(endpoint), _tempFolderPath(SystemTempFolder()) {
  const ServiceProfile& profile = ProfileOf(service);
  userAgent =
      profile.generation == Generation::Older ? PercentEncode(kUserAgent) : std::string(kUserAgent);
  servers.push_back({endpoint});
  if (!profile.secondServer.empty()) {
    servers.push_back({profile.secondServer == "=" ? endpoint : std::string(profile.secondServer)});
  }
}

Configuration::Configuration(Service service, TextMap defaultHeaders, TextMap apiKey,
                             TextMap apiKeyPrefix, Text basePath)
    : Configuration(service) {
  if (basePath && IsBlank(*basePath)) throw ArgumentError("The provided basePath is invalid.");
  if (basePath) this->basePath = std::move(basePath);
  this->defaultHeaders = std::move(defaultHeaders);
  this->apiKey = std::move(apiKey);
  this->apiKeyPrefix = std::move(apiKeyPrefix);
}

Text Configuration::GetApiKeyWithPrefix(const std::string& apiKeyIdentifier) const {
  const Text key = apiKey.contains(apiKeyIdentifier) ? Text(apiKey.at(apiKeyIdentifier)) : Text();
  const auto prefix = apiKeyPrefix.find(apiKeyIdentifier);
  return prefix == apiKeyPrefix.end() ? key : prefix->second + " " + key.value_or("");
}

std::string Configuration::GetServerUrl(int index, const TextMap& inputVariables) const {
  return ServerUrl(servers, index, inputVariables);
}

Text Configuration::GetOperationServerUrl(const std::string& operation, int index,
                                          const TextMap& inputVariables) const {
  const auto list = operationServers.find(operation);
  return list == operationServers.end() ? Text() : ServerUrl(list->second, index, inputVariables);
}

void Configuration::SetTempFolderPath(std::string path) {
  if (!path.empty()) std::filesystem::create_directories(path);
  _tempFolderPath = path.empty() ? SystemTempFolder() : AsFolder(std::move(path));
}

bool Configuration::UsesSystemTempFolder() const { return _tempFolderPath == SystemTempFolder(); }

void Configuration::SetDateTimeFormat(std::string format) {
  _dateTimeFormat = format.empty() ? std::string(ISO8601_DATETIME_FORMAT) : std::move(format);
}

std::string Configuration::ToDebugReport(Service service) {
  utsname system{};
  uname(&system);
  return fmt::format(
      "C++ SDK ({}) Debug Report:\n"
      "    OS: {} {}\n"
      "    Compiler: {}\n"
      "    Version of the API: {}\n"
      "    SDK Package Version: {}\n",
      ProfileOf(service).name, system.sysname, system.release, __VERSION__,
      ProfileOf(service).apiVersion, Version);
}

Configuration Configuration::MergeConfigurations(const Configuration& first,
                                                 const Configuration& second) {
  Configuration merged = second;
  merged.servers = Configuration(second.service).servers;
  merged.operationServers.clear();
  for (const auto map :
       {&Configuration::apiKey, &Configuration::apiKeyPrefix, &Configuration::defaultHeaders}) {
    (merged.*map).insert((first.*map).begin(), (first.*map).end());
  }
  const auto inherit = [&](auto... members) {
    ((merged.*members = second.*members ? second.*members : first.*members), ...);
  };
  inherit(&Configuration::basePath, &Configuration::proxy, &Configuration::userAgent,
          &Configuration::username, &Configuration::password, &Configuration::accessToken,
          &Configuration::clientCertificates, &Configuration::remoteCertificateValidationCallback);
  return merged;
}

IReadableConfiguration GlobalConfiguration::Instance(Service service) {
  ServiceDefaults& defaults = Global<ServiceDefaults>();
  const std::lock_guard lock(defaults.mutex);
  return defaults.instances[static_cast<int>(service)];
}

void GlobalConfiguration::SetInstance(Configuration configuration) {
  ServiceDefaults& defaults = Global<ServiceDefaults>();
  const std::lock_guard lock(defaults.mutex);
  IReadableConfiguration& instance = defaults.instances[static_cast<int>(configuration.service)];
  instance = std::make_shared<Configuration>(std::move(configuration));
}

}  // namespace pondero::backend
