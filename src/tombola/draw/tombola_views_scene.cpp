/*
 * Builds the node trees of the tombola's four screens and one popup, and wires their widgets to
 * the components that run them. InstallDrawScreens registers one builder per panel; each builder
 * first adds a filler to the panel's root, then creates the widgets and stores handles to them in
 * the filler's fields, while clicks are bound back to the filler's methods. Little is decided
 * here: text, counts and visibility are mostly given starting values for the fillers to change.
 * The three card types are told apart by their position in two parallel arrays, and that position
 * is also what the join screen passes on a click.
 */
#include "navigation/screens.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/graphics/effects.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/particles/particle_system.h"
#include "platform/engine/scene/template.h"
#include "tombola/draw/draw_install.h"
#include "tombola/draw/tombola_skin.h"
#include "tombola/draw/tombola_views.h"
#include "ui/badge/user_info_panel.h"
#include "ui/counters/slider_value_animator.h"
#include "ui/kit/kit.h"
#include "ui/labels/size_equalizers.h"
#include "ui/screen/container_manager.h"
#include "ui/snap/snapped_scroll.h"

namespace tresk::tombola {
namespace {

// The position is the card type's number in the loops below: 0 free, 1 token, 2 paid. Play(i) and
// BuyCard(i) receive it too, so reordering the entries changes what a click asks for.
constexpr const char* kCardTypes[] = {"tombola_freeCard", "tombola_tokenCard", "tombola_paidCard"};
// Must keep the order of kCardTypes. The words complete sprite paths: i = 1 gives
// "tombola/draw/ball_token" beside the type "tombola_tokenCard". BuildBigCelebration spells the
// same three words out again, and the loops count to a literal 3, so a new kind means touching
// those as well.
constexpr const char* kKinds[] = {"free", "token", "paid"};
// Side of a number's cell on a card. Nine of them with gaps of 2 make the grid 9 * 66 + 8 * 2 =
// 610 wide, so a change here widens the whole card.
constexpr float kCell = 66;

constexpr float kPagesHeight = 400;
constexpr float kFooterDot = 22;
constexpr float kDecoration = 120;

/// The matches towards the next free card, under the pages, with the way to the tables.
void BuildFreeCardsProgress(Node parent, JoinTombolaFiller& filler) {
  const auto played = kit::Card(parent, "Played", {.gap = kit::kTight});
  filler.maxFreeCardsText = kit::Caption(played, "FreeCards");
  const auto playedBar = kit::ProgressBar(played, "Bar");
  // The bar itself stands in for the slider, but its label is a handle of its own, so the filler
  // needs both to keep the fill and the words in step.
  filler.playedMatchesSlider = playedBar;
  filler.playedLabel = playedBar.label;
  filler.freePanelButton =
      kit::SecondaryButton(played, "PlayForFreeCards",
                           {.label = "Tombola_PlayForFreeCards",
                            .small = true,
                            .onClick = {filler, &JoinTombolaFiller::PlayForFreeCards}});
}

/// A dot under the pages for each of them, gold and larger while its page is in front.
void BuildFooter(Node parent, JoinTombolaFiller& filler) {
  const auto footer = kit::Row(parent, "Footer", {.gap = kit::kTight});
  for (int i = 0; i < 3; ++i) {
    const auto dot = kit::Area(footer, "Page_" + std::to_string(i), {kFooterDot, kFooterDot});
    // This cream disc keeps its colour throughout. The gold one lies over it and only fades, so a
    // page that is not in front still has a visible dot.
    kit::Picture(dot, "Dim", "ui/shapes/circle").Fill()->color = kit::color::kCream;
    const auto lit = kit::Picture(dot, "Lit", "ui/shapes/circle").Fill();
    lit->color = kit::color::kGold;
    // The alpha clips below drive this group. It starts at 0, where the fade-in begins, so no dot
    // is lit before the animator is told which page is in front.
    lit.node.Add<CanvasGroup>(0.0F);
    // The two clips mirror each other: on, the dot grows from 1 to 1.35 while the gold fades from
    // 0 to 1, and off, both run back over the same 0.2. If one end value changes, its partner in
    // the other clip has to follow, or the dot jumps when it switches.
    auto& animator = dot.Add<Animator>(AnimatorController().Switch(
        "Visible",
        {anim::Scale(1).To(1.35F, 0.2F).Of(dot.node), anim::Alpha(0).To(1, 0.2F).Of(lit.node)},
        {anim::Scale(1.35F).To(1, 0.2F).Of(dot.node), anim::Alpha(1).To(0, 0.2F).Of(lit.node)}));
    // The id is the page's position, the same index that BuildJoinPanel uses for its card pages.
    filler.footerElements.Add({.id = i, .footerAnimator = animator});
  }
}

void BuildJoinPanel(Node panel) {
  // Comes before the widgets because their click handlers are bound to this object as they are
  // created.
  auto& filler = navigation::AddFiller<JoinTombolaFiller>(panel);
  const auto frame = kit::PanelFrame(panel, {.title = "Tombola_Title"});
  frame.screen.Add<ui::NewContainerManager>();  // above the banner
  // In the middle of a tall screen, where it would hang from the top over an empty lower half.
  const auto list = kit::ScrollList(frame, "List", {.centred = true});
  list.Grow();
  const Node column = kit::Column(list, "Column", {.padding = Insets::All(kit::kGap)}).node;
  auto& skin = panel.Add<JoinTombolaPanelSkinUIHandler>();
  // Addresses of the skin's three fields, in the order of kCardTypes, so that the page loop can
  // fill the right one by index. They point into the component on the panel and are used only
  // while this function runs.
  Node* decorations[] = {&skin.cardDecorationsFree, &skin.cardDecorationsTokens,
                         &skin.cardDecorationsPaid};

  const auto golden = kit::Card(column, "Golden");
  auto& mission = golden.Add<GoldenNumbersJoinPanelFiller>();
  kit::Heading(golden, "Title", "Tombola_GoldenTitle");
  const auto bar = kit::ProgressBar(golden, "Bar", {.hue = kit::Hue::Gold});
  mission.missionSlider = bar;
  mission.missionLabel = bar.label;
  // The button's node is kept rather than the button, which lets the filler show or hide the whole
  // of it as one area.
  mission.redeemArea = kit::Button(golden, "Redeem",
                                   {.label = "Tombola_GoldenRedeem",
                                    .icon = "chest",
                                    .hue = kit::Hue::Gold,
                                    .onClick = {filler, &JoinTombolaFiller::RedeemGolden}})
                           .node;
  filler.missionFiller = mission;

  // A page for each card type, side by side.
  const auto pages = kit::ScrollList(column, "Pages", {.horizontal = true}).Height(kPagesHeight);
  for (int i = 0; i < 3; ++i) {
    const std::string cardType = kCardTypes[i];
    const auto page = kit::Column(pages, cardType, {.padding = Insets::Symmetric(4, 0)});
    const auto box = kit::Card(page, "Box");
    box.Grow();
    auto& card = box.Add<TombolaJoinCardFiller>();
    // The same string names the page, picks the currency through GetCurrencyType and ends the
    // title's text key: for i = 2 the key is "Tombola_tombola_paidCard". Renaming a type therefore
    // needs new text keys too.
    card.cardType = cardType;
    card.cardCurrency = GetCurrencyType(cardType);
    const auto row = kit::Row(box, "Row");
    kit::Icon(row, "Icon", {.sprite = "tombola/draw/ball_" + std::string(kKinds[i]), .size = 110});
    const auto text = kit::Column(row, "Text", {.gap = kit::kTight, .align = anchor::kLeft});
    text.Grow();
    kit::Heading(text, "Title", "Tombola_" + cardType);
    card.maxPrizeText =
        kit::Caption(text, "MaxPrize", {}, {.align = kit::Align::Left, .oneLine = true});
    const auto prize = kit::Row(text, "Prize", {.gap = kit::kTight, .align = anchor::kLeft});
    // Room for a prize in up to two currencies. Both start with the coin picture, and the icon's
    // handle is stored beside the amount so that the picture can be changed to suit the currency.
    for (int c = 0; c < 2; ++c) {
      const auto amount = kit::Amount(prize, "Amount_" + std::to_string(c), "coin");
      card.currencyPanels.Add({.node = amount.node, .amount = amount, .icon = amount.icon});
    }
    const auto held = kit::Row(text, "Held", {.gap = kit::kTight, .align = anchor::kLeft});
    kit::Caption(held, "Label", "Tombola_CardsHeld");
    card.currentCards = kit::Caption(held, "Balance");
    const auto next = kit::Row(text, "Next", {.gap = kit::kTight, .align = anchor::kLeft});
    kit::Caption(next, "Label", "Tombola_NextDraw", {.oneLine = true});
    const auto countdown = kit::Countdown(next, "Countdown");
    // The component sits on the countdown's own node and is given that countdown to write to. The
    // card then refers to the component, not to the text.
    auto& timer = countdown.Add<TombolaNextMatchTimer>();
    timer.nextMatchTimer = countdown;
    card.timer = timer;
    const auto buttons = kit::Row(box, "Buttons", {.gap = kit::kGap});
    // The index is captured by value because a click comes long after the loop has ended, when a
    // reference to i would dangle. The filler is captured by reference, as it is the component
    // living on this panel.
    card.playNowButton = kit::Button(
        buttons, "Play_" + cardType,
        {.label = "Tombola_Play", .onClick = {filler, [&filler, i] { filler.Play(i); }}});
    // Token and gold cards are sold on their own page, at the price the store gives them.
    if (i > 0) {
      // The label of the button doubles as the card's priceText, so the price is written on the
      // button itself. The page with i = 0 skips this block and its priceText is not set here,
      // which code that writes prices has to allow for.
      card.priceText = kit::Button(buttons, "Buy_" + cardType,
                                   {.label = kit::Literal(""),
                                    .icon = i == 1 ? "token" : "",
                                    .hue = kit::Hue::Gold,
                                    .onClick = {filler, [&filler, i] { filler.BuyCard(i); }}})
                           .label;
    }
    // The season's ornament sits on the page's corner.
    *decorations[i] = kit::Area(box, "Decoration", {kDecoration, kDecoration})
                          .At(anchor::kTopRight, {-8, -8})
                          .node;
    // Added in loop order, so position i in cardFillers, the page i in the scroll and the footer
    // dot with id i all belong to one card type.
    filler.cardFillers.Add(card);
  }
  filler.snappedScroll = pages.Add<ui::SnappedScroll>();
  // A column lays its children out in the order they are built: these two calls put the dots right
  // under the pages and the free card progress last.
  BuildFooter(column, filler);
  BuildFreeCardsProgress(column, filler);
}

void BuildSelectQuantityPopup(Node popup) {
  auto& filler = navigation::AddFiller<TombolaSelectQuantityFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "Tombola_SelectQuantity", .closable = true});
  // The three balls are stacked on the same centre of this square, so they cover one another until
  // the filler leaves just the one of the chosen type showing.
  const auto graphics = kit::Area(card, "CardType", {120, 120});
  for (int i = 0; i < 3; ++i) {
    const auto ball =
        kit::Icon(graphics, kKinds[i],
                  {.sprite = "tombola/draw/ball_" + std::string(kKinds[i]), .size = 110})
            .At(anchor::kCenter);
    // Paired with the currency type rather than the position, so the filler can find the picture
    // from the type of card being played.
    filler.cardGraphics.Add({.cardType = GetCurrencyType(kCardTypes[i]), .graphic = ball.node});
  }
  const auto held = kit::Row(card, "Held", {.gap = kit::kTight});
  kit::Body(held, "Label", "Tombola_CardsHeld");
  filler.cardQuantityLabel = kit::Body(held, "Balance");
  const auto row = kit::Row(card, "Quantity");
  // Handles to both step buttons are kept as well as their clicks being bound, so the filler can
  // also change their state when the quantity reaches a limit.
  filler.less = kit::IconButton(
      row, "Less", {.icon = "minus", .onClick = {filler, &TombolaSelectQuantityFiller::Less}});
  filler.quantity = kit::Display(row, "Value");
  filler.more = kit::IconButton(
      row, "More", {.icon = "plus", .onClick = {filler, &TombolaSelectQuantityFiller::More}});
  filler.play = kit::Button(
      card, "Play",
      {.label = "Tombola_Play", .onClick = {filler, &TombolaSelectQuantityFiller::Play}});
}

