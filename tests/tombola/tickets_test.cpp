/*
 * Checks the ticket code from plain records up to drawn elements. The first tests work on values
 * alone: sums, aggregation, parsed limits, capped counts and split prizes. TicketFlow then signs a
 * player in and takes one controller through context, prize lookup, redeem and chest, so its later
 * steps lean on state left by the earlier ones. The canvas tests build their nodes by hand, move
 * time on with Step and StepSeconds, and read back states, texts and which nodes are active. Their
 * ticket data comes from a fixture's own records instead of the server.
 */
#include <gmock/gmock.h>

#include "events/ticketed/special_events_controller.h"
#include "foundation/services/service_locator.h"
#include "platform/base/random.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "platform/net/network.h"
#include "server/players/player.h"
#include "store/prizes/currency_prize.h"
#include "store/prizes/prizes_install.h"
#include "support/engine/canvas_test.h"
#include "support/game/signed_in_test.h"
#include "tombola/install.h"
#include "tombola/tickets/legacy/ticket_stack_panel.h"
#include "tombola/tickets/ticket_controller.h"
#include "tombola/tickets/ticket_element.h"
#include "tombola/tickets/ticket_max_winnings.h"
#include "tombola/tickets/ticket_panel.h"
#include "tombola/tickets/ticket_popup.h"
#include "tombola/tickets/ticket_prizes.h"

namespace tresk::tombola {
namespace {

// Returned through the prize interface, so tests read the amount with Quantity(), which gives back
// the value set here.
Ref<data::IExtendedPrize> Coins(int64_t value) {
  auto prize = MakeRef<store::CurrencyPrize>();
  prize->type = "Coins";
  prize->value = value;
  return prize;
}

TEST(TicketCards, TheWinningsSumTheWinningCardsOnceByKindAndAreKept) {
  Ticket ticket;
  // Card 26 is drawn twice and 14 not at all. Coins come to 100 + 50 = 150, where counting 26 per
  // draw would give 250; Tokens come to 2, as the 5 on card 14 is not won.
  ticket.winCards = {26, 26, 3};
  ticket.prizeCards = {{.card = 26, .prize = {"Coins", 100}},
                       {.card = 3, .prize = {"Coins", 50}},
                       {.card = 14, .prize = {"Tokens", 5}},
                       {.card = 3, .prize = {"Tokens", 2}}};
  // The argument is a position in prizeCards, not a card number: 0 holds card 26, which won, and 2
  // holds card 14, which did not. Position 9 lies past the four entries and answers false.
  EXPECT_TRUE(ticket.IsWinningCard(0));
  EXPECT_FALSE(ticket.IsWinningCard(2));
  EXPECT_FALSE(ticket.IsWinningCard(9));
  const auto& sum = ticket.GetCurrencySum();
  ASSERT_EQ(sum.Count(), 2);
  EXPECT_EQ(sum.Find(data::CurrencyType::Coins)->value, 150) << "26 twice still counts once";
  EXPECT_EQ(sum.Find(data::CurrencyType::Tokens)->value, 2);
  // The sum is worked out on the first call and then held, so a later edit of the cards does not
  // reach it. Summing again would give 1 + 50 = 51.
  ticket.prizeCards[0].prize.value = 1;
  EXPECT_EQ(ticket.GetCurrencySum().Find(data::CurrencyType::Coins)->value, 150) << "kept";
  auto copy = ticket.prizeCards[1].Prize();
  copy.value = 7;
  EXPECT_EQ(ticket.prizeCards[1].Prize().value, 50);
}

TEST(TicketPrizes, OnlyTicketsOfOneKindLeagueAndEventAggregate) {
  TicketPrize game;
  game.type = "Ticket";
  game.ticketType = "game";
  game.league = 2;
  const auto same = game.Clone();
  EXPECT_TRUE(game.CanAggregate(*same));
  // Clone() hands back the general prize type; the cast is needed to reach league. With the ticket
  // type still the same, moving from league 2 to 3 is enough to refuse the merge.
  auto other = game.Clone().As<TicketPrize>();
  other->league = 3;
  EXPECT_FALSE(game.CanAggregate(*other));
  EXPECT_FALSE(game.CanAggregate(*Coins(5)));
  // The letter is the part after the underscore, and a name without one is returned whole.
  EXPECT_EQ(LetterOf("TRESK_T"), "T");
  EXPECT_EQ(LetterOf("Q"), "Q");
}

TEST(TicketPrizes, TheOlderLimitsIndexTheirLeaguesOnceRead) {
  const auto config = FromJson<TicketMaxWinningsConfig>(R"({"elements": {
      "league": [{"league": 3, "game": {"Coins": 500}}], "virtualGoods": [
      {"shortCode": "extra_ticket_1", "ticketType": "extra", "quantity": 1}]}})");
  // The JSON holds a list, but the parsed field is a map keyed by the league inside the entry: the
  // sole entry is found under 3, not under its position 0. Being optional, the map has to be
  // tested before it is used.
  ASSERT_TRUE(config.elements.League);
  EXPECT_EQ(config.elements.League->Find(3)->game.Coins, 500);
  EXPECT_FALSE(config.elements.League_v2) << "a missing list leaves its map unset";
  EXPECT_EQ(config.elements.virtualGoods[0].shortCode, "extra_ticket_1");
}

