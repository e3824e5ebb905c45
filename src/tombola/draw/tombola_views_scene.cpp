#include "navigation/screens.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/graphics/image.h"
#include "tombola/draw/draw_install.h"
#include "tombola/draw/tombola_views.h"
#include "ui/kit/kit.h"

namespace tresk::tombola {
namespace {

constexpr const char* kCardTypes[] = {"tombola_freeCard", "tombola_tokenCard", "tombola_paidCard"};
constexpr int kCardViews = 6;
constexpr float kCell = 66;

void BuildJoinPanel(Node panel) {
  auto& filler = navigation::AddFiller<JoinTombolaFiller>(panel);
  const auto frame = kit::PanelFrame(panel, {.title = "Tombola_Title"});
  const auto list = kit::ScrollList(frame, "List", {});
  list.Grow();
  const Node column = kit::Column(list, "Column", {.padding = Insets::All(kit::kGap)}).node;

  const auto golden = kit::Card(column, "Golden");
  kit::Heading(golden, "Title", "Tombola_GoldenTitle");
  const auto bar = kit::ProgressBar(golden, "Bar", {.hue = kit::Hue::Gold});
  filler.goldenSlider = bar;
  filler.goldenLabel = bar.label;
  filler.redeemArea = kit::Button(golden, "Redeem",
                                  {.label = "Tombola_GoldenRedeem",
                                   .icon = "chest",
                                   .hue = kit::Hue::Gold,
                                   .onClick = {filler, &JoinTombolaFiller::RedeemGolden}})
                          .node;

  const auto played = kit::Card(column, "Played");
  filler.freeCardsText = kit::Body(played, "FreeCards");
  const auto playedBar = kit::ProgressBar(played, "Bar");
  filler.playedSlider = playedBar;
  filler.playedLabel = playedBar.label;

  for (int i = 0; i < 3; ++i) {
    const std::string cardType = kCardTypes[i];
    const auto box = kit::Card(column, cardType);
    const auto row = kit::Row(box, "Row");
    kit::Icon(row, "Icon", {.sprite = "cards", .size = 110});
    const auto text = kit::Column(row, "Text", {.gap = kit::kTight, .align = anchor::kLeft});
    text.Grow();
    kit::Heading(text, "Title", "Tombola_" + cardType);
    JoinCardRow card{.cardType = cardType};
    card.maxPrize = kit::Caption(text, "MaxPrize");
    const auto held = kit::Row(text, "Held", {.gap = kit::kTight, .align = anchor::kLeft});
    kit::Caption(held, "Label", "Tombola_CardsHeld");
    card.balance = kit::Caption(held, "Balance");
    const auto buttons = kit::Column(row, "Buttons", {.gap = kit::kTight});
    card.play = kit::Button(buttons, "Play_" + cardType,
                            {.label = "Tombola_Play",
                             .small = true,
                             .onClick = {filler, [&filler, i] { filler.Play(i); }}});
    if (cardType == "tombola_tokenCard") {
      kit::Button(buttons, "Buy_" + cardType,
                  {.label = "Tombola_BuyTokenCard",
                   .icon = "token",
                   .hue = kit::Hue::Gold,
                   .small = true,
                   .onClick = {filler, &JoinTombolaFiller::BuyTokenCard}});
    }
    filler.cards.Add(card);
  }
}

void BuildSelectQuantityPopup(Node popup) {
  auto& filler = navigation::AddFiller<TombolaSelectQuantityFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "Tombola_SelectQuantity", .closable = true});
  const auto held = kit::Row(card, "Held", {.gap = kit::kTight});
  kit::Body(held, "Label", "Tombola_CardsHeld");
  filler.balance = kit::Body(held, "Balance");
  const auto row = kit::Row(card, "Quantity");
  kit::IconButton(row, "Less",
                  {.icon = "minus", .onClick = {filler, &TombolaSelectQuantityFiller::Less}});
  filler.quantity = kit::Display(row, "Value");
  kit::IconButton(row, "More",
                  {.icon = "plus", .onClick = {filler, &TombolaSelectQuantityFiller::More}});
  filler.play = kit::Button(
      card, "Play",
      {.label = "Tombola_Play", .onClick = {filler, &TombolaSelectQuantityFiller::Play}});
}

