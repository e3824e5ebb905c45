#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "match/table/table_slots.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/routine.h"
#include "platform/engine/text/text.h"

namespace tresk::store {
class SingleItemPriceSetter;
}

namespace tresk::cloud {
struct PiggyBank;
}

namespace tresk::monetization {

class PiggyConfigData;
class SmallPiggyHome;
class GamePiggyButtonElement;
struct PiggyAsset;

/// Places the element of one piggy once the piggies are loaded, and again only for another id.
class PiggyElementInstantiator : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnPiggiesDataLoaded();
  Promise<> InstantiatePiggy(std::string id);
  void InstantiatePiggy(const cloud::PiggyBank& pig);

  std::string piggyId;
  std::string currentPiggyId;
  Node element;

 protected:
  virtual Node InstantiatePiggyElement(const cloud::PiggyBank& pig,
                                       const PiggyConfigData& config) = 0;
};

/// Home's piggy, which opens the popup and shows each new piggy at once after a break.
class SmallPiggyHomeInstantiator : public PiggyElementInstantiator {
 public:
  /// Reads the piggy again, as a match may have filled it meanwhile.
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;
  void OnLoginLogout();
  void Reload(const cloud::PiggyBank& newPig);
  void OpenPopup();

  Node placeholder;

 protected:
  Node InstantiatePiggyElement(const cloud::PiggyBank& pig, const PiggyConfigData& config) override;

 private:
  Promise<> ReadAgain();
};

/// Home's reminder of a piggy that is full or about to start again: a mark on it, once a UTC day,
/// until the player opens it.
class PiggyRecurrentHint : public Component {
 public:
  void OnEnable() override;
  void Close();

  Node balloon;

 private:
  Routine ShowWhenDue();
};

/// The match table's piggy button, which shows the piggy without letting the player act.
class SmallPiggyGameInstantiator : public PiggyElementInstantiator, public match::ITablePiggy {
 public:
  void Awake() override;
  Promise<> ShowPiggy(std::string id) override { return InstantiatePiggy(std::move(id)); }
  Promise<> Animate() override;
  Promise<> SetPiggy() override;
  void NavigateToPopup();

  Handle<Button> button;

 protected:
  Node InstantiatePiggyElement(const cloud::PiggyBank& pig, const PiggyConfigData& config) override;
};

/// The store's piggy area: how far its tokens have filled, and the price that breaks it.
class PiggyStoreFiller : public Component {
 public:
  Promise<> Fill();
  void AnimatePiggyScale();
  void OpenPopup();

  std::string piggyId = "default";
  Node spinner;
  Handle<store::SingleItemPriceSetter> priceSetter;
  Node freeText;
  Handle<Slider> slider;
  Node fullText;
  Node instantiator;
  Handle<Button> mainButton;
  Handle<Button> buyButton;
  float targetSlider = 0;

 private:
  Node piggy_;
};

/// Home's piggy, placed by the home screen.
Node BuildPiggyHomeButton(Node parent);
/// The table's piggy button.
Handle<SmallPiggyGameInstantiator> BuildGamePiggyButton(Node parent);
/// The store's area, added to its list.
PiggyStoreFiller& BuildPiggyStoreArea(Node list);

}  // namespace tresk::monetization
