/*
 * Follows special offers from their JSON to the screen: which kind handles them, when they end,
 * how the home button shows them and when their popup may open. Plain tests build offers with a
 * helper and question the service or authority directly, while the signed-in fixtures run the app
 * and step time so that buttons and popups can react. The clock, the stored preferences and the
 * authority's static flags are shared state, so tests set them before the step that reads them.
 */
#include "foundation/preferences/better_prefs.h"
#include "foundation/preferences/selectable_prefs.h"
#include "monetization/offers/dovozoz_offer.h"
#include "monetization/offers/generic_special_offer_uso_adapter.h"
#include "monetization/offers/offer_popup.h"
#include "monetization/offers/offers_authority.h"
#include "monetization/offers/offers_scene.h"
#include "monetization/offers/themed_special_offer.h"
#include "monetization/offers/unified_special_offers_filler.h"
#include "monetization/offers/unified_special_offers_service.h"
#include "navigation/authorities/authority_runner.h"
#include "navigation/install.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/base/archive.h"
#include "platform/base/clock.h"
#include "platform/base/delay.h"
#include "store/panel/store_controller_proxy.h"
#include "support/engine/engine_test.h"
#include "support/game/signed_in_test.h"
#include "ui/install.h"
#include "ui/kit/kit.h"

namespace tresk::monetization {
namespace {

/// An offer from its purchasable's JSON, whose "properties" is an object here.
store::GSStoreWrapper Offer(std::string_view json) {
  Json read = Json::Parse(json);
  if (!read.Contains("remaining")) read.Set("remaining", -1);
  if (const Json* properties = read.Find("properties")) {
    // The purchasable carries its properties as text, which GetProperties parses again below, so
    // the nested object is turned into a string. ToString finishes its copy before Set replaces
    // the object that the pointer refers to.
    read.Set("properties", properties->ToString());
  }
  auto purchasable = FromJson<store::PurchasableInstance>(read.ToString(), JsonMode::Graph);
  return store::GSStoreWrapper(sdk::StoreProduct{.id = purchasable.id},
                               purchasable.GetProperties<store::StoreItem>(), purchasable);
}

// Starts each test at a set moment, ahead of the October expiries used below, so that no result
// depends on the day the tests run.
class Offers : public EngineTest {
 protected:
  Offers() { Clock::SetUtcTicks(DateTime::Parse("2026-10-10T10:00:00Z").Ticks()); }
};

/// Handles the offers whose id starts with its prefix.
struct PrefixKind : RefCounted, IUnifiedSpecialOfferController {
  PrefixKind(int priority, std::string prefix) : priority(priority), prefix(std::move(prefix)) {}

  int OfferPriority() const override { return priority; }
  List<store::GSStoreWrapper> FilterHandledSpecialOffers(
      const List<store::GSStoreWrapper>& offers) override {
    // Every id starts with an empty prefix, so a kind made with "" takes all offers.
    return offers.Where(
        [this](const auto& offer) { return offer.purchasableInstance.id.starts_with(prefix); });
  }
  Promise<Template> LoadButtonTemplate(List<store::GSStoreWrapper>) override {
    // Selection never needs a button, so this finishes at once with an empty template.
    co_return Template();
  }