/// The other wait: a card whose three balls bob above it.
void BuildBuddy(Node stage, WaitingTombolaFiller& filler) {
  // Same size and centre as the velvet sack in BuildWaitingPanel, so either wait can take the
  // other's place on the stage without moving the layout around it.
  const auto buddy = kit::Area(stage, "Buddy", {300, 320}).At(anchor::kCenter);
  // The card of the type in play, with a few of its numbers.
  for (int i = 0; i < 3; ++i) {
    const auto card = kit::Picture(buddy, std::string("Card_") + kKinds[i],
                                   "tombola/draw/card_" + std::string(kKinds[i]), 280)
                          .At(anchor::kCenter, {0, -30});
    const auto numbers = kit::Row(card, "Numbers", {.gap = kit::kGap}).At(anchor::kCenter);
    for (const char* number : {"7", "23", "48", "90"})
      kit::Heading(numbers, number, kit::Literal(number));
    // Goes into the same list as the ribbons that BuildWaitingPanel adds afterwards. Each currency
    // type thus has two entries, a card and a ribbon, and a search that stopped at the first match
    // would leave the ribbon unswitched.
    filler.cardGraphics.Add({.cardType = GetCurrencyType(kCardTypes[i]), .graphic = card.node});
  }
  const auto balls = kit::Row(buddy, "Balls", {.gap = kit::kGap}).At(anchor::kCenter, {0, 70});
  for (int i = 0; i < 3; ++i) {
    const auto ball = kit::Icon(
        balls, kKinds[i], {.sprite = "tombola/draw/ball_" + std::string(kKinds[i]), .size = 70});
    // The value differs for each ball, 10, 16 and 22, so that the three do not bob in unison.
    kit::Bob(ball.node, 10.0F + 6.0F * static_cast<float>(i));
  }
  filler.animations.Add({.type = WaitingTombolaFiller::AnimationType::Buddy, .root = buddy.node});
  // The velvet sack's root is left active, so that is the wait on show until the filler picks
  // another of its animations.
  buddy.node.SetActive(false);
}

