#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// A server on 127.0.0.1 that records each request byte for byte and answers from a script, so that
// it can also misbehave. With nothing scripted it answers 200 with an empty body.
class RawServer {
 public:
  RawServer();
  ~RawServer();

  const std::string& Address() const { return _address; }

  // Each of these scripts one more answer. `headers` are whole lines, each ending in "\r\n".
  void Reply(int status, const std::string& body = {}, const std::string& headers = {});
  void ReplyRaw(std::string bytes);
  // Takes the request, sends these bytes and then nothing, for as long as the client waits.
  void Stall(std::string firstBytes = {});

  std::vector<std::string> Requests() const;
  // "GET /path?query" of each.
  std::vector<std::string> RequestLines() const;

 private:
  struct Answer {
    std::string bytes;
    bool stalls = false;
  };

  void Script(Answer answer);
  void Serve(int connection);

  int _listener;
  std::string _address;
  mutable std::mutex _mutex;
  std::deque<Answer> _script;
  std::vector<std::string> _requests;
  std::vector<int> _stalled;
  std::thread _thread;
};

}  // namespace engine
