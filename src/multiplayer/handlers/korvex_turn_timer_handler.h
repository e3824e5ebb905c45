#pragma once

#include <algorithm>

#include "foundation/async/disposable.h"
#include "multiplayer/realtime/i_korvex_multiplayer_service.h"
#include "multiplayer/session/handlers.h"
#include "platform/base/task.h"

namespace tresk::multiplayer {

class KorvexMatchStateHandlerAsync;

/// The clock of the turns, as tasks.
class ITurnTimerHandlerAsync {
 public:
  virtual ~ITurnTimerHandlerAsync() = default;

  /// Whether this call announced the turn.
  virtual Task<bool> SetTurnTimeout(int turnId, int timeout) = 0;
  /// Absent before the first turn.
  virtual Optional<int> LastValueReceived() const = 0;
  /// The turn that the clock counts; 0 before the first.
  virtual int CurrentTurnId() const = 0;

  Event<int> Countdown;
  Event<> TurnTimeout;
  Event<const TurnChangedEventArgs&> TurnChanged;
};

/// The server keeps the clock of a turn; the devices only announce each new turn, once, and hear
/// of it when the server relays the first announcement. A turn begins only while the match runs.
class KorvexTurnTimerHandlerAsync final : public RefCounted,
                                          public ITurnTimerHandlerAsync,
                                          public IDisposable {
 public:
  // Positions in the payloads.
  static constexpr int TurnId = 1;
  static constexpr int TimerValue = 2;

  /// Without a service it hears nothing until it first needs one from `Services`.
  explicit KorvexTurnTimerHandlerAsync(Ref<KorvexMatchStateHandlerAsync> matchStateHandlerAsync,
                                       Handle<IKorvexMultiplayerService> service = {});

  Task<bool> SetTurnTimeout(int turnId, int timeout) override;
  Optional<int> LastValueReceived() const override;
  int CurrentTurnId() const override { return currentTurnId_; }
  void Dispose() override;

 private:
  Handle<IKorvexMultiplayerService> Multiplayer();
  void Attach(const Handle<IKorvexMultiplayerService>& service);
  void OnMatchState(const KorvexMatchState& message);
  void OnTurnPacketReceived(const KorvexData& payload);
  void OnTimerPacketReceived(const KorvexData& payload);
  int CurrentTurnIdSent() const { return std::max(currentTurnId_, currentTurnIdSent_); }

  Handle<IKorvexMultiplayerService> multiplayer_;
  Ref<KorvexMatchStateHandlerAsync> matchStateHandlerAsync_;
  int currentTurnId_ = 0;
  int currentTurnIdSent_ = 0;
  int timer_ = 0;
  bool disposed_ = false;
};

/// The session's side of `KorvexTurnTimerHandlerAsync`, with promises.
class KorvexTurnTimerHandler final : public RefCounted,
                                     public ITurnTimerHandler,
                                     public IDisposable {
 public:
  explicit KorvexTurnTimerHandler(Ref<ITurnTimerHandlerAsync> turnTimerHandlerImplementation);

  Promise<bool> SetTurnTimeout(int turnId, int timeout) override;
  Optional<int> LastValueReceived() const override;
  int CurrentTurnId() const override;
  void Dispose() override;

 private:
  Ref<ITurnTimerHandlerAsync> turnTimerHandlerImplementation_;
};

}  // namespace tresk::multiplayer
