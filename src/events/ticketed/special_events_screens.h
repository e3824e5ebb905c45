#pragma once

#include <map>
#include <string>
#include <vector>

#include "events/ticketed/special_events_controller.h"
#include "platform/base/format.h"
#include "platform/engine/math/color.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Graphic;
class Image;
class ScrollRect;
class Text;
}  // namespace tresk
namespace tresk::ui {
class UserInfoPanel;
}
namespace tresk::ui {
class TabsController;
}
namespace tresk::match {
class TreskSpinPrize;
}

namespace tresk::events {

inline constexpr char kSpecialEventsRulesPopup[] = "SpecialEventsRulesPopup";
inline constexpr char kMultiSpecialEventsRulesPopup[] = "MultiSpecialEventsRulesPopup";

/// An amount written in one of two looks: the rich text when the template has it, else the digits.
struct AmountLabel {
  Handle<Text> digits;
  Handle<Text> rich;

  bool IsSet() const { return digits || rich; }
  void Write(const std::string& text) const;
};

/// The jackpot of an event: its coins and its tokens, each written where the event has some.
struct JackpotLabels {
  AmountLabel coins;
  AmountLabel tokens;

  void Fill(const cloud::SpecialEvent& evt) const;
};

/// Shows the entry at the index and hides the others; an unset entry is skipped.
void ShowPhaseEntry(const List<Node>& entries, int index);

/// The reel of a popup that shows what the event's table can pay: its amounts, landed in gold on
/// the largest. It stays hidden when the table pays no multiples.
struct JackpotReel {
  Node area;
  Handle<match::TreskSpinPrize> jackpotSpin;

  void Prepare(const SpecialEventsController& controller) const;
  /// Once the popup is in.
  void Fix() const;
};

/// One row of an event's ranking; a row without a player is the gap between two stretches.
class SpecialEventsLeaderboardElement : public Component {
 public:
  Node alternateBackground;
  Node mainContent;
  Node dots;
  Node userHighlight;
  Handle<ui::UserInfoPanel> userInfo;
  Handle<Text> position;
  Node position1;
  Node position2;
  Node position3;
  Handle<Text> score;
  Handle<Text> playedPrefix;
  Handle<Text> played;
  Handle<Graphic> prizesBackground;
  Node prizesArea;
  /// Each amount's panel, which shows only when the prize has that currency.
  Node prizeCoins;
  Handle<Text> prizeCoinsAmount;
  Node prizeTokens;
  Handle<Text> prizeTokensAmount;
  Color normalFontColor = Color::White();
  Color normalPositionColor = Color::White();
  Color meFontColor = Color::Black();
  Color normalPrizesBackgroundColor = Color::White();
  Color mePrizesBackgroundColor = Color::Black();
  Color normalPrizesFontColor = Color::White();
  Color mePrizesFontColor = Color::Black();

  void Fill(const cloud::SpecialEventLeaderboardEntry& data, bool alternate, bool isEnded);

 private:
  void Paint(bool mine);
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

/// Writes the current event's number of players into the text on its object, whenever it shows,
/// and then the server's figure, which it reads again then: others join while the game keeps the
/// events that it loaded.
class SpecialEventsParticipants : public Component {
 public:
  void OnEnable() override;

 private:
  void ShowCount();
  Task<> ReadAgain();
};

/// Shows the special ticket's tab of the loaded event, once the events are loaded.
class SpecialEventTicketTitle : public Component {
 public:
  Handle<SpecialEventsController> sec;
  Handle<Image> image;

  void Start() override;
  void OnDestroy() override;

 private:
  void OnEventsLoaded();
};

class SpecialEventsUI;

/// The ranking's list: a row for each entry, brought round the player's own.
class SpecialEventsScroll : public Component {
 public:
  Handle<SpecialEventsUI> mainUI;
  Handle<ScrollRect> scroll;
  Template rowTemplate;
  List<cloud::SpecialEventLeaderboardEntry> data;

  /// Fills a row for each entry, and scrolls the one at `center` to the middle; -1 for the top.
  void ResetElements(int center);
  /// Fills one row with the entry at its place in `data`.
  void SetItem(Node row, const cloud::SpecialEventLeaderboardEntry& entry);
  /// Lays the rows out again.
  void sl();

