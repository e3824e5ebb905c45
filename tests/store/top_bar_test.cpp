#include "store/top_bar/top_bar.h"

#include <gmock/gmock.h>

#include "store/top_bar/extra_item.h"

#include "navigation/authorities/authority_runner.h"
#include "navigation/authorities/home_dispatch.h"
#include "navigation/install.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/services/screen.h"
#include "platform/engine/text/text.h"
#include "social/badge/user_info_extra_item.h"
#include "social/level_up/level_up_popup.h"
#include "store/currency_gain/currency_gained_animations_controller.h"
#include "store/install.h"
#include "support/engine/canvas_test.h"
#include "support/game/signed_in_test.h"
#include "ui/install.h"
#include "ui/kit/kit.h"

namespace tresk::store {
namespace {

using enum data::CurrencyType;

/// Claims each visit to home while it asks whether it has a popup to show.
struct Asker : navigation::Authority,
               navigation::IEntryPointHandler<navigation::EnterHomePanelEntryPoint> {
  float Priority() const override { return 9; }
  navigation::AuthorityDirective Execute(const navigation::EnterHomePanelEntryPoint&,
                                         navigation::AuthorityRunner& runner) override {
    answer = {};
    runner.HoldPassUntil(answer.GetTask());
    return navigation::AuthorityDirective::Break;
  }

  TaskCompletionSource<bool> answer;
};

void InstallScreensBut(AppBuilder& app, bool askingHome) {
  for (const char* id : {"Prizes", "Elsewhere"}) {
    navigation::AddScreen(app, id, [](Node panel) { kit::PanelFrame(panel, {.bar = false}); });
  }
  navigation::AddScreen(app, navigation::kHomePanel, [askingHome](Node panel) {
    kit::PanelFrame(panel, {.bar = false});
    if (askingHome) navigation::AddHomeDispatch(panel);
  });
  if (askingHome) navigation::AddAuthority<Asker>(app);
  navigation::AddPopup(app, "Popup", [](Node popup) { kit::PopupCard(popup); });
  navigation::AddPopup(app, "PrizesPopup", [](Node popup) { kit::PopupCard(popup); });
  ShowGainsOn(app, "Prizes");
  ShowGainsOn(app, "PrizesPopup");
  // The player's badge, which the profiles hang on the bar.
  AddTopBarItem(app, {"PlayerBadge", social::BuildTopBarBadge});
  // A feature's own piece, shown only over "Elsewhere".
  AddTopBarItem(app, {"Extra", [](Node node) {
                        auto& item = node.Add<ExtraItem>();
                        item.extraItemId = "extraItemOfAFeature";
                        item.AddPanel({"Elsewhere"});
                        kit::Body(FurnishTopBarItem(item, anchor::kTopRight, 200, 116), "Feature",
                                  kit::Literal("mine"));
                      }});
}
void InstallScreens(AppBuilder& app) { InstallScreensBut(app, false); }
void InstallScreensAndAnAskAtHome(AppBuilder& app) { InstallScreensBut(app, true); }

class TopBar : public SignedInTest {
 public:
  void StartOn(const std::string& panel) {
    StartSignedIn({navigation::Install, ui::Install, Install, InstallScreens});
    Open(navigation::kHomePanel);
    if (panel != navigation::kHomePanel) Open(panel);
  }
  void Open(const std::string& panel) {
    ServiceLocator::Navigator()->Open(panel);
    StepSeconds(1.5);
  }
  void Announce(const std::function<void(server::Player&)>& change) {
    Users()->SaveUserBeforeDeltaOperation();
    Arrange(change);
  }

