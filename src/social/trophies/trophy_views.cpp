/*
 * Fills trophy and cup tiles, opens the balloon that describes them, and gives trophies their
 * behaviour as a prize. A tile keeps the data it was last filled with, and a tap wraps that data's
 * description in a balloon context which `TrophyBalloonFiller` unwraps. A `TrophyPrize` creates
 * its own tile, whose icon arrives later from the remote trophy configuration.
 */
#include "social/trophies/trophy_views.h"

#include "analytics/external/analytics_wrapper.h"
#include "data/config/tresk_config.h"
#include "foundation/services/service_locator.h"
#include "navigation/balloons/balloon_panel.h"
#include "navigation/navigator.h"
#include "platform/engine/services/localization.h"
#include "ui/format/formatter.h"

namespace tresk::social {

void TrophyScrollElement::Fill(const Optional<data::TrophyData>& data) {
  if (!data) return;
  // Kept before the icon check, so that a tile without an icon can still open its balloon.
  currentData = data;
  if (!icon) return;
  icon->color = data->enabled ? baseColor : disabledColor;
  // The null material matters when a tile is refilled: it takes off the greyscale left by an
  // earlier disabled trophy.
  icon->material = data->enabled ? Ref<Material>() : disabledMaterial;
  if (data->sprite) icon->SetSprite(data->sprite);
}

void TrophyScrollElement::OpenBalloon() {
  if (!currentData) return;
  // The description is both the lookup key and the fallback, so a description with no translation
  // is shown as it stands.
  const auto text = MakeRef<navigation::StringPanelContext>(
      Localization::TextOr(currentData->description, currentData->description));
  const auto context = MakeRef<navigation::BalloonPanelContext>(
      GetNode(), Vector2(0.5f, 1), navigation::BalloonPanelContext::BalloonAxis::Horizontal, Node(),
      Optional<Vector2>(), text);
  ServiceLocator::Navigator()->Open(kTrophyBalloonPanel, context);
}

void CupScrollElement::Fill(const Optional<data::CupData>& newData) {
  if (!newData) return;
  data = newData;
  if (cupIcon && data->sprite) cupIcon->SetSprite(data->sprite);
  if (quantityLabel)
    quantityLabel->SetText("x" + ui::CoreMotraFormatter::FormatNumber(data->quantity));
}

void CupScrollElement::OpenBalloon() {
  if (!data) return;
  const auto text = MakeRef<navigation::StringPanelContext>(Localization::Text(data->description));
  const auto context = MakeRef<navigation::BalloonPanelContext>(
      GetNode(), Vector2(0.5f, 1), navigation::BalloonPanelContext::BalloonAxis::Horizontal, Node(),
      Optional<Vector2>(), text);
  ServiceLocator::Navigator()->Open(kTrophyBalloonPanel, context);
}

void TrophyBalloonFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto balloon = context.As<navigation::BalloonPanelContext>();
  // Takes the text either nested in a balloon context, as both `OpenBalloon` methods send it, or
  // as the bare panel context.
  const auto text = balloon ? balloon->Context.As<navigation::StringPanelContext>()
                            : context.As<navigation::StringPanelContext>();
  if (text && description) description->SetText(text->Data);
}

void TrophyPrize::Fields(Archive& field) {
  ExtendedPrizeBase::Fields(field);
  field("trophyName", trophyName);
}

Handle<store::ExtendedPrizeElement> TrophyPrize::CreateElement(
    const store::ExtendedPrizeTemplates& templates, store::ExtendedPrizeElementFactory& factory,
    Node parent) {
  // The key must match the one `InstallTrophies` registers the template under; otherwise the prize
  // gets no tile, only an error in the log.
  const Template build = templates.GetPrefab("Trophy");
  if (!build) {
    ServiceLocator::Log()->Error("Cannot find prefab for the trophy prize {0}", trophyName);
    return nullptr;
  }
  return factory.Create(build, Ref<TrophyPrize>(this), std::move(parent));
}

Ref<data::IExtendedPrize> TrophyPrize::Clone() const {
  auto copy = MakeRef<TrophyPrize>();
  // Only the trophy's own field is copied here, the rest being left to `PopulateClonedBase`. A
  // field added to this class belongs both here and in `Fields`.
  copy->trophyName = trophyName;
  return PopulateClonedBase(copy);
}

Promise<Ref<Sprite>> TrophyPrizeElement::GetTrophyGraphics(std::string trophyName) {
  const auto config = co_await data::RemoteConfig()->Get<data::TrophiesConfig>();
  const auto icons = co_await config->LoadGraphics();
  // A name with no icons yields a null sprite, which `ShowIcon` takes as a reason to leave the
  // icon alone.
  co_return icons.GetAll(trophyName).At(0).ValueOrDefault();
}

void TrophyPrizeElement::Fill(Ref<data::IExtendedPrize> newPrize) {
  ExtendedPrizeElement::Fill(newPrize);
  if (value) value->SetText(Localization::Text("TrophyPrizeLement_Value"));
  // `Fill` does not wait for the icon: the caption is set at once and the sprite follows when the
  // graphics have loaded.
  if (const auto trophy = newPrize.As<TrophyPrize>()) ShowIcon(trophy->trophyName).Forget();
}

Promise<> TrophyPrizeElement::ShowIcon(std::string trophyName) {
  const auto sprite = co_await GetTrophyGraphics(trophyName);
  if (sprite && icon) icon->SetSprite(sprite);
}

void TrophyPrizeElement::CustomCurrencyGainedAnimation() {
  ExtendedPrizeElement::CustomCurrencyGainedAnimation();
  const auto trophy = prize.As<TrophyPrize>();
  const auto analytics = ServiceLocator::ExternalAnalytics();
  if (trophy && analytics) analytics->TrophyGained("trophy", trophy->trophyName);
}

}  // namespace tresk::social
