/*
 * Checks which tables the chooser lists, what they cost and when they open, against the table
 * service, the tables manager and the chooser's controller. InstallTables wires these up, and each
 * test then changes one input, such as a date, player data, a hook or a graphic, and reads the
 * result through Manager or Listed. Table returns a config that the tests alter in place.
 */
#include "data/tables/club_division_hooks.h"
#include "data/tables/tables_service.h"
#include "home/choose_table/choose_table_controller.h"
#include "home/choose_table/choose_table_filler.h"
#include "home/choose_table/jackpot_spin_controller.h"
#include "match/table/tables_manager.h"
#include "support/game/signed_in_test.h"

namespace tresk::home {
namespace {

void InstallTables(AppBuilder& app) {
  app.AddService<match::TablesManager>([](match::TablesManager& manager) {
    // The graphics are set before the manager is provided, so it cannot be found through the
    // locator without them.
    manager.baseTables = match::ShippedTableGraphics();
    ServiceLocator::Provide<match::TablesManager>(manager);
  });
  app.AddAsset<ChooseTableController>();
  ServiceLocator::ProvideBound<ChooseTableController>();
}

class HomeTables : public SignedInTest {
 public:
  static Ref<data::TableConfig> Table(const std::string& id) {
    return Services::Get<data::ITreskKorvexTablesService>()->GetFromId(0, id);
  }
  static match::TablesManager& Manager() { return *ServiceLocator::TablesManager(); }

  // Without arguments this is the plain listing, with neither an invited user nor a multiplier.
  Ref<ChooseTableContext> Listed(Ref<ChooseTableContextProviderArgs> args = {}) {
    return Await(ServiceLocator::ChooseTableController()->GetContext(args))
        .As<ChooseTableContext>();
  }
};
TRESK_OVER_BOTH_TRANSPORTS(HomeTables);

TEST_P(HomeTables, WinsOrTheDateOpenATable) {
  StartSignedIn({InstallTables});
  const auto table = Table("Table_2");
  EXPECT_TRUE(Manager().IsLocked(table));
  EXPECT_FALSE(Manager().CanPlay(table));

  // A past date opens the table but does not count as the player having unlocked it, so the two
  // questions can differ.
  table->unlockDate = DateTime::UtcNow().AddDays(-1);
  EXPECT_FALSE(Manager().IsLocked(table));
  EXPECT_FALSE(Manager().HasBeenUnlocked(table)) << "it opened before the player joined";

  // The same config locks again once its date lies ahead, so the date is weighed at each call and
  // not remembered.
  table->unlockDate = DateTime::UtcNow().AddDays(1);
  EXPECT_TRUE(Manager().IsLocked(table));
  // In a league whose own table is still closed, so that the chooser opens on another.
  Arrange([](server::Player& player) {
    // Two wins on Table_1 meet the condition of Table_2, which now counts as unlocked although its
    // date is still a day away.
    player.AddToData("unlockActions.wins2.Table_1", 2);
    player.SetData("league", "3");
  });
  EXPECT_TRUE(Manager().HasBeenUnlocked(table));
  EXPECT_EQ(Listed()->snapToIndex, 2) << "the best table that the player can afford";
}

TEST_P(HomeTables, TheChampionshipsStakesRaiseTheCostsOfItsOwnTablesOnly) {
  StartSignedIn({InstallTables, [](AppBuilder& app) {
                   app.Add(data::ClubDivisionHooks{
                       .multiplierEnabled = [](const Optional<std::string>& table, bool friends) {
                         // The hook also says yes when no table is named, so only its answer for a
                         // given id keeps the multiplier off the others. With 5, Table_5 goes from
                         // 2500 to 12500 while Table_4 stays at 1000.
                         return !friends && (!table || *table == "Table_5");
                       }});
                 }});
  const auto args = MakeRef<ChooseTableContextProviderArgs>();
  args->multiplier = 5;
  const auto tables = Listed(args)->tables;
  const auto bet = [&](std::string_view id) {
    const auto table = tables.FirstOrDefault([&](const auto& each) { return each->id == id; });
    // A bet of -1 marks a table that is not listed, so a missing one fails the comparison instead
    // of being dereferenced.
    return table ? table->bet.value : -1;
  };
  EXPECT_EQ(bet("Table_5"), 2500 * 5);
  EXPECT_EQ(bet("Table_4"), 1000) << "a table that the join plays at its own stake";
}

TEST_P(HomeTables, AnInviteListsOnlyOpenTablesThatAllowIt) {
  StartSignedIn({InstallTables});
  const auto args = MakeRef<ChooseTableContextProviderArgs>();
  args->invitedUser = MakeRef<data::TreskUser>();
  const auto ids = Listed(args)->tables.Select([](const auto& table) { return table->id; });
  // Joining the ids checks the order as well as the selection, and an extra table would fail the
  // test too.
  EXPECT_EQ(Join(",", ids), "Table_0,Table_1");
}

TEST_P(HomeTables, AWeightedTableShowsItsJackpotsOnlyOnceOpen) {
  StartSignedIn({InstallTables});
  using Reel = ChooseTableJackpotSpinController;
  EXPECT_EQ(Reel::PrizesOf(*Table("Table_3"), false), (List<int64_t>{800, 1000, 1500, 2500, 5000}));
  // With true, for a table that is still closed, the amounts give way to kHiddenPrize.
  EXPECT_THAT(Reel::PrizesOf(*Table("Table_3"), true), testing::Each(Reel::kHiddenPrize));
}

TEST_P(HomeTables, ATableWhoseGraphicIsNotLoadedGetsNoButton) {
  StartSignedIn({InstallTables});
  const auto table = Table("Table_1");
  // No shipped graphic has this material. Fill has to cope by leaving buttonInstance empty.
  table->material = "Table_Elsewhere";
  auto& filler = Scenes::World().AddChild("Single").Add<SingleChooseTableFiller>();
  filler.chooseTableContainer = filler.GetNode();
  filler.Fill(MakeRef<TableConfigContext>(table));
  EXPECT_FALSE(filler.buttonInstance);
}

TEST_P(HomeTables, OnlyATableWhoseGraphicHasItsCardIsListed) {
  StartSignedIn({InstallTables});
  const auto listed = [&] {
    return Join(",", Listed()->tables.Select([](const auto& table) { return table->id; }));
  };
  const std::string before = listed();
  // Table_1 has to be listed at first, or its absence at the end would prove nothing about the
  // card.
  ASSERT_NE(before.find("Table_1"), std::string::npos);
  // The felt and the rim of the table, without the card that the chooser shows.
  Manager().baseTables.Add({.material = Table("Table_1")->material, .folder = "match/tables/Bare"});
  // The list changed after the manager was set up, so Awake runs again to take in the new entry.
  // It shares Table_1's material, and its folder without a card is what removes the table from the
  // listing.
  Manager().Awake();
  EXPECT_EQ(listed().find("Table_1"), std::string::npos) << listed();
}

}  // namespace
}  // namespace tresk::home
