#pragma once

#include "match/join/invite_errors.h"
#include "match/join/join_operation.h"
#include "match/session/i_multiplayer.h"
#include "multiplayer/compat/strategies.h"
#include "platform/base/archive.h"

namespace tresk::match {
class GameSessionProvider;
}

namespace tresk::multiplayer {

/// Whether an invite to a table of so many seats goes through the server's list of open matches.
bool InvitesByListing(int seats);

/// A join that gets an online session, and leaves it with the session provider. Its players are
/// the session's, in the order of the match, and its seed is the session's.
class OnlineJoinOperation : public match::JoinOperation {
 public:
  OnlineJoinOperation(Handle<match::IMultiplayer> multiplayer,
                      Handle<match::GameSessionProvider> sessions)
      : multiplayer_(std::move(multiplayer)), sessions_(std::move(sessions)) {}

  data::PlayMode OpMode() const override { return data::PlayMode::Multiplayer; }

 protected:
  /// Hands the session to the provider; one that comes after an abort is left, and cancels.
  match::JoinOperationResult Seat(const Ref<match::IGameSession>& session);
  match::IMultiplayer::Cancellation Token() const;
  /// The search of this table, with nobody in particular to meet.
  Ref<match::MatchArgs> TableSearch(std::string teamId = {}, std::string joinFriend = {},
                                    std::string joinAdversary = {}) const;

  Handle<match::IMultiplayer> multiplayer_;
  Handle<match::GameSessionProvider> sessions_;
};

/// A Multiplayer table without an invite: whoever else is searching the same table.
class OnlineJoinRandomOperation final : public OnlineJoinOperation {
 public:
  using OnlineJoinOperation::OnlineJoinOperation;

 protected:
  Promise<match::JoinOperationResult> ConnectToRoom() override;
};

/// Sends a friend's invite or a club's challenge, and waits until the match forms. Its phase turns
/// to `InviteAccepted` as soon as an invited player accepts.
class OnlineSendInviteOperation final : public OnlineJoinOperation {
 public:
  OnlineSendInviteOperation(Handle<match::IMultiplayer> multiplayer,
                            Handle<match::GameSessionProvider> sessions,
                            Handle<IKorvexMultiplayerConfig> config)
      : OnlineJoinOperation(std::move(multiplayer), std::move(sessions)),
        config_(std::move(config)) {}

  /// The custom data of the challenge that these arguments send.
  static Json ChallengeData(const match::JoinOperationArgs& args);
  /// The invited players, by seat.
  static OrderedMap<int, std::string> InvitedPlayers(const match::JoinOperationArgs& args);

 protected:
  Promise<match::JoinOperationResult> ConnectToRoom() override;
  void OnAbort() override;

 private:
  void OnProgress(const match::ChallengeProgress& progress);
  bool IsInvited(const Ref<match::Participant>& participant) const;
  void Resolve(match::JoinOperationResult result);
  void Reject(ErrorPtr error);

  double AcceptingWaitingTime() const;

  Handle<IKorvexMultiplayerConfig> config_;
  PromiseResolutionSource<match::JoinOperationResult> answer_;
  bool responded_ = false;
};

/// Accepts a friend's invite or a club's challenge that the player has received. The wait for the
/// sender's match lasts at most the invite's own life: past it, or cut off, the player would stay
/// under the spinner with nothing to tap, so the accept ends as a connection error.
class OnlineJoinInviteOperation final : public OnlineJoinOperation {
 public:
  OnlineJoinInviteOperation(Handle<match::IMultiplayer> multiplayer,
                            Handle<match::GameSessionProvider> sessions,
                            Handle<IKorvexMultiplayerConfig> config)
      : OnlineJoinOperation(std::move(multiplayer), std::move(sessions)),
        config_(std::move(config)) {}

 protected:
  Promise<match::JoinOperationResult> ConnectToRoom() override;

 private:
  Promise<Ref<match::IGameSession>> Accepting();
  float AcceptWaitSeconds() const;

  Handle<IKorvexMultiplayerConfig> config_;
};

/// Another match with the players of the current session.
class OnlineRematchOperation final : public OnlineJoinOperation {
 public:
  using OnlineJoinOperation::OnlineJoinOperation;

 protected:
  Promise<match::JoinOperationResult> ConnectToRoom() override;
};

/// What "ClubMatch_JoinMatch", "ClubMatch_LeaveMatch" and "ClubMatch_GetMatchInfo" carry.
struct JoinClubMatchRequest {
  void Fields(Archive& field) { field("creationDate", creationDate); }

  /// When the club challenge was made.
  std::string creationDate;
};

/// Joins a club challenge by its id. No screen leads here.
class OnlineJoinClubChallengeOperation final : public OnlineJoinOperation {
 public:
  using OnlineJoinOperation::OnlineJoinOperation;

 protected:
  Promise<match::JoinOperationResult> ConnectToRoom() override;
};

}  // namespace tresk::multiplayer
