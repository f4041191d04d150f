#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kelmo {

// A real HTTP server on the loopback address. A path that it has not been given is not found.
class WebServer {
 public:
  struct Answer {
    enum class Manner { Whole, CutShort, Endless, Never };

    std::string body;
    int status = 200;
    Manner manner = Manner::Whole;
    std::string redirect;
  };

  struct Request {
    std::string target;  // The path and the query.
    std::string contentType;
    std::string body;
  };

  WebServer();
  ~WebServer();

  std::string Address(std::string_view path = "") const;
  void Serve(const std::string& path, Answer answer);

  // Those since the last call.
  std::vector<Request> Requests();

 private:
  struct Running;

  std::unique_ptr<Running> running_;
};

// Standard, padded, as a game link carries its address.
std::string Base64(std::string_view text);

}  // namespace kelmo
