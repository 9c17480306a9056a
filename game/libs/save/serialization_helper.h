#pragma once

#include <string>
#include <string_view>

#include "engine/base/json_fields.h"
#include "game/libs/save/crypto.h"

namespace pondero {

enum class Formatting { Compact, Indented };

// An object as one line of text, which is JSON without its nulls, compressed and enciphered. The
// same object always gives the same text. Whatever does not decode throws.
class SerializationHelper {
 public:
  // An empty optional gives empty text.
  template <class T>
  static std::string Serialize(const T& object, bool encrypt = true,
                               Formatting formatting = Formatting::Compact) {
    const std::string json = SerializeAsJson(object, formatting);
    if (json == "null") return "";
    return encrypt ? CompressAndEncryptData(json) : json;
  }

  template <class T>
  static std::string SerializeAsJson(const T& object, Formatting formatting = Formatting::Compact) {
    const Json json = ToJson(object, {.omitNulls = true});
    return formatting == Formatting::Indented ? json.DumpIndented() : json.Dump();
  }

  template <class T>
  static T Deserialize(std::string_view data, bool decrypt = true) {
    return FromJson<T>(Merge(nullptr, Decode(data, decrypt)));
  }

  // Empty text changes nothing.
  template <class T>
  static void DeserializeInto(std::string_view data, T& target, bool decrypt = true) {
    if (!data.empty()) Populate(Decode(data, decrypt), target);
  }

  template <class T>
  static void CloneObject(T& objectToFill, const T& objectToBeCloned) {
    Populate(ToJson(objectToBeCloned), objectToFill);
  }

  // Lays JSON over an object: what is absent or null keeps its value, and lists grow by the new
  // items. If any of it cannot be read, the object stays as it was.
  template <class T>
  static void Populate(const Json& json, T& target) {
    T filled = target;
    JsonReader().Read(Merge(ToJson(target, {.omitNulls = true}), json), filled);
    target = std::move(filled);
  }

  // Given the passphrase, these two may run on any thread.
  static std::string CompressAndEncryptData(std::string_view serializedData,
                                            std::string_view passphrase = Crypto::Key());
  static Json Decode(std::string_view data, bool decrypt,
                     std::string_view passphrase = Crypto::Key());

 private:
  static Json Merge(Json held, const Json& incoming);
};

}  // namespace pondero
