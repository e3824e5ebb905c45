/*
 * Builds the food truck's screen, its popups and its home button, and wires their controls to the
 * components that act on them. BuildFoodTruckPanel makes the street a recycling list and gives it
 * prefabs whose builders produce the truck, fair and roof cells. A truck cell stores its parts in
 * FoodTruckEnhancedScrollElement and starts with its faces inactive. When the screen opens,
 * FoodTruckPanelFill hands the context to the street, and the first focus after that resumes the
 * tutorial. The popup builders connect their own fillers to navigation in the same way.
 */
#include "food_truck/food_truck_controller.h"
#include "food_truck/requests/request_views.h"
#include "food_truck/trucks/street_views.h"
#include "food_truck/trucks/truck_views.h"
#include "foundation/services/service_locator.h"
#include "ftue/hints/hint_balloon.h"
#include "ftue/locks/locked_features.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/base/delay.h"
#include "store/catalogue/price_labels.h"
#include "store/currency/currency_panel.h"
#include "store/prizes/extended_prize_filler.h"
#include "store/top_bar/top_bar.h"
#include "ui/kit/kit.h"
#include "ui/screen/container_manager.h"
#include "ui/time/timer_controller.h"

namespace tresk::food_truck {
namespace {

// Room for the recipe card with a tutorial's words of two lines, as Italian has them.
constexpr float kTruckCell = 800;
// The bunting over the cooks and the fair's sign between them.
constexpr float kFairCell = 320;
// Shared by the roof and by the list's default prefab, which use the same builder.
constexpr float kRoofCell = 150;
// The tiles are made once with the cell, so this is also the number of fillers that a card has for
// its recipe's ingredients.
constexpr int kIngredientTiles = 4;

/// A short word over a part, as the tutorial points at it.
Node TutorialBalloon(Node parent, std::string name, const char* words) {
  const auto balloon = kit::Balloon(parent, std::move(name), 420);
  kit::Body(balloon, "Words", words);
  // Starts hidden; the node is returned so that the cell can show the balloon at its tutorial
  // step.
  balloon.node.SetActive(false);
  return balloon.node;
}

// Both texts are made without words, and the cell keeps their handles to write them.
void BuildTeaser(Node face, FoodTruckEnhancedScrollElement& cell) {
  cell.truckName = kit::Heading(face, "TruckName");
  cell.truckUnlockDescription = kit::Body(face, "Description");
}

// What a truck still asks for and the countdown of its building share this one face. Apart from
// the balloon, the parts start active, and the cell holds handles to tell them apart.
void BuildUnlockCard(Node face, FoodTruckEnhancedScrollElement& cell) {
  cell.titleLockedCard = kit::Heading(face, "Title");
  // The count's large figure, with its rim, keeps clear of the words beside it.
  const auto area = kit::Row(face, "Count", {.gap = kit::kGap});
  cell.unlockArea = area.node;
  kit::Body(area, "Cook", "FoodTruck_LockedDescriptionA");
  cell.unlockCountLabel = kit::Display(area, "UnlockCount");
  cell.lockedDescriptionB = kit::Body(area, "Description");
  cell.unlockTutorialBaloon = TutorialBalloon(face, "UnlockBalloon", "FoodTruck_Tutorial_stepF");
  const auto duration = kit::Row(face, "Duration", {.gap = kit::kTight});
  kit::Glyph(duration, "Clock", "clock");
  cell.unlockDuration = kit::Body(duration, "Time");
  const auto timer = kit::Countdown(face, "BuildingTimer");
  cell.buildingTimer = timer;
  const auto buttons = kit::Row(face, "Buttons");
  // The handler is bound to the cell that holds this card, so each truck's button acts on its own
  // truck.
  const auto build =
      kit::Button(buttons, "Build",
                  {.label = "FoodTruck_Build",
                   .onClick = {cell, &FoodTruckEnhancedScrollElement::PrepareTruck}});
  cell.buildButton = build;
  // The ordinary build is priced in coins, the immediate one below in tokens. costToUnlock is a
  // list, which gets this single panel here.
  cell.costToUnlock.Add(store::AmountPanel(build.node, "Cost", "coin"));
  const auto instant =
      kit::Button(buttons, "BuildNow",
                  {.label = "FoodTruck_BuildNow",
                   .hue = kit::Hue::Gold,
                   .onClick = {cell, &FoodTruckEnhancedScrollElement::InstantBuildTruck}});
  cell.instantBuildButton = instant;
  // The price setter reaches the figure and its icon through the currency panel, so both
  // components go on the amount's node and are linked before the cell receives the setter.
  const auto price = kit::Amount(instant.node, "Price", "token");
  auto& setter = price.node.Add<store::SingleItemPriceSetter>();
  auto& panel = price.node.Add<store::CurrencyPanel>();
  panel.value = price;
  panel.icons.Add(price.icon);
  setter.currencyPanel = panel;
  cell.instantBuildCostSetter = setter;
}

void BuildReadyCard(Node face, FoodTruckEnhancedScrollElement& cell) {
  kit::Heading(face, "Ready", "FoodTruck_ReadyToOpen");
  cell.openTruckBaloon = TutorialBalloon(face, "OpenBalloon", "FoodTruck_Tutorial_stepA");
  const auto open = kit::Button(
      face, "OpenTruck",
      {.label = "FoodTruck_Open", .onClick = {cell, &FoodTruckEnhancedScrollElement::OpenTruck}});
  cell.openTruckButton = open;
  // A child of the button, so that it moves and disappears with it, set at its lower right corner.
  cell.openTruckHand = kit::Icon(open.node, "Hand", {.sprite = "👆", .size = 64})
                           .At(anchor::kBottomRight, {10, -40})
                           .node;
  cell.openTruckHand.SetActive(false);
}

// Kept as a face apart from the recipe card and the compact card, so that the dish's name and icon
// can stand above either.
void BuildRecipeHeader(Node parent, FoodTruckEnhancedScrollElement& cell) {
  const auto row = kit::Row(parent, "Recipe", {.gap = kit::kGap});
  cell.recipeIcon = kit::Icon(row, "RecipeIcon", {.sprite = "🍽", .size = 88});
  const auto text = kit::Column(row, "Text", {.gap = 4, .align = anchor::kLeft});
  // The text takes the width that the icon and the multiplier's tag leave.
  text.Grow();
  cell.recipeName = kit::Heading(text, "RecipeName");
  const auto time = kit::Row(text, "Time", {.gap = kit::kTight, .align = anchor::kLeft});
  kit::Glyph(time, "Clock", "clock");
  cell.recipeTime = kit::Caption(time, "RecipeTime");
  // A literal, since the figure is not a key to be translated. The label and its node are both
  // kept, so that the figure can change and the whole tag can be hidden.
  const auto multiplier = kit::Tag(row, "Multiplier", kit::Literal("x 2"), kit::Hue::Gold);
  cell.recipeMultiplier = multiplier;
  cell.recipeMultiplierTag = multiplier.node;
}

void BuildRecipeCard(Node face, FoodTruckEnhancedScrollElement& cell) {
  const auto tiles = kit::Row(face, "Ingredients", {.gap = kit::kGap, .even = true});
  // The fillers are added in the order of the tiles, so an index into ingredientFillers is also a
  // place in the row.
  for (int i = 0; i < kIngredientTiles; ++i) {
    const auto tile = kit::Column(tiles, "Ingredient", {.gap = 4});
    auto& filler = tile.node.Add<FoodTruckCardIngredientFiller>();
    filler.icon = kit::Icon(tile, "Icon", {.sprite = "🥫", .size = 64});
    filler.value = kit::Body(tile, "Value");
    cell.ingredientFillers.Add(filler);
  }
  const auto prizes = kit::Row(face, "Prizes", {.gap = kit::kTight});
  kit::Caption(prizes, "Label", "FoodTruck_Prizes");
  // The first of the cell's two prize fillers. BuildCompactCard adds the second, so their order in
  // the list rests on BuildTruckCell calling this builder first.
  cell.prizeFillers.Add(
      kit::Row(prizes, "List", {.gap = kit::kTight}).node.Add<store::ExtendedPrizeFiller>());
  cell.recipeBaloon = TutorialBalloon(face, "RecipeBalloon", "FoodTruck_Tutorial_stepC");
  // Inside the card's rim, as the rest of the card is.
  const auto buttons =
      kit::Row(face, "Buttons", {.gap = kit::kTight, .padding = Insets::Symmetric(kit::kGap, 0)});
  cell.changeRecipeButton =
      kit::SecondaryButton(buttons, "ChangeRecipe",
                           {.label = "FoodTruck_Change",
                            .icon = "refresh",
                            .onClick = {cell, &FoodTruckEnhancedScrollElement::ChangeRecipe}});
  const auto start = kit::Button(
      buttons, "StartRecipe",
      {.label = "FoodTruck_Cook", .onClick = {cell, &FoodTruckEnhancedScrollElement::StartRecipe}});
  kit::WaitsOn(start);
  cell.startRecipeButton = start;
  // Change, Cook and Market are kept in the cell, so that it can show or hide them as the recipe
  // requires; the Play button after them is not kept.
  cell.openMarketButton =
      kit::Button(buttons, "OpenMarket",
                  {.label = "FoodTruck_Market",
                   .hue = kit::Hue::Gold,
                   .onClick = {cell, &FoodTruckEnhancedScrollElement::OpenMarket}});
  kit::SecondaryButton(
      buttons, "PlayTresk",
      {.label = "FoodTruck_Play", .onClick = {cell, &FoodTruckEnhancedScrollElement::PlayTresk}});
}

// Serves both the compact card and the speed-up popup. The click captures the filler by reference,
// so the filler must be a component that lives as long as the button, never a local value.
void BuildSpeedUpButton(Node parent, std::string name, FoodTruckFulfillButtonFiller& filler,
                        bool isPopup) {
  const auto button =
      kit::Button(parent, std::move(name),
                  {.label = "FoodTruck_SpeedUp",
                   .hue = kit::Hue::Gold,
                   .onClick = {filler, [&filler, isPopup] { filler.SpeedUpRecipe(isPopup); }}});
  filler.button = button;
  // The same flag goes into the filler and into the click's argument, and the two must agree.
  filler.inPopup = isPopup;
  // The button carries two contents, the video mark and the token price. The filler holds the
  // container of each, so that it can show the one that applies.
  filler.videoModeContainer = kit::Icon(button.node, "Video", {.sprite = "🎬", .size = 40}).node;
  const auto price = store::AmountPanel(button.node, "Price", "token");
  filler.currencyPanel = price;
  filler.currencyModeContainer = price->GetNode();
}

// The countdown with its speed-up and the button that serves the finished dish share this face, as
// do the balloons for those two tutorial steps. Only the balloons start hidden.
void BuildCompactCard(Node face, FoodTruckEnhancedScrollElement& cell) {
  cell.compactCardTitle = kit::Heading(face, "CompactTitle");
  const auto timer = kit::Countdown(face, "Timer");
  cell.compactCardTimerContainer = timer.node;
  cell.compactCardTimerController = timer;
  cell.timerBaloon = TutorialBalloon(face, "TimerBalloon", "FoodTruck_Tutorial_stepD");
  cell.redeemBaloon = TutorialBalloon(face, "RedeemBalloon", "FoodTruck_Tutorial_stepE");
  const auto prizes = kit::Row(face, "CompactPrizes", {.gap = kit::kTight});
  cell.compactCardPrizeContainer = prizes.node;
  // The second entry of prizeFillers, after the recipe card's, so both faces can show the recipe's
  // prizes.
  cell.prizeFillers.Add(prizes.node.Add<store::ExtendedPrizeFiller>());
  // On the face rather than on the button, so that hiding the button leaves the filler's own node
  // active.
  auto& speedUp = face.Add<FoodTruckFulfillButtonFiller>();
  BuildSpeedUpButton(face, "SpeedUp", speedUp, false);
  cell.compactCardSpeedUpButtonFiller = speedUp;
  // Read after BuildSpeedUpButton, which sets it; taken any earlier, the handle would be empty.
  cell.compactCardSpeedUpButton = speedUp.button;
  const auto redeem =
      kit::Button(face, "RedeemRecipe",
                  {.label = "FoodTruck_Serve",
                   .icon = "chest",
                   .onClick = {cell, &FoodTruckEnhancedScrollElement::RedeemRecipe}});
  kit::WaitsOn(redeem);
  cell.compactCardRedeemButton = redeem;
}

/// One truck: its stall above the card of its state.
void BuildTruckCell(Node node, std::string truckIcon) {
  // Added first, because the builders below take the cell by reference, store their parts in it
  // and bind their buttons to it.
  auto& cell = node.Add<FoodTruckEnhancedScrollElement>();
  // The card as wide as the street allows, for the room of its buttons.
  const auto column = kit::AsColumn(
      node, {.gap = kit::kTight, .padding = Insets::Symmetric(kit::kGap, kit::kTight)});
  const auto stall = kit::Row(column, "Stall", {.gap = kit::kGap});
  const auto truck = kit::Icon(stall, "Truck", {.sprite = truckIcon, .size = 120});
  auto& animator = stall.node.Add<FoodTruckAnimationController>();
  animator.truck = truck.node;
  cell.foodTruckAnimator = animator;
  cell.stallName = kit::Title(stall, "StallName");
  const auto card = kit::Card(column, "Card", {.gap = kit::kTight});
  // Makes one column in the shared card, inactive from the start, so that a new cell shows no
  // state before it is given one.
  const auto face = [&](const char* name) {
    const auto box = kit::Column(card, name, {.gap = kit::kTight});
    box.node.SetActive(false);
    return box.node;
  };
  // The faces lie down the card in the order they are made, so the recipe header stands above the
  // recipe card and the compact card. Moving the last two would also swap the entries of
  // prizeFillers.
  cell.teaserFace = face("Teaser");
  BuildTeaser(cell.teaserFace, cell);
  cell.unlockFace = face("Unlock");
  BuildUnlockCard(cell.unlockFace, cell);
  cell.readyFace = face("ReadyToOpen");
  BuildReadyCard(cell.readyFace, cell);
  cell.recipeHeader = face("RecipeHeader");
  BuildRecipeHeader(cell.recipeHeader, cell);
  cell.recipeFace = face("RecipeCard");
  BuildRecipeCard(cell.recipeFace, cell);
  cell.compactFace = face("CompactCard");
  BuildCompactCard(cell.compactFace, cell);
}

void BuildRoofCell(Node node) {
  // The list needs a cell component even here, where the node holds nothing but decoration and has
  // no data to fill.
  node.Add<ListCell>();
  const auto row = kit::AsRow(node, {.gap = kit::kWide});
  for (const char* sprite : {"🎈", "🌤", "🎈"})
    kit::Icon(row, "Sky", {.sprite = sprite, .size = 72});
}

/// Hands the context to the street, and resumes the tutorial once it is drawn.
struct FoodTruckPanelFill : Component {
  Handle<FoodTruckEnhancedScroll> street;
  void Fill(Ref<FoodTruckContext> context) {
    // Returning here leaves filled_ false, so a focus without a drawn street does not resume the
    // tutorial.
    if (!street || !context) return;
    street->Fill(context);
    filled_ = true;
    // The tutorial's welcome is made ready while the street comes in, so that it comes in the
    // frame that the street stands in.
    if (street->WillWelcome()) {
      // The load is started and left to run, so Fill does not wait for it. If the popup has no
      // descriptor, the preloading is simply left out.
      const auto navigator = ServiceLocator::Navigator();
      if (const auto welcome = navigator->GetPanelDescriptor(kFoodTruckTutorialPopup))
        navigator->LoadScene(welcome->Scene).Forget();
    }
  }
  /// The tutorial goes on from the screen's focus, once it has come in.
  void OnFocus(bool entering) {
    // The exchange uses the flag up, so one fill resumes the tutorial once, and a focus that
    // returns after a popup does not start it again. Testing entering first keeps a loss of focus
    // from using the flag.
    if (entering && std::exchange(filled_, false)) Resume().Forget();
  }
  /// Once the tutorial's truck has its cell, which the list makes a frame after it is filled.
  Promise<> Resume() {
    const auto config = FoodTruckGenericConfig::Current();
    const std::string truck = config ? config->tutorial.truck : std::string();
    // Waits for at most 90 frames, about a second and a half at 60 frames a second, then goes on
    // even without the cell, so that a truck absent from the list cannot hold the tutorial up for
    // good.
    for (int frame = 0; frame < 90 && street && !street->CellOf(truck); ++frame)
      co_await DelayFrames(1);
    // The loop ends when the cell is there, when the frames run out or when the street is gone;
    // only the last rules out the calls below.
    if (!street) co_return;
    street->JumpToLastTruckWithRecipeToDo();
    street->OnFocusScroll(true);
  }

