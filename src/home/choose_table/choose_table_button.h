#pragma once

#include "data/tables/table_config.h"
#include "match/table/tables_manager.h"
#include "ui/snap/snapped_scroll_companions.h"

namespace tresk {
class Animator;
class Button;
class Image;
class Slider;
class Text;
}  // namespace tresk

namespace tresk::progression {
class SuperMissionJackpotAnimatedFiller;
}

namespace tresk::home {

class ChooseTableInfoMono;
class ChooseTableJackpotSpinController;

using TableTapHandler = Action<Ref<data::TableConfig>>;

/// A bar that reads "2/5".
struct UnlockBar {
  void Show(int current, int maximum) const;

  Node object;
  Handle<Slider> slider;
  Handle<Text> label;
};

/// One table in the chooser: its name, what it costs and what it pays.
class ChooseTableButton : public Component, public ui::IAnimatedPage {
 public:
  struct Cost {
    Node row;
    Handle<Image> icon;
    Handle<Text> amount;
  };

  virtual void Fill(Ref<data::TableConfig> table, bool invite, TableTapHandler onClick);
  const Ref<data::TableConfig>& TableConfig() const { return currentTable_; }
  /// Shows, below the table, how many wins here are missing for the next one.
  void FillUnlockAction(int maxValue, int currentValue);
  void EnableAllAnimators(bool enabled) override;
  virtual void EnableResizeByPosition(bool enabled);
  /// Reports the table that it was last filled with.
  void Tap() { onClick_.InvokeIfSet(currentTable_); }

  Handle<Button> button;
  Handle<Text> title;
  Node modeTag;
  Handle<Text> labelMode;
  /// Says "2 PLAYERS", "4 PLAYERS" or "TRESKONE".
  Node playersTag;
  Handle<Text> players;
  Handle<Text> playNowLabel;
  /// The pill below the costs, which starts the table as the card does.
  Handle<Button> playNowButton;
  /// The running event's mark, which the event builds in the card's corner; none without events.
  Node specialEventCockade;
  Cost jackpot;
  Cost bet;
  Cost fee;
  /// The season's golden ticket that a table of the season pass costs, struck through while the
  /// season has its extra pass.
  Cost goldenPassTableTicket;
  Node goldenPassBarred;
  /// When the season's tables close.
  Node seasonEnd;
  Handle<Text> timerText;
  Node freeIndicator;
  Node quickMatch;
  Node unlockActionContainer;
  UnlockBar unlockActionBar;
  Handle<Text> unlockActionTitle;
  std::string unlockActionKey = "NewHome_FavouriteTableUnlockAction";

 private:
  void FillSeasonPass(const data::TableConfig& table);
  /// The season's own ticket on the golden ticket's cost, once it has loaded; the stock one if it
  /// cannot.
  void ShowSeasonsTicket();

  Ref<data::TableConfig> currentTable_;
  TableTapHandler onClick_;
};

/// The plain button with a second one for its locked look, which it never takes by itself.
class ChooseTableButtonLocked : public ChooseTableButton {
 public:
  void Fill(Ref<data::TableConfig> table, bool invite, TableTapHandler onClick) override;

  void Awake() override;
  void OnEnable() override;

  /// With the bool "Locked".
  Handle<Animator> animator;
  Handle<Button> lockedButton;
  /// Shown with the event's cockade.
  Node lockedSpecialEvent;
  bool locked = false;
};

/// The button of the catalogue's tables. It also shows how far a locked table is from opening, when
/// a table closes, and the jackpots of a weighted one.
class ChooseTableButtonLocked2 : public ChooseTableButton {
 public:
  /// How grey a locked table's picture and prize are.
  static constexpr float kLockedGreyness = 0.7f;

  void Fill(Ref<data::TableConfig> table, bool invite, TableTapHandler onClick) override;
  void SetLocked();

  void Awake() override;
  void OnEnable() override { SetLocked(); }
  void OnDisable() override { calendar.SetActive(false); }

  Handle<Image> picture;
  Node unlockedLook;
  List<Node> lockedLooks;
  Handle<Text> unlockText;
  UnlockBar bar;
  /// For a table that wins can open before its date.
  Node unlockPreviewRibbon;
  /// Shown while the table is in the middle.
  Node calendar;
  Handle<Text> calendarMonth;
  Handle<Text> calendarDay;
  Handle<ChooseTableInfoMono> chooseInfo;
  Handle<ChooseTableJackpotSpinController> jackpotSpin;
  /// A locked weighted table's reel, in the locked look, whose amounts stay hidden.
  Handle<ChooseTableJackpotSpinController> lockedJackpotSpin;
  /// The super table's possible winnings.
  Handle<progression::SuperMissionJackpotAnimatedFiller> superJackpot;

 private:
  void FillJackpots(const data::TableConfig& table);
  void FillProgress(const data::TableConfig& table);
  void FillCalendar(const data::TableConfig& table);
  void ShowCalendar(const Node& snapped, bool shown) const;

  bool locked = false;
  bool lockedByDate = false;
};

/// Shows the badge of the button's table's video multipliers, made at the first showing, or hides
/// it.
void ShowVideoMultiplierBadge(const ChooseTableButton& button, bool shown);

/// Makes the button of a table whose graphic is known; empty if it cannot be filled.
Handle<ChooseTableButton> CreateTableButton(const Ref<data::TableConfig>& table, const Node& parent,
                                            bool invite, const TableTapHandler& onClick);

/// The buttons of a row of tables, one for each material (and one more for each further table of a
/// material in the same list), which are kept from one list to the next.
class TableButtons {
 public:
  /// A button made after its list was shown, and its place in that list.
  struct Made {
    int place;
    Handle<ChooseTableButton> button;
  };

  /// Where the row stands as its list is drawn, and the place it slides to: it shows the places
  /// near either end at once, and those between them as it slides.
  struct Sight {
    int from;
    int to;
    /// Within `kMadeAround` of either end.
    bool Shows(int place) const;
    /// The order in which the row comes to show a place: those it slides past first, then those
    /// beyond, the nearest first.
    int Order(int place) const;
  };

  /// Puts the tables' buttons first in `container`, hides the others, and returns those shown.
  /// Given a `sight`, the buttons not made yet that it does not show at once hold their place with
  /// an empty card, and their handle is empty until `MakeWaiting` makes them.
  List<Handle<ChooseTableButton>> Show(const List<Ref<data::TableConfig>>& tables,
                                       const Node& container, bool invite,
                                       const TableTapHandler& onClick, Optional<Sight> sight = {});
  /// The tables of the buttons shown, in their order.
  const List<Ref<data::TableConfig>>& Shown() const { return shown_; }
  /// Makes up to `count` of the buttons that hold their place, the nearest first.
  List<Made> MakeWaiting(int count);
  bool AnyWaiting() const { return !waiting_.IsEmpty(); }
  void HideAll() const;
  void EnableAllAnimators(bool enabled) const;

  /// The buttons on either side of the middle that are made with the list: those that a window
  /// shows whole or in part, however wide.
  static constexpr int kMadeAround = 2;

 private:
  struct Waiting {
    int place;
    std::string key;
    Ref<data::TableConfig> table;
    Node card;
  };

  void ForgetWaiting();

  OrderedMap<std::string, Handle<ChooseTableButton>> loadedTables;
  List<Waiting> waiting_;
  /// Empty cards whose button failed.
  List<Node> unmade_;
  List<Ref<data::TableConfig>> shown_;
  Node container_;
  bool invite_ = false;
  TableTapHandler onClick_;
};

void BuildChooseTableButton(Node node, const match::NewTableGraphic& graphic);

}  // namespace tresk::home