TEST(TicketPanel, ACountBeyondItsCapShowsAPlus) {
  // The plus needs a count strictly above the cap, so 9 of 9 stays "9". A cap of zero or below
  // means no cap: 12 with 0 is shown as "12".
  const struct {
    int count, max;
    const char* shown;
  } cases[] = {{12, 9, "9+"}, {12, 0, "12"}, {9, 9, "9"}, {0, 9, "0"}, {3, -1, "3"}};
  for (const auto& each : cases)
    EXPECT_EQ(TicketPanelV2Filler::SetWithMaxValue(each.count, each.max), each.shown);
}

TEST(TicketPopup, PrizesSplitOverTheSlotsAddUpAndLeaveTheKeptOnesAlone) {
  Random random(3);
  const List<Ref<data::IExtendedPrize>> ten = {Coins(10)};
  for (int round = 0; round < 20; ++round) {
    // The split is random, so the checks are bounds that hold for any draw: two to four parts of
    // at least 1, such as 3 + 7, adding up to the 10 put in.
    const auto spread = SpreadOverSlots(ten, 4, random);
    EXPECT_GE(spread.Count(), 2);
    EXPECT_LE(spread.Count(), 4);
    EXPECT_EQ(spread.Sum([](const auto& prize) { return prize->Quantity(); }), 10);
    for (const auto& part : spread) EXPECT_GE(part->Quantity(), 1);
  }
  // The list holds references, so writing a part's amount into the original prize would change it
  // for its other holders too.
  EXPECT_EQ(ten[0]->Quantity(), 10) << "the controller's prize keeps its quantity";
  // A single coin cannot be divided into parts of at least 1, so it stays one prize despite the
  // four free slots.
  EXPECT_EQ(SpreadOverSlots({Coins(1)}, 4, random).Count(), 1);
  // With more prizes than slots nothing is merged or dropped. The result can therefore be longer
  // than the slot count, and a caller must not index its slots by it unchecked.
  const List<Ref<data::IExtendedPrize>> six = {Coins(1), Coins(2), Coins(3),
                                               Coins(4), Coins(5), Coins(6)};
  EXPECT_EQ(SpreadOverSlots(six, 4, random).Count(), 6) << "only four of them are shown";
}

