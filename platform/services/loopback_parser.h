#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/services/loopback_server.h"

namespace platform {

// Reads one HTTP/1.1 request as its bytes come, however they are cut. What it will not take it
// refuses with a status: 400 for a malformed request, 411 for a body without a length (such as a
// chunked one), 413 for a body over the limit (a gzip one by its unpacked size), 415 for another
// packing, 431 for headers over theirs.
class RequestReader {
 public:
  void Take(std::string_view bytes);
  bool IsComplete() const { return _isComplete; }
  std::optional<int> Refusal() const { return _refusal; }
  // Once complete.
  ServerRequest TakeRequest() { return std::move(_request); }

 private:
  void ReadHead(std::string_view head);
  bool Unpack();

  std::string _bytes;
  size_t _bodyStart = 0, _bodyLength = 0;
  bool _isComplete = false;
  std::optional<int> _refusal;
  ServerRequest _request;
};

// "Not Found" for 404, and a plain word for any other.
std::string_view StatusText(int status);

}  // namespace platform
