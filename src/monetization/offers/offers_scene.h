#pragma once

#include "platform/base/action.h"
#include "platform/engine/scene/node.h"
#include "platform/engine/scene/template.h"

namespace tresk {
class AppBuilder;
}

namespace tresk::monetization {

class OfferEntries;

/// Under the card's message: the row of offers, the buy button, which shows a purchase's wait, and
/// the way to the other offers, all hidden until the offers are known.
void BuildOfferEntries(Node popup, Node card, OfferEntries& entries, const Action<>& buy,
                       const Action<>& otherOffers);

void BuildStoreOffersPopup(Node popup);
void BuildThemedOfferPopup(Node popup);
void BuildDovOzozOfferProxy(Node node);
/// The home's special-offer button and the popcorn group's, each in a place holder that shows
/// only while it holds a button.
void BuildSpecialOfferHomeButton(Node place);
void BuildPopcornOfferHomeButton(Node place);
/// The button of a plain offer whose bundle has none.
void BuildGenericOfferHomeButton(Node node);
/// The templates that the offers' bundles name.
void AddOfferTemplates(AppBuilder& app);

}  // namespace tresk::monetization
