/*
 * Fills the cards of the table chooser and keeps a row of them from one list to the next. The base
 * Fill writes what cards share; the locked variants call it first and then adjust what it set.
 * TableButtons::Show reuses kept cards and, given a sight, leaves blank ones at far places.
 * MakeWaiting later swaps those for real cards, with the container, invite flag and tap handler
 * remembered from the last Show.
 */
#include "home/choose_table/choose_table_button.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "cloud/i_user_manager.h"
#include "data/currency/graphics.h"
#include "foundation/services/service_locator.h"
#include "home/choose_table/choose_table_context.h"
#include "home/choose_table/choose_table_info.h"
#include "home/choose_table/jackpot_spin_controller.h"
#include "home/choose_table/table_row.h"
#include "monetization/videos/video_multiplier.h"
#include "multiplayer/invites/invite_table.h"
#include "navigation/slots.h"
#include "platform/base/format.h"
#include "platform/base/log.h"
#include "platform/engine/graphics/material.h"
#include "platform/engine/scene/registry.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/translation.h"
#include "progression/season_pass/season_pass_controller.h"
#include "progression/super_mission/super_mission_config.h"
#include "progression/super_mission/super_mission_stars.h"
#include "ui/kit/kit.h"
#include "ui/layout/anchoring.h"
#include "ui/season/season_pass_looks.h"
#include "ui/snap/snapped_scroll_rect.h"
#include "ui/time/date_labels.h"
#include "ui/time/date_range.h"

