#pragma once

#include "navigation/contexts/panel_context.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/text/text.h"

namespace tresk::store {
class ExtendedPrizeFiller;
}

namespace tresk::monetization {

/// The panel of a link that welcomes a player back with a present: its texts, its prizes, and the
/// button that redeems them, or else the one that goes on to play.
class WelcomeBackPopupFiller : public Component {
 public:
  /// Any context but a link's leaves the popup as it is.
  void Fill(Ref<navigation::IPanelContext> context);
  void Redeem();
  void PlayNow();

  Handle<Text> title;
  Handle<Text> info;
  Handle<store::ExtendedPrizeFiller> prizeFiller;
  Handle<Button> redeemButton;
  Handle<Button> playNowButton;
};

void BuildWelcomeBackPopup(Node popup);

}  // namespace tresk::monetization
