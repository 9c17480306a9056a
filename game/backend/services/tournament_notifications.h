#pragma once

#include "game/backend/services/tournament_records.h"

namespace pondero::backend {

// What travels on the tournament service's web socket (ApiUtil::TournamentApiWebSocketUrl).

using MatchStatus = tournament_api::Match::StatusEnum;

struct WebSocketMessage {
  Text type;
  JsonMap content;
  PLAIN_RECORD(WebSocketMessage, type, content);
};

struct ServerSentEvent {
  int id{};
  int64_t timestamp{};
  Text channel, message;
  PLAIN_RECORD(ServerSentEvent, id, timestamp, channel, message);
};

struct UserJoinedInfo {
  Text tournamentName, matchId;
  MatchStatus matchStatus{};
  Text userId;
  PLAIN_RECORD(UserJoinedInfo, tournamentName, matchId, matchStatus, userId);
};

struct MatchFinishedInfo {
  Text matchId;
  MatchStatus status{};
  PLAIN_RECORD(MatchFinishedInfo, matchId, status);
};

struct ScoreInfo {
  int64_t score{};
  int rank{};
  Text userId;
  DateTime createdAt, updatedAt;
  PLAIN_RECORD(ScoreInfo, score, rank, userId, createdAt, updatedAt);
};

struct ScoreInfoList {
  Text deviceId;
  std::optional<tournament_api::Match> match;
  Array<ScoreInfo> scores;
  PLAIN_RECORD(ScoreInfoList, deviceId, match, scores);
};

}  // namespace pondero::backend
