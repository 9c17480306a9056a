/*
 * Turns an IP address into a risk verdict by asking an outside HTTP service. CheckAsync settles
 * the address first, looking up the device's own when none is given, then tries the cache and last
 * calls Ask, which parses, classifies and stores the answer with its expiry time. A failed lookup
 * or request comes back as an Unknown result and is not cached, so the next call asks again.
 */
#include "game/backend/offers/ip_check_service.h"

#include <arpa/inet.h>

#include "engine/base/encoding.h"
#include "engine/base/global.h"
#include "engine/base/strings.h"
#include "game/backend/offers/proxy_check_response.h"
#include "game/backend/offers/rest_client.h"
#include "game/backend/rest/addresses.h"

namespace pondero::backend {
namespace {

constexpr std::string_view kLabel = "The IP risk service";

// The service tells us our own address by redirecting to it, so redirects are not followed.
Task<HttpResponse> Get(const std::string& endpoint) {
  return RestClient(ServiceAddress(kIpCheckService), "", "", false).GetAsync(endpoint);
}

// inet_pton stops at the first NUL, so without the search for one, "::1" followed by a NUL and
// more text would pass as "::1". An in6_addr is large enough for either family.
bool IsIpAddress(const std::string& text) {
  in6_addr parsed{};
  return text.find('\0') == text.npos && (inet_pton(AF_INET, text.c_str(), &parsed) == 1 ||
                                          inet_pton(AF_INET6, text.c_str(), &parsed) == 1);
}

IpOwnerType Classify(const ProxyCheckDetections& found, const std::string& networkType) {
  using enum IpOwnerType;
  // The first flag that holds decides, so the order ranks them: an address marked both hosting and
  // vpn becomes Vpn.
  const std::pair<bool, IpOwnerType> rules[] = {
      {found.proxy, Proxy},        {found.vpn, Vpn},         {found.tor, Tor},
      {found.hosting, Hosting},    {found.scraper, Scraper}, {found.compromised, Compromised},
      {found.anonymous, Anonymous}};
  for (const auto& [holds, type] : rules) {
    if (holds) return type;
  }
  const IpOwnerType named = ParseEnum<IpOwnerType>(networkType).value_or(Unknown);
  // With no flag raised, the network's own name may only grant a legitimate type. "Residential" is
  // kept, while "Hosting" without its flag becomes Unknown.
  return IsLegitimate(named) ? named : Unknown;
}

IpCheckResult ResultOf(const std::string& address, const ProxyCheckResponse& answer) {
  const ProxyCheckNetwork network = answer.network.value_or(ProxyCheckNetwork());
  // An answer without detections clears nobody, so its risk is 50 instead of the 0 of an empty
  // record. Its flags are false, which leaves the type to the network's name.
  const ProxyCheckDetections found = answer.detections.value_or(ProxyCheckDetections{.risk = 50});
  return {.ipAddress = address,
          .type = Classify(found, network.type.value_or("")),
          .completed = true,
          .provider = network.provider,
          .networkType = network.type,
          .risk = found.risk,
          .confidence = found.confidence,
          .countryCode = answer.location ? answer.location->countryCode : Text()};
}

}  // namespace

IpCheckService& IpCheckService::Instance() { return Global<IpCheckService>(); }

IpCheckService::IpCheckService(Text apiKey, std::optional<TimeSpan> cacheTtl) {
  Configure(std::move(apiKey), cacheTtl);
}

void IpCheckService::Configure(Text apiKey, std::optional<TimeSpan> cacheTtl) {
  // Checked before the first assignment, so a refused call changes neither setting. Zero is
  // allowed: an entry then expires at the moment it is stored.
  if (cacheTtl && *cacheTtl < TimeSpan::Zero())
    throw OutOfRangeError("The cache TTL cannot be negative.");
  if (apiKey) _apiKey = Trim(*apiKey);
  // Applies to answers stored from now on; entries already in the cache keep their expiry time.
  _cacheTtl = cacheTtl.value_or(_cacheTtl);
}

Task<IpCheckResult> IpCheckService::CheckAsync(std::string ipAddress) {
  std::string address(Trim(ipAddress));
  if (address.empty()) {
    const Text found = co_await FindPublicAddress();
    if (!found)
      co_return IpCheckResult::Unknown("", "The device's public IP address could not be resolved.");
    address = *found;
  } else if (!IsIpAddress(address)) {
    // Thrown outside the try below, so a malformed address reaches the caller as an exception and
    // not as an Unknown result.
    throw ArgumentError("'" + ipAddress + "' is not a valid IP address.");
  }
  // The key is the trimmed text, not the parsed address, so two spellings of one IPv6 address are
  // asked about and cached separately.
  if (const auto cached = _cache.find(address); cached != _cache.end()) {
    if (cached->second.expiresAt > DateTime::UtcNow()) co_return cached->second.result;
    _cache.erase(cached);
  }
  try {
    co_return co_await Ask(address);
  } catch (const std::exception& error) {
    logger->LogError(fmt::format("IP check for {} failed: {}", address, error.what()));
    co_return IpCheckResult::Unknown(address, error.what());
  }
}

Task<bool> IpCheckService::IsLegitimateAsync(std::string ipAddress) {
  co_return (co_await CheckAsync(std::move(ipAddress))).IsLegitimate();
}

Task<Text> IpCheckService::FindPublicAddress() {
  try {
    const HttpResponse reply = co_await Get("/v3/");
    const Text target = reply.Header("Location");
    if (!target) {
      logger->LogWarning(fmt::format("Public IP lookup was not redirected: {0} {1}", reply.status,
                                     StatusName(reply.status)));
      co_return std::nullopt;
    }
    // A target of "/v3/%3A%3A1?x=2" is cut to "/v3/%3A%3A1", and its last segment decodes to
    // "::1". Without a slash, rfind gives npos, which wraps to 0 when 1 is added, so the whole
    // text is tried.
    const std::string path = target->substr(0, target->find('?'));
    const std::string address(Trim(PercentDecode(path.substr(path.rfind('/') + 1)).value_or("")));
    if (IsIpAddress(address)) co_return address;
    logger->LogWarning(
        fmt::format("Public IP lookup redirected to '{0}', which names no address.", *target));
  } catch (const std::exception& error) {
    logger->LogWarning(fmt::format("Public IP lookup failed: {}", error.what()));
  }
  co_return std::nullopt;
}

Task<IpCheckResult> IpCheckService::Ask(std::string address) {
  const std::string key = _apiKey.empty() ? "" : "&key=" + PercentEncode(_apiKey);
  const HttpResponse reply = co_await Get("/v3/" + PercentEncode(address) + "?short=1" + key);
  // A blank body is kept from the parser and reported as not answered. A malformed one makes
  // ReadText throw, which ends in the catch of CheckAsync.
  const auto answer = IsBlank(reply.body) ? std::nullopt : ReadText<ProxyCheckResponse>(reply.body);
  if (!answer)
    co_return NotAnswered(
        address, fmt::format("{} answered {} with no readable body.", kLabel, reply.status));

  const std::string status = answer->status.value_or(""), message = answer->message.value_or("");
  // The status inside the body decides, not the HTTP status, which serves just for the messages. A
  // "warning" still carries a usable answer, so its message is logged and the result kept.
  if (!EqualsIgnoreCase(status, "ok") && !EqualsIgnoreCase(status, "warning")) {
    co_return NotAnswered(address, message.empty() ? fmt::format("{} answered {} with status '{}'.",
                                                                 kLabel, reply.status, status)
                                                   : message);
  }
  if (!message.empty())
    logger->LogWarning(fmt::format("{} warning while checking {}: {}", kLabel, address, message));
  // The lifetime runs from the arrival of the answer. The assignment replaces an entry that
  // another check of the same address may have stored during the wait.
  co_return (_cache[address] = {DateTime::UtcNow() + _cacheTtl, ResultOf(address, *answer)}).result;
}

IpCheckResult IpCheckService::NotAnswered(const std::string& address,
                                          const std::string& reason) const {
  logger->LogError(fmt::format("IP check for {} was not answered: {}", address, reason));
  return IpCheckResult::Unknown(address, reason);
}

}  // namespace pondero::backend
