#include "club_wars/gems/gems_screens.h"
#include "club_wars/medieval_war/medieval_war_end.h"
#include "club_wars/medieval_war/medieval_war_ladder.h"
#include "club_wars/medieval_war/medieval_war_panel.h"
#include "events/framework/home_buttons.h"
#include "navigation/screens.h"
#include "platform/engine/controls/slider.h"
#include "ui/kit/kit.h"
#include "ui/screen/container_manager.h"

namespace tresk::club_wars {
namespace {

constexpr int kCastles = 4;

void BuildCastleRow(Node parent, int index, MedievalWarPanelFiller& filler) {
  const auto card = kit::Card(parent, "Castle_" + std::to_string(index), {.gap = kit::kTight});
  auto& row = card.node.Add<MedievalWarCastleRow>();
  const auto top = kit::Row(card, "Top", {.gap = kit::kTight});
  kit::Picture(top, "Art", "club_wars/medieval_war/castle", 96);
  const auto names = kit::Column(top, "Names", {.gap = 4});
  row.clubName = kit::Heading(names, "Club");
  row.status = kit::Caption(names, "Status");
  row.ownMark = kit::Tag(top, "Own", "MedievalWar_OwnCastle", kit::Hue::Green).node;
  row.attackButton = kit::Button(top, "Attack",
                                 {.label = "MedievalWar_Attack",
                                  .hue = kit::Hue::Red,
                                  .onClick = {row, &MedievalWarCastleRow::Attack}})
                         .node;
  row.repairButton = kit::Button(top, "Repair",
                                 {.label = "MedievalWar_Repair",
                                  .hue = kit::Hue::Gold,
                                  .onClick = {row, &MedievalWarCastleRow::Repair}})
                         .node;
  const auto bar = kit::ProgressBar(card, "Health", {.hue = kit::Hue::Green});
  row.healthBar = bar;
  row.health = bar.label;
  filler.castles.Add(row);
  card.node.SetActive(false);
}

}  // namespace

void BuildMedievalWarPanel(Node panel) {
  auto& filler = navigation::AddFiller<MedievalWarPanelFiller>(panel);
  const auto frame = kit::PanelFrame(panel, {.title = "MedievalWar_Title"});
  frame.screen.Add<ui::NewContainerManager>();  // above the banner
  const auto head = kit::Row(frame, "Head", {.gap = kit::kTight});
  filler.bombs = kit::CurrencyChip(
      head, "Bombs",
      {.icon = "\U0001F4A3", .width = 220, .onAdd = {filler, &MedievalWarPanelFiller::OpenStore}});
  kit::IconButton(
      head, "Info",
      {.icon = "info", .size = 64, .onClick = {filler, &MedievalWarPanelFiller::OpenInfo}});
  filler.subtitle = kit::Body(frame, "Subtitle");
  BuildMedievalWarGemsBox(frame);
  filler.gems = frame.node.FindDescendant("Gems").Get<MedievalWarGemsFiller>();
  const auto list = kit::ScrollList(frame, "Castles", {.gap = kit::kTight});
  for (int i = 0; i < kCastles; ++i) BuildCastleRow(list, i, filler);
  auto& prizes = frame.node.Add<MedievalWarIntermediatePrizeFiller>();
  prizes.drawer = BuildIntermediatePrizeDrawer(
      frame, {prizes, &MedievalWarIntermediatePrizeFiller::RestartPrizes});
  prizes.paidTrackButton =
      kit::SecondaryButton(
          prizes.drawer->GetNode().Find("Head"), "PaidTrack",
          {.label = "IntermediatePrizes_PaidTrack",
           .small = true,
           .onClick = {prizes, &MedievalWarIntermediatePrizeFiller::OpenPaidTrack}})
          .node;
  filler.ladder = prizes;
}

void BuildMedievalWarVisibilityPanel(Node panel) {
  auto& filler = navigation::AddFiller<MedievalWarVisibilityPanelFiller>(panel);
  const auto frame = kit::PanelFrame(panel, {.title = "MedievalWar_Title"});
  const auto card = kit::Card(frame, "Card", {.gap = kit::kTight});
  kit::Picture(card, "Art", "club_wars/medieval_war/castle", 260);
  filler.message = kit::Body(card, "Message");
  filler.eventEnd = BuildMedievalWarEventEnd(frame);
  filler.prizesButton =
      kit::SecondaryButton(frame, "Prizes",
                           {.label = "MedievalWar_Prizes_Title",
                            .onClick = navigation::Opens("MedievalWarPrizePopup")})
          .node;
}

void BuildMedievalWarHomeButton(Node node) {
  events::BuildUnifiedSpecialEventHomeButton(
      node, "club_wars/medieval_war/home_button",
      Action<>(kNoOwner, [] { Shared<MedievalWarController>().NavigateToPanel(); }));
}

}  // namespace tresk::club_wars