void BuildWaitingPanel(Node panel) {
  auto& filler = navigation::AddFiller<WaitingTombolaFiller>(panel);
  const auto frame = kit::PanelFrame(
      panel, {.title = "Tombola_Waiting", .onBack = {filler, &WaitingTombolaFiller::Leave}});
  const auto column = kit::Column(frame, "Column", {.padding = Insets::All(kit::kGap)});
  column.Grow();
  const auto stage = kit::Area(column, "Stage", {300, 320});
  const auto sack = kit::Area(stage, "Velvet", {300, 320}).At(anchor::kCenter);
  auto& velvet = sack.Add<TombolaVelvetAnimatorController>();
  // Built before the sack's picture and so drawn behind it, which makes the ball seem to rise out
  // of the sack. Its resting place at y = 40 is also where the throw's last move ends.
  const auto ball = kit::Area(sack, "Ball", {84, 84}).At(anchor::kCenter, {0, 40});
  kit::SetSurface(ball.node, kit::Surface::Paper);  // ink on the ball, not embossed as on felt
  filler.velvetSackBall = kit::Picture(ball, "Ball", "tombola/draw/ball_free").Fill();
  filler.ballLabel = kit::Number(ball, "Number");
  // The filler and the velvet controller share one label: the controller's SetRandomBall is called
  // from the clip, while the filler keeps its own way to the same text.
  velvet.ballLabel = filler.ballLabel;
  // Keeps the ball out of sight until the first throw. The clip also ends at scale 0, so it is
  // hidden again between throws.
  ball.node.SetLocalScale(0);
  kit::Icon(sack, "Sack", {.sprite = "tombola/draw/sack", .size = 220}).At(anchor::kBottom);
  // The animator shares a node with the TombolaVelvetAnimatorController whose method the clip
  // calls. The call comes at time 0, before the ball has grown enough to be read. Scale and move
  // both take 0.35 + 0.5 + 0.25 = 1.1, so the ball is back at y = 40 just as it vanishes; change
  // the timing of one and the other must change with it.
  velvet.animator = sack.Add<Animator>(
      AnimatorController()
          .OneShot("Throw", {anim::Call(0, &TombolaVelvetAnimatorController::SetRandomBall),
                             anim::Scale(0.3F).To(1, 0.35F).Wait(0.5F).To(0, 0.25F).Of(ball.node),
                             anim::Move(Vector2{0, 20})
                                 .To(Vector2{0, 110}, 0.35F)
                                 .Wait(0.5F)
                                 .To(Vector2{0, 40}, 0.25F)
                                 .Of(ball.node)})
          .SpeedBy("SpeedMultiplier"));
  filler.velvet = velvet;
  filler.animations.Add({.type = WaitingTombolaFiller::AnimationType::Velvet, .root = sack.node});
  BuildBuddy(stage, filler);
  // One ribbon per card type, stacked at the foot of the stage. Each is recorded three ways: its
  // area by currency type for switching, its picture by position in icons, and its sprite paths by
  // type.
  for (int i = 0; i < 3; ++i) {
    const auto type = GetCurrencyType(kCardTypes[i]);
    const std::string kind = kKinds[i];
    const auto area = kit::Area(stage, kind, {300, 40}).At(anchor::kBottom);
    const auto picture = kit::Picture(area, "Ribbon", "tombola/draw/title_" + kind).Fill();
    filler.cardGraphics.Add({.cardType = type, .graphic = area.node});
    filler.icons.Add(picture);
    filler.tombolaIconSprites.Add({.cardType = type,
                                   .sprite = "tombola/draw/title_" + kind,
                                   .ball = "tombola/draw/ball_" + kind});
  }
  filler.quantityText = kit::Heading(column, "Quantity");
  kit::Body(column, "Next", "Tombola_NextDraw");
  filler.countdown = kit::Display(column, "Countdown");
  // Only the node is kept, because the sentence is fixed by its text key and there is nothing but
  // its visibility left to change.
  filler.matchAboutToStart = kit::Body(column, "AboutToStart", "Tombola_AboutToStart").node;
  kit::SecondaryButton(
      column, "Leave",
      {.label = "Tombola_Leave", .onClick = {filler, &WaitingTombolaFiller::Leave}});
  auto& skin = panel.Add<WaitingTombolaPanelSkinUIHandler>();
  // The skin handler reaches the waiting room's widgets through the filler, so it needs this link
  // besides its own particle layer.
  skin.waitingTombolaFiller = filler;
  skin.decorationsParticles = kit::Layer(frame.screen, "SeasonParticles").node;
}

