#include "competitions/leagues/league_leaderboard.h"

#include "competitions/leagues/league_elements.h"
#include "competitions/leagues/leagues_manager.h"
#include "competitions/leagues/leagues_panel_controller.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "navigation/suppliers.h"
#include "platform/base/format.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "store/currency/currency_panel.h"
#include "ui/badge/user_info_panel.h"
#include "ui/format/formatter.h"
#include "ui/kit/displays.h"

namespace tresk::competitions {
namespace {

using State = LeagueLeaderboardState;
using Bar = LeagueLeaderboardRow::BarType;

std::string Grouped(int64_t number) {
  return ui::CoreMotraFormatter::FormatNumber(number, "{0:n0}");
}

}  // namespace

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
    const bool own = !me.empty() && entry.userId == me;
    const LeagueBooster booster = own ? ownBooster : LeagueBooster::None;
    if (entry.promotionStatus < 1 && !top && promoted > 0) {
      rows.Add({.barType = Bar::Top});
      top = true;
    }
    if (entry.promotionStatus < 0 && !bottom && demoted > 0) {
      rows.Add({.barType = Bar::Bottom});
      bottom = true;
    }
    rows.Add({.entry = entry,
              .state = StateOf(entry, booster),
              .alternate = i % 2 == 0,
              .highlight = own});
    if (own && booster != LeagueBooster::None) {
      rows.Add({.barType = Bar::Booster, .booster = booster});
    }
  }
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
    const bool shown = amount.value > 0;
    if (shown) prize->SetCurrency(amount);
    (prizeArea ? prizeArea : prize->GetNode()).SetActive(shown);
  }
}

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
  leagueCrest->delta = crest.delta;
  leagueCrest->locked = crest.locked;
  const bool shown = crest.delta != 0 || crest.locked;
  leagueCrest->GetNode().SetActive(shown);
  auto& manager = Shared<LeaguesManager>();
  if (shown && !leagueCrest->useCurrentLeague && manager.HasLeagues()) {
    leagueCrest->SetLeague(
        manager.Leagues().GetByOffset(leaderboardLeague, crest.delta, false, false));
  }
}

void LeagueLeaderboardBarElement::Fill(const LeagueLeaderboardRow& row,
                                       const Optional<LeagueRoundInfo>& info) {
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
      text->SetText(
          Text::Literal(Format(Localization::TextOr("Leagues_LastLeaderboard",
                                                    "LE ULTIME {0} POSIZIONI RETROCEDONO DI LEGA"),
                               info ? info->demoted : 0)));
      break;
    case Bar::Top:
      text->SetText(Text::Literal(Format(
          Localization::TextOr("Leagues_TopLeaderboard", "LE PRIME {0} POSIZIONI AVANZANO DI LEGA"),
          info ? info->promoted : 0)));
      break;
    case Bar::None:
      break;
  }
}

// The list.

void LeagueLeaderboardScroller::Awake() {
  if (!scroller) scroller = GetNode().Get<ListView>();
  if (scroller) scroller->SetSource(this);
}

void LeagueLeaderboardScroller::OnEnable() {
  if (!followController) return;
  updates_ = Shared<LeaguesPanelController>().OnContextUpdated.Subscribe(
      this, [this](const Ref<navigation::IPanelContext>& context) { Fill(context); });
}

void LeagueLeaderboardScroller::Fill(Ref<navigation::IPanelContext> context) {
  const auto* board = dynamic_cast<const ITreskLeagueLeaderboardContext*>(context.Get());
  if (!board) return;
  roundInfo = board->GetRoundInfo();
  const auto user = data::CurrentUser();
  data = LeaderboardRows(board->GetLeaderboard(), roundInfo,
                         Shared<LeagueBoosterShortCodes>().GetUserBooster(user.Get()));
  dirty = true;
}

void LeagueLeaderboardScroller::LateUpdate() {
  if (!dirty || !scroller) return;
  dirty = false;
  scroller->ReloadData(0);
  if (centerAfterReload) CenterOnHighlighted();
}

float LeagueLeaderboardScroller::GetCellViewSize(ListView&, int dataIndex) {
  return data[dataIndex].entry ? leaderboardEntryPrefab.size : leaderboardBarPrefab.size;
}

Handle<ListCell> LeagueLeaderboardScroller::GetCellView(ListView& list, int dataIndex) {
  const auto& row = data[dataIndex];
  const auto cell = list.GetCellView(row.entry ? leaderboardEntryPrefab : leaderboardBarPrefab);
  if (const auto view = cell.As<LeagueLeaderboardElement>()) view->Fill(row, roundInfo);
  if (const auto bar = cell.As<LeagueLeaderboardBarElement>()) bar->Fill(row, roundInfo);
  return cell;
}

void LeagueLeaderboardScroller::CenterOnHighlighted() {
  if (!scroller) return;
  const int index = data.FindIndex([](const auto& row) { return row.highlight; });
  if (index < 0) return;
  scroller->JumpToDataIndex(index,
                            {.scrollerOffset = 0.5f, .cellOffset = 0.5f, .seconds = animationTime});
}

}  // namespace tresk::competitions
