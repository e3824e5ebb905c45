#pragma once

#include <string>

#include "navigation/contexts/panel_context.h"
#include "platform/base/random.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/routine.h"
#include "platform/engine/tween/tween.h"
#include "store/prizes/extended_prize_filler.h"
#include "ui/scratch/scratch.h"

// "TicketPopupV2": the next ticket's prizes laid out in slots under a silver cover that the player
// rubs away, by hand or all at once, before the ticket is redeemed.
namespace tresk::tombola {

struct TicketPopupContext : RefCounted, navigation::IPanelContext {
  std::string ticketType;
  List<Ref<data::IExtendedPrize>> prizes;
};

/// Lays a ticket's prizes out over its slots in a random order, splitting the amounts of those
/// that can be split while slots are left over. The prizes given are left as they were.
List<Ref<data::IExtendedPrize>> SpreadOverSlots(const List<Ref<data::IExtendedPrize>>& prizes,
                                                int slots, Random& random);

/// One slot under the cover, with its highlight for a won prize.
class TicketPopupPrizesFiller : public Component {
 public:
  void Fill(std::string ticketType, List<Ref<data::IExtendedPrize>> prizes);
  void Fill(std::string ticketType) { Fill(std::move(ticketType), {}); }
  /// The highlight's fade, or nothing for an empty slot.
  Optional<Sequence> HighlightIfPrize(float duration);
  bool HoldsPrize() const { return filler && !filler->PrizeElements().IsEmpty(); }

  Handle<store::ExtendedPrizeFiller> filler;
  Node defaultImageFree;
  Node defaultImageExtra;
  Handle<CanvasGroup> highlightFree;
  Handle<CanvasGroup> highlightExtra;
  std::string currentTicketType;
};

/// The hand that shows where to rub, until the first touch.
class TicketPopupHandController : public Component {
 public:
  void OnEnable() override;
  void Update() override;

  Handle<Animator> handController;
  bool shouldCheck = false;

 private:
  Routine HideSoon();
};

class TicketPopupFiller : public Component {
 public:
  void Fill(Ref<TicketPopupContext> context);
  void EnableScratchAll();
  /// The scratch-all button: the pointer rubs the whole cover away.
  void ClearAll();
  void OnCompletion();
  void Redeem();
  void Close();

  void OnEnable() override;
  void OnDisable() override;

  /// The cover of game tickets, and of every other kind.
  Handle<ui::Scratch> scratchManagerFree;
  Handle<ui::Scratch> scratchManagerExtra;
  List<Handle<TicketPopupPrizesFiller>> prizes;
  float highlightDuration = 0.5F;
  Handle<CanvasGroup> ticketForeground;
  Handle<Image> foregroundImage;
  Ref<Sprite> freeMaterial;
  Ref<Sprite> extraMaterial;
  Node pointerPosition;
  Handle<Button> scratchAllButton;
  Node scratchAllButtonContainer;
  Handle<Button> closePopupButton;
  Node closePopupButtonContainer;
  float scratchAllEnterDuration = 0.75F;
  /// What the scratch-all button's place says until the player rubs.
  Node scratchMessage;
  Handle<TicketPopupHandController> handController;

 private:
  Handle<ui::Scratch> Card() const;
  void OnScratchStart(ui::Scratch&) { EnableScratchAll(); }
  void OnScratchDone(ui::Scratch&) { OnCompletion(); }
  /// The hand that shows where to rub, once the popup is in, unless the player rubs already.
  Routine HintWhenUnlocked();
  Task<> RedeemAndCelebrate(Ref<TicketPopupContext> context);
  void ShowClose(bool on);

  Ref<TicketPopupContext> currentContext_;
  bool completed_ = false;
  bool scratchAllShown_ = false;
};

}  // namespace tresk::tombola
