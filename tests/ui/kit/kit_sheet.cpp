/*
 * Furnishes one wide canvas with pieces of the kit, so that a single picture, or one walk over its
 * labels, can check them together. BuildSheet sets four screens side by side and hands a new child
 * of each to one builder, which fills it with sample texts and figures. The labels name keys whose
 * words come from AddSheetTexts, which KitTest calls in its constructor, ahead of any sheet.
 */
#include "kit_sheet.h"

#include "platform/engine/canvas/canvas.h"
#include "platform/engine/services/localization.h"
#include "ui/background/scenery.h"
#include "ui/kit/kit.h"

namespace tresk::kit {
namespace {

// One row holds a key with both its translations, so a text cannot be added to one language and
// forgotten in the other.
struct SheetText {
  const char* key;
  const char* english;
  const char* italian;
};
// The sheet's test looks for the exact words "Play" and "Gioca" under the node named Play, so
// changing that row or that node's name means changing the test too.
constexpr SheetText kTexts[] = {
    {"Sheet_Store", "Store", "Negozio"},
    {"Sheet_Victory", "Victory!", "Vittoria!"},
    {"Sheet_Choose", "Choose a table", "Scegli un tavolo"},
    {"Sheet_Rule", "Clear the table with one card to score a sweep.",
     "Ripulisci il tavolo con una carta per fare un punto."},
    {"Sheet_Play", "Play", "Gioca"},
    {"Sheet_Train", "Training", "Allenamento"},
    {"Sheet_Locked", "Locked", "Bloccato"},
    {"Sheet_Leave", "Leave", "Abbandona"},
    {"Sheet_Later", "Not now", "Non ora"},
    {"Sheet_New", "New", "Novità"},
    {"Sheet_Club", "Club", "Circolo"},
    {"Sheet_League", "League", "Lega"},
    {"Sheet_Friends", "Friends", "Amici"},
    {"Sheet_Settings", "Settings", "Impostazioni"},
    {"Sheet_Sound", "Sound effects", "Effetti sonori"},
    {"Sheet_Music", "Music", "Musica"},
    {"Sheet_Terms", "I accept the terms of service", "Accetto i termini di servizio"},
    {"Sheet_Level", "Opponent's strength", "Bravura dell'avversario"},
    {"Sheet_Name", "Your name", "Il tuo nome"},
    {"Sheet_Ranking", "Ranking", "Classifica"},
    {"Sheet_Online", "Playing now", "Sta giocando"},
    {"Sheet_Challenge", "Challenge", "Sfida"},
    {"Sheet_Empty", "Nobody here yet", "Ancora nessuno"},
    {"Sheet_Invite", "Invite a friend to your table.", "Invita un amico al tuo tavolo."},
    {"Sheet_Bonus", "Daily bonus", "Bonus giornaliero"},
    {"Sheet_ComeBack", "Come back every day for a richer prize!",
     "Torna ogni giorno per un premio più ricco!"},
    {"Sheet_Collect", "Collect", "Riscuoti"},
    {"Sheet_Ends", "Ends in {0}", "Termina tra {0}"},
};

// Gives the Coins chip an action to hold, where the Tokens chip is given none.
void Nothing() {}

void BuildButtons(Node panel) {
  // A frame stays inactive until its animator's Visible is set; asking for it here shows the panel
  // without anyone driving the animator.
  const auto page = PanelFrame(panel, {.title = "Sheet_Store", .visible = true});
  CurrencyChip(page.bar, "Coins", {.onAdd = &Nothing})->SetText("12,500");
  CurrencyChip(page.bar, "Tokens", {.icon = "token", .width = 140})->SetText("48");

  Display(page, "Display", "Sheet_Victory");
  Title(page, "Title", "Sheet_Choose");
  Body(page, "Body", "Sheet_Rule");
  const auto large = Row(page, "Large", {.even = true});
  Button(large, "Play", {.label = "Sheet_Play", .icon = "play"});
  SecondaryButton(large, "Train", {.label = "Sheet_Train"});
  const auto small = Row(page, "Small");
  // Literal marks words to show as they stand; a plain string in a label is a key to look up.
  Button(small, "Buy",
         {.label = Literal("2,000"), .icon = "coin", .hue = Hue::Gold, .small = true});
  Button(small, "Leave", {.label = "Sheet_Leave", .hue = Hue::Red, .small = true});
  // Switched off after it is built, which turns its face to the grey sprite whatever its hue.
  Button(small, "Locked", {.label = "Sheet_Locked", .icon = "lock", .small = true})
      ->SetInteractable(false);
  const auto tools = Row(page, "Tools");
  IconButton(tools, "Settings", {.icon = "settings"});
  Badge(IconButton(tools, "Chat", {.icon = "chat", .hue = Hue::Blue}), "Badge", Literal("3"));
  IconButton(tools, "Hint", {.icon = "hint", .hue = Hue::Gold});
  IconButton(tools, "Exit", {.icon = "exit"})->SetInteractable(false);
  Spinner(tools);
  Tag(tools, "New", "Sheet_New");

  const auto glass = Glass(page, "Glass");
  const auto stakes = Row(glass, "Stakes", {.gap = kWide});
  Amount(stakes, "Coins", "coin", Literal("500"));
  Amount(stakes, "Experience", "xp", Literal("+20"));
  Amount(stakes, "Gems", "💎", Literal("5"));
  // The bar's fill and its words are set apart from each other, so 0.6 and "60 / 100" have to be
  // changed together.
  ProgressBar(glass, "Progress", {.hue = Hue::Blue, .value = 0.6f}).label->SetText("60 / 100");
  Body(Balloon(page, "Balloon", 520), "Tip", "Sheet_Invite");

  const auto menu = BottomBar(page.screen);
  MenuButton(menu, "Store", {.label = "Sheet_Store", .icon = "shop"});
  MenuButton(menu, "Club", {.label = "Sheet_Club", .icon = "shield"});
  MenuButton(menu, "League", {.label = "Sheet_League", .icon = "trophy"});
  // The badge hangs on the button's icon, not on the whole button as the Chat badge does above.
  Badge(MenuButton(menu, "Friends", {.label = "Sheet_Friends", .icon = "friends"}).icon->GetNode(),
        "Badge", Literal("12"));
}

void BuildControls(Node panel) {
  const auto page = PanelFrame(panel, {.title = "Sheet_Settings", .visible = true});
  const auto audio = Card(page, "Audio", {.gap = kTight});
  Toggle(audio, "Sound", {.label = "Sheet_Sound", .icon = "sound", .on = true});
  Divider(audio);
  Toggle(audio, "Music", {.label = "Sheet_Music", .icon = "music"});

  const auto form = Card(page, "Form");
  Heading(form, "Heading", "Sheet_Level", {.align = Align::Left});
  Slider(form, "Level", {.value = 0.65f});
  // The value is an index from zero, so 1 shows "Italiano".
  Dropdown(form, "Language", {.options = {"English", "Italiano"}, .value = 1});
  TextField(form, "Name", {.placeholder = "Sheet_Name"});
  const auto search = Row(form, "Search");
  TextField(search, "Query")->SetText("Giovanna");
  IconButton(search, "Find", {.icon = "search", .hue = Hue::Green, .size = 78});
  Checkbox(form, "Terms", {.label = "Sheet_Terms", .on = true});

  // Eight portraits in four columns make two rows, and the cells match the avatars' size of 116.
  const auto portraits =
      Grid(Card(page, "Portraits"), "Grid", {.cell = {116, 116}, .columns = 4, .gap = kWide});
  for (int i = 0; i < 8; ++i)
    Avatar(portraits, "Avatar", 116)->SetSprite(Format("ui/avatars/{0}", i));
}

void BuildLists(Node panel) {
  const auto page = PanelFrame(panel, {.title = "Sheet_Ranking", .visible = true});
  Countdown(page.bar, "Countdown").label->SetText("02:41:07");
  const auto tabs =
      Tabs(page, "Tabs",
           {{"League", "Sheet_League"}, {"Club", "Sheet_Club"}, {"Friends", "Sheet_Friends"}});
  // The first tab's page is the one that shows at the start, so the list goes there to be seen.
  const auto list = ScrollList(tabs.pages[0], "Players");
  int place = 0;
  // The long name is meant to overflow its label. The sheet's test excuses labels that begin with
  // "Maria", so another long name would fail it.
  for (const char* name : {"Salvatore", "Giovanna", "Nonno Peppino",
                           "Maria Assunta Esposito De Luca", "Ciro", "Elena", "Rosa", "Tonino"}) {
    // Here place still counts from zero, so the highlighted row is the second, Giovanna's.
    const auto row = ListRow(list, name, {.highlighted = place == 1});
    Avatar(row, "Avatar", 80)->SetSprite(Format("ui/avatars/{0}", place));
    TwoLines(row, "Player", Literal(name), "Sheet_Online");
    // From here on place counts from one. The first three rows get a medal and points, 1310 - 85 =
    // 1225 for the first, then 1140 and 1055; the other five get a button instead.
    if (++place <= 3) {
      Number(row, "Points", Literal(ToText(1310 - 85 * place)), {.tone = Tone::Gold});
      Icon(row, "Medal", {Format("medal_{0}", place), 64});
    } else {
      SecondaryButton(row, "Challenge", {.label = "Sheet_Challenge", .small = true});
    }
  }
  EmptyState(Glass(page, "Nothing"), "Empty",
             {.icon = "friends", .title = "Sheet_Empty", .message = "Sheet_Invite"});
}

void BuildPopup(Node popup) {
  const auto card = PopupCard(popup, {.title = "Sheet_Bonus", .visible = true});
  const auto stage = Area(card, "Stage", {200, 200});
  // The rays are wider than their stage, 340 against 200, so the column gives them only the
  // stage's room and they reach past it.
  Rays(stage, 340);
  Icon(stage, "Chest", {"chest_open", 190});
  Body(card, "Message", "Sheet_ComeBack");
  const auto prizes = Row(Well(card, "Prizes"), "Row");
  PrizeTile(prizes, "Coins", {"coins", Literal("1,500")});
  PrizeTile(prizes, "Tokens", {"tokens", Literal("10")});
  PrizeTile(prizes, "Ticket", {"ticket", Literal("×2")});
  // The float keeps the division from being one of whole numbers, where 3 / 7 would be 0 and the
  // bar empty.
  ProgressBar(card, "Days", {.value = 3.f / 7}).label->SetText("3 / 7");
  Pulse(Button(card, "Collect", {.label = "Sheet_Collect"}));
  LinkButton(card, "Later", {.label = "Sheet_Later"});
}

}  // namespace

void AddSheetTexts() {
  List<std::pair<std::string, std::string>> english, italian;
  for (const SheetText& text : kTexts) {
    english.Add({text.key, text.english});
    italian.Add({text.key, text.italian});
  }
  // Texts are filed under the language's name, while the tests choose a language by its code, such
  // as "it".
  Localization::SetTexts("English", english);
  Localization::SetTexts("Italian", italian);
}

void BuildSheet(Node sheet) {
  sheet.Add<Canvas>();
  // No gap, so that four screens of 720 fill the 2880 of kSheetSize exactly.
  const auto screens = Row(sheet, "Screens", {.gap = 0}).Fill();
  // Panels show the game's shared backdrop; plain felt stands in for it here.
  const auto slot = [&](std::string name) {
    const auto area = Area(screens, std::move(name), kReferenceResolution);
    Backdrop(area, "ui/backdrop");
    return area;
  };
  BuildButtons(slot("Buttons").node.AddChild("Panel"));
  BuildControls(slot("Controls").node.AddChild("Panel"));
  BuildLists(slot("Lists").node.AddChild("Panel"));
  // The popup's screen does without slot, because it takes the scenery in place of the backdrop
  // that slot adds.
  const auto last = Area(screens, "Popup", kReferenceResolution);
  ui::AddScenery(last);
  BuildPopup(last.node.AddChild("Popup"));
}

}  // namespace tresk::kit