/// A game ticket held, and a word of one letter that every scratch gives.
class TicketFlow : public SignedInTest {
 public:
  // GoogleTest runs the constructor before SetUp, so both configs are written by the time
  // StartSignedIn runs. The values return in the test below: the game chest is worth 2500 coins,
  // and the empty "extra" word counts as complete.
  TicketFlow() {
    server.WriteConfig("ticket_rules.json", R"({"type": "ticketRules", "serverOnly": true,
        "content": {"letterChance": 1, "minShare": 0.5, "tokenChance": 0,
        "chests": {"game": [{"type": "Coins", "value": 2500}], "extra": []}}})");
    server.WriteConfig("tickets.json", R"({"type": "tickets", "name": "default",
        "tags": ["startup"], "content": {"matchesForGameTicket": 3,
        "gameTicketWonAfterXMatches": 1, "maxFreeTickets": 5,
        "letters": {"game": ["currency.letters.TRESK_T"], "extra": []},
        "maxPrizes": [{"league": 0, "prizes": {"game": {"coins": 500, "tokens": 2},
                                               "extra": {"coins": 1500, "tokens": 6}}}]}})");
  }

 protected:
  void SetUp() override {
    SignedInTest::SetUp();
    StartSignedIn({store::InstallPrizes, Install});
    Arrange([](server::Player& player) { player.Add("tickets.game", 1); });
  }
  static TicketController& Controller() { return *ServiceLocator::TicketController(); }
};
TRESK_OVER_BOTH_TRANSPORTS(TicketFlow);

TEST_P(TicketFlow, ATicketShowsItsPrizesOnceAFailedRedeemKeepsThemAndTheLetterOpensTheChest) {
  auto& controller = Controller();
  EXPECT_FALSE(controller.HasEveryLetter("game")) << "nothing is known before the context";
  controller.RedeemPrize("game");
  EXPECT_TRUE(controller.currentChestTypeRedeemed.empty()) << "no chest before the context";
  const auto context = Await(controller.GetTypedContext());
  ASSERT_TRUE(context);
  EXPECT_TRUE(controller.HasFreeTickets());
  EXPECT_TRUE(controller.HasEveryLetter("extra")) << "an empty word is complete";
  EXPECT_FALSE(controller.HasEveryLetter("special_aycw"));
  // True is the resting answer: it turns false while currentChestTypeRedeemed names a chest and
  // true again once that is cleared.
  EXPECT_TRUE(controller.Redeemed()) << "no chest is being redeemed";

  const auto prizes = Await(controller.GetTicketPrizes("game"));
  ASSERT_EQ(prizes.Count(), 1);
  // With a fault waiting on this call, a new request would fail. The equal quantity shows that the
  // answer comes from what the controller kept.
  net::Network::Get().faults.Add({"Ticket_GetPrizes"});
  EXPECT_EQ(Await(controller.GetTicketPrizes("game"))[0]->Quantity(), prizes[0]->Quantity())
      << "the second look asks nothing";

  List<std::string> letters;
  // Subscribed before the failing attempt, so the same handler shows both that a failure announces
  // no letters and that the success does.
  controller.OnLetterWon.Subscribe(kNoOwner, [&](List<std::string> won) { letters = won; });
  const int64_t coins = Me()->Coins();
  // Limited to one use: the first redeem spends the fault and the second goes through.
  net::Network::Get().faults.Add({.target = "Ticket_RedeemPrize", .times = 1});
  EXPECT_FALSE(Await(controller.RedeemTicket("game")));
  EXPECT_TRUE(TakeError("RpcAsync(Ticket_RedeemPrize)"));
  EXPECT_TRUE(TakeError("Cannot connect"));
  EXPECT_TRUE(letters.IsEmpty());
  EXPECT_EQ(Me()->Coins(), coins);
  EXPECT_EQ(Await(controller.GetTicketPrizes("game"))[0]->Quantity(), prizes[0]->Quantity());

  // Success here also shows that the failed attempt left the ticket to be redeemed. The prize paid
  // is the one looked up earlier, so what the player was shown is what is added.
  EXPECT_TRUE(Await(controller.RedeemTicket("game")));
  EXPECT_EQ(Me()->Coins(), coins + prizes[0]->Quantity());
  // The event's list carries the letter without its "currency.letters." prefix, and the ticket
  // kind as the last item. A handler must not take that last item for a letter.
  EXPECT_THAT(letters, testing::ElementsAre("TRESK_T", "game"));
  Step(1);
  EXPECT_TRUE(controller.HasEveryLetter("game"));
  EXPECT_FALSE(controller.RedeemedFree());

  // RedeemChest() takes no argument; the chest is chosen by this field, so it has to be set first.
  // "game" pays the 2500 coins of the config on top of the ticket's prize, and the field is
  // emptied afterwards.
  controller.currentChestTypeRedeemed = "game";
  EXPECT_FALSE(controller.Redeemed());
  const auto chest = Await(controller.RedeemChest());
  EXPECT_EQ(chest.Count(), 1);
  EXPECT_EQ(Me()->Coins(), coins + prizes[0]->Quantity() + 2500);
  EXPECT_TRUE(controller.currentChestTypeRedeemed.empty());
  Step(1);
  EXPECT_TRUE(controller.Redeemed());
}

