#pragma once

#include <string>

#include "navigation/contexts/panel_context.h"
#include "platform/base/event.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/routine.h"
#include "platform/engine/text/text.h"
#include "tombola/tickets/ticket_controller.h"
#include "tombola/tickets/ticket_screens.h"
#include "ui/currency_gain/currency_gain.h"

namespace tresk::ftue {
class FTUE_SingleStep_EnablerWithCondition;
}

// The tickets panel, "TicketPanel": the free and extra tickets held, the matches towards the next
// free one, each kind's letters and largest prizes, and the overlay that celebrates new tickets.
namespace tresk::tombola {

class TicketLetterContainerFiller;

struct IntPanelContext : RefCounted, navigation::IPanelContext {
  explicit IntPanelContext(int value) : value(value) {}
  int value = 0;
};

/// Celebrates new free tickets, then flies one to the tab and closes, by a tap or by itself.
class TicketOverlayFiller : public Component {
 public:
  void Fill(Ref<IntPanelContext> context);
  void OnEnable() override { Open(); }
  void Open();
  void Close();

  Handle<Text> label;
  Node overButton;
  Node ticket;
  float automaticClose = 20;
  Handle<CanvasGroup> background;
  Handle<CanvasGroup> popup;
  Node ticketToAnimate;
  Node animationTarget;
  Event<> OnAnimationFinished;

 private:
  Routine CloseByItself();

  Ref<IntPanelContext> currentContext_;
  bool isWaiting_ = false;
};

/// A tab's count of tickets, and while it is shown the counter that the gains of its kind fly
/// to. Its badge shows while it counts one or more, also while a change counts it: a gain that
/// sets out while the count is hidden counts up from the balance before it, and shows the badge
/// as it reaches one; a spend that counts it down to none hides it again.
class TicketTabElement : public Component {
 public:
  void Set(int count);
  void SetIcon(Ref<Sprite> sprite);
  void OnEnable() override;
  void OnDisable() override;

  Handle<Image> tabIcon;
  Node counterContainer;
  Handle<Text> countersTexts;
  ui::CurrencyType currency = ui::CurrencyType::GameTickets;

 private:
  void OnStarted(const ui::CurrencyGainedAnimationParams& gain);
  void OnFinished(const ui::CurrencyGainedAnimationParams& change);
  /// A figure that a change counts through: the badge shows it only when it is one or more.
  std::string Counting(const std::string& count);

  /// The tab's rectangle, with its count as the label; made on first use.
  Ref<ui::CurrencyGainedAnimationTarget> Target();
  Ref<ui::CurrencyGainedAnimationTarget> target_;
};

/// One of the panel's largest prizes: its number and what holds it.
struct TicketMaxPrizeElement {
  Handle<Text> label;
  Node container;
};

/// Draws "TicketPanel" from the controller's context, and again whenever the controller has a
/// new one.
class TicketPanelV2Filler : public Component {
 public:
  /// "{0}+" beyond the largest count shown; no cap below 1.
  static std::string SetWithMaxValue(int count, int max);
  /// The free tickets the panel last showed to this player; -1 before the first time.
  static int LastShownFreeTickets();

  void Fill(Ref<TicketPanelContext> context);
  void OpenTicketPopup(std::string type);
  void OnLetterWon(List<std::string> letter);
  void OnChestRedeem(std::string ticketType);
  void OpenTicketObtainedOverlay(int value);
  void CompleteSliderFill();
  void BuyExtraTicket();
  /// A ticket bought here shows at once, with its scratch button.
  void OnTicketBought();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  float letterWonAnimationDelay = 1;
  Handle<Text> freeTabsCounter;
  Handle<Text> extraTabsCounter;
  int freeTicketCountMax = 9;
  int extraTicketCountMax = 9;
  Handle<Text> notificationCounter;
  Handle<Text> extra_notificationCounter;
  Node freeTab;
  Node noTickets;
  Node scratchTicket;
  Node extra_noTickets;
  Node extra_withTickets;
  Node extra_scratchTicket;
  Node slider;
  Node allTicketsObtained;
  Handle<Slider> treskMatchesSlider;
  Handle<Text> matchesCounter;
  Handle<Text> freeTicketsGained;
  Handle<TicketLetterContainerFiller> freeLettersContainer;
  Handle<TicketLetterContainerFiller> extraLettersContainer;
  TicketMaxPrizeElement free_maxPrizeCoins, free_maxPrizeTokens, free_maxPrizeIngredients,
      free_maxPrizeBooster;
  TicketMaxPrizeElement extra_maxPrizeCoins, extra_maxPrizeTokens, extra_maxPrizeIngredients,
      extra_maxPrizeBooster;
  Handle<TicketOverlayFiller> overlay;
  Node overButton;
  /// The tutorial's second step: once the introduction is seen, a balloon on the free tab points
  /// at the first ticket, until one is scratched.
  Handle<ftue::FTUE_SingleStep_EnablerWithCondition> secondStepReference;
  Handle<Text> notificationCounterFTUE;

  /// Follows the blocker over the free tab: once it lifts, the second step looks again.
  void CheckConditionSeconFTUEStep(bool v);

 private:
  bool HasNewTickets(int current) const;
  void SetBlocker(bool on);
  void FillSliderArea();
  Routine PlaySlider(int last, int current, int most, int value, bool capped);
  Routine AnimateLetter(std::string shortCode, std::string ticketType);
  Routine OpenOverlay(int value);
  Task<> OpenPopup(std::string type);
  void GlideSlider(float value, bool jump);

  Ref<TicketPanelContext> currentContext_;
  std::string sliderKey_;
  RoutineHandle sliderRun_;
};

}  // namespace tresk::tombola
