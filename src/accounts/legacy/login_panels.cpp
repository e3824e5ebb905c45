/*
 * Shows whether the current user is linked to a network and lets the player log out.
 * LoginPanelController redraws its buttons on enabling and whenever the shared LoginStatusChanged
 * event is raised, which AfterOperation does at the end of a logout. LoginButtons and
 * AutoFillUserInfoPanel read the same current user but do not subscribe, so they refresh on
 * enabling or when called.
 */
#include "accounts/legacy/login_panels.h"

#include "analytics/analytics_manager.h"
#include "cloud/i_user_manager.h"
#include "data/user/tresk_user.h"
#include "foundation/services/service_locator.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"

namespace tresk::accounts {
namespace {

// No user and a user without a link give the same empty result, so callers treat both as signed
// out.
Optional<data::KorvexAccountTypes> LinkedType(const Ref<data::TreskUser>& user) {
  return user ? user->SocialNetwork() : Optional<data::KorvexAccountTypes>();
}

void SetLabel(const Handle<Text>& label, std::string_view key, std::string_view fallback) {
  if (label) label->SetText(Text::Literal(Localization::TextOr(key, fallback)));
}

}  // namespace

const Static<Event<bool>> LoginPanelController::LoginStatusChanged;

void LoginPanelController::OnEnable() {
  if (!userLoader) userLoader = ServiceLocator::UserManager();
  // Drawn as well as subscribed, to catch up with a change announced while the panel was disabled.
  SetButtons();
  LoginStatusChanged->Subscribe(this, [this](bool) { SetButtons(); });
}

// The handler holds a pointer to this panel, so it must not stay subscribed once the panel is
// gone.
void LoginPanelController::OnDisable() { LoginStatusChanged->Unsubscribe(*this); }

// The Facebook button stays visible when linked because FacebookButton then logs out. An account
// type other than Facebook leaves the nodes as they were.
void LoginPanelController::SetButtons() {
  const auto linked = LinkedType(userLoader->CurrentUser());
  if (!linked) {
    Show(fbButton, true);
    Show(fbLogged, false);
    Show(gpButton, true);
    Show(gpLogged, false);
  } else if (*linked == data::KorvexAccountTypes::Facebook) {
    Show(fbButton, true);
    Show(fbLogged, true);
    Show(gpButton, false);
    Show(gpLogged, false);
  }
}

Task<> LoginPanelController::FacebookButton() {
  if (LinkedType(userLoader->CurrentUser()) == data::KorvexAccountTypes::Facebook) {
    co_await Logout();
  }
}

Task<> LoginPanelController::Logout() {
  BeforeOperation();
  co_await Settled(userLoader->Logout());
  AfterOperation();
}

void LoginPanelController::BeforeOperation() { Show(spinner, true); }

void LoginPanelController::AfterOperation() {
  Show(spinner, false);
  // Read again after the logout, so the event announces the state the loader now holds rather than
  // an assumed one.
  const auto user = userLoader->CurrentUser();
  OnLoginStatusChanged(LinkedType(user).HasValue());
  if (user && user->Statistics().Total.ConnectSocial != 1) {
    user->Statistics().Total.ConnectSocial = 1;
  }
}

void LoginPanelController::OnLoginStatusChanged(bool isNowLoggedIn) {
  LoginStatusChanged->Raise(isNowLoggedIn);
}

void LoginButtons::OnEnable() {
  if (autoFill) Fill();
}

void LoginButtons::Fill() {
  const auto linked = LinkedType(ServiceLocator::UserManager()->CurrentUser());
  if (!linked) {
    SetLabel(qfLabel, "LoginWithQF", "Accedi con Quillfen");
    SetLabel(fbLabel, "LoginWithFacebook", "Accedi con Facebook");
    Show(fbButton, true);
    Show(qfButton, true);
  } else if (*linked == data::KorvexAccountTypes::Facebook) {
    SetLabel(fbLabel, "LogoutWithLabel", "Scollega");
    Show(fbButton, true);
    Show(qfButton, false);
  }
}

void AutoFillUserInfoPanel::OnEnable() {
  UserInfoPanel::OnEnable();
  AutoFill();
}

void AutoFillUserInfoPanel::AutoFill() {
  if (!userManager) userManager = ServiceLocator::UserManager();
  if (const auto user = userManager->CurrentUser()) Fill(user);
}

void CloseLoginPopupAnalyticsHelper::SendAnalytic() {
  ServiceLocator::Analytics()->SendEvent_NavigationOpenelement("LoginPanel");
}

}  // namespace tresk::accounts
