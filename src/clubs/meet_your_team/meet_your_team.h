#pragma once

#include <string>

#include "data/config/config_object.h"
#include "foundation/async/promise.h"
#include "foundation/services/located.h"
#include "navigation/authorities/authority.h"
#include "navigation/authorities/entry_points.h"
#include "navigation/contexts/panel_context.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class AppBuilder;
}

namespace tresk {
class Animator;
}

namespace tresk::clubs {

/// Whether new players are brought into a club, "meetYourTeam" of the configuration.
class MeetYourTeamConfig : public data::ConfigObject {
 public:
  static constexpr data::ConfigTypeAttribute kConfigType{"meetYourTeam"};
  void Fields(Archive& field) override;

  bool Enabled() const { return enabled; }
  int Version() const { return version; }
  int MatchesUntilPopup() const { return matchesUntilPopup; }

  bool enabled = false;
  /// 0 is the fast version, which waits for no matches.
  int version = 0;
  int matchesUntilPopup = 0;
  /// Players who joined with an older version never see the feature.
  std::string minimumJoinVersion = "1.0.0";
};

/// Brings a new player without a club to the clubs after some matches, and into the club chat's
/// greeting. Its two marks, the popup shown and the chat's tutorial done, are first-run steps; the
/// cached value wins once read.
class MeetYourTeamController : public SharedAsset {
 public:
  static constexpr char AnalyticsAccessFlowId[] = "meet_your_team";
  static constexpr char AnalyticsEmptyStep[] = "-";
  static constexpr char AnalyticsShowPopupStep[] = "show_popup";
  static constexpr char AnalyticsCompleteChatStep[] = "complete_chat";
  static constexpr char kPopupStep[] = "MEET_YOUR_TEAM_POPUP_FTUE";
  static constexpr char kChatStep[] = "MEET_YOUR_TEAM_CHAT_FTUE";

  Ref<MeetYourTeamConfig> Config() const;
  bool IsEnabled() const;
  bool IsFastVersion() const;
  int MatchesPlayed() const;
  bool WasPopupShown();
  bool WasChatFtueCompleted();
  bool ShouldShowPopup();
  bool ShouldShowChatFtue();

  void OpenPopup();
  void SetPopupShown(bool sendAnalytics);
  void SetChatFtueCompleted(bool sendAnalytics);
  std::string ToString();

  /// Puts the chat's tutorial over the club chat, unless it shows already or is not due.
  void ShowChatFtueIn(Node chat);
  /// The player came to the clubs from the popup, in this run: the clubs screen joins a club for
  /// them and the chat greets. A player who finds a club alone gets neither.
  bool Introducing() const { return introducing_; }
  void SetIntroducing(bool introducing) {
    introducing_ = introducing;
    joinedForThem_ = false;
  }
  /// The clubs screen joins one club for the introduction: a player who leaves it finds the
  /// suggestions next, and may choose or found a club.
  bool JoinsForThem() const { return introducing_ && !joinedForThem_; }
  void SetJoinedForThem() { joinedForThem_ = true; }

  /// The chat's tutorial while it shows.
  Handle<Component> MeetYourTeamFtueInstance;

 private:
  bool Step(Optional<bool>& cached, const char* step);
  void Save(const char* step, const char* from, const char* to, bool sendAnalytics);

  Optional<bool> popupShown_;
  Optional<bool> chatFtueCompleted_;
  bool introducing_ = false;
  bool joinedForThem_ = false;
};

/// Opens the popup when the player enters home.
class MeetYourTeamAuthority
    : public navigation::Authority,
      public navigation::IEntryPointHandler<navigation::EnterHomePanelEntryPoint> {
 public:
  float Priority() const override { return 970; }
  navigation::AuthorityDirective Execute(const navigation::EnterHomePanelEntryPoint& entryPoint,
                                         navigation::AuthorityRunner& runner) override;

 protected:
  List<std::string> RelatedPanelNames() const override { return {"MeetYourTeamPopup"}; }
};

class MeetYourTeamPopupFiller : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);
  void OnPanelExit();
  void GoToTeams();
  void OnDisable() override { OnPanelExit(); }

  /// Holds the back key while it shows.
  Node screen;
};

/// The chat's tutorial: three balloons, and then the player greets the club in its chat.
class MeetYourTeamFtueController : public Component {
 public:
  static constexpr char HelloMessageLocalizationKey[] = "Meet_Your_Team_Ftue_Hello";

  void OnEnable() override;
  void NextStep();
  void SayHallo();
  void Exit();

  List<Node> balloons;
  Node next;
  Node hello;
  /// Plays "Enter", "Exit", "BalloonStep0" to "BalloonStep2" and "BalloonExit".
  Handle<Animator> animator;
  /// The end of "Exit": the introduction goes.
  void Finish();

 private:
  void Show();
  Promise<> SendHello();

  int step_ = 0;
  bool exiting_ = false;
};

void InstallMeetYourTeam(AppBuilder& app);

}  // namespace tresk::clubs

TRESK_LOCATED(MeetYourTeamController, clubs::MeetYourTeamController)
