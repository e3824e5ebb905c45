#pragma once

#include "match/rooms/i_current_room.h"
#include "ui/time/timer_controller.h"

namespace tresk::rules {
class Game;
class IGame;
}  // namespace tresk::rules

namespace tresk::match {

class JoinRoomController;

/// The room of a match against bots: a queue of moves, and a timer that only a Multiplayer table
/// lets run out. Each hand has a new room, and the match's identity passes from one to the next.
class SingleplayerRoom final : public RefCounted, public ICurrentRoom {
 public:
  SingleplayerRoom(Handle<JoinRoomController> jrc, Ref<data::TableConfig> table,
                   Handle<rules::Game> game);

  /// Takes over a match that an online room has started.
  void SetFromOtherRoom(const std::string& oldMatchId, List<Handle<GamePlayer>> players,
                        Handle<ui::TimerController> timer, int oldMatchMultiplier,
                        bool oldIsInvitedMatch);
  /// No limit, except at a Multiplayer table.
  int GetTurnTimer(int value) const;

  void Initialize(List<Handle<GamePlayer>> players, Handle<ui::TimerController> timer) override;
  void Destroy() override {}
  void OnGUI() override {}
  const std::type_info& GetRoomType() const override { return typeid(SingleplayerRoom); }

  void Send(const rules::PlayCard& move) override { movesQueue_.Add(move); }
  Optional<rules::PlayCard> Receive() override;
  Promise<Optional<rules::PlayCard>> BotSuggestedMove() override;

  int GetLocalPlayerIndex(int source) const override { return source; }
  int GetExternalPlayerIndex(int source) const override { return source; }
  Users GetPlayers() const override;
  bool IsBot(const Ref<data::TreskUser>& player) const override;

  void OnGameEnded(const rules::TreskEndGame& endGame) override;
  Promise<> LeaveGame() override;
  Promise<> LeaveRoom() override;
  /// Only the player's own Continue deals the next hand here.
  void LeaveAsked() override { leaving_ = true; }
  bool Leaving() const override { return leaving_; }
  void AskContinueMatch() override { DoContinueMatch(); }
  void DoContinueMatch() override;
  Promise<> AskRematch() override;
  bool CanAskRematch() const override { return true; }
  Promise<> SendChat(const ChatMove& chat) override;

  Ref<data::TableConfig> Table() const override { return table_; }
  bool IsInvitedMatch() const override;
  std::string MatchId() const override;
  int MatchMultiplier() const override;
  bool MatchEnded() const override { return matchEnded_; }

 private:
  void RestartTimer(int seconds, bool acceptExpired = false);
  Promise<> Rematch();
  void Listen();
  void OnGameStateChanged(rules::IGame& game, const rules::GameStateChangedEventArgs& args);
  void OnSecondChanged(const ui::SecondsChanged& seconds);
  /// Seat 0 plays for the player, whose time ran out.
  void PlayTheTurnThatRanOut();

  const Handle<JoinRoomController> jrc_;
  const Ref<data::TableConfig> table_;
  const Handle<rules::Game> game_;
  Handle<ui::TimerController> timer_;
  List<Handle<GamePlayer>> players_;
  List<rules::PlayCard> movesQueue_;
  bool matchEnded_ = false;
  bool leaving_ = false;
  /// The turn's time ran out while the table was on its way out, and nobody played it.
  bool turnRanOutUnderTheLeave_ = false;
};

}  // namespace tresk::match
