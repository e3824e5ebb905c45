#pragma once

#include <map>
#include <string>

#include "foundation/async/promise.h"
#include "platform/base/event.h"
#include "platform/engine/application/shared_asset.h"
#include "platform/engine/scene/template.h"

namespace tresk::cloud {
struct PiggyBank;
}

namespace tresk::monetization {

class PiggyConfigData;

/// The pictures of one piggy, from its bundle: the small one of home, the match table's button and
/// the big one of its popup.
struct PiggyAsset {
  /// The sprite of the piggy itself.
  std::string art;
  Template smallPiggyHome;
  Template smallPiggyGame;
  Template bigPiggy;
};

/// The piggies' configurations and pictures by piggy id, loaded after every open-app. A screen
/// waits for `IsReady`, or hears `PiggyDataLoaded`, before it shows a piggy.
class PiggyManager : public SharedAsset {
 public:
  void Inject(Container& container) override;

  /// Rejected with an argument-null failure for an empty id.
  Promise<Optional<cloud::PiggyBank>> GetPiggy(std::string id);
  /// That of the id, else that of "default", else none.
  const PiggyAsset* GetPiggyAssetById(const std::string& id) const;
  Ref<PiggyConfigData> GetPiggyConfigById(const std::string& id) const;

  bool IsReady() const { return isReady_; }
  /// A handler added while the manager is ready is called at once.
  template <class O, class F>
  void AddPiggyDataLoaded(O&& owner, F handler) {
    PiggyDataLoaded.Subscribe(owner, handler);
    if (isReady_) (owner->*handler)();
  }
  template <class O>
  void RemovePiggyDataLoaded(O& owner) {
    PiggyDataLoaded.Unsubscribe(owner);
  }

  std::map<std::string, PiggyAsset> Piggies;
  std::map<std::string, Ref<PiggyConfigData>> PiggiesConfig;
  Event<> PiggyDataLoaded;

 protected:
  virtual void OnPiggyDataLoaded() { PiggyDataLoaded.RaiseGuarded(); }

 private:
  void OnUserLoaded();
  /// A piggy bought meanwhile, or recovered at the start, is a new piggy.
  void OnPurchaseComplete(const std::string& productId);
  /// A refund or a start's call-off has taken its match's share back.
  void OnPiggiesChanged();
  Promise<> Reread(std::string id);
  Promise<> LoadAll(List<std::string> ids, List<std::string> urls);
  Promise<> LoadPiggyUI(std::string id, std::string url);

  bool isReady_ = false;
  bool hearsPurchases_ = false;
};

/// Tells the views of other scenes, such as home's piggy, that a piggy was broken.
class PiggyEventsController : public SharedAsset {
 public:
  void InvokePiggyOpened(const cloud::PiggyBank& piggy) { piggyOpened.RaiseGuarded(piggy); }

  Event<const cloud::PiggyBank&> piggyOpened;
};

}  // namespace tresk::monetization