 private:
  void Center(int index);
  Routine CenterLater(Node row);

  std::map<std::string, Handle<SpecialEventsLeaderboardElement>> cache_;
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
  List<Handle<Text>> participantCounts;
  List<Node> cups;
  Node cupContainer;
  Handle<Text> positionNumber;
  Handle<Text> scoreNumber;
  Handle<SpecialEventsScroll> scroll;
  Handle<SpecialEventsLeaderboardRecapElement> userPositionRecap;
  Node spinner;
  /// Hidden, and shown, every time the screen fills.
  List<Node> disableInNewLayout;
  List<Node> enableInNewLayout;
  std::map<std::string, cloud::GetSpecialEventResponse> cachedData;
  /// Raised when the open screen turns by itself to another event, as at the week's turn.
  Event<> OnTurned;

  void Start() override;
  void OnDestroy() override;
  void Fill();
  void OnExit();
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
  /// What an entry fills, and the turn of the clock fills again.
  virtual void Refill();

 private:
  Task<> Filling();
  /// The screen left open follows the clock: at the next edge of the shown event's windows it
  /// reads that event again, and past its visible window the events, whose reading turns it.
  void ScheduleTurn(const cloud::SpecialEvent& e);
  void OnWindowEdge();
  void OnEventsLoaded();
  void Turn();
  Task<Optional<cloud::GetSpecialEventResponse>> LoadData();
  void FillFrom(const cloud::GetSpecialEventResponse& response);
  void ChooseState(const cloud::SpecialEvent& e);
  Task<> Join();

  /// Counts the fills begun, so that a late answer read again behind a kept one does not draw over
  /// a later fill.
  int fills_ = 0;
  /// The event last shown while the screen is open.
  std::string shown_;
};

/// The same with a tab for each phase of a chain of events: it shows one phase at a time, the
/// one of the tab picked or, on entry, the one running or coming soonest.
class MultiSpecialEventsUI : public SpecialEventsUI {
 public:
  Handle<ui::TabsController> tabs;
  /// The tabs' buttons, one for each phase; those past the chain's length are hidden.
  List<Node> tabButtons;
  std::string phaseKeyBase = "SpecialEvent_Phase";
  std::string concludedKey = "SpecialEvent_Concluded";
  Node subscriptionsClosedLabel;
  Handle<Text> subscriptionsClosedPhase;
  std::string activePhaseFinishedKey = "SpecialEvent_PhaseWinners";
  Handle<Text> activePhaseFinished;
  Handle<Text> playNowPhase;
  Handle<Graphic> phaseStatus;
  Color activeColor = Color::White();
  Color inactiveColor = Color::White();
  Node futurePhase;
  std::string futurePhaseGenericKey = "SpecialEvent_FutureGeneric";
  std::string futurePhaseNextKey = "SpecialEvent_FutureNext";
  Handle<Text> futurePhaseLabel;
  Node scrollViewport;
  int focusOnNavigation = -1;

  void OnFocus(bool isEntering);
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

 protected:
  /// Picks the tab before the screen fills.
  void Refill() override;

 private:
  void PhaseLabels();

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
  JackpotReel reel;

  void Fill();
  void OnFocus(bool isEntering);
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

/// The join and started popups of a phase: its own jackpot's picture and cockade.
struct PhasePictures {
  List<Node> phaseJackpots;
  List<Node> phaseCockades;

  void Show() const;
};

class MultiSpecialEventsJoinPopup : public SpecialEventsJoinPopup {
 public:
  PhasePictures pictures;

  void Fill();
};

class MultiSpecialEventsStartedPopup : public SpecialEventsStartedPopup {
 public:
  PhasePictures pictures;

