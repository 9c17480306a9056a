/*
 * Gives providers without a reward progression a default that fails with Unsupported and touches
 * nothing else.
 */
#include "game/cashlink/engine/cash_link_provider.h"

namespace pondero {

Task<OpenLinkResult> ICashLinkProvider::OpenRewardProgressionAsync(const ProviderConfigSnapshot*,
                                                                   std::string) {
  co_return OpenLinkResult::Failure(CashLinkOpenResults::Unsupported);
}

}  // namespace pondero
