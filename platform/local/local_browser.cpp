#include "platform/local/local_browser.h"

#include <mutex>

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/base/strings.h"
#include "engine/runtime/desktop.h"
#include "engine/runtime/window.h"
#include "platform/local/stand_in_card.h"
#include "platform/local/stand_in_texts.h"
#include "platform/services/loopback_server.h"

namespace platform {
namespace {

// The browser outlives the game, so what it was given is kept beside the game's data.
constexpr const char* kFile = "browser.txt";
std::mutex g_mutex;

}  // namespace

bool LocalBrowser::Open(const std::string& url) {
  const std::string lower = engine::ToLower(url);
  if (!lower.starts_with("http://") && !lower.starts_with("https://")) return false;
  {
    const std::lock_guard lock(g_mutex);
    engine::WriteFileAtomically(engine::DataPath(kFile), url);
  }
  if (!engine::Window::IsOpen()) return true;  // a scripted run: the script visits the page
  const std::string address = BrowserAddress(url);
  // The page is still the player's to open, in a browser of their choice: the address says how,
  // and is too long to type, so a click copies it.
  const auto showAddress = [address] {
    const engine::Ref<StandInCard> card =
        StandInCard::Open({.title = StandInText("browser.none_title"),
                           .text = StandInText("browser.none_text") + "\n\n" + address,
                           .choices = {{"copyAddress", StandInText("browser.copy"), "blue"},
                                       {"ok", StandInText("stand_in.ok")}}});
    card->onClosed.Subscribe([address](int choice) {
      if (choice != 0) return;
      engine::Desktop::CopyToClipboard(address);
      StandInCard::Notify(StandInText("browser.none_title"), StandInText("browser.copied"));
    });
  };
  if (engine::Desktop::OpenUrl(address, showAddress)) return true;
  engine::Log::Warning("No browser could be started for an address of the game's.");
  showAddress();
  return true;
}

std::string LocalBrowser::BrowserAddress(const std::string& url) {
  return LoopbackServer::OneTimeAddress(url).value_or(url);
}

std::optional<std::string> LocalBrowser::LastOpened() {
  const std::lock_guard lock(g_mutex);
  return engine::TryReadOwnFile(engine::DataPath(kFile));
}

}  // namespace platform