// Used as a template: the game panel hands it to its filler and also instantiates the first slots
// from it. It may run many times, so all it makes hangs under the given node and is recorded in
// that node's CardFiller.
void BuildCardView(Node node) {
  kit::AsColumn(node);
  // A card is paper: its numbers are ink, not embossed as on the felt around it.
  kit::SetSurface(node, kit::Surface::Paper);
  auto& card = node.Add<CardFiller>();
  const auto box = kit::Column(node, "Card", {.gap = kit::kTight, .padding = Insets::All(18)});
  card.background = kit::Picture(box, "Background", "tombola/draw/card_free").Fill();
  const auto top = kit::Row(box, "Top");
  card.header = kit::Caption(top, "Header");
  kit::Spacer(top);
  const auto number = kit::Area(top, "Number", {84, 40});
  card.cardIdBg = kit::Picture(number, "Bg", "ui/shapes/rounded_small").Fill();
  card.cardId = kit::Caption(number, "Id");
  // 27 cells in 9 columns give the three rows of a tombola card. They are added row by row, so the
  // cell in row r and column c has the index 9 * r + c: row 1, column 3 is cell 12.
  const auto grid = kit::Grid(box, "Grid", {.cell = {kCell, kCell}, .columns = 9, .gap = 2});
  for (int i = 0; i < 27; ++i) {
    const auto area = kit::Area(grid, "Cell_" + std::to_string(i), {kCell, kCell});
    auto& cell = area.Add<TombolaBoxFiller>();
    cell.bg = kit::Picture(area, "Back", "tombola/draw/square").Fill();
    const auto value = kit::Heading(area, "Number");
    cell.value = value;
    // Outline and shadow are put on the number's own node, since they are effects of that text and
    // not of the cell's square.
    cell.outline = value.node.Add<Outline>();
    cell.shadow = value.node.Add<Shadow>();
    // The ring and the tick exist from the start but hidden, so marking a number only has to
    // reveal them.
    cell.ring = kit::Picture(area, "Blink", "ui/shapes/ring").Fill().Hidden();
    cell.mark = kit::Icon(area, "Mark", {.sprite = "check", .size = 18})
                    .At(anchor::kTopRight, {1, 1})
                    .Hidden()
                    .node;
    // The order of caselle is the order of the grid, and it is how the card gets from an index to
    // a cell.
    card.caselle.Add(cell);
  }
  // Placed over the middle of the card, outside the grid. The burst lasts 0.2 and a star lives at
  // most 0.8, so the last one is gone about 1.0 after the start.
  const Node star = kit::Area(box, "Star", {kCell, kCell}).At(anchor::kCenter).node;
  card.starEffect =
      star.Add<ParticleSystem>(ParticleSettings{.sprite = Sprite::Load("tombola/draw/star"),
                                                .duration = 0.2F,
                                                .lifetime = {0.4F, 0.8F},
                                                .size = {18, 34},
                                                .speed = {80, 220},
                                                .spin = {-180, 180},
                                                .gravity = 200});
  // An empty slot says so: a seat free for one more card at the next draw, as none joins one under
  // way.
  const auto overlay = kit::Picture(box, "Overlay", "tombola/draw/card_free").Fill();
  // Narrower than the card, so that a long line wraps inside its frame.
  const auto empty =
      kit::Column(overlay, "Empty", {.gap = kit::kTight}).At(anchor::kCenter).Width(7 * kCell);
  kit::Icon(empty, "Icon", {.sprite = "cards", .size = 90});
  kit::Caption(empty, "Label", "Tombola_EmptySlot");
  // Stretched over the whole card and built after the grid, so while it shows it covers the
  // numbers. It has to be hidden once a card takes the slot.
  card.overlay = overlay;
  // The tap is on the whole card, not on single cells, so MarkManually is not told here which
  // number was meant.
  kit::Tappable(box.node, {card, &CardFiller::MarkManually});
}