  static Node Named(std::string_view name) { return Scenes::World().FindDescendant(name); }
  static std::string Shown(std::string_view name) {
    const Node node = Named(name);
    return node.ActiveInHierarchy() ? node.GetInChildren<Text>()->GetText() : "hidden";
  }
  /// The figure a counter shows, its separators left out; none while it is hidden.
  static Optional<int64_t> Counted(std::string_view name) {
    const std::string text = Shown(name);
    if (text == "hidden") return {};
    std::string digits;
    for (const char each : text) {
      if (each >= '0' && each <= '9') digits += each;
    }
    return std::stoll(digits);
  }
  static CurrencyGainedAnimationsController& Gains() {
    return *ServiceLocator::CurrencyGainedAnimationsController();
  }
  void FliesAtHomeOnlyOnceTheAskForItsPopupHasEnded(data::CurrencyType kind, const std::string& key,
                                                    int amount);
};
TRESK_OVER_BOTH_TRANSPORTS(TopBar);

TEST_P(TopBar, StaysUnderAPopupAndLeavesWithItForAnotherScreen) {
  StartOn("Popup");
  EXPECT_EQ(Shown("Coins"), Format("{0:n0}", Me()->Coins()));
  Open("Elsewhere");
  EXPECT_EQ(Shown("Coins"), "hidden");
}

TEST_P(TopBar, AFeaturesItemShowsOnlyOverItsOwnPanelsAndTakesNoOtherGains) {
  StartOn(navigation::kHomePanel);
  EXPECT_EQ(Shown("Feature"), "hidden");
  Open("Elsewhere");
  EXPECT_EQ(Shown("Feature"), "mine");
  EXPECT_EQ(Shown("Coins"), "hidden");
  Open(navigation::kHomePanel);
  EXPECT_EQ(Shown("Feature"), "hidden");
  const auto proxy = ServiceLocator::ExtraItemProxy();
  EXPECT_EQ(proxy->GetExtraItem(Coins)->extraItemId, ExtraItemProxy::EXTRA_ITEM_CURRENCIES);
  EXPECT_FALSE(proxy->GetExtraItem(Bombs)) << "only the currencies and the experience have one";
}

TEST_P(TopBar, ABalanceFirstShownForAGainCountsUpFromWhatItWasBefore) {
  StartSignedIn({navigation::Install, ui::Install, Install, InstallScreens});
  Open("Prizes");  // the balances have never been shown
  const std::string before = Format("{0:n0}", Me()->Coins());
  Announce([](server::Player& player) { player.Add("coins", 500); });
  List<std::string> shown;
  for (int frame = 0; frame < 30; ++frame) {
    StepSeconds(0.1);
    if (const std::string text = Shown("Coins"); text != "hidden" && !shown.Contains(text)) {
      shown.Add(text);
    }
  }
  ASSERT_FALSE(shown.IsEmpty());
  EXPECT_EQ(shown.First(), before);
  EXPECT_EQ(shown.Last(), Format("{0:n0}", Me()->Coins()));
}

// Tokens paid where no balance showed, as for a dish's speed-up over a popup: when the balances
// come in for a later gain of coins, the tokens show what the player holds, not what they showed
// before the payment.
TEST_P(TopBar, ABalanceThatComesInBesideAnotherKindsGainShowsItsBalanceAsItStands) {
  StartOn("Prizes");
  Announce([](server::Player& player) { player.Add("coins", 500); });
  StepSeconds(5);
  ASSERT_EQ(Shown("Tokens"), "hidden");
  Open("Elsewhere");
  Announce([](server::Player& player) { player.Add("tokens", -4); });
  StepSeconds(1);
  Open("Prizes");
  Announce([](server::Player& player) { player.Add("coins", 400); });
  StepSeconds(0.9);
  ASSERT_NE(Shown("Tokens"), "hidden");
  EXPECT_EQ(Shown("Tokens"), Format("{0:n0}", Me()->Tokens()));
}

TEST_P(TopBar, ComesInForGainsAndCelebratesANewLevel) {
  StartOn("Prizes");
  const std::string before = Format("{0:n0}", Me()->Coins());
  Announce([](server::Player& player) {
    player.Add("coins", 500);
    player.AddExperience(130);
  });
  StepSeconds(0.9);
  EXPECT_EQ(Shown("Coins"), before);
  EXPECT_EQ(Shown("Level"), "1");
  Shot("gain");
  StepSeconds(2.1);
  EXPECT_EQ(Shown("Coins"), Format("{0:n0}", Me()->Coins()));
  StepSeconds(1);
  Shot("level_up");
  StepSeconds(4);
  EXPECT_FALSE(Scenes::FindComponent<social::LevelUpPopup>());
  EXPECT_EQ(Shown("Level"), "hidden");
  EXPECT_FALSE(Gains().IsPlaying);
}

// A new level reached under a popup over home is celebrated once that has closed, not under it.
TEST_P(TopBar, ANewLevelReachedUnderAPopupOverHomeIsCelebratedOnceItHasClosed) {
  StartOn("Popup");
  Announce([](server::Player& player) { player.AddExperience(130); });
  StepSeconds(5);
  EXPECT_FALSE(Scenes::FindComponent<social::LevelUpPopup>());
  ServiceLocator::Navigator()->Back().Forget();
  EXPECT_TRUE(StepUntil(
      [] { return static_cast<bool>(Scenes::FindComponent<social::LevelUpPopup>()); }, 3));
  StepSeconds(4);
  EXPECT_FALSE(Scenes::FindComponent<social::LevelUpPopup>());
}

// A gain that finds no balance of its kind, as over a screen without the bar, or whose balance
// leaves before the coins land, as a table's own leaves with the table, waits for the next
// screen's balance and flies there, once: the bar counts up from the balance before it.
TEST_P(TopBar, AGainWithoutItsBalanceFliesToTheNextScreensBalanceOnce) {
  StartOn("Elsewhere");
  int flights = 0;
  int landings = 0;
  Gains().AnimationStartedEvent.Subscribe(this, [&] { ++flights; });
  Gains().TargetReachedEvent.Subscribe(this, [&] { ++landings; });
  for (const bool ownBalance : {false, true}) {
    SCOPED_TRACE(ownBalance ? "its balance leaves" : "no balance");
    Open("Elsewhere");
    flights = landings = 0;
    const Node balance = Named("Elsewhere").AddChild("ItsOwnBalance");
    if (ownBalance) {
      const auto own = MakeRef<ui::CurrencyGainedAnimationTarget>();
      own->animationTarget = balance;
      Gains().AddTarget(Coins, own);
    }
    const std::string before = Format("{0:n0}", Me()->Coins());
    Announce([](server::Player& player) { player.Add("coins", 500); });
    StepSeconds(0.3);
    EXPECT_EQ(flights, ownBalance ? 1 : 0);
    EXPECT_TRUE(Gains().IsPending(Coins));
    balance.Destroy();
    ServiceLocator::Navigator()->Open(navigation::kHomePanel);
    List<std::string> shown;
    for (int frame = 0; frame < 40; ++frame) {
      StepSeconds(0.1);
      if (const std::string text = Shown("Coins"); text != "hidden" && !shown.Contains(text)) {
        shown.Add(text);
      }
    }
    EXPECT_EQ(flights, ownBalance ? 2 : 1);
    EXPECT_EQ(landings, 1);
    ASSERT_FALSE(shown.IsEmpty());
    EXPECT_EQ(shown.First(), before) << "home's balance waits for the coins";
    EXPECT_EQ(shown.Last(), Format("{0:n0}", Me()->Coins()));
    EXPECT_FALSE(Gains().IsPlaying);
    EXPECT_FALSE(Gains().IsPending(Coins));
  }
  EXPECT_THAT(Logged(LogSeverity::Warning),
              testing::Not(testing::Contains(testing::HasSubstr("Target is null"))));
}

// A gain that waited for the bar flies at home once home's popups have been asked: not while an
// authority that claimed home's moment still asks whether it has a popup, which then opens, nor
// across that popup, but once it has closed. So does experience that brings no new level.
void TopBar::FliesAtHomeOnlyOnceTheAskForItsPopupHasEnded(data::CurrencyType kind,
                                                          const std::string& key, int amount) {
  StartSignedIn({navigation::Install, ui::Install, Install, InstallScreensAndAnAskAtHome});
  Open("Elsewhere");
  const auto popupUp = [] {
    return ServiceLocator::Navigator()->GetCurrentVisiblePanels().Contains("Popup");
  };
  int flights = 0, across = 0;
  Gains().AnimationStartedEvent.Subscribe(this, [&] {
    ++flights;
    across += popupUp();
  });
  Announce([&](server::Player& player) { player.Add(key, amount); });
  StepSeconds(0.3);
  ASSERT_EQ(flights, 0) << "no bar to fly to";
  ASSERT_FALSE(Gains().ExperienceBringsALevel());
  ServiceLocator::Navigator()->Open(navigation::kHomePanel);
  StepSeconds(1.5);
  EXPECT_TRUE(navigation::HomeDispatcherAuthority::OfferingPopups());
  EXPECT_EQ(flights, 0) << "a flight while home's popup is asked for";
  Await(ServiceLocator::Navigator()->Open("Popup"));
  ASSERT_TRUE(popupUp());
  Named("Asker").Get<Asker>()->answer.TrySetResult(true);
  for (int frame = 0; frame < 15 && (popupUp() || Gains().IsPlaying); ++frame) StepSeconds(0.1);
  EXPECT_EQ(across, 0) << "the flight across the popup";
  ASSERT_TRUE(popupUp());
  Await(ServiceLocator::Navigator()->Back());
  StepSeconds(3);
  EXPECT_EQ(flights, 1) << "the gain flies once home is free";
  EXPECT_FALSE(Gains().IsPending(kind));
}

TEST_P(TopBar, AGainThatWaitedFliesAtHomeOnlyOnceTheAskForItsPopupHasEnded) {
  FliesAtHomeOnlyOnceTheAskForItsPopupHasEnded(Coins, "coins", 500);
}

TEST_P(TopBar, ExperienceThatBringsNoLevelWaitsAtHomeAsTheBalancesDo) {
  FliesAtHomeOnlyOnceTheAskForItsPopupHasEnded(XP, "xp", 20);
}

// A stake paid and a pot won where no balance showed: the pot waits while a chest's screen flies
// its own prizes first. The chest's coins count from the balance after the stake, without the pot,
// up to that and the chest's coins; the pot then counts on from there, at the next screen's, to
// the balance held.
TEST_P(TopBar, AGainThatWaitsWhileANewerOneFliesCountsOnFromWhereThatOneEnded) {
  StartOn("Elsewhere");
  Announce([](server::Player& player) { player.Add("coins", -200); });
  StepSeconds(1);
  const int64_t before = Me()->Coins();
  Announce([](server::Player& player) { player.Add("coins", 400); });
  StepSeconds(1);
  ASSERT_TRUE(Gains().IsPending(Coins));
  Gains().holdWaiting = true;  // as a chest's screen holds what was won before it
  Open("Prizes");
  const auto watch = [&](int frames) {
    List<int64_t> shown;
    for (int frame = 0; frame < frames; ++frame) {
      StepSeconds(0.1);
      const Optional<int64_t> value = Counted("Coins");
      if (!value) continue;
      if (shown.IsEmpty() || shown.Last() != *value) shown.Add(*value);
    }
    return shown;
  };
  Announce([](server::Player& player) { player.Add("coins", 1500); });
  const List<int64_t> chest = watch(40);
  ASSERT_FALSE(chest.IsEmpty());
  EXPECT_EQ(chest.First(), before);
  EXPECT_EQ(chest.Last(), before + 1500) << "the chest's count ends on its own coins";
  EXPECT_TRUE(chest.All([&](int64_t value) { return value >= before && value <= before + 1500; }))
      << "the chest's count runs within its own coins";
  Gains().holdWaiting = false;
  ServiceLocator::Navigator()->Open(navigation::kHomePanel);
  const List<int64_t> pot = watch(40);
  ASSERT_FALSE(pot.IsEmpty());
  EXPECT_EQ(pot.First(), before + 1500) << "the pot counts on from where the chest's ended";
  EXPECT_EQ(pot.Last(), before + 1900);
  EXPECT_TRUE(pot.All([&](int64_t value) { return value >= before + 1500; }));
  EXPECT_FALSE(Gains().IsPending(Coins));
}

// The pots of several matches won where no balance showed, as a climb's, fly one after another at
// the next screen's balance: each counts on from where the one before ended, and none shows the
// balance that they all make before the last has counted.
TEST_P(TopBar, GainsThatWaitedCountOneAfterAnotherUpToTheBalance) {
  StartOn("Elsewhere");
  const int64_t before = Me()->Coins();
  for (int pot = 0; pot < 4; ++pot) {
    Announce([](server::Player& player) { player.Add("coins", 400); });
    StepSeconds(0.5);
  }
  ASSERT_TRUE(Gains().IsPending(Coins));
  // The climb's chest, whose screen flies its own coins first.
  Gains().holdWaiting = true;
  Open("Prizes");
  Announce([](server::Player& player) { player.Add("coins", 1500); });
  StepSeconds(4);
  Gains().holdWaiting = false;
  // Each sets out a little more than its half second after the one before, as after a slow frame:
  // it reaches the balance while that one still counts.
  Gains().animationDelayTime = 0.6f;
  ServiceLocator::Navigator()->Open(navigation::kHomePanel);
  List<int64_t> shown;
  for (int frame = 0; frame < 8 * 60; ++frame) {
    Step();
    const Optional<int64_t> value = Counted("Coins");
    if (!value) continue;
    if (shown.IsEmpty() || shown.Last() != *value) shown.Add(*value);
  }
  ASSERT_FALSE(shown.IsEmpty());
  EXPECT_EQ(shown.First(), before + 1500);
  EXPECT_EQ(shown.Last(), before + 3100);
  for (int i = 1; i < shown.Count(); ++i) {
    EXPECT_GT(shown[i], shown[i - 1]) << "the count goes back after " << shown[i - 1];
  }
  EXPECT_FALSE(Gains().IsPending(Coins));
}

// A window at rest sleeps up to a quarter of a second between frames, each of which steps no
// more than a frame's time: a gain that holds the queue and draws nothing, as one with no look of
// its own, holds it for its half second of the clock, not for thirty such frames.
TEST_P(TopBar, AHoldLastsItsTimeWhileTheWindowSleepsBetweenFrames) {
  StartOn(navigation::kHomePanel);
  int flights = 0;
  Gains().AnimationStartedEvent.Subscribe(this, [&] { ++flights; });
  Gains().Enqueue({SpecialTickets, 0, 1});
  RunFrame(1.0 / 60);
  Announce([](server::Player& player) { player.Add("coins", 100); });
  int sleeps = 0;
  for (; sleeps < 8 && flights == 0; ++sleeps) {
    Clock::Pass(0.25);
    RunFrame(1.0 / 60);
  }
  EXPECT_EQ(flights, 1) << "after " << sleeps << " sleeps";
  EXPECT_LE(sleeps, 3);
}

TEST_P(TopBar, OverAPopupTheBalancesComeInForAGainWithABarOfTheirOwnOverAScreenWithout) {
  StartOn("Elsewhere");
  Open("PrizesPopup");
  const auto gain = [&] {
    Announce([](server::Player& player) { player.Add("coins", 500); });
    StepSeconds(0.9);
    EXPECT_NE(Shown("Coins"), "hidden");
  };
  gain();
  EXPECT_TRUE(Named("Backing").ActiveInHierarchy()) << "the dimmed screen's title stays hidden";
  Shot("gain_over_popup");
  StepSeconds(4);
  EXPECT_EQ(Shown("Coins"), "hidden");

  // So does the badge, which an experience gain brings in alone, under the pills of both.
  Announce([](server::Player& player) { player.Add("xp", 20); });
  StepSeconds(0.9);
  ASSERT_TRUE(Named("PlayerBadge").GetInChildren<social::UserInfoExtraItem>()->CurrentlyVisible());
  const Node backing = Named("PlayerBadge").Find("Backing");
  EXPECT_TRUE(backing && backing.ActiveInHierarchy()) << "the badge over the dimmed title";
  Shot("experience_over_popup");
  StepSeconds(4);

  Open("Prizes");
  gain();
  EXPECT_FALSE(Named("Backing").ActiveInHierarchy()) << "a screen of its own is not dimmed";
}

TEST_P(TopBar, ASpendOrADroppedGainEndsThePlaying) {
  StartOn(navigation::kHomePanel);
  Gains().wait = true;
  Gains().Enqueue({SpecialTickets, 0, 1});
  Announce([](server::Player& player) { player.Add("coins", -100); });
  StepSeconds(1);
  EXPECT_NE(Shown("Coins"), Format("{0:n0}", Me()->Coins()));
  Gains().wait = false;
  StepSeconds(2);
  EXPECT_EQ(Shown("Coins"), Format("{0:n0}", Me()->Coins()));
  EXPECT_FALSE(Gains().IsPlaying);
}

// A spend over a screen with no balance of its kind in sight, as the truck's market paid in tokens,
// has nothing to count down: nothing flies, and the next bar shows the balance as it stands.
TEST_P(TopBar, ASpendWithNoBalanceInSightFliesNothingAndTheNextBarShowsIt) {
  StartOn("Elsewhere");
  int flights = 0;
  Gains().AnimationStartedEvent.Subscribe(this, [&] { ++flights; });
  Announce([](server::Player& player) { player.Add("coins", -100); });
  StepSeconds(1);
  EXPECT_EQ(flights, 0);
  EXPECT_FALSE(Gains().IsPlaying);
  Open(navigation::kHomePanel);
  EXPECT_EQ(Shown("Coins"), Format("{0:n0}", Me()->Coins()));
  EXPECT_THAT(Logged(LogSeverity::Warning),
              testing::Not(testing::Contains(testing::HasSubstr("Target is null"))));
}

// A win's coins still fly when the next change comes: whichever count ends last, the bar ends on
// the balance that the player holds.
TEST_P(TopBar, EndsOnTheBalanceWhicheverCountEndsLast) {
  StartOn(navigation::kHomePanel);
  for (const int next : {-100, -30, 50}) {
    Announce([](server::Player& player) { player.Add("coins", 100); });
    StepSeconds(0.6);
    Announce([next](server::Player& player) { player.Add("coins", next); });
    StepSeconds(4);
    EXPECT_EQ(Shown("Coins"), Format("{0:n0}", Me()->Coins())) << "then " << next;
    EXPECT_FALSE(Gains().IsPlaying) << "then " << next;
  }
}

// A balance of several thousands shows whole beside its plus, not cut to its first figures.
TEST_P(TopBar, ALargeBalanceShowsWhole) {
  StartOn(navigation::kHomePanel);
  struct Case {
    const char* currency;
    int64_t balance;
  };
  for (const Case& c : {Case{"tokens", 1'030}, Case{"tokens", 99'999}, Case{"coins", 999'999},
                        Case{"coins", 1'234'567}, Case{"coins", 9'999'999}}) {
    const std::string currency = c.currency;
    Announce([&](server::Player& player) {
      player.Add(currency, c.balance - player.Balance(currency));
    });
    StepSeconds(4);
    Shot(Format("balance_{0}", c.balance));
    const Node panel = Named(currency == "coins" ? "Coins" : "Tokens");
    auto& value = *panel.FindDescendant("Value").Get<Text>();
    EXPECT_EQ(value.GetText(), Format("{0:n0}", c.balance));
    EXPECT_FALSE(value.Overflows()) << value.GetText();
  }
}

TEST_P(TopBar, FourFiguresShowAtTheirFullSizeInBothBalancesOnEveryScreen) {
  StartOn(navigation::kHomePanel);
  int64_t figures = 1'000;
  for (const char* language : {"en", "it"}) {
    for (const Vector2 size : {Vector2{450, 800}, Vector2{768, 1024}, Vector2{1080, 2400}}) {
      Localization::SetLanguage(language);
      Screen::Resize(size);
      figures = figures == 8'888 ? 9'999 : 8'888;
      Announce([&](server::Player& player) {
        player.Add("coins", figures - player.Balance("coins"));
        player.Add("tokens", figures - player.Balance("tokens"));
      });
      StepSeconds(4);
      const auto shown = [](const char* chip) -> Text& {
        return *Named(chip).FindDescendant("Value").Get<Text>();
      };
      Text& coins = shown("Coins");
      Text& tokens = shown("Tokens");
      const std::string where = Format("{0} {1}x{2}", language, size.x, size.y);
      EXPECT_EQ(tokens.GetText(), Format("{0:n0}", figures)) << where;
      EXPECT_EQ(coins.DrawnFontSize(), coins.FontSize()) << where << " " << coins.GetText();
      EXPECT_EQ(tokens.DrawnFontSize(), coins.DrawnFontSize()) << where << " " << tokens.GetText();
    }
  }
}

}  // namespace
}  // namespace tresk::store
