/*
 * Fills the training screen from the saved rules, writes the player's changes back to them, and
 * starts the chosen match. The carousel's callbacks keep track of the choice in the middle, which
 * bounces. A Play button gets a table from GetConfig and passes it to StartJoinRoomOperation,
 * which copies the rules onto it and joins. The choice last started is kept outside the component,
 * so a screen built anew can open on it.
 */
#include "home/training/single_player_panel_filler.h"
#include "home/choose_table/table_checks.h"

#include "cloud/i_user_manager.h"
#include "data/tables/rule_settings.h"
#include "data/tables/tables_service.h"
#include "foundation/services/service_locator.h"
#include "home/training/single_player_controller.h"
#include "match/join/join_room_controller.h"
#include "navigation/navigator.h"
#include "platform/base/static.h"
#include "platform/engine/services/localization.h"

namespace tresk::home {
namespace {

using data::CurrencyType;
using data::PlayMode;
using data::TableConfig;

data::RuleSettings& Rules() { return Singleton<data::RuleSettings>(); }

/// Of two players, four and Treskone, the one last played: the screen, built anew after a match,
/// opens on it again.
const Static<int> lastPlayed;

// Names are matched exactly, and an unknown one changes nothing.
void SetVariant(const std::string& variant, bool on) {
  if (variant == "Rebello") Rules().Rebello.SetValue(on);
  if (variant == "Asso") Rules().Asso.SetValue(on);
  if (variant == "Napola") Rules().Napola.SetValue(on);
}

}  // namespace

// Needs the handles that BuildTrainingPanel sets.
void SinglePlayerPanelFiller::Fill() {
  title->SetText(Localization::Text("TrainingTitle"));
  // MatchLength holds the index of the choice, not the points: index 1 stands for 21 points in the
  // panel's list of 11 and 21.
  pointsChoice->SetValue(Rules().MatchLength);
  reBelloToggle->SetSelected(Rules().Rebello);
  assoPigliaTuttoToggle->SetSelected(Rules().Asso);
  napolaToggle->SetSelected(Rules().Napola);
  // The order must match the numbers that StartJoinRoomOperation stores in lastPlayed: 0 for two
  // players, 1 for four, 2 for Treskone.
  const List<Node> choices{twoPlayers, fourPlayers, treskone};
  if (choices.HasIndex(*lastPlayed) && choices[*lastPlayed]) {
    currentCenteredElement = snapScroll->autoCenterOnEnable = choices[*lastPlayed];
  }
  OnOrientationChanged({OrientationManager::CurrentOrientation()});
}

// Also serves Fill as the first placing of the carousel, so it can't rely on a centred element
// being set and falls back to two players.
void SinglePlayerPanelFiller::OnOrientationChanged(const OrientationChangedEventArgs&) {
  if (!currentCenteredElement) currentCenteredElement = twoPlayers;
  snapScroll->CenterOn(currentCenteredElement, true);
  // Clears every bounce before setting one, so that a choice centred earlier does not go on
  // bouncing beside the present one.
  for (const auto& animator : {twoPlayersAnimator, fourPlayersAnimator, treskoneAnimator}) {
    if (animator) animator->SetBool(kBounce, false);
  }
  if (const auto centred = currentCenteredElement.Get<ui::AnimatorProxy>()) {
    centred->SetBool(kBounce, true);
  }
}

void SinglePlayerPanelFiller::SelectGameVariant(const std::string& variant) {
  SetVariant(variant, true);
}

void SinglePlayerPanelFiller::DeSelectGameVariant(const std::string& variant) {
  SetVariant(variant, false);
}

void SinglePlayerPanelFiller::OnPointsValueChanged(int index) {
  Rules().MatchLength.SetValue(index);
}

void SinglePlayerPanelFiller::OnElementCentered(int, Node rectangle) {
  currentCenteredElement = rectangle;
  // Remembered by the scroll too, so that enabling it again centres on this choice rather than on
  // the one set when the panel was built.
  snapScroll->autoCenterOnEnable = rectangle;
  if (const auto animator = rectangle.Get<ui::AnimatorProxy>()) animator->SetBool(kBounce, true);
}

void SinglePlayerPanelFiller::OnElementUncentered(int, Node rectangle) {
  if (const auto animator = rectangle.Get<ui::AnimatorProxy>()) animator->SetBool(kBounce, false);
}

// A user with currencies gets the first training table listed for the league. Anyone else, or an
// empty list, gets a table made here, which still takes the stakes of the first listed one if
// there is one.
Ref<TableConfig> SinglePlayerPanelFiller::GetConfig(int players, bool treskone) {
  const auto me = ServiceLocator::UserManager()->CurrentUser();
  const auto listed = Services::Get<data::ITreskKorvexTablesService>()->GetFromMode(
      me->League().CurrentLeague(), PlayMode::Training, players, treskone, /*onlyVisible=*/false,
      /*sorted=*/true);
  if (me->IsCurrenciesUser && !listed.IsEmpty()) return listed[0];

  // Made from the SinglePlayer base, then relabelled Training, so the lines below override what
  // the base has set.
  const auto table = TableConfig::CreateTreskBaseConfig(PlayMode::SinglePlayer);
  table->playMode = PlayMode::Training;
  table->maxPlayers = players;
  table->id = treskone ? "TableT_S" : "TableT_2";
  table->rules.Treskone = treskone;
  // Without a listed table there are no stakes to copy, so fixed ones are set; returning here also
  // keeps listed[0] below from reading an empty list.
  if (listed.IsEmpty()) {
    table->bet = {CurrencyType::Coins, 1};
    table->fee = {CurrencyType::Tokens, 1};
    table->betWinMultiplier = 100;
    table->feeWinMultipliers = WeightedList<double>();
    return table;
  }
  table->TakeStakesOf(*listed[0]);
  return table;
}

// The guards come before the spinner is shown, so an ignored tap leaves the screen as it was.
Promise<> SinglePlayerPanelFiller::StartJoinRoomOperation(Ref<TableConfig> table) {
  // A second Start while the first table is on its way is the same wish, not a second join; and a
  // tap as the screen goes, after the back key, is the player leaving, whom no table must follow.
  if (ServiceLocator::JoinRoomController()->IsJoining()) co_return;
  const auto navigator = ServiceLocator::Navigator();
  if (navigator->IsNavigating() && navigator->NextPanel != kTrainingPanel) co_return;
  spinner.SetActive(true);
  *lastPlayed = table->maxPlayers == 2 ? 0 : table->rules.Treskone ? 2 : 1;
  // The table has its own names for two of the rules: Rebello becomes GoldKing and Asso becomes
  // AceTakesAll.
  table->rules.Napola = Rules().Napola;
  table->rules.GoldKing = Rules().Rebello;
  table->rules.AceTakesAll = Rules().Asso;
  // Takes the value of the choice, 11 or 21, where MatchLength would give its index.
  table->pointsToWin = pointsChoice->CurrentChoiceValue();

  auto args = match::JoinArgsFor(table);
  args.matchMultiplier = ChampionshipMultiplier(table->id, false);
  // Settled hands a failure back as a value instead of throwing it, so the line that hides the
  // spinner runs either way.
  const auto joined = co_await Settled(ServiceLocator::JoinRoomController()->Join(args));
  spinner.SetActive(false);
  if (!joined) TellTheTrainingStartFailed(*table, joined.Error());
}

}  // namespace tresk::home
