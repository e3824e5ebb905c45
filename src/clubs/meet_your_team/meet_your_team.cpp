/*
 * Invites a player without a club to the clubs by a popup, then leads them through a short balloon
 * tour in the club chat that ends with a hello to the club. The controller decides from the remote
 * config, the membership and the saved first-run steps whether either may show, and caches the two
 * steps. The popup's button saves the first step and marks the player as being introduced, which
 * ShowChatFtueIn requires before it builds the tour. Leaving the tour saves the second step and
 * sends the greeting.
 */
#include "clubs/meet_your_team/meet_your_team.h"

#include "analytics/analytics_manager.h"
#include "chat/service/chat_service.h"
#include "clubs/model/club_player.h"
#include "clubs/screens/club_screens.h"
#include "data/config/tresk_config.h"
#include "data/user/statistics.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "ftue/flow/flow_variants.h"
#include "ftue/home/home_ftue_2023_filler.h"
#include "ftue/steps/ftue_controller.h"
#include "navigation/back_button/back_button_manager.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/base/format.h"
#include "platform/base/log.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/animation/animator_controller.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/scene/template.h"
#include "platform/engine/services/localization.h"
#include "ui/kit/kit.h"

namespace tresk::clubs {

void MeetYourTeamConfig::Fields(Archive& field) {
  field("enabled", enabled);
  field("version", version);
  field("matchesUntilPopup", matchesUntilPopup);
  field("minimumJoinVersion", minimumJoinVersion);
}

Ref<MeetYourTeamConfig> MeetYourTeamController::Config() const {
  return data::RemoteConfig()->SynchMeetYourTeamConfig();
}

// A player whose join version equals the minimum is let in. Without a config or a user the feature
// counts as off.
bool MeetYourTeamController::IsEnabled() const {
  const auto config = Config();
  const auto me = data::CurrentUser();
  return config && config->Enabled() && me &&
         me->CompareJoinVersion(config->minimumJoinVersion) >= 0;
}

// Version 0 lets ShouldShowPopup pass over the match threshold. A missing config doesn't count as
// fast.
bool MeetYourTeamController::IsFastVersion() const {
  const auto config = Config();
  return config && config->Version() == 0;
}

int MeetYourTeamController::MatchesPlayed() const {
  const auto me = data::CurrentUser();
  return me ? me->Statistics().Total.GamePlayed() : 0;
}

// An empty optional means not asked yet. The early false isn't cached, so the question is put
// again once the step controller exists; an answer from CheckStep, true or false, is kept until
// OpenPopup or a setter overwrites it.
bool MeetYourTeamController::Step(Optional<bool>& cached, const char* step) {
  if (!cached) {
    const auto ftue = ServiceLocator::FTUEController();
    // Until the first-run steps are known, the step counts as not done.
    if (!ftue) return false;
    cached = ftue->CheckStep(step);
  }
  return *cached;
}

bool MeetYourTeamController::WasPopupShown() { return Step(popupShown_, kPopupStep); }
bool MeetYourTeamController::WasChatFtueCompleted() { return Step(chatFtueCompleted_, kChatStep); }

// IsEnabled comes first because it proves that there is a config, which the next line
// dereferences. With a threshold of 5, a player with 4 matches is refused and one with 5 goes on
// to the popup check; the fast version skips the count.
bool MeetYourTeamController::ShouldShowPopup() {
  const auto me = data::CurrentUser();
  if (!IsEnabled() || !me || me->HasTeam()) return false;
  if (!IsFastVersion() && MatchesPlayed() < Config()->MatchesUntilPopup()) return false;
  return !WasPopupShown();
}

bool MeetYourTeamController::ShouldShowChatFtue() { return IsEnabled() && !WasChatFtueCompleted(); }

void MeetYourTeamController::OpenPopup() {
  // Set in memory without Save. The home authority and the after-welcome hook both ask
  // ShouldShowPopup, and whichever comes second now gets false.
  popupShown_ = true;
  ServiceLocator::Navigator()->Open("MeetYourTeamPopup");
}

// The analytics event is sent first, but an error in it is only logged, so it can't keep the step
// from being saved. A failed save is logged too, and the cached flag stays true for this run.
void MeetYourTeamController::Save(const char* step, const char* from, const char* to,
                                  bool sendAnalytics) {
  const auto analytics = ServiceLocator::Analytics();
  if (sendAnalytics && analytics) {
    try {
      analytics->SendEvent_GlobalAccessflow(AnalyticsAccessFlowId, from, to);
    } catch (const Error& error) {
      ServiceLocator::Log()->LogException(error);
    }
  }
  const auto ftue = ServiceLocator::FTUEController();
  if (!ftue) return;
  ftue->SetStep(step, true).Catch(kNoOwner, [](const ErrorPtr& error) {
    ServiceLocator::Log()->LogException(error);
  });
}

void MeetYourTeamController::SetPopupShown(bool sendAnalytics) {
  popupShown_ = true;
  Save(kPopupStep, AnalyticsEmptyStep, AnalyticsShowPopupStep, sendAnalytics);
}

void MeetYourTeamController::SetChatFtueCompleted(bool sendAnalytics) {
  chatFtueCompleted_ = true;
  introducing_ = false;
  Save(kChatStep, AnalyticsShowPopupStep, AnalyticsCompleteChatStep, sendAnalytics);
}

std::string MeetYourTeamController::ToString() {
  const auto me = data::CurrentUser();
  const auto config = Config();
  // Goes below zero once the threshold is passed: with a threshold of 5 and 8 matches played it is
  // -3.
  const int needed = (config ? config->MatchesUntilPopup() : 0) - MatchesPlayed();
  const auto flow = ServiceLocator::FTUEFlowController();
  return Format("IsEnabled: {0} | ", IsEnabled()) +
         Format("FlowCompleted: {0} | ", flow && flow->FlowCompleted()) +
         Format("HasTeam: {0} | ", me && me->HasTeam()) +
         Format("MatchesPlayed: {0} | ", MatchesPlayed()) +
         Format("MatchesNeededToShowPopup: {0} | ", needed) +
         Format("WasPopupShown: {0} | ", WasPopupShown()) +
         Format("WasChatFtueCompleted: {0} | ", WasChatFtueCompleted()) +
         Format("ShouldShowPopup: {0} | ", ShouldShowPopup()) +
         Format("ShouldShowChatFtue: {0}", ShouldShowChatFtue());
}

// Break is returned only when the popup has been opened; in every other case the remaining entry
// steps carry on.
navigation::AuthorityDirective MeetYourTeamAuthority::Execute(
    const navigation::EnterHomePanelEntryPoint&, navigation::AuthorityRunner&) {
  const auto flow = ServiceLocator::FTUEFlowController();
  auto& controller = Shared<MeetYourTeamController>();
  if (!flow || !flow->FlowCompleted() || !controller.ShouldShowPopup()) {
    return navigation::AuthorityDirective::Continue;
  }
  controller.OpenPopup();
  return navigation::AuthorityDirective::Break;
}

// The hold is tied to this screen, and OnPanelExit must release it with the same one, or the back
// key would stay held after the popup has gone.
void MeetYourTeamPopupFiller::Fill(Ref<navigation::IPanelContext>) {
  if (const auto back = ServiceLocator::BackButtonManager()) back->HoldKey(screen);
}

void MeetYourTeamPopupFiller::OnPanelExit() {
  if (const auto back = ServiceLocator::BackButtonManager()) back->ReleaseKey(screen);
}

void MeetYourTeamPopupFiller::GoToTeams() {
  if (NavigationBusy()) return;
  auto& meet = Shared<MeetYourTeamController>();
  meet.SetPopupShown(true);
  // Must be set before the club panel opens, since ShowChatFtueIn does nothing without it.
  meet.SetIntroducing(true);
  ServiceLocator::Navigator()->Open(kTeamMainPanel);
}

void MeetYourTeamFtueController::OnEnable() {
  step_ = 0;
  if (animator) animator->SetTrigger("Enter");
  Show();
}

// Shows the balloon of the current step alone. With three balloons, steps 0 and 1 offer the next
// button, and step 2 swaps it for the hello button.
void MeetYourTeamFtueController::Show() {
  for (int i = 0; i < balloons.Count(); ++i) balloons[i].SetActive(i == step_);
  if (animator && step_ < balloons.Count()) animator->SetTrigger(Format("BalloonStep{0}", step_));
  const bool last = step_ >= balloons.Count() - 1;
  if (next) next.SetActive(!last);
  if (hello) hello.SetActive(last);
}

void MeetYourTeamFtueController::NextStep() {
  ++step_;
  // The 3 must agree with the number of balloon keys in BuildMeetYourTeamFtue.
  if (step_ < 3) Show();
}

void MeetYourTeamFtueController::SayHallo() {
  if (animator) animator->SetTrigger("BalloonExit");
  Exit();
}

// The guard lets one exit through, so a second tap during the fade doesn't send a second hello.
// The step is recorded before the greeting goes out, so a failed greeting doesn't bring the tour
// back. With an animator the end of the Exit clip calls Finish; without one it is called here.
void MeetYourTeamFtueController::Exit() {
  if (exiting_) return;
  exiting_ = true;
  Shared<MeetYourTeamController>().SetChatFtueCompleted(true);
  SendHello().Forget();
  if (animator) {
    animator->SetTrigger("Exit");
  } else {
    Finish();
  }
}

void MeetYourTeamFtueController::Finish() { GetNode().Destroy(); }

Promise<> MeetYourTeamFtueController::SendHello() {
  const auto me = data::CurrentUser();
  if (!me || !me->HasTeam()) co_return;
  const auto text = Localization::TextOr(HelloMessageLocalizationKey, "Ciao a tutti!");
  const auto sent = co_await Settled(Services::Get<chat::IKorvexChat>()->SendClubMessage(
      me->Team().id, "ChatTextMessage", Json::Object({{"message", text}}), me->DisplayName()));
  // A failed call and an answer without success both end in the toast; nothing is sent again.
  if (!sent || !sent.Value().success) kit::ShowToast("MessageSendError");
}

namespace {

void BuildMeetYourTeamFtue(Node ftue) {
  // In the middle of the page that it is given, out of the page's own column, where it stood as
  // the column's last row at its foot, under the advertising banner. The page stays in use: the
  // club found for the player may be left before the greeting.
  kit::place::Fill(ftue, {});
  auto& controller = ftue.Add<MeetYourTeamFtueController>();
  const auto column =
      kit::Column(ftue, "Steps", {.gap = 16}).Width(600).At(anchor::kCenter, {0, 0});
  for (const char* key :
       {"Meet_Your_Team_Ftue_Step0", "Meet_Your_Team_Ftue_Step1", "Meet_Your_Team_Ftue_Step2"}) {
    const auto balloon = kit::Balloon(column, key, 560);
    kit::Body(balloon, "Text", key);
    controller.balloons.Add(balloon.node);
  }
  controller.next = kit::Button(column, "Next",
                                {.label = "Meet_Your_Team_Ftue_Next",
                                 .onClick = {controller, &MeetYourTeamFtueController::NextStep}})
                        .node;
  controller.hello = kit::Button(column, "SayHello",
                                 {.label = "Meet_Your_Team_Ftue_SayHello",
                                  .hue = kit::Hue::Gold,
                                  .onClick = {controller, &MeetYourTeamFtueController::SayHallo}})
                         .node;
  // It fades in and out; each balloon pops as its step comes, and the steps shrink away at the end.
  constexpr float kFade = 0.3f;
  // The call sits at 0.3 seconds, where the fade ends, so the node is destroyed only once it has
  // become invisible.
  Clip exit{anim::Alpha(1).To(0, kFade)};
  exit.Add(anim::Call(kFade, Action<>(controller, &MeetYourTeamFtueController::Finish)));
  auto steps = AnimatorController()
                   .OneShot("Enter", Clip{anim::Alpha(0).To(1, kFade)})
                   .OneShot("Exit", std::move(exit))
                   .OneShot("BalloonExit", Clip{anim::Scale(1).To(0.8f, kFade).Of(column.node)});
  // The names must match the triggers that Show formats: three balloons give BalloonStep0 to
  // BalloonStep2. The loop needs the balloons to be in the list already.
  for (int i = 0; i < controller.balloons.Count(); ++i) {
    std::move(steps).OneShot(
        Format("BalloonStep{0}", i),
        Clip{anim::Scale(0.7f).To(1, 0.3f, Ease::OutBack).Of(controller.balloons[i])});
  }
  controller.animator = ftue.Add<Animator>(std::move(steps));
}

}  // namespace

void MeetYourTeamController::ShowChatFtueIn(Node chat) {
  // Nothing is built while a tour is standing, when the player didn't come through the popup's
  // button, or when the tour is already done.
  if (MeetYourTeamFtueInstance || !introducing_ || !ShouldShowChatFtue()) return;
  const Node ftue = Instantiate(BuildMeetYourTeamFtue, chat, "MeetYourTeamFtue");
  MeetYourTeamFtueInstance = Handle<Component>(ftue.Get<MeetYourTeamFtueController>());
}

namespace {

void BuildMeetYourTeamPopup(Node popup) {
  auto& filler = navigation::AddFiller<MeetYourTeamPopupFiller>(popup);
  // The back key stays off while it shows; its own button closes it, and the invitation comes
  // again in a later run until the player has gone to the clubs.
  const auto card = kit::PopupCard(popup, {.title = "Meet_Your_Team_Popup_Title"});
  filler.screen = card.screen;
  kit::Glyph(card, "Icon", "people", {.size = 120});
  kit::Body(card, "Message", "Meet_Your_Team_Popup_Message");
  kit::Button(card, "GoToTeams",
              {.label = "Meet_Your_Team_Popup_Button",
               .onClick = {filler, &MeetYourTeamPopupFiller::GoToTeams}});
}

}  // namespace

void InstallMeetYourTeam(AppBuilder& app) {
  ServiceLocator::AddAsset<MeetYourTeamController>(app);
  navigation::AddPopup(app, "MeetYourTeamPopup", BuildMeetYourTeamPopup);
  navigation::AddAuthority<MeetYourTeamAuthority>(app);
  app.Add(ftue::AfterWelcomeHome{[] {
    const auto meetYourTeam = ServiceLocator::MeetYourTeamController();
    if (meetYourTeam && meetYourTeam->ShouldShowPopup()) meetYourTeam->OpenPopup();
  }});
}

}  // namespace tresk::clubs
