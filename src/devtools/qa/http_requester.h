#pragma once

#include <string>

#include "platform/base/list.h"
#include "platform/base/optional.h"
#include "platform/base/task.h"

namespace tresk {
class Archive;
struct HttpResponse;
}  // namespace tresk

namespace tresk::devtools {

/// One call to the tracker, as it waits in the queue and is kept across restarts.
struct HttpRequest {
  void Fields(Archive& field);
  bool operator==(const HttpRequest&) const = default;

  std::string url;
  std::string authKey;
  std::string jsonRequestBody;
  /// Sent as comments of the task once it is made; empty for a comment.
  std::string logsComment;
  std::string errorLogsComment;
};

/// The tracker's calls, first in first out. The queue is written to the preferences at every
/// change, without the tokens, so that a killed app neither loses nor repeats a report.
class HttpRequester {
 public:
  static constexpr std::string_view kRemainingRequests = "RemainingRequests";

  explicit HttpRequester(List<HttpRequest> requests = {});
  /// The queue as the last run left it, each request with this token.
  static HttpRequester Restore(const std::string& authKey);

  void EnqueueRequest(HttpRequest request);
  void DequeueRequest();
  Optional<HttpRequest> GetNext() const;
  int Count() const { return requests_.Count(); }
  void SaveRemainingRequests() const;
  static Task<HttpResponse> Post(std::string url, std::string authKey, std::string requestBody);
  /// Takes the head off the queue when it has succeeded, or when the tracker refused its content.
  void Answered(const std::string& url, const HttpResponse& response);

 private:
  List<HttpRequest> requests_;
};

}  // namespace tresk::devtools
