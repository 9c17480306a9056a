/*
 * Maps the risk service's JSON answer onto records in which whole sections may be absent; ResultOf
 * puts defaults in their place.
 */
#pragma once

#include "game/backend/wire/record.h"

namespace pondero::backend {

// What the risk service says about an address.

struct ProxyCheckLocation {
  Text countryCode;
  PLAIN_RECORD(ProxyCheckLocation, Named(countryCode, "country_code"));
};

struct ProxyCheckNetwork {
  // Classify compares `type` with the names of IpOwnerType when no detection flag is set.
  Text asn, range, hostname, provider, organisation, type;
  PLAIN_RECORD(ProxyCheckNetwork, asn, range, hostname, provider, organisation, type);
};

struct ProxyCheckDetections {
  // More than one of these may be true; Classify ranks them.
  bool proxy{}, vpn{}, compromised{}, scraper{}, tor{}, hosting{}, anonymous{};
  int risk{}, confidence{};
  Text firstSeen, lastSeen;
  PLAIN_RECORD(ProxyCheckDetections, proxy, vpn, compromised, scraper, tor, hosting, anonymous,
               risk, confidence, Named(firstSeen, "first_seen"), Named(lastSeen, "last_seen"));
};

struct ProxyCheckResponse {
  // IpCheckService::Ask uses the sections below only if `status` is "ok" or "warning", in whatever
  // case.
  Text status, message, address;
  std::optional<ProxyCheckLocation> location;
  std::optional<ProxyCheckNetwork> network;
  std::optional<ProxyCheckDetections> detections;
  std::optional<double> queryTime;
  PLAIN_RECORD(ProxyCheckResponse, status, message, address, location, network, detections,
               Named(queryTime, "query_time"));
};

}  // namespace pondero::backend