void BuildWaitingPanel(Node panel) {
  auto& filler = navigation::AddFiller<WaitingTombolaFiller>(panel);
  const auto frame = kit::PanelFrame(
      panel, {.title = "Tombola_Waiting", .onBack = {filler, &WaitingTombolaFiller::Leave}});
  const auto column = kit::Column(frame, "Column", {.padding = Insets::All(kit::kGap)});
  column.Grow();
  kit::Icon(column, "Sack", {.sprite = "cards", .size = 220});
  filler.quantityText = kit::Heading(column, "Quantity");
  kit::Body(column, "Next", "Tombola_NextDraw");
  filler.countdown = kit::Display(column, "Countdown");
  filler.matchAboutToStart = kit::Body(column, "AboutToStart", "Tombola_AboutToStart").node;
  kit::SecondaryButton(
      column, "Leave",
      {.label = "Tombola_Leave", .onClick = {filler, &WaitingTombolaFiller::Leave}});
}

void BuildCard(Node node, CardFiller& card) {
  const auto box = kit::Card(node, "Card", {.gap = kit::kTight});
  const auto top = kit::Row(box, "Top");
  card.header = kit::Caption(top, "Header");
  kit::Spacer(top);
  card.cardId = kit::Caption(top, "Id");
  const auto grid = kit::Grid(box, "Grid", {.cell = {kCell, kCell}, .columns = 9, .gap = 2});
  for (int i = 0; i < 27; ++i) {
    const auto cell = kit::Area(grid, "Cell_" + std::to_string(i), {kCell, kCell});
    auto picture = kit::Picture(cell, "Back", "ui/shapes/rounded");
    picture.Fill();
    card.cells.Add(picture);
    card.caselle.Add(kit::Heading(cell, "Number"));
    auto blink = kit::Picture(cell, "Blink", "ui/shapes/ring");
    blink.Fill().Hidden();
    blink->color = kit::color::kBlue;
    card.blinks.Add(blink);
    card.marks.Add(kit::Icon(cell, "Mark", {.sprite = "check", .size = 18})
                       .At(anchor::kTopRight, {1, 1})
                       .Hidden()
                       .node);
  }
  const auto overlay = kit::Picture(box, "Overlay", "ui/shapes/rounded");
  overlay.Fill();
  overlay->color = kit::color::kInk.WithAlpha(0.35F);
  kit::Icon(overlay, "Icon", {.sprite = "cards", .size = 90});
  card.overlay = overlay.node;
  kit::Tappable(box.node, {card, &CardFiller::MarkManually});
}

