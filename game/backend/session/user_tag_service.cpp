/*
 * Fetches the account's tag and company after Init and saves new ones on request. Both paths end
 * in Keep, which stores the tag before it raises UserTagUpdated, so handlers that read Tag() see
 * the new value.
 */
#include "game/backend/session/user_tag_service.h"

#include "game/backend/api_util.h"
#include "game/libs/logging/tarvo_logger.h"

namespace pondero {

void UserTagService::Init() {
  _userTagApi = ApiUtil::UserTagApi();
  Initialize();
}

Task<> UserTagService::Initialize() {
  try {
    TarvoLogger::Log("UserTagService → Setting tag and company...");
    const std::optional<UserTag> received = co_await _userTagApi->GetAsync();
    if (!received) co_return;
    TarvoLogger::Log("UserTagService → Set tag... " + received->tag.value_or(""));
    Keep(*received);
  } catch (const std::exception& error) {
    TarvoLogger::LogError(error.what());
  }
}

Task<> UserTagService::UpdateUserTag(std::string tag, std::string company) {
  const backend::Text answer =
      co_await _userTagApi->SaveAsync(tag, company.empty() ? backend::Text() : company);
  // The answer serves only as confirmation; what is kept is built from the arguments. With company
  // "A" stored, an update with tag "b" alone keeps "b" and "A".
  if (!answer) co_return;
  Keep({.tag = tag, .company = company.empty() ? Company() : company});
  TarvoLogger::Log("UserTagService → Tag updated: " + tag);
  if (!company.empty()) TarvoLogger::Log("UserTagService → Company updated: " + company);
}

void UserTagService::Keep(UserTag received) {
  userTag = received;
  UserTagUpdated(received);
}

}  // namespace pondero
