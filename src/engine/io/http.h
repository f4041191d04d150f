#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "engine/scene/routine.h"

namespace kelmo {

bool IsWebAddress(std::string_view address);

// One HTTP or HTTPS request, which advances only when it is polled and so never holds up a frame. Certificates are
// verified; time, size and redirects are bounded. Destroying it abandons it.
class HttpRequest {
 public:
  static constexpr size_t kDefaultLimit = 1 << 20;

  struct Response {
    std::string error;  // Empty on success. A status from 400 up is an error.
    std::vector<std::pair<std::string, std::string>> headers;
    Bytes body;
  };

  explicit HttpRequest(const std::string& address, size_t mostBytes = kDefaultLimit);
  static HttpRequest PostJson(const std::string& address, const std::string& body);
  HttpRequest(HttpRequest&&) noexcept;
  HttpRequest& operator=(HttpRequest&&) noexcept;
  ~HttpRequest();

  // Answers whether it is done.
  bool Poll();

  // Polls once a frame until it is.
  Routine Finish();

  const Response& Result() const;

 private:
  struct Transfer;

  std::unique_ptr<Transfer> transfer_;
};

}  // namespace kelmo
