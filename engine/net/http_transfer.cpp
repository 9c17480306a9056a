/*
 * Carries out one HTTP exchange on the calling thread through libcurl, which is loaded at run
 * time. A request is validated, then a Transfer sets libcurl's options from it and drives the
 * exchange in a poll loop, while callbacks gather header lines and body bytes into the response.
 * The callbacks cannot throw, so they refuse data by their return value, and Check later turns
 * libcurl's result into an exception. The request has to outlive the transfer, which refers to it
 * throughout.
 */
#include "engine/net/http_transfer.h"

#include <curl/curl.h>
#include <dlfcn.h>
#include <fmt/format.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/base/scope_exit.h"
#include "engine/base/strings.h"
#include "engine/net/own_sockets.h"

namespace engine {
namespace {

constexpr long kMaxRedirects = 10;
constexpr size_t kMaxHeaderBytes = 256 << 10;
// Below 2,147,483,647, so it fits a long even where that has 32 bits.
constexpr double kMaxTimeoutMs = 2e9;

// libcurl, and the score of libraries behind it (TLS, Kerberos, LDAP, SSH...), are loaded as the
// first request goes out: mapped at start, they took some 4 MiB of a process that made none.
struct Curl {
  // The types come from curl's own header, so the compiler still checks calls to functions that
  // are only found at run time.
  decltype(&curl_global_init) globalInit;
  decltype(&curl_easy_init) easyInit;
  decltype(&curl_easy_cleanup) easyCleanup;
  decltype(&curl_easy_setopt) easySetopt;
  decltype(&curl_easy_getinfo) easyGetinfo;
  decltype(&curl_easy_strerror) easyStrerror;
  decltype(&curl_multi_init) multiInit;
  decltype(&curl_multi_cleanup) multiCleanup;
  decltype(&curl_multi_add_handle) multiAddHandle;
  decltype(&curl_multi_remove_handle) multiRemoveHandle;
  decltype(&curl_multi_perform) multiPerform;
  decltype(&curl_multi_poll) multiPoll;
  decltype(&curl_multi_info_read) multiInfoRead;
  decltype(&curl_slist_append) slistAppend;
  decltype(&curl_slist_free_all) slistFreeAll;
};

Curl LoadCurl() {
  // Never unloaded: a transfer may run on any thread until the game ends. Bound lazily, as when it
  // was linked to the program.
  void* library = dlopen("libcurl.so.4", RTLD_LAZY | RTLD_LOCAL);
  if (!library) throw NetworkError(fmt::format("libcurl cannot be loaded: {}", dlerror()));
  // The field passed in gives the type to cast to. A missing function is reported here, by name,
  // rather than met as a null pointer in the middle of a transfer.
  const auto find = [library]<class Call>(Call& call, const char* name) {
    call = reinterpret_cast<Call>(dlsym(library, name));
    if (!call) throw NetworkError(fmt::format("libcurl has no {}", name));
  };
  Curl curl{};
  find(curl.globalInit, "curl_global_init");
  find(curl.easyInit, "curl_easy_init");
  find(curl.easyCleanup, "curl_easy_cleanup");
  find(curl.easySetopt, "curl_easy_setopt");
  find(curl.easyGetinfo, "curl_easy_getinfo");
  find(curl.easyStrerror, "curl_easy_strerror");
  find(curl.multiInit, "curl_multi_init");
  find(curl.multiCleanup, "curl_multi_cleanup");
  find(curl.multiAddHandle, "curl_multi_add_handle");
  find(curl.multiRemoveHandle, "curl_multi_remove_handle");
  find(curl.multiPerform, "curl_multi_perform");
  find(curl.multiPoll, "curl_multi_poll");
  find(curl.multiInfoRead, "curl_multi_info_read");
  find(curl.slistAppend, "curl_slist_append");
  find(curl.slistFreeAll, "curl_slist_free_all");
  if (curl.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    throw NetworkError("libcurl cannot start.");
  }
  return curl;
}

// Loaded and started once; a failure is thrown again to each request, as loading is tried anew.
const Curl& Lib() {
  // Threads that arrive during the first load wait for it, so libcurl's global start is not run by
  // two at once.
  static const Curl curl = LoadCurl();
  return curl;
}

bool IsToken(std::string_view text) {
  // The characters are taken as unsigned because std::isalnum is undefined for negative values,
  // which a plain char may hold.
  return !text.empty() && std::ranges::all_of(text, [](unsigned char c) {
    return std::isalnum(c) ||
           std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
  });
}

bool IsOneLine(std::string_view text) {
  // The length is given because the literal contains a NUL, which would otherwise end it after two
  // characters. A NUL in a value would cut it short once passed on as a C string.
  return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

// A line break in any of these would let a value write a header, or a request, of its own.
void Validate(const HttpRequest& request) {
  if (!IsToken(request.method) || !IsOneLine(request.url)) {
    throw ArgumentError("The request line is malformed.");
  }
  for (const auto& [name, value] : request.headers) {
    if (!IsToken(name)) throw ArgumentError("A header name is malformed.");
    if (!IsOneLine(value)) throw ArgumentError(fmt::format("The header {} is malformed.", name));
  }
}

// Each connection is known as the game's own to the local services, which serve those first.
curl_socket_t OpenSocket(void*, curlsocktype, curl_sockaddr* address) noexcept {
  const int descriptor =
      socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
  // Added before libcurl gets the descriptor, and so before it connects.
  if (descriptor >= 0) OwnSockets::Add(descriptor);
  return descriptor >= 0 ? descriptor : CURL_SOCKET_BAD;
}

int CloseSocket(void*, curl_socket_t descriptor) noexcept {
  // Removed before it is closed: the system may give a closed number to another thread's new
  // socket at once, whose entry would then be the one removed.
  OwnSockets::Remove(descriptor);
  return close(descriptor);
}

// Good for one exchange, since Run moves the response out. libcurl holds the object's address for
// its callbacks, so it must stay where it was built.
class Transfer {
 public:
  explicit Transfer(const HttpRequest& request) : _request(request) {
    if (!_easy || !_multi) throw std::bad_alloc();
    SetRoute();
    SetMethodAndBody();
    SetHeaders();
    Set(CURLOPT_HEADERFUNCTION, &Receive<&Transfer::TakeHeader>);
    Set(CURLOPT_HEADERDATA, this);
    Set(CURLOPT_WRITEFUNCTION, &Receive<&Transfer::TakeBody>);
    Set(CURLOPT_WRITEDATA, this);
    Set(CURLOPT_OPENSOCKETFUNCTION, &OpenSocket);
    Set(CURLOPT_CLOSESOCKETFUNCTION, &CloseSocket);
  }

  HttpResponse Run(const ShouldStop& shouldStop) {
    Lib().multiAddHandle(_multi.get(), _easy.get());
    // Runs on a throw as well, so that the easy handle has left the multi handle before either is
    // cleaned up.
    const ScopeExit detach([this] { Lib().multiRemoveHandle(_multi.get(), _easy.get()); });
    for (int running = 1; running > 0;) {
      // Asked before each step. While the network is silent, the poll below returns after
      // kNetworkPollMs at the latest, which bounds how long a cancellation goes unnoticed.
      if (shouldStop()) throw CancelledError();
      if (Lib().multiPerform(_multi.get(), &running) != CURLM_OK) break;
      if (running > 0) Lib().multiPoll(_multi.get(), nullptr, 0, kNetworkPollMs, nullptr);
    }
    int queued = 0;
    const CURLMsg* outcome = Lib().multiInfoRead(_multi.get(), &queued);
    // With no result queued, a failure code stands in, so that a loop broken off early throws
    // instead of returning a partial reply.
    Check(outcome ? outcome->data.result : CURLE_FAILED_INIT);
    return std::move(_response);
  }

 private:
  // The value goes through a variadic call, which converts nothing to the option's type. Numbers
  // must therefore already be long, as in 1L, or curl_off_t for the options that want that.
  void Set(CURLoption option, auto value) { Check(Lib().easySetopt(_easy.get(), option, value)); }

  void Check(CURLcode code) const {
    if (code == CURLE_OK) return;
    if (code == CURLE_OPERATION_TIMEDOUT) throw TimeoutError("The request timed out.");
    // A callback that refuses data shows up in libcurl only as a failed write; the flag tells the
    // real reason.
    if (_isOversized) throw NetworkError("The reply is too large.");
    throw NetworkError(Lib().easyStrerror(code));
  }

  void SetRoute() {
    Set(CURLOPT_URL, _request.url.c_str());
    Set(CURLOPT_PROTOCOLS_STR, "http,https");
    Set(CURLOPT_REDIR_PROTOCOLS_STR,
        ToLower(_request.url).starts_with("https:") ? "https" : "http,https");
    // A key for one origin must not follow a redirect to another.
    const bool carriesKey = !Http::OriginHeadersFor(_request.url).empty();
    // Where such a key is sent, a redirect comes back to the caller as the response, with its 3xx
    // status.
    Set(CURLOPT_FOLLOWLOCATION, long{_request.followRedirects && !carriesKey});
    Set(CURLOPT_MAXREDIRS, kMaxRedirects);
    Set(CURLOPT_HTTP_VERSION, long{CURL_HTTP_VERSION_1_1});
    // Keeps libcurl from using signals for its timeouts, which would disturb a process with
    // several threads.
    Set(CURLOPT_NOSIGNAL, 1L);
    // Rounded up, since libcurl takes 0 as no limit: 0.0004 s is 0.4 ms and becomes 1, not 0. A
    // negative timeout is clamped to 0, and so means none.
    Set(CURLOPT_TIMEOUT_MS,
        std::lround(std::clamp(std::ceil(_request.timeoutSeconds * 1000), 0.0, kMaxTimeoutMs)));
    if (!_request.clientCertificateFile.empty()) {
      Set(CURLOPT_SSLCERT, _request.clientCertificateFile.c_str());
    }
    if (!_request.proxy.empty()) {
      Set(CURLOPT_PROXY, _request.proxy.c_str());
      Set(CURLOPT_NOPROXY, "");
    } else {
      // The system's proxy, if there is one, cannot reach the services inside this process.
      const char* direct = std::getenv("no_proxy");
      // This option replaces the environment's own list, so that is appended to it. libcurl copies
      // the string, which lets the temporary go.
      Set(CURLOPT_NOPROXY, fmt::format("127.0.0.1,localhost,{}", direct ? direct : "").c_str());
    }
  }

  void SetMethodAndBody() {
    const std::string& method = _request.method;
    // These methods get a size even for an empty body, so they go out with a Content-Length of 0.
    if (!_request.body.empty() || method == "POST" || method == "PUT" || method == "PATCH") {
      Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_request.body.size()));
      // Unlike the string options, the body is not copied: libcurl reads it from the request while
      // sending.
      Set(CURLOPT_POSTFIELDS, _request.body.data());
    }
    // The reply to a HEAD may state a length but brings no body, and libcurl would otherwise wait
    // for one.
    if (method == "HEAD") Set(CURLOPT_NOBODY, 1L);
    // A POST is left to libcurl, which turns it into a GET where a redirect asks for that.
    if (method != "POST") Set(CURLOPT_CUSTOMREQUEST, method.c_str());
  }

