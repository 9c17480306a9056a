/*
 * Pairs a test device by code, then takes its log entries and its remote config snapshots. Pair
 * and Status use one path: the first posts the code and the device's details, the second asks with
 * the device's id alone. Both answers tell whether logging is enabled.
 */
#pragma once

#include "game/backend/rest/api.h"

namespace pondero::backend::game_api {

struct PairDeviceRequest {
  // platform is plain text here and not an enum, so the compiler does not check its value.
  Text code, deviceId, deviceAlias, brand, model, platform, osVersion;
  WIRE_RECORD(PairDeviceRequest, code, deviceId, deviceAlias, brand, model, platform, osVersion);
};

struct PairDeviceResponse {
  Text outcome, ownerName, deviceAlias;
  DateTime pairedAt;
  bool loggingEnabled{};
  // pairedAt is marked Optional, so an answer may come without a pairing time.
  WIRE_RECORD(PairDeviceResponse, outcome, ownerName, deviceAlias, Optional(pairedAt),
              loggingEnabled);
};

// Differs from PairDeviceResponse in having the flag paired where that one has the text outcome.
struct PairingStatusResponse {
  bool paired{};
  Text ownerName, deviceAlias;
  DateTime pairedAt;
  bool loggingEnabled{};
  WIRE_RECORD(PairingStatusResponse, paired, ownerName, deviceAlias, Optional(pairedAt),
              loggingEnabled);
};

// The ad part of a log entry.
struct AdLogRequest {
  Text type, mediation, adType, adUnit, network;
  // A double, where AdEvent holds its revenue as a Decimal; an amount such as 0.1 is only
  // approximate here.
  double revenue{};
  Text currency, placement, errorCode, errorMessage;
  int64_t latencyMs{};
  OPTIONAL_RECORD(AdLogRequest, type, mediation, adType, adUnit, network, revenue, currency,
                  placement, errorCode, errorMessage, latencyMs);
};

// Each entry repeats the session, device and build, because a batch is a bare array with no header
// for shared values.
struct TestLogRequest {
  Text id;
  DateTime timestamp;
  Text sessionId, deviceId, appVersion, buildNumber, deviceAlias, platform, brand, model, osVersion;
  Text severity, category, eventName, message;
  JsonMap metadata;
  // Empty for an entry that has no ad part.
  std::optional<AdLogRequest> ad;
  Text country, acquisitionNetwork;
  WIRE_RECORD(TestLogRequest, id, Optional(timestamp), sessionId, deviceId, appVersion, buildNumber,
              deviceAlias, platform, brand, model, osVersion, severity, category, eventName,
              message, metadata, Optional(ad), Optional(country), Optional(acquisitionNetwork));
};

struct IngestLogsResponse {
  // The names differ by one letter: duplicates is a count, duplicate is a flag.
  int accepted{}, duplicates{};
  bool duplicate{};
  WIRE_RECORD(IngestLogsResponse, accepted, duplicates, duplicate);
};

// Carries the values from before and after a fetch as two separate maps; the answer has a count of
// keys and a count of changes.
struct RemoteConfigSnapshotRequest {
  Text sessionId, fetchId;
  DateTime timestamp;
  JsonMap beforeFetch, afterFetch;
  WIRE_RECORD(RemoteConfigSnapshotRequest, sessionId, fetchId, Optional(timestamp), beforeFetch,
              afterFetch);
};

struct RemoteConfigSnapshotResponse {
  int keyCount{}, changedCount{};
  bool duplicate{}, sessionFound{};
  WIRE_RECORD(RemoteConfigSnapshotResponse, keyCount, changedCount, duplicate, sessionFound);
};

// Pairs a tester's device with a QA owner and takes its logs.
class QATestObservabilityApi : public Api {
  API_CLASS(QATestObservabilityApi, Service::Game, kPlayer);
  // The body is the array itself, so several entries can go up in one request.
  OPERATION(IngestLogsResponse, Logs, Post("/v1/qa/logs"),
            Body(Array<TestLogRequest>, testLogRequest));
  OPERATION(PairDeviceResponse, Pair, Post("/v1/qa/pairing"),
            Body(PairDeviceRequest, pairDeviceRequest));
  OPERATION(RemoteConfigSnapshotResponse, RemoteConfig, Post("/v1/qa/remote-config"),
            Body(RemoteConfigSnapshotRequest, remoteConfigSnapshotRequest));
  OPERATION(PairingStatusResponse, Status, Get("/v1/qa/pairing"), Query(Text, deviceId));
};

}  // namespace pondero::backend::game_api
