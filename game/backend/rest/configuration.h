#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/time_span.h"
#include "game/backend/rest/service.h"

namespace pondero::backend {

using TextMap = std::map<std::string, std::string>;

struct ServerVariable {
  std::string name, defaultValue;
  std::vector<std::string> enumValues;  // empty allows any value
};

struct ServerEntry {
  std::string url;  // may hold "{name}" for a variable
  std::string description = "No description provided";
  std::vector<ServerVariable> variables;
};

// How a client talks to one service: address, keys, token and limits. Clients hold theirs as const.
class Configuration {
 public:
  static constexpr std::string_view Version = "1.0.0";
  static constexpr std::string_view ISO8601_DATETIME_FORMAT = "o";

  // The service's defaults.
  explicit Configuration(Service service);
  Configuration(Service service, std::string endpoint);
  Configuration(Service service, TextMap defaultHeaders, TextMap apiKey, TextMap apiKeyPrefix,
                Text basePath = {});

  // The prefix, a blank and the key. The services expect that blank even when there is no key.
  Text GetApiKeyWithPrefix(const std::string& apiKeyIdentifier) const;
  void AddApiKey(const std::string& key, std::string value) { apiKey[key] = std::move(value); }
  void AddApiKeyPrefix(const std::string& key, std::string value) {
    apiKeyPrefix[key] = std::move(value);
  }

  std::string GetServerUrl(int index, const TextMap& inputVariables = {}) const;
  Text GetOperationServerUrl(const std::string& operation, int index,
                             const TextMap& inputVariables = {}) const;

  // Ends in a slash. Setting it makes the folder; empty means the system's.
  const std::string& TempFolderPath() const { return _tempFolderPath; }
  void SetTempFolderPath(std::string path);
  bool UsesSystemTempFolder() const;
  // "o" or a pattern of DateTime::Format.
  const std::string& DateTimeFormat() const { return _dateTimeFormat; }
  void SetDateTimeFormat(std::string format);

  static std::string ToDebugReport(Service service);
  // `second` laid over `first`, with the service's own server list.
  static Configuration MergeConfigurations(const Configuration& first, const Configuration& second);

  Service service;
  Text basePath, userAgent, accessToken, username, password, proxy;
  TextMap defaultHeaders, apiKey, apiKeyPrefix;
  TimeSpan timeout = TimeSpan::FromSeconds(100);
  std::vector<ServerEntry> servers;
  std::map<std::string, std::vector<ServerEntry>> operationServers;
  Array<std::string> clientCertificates;  // PEM files, each with its key
  // These two are only carried along: the server's certificate is always checked.
  bool useDefaultCredentials = false;
  std::function<bool(const std::string& certificate)> remoteCertificateValidationCallback;

 private:
  std::string _tempFolderPath;
  std::string _dateTimeFormat{ISO8601_DATETIME_FORMAT};
};

using IReadableConfiguration = std::shared_ptr<const Configuration>;

// What each service's clients start from. First use it on the main thread; then any thread may.
class GlobalConfiguration {
 public:
  static IReadableConfiguration Instance(Service service);
  static void SetInstance(Configuration configuration);
};

}  // namespace pondero::backend
