/*
 * Follows prizes from JSON through the tiles of a filler to the chest panel that redeems and shows
 * them. The reading tests work on the parsed prizes alone, the filler tests spawn a filler under a
 * canvas of its own, and the panel tests hand over a fake chest that counts its redeems. A tap on
 * the stage redeems first and lays the tiles out after, and these steps fail separately: a failed
 * redeem is asked again, a failed layout is not paid twice. The last tests check the chest's own
 * pictures, bursts and rays.
 */
#include "app/audio/plane_collision_sounds.h"
#include "cloud/legacy/novrise_catalogue.h"
#include "navigation/suppliers.h"
#include "platform/base/json.h"
#include "platform/engine/scene/container.h"
#include "platform/engine/scene/scenes.h"
#include "store/prizes/chest/chest_panel.h"
#include "store/prizes/chest/prize_chest.h"
#include "store/prizes/currency_prize.h"
#include "store/prizes/extended_prize_filler.h"
#include "store/prizes/generic_prizes.h"
#include "store/prizes/prize_tiles.h"
#include "store/prizes/prizes_install.h"
#include "support/game/navigation_test.h"
#include "ui/kit/kit.h"

namespace tresk::store {
namespace {

using Prizes = List<Ref<data::IExtendedPrize>>;

Prizes Read(std::string_view json) { return data::ReadPrizes(Json::Parse(json)); }

// Installs the prizes before the app starts, then hands out fillers. The trailing underscore keeps
// the name apart from the Prizes alias above.
class Prizes_ : public NavigationTest {
 public:
  void SetUp() override {
    InstallPrizes(app);
    Start();
  }

  Handle<ExtendedPrizeFiller> MakeFiller() {
    return Spawn<ExtendedPrizeFiller>({}, Node::Create("Canvas"));
  }
  // Writes each tile as its kind, a colon and its text, so a tile without text ends in the colon.
  static std::string Texts(const ExtendedPrizeFiller& filler) {
    List<std::string> texts;
    for (const auto& tile : filler.instances)
      texts.Add(tile->Type() + ":" + tile->value->GetText());
    return Join(",", texts);
  }
};

TEST_F(Prizes_, ReadsEachKindByItsKeyAndSkipsUnknownOnes) {
  const auto prizes = Read(R"([
    {"type": "Coins", "value": 100},
    {"type": "Ticket", "value": 1},
    {"type": "PhrasePack", "value": 1, "shortCode": "phrases_1"},
    {"type": "GenericTemporaryVirtualGood", "value": 1, "shortCode": "frame", "prefabName": "TemporaryVirtualGood", "duration": "1w"},
    {"type": "ExtendedPrizeBase", "value": 1},
    {"value": 3}
  ])");
  // Each entry that cannot be made logs its kind in quotes, and one without a type logs an empty
  // kind. Taking the three errors here keeps the fixture from failing on them.
  EXPECT_TRUE(TakeError("\"Ticket\""));
  EXPECT_TRUE(TakeError("\"ExtendedPrizeBase\""));
  EXPECT_TRUE(TakeError("\"\""));
  ASSERT_EQ(prizes.Count(), 3);
  EXPECT_EQ(prizes[0].As<CurrencyPrize>()->Currency(),
            data::Currency(data::CurrencyType::Coins, 100));
  EXPECT_EQ(prizes[1].As<PhrasePackPrize>()->shortCode, "phrases_1");
  // The clone is taken through the base type and must come back as the same kind with its own
  // fields, not cut down to the common ones.
  const auto copy = prizes[2]->Clone().As<GenericTemporaryVirtualGoodPrize>();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->duration, "1w");
  EXPECT_EQ(copy->prefabName, "TemporaryVirtualGood");
  EXPECT_EQ(copy->shortCode, "frame");
}