 private:
  bool filled_ = false;
};

}  // namespace

void BuildFoodTruckPanel(Node panel) {
  auto& fill = navigation::AddFiller<FoodTruckPanelFill>(panel);
  const auto frame = kit::PanelFrame(panel, {.title = "FoodTruck_Title"});
  frame.screen.Add<ui::NewContainerManager>();  // the street's end, the fair, above the banner
  // The balances come in there while a served dish's prize flies.
  kit::Space(frame.bar, store::kBalancesWidth);
  const auto tools =
      kit::Row(frame, "Tools", {.padding = Insets::Symmetric(kit::kGap, kit::kTight)});
  kit::SecondaryButton(tools, "Storage",
                       {.label = "FoodTruck_Storage",
                        .icon = "📦",
                        .small = true,
                        .onClick = navigation::Opens("FoodStoragePanel")});
  // Opens the market by its panel's name, whereas the Market button on a truck's card goes through
  // that cell's OpenMarket.
  kit::SecondaryButton(tools, "Market",
                       {.label = "FoodTruck_Market",
                        .icon = "🧺",
                        .small = true,
                        .onClick = navigation::Opens("FoodMarketPanel")});
  BuildRequestButton(tools);
  const auto area = kit::Column(frame, "Landscape").Grow();
  // Built first, so that it lies behind the street.
  const auto back = kit::Layer(area, "Parallax").Fill();
  // Without gaps the cells' heights simply add up, so a truck of 800 over the fair of 320 takes
  // the 1120 that the fit below is given. At the fit's smallest scale of 0.6 the pair still stands
  // whole in a room 672 high.
  const auto list = kit::RecyclingList(area, "Street", {.gap = 0}).Fill();
  // A truck over the fair stands whole on every screen, and the landscape behind them keeps to
  // them.
  for (const Node& shrunk : {list.node, back.node})
    shrunk.Add<FoodTruckStreetFit>().needed = kTruckCell + kFairCell;
  BuildParallaxBackground(back, list);
  auto& street = list.node.Add<FoodTruckEnhancedScroll>();
  street.scroller = list;
  street.tutorialController = FoodTruckTutorial();
  // The default and the roof look alike but have identifiers of their own, so the street can tell
  // them apart.
  street.defaultPrefab = {.cellIdentifier = "Empty", .build = BuildRoofCell, .size = kRoofCell};
  street.fairPrefab = {.cellIdentifier = "Fair", .build = BuildFairCell, .size = kFairCell};
  street.roofPrefab = {.cellIdentifier = "Roof", .build = BuildRoofCell, .size = kRoofCell};
  // A truck's icon is set when its cell is built, so each kind has its own identifier and builder;
  // a cell shared between kinds would keep the icon it was built with.
  const struct {
    const char* identifier;
    const char* truck;
  } trucks[] = {{"pizzeria", "🍕"},
                {"gelateria", "🍨"},
                {"pasticceria", "🧁"},
                {"friggitoria", "🍟"},
                {"", "🚚"}};
  for (const auto& truck : trucks) {
    // The builder owns a copy of the icon, since the list can call it after this function has
    // returned and the table is gone.
    street.truckPrefabs.Add(
        {.cellIdentifier = truck.identifier,
         .build = [icon = std::string(truck.truck)](Node node) { BuildTruckCell(node, icon); },
         .size = kTruckCell});
  }
  // Set once the prefabs are in place: FoodTruckPanelFill ignores a context that arrives while it
  // has no street.
  fill.street = street;
}

void BuildChangeRecipePopup(Node popup) {
  auto& filler = navigation::AddFiller<FoodTruckChangeRecipePopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "FoodTruck_ChangeRecipeTitle"});
  kit::Icon(card, "Icon", {.sprite = "🔄", .size = 120});
  kit::Body(card, "Message", "FoodTruck_ChangeRecipeMessage");
  // This button and the one for tokens run the same ChangeRecipe. The filler receives each as a
  // named entry, and only the currency entry has a price panel.
  const auto video =
      kit::Button(card, "Video",
                  {.label = "FoodTruck_ChangeByVideo",
                   .icon = "🎬",
                   .onClick = {filler, &FoodTruckChangeRecipePopupFiller::ChangeRecipe}});
  filler.buttons.Add({.name = "Video", .button = video});
  const auto currency =
      kit::Button(card, "Currency",
                  {.label = "FoodTruck_ChangeByTokens",
                   .hue = kit::Hue::Gold,
                   .onClick = {filler, &FoodTruckChangeRecipePopupFiller::ChangeRecipe}});
  filler.buttons.Add({.name = "Currency",
                      .button = currency,
                      .currencyPanel = store::AmountPanel(currency.node, "Price", "token")});
}

