#pragma once

#include <string>
#include <string_view>

#include "foundation/services/located.h"
#include "ftue/steps/ftue_records.h"
#include "navigation/contexts/caching_context_provider.h"
#include "navigation/contexts/panel_context.h"
#include "navigation/event_types.h"

namespace tresk::ftue {

struct FTUEContext : RefCounted, navigation::IPanelContext {
  FTUEStatus status;
  /// Whose steps these are.
  std::string userId;
};

/// The player's named first-run steps: which hints, popups and tours they have been through. A
/// step reads as unseen until the status is loaded, so a caller that must know awaits
/// `GetContext` first. `ServiceLocator::FTUEController()`.
class FTUEController : public navigation::CachingPanelContextProvider<FTUEContext> {
 public:
  static constexpr std::string_view WelcomeHomeFtue = "WELCOME_HOME_FTUE_00";
  static constexpr std::string_view TeamBulletinFtue = "TEAM_BULLETIN_FTUE_00";
  static constexpr std::string_view TicketFtue00 = "FTUE_Ticket00";
  static constexpr std::string_view TicketFtue01 = "FTUE_Ticket01";
  static constexpr std::string_view MarketAssistantFtue = "MARKET_ASSISTANT_FTUE_00";
  static constexpr std::string_view FirstMatchFtue2023 = "FIRST_MATCH_FTUE_2023_00";
  static constexpr std::string_view GiftShopFtue = "GIFT_SHOP_FTUE_00";
  static constexpr std::string_view FirstChampionshipDivision = "FIRST_CHAMPIONSHIP_DIVISION";
  static constexpr std::string_view ChampionshipMultiplierFtue = "CHAMPIONSHIP_MULTIPLIER_FTUE_00";
  static constexpr std::string_view MeetYourTeamPopupFtue = "MEET_YOUR_TEAM_POPUP_FTUE";
  static constexpr std::string_view MeetYourTeamChatFtue = "MEET_YOUR_TEAM_CHAT_FTUE";
  static constexpr std::string_view PickaxeTutorialPopupFtue = "PICKAXE_TUTORIAL_POPUP_FTUE";

  void Inject(Container& container) override;

  /// A status of another player than the one signed in is never served.
  navigation::ContextPromise GetContext(
      Ref<navigation::IPanelContextProviderArgs> args = {}) override;
  bool CheckStep(std::string_view stepId) const;
  /// Saves the step unless it is known. The step reads as known, and with `raiseEvent` is announced
  /// by `onStepDone`, as the save sets out; fulfilled once the server has answered, after which the
  /// status is reloaded, and with `raiseEvent` announced again. A failed save forgets the step.
  Promise<bool> SetStep(std::string stepId, bool raiseEvent);
  /// Saves the steps that are not known yet, in one call, and waits for the reload.
  Promise<bool> SetMultipleSteps(List<std::string> stepsId, bool raiseEvent);
  void ForceReloadContext();
  void TriggerUpdatedContext();

  navigation::MotraEventPanelContext OnContextUpdated;
  Event<const std::string&> onStepSaved;
  /// A step whose save has set out: what it guards may go at once, without the round trip.
  Event<const std::string&> onStepDone;

 protected:
  Promise<Ref<FTUEContext>> DoGetContext(Ref<navigation::NoArgs> args) override;

 private:
  /// The steps of the player that the status stands for: the loaded ones, or, between a save and
  /// the reload that follows it, those with the saved ones added.
  const FTUEContext* Known() const;
  void KeepWhileReloading(const List<std::string>& saved);
  void Forget();
  Task<> Reload(std::string stepId, bool raiseEvent);
  Task<bool> Save(std::string stepId, bool raiseEvent);
  Task<bool> SaveAll(List<std::string> stepsId, bool raiseEvent);

  Ref<FTUEContext> interim_;
  /// The steps whose save is on its way.
  List<std::string> saving_;
};

}  // namespace tresk::ftue

TRESK_LOCATED(FTUEController, ftue::FTUEController)
