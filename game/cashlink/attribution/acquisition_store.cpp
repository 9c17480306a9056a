#include "game/cashlink/attribution/acquisition_store.h"

#include "game/cashlink/state/cash_link_storage.h"
#include "game/libs/logging/tarvo_logger.h"
#include "game/sdk/attribution/acquisition_offer_ids.h"

namespace pondero {

using Ids = AcquisitionOfferIds;

AdjustAcquisitionStore::~AdjustAcquisitionStore() {
  if (_forwarding) Ids::Changed().Remove(_forwarding);
}

std::pair<std::string, std::string> AdjustAcquisitionStore::Read() {
  std::string id = Ids::OfferId();
  if (id.empty()) return {};
  return {std::move(id), Ids::Source()};
}

bool AdjustAcquisitionStore::Fill(const std::string& id, const std::string& source) {
  return Ids::TrySet(id, source);
}

void AdjustAcquisitionStore::ClearSummarySourced() { Ids::ClearSummarySourced(); }

int AdjustAcquisitionStore::AddChanged(std::function<void()> subscriber) {
  if (_changed.Empty()) {
    _forwarding = Ids::Changed().Add("AdjustAcquisitionStore", [this](const std::string&) {
      _changed.Raise([](const std::string&, const std::exception& error) {
        TarvoLogger::LogError(
            fmt::format("[TarvoSdkCheck] AdjustAcquisitionStore --> Changed subscriber threw: {}",
                        error.what()));
      });
    });
  }
  return _changed.Add("", std::move(subscriber));
}

void AdjustAcquisitionStore::RemoveChanged(int token) {
  _changed.Remove(token);
  if (_changed.Empty() && _forwarding) Ids::Changed().Remove(std::exchange(_forwarding, 0));
}

std::pair<std::string, std::string> KitCvleAcquisitionStore::Read() {
  if (!_storage) return {};
  try {
    const std::optional<std::string> id = Ids::TryNormalize(_storage->GetString(OfferIdKey, ""));
    if (!id) return {};
    return {*id, _storage->GetString(SourceKey, "")};
  } catch (const std::exception&) {
    return {};
  }
}

bool KitCvleAcquisitionStore::Fill(const std::string& id, const std::string& source) {
  const std::optional<std::string> normalised = Ids::TryNormalize(id);
  if (!_storage || !Ids::IsKnownSource(source) || !normalised) return false;
  try {
    const auto [storedId, storedSource] = Read();
    if (!Ids::CanWrite(storedId, storedSource, source)) return false;
    _storage->SetString(OfferIdKey, *normalised);
    _storage->SetString(SourceKey, source);
    _storage->Save();
  } catch (const std::exception&) {
    return false;
  }
  RaiseChanged();
  return true;
}

void KitCvleAcquisitionStore::ClearSummarySourced() {
  if (!_storage) return;
  try {
    if (_storage->GetString(SourceKey, "") != Ids::SOURCE_SUMMARY) return;
    const bool hadId = !Read().first.empty();
    _storage->DeleteKey(OfferIdKey);
    _storage->DeleteKey(SourceKey);
    _storage->Save();
    if (hadId) RaiseChanged();
  } catch (const std::exception&) {
  }
}

void KitCvleAcquisitionStore::RaiseChanged() { _changed.Raise({}); }

}  // namespace pondero