/// The balls out of the sack: each state holds the balls before it and brings its own in.
TombolaExtractionAnimatorController& BuildBalls(Node parent) {
  const auto row = kit::Row(parent, "Balls", {.gap = kit::kTight});
  auto& balls = row.Add<TombolaExtractionAnimatorController>();
  List<Node> nodes;
  for (int i = 0; i < TombolaExtractionAnimatorController::kBalls; ++i) {
    const auto ball = kit::Area(row, "Ball_" + std::to_string(i), {72, 72});
    kit::SetSurface(ball.node, kit::Surface::Paper);
    balls.palline.Add(kit::Picture(ball, "Ball", "tombola/draw/ball_free").Fill());
    balls.ballLabels.Add(kit::Number(ball, "Number"));
    // IDLE has no clip of its own, so this scale is what keeps the balls unseen before the first
    // step.
    ball.node.SetLocalScale(0);
    nodes.Add(ball.node);
  }
  // Builds the clip for the state in which the given number of balls is out; it needs at least 1,
  // as it takes nodes[shown - 1]. For 3, balls 0 and 1 are held at full size while ball 2 swells
  // to 1.15 and settles at 1. The hold of 0.35 equals 0.25 + 0.1, so all parts end together.
  const auto holding = [&](int shown) {
    Clip clip;
    // Earlier balls are held explicitly, so each state gives their size itself instead of leaning
    // on what the previous state left behind. For shown = 1 the loop adds nothing.
    for (int i = 0; i + 1 < shown; ++i) clip.Add(anim::Scale(1).Wait(0.35F).Of(nodes[i]));
    clip.Add(anim::Scale(0).To(1.15F, 0.25F).To(1, 0.1F).Of(nodes[shown - 1]));
    return clip;
  };
  // The std::move calls below only let the chained builder calls run on a named object. The loop
  // keeps adding to this same controller, which is given away for good when the Animator is
  // created.
  AnimatorController states;
  std::move(states).State("IDLE");
  for (int step = 1; step <= TombolaExtractionAnimatorController::kBalls; ++step) {
    const std::string name = "STEP_" + std::to_string(step);
    // One trigger serves the whole chain: "step" leads from IDLE to STEP_1, from STEP_1 to STEP_2
    // and so on. The last state can also be entered from itself, so further numbers replay its pop
    // instead of finding no way on.
    std::move(states)
        .State(name, holding(step))
        .On("step")
        .From(step == 1 ? "IDLE" : "STEP_" + std::to_string(step - 1));
    // The sixth ball and those after it shift the row along.
    if (step == TombolaExtractionAnimatorController::kBalls)
      std::move(states).Or().On("step").From(name);
  }
  balls.animator = row.Add<Animator>(std::move(states));
  return balls;
}

TombolaTopPlayersFiller& BuildTopPlayers(Node parent) {
  constexpr float kLine = 44;
  const auto list = kit::Glass(
      parent, "TopPlayers", {.gap = 0, .padding = Insets::Symmetric(12, 4), .align = anchor::kTop});
  // Three lines of 44 plus the padding of 4 above and below: 140. The height is fixed, so the
  // cards underneath do not shift as lines appear.
  list.Height(3 * kLine + 8);
  auto& filler = list.Add<TombolaTopPlayersFiller>();
  for (int i = 0; i < 3; ++i) {
    // The player's own line is drawn on a frame: its words keep clear of the frame's edges.
    const auto line = kit::Row(list, "Top_" + std::to_string(i),
                               {.gap = kit::kTight, .padding = Insets::Symmetric(10, 0)});
    line.Height(kLine);
    auto& top = line.Add<TombolaTopPlayer>();
    top.background = kit::Picture(line, "Me", "tombola/draw/me_free").Fill();
    auto& badge = line.Add<ui::UserInfoPanel>();
    badge.userPic = kit::Avatar(line, "Picture", 40);
    const auto name = kit::Caption(line, "Name", {}, {.align = kit::Align::Left, .oneLine = true});
    // The name takes up the spare width, which pushes the remaining count to the right edge.
    name.Grow();
    top.playerName = name;
    top.badge = badge;
    top.remainingText = kit::Caption(line, "Remaining", {}, {.oneLine = true});
    top.separator = kit::Divider(line).At(anchor::kBottom).node;
    // Lines start hidden, so with fewer than three players to list the spare ones stay out of
    // sight.
    line.node.SetActive(false);
    filler.topPlayers.Add(top);
  }
  return filler;
}

