/*
 * Makes league boosters usable as prizes and draws their tile. InstallLeagueBoosterPrize registers
 * the prize kind and the tile template. CreateElement then asks the factory for a tile from that
 * template, and the tile's Fill and FormatValue choose the picture and the text by the booster
 * kind that the prize's short code gives.
 */
#include "competitions/leagues/league_booster_prize.h"

#include "competitions/leagues/league_boosters.h"
#include "platform/base/format.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/services/localization.h"
#include "store/prizes/prize_tiles.h"
#include "ui/kit/kit.h"

namespace tresk::competitions {

LeagueBooster LeagueBoosterPrize::BoosterType() const { return BoosterOfPrize(shortCode); }

Handle<store::ExtendedPrizeElement> LeagueBoosterPrize::CreateElement(
    const store::ExtendedPrizeTemplates& templates, store::ExtendedPrizeElementFactory& factory,
    Node parent) {
  // Without a template there is no tile, so callers must expect null.
  if (!templates.leagueBooster) return nullptr;
  return factory.Create(templates.leagueBooster, Ref<LeagueBoosterPrize>(this), std::move(parent));
}

Ref<data::IExtendedPrize> LeagueBoosterPrize::Clone() const {
  return PopulateClonedBase(MakeRef<LeagueBoosterPrize>());
}

void BoosterPrizeElement::Fill(Ref<data::IExtendedPrize> newPrize) {
  const auto booster = newPrize.As<LeagueBoosterPrize>();
  // A prize of another class counts as None, which hides both pictures.
  const LeagueBooster kind = booster ? booster->BoosterType() : LeagueBooster::None;
  if (guarantee) guarantee.SetActive(kind == LeagueBooster::Guarantee);
  if (promotion) promotion.SetActive(kind == LeagueBooster::Promotion);
  // The base takes the prize over by move, so this comes after the last use of it here.
  ExtendedPrizeElement::Fill(std::move(newPrize));
}

// The order of the cases matters: a range wins over everything, then a lone item may be left
// blank, then comes the bare number, and only then the translated text. With quantity 1 and
// hideTextIfOne the result is empty; with quantity 3 and useFormat off it is "3". Whatever is not
// a guarantee takes the promotion's text. The second argument has no effect.
std::string BoosterPrizeElement::FormatValue(const data::IExtendedPrize& shown, bool) const {
  if (shown.IsRange()) return shown.Range().Format(RangeFormat());
  if (hideTextIfOne && shown.Quantity() == 1) return {};
  if (!useFormat) return Format("{0}", shown.Quantity());
  const auto* booster = dynamic_cast<const LeagueBoosterPrize*>(&shown);
  const bool isGuarantee = booster && booster->BoosterType() == LeagueBooster::Guarantee;
  return Format(Localization::Text(isGuarantee ? guaranteeFormatKey : promotionFormatKey),
                shown.Quantity());
}

void BuildBoosterPrizeTile(Node node) {
  const auto [element, tile] = store::AddPrizeTile<BoosterPrizeElement>(node, "shield");
  // The tile's standard icon serves as the guarantee's shield, and the promotion gets an icon of
  // its own; Fill switches between the two.
  element.guarantee = tile.icon->GetNode();
  element.promotion = kit::Icon(tile.node, "Promotion", {.sprite = "promotion", .size = 92})
                          .At(anchor::kTop, {0, -12.6f})
                          .node;
}

void InstallLeagueBoosterPrize(AppBuilder& app) {
  data::AddPrizeKind<LeagueBoosterPrize>(app, "LeagueBooster");
  store::AddPrizeTemplate(app, store::ExtendedPrizeTemplates::kLeagueBooster,
                          BuildBoosterPrizeTile);
}

}  // namespace tresk::competitions
