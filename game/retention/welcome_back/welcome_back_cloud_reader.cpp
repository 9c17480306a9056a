/*
 * Reads the welcome-back record from the player's cloud wallet, with a time limit. ReadAsync
 * starts a read, RunReadAsync races the request against a delay, and Report stores the outcome if
 * that read is still the current one. Two things are tracked apart: _status is what callers see,
 * while _isRequesting tells whether a request is still out, which can last beyond a timeout or a
 * Reset. Parse turns the raw value into Found, None or Failed.
 */
#include "game/retention/welcome_back/welcome_back_cloud_reader.h"

#include "engine/async/wait.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "game/backend/api_util.h"
#include "game/backend/rest/api_response.h"
#include "game/backend/services/game/wallet.h"
#include "game/retention/welcome_back/welcome_back_section_mapping.h"

namespace pondero {

using ReadResult = std::pair<WelcomeBackCloudReadStatus, std::optional<WelcomeBackRecord>>;

std::shared_ptr<WelcomeBackCloudReader> WelcomeBackCloudReader::CreateDefault() {
  return std::make_shared<WelcomeBackCloudReader>(
      ReadWalletValueAsync,
      [](double seconds, CancellationToken token) { return DelayRealtime(seconds, token); });
}

WelcomeBackCloudReader::WelcomeBackCloudReader(RawRead readWalletValueAsync, Delay delayAsync)
    : _readWalletValueAsync(std::move(readWalletValueAsync)), _delayAsync(std::move(delayAsync)) {}

// After a timeout or Reset the status is no longer Reading, yet the old request may still be out.
// Checking both keeps it to one request at a time.
bool WelcomeBackCloudReader::CanStart() const {
  return _status != WelcomeBackCloudReadStatus::Reading && !_isRequesting;
}

Task<> WelcomeBackCloudReader::ReadAsync() {
  // Callers that come during a read share its task instead of starting another.
  if (_status == WelcomeBackCloudReadStatus::Reading) return _read;
  // The old request is still out, so this gives an empty task and leaves status and record as they
  // are.
  if (!CanStart()) return {};
  // Set before the run begins, so that a run which finishes at once has its result kept and not
  // overwritten by Reading.
  _status = WelcomeBackCloudReadStatus::Reading;
  _record.reset();
  // The coroutine holds a shared pointer to the reader, so the reader lives until the read ends
  // even if its owner lets go. This requires the reader to be owned by a shared_ptr, as
  // CreateDefault does.
  _read = RunReadAsync(shared_from_this(), ++_readId);
  return _read;
}

void WelcomeBackCloudReader::Reset() {
  _record.reset();
  // Makes a running read outdated: if read 1 is out, the id becomes 2 and Report drops what read 1
  // brings.
  ++_readId;
  _status = WelcomeBackCloudReadStatus::NotRead;
}

void WelcomeBackCloudReader::Report(int readId, WelcomeBackCloudReadStatus status,
                                    std::optional<WelcomeBackRecord> record) {
  if (readId != _readId) return;
  _status = status;
  _record = std::move(record);
}

Task<> WelcomeBackCloudReader::RunReadAsync(std::shared_ptr<WelcomeBackCloudReader> self,
                                            int readId) {
  const CancellationSource timeout;
  Task<ReadResult> request = RequestAsync(self);
  const Task<> delay = self->_delayAsync(CLOUD_READ_TIMEOUT_SECONDS, timeout.Token());
  // Index 0 means the request came first; the delay is then cancelled, as nobody waits for it any
  // more.
  if (co_await WhenAny(request, delay) == 0) {
    timeout.Cancel();
    auto [status, record] = request.Result();
    self->Report(readId, status, std::move(record));
    co_return;
  }
  // The request runs on; its late reply is dropped, and no new read starts until it has come.
  Log::Warning(
      "Welcome Back cloud read timed out after {} s; the cloud read fails and its request "
      "runs on.",
      CLOUD_READ_TIMEOUT_SECONDS);
  self->Report(readId, WelcomeBackCloudReadStatus::Failed, std::nullopt);
}

Task<ReadResult> WelcomeBackCloudReader::RequestAsync(
    std::shared_ptr<WelcomeBackCloudReader> self) {
  // Must be cleared on success and on failure alike, or CanStart would stay false for good.
  self->_isRequesting = true;
  try {
    // The empty token is deliberate in effect: the timeout does not cancel the request, it only
    // stops waiting for it.
    const std::optional<Json> value = co_await self->_readWalletValueAsync({});
    self->_isRequesting = false;
    co_return Parse(value);
  } catch (const std::exception& error) {
    self->_isRequesting = false;
    Log::Warning("Welcome Back cloud read failed. {}: {}", ErrorTypeName(error), error.what());
  }
  co_return ReadResult{WelcomeBackCloudReadStatus::Failed, std::nullopt};
}

Task<std::optional<Json>> WelcomeBackCloudReader::ReadWalletValueAsync(CancellationToken token) {
  try {
    co_return co_await ApiUtil::WalletApi().GetValueAsync(CLOUD_KEY, token);
  } catch (const backend::ApiException& error) {
    // A 404 means the key has no value yet, which is a normal answer and ends as None. Other API
    // errors go on to RequestAsync and end as Failed.
    if (error.errorCode != 404) throw;
  }
  co_return std::nullopt;
}

std::optional<std::string> WelcomeBackCloudReader::ToJsonString(
    const std::optional<Json>& rawValue) {
  if (!rawValue || rawValue->IsNull()) return std::nullopt;
  // A value that is already structured JSON is written back to text, so Parse has a single form to
  // deal with.
  if (!rawValue->IsString()) return rawValue->Dump();
  const std::string text(Trim(rawValue->AsString()));
  // The document may come as a JSON string of itself.
  if (text.size() > 1 && text.front() == '"' && text.back() == '"') {
    // Text that does not decode to a string falls through and is returned unchanged, which leaves
    // the verdict to Parse.
    if (const std::optional<Json> decoded = Json::TryParse(text); decoded && decoded->IsString())
      return decoded->AsString();
  }
  return text;
}

// None says the cloud was read and holds no record; Failed says its content could not be
// understood. Keeping them apart stops a damaged value from passing for an empty one.
ReadResult WelcomeBackCloudReader::Parse(const std::optional<Json>& rawValue) {
  const std::optional<std::string> text = ToJsonString(rawValue);
  if (!text || IsBlank(*text)) return {WelcomeBackCloudReadStatus::None, std::nullopt};
  std::optional<WelcomeBackSection> section;
  try {
    const Json document = Json::Parse(*text);
    if (document.IsObject() && document.Has(WelcomeBackSectionMapping::SECTION_KEY)) {
      const Json& member = document[WelcomeBackSectionMapping::SECTION_KEY];
      // A null member is treated like a missing one: the section stays unset.
      if (!member.IsNull()) section = WelcomeBackSection::FromJson(member);
    }
  } catch (const Error& error) {
    Log::Warning("Welcome Back cloud value is unreadable; the cloud read fails. {}", error.what());
    return {WelcomeBackCloudReadStatus::Failed, std::nullopt};
  }
  std::optional<WelcomeBackRecord> record;
  switch (WelcomeBackSectionMapping::TryFromSection(section, record)) {
    case WelcomeBackSectionStatus::Found:
      return {WelcomeBackCloudReadStatus::Found, record};
    case WelcomeBackSectionStatus::Unreadable:
      return {WelcomeBackCloudReadStatus::Failed, std::nullopt};
    case WelcomeBackSectionStatus::Empty:
      break;
  }
  return {WelcomeBackCloudReadStatus::None, std::nullopt};
}

}  // namespace pondero
