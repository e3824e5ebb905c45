#pragma once

#include <string>

#include "accounts/legacy/external_ids_extensions.h"
#include "accounts/social/social_records.h"
#include "navigation/authorities/authority.h"
#include "navigation/contexts/caching_context_provider.h"
#include "navigation/contexts/panel_context.h"
#include "platform/base/errors.h"
#include "store/prizes/chest/chest_panel.h"

namespace tresk::ui {
class UserInfoPanel;
}
namespace tresk {
class InputField;
class Text;
class Image;
}  // namespace tresk
namespace tresk::data {
class TreskUser;
}
namespace tresk::store {
class CurrencyPanel;
class PrizeChest;
}  // namespace tresk::store

namespace tresk::accounts {

/// Offers the welcome chest to a player whose account came from the previous backend, until it is
/// redeemed.
class MigrationRewardAuthority final
    : public navigation::Authority,
      public navigation::IEntryPointHandler<navigation::EnterHomePanelEntryPoint> {
 public:
  float Priority() const override { return 1190; }
  navigation::AuthorityDirective Execute(const navigation::EnterHomePanelEntryPoint&,
                                         navigation::AuthorityRunner&) override;

 protected:
  List<std::string> RelatedPanelNames() const override { return {"GSMigrationRewardPopup"}; }
};

/// "GSMigrationRewardPopup": the welcome chest, which opens in "ChestRedeemPanel".
class MigrationRewardPopupFiller final : public Component {
 public:
  void Fill();
  void Redeem();
  Promise<List<Ref<data::IExtendedPrize>>> RedeemChest();
  bool Redeemed() const;

  Handle<store::PrizeChest> instatiatedChest;
  Template chestTemplate;
};

/// The code of the player's account, which the server keeps in the user data.
struct UserMigration {
  /// Throws when the user data has none.
  static std::string GetMigrationKey();
  static void CopyToClipboard();
};

/// A list of players, for a panel.
struct TreskUserListContext : RefCounted, navigation::IPanelContext {
  List<Ref<data::TreskUser>> users;
};

/// The players of a device that signed in with a maker id. No backend offers maker ids, so
/// connecting one only says that the code is not valid.
class QFPlayerController final
    : public navigation::CachingPanelContextProvider<TreskUserListContext,
                                                     navigation::StringPanelContextProviderArgs> {
 public:
  static void Connect(const std::string& qfId);

 protected:
  Promise<Ref<TreskUserListContext>> DoGetContext(
      Ref<navigation::StringPanelContextProviderArgs> args) override;
};

/// One row of "QFIDPlayersPopup".
class QFIDPlayerFiller final : public Component {
 public:
  void Fill(Ref<data::TreskUser> shown, bool alternate);
  void ConnectButtonClicked();

  Handle<ui::UserInfoPanel> userInfo;
  Handle<Image> alternateBackground;
  Handle<store::CurrencyPanel> coins;
  Handle<store::CurrencyPanel> tokens;
  Ref<data::TreskUser> user;
};

/// "QFIDPlayersPopup": the device's maker-id players, and a field for a code.
class QFIDPlayersPopupFiller final : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);
  Task<> FillLoginScreen();
  void ConnectQFID();

  Node contentPlaceholder;
  Node accountListContainer;
  Handle<InputField> inputField;
  Template rowTemplate;
};

/// Signs out of a maker-id account, or offers the device's maker-id players.
struct QFIDButton {
  static Task<> OnClick();
};

/// The previous backend's checks, kept for the contracts that name them.
struct ShouldMigrateUser {
  void Fields(Archive& field);
  std::string social;
  std::string socialId;
};
struct ShouldMigrateUserResult {
  void Fields(Archive& field);
  bool shouldMigrate = false;
};
struct MigrateScores {
  void Fields(Archive& field);
  std::string oldUserId;
};
struct MigrateScoresResult {
  void Fields(Archive&) {}
};

/// The account must be migrated first.
class ShouldMigrateException : public Error {
 public:
  using Error::Error;
};

/// A request to confirm the migration of the social account that was found.
struct MigrationConfirmRequestEventArgs {
  BaseSocialUser user;
  SocialNetwork socialNetwork = SocialNetwork::None;
};

void InstallMigrationScreens(AppBuilder& app);

}  // namespace tresk::accounts
