/*
 * Builds the offer wall's two pages as strings: Page and DonePage write the content, and Html puts
 * the shared frame and style around it.
 */
#include "platform/services/backend/offer_wall.h"

#include <fmt/format.h>

namespace platform::services::OfferWall {
namespace {

// Paper, round black outlines and the palette of the game.
constexpr const char* kStyle = R"(
body{margin:0;background:#fdf6e3;font-family:"Comic Neue","Comic Sans MS",sans-serif;color:#1a1230}
main{max-width:520px;margin:40px auto;padding:28px;background:#fff;border:4px solid #1a1230;
border-radius:28px;text-align:center}
h1{margin:0 0 8px;font-size:32px}.coin{font-size:64px}
.offer{border:3px solid #1a1230;border-radius:20px;padding:16px;margin:20px 0;background:#b1dcfb}
button{font:inherit;font-size:24px;font-weight:bold;padding:14px 28px;border:4px solid #1a1230;
border-radius:40px;background:#f1b31c;cursor:pointer}.done{color:#5c9e31;font-weight:bold})";

// The style and the body go in as arguments, not as part of the format string, so the braces of
// the CSS are not taken for placeholders.
std::string Html(const std::string& body) {
  return fmt::format(
      "<!doctype html><html><head><meta charset=utf-8><title>Coinvale rewards</title>"
      "<meta name=viewport content=\"width=device-width\"><style>{}</style></head>"
      "<body><main>{}</main></body></html>",
      kStyle, body);
}

// Makes text fit for a double-quoted attribute: "/a?x=1&y=2" becomes "/a?x=1&amp;y=2". A single
// quote stays as it is, so the attribute around it must use double quotes.
std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

// `notice` goes in as ready markup, so a caller must escape any text of its own in it; an empty
// one adds nothing. `action` is plain text and is escaped here.
std::string Page(const std::string& action, const std::string& notice) {
  return Html(fmt::format(
      "<div class=coin>&#x1FA99;</div><h1>Coinvale rewards</h1>"
      "<p>Finish one offer here to link your Pondero account.</p>"
      "<div class=offer><b>Try a partner game</b><br>Play it for a few minutes.</div>{}"
      "<form method=post action=\"{}\"><button type=submit>I have finished the offer</button>"
      "</form>",
      notice, Escaped(action)));
}

std::string DonePage() {
  return Html(
      "<div class=coin>&#x2705;</div><h1>All done!</h1>"
      "<p>Go back to Pondero: your bulbs are waiting there.</p>");
}

}  // namespace platform::services::OfferWall
