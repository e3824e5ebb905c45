#pragma once

#include "platform/engine/scene/node.h"
#include "platform/engine/scene/template.h"

namespace tresk {
class AppBuilder;
}

namespace tresk::monetization {

void BuildStoreOffersPopup(Node popup);
void BuildThemedOfferPopup(Node popup);
void BuildDovOzozOfferProxy(Node node);
/// The home's special-offer button and the popcorn group's, each in a place holder that shows
/// only while it holds a button.
void BuildSpecialOfferHomeButtons(Node screen);
/// The button of a plain offer whose bundle has none.
void BuildGenericOfferHomeButton(Node node);
/// The templates that the offers' bundles name.
void AddOfferTemplates(AppBuilder& app);

}  // namespace tresk::monetization
