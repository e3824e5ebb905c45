#include "minigames/word_game/word_game_scene.h"

#include "app/audio/app_sounds.h"
#include "data/config/records/minigame_configs.h"
#include "data/config/tresk_config.h"
#include "foundation/services/service_locator.h"
#include "minigames/word_game/guess_the_word_controller.h"
#include "minigames/word_game/phrase_board.h"
#include "minigames/word_game/word_game_views.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/animation/animator_controller.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/layout/layout_element.h"
#include "platform/engine/layout/linear_layout_group.h"
#include "platform/engine/text/text.h"
#include "store/currency/currency_panel.h"
#include "ui/controls/keyboard_controller.h"
#include "ui/counters/counter_animator.h"
#include "ui/currency_gain/currency_gain.h"
#include "ui/kit/kit.h"
#include "ui/screen/container_manager.h"

namespace tresk::minigames {
namespace {

constexpr std::string_view kKeyRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
constexpr float kTileWidth = 54, kTileHeight = 86, kRowHeight = 92;
constexpr float kBoardWidth = 672, kBoardHeight = 4 * kRowHeight + 16;
/// The hint's line above the board, and the gap between them.
constexpr float kHintRoom = 58;
/// How far the answer's card, taller than the keyboard's place, reaches up into the board's.
constexpr float kAnswerCardOverhang = 40;
/// The hint to solve, above the keyboard.
constexpr float kBalloonWidth = 500, kBalloonGap = 8;
/// The card that tells a finished word's outcome: where the keyboard stood, as the new phrase's
/// popup that follows it.
constexpr float kOutcomeWidth = 560, kOutcomeLift = 96;
constexpr float kOutcomeSeconds = 1.8f;

void BuildPopsicle(Node tile) {
  auto& popsicle = tile.Add<Popsicle>();
  kit::place::Fix(tile, 0, kTileWidth);
  kit::place::Fix(tile, 1, kTileHeight);
  popsicle.layoutElement = tile.Get<LayoutElement>();
  popsicle.neutralFace = "minigames/word_game/popsicle_neutral";
  popsicle.correctFace = "minigames/word_game/popsicle_correct";
  popsicle.incorrectFace = "minigames/word_game/popsicle_incorrect";
  auto& face = tile.Add<Image>(popsicle.neutralFace);
  popsicle.face = face;
  // A bare button: the tile keeps its colours while it cannot be tapped.
  popsicle.button = tile.Add<Button>();
  popsicle.button->SetInteractable(false);
  // The letter sits on the ice, above the stick.
  const auto ice = kit::Layer(tile, "Ice");
  ice.node.SetOffsets({0, kTileHeight * 0.22f}, {0, 0});
  kit::SetSurface(ice, kit::Surface::Paper);
  popsicle.content = kit::Heading(ice, "Letter", kit::Literal(""), {.oneLine = true}).Fill();
  const auto cursor = kit::Glyph(tile, "Cursor", "up", {.size = 34, .tone = kit::Tone::Gold})
                          .At(anchor::kBottom, {0, 2});
  popsicle.cursor = cursor.node;
  popsicle.cursor.SetActive(false);
}

void BuildLine(Node line) { kit::AsRow(line, {.gap = 22}).Height(kRowHeight); }
void BuildWord(Node word) { kit::AsRow(word, {.gap = 4}); }
void BuildShelf(Node shelf) {
  kit::place::Fix(shelf, 1, kRowHeight);
  const auto plank = kit::Picture(shelf, "Plank", "minigames/word_game/shelf", kBoardWidth - 32);
  plank.At(anchor::kBottom, {0, 0});
}

/// The board: a column of rows over a column of shelves, one shelf a row, as tall as its rows.
Handle<PhraseController> BuildBoard(Node parent, Handle<app::SoundsPlayer> sounds) {
  const auto board = kit::Column(parent, "Board", {.gap = 0, .align = anchor::kTop});
  board.Width(kBoardWidth);
  const auto shelves = kit::Column(board, "Shelves", {.gap = 0, .align = anchor::kTop}).Fill();
  const auto lines = kit::Column(board, "Lines", {.gap = 0, .align = anchor::kTop});
  auto& layout = board.Add<PhraseLayout>();
  layout.lineContainer = lines.node;
  layout.shelfContainer = shelves.node;
  layout.linePrefab = BuildLine;
  layout.wordPrefab = BuildWord;
  layout.shelfPrefab = BuildShelf;
  layout.popsiclePrefab = BuildPopsicle;
  layout.tileWidth = kTileWidth;
  layout.wordSpacing = 22;
  auto& phrase = board.Add<PhraseController>();
  phrase.layout = layout;
  phrase.soundPlayer = sounds;
  return phrase;
}

/// A keyboard of the letters, whose keys call the controller's `SendChar`.
Handle<ui::KeyboardController> BuildKeyboard(Node parent, std::string name, float keyHeight = 78,
                                             float keyWidth = 62) {
  const auto keys = kit::Column(parent, std::move(name), {.gap = 6});
  auto& keyboard = keys.Add<ui::KeyboardController>();
  const Handle<ui::KeyboardController> handle = keyboard;
  for (const auto row : kKeyRows) {
    const auto line = kit::Row(keys, Format("Row{0}", row.substr(0, 1)), {.gap = 6});
    for (const char letter : row) {
      const std::string text(1, letter);
      const auto key = kit::SecondaryButton(
          line, Format("Key{0}", text),
          {.label = kit::Literal(text), .small = true, .onClick = {keyboard, [handle, text] {
                                                                     handle->SendChar(text);
                                                                   }}});
      key.Size(keyWidth, keyHeight);
      // A key holds one letter: the button's side padding would leave a wide W no room.
      key.node.Get<HorizontalLayoutGroup>()->SetPadding({.left = 4, .right = 4, .bottom = 8});
      auto& color = key.label->GetNode().Add<SetPopsicleTextColor>();
      color.mText = key.label;
      color.textEnabled = key.label->color;
    }
  }
  return keyboard;
}

/// The jackpot: its coins, counted, and the attempts beside them.
Handle<JackpotController> BuildJackpot(Node parent) {
  const auto card = kit::Glass(parent, "Jackpot", {.gap = kit::kTight, .padding = Insets::All(12)});
  auto& jackpot = card.Add<JackpotController>();
  kit::Caption(card, "JackpotLabel", "GuessTheWord_Jackpot", {.oneLine = true});
  const auto amount = kit::Amount(card, "Prize", "coin");
  auto& panel = amount.node.Add<store::CurrencyPanel>();
  panel.icons.Add(amount.icon);
  jackpot.currencyPanel = panel;
  auto& counter = amount.node.Add<ui::CounterAnimator>();
  counter.value = amount;
  counter.animationTime = 0.6f;
  counter.valueFormat = "{0:n0}";
  jackpot.counterAnimator = counter;
  jackpot.attemptsContainer = kit::Row(card, "Attempts", {.gap = 6}).node;
  jackpot.attemptPrefab = [](Node mark) {
    kit::Icon(mark, "Mark", {.sprite = "minigames/word_game/attempt_on", .size = 40});
    kit::AsRow(mark, {.gap = 0});
  };
  jackpot.attemptOnPrefab = "minigames/word_game/attempt_on";
  jackpot.attemptOffPrefab = "minigames/word_game/attempt_off";
  jackpot.animator =
      card.node.Add<Animator>(AnimatorController()
                                  .Bool("Big")
                                  .State("Small", {anim::Scale(1).To(1, 0.2f).Of(card.node)})
                                  .When("Big", false)
                                  .State("Big", {anim::Scale(1).To(1.25f, 0.3f).Of(card.node)})
                                  .When("Big"));
  return jackpot;
}

/// A balance of the letters, kept up to date.
void BuildLetterBalance(Node parent, std::string name, std::string_view icon,
                        std::string currency) {
  const auto chip =
      kit::CurrencyChip(parent, std::move(name), {.icon = std::string(icon), .width = 150});
  auto& balance = chip.node.Add<LetterBalance>();
  balance.value = chip;
  balance.currency = std::move(currency);
}

/// The tile of the letter on its way, over the board while it waits.
Node BuildLetterOnItsWay(Node boardArea, GuessTheWordController& controller) {
  const auto waiting = kit::Area(boardArea, "Waiting", {120, 150}).At(anchor::kCenter);
  auto& helper = waiting.Add<PopsicleWaitingAnimationHelper>();
  for (const auto& [kind, face] :
       {std::pair{"Vowel", "minigames/word_game/popsicle_correct"},
        std::pair{"Consonant", "minigames/word_game/popsicle_neutral"}}) {
    const auto tile = kit::Picture(waiting, kind, face, 96).At(anchor::kCenter);
    const auto ice = kit::Layer(tile, "Ice");
    ice.node.SetOffsets({0, 30}, {0, 0});
    kit::SetSurface(ice, kit::Surface::Paper);
    kit::Display(ice, "Letter", kit::Literal("")).Fill();
    (std::string_view(kind) == "Vowel" ? helper.vowel : helper.consonant) = tile.node;
  }
  controller.popsicleWaitingHelper = helper;
  return waiting.node;
}

/// The hint to type the whole phrase, once, after the first right letters. It stands in the
/// board's room, on the keyboard's top edge, or over the jackpot where a long phrase fills the
/// room: it covers no key and takes no tap meant for one. The keyboard stands between it and the
/// answer button, so it has no tail.
Node BuildAnswerBalloon(Node boardArea, const kit::ButtonPiece& answer,
                        GuessTheWordController& controller) {
  auto& balloonController = answer.node.Add<WordGameBaloonController>();
  const auto balloon = kit::Balloon(boardArea, "AnswerBalloon", kBalloonWidth);
  balloon.tail.SetActive(false);
  kit::Body(balloon, "Text", "GuessTheWord_Balloon");
  balloon.node.SetActive(false);
  balloon.At(anchor::kBottom, {0, kBalloonGap});
  auto& placement = balloon.Add<WordGameBalloonPlacement>();
  placement.room = boardArea;
  placement.lines = controller.phraseController->GetNode().Find("Lines");
  placement.gap = kBalloonGap;
  balloonController.balloon = balloon.node;
  kit::Tappable(balloon.node, {balloonController, &WordGameBaloonController::Hide});
  // Solve tapped is what the hint asked: it does not stay behind the typing popup.
  answer->onClick.Subscribe(balloonController, &WordGameBaloonController::Hide);
  controller.OnLetterCorrect.Subscribe(balloonController,
                                       &WordGameBaloonController::AddLetterCorrect);
  controller.OnNewGame.Subscribe(balloonController, &WordGameBaloonController::ResetLettersCount);
  return balloon.node;
}

/// What the word gave, where the keyboard stood, as the word ends; the new phrase's popup comes
/// over it in the same place. Gives the layer and its card.
std::pair<Node, Node> BuildWordOutcome(Node screen, GuessTheWordController& controller) {
  const auto outcomeLayer = kit::Layer(screen, "Outcome");
  const auto outcomeCard =
      kit::Card(outcomeLayer, "Card", {.gap = kit::kTight, .padding = Insets::All(24)})
          .Width(kOutcomeWidth)
          .At(anchor::kBottom, {0, kOutcomeLift});
  auto& outcome = outcomeCard.Add<WordGameOutcomeView>();
  outcome.title = kit::Display(outcomeCard, "Title", kit::Literal(""), {.oneLine = true});
  const auto jackpotWon = kit::Column(outcomeCard, "Jackpot", {.gap = 0});
  kit::Caption(jackpotWon, "Caption", "GuessTheWord_JackpotWon", {.oneLine = true});
  outcome.coins = kit::Amount(jackpotWon, "Coins", "coin");
  outcome.coinsRow = jackpotWon.node;
  const auto weekly = kit::Column(outcomeCard, "Weekly", {.gap = 0});
  kit::Caption(weekly, "Caption", "GuessTheWord_WeeklyGoal", {.oneLine = true});
  outcome.tokens = kit::Amount(weekly, "Tokens", "token");
  outcome.tokensRow = weekly.node;
  outcomeLayer.node.SetActive(false);
  controller.OnWordEnded.Subscribe(outcome, &WordGameOutcomeView::Show);
  return {outcomeLayer.node, outcomeCard.node};
}

/// What the word game's states move.
struct WordGameParts {
  Node waiting, spinner, keyboard, answer, change, balloon, board, outcome, outcomeCard, jackpot;
};

/// The game's states: idle between words, playing, won or lost as the word ends; and its layers:
/// the letter on its way, the spinner, the change of word, and how a letter answers.
AnimatorController WordGameStates(const WordGameParts& parts) {
  // Out of sight and reach, but keeping their room, so that the phrase stays where it was played
  // as the word ends. The hint points at the answer button: it goes with it, or it would stay
  // over the popups that follow a word. A word that is over cannot be changed.
  const auto putAway = [parts](Animator&) {
    parts.keyboard.SetLocalScale(0);
    parts.answer.SetLocalScale(0);
    parts.change.SetLocalScale(0);
    parts.balloon.SetActive(false);
  };
  // The answer's popup has done its work once the word ends: its outcome shows in its place.
  const auto ended = [putAway](Animator& animator) {
    putAway(animator);
    ServiceLocator::Navigator()->BackFrom(kAnsweringPopup).Forget();
  };
  // The outcome shows a while as the tiles turn, before the jackpot and the next phrase's popup.
  const auto told = [&parts] {
    return Clip{anim::Active(true).Of(parts.outcome),
                anim::Scale(0.6f).To(1.08f, 0.2f).To(1, 0.1f).Of(parts.outcomeCard),
                anim::Lasting(kOutcomeSeconds)};
  };
  return AnimatorController()
      .State("Idle", {anim::Lasting(0.1f)})
      .OnEnter(putAway)
      .When("Playing", false)
      .State("Playing", {anim::Lasting(0.1f)})
      .OnEnter([parts](Animator&) {
        parts.keyboard.SetLocalScale(1);
        parts.answer.SetLocalScale(1);
        parts.change.SetLocalScale(1);
      })
      .When("Playing")
      .State("Won", told())
      .OnEnter(ended)
      .On("Win")
      .Then("Idle")
      .State("Lost", told())
      .OnEnter(ended)
      .On("Lose")
      .Then("Idle")
      .Layer()
      .Switch(
          "Waiting",
          {anim::Active(true).Of(parts.waiting), anim::Scale(0.6f).To(1, 0.2f).Of(parts.waiting)},
          {anim::Active(false).Of(parts.waiting)})
      .Layer()
      .Switch("Spinner", {anim::Active(true).Of(parts.spinner)},
              {anim::Active(false).Of(parts.spinner)})
      .Layer()
      .Switch("CanChange", {anim::Active(true).Of(parts.change)},
              {anim::Active(false).Of(parts.change)})
      .Trigger("GuessChar")
      .Layer()
      // A wrong letter or answer shakes the jackpot that it lowers.
      .OneShot(
          "Incorrect",
          {anim::Rotate(0).To(-4, 0.06f).To(4, 0.12f).To(-3, 0.1f).To(0, 0.08f).Of(parts.jackpot)})
      .Layer()
      // A right letter lifts the board a little as its tiles turn.
      .OneShot("Correct", {anim::Scale(1).To(1.03f, 0.12f).To(1, 0.16f).Of(parts.board)});
}

void BuildWordGamePanel(Node panel) {
  auto& screen = panel.Add<WordGamePanel>();
  auto& controller = panel.Add<GuessTheWordController>();
  const auto frame = kit::PanelFrame(panel, {.title = "GuessTheWord_Title",
                                             .onBack = {controller, &GuessTheWordController::Back},
                                             .backdrop = "ui/backdrop"});
  frame.screen.Add<ui::NewContainerManager>();  // above the banner
  controller.screen = frame.screen;
  screen.animator = frame.animator;
  screen.controller = controller;
  controller.mainPanel = screen;
  controller.vowelPopup = kVowelsPopup;
  controller.consonantPopup = kConsonantsPopup;
  auto& sounds = frame.screen.Add<app::SoundsPlayer>();

  const auto top = kit::Row(frame, "Top", {.gap = kit::kGap});
  controller.jackpotController = BuildJackpot(top);
  const auto balances = kit::Column(top, "Balances", {.gap = kit::kTight});
  BuildLetterBalance(balances, "Vowels", "vowel", "guessTheWord.vowel");
  BuildLetterBalance(balances, "Consonants", "consonant", "guessTheWord.consonant");

  // The room between the jackpot and the keyboard, at least that of the longest phrase: the
  // keyboard keeps to the bottom, within the thumb's reach, and the hint with the phrase stands
  // in the middle of what it leaves, however tall the screen: of what the answer's card leaves,
  // so that the longest phrase stays in sight above the card.
  const auto boardArea =
      kit::Area(frame, "BoardArea", {kBoardWidth, kHintRoom + kBoardHeight}).Grow();
  const auto phrase = kit::Column(boardArea, "Phrase", {.gap = kit::kGap})
                          .Width(kBoardWidth)
                          .At(anchor::kCenter, {0, kAnswerCardOverhang / 2});
  controller.hintText = kit::Heading(phrase, "Hint", kit::Literal(""), {.oneLine = true});
  controller.phraseController = BuildBoard(phrase, sounds);
  // A solved phrase's jackpot flies from it, apart from the tokens of the week's goal.
  controller.phraseController->GetNode().Add<ui::CurrencySource>().currency =
      ui::CurrencyType::Coins;
  const Node waiting = BuildLetterOnItsWay(boardArea, controller);
  const auto spinner = kit::Spinner(boardArea, "Spinner").At(anchor::kCenter);

  controller.keyboardController = BuildKeyboard(frame, "Keyboard");
  const auto buttons = kit::Row(frame, "Buttons", {.gap = kit::kGap});
  const auto answer = kit::Button(buttons, "Answer",
                                  {.label = "GuessTheWord_Answer",
                                   .icon = "edit",
                                   .onClick = navigation::Opens(kAnsweringPopup)});
  const auto change =
      kit::SecondaryButton(buttons, "ChangeWord",
                           {.label = "GuessTheWord_ChangeWord",
                            .icon = "refresh",
                            .onClick = {controller, &GuessTheWordController::ForceChangeWord}});
  const Node balloon = BuildAnswerBalloon(boardArea, answer, controller);
  const auto [outcome, outcomeCard] = BuildWordOutcome(frame.screen, controller);
  controller.animator = frame.screen.Add<Animator>(WordGameStates({
      .waiting = waiting,
      .spinner = spinner.node,
      .keyboard = controller.keyboardController->GetNode(),
      .answer = answer.node,
      .change = change.node,
      .balloon = balloon,
      .board = controller.phraseController->GetNode(),
      .outcome = outcome,
      .outcomeCard = outcomeCard,
      .jackpot = controller.jackpotController->GetNode(),
  }));
}

/// A popup of the word game over the keyboard's place, above the banner: the board stays in sight
/// above it. A popup whose video may end in a toast stands higher, its buttons above the toast's
/// plate (a line's, some 110 units over the banner), and the card's foot behind it.
void OverTheKeyboard(const kit::Frame& card, bool clearOfToast = false) {
  card.screen.Add<ui::NewContainerManager>();
  const float above = clearOfToast ? 64 : 12;
  for (const Node& child : card.screen.Children()) {
    if (child.Name() == "Card") kit::place::At(child, anchor::kBottom, {0, above});
  }
}

/// The new word's icon beside its words, so that the card stays low enough for the phrase above.
kit::Box IconBeside(Node card) {
  const auto lead = kit::Row(card, "Lead", {.gap = kit::kGap});
  kit::Icon(lead, "Icon", {.sprite = "new_word", .size = 112});
  return kit::Column(lead, "Words", {.gap = 0}).Grow();
}

void BuildNewPhrasePopup(Node popup) {
  auto& panel = popup.Add<NewPhrasePopup>();
  const auto card = kit::PopupCard(popup, {.title = "GuessTheWord_NewPhrase_Title"});
  // Over the keyboard's place, which is out of sight between two words: the phrase just played
  // and its hint stay in sight above, as the answer's card leaves them.
  OverTheKeyboard(card, true);
  panel.animator = card.animator;
  panel.isPopup = true;
  const Node gameObject = navigation::PanelObject(popup, kWordGamePanel);
  const auto controller = gameObject.Get<GuessTheWordController>();
  const auto words = IconBeside(card);
  const auto freeWords =
      kit::Body(words, "Free", "GuessTheWord_NewPhrase_Free", {.align = kit::Align::Left});
  const auto paidWords =
      kit::Body(words, "Buy", "GuessTheWord_NewPhrase_Buy", {.align = kit::Align::Left});
  const auto tokenWords =
      kit::Body(words, "BuyOnly", "GuessTheWord_NewPhrase_BuyOnly", {.align = kit::Align::Left});
  panel.videoWords = paidWords.node;
  panel.tokenWords = tokenWords.node;

  const auto free = kit::Column(card, "WithToken", {.gap = kit::kGap});
  kit::Button(free, "Start",
              {.label = "GuessTheWord_NewPhrase_Start",
               .onClick = {controller, &GuessTheWordController::NewGame}});
  panel.enabledIfToken.Add(freeWords.node);
  panel.enabledIfToken.Add(free.node);

  const auto paid = kit::Column(card, "WithoutToken", {.gap = kit::kGap});
  const auto buttons = kit::Row(paid, "Buttons", {.even = true});
  const auto buy = kit::Button(buttons, "BuyNewWord",
                               {.label = kit::Literal("10"),
                                .icon = "token",
                                .hue = kit::Hue::Gold,
                                .onClick = {controller, &GuessTheWordController::NewGame}});
  auto& price = buy.node.Add<LetterPackOffer>();
  price.rows.Add({.price = buy.label});
  price.newWord = true;
  panel.videoOffer = kit::SecondaryButton(buttons, "WatchVideo",
                                          {.label = "GuessTheWord_NewPhrase_Video",
                                           .icon = "video",
                                           .onClick = navigation::Opens(kNewWordVideoReward)})
                         .node;
  panel.disabledifToken.Add(paidWords.node);
  panel.disabledifToken.Add(tokenWords.node);
  panel.disabledifToken.Add(paid.node);
}

void BuildAnsweringPopup(Node popup) {
  auto& panel = popup.Add<AnsweringPopup>();
  const auto card = kit::PopupCard(popup, {.width = 700});
  OverTheKeyboard(card);
  panel.animator = card.animator;
  panel.isPopup = true;
  // Only the keyboard's place is covered: the board stays as bright as it was played.
  for (const Node& child : card.screen.Children()) {
    if (child.Name() == "Dimmer") child.SetActive(false);
  }
  const Node gameObject = navigation::PanelObject(popup, kWordGamePanel);
  const auto controller = gameObject.Get<GuessTheWordController>();
  panel.phraseController = controller->phraseController;
  // The panel's keyboard and its buttons go while this one types.
  if (controller->keyboardController) {
    const Node pageKeyboard = controller->keyboardController->GetNode();
    for (const Node& covered : {pageKeyboard, pageKeyboard.Parent().Find("Buttons")}) {
      if (!covered) continue;
      const auto group = covered.Get<CanvasGroup>();
      panel.coveredBelow.Add(group ? group : Handle<CanvasGroup>(covered.Add<CanvasGroup>()));
    }
  }
  // Narrower keys, so that the row of ten stays within the card's paper.
  const auto keyboard = BuildKeyboard(card, "AnswerKeyboard", 60, 54);
  keyboard->keyPressed.Subscribe(panel, &AnsweringPopup::Type);
  controller->OnWordEnded.Subscribe(panel, &AnsweringPopup::WordEnded);
  const auto row = kit::Row(card, "Buttons", {.even = true});
  kit::SecondaryButton(row, "TypeBack",
                       {.label = "GuessTheWord_Answer_Back",
                        .icon = "back",
                        .small = true,
                        .onClick = {panel, &AnsweringPopup::TypeBack}});
  panel.confirm = kit::Button(row, "Confirm",
                              {.label = "GuessTheWord_Answer_Confirm",
                               .icon = "check",
                               .small = true,
                               .onClick = {controller, &GuessTheWordController::ConfirmSolution}})
                      .node;
}

void BuildLetterPopup(Node popup, bool vowels) {
  auto& filler = navigation::AddFiller<LetterPackOffer>(popup);
  filler.vowels = vowels;
  const auto card = kit::PopupCard(
      popup, {.title = vowels ? "GuessTheWord_Vowels_Title" : "GuessTheWord_Consonants_Title"});
  const Node gameObject = navigation::PanelObject(popup, kWordGamePanel);
  const auto controller = gameObject.Get<GuessTheWordController>();
  kit::Body(card, "Body", vowels ? "GuessTheWord_Vowels_Body" : "GuessTheWord_Consonants_Body");
  const int packs = vowels ? 3 : 2;
  const Handle<LetterPackOffer> offer = filler;
  for (int i = 0; i < packs; ++i) {
    const auto pack = kit::Card(card, Format("Pack{0}", i + 1), {.padding = Insets::All(10)});
    const auto row = kit::Row(pack, "Line", {.gap = kit::kGap});
    kit::Icon(row, "Icon", {.sprite = vowels ? "vowel" : "consonant", .size = 72});
    const auto amount = kit::Heading(row, "Amount", kit::Literal(""), {.oneLine = true}).Grow();
    const auto buy =
        kit::Button(row, "Buy",
                    {.label = kit::Literal(""),
                     .icon = "token",
                     .hue = kit::Hue::Gold,
                     .small = true,
                     .onClick = {filler, [offer, controller, i] {
                                   if (i < offer->rows.Count())
                                     controller->PurchaseLetter(offer->rows[i].purchasable);
                                 }}});
    filler.rows.Add({.amount = amount, .price = buy.label});
  }
}

}  // namespace

void InstallWordGameScreens(AppBuilder& app) {
  const navigation::PanelOptions scene{.scene = "WordGame"};
  navigation::AddScreen(app, kWordGamePanel, BuildWordGamePanel, scene);
  navigation::AddPopup(app, kNewPhrasePopup, BuildNewPhrasePopup, scene);
  navigation::AddPopup(app, kAnsweringPopup, BuildAnsweringPopup, scene);
  navigation::AddPopup(app, kVowelsPopup, [](Node popup) { BuildLetterPopup(popup, true); }, scene);
  navigation::AddPopup(
      app, kConsonantsPopup, [](Node popup) { BuildLetterPopup(popup, false); }, scene);
  navigation::AddPopup(app, kNewWordVideoReward, BuildNewWordVideoReward, scene);
}

void BuildNewWordVideoReward(Node popup) {
  auto& panel = popup.Add<NewWordVideoReward>();
  const auto card = kit::PopupCard(popup, {.title = "GuessTheWord_Video_Title"});
  // Where the new phrase's popup that opens it stood.
  OverTheKeyboard(card, true);
  panel.animator = card.animator;
  panel.isPopup = true;
  const Node gameObject = navigation::PanelObject(popup, kWordGamePanel);
  panel.mainController = gameObject.Get<GuessTheWordController>();
  kit::Body(IconBeside(card), "Body", "GuessTheWord_Video_Body", {.align = kit::Align::Left});
  kit::Button(card, "Watch",
              {.label = "GuessTheWord_Video_Watch",
               .icon = "video",
               .hue = kit::Hue::Gold,
               .onClick = {panel, &NewWordVideoReward::WatchVideo}});
  // Over the card while the video loads; the player may give up the wait.
  const auto spinner = kit::Layer(card.screen, "RedeemSpinner");
  kit::Dimmer(spinner);
  kit::Spinner(spinner).At(anchor::kCenter);
  panel.redeemSpinner = spinner.node;
  panel.spinnerCloseButton =
      kit::IconButton(
          card.screen, "SpinnerClose",
          {.icon = "close", .hue = kit::Hue::Red, .onClick = {panel, &NewWordVideoReward::Cancel}})
          .At(anchor::kTopRight, {-40, -120})
          .node;
  panel.redeemSpinner.SetActive(false);
  panel.spinnerCloseButton.SetActive(false);
}

}  // namespace tresk::minigames
