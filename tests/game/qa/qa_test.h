/*
 * Gives the QA tests a game that runs against a local backend and a debug console made of a plain
 * map. LaunchQa wires both and starts the game, and LaunchPaired also pairs the device. Push and
 * Value then reach the controls of the pages by name, while Sql, Stored and Uploaded work on the
 * backend's database file itself.
 */
#pragma once

#include "engine/base/paths.h"
#include "engine/storage/database.h"
#include "game/backend/rest/addresses.h"
#include "game/qa/log/log_delivery_service.h"
#include "game/qa/qa.h"
#include "platform/debug_console.h"
#include "platform/services/backend/local_backend.h"
#include "tests/game/sdk/sdk_test.h"

namespace pondero {

// The QA layer over the real SDK layer and the local backend, with a console that tests can press.
class QaTest : public SdkTest {
 protected:
  void LaunchQa(std::string_view config = R"({"device": {"developmentBuild": true}})",
                double seconds = 3) {
    Wire<backend::ILocalBackend, Backend>();
    StartQaLog();
    AddPages();
    Launch(config, seconds);
  }

  static void AddPages() {
    Wire<platform::IDebugConsole, Console>();
    AddDebugPages();
  }

  void LaunchPaired() {
    LaunchQa();
    // The blanks around the code must not keep the pairing from working.
    Value<std::string>("Pairing Code").set(" ABC ");
    Push("Pair");
    Advance(2);
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_TRUE(IsLogging());
  }

  static bool IsLogging() { return LogDeliveryService::LogDeliveryServiceEnabled(); }
  static void Push(std::string_view name) {
    // Throws if the control is no button, and Control throws if the name is unknown, so a misspelt
    // name cannot pass unnoticed.
    std::get<platform::DebugOption::Button>(Control(name))();
  }
  // T must be the exact type the page registered, such as int for "Coin Amount", because std::get
  // does not convert.
  template <class T>
  static platform::DebugOption::Value<T> Value(std::string_view name) {
    return std::get<platform::DebugOption::Value<T>>(Control(name));
  }

  static void Sql(const char* statement) { Database(DataPath("backend.db")).Run(statement); }
  // While it is down, the backend answers 500 to all but authentication.
  static void TakeBackendDown() { Sql("ALTER TABLE documents RENAME value TO away"); }
  // Renaming the column back keeps its rows, so documents stored earlier are still there.
  static void BringBackendUp() { Sql("ALTER TABLE documents RENAME away TO value"); }

  static List<Json> Stored(std::string_view kind) {
    const std::string query =
        fmt::format("SELECT value FROM documents WHERE kind = '{}' ORDER BY rowid", kind);
    List<Json> documents;
    for (const auto& row : Database(DataPath("backend.db")).Run(query.c_str()))
      documents.push_back(Json::Parse(row.Text(0)));
    return documents;
  }
  // Entries come in the order stored, which front() and back() in the tests rely on. The list is
  // empty if there is no such event.
  static List<Json> Uploaded(std::string_view eventName) {
    List<Json> entries = Stored("qa-log");
    std::erase_if(entries,
                  [&](const Json& entry) { return entry["eventName"].Text() != eventName; });
    return entries;
  }

 private:
  struct Backend : backend::ILocalBackend {
    std::string Address() override { return server.Address(); }
    platform::services::LocalBackend server{DataPath("backend.db")};
  };
  struct Console : platform::IDebugConsole {
    void AddOptions(platform::DebugOptions added) override {
      // An option added again under the same name replaces the earlier one.
      for (platform::DebugOption& option : added) options[option.name] = std::move(option);
    }
    std::map<std::string, platform::DebugOption> options;
  };

  static decltype(platform::DebugOption::control) Control(std::string_view name) {
    auto& console = dynamic_cast<Console&>(Seam<platform::IDebugConsole>());
    return console.options.at(std::string(name)).control;
  }
};

}  // namespace pondero