  // To libcurl "Name;" is an empty header, and "Name:" is "do not add your own".
  void SetHeaders() {
    auto add = [this](const std::string& line) {
      // Appending returns the head of the same list, so ownership is released first; otherwise
      // reset would free the list it is being given.
      _headers.reset(Lib().slistAppend(_headers.release(), line.c_str()));
    };
    for (const auto& [name, value] : _request.headers) {
      add(IsBlank(value) ? name + ";" : name + ": " + value);
    }
    for (const auto& [name, value] : Http::OriginHeadersFor(_request.url)) add(name + ": " + value);
    // Stops the lines libcurl would add by itself, such as a form's Content-Type for a body.
    for (const char* unwanted : {"Accept:", "Content-Type:", "Expect:"}) add(unwanted);
    Set(CURLOPT_HTTPHEADER, _headers.get());
  }

  // Makes a member function into a C callback. libcurl passes 1 as the size, so the count is in
  // bytes; returning fewer than were given aborts the transfer.
  template <bool (Transfer::*Take)(std::string_view)>
  static size_t Receive(char* bytes, size_t, size_t count, void* self) noexcept {
    auto& transfer = *static_cast<Transfer*>(self);
    transfer._isOversized = !(transfer.*Take)({bytes, count});
    return transfer._isOversized ? 0 : count;
  }

