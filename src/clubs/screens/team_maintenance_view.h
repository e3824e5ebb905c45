#pragma once

#include "clubs/model/team_config.h"
#include "platform/base/date_time.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Button;
class Text;
}  // namespace tresk

namespace tresk::clubs {

/// Takes a club button out of use, or swaps a view for its stand-in, while the configuration
/// switches that part of the clubs off. Absent references are left alone.
class TeamMaintenanceView : public Component {
 public:
  void Start() override { LoadView(); }
  void OnEnable() override { LoadView(); }
  void LoadView();

  DeactivatedBlocks::TeamBlock teamBlock = DeactivatedBlocks::TeamBlock::General;
  Handle<Button> button;
  Node defaultObj;
  Node alternativeObj;
};

/// Puts a `TeamMaintenanceView` on a button, which takes it out of use while `block` is off.
void AddMaintenanceView(Node button, DeactivatedBlocks::TeamBlock block);

/// A label with a date range.
class TimeWindowFiller : public Component {
 public:
  static std::string DateFormat();
  void Fill(DateTime start, DateTime end);

  Handle<Text> text;
};

}  // namespace tresk::clubs
