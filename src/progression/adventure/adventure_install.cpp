#include "progression/adventure/adventure_install.h"

#include "app/services/novrise_tresk_config.h"
#include "events/framework/unified_special_events_controller.h"
#include "foundation/services/service_locator.h"
#include "match/match_extension.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "navigation/slots.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/driver/driver.h"
#include "progression/adventure/adventure_controller.h"
#include "progression/adventure/adventure_map.h"
#include "progression/adventure/adventure_panels.h"
#include "progression/missions/milestones_util.h"

namespace tresk::progression {
namespace {

/// A ladder played without the server, for the driver: its schedule, milestones, the player's
/// progress and missions. Redeeming a milestone takes its prize as the server would.
struct AdventureStatus : RefCounted {
  void Fields(Archive& field) {
    field("milestones", schedule);
    field("ladder", ladder);
    field("progress", progress);
    field("missions", missions);
  }

  Json schedule;
  List<Milestone> ladder;
  MilestoneUserData progress;
  List<MissionUserData> missions;
};

template <class T>
Promise<T> Answer(T value) {
  return Promise<T>::Fulfilled(std::move(value));
}

Json PlayAdventure(Driver&, const std::string& text) {
  const auto status = MakeRef<AdventureStatus>(FromJson<AdventureStatus>(text));
  if (const auto config = ServiceLocator::MainConfig()) {
    config->milestones.elements = status->schedule;
  }
  auto& server = AdventureServer();
  server.getMilestones = {kNoOwner, [status](std::string) {
                            Milestones milestones;
                            milestones.milestones = status->ladder;
                            return Answer(milestones);
                          }};
  server.getMilestoneProgress = {kNoOwner,
                                 [status](std::string) { return Answer(status->progress); }};
  server.getMissionProgress = {
      kNoOwner, [status](std::string id) {
        const auto found = status->missions.Find(
            [&](const MissionUserData& mission) { return mission._id == id; });
        return found ? Answer(*found)
                     : Promise<MissionUserData>::Rejected(InvalidOperationError("No such mission"));
      }};
  server.redeemMilestone = {kNoOwner, [status](std::string, int index) {
                              cloud::RewardRedeemResponse<MilestoneUserData> answer;
                              answer.Redeemed =
                                  index == status->progress.lastRedeemed &&
                                  status->progress.lastRedeemed < status->progress.nextMilestone;
                              if (answer.Redeemed) ++status->progress.lastRedeemed;
                              answer.Data = status->progress;
                              return Answer(answer);
                            }};
  server.retryMission = {
      kNoOwner, [status](std::string id) {
        for (auto& mission : status->missions) {
          if (mission._id != id) continue;
          mission.attempts = 0;
          mission.objective = 0;
          ++mission.retries;
          return Answer(mission);
        }
        return Promise<MissionUserData>::Rejected(InvalidOperationError("No such mission"));
      }};
  Shared<AdventureDataCache>().InvalidateCache();
  Shared<MilestonesUtil>().SetMilestones({});
  auto& controller = Shared<AdventureController>();
  controller.tableConfig = nullptr;
  controller.SetReady().Forget();
  ServiceLocator::Navigator()->Open(kAdventureMainPanelProxy).Forget();
  return {};
}

/// A match at the ladder's table changes the player's progress on it: the next visit reads it
/// afresh. The cache goes as the match starts, since the end's screen tells the features of its
/// settlement only while the player stays on it, and a quick Leave takes the player back to the
/// map first; it goes again at that settlement, for what was read meanwhile.
void ForgetProgress(const data::TableConfig& table) {
  auto& controller = Shared<AdventureController>();
  if (!controller.tableId || table.id != *controller.tableId) return;
  controller.ResetCache();
  Shared<AdventureDataCache>().InvalidateCache();
}

void ForgetProgressAtTheTable(match::EndGameUI&, const match::SettledMatch& match) {
  if (match.table) ForgetProgress(*match.table);
}

}  // namespace

void InstallAdventure(AppBuilder& app) {
  ServiceLocator::AddAsset<AdventureController>(app);
  app.AddAsset<AdventureDataCache>();
  app.AddAsset<AdventureManager>();
  app.AddAsset<AdventureUnifiedSpecialEventAdapter>();
  app.Add(match::ChooseTableExtension::Of<AdventureChooseTableControllerExtension>());
  events::AddSpecialEventFeature<AdventureUnifiedSpecialEventAdapter>(app);

  navigation::AddScreen(app, kAdventureMainPanelProxy,
                        [](Node node) { BuildAdventureProxy(node, kAdventureMainPanelProxy); });
  // A screen of its own: going back to the map enters it again, and walks on.
  navigation::AddScreen(app, kAdventurePrizePanelProxy,
                        [](Node node) { BuildAdventureProxy(node, kAdventurePrizePanelProxy); });
  navigation::AddPopup(app, kAdventureChoosePanel, BuildAdventureChoosePanel);
  navigation::AddPopup(app, kAdventureInfoPopup, BuildAdventureInfoPopup);
  app.Add(navigation::ChooseTablePart{.slot = navigation::ChooseTableSlot::UnderTable,
                                      .build = BuildAdventureChooserPoster});
  app.Add(match::MatchExtension{.starting = ForgetProgress, .settled = ForgetProgressAtTheTable});
  app.Add(
      DriverCommand{"adventure-status",
                    "JSON: plays the adventure on that schedule, ladder, progress and missions, "
                    "without the server",
                    PlayAdventure});
}

}  // namespace tresk::progression
