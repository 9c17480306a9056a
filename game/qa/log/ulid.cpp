#include "game/qa/log/ulid.h"

#include "engine/base/crypto.h"
#include "engine/base/date_time.h"

namespace pondero {

std::string Ulid::NewId() {
  constexpr int kTimeSymbols = 10, kRandomSymbols = 16, kSymbolBits = 5;
  const auto symbol = [](uint64_t bits) { return Alphabet[bits % Alphabet.size()]; };

  std::string id;
  const int64_t time = engine::DateTime::UtcNow().UnixMilliseconds();
  for (int i = kTimeSymbols - 1; i >= 0; --i) id += symbol(time >> (i * kSymbolBits));
  // Not the game's generator: logging must not change how a seeded game plays.
  for (const unsigned char byte : engine::RandomBytes(kRandomSymbols)) id += symbol(byte);
  return id;
}

}  // namespace pondero
