#pragma once

#include <string>

#include "store/prizes/extended_prize_element.h"

namespace tresk {
class AppBuilder;
}

namespace tresk::competitions {

enum class LeagueBooster;

/// A league booster won as a prize. Its kind comes from the prize's own short code, whatever the
/// configuration calls the purchases.
class LeagueBoosterPrize : public data::VirtualGoodPrize {
 public:
  LeagueBooster BoosterType() const;
  Handle<store::ExtendedPrizeElement> CreateElement(const store::ExtendedPrizeTemplates& templates,
                                                    store::ExtendedPrizeElementFactory& factory,
                                                    Node parent) override;
  Ref<data::IExtendedPrize> Clone() const override;
};

/// The tile of a booster prize: the guarantee's shield or the promotion's arrow. Boosters fly to
/// no balance, so the tile takes part in no gain animation.
class BoosterPrizeElement : public store::ExtendedPrizeElement {
 public:
  void Fill(Ref<data::IExtendedPrize> newPrize) override;
  std::string FormatValue(const data::IExtendedPrize& shown, bool formatK) const override;
  Optional<Source> CGASource() override { return {}; }
  Optional<Target> CGATarget() override { return {}; }

  Node guarantee;
  Node promotion;
  std::string guaranteeFormatKey = "LeagueBooster_GuaranteePrize";
  std::string promotionFormatKey = "LeagueBooster_PromotionPrize";
};

void BuildBoosterPrizeTile(Node node);
void InstallLeagueBoosterPrize(AppBuilder& app);

}  // namespace tresk::competitions