void BuildSpeedUpPanel(Node popup) {
  const auto card = kit::PopupCard(popup, {.title = "FoodTruck_SpeedUpTitle"});
  kit::Icon(card, "Icon", {.sprite = "⏱", .size = 120});
  kit::Body(card, "Message", "FoodTruck_SpeedUpMessage");
  auto& filler = card.node.Add<FoodTruckFulfillButtonFiller>();
  // The filler sits on the card, below the popup's root, so it has to be connected to the popup
  // explicitly.
  navigation::ConnectFiller(popup, filler);
  // The flag marks the filler as the popup's; the compact card passes false for the same button.
  BuildSpeedUpButton(card, "SpeedUp", filler, true);
}

void BuildFoodTruckTutorialPopup(Node popup) {
  const auto card = kit::PopupCard(popup, {.title = "FoodTruck_TutorialTitle"});
  auto& filler = card.node.Add<FoodTruckTutorialFiller>();
  navigation::ConnectFiller(popup, filler);
  // The first truck's first recipe.
  filler.ingredientsToShow = {"flour", "tomato", "mozzarella"};
  filler.recipeToShow = "margherita";
  kit::Body(card, "Message", "FoodTruck_Tutorial_Intro");
  const auto row = kit::Row(card, "Recipe", {.gap = kit::kTight});
  // Counts the names set above, so they must be assigned before this loop. Three ingredients give
  // three icons with two plus signs between them, followed by the equals sign and the dish.
  for (int i = 0; i < filler.ingredientsToShow.Count(); ++i) {
    if (i > 0) kit::Title(row, "Plus", kit::Literal("+"));
    // Made without a sprite: the icons follow the order of ingredientsToShow, which lets the
    // filler match them by index.
    filler.stepOneIcons.Add(kit::Icon(row, "Ingredient", {.size = 84}));
  }
  kit::Title(row, "Makes", kit::Literal("="));
  filler.recipeIcon = kit::Icon(row, "Dish", {.size = 110});
  kit::Button(card, "Go", {.label = "FoodTruck_Tutorial_Next", .onClick = navigation::GoesBack()});
}

