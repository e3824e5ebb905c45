#pragma once

#include <string>

#include "foundation/async/disposable.h"
#include "multiplayer/realtime/i_korvex_multiplayer_service.h"
#include "multiplayer/realtime/op_code.h"
#include "multiplayer/session/handlers.h"
#include "platform/base/ordered_map.h"
#include "platform/base/task.h"

namespace tresk::backend {
class IKorvexClientV2;
class IKorvexSocketV2;
}  // namespace tresk::backend

namespace tresk::multiplayer {

/// The time after a match in which its players may ask for another, as tasks.
class IMatchOverHandlerAsync {
 public:
  virtual ~IMatchOverHandlerAsync() = default;

  virtual Task<bool> RematchReady() const = 0;
  virtual Task<bool> AskRematch() = 0;
  virtual bool Alive() const = 0;

  /// The seconds left to ask.
  Event<int> RematchCountdown;
};

class IMatchStateHandlerAsync {
 public:
  virtual ~IMatchStateHandlerAsync() = default;

  virtual MatchState CurrentState() const = 0;
  /// Named apart from the promise's `EndMatch`, which a class may offer as well.
  virtual Task<Ref<IMatchOverHandlerAsync>> EndMatchAsync(int rematchTimeout) = 0;
  /// The party that each player who asked for a rematch opened, by user id.
  virtual const OrderedMap<std::string, std::string>& RematchParties() const = 0;

  /// Another device has asked the server for the moves that it missed.
  Event<const KorvexMatchState&> RestoreMoveRequested;
};

/// The phase of a match, its end, and whether its players play again: each one who asks opens a
/// party and tells the others. The rematch is ready once every connected person has asked, or
/// when the time to ask is over, if the local player is still in the match.
class KorvexMatchStateHandlerAsync final : public RefCounted,
                                           public IMatchStateHandlerAsync,
                                           public IMatchOverHandlerAsync,
                                           public IDisposable {
 public:
  static constexpr int CountDownId = 1;

  /// The services that are not given come from `Services` when first needed; a match service
  /// that is not given is heard only from then on.
  explicit KorvexMatchStateHandlerAsync(Ref<IConnectedPlayersHandler> playersHandler,
                                        Handle<IKorvexMultiplayerService> service = {},
                                        Handle<backend::IKorvexClientV2> client = {},
                                        Handle<backend::IKorvexSocketV2> socket = {});

  MatchState CurrentState() const override { return currentState_; }
  Task<Ref<IMatchOverHandlerAsync>> EndMatchAsync(int rematchTimeout) override;
  const OrderedMap<std::string, std::string>& RematchParties() const override {
    return rematchParties_;
  }

  Task<bool> RematchReady() const override { return rematchReadySource_.GetTask(); }
  Task<bool> AskRematch() override;
  bool Alive() const override { return !disposed_; }

  /// A rematch not yet ready is refused.
  void Dispose() override;

 private:
  Handle<IKorvexMultiplayerService> Multiplayer();
  Handle<backend::IKorvexClientV2> Client();
  Handle<backend::IKorvexSocketV2> Socket();
  void Attach(const Handle<IKorvexMultiplayerService>& service);

  void OnMatchState(const KorvexMatchState& message);
  Task<> RematchCountDown(int seconds);
  void CheckRematch();
  Task<> FireRematchReady();

  MatchState currentState_ = MatchState::Running;
  OrderedMap<std::string, std::string> rematchParties_;
  TaskCompletionSource<bool> rematchReadySource_;
  bool disposed_ = false;
  Ref<IConnectedPlayersHandler> playersHandler_;
  Handle<backend::IKorvexClientV2> client_;
  Handle<backend::IKorvexSocketV2> socket_;
  Handle<IKorvexMultiplayerService> multiplayer_;
};

/// The session's side of `KorvexMatchStateHandlerAsync`, with promises. Its match state is there
/// as tasks too, for the rematch.
class KorvexMatchStateHandler final : public RefCounted,
                                      public IMatchStateHandler,
                                      public IMatchOverHandler,
                                      public IMatchStateHandlerAsync,
                                      public IDisposable {
 public:
  KorvexMatchStateHandler(Ref<IMatchStateHandlerAsync> matchStateHandlerImplementation,
                          Ref<IMatchOverHandlerAsync> matchOverHandlerImplementation);

  MatchState CurrentState() const override;
  /// Gives this same object.
  Promise<Ref<IMatchOverHandler>> EndMatch(int rematchTimeout) override;
  Task<Ref<IMatchOverHandlerAsync>> EndMatchAsync(int rematchTimeout) override;
  const OrderedMap<std::string, std::string>& RematchParties() const override;

  Promise<bool> RematchReady() const override;
  Promise<bool> AskRematch() override;
  bool Alive() const override;

  void Dispose() override;

 private:
  void RelayCountdown(int seconds) { RematchCountdown.Raise(seconds); }
  void RelayRestoreMoveRequested(const KorvexMatchState& request) {
    RestoreMoveRequested.Raise(request);
  }

  Ref<IMatchStateHandlerAsync> matchStateHandlerImplementation_;
  Ref<IMatchOverHandlerAsync> matchOverHandlerImplementation_;
};

}  // namespace tresk::multiplayer
