/*
 * Lets the player edit a short message and posts it to the social network. Entering the panel
 * prepares the text and the button; Share then waits for Post, which logs in, sends the form and
 * reports success. The panel closes after a failure too, but the toast appears only after a
 * success.
 */
#include "home/settings/share_panel.h"

#include "foundation/services/service_locator.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/services/settings.h"
#include "platform/sdk/social_network.h"
#include "ui/kit/kit.h"
#include "ui/toast/toast.h"

namespace tresk::home {

Promise<> SharePanel::OnEnter() {
  SetUI();
  return AnimatedNavPanel::OnEnter();
}

// Text already typed is kept; only an empty field gets the default. If the field is still empty
// after that, the button stays off.
void SharePanel::SetUI() {
  if (input->GetText().empty()) input->SetText(Localization::Text("ShareInputText"));
  shareButton->SetInteractable(!input->GetText().empty());
}

Task<> SharePanel::Share() {
  if (input->GetText().empty()) co_return;
  shareButton->SetInteractable(false);
  // Entering again during a post turns the button back on, so two posts can overlap. The first to
  // end brings the count from 2 to 1 and stops there; the last reaches 0 and closes the panel.
  ++sharing;
  const bool posted = co_await Post(input->GetText());
  if (--sharing > 0) co_return;

  BackFromHere();
  if (posted) kit::ShowToast("OnShareDone");
  shareButton->SetInteractable(!input->GetText().empty());
}

// The message is taken by value, so the coroutine owns its text across the waits, whatever happens
// to the input field.
Task<bool> SharePanel::Post(std::string message) {
  auto& network = sdk::SocialNetwork();
  if (!network.IsInitialized()) co_await network.Initialize();
  const auto login = co_await network.LogInWithPublishPermissions({"publish_actions"});
  // A login that gives no token counts as not posted, and nothing is sent.
  if (!login.accessToken) co_return false;

  const Json form = Json::Object({{"message", message},
                                  {"link", Settings::Get("share.pageUrl")},
                                  {"picture", Settings::Get("share.iconUrl")},
                                  {"name", LINK_NAME},
                                  {"caption", LINK_CAPTION}});
  const auto answer = co_await network.Post("/me/feed", form);
  if (!answer.error.empty()) ServiceLocator::Log()->Error("{0}", answer.error);
  co_return answer.error.empty();
}

void BuildSharePanel(Node popup) {
  const auto card = kit::PopupCard(popup, {.title = "Share_Title"});
  auto& panel = popup.Add<SharePanel>();
  panel.isPopup = true;
  panel.input = kit::TextField(card, "Message", {.limit = 200, .lines = 3});
  panel.shareButton = kit::Button(
      card, "Post",
      {.label = "Share_Title", .icon = "share", .onClick = {panel, &SharePanel::Share}});
}

}  // namespace tresk::home
