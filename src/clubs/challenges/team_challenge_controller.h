#pragma once

#include <string>

#include "clubs/challenges/team_challenge_data.h"
#include "foundation/services/located.h"
#include "match/join/choose_table_context.h"
#include "navigation/contexts/context_provider.h"
#include "platform/base/event.h"
#include "platform/engine/input/pointer_events.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Animator;
class AppBuilder;
class Slider;
class Text;
class Toggle;
}  // namespace tresk

namespace tresk::clubs {

inline constexpr char kTeamChallengePanel[] = "TeamChallenge";
inline constexpr char kTeamChallengeWaitingRoom[] = "TeamChallengeWaitingRoom";

/// The challenge screen's choices over the tables that can host one.
struct TeamChallengeContext : match::ChooseTableContext {
  std::string matchType = "quick";
  bool asso = false;
  bool rebello = false;
  bool napola = false;
};

struct TeamChallengeWaitingRoomContext : RefCounted, navigation::IPanelContext {
  explicit TeamChallengeWaitingRoomContext(Ref<TeamChallengeData> challenge)
      : Challenge(std::move(challenge)) {}

  Ref<TeamChallengeData> Challenge;
};

/// Creates, accepts and withdraws the player's club challenges, and keeps the choices of the
/// challenge screen. Every challenge that the club chat reads goes through `Track`, so that one
/// record per challenge follows the server's updates; `OnChallengeUpdated` tells of each, and of an
/// update for a challenge that no record holds yet with none.
class TeamChallengeController : public navigation::AbstractPanelContextProvider,
                                public navigation::IContextUpdateSource {
 public:
  navigation::ContextPromise GetContext(Ref<navigation::IPanelContextProviderArgs> args) override;
  navigation::MotraEventPanelContext& OnContextUpdated() override { return onContextUpdated; }

  void GameModeChanged(const std::string& mode);
  void SelectGameVariant(const std::string& variant) { SetVariantSelected(variant, true); }
  void DeselectGameVariant(const std::string& variant) { SetVariantSelected(variant, false); }
  void SetVariantSelected(const std::string& variant, bool selected);
  void SnapTable(int page, Ref<data::TableConfig> table);
  /// Creates a challenge at that table.
  void ChooseTable(Ref<data::TableConfig> table);
  bool CheckTableCurrency(const Ref<data::TableConfig>& table);
  Promise<> AcceptChallenge(Ref<TeamChallengeData> challenge);
  Promise<> WithdrawChallenge(Ref<TeamChallengeData> challenge);

  /// The one record of that challenge: the known one, or this one from now on.
  Ref<TeamChallengeData> Track(Ref<TeamChallengeData> challenge);
  /// A "MATCH_REQUEST" of the club chat that has just arrived: the waiting room for a player
  /// already in it, otherwise the banner for another member's challenge.
  void OnMatchRequest(Ref<TeamChallengeData> challenge, const std::string& senderId,
                      const std::string& senderName);
  /// The server's update of a challenge's players.
  void OnClubMatchUpdate(const ClubMatchNotificationData& update);

  navigation::MotraEventPanelContext onContextUpdated;
  Ref<TeamChallengeContext> currentContext;
  Event<const Ref<TeamChallengeData>&> OnChallengeUpdated;

 private:
  Promise<Ref<TeamChallengeContext>> BuildContext();
  Promise<> Create(Ref<data::TableConfig> table);
  Promise<> Rebuild();
  Promise<> StartJoin(Ref<TeamChallengeData> challenge, Ref<data::TableConfig> table);

  OrderedMap<std::string, Ref<TeamChallengeData>> known_;
  int builds_ = 0;
};

/// Hears the club-match updates for the challenge controller, from the first frame on.
class TeamChallengeListener : public Component {
 public:
  void Start() override;

 private:
  void OnUpdate(const ClubMatchNotificationData& update);
};

/// The creation screen's switches, from the context.
class TeamChallengeFiller : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);
  void SetTwoPlayers() { Mode("tresk"); }
  void SetFourPlayers() { Mode("treskone"); }
  void SetQuick() { Mode("quick"); }
  void SetElevenPoints() { Mode("11points"); }
  void ToggleAsso();
  void ToggleRebello();
  void ToggleNapola();

  Node tables;
  /// The marks of two players and four, shown on the one chosen.
  List<Node> playersMarks;
  /// The marks of the quick match and of 11 points.
  List<Node> matchTypeMarks;
  Handle<Toggle> asso;
  Handle<Toggle> rebello;
  Handle<Toggle> napola;

 private:
  void Mode(const std::string& mode);
  void ShowChoices(const TeamChallengeContext& challenge);
  void Variant(const std::string& variant, bool selected);
  void FillTables(const Ref<TeamChallengeContext>& context);

  bool filling_ = false;
};

/// Who has joined, and the time left, until the table is full or the challenge ends.
class TeamChallengeWaitingRoomFiller : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Fill(Ref<navigation::IPanelContext> context);
  void Withdraw();

  Handle<Text> playersLabel;
  Handle<Text> timeLabel;
  Handle<Slider> timerSlider;
  Node waiting;
  Node starting;

 private:
  void OnChallengeUpdated(const Ref<TeamChallengeData>& challenge);
  void Draw();
  Routine CountDown();
  Promise<> OnEnd();

  Ref<TeamChallengeData> challenge_;
  bool withdrawn_ = false;
  int runs_ = 0;
};

/// The banner that tells of another member's challenge, for `notificationTime` seconds. It waits
/// while a screen that takes no invites is open, and shows at the next `AutoOpen`.
class TeamChallengeNotificationController : public Component {
 public:
  void Open();
  void AutoOpen();
  void AutoClose();
  void Close();

  float notificationTime = 5;
  Handle<Animator> animator;
  Handle<Text> message;

 private:
  Promise<> CloseLater();

  bool _shouldOpen = false;
  int shown_ = 0;
};

/// Shows the club's own tools to its members only.
class TeamToolsFiller : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  List<Node> memberTools;

 private:
  void Refresh();
};

/// The club's tools in its screens' top bar: a challenge for members, and the bulletin board for
/// everyone.
void BuildTeamTools(Node bar, Node panel);

/// The banner's drag, which only tells the log.
class TeamChallengeNoticationHanlder : public Component, public IDragHandler {
 public:
  void OnBeginDrag(PointerEvent& event) override;
  void OnEndDrag(PointerEvent& event) override;
};

/// The banner over every screen, made on first use.
Handle<TeamChallengeNotificationController> ChallengeBanner();
/// Tells of a challenge that another member has posted.
void ShowChallengeBanner(const std::string& senderName);

void InstallChallenges(AppBuilder& app);

}  // namespace tresk::clubs

TRESK_LOCATED(TeamChallengeNotificationController, clubs::TeamChallengeNotificationController)
