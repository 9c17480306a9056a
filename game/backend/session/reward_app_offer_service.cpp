/*
 * Opens the address that ApiUtil gives for claiming offers through the platform's links; the offer
 * id plays no part.
 */
#include "game/backend/session/reward_app_offer_service.h"

#include "engine/base/seam.h"
#include "game/backend/api_util.h"
#include "platform/links.h"

namespace pondero {

void RewardAppOfferService::OpenOfferUrl(std::string_view) const {
  Seam<platform::ILinks>().Open(ApiUtil::GetClaimOfferUrl());
}

}  // namespace pondero
