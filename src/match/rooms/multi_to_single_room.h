#pragma once

#include "match/rooms/i_current_room.h"

namespace tresk {
class IPromiseTimer;
}
namespace tresk::rules {
class Game;
}

namespace tresk::match {

class IMultiplayer;

class GameSessionProvider;
class ITreskBotFactory;
class JoinRoomController;

/// The room of every Multiplayer table. It passes everything to an online room until that gives
/// up for want of a first move; then it leaves the session, and goes on against bots with the same
/// players, seed and seats, without the table noticing.
class MultiToSingleRoom final : public RefCounted, public ICurrentRoom {
 public:
  enum class RoomType { Single, Multi };

  MultiToSingleRoom(Handle<JoinRoomController> jrc, Handle<IPromiseTimer> pt,
                    Handle<ITreskBotFactory> botFactory, Handle<IMultiplayer> multiplayer,
                    Handle<rules::Game> game, Handle<GameSessionProvider> gsp,
                    Ref<data::TableConfig> table);

  void Initialize(List<Handle<GamePlayer>> players, Handle<ui::TimerController> timer) override;
  void Destroy() override;
  void OnGUI() override;
  const std::type_info& GetRoomType() const override;

  void Send(const rules::PlayCard& move) override { room_->Send(move); }
  Optional<rules::PlayCard> Receive() override { return room_->Receive(); }
  Promise<Optional<rules::PlayCard>> BotSuggestedMove() override {
    return room_->BotSuggestedMove();
  }

  int GetLocalPlayerIndex(int source) const override;
  int GetExternalPlayerIndex(int source) const override;
  Users GetPlayers() const override { return room_->GetPlayers(); }
  bool IsBot(const Ref<data::TreskUser>& player) const override { return room_->IsBot(player); }

  void OnGameEnded(const rules::TreskEndGame& endGame) override { room_->OnGameEnded(endGame); }
  Promise<> LeaveGame() override { return room_->LeaveGame(); }
  Promise<> LeaveRoom() override { return room_->LeaveRoom(); }
  void LeaveAsked() override { room_->LeaveAsked(); }
  bool Leaving() const override { return room_->Leaving(); }
  void AskContinueMatch() override;
  void DoContinueMatch() override;
  Promise<> AskRematch() override { return room_->AskRematch(); }
  bool CanAskRematch() const override { return room_->CanAskRematch(); }
  Promise<> SendChat(const ChatMove& chat) override { return room_->SendChat(chat); }

  Ref<data::TableConfig> Table() const override { return defaultTable_; }
  bool IsInvitedMatch() const override { return defaultIsInvitedMatch_; }
  std::string MatchId() const override { return defaultMatchId_; }
  int MatchMultiplier() const override { return defaultMatchMultiplier_; }
  bool MatchEnded() const override { return room_ && room_->MatchEnded(); }

  RoomType CurrentType() const { return currentType_; }

 private:
  void Make(RoomType type);
  void Forward(ICurrentRoom& inner);
  void OnSwitchRoom();
  Promise<> SwitchToBots();
  void HandSeatsToBots();
  /// The local player's place in the last join's players; 0 when absent.
  int LocalPosition() const;
  int JoinedPlayers() const;
  /// Puts the local player first for the next hand, which an offline room expects.
  void RotateToLocalPlayer();

  const Handle<JoinRoomController> jrc_;
  const Handle<IPromiseTimer> pt_;
  const Handle<ITreskBotFactory> botFactory_;
  const Handle<IMultiplayer> multiplayer_;
  const Handle<rules::Game> game_;
  const Handle<GameSessionProvider> gsp_;
  const Ref<data::TableConfig> table_;

  Ref<ICurrentRoom> room_;
  RoomType currentType_ = RoomType::Multi;
  bool rotated_ = false;

  Ref<data::TableConfig> defaultTable_;
  std::string defaultMatchId_;
  int defaultMatchMultiplier_ = 1;
  bool defaultIsInvitedMatch_ = false;
  List<Handle<GamePlayer>> defaultGamePlayers_;
  Handle<ui::TimerController> defaultTimer_;
};

}  // namespace tresk::match