TEST_F(Prizes_, AnAmountsPropertiesCarryItsPrizeWhenTheyNameOne) {
  backend::RewardAmount amount{{.id = "currency.coins", .amount = 100}};
  EXPECT_FALSE(data::IExtendedPrizeProperty::Read(amount)) << "no properties";
  amount.properties = R"({"extendedPrize": {"type": "Coins", "value": 250}})";
  const auto read = data::IExtendedPrizeProperty::Read(amount);
  ASSERT_TRUE(read && read->extendedPrize);
  // The prize in the properties has its own amount, 250, apart from the 100 of the reward that
  // carries it.
  EXPECT_EQ(read->extendedPrize.As<CurrencyPrize>()->Currency(),
            data::Currency(data::CurrencyType::Coins, 250));
  amount.properties = R"({"shortCode": "frame"})";
  // Properties that name no prize still read as an object, with an empty prize in it; having no
  // properties reads as nothing at all. Callers have to test both.
  ASSERT_TRUE(data::IExtendedPrizeProperty::Read(amount));
  EXPECT_FALSE(data::IExtendedPrizeProperty::Read(amount)->extendedPrize);
}

TEST_F(Prizes_, AggregatesOnlyVirtualGoodsOfOneCode) {
  const auto prizes = Read(R"([
    {"type": "Gems", "value": 1}, {"type": "Gems", "value": 2},
    {"type": "PhrasePack", "shortCode": "a"}, {"type": "PhrasePack", "shortCode": "a"},
    {"type": "PhrasePack", "shortCode": "b"}, {"type": "TreskAnimation", "shortCode": "a"}
  ])");
  // Currencies do not merge even when their kind is the same; of the goods, both the kind and the
  // code must match.
  EXPECT_FALSE(prizes[0]->CanAggregate(*prizes[1]));
  EXPECT_TRUE(prizes[2]->CanAggregate(*prizes[3]));
  EXPECT_FALSE(prizes[2]->CanAggregate(*prizes[4]));
  EXPECT_FALSE(prizes[2]->CanAggregate(*prizes[5]));
}

TEST_F(Prizes_, TheOlderBackendsLadderSumsItsMilestonesPrizes) {
  const auto* query = cloud::novrise::FindQuery("GetMilestones");
  ASSERT_TRUE(query);
  const Json answer = Json::Parse(R"({"milestones": [
      {"target": 1, "prizes": [{"type": "PhrasePack", "value": 1, "shortCode": "a"}]},
      {"target": 2, "prizes": [{"type": "PhrasePack", "value": 2, "shortCode": "a"},
                               {"type": "PhrasePack", "value": 1, "shortCode": "b"}]},
      {"target": 3}]})");
  // Summed by code over the milestones: a is 1 + 2 = 3 and b is 1, while the third milestone has
  // no prizes and adds nothing.
  const Json ladder = query->result(answer, Json::Object());
  EXPECT_EQ(ladder["milestones"].Items().size(), 3U);
  const auto total = data::ReadPrizes(ladder["totalPrizes"]);
  ASSERT_EQ(total.Count(), 2);
  EXPECT_EQ(total[0]->Quantity(), 3);
  EXPECT_EQ(total[1]->Quantity(), 1);
  // The sum must build on copies: adding into the first milestone's own prize would turn its 1
  // into 3.
  EXPECT_EQ(data::ReadPrizes(answer["milestones"].Items()[0]["prizes"])[0]->Quantity(), 1)
      << "the milestones keep their own";
}

