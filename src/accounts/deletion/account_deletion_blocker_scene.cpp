/*
 * Builds the blocker's scene in code: a canvas, the view component, one container, and in it the
 * countdown panel and two messages. Each builder function stores the controls it makes in the
 * view, whose methods serve as the click handlers.
 */
#include "accounts/deletion/account_deletion_blocker_prefab.h"
#include "platform/engine/canvas/canvas.h"
#include "ui/kit/kit.h"

namespace tresk::accounts {
namespace {

using View = AccountDeletionBlockerPrefab;

Node BuildPanel(View& view) {
  const Node panel = kit::Layer(view.container, "Blocker");
  // The card cannot be closed: the ways on that it offers are cancelling the deletion or choosing
  // another account.
  const auto card =
      kit::PopupCard(panel, {.title = "AccountDeletion_Title", .closable = false, .visible = true});
  kit::Icon(card, "Icon", {.sprite = "⏳", .size = 120});
  view.descriptionText = kit::Body(card, "Description");
  view.timerText = kit::Heading(kit::Well(card, "Countdown"), "Timer");
  view.cancelButton =
      kit::Button(card, "Cancel",
                  {.label = "AccountDeletion_Cancel", .onClick = {view, &View::CancelDeletion}});

  kit::Divider(card);
  kit::Caption(card, "OtherAccount", "AccountDeletion_OtherAccount");
  // The name serves both as the node's name and as the end of its label key, so "Apple" gives
  // "AccountDeletion_Apple"; renaming a node would also change its text.
  const auto choice = [&](const std::string& name, const Action<>& onClick) {
    return kit::SecondaryButton(
               card, name, {.label = "AccountDeletion_" + name, .small = true, .onClick = onClick})
        .node;
  };
  view.facebookButton = choice("Facebook", {view, &View::LoginAsFacebook});
  view.appleButton = choice("Apple", {view, &View::LoginAsApple});
  view.deviceButton = choice("Device", {view, &View::LoginAsDevice});
  return panel;
}

// Both messages close through the same method, whether by the card's close control or by the
// button.
Node BuildMessage(View& view, const std::string& name) {
  const Node message = kit::Layer(view.container, name);
  const Action<> close(view, &View::CloseNoSocialLinkMessage);
  const auto card = kit::PopupCard(
      message, {.title = "AccountDeletion_NoAccountTitle", .onClose = close, .visible = true});
  kit::Body(card, "Message", "AccountDeletion_" + name);
  kit::Button(card, "Confirm", {.label = "AccountDeletion_Understood", .onClick = close});
  return message;
}

}  // namespace

void BuildAccountDeletionBlocker(Node root) {
  root.Add<Canvas>(Sorting{"Popup"});
  auto& view = root.Add<View>();
  // The container has to exist first, because the panel and the messages are created as its
  // children.
  view.container = kit::Layer(root, "Container");
  view.blocker = BuildPanel(view);
  view.noSocialLinkMessage = BuildMessage(view, "NoSocialLink");
  view.noSocialCreateMessage = BuildMessage(view, "NoSocialCreate");
}

}  // namespace tresk::accounts
