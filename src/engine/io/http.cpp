/*
 * Runs one web request on a curl multi handle of its own, a step at each poll. The constructor
 * sets the options and queues the transfer, Poll drives it, Receive gathers the body, and End
 * writes the outcome into the response. They share one Transfer on the heap, whose address curl
 * keeps, so moving the request does not disturb it. An empty error means success only once Poll
 * has answered true.
 */
#include "engine/io/http.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>

#include "engine/io/config.h"

namespace kelmo {
namespace {

constexpr long kMostRedirects = 5;
constexpr size_t kMostHeaders = 100;  // Finding each one walks them all.
constexpr double kDefaultTimeOut = 20;

// Never 0, which would be for ever.
long TimeOutMilliseconds() {
  // The default of 20 becomes 20000, a setting of 0 becomes 10, and nothing goes past an hour.
  return static_cast<long>(1000 * std::clamp(Config::GetNumber("http_timeout_seconds", kDefaultTimeOut), 0.01, 3600.));
}

}  // namespace

struct HttpRequest::Transfer {
  explicit Transfer(size_t limit) : mostBytes(limit) {}
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  ~Transfer() {
    // The easy handle leaves the multi handle before either is freed. The header list goes last,
    // since curl reads it in place and holds no copy.
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    curl_multi_cleanup(multi);
    curl_slist_free_all(sentHeaders);
  }

  static size_t Receive(const char* data, size_t /*one*/, size_t size, Transfer* self) {
    Bytes& body = self->response.body;
    // The subtraction cannot wrap, as the body never outgrows the limit. With a limit of 1048576
    // and 1048000 bytes held, 576 more fit and 577 are refused: the 0 makes curl end with a write
    // error.
    if (size > self->mostBytes - body.size()) {
      self->overTheLimit = true;
      return 0;
    }
    body.insert(body.end(), data, data + size);
    return size;
  }

  void End(CURLcode result) {
    done = true;
    if (result == CURLE_WRITE_ERROR && overTheLimit) {
      constexpr double kMegabyte = 1 << 20;
      response.error = fmt::format("it is larger than {:.3g} MB", static_cast<double>(mostBytes) / kMegabyte);
    } else if (result != CURLE_OK) {
      response.error = curl_easy_strerror(result);
    }
    for (curl_header* header = nullptr; (header = curl_easy_nextheader(easy, CURLH_HEADER, -1, header));) {
      response.headers.emplace_back(header->name, header->value);
      if (response.headers.size() == kMostHeaders) break;
    }
  }

  CURL* easy = curl_easy_init();
  CURLM* multi = curl_multi_init();
  curl_slist* sentHeaders = nullptr;
  size_t mostBytes;
  bool overTheLimit = false;
  Response response;
  bool done = false;
};

bool IsWebAddress(std::string_view address) {
  return (address.starts_with("http://") || address.starts_with("https://")) &&
         address.find('\0') == std::string_view::npos;
}

HttpRequest::HttpRequest(const std::string& address, size_t mostBytes)
    : transfer_(std::make_unique<Transfer>(mostBytes)) {
  if (!IsWebAddress(address)) {
    transfer_->End(CURLE_UNSUPPORTED_PROTOCOL);
    return;
  }
  const auto set = [easy = transfer_->easy](CURLoption option, auto value) { curl_easy_setopt(easy, option, value); };
  set(CURLOPT_URL, address.c_str());
  set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  set(CURLOPT_FOLLOWLOCATION, 1L);
  set(CURLOPT_MAXREDIRS, kMostRedirects);
  set(CURLOPT_FAILONERROR, 1L);
  set(CURLOPT_TIMEOUT_MS, TimeOutMilliseconds());
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_QUICK_EXIT, 1L);  // Or abandoning it would wait for a slow name server.
  set(CURLOPT_WRITEFUNCTION, &Transfer::Receive);
  set(CURLOPT_WRITEDATA, transfer_.get());
  curl_multi_add_handle(transfer_->multi, transfer_->easy);
}

HttpRequest HttpRequest::PostJson(const std::string& address, const std::string& body) {
  HttpRequest request(address);
  Transfer& transfer = *request.transfer_;
  // Nothing is sent before the first Poll, so options can still be added here. curl copies the
  // body, but the header list must live as long as the Transfer.
  transfer.sentHeaders = curl_slist_append(nullptr, "content-type: application/json");
  curl_easy_setopt(transfer.easy, CURLOPT_HTTPHEADER, transfer.sentHeaders);
  curl_easy_setopt(transfer.easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
  return request;
}

HttpRequest::HttpRequest(HttpRequest&&) noexcept = default;
HttpRequest& HttpRequest::operator=(HttpRequest&&) noexcept = default;
HttpRequest::~HttpRequest() = default;

bool HttpRequest::Poll() {
  if (transfer_->done) return true;
  int count = 0;
  curl_multi_perform(transfer_->multi, &count);
  if (const CURLMsg* message = curl_multi_info_read(transfer_->multi, &count)) transfer_->End(message->data.result);
  return transfer_->done;
}

// The routine works on this very object, which must neither move nor go while it runs.
Routine HttpRequest::Finish() {
  while (!Poll()) co_await NextFrame();
}

const HttpRequest::Response& HttpRequest::Result() const { return transfer_->response; }

}  // namespace kelmo