namespace tresk::home {
namespace {

// Hides the row for an amount of zero or less, but still writes its icon and text, so a reused
// card keeps nothing of its former table.
void Show(const ChooseTableButton::Cost& view, const data::Currency& amount) {
  view.row.SetActive(amount.value > 0);
  view.icon->SetSprite(ServiceLocator::Graphics()->GetCurrencyIcon(amount.type));
  view.amount->SetText(Format(Culture::Current(), "{0:n0}", amount.value));
}

// Any one extension can claim the table; with none registered, no table is an event's.
bool IsEventTable(const data::TableConfig& table) {
  return List(Registry<ChooseTableExtension>::All()).Any([&](const ChooseTableExtension& entry) {
    return entry.get().IsEventTable(table);
  });
}

// The minimum date stands for "no date", as it does for expirationDate in
// ChooseTableButtonLocked2::Fill.
bool HasUnlockDate(const data::TableConfig& table) {
  return table.unlockDate != DateTime::MinValue();
}

}  // namespace

void UnlockBar::Show(int current, int maximum) const {
  // The counts are cast before dividing: 2 of 5 gives 0.4, where whole numbers would give 0. The
  // maximum must not be zero.
  slider->SetValue(static_cast<float>(current) / static_cast<float>(maximum));
  label->SetText(Format("{0}/{1}", current, maximum));
}

// May run many times on one card. Each optional piece is therefore switched both on and off here,
// and the stored table and handler are replaced so that Tap reports the newest ones. The table
// must not be null.
void ChooseTableButton::Fill(Ref<data::TableConfig> table, bool invite, TableTapHandler onClick) {
  currentTable_ = table;
  onClick_ = std::move(onClick);
  GetNode().SetName(table->id);
  if (const auto parts = GetNode().Get<navigation::TableCardParts>()) parts->Show(table->id);
  // A card made ahead, as the adventure's mission popup keeps one, follows a change of language.
  ShowTranslated(*title,
                 Translation::Formed({kNoOwner, [table] { return match::TableName(*table); }}));
  Show(jackpot, table->Jackpot());
  // A free table gets blank amounts whatever bet and fee its config carries, and the free tag
  // stands for them.
  Show(bet, table->free ? data::Currency() : table->bet);
  Show(fee, table->free ? data::Currency() : table->fee);
  freeIndicator.SetActive(table->free);

  // A table to 1 point shows the quick tag; one to 11 points shows the length tag, with 11 put
  // into its text.
  const bool isQuick = table->pointsToWin <= 1;
  quickMatch.SetActive(isQuick);
  modeTag.SetActive(!isQuick);
  ShowTranslated(*labelMode, Translation::Of("SeasonPass_11Flag_Mode", table->pointsToWin));
  const std::string playersKey = multiplayer::ModeKeyOf(*table);
  playersTag.SetActive(!playersKey.empty());
  if (!playersKey.empty()) ShowTranslated(*players, playersKey);
  // An invite drops the event's look, so the card then has the plain play label and no cockade
  // even at an event's table.
  const bool eventActive = !invite && IsEventTable(*table);
  FillSeasonPass(*table);
  ShowTranslated(
      *playNowLabel,
      eventActive
          ? Translation::Formed(
                {kNoOwner, [] { return Localization::TextOr("EventActive", "TORNEO ATTIVO"); }})
          : Translation("PlayNowBounce"));
  if (specialEventCockade) specialEventCockade.SetActive(eventActive);
}

void ChooseTableButton::FillSeasonPass(const data::TableConfig& table) {
  // A table without extra costs answers an empty one.
  const auto cost = table.GoldenPassTableTicket();
  // A missing cost and a cost of zero both count as no ticket, and the log below reports both as
  // null.
  const bool ticket = cost && cost->value > 0;
  LogDebug("goldenPassTableTicket is null? {0}, table.goldenPassTableTicket is null? {1}",
           !goldenPassTableTicket.row, !ticket);
  const auto season = ServiceLocator::SeasonPassController();
  if (goldenPassTableTicket.row) {
    Show(goldenPassTableTicket, ticket ? *cost : data::Currency());
    // Has to follow Show, which has just set the currency's own icon and would otherwise overwrite
    // the season's.
    if (ticket) ShowSeasonsTicket();
    if (goldenPassBarred) goldenPassBarred.SetActive(ticket && season && season->HasExtraPass());
  }
  if (seasonEnd) seasonEnd.SetActive(ticket && season && season->CurrentEvent);
  // With no season running, seasonEnd was hidden just above, so an old date left in the text is
  // not seen.
  if (!timerText || !season || !season->CurrentEvent) return;
  // A season that closes at midnight ends on the day before, as the golden pass's offer says.
  const DateTime end = ui::LastDayOf(season->CurrentEvent->VisibleWindow().End());
  // The date is captured by value, so the text can be formed again after a change of language
  // without reading the season's event, which may have changed by then.
  ShowTranslated(*timerText,
                 Translation::Formed({kNoOwner, [end] {
                                        // Day comes before month: a season ending on 9 March reads
                                        // "Scade il 9/3" with the fallback text.
                                        return Format(Localization::TextOr("SeasonPass_11Flag_Text",
                                                                           "Scade il {0}/{1}"),
                                                      end.Day(), end.Month());
                                      }}));
}

void ChooseTableButton::ShowSeasonsTicket() {
  const Handle<Image> icon = goldenPassTableTicket.icon;
  icon->SetSprite(kit::SpriteNamed("ui/things/ticket"));
  const auto season = ui::SeasonPassLooks();
  // Without season looks the stock ticket set above stays, still enabled.
  if (!season) return;
  // The season's ticket, as its chip and its popups show it: hidden until it comes, so that the
  // stock one does not flash before it.
  icon->SetEnabled(false);
  // Success and failure both enable the icon again; a path that missed this would leave the cost
  // without its icon.
  season->TableTicket()
      .Then(this,
            [icon](const std::string& ticket) {
              // The answer can come after the icon is gone, so the captured handle is tested
              // before use.
              if (!icon) return;
              // An empty name keeps the stock sprite.
              if (!ticket.empty()) icon->SetSprite(kit::SpriteNamed(ticket));
              icon->SetEnabled(true);
            })
      .Catch(this,
             [icon](const ErrorPtr& error) {
               LogDebug("No season ticket icon: {0}", error.Message());
               if (icon) icon->SetEnabled(true);
             })
      .Forget();
}

// Takes the maximum first, while UnlockBar::Show takes the current value first. With 5 and 3, 2
// are missing: the bar reads "3/5" and the title is given 2. Once the maximum is reached or
// passed, the container is hidden and its contents are left as they were.
void ChooseTableButton::FillUnlockAction(int maxValue, int currentValue) {
  const int missing = maxValue - currentValue;
  unlockActionContainer.SetActive(missing > 0);
  if (missing < 1) return;
  unlockActionBar.Show(currentValue, maxValue);
  unlockActionTitle->SetText(Localization::Text(unlockActionKey, missing));
}

void ChooseTableButton::EnableAllAnimators(bool enabled) {
  const auto& log = ServiceLocator::Log();
  // Hidden children are included, so that a look or reel shown later already has its animators in
  // the requested state.
  const auto animators = GetNode().GetAllInChildren<Animator>(Inactive::Include);
  log->Verbose("gameObject {1} enabled SubAnimators count {0} setting enabled to {2}",
               animators.Count(), GetNode().Name(), enabled);
  for (const auto& animator : animators) {
    log->Verbose("Enable/Disable animator {0}", animator->GetNode().Name());
    animator->SetEnabled(enabled);
  }
}

void ChooseTableButton::EnableResizeByPosition(bool enabled) {
  if (const auto resize = GetNode().Get<ui::ResizeByPosition>()) resize->isActive = enabled;
}

void ChooseTableButtonLocked::Awake() {
  // Routes the second button to Tap too, so a tap on the locked look still reports the table.
  lockedButton->onClick.Subscribe(this, &ChooseTableButton::Tap);
}

// The animator is told here and not in Fill, so a change of the flag reaches it at the next
// enabling.
void ChooseTableButtonLocked::OnEnable() { animator->SetBool("Locked", locked); }

void ChooseTableButtonLocked::Fill(Ref<data::TableConfig> table, bool invite,
                                   TableTapHandler onClick) {
  ChooseTableButton::Fill(std::move(table), invite, std::move(onClick));
  // Each Fill resets the flag, so a caller that wants the locked look has to set it afterwards.
  locked = false;
  if (lockedSpecialEvent) {
    // Copies the state that the base Fill has just given the cockade, which is why the base call
    // comes first.
    lockedSpecialEvent.SetActive(specialEventCockade && specialEventCockade.ActiveSelf());
  }
}

void ChooseTableButtonLocked2::Awake() {
  // A card outside a snapped scroll needs no subscription, because FillCalendar shows its calendar
  // directly.
  const auto scroll = GetNode().GetInParent<ui::SnappedScrollRect>();
  if (!scroll) return;
  scroll->onSnapCompleted.Subscribe(this, [this](int, Node at) { ShowCalendar(at, true); });
  scroll->onSnapInitiated.Subscribe(this, [this](int, Node at) { ShowCalendar(at, false); });
}

void ChooseTableButtonLocked2::Fill(Ref<data::TableConfig> table, bool invite,
                                    TableTapHandler onClick) {
  ChooseTableButton::Fill(table, invite, std::move(onClick));
  // The order matters: the three fills below read the lock, and FillCalendar sets lockedByDate,
  // which the ribbon then reads.
  SetLocked();
  FillJackpots(*table);
  FillProgress(*table);
  FillCalendar(*table);
  unlockPreviewRibbon.SetActive(lockedByDate && table->unlockAction);
  // Hides the countdown explicitly, since a reused card may still show that of its previous table.
  if (table->expirationDate == DateTime::MinValue()) return chooseInfo->Hide();
  chooseInfo->InitTimer(table->expirationDate);
}

void ChooseTableButtonLocked2::SetLocked() {
  // OnEnable also calls this, possibly before the first Fill. Without a table the flag keeps its
  // value, which starts as false.
  if (TableConfig()) locked = ServiceLocator::TablesManager()->IsLocked(TableConfig());
  button->SetInteractable(!locked);
  unlockedLook.SetActive(!locked);
  for (const Node& look : lockedLooks) look.SetActive(locked);
  // The null material matters on reuse: without it a card would stay grey after its table opened.
  picture->material = locked ? Material::Greyscale(kLockedGreyness) : nullptr;
}

void ChooseTableButtonLocked2::FillJackpots(const data::TableConfig& table) {
  const auto prizes = ChooseTableJackpotSpinController::PrizesOf(table, locked);
  // Requires at least one prize as well as a weighted table; the maximum taken at the end depends
  // on that.
  const bool spins = table.IsWeighted() && !prizes.IsEmpty();
  // The super table reads its possible winnings off lines of digits in place of the reel.
  const bool lines =
      spins && superJackpot && table.id == progression::SuperMissionConfigData::Current().tableId;
  if (superJackpot) superJackpot->GetNode().SetActive(lines);
  // A locked table's amounts are hidden, on a reel of its own that looks locked as its picture.
  const auto& reel = locked && lockedJackpotSpin ? lockedJackpotSpin : jackpotSpin;
  // Goes through both reels so that the one not chosen is switched off when the lock changes. If
  // there is no locked reel, the plain one serves both states.
  for (const auto& each : {jackpotSpin, lockedJackpotSpin}) {
    if (each) each->GetNode().SetActive(spins && !lines && each == reel);
  }
  // The fixed jackpot row stays as the base Fill set it.
  if (!spins) return;
  // The reel or the lines replace the fixed amount. The next Fill decides on the row afresh, so
  // nothing has to restore it.
  jackpot.row.SetActive(false);
  if (lines) return superJackpot->Fill(prizes);
  // The range cannot be empty here, as std::ranges::max requires, because spins was checked above.
  reel->Init(prizes, std::ranges::max(prizes));
}

void ChooseTableButtonLocked2::FillProgress(const data::TableConfig& table) {
  const auto& action = table.unlockAction;
  // Only the bar depends on the lock here. The text is written for an open table too, but sits in
  // the locked look, which SetLocked hides.
  bar.object.SetActive(locked && action);
  if (!action) return unlockText->SetText(Localization::Text("ChooseTable_Locked"));

  // The parameter counts the wins at one material, in one mode or in all: "wins2.Table_1".
  const std::string where =
      match::TableName(action->parameter.substr(action->parameter.find('.') + 1));
  // The name comes from what follows the first dot, "Table_1" in the example. Without a dot, npos
  // + 1 wraps to 0 and the whole parameter is used.
  unlockText->SetText(Localization::Text("ChooseTable_Unlock", action->threshold, where));
  // Progress is looked up by the full parameter, prefix included, not by the part cut out for the
  // name.
  bar.Show(ServiceLocator::UserManager()->CurrentUser()->GetUnlockActionValue(action->parameter),
           action->threshold);
}

void ChooseTableButtonLocked2::FillCalendar(const data::TableConfig& table) {
  // Kept in a field because snaps ask for it long after Fill. A table already open ignores its
  // date.
  lockedByDate = locked && HasUnlockDate(table);
  // Inside a scroll the calendar starts hidden and waits for a snap to end on this card; elsewhere
  // no snap would ever show it.
  calendar.SetActive(lockedByDate && !GetNode().GetInParent<ui::SnappedScrollRect>());
  if (!lockedByDate) return;
  // Converted before the day and month are read, as they can differ: 23:00 UTC on 31 May is
  // already 1 June two hours east.
  const DateTime opening = table.unlockDate.ToLocalTime();
  ShowTranslated(*calendarMonth, ui::MonthName(opening));
  calendarDay->SetText(ToText(opening.Day()));
}

void ChooseTableButtonLocked2::ShowCalendar(const Node& snapped, bool shown) const {
  // Every subscribed card hears each snap, so a card reacts only when the node is its own.
  if (snapped == GetNode() && lockedByDate) calendar.SetActive(shown);
}

void ShowVideoMultiplierBadge(const ChooseTableButton& button, bool shown) {
  const auto& table = button.TableConfig();
  // Looks for an earlier badge first, so that repeated showings do not stack up new ones.
  Node badge = button.GetNode().FindDescendant("VideoMultiplier");
  if (!badge && shown) {
    // Under the corner's tags: the top edge between them is too narrow for it.
    const Node corner = button.GetNode().FindDescendant("Corner");
    // Falls back to the card itself if it has no corner.
    badge = monetization::BuildVideoMultiplierIcon(corner ? corner : button.GetNode())->GetNode();
  }
  if (!badge) return;
  badge.SetActive(shown && table);
  // Set at each showing, because the card may have been filled with another table since the badge
  // was made.
  if (shown && table) {
    badge.Get<monetization::VideoMultiplierIcon>()->SetMultipliers(table->videoMultipliers);
  }
}

Handle<ChooseTableButton> CreateTableButton(const Ref<data::TableConfig>& table, const Node& parent,
                                            bool invite, const TableTapHandler& onClick) {
  const auto graphic =
      table ? ServiceLocator::TablesManager()->GetTable(table) : Optional<match::NewTableGraphic>();
  // A null table and one without a graphic both end here, before any node is made.
  if (!graphic) return nullptr;
  const auto button = Instantiate<ChooseTableButton>(
      [graphic](Node node) { BuildChooseTableButton(node, *graphic); }, parent);
  // A failing Fill costs just this card: the error is logged, the half-filled node is destroyed
  // and callers skip the empty handle.
  try {
    button->Fill(table, invite, onClick);
    return button;
  } catch (const std::exception&) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
    button->GetNode().Destroy();
    return nullptr;
  }
}