// Returns the tickler with its celebrationAnimator still unset; BuildTombolaPanel supplies that
// later. The animator starts folded, enters on "enter", changes the name on "flip" and folds away
// on "exit", coming back to the idle state between names.
CelebrationTombolaFiller& BuildTickler(Node parent) {
  const auto band = kit::Area(parent, "Celebration", {640, 64}).At(anchor::kCenter);
  auto& tickler = band.Add<CelebrationTombolaFiller>();
  const auto gradient = kit::Picture(band, "Gradient", "tombola/draw/banner_free").Fill();
  // The sweep animates the fill amount, which uncovers the picture from one side only with a
  // directional fill method such as this.
  gradient->SetFillMethod(FillMethod::LeftToRight);
  tickler.gradientCelebration = gradient;
  tickler.celebrationLabel = kit::Heading(band, "Label", {}, {.oneLine = true});
  // Flat in height but at full width, the pose from which the entering clip unfolds it.
  band.node.SetLocalScale({1, 0});
  // The clips move the label apart from the ribbon. On entering, the ribbon needs 0.4 to sweep in,
  // and the label stays clear until then. On a flip, the label is folded at 0.15, the very moment
  // SetNextUser is called, so the name changes unseen; the ribbon is whole again at 0.15 + 0.35 =
  // 0.5, when the label starts to unfold. These times depend on each other.
  const Node label = tickler.celebrationLabel->GetNode();
  // The words show only on their whole ribbon: they come in once it has swept in, and a flip
  // folds them away before the ribbon sweeps in again for the next name.
  tickler.animator = band.Add<Animator>(
      AnimatorController()
          .State("PrizeTicklerHidden")
          .State("PrizeTicklerEnter",
                 {anim::Scale(Vector2{1, 0}).To(Vector2{1, 1}, 0.25F),
                  anim::Fill(0).To(1, 0.4F).Of(gradient.node),
                  anim::Alpha(0).Wait(0.4F).To(1, 0.1F).Of(label),
                  anim::Call(0, &CelebrationTombolaFiller::SetGradientCelebrationRightDirection)})
          .On("enter")
          .Then("PrizeTicklerIdle")
          .State("PrizeTicklerIdle", {anim::Scale(Vector2{1, 1}).Wait(0.1F)})
          .State(
              "PrizeTicklerFlip",
              {anim::Scale(Vector2{1, 1}).Wait(0.65F),
               anim::Scale(Vector2{1, 1})
                   .To(Vector2{1, 0}, 0.15F)
                   .Wait(0.35F)
                   .To(Vector2{1, 1}, 0.15F)
                   .Of(label),
               anim::Fill(1).Set(0, 0.15F).To(1, 0.35F).Of(gradient.node),
               anim::Call(0.15F, &CelebrationTombolaFiller::SetNextUser),
               anim::Call(0.15F, &CelebrationTombolaFiller::SetGradientCelebrationLeftDirection)})
          .On("flip")
          .Then("PrizeTicklerIdle")
          .State("PrizeTicklerExit", {anim::Scale(Vector2{1, 1}).To(Vector2{1, 0}, 0.2F)})
          .On("exit")
          .Then("PrizeTicklerHidden"));
  return tickler;
}

/// The player's own prize, large over the hall, in the look of the card type played.
CelebrationTombolaAnimator& BuildBigCelebration(Node panel) {
  const auto layer = kit::Layer(panel, "BigCelebration");
  layer.Fill();
  auto& big = layer.Add<CelebrationTombolaAnimator>();
  const auto stage = kit::Area(layer, "Stage", {600, 160}).At(anchor::kCenter);
  for (const char* kind : {"free", "token", "paid"}) {
    const auto object = kit::Area(stage, kind, {600, 160}).At(anchor::kCenter);
    kit::Picture(object, "Banner", "tombola/draw/banner_" + std::string(kind)).Fill();
    const auto word = kit::Title(object, "Prize", {}, {.oneLine = true});
    // The name is put together to equal an entry of kCardTypes: "token" becomes
    // "tombola_tokenCard". The banner is looked up by the card type, so the two spellings must
    // agree.
    big.prizeObjects.Add({.name = "tombola_" + std::string(kind) + "Card", .tmpro = word});
  }
  stage.node.SetLocalScale(0);
  // The stage starts and ends at scale 0, so nothing has to be hidden afterwards. One showing
  // lasts 0.3 + 0.15 + 1.2 + 0.25 = 1.9.
  big.animator = layer.Add<Animator>(AnimatorController().OneShot(
      "enter",
      {anim::Scale(0).To(1.2F, 0.3F).To(1, 0.15F).Wait(1.2F).To(0, 0.25F).Of(stage.node)}));
  return big;
}

