/*
 * Supplies in-memory fakes for what the cash link manager depends on, and a base test class that
 * wires them to it. A test sets fields on the fakes, drives the static manager, then reads what
 * came back: popups in the host, amounts in `granted`, names in `events`. `Start` has to run
 * first, since it creates the storage and initialises the manager. Popups stay open until they are
 * hidden, so a test decides when a waiting flow goes on.
 */
#pragma once

#include <deque>

#include "engine/async/task_source.h"
#include "game/cashlink/engine/cash_link_manager.h"
#include "tests/game/cashlink/memory_storage.h"
#include "tests/support/engine_test.h"

namespace pondero {

// A provider whose answers a test sets.
class FakeProvider final : public ICashLinkProvider {
 public:
  explicit FakeProvider(std::string id) : _id(std::move(id)) {}
  std::string Id() const override { return _id; }
  std::string CompletionScope() override { return scope; }
  Task<bool> IsAvailableAsync(const ProviderConfigSnapshot*) override { co_return available; }
  Task<OpenLinkResult> OpenLinkAsync(const ProviderConfigSnapshot*, std::string) override {
    ++opens;
    co_return openResult;
  }
  // Queued answers are used up first, one per call, and then `completed` decides. With answers
  // {NotDone, UnknownResult} and `completed` true, three calls give NotDone, Unknown and Done, and
  // `checks` ends at 3.
  Task<CompletionCheckResult> CheckCompletedAsync(const ProviderConfigSnapshot*) override {
    ++checks;
    if (!answers.empty()) {
      const CompletionCheckResult next = answers.front();
      answers.pop_front();
      co_return next;
    }
    co_return completed ? CompletionCheckResult::Done() : CompletionCheckResult::NotDone();
  }

  std::string scope;
  bool available = true, completed = false;
  OpenLinkResult openResult = OpenLinkResult::Success();
  std::deque<CompletionCheckResult> answers;
  int opens = 0, checks = 0;

 private:
  std::string _id;
};

class FakeEnvironment final : public ICashLinkEnvironment {
 public:
  DateTime UtcNow() override { return DateTime::UtcNow(); }
  int ReachedLevelNo() override { return level; }
  bool HasInternet() override { return internet; }
  bool IsAuthenticated() override { return authenticated; }
  // Keeps only the latest callback. Nothing in the fake calls it, so signing in is simulated by
  // calling `onAuth`, which is empty until something subscribes.
  void SubscribeAuthenticated(std::function<void()> callback) override { onAuth = callback; }
  bool WasInterstitialJustShown() override { return interstitial; }
  bool IsAttributed() override { return false; }

  int level = 10;
  bool internet = true, authenticated = true, interstitial = false;
  std::function<void()> onAuth;
};

// Popups that open at once and close when the test says.
class FakePopup final : public ICashLinkUI {
 public:
  void Init(const CashLinkPopupContent& given) override { content = given; }
  // Stays pending until `HideAsync` runs, while `ShowAsync` finishes at once. A flow awaiting this
  // task is therefore held at the popup.
  Task<> Closed() override { return closed.GetTask(); }
  Task<> ShowAsync() override { co_return; }
  Task<bool> HideAsync() override {
    closed.TrySetResult();
    co_return true;
  }
  CashLinkPopupContent content;
  TaskSource<> closed;
};

class FakeHost final : public ICashLinkUIHost {
 public:
  Task<CashLinkUIPtr> LoadAsync(CashLinkUIRole role, std::string providerId) override {
    auto popup = std::make_shared<FakePopup>();
    // Recorded at load, not at `OpenAsync`, so the order is load order. The shared pointer lets a
    // test read or hide the popup later, whoever else has let go of it.
    opened.push_back({role, providerId, popup});
    co_return popup;
  }
  Task<> OpenAsync(CashLinkUIPtr) override { co_return; }
  Task<> CloseAsync(CashLinkUIPtr ui) override { co_await ui->HideAsync(); }

  struct Opened {
    CashLinkUIRole role;
    std::string providerId;
    std::shared_ptr<FakePopup> popup;
  };
  std::vector<Opened> opened;
};

class CashLinkTest : public EngineTest {
 protected:
  // The manager is static and was given callbacks that capture this fixture. A destructor body
  // runs before the members are destroyed, so the state is cleared while they still exist.
  ~CashLinkTest() override { CashLinkManager::ClearStaticState(); }

  // Pass a store to begin with values already saved; null gives an empty one.
  void Start(std::shared_ptr<MemoryCashLinkStorage> store = nullptr) {
    storage = store ? store : std::make_shared<MemoryCashLinkStorage>();
    // The callbacks read the fixture's fields when called, so changing `config`, `account` or
    // `hold` after `Start` affects the next read.
    CashLinkDeps deps{.Environment = environment,
                      .UIHost = host,
                      .Storage = storage,
                      .ConfigJsonGetter = [this] { return std::optional(config); },
                      .GrantReward =
                          [this](int amount) {
                            granted.push_back(amount);
                            // Notes how many saves came before the payment. If it is 2, flushes 0
                            // and 1 preceded the pay and flush 2 is the first that may record it.
                            // It stays -1 while nothing is paid.
                            flushesBeforePay = storage->saves;
                          },
                      .LogEvent =
                          [this](const std::string& name, const CashLinkEventPairs& pairs) {
                            events.push_back(name);
                            eventPairs.push_back(pairs);
                          },
                      .AccountIdGetter = [this] { return account; },
                      .HoldConfirmations = [this] { return hold; }};
    CashLinkManager::Init(deps, {provider});
  }
  int Count(std::string_view name) const {
    return static_cast<int>(std::ranges::count(events, std::string(name)));
  }

  std::shared_ptr<FakeProvider> provider = std::make_shared<FakeProvider>("coinvale");
  std::shared_ptr<FakeEnvironment> environment = std::make_shared<FakeEnvironment>();
  std::shared_ptr<FakeHost> host = std::make_shared<FakeHost>();
  std::shared_ptr<MemoryCashLinkStorage> storage;
  std::string config = R"({"coinvale": {"active": true, "link_reward": 300}})";
  std::string account = "6f1c2a7e-0000-4000-8000-00000000a11c";
  bool hold = false;
  std::vector<int> granted;
  int flushesBeforePay = -1;
  // Filled together with `eventPairs`, so the same index in both describes one event.
  std::vector<std::string> events;
  std::vector<CashLinkEventPairs> eventPairs;
};

}  // namespace pondero
