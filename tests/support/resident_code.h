#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace engine {

// KiB of the code of the mapped library whose file name holds `name` that lie in this process, or
// -1 if no such library is mapped.
inline int ResidentCodeKiB(const std::string& name) {
  std::ifstream maps("/proc/self/smaps");
  int resident = -1;
  bool isCode = false;
  for (std::string line; std::getline(maps, line);) {
    std::istringstream fields(line);
    std::string range, permissions, offset, device, inode, path;
    fields >> range >> permissions >> offset >> device >> inode >> path;
    if (range.find('-') != std::string::npos && !range.ends_with(':')) {
      isCode = permissions == "r-xp" && path.find(name) != std::string::npos;
      if (isCode && resident < 0) resident = 0;
    } else if (isCode && range == "Rss:") {
      resident += std::stoi(permissions);
    }
  }
  return resident;
}

}  // namespace engine