void BuildTombolaPanel(Node panel) {
  auto& filler = navigation::AddFiller<TombolaFiller>(panel);
  // The same builder makes the first slots further down, so cards the filler adds later look and
  // behave just like them.
  filler.cardTemplate = BuildCardView;
  // Back leaves the room for the join screen, as the waiting room's does: the waiting room behind
  // has counted down already.
  const auto frame =
      kit::PanelFrame(panel, {.title = "Tombola_Title", .onBack = {filler, &TombolaFiller::Leave}});
  frame.screen.Add<ui::NewContainerManager>();  // above the banner
  const auto head = kit::Card(frame, "Head", {.gap = kit::kTight});
  // The free card's title is a starting picture; the handle is kept so that it can follow the type
  // being played.
  filler.decorationTitle = kit::Picture(head, "Decoration", "tombola/draw/title_free", 360);
  auto& skin = panel.Add<TombolaPanelSkinUIHandler>();
  skin.headerContainer = kit::Area(head, "SeasonHeader", {kDecoration, kDecoration})
                             .At(anchor::kTopRight, {-8, -8})
                             .node;
  const auto numbers = kit::Row(head, "Numbers");
  filler.currentNumberLabel = kit::Display(numbers, "Current");
  filler.extractionAnimator = BuildBalls(numbers);
  const auto info = kit::Row(head, "Info");
  filler.playersNumberLabel = kit::Caption(info, "Players");
  kit::Spacer(info);
  const auto golden = kit::Row(info, "GoldenCount", {.gap = kit::kTight});
  const auto star = kit::Icon(golden, "GoldenIcon", {.sprite = "tombola/draw/star", .size = 44});
  filler.goldenNumberCounter = kit::Heading(golden, "Golden");
  // The number's pulse, 0.12 + 0.2, takes as long as the star's turn of 72 degrees in 0.32. The
  // pulse names no target and so acts on the row that holds the animator, while the turn is aimed
  // at the star alone.
  filler.goldenNumberAnimator = golden.Add<Animator>(AnimatorController().OneShot(
      "Pulse",
      {anim::Scale(1).To(1.35F, 0.12F).To(1, 0.2F), anim::Rotate(0).To(72, 0.32F).Of(star.node)}));
  const auto banner = kit::Row(head, "Banner", {.gap = kit::kTight});
  auto& prize = banner.Add<TombolaPrizeFiller>();
  prize.prizeName = kit::Heading(banner, "Prize");
  prize.prizeOutline = prize.prizeName->GetNode().Add<Outline>();
  const auto coins = kit::Amount(banner, "Coins", "coin");
  prize.coinsPanel = coins.Hidden().node;
  prize.coinsAmount = coins;
  const auto tokens = kit::Amount(banner, "Tokens", "token");
  prize.tokensPanel = tokens.node;
  prize.tokensAmount = tokens;
  // Coins were hidden above as well, so the banner begins with neither amount and the prize filler
  // reveals what the current prize pays.
  tokens.node.SetActive(false);
  filler.tombolaPrizeFiller = prize;
  // The winners' banner comes over the prize's while it names them.
  filler.celebrationTicklerFiller = BuildTickler(banner);

  const auto toggles = kit::Row(head, "Settings", {.even = true});
  auto& settings = toggles.Add<TombolaSettingsFiller>();
  settings.autoFillToggle =
      kit::Toggle(toggles, "AutoFill",
                  {.label = "Tombola_AutoFill",
                   .onChange = {settings, &TombolaSettingsFiller::OnAutoFillChanged}});
  const auto sort =
      kit::Toggle(toggles, "AutoSort",
                  {.label = "Tombola_AutoSort",
                   .onChange = {settings, &TombolaSettingsFiller::OnAutoSortChanged}});
  const auto sortBg = kit::Picture(sort, "Bg", "ui/shapes/rounded").Fill();
  // The background was added last and would be drawn over the switch and its label; as first
  // sibling it lies behind them.
  sortBg.node.SetAsFirstSibling();
  settings.toggleBg = sortBg;
  settings.autoSortToggle = sort;
  // Found by node name, which ties this line to the name kit::Toggle gives its text. If that name
  // changed, this lookup would have to change with it.
  settings.autoSortLabel = sort.node.FindDescendant("Label").Get<Text>();
  filler.settings = settings;

  filler.topPlayersFiller = BuildTopPlayers(frame);
  const auto list = kit::ScrollList(frame, "Cards", {});
  list.Grow();
  const Node column = kit::Column(list, "Column", {.gap = kit::kTight}).node;
  filler.portaitContainer = column;
  // The count comes from the filler's own default, so it must already hold its value when the
  // panel is built. Each slot goes both under the column and into cardsContainer, in the same
  // order.
  for (int i = 0; i < filler.defaultCardNumber; ++i) {
    filler.cardsContainer.Add(
        Instantiate<CardFiller>(BuildCardView, column, "CardView_" + std::to_string(i)));
  }
  // Sits on the column above all the cards rather than on each card, so that one size can serve
  // the numbers of them all.
  auto& equalizer = column.Add<ui::TextSizeEqualizer>();
  equalizer.maxSize = 34;
  // A number smaller than this is lost in a cell, and a golden one's outline covers it.
  equalizer.minSize = 24;
  filler.numberSizeEqualizer = equalizer;
  auto& music = panel.AddChild("Music").Add<TombolaMusicController>();
  // Shares the music controller's node, a child of the panel, so the sound belongs to this panel
  // and goes away with it. The clip is only assigned here; playing it is left to the controller.
  auto& source = music.GetNode().Add<AudioSource>();
  source.clip = AudioClip{"tombola/sounds/tombolaBackground"};
  music.backgroundMusic = source;
  filler.musicController = music;
  // Can only be set once celebrationTicklerFiller has been assigned above. The layer is built on
  // the panel itself, after the frame, and so lies over the whole hall.
  filler.celebrationTicklerFiller->celebrationAnimator = BuildBigCelebration(panel);
  skin.decorationsParticles = kit::Layer(frame.screen, "SeasonParticles").node;
}

// The name does three jobs: node name, prizeName for matching a result to its row, and the end of
// the text key, as "terno" gives "Tombola_Prize_terno".
TombolaEndgamePrizeFiller& BuildPrizeRow(Node parent, const char* name) {
  const auto row = kit::Row(parent, name);
  auto& prize = row.Add<TombolaEndgamePrizeFiller>();
  prize.prizeName = name;
  kit::Heading(row, "Name", "Tombola_Prize_" + std::string(name), {.align = kit::Align::Left});
  kit::Spacer(row);
  const auto won = kit::Row(row, "Won", {.gap = kit::kTight});
  // The won group and the "not won" text below are both left visible here. The filler has to show
  // one and hide the other, or the row would say both.
  prize.winned = won.node;
  const auto shared = kit::Tag(won, "Shared", {}, kit::Hue::Blue);
  prize.sharedPrizeNotification = shared.node;
  prize.sharedPrizeLabel = shared;
  for (const auto [type, icon] :
       {std::pair{data::CurrencyType::Coins, "coin"},
        std::pair{data::CurrencyType::Tokens, "token"}, std::pair{data::CurrencyType::XP, "xp"}}) {
    const auto amount = kit::Amount(won, icon, icon);
    // Each amount is stored with its currency type, so the filler can match a prize's currencies
    // to the panels without relying on their order.
    prize.currencyPanels.Add({.type = type, .node = amount.node, .amount = amount});
  }
  prize.notwinned = kit::Body(row, "NotWon", "Tombola_NotWon").node;
  return prize;
}

