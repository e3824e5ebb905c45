/*
 * Builds the node tree of the tour's popup and hands its parts to the filler, which runs the tour
 * over them. A card holds the bomb counter, a grid of four castles, one page for each step and a
 * shared button that moves the tour on. Each page starts hidden and is registered with the filler
 * as an element that knows its step and the nodes to switch on and off.
 */
#include "club_wars/medieval_war/medieval_war_ftue.h"
#include "club_wars/medieval_war/medieval_war_store.h"
#include "club_wars/medieval_war/screens/medieval_war_castle.h"
#include "navigation/screens.h"
#include "platform/engine/layout/grid_layout_group.h"
#include "ui/kit/kit.h"

namespace tresk::club_wars {

void BuildMedievalWarFtuePopup(Node popup) {
  using enum MEDIEVALWAR_STEP;
  auto& filler = navigation::AddFiller<MedievalWarFtuePopupFiller>(popup);
  // With a castle's two lines under way the card is taller than a phone's room above the banner.
  const auto card = kit::PopupCard(
      popup,
      {.title = "MedievalWarFTUE_Title", .closable = false, .width = 712, .aboveBanner = true});
  filler.bombText = kit::CurrencyChip(card, "Bombs", {.icon = kBombIcon, .width = 200});
  // Two castles and their gap fill the card's column (712 less its padding), as on the hill.
  const auto castles =
      kit::Grid(card, "Castles", {.cell = kTourCastleCell, .columns = 2, .gap = 8});
  filler.castleGrid = castles.node.Get<GridLayoutGroup>();
  filler.ownCastle = BuildMedievalWarCastle(castles, "Own");
  // Four castles in two columns give two rows: Own and Other_0, then Other_1 and Other_2. The own
  // castle comes first because the grid is filled in the order of building.
  for (int i = 0; i < 3; ++i) {
    filler.otherCastles.Add(BuildMedievalWarCastle(castles, "Other_" + std::to_string(i)));
  }
  // Each step but NONE has its entry here. A new step needs a pair in this table, or the popup has
  // no page and no words for it.
  for (const auto& [id, text] :
       {std::pair{MEDIEVALWAR_STEP_BOMB_00, "MedievalWarFTUE_Bomb00"},
        {MEDIEVALWAR_STEP_BOMB_01, "MedievalWarFTUE_Bomb01"},
        {MEDIEVALWAR_STEP_ATTACK, "MedievalWarFTUE_Attack"},
        {MEDIEVALWAR_STEP_ATTACK_SUCCESS_00, "MedievalWarFTUE_AttackSuccess00"},
        {MEDIEVALWAR_STEP_ATTACK_SUCCESS_01, "MedievalWarFTUE_AttackSuccess01"},
        {MEDIEVALWAR_STEP_DEFENSE_00, "MedievalWarFTUE_Defense00"},
        {MEDIEVALWAR_STEP_DEFENSE_01, "MedievalWarFTUE_Defense01"},
        {MEDIEVALWAR_STEP_REPAIR_00, "MedievalWarFTUE_Repair00"},
        {MEDIEVALWAR_STEP_REPAIR_01, "MedievalWarFTUE_Repair01"},
        {MEDIEVALWAR_STEP_INTERMEDIATE_00, "MedievalWarFTUE_Intermediate00"},
        {MEDIEVALWAR_STEP_DRAGON_00, "MedievalWarFTUE_Dragon00"}}) {
    // The words keep clear of the card's edges, as the castles above them do.
    const auto page =
        kit::Column(card, std::string(EnumName(id)),
                    {.gap = kit::kTight, .padding = Insets::Symmetric(kit::kMargin, 0)});
    auto& view = page.node.Add<MedievalWarFtueElement>();
    view.stepId = id;
    view.container = page.node;
    view.toActivateOnEnter.Add(page.node);
    view.toDeactivateOnExit.Add(page.node);
    // False for MEDIEVALWAR_STEP_REPAIR_01 alone, whose page gets its own Repair button below,
    // wired to OnRepairStepButtonClick instead of OnClickStep.
    view.buttonEnabled = id != MEDIEVALWAR_STEP_REPAIR_01;
    kit::Body(page, "Text", text);
    if (id == MEDIEVALWAR_STEP_REPAIR_01) {
      kit::Button(page, "Repair",
                  {.label = "MedievalWar_Repair",
                   .hue = kit::Hue::Gold,
                   .onClick = {filler, &MedievalWarFtuePopupFiller::OnRepairStepButtonClick}});
    }
    filler.ftueElements.Add(view);
    // Hidden from the start, since the page is in its own toActivateOnEnter list and shows when
    // its step is entered.
    page.node.SetActive(false);
  }
  // The name filler is itself a reference, so the capture refers to the component and not to a
  // local that is gone by the time of a click.
  filler.ftueButton = kit::Button(card, "Next",
                                  {.label = "MedievalWarFTUE_Continue",
                                   .onClick = {filler, [&filler] { filler.OnClickStep(); }}})
                          .node;
}

}  // namespace tresk::club_wars
