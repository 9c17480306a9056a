#pragma once

#include "game/backend/rest/configuration.h"
#include "game/backend/rest/multimap.h"

namespace pondero::backend {

// The text forms of parameters and the choice of media types.
namespace ClientUtils {

// Lists are joined by commas and enumerations give their wire text. Absent gives the empty text.
std::string ParameterToString(WireValue value, const Configuration* configuration = nullptr);
// The query pairs of one parameter. "multi" repeats the name for each item of a list;
// "deepObject" writes a map's entries as name[key].
Multimap<> ParameterToMultiMap(std::string_view collectionFormat, const std::string& name,
                               WireValue value);
// JSON in printable ASCII.
std::string ParameterToJsonString(WireValue value);

Text SelectHeaderContentType(const std::vector<std::string>& contentTypes);
Text SelectHeaderAccept(std::vector<std::string> accepts, Generation generation);
bool IsJsonMime(std::string_view mime);
// What follows the last slash or backslash.
std::string SanitizeFilename(std::string_view filename);

// Hides the values of the query parameters that carry credentials, in a text meant for a log.
std::string MaskSecrets(std::string text);

}  // namespace ClientUtils

// The form of a date that has no time of day.
struct OpenAPIDateConverter {
  static Json Write(DateTime date) { return date.Format("yyyy-MM-dd"); }
  static DateTime Read(const Json& json);
};

}  // namespace pondero::backend