// Template for one cell of the recycling list on the end screen. A cell may be reused for another
// prize, so whatever one prize hides or sets has to be put right again when the next one is shown.
void BuildPrizeCell(Node node) {
  auto& cell = node.Add<TombolaEndGamePrizeScrollElement>();
  const auto card = kit::Well(node, "Cell", {.gap = 4, .padding = Insets::All(kit::kTight)});
  card.Fill();
  cell.prizeName = kit::Heading(card, "Name", {}, {.oneLine = true});
  const auto shared = kit::Tag(card, "Shared", {}, kit::Hue::Blue);
  cell.sharedLabel = shared;
  cell.sharedNotification = shared.node;
  const auto golden = kit::Amount(card, "Golden", "tombola/draw/star");
  cell.goldenContainer = golden.node;
  cell.goldenValue = golden;
  for (int i = 0; i < 2; ++i) {
    const auto amount = kit::Amount(card, "Amount_" + std::to_string(i), "coin");
    // Two places for currencies, as on the join cards; the coin is again just the first picture,
    // replaceable through the icon handle.
    cell.currencyPanels.Add({.node = amount.node, .amount = amount, .icon = amount.icon});
  }
}

void BuildEndGamePanel(Node panel) {
  auto& filler = navigation::AddFiller<TombolaEndGameFiller>(panel);
  const auto frame = kit::PanelFrame(panel, {.title = "Tombola_EndTitle", .bar = false});
  const auto column = kit::Column(frame, "Column", {.padding = Insets::All(kit::kGap)});
  column.Grow();
  kit::Ribbon(column, "Title", "Tombola_EndTitle");
  const auto prizes = kit::Card(column, "Prizes", {.gap = kit::kTight});
  // From the smallest prize to the largest: two, three, four and five numbers in a row, then the
  // full card. The rows appear in this order.
  for (const char* name : {"ambo", "terno", "quaterna", "cinquina", "tombola"})
    filler.prizeFillers.Add(BuildPrizeRow(prizes, name));

  kit::Heading(column, "WonTitle", "Tombola_WonPrizes");
  // A prize or two stand under the heading, in the middle.
  const auto list = kit::RecyclingList(column, "WonPrizes",
                                       {.horizontal = true, .gap = kit::kTight, .centred = true});
  list.Height(190);
  // This component is the list's source of data and also holds its cell template, so the filler
  // talks to it and not to the list.
  auto& scroller = list.Add<TombolaEndGamePrizesScroller>();
  scroller.scroller = list;
  scroller.cellTemplate = {
      .cellIdentifier = "Prize", .build = Template(BuildPrizeCell), .size = 220};
  // Comes after the list and the template are set on the scroller, so that the source is complete
  // when the list first turns to it.
  list->SetSource(Handle<IListSource>(scroller));
  filler.prizesScroller = scroller;
  scroller.nothingWon = kit::Body(column, "NothingWon", "Tombola_NothingWon").node;
  // Hidden at first, so the sentence does not flash up before the prizes are known.
  scroller.nothingWon.SetActive(false);

  const auto totals = kit::Row(column, "Totals", {.even = true});
  for (const auto [type, icon] :
       {std::pair{data::CurrencyType::Coins, "coin"},
        std::pair{data::CurrencyType::Tokens, "token"}, std::pair{data::CurrencyType::XP, "xp"}}) {
    const auto amount = kit::Amount(totals, icon, icon);
    filler.currencyPanels.Add({.type = type, .node = amount.node, .amount = amount});
  }
  filler.goldenGained = kit::Amount(totals, "Golden", "tombola/draw/star");
  const auto bar = kit::ProgressBar(column, "GoldenBar", {.hue = kit::Hue::Gold});
  // The gain is shown through a chain: the filler holds this component, which sets the value on
  // the SliderValueAnimator, which in turn moves the bar. All three links must be set or the bar
  // stays still.
  auto& golden = bar.Add<TombolaEndGameGoldenSliderFiller>();
  auto& animator = bar.Add<ui::SliderValueAnimator>();
  animator.slider = bar;
  golden.slider = animator;
  golden.label = bar.label;
  filler.goldenSlider = golden;
  kit::Button(column, "Redeem",
              {.label = "Tombola_Redeem", .onClick = {filler, &TombolaEndGameFiller::Redeem}});
}

}  // namespace

// Ties each panel name to its builder. Code that opens a panel uses the same name constants, and
// the builders stay private to this namespace.
void InstallDrawScreens(AppBuilder& app) {
  navigation::AddScreen(app, std::string(kJoinPanel), BuildJoinPanel,
                        {.provider = navigation::ProviderOf<TombolaJoinContextProvider>()});
  // Registered as a popup, so it opens over the screen beneath it, unlike the other four panels.
  navigation::AddPopup(app, std::string(kSelectQuantityPanel), BuildSelectQuantityPopup);
  navigation::AddScreen(app, std::string(kWaitingPanel), BuildWaitingPanel);
  navigation::AddScreen(app, std::string(kTombolaPanel), BuildTombolaPanel);
  navigation::AddScreen(app, std::string(kEndGamePanel), BuildEndGamePanel);
}

}  // namespace tresk::tombola