using TicketOverlays = CanvasTest;

// The screen is left while the overlay of the ticket earned comes in: nothing is started on the
// overlay left behind, and the screen shown again opens it anew, to close by itself.
TEST_F(TicketOverlays, OneLeftAsItComesInOpensAgainWhenTheScreenShowsAgain) {
  const Node screen = Box("Screen", {}, {720, 1280});
  const Node node = Box("TicketOverlay", {}, {720, 1280}, screen);
  // Kept inactive while it is wired, so popup and automaticClose are set before the overlay first
  // shows.
  node.SetActive(false);
  auto& overlay = node.Add<TicketOverlayFiller>();
  overlay.popup = Box("Popup", {}, {400, 400}, node).Add<CanvasGroup>(0.0F);
  overlay.automaticClose = 1;
  node.SetActive(true);
  // A single step leaves the popup still coming in when the screen is hidden.
  Step();
  // The parent is hidden, not the overlay, so the overlay's own active flag stays true unless the
  // overlay clears it. The 1.5 seconds that follow outlast the automaticClose of 1, so a close
  // still running would show up as a cleared flag.
  screen.SetActive(false);
  StepSeconds(1.5);
  EXPECT_TRUE(node.ActiveSelf()) << "still to be seen";
  screen.SetActive(true);
  StepSeconds(1);
  EXPECT_FLOAT_EQ(overlay.popup->alpha, 1) << "opened anew";
  StepSeconds(3);
  EXPECT_FALSE(node.ActiveSelf()) << "closed by itself";
}

}  // namespace
}  // namespace tresk::tombola

