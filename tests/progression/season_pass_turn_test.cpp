#include <gmock/gmock.h>

#include "app/bundles/asset_bundle_manager.h"
#include "data/services/i_asset_bundle_manager.h"
#include "events/framework/unified_special_event.h"
#include "foundation/services/service_locator.h"
#include "ftue/steps/ftue_controller.h"
#include "platform/base/clock.h"
#include "platform/engine/application/app_builder.h"
#include "progression/season_pass/season_pass_controller.h"
#include "store/prizes/prizes_install.h"
#include "support/game/signed_in_test.h"

namespace tresk::progression {
namespace {

using enum SeasonPassPrizeType;

DateTime Utc(const char* text) { return DateTime::Parse(text).ToUniversalTime(); }

/// One season of the shipped schedule, of 28 days from the first of January 2024, whose seasons
/// take turns: "season_b" to the 27th of January 2025, "season_a" from then on.
Ref<events::UnifiedSpecialEvent> Season(const char* name, const char* start, const char* end) {
  auto season = MakeRef<events::UnifiedSpecialEvent>();
  season->eventType = kSeasonPassEventType;
  season->eventId = Format("seasonpass_{0}", start);
  season->customData = name;
  season->visible = {.start = start, .end = end};
  season->active = season->visible;
  season->enabled = true;
  return season;
}

/// The season pass's controller over the real server, as the season turns under it.
class SeasonPassTurn : public SignedInTest {
 public:
  void Start(const char* now) {
    Clock::SetUtcTicks(Utc(now).Ticks());
    StartSignedIn({[](AppBuilder& app) {
                     app.AddService<app::AssetBundleManager, data::IAssetBundleManager>(
                         ServiceLocator::Provide<data::IAssetBundleManager>);
                     ServiceLocator::AddAsset<ftue::FTUEController>(app);
                   },
                   store::InstallPrizes});
  }

  static SeasonPassController& Pass() { return Shared<SeasonPassController>(); }

  /// What the context shows is one season's: its event, its configuration, and its chests.
  static void ExpectOneSeason(const SeasonPassContext& context, const char* season) {
    ASSERT_TRUE(context.eventData);
    EXPECT_EQ(context.eventData->CustomData(), season);
    ASSERT_TRUE(context.status.Config);
    EXPECT_EQ(context.status.Config->ConfigName, season);
    EXPECT_EQ(context.status.Config, Pass().Config()) << "the configuration of the season now";
    const auto first = context.status.Config->GetChest(Standard, 0);
    ASSERT_TRUE(first) << "the first tier's prize is among the status's chests";
    EXPECT_EQ(first->ID(), Format("{0}_free_1", season));
    ASSERT_TRUE(context.graphics);
    EXPECT_FALSE(context.graphics->chestPreviews.IsEmpty());
  }

  const Ref<events::UnifiedSpecialEvent> older =
      Season("season_b", "2024-12-30T00:00:00Z", "2025-01-27T00:00:00Z");
  const Ref<events::UnifiedSpecialEvent> newer =
      Season("season_a", "2025-01-27T00:00:00Z", "2025-02-24T00:00:00Z");
};
TRESK_OVER_BOTH_TRANSPORTS(SeasonPassTurn);

// The status asked for in the frame in which the season turns, before the new season is handed
// over, is already the server's new season: the context is of the season handed over.
TEST_P(SeasonPassTurn, AStatusAskedAsTheSeasonTurnsIsShownWithTheSeasonItBelongsTo) {
  Start("2025-01-27T01:00:00Z");
  Pass().SetCurrentEvent(older);
  auto asked = Pass().GetTypedContext();
  Pass().SetCurrentEvent(newer);
  const auto context = Await(asked);
  ExpectOneSeason(*context, "season_a");
}

// A season whose tiers are all open keeps its context without an end: the next season does not
// show it.
TEST_P(SeasonPassTurn, TheNextSeasonDoesNotShowTheContextKeptFromTheLast) {
  Start("2025-01-20T10:00:00Z");
  Pass().SetCurrentEvent(older);
  const auto last = Await(Pass().GetTypedContext());
  ExpectOneSeason(*last, "season_b");
  ASSERT_EQ(last->nextRefresh, DateTime::MaxValue()) << "every tier open";

  Clock::SetUtcTicks(Utc("2025-01-27T01:00:00Z").Ticks());
  Pass().SetCurrentEvent(newer);
  const auto context = Await(Pass().GetTypedContext());
  EXPECT_NE(context, last);
  ExpectOneSeason(*context, "season_a");

  // The same season listed again, as every open-app lists it, keeps what was read.
  Pass().SetCurrentEvent(Season("season_a", "2025-01-27T00:00:00Z", "2025-02-24T00:00:00Z"));
  EXPECT_EQ(Await(Pass().GetTypedContext()), context);
}

}  // namespace
}  // namespace tresk::progression
