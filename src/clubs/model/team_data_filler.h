#pragma once

#include "navigation/contexts/panel_context.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Text;
}

namespace tresk::data {
struct TeamUserData;
}

namespace tresk::clubs {

class EmblemFiller;
class TeamData;

/// A panel context that shows one club.
class ITeamDataContext : public navigation::IPanelContext {
 public:
  virtual TeamData& ClubTeamData() = 0;
};

/// A club's summary: name, description, members of the most and emblem. Each part is optional.
class TeamDataFiller : public Component {
 public:
  void Fill(const Ref<navigation::IPanelContext>& context);
  void Fill(const TeamData& team);
  void Fill(const data::TeamUserData& team);

  Node teamDescriptionContainer;
  Handle<Text> teamName;
  Handle<Text> teamDescription;
  Handle<Text> membersCount;
  Handle<EmblemFiller> emblemFiller;
  /// Where the crest of the club's minimum league goes, once the leagues are loaded.
  Node minLeagueCrest;
};

}  // namespace tresk::clubs
