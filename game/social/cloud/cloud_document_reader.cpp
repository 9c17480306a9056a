/*
 * Fetches the stored progress and brings it into one form, JSON text, whether it was saved as an
 * object, as text or as quoted text.
 */
#include "game/social/cloud/cloud_document_reader.h"

#include "engine/base/strings.h"
#include "game/backend/api_util.h"
#include "game/backend/rest/api_response.h"
#include "game/backend/services/game/wallet.h"
#include "game/social/cloud/progress_snapshot.h"
#include "game/social/sync/fresh_token.h"

namespace pondero {

// An object is dumped to text. A string holding {"a":1} comes back unchanged, while one holding
// "{}" with its quotes gives {}. Text that cannot be decoded is returned as it was, untrimmed.
std::optional<std::string> CloudDocumentReader::ToJsonString(const Json& rawValue) {
  if (rawValue.IsNull()) return std::nullopt;
  if (!rawValue.IsString()) return rawValue.Dump();
  const std::string& text = rawValue.Text();
  const std::string_view trimmed = Trim(text);
  // The length test keeps a lone quote from matching as both the first and the last character.
  if (trimmed.size() >= 2 && trimmed.front() == '"' && trimmed.back() == '"') {
    const std::optional<Json> decoded = Json::TryParse(trimmed);
    if (decoded && decoded->IsString()) return decoded->Text();
  }
  return text;
}

Task<std::optional<std::string>> CloudDocumentReader::ReadTextAsync(CancellationToken token) {
  co_await FreshAccessTokenAsync();
  std::optional<Json> value;
  try {
    value = co_await ApiUtil::WalletApi().GetValueAsync(ProgressSnapshot::WalletKey, token);
  } catch (const backend::ApiException& error) {
    // Code 404 means nothing is stored yet; other errors go to the caller.
    if (error.errorCode != 404) throw;
  }
  if (!value) co_return std::nullopt;
  // A stored null becomes an empty text, so callers can tell it from no value at all.
  co_return ToJsonString(*value).value_or("");
}

}  // namespace pondero
