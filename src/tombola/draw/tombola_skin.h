#pragma once

#include "events/seasonality/seasonality.h"
#include "tombola/draw/tombola_waiting_animation.h"

// What a season changes in the tombola: decorations on its join, waiting and draw screens, and
// which animation the wait plays.
namespace tresk::tombola {

class WaitingTombolaFiller;

/// The tombola's skin. Each decoration may be missing.
struct TombolaSkinUIHomeButton : events::SkinUIHomeButton {
  Template cardDecorationFree;
  Template cardDecorationTokens;
  Template cardDecorationPaid;
  Template particleDecoration;
  Template headerDecoration;
  WaitingAnimationType waitingAnimationType = WaitingAnimationType::Velvet;
};

/// The skin of a season's bundle: its "<bundle>.json" names the decorations' pictures
/// ("cardDecorationFree", "cardDecorationTokens", "cardDecorationPaid", "headerDecoration"), the
/// picture that "particleDecoration" throws, and "waitingAnimationType" ("Velvet" or "Buddy").
Ref<events::SkinUI> ReadTombolaSkin(Ref<events::SkinUI> common, const Json& record,
                                    const std::string& bundle);

/// A screen of the tombola that the season dresses, once the join screen's provider knows the
/// skin; a screen opened before it does asks for the skin itself.
class TombolaSkinHandler : public events::AbstractSkinUIHandler {
 public:
  void Start() override;

 protected:
  events::ISeasonalityController* Controller() override;
  /// None while there is no skin of the tombola's.
  Ref<TombolaSkinUIHomeButton> TombolaSkin() const { return Skin.As<TombolaSkinUIHomeButton>(); }

 private:
  Task<> Dress();
};

/// The join screen: each card type's page takes its decoration.
class JoinTombolaPanelSkinUIHandler : public TombolaSkinHandler {
 public:
  Node cardDecorationsFree;
  Node cardDecorationsTokens;
  Node cardDecorationsPaid;

 protected:
  void InternalFill() override;
};

/// The draw: the header's decoration, and the particles of a season that waits with the buddy.
class TombolaPanelSkinUIHandler : public TombolaSkinHandler {
 public:
  Node decorationsParticles;
  Node headerContainer;

 protected:
  void InternalFill() override;
};

/// The wait: the season's animation, and its particles with the buddy.
class WaitingTombolaPanelSkinUIHandler : public TombolaSkinHandler {
 public:
  Handle<WaitingTombolaFiller> waitingTombolaFiller;
  Node decorationsParticles;

 protected:
  void InternalFill() override;
};

}  // namespace tresk::tombola
