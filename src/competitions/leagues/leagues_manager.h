#pragma once

#include <map>
#include <string>

#include "competitions/leagues/league_graphics.h"
#include "data/config/records/league_config.h"
#include "foundation/async/promise.h"
#include "foundation/services/located.h"
#include "platform/base/event.h"
#include "platform/engine/application/shared_asset.h"

namespace tresk::competitions {

struct LR_StatusResponse;

/// The leagues of the game: `ServiceLocator::LeaguesManager()`. After every open-app it reads the
/// ladder and loads the looks of every league; until then, and after a failed load, it is not
/// ready, and whatever shows a league waits for `LeaguesDataLoaded`.
class LeaguesManager : public SharedAsset {
 public:
  static constexpr char kLastAnalyticsSentKey[] = "LastSentRoundAnalytics_{0}";

  void Inject(Container& container) override;

  bool IsReady() const { return isReady_; }
  /// True once a load has failed, or found no leagues, and none has started since.
  bool LoadFailed() const { return loadFailed_; }
  /// Throws while none has been read.
  const data::LeagueConfigWrapper& Leagues() const;
  bool HasLeagues() const { return static_cast<bool>(leagueConfigWrapper); }

  /// Calls the handler at each load's end, and at once when the leagues are loaded already.
  template <class O, class F>
  Subscription FollowLeaguesDataLoaded(O&& owner, F handler) {
    auto subscription = leaguesDataLoaded.Subscribe(owner, handler);
    if (isReady_) handler();
    return subscription;
  }
  /// Fulfilled when the leagues are ready; never, while they cannot be.
  Promise<> WhenReady();

  Promise<> LoadLeagues();
  Promise<> LoadLeagueBaseUI(int league);
  Promise<> LoadLeagueFullUI(int league);
  /// The looks of a league; none until they are loaded.
  const LeagueBaseUI* BaseUIOf(int league) const;

  /// Sends the analytics of the last closed round, once a round.
  void ProcessLastStatus(const LR_StatusResponse& res);
  std::string LastAnalyticsSentKey() const;

  Optional<data::LeagueConfigWrapper> leagueConfigWrapper;
  std::map<int, LeagueBaseUI> leaguesBaseUIs;
  LeagueFullUI currentLeagueFullUI;
  LeagueBaseUI currentLeagueBaseUI;
  Event<> leaguesDataLoaded;

 protected:
  virtual void OnLeaguesDataLoaded() { leaguesDataLoaded.RaiseGuarded(); }

 private:
  Task<> OnUserLoaded();
  Task<> Load();
  static void Report(const ErrorPtr& error);

  bool isReady_ = false;
  bool loadFailed_ = false;
  int loads_ = 0;
  PromiseResolutionSource<> ready_;
};

}  // namespace tresk::competitions

TRESK_LOCATED(LeaguesManager, competitions::LeaguesManager)
