#include "support/terms/disclaimer.h"

#include "foundation/preferences/selectable_prefs.h"
#include "navigation/navigator.h"
#include "platform/engine/services/settings.h"
#include "support/terms/legal_pages.h"

namespace tresk::support {
namespace {

constexpr std::string_view kAcceptedKey = "DisclaimerPopupPref";

}  // namespace

bool DisclaimerPopup::Accepted() { return SelectablePrefs::HasKey(kAcceptedKey); }

void DisclaimerPopup::SetAccepted(bool accepted) {
  accepted ? SelectablePrefs::SetInt(kAcceptedKey, 1) : SelectablePrefs::DeleteKey(kAcceptedKey);
}

Promise<> DisclaimerPopup::Accept() {
  SetAccepted(true);
  // A quick tap comes while the popup is still entering, when going back would be refused.
  if (Navigator()->IsNavigating()) co_await Navigator()->WaitUntilUnlocked();
  BackFromHere();
}

void DisclaimerPopup::Details() {
  OpenLegalPage(Settings::Get("terms.partnersUrl"), "privacy").Forget();
}

navigation::AuthorityDirective TermsAuthority::Execute(
    const navigation::HomeLaunchEntryPoint& launch, navigation::AuthorityRunner&) {
  if (DisclaimerPopup::Accepted()) return navigation::AuthorityDirective::Continue;
  ServiceLocator::Navigator()->Open(kDisclaimerPopup);
  // One popup is enough for a launch.
  if (launch.shownChangeLog) launch.shownChangeLog->SetValue(true);
  return navigation::AuthorityDirective::Break;
}

}  // namespace tresk::support
