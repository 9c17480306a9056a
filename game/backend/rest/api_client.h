#pragma once

#include <memory>

#include "game/backend/rest/clients.h"
#include "game/backend/rest/transport.h"

namespace pondero::backend {

// The one client under every service: builds the request, sends it within the time limit and turns
// the reply into a response. Make it with std::make_shared; a call under way keeps it alive.
class ApiClient final : public ISynchronousClient, public IAsynchronousClient, public Owner {
 public:
  // With a transport and handler of its own; by default on the service's global base path.
  explicit ApiClient(Service service, const Text& basePath = {});
  // Without a handler there are no cookies, proxy or client certificates.
  ApiClient(Service service, std::shared_ptr<HttpTransport> transport, std::string basePath,
            std::shared_ptr<HttpHandler> handler = {});

  void Exec(const ApiCall& call, IApiResponse& response) override;
  Task<> ExecAsync(ApiCall call, std::shared_ptr<IApiResponse> response,
                   CancellationToken token) override;

 private:
  ApiCall WithConfiguration(ApiCall call) const;
  HttpRequest Prepare(const ApiCall& call) const;
  void ApplyHandler(const ApiCall& call, HttpRequest& request) const;
  void ToApiResponse(HttpResponse reply, const std::string& url, IApiResponse& response) const;

  Service _service;
  std::string _baseUrl;
  std::shared_ptr<HttpTransport> _httpClient;
  std::shared_ptr<HttpHandler> _httpClientHandler;
};

}  // namespace pondero::backend
