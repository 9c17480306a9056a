#pragma once

#include <string>

namespace pondero::backend {

// A file that is uploaded or downloaded.
struct FileParameter {
  std::string name = "no_name_provided";
  std::string contentType = "application/octet-stream";
  std::string content;
};

}  // namespace pondero::backend