  bool TakeHeader(std::string_view line) {
    if (line.starts_with("HTTP/")) {
      // "HTTP/1.1 404 Not Found". Each redirect starts the reply anew.
      const std::string_view rest = Trim(line.substr(std::min(line.find(' '), line.size())));
      // Here `rest` is "404 Not Found": the first three characters give 404, the remainder "Not
      // Found". The std::min calls keep substr from throwing on a short line, which would end the
      // program in a noexcept callback.
      _response = {.status = ParseInt(rest.substr(0, 3)).value_or(0),
                   .reason = std::string(Trim(rest.substr(std::min<size_t>(3, rest.size()))))};
    } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
      // Split at the first colon only, so a value such as an address keeps its own. The blank line
      // that ends the headers has none and is passed over.
      _response.headers.push_back(
          {std::string(line.substr(0, colon)), std::string(Trim(line.substr(colon + 1)))});
    }
    // The count is not reset at a redirect, so the limit covers the headers of the whole chain.
    return (_headerBytes += line.size()) <= kMaxHeaderBytes;
  }

  bool TakeBody(std::string_view bytes) {
    // Checked before appending, so the body never outgrows the limit; one of exactly that size
    // passes.
    if (_response.body.size() + bytes.size() > _request.maxBodyBytes) return false;
    _response.body += bytes;
    if (_request.progress) {
      curl_off_t total = 0;
      Lib().easyGetinfo(_easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
      // libcurl reports -1 for an unknown length, which becomes 0.
      _request.progress->totalBytes = std::max<curl_off_t>(total, 0);
      _request.progress->receivedBytes = static_cast<int64_t>(_response.body.size());
    }
    return true;
  }

  const HttpRequest& _request;
  HttpResponse _response;
  size_t _headerBytes = 0;
  bool _isOversized = false;
  // Members are destroyed in reverse order, so this list, which the easy handle points to without
  // a copy, outlives both handles.
  std::unique_ptr<curl_slist, void (*)(curl_slist*)> _headers{nullptr, Lib().slistFreeAll};
  std::unique_ptr<CURL, void (*)(CURL*)> _easy{Lib().easyInit(), Lib().easyCleanup};
  std::unique_ptr<CURLM, CURLMcode (*)(CURLM*)> _multi{Lib().multiInit(), Lib().multiCleanup};
};

}  // namespace

HttpResponse RunHttpTransfer(const HttpRequest& request, const ShouldStop& shouldStop) {
  // Done before the Transfer exists, so a malformed request fails without loading libcurl.
  Validate(request);
  return Transfer(request).Run(shouldStop);
}

}  // namespace engine
