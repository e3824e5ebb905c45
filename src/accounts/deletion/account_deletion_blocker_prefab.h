/*
 * Declares the screen that stands between a player and an account awaiting deletion, and the
 * function that builds it. Public methods are the targets of the buttons and pass each tap to the
 * logic; the private overrides run the other way, from the logic to the scene. The public nodes
 * and handles are filled in by the builder.
 */
#pragma once

#include "accounts/deletion/account_deletion_blocker.h"
#include "platform/engine/scene/component.h"

namespace tresk {
// Forward declarations are enough for the handles below; the setters that call into these two
// types are therefore defined in the source file.
class Button;
class Text;
}  // namespace tresk

namespace tresk::accounts {

/// The blocker's screen. It makes its logic when it wakes; start and listen to that.
class AccountDeletionBlockerPrefab final : public Component,
                                           public IAccountDeletionBlockerBehaviour {
 public:
  void Awake() override;

  Task<> CancelDeletion();
  // A button's action carries no argument, so each network has its own method around the private
  // one.
  Task<> LoginAsFacebook() { return LoginAsSocial(AccountType::Facebook); }
  Task<> LoginAsApple() { return LoginAsSocial(AccountType::Apple); }
  void LoginAsDevice() { implementation->LoginAsDevice(); }
  void CloseNoSocialLinkMessage() { implementation->CloseNoSocialLinkMessage(); }

  ApiDictionary apis;
  Phrase timer{"AccountDeletion_Timer"};
  Phrase blockerDescription{"AccountDeletion_BlockerDescription"};
  Node container;
  Node blocker;
  Node noSocialLinkMessage;
  Node noSocialCreateMessage;
  Node facebookButton;
  Node appleButton;
  Node deviceButton;
  Handle<Button> cancelButton;
  Handle<Text> timerText;
  Handle<Text> descriptionText;
  // Empty until Awake has run, and the button methods use it without a check, so no tap may reach
  // them earlier.
  Ref<AccountDeletionBlocker> implementation;

 private:
  Task<> LoginAsSocial(AccountType accountType);

  // Private here but public in the interface, so the logic reaches them through its behaviour
  // handle and other code cannot.
  const ApiDictionary& Apis() const override { return apis; }
  const Phrase& TimerPhrase() const override { return timer; }
  const Phrase& DescriptionPhrase() const override { return blockerDescription; }
  std::string_view Platform() const override;
  bool ContainerActive() const override { return container.ActiveSelf(); }
  void SetContainerActive(bool active) override { container.SetActive(active); }
  void SetBlockerActive(bool active) override { blocker.SetActive(active); }
  void SetNoSocialLinkMessageActive(bool active) override { noSocialLinkMessage.SetActive(active); }
  void SetNoSocialCreateMessageActive(bool active) override {
    noSocialCreateMessage.SetActive(active);
  }
  void SetFacebookButtonActive(bool active) override { facebookButton.SetActive(active); }
  void SetAppleButtonActive(bool active) override { appleButton.SetActive(active); }
  void SetDeviceButtonActive(bool active) override { deviceButton.SetActive(active); }
  void SetCancelButtonEnabled(bool enabled) override;
  void SetDescriptionText(const std::string& text) override;
  void SetTimerText(const std::string& text) override;
};

/// For an object without a parent.
void BuildAccountDeletionBlocker(Node root);

}  // namespace tresk::accounts
