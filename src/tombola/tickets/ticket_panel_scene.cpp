#include <tuple>

#include "ftue/authorities/enablers.h"
#include "ftue/steps/ftue_controller.h"
#include "navigation/screens.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/graphics/image.h"
#include "store/top_bar/top_bar.h"
#include "tombola/tickets/ticket_letters.h"
#include "tombola/tickets/ticket_panel.h"
#include "tombola/tickets/ticket_prizes.h"
#include "tombola/tickets/ticket_wiring.h"
#include "tombola/tickets/tickets_install.h"
#include "ui/kit/kit.h"

namespace tresk::tombola {
namespace {

constexpr float kLetterSize = 84;

/// A row of a word's letters, each a gold disc that pops out when collected, over a place that
/// stays dim until then.
void BuildLetters(Node parent, TicketLetterContainerFiller& row,
                  const List<std::string>& shortCodes) {
  const auto letters = kit::Row(parent, "Letters", {.gap = kit::kTight});
  for (const auto& code : shortCodes) {
    const auto place = kit::Area(letters, "Letter_" + code, {kLetterSize, kLetterSize});
    auto& slot =
        kit::Icon(place, "Place", {.sprite = "tombola/tickets/letter", .size = kLetterSize})
            .Fill()
            .Add<CanvasGroup>(0.25F);
    (void)slot;
    const Node shown = kit::Layer(place, "Shown");
    kit::Icon(shown, "Disc", {.sprite = "tombola/tickets/letter", .size = kLetterSize}).Fill();
    kit::Display(shown, "Char", kit::Literal(LetterOf(code))).Fill();
    auto& filler = place.node.Add<TicketLetterFiller>();
    filler.letterShortCode = code;
    filler.letterObject = shown;
    filler.letterCanvas = shown.Add<CanvasGroup>();
    shown.SetActive(false);
    const Node copy = kit::Layer(place, "Copy");
    kit::Icon(copy, "Disc", {.sprite = "tombola/tickets/letter", .size = kLetterSize}).Fill();
    kit::Display(copy, "Char", kit::Literal(LetterOf(code))).Fill();
    filler.overLetter = copy;
    filler.overLetterCanvas = copy.Add<CanvasGroup>(0.0F);
    copy.SetActive(false);
    const auto rays = kit::Icon(place, "Rays", {.sprite = "star", .size = kLetterSize * 1.5F});
    filler.raysTransform = rays.node;
    rays.node.SetActive(false);
    row.freeLetters.Add(filler);
  }
}

struct KindPage {
  Handle<TicketLetterContainerFiller> letters;
  TicketMaxPrizeElement coins, tokens, ingredients, booster;
};

/// The largest prizes of the player's league, and the word to collect.
KindPage BuildPrizesAndWord(Node page, const std::string& type, const List<std::string>& word) {
  KindPage built;
  const auto lettersCard = kit::Card(page, "Word");
  kit::Heading(lettersCard, "Title", "Tickets_" + type + "_Word");
  auto& row = lettersCard.node.Add<TicketLetterContainerFiller>();
  BuildLetters(lettersCard, row, word);
  row.ticketType = type;
  row.redeemButton = kit::Button(lettersCard, "OpenChest_" + type,
                                 {.label = "Tickets_OpenChest",
                                  .icon = "chest",
                                  .hue = kit::Hue::Gold,
                                  .onClick = {row, &TicketLetterContainerFiller::RedeemChest}})
                         .node;
  row.redeemButton.SetActive(false);
  built.letters = row;

  const auto prizes = kit::Card(page, "MaxPrizes");
  kit::Heading(prizes, "Title", "Tickets_MaxPrizes");
  const auto tiles = kit::Row(prizes, "Tiles", {.even = true});
  const auto tile = [&](std::string name, std::string icon) {
    const auto piece =
        kit::PrizeTile(tiles, std::move(name), {.icon = std::move(icon), .size = 120});
    return TicketMaxPrizeElement{.label = piece, .container = piece.node};
  };
  built.coins = tile("MaxCoins", "coins");
  built.tokens = tile("MaxTokens", "tokens");
  built.ingredients = tile("MaxIngredients", "🍅");
  built.booster = tile("MaxBooster", "clock");
  built.ingredients.container.SetActive(false);
  built.booster.container.SetActive(false);
  return built;
}

/// The tutorial's second step, over the free ticket's scratch button: a balloon that points at it
/// from the player's first ticket until one has been scratched.
void BuildSecondStep(Node held, TicketPanelV2Filler& filler) {
  const auto balloon = kit::Balloon(held, "SecondStep", 520);
  const auto line = kit::Row(balloon, "Line", {.gap = kit::kGap});
  const auto ticket =
      kit::Icon(line, "Ticket", {.sprite = "tombola/tickets/ticket_game", .size = 72});
  filler.notificationCounterFTUE = kit::Badge(ticket.node, "Count");
  kit::Body(line, "Text", "Tickets_SecondStep", {.align = kit::Align::Left}).Grow();
  auto& step = held.Add<ftue::FTUE_SingleStep_EnablerWithCondition>();
  step.ftueStepId = ftue::FTUEController::TicketFtue01;
  step.prevFtueStepId = ftue::FTUEController::TicketFtue00;
  step.waitForInitialFtueCompleted = true;
  // The scratch itself saves the step, once its prizes are paid.
  step.saveStepOnClose = false;
  step.condition = MakeRef<TicketSecondStepCondition>();
  step.animator = held.Add<Animator>(
      AnimatorController()
          .State("Hidden", {anim::Active(false).Of(balloon.node)})
          .State("Shown", {anim::Active(true).Of(balloon.node),
                           anim::Scale(0).To(1.05F, 0.25F).To(1, 0.1F).Of(balloon.node)})
          .On("show")
          .From("Hidden")
          .State("Gone", {anim::Active(false).Of(balloon.node)})
          .On("hide"));
  balloon.node.SetActive(false);
  filler.secondStepReference = step;
}

/// The tickets held of a kind, and the button that scratches the next one.
Node BuildHeld(Node page, const std::string& type, Handle<Text>& counter, Node& none, Node& scratch,
               TicketPanelV2Filler& filler) {
  const auto held = kit::Card(page, "Held");
  const auto row = kit::Row(held, "Row");
  const auto icon =
      kit::Icon(row, "Ticket", {.sprite = "tombola/tickets/ticket_" + type, .size = 120});
  const auto text = kit::Column(row, "Text", {.gap = kit::kTight, .align = anchor::kLeft});
  text.Grow();
  kit::Heading(text, "Title", "Tickets_" + type + "_Title", {.align = kit::Align::Left});
  none = kit::Caption(text, "None", "Tickets_" + type + "_None", {.align = kit::Align::Left}).node;
  if (type == kGameTicket) BuildSecondStep(held, filler);
  const auto button =
      kit::Button(held, "Scratch_" + type,
                  {.label = "Tickets_Scratch",
                   .onClick = {filler, [&filler, type] { filler.OpenTicketPopup(type); }}});
  scratch = button.node;
  counter = kit::Badge(button.node, "Count");
  return icon.node;
}

void BuildOverlay(Node screen, TicketPanelV2Filler& panel, Node target) {
  const Node overlay = kit::Layer(screen, "TicketOverlay");
  auto& filler = overlay.Add<TicketOverlayFiller>();
  const Node shade = kit::Layer(overlay, "Shade");
  shade.Add<Image>(kit::color::kDeepDim);
  filler.background = shade.Add<CanvasGroup>(0.0F);
  const auto popup = kit::Column(overlay, "Popup").At(anchor::kCenter);
  filler.popup = popup.node.Add<CanvasGroup>(0.0F);
  kit::Title(popup, "Title", "Tickets_TicketOverlay_Title");
  filler.ticket =
      kit::Icon(popup, "Ticket", {.sprite = "tombola/tickets/ticket_game", .size = 260}).node;
  filler.label = kit::Display(popup, "Count");
  kit::Caption(popup, "Tap", "Tickets_TicketOverlay_Tap", {.tone = kit::Tone::Muted});
  const auto flying =
      kit::Icon(overlay, "Flying", {.sprite = "tombola/tickets/ticket_game", .size = 260});
  filler.ticketToAnimate = flying.node;
  flying.node.SetActive(false);
  filler.animationTarget = target;
  const Node tap = kit::Layer(overlay, "TapToClose");
  tap.Add<Graphic>();
  kit::Tappable(tap, {filler, &TicketOverlayFiller::Close});
  filler.overButton = tap;
  overlay.SetActive(false);
  panel.overlay = filler;
}

void BuildTicketPanel(Node panel) {
  auto& filler = navigation::AddFiller<TicketPanelV2Filler>(panel);
  const auto frame = kit::PanelFrame(panel, {.title = "Tickets_PanelTitle"});
  kit::Space(frame.bar, store::kBalancesWidth);
  const auto tabs =
      kit::Tabs(frame, "Tabs", {{"FreeTab", "Tickets_FreeTab"}, {"ExtraTab", "Tickets_ExtraTab"}});
  const auto word = TicketWords();

  // The free tab.
  const Node free = tabs.pages[0];
  filler.freeTab = free;
  const auto freeList = kit::ScrollList(free, "List", {.padding = Insets::All(kit::kGap)});
  freeList.Grow();
  const Node freeTicket = BuildHeld(freeList, "game", filler.notificationCounter, filler.noTickets,
                                    filler.scratchTicket, filler);
  const auto progress = kit::Card(freeList, "Progress");
  kit::Heading(progress, "Title", "Tickets_NextFree");
  const auto bar = kit::Row(progress, "Slider");
  const auto slider = kit::ProgressBar(bar, "Bar");
  slider.Grow();
  filler.treskMatchesSlider = slider;
  filler.matchesCounter = slider.label;
  filler.freeTicketsGained = kit::Number(bar, "Gained");
  filler.slider = bar.node;
  filler.allTicketsObtained = kit::Body(progress, "AllObtained", "Tickets_AllObtained").node;
  filler.allTicketsObtained.SetActive(false);
  const auto freePage = BuildPrizesAndWord(freeList, "game", word.game);
  filler.freeLettersContainer = freePage.letters;
  filler.free_maxPrizeCoins = freePage.coins;
  filler.free_maxPrizeTokens = freePage.tokens;
  filler.free_maxPrizeIngredients = freePage.ingredients;
  filler.free_maxPrizeBooster = freePage.booster;
  const Node blocker = kit::Layer(free, "Blocker");
  blocker.Add<Graphic>();
  blocker.SetActive(false);
  filler.overButton = blocker;

  // The extra tab.
  const Node extra = tabs.pages[1];
  const auto extraList = kit::ScrollList(extra, "List", {.padding = Insets::All(kit::kGap)});
  extraList.Grow();
  BuildHeld(extraList, "extra", filler.extra_notificationCounter, filler.extra_noTickets,
            filler.extra_scratchTicket, filler);
  filler.extra_withTickets = filler.extra_scratchTicket;
  const auto buy = kit::Card(extraList, "Buy");
  const auto buyRow = kit::Row(buy, "Row");
  kit::Body(buyRow, "Text", "Tickets_BuyExtra").Grow();
  kit::Button(buyRow, "BuyExtra",
              {.label = "Tickets_Buy",
               .icon = "token",
               .hue = kit::Hue::Gold,
               .small = true,
               .onClick = {filler, &TicketPanelV2Filler::BuyExtraTicket}});
  const auto extraPage = BuildPrizesAndWord(extraList, "extra", word.extra);
  filler.extraLettersContainer = extraPage.letters;
  filler.extra_maxPrizeCoins = extraPage.coins;
  filler.extra_maxPrizeTokens = extraPage.tokens;
  filler.extra_maxPrizeIngredients = extraPage.ingredients;
  filler.extra_maxPrizeBooster = extraPage.booster;

  // The counts on the tabs.
  // The counts on the tabs, which the gains of their kinds fly to.
  for (const auto& [name, counter, kind] :
       {std::tuple{"FreeTab", &filler.freeTabsCounter, ui::CurrencyType::GameTickets},
        std::tuple{"ExtraTab", &filler.extraTabsCounter, ui::CurrencyType::ExtraTickets}}) {
    const Node tab = tabs.node.FindDescendant(name);
    if (!tab) continue;
    *counter = kit::Badge(tab, "Count");
    auto& element = tab.Add<TicketTabElement>();
    element.currency = kind;
    element.countersTexts = *counter;
    // The label sits on the badge's plate, which is what shows.
    element.counterContainer = (*counter)->GetNode().Parent();
  }
  BuildOverlay(frame.screen, filler, freeTicket);
}

}  // namespace

void InstallTicketPanel(AppBuilder& app) {
  navigation::AddScreen(app, std::string(kTicketPanel), BuildTicketPanel,
                        {.provider = navigation::ProviderOf<TicketController>()});
  store::ShowTopBarOn(app, std::string(kTicketPanel), {.badge = false});
}

}  // namespace tresk::tombola
