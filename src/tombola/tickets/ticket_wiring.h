#pragma once

#include <string>

#include "foundation/values/condition.h"
#include "platform/base/event.h"
#include "platform/engine/application/shared_asset.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/text/text.h"
#include "support/badges/notification_source.h"
#include "ui/currency_gain/currency_gained_animation.h"

namespace tresk::data {
struct UserChangedEventArgs;
}

// What joins the tickets to the rest of the game: buying them, the badge of tickets held, and the
// condition of the tickets' introduction.
namespace tresk::tombola {

/// Buys tickets by short code: `Shared<TicketPurchaseManager>()`.
class TicketPurchaseManager : public SharedAsset {
 public:
  void Purchase(std::string shortCode);

  Event<> OnPurchaseDone;

 private:
  Task<> Buy(std::string shortCode);
};

/// A button that buys the extra tickets of its short code, with their number and price.
class TicketPurchaseButton : public Component {
 public:
  void OnEnable() override;
  void SetIcons(Ref<Sprite> iapIcon);
  void Buy() { Shared<TicketPurchaseManager>().Purchase(shortCode); }

  std::string shortCode;
  Handle<Text> label;
  Handle<Text> price;
  List<Handle<Image>> iapIcons;
  Handle<Image> specialTitleIcon;
};

/// The tickets held, game, extra and special, for a badge.
int TicketsHeld();

/// The badge's count as a shared asset, which hears every change of the user.
class TicketNotificationSourceSO : public support::NotificationSourceSO {
 public:
  void Enable() override;
  void Disable() override;
  int GetNotificationCount() override { return TicketsHeld(); }

 private:
  void OnUserChanged(const data::UserChangedEventArgs& change);
};

/// The same on a scene object, while it is active.
class TicketNotificationSource : public support::NotificationSourceMono {
 public:
  void OnEnable() override;
  void OnDisable() override;
  int GetNotificationCount() override { return TicketsHeld(); }

 private:
  void OnUserChanged(const data::UserChangedEventArgs& change);
};

/// Whether the tickets are to be introduced: for a player who joined at 6.78 or later, while a
/// free ticket is held; for an older one, while the first run lasts, after which the
/// introduction counts as seen.
class TicketFtue0Condition : public SharedAsset, public ICondition {
 public:
  bool Evaluate() override;
};

/// Whether the tickets panel's tutorial has a ticket to point at: a free one is held.
class TicketSecondStepCondition : public RefCounted, public ICondition {
 public:
  bool Evaluate() override;
};

}  // namespace tresk::tombola

namespace tresk::tombola {

/// One ticket of a gain's flight: the picture of its kind, or one icon of each kind.
class TicketCurrencyIcon : public Component {
 public:
  void SetImage(Ref<Sprite> sprite);
  void SetType(ui::CurrencyType kind, Ref<Sprite> sprite);

  Handle<Image> ticketImage;
  Handle<Image> gameIcon;
  Handle<Image> extraIcon;
  Handle<Image> specialIcon;
};

/// Tickets that fly to their counter, each on the picture of its kind.
class TicketsCurrencyGainedAnimation : public ui::CurrencyGainedAnimation {
 public:
  /// Gives every icon its kind's picture once the kind is known.
  void LoadTicketsIfEmpty();
  /// Orders the icons by their names read as numbers.
  void SortIcons();

  List<Handle<TicketCurrencyIcon>> iconsSprites;

 protected:
  void SetupAnimation() override;
};

/// The look of ticket gains, as their template.
void BuildTicketsGain(Node gain);

}  // namespace tresk::tombola
