/*
 * Turns a season's JSON record into a tombola skin and hangs its decorations in the screens.
 * ReadTombolaSkin stores each decoration as a template, which builds its node when a screen
 * instantiates it. A screen's handler first makes sure that the shared join provider has checked
 * the season, then fills; without a skin the InternalFill methods leave their screen as it is.
 */
#include "tombola/draw/tombola_skin.h"

#include "platform/base/enum_names.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/graphics/sprite.h"
#include "platform/engine/particles/particle_system.h"
#include "tombola/draw/tombola_screens.h"
#include "tombola/draw/tombola_views.h"

namespace tresk::tombola {
namespace {

Template PictureOf(std::string sprite) {
  // The sprite's path is captured by value because the template runs long after this function has
  // returned.
  return [sprite](Node node) { node.Stretch().Add<Image>(sprite).SetPreserveAspect(true); };
}

/// The season's little pictures, drifting down over the whole place they are given.
Template ParticlesOf(std::string sprite) {
  return [sprite](Node node) {
    node.Stretch();
    // At 3 particles a second, each living 3 to 5 seconds, about 9 to 15 are in the air at once.
    auto& particles = node.Add<ParticleSystem>(ParticleSettings{.sprite = Sprite::Load(sprite),
                                                                .duration = 4,
                                                                .loop = true,
                                                                .playOnEnable = true,
                                                                .rateOverTime = 3,
                                                                .lifetime = {3, 5},
                                                                .size = {18, 30},
                                                                .speed = {20, 50},
                                                                .spin = {-60, 60},
                                                                .gravity = 15});
    // The area is taken from the parent when the template is instantiated, as the place is not
    // known before that.
    particles.settings.area = node.Parent().Size();
    // The decoration covers its whole place and would otherwise catch the touches meant for what
    // lies under it.
    particles.raycastTarget = false;
  };
}

}  // namespace

Ref<events::SkinUI> ReadTombolaSkin(Ref<events::SkinUI> common, const Json& record,
                                    const std::string& bundle) {
  auto skin = MakeRef<TombolaSkinUIHomeButton>();
  // The common part is copied into the tombola's own type; the home button comes along only if the
  // common skin is of the kind that has one. With no common skin these fields keep their defaults.
  if (common) {
    skin->addObjects = common->addObjects;
    skin->hideObjects = common->hideObjects;
    if (const auto home = common.As<events::SkinUIHomeButton>())
      skin->homeButton = home->homeButton;
  }
  const auto picture = [&](const char* key, Template& into, auto make) {
    // A missing or empty name leaves the template unset, which the handlers test before they
    // instantiate it. A name "leaf" in bundle "autumn" loads "autumn/leaf".
    const std::string name = record[key].StringOr("");
    if (!name.empty()) into = make(bundle + "/" + name);
  };
  picture("cardDecorationFree", skin->cardDecorationFree, PictureOf);
  picture("cardDecorationTokens", skin->cardDecorationTokens, PictureOf);
  picture("cardDecorationPaid", skin->cardDecorationPaid, PictureOf);
  picture("headerDecoration", skin->headerDecoration, PictureOf);
  picture("particleDecoration", skin->particleDecoration, ParticlesOf);
  // A missing or unknown name falls back to Velvet, so a record with a new type still gives a
  // usable skin.
  skin->waitingAnimationType =
      TryParseEnum<WaitingAnimationType>(record["waitingAnimationType"].StringOr(""))
          .ValueOr(WaitingAnimationType::Velvet);
  return skin;
}

void TombolaSkinHandler::Start() { Dress().Forget(); }

events::ISeasonalityController* TombolaSkinHandler::Controller() {
  // The provider is shared and outlives this call; the pointer is lent, not handed over.
  return &Shared<TombolaJoinContextProvider>();
}

Task<> TombolaSkinHandler::Dress() {
  auto& provider = Shared<TombolaJoinContextProvider>();
  // A screen can start before the season has been checked, and filling it then would find no skin
  // to apply.
  if (!provider.HasCheckedSeasonality()) co_await provider.UpdateCurrentSkin();
  Fill();
}

void JoinTombolaPanelSkinUIHandler::InternalFill() {
  const auto skin = TombolaSkin();
  if (!skin) return;
  for (const auto& [decoration, place] :
       {std::pair{&skin->cardDecorationFree, cardDecorationsFree},
        std::pair{&skin->cardDecorationTokens, cardDecorationsTokens},
        std::pair{&skin->cardDecorationPaid, cardDecorationsPaid}}) {
    // Both sides are optional: the season may lack this decoration, and the screen may lack the
    // place for it.
    if (*decoration && place) InstantiatePrefab(*decoration, place);
  }
}

void TombolaPanelSkinUIHandler::InternalFill() {
  const auto skin = TombolaSkin();
  if (!skin) return;
  // Particles belong to the Buddy animation type; with another type they are left out even if the
  // skin has them.
  if (skin->waitingAnimationType == WaitingAnimationType::Buddy && skin->particleDecoration &&
      decorationsParticles)
    InstantiatePrefab(skin->particleDecoration, decorationsParticles);
  if (skin->headerDecoration && headerContainer)
    InstantiatePrefab(skin->headerDecoration, headerContainer);
}

void WaitingTombolaPanelSkinUIHandler::InternalFill() {
  const auto skin = TombolaSkin();
  if (!skin) return;
  if (waitingTombolaFiller) {
    // Set before ShowAnimation, so that the call finds the skin's type in place and not the
    // earlier one.
    waitingTombolaFiller->animationType = skin->waitingAnimationType;
    waitingTombolaFiller->ShowAnimation();
  }
  if (skin->waitingAnimationType == WaitingAnimationType::Buddy && skin->particleDecoration &&
      decorationsParticles)
    InstantiatePrefab(skin->particleDecoration, decorationsParticles);
}

}  // namespace tresk::tombola
