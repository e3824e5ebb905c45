/*
 * Keeps the tracker's calls in a queue that survives a restart. A caller adds with EnqueueRequest,
 * reads the head with GetNext, sends it with Post and reports the reply to Answered, which decides
 * whether the head leaves. GetNext removes nothing, so an unanswered call stays queued and saved.
 */
#include "devtools/qa/http_requester.h"

#include "platform/base/archive.h"
#include "platform/base/http_message.h"
#include "platform/base/json.h"
#include "platform/base/log.h"
#include "platform/engine/services/preferences.h"
#include "platform/net/network.h"

namespace tresk::devtools {
namespace {

// Gives the list a named field, so that the saved text is an object with "list" in it.
struct JsonListWrapper {
  void Fields(Archive& field) { field("list", list); }
  List<HttpRequest> list;
};

}  // namespace

void HttpRequest::Fields(Archive& field) {
  field("url", url);
  field("authKey", authKey);
  field("jsonRequestBody", jsonRequestBody);
  field("logsComment", logsComment);
  field("errorLogsComment", errorLogsComment);
}

HttpRequester::HttpRequester(List<HttpRequest> requests) : requests_(std::move(requests)) {}

HttpRequester HttpRequester::Restore(const std::string& authKey) {
  const std::string saved = Preferences::GetString(kRemainingRequests);
  if (saved.empty()) return HttpRequester();
  List<HttpRequest> requests;
  try {
    requests = FromJsonValue<JsonListWrapper>(Json::Parse(saved), JsonMode::Fields).list;
  } catch (const Error& error) {
    // Unreadable text is logged and yields an empty queue, so it does not stop the start.
    LogError("[QAPlendo] The saved requests cannot be read: {0}", error.Message());
  }
  // Tokens are not saved, so each request gets the current one.
  for (HttpRequest& request : requests) request.authKey = authKey;
  return HttpRequester(requests);
}

void HttpRequester::EnqueueRequest(HttpRequest request) {
  if (request.authKey.empty()) {
    LogError("Asana access token not given");
    return;
  }
  requests_.Add(std::move(request));
  SaveRemainingRequests();
}

void HttpRequester::DequeueRequest() {
  if (requests_.IsEmpty()) return;
  requests_.RemoveAt(0);
  SaveRemainingRequests();
}

Optional<HttpRequest> HttpRequester::GetNext() const {
  if (requests_.IsEmpty()) return {};
  return requests_.First();
}

void HttpRequester::SaveRemainingRequests() const {
  if (requests_.IsEmpty()) {
    Preferences::SetString(kRemainingRequests, "");
    return;
  }
  JsonListWrapper wrapper{requests_};
  // Blanked in the wrapper's copy; the queue in memory keeps its tokens and can still send.
  for (HttpRequest& request : wrapper.list) request.authKey = "";
  Preferences::SetString(kRemainingRequests, ToJson(wrapper, JsonMode::Fields));
}

Task<HttpResponse> HttpRequester::Post(std::string url, std::string authKey,
                                       std::string requestBody) {
  return net::SendHttp(
      {.method = "POST",
       .url = std::move(url),
       .headers = {{"Content-Type", "application/json"}, {"Authorization", std::move(authKey)}},
       .body = std::move(requestBody)});
}

// Assumes that the reply belongs to the head, as the url is used only for the log; so send one
// request at a time.
void HttpRequester::Answered(const std::string& url, const HttpResponse& response) {
  if (response.status >= 200 && response.status <= 299) {
    DequeueRequest();
    LogInfo("Request: {0} succeeded|\n", url);
  } else {
    // The same body would be refused again and block the calls behind it, so it is dropped. Other
    // failures, such as a 503, leave the head in place for another try.
    if (response.status == 400) {
      LogError("Request was broken and has been deleted");
      DequeueRequest();
    }
    LogError("Request: {0} failed|\n{1}", url, response.Error());
  }
}

}  // namespace tresk::devtools
