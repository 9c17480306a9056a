/*
 * Times HTTP requests to a local backend whose databases live in a temporary folder, removed at
 * the end. The event is filled first, then a device registers for a token and joins the event, and
 * the ids in that answer go into the paths of the timed calls. Each call is repeated and reported
 * by its average and its worst, as wall time seen by the caller. A cloud upload is measured last
 * in the same way.
 */
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "engine/base/json.h"
#include "engine/base/paths.h"
#include "engine/net/http.h"
#include "platform/services/backend/local_backend.h"
#include "platform/services/tournament/tournament_service.h"
#include "tools/bench/benchmarks.h"
#include "tools/bench/figure.h"

namespace bench {

namespace {

using engine::Json;
using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration span) {
  // A floating-point duration keeps the fraction: 1500 microseconds give 1.5.
  return std::chrono::duration<double, std::milli>(span).count();
}

}  // namespace

bool Tournament(int players, int requests) {
  // The process id in the name keeps benches that run side by side out of each other's databases.
  const auto folder =
      std::filesystem::temp_directory_path() / fmt::format("pondero-bench-{}", ::getpid());
  std::filesystem::create_directories(folder);
  // The local backend keeps this device's key in the data folder.
  engine::SetDataRoot(folder);
  const std::string tournament(platform::tournament::kEveryDayTournamentId);
  // One moment for all the fillers, so that they join the event as it stands at the same time.
  const engine::DateTime now = platform::tournament::TournamentService::Now();
  {
    // The event filled beforehand: real players beside the simulated ones of their groups.
    platform::tournament::TournamentService service(folder / "tournament.db");
    // One filler joins for every 50 players, rounded up: 20,000 make 400 joins, and 120 make 3.
    // The block ends the service's life before the backend is created.
    service.Batch([&] {
      for (int i = 0; i * 50 < players; ++i)
        service.Join(tournament, fmt::format("filler-{}", i), now);
    });
  }
  platform::services::LocalBackend backend(folder / "backend.db");
  const auto send = [&](const std::string& method, const std::string& path,
                        const std::string& token, const std::string& body = "") {
    return engine::Http::Send({method,
                               backend.Address() + path,
                               {{"X-GAME-ID", "bench"},
                                {"Authorization", "Bearer " + token},
                                {"Content-Type", "application/json"}},
                               body});
  };
  // Registering is the one request sent with an empty token; the later ones carry the token it
  // returns.
  const std::string token =
      Json::Parse(
          send("POST", "/v1/users", "", R"({"deviceId":"bench"})").body)["token"]["access_token"]
          .AsString();
  const Json player = Json::Parse(send("GET", "/v1/tournaments/join/" + tournament, token).body);
  const std::string match = player["match"]["id"].AsString(), id = player["id"].AsString();
  // The path that ends in "score=" is left open, for the loop below to complete.
  const std::vector<std::pair<std::string, std::string>> calls = {
      {"GET", "/v1/tournaments/event-info/" + tournament},
      {"GET", "/v1/tournaments/active-player/" + tournament},
      {"POST", fmt::format("/v1/tournaments/submit-score?player={}&score=", id)},
      {"GET", "/v1/tournaments/ranks/" + match},
      {"GET", "/v1/tournaments/match/" + match}};
  bool ok = true;
  for (const auto& [method, path] : calls) {
    double total = 0, worst = 0;
    for (int i = 0; i < requests; ++i) {
      // Each submission carries a score one higher than the last, from 1 up. The path is put
      // together before the clock starts, so that only the request is timed.
      const std::string target = path.ends_with("score=") ? path + std::to_string(i + 1) : path;
      const auto started = Clock::now();
      const int status = send(method, target, token).status;
      const double ms = Milliseconds(Clock::now() - started);
      // A bad status is remembered without ending the loop, so the figures still cover the full
      // number of requests.
      ok = ok && status == 200;
      total += ms;
      worst = std::max(worst, ms);
    }
    // The search starts just after "/v1/tournaments/", and cutting at the question mark leaves the
    // player's id out of the print. A path without one is printed whole.
    fmt::print("tournament {}: {} {} ms on average, {} ms at most\n", players,
               path.substr(0, path.find_first_of("?", 16)), Figure(total / requests),
               Figure(worst));
  }
  // A cloud upload as a signed-in device makes it: the cloud's save read first, then the new one
  // put, a document as large as a player's who has been through every level.
  Json levels = Json::Object();
  for (int level = 1; level <= 160; ++level)
    levels.Set(fmt::format("main_{}", level), Json::Object({{"stage", 3}, {"stars", 3}}));
  const std::string document =
      Json::Object({{"pondero_progress_v1", Json::Object({{"levels", levels}})}}).Dump();
  double total = 0, worst = 0;
  for (int i = 0; i < requests; ++i) {
    // One sample spans both requests, since an upload costs the device the read as well as the
    // write.
    const auto started = Clock::now();
    send("GET", "/v1/wallet/pondero_progress_v1", token);
    const int status = send("PUT", "/v1/wallet", token, document).status;
    const double ms = Milliseconds(Clock::now() - started);
    ok = ok && status == 200;
    total += ms;
    worst = std::max(worst, ms);
  }
  // Whole KiB: the integer division drops the rest.
  fmt::print("cloud upload of {} KiB: {} ms on average, {} ms at most\n", document.size() / 1024,
             Figure(total / requests), Figure(worst));
  std::filesystem::remove_all(folder);
  return ok;
}

}  // namespace bench