void BuildTombolaPanel(Node panel) {
  auto& filler = navigation::AddFiller<TombolaFiller>(panel);
  const auto frame = kit::PanelFrame(panel, {.title = "Tombola_Title"});
  const auto head = kit::Card(frame, "Head", {.gap = kit::kTight});
  const auto numbers = kit::Row(head, "Numbers");
  filler.currentNumber = kit::Display(numbers, "Current");
  const auto balls = kit::Row(numbers, "Balls", {.gap = kit::kTight});
  for (int i = 0; i < 5; ++i) filler.balls.Add(kit::Number(balls, "Ball_" + std::to_string(i)));
  const auto info = kit::Row(head, "Info");
  filler.playersLabel = kit::Caption(info, "Players");
  kit::Spacer(info);
  kit::Icon(info, "GoldenIcon", {.sprite = "star", .size = 40});
  filler.goldenCounter = kit::Heading(info, "Golden");
  const auto banner = kit::Row(head, "Banner", {.gap = kit::kTight});
  filler.prizeBanner = kit::Heading(banner, "Prize");
  const auto coins = kit::Amount(banner, "Coins", "coin");
  filler.prizeCoins = coins.node;
  filler.prizeCoinsAmount = coins;
  const auto tokens = kit::Amount(banner, "Tokens", "token");
  filler.prizeTokens = tokens.node;
  filler.prizeTokensAmount = tokens;
  filler.celebration = kit::Heading(head, "Celebration");
  for (int i = 0; i < 3; ++i) filler.topPlayers.Add(kit::Caption(head, "Top_" + std::to_string(i)));
  const auto toggles = kit::Row(head, "Settings", {.even = true});
  filler.autoFill = kit::Toggle(
      toggles, "AutoFill",
      {.label = "Tombola_AutoFill", .onChange = {filler, &TombolaFiller::OnAutoFillChanged}});
  filler.autoSort = kit::Toggle(
      toggles, "AutoSort",
      {.label = "Tombola_AutoSort", .onChange = {filler, &TombolaFiller::OnAutoSortChanged}});
  const auto list = kit::ScrollList(frame, "Cards", {});
  list.Grow();
  const Node column = kit::Column(list, "Column", {.gap = kit::kTight}).node;
  for (int i = 0; i < kCardViews; ++i) {
    const Node node = kit::Column(column, "CardView_" + std::to_string(i)).node;
    auto& card = node.Add<CardFiller>();
    BuildCard(node, card);
    filler.cardViews.Add(card);
  }
}

void BuildEndGamePanel(Node panel) {
  auto& filler = navigation::AddFiller<TombolaEndGameFiller>(panel);
  const auto frame = kit::PanelFrame(panel, {.title = "Tombola_EndTitle", .bar = false});
  const auto column = kit::Column(frame, "Column", {.padding = Insets::All(kit::kGap)});
  column.Grow();
  kit::Ribbon(column, "Title", "Tombola_EndTitle");
  const auto prizes = kit::Card(column, "Prizes", {.gap = kit::kTight});
  for (const char* name : {"ambo", "terno", "quaterna", "cinquina", "tombola"}) {
    const auto row = kit::Row(prizes, name);
    TombolaEndGameFiller::PrizeRow prize{.prizeName = name};
    prize.label = kit::Heading(row, "Name", {}, {.align = kit::Align::Left});
    kit::Spacer(row);
    prize.amount = kit::Body(row, "Amount", {}, {.align = kit::Align::Right});
    filler.rows.Add(prize);
  }
  const auto totals = kit::Row(column, "Totals", {.even = true});
  const auto coins = kit::Amount(totals, "Coins", "coin");
  filler.coinsTotal = coins;
  filler.coinsPanel = coins.node;
  const auto tokens = kit::Amount(totals, "Tokens", "token");
  filler.tokensTotal = tokens;
  filler.tokensPanel = tokens.node;
  filler.goldenGained = kit::Amount(totals, "Golden", "star");
  filler.goldenSlider = kit::ProgressBar(column, "GoldenBar", {.hue = kit::Hue::Gold});
  kit::Button(column, "Redeem",
              {.label = "Tombola_Redeem", .onClick = {filler, &TombolaEndGameFiller::Redeem}});
}

}  // namespace

void InstallDrawScreens(AppBuilder& app) {
  navigation::AddScreen(app, std::string(kJoinPanel), BuildJoinPanel,
                        {.provider = navigation::ProviderOf<TombolaJoinContextProvider>()});
  navigation::AddPopup(app, std::string(kSelectQuantityPanel), BuildSelectQuantityPopup);
  navigation::AddScreen(app, std::string(kWaitingPanel), BuildWaitingPanel);
  navigation::AddScreen(app, std::string(kTombolaPanel), BuildTombolaPanel);
  navigation::AddScreen(app, std::string(kEndGamePanel), BuildEndGamePanel);
}

}  // namespace tresk::tombola
