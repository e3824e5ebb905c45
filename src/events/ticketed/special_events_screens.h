#pragma once

#include <map>
#include <string>
#include <vector>

#include "events/ticketed/special_events_controller.h"
#include "platform/base/format.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Text;
}
namespace tresk::ui {
class UserInfoPanel;
}
namespace tresk::ui {
class TabsController;
}

namespace tresk::events {

/// The jackpot of an event: its coins and its tokens, each written where the event has some.
struct JackpotLabels {
  Handle<Text> coins;
  Handle<Text> tokens;

  void Fill(const cloud::SpecialEvent& evt) const;
};

/// One row of an event's ranking; a row without a player is the gap between two stretches.
class SpecialEventsLeaderboardElement : public Component {
 public:
  Node mainContent;
  Node dots;
  Node userHighlight;
  Handle<ui::UserInfoPanel> userInfo;
  Handle<Text> position;
  Node position1;
  Node position2;
  Node position3;
  Handle<Text> score;
  Handle<Text> played;
  Node prizesArea;
  Handle<Text> prizeCoins;
  Handle<Text> prizeTokens;

  void Fill(const cloud::SpecialEventLeaderboardEntry& data, bool alternate, bool isEnded);
};

/// The player's own row, repeated at the bottom.
class SpecialEventsLeaderboardRecapElement : public Component {
 public:
  Handle<Text> title;
  Handle<Text> rank;
  Handle<Text> score;
  std::string titleKey = "SpecialEvent_Recap";
  std::string titleEndedKey = "SpecialEvent_RecapEnded";

  void Fill(const cloud::SpecialEventLeaderboardEntry& data, bool isEnded);
};

/// "SpecialEventsUIProxy": a ticketed event's dates, players, one group of its state, and its
/// ranking around the player. It joins, and sends the player to the event's tables.
class SpecialEventsUI : public Component {
 public:
  Node joinButton;
  Node playButton;
  Node doneMatch;
  Node subscriptionClosed;
  Node onlyVisible;
  Node joined;
  Node myPosition;
  Node eventEnded;
  Handle<Text> activeDates;
  std::string activeDatesKey = "SpecialEvent_ActiveDates";
  Handle<Text> canPlay;
  std::string canPlayKey = "SpecialEvent_CanPlay";
  Handle<Text> joinWillStart;
  std::string joinWillStartKey = "SpecialEvent_JoinWillStart";
  Handle<Text> participantCount;
  List<Node> cups;
  Node cupContainer;
  Handle<Text> positionNumber;
  Handle<Text> scoreNumber;
  Node rows;
  Template rowTemplate;
  Handle<SpecialEventsLeaderboardRecapElement> userPositionRecap;
  Node spinner;
  std::map<std::string, cloud::GetSpecialEventResponse> cachedData;

  void Fill();
  virtual EventRef EventData();
  virtual Promise<> Init();
  virtual bool LoadLeaderboardWithEvent() { return true; }
  virtual void DisableAll();
  virtual void ShowOnlyVisible();
  virtual void ShowSubscriptionClosed();
  virtual void ShowJoined(DateTime startDate);
  virtual void ShowMyPosition(int position, int scores);
  virtual void ShowJoinButton();
  virtual void ShowPlayButton();
  virtual void ShowDoneMatches();
  virtual void ResetCache();
  void JoinButtonClick();
  void PlayButtonClick();

 protected:
  SpecialEventsController& Controller() const { return Shared<SpecialEventsController>(); }

 private:
  Task<> Filling();
  Task<Optional<cloud::GetSpecialEventResponse>> LoadData();
  void FillFrom(const cloud::GetSpecialEventResponse& response);
  void ChooseState(const cloud::SpecialEvent& e);
  Task<> Join();
};

/// The same with a tab for each phase of a chain of events.
class MultiSpecialEventsUI : public SpecialEventsUI {
 public:
  Handle<ui::TabsController> tabs;
  Handle<Text> phaseLabel;
  Node subscriptionsClosedLabel;
  Node futurePhase;
  Handle<Text> futurePhaseLabel;
  Node scrollViewport;
  std::string phaseKeyBase = "SpecialEvent_Phase";
  int focusOnNavigation = -1;

  EventRef EventData() override;
  Promise<> Init() override;
  bool LoadLeaderboardWithEvent() override;
  void ShowSubscriptionClosed() override;
  void ShowPlayButton() override;
  void ResetCache() override;
  int FocusedEvent() const { return focusedEvent_; }
  void SetFocusedEvent(int value);
  void SelectEvent(int value) { SetFocusedEvent(value); }
  int DefaultFocus();
  std::string CurrentPhaseLabel() const;
  void OnFocus(bool isEntering);

 private:
  Task<> PhaseLabels();

  int focusedEvent_ = 0;
  bool suppressInit_ = false;
};

/// "SpecialEventsJoinProxy": the jackpot and the invitation to join.
class SpecialEventsJoinPopup : public Component {
 public:
  JackpotLabels jackpot;
  Handle<Text> info;
  std::string infoKey = "SpecialEvent_JoinInfo";
  Handle<Text> endInfo;
  std::string endInfoKey = "SpecialEvent_JoinEndInfo";
  Node joinSpinner;
  Node disableOnSpinner;

  void Fill();
  void NavigateToSpecialEventsUI();
  void ClosePopup();

 private:
  Task<> Join();
};

/// "SpecialEventsStartedProxy": play has begun.
class SpecialEventsStartedPopup : public Component {
 public:
  JackpotLabels jackpot;
  Handle<Text> info;
  std::string infoKey = "SpecialEvent_StartedInfo";

  void Fill();
  void NavigateToSpecialEventsUI();
  void ClosePopup();
};

/// One rule of the rules popup: a text and the names of its values.
struct Rule {
  std::string key;
  List<std::string> parametersKey;
};

/// The rules of the event, with its dates and numbers.
class SpecialEventsRulesPopup : public Component {
 public:
  JackpotLabels jackpot;
  Node ruleContainer;
  List<Rule> rules = {{"SpecialEvent_Rule1", {"startActive", "endActive"}},
                      {"SpecialEvent_Rule2", {"matches"}},
                      {"SpecialEvent_Rule3", {"winners"}},
                      {"SpecialEvent_Rule4", {"endSubscriptions"}}};

  void Fill();
  /// The values of the names, in order; a name without one adds nothing.
  static std::vector<FormatArg> Parameters(const cloud::SpecialEvent& e,
                                           const List<std::string>& names,
                                           const SpecialEventsController& controller,
                                           List<std::string>& texts);
};

/// "SpecialEventsCongratsProxy": the final place, and its prize to collect.
class SpecialEventsCongratsPopup : public Component {
 public:
  Node loser;
  Node winner;
  Handle<Text> positionNumber;
  Handle<Text> scores;
  Handle<Text> playedMatches;
  Node coinsIcon;
  Node tokensIcon;
  Handle<Text> coins;
  Handle<Text> tokens;

  void Fill();
  void RedeemPrize();
  void Close();
  void NavigateToMainPanel();

 private:
  Task<> Redeem(bool back);
};

void BuildSpecialEventsUI(Node panel);
void BuildMultiSpecialEventsUI(Node panel);
void BuildSpecialEventsJoinPopup(Node popup);
void BuildSpecialEventsStartedPopup(Node popup);
void BuildSpecialEventsRulesPopup(Node popup);
void BuildSpecialEventsCongratsPopup(Node popup);
void BuildSpecialEventHomeButton(Node node, const std::string& art);

}  // namespace tresk::events
