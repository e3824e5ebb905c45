#include "match/end_game/end_game_scene.h"

#include "match/end_game/end_game_other_currencies.h"

#include "match/end_game/end_game_sheet.h"
#include "match/end_game/end_game_ui.h"
#include "match/scene/game_table_scene.h"
#include "platform/engine/scene/registry.h"
#include "ui/currency_gain/currency_gain.h"
#include "ui/kit/kit.h"

namespace tresk::match {
namespace {

using rules::GameMode;
using Score = const rules::TeamScore&;

struct Category {
  const char* name;
  const char* icon;
  int (*measure)(Score);
  bool GameMode::* variant = nullptr;
};

constexpr Category kCategories[] = {
    {"Cards", "cards", [](Score s) -> int { return s.Cards.Count(); }},
    {"Golds", "suit_golds", [](Score s) -> int { return s.Golds.Count(); }},
    {"GoldSeven", "gold_seven", [](Score s) -> int { return s.GoldSeven; }},
    {"Primiera", "primiera", [](Score s) { return s.PrimieraSum(); }},
    {"Treske", "sweep", [](Score s) -> int { return s.Treske.Count(); }},
    {"Napola", "coins", [](Score s) -> int { return s.Napola.Count(); }, &GameMode::Napola},
    {"GoldKing", "crown", [](Score s) -> int { return s.GoldKing; }, &GameMode::GoldKing},
};
constexpr const char* kSideNames[] = {"Ours", "Theirs"};
constexpr Vector2 kCell{116, 48};
constexpr float kSecondsBetweenRows = 0.12f;

void BuildStanding(Node parent, EndGameSheet& sheet) {
  const auto row = kit::Row(kit::Glass(parent, "Standing"), "Sides", {.gap = kit::kTight});
  const auto addSide = [&](int side) {
    const auto column = kit::Column(row, kSideNames[side], {.gap = 0}).Width(185);
    sheet.sides[side].matchScore = kit::Display(column, "MatchScore");
    sheet.sides[side].names = kit::Body(column, "Names");
  };
  addSide(0);
  sheet.target = kit::Caption(row, "Target").Width(170);
  addSide(1);
}

EndGameDetailRow::Cell BuildCell(Node row, int side) {
  const auto cell = kit::Area(row, kSideNames[side], kCell);
  const auto tick = kit::Glyph(cell, "Tick", "check", {.size = 28, .tone = kit::Tone::Good})
                        .At(side == 0 ? anchor::kLeft : anchor::kRight);
  return {kit::Number(cell, "Value"), tick.node};
}

Handle<EndGameDetailRow> BuildRow(Node parent, const Category& category, float delay) {
  const auto row = kit::Row(parent, category.name, {.gap = kit::kTight});
  auto& detail = row.Add<EndGameDetailRow>();
  detail.measure = category.measure;
  detail.variant = category.variant;
  detail.winnerColor = kit::ColorOf(kit::Tone::Good, kit::Surface::Paper);
  detail.otherColor = kit::ColorOf(kit::Tone::Muted, kit::Surface::Paper);
  detail.cells[0] = BuildCell(row, 0);
  kit::Icon(row, "Icon", {.sprite = category.icon, .size = 48});
  kit::Body(row, "Label", std::string("EndGame_") + category.name,
            {.align = kit::Align::Left, .oneLine = true})
      .Grow();
  detail.cells[1] = BuildCell(row, 1);
  kit::Appear(row, kit::Entrance::Pop, delay);
  return detail;
}

void BuildDetails(Node parent, EndGameSheet& sheet) {
  const auto card = kit::Card(parent, "Details", {.gap = 6});
  const auto nextDelay = [&] { return kSecondsBetweenRows * (sheet.rows.Count() + 2.0f); };
  for (const Category& category : kCategories)
    sheet.rows.Add(BuildRow(card, category, nextDelay()));

  kit::Divider(card);
  const auto total = kit::Row(card, "HandScore", {.gap = kit::kTight});
  const auto addPoints = [&](int side) {
    sheet.sides[side].handScore = kit::Heading(kit::Area(total, kSideNames[side], kCell), "Value");
  };
  addPoints(0);
  kit::Heading(total, "Label", "EndGame_HandPoints", {.oneLine = true}).Grow();
  addPoints(1);
  kit::Appear(total, kit::Entrance::Pop, nextDelay());
}

void BuildRewards(Node parent, EndGameUI& ui) {
  const auto row = kit::Row(parent, "Rewards", {.gap = 2 * kit::kWide}).Hidden();
  kit::Appear(row, kit::Entrance::Pop, 0.5f);
  const auto bet = kit::Amount(row, "WonCoins", "coin");
  const auto fee = kit::Amount(row, "WonTokens", "token");
  // What is won flies to the bar from where it is written.
  bet.node.Add<ui::CurrencySource>().currency = data::CurrencyType::Coins;
  fee.node.Add<ui::CurrencySource>().currency = data::CurrencyType::Tokens;
  ui.rewards = row.node;
  ui.betReward = {bet.node, bet};
  ui.feeReward = {fee.node, fee};
  ui.notRecorded = kit::Body(parent, "NotRecorded", "EndGame_NoRewards").Hidden().node;
}

void BuildChoices(Node parent, EndGameUI& ui) {
  const auto row = kit::Row(parent, "Choices").Height(108);
  ui.leaveButton =
      kit::SecondaryButton(row, "Leave",
                           {.label = "EndGame_Leave", .onClick = {ui, &EndGameUI::BackButton}})
          .Width(220)
          .node;
  constexpr float kGoOnWidth = 370;
  const auto goOn = [&](const std::string& name, void (EndGameUI::*choose)()) {
    return kit::Button(row, name, {.label = "EndGame_" + name, .onClick = {ui, choose}})
        .Width(kGoOnWidth)
        .Hidden();
  };
  const auto next = goOn("Continue", &EndGameUI::ContinueButton);
  const auto rematch = goOn("Rematch", &EndGameUI::RematchButton);
  ui.continueButton = next.node;
  ui.continueLabel = next.label;
  ui.rematchButton = rematch.node;
  ui.rematchLabel = rematch.label;
  // The wait stands where the choice that began it stood: a Leave offered beside it stays where
  // the player saw it.
  const auto wait = kit::Row(row, "Wait").Width(kGoOnWidth).Hidden();
  kit::Spinner(wait);
  ui.spinner = wait.node;
  ui.cancelRematchButton = kit::SecondaryButton(row, "CancelRematch",
                                                {.label = "EndGame_CancelRematch",
                                                 .onClick = {ui, &EndGameUI::CancelRematch}})
                               .Hidden()
                               .node;
}

}  // namespace

Handle<EndGameUI> BuildEndGame(Node node) {
  auto& ui = node.Add<EndGameUI>();
  const auto frame = kit::Overlay(node, {.closable = false, .width = 720, .keptWhole = true});
  ui.animator = frame.animator;
  // A second one: the table is too busy to read a sheet over.
  kit::Dimmer(frame.screen).node.SetAsFirstSibling();
  // The table's bar stays in sight, and in reach: its menu, its score, and the gains that fly in.
  for (const Node& child : frame.screen.Children()) {
    if (child.Name() == "Dimmer") child.SetOffsetMax({0, -kStripHeight});
  }
  // The sheet stands in the room between the bar and the banner that the table keeps clear of,
  // and shrinks where that is short of it: a long one would run under either. What the end
  // announces under the bar, as an achievement unlocked, has its own room there, over no line of
  // the sheet; as much is kept at the foot, where what comes in from the bottom (a table's
  // progress) passes under the choices, so that the sheet keeps its middle.
  const float announced = kAnnouncementHeight + kit::kTight;
  const Node room = frame.screen.Find("Room");
  room.SetOffsetMin({0, announced});
  room.SetOffsetMax({0, -(kStripHeight + announced)});

  const auto loading = kit::Column(frame, "Settling").Hidden();
  kit::Spinner(loading);
  ui.loading = loading.node;
  ui.loadingText = kit::Body(loading, "LoadingText", "EndGame_Loading");

  const auto content = kit::Column(frame, "EndGameSheet").Hidden();
  kit::Appear(content);
  content.Add<EndGameBackButton>().endGameUI = ui;
  auto& sheet = content.Add<EndGameSheet>();
  ui.content = content.node;
  ui.sheet = sheet;
  sheet.title = kit::Display(content, "Outcome");
  // The experience rises from the outcome to the bar, over nothing that is there to be read.
  sheet.title->GetNode().Add<ui::CurrencySource>().currency = data::CurrencyType::XP;
  BuildStanding(content, sheet);
  BuildDetails(content, sheet);
  BuildRewards(content, ui);
  const auto otherRow = kit::Row(content, "OtherCurrencies", {.gap = kit::kTight});
  auto& others = otherRow.Add<EndGameOtherCurrenciesFiller>();
  others.row = otherRow.node;
  others.consonants = kit::Amount(otherRow, "Consonants", "consonant");
  kit::Caption(otherRow, "ConsonantsLabel", "EndGame_Consonants", {.oneLine = true});
  otherRow.node.SetActive(false);
  ui.otherCurrencies = others;
  const Handle<EndGameUI> screen = ui;
  navigation::FillSlot<EndGameRow>(EndGameSlot::Rows, content, screen);
  BuildChoices(content, ui);
  navigation::FillSlot<EndGameRow>(EndGameSlot::Overlay, frame.screen, screen);
  return ui;
}

}  // namespace tresk::match
