/*
 * Connects one socket for the signed-in user and connects it again when it drops. The constructor
 * starts a task that waits for a session and then tries until it succeeds or the retry policy
 * stops it; `GetSocket` waits on that task. A lost connection or another user's session puts a new
 * task and a new token in its place. Disposal cancels the token and empties `socket_`, so the
 * connection steps check the token after a wait, before they touch the socket.
 */
#include "backend/socket/korvex_socket.h"

#include "backend/client/i_korvex_client_v2.h"
#include "platform/base/log.h"
#include "platform/base/run_ended.h"
#include "platform/net/api_errors.h"

namespace tresk::backend {
namespace {

constexpr int kUserChangeDelayMs = 250;

void Note(std::string_view line) { LogInfo("{0}: {1}", KorvexSocket::Tag, line); }

}  // namespace

KorvexSocket::KorvexSocket(Ref<IKorvexClientV2> korvexClient, Config config,
                           Ref<net::Socket> mockSocket)
    : korvexClient_(std::move(korvexClient)),
      parameters_(std::move(config.ConnectionParameters)),
      retryPolicy_(std::move(config.RetryPolicy)),
      socket_(std::move(mockSocket)) {
  if (!socket_) {
    Note("Creating Socket");
    socket_ = korvexClient_->NakamaClient()->CreateSocket();
  }
  // Registered before the first attempt starts, so that listeners hear of the first connection
  // too.
  RegisterEvents();
  taskConnect_ = WaitForSessionAndConnect(NewConnectionToken());
  korvexClient_->SessionChanged.Subscribe(this, &KorvexSocket::OnSessionChanged);
}

void KorvexSocket::RegisterEvents() {
  // A listener's error must not keep the socket from reconnecting.
  socket_->Closed.Subscribe(this, [this] { RunGuarded([this] { Closed.Raise(); }); });
  socket_->Connected.Subscribe(this, [this] { RunGuarded([this] { Connected.Raise(); }); });

  // The inner socket and this class both have the `SocketEvents` members, so one member pointer
  // names the source and the target of the relay.
  const auto relay = [this]<class Payload>(std::string_view, Event<Payload> SocketEvents::* event) {
    (*socket_.*event).Subscribe(this, [this, event](Payload payload) {
      (this->*event).Raise(payload);
    });
  };
  relay("Error", &SocketEvents::ReceivedError);
  net::ForEachPushEvent(relay);
}

void KorvexSocket::UnRegisterEvents() {
  socket_->Closed.Unsubscribe(this);
  socket_->Connected.Unsubscribe(this);
  socket_->ReceivedError.Unsubscribe(this);
  net::ForEachPushEvent(
      [this](std::string_view, auto event) { (*socket_.*event).Unsubscribe(this); });
}

CancellationToken KorvexSocket::NewConnectionToken() {
  // A fresh source for each connection process, so that a cancelled one cannot stop its successor.
  tokenSourceConnect_ = {};
  return tokenSourceConnect_.Token();
}

void KorvexSocket::CancelConnection() {
  Note("Canceling socket connection");
  tokenSourceConnect_.Cancel();
}

Task<> KorvexSocket::WaitForSessionAndConnect(CancellationToken ct) {
  const auto session = co_await WithCancellation(korvexClient_->CurrentSession(), ct);
  co_await ConnectAsync(session->UserId, 0, ct);
}

Task<> KorvexSocket::ConnectAsync(std::string userId, int delayMs, CancellationToken ct) {
  // Set before any wait, so that `OnSessionChanged` ignores a renewed session of the user who is
  // already being connected.
  sessionUserId_ = userId;
  if (delayMs > 0) co_await Delay(TimeSpan::FromMilliseconds(delayMs), ct);

  // With a limit of 3, attempts 0, 1 and 2 run and the error below follows; the default policy has
  // no limit and never gets there.
  for (int attempt = 0; retryPolicy_->ShouldRetry(attempt); ++attempt) {
    if (ct.IsCancellationRequested()) co_return;
    LogInfo("{0}: Connecting socket to session: {1}", Tag, userId);
    try {
      co_await Attempt(ct);
      Note("Connected");
      // Subscribed only after success: a close during a failed attempt is this loop's to retry,
      // and must not start a second process beside it.
      socket_->Closed.Subscribe(this, &KorvexSocket::ReconnectOnClosed);
      co_return;
    } catch (const Error& error) {
      // A failure after cancellation belongs to a process that has been replaced or disposed, so
      // it ends without a log line or another attempt.
      if (ct.IsCancellationRequested()) co_return;
      if (dynamic_cast<const SessionRefreshExpiredError*>(&error)) {
        LogWarning("{0}: The socket needs a new sign-in", Tag);
      } else if (dynamic_cast<const net::ConnectionError*>(&error)) {
        // The server is down or restarting, or the network is out: it is tried again, and the
        // screens that wait for it say so.
        LogWarning("{0}: The socket could not connect, it tries again: {1}", Tag, error.Message());
      } else {
        LogException(error);
      }
    }
    co_await retryPolicy_->Delay(attempt);
  }
  throw Error("Connection failed: stopped retrying");
}

Task<> KorvexSocket::Attempt(CancellationToken ct) {
  // Asked for each time, since an outage can outlast the token.
  auto session = co_await korvexClient_->GetSession();
  // The user may have changed, or the socket been disposed, while the session was fetched.
  ct.ThrowIfCancellationRequested();
  if (!co_await Connect(session)) {
    // The server's clock may run ahead of ours: it is tried once more with a renewed session.
    session = co_await korvexClient_->RenewRefusedSession(session);
    ct.ThrowIfCancellationRequested();
    co_await socket_->ConnectAsync(session, parameters_.appearOnline, parameters_.connectTimeout,
                                   parameters_.langTag);
  }
  ct.ThrowIfCancellationRequested();
  // The socket can be closed again by the time the wait ends. As a `ConnectionError` this counts
  // as a failed attempt, and the loop in `ConnectAsync` goes on.
  if (!socket_->IsConnected()) throw net::ConnectionError("Connection failed: closed by user");
  connectedSession_ = session;
}

Task<bool> KorvexSocket::Connect(Ref<net::Session> session) {
  try {
    co_await socket_->ConnectAsync(session, parameters_.appearOnline, parameters_.connectTimeout,
                                   parameters_.langTag);
  } catch (const net::ApiResponseException& error) {
    if (!KorvexClientExtensions::IsExpiredRefusal(error)) throw;
    co_return false;
  }
  co_return true;
}

void KorvexSocket::CloseSocket() {
  if (!IsConnected() && !IsConnecting()) return;
  Note("Closing socket");
  // Otherwise our own close would look like a lost connection and start a reconnect.
  socket_->Closed.Unsubscribe(this, &KorvexSocket::ReconnectOnClosed);
  socket_->Close();
}

void KorvexSocket::OnSessionChanged(const Ref<net::Session>& session) {
  if (session->UserId == sessionUserId_) return;
  Note("Session changed");
  // Cancelled before the close, so that an attempt that the close breaks off finds its token
  // cancelled and does not retry.
  CancelConnection();
  CloseSocket();
  taskConnect_ = ConnectAsync(session->UserId, kUserChangeDelayMs, NewConnectionToken());
}

void KorvexSocket::ReconnectOnClosed() {
  // Runs once per connection: the next success subscribes it again, and a leftover subscription
  // would start two processes at the next close.
  socket_->Closed.Unsubscribe(this, &KorvexSocket::ReconnectOnClosed);
  Note("Socket closed by the server");
  taskConnect_ = WaitForSessionAndConnect(NewConnectionToken());
}

Task<Ref<net::Socket>> KorvexSocket::RenewRefusedSession() {
  co_await korvexClient_->RenewRefusedSession(connectedSession_);
  co_return co_await GetSocket();
}

Task<Ref<net::Socket>> KorvexSocket::GetSocket() {
  // The task may have succeeded long ago and the connection dropped since. Then it looks again a
  // frame later, by which time `taskConnect_` can be the reconnecting one. A failed or cancelled
  // task throws to the caller here.
  for (;; co_await NextFrame()) {
    if (!socket_) throw RunEndedError("The socket has been disposed");
    const bool waits = !taskConnect_.IsCompletedSuccessfully();
    if (waits) Note("Getting Socket...");
    co_await taskConnect_;
    if (!IsConnected()) continue;
    if (waits) Note("Got Socket");
    co_return socket_;
  }
}

void KorvexSocket::Dispose() {
  if (!socket_) return;
  korvexClient_->SessionChanged.Unsubscribe(this);
  UnRegisterEvents();
  // `UnRegisterEvents` needs `socket_`, so it comes first, and it also keeps the close below from
  // starting a reconnect. The member is emptied before the cancel, so that calls woken by it
  // already see `Disposed()` as true.
  const auto socket = std::exchange(socket_, nullptr);
  CancelConnection();
  socket->Close();
}

}  // namespace tresk::backend
