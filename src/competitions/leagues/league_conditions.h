#pragma once

#include <string>

#include "competitions/leagues/league_records.h"
#include "foundation/values/base_config.h"
#include "foundation/values/condition.h"
#include "navigation/tutorials/show_once.h"
#include "platform/base/event.h"
#include "platform/engine/application/shared_asset.h"
#include "platform/engine/scene/component.h"

// What shows or hides by the player's place on the ladder.
namespace tresk {
class Image;
}

namespace tresk::competitions {

/// A place on the ladder, by index among the visible leagues (of one category when it is set);
/// a negative index counts from the top end.
struct LeagueRange {
  /// The index in range 0 .. length-1.
  int Normalize(int index) const;
  /// Whether the league passes: included ones always, excluded ones never inside the range.
  bool Passes(int league) const;

  int minIndex = 0;
  int maxIndex = -1;
  std::string category;
  List<int> includeLeagues;
  List<int> excludeLeagues;
};

class LeagueCondition : public SharedAsset, public ICondition, public IUpdatableCondition {
 public:
  /// What names another league than the player's.
  class ICurrentLeagueSource {
   public:
    virtual ~ICurrentLeagueSource() = default;
    virtual int CurrentLeague() const = 0;
  };

  bool Evaluate() override;
  void RegisterConditionChanged(const Action<bool>& handler) override;
  void UnregisterConditionChanged(const Owner& owner) override;
  int CurrentLeague() const;

  bool defaultValue = false;
  LeagueRange range;
  const ICurrentLeagueSource* currentLeagueSource = nullptr;
  Event<bool> onConditionChanged;
  bool registered = false;

 private:
  Task<> Follow();
  Subscription loginLogout_;
};

/// Whether the round has a league above it.
class LeagueRoundInfoHasNextLeagueCondition : public ICondition {
 public:
  class ILeagueRoundInfoSource {
   public:
    virtual ~ILeagueRoundInfoSource() = default;
    virtual Optional<LeagueRoundInfo> RoundInfo() const = 0;
  };

  bool Evaluate() override;

  bool defaultValue = false;
  const ILeagueRoundInfoSource* roundInfoSource = nullptr;
};

/// Shows its objects by the player's place on the ladder, once the leagues are loaded.
class EnableForLeague : public Component {
 public:
  void Start() override;
  void SetState();

  LeagueRange range;
  List<Node> gameObjects;

 private:
  Task<> WaitAndSet();
};

/// The leagues' tutorial: the lowest and the highest league's frames and the top chest, shown
/// once to a player who joined from the version on.
class LeagueTutorial : public navigation::ShowOnce {
 public:
  LeagueTutorial() { prefsKey = "LeagueTutorialSeen"; }

  void Show(Ref<navigation::IPanelContext> context = {}) override;
  /// Whether `Show` puts it up for this player: it is not held, not seen, and meant for their join.
  bool Offered() const;
  void Fill();

  Node leagueFrameContainerStart;
  Node leagueFrameContainerEnd;
  Handle<Image> chestContainer;
  std::string minimalVersion = "6.23.1";

 private:
  Task<> ShowWhenReady(Ref<navigation::IPanelContext> context);
};

/// Whether the leagues' tutorial is kept from showing (the driver's "league-tutorial off").
bool& LeagueTutorialHeld();

/// What the configuration named of the booster popup; the popup's switch in use is the league
/// configuration's.
struct BoosterPopupData {
  void Fields(Archive& field);

  bool enabled = false;
  std::string guaranteeShortCode;
  std::string promotionShortCode;
};
using BoosterPopupConfig = BaseConfig<BoosterPopupData>;

}  // namespace tresk::competitions