  int priority;
  std::string prefix;
};

TEST_F(Offers, TheHighestKindThatHandlesAnyOfferWinsAndEqualPrioritiesKeepTheirOrder) {
  const auto none = MakeRef<PrefixKind>(9, "nothing");
  const auto first = MakeRef<PrefixKind>(5, "autumn");
  const auto second = MakeRef<PrefixKind>(5, "");
  const auto low = MakeRef<PrefixKind>(1, "");
  // The kinds go in out of order on purpose: low comes before the higher ones, while first stands
  // ahead of second, which has the same priority.
  const TreskKorvexUnifiedSpecialOffersService service({low, none, first, second});
  const List<store::GSStoreWrapper> offers = {Offer(R"({"id": "plain"})"),
                                              Offer(R"({"id": "autumn_coins"})")};
  const auto chosen = service.GetSpecialOffers(offers);
  ASSERT_TRUE(chosen);
  // Priority 9 handles neither offer and is passed over. Both kinds with 5 could handle something,
  // and the one given earlier wins although second would have taken both offers; only the offers
  // that first accepts come back with it.
  EXPECT_EQ(chosen->first.Get(), first.Get());
  ASSERT_EQ(chosen->second.Count(), 1);
  EXPECT_EQ(chosen->second[0].purchasableInstance.id, "autumn_coins");
  EXPECT_FALSE(service.GetSpecialOffers({}));
  EXPECT_FALSE(TreskKorvexUnifiedSpecialOffersService({none}).GetSpecialOffers(offers));
}

TEST_F(Offers, AnOfferEndsAtTheLatestExpiryOrWindowEndOfItsOffers) {
  // This offer has both dates, and its own expiry on the 12th counts even though its window runs
  // to the 20th. The window's end is used only for an offer without an expiry, as in the next one.
  const auto expiring = Offer(R"({"id": "a", "expire": "2026-10-12T00:00:00Z",
      "window": {"start": "2026-10-01T00:00:00Z", "end": "2026-10-20T00:00:00Z"}})");
  const auto windowed = Offer(R"({"id": "b",
      "window": {"start": "2026-10-01T00:00:00Z", "end": "2026-10-15T00:00:00Z"}})");
  using Service = TreskKorvexUnifiedSpecialOffersService;
  EXPECT_EQ(Service::GetOfferExpiration({expiring}), DateTime::Parse("2026-10-12T00:00:00Z"));
  // The later of the 12th and the 15th decides, so the group lasts as long as its longest offer.
  EXPECT_EQ(Service::GetOfferExpiration({expiring, windowed}),
            DateTime::Parse("2026-10-15T00:00:00Z"));
}

TEST_F(Offers, TheThemedCooldownReadsItsDurationAndAnUnreadableDateCountsAsNeverSeen) {
  // A bare number is read as hours, so "2" gives 120 minutes, and text that is no duration gives
  // no cooldown at all.
  const struct {
    std::string_view text;
    int minutes;
  } durations[] = {{"1h", 60}, {"90m", 90}, {"2", 120}, {"soon", 0}};
  for (const auto& [text, minutes] : durations) {
    EXPECT_EQ(ThemedSpecialOfferAuthority::CooldownMinutes(text), minutes) << text;
  }

  ThemedSpecialOfferAuthority& authority = *Spawn<ThemedSpecialOfferAuthority>();
  // The last-seen date is kept under the description, "autumn", and not under the id
  // "autumn_coins". The offer names no cooldown of its own, so the default applies: 30 minutes is
  // too soon, 60 is enough.
  const auto offer = Offer(R"({"id": "autumn_coins", "properties": {"description": "autumn"}})");
  EXPECT_TRUE(authority.EnoughTimeHasPassed(offer, {}));
  authority.SetLastSeen("autumn", DateTime::UtcNow().AddMinutes(-30));
  EXPECT_FALSE(authority.EnoughTimeHasPassed(offer, {}));
  // The popcorn group keys by its bundle instead.
  EXPECT_TRUE(authority.EnoughTimeHasPassed(offer, "popcorn_pack"));
  authority.SetLastSeen("autumn", DateTime::UtcNow().AddMinutes(-60));
  EXPECT_TRUE(authority.EnoughTimeHasPassed(offer, {}));

  // Only a showing writes the date, so a date that cannot be read must not hide the offer.
  BetterPrefs::SetString(Format(ThemedSpecialOfferAuthority::PREF_KEY, "", "autumn"), "garbage");
  // An unreadable date becomes the earliest possible one, which lies further back than the
  // cooldown reaches.
  EXPECT_EQ(authority.GetLastSeen("autumn"), DateTime::MinValue());
  EXPECT_TRUE(authority.EnoughTimeHasPassed(offer, {}));
}

