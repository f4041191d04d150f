/*
 * Answers requests on a thread of its own with what the test has set for each path, and keeps the
 * requests for the test to read. Handle runs on the server's side while Serve and Requests run on
 * the test's, so one mutex guards what they share.
 */
#include "support/web_server.h"

#include <httplib.h>

#include <utility>

namespace kelmo {

struct WebServer::Running {
  void Handle(const httplib::Request& request, httplib::Response& response) {
    std::unique_lock lock(mutex);
    requests.push_back({request.target, request.get_header_value("content-type"), request.body});
    // Looked up without the query: "/a?x=1" gets the answer for "/a", though the kept request
    // shows it whole.
    const Answer answer = answers.contains(request.path) ? answers[request.path] : Answer{.status = 404};
    response.status = answer.status;
    if (!answer.redirect.empty()) return response.set_redirect(answer.redirect);

    switch (answer.manner) {
      case Answer::Manner::Whole:
        return response.set_content(answer.body, "text/plain");
      case Answer::Manner::CutShort:
        // Announces 100 bytes more than it sends, then breaks off. The answer is captured by
        // value, as the provider is called after Handle has returned.
        return response.set_content_provider(answer.body.size() + 100, "text/plain", [=](size_t, size_t, auto& sink) {
          sink.write(answer.body.data(), answer.body.size());
          return false;
        });
      case Answer::Manner::Endless:
        return response.set_chunked_content_provider("text/plain", [](size_t, auto& sink) {
          const std::string blanks(1 << 18, ' ');
          return sink.write(blanks.data(), blanks.size());
        });
      case Answer::Manner::Never:
        // Waiting gives up the mutex, so that other requests and the test are not held up by this
        // one.
        ending.wait(lock, [this] { return ended; });
    }
  }

  httplib::Server server;
  int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread;
  std::mutex mutex;
  std::condition_variable ending;
  bool ended = false;
  std::map<std::string, Answer> answers;
  std::vector<Request> requests;
};

WebServer::WebServer() : running_(std::make_unique<Running>()) {
  setenv("no_proxy", "127.0.0.1", 1);
  const auto handle = std::bind_front(&Running::Handle, running_.get());
  running_->server.Get(".*", handle).Post(".*", handle).set_keep_alive_max_count(1);
  running_->thread = std::thread([this] { running_->server.listen_after_bind(); });
  while (!running_->server.is_running()) std::this_thread::yield();
}

WebServer::~WebServer() {
  {
    const std::scoped_lock lock(running_->mutex);
    // Set under the mutex, so that a handler cannot check the flag and then miss the notification.
    // A handler still waiting would keep the join below from returning.
    running_->ended = true;
  }
  running_->ending.notify_all();
  running_->server.stop();
  running_->thread.join();
}

std::string WebServer::Address(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(running_->port) + std::string(path);
}

void WebServer::Serve(const std::string& path, Answer answer) {
  const std::scoped_lock lock(running_->mutex);
  running_->answers[path] = std::move(answer);
}

std::vector<WebServer::Request> WebServer::Requests() {
  const std::scoped_lock lock(running_->mutex);
  return std::exchange(running_->requests, {});
}

std::string Base64(std::string_view text) {
  constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string digits;
  for (size_t bit = 0; bit < text.size() * 8; bit += 6) {
    const auto byte = [&](size_t at) { return at < text.size() ? static_cast<uint8_t>(text[at]) : 0; };
    // Cuts six bits from a window of two bytes, with zeros past the end. "M" is 0x4D: bit 0 gives
    // 19, a T, bit 6 gives 0x4D00 >> 4 & 63 = 16, a Q, and the padding makes "TQ==".
    digits += kDigits[(byte(bit / 8) << 8 | byte(bit / 8 + 1)) >> (10 - bit % 8) & 63];
  }
  return digits.append((4 - digits.size() % 4) % 4, '=');
}

}  // namespace kelmo