TEST_F(Prizes_, KeepsTilesOfTheSameKindAndReplacesTheOthers) {
  const auto filler = MakeFiller();
  ASSERT_TRUE(Finish(filler->Fill(Read(R"([{"type": "Coins", "value": 100},
                                          {"type": "Gems", "value": 1}])"))));
  const auto coins = filler->instances[0];
  const auto gems = filler->instances[1];
  ASSERT_TRUE(Finish(filler->Fill(Read(R"([{"type": "Coins", "min": 10, "max": 50},
                                          {"type": "PhrasePack", "value": 1}])"))));
  Step();
  EXPECT_EQ(filler->instances[0], coins);
  EXPECT_FALSE(gems);
  EXPECT_EQ(Texts(*filler), "Coins:10 - 50,PhrasePack:");
  ASSERT_TRUE(Finish(filler->Fill(Read(R"([{"type": "Tokens", "value": 1500}])"))));
  EXPECT_EQ(Texts(*filler), "Tokens:1,500");
}

TEST_F(Prizes_, AFillThatReplacesItsTilesPutsEachUnderItsOwnParent) {
  const auto filler = MakeFiller();
  const List<Node> parents = {filler->GetNode().AddChild("First"),
                              filler->GetNode().AddChild("Second")};
  // An assertion that fails in here leaves the lambda and not the test, which then goes on with
  // its later checks.
  const auto fill = [&](const char* prizes, bool clear) {
    ASSERT_TRUE(Finish(filler->Fill(Read(prizes), parents, {}, clear, {}, true)));
    Step();
  };
  fill(R"([{"type": "Coins", "value": 100}, {"type": "Tokens", "value": 2}])", false);
  // Clearing replaces both tiles although their kinds match. The fill after it does not clear and
  // brings a new kind at the first place alone. In both cases a new tile must land under the
  // parent of its own position.
  fill(R"([{"type": "Coins", "value": 5}, {"type": "Tokens", "value": 6}])", true);
  EXPECT_EQ(Texts(*filler), "Coins:5,Tokens:6");
  fill(R"([{"type": "Tokens", "value": 7}, {"type": "Tokens", "value": 8}])", false);
  EXPECT_EQ(Texts(*filler), "Tokens:7,Tokens:8");
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(filler->instances[i]->GetNode().Parent(), parents[i]) << i;
    // One child a parent means that no replaced tile was left behind.
    EXPECT_EQ(parents[i].ChildCount(), 1) << i;
  }
}

TEST_F(Prizes_, ShowsThePrizesWhoseTemplateExistsAndOnlyAsManyAsParents) {
  const auto filler = MakeFiller();
  ASSERT_TRUE(Finish(filler->Fill(Read(R"([
    {"type": "GenericVirtualGood", "shortCode": "hat", "prefabName": "Nothing"},
    {"type": "GenericTemporaryVirtualGood", "value": 2, "prefabName": "TemporaryVirtualGood", "duration": "2d"},
    {"type": "XP", "value": 30}])"))));
  EXPECT_TRUE(TakeError("Cannot find prefab for generic virtual good hat, prefabName: Nothing"));
  EXPECT_TRUE(TakeError("No tile"));
  // The hat has no template and takes no place, so XP moves up to index 1.
  ASSERT_EQ(filler->instances.Count(), 2);
  EXPECT_EQ(filler->instances[1]->Type(), "XP");
  EXPECT_NE(filler->instances[0]->value->GetText().find("2 ("), std::string::npos);

  // A table animation of a chest names no picture: it shows its kind's tile.
  const auto animation = MakeFiller();
  ASSERT_TRUE(Finish(animation->Fill(Read(R"([{"id": "currency.treskAnimation.corona",
      "type": "TreskAnimation", "value": 1, "shortCode": "treskanimation_corona"}])"))));
  ASSERT_EQ(animation->instances.Count(), 1);
  EXPECT_EQ(animation->instances[0]->Type(), "TreskAnimation");

  const auto other = MakeFiller();
  const List<Node> parents = {Node::Create("A"), Node::Create("B")};
  ASSERT_TRUE(
      Finish(other->Fill(Read(R"([{"type": "Coins", "value": 1}, {"type": "Tokens", "value": 2},
                                         {"type": "XP", "value": 3}])"),
                         parents)));
  // Two parents make room for two tiles, and the third prize is left out.
  ASSERT_EQ(other->instances.Count(), 2);
  EXPECT_TRUE(other->instances[1]->GetNode().IsChildOf(parents[1]));
}

/// A redeem that counts its calls; its prizes are given once.
class CountingChest : public RefCounted, public IChestRedeemable {
 public:
  Promise<Prizes> RedeemChest() override {
    // The call is counted before its outcome is known. A failure leaves redeemed unset, so the
    // same chest can be asked again once failure is cleared.
    ++redeems;
    if (failure) return Promise<Prizes>::Rejected(failure);
    redeemed = true;
    return Promise<Prizes>::Fulfilled(Read(R"([{"type": "Coins", "value": 500},
                                               {"type": "Gems", "value": 2}])"));
  }
  bool Redeemed() const override { return redeemed; }
  bool Withdrawn() const override { return withdrawn; }

  int redeems = 0;
  bool redeemed = false;
  bool withdrawn = false;
  /// What each redeem fails with, if anything.
  ErrorPtr failure;
};

/// Fails to make the first tile it is asked for.
class FailingOnce : public ExtendedPrizeElementFactory {
 public:
  Handle<ExtendedPrizeElement> Create(const Template& build, Ref<data::IExtendedPrize> prize,
                                      Node parent) override {
    if (!failed_) {
      // Set before the throw, so the next call gets through to the real factory. One tile fails in
      // the object's whole life, not one a prize.
      failed_ = true;
      throw InvalidOperationError("layout failed");
    }
    return ExtendedPrizeElementFactory::Create(build, std::move(prize), std::move(parent));
  }

 private:
  bool failed_ = false;
};

TEST_F(Prizes_, AChestWhoseLayoutFailsPaysOnceAndRetriesOnlyTheLayout) {
  const auto chest = MakeRef<CountingChest>();
  Open(kChestRedeemPanel, MakeRef<ChestPanelContext>(BuildPrizeChest, chest));
  auto filler = Find(kChestRedeemPanel).GetInChildren<ChestPanelFiller>(Inactive::Include);
  // Swapped in before the first tap, since opening is what makes the tiles.
  filler->prizeFiller->factory = MakeRef<FailingOnce>();
  EXPECT_EQ(filler->title->GetText(), "Tap to open it!");

  Tap(Find("Stage"));
  StepSeconds(0.5);
  EXPECT_TRUE(TakeError("layout failed"));
  // The redeem went through and the layout alone failed, so the prizes are already paid. The chest
  // can be tapped again, and the second tap has to lay out those prizes without asking for more.
  EXPECT_EQ(chest->redeems, 1);
  EXPECT_TRUE(filler->canOpen);

  Tap(Find("Stage"));
  StepSeconds(2);
  EXPECT_EQ(chest->redeems, 1);
  EXPECT_FALSE(filler->canOpen);
  ASSERT_EQ(filler->prizeFiller->instances.Count(), 2);
  // The prizes come up one at a time: the second tile is made but hidden until Next, and a Next
  // after the last one brings the close button.
  EXPECT_TRUE(filler->prizeFiller->instances[0]->GetNode().ActiveSelf());
  EXPECT_FALSE(filler->prizeFiller->instances[1]->GetNode().ActiveSelf());

  Tap(Find("Next"));
  EXPECT_TRUE(filler->prizeFiller->instances[1]->GetNode().ActiveSelf());
  Tap(Find("Next"));
  StepSeconds(1);
  EXPECT_TRUE(filler->closePanelButton->GetNode().ActiveInHierarchy());
  Tap(Find("Stage"));
  EXPECT_EQ(chest->redeems, 1);
}

// A redeem that ran out of time is the network's failure, and one that the redeemer refused has
// logged its cause: the toast tells the player, no error is logged (the fixture fails on one), and
// the chest can be tapped again.
class ChestRetries : public Prizes_, public testing::WithParamInterface<ErrorPtr> {};

TEST_P(ChestRetries, ARedeemThatFailsSoLogsNoErrorAndTheChestCanBeTappedAgain) {
  const auto chest = MakeRef<CountingChest>();
  chest->failure = GetParam();
  Open(kChestRedeemPanel, MakeRef<ChestPanelContext>(BuildPrizeChest, chest));
  const auto filler = Find(kChestRedeemPanel).GetInChildren<ChestPanelFiller>(Inactive::Include);
  Tap(Find("Stage"));
  StepSeconds(0.5);
  EXPECT_EQ(chest->redeems, 1);
  EXPECT_TRUE(filler->canOpen);
  const Node cover = ServiceLocator::LoadingScreen();
  EXPECT_FALSE(cover && cover.ActiveSelf());

  chest->failure = {};
  Tap(Find("Stage"));
  StepSeconds(2);
  // Here nothing was paid by the first tap, so the second has to redeem anew, unlike after a
  // failed layout.
  EXPECT_EQ(chest->redeems, 2);
  EXPECT_FALSE(filler->canOpen);
  EXPECT_EQ(filler->prizeFiller->instances.Count(), 2);
}

INSTANTIATE_TEST_SUITE_P(Failures, ChestRetries,
                         testing::Values(ErrorPtr(CancelledByTimeoutError()),
                                         ErrorPtr(ChestNotRedeemedError())),
                         [](const auto& info) {
                           // The label becomes part of the test's name, where gtest takes letters,
                           // digits and underscores.
                           return info.param.template Is<CancelledByTimeoutError>() ? "NoAnswer"
                                                                                    : "Refused";
                         });

TEST_F(Prizes_, ARedeemedChestShowsOpenWithNoPrizes) {
  const auto chest = MakeRef<CountingChest>();
  // Set before the panel opens, which has to show the chest open at once and without a tap.
  chest->redeemed = true;
  Open(kChestRedeemPanel, MakeRef<ChestPanelContext>(BuildPrizeChest, chest));
  const auto filler = Find(kChestRedeemPanel).GetInChildren<ChestPanelFiller>(Inactive::Include);
  EXPECT_FALSE(filler->openChestButton->Interactable());
  EXPECT_TRUE(filler->alreadyRedeemed.ActiveInHierarchy());
  EXPECT_FALSE(filler->prizeFiller->GetNode().ActiveSelf());
  EXPECT_TRUE(filler->chestInstance->opened->GetNode().ActiveSelf());
}

/// Whether the first run is over, as the test sets it.
class FirstRun : public RefCounted, public navigation::IFirstTimeFlow {
 public:
  // Both questions get the same answer whatever the step, so one flag puts the whole first run
  // before or after its end.
  bool FlowCompleted() override { return over; }
  Promise<> LoadSteps() override { return Promise<>::Fulfilled(); }
  bool CheckStep(const std::string& /*step*/) override { return over; }

  bool over = true;
};

/// A chest that cannot be opened any more, as one of the features hands it over: the panel that
/// it leads to in place of the way back (none: back), whether the first run is over, and the
/// button that leads on.
struct UnopenableChest {
  const char* opener;
  const char* leadsTo;
  bool firstRunOver;
  bool withdrawn;
  const char* wayOn;

  // gtest finds this by argument lookup and prints the opener in place of the struct's bytes.
  friend void PrintTo(const UnopenableChest& chest, std::ostream* out) { *out << chest.opener; }
};

/// The chest panel over a screen "Under", with the panels that chests lead on to, in a first run
/// that the test ends or not.
class ChestsLeadingOn : public Prizes_ {
 public:
  void SetUp() override {
    // The binding goes in before the base starts the app. The lambda copies the reference, while
    // the fixture keeps its own, so a test can still change the flag after the start.
    app.AddBindings([flow = flow_](Container& container) {
      container.Bind<navigation::IFirstTimeFlow>(Handle<navigation::IFirstTimeFlow>(*flow));
    });
    for (const char* panel : {"Under", navigation::kHomePanel, "PickaxeMainPanel"}) {
      navigation::AddScreen(app, panel, [](Node node) { kit::PanelFrame(node); });
    }
    Prizes_::SetUp();
  }

 protected:
  Ref<FirstRun> flow_ = MakeRef<FirstRun>();
};

class UnopenableChests : public ChestsLeadingOn,
                         public testing::WithParamInterface<UnopenableChest> {};

// Whoever hands over a chest already paid, or no longer on offer, the panel shows a way on: the
// Collect where the panel leads on in place of the way back, else its close; either leaves it.
TEST_P(UnopenableChests, ShowAWayOnThatLeavesThePanel) {
  const UnopenableChest& c = GetParam();
  flow_->over = c.firstRunOver;
  const auto chest = MakeRef<CountingChest>();
  chest->redeemed = !c.withdrawn;
  chest->withdrawn = c.withdrawn;
  Optional<ChestPanelContext::CustomChestPanelContextData> custom;
  // An empty name means no destination; the context is then handed an empty optional, which leaves
  // the panel its way back.
  if (*c.leadsTo) {
    custom.Emplace();
    custom->CloseChestNavigationPanel = c.leadsTo;
    custom->CloseChestNavigationArgs.dontTrackHistory = true;
  }
  Open("Under");
  Open(kChestRedeemPanel, MakeRef<ChestPanelContext>(BuildPrizeChest, chest, custom));
  Step();
  const Node panel = Find(kChestRedeemPanel);
  EXPECT_FALSE(panel.FindDescendant("Next").ActiveInHierarchy());
  for (const char* button : {"Collect", "Close"}) {
    // Compares the text and not the pointers; exactly the button named by the case may show.
    EXPECT_EQ(panel.FindDescendant(button).ActiveInHierarchy(), std::string_view(button) == c.wayOn)
        << button;
  }
  StepSeconds(1);
  Shot(std::string("unopenable_chest_") + c.opener);
  Tap(panel.FindDescendant(c.wayOn));
  ASSERT_TRUE(StepUntil([&] { return !navigator->IsNavigating(); }));
  EXPECT_EQ(Visible(), *c.leadsTo ? c.leadsTo : "Under");
  EXPECT_EQ(chest->redeems, 0);
}

// A destination goes with Collect and none with Close, in or out of the first run. The openers
// name the tests and so have to differ from one another.
INSTANTIATE_TEST_SUITE_P(
    Openers, UnopenableChests,
    testing::Values(UnopenableChest{"Pickaxe", "PickaxeMainPanel", true, false, "Collect"},
                    UnopenableChest{"WelcomeGift", navigation::kHomePanel, false, false, "Collect"},
                    UnopenableChest{"TutorialChest", "", false, false, "Close"},
                    UnopenableChest{"Division", "", true, false, "Close"},
                    UnopenableChest{"TicketsWord", "", true, false, "Close"},
                    UnopenableChest{"EventChest", "", true, false, "Close"},
                    UnopenableChest{"BroadcastGift", "", true, false, "Close"},
                    UnopenableChest{"BroadcastGone", "", true, true, "Close"},
                    UnopenableChest{"BroadcastGoneInTheFirstRun", "", false, true, "Close"}),
    [](const auto& info) { return std::string(info.param.opener); });

// A first run's chest still to open shows no way back; once a tap finds it no longer on offer,
// its way back shows.
TEST_F(ChestsLeadingOn, AFirstRunsChestFoundWithdrawnByItsTapShowsItsWayBack) {
  flow_->over = false;
  const auto chest = MakeRef<CountingChest>();
  chest->failure = ErrorPtr(ChestNotRedeemedError());
  Open("Under");
  Open(kChestRedeemPanel, MakeRef<ChestPanelContext>(BuildPrizeChest, chest));
  Step();
  EXPECT_FALSE(Find("Close").ActiveInHierarchy());
  // Changed after the panel opened, so that the tap is what finds it out; the failure set above
  // makes that one redeem fail.
  chest->withdrawn = true;
  Tap(Find("Stage"));
  StepSeconds(0.5);
  EXPECT_EQ(chest->redeems, 1);
  EXPECT_TRUE(Find("AlreadyRedeemed").ActiveInHierarchy());
  EXPECT_FALSE(Find("Collect").ActiveInHierarchy());
  ASSERT_TRUE(Find("Close").ActiveInHierarchy());
  Tap(Find("Close"));
  ASSERT_TRUE(StepUntil([&] { return !navigator->IsNavigating(); }));
  EXPECT_EQ(Visible(), "Under");
}

// What a hidden chest is asked waits for its showing, the last request winning; its bursts follow
// the prizes, one system a token.
TEST_F(Prizes_, AHiddenChestTakesItsLastRequestWhenShownAndBurstsByThePrizes) {
  const Node node = Scenes::World().AddChild("Chest");
  BuildPrizeChest(node);
  const auto chest = node.Get<PrizeChest>();
  chest->SetReady(false);
  node.SetActive(false);
  // Three requests while hidden, of which the last wins. The glow stays off until the node is
  // shown, then follows that one.
  chest->SetReady(true);
  chest->SetReady(false);
  chest->SetReady(true);
  EXPECT_FALSE(chest->glow.ActiveSelf());
  node.SetActive(true);
  EXPECT_TRUE(chest->glow.ActiveSelf()) << "the last, at the showing";

  const auto shown = [&](const List<Handle<ParticleSystem>>& systems) {
    return systems.Count([](const auto& system) { return system->GetNode().ActiveSelf(); });
  };
  // Three tokens start three systems, and a currency with an amount of zero starts none.
  const auto done = chest->Open({{data::CurrencyType::Tokens, 3}, {data::CurrencyType::Coins, 0}});
  StepSeconds(2);
  EXPECT_EQ(done.State(), PromiseState::Fulfilled);
  EXPECT_EQ(shown(chest->tokens), 3);
  EXPECT_EQ(shown(chest->coins), 0) << "no coins";
  EXPECT_TRUE(chest->tokens[0]->sendCollisionMessages);
  EXPECT_EQ(chest->tokens[0]->settings.floor, chest->tokensPlane->GetNode());
  EXPECT_TRUE(chest->opened->GetNode().ActiveSelf());

  chest->Close();
  EXPECT_TRUE(chest->closed->GetNode().ActiveSelf());
  node.SetActive(false);
  // Asked while hidden, like the requests above, so it too waits until the node is shown.
  chest->OpenInstant();
  node.SetActive(true);
  Step(2);
  EXPECT_TRUE(chest->opened->GetNode().ActiveSelf()) << "opened at its showing";
  chest->SetEnabled(false);
  EXPECT_EQ(chest->chestImages[0]->color, chest->disabledColor);
}

// The open chest shows the kind of its prizes: tokens inside a chest of tokens alone, coins when
// it holds coins too; a chest that was given a picture of its own keeps it.
TEST_F(Prizes_, AnOpenChestShowsTheTokensThatItHoldsAlone) {
  const Node node = Scenes::World().AddChild("Chest");
  BuildPrizeChest(node);
  const auto chest = node.Get<PrizeChest>();
  const auto openWith = [&](List<data::Currency> prizes) {
    // Closed first, so that each call goes through a full opening and reads the picture it ends
    // on.
    chest->Close();
    chest->Open(std::move(prizes));
    StepSeconds(2);
    return chest->opened->GetSprite();
  };
  EXPECT_EQ(openWith({{data::CurrencyType::Tokens, 50}}), chest->tokensInside);
  EXPECT_EQ(openWith({{data::CurrencyType::Tokens, 5}, {data::CurrencyType::Coins, 100}}),
            chest->coinsInside);
  // Coins with an amount of zero do not count, so this is still a chest of tokens alone.
  EXPECT_EQ(openWith({{data::CurrencyType::Coins, 0}, {data::CurrencyType::Tokens, 2}}),
            chest->tokensInside);
  const auto own = Sprite::Load("ui/things/gift");
  // Comes last, because the picture set here stays through later openings.
  chest->opened->SetSprite(own);
  EXPECT_EQ(openWith({{data::CurrencyType::Tokens, 5}}), own);
}

// A chest's rays keep within the room that it is given, at most their own width: a chest built on a
// sized node fits that node; one placed as a bare instance fits the stage that holds it.
TEST_F(Prizes_, AChestsRaysKeepWithinItsRoom) {
  struct Case {
    const char* where;
    Vector2 stage;
    bool bare;
    // The width expected of the rays: the shorter side of the stage, at most 520. A stage of 300
    // by 340 gives 300, and one of 900 by 800 gives 520, not 800.
    float side;
  };
  for (const Case& c :
       {Case{"a small room", {160, 160}, false, 160}, Case{"a tall room", {300, 340}, false, 300},
        Case{"a bare instance on a stage", {420, 360}, true, 360},
        Case{"a wide room", {900, 800}, false, 520}}) {
    SCOPED_TRACE(c.where);
    const Node stage = Scenes::World().AddChild("Stage");
    stage.SetSize(c.stage);
    Node node = stage;
    // The bare chest gets a node that is given no size here, so its room must come from the stage
    // above it.
    if (c.bare) node = stage.AddChild("Chest");
    BuildPrizeChest(node);
    const auto chest = node.Get<PrizeChest>();
    chest->SetReady(true);
    StepSeconds(0.6f);
    const Rect rays = chest->glow.WorldRect();
    const Rect room = stage.WorldRect();
    // The lower bound is needed because rays shrunk to nothing would pass the checks on the room:
    // at 160 they must be at least 144 wide.
    EXPECT_GE(rays.width, c.side * 0.9f) << "still a glow around the chest";
    EXPECT_NEAR(rays.width, rays.height, 0.5f);
    EXPECT_GE(rays.x, room.x - 0.5f);
    EXPECT_LE(rays.XMax(), room.XMax() + 0.5f);
    EXPECT_GE(rays.y, room.y - 0.5f);
    EXPECT_LE(rays.YMax(), room.YMax() + 0.5f);
    // Destroyed at once, so that the next case does not share the world with this stage.
    stage.DestroyNow();
  }
}

}  // namespace
}  // namespace tresk::store
