/*
 * Turns events into JSON text, saves them and posts them in batches to one endpoint. SendRecord
 * writes the event and its contexts, EnqueueEventAndSend stores the result and starts SendEvents
 * unless it is already running. That loop loads a batch into sendingEventIds and
 * sendingEventDatas, posts it until it is taken, and then deletes it from the store. Saving comes
 * before sending and deleting after it, so an event that was not delivered stays stored.
 */
#include "analytics/client/analytics_client.h"

#include "foundation/http/web_request.h"
#include "platform/base/delay.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/base/scope_guard.h"
#include "platform/engine/application/application.h"

namespace tresk::analytics {
namespace {

// Kept in 64 bits so that doubling it, to 4294967294, cannot overflow before it is capped again.
constexpr int64_t kMaxRetryBase = std::numeric_limits<int32_t>::max();

QuillfenAnalytics::OptionalArgs Completed(QuillfenAnalytics::OptionalArgs args) {
  if (!args.persistence) args.persistence = MakeRef<AnalyticsPlayerPrefsPersistence>();
  if (args.timestampFormat.empty()) args.timestampFormat = "O";
  if (args.contentType.empty()) args.contentType = "application/ndjson";
  // A batch length of 0 or less becomes 1; otherwise LoadEvents would trim each batch to nothing.
  args.maxBatchLength = std::max(1, args.maxBatchLength);
  // Halved because the retry loop doubles it before the first wait. A setting of 200 is raised to
  // 1000 and stored as 500; 4000 is stored as 2000.
  args.minRetryDelay = std::max(args.minRetryDelay, 1000) / 2;
  return args;
}

Func<SafeTime()> ClockOf(Ref<ISafeTimeProvider> provider) {
  // A null provider gives an empty function, which the constructor refuses, instead of a crash at
  // the first event.
  if (!provider) return {};
  return {kNoOwner, [provider] { return provider->GetUtcNow(); }};
}

}  // namespace

template <class... Args>
void QuillfenAnalytics::Trace(std::string_view format, const Args&... args) const {
  if (args_.logEventsToConsole) LogInfo(format, args...);
}

QuillfenAnalytics::QuillfenAnalytics(std::string endpointUrl, Func<SafeTime()> getNow,
                                     Optional<OptionalArgs> args)
    : endpoint(std::move(endpointUrl)),
      timeProvider_(std::move(getNow)),
      args_(Completed(args.ValueOrDefault())) {
  if (endpoint.empty()) throw ArgumentError("endpointUrl");
  Url::Parse(endpoint);
  if (!timeProvider_) throw ArgumentError("getNow");
  Trace("[Analytics] Initialized with Session Id = {0}", SessionId);
}

QuillfenAnalytics::QuillfenAnalytics(std::string endpointUrl, Ref<ISafeTimeProvider> timeProvider,
                                     Optional<OptionalArgs> args)
    : QuillfenAnalytics(std::move(endpointUrl), ClockOf(std::move(timeProvider)), std::move(args)) {
}

void QuillfenAnalytics::SendRecord(std::type_index type, Archive::Binding event,
                                   std::initializer_list<Archive::Binding> contexts) {
  RunGuarded([&] {
    List<std::string> texts = RegisteredContextsOf(type);
    for (const auto& given : contexts) {
      const Json context = Archive::Write(given, JsonMode::Plain);
      // An empty context is written as null and left out of the event.
      if (!context.IsNull()) texts.Add(context.ToString());
    }
    // Taken when the event is recorded, so waiting in the store or being retried does not shift
    // its time.
    const SafeTime now = timeProvider_();
    EnqueueEventAndSend({.data = Archive::Write(event, JsonMode::Plain).ToString(),
                         .contexts = std::move(texts),
                         .eid = Guid::NewGuid().ToString(),
                         .sid = SessionId,
                         .tstamp = now.utcNow.ToString(args_.timestampFormat),
                         .tstamp_is_safe = now.isSafe});
  });
}

Json QuillfenAnalytics::BuildContext(std::type_index type) const {
  const auto found = ContextFactories.find(type);
  // A type with no factory, or an empty one, gives null, which the caller skips.
  return found != ContextFactories.end() && found->second ? found->second() : Json();
}

void QuillfenAnalytics::SetContextTypes(Optional<std::type_index> event, ContextTypes types) {
  (event ? EventContexts[*event] : GlobalContexts) = std::move(types);
}

void QuillfenAnalytics::SetContextFactory(std::type_index type, std::function<Json()> factory) {
  ContextFactories[type] = std::move(factory);
}

List<std::string> QuillfenAnalytics::RegisteredContextsOf(std::type_index event) const {
  ContextTypes types = GlobalContexts;
  if (const auto own = EventContexts.find(event); own != EventContexts.end()) {
    types.insert(types.end(), own->second.begin(), own->second.end());
  }
  List<std::string> texts;
  for (auto type = types.begin(); type != types.end(); ++type) {
    // Keeps the first of any repeated type. With global types A and B, and B and C for the event,
    // the contexts are built in the order A, B, C.
    if (std::find(types.begin(), type, *type) != type) continue;
    if (const Json context = BuildContext(*type); !context.IsNull()) texts.Add(context.ToString());
  }
  return texts;
}

void QuillfenAnalytics::EnqueueEventAndSend(const FullEvent& event) {
  Trace("[Analytics] Event: id = {0}, data = {1}", event.eid, event.data);
  for (const auto& context : event.contexts) Trace("[Analytics] - Context: {0}", context);
  Trace("[Analytics] Timestamp: {0}, Safe: {1}", event.tstamp, event.tstamp_is_safe);
  args_.persistence->Save(event.eid, ToJson(event));
  // A loop already running finds the saved event at its next load, so a second one would only post
  // the same batch twice.
  if (!isSending_) SendEvents().Forget();
}

Task<> QuillfenAnalytics::SendEvents() {
  isSending_ = true;
  // Resets the flag on errors as well as on a normal end; if it stayed set, no later event could
  // start the loop.
  const ScopeGuard ended([this] { isSending_ = false; });
  while (!Application::IsQuitting() && LoadEvents()) {
    if (args_.waitSecondsBeforeSendBatch > 0) {
      co_await DelayRealTime(args_.waitSecondsBeforeSendBatch);
      // Loaded again after the wait, so that events saved in the meantime join the batch.
      if (!LoadEvents()) break;
    }
    co_await PostBatchUntilTaken();
    // Reached only once the batch was taken. If the app stops before this, the events are still
    // stored and go out again later under the same ids.
    args_.persistence->Delete(sendingEventIds);
  }
}

Task<> QuillfenAnalytics::PostBatchUntilTaken() {
  HttpRequest request{
      .method = "POST", .url = endpoint, .headers = {{"Content-Type", args_.contentType}}};
  // One event per line. The body is built once, so each retry sends exactly the same batch.
  for (const auto& line : sendingEventDatas) request.body += line + '\n';

  for (int64_t retryBase = args_.minRetryDelay;;) {
    Trace("[Analytics] Sending event batch ({0}):\n{1}", sendingEventIds.Count(), request.body);
    try {
      const std::string answer = co_await SendWebRequestAsync(request);
      Trace("[Analytics] Sent: {0}", answer);
      co_return;
    } catch (const MotraWebRequestException& error) {
      LogWarning("Failed to send {0} events. wait ~{1}ms and retry.\n{2}", sendingEventIds.Count(),
                 retryBase, error.what());
    }
    // With a stored minimum of 500, the first failure gives a base of 1000. A draw of 0.3 makes
    // 300, which is raised to 500; a draw of 0.8 waits 800, if the maximum allows it. The next
    // failure draws from 2000.
    retryBase = std::min(2 * retryBase, kMaxRetryBase);
    const auto drawn =
        static_cast<int64_t>(Random::Shared().NextFloat() * static_cast<double>(retryBase));
    const int64_t milliseconds = drawn < args_.minRetryDelay
                                     ? args_.minRetryDelay
                                     : std::min<int64_t>(drawn, args_.maxRetryDelay);
    co_await DelayRealTime(static_cast<double>(milliseconds) / 1000);
  }
}

bool QuillfenAnalytics::LoadEvents() {
  const int max = args_.maxBatchLength;
  args_.persistence->Load(sendingEventIds, sendingEventDatas, max);
  // The store may return more than was asked for. With 12 events and a maximum of 10, the last 2
  // are cut from both lists, which must stay in step; their ids are then not deleted, so a later
  // load can pick them up.
  if (const int count = sendingEventIds.Count(); count > max) {
    LogInfo("Event count ({0}) exceeds {1}. trimming excess", count, max);
    sendingEventIds.RemoveRange(max, count - max);
    sendingEventDatas.RemoveRange(max, count - max);
  }
  return !sendingEventIds.IsEmpty();
}

}  // namespace tresk::analytics