List<Handle<ChooseTableButton>> TableButtons::Show(const List<Ref<data::TableConfig>>& tables,
                                                   const Node& container, bool invite,
                                                   const TableTapHandler& onClick,
                                                   Optional<Sight> sight) {
  // Cards that this list does not use stay hidden but kept, ready for a later list.
  HideAll();
  ForgetWaiting();
  shown_.Clear();
  container_ = container;
  invite_ = invite;
  onClick_ = onClick;
  List<Handle<ChooseTableButton>> shown;
  // Two tables of one list may share a material (an event's table dressed as a room of the
  // catalogue): each has a button of its own, or the second would take the first one's place.
  std::map<std::string, int> uses;
  for (const auto& table : tables) {
    const int use = uses[table->material]++;
    // Materials A, B, A get the keys "A", "B" and "A#1", since the increment above yields the
    // number of earlier uses.
    const std::string key = use == 0 ? table->material : Format("{0}#{1}", table->material, use);
    auto button = loadedTables.GetOr(key);
    // Counts the entries kept so far, not the position in tables: after a card that fails, the
    // next table closes the gap.
    const int place = shown.Count();
    // A kept card is filled at once even if out of sight. A new one is put off only when its
    // graphic is known; otherwise it goes to CreateTableButton, which gives nothing for it.
    if (button) {
      button->GetNode().SetActive(true);
      button->Fill(table, invite, onClick);
    } else if (sight && !sight->Shows(place) && ServiceLocator::TablesManager()->GetTable(table)) {
      // Out of sight: an empty card of the same size keeps the row as it will be.
      const Node card = container.AddChild("Waiting");
      kit::Box(card).Size(TableRow::kCardSize.x, TableRow::kCardSize.y);
      card.SetSiblingIndex(place);
      waiting_.Add({place, key, table, card});
      // The empty handle keeps the result in step with the places, so a Made can later be matched
      // by its place.
      shown.Add(nullptr);
      shown_.Add(table);
      continue;
    } else {
      button = CreateTableButton(table, container, invite, onClick);
      if (!button) continue;
      loadedTables.Set(key, button);
    }
    // Needed for reused cards as well, which still have their position from the previous list.
    button->GetNode().SetSiblingIndex(place);
    shown.Add(button);
    shown_.Add(table);
  }
  if (sight) {
    waiting_.Sort([&](const Waiting& a, const Waiting& b) {
      return sight->Order(a.place) < sight->Order(b.place);
    });
  }
  return shown;
}

