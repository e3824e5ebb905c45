#pragma once

#include <string>

#include "competitions/leagues/league_graphics.h"
#include "data/config/config_object.h"
#include "foundation/values/base_config.h"
#include "navigation/authorities/authority.h"
#include "navigation/contexts/caching_context_provider.h"
#include "navigation/contexts/panel_context.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/template.h"

namespace tresk {
class Text;
}

// The announcement of a league added to the ladder, once per player and new league, inside the
// window that the configuration gives, to players who joined before it opened.
namespace tresk::competitions {

inline constexpr char kNewLeaguePopup[] = "NewLeaguePopup";

struct NewLeaguePopConfigData : data::ConfigObject {
  static constexpr data::ConfigTypeAttribute kConfigType{"newLeaguePopup"};
  void Fields(Archive& field) override;

  /// Round-trip text, else "yyyy-MM-dd", else any date; the earliest date when none reads.
  static DateTime ParseStringToDate(const std::string& value);
  DateTime From() const { return ParseStringToDate(from); }
  DateTime To() const { return ParseStringToDate(to); }

  std::string from = "2018-09-01T23:00:00.000Z";
  std::string to = "2018-09-31T23:00:00.000Z";
  int newLeague = 0;
  int fromLeague = 0;
  std::string bundleUrl;
};

using NewLeaguePopConfig = BaseConfig<NewLeaguePopConfigData>;

/// What the bundle of the announcement holds: its picture, shown above the new league's name.
struct NewLeaguePopupContent {
  void Fields(Archive& field);

  std::string picture;
  /// Built from the rest once the bundle is read.
  Template content;
};

struct NewLeaguePopupContext : RefCounted, navigation::IPanelContext {
  int newLeague = 0;
  int fromLeague = 0;
  Optional<LeagueBaseUI> baseUI;
  Template content;
};

/// The announcement's context: the leagues of the configuration and the content of its bundle.
class NewLeaguePopupContextProvider
    : public navigation::CachingPanelContextProvider<NewLeaguePopupContext> {
 protected:
  Promise<Ref<NewLeaguePopupContext>> DoGetContext(Ref<navigation::NoArgs>) override;

 private:
  Task<Ref<NewLeaguePopupContext>> Load();
};

class LeagueNameText;
class LeagueTextMeshProMaterial;

/// The content that the bundle brings into the popup.
class NewLeaguePopupContentFiller : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);

  Handle<LeagueNameText> leagueName;
};

class NewLeaguePopupAuthority
    : public navigation::Authority,
      public navigation::IEntryPointHandler<navigation::EnterHomePanelEntryPoint> {
 public:
  static constexpr char newLeaguePopupSeenBaseKey[] = "newLeague_{0}_PopupSeen";

  void Start() override;
  float Priority() const override { return priority; }
  navigation::AuthorityDirective Execute(const navigation::EnterHomePanelEntryPoint&,
                                         navigation::AuthorityRunner& runner) override;
  static std::string NewLeagueSeenKey(int newLeague);

  float priority = 700;
  bool leagueManagerReady = false;

 protected:
  List<std::string> RelatedPanelNames() const override { return {kNewLeaguePopup}; }

 private:
  Task<> WaitForLeagues();
  Task<> Open(int newLeague);
};

/// "NewLeaguePopup": the new league's crest, name and description.
class NewLeaguePopup : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);
  std::string GetLeagueKey(int league) const;

  std::string newLeagueTitleKey = "NewLeagueTitle";
  std::string newLeagueDescriptionKey = "NewLeagueDescription";
  std::string leagueBaseKey = "Leagues_League{0}Name";
  Handle<Text> description;
  Handle<Text> title;
  Handle<LeagueTextMeshProMaterial> titleMaterialSetter;
  Node crestContainer;
  Node contentParent;
};

void BuildNewLeaguePopup(Node popup);

}  // namespace tresk::competitions
