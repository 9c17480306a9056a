#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/base/list.h"
#include "game/flow/warnings/fail_flow_context.h"

namespace pondero {

// A fail flow that is open, with what each feature would need to settle the loss.
struct FailFlowAbandonRecord {
  std::string sessionId;  // Of the run of the game that wrote it.
  LevelLoss loss;
  List<std::pair<std::string /*handlerId*/, std::string>> capturedStates;

  FailFlowContext ToContext() const { return loss; }
};

class IFailFlowAbandonRecordStore {
 public:
  virtual ~IFailFlowAbandonRecordStore() = default;
  virtual std::optional<FailFlowAbandonRecord> Read() = 0;
  virtual void Write(const FailFlowAbandonRecord& record) = 0;
  virtual void Clear() = 0;
};

class PlayerPrefsFailFlowAbandonRecordStore final : public IFailFlowAbandonRecordStore {
 public:
  static constexpr std::string_view PlayerPrefsKey = "tarvo.pondero.failFlowAbandonRecord";

  // Drops a record that cannot be read.
  std::optional<FailFlowAbandonRecord> Read() override;
  void Write(const FailFlowAbandonRecord& record) override;
  void Clear() override;
};

}  // namespace pondero
