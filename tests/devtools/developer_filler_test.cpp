/*
 * Checks the developer settings page and the console activator against a signed-in game, over both
 * transports. The page's fixture builds by hand the nodes that the filler writes to and then calls
 * Fill; the tests act through the filler's methods or through its dropdowns, whose callbacks lead
 * back to the filler. The results are read from state outside the page: the connection database,
 * the preferences, the logger and the language. Tests that change the language set it back to
 * English at their end, so that later ones start from it.
 */
#include "devtools/settings/developer_filler.h"
#include "backend/connection/i_korvex_connection_database.h"
#include "competitions/divisions/division_data.h"
#include "devtools/gating/game_console_activator.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/services.h"
#include "navigation/widgets/multi_choice.h"
#include "platform/engine/canvas/canvas.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "support/game/signed_in_test.h"
#include "support/info/init_lean.h"
#include "ui/kit/kit.h"
#include "ui/stock/stock.h"

namespace tresk::devtools {
namespace {

class DeveloperPage : public SignedInTest {
 protected:
  void SetUp() override {
    SignedInTest::SetUp();
    StartSignedIn();
    // Provided before Fill, so that the ladder is there when the page is filled.
    ServiceLocator::Provide<competitions::DivisionsDataProvider>(
        &Shared<competitions::DivisionsDataProvider>());
    const Node page = Node::Create("Page");
    page.Add<Canvas>();
    filler = page.Add<DeveloperFiller>();
    filler->environment = kit::Caption(page, "Environment");
    filler->hint = page.AddChild("Hint");
    // Hidden from the start, so that an active hint later on can only come from a switch.
    filler->hint.SetActive(false);
    filler->hintText = kit::Caption(filler->hint, "HintText");
    // The callback binds the filler to a member function that takes the chosen index, so the
    // filler has to exist before its dropdowns do.
    filler->logLeveDropDown = kit::Dropdown(
        page, "LogLevel", {.onChange = {filler, &DeveloperFiller::OnLogLevelChanged}});
    filler->languageDropDown = kit::Dropdown(
        page, "Language", {.onChange = {filler, &DeveloperFiller::OnLanguageChanged}});
    // Has no callback here, so the tests switch by calling KorvexSwitchTo themselves.
    filler->environmentDropDown = kit::Dropdown(page, "Environments");
    // Fill replaces these two choices and their values: the chooser holds five divisions
    // afterwards.
    auto& ranks = ui::AddMultiChoice(page, "Rank", {"division0", "division1"}, false);
    ranks.choiceValues = {0, 1};
    filler->teamDivisionMultiChoice = ranks;
    filler->Fill();
  }

  static Ref<backend::IKorvexConnectionDatabase> Connections() {
    return Services::Get<backend::IKorvexConnectionDatabase>();
  }

