/*
 * Fills the strip with the match's length, variants and scores, and fades some nodes while
 * balances are shown. Inject supplies the room, the game and the end screen that the other methods
 * read. OnEnable sets the captions from the match's state, Awake gathers the groups that Update
 * fades, and Start has the scores written again when the end screen shows.
 */
#include "match/table/table_ui.h"

#include <algorithm>

#include "data/currency/currency_type.h"
#include "foundation/services/service_locator.h"
#include "match/end_game/end_game_ui.h"
#include "match/match_extension.h"
#include "match/rooms/i_current_room.h"
#include "platform/base/clock.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/math/scalar.h"
#include "platform/engine/scene/container.h"
#include "platform/engine/scene/registry.h"
#include "platform/engine/services/localization.h"
#include "rules/game.h"

namespace tresk::match {
namespace {

constexpr float kFadeSeconds = 0.2f;

}  // namespace

void TableUI::Inject(Container& container) { container.Fill(room_, game_, endGame_); }

// The last hand's points count too: the strip stays in sight over the end screen.
void TableUI::Start() {
  endGame_->onEndMatchShown.Subscribe(this, [this](const rules::TreskEndGame&) {
    if (game_->MatchState->Points > 0) ShowScores();
  });
}

void TableUI::Awake() {
  fading_ = makeWayForBalances.Select(
      [](const Node& node) -> Handle<CanvasGroup> { return node.GetOrAdd<CanvasGroup>(); });
}

// A whole fade takes kFadeSeconds: a frame of 0.05 s moves the alpha by 0.05 / 0.2 = 0.25, so four
// such frames finish it. Each step starts from the present alpha, so a fade reversed midway turns
// back without a jump.
void TableUI::Update() {
  const float shown = BalancesShown() ? 0 : 1;
  const float step = Clock::DeltaTime() / kFadeSeconds;
  for (const auto& group : fading_) group->alpha = MoveTowards(group->alpha, shown, step);
}

bool TableUI::BalancesShown() {
  // Asked every frame, in no order: the registered entries as they stand, with no sorted copy.
  return std::ranges::any_of(Registry<MatchExtension>::All(), [](const MatchExtension& extension) {
    // An extension that leaves this callback empty counts as showing no balances.
    return extension.balancesShown && extension.balancesShown();
  });
}

void TableUI::OnEnable() {
  const int points = game_->MatchState->Points;
  // Zero points stands for a quick match, which has no running score to show.
  pointsContainer.SetActive(points > 0);
  if (points > 0) ShowScores();

  const rules::GameMode& mode = game_->GameState.GameMode;
  assoPigliaTutto.SetActive(mode.AceTakesAll);
  napola.SetActive(mode.Napola);
  reBello.SetActive(mode.GoldKing);
  // A match to one point has a caption of its own, in the singular.
  const char* length = points == 1 ? "MultiGamePointsFormat_Singular" : "MultiGamePointsFormat";
  matchLengthText->SetText(points > 0 ? Format(Localization::Text(length), points)
                                      : Localization::Text("QuickMatch"));
}

void TableUI::ShowScores() {
  const bool duel = game_->MatchState->numberOfPlayers == 2;
  const auto own = duel ? Localization::Text("Me") : Localization::Text("Us");
  const auto other = duel ? Localization::Text("Him") : Localization::Text("Them");
  const auto sums = game_->MatchState->TotalScoreSums();
  for (int side = 0; side < teamScores.Count(); ++side) {
    // The labels go by side, the player's first, but the sums go by team, so the room's index for
    // the side picks the team.
    const int team = rules::TeamOf(room_->GetExternalPlayerIndex(side));
    teamScores[side]->SetText(Format("{0} {1}", side == 0 ? own : other, sums.at(team)));
  }
}

}  // namespace tresk::match
