/*
 * Makes a tournament cup usable as a prize: it reads and clones the prize, builds its tile, loads
 * its picture and reports the win to analytics. The prize creates its own tile from the "Cup"
 * template, and the tile then fetches the icon asynchronously by the cup's name.
 */
#include "competitions/cups/cups.h"

#include "analytics/external/analytics_wrapper.h"
#include "data/config/records/cups_config.h"
#include "data/config/tresk_config.h"
#include "data/prizes/extended_prize.h"
#include "foundation/services/service_locator.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/services/localization.h"
#include "store/prizes/prize_tiles.h"
#include "ui/kit/kit.h"

namespace tresk::competitions {

void CupPrize::Fields(Archive& field) {
  ExtendedPrizeBase::Fields(field);
  field("cupName", cupName);
}

Handle<store::ExtendedPrizeElement> CupPrize::CreateElement(
    const store::ExtendedPrizeTemplates& templates, store::ExtendedPrizeElementFactory& factory,
    Node parent) {
  // Without a template the error is logged and the result is null, so callers have to expect a
  // prize with no tile.
  const Template build = templates.GetPrefab("Cup");
  if (!build) {
    ServiceLocator::Log()->Error("Cannot find prefab for the cup prize {0}", cupName);
    return nullptr;
  }
  return factory.Create(build, Ref<CupPrize>(this), std::move(parent));
}

Ref<data::IExtendedPrize> CupPrize::Clone() const {
  auto copy = MakeRef<CupPrize>();
  copy->cupName = cupName;
  return PopulateClonedBase(copy);
}

// The name is taken by value, since a reference could dangle while the coroutine is suspended.
Promise<Ref<Sprite>> CupPrizeElement::GetCupGraphics(std::string cupName) {
  const auto config = co_await data::RemoteConfig()->Get<data::CupsConfig>();
  const auto icons = co_await config->LoadGraphics();
  co_return icons[cupName];
}

void CupPrizeElement::Fill(Ref<data::IExtendedPrize> newPrize) {
  ExtendedPrizeElement::Fill(newPrize);
  if (value) value->SetText(Localization::Text("CupPrizeElement_Value"));
  // Not awaited: the text shows at once and the picture follows when loaded.
  if (const auto cup = newPrize.As<CupPrize>()) ShowIcon(cup->CupName()).Forget();
}

Promise<> CupPrizeElement::ShowIcon(std::string cupName) {
  const auto sprite = co_await GetCupGraphics(cupName);
  if (sprite && icon) icon->SetSprite(sprite);
}

void CupPrizeElement::CustomCurrencyGainedAnimation() {
  ExtendedPrizeElement::CustomCurrencyGainedAnimation();
  const auto cup = prize.As<CupPrize>();
  const auto analytics = ServiceLocator::ExternalAnalytics();
  if (cup && analytics) analytics->TrophyGained("tournament_cup", cup->CupName());
}

void BuildCupPrizeTile(Node node) {
  const auto [element, tile] = store::AddPrizeTile<CupPrizeElement>(node, "trophy");
  element.icon = tile.icon;
  element.hideTextIfOne = false;
}

// Both registrations and the lookup in CreateElement use the same key, "Cup", and have to change
// together.
void InstallCups(AppBuilder& app) {
  data::AddPrizeKind<CupPrize>(app, "Cup");
  store::AddPrizeTemplate(app, "Cup", BuildCupPrizeTile);
}

}  // namespace tresk::competitions
