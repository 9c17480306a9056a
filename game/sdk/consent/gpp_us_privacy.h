#pragma once

#include <optional>
#include <string_view>

namespace pondero {

// Decodes a Global Privacy Platform string just far enough to find an opt-out.
class GppUsPrivacy {
 public:
  // Whether any US section opts out of the sale or sharing of personal data or of targeted
  // advertising. No value when none of them answers, or the text is malformed. The list of section
  // ids stands in for a header that cannot be read.
  static std::optional<bool> TryGetOptOut(std::string_view gppString,
                                          std::string_view gppSectionIds);
};

}  // namespace pondero
