/*
 * Keeps the current turn and its remaining time in step with the messages of the match.
 * SetTurnTimeout only announces a turn; the turn begins when an announcement is received, which
 * sets the id and time and raises TurnChanged. Timer messages then lower the time and raise
 * Countdown, and TurnTimeout at zero. The match state handler is consulted so that no turn begins
 * once the match has left its running state. The session-side class forwards calls and raises the
 * same events for its own listeners.
 */
#include "multiplayer/handlers/korvex_turn_timer_handler.h"

#include <utility>

#include "foundation/async/task_bridge.h"
#include "foundation/services/services.h"
#include "multiplayer/handlers/korvex_match_state_handler.h"
#include "multiplayer/realtime/invoke_notify_if_lost.h"
#include "multiplayer/realtime/op_code.h"
#include "multiplayer/session/errors.h"
#include "platform/base/log.h"

namespace tresk::multiplayer {
namespace {

constexpr auto setTurnRequestOpCode =
    OpCode::From(OpCodeGroup::Turn, OpCode::Direction::ClientToServer, OpCode::Type::Request);
constexpr auto timerOpCode =
    OpCode::From(OpCodeGroup::TurnTimer, OpCode::Direction::ServerToClient, OpCode::Type::Response);

}  // namespace

KorvexTurnTimerHandlerAsync::KorvexTurnTimerHandlerAsync(
    Ref<KorvexMatchStateHandlerAsync> matchStateHandlerAsync,
    Handle<IKorvexMultiplayerService> service)
    : matchStateHandlerAsync_(
          Required(std::move(matchStateHandlerAsync), "matchStateHandlerAsync")) {
  // Without a service here, no messages are heard until Multiplayer() attaches one on the first
  // announcement.
  if (service) Attach(service);
}

void KorvexTurnTimerHandlerAsync::Dispose() {
  // With the flag set, OnMatchState drops whatever still reaches it.
  disposed_ = true;
  if (multiplayer_) multiplayer_->ReceivedMatchState.Unsubscribe(this);
}

Optional<int> KorvexTurnTimerHandlerAsync::LastValueReceived() const {
  // Id 0 means that no turn has begun, so there is no time to report.
  if (currentTurnId_ == 0) return {};
  return timer_;
}

Task<bool> KorvexTurnTimerHandlerAsync::SetTurnTimeout(int turnId, int timeout) {
  LogInfo("[TURN HANDLER] Set Turn Timeout {0} {1}", turnId, timeout);
  // Announced here already, or heard from another device.
  if (CurrentTurnIdSent() >= turnId) co_return false;

  // Claimed before the send is awaited, so a second call for the same turn during the wait returns
  // false and does not announce it twice.
  currentTurnIdSent_ = turnId;
  const auto payload = KorvexData().SetInt(TurnId, turnId).SetInt(TimerValue, timeout);
  LogInfo("[TURN HANDLER] Send message {0}", payload);
  // A failed send is logged and becomes false, so the caller does not see the error itself.
  const auto sent = co_await Settled(
      Multiplayer()->SendMatchStateAsync(setTurnRequestOpCode.Value, payload, {}, true));
  if (sent) co_return true;
  LogError("[TURN HANDLER] Error in turn timer handler message");
  LogException(sent.Error());
  co_return false;
}

void KorvexTurnTimerHandlerAsync::OnMatchState(const KorvexMatchState& message) {
  if (disposed_) return;
  // A turn is heard under the same code with which it is announced, whichever device sent it.
  if (message.OpCode == setTurnRequestOpCode.Value) return OnTurnPacketReceived(message.State);
  if (message.OpCode == timerOpCode.Value) OnTimerPacketReceived(message.State);
}

void KorvexTurnTimerHandlerAsync::OnTurnPacketReceived(const KorvexData& payload) {
  const auto turnId = payload.GetInt(TurnId);
  LogInfo("[TURN HANDLER] OnTurnPacketReceived: turnID = {0}, current = {1}", turnId,
          currentTurnId_);
  // Ids only rise, though they may skip: with turn 4 current, 3 and a repeated 4 are ignored and 6
  // is taken.
  if (!turnId || *turnId <= currentTurnId_) return;
  // A turn announced after the end of the match begins nothing.
  if (matchStateHandlerAsync_->CurrentState() != MatchState::Running) return;

  // The sent id moves along with the current one, so a turn heard from another device is not
  // announced again from here.
  currentTurnId_ = currentTurnIdSent_ = *turnId;
  // An announcement without a time keeps the previous value.
  timer_ = payload.GetInt(TimerValue).ValueOr(timer_);
  LogInfo("[TURN HANDLER] set timer = {0}", timer_);
  InvokeNotifyIfLost(TurnChanged, "TurnTimerHandler.TurnChanged",
                     TurnChangedEventArgs{currentTurnId_, timer_});
}

void KorvexTurnTimerHandlerAsync::OnTimerPacketReceived(const KorvexData& payload) {
  const auto turnId = payload.GetInt(TurnId);
  const auto time = payload.GetInt(TimerValue);
  LogInfo(
      "[TURN HANDLER] OnTimerPacketReceived: turnID = {0}, current = {1}, time = {2}, "
      "current = {3}",
      turnId, currentTurnId_, time, timer_);
  // The time of a turn only goes down.
  if (!turnId || *turnId != currentTurnId_ || !time || *time >= timer_) return;

  timer_ = *time;
  InvokeNotifyIfLost(Countdown, "TurnTimerHandler.Countdown", timer_);
  // Zero raises Countdown first and then TurnTimeout. A repeated zero fails the check above, so it
  // does not end the turn twice.
  if (timer_ == 0) InvokeNotifyIfLost(TurnTimeout, "TurnTimerHandler.TurnTimeout");
}

Handle<IKorvexMultiplayerService> KorvexTurnTimerHandlerAsync::Multiplayer() {
  // The service is looked up only while none is attached, which keeps it to a single subscription.
  if (!multiplayer_) Attach(Services::Get<IKorvexMultiplayerService>());
  return multiplayer_;
}

void KorvexTurnTimerHandlerAsync::Attach(const Handle<IKorvexMultiplayerService>& service) {
  multiplayer_ = service;
  service->ReceivedMatchState.Subscribe(this, &KorvexTurnTimerHandlerAsync::OnMatchState);
}

// The session's side.

KorvexTurnTimerHandler::KorvexTurnTimerHandler(
    Ref<ITurnTimerHandlerAsync> turnTimerHandlerImplementation)
    : turnTimerHandlerImplementation_(
          Required(std::move(turnTimerHandlerImplementation), "turnTimerHandlerImplementation")) {
  // Whether anybody listens is known here, not below.
  auto& implementation = *turnTimerHandlerImplementation_;
  // Each lambda raises the event of this object, which has the same name as the implementation's,
  // so session listeners need not know the implementation.
  implementation.Countdown.Subscribe(this, [this](int left) {
    InvokeNotifyIfLost(Countdown, "TurnTimerHandler.Countdown", left);
  });
  implementation.TurnTimeout.Subscribe(
      this, [this] { InvokeNotifyIfLost(TurnTimeout, "TurnTimerHandler.TurnTimeout"); });
  implementation.TurnChanged.Subscribe(this, [this](const TurnChangedEventArgs& turn) {
    InvokeNotifyIfLost(TurnChanged, "TurnTimerHandler.TurnChanged", turn);
  });
}

Promise<bool> KorvexTurnTimerHandler::SetTurnTimeout(int turnId, int timeout) {
  return AsPromise(turnTimerHandlerImplementation_->SetTurnTimeout(turnId, timeout));
}

Optional<int> KorvexTurnTimerHandler::LastValueReceived() const {
  return turnTimerHandlerImplementation_->LastValueReceived();
}

int KorvexTurnTimerHandler::CurrentTurnId() const {
  return turnTimerHandlerImplementation_->CurrentTurnId();
}

void KorvexTurnTimerHandler::Dispose() {
  // The interface does not require disposal, so an implementation that is not disposable is left
  // alone.
  if (auto implementation = turnTimerHandlerImplementation_.As<IDisposable>()) {
    implementation->Dispose();
  }
}

}  // namespace tresk::multiplayer
