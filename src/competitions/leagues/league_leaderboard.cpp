/*
 * Draws a league's leaderboard in two ways that share the same state, crest and text rules. The
 * scroller flattens entries and bars into row data with LeaderboardRows and fills cells as its
 * list asks for them, reloading in LateUpdate after a Fill. The filler places every row at once
 * under its content, adding up heights as it goes, and from them centres on the player's row. Both
 * find where a bar belongs by watching the promotion status change from entry to entry, so entries
 * must come promoted first and demoted last.
 */
#include "competitions/leagues/league_leaderboard.h"

#include "competitions/leagues/league_elements.h"
#include "competitions/leagues/league_graphics.h"
#include "competitions/leagues/leagues_manager.h"
#include "competitions/leagues/leagues_panel_controller.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/async/promise_timer.h"
#include "foundation/services/service_locator.h"
#include "navigation/suppliers.h"
#include "platform/base/format.h"
#include "platform/engine/graphics/effects.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/layout/layout.h"
#include "platform/engine/scroll/scroll_rect.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "store/currency/currency_panel.h"
#include "ui/badge/user_info_panel.h"
#include "ui/format/formatter.h"
#include "ui/kit/displays.h"
#include "ui/kit/labels.h"
#include "ui/kit/pictures.h"

namespace tresk::competitions {
namespace {

using State = LeagueLeaderboardState;
using Bar = LeagueLeaderboardRow::BarType;

/// The height of the category's decoration under the player's own row.
constexpr float kBarUnderOwnHeight = 40;

std::string Grouped(int64_t number) {
  return ui::CoreMotraFormatter::FormatNumber(number, "{0:n0}");
}

std::string PromotedText(int count) {
  return Format(
      Localization::TextOr("Leagues_TopLeaderboard", "LE PRIME {0} POSIZIONI AVANZANO DI LEGA"),
      count);
}

std::string DemotedText(int count) {
  return Format(Localization::TextOr("Leagues_LastLeaderboard",
                                     "LE ULTIME {0} POSIZIONI RETROCEDONO DI LEGA"),
                count);
}

/// Two groups of one round and league are the same drawing.
bool SameRound(const Optional<LeagueRoundInfo>& a, const Optional<LeagueRoundInfo>& b) {
  // A missing round on either side is no match, so the first drawing goes ahead. Scores are not
  // compared: a later leaderboard of the same league and start counts as drawn already.
  return a && b && a->league == b->league && a->active.Start() == b->active.Start();
}

}  // namespace

// The flags add up: a promoted entry with a prize is Promoted and Prize together. The booster is
// set only on the current user's entry.
LeagueLeaderboardState StateOf(const TreskLeagueLeaderboardEntry& entry, LeagueBooster ownBooster) {
  State state = State::NoPrize;
  if (entry.promotionStatus > 0) state = state | State::Promoted;
  if (entry.promotionStatus < 0) state = state | State::Demoted;
  if (entry.HasPrize()) state = state | State::Prize;
  if (entry.userId == navigation::CurrentUserId()) {
    if (ownBooster == LeagueBooster::Guarantee) state = state | State::GuaranteeBooster;
    if (ownBooster == LeagueBooster::Promotion) state = state | State::PromotionBooster;
  }
  return state;
}

// A guarantee turns a demotion into a lock, while any promotion beats both. Demoted alone gives
// delta -1; Demoted with the guarantee gives delta 0 and the lock; Demoted with the promotion
// booster gives delta 1; Promoted with the guarantee gives delta 1 and no lock.
RowCrest CrestOf(LeagueLeaderboardState state) {
  RowCrest crest;
  crest.locked = IsSet(state, State::GuaranteeBooster) && !IsSet(state, State::Promoted);
  if (IsSet(state, State::Promoted) || IsSet(state, State::PromotionBooster)) {
    crest.delta = 1;
  } else if (IsSet(state, State::Demoted) && !IsSet(state, State::GuaranteeBooster)) {
    crest.delta = -1;
  }
  return crest;
}

// Statuses 1, 1, 0, -1 with two promoted and one demoted give entry, entry, top bar, entry, bottom
// bar, entry. Without round info both counts are 0, so only the booster bar can appear.
List<LeagueLeaderboardRow> LeaderboardRows(const LeagueLeaderboard& leaderboard,
                                           const Optional<LeagueRoundInfo>& roundInfo,
                                           LeagueBooster ownBooster) {
  const int promoted = roundInfo ? roundInfo->promoted : 0;
  const int demoted = roundInfo ? roundInfo->demoted : 0;
  const std::string me = navigation::CurrentUserId();
  List<LeagueLeaderboardRow> rows;
  bool top = false;
  bool bottom = false;
  for (int i = 0; i < leaderboard.Count(); ++i) {
    const auto& entry = leaderboard[i];
    // An empty current id matches nobody, even an entry whose own id is empty.
    const bool own = !me.empty() && entry.userId == me;
    const LeagueBooster booster = own ? ownBooster : LeagueBooster::None;
    // The first entry that is not promoted closes the promoted group. If that entry is already
    // demoted, both bars go in before it, the top one first.
    if (entry.promotionStatus < 1 && !top && promoted > 0) {
      rows.Add({.barType = Bar::Top});
      top = true;
    }
    if (entry.promotionStatus < 0 && !bottom && demoted > 0) {
      rows.Add({.barType = Bar::Bottom});
      bottom = true;
    }
    // The striping follows the entry's index, not the row's, so a bar in between does not upset
    // it.
    rows.Add({.entry = entry,
              .state = StateOf(entry, booster),
              .alternate = i % 2 == 0,
              .highlight = own});
    if (own && booster != LeagueBooster::None) {
      rows.Add({.barType = Bar::Booster, .booster = booster});
    }
  }
  // When every entry is promoted the loop never meets the end of the group, so the bar goes last,
  // provided there is a league above. An empty leaderboard can end up with this bar alone.
  if (!top && roundInfo && roundInfo->nextLeague >= 0 && promoted > 0) {
    rows.Add({.barType = Bar::Top});
  }
  return rows;
}

std::string BoosterText(LeagueBooster booster) {
  switch (booster) {
    case LeagueBooster::Guarantee:
      return Localization::TextOr("League_Booster",
                                  "Booster garanzia attivo - non puoi retrocedere");
    case LeagueBooster::Promotion:
      return Localization::TextOr("League_Booster_Promotion",
                                  "Booster promozione attivo - verrai promosso");
    case LeagueBooster::None:
      break;
  }
  return {};
}

// The rows.

void LeagueLeaderboardElement::Fill(const LeagueLeaderboardRow& row,
                                    const Optional<LeagueRoundInfo>& info) {
  // A bar's row carries no entry and leaves the element as it was.
  if (!row.entry) return;
  SimpleFill(*row.entry, row.alternate, row.highlight);
  SetState(row.state, info ? info->league : 0);
}

void LeagueLeaderboardElement::SimpleFill(const TreskLeagueLeaderboardEntry& entry, bool,
                                          bool highlight) {
  currentEntry = entry;
  if (background) kit::Highlight(*background, highlight);
  if (userInfo && entry.user) userInfo->Fill(entry.user);
  if (position) position->SetText(entry.rank < 1 ? "-" : Grouped(entry.rank));
  if (score) score->SetText(entry.score < 1 ? "-" : Grouped(entry.score));
  if (prize) {
    const auto& amount = entry.Prize();
    // Without a prize the whole area is hidden, or just the prize's own node where no area is set.
    // The amount is then left unset, which doesn't show.
    const bool shown = amount.value > 0;
    if (shown) prize->SetCurrency(amount);
    (prizeArea ? prizeArea : prize->GetNode()).SetActive(shown);
  }
}

// At most one of the three prize backgrounds is on, with the promotion booster ahead of the
// guarantee. The default one needs any state besides NoPrize, so a promoted entry without a prize
// has it too.
void LeagueLeaderboardElement::SetState(LeagueLeaderboardState state, int leaderboardLeague) {
  currentState = state;
  const bool boosted =
      IsSet(state, State::GuaranteeBooster) || IsSet(state, State::PromotionBooster);
  if (prizeBackgroundDefault) {
    prizeBackgroundDefault.SetActive(state != State::NoPrize && !boosted);
  }
  if (prizeBackgroundGuarantee) {
    prizeBackgroundGuarantee.SetActive(IsSet(state, State::GuaranteeBooster) &&
                                       !IsSet(state, State::PromotionBooster));
  }
  if (prizeBackgroundPromotion) {
    prizeBackgroundPromotion.SetActive(IsSet(state, State::PromotionBooster));
  }
  if (!leagueCrest) return;
  const RowCrest crest = CrestOf(state);
  // Delta and lock are set before the node is switched on, so that whatever the crest does when
  // enabled already finds this row's values.
  leagueCrest->delta = crest.delta;
  leagueCrest->locked = crest.locked;
  const bool shown = crest.delta != 0 || crest.locked;
  leagueCrest->GetNode().SetActive(shown);
  auto& manager = Shared<LeaguesManager>();
  // A crest that follows the player's league ignores SetLeague, so only the others are given one.
  // It is counted from the leaderboard's league, which need not be the player's; a locked crest
  // asks with offset 0.
  if (shown && !leagueCrest->useCurrentLeague && manager.HasLeagues()) {
    leagueCrest->SetLeague(
        manager.Leagues().GetByOffset(leaderboardLeague, crest.delta, false, false));
  }
}

void LeagueLeaderboardBarElement::Fill(const LeagueLeaderboardRow& row,
                                       const Optional<LeagueRoundInfo>& info) {
  // Indexed by the bar type's value, so the order must match the enum's. The name also ends the
  // sprite's name, after `spritePrefix`.
  static constexpr const char* kNames[] = {"none", "top", "bottom", "booster"};
  const char* name = kNames[static_cast<int>(row.barType)];
  if (background && row.barType != Bar::None) background->SetSprite(spritePrefix + name);
  if (!text) return;
  switch (row.barType) {
    case Bar::Booster:
      if (row.booster != LeagueBooster::None)
        text->SetText(Text::Literal(BoosterText(row.booster)));
      break;
    case Bar::Bottom:
      text->SetText(Text::Literal(DemotedText(info ? info->demoted : 0)));
      break;
    case Bar::Top:
      text->SetText(Text::Literal(PromotedText(info ? info->promoted : 0)));
      break;
    case Bar::None:
      break;
  }
}

// The list.

void LeagueLeaderboardScroller::Awake() {
  // The list may be set in the layout; otherwise it is looked for on this object. As its source,
  // this component answers for the cells' sizes and views.
  if (!scroller) scroller = GetNode().Get<ListView>();
  if (scroller) scroller->SetSource(this);
}

void LeagueLeaderboardScroller::OnEnable() {
  // Without `followController` the rows change only when Fill is called directly.
  if (!followController) return;
  updates_ = Shared<LeaguesPanelController>().OnContextUpdated.Subscribe(
      this, [this](const Ref<navigation::IPanelContext>& context) { Fill(context); });
}

void LeagueLeaderboardScroller::Fill(Ref<navigation::IPanelContext> context) {
  const auto* board = dynamic_cast<const ITreskLeagueLeaderboardContext*>(context.Get());
  // A context of another kind leaves the rows already shown in place.
  if (!board) return;
  roundInfo = board->GetRoundInfo();
  const auto user = data::CurrentUser();
  data = LeaderboardRows(board->GetLeaderboard(), roundInfo,
                         Shared<LeagueBoosterShortCodes>().GetUserBooster(user.Get()));
  dirty = true;
}

void LeagueLeaderboardScroller::LateUpdate() {
  // Several fills in one frame cost a single reload. While there is no list the mark stays set, so
  // the rows are loaded once one is there.
  if (!dirty || !scroller) return;
  dirty = false;
  // The reload comes before the centring, which jumps to an index in the new rows.
  scroller->ReloadData(0);
  if (centerAfterReload) CenterOnHighlighted();
}

float LeagueLeaderboardScroller::GetCellViewSize(ListView&, int dataIndex) {
  // The choice between the two prefabs must be the same here as in GetCellView, or cells get the
  // other kind's height.
  return data[dataIndex].entry ? leaderboardEntryPrefab.size : leaderboardBarPrefab.size;
}

Handle<ListCell> LeagueLeaderboardScroller::GetCellView(ListView& list, int dataIndex) {
  const auto& row = data[dataIndex];
  const auto cell = list.GetCellView(row.entry ? leaderboardEntryPrefab : leaderboardBarPrefab);
  // The cell is one kind or the other, and the cast that does not fit is skipped.
  if (const auto view = cell.As<LeagueLeaderboardElement>()) view->Fill(row, roundInfo);
  if (const auto bar = cell.As<LeagueLeaderboardBarElement>()) bar->Fill(row, roundInfo);
  return cell;
}

void LeagueLeaderboardScroller::CenterOnHighlighted() {
  if (!scroller) return;
  // The index counts bars as well as entries: a player third on the board, right after the top
  // bar, is at index 3. Without a row of the player's the list stays where it is.
  const int index = data.FindIndex([](const auto& row) { return row.highlight; });
  if (index < 0) return;
  scroller->JumpToDataIndex(index,
                            {.scrollerOffset = 0.5f, .cellOffset = 0.5f, .seconds = animationTime});
}

// The category's looks.

void LeagueLeaderboardCategoryUI::Fill(const LeagueCategoryBaseUI& ui) {
  const auto color = [](const std::string& text) { return LeagueCategoryBaseUI::ColorOf(text); };
  if (titleText) {
    kit::SetWords(*titleText, isRoundOver ? ui.roundOverTitleKey : ui.titleKey);
    titleText->color = color(ui.titleText);
  }
  // A picture that the looks do not name leaves the layout's own in place, while the colours are
  // overwritten every time.
  if (titleBackground && !ui.titleBackground.empty())
    titleBackground->SetSprite(ui.titleBackground);
  if (popupFrame && !ui.popupFrame.empty()) popupFrame->SetSprite(ui.popupFrame);
  if (titleShadow) titleShadow->color = color(ui.titleShadow);
  if (datesBackground) datesBackground->color = color(ui.datesBackground);
  if (headerBackground) headerBackground->color = color(ui.headerBackground);
  if (leaderboardBackground) leaderboardBackground->color = color(ui.leaderboardBackground);
  for (const auto& text : headerText) {
    if (text) text->color = color(ui.headerText);
  }
}

// The drawn-once list.

void LeagueLeaderboardFiller::OnEnable() {
  if (!centerOnEnable) return;
  // Cleared before centring, so one request made while hidden moves the list once and later
  // openings leave it alone.
  centerOnEnable = false;
  Center().Forget();
}

void LeagueLeaderboardFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto* board = dynamic_cast<const ITreskLeagueLeaderboardContext*>(context.Get());
  if (board) FillLeaderboard(board->GetLeaderboard(), board->GetRoundInfo());
}

