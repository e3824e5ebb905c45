/*
 * Runs requests, answers and pushes over one Link at a time, driven by Network's Polled event.
 * Send queues a message and files a Pending entry under a fresh cid. OnPolled takes the incoming
 * messages in order, and Dispatch hands each to OnAnswer, which completes the entry, or to
 * RaisePush, which tells the listeners; Advance then ends entries whose time limit or fault is
 * due. Listeners and resumed callers can close or reconnect the socket from inside these calls, so
 * entries are detached before anyone is notified, and link_ is compared with a local copy
 * afterwards.
 */
#include "platform/net/socket.h"

#include <algorithm>
#include <cmath>

#include "platform/base/archive.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/net/network.h"
#include "platform/net/transport/transport.h"

namespace tresk::net {
namespace {

ErrorPtr RefusalIn(const Json& error) {
  return ApiResponseException(error["status"].IntOr(0), error["message"].StringOr(""));
}

ErrorPtr ArrangedFailure(const Fault& fault) {
  if (fault.status == 0) return ConnectionError("Arranged failure");
  return ApiResponseException(fault.status, "Arranged failure");
}

}  // namespace

Socket::Socket(Ref<Client> client) : client_(std::move(client)) {
  Network::Get().Polled.Subscribe(this, &Socket::OnPolled);
}

Socket::~Socket() {
  if (link_) link_->hangUp = true;
}

Task<> Socket::ConnectAsync(Ref<Session> session, bool appearOnline, int connectTimeout,
                            std::string langTag) {
  const auto hello = Json::Object(
      {{"token", session->AuthToken}, {"appearOnline", appearOnline}, {"langTag", langTag}});
  Close();
  // The local copy tells this attempt from a later one: if another connect replaces link_ during
  // the wait, the failure below must not close the newer link.
  const auto link = link_ = Network::Get().Open(client_->Address("/v1/socket"));
  try {
    sessionId_ =
        (co_await Send({"Hello", hello}, "Connect", connectTimeout))["sessionId"].AsString();
  } catch (const Error&) {
    if (link_ == link) Close();
    throw;
  }
  Connected.RaiseGuarded();
}

void Socket::Close() {
  if (link_) Disconnect("The socket was closed");
}

// All connection state is reset before anyone hears of it, so a listener that reconnects at once
// doesn't have its new requests failed by the loops below. link_ must be set on entry.
void Socket::Disconnect(const std::string& reason) {
  const Ref<Socket> keepAlive = this;
  std::exchange(link_, nullptr)->hangUp = true;
  lastPush_ = 0;
  const auto pending = std::exchange(pending_, {});
  const auto waiting = std::exchange(waitingForPush_, {});
  // An empty session id means that the handshake never finished, so a failed attempt raises no
  // Closed.
  if (!std::exchange(sessionId_, {}).empty()) Closed.RaiseGuarded();
  for (const auto& [cid, request] : pending) request.source.TrySetError(ConnectionError(reason));
  for (const auto& [push, source] : waiting) source.TrySetResult();
}

Task<Json> Socket::Request(SocketRequest request) {
  if (!IsConnected()) return Task<Json>::FromError(ConnectionError("The socket is not connected"));
  const auto name = request.type == "Rpc" ? request.body["id"].StringOr("") : request.type;
  return Send(request, name, client_->Timeout);
}

Task<Json> Socket::Send(const SocketRequest& request, std::string_view name, int timeout) {
  auto message = Json::Object({{"type", request.type}, {"body", request.body}});
  // Numbers start at 1 and go on across reconnects, so 0 is left for errors that belong to no
  // request.
  const auto cid = ++lastCid_;
  if (request.awaitsAnswer) message.Set("cid", cid);
  // With a timeout of 30 at real time 100, the deadline is 130; zero or less means no limit.
  Pending pending{.text = message.ToString(),
                  .awaitsAnswer = request.awaitsAnswer,
                  .fault = Network::Get().faults.Strike(name, {}),
                  .deadline = timeout > 0 ? Clock::RealTime() + timeout : HUGE_VAL};
  // Fail and Stall hold the message back, while LoseAnswer and Late let it go out and affect the
  // answer instead.
  if (!pending.fault || pending.fault->kind == FaultKind::LoseAnswer ||
      pending.fault->kind == FaultKind::Late) {
    link_->outgoing.push_back(std::move(pending.text));
    Clock::Wake();
    if (!request.awaitsAnswer) return Task<Json>::FromResult(Json());
  }
  link_->answerBy = std::min(link_->answerBy, pending.deadline);
  return pending_.emplace(cid, std::move(pending)).first->second.source.GetTask();
}

Task<> Socket::WhenDispatched(int64_t push) {
  if (!IsConnected() || push <= lastPush_) return Task<>::Completed();
  return waitingForPush_.emplace(push, TaskCompletionSource<>())->second.GetTask();
}

void Socket::OnPolled() {
  const Ref<Socket> keepAlive = this;
  // A listener may close the socket, or connect it anew, at any point below.
  const auto link = link_;
  while (link && link_ == link && !link->incoming.empty()) {
    const auto text = std::move(link->incoming.front());
    link->incoming.pop_front();
    RunGuarded([&] { Dispatch(Json::Parse(text)); });
  }
  if (!link || link_ != link) return;
  // Checked after the queue is empty, so answers that arrived before the loss still reach their
  // callers.
  if (link->lost) return Disconnect(*link->lost);

  // Works on a copy of the numbers, because completing a request can run code that changes
  // pending_.
  List<int64_t> unanswered;
  for (const auto& [cid, request] : pending_) unanswered.Add(cid);
  for (const auto cid : unanswered) Advance(cid);
  if (link_ != link) return;
  link->answerBy = HUGE_VAL;
  for (const auto& [cid, request] : pending_)
    link->answerBy = std::min(link->answerBy, request.deadline);
}

void Socket::Dispatch(const Json& message) {
  if (!message.Contains("push")) return OnAnswer(message);
  lastPush_ = message["push"].AsInt64();
  RunGuarded([&] { RaisePush(message["type"].AsString(), message["body"]); });
  // With lastPush_ at 7 and waiters for 5, 7 and 9, the first two resume and 9 stays. Each is
  // extracted first, since resuming it may change the map.
  while (!waitingForPush_.empty() && waitingForPush_.begin()->first <= lastPush_) {
    waitingForPush_.extract(waitingForPush_.begin()).mapped().TrySetResult();
  }
}

void Socket::RaisePush(std::string_view type, const Json& body) {
  ForEachPushEvent(
      [&]<class Record>(std::string_view name, Event<const Record&> SocketEvents::* event) {
        if (name == type) (this->*event).Raise(FromJsonValue<Record>(body));
      });
}

void Socket::OnAnswer(const Json& message) {
  const auto cid = message["cid"].AsInt64();
  const auto* error = message.Find("error");
  if (cid == 0 && error) return ReceivedError.Raise(RefusalIn(*error));

  const auto found = pending_.find(cid);
  // An unknown number belongs to a request that has already ended. A request that still carries a
  // fault ignores its answer, and stays pending until its deadline or a disconnect.
  if (found == pending_.end() || found->second.fault) return;
  const auto source = pending_.extract(found).mapped().source;
  error ? source.TrySetError(RefusalIn(*error)) : source.TrySetResult(message["body"]);
}

/// Lets a request's time limit, or its fault, take its course.
void Socket::Advance(int64_t cid) {
  const auto found = pending_.find(cid);
  if (found == pending_.end()) return;
  auto& request = found->second;
  const auto take = [&] { return pending_.extract(found).mapped().source; };
  // Copied, because take removes the entry that request refers to.
  const auto fault = request.fault;

  // The limit is tested first, so a stalled request can time out too.
  if (Clock::RealTime() >= request.deadline) {
    take().TrySetError(ConnectionError("Request timeout"));
  } else if (fault && fault->kind == FaultKind::Fail) {
    take().TrySetError(ArrangedFailure(*fault));
  } else if (fault && fault->kind == FaultKind::Stall &&
             !Network::Get().faults.StillHolds(*fault)) {
    request.fault.Reset();
    link_->outgoing.push_back(std::move(request.text));
    if (!request.awaitsAnswer) take().TrySetResult(Json());
  }
}

}  // namespace tresk::net
