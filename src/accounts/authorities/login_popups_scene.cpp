/*
 * Builds the node trees of the two sign-in popups and registers them together with their
 * authorities. Each builder adds its filler first and then stores the widgets it makes in the
 * filler's fields, which the filler's Fill and click methods rely on. The popup names given at
 * registration must match the names the authorities and fillers open and close.
 */
#include "accounts/authorities/login_authorities.h"
#include "accounts/screens/login_buttons.h"
#include "navigation/screens.h"
#include "store/currency/currency_panel.h"
#include "ui/badge/user_info_panel.h"
#include "ui/kit/kit.h"

namespace tresk::accounts {
namespace {

Handle<store::CurrencyPanel> BuildBalance(Node parent, const std::string& name,
                                          std::string_view icon) {
  return store::AmountPanel(parent, name, icon);
}

void BuildLoginSocialPopup(Node popup) {
  auto& filler = navigation::AddFiller<LoginPopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "LoginSocial_Title"});
  kit::Icon(card, "Icon", {.sprite = "🔗", .size = 120});
  kit::Body(card, "Message", "LoginSocial_Message");
  const auto reward = kit::Row(card, "Reward");
  filler.tokensLabel = kit::Amount(reward, "Tokens", "token");
  auto& facebook =
      kit::Button(card, "FacebookLogin", {.label = "LoginWithFacebook", .hue = kit::Hue::Blue})
          .node.Add<FacebookLoginButton>();
  // The click goes to LoginWith and not straight to the login component, so the date is stored and
  // the popup closed before the sign-in begins.
  facebook.GetNode().Get<Button>()->onClick.Subscribe(
      filler, [&filler, &facebook] { filler.LoginWith(facebook).Forget(); });
}

void BuildInvoluntaryLogoutPopup(Node popup) {
  auto& filler = navigation::AddFiller<InvoluntaryLogoutFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "InvoluntaryLogout_Title"});
  kit::Body(card, "Message", "InvoluntaryLogout_Message");
  const auto account = kit::Well(card, "Account");
  filler.userInfo = ui::BuildBadge(account, "Badge");
  const auto balances = kit::Row(account, "Balances");
  filler.coins = BuildBalance(balances, "Coins", "coin");
  filler.tokens = BuildBalance(balances, "Tokens", "token");
  // The popup's own button picks the network of the account shown.
  const Node hidden = kit::Layer(card, "Networks");
  // These two nodes carry only the sign-in behaviour and are not meant to be seen.
  // LoginButtonClicked calls OnClick on one of them directly.
  hidden.SetActive(false);
  filler.facebookLogin = hidden.AddChild("Facebook").Add<FacebookLoginButton>();
  filler.appleLogin = hidden.AddChild("Apple").Add<AppleLoginButton>();
  kit::Button(card, "Login",
              {.label = "InvoluntaryLogout_Login",
               .onClick = {filler, [&filler] { filler.LoginButtonClicked().Forget(); }}});
}

}  // namespace

void InstallAuthorities(AppBuilder& app) {
  navigation::AddAuthority<LoginSocialAuthority>(app);
  // Its invitation on entering the profile is asked of the profile's own runner.
  navigation::AddAuthority<LoginSocialAuthority>(app, {}, navigation::AuthoritySite::Profile);
  navigation::AddAuthority<InvoluntaryLogoutAuthority>(app);
  navigation::AddPopup(app, "LoginSocialPopup", BuildLoginSocialPopup);
  // The authority opens this popup with a bare player id, and the provider turns it into the
  // TreskUserContext that the filler expects. The other popup is opened without arguments and
  // needs no provider.
  navigation::AddPopup(app, "InvoluntaryLogoutPopup", BuildInvoluntaryLogoutPopup,
                       {.provider = navigation::ProviderOf<TreskUserContextProvider>()});
}

}  // namespace tresk::accounts