void LeagueLeaderboardFiller::FillLeaderboard(const LeagueLeaderboard& leaderboard,
                                              const Optional<LeagueRoundInfo>& roundInfo) {
  // Nothing is touched without a round or entries: an earlier drawing stays, and a Center still
  // waiting for the first one goes on waiting.
  if (!roundInfo || leaderboard.IsEmpty()) return;
  // A popup object lives on between openings, and the next round's group must not show the last.
  if (filled && SameRound(currentRoundInfo, roundInfo)) return;
  const Node content = scrollRect ? scrollRect->content : GetNode();
  for (const Node& child : content.Children()) child.Destroy();
  // The booster's node was among the children just destroyed, so the handle is dropped and the
  // player's row makes a new one.
  boosterText = {};
  filled = false;
  selfHeight = 0;
  selfMiddle_ = 0;
  selfPosition = 0;
  currentLeaderboard = leaderboard;
  currentRoundInfo = roundInfo;
  leaderboardContentHeight = 0;
  auto& manager = Shared<LeaguesManager>();
  const LeagueBaseUI* looks = manager.BaseUIOf(roundInfo->league);
  if (categoryUI && looks) categoryUI->Fill(looks->categoryBaseUI);

  const auto& info = *roundInfo;
  const std::string me = navigation::CurrentUserId();
  const auto user = data::CurrentUser();
  const LeagueBooster booster = Shared<LeagueBoosterShortCodes>().GetUserBooster(user.Get());
  // With no league above, or below, the bar counts as placed from the start and the loop never
  // draws it.
  bool promotionPlaced = info.nextLeague < 0;
  bool demotionPlaced = info.prevLeague < 0;
  const int rows = leaderboard.Count();
  for (int i = 0; i < rows; ++i) {
    const auto& entry = leaderboard[i];
    if (entry.promotionStatus < 1 && !promotionPlaced) {
      leaderboardContentHeight += PlaceBar(topBarPrefab, PromotedText(info.promoted));
      promotionPlaced = true;
    }
    if (entry.promotionStatus < 0 && !demotionPlaced) {
      // The text promises no more places than are left: with 12 rows, the first demoted at index 9
      // and 5 to be demoted, it says 3.
      leaderboardContentHeight +=
          PlaceBar(bottomBarPrefab, DemotedText(std::min(rows - i, info.demoted)));
      demotionPlaced = true;
    }
    const bool own = !me.empty() && entry.userId == me;
    const auto row = Instantiate<LeagueLeaderboardElement>(leaderboardElementPrefab, content,
                                                           Format("Row{0}", i + 1));
    // A row that could not be made adds no height, so the total matches what was placed.
    if (!row) continue;
    row->SimpleFill(entry, i % 2 == 0, own);
    row->SetState(StateOf(entry, own ? booster : LeagueBooster::None), info.league);
    if (disableProfilePopupButton && row->userInfo) row->userInfo->RemoveButtonFromPic();
    leaderboardContentHeight += row->Size();
    if (!own) continue;
    // The total already includes this row, so half of it is taken back. With three rows of 100 and
    // the player last, the middle is at 250. It is taken before the decoration and booster are
    // added, which keeps the centring on the row itself.
    selfMiddle_ = leaderboardContentHeight - row->Size() / 2;
    if (looks && !looks->categoryBaseUI.barUnderOwnPosition.empty()) {
      const auto under =
          kit::Picture(content, "UnderOwnPosition", looks->categoryBaseUI.barUnderOwnPosition)
              .Height(kBarUnderOwnHeight);
      under->SetPreserveAspect(true);
      leaderboardContentHeight += kBarUnderOwnHeight;
    }
    if (booster != LeagueBooster::None) {
      if (!boosterText) boosterText = Instantiate(boosterPrefab, content, "BoosterText");
      const auto element = boosterText.Get<LeagueLeaderboardBarElement>();
      if (const auto text = element ? element->text : boosterText.GetInChildren<Text>()) {
        text->SetText(Text::Literal(BoosterText(booster)));
      }
      leaderboardContentHeight += element ? element->Size() : boosterText.LocalRect().height;
    }
    // Reaches down to the end of the player's block, with the decoration and the booster's text
    // included.
    selfHeight = leaderboardContentHeight;
    // Counted from 1, since 0 tells Center that the player has no row here.
    selfPosition = i + 1;
  }
  // Every row was promoted, so the bar closes the list. The count is capped by the rows: 4 rows
  // with 10 promoted says 4.
  if (!promotionPlaced && info.nextLeague >= 0 && info.promoted > 0) {
    leaderboardContentHeight += PlaceBar(topBarPrefab, PromotedText(std::min(rows, info.promoted)));
  }
  // Releases a Center that was asked for before the rows existed.
  filled = true;
}