namespace tresk::tombola {
namespace {

// Supplies the ticket data and the element separately, so a test can give one element several
// records in turn, or build several elements, each in its own holder.
class TicketElements : public CanvasTest {
 public:
  /// A game ticket record with `qty` tickets in league 2, whose ticket has these cards.
  static std::shared_ptr<events::GameTicketNew> Record(int qty) {
    auto record = std::make_shared<events::GameTicketNew>();
    events::BaseTicket::TicketData entry;
    entry.qty = qty;
    entry.league = 2;
    // Three cases in one ticket: card 26 wins 100 Coins, card 5 wins but its prize is worth 0, and
    // card 14 carries 70 Coins without being drawn. The won total is thus 100 Coins. Card 9 is
    // drawn and matches no prize card.
    entry.ticket = Json::Parse(R"({"prizes": [], "winCards": [26, 5, 9],
        "prizeCards": [{"card": 26, "prize": {"type": "Coins", "value": 100}},
                       {"card": 5, "prize": {"type": "Tokens", "value": 0}},
                       {"card": 14, "prize": {"type": "Coins", "value": 70}}]})");
    record->league = List<events::BaseTicket::TicketData>{entry};
    return record;
  }
  TicketElement& Make() {
    const Node holder = Box("Holder", {}, {680, 1000});
    const Node node = Instantiate(BuildTicketElement, holder, "Element");
    node.Stretch();
    Step();
    return *node.Get<TicketElement>();
  }
};

TEST_F(TicketElements, AnElementsStateFollowsItsTicketsKindAndLeague) {
  // League and kind decide what an element without tickets becomes. At league 5 with none held,
  // Game is ToUnlock while Extra is Purchasable; league 0 makes Game Unavailable, the one state
  // here that shows the cover.
  const struct {
    TicketElement::Type type;
    int league, qty;
    TicketElement::State state;
  } cases[] = {
      {TicketElement::Type::Game, 2, 1, TicketElement::State::Openable},
      {TicketElement::Type::Game, 0, 0, TicketElement::State::Unavailable},
      {TicketElement::Type::Game, 5, 0, TicketElement::State::ToUnlock},
      {TicketElement::Type::Extra, 5, 0, TicketElement::State::Purchasable},
  };
  for (const auto& each : cases) {
    auto& element = Make();
    element.Init(each.league, each.type, Record(each.qty));
    EXPECT_EQ(element.CurrentState(), each.state) << each.league << " " << each.qty;
    EXPECT_EQ(element.unavailableCover.ActiveSelf(),
              each.state == TicketElement::State::Unavailable);
  }
}

TEST_F(TicketElements, ASpecialTicketSaysUntilWhenItsEventLetsItBeUsed) {
  // The element is not handed the event: it is reached through the locator, so the controller must
  // be provided before Init. CurrentEvent is still unset for the first element.
  auto& events = Shared<events::SpecialEventsController>();
  ServiceLocator::Provide<events::SpecialEventsController>(events);
  auto& without = Make();
  without.Init(5, TicketElement::Type::Special, Record(0));
  EXPECT_FALSE(without.specialExpiry.ActiveSelf()) << "no event, no date";

  events.CurrentEvent = MakeRef<cloud::SpecialEvent>();
  // The date shown is the end of the visible window, day before month. Noon UTC falls on the 24th
  // in zones from UTC-12 to just under UTC+12.
  events.CurrentEvent->visibleWindow = FromJson<backend::DateRange>(
      R"({"start": "2027-01-01T00:00:00Z", "end": "2027-01-24T12:00:00Z"})");
  // Both kinds reach the same state under the same event, so the date depends on the kind and not
  // on being purchasable.
  for (const auto type : {TicketElement::Type::Special, TicketElement::Type::Extra}) {
    auto& element = Make();
    element.Init(5, type, Record(0));
    ASSERT_EQ(element.CurrentState(), TicketElement::State::Purchasable);
    EXPECT_EQ(element.specialExpiry.ActiveSelf(), type == TicketElement::Type::Special);
  }
  auto& special = Make();
  special.Init(5, TicketElement::Type::Special, Record(0));
  EXPECT_NE(special.specialExpiryText->GetText().find("24/01"), std::string::npos)
      << special.specialExpiryText->GetText();
  Step(10);
  Shot("special_ticket_expiry");
}

TEST_F(TicketElements, TheSettebelloShowsHalfItsPrizeWithTheBadgeAndAScratchRevealsOnce) {
  auto& element = Make();
  element.Init(2, TicketElement::Type::Game, Record(1));
  Step();
  Shot("ticket_element");
  ASSERT_TRUE(element.ScratchTicket());
  // Card 26 is worth 100 but shows 100 / 2 = 50 beside the multiplier badge. The summary further
  // down gives the full 100, so the card's text must not be read back as the amount won.
  EXPECT_EQ(element.prizeCards[0]->prize->GetText(), "50");
  EXPECT_TRUE(element.prizeCards[0]->multiplier.ActiveSelf());
  // A winning card with a prize of 0 shows the empty-prize text instead of "0". The expected text
  // uses a lookup with a fallback, so the check does not hang on one wording.
  EXPECT_EQ(element.prizeCards[1]->prize->GetText(),
            Localization::TextOr("Ticket_EmptyPrize", "premio vuoto"));
  EXPECT_FALSE(element.prizeCards[2]->multiplier.ActiveSelf());
  EXPECT_EQ(TicketCard::NameKey(26), "Ticket_Settebello");
  EXPECT_EQ(TicketCard::NameKey(17), "Ticket_Knave");

  int dones = 0;
  element.onScratchDone.Subscribe(kNoOwner, [&](TicketElement&) { ++dones; });
  // Set by hand to skip the opening; raising ScratchStart from Scratchable then moves the element
  // to Scratching, as a first touch would.
  element.SetState(TicketElement::State::Scratchable);
  element.scratch->ScratchStart.Raise(*element.scratch);
  EXPECT_EQ(element.CurrentState(), TicketElement::State::Scratching);
  element.AutoScratch();
  // The repeated call must not finish the scratch a second time: a handler that redeems on
  // onScratchDone would otherwise run twice for one ticket.
  element.AutoScratch();
  StepSeconds(1);
  EXPECT_EQ(dones, 1);
  StepSeconds(3);
  Shot("ticket_element_scratched");
  EXPECT_TRUE(element.redeemButton.ActiveSelf());
  element.Summary();
  EXPECT_EQ(element.summaryCurrencies[0]->GetText(),
            data::Currency(data::CurrencyType::Coins, 100).ToString());
}

TEST_F(TicketElements, AStackShowsOneCardLessThanTheTicketsHeldWithinItsPlacesAndFades) {
  const auto panel = Spawn<TicketPanel>([](TicketPanel& each) {
    each.stackTemplate = [](Node node) {
      auto& card = node.Add<TicketStackElement>();
      card.border = node.Add<Image>("ui/shapes/outline");
    };
    // The four lists run in parallel, one entry per place in the stack. Two entries make two
    // places, which caps the cards shown.
    each.stackPositions = {{10, -10}, {-10, -20}};
    each.stackRotations = {3, -3};
    each.stackScales = {{0.98F, 0.98F}, {0.96F, 0.96F}};
    each.stackColors = {Color::White(), Color::White()};
  });
  // The stack's cards are direct children of the element, mixed with its other nodes, so they are
  // told apart by their component.
  const auto stacked = [](TicketElement& element) {
    int count = 0;
    for (int i = 0; i < element.GetNode().ChildCount(); ++i)
      count += element.GetNode().Child(i).Get<TicketStackElement>() ? 1 : 0;
    return count;
  };
  auto& element = Make();
  // Cards shown are the tickets held less one, at most two: 5 gives 2, 2 gives 1, 1 gives 0. The
  // same element goes through the cases in order, so the stack must shrink as well as grow again.
  const struct {
    int qty, cards;
  } cases[] = {{5, 2}, {2, 1}, {1, 0}, {3, 2}};
  for (const auto& each : cases) {
    element.Init(2, TicketElement::Type::Game, Record(each.qty));
    panel->SetTicketStack(element);
    // Time for the fades to run before counting; the alpha check at the end relies on it too.
    StepSeconds(1.2);
    EXPECT_EQ(stacked(element), each.cards) << each.qty << " held";
  }
  // Children are drawn in order, so child 0 lies behind the rest. The last case, 3 held, leaves
  // two cards to find here.
  const auto first = element.GetNode().Child(0).Get<TicketStackElement>();
  ASSERT_TRUE(first) << "the stack lies behind the ticket";
  EXPECT_FLOAT_EQ(first->GetColor().a, 1) << "faded in";
}

}  // namespace
}  // namespace tresk::tombola