void BuildFoodTruckHomeButton(Node place) {
  const auto area = kit::Area(place, "FoodTruckButton", {104, 104});
  // The lock stands between the button and the panel: the button's click goes to the lock, and the
  // panel opens from the lock's onClickUnlocked.
  auto& lock = area.node.Add<ftue::LockedFeatureAnimatorBased>();
  lock.feature = "foodTruck";
  lock.featureNameKey = "FoodTruck_Title";
  lock.featureUnlockFormat = "Ftue_LockedAtLevel";
  // No owner is needed, since the handler captures nothing that could be destroyed before it.
  lock.onClickUnlocked.Subscribe(kNoOwner, [] { navigation::Opens(kFoodTruckPanel)(); });
  const auto button =
      kit::IconButton(area, "Button",
                      {.icon = "🍕",
                       .hue = kit::Hue::Gold,
                       .size = 104,
                       .onClick = {lock, &ftue::LockedFeatureAnimatorBased::OnClick}});
  // The buttons of its column lie just above and below it, so it stands at its left, where Play
  // and the club's button lie, whose places change with the screen: it leaves their names clear.
  auto& hint = ftue::AddHintBalloon(
      button.node, ftue::HintBalloonManager::Type::None, "FoodTruck_HintBalloon_RecipesToDo",
      kFoodTruckHintType,
      {.left = true, .lift = 16, .width = 440, .clearOf = {"Play", "TeamButton"}});
  auto& filler = hint.balloon.Add<FoodTruckHintBalloonFiller>();
  // Found by name, so renaming the balloon's text node would leave the filler without its text.
  filler.balloonText = hint.balloon.FindDescendant("Text").Get<Text>();
  auto& home = area.node.Add<FoodTruckHomeButton>();
  home.readyMark = kit::Badge(area, "Ready", kit::Literal("!")).node;
  home.timerIcon = kit::Glyph(area, "Timer", "clock", {.size = 40}).At(anchor::kBottomLeft).node;
  // Only the icon within the button pulses, so the badge, the timer and the lock's marks stay
  // still.
  home.anim = kit::Pulse(button.icon->GetNode(), home.animatorParmenter);
  // Made last in the area, so that the lock's marks are drawn over the button, the badge and the
  // timer. The lock component added at the top receives its text, balloon and animator only now.
  const auto marks = kit::LockedButton(area);
  lock.featureNameText = marks.balloon.message;
  lock.balloon = marks.balloon.fade;
  lock.animator = marks.animator;
}

}  // namespace tresk::food_truck
