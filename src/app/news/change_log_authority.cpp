/*
 * Opens the news popup at a home launch whose `shownChangeLog` flag exists and is still false. A
 * launch without the flag, or with the flag already set, is passed on to the other authorities.
 */
#include "app/news/change_log_authority.h"

#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "ui/kit/kit.h"

namespace tresk::app {
namespace {

void BuildNewsPopup(Node popup) {
  const auto card = kit::PopupCard(popup, {.title = "News_Title", .closable = true});
  kit::Icon(card, "Icon", {.sprite = "gift", .size = 140});
  kit::Body(card, "Message", "News_Text");
  kit::Button(card, "Confirm", {.label = "News_Confirm", .onClick = navigation::GoesBack()});
}

}  // namespace

navigation::AuthorityDirective ChangeLogAuthority::Execute(
    const navigation::HomeLaunchEntryPoint& launch, navigation::AuthorityRunner&) {
  if (!launch.shownChangeLog || launch.shownChangeLog->Value()) {
    return navigation::AuthorityDirective::Continue;
  }
  // Set before the popup opens, so a second launch entry finds it true even while the first popup
  // is still opening. It records that the news was offered, not that the player closed it.
  launch.shownChangeLog->SetValue(true);
  ServiceLocator::Navigator()->Open(kNewsPopup);
  return navigation::AuthorityDirective::Break;
}

void AddChangeLog(AppBuilder& app) {
  navigation::AddPopup(app, kNewsPopup, BuildNewsPopup);
  navigation::AddAuthority<ChangeLogAuthority>(app);
}

}  // namespace tresk::app
