#pragma once

#include <utility>

#include "game/qa/log/log_message.h"

namespace pondero {

// Records that wait for their upload. Once full it keeps the oldest, and takes only snapshots.
class LogBuffer {
 public:
  static constexpr int MaxMessages = 2000;

  void AddMessage(LogRecord record) {
    const bool isSnapshot = dynamic_cast<const RemoteConfigSnapshotMessage*>(record.get());
    if (_records.Count() < MaxMessages || isSnapshot) _records.push_back(std::move(record));
  }
  LogRecords GetAndClearSessionMessages() { return std::exchange(_records, {}); }
  void Clear() { _records.clear(); }

 private:
  LogRecords _records;
};

}  // namespace pondero