// Returns the height of the placed bar for the caller to add to the content's total; leaving it
// out would shift the centring of rows further down.
float LeagueLeaderboardFiller::PlaceBar(const Template& bar, const std::string& text) {
  const Node content = scrollRect ? scrollRect->content : GetNode();
  const Node placed = Instantiate(bar, content, "Bar");
  // A prefab without the bar element still works: its first text takes the words and its rectangle
  // gives the height.
  const auto element = placed.Get<LeagueLeaderboardBarElement>();
  if (const auto label = element ? element->text : placed.GetInChildren<Text>()) {
    label->SetText(Text::Literal(text));
  }
  return element ? element->Size() : placed.LocalRect().height;
}

void LeagueLeaderboardFiller::CenterOnSelf() {
  // While the object is hidden the request is only noted, and OnEnable carries it out.
  if (GetNode().ActiveInHierarchy()) {
    Center().Forget();
  } else {
    centerOnEnable = true;
  }
}

// Can be started before any Fill, as it waits for the rows. Position 1 is the top of the list and
// 0 the bottom; a player without a row leaves it at the top.
Task<> LeagueLeaderboardFiller::Center() {
  co_await ServiceLocator::PromiseTimer()->WaitUntil(this, [this](const auto&) { return filled; });
  if (!scrollRect) co_return;
  float position = 1;
  // The last entry goes straight to the bottom, with no need to measure, so that anything under
  // the row is in view too.
  if (selfPosition == currentLeaderboard.Count()) {
    position = 0;
  } else if (selfPosition != 0) {
    // The rows just placed are measured once laid out. The player's row goes in the middle of the
    // view, as far as the list goes: a normalized position measures the view's top over the
    // content's height less the view's.
    Layout::RebuildNow(scrollRect->GetNode());
    const float view = scrollRect->ViewBounds().height;
    const float travel = scrollRect->content.LocalRect().height - view;
    const float top = selfMiddle_ - view / 2;
    // With a content of 1000, a view of 400 and the row's middle at 700, travel is 600 and top
    // 500, so the position is about 0.17. A middle at 100 gives a top of -100, and the clamp holds
    // the list at 1. Content no taller than the view has no travel, and the test avoids dividing
    // by it.
    position = travel > 0 ? std::clamp(1 - top / travel, 0.0f, 1.0f) : 1;
  }
  scrollRect->SetVerticalNormalizedPosition(position);
}

void LeagueLeaderboardScroll::SetItem(Node row, const TreskLeagueLeaderboardEntry&) {
  // An empty cached handle is not taken as an answer, so the element is looked up again for that
  // row.
  const auto* cached = cache_.Find(row);
  if (!cached || !*cached) cache_.Set(row, row.Get<LeagueLeaderboardElement>());
}

}  // namespace tresk::competitions
