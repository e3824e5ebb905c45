/*
 * Lets the player choose a rival club and starts a war match against it. Fill keeps the context,
 * draws the price and the rival rows, and settles a first choice in currentIdSelected. A tap on a
 * row raises OnElementClicked, OnElementSelected stores the new choice, and StartMatchmaking sends
 * it to the controller or opens the bomb store. The overlay must be built before Fill, which uses
 * the bomb price and the multiplier texts without testing them.
 */
#include "club_wars/medieval_war/screens/medieval_war_match_start.h"

#include "club_wars/gems/gems_screens.h"
#include "club_wars/medieval_war/medieval_war_store.h"
#include "club_wars/medieval_war/screens/medieval_war_taps.h"
#include "clubs/emblems/emblem_filler.h"
#include "clubs/screens/club_screens.h"
#include "data/currency/currency_type.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/base/format.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "platform/engine/tween/tweens.h"
#include "store/currency/currency_panel.h"
#include "ui/format/formatter.h"
#include "ui/kit/kit.h"

namespace tresk::club_wars {
namespace {

bool Boosting(const MedievalWarStatus& status) {
  return status.boostTime && status.boostTime->IsBoostTime();
}

}  // namespace

// A rival.

void MedievalWarMatchStartTeamElementFiller::Fill(const std::string& teamId,
                                                  const data::EmblemData& logo,
                                                  const std::string& name, int life,
                                                  bool isSelected) {
  currentId = teamId;
  if (emblem) emblem->Fill(Optional<data::EmblemData>(logo));
  teamName->SetText(Text::Literal(name));
  const auto config = CurrentMedievalWarConfig();
  // Without a config the castle's full life falls back to 10000, so a rival at 7500 still reads as
  // 7500 out of 10000.
  health->SetText(Format(
      Culture::Current(), Localization::TextOr("MedievalWar_MetchStart_Score", "Castello: {0}/{1}"),
      ui::CoreMotraFormatter::FormatNumber(life),
      ui::CoreMotraFormatter::FormatNumber(config ? config->gameplay_maxHp : 10000)));
  SetSelected(isSelected, false);
}

// The check mark changes at once and doubles as the selected state that OnClick reads; the size
// follows over half a second when animated.
void MedievalWarMatchStartTeamElementFiller::SetSelected(bool selected, bool animated) {
  const float scale = selected ? 1.0f : 0.9f;
  checkMark.SetActive(selected);
  if (!animated) {
    mainContent.SetLocalScale(scale);
    return;
  }
  // The earlier tween stops first, or two of them would drive the same scale after quick taps.
  if (selection_) selection_.Pause();
  selection_ = tween::Scale(mainContent, scale, 0.5f);
  if (selected) selection_.SetEase(Ease::OutBack);
  // Finished or killed, the tween leaves the row at its exact final scale, not somewhere between
  // 0.9 and 1.
  selection_.OnComplete(this, [this, scale] { mainContent.SetLocalScale(scale); });
  selection_.OnKill(this, [this, scale] { mainContent.SetLocalScale(scale); });
}

// A row with no club, or the one already chosen, raises nothing, so a repeated tap does not replay
// the animation.
void MedievalWarMatchStartTeamElementFiller::OnClick() {
  if (currentId.empty() || checkMark.ActiveSelf()) return;
  OnElementClicked.RaiseGuarded(currentId);
}

// The overlay.

void MedievalWarMatchStartOverlayFiller::OnDisable() {
  // Fill subscribes the rows again, so after a disable the taps are heard once Fill has run.
  for (const auto& element : fillers) {
    if (element) element->OnElementClicked.Unsubscribe(*this);
  }
}

// The price is worked out at each call, so StartMatchmaking tests the one that holds at the tap,
// even if the boost ended after Fill drew it. Callers make sure of the context and its status
// first.
MedievalWarTableCostConfig MedievalWarMatchStartOverlayFiller::Cost() const {
  const auto& status = *currentContext->status;
  return status.GetTableCost(Boosting(status) ? MedievalWarTableType::BOOSTTIME
                                              : MedievalWarTableType::NORMAL);
}

void MedievalWarMatchStartOverlayFiller::Fill(Ref<MedievalWarContext> context) {
  if (!context || !context->status) return;
  // Stored before the price is drawn, since Cost reads the context from this field.
  currentContext = context;
  const auto& status = *context->status;
  const bool boost = Boosting(status);
  boostContainer.SetActive(boost);
  ShowMedievalWarMatchCost(Cost(), *bombCost, tokenCost);
  if (boost) boostMultiplier->SetText(Format("x{0}", status.boostTime->boostMultiplier));
  const auto others = status.round.OtherTeams();
  const auto has = [&](const std::string& id) {
    return others.Any([&](const MedievalWarTeamData& t) { return t.clubId == id; });
  };
  // The club attacked last comes first if it is still a rival, then an earlier choice, then the
  // first rival with an id. With rivals A, B and C and a last attack on B, B is chosen, even over
  // an earlier tap on C.
  if (status.player && !status.player->lastAttackTo.empty() && has(status.player->lastAttackTo)) {
    currentIdSelected = status.player->lastAttackTo;
  } else if (currentIdSelected.empty()) {
    const auto first = others.Find([](const MedievalWarTeamData& t) { return !t.clubId.empty(); });
    if (first) currentIdSelected = first->clubId;
  }
  // Rows and rivals pair up by index: with two rivals the third row is switched off and not
  // filled.
  for (int i = 0; i < fillers.Count(); ++i) {
    const auto& element = fillers[i];
    element->GetNode().SetActive(i < others.Count());
    if (i >= others.Count()) continue;
    const auto& team = others[i];
    element->Fill(team.clubId, team.clubLogo, team.clubName, team.castleHP,
                  team.clubId == currentIdSelected);
    // Fill can run again on the same rows; without this a tap would be handled twice.
    element->OnElementClicked.Unsubscribe(*this);
    element->OnElementClicked.Subscribe(this,
                                        &MedievalWarMatchStartOverlayFiller::OnElementSelected);
  }
  const auto event = Controller().CurrentEvent;
  const bool gems = event && status.GemsUseTime().InRangeInclusive(event->ActiveWindow()) &&
                    status.GemsMineTime().InRangeInclusive(event->ActiveWindow());
  if (attackGems) {
    attackGems->GetNode().SetActive(gems);
    if (gems) attackGems->Fill(context);
  }
}

void MedievalWarMatchStartOverlayFiller::OnElementSelected(const std::string& clubId) {
  currentIdSelected = clubId;
  for (const auto& element : fillers) {
    if (element) element->SetSelected(element->currentId == clubId, true);
  }
}

void MedievalWarMatchStartOverlayFiller::StartMatchmaking() {
  if (!currentContext || !currentContext->status || currentIdSelected.empty()) return;
  // A balance equal to the cost is enough: at a cost of 3, 3 bombs start the match and 2 open the
  // store, with the choice kept.
  if (BombBalance() < Cost().warBombCost) {
    OpenFromTap(kMedievalWarStorePanel);
    return;
  }
  Controller().PlayTresk(currentIdSelected);
}

// Its looks.

void BuildMedievalWarMatchStartOverlay(Node popup) {
  auto& filler = navigation::AddFiller<MedievalWarMatchStartOverlayFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "MedievalWar_MatchStart_Title"});
  kit::Caption(card, "Choose", "MedievalWar_MatchStart_Choose");
  const auto rivals = kit::Column(card, "Rivals", {.gap = 4});
  // The order in which the rows join fillers is the order in which Fill hands out the rivals.
  for (int i = 0; i < 3; ++i) {
    const auto row = kit::ListRow(rivals, "Rival_" + std::to_string(i));
    auto& element = row.node.Add<MedievalWarMatchStartTeamElementFiller>();
    kit::Tappable(row.node, {element, &MedievalWarMatchStartTeamElementFiller::OnClick});
    element.mainContent = row.node;
    element.emblem = clubs::BuildEmblem(row, "Emblem", 56);
    const auto names = kit::Column(row, "Names", {.gap = 2});
    element.teamName = kit::Heading(names, "Name").Width(340);
    element.health = kit::Caption(names, "Health");
    kit::Spacer(row);
    element.checkMark = kit::Glyph(row, "Check", "check", {.size = 48}).node;
    filler.fillers.Add(element);
  }
  filler.attackGems = BuildMedievalWarAttackGems(card);
  const auto boost = kit::Row(card, "Boost", {.gap = kit::kTight});
  kit::Tag(boost, "HappyHour", "MedievalWar_MatchStart_Boost", kit::Hue::Gold);
  filler.boostMultiplier = kit::Heading(boost, "Multiplier");
  filler.boostContainer = boost.node;
  BuildMedievalWarMatchCost(card, filler.bombCost, filler.tokenCost);
  kit::Button(card, "Play",
              {.label = "MedievalWar_MatchStart_Play",
               .hue = kit::Hue::Red,
               .onClick = {filler, &MedievalWarMatchStartOverlayFiller::StartMatchmaking}});
}

void BuildMedievalWarMatchCost(Node parent, Handle<Text>& bombCost,
                               Handle<store::CurrencyPanel>& tokenCost) {
  const auto price = kit::Row(parent, "Price", {.gap = kit::kTight});
  kit::Caption(price, "Cost", "MedievalWar_MatchStart_Cost");
  bombCost = kit::Amount(price, "Bombs", kBombIcon);
  const auto tokens = kit::Amount(price, "Tokens", "token");
  auto& panel = tokens.node.Add<store::CurrencyPanel>();
  panel.value = tokens;
  panel.icons.Add(tokens.icon);
  tokenCost = panel;
}

// The bomb text must exist, while an empty token handle just leaves the tokens out.
void ShowMedievalWarMatchCost(const MedievalWarTableCostConfig& cost, Text& bombCost,
                              const Handle<store::CurrencyPanel>& tokenCost) {
  bombCost.SetText(Format("{0}", cost.warBombCost));
  if (tokenCost) {
    tokenCost->SetCustomValue(data::CurrencyType::Tokens,
                              Format(Culture::Current(), "{0:n0}", cost.tokenCost));
  }
}

}  // namespace tresk::club_wars