  void Fill();
};

/// One rule of the rules popup: a text and the names of its values.
struct Rule {
  std::string key;
  List<std::string> parametersKey;
};

/// More rules, listed in a container of their own.
struct RuleSection {
  Node container;
  List<Rule> rules;
};

/// The rules of the event, with its dates and numbers.
class SpecialEventsRulesPopup : public Component {
 public:
  JackpotLabels jackpot;
  Template rulePrefab;
  Node ruleContainer;
  Handle<ScrollRect> scroll;
  List<Rule> rules = {{"SpecialEvent_Rule1", {"startActive", "endActive"}},
                      {"SpecialEvent_Rule2", {"matches"}},
                      {"SpecialEvent_Rule3", {"winners"}},
                      {"SpecialEvent_Rule4", {"endSubscriptions"}}};
  List<RuleSection> extraRuleSections;
  List<Node> disableForNewLayout;
  List<Node> enableForNewLayout;
  JackpotReel reel;

  void Start() override;
  void Fill();
  void OnFocus(bool isEntering);
  virtual EventRef EventData();
  /// The values of the names, in order; a name without one adds nothing.
  static std::vector<FormatArg> Parameters(const cloud::SpecialEvent& e,
                                           const List<std::string>& names,
                                           const SpecialEventsController& controller,
                                           List<std::string>& texts);

 protected:
  void FillRules();

 private:
  void AddRules(Node container, const List<Rule>& list, const cloud::SpecialEvent& e);
};

/// The rules of the phase that the multi-phase screen shows, with that phase's jackpot.
class MultiSpecialEventsRulesPopup : public SpecialEventsRulesPopup {
 public:
  Handle<MultiSpecialEventsUI> mainUI;
  List<Node> phaseJackpots;
  List<Handle<Text>> phasePrizeCoins;
  List<Handle<Text>> phasePrizeCoinsTMP;
  List<Handle<Text>> phasePrizeTokens;
  List<Handle<Text>> phasePrizeTokensTMP;

  void Fill();
  EventRef EventData() override;

 private:
  int Focused() const;
};

/// The three numbers of a final place.
struct PositionInfo {
  Handle<Text> positionNumber;
  Handle<Text> scores;
  Handle<Text> playedMatches;

  void Fill(const cloud::UserSpecialEventData& data) const;
};

/// "SpecialEventsCongratsProxy": the final place, and its prize to collect.
class SpecialEventsCongratsPopup : public Component {
 public:
  Node loser;
  Node winner;
  PositionInfo loserPosition;
  PositionInfo winnerPosition;
  Node coinsIcon;
  Node tokensIcon;
  AmountLabel coins;
  AmountLabel tokens;
  /// The prize's picture: coins only, or with tokens.
  Node pumpkinCoins;
  Node pumpkinCoinsTokens;

  void Fill();
  virtual EventRef EventData();
  virtual void Init();
  virtual void RedeemPrize();
  /// Opens the event's screen.
  virtual void NavigateToMainPanel(std::string eventId);
  /// Collects the prize, if it was not, and goes back.
  virtual void Close();

 private:
  Task<> Redeem(bool back);
};

/// The congratulations of the first phase with a prize to collect, in that phase's pictures.
class MultiSpecialEventsCongratsPopup : public SpecialEventsCongratsPopup {
 public:
  List<Node> phaseJackpots;
  List<Node> phasePrizeCoinsIcons;
  List<Node> phasePrizeCoinsTokensIcons;
  Handle<Text> title;
  List<std::string> phaseTitleKeys;

  EventRef EventData() override;
  void Init() override;
  void NavigateToMainPanel(std::string eventId) override;
};

void BuildSpecialEventsUI(Node panel);
void BuildMultiSpecialEventsUI(Node panel);
/// The invitations, headed by `art`, the event's picture from its bundle, where it has one.
void BuildSpecialEventsJoinPopup(Node popup, const std::string& art = {});
void BuildMultiSpecialEventsJoinPopup(Node popup, const std::string& art = {});
void BuildSpecialEventsStartedPopup(Node popup, const std::string& art = {});
void BuildMultiSpecialEventsStartedPopup(Node popup, const std::string& art = {});
void BuildSpecialEventsRulesPopup(Node popup);
void BuildMultiSpecialEventsRulesPopup(Node popup);
void BuildSpecialEventsCongratsPopup(Node popup);
void BuildMultiSpecialEventsCongratsPopup(Node popup);
void BuildSpecialEventHomeButton(Node node, const std::string& art);

}  // namespace tresk::events