  Handle<DeveloperFiller> filler;
};
TRESK_OVER_BOTH_TRANSPORTS(DeveloperPage);

TEST_P(DeveloperPage, SwitchesEnvironmentOnlyToOneThatExistsAndOnlyThenClearsTheData) {
  const std::string before = Connections()->CurrentSetName();
  // A marker for stored data: whether this key survives tells if a switch cleared the preferences.
  SelectablePrefs::SetString("kept", "yes");
  filler->KorvexSwitchTo("nowhere");
  EXPECT_EQ(Connections()->CurrentSetName(), before);
  EXPECT_EQ(SelectablePrefs::GetString("kept"), "yes") << "nothing cleared for a bad name";
  EXPECT_FALSE(filler->hint.ActiveSelf());

  filler->KorvexSwitchTo(before);
  EXPECT_EQ(SelectablePrefs::GetString("kept"), "yes") << "the current one changes nothing";

  Connections()->SetCustomParameters("mine", backend::KorvexConnectionParameters{.host = "h"});
  // Puts the old set back as the current one, whichever the line above left, so that the switch to
  // "mine" is a real change.
  Connections()->SetCurrentSetName(before);
  ASSERT_TRUE(Connections()->SetNames().Contains("mine"));
  filler->KorvexSwitchTo("mine");
  EXPECT_EQ(Connections()->CurrentSetName(), "mine");
  EXPECT_FALSE(SelectablePrefs::HasKey("kept"));
  EXPECT_TRUE(filler->hint.ActiveSelf());
  EXPECT_EQ(filler->hintText->GetText(), "QUIT GAME to switch ->  mine");
}

TEST_P(DeveloperPage, TheListsShowTheCurrentLevelAndLanguageAndSetThem) {
  const auto logger = ServiceLocator::Log();
  EXPECT_EQ(filler->logLeveDropDown->ChosenText(), logger->CurrentLogLevel());
  EXPECT_EQ(filler->languageDropDown->ChosenText(), Localization::Language());
  EXPECT_EQ(filler->environmentDropDown->ChosenText(), Connections()->CurrentSetName());

  // Setting the value runs the callback as a choice by hand would, and index 1 stands for Debug.
  filler->logLeveDropDown->SetValue(1);
  EXPECT_EQ(logger->CurrentLogLevel(), "Debug");
  // Found by its text, so the test does not depend on the order of the languages. A missing entry
  // would give the number of options, one past the last index.
  const int italian =
      static_cast<int>(std::find(filler->languageDropDown->options.begin(),
                                 filler->languageDropDown->options.end(), "Italian") -
                       filler->languageDropDown->options.begin());
  filler->languageDropDown->SetValue(italian);
  EXPECT_EQ(Localization::LanguageCode(), "it");
  // The preference keeps the language's name, not its code "it".
  EXPECT_EQ(SelectablePrefs::GetString(support::InitLean::KEY_LANGUAGE_SELECTED), "Italian");
  // Both handlers check the index they are given: 6 lies past the log levels, and -1 before the
  // first language.
  EXPECT_THROW(filler->OnLogLevelChanged(6), ArgumentOutOfRangeError);
  EXPECT_THROW(filler->OnLanguageChanged(-1), ArgumentOutOfRangeError);
  Localization::SetLanguage("English");
}

// The club's division is chosen by the names the divisions' screens show, in either language,
// each standing for its rank on the ladder.
TEST_P(DeveloperPage, TheDivisionsChooserNamesEachDivisionAsItsScreensDo) {
  auto& choice = *filler->teamDivisionMultiChoice;
  // Reads the label and the rank at each position, moving on by one after each. The last move goes
  // past the end, yet the second reading starts at the lowest division again.
  const auto shown = [&] {
    List<std::string> names;
    List<int> ranks;
    for (int i = 0; i < choice.values.Count(); ++i) {
      names.Add(choice.currentLabel->GetText());
      ranks.Add(choice.CurrentChoiceValue());
      choice.SetValue(choice.currentValue + 1);
    }
    return std::pair{names, ranks};
  };
  EXPECT_EQ(shown(), std::pair(List<std::string>{"Division D", "Division C", "Division B",
                                                 "Division A", "Champions' Event"},
                               List<int>{0, 1, 2, 3, 4}));
  // The test does not call Fill again after this, so the chooser has to take up the new language
  // by itself.
  Localization::SetLanguage("Italian");
  EXPECT_EQ(shown().first, (List<std::string>{"Divisione D", "Divisione C", "Divisione B",
                                              "Divisione A", "Evento dei Campioni"}));
  Localization::SetLanguage("English");
}

class Console : public SignedInTest {
 protected:
  /// A console that the scene left hidden, as open-app leaves it.
  Node AfterOpenApp(int preference) {
    SelectablePrefs::SetInt(GameConsoleActivator::enableConsoleDebug, preference);
    auto& activator = Node::Create("Activator").Add<GameConsoleActivator>();
    activator.consoleObj = activator.GetNode().AddChild("Console");
    activator.consoleObj.SetActive(false);
    // The activator gets its console only after it was added, so its decision has to wait for this
    // frame; the preference and the player's data must be in place by then.
    Step();
    return activator.consoleObj;
  }
};
TRESK_OVER_BOTH_TRANSPORTS(Console);

TEST_P(Console, IsTakenFromAnyoneButADeveloperAndShownToOneWhoAskedForIt) {
  StartSignedIn();
  // The node itself tests false, which means it is gone and not merely inactive. The later cases
  // therefore assert the node before they look at its state.
  EXPECT_FALSE(AfterOpenApp(1)) << "not a developer, even when asked for";
  // Changes the player on the server while the session runs. No new sign-in is needed, as each
  // AfterOpenApp call makes a new activator that judges afresh.
  Arrange([](server::Player& player) { player.SetData("isDeveloper", "true"); });
  const Node left = AfterOpenApp(0);
  ASSERT_TRUE(left);
  EXPECT_FALSE(left.ActiveSelf()) << "as the scene left it";
  const Node asked = AfterOpenApp(1);
  ASSERT_TRUE(asked);
  EXPECT_TRUE(asked.ActiveSelf());
}

}  // namespace
}  // namespace tresk::devtools