bool TableButtons::Sight::Shows(int place) const {
  // Going from 2 to 9, places 0 to 4 and 7 to 11 are made at once, while 5 and 6 wait.
  return std::abs(place - from) <= kMadeAround || std::abs(place - to) <= kMadeAround;
}

int TableButtons::Sight::Order(int place) const {
  const int first = std::min(from, to);
  const int last = std::max(from, to);
  // Going from 6 to 2, places 6, 5, 4, 3 and 2 rank 0 to 4. Beyond the ends, places 1 and 7 both
  // rank 5 and place 0 ranks 6, so they follow all those slid past.
  if (place >= first && place <= last) return std::abs(place - from);
  return last - first + (place < first ? first - place : place - last);
}

List<TableButtons::Made> TableButtons::MakeWaiting(int count) {
  List<Made> made;
  // The count limits the cards made, not the attempts: after a failure the loop goes on to the
  // next one.
  while (!waiting_.IsEmpty() && made.Count() < count) {
    // Removed before the attempt, so a table that fails is not tried again for this list.
    const Waiting waiting = waiting_.RemoveFirst();
    const auto button = CreateTableButton(waiting.table, container_, invite_, onClick_);
    if (!button) {
      // Its place stays empty, as a button that fails among the first ones is left out.
      unmade_.Add(waiting.card);
      continue;
    }
    // Uses the key worked out in Show, under which the next list will find the card.
    loadedTables.Set(waiting.key, button);
    button->GetNode().SetSiblingIndex(waiting.card.SiblingIndex());
    // Out of the row at once, so that the button stands where its card stood.
    waiting.card.SetActive(false);
    waiting.card.Destroy();
    made.Add({waiting.place, button});
  }
  return made;
}

void TableButtons::ForgetWaiting() {
  // Joins the cards still waiting to those whose button failed, so that one loop removes both.
  // Finished buttons are not touched.
  for (const Waiting& waiting : waiting_) unmade_.Add(waiting.card);
  for (const Node& card : unmade_) {
    card.SetActive(false);
    card.Destroy();
  }
  waiting_.Clear();
  unmade_.Clear();
}

void TableButtons::HideAll() const {
  // Blank cards are not among these; Show clears them separately through ForgetWaiting.
  for (const auto& button : loadedTables.Values()) button->GetNode().SetActive(false);
}

void TableButtons::EnableAllAnimators(bool enabled) const {
  // Covers the hidden cards kept from earlier lists too, not just those now shown.
  for (const auto& [material, button] : loadedTables) {
    ServiceLocator::Log()->Verbose(
        enabled ? "Enable animators for item {0}" : "Disable animators for item {0}", material);
    button->EnableAllAnimators(enabled);
  }
}

}  // namespace tresk::home