TEST_F(Offers, ThePopcornAuthorityHearsOfItsGroupInsteadOfAskingForFrames) {
  const auto authority = Spawn<DovOzozOfferAuthority>();
  Step(3);
  // An authority that polled every frame would always have a delay due at once. A positive wait
  // shows that nothing is asking for the next frame.
  EXPECT_GT(detail::SecondsUntilNextDelay(), 0);
}

// Registers a plain card under the offers popup's name, so that the navigator has something to
// open when an authority claims the home entry.
void InstallOfferPopup(AppBuilder& app) {
  navigation::AddPopup(app, kStoreOffersPopup, [](Node popup) { kit::PopupCard(popup); });
}

class OfferButton : public SignedInTest {
 public:
  void SetUp() override {
    SignedInTest::SetUp();
    StartSignedIn({navigation::Install, ui::Install});
    StepSeconds(1);
  }
};

TRESK_OVER_BOTH_TRANSPORTS(OfferButton);

TEST_P(OfferButton, AnOfferWithoutAButtonOfItsOwnShowsTheBuiltInOneUntilATemplateOrItsEndComes) {
  const Node place = Instantiate([](Node node) { BuildSpecialOfferHomeButton(node); }, {}, "Home");
  const auto filler = place.FindDescendant("SpecialOfferFiller").Get<UnifiedSpecialOffersFiller>();
  ASSERT_TRUE(filler);
  Step(2);
  const Node container = place.FindDescendant("SpecialOffer");
  EXPECT_FALSE(container.ActiveInHierarchy());

  const auto kind = MakeRef<PrefixKind>(1, "");
  const DateTime end = DateTime::Parse("2026-10-11T10:00:00Z");
  // Without a buttonTemplate the filler falls back to its local button. The 0.6 seconds that
  // follow let the container finish scaling up to 1.
  filler->OfferButtonLoaded(UnifiedSpecialOffer{.expiration = end, .controller = kind});
  StepSeconds(0.6);
  EXPECT_TRUE(filler->localButton.ActiveInHierarchy());
  EXPECT_FLOAT_EQ(container.LocalScale().x, 1);

  // A template hides the built-in button; the same one again is refilled, not built again.
  const Template button = BuildGenericOfferHomeButton;
  filler->OfferButtonLoaded(
      UnifiedSpecialOffer{.buttonTemplate = button, .expiration = end, .controller = kind});
  // Kept from the first load, to be compared with the instance after the second: the same node
  // means it was reused.
  const Node made = filler->currentInstance;
  filler->OfferButtonLoaded(
      UnifiedSpecialOffer{.buttonTemplate = button, .expiration = end, .controller = kind});
  EXPECT_FALSE(filler->localButton.ActiveInHierarchy());
  ASSERT_TRUE(made);
  EXPECT_EQ(filler->currentInstance, made);
  EXPECT_TRUE(made.ActiveInHierarchy());

  // At the offer's end its button hides, and a later offer still finds the filler listening.
  Clock::SetUtcTicks(end.Ticks() + TimeSpan::kTicksPerSecond);
  StepSeconds(1.5);
  EXPECT_FALSE(container.ActiveInHierarchy());
  // The clock now stands one second past the first end, so this offer needs a later date to count
  // as running. It has no template, which brings the built-in button back after a templated one.
  filler->OfferButtonLoaded(UnifiedSpecialOffer{
      .expiration = DateTime::Parse("2026-10-20T10:00:00Z"), .controller = kind});
  StepSeconds(0.6);
  EXPECT_TRUE(filler->localButton.ActiveInHierarchy());
}

class OffersPacing : public SignedInTest {
 public:
  void SetUp() override {
    SignedInTest::SetUp();
    StartSignedIn({navigation::Install, ui::Install, InstallOfferPopup});
    runner = Instantiate<navigation::AuthorityRunner>(
        [](Node node) { node.Add<navigation::AuthorityRunner>(); }, {}, "Runner");
    // The game's own offers come in first, and are none here.
    StepSeconds(3);
  }

