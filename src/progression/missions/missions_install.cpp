#include "progression/missions/missions_install.h"

#include "cloud/context/context_hooks.h"
#include "cloud/records/open_app_records.h"
#include "data/services/userdata.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "events/ticketed/special_events_manager.h"
#include "events/ticketed/special_events_slots.h"
#include "foundation/services/service_locator.h"
#include "match/table/table_slots.h"
#include "navigation/navigator.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/driver/driver.h"
#include "progression/missions/milestones_slider_scene.h"
#include "progression/missions/milestones_util.h"
#include "progression/missions/mission_views.h"

namespace tresk::progression {
namespace {

/// What the driver shows the ladder's slider on: the ladder and the player's progress on it.
struct LadderStatus {
  void Fields(Archive& field) {
    field("ladder", ladder);
    field("progress", progress);
  }

  List<Milestone> ladder;
  int progress = 0;
};

Json ShowLadder(Driver&, const std::string& text) {
  const auto status = FromJson<LadderStatus>(text);
  Milestones milestones;
  milestones.milestones = status.ladder;
  milestones.totalPrizes = MilestonesUtil::AggregatePrizes(status.ladder);
  Shared<MilestonesUtil>().SetMilestones(milestones);
  if (const auto user = data::CurrentUser()) user->milestone = status.progress;
  // The progress that the server pushed, as a push of the driver's own would have it.
  if (const auto service = Services::Get<data::IKorvexUserdata>()) {
    if (auto* pushed = dynamic_cast<data::UserdataService*>(service.Get())) {
      auto state = ToJsonValue<data::Userdata>(*pushed);
      state.Edit("values").Set("milestone", std::to_string(status.progress));
      pushed->Receive(state);
    }
  }
  ServiceLocator::Navigator()->Open(events::kSpecialEventsUIProxy).Forget();
  return {};
}

/// The server names the ladder served now with every open-app.
void ReadServedLadder(const cloud::KorvexOpenappResponse& response) {
  Shared<MilestonesUtil>().TakeSection(response.milestones);
}

}  // namespace

void InstallMissions(AppBuilder& app) {
  app.AddAsset<MilestonesUtil>();
  app.Add(cloud::OpenAppAnswerHook{ReadServedLadder});
  app.Add(events::SpecialEventsSection{.slot = events::SpecialEventsSlot::Progress,
                                       .build = BuildMilestonesSection});
  // A milestone reached by a match says so at the table, which hears it while it is open.
  app.Add(match::TablePiece{.slot = match::TableSlot::Screen, .build = [](Node screen, int) {
                              BuildMilestoneCompletedSmallPopup(
                                  screen.AddChild("MilestoneReached"));
                            }});
  app.Add(DriverCommand{"milestones",
                        "JSON: opens the ticketed events' screen on that ladder and progress, "
                        "without the server",
                        ShowLadder});
}

}  // namespace tresk::progression
