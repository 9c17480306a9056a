/*
 * Encodes JSON text for storage, decodes it again, and merges JSON values for the templates that
 * fill objects.
 */
#include "game/libs/save/serialization_helper.h"

#include "game/libs/save/gzip.h"

namespace pondero {

std::string SerializationHelper::CompressAndEncryptData(std::string_view serializedData,
                                                        std::string_view passphrase) {
  if (serializedData.empty()) return "";
  // Compression comes first because enciphered bytes hardly shrink; Decode undoes the two in
  // reverse order.
  return Crypto::Encrypt(GZip::CompressData(serializedData), passphrase);
}

Json SerializationHelper::Decode(std::string_view data, bool decrypt, std::string_view passphrase) {
  if (data.empty()) throw ArgumentError("dataToDeserialize cannot be null or empty!");
  if (!decrypt) return Json::Parse(data);
  return Json::Parse(GZip::DecompressData(Crypto::Decrypt(data, passphrase)));
}

Json SerializationHelper::Merge(Json held, const Json& incoming) {
  if (incoming.IsNull()) return held;
  if (!incoming.IsObject() && !incoming.IsArray()) return incoming;
  // A held value of another kind is replaced by an empty list or object before anything is added.
  if (held.GetKind() != incoming.GetKind())
    held = incoming.IsArray() ? Json::Array() : Json::Object();
  // Items are appended: [1, 2] with [3] gives [1, 2, 3]. Merging into null strips null members
  // inside an item, but an item that is itself null stays.
  for (const Json& item : incoming.Items()) held.Add(Merge(nullptr, item));
  for (const auto& [name, value] : incoming.Members()) {
    if (!value.IsNull()) held.Set(name, Merge(held[name], value));
  }
  return held;
}

}  // namespace pondero