  /// A new run's authority, whose offer is ready and has been counted `runs` times before.
  Handle<OffersAuthority> NewRun(int runs) {
    // Both flags are static and outlive an authority. Clearing them is what makes this a new run;
    // otherwise a second call in the same test would inherit "already shown" and "already
    // counted".
    OffersAuthority::Shown() = OffersAuthority::CountedSession() = false;
    // Must be stored before the offers load, because loading adds this run to it: 0 becomes 1, and
    // 2 becomes 3. The key ends in the offer's popup_id, "autumn".
    SelectablePrefs::SetInt("skipped_offer_autumn", runs);
    // The adapter is set while the node is being built, so it is in place before OnOffersLoaded
    // needs it to filter the offers.
    const auto authority = Instantiate<OffersAuthority>(
        [this](Node node) { node.Add<OffersAuthority>().usoAdapter = adapter; }, {}, "Authority");
    const auto offer = Offer(R"({"id": "pack", "properties": {"popup_id": "autumn"}})");
    authority->OnOffersLoaded({List<store::GSStoreWrapper>{offer}});
    StepSeconds(0.1);
    return authority;
  }

  /// Whether it claims the home entry; the popup it opens stays open.
  bool Opens(OffersAuthority& authority, cloud::CloudMatchResult lastMatch) {
    // Set before Execute, which weighs the last match when it decides. The directive is taken at
    // once; the two seconds only give the popup time to open.
    Users()->LastMatchOutcome = lastMatch;
    const auto directive = authority.Execute({}, *runner);
    StepSeconds(2);
    return directive == navigation::AuthorityDirective::Break;
  }

  static int Count() { return SelectablePrefs::GetInt("skipped_offer_autumn"); }

  /// Takes every offer, as if it had its popup view.
  struct Adapter : GenericSpecialOfferUSOAdapter {
    List<store::GSStoreWrapper> FilterHandledSpecialOffers(
        const List<store::GSStoreWrapper>& offers) override {
      return offers;
    }
  };

  Handle<navigation::AuthorityRunner> runner;
  // Shared by the authorities of all runs in a test; it holds no state, so one run cannot affect
  // the next through it.
  Ref<Adapter> adapter = MakeRef<Adapter>();
};
TRESK_OVER_BOTH_TRANSPORTS(OffersPacing);

TEST_P(OffersPacing, AnOfferShowsInItsFirstRunAndLaterOnlyAfterALostMatchAtTheTable) {
  using enum cloud::CloudMatchResult;
  // The first run that counts it shows it, whatever the last match.
  auto first = NewRun(0);
  EXPECT_EQ(Count(), 1);
  EXPECT_TRUE(Opens(*first, Won));
  EXPECT_TRUE(ServiceLocator::Navigator()->IsOpen(kStoreOffersPopup));
  EXPECT_FALSE(Opens(*first, Won)) << "once a run";

  // Later runs ask for a lost match at the table, which this player never visited.
  auto third = NewRun(2);
  // This run raised the count from 2 to 3, so it is no longer the first. The lost match alone does
  // not suffice, because the visit to the table is missing too.
  EXPECT_EQ(Count(), 3);
  EXPECT_FALSE(Opens(*third, Lost));
  // A refusal leaves the flag unset, so only a real showing uses up the run.
  EXPECT_FALSE(OffersAuthority::Shown());

  // Bought, or asked for the other offers: stopped for good.
  auto stopped = NewRun(0);
  // The purchase is reported through the shared store proxy, not to the authority itself, and
  // replaces the count of 1 with -1.
  Shared<store::StoreControllerProxy>().OfferPurchaseDone();
  EXPECT_EQ(Count(), -1);
  EXPECT_FALSE(Opens(*stopped, Won));
  auto again = NewRun(-1);
  // Loading does not count a stopped offer: -1 stays -1, where adding one would give 0 and start
  // the pacing over.
  EXPECT_EQ(Count(), -1);
  again->debugOfferPopup = true;
  EXPECT_EQ(again->Execute({}, *runner), navigation::AuthorityDirective::Break)
      << "the debug switch skips the pacing";
}

}  // namespace
}  // namespace tresk::monetization
