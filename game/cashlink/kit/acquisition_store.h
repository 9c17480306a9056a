#pragma once

#include <string>
#include <utility>

namespace pondero {

// Where the offer id of the coinvale offer that brought the player is kept, and its source:
// "label", "server" or "summary".
class ICvleAcquisitionStore {
 public:
  virtual ~ICvleAcquisitionStore() = default;
  virtual std::pair<std::string, std::string> Read() = 0;
  virtual bool Fill(const std::string& id, const std::string& source) = 0;
  virtual void ClearSummarySourced() = 0;
};

}  // namespace pondero
