/*
 * Builds and drives two popups, the welcome chest for a migrated account and the list of a
 * device's players. MigrationRewardAuthority opens the first on entry to the home panel, its
 * button opens "ChestRedeemPanel", and MigrationRewardRedeemable supplies the prizes there. The
 * user's count of "MigrationReward" tells both the authority and the button whether the chest is
 * still due. For the second, QFPlayerController fetches the players and QFIDPlayersPopupFiller
 * makes a row for each. Both are opened by name, so InstallMigrationScreens has to run first.
 */
#include "accounts/migration/migration_reward.h"

#include "accounts/login_controller.h"
#include "accounts/migration/migration_reward_operations.h"
#include "analytics/analytics_manager.h"
#include "app/lifecycle/suspension_manager.h"
#include "cloud/i_user_manager.h"
#include "data/prizes/extended_prize.h"
#include "data/services/userdata.h"
#include "data/user/tresk_user.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/base/log.h"
#include "platform/engine/controls/input_field.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/scene/template.h"
#include "platform/engine/services/clipboard.h"
#include "platform/engine/services/device.h"
#include "platform/engine/services/localization.h"
#include "store/currency/currency_panel.h"
#include "store/prizes/chest/prize_chest.h"
#include "store/prizes/prize_tiles.h"
#include "ui/badge/user_info_panel.h"
#include "ui/kit/kit.h"

namespace tresk::accounts {
namespace {

using navigation::AuthorityDirective;

constexpr char kMigrationReward[] = "MigrationReward";

/// The chest's side of the popup, which "ChestRedeemPanel" holds while it opens.
class MigrationRewardRedeemable final : public RefCounted, public store::IChestRedeemable {
 public:
  explicit MigrationRewardRedeemable(Handle<MigrationRewardPopupFiller> filler) : filler_(filler) {}
  Promise<List<Ref<data::IExtendedPrize>>> RedeemChest() override { return Redeem(); }
  // Read from the current user at each call and not remembered here. With nobody signed in it is
  // false, the same as for a chest not yet redeemed.
  bool Redeemed() const override {
    const auto user = ServiceLocator::UserManager()->CurrentUser();
    return user && user->HasReward(kMigrationReward) > 0;
  }

 private:
  Promise<List<Ref<data::IExtendedPrize>>> Redeem() {
    const auto answer = co_await MigrationGSRewardRedeem();
    // Throwing here keeps a refused redemption from being counted as an event or read for prizes.
    if (!answer.Redeemed) throw InvalidOperationError("not redeemed");
    ServiceLocator::Analytics()->SendEvent_PrizeRedeem("migration_reward_gs", "migration_gs",
                                                       answer.userTransaction);
    co_return data::ReadPrizes(answer.Data["prizes"]);
  }

  Handle<MigrationRewardPopupFiller> filler_;
};

void BuildMigrationRewardPopup(Node popup) {
  auto& filler = navigation::AddFiller<MigrationRewardPopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "GSMigrationReward_Title"});
  kit::Body(card, "Message", "GSMigrationReward_Message");
  const auto chest = kit::Area(card, "Chest", {260, 220});
  filler.instatiatedChest = Instantiate<store::PrizeChest>(store::BuildPrizeChest, chest, "Prize");
  // Kept beside the chest on show because Redeem passes the template on to "ChestRedeemPanel", and
  // refuses to open that panel without one.
  filler.chestTemplate = store::BuildPrizeChest;
  kit::Button(card, "Redeem",
              {.label = "GSMigrationReward_Redeem",
               .hue = kit::Hue::Gold,
               .onClick = {filler, &MigrationRewardPopupFiller::Redeem}});
}

void BuildQFIDPlayerRow(Node row) {
  const auto piece = kit::AsListRow(row);
  auto& filler = row.Add<QFIDPlayerFiller>();
  // The row's own background, which Fill switches on or off to stripe the list.
  filler.alternateBackground = piece;
  const auto line = kit::Row(row, "Line", {.gap = 12});
  filler.userInfo = ui::BuildBadge(line, "Badge", 64);
  kit::SecondaryButton(line, "Connect",
                       {.label = "QFIDPlayers_Connect",
                        .small = true,
                        .onClick = {filler, &QFIDPlayerFiller::ConnectButtonClicked}});
}

void BuildQFIDPlayersPopup(Node popup) {
  auto& filler = navigation::AddFiller<QFIDPlayersPopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "QFIDPlayers_Title"});
  filler.accountListContainer = kit::Column(card, "Accounts", {.gap = 8});
  // An empty marker within the column: Fill puts the rows in front of it and finds their parent
  // through it.
  filler.contentPlaceholder = kit::Space(filler.accountListContainer, 0);
  filler.rowTemplate = BuildQFIDPlayerRow;
  kit::Body(card, "Message", "QFIDPlayers_Message");
  filler.inputField =
      kit::TextField(card, "Code", {.placeholder = "QFIDPlayers_Code", .limit = 32});
  kit::Button(
      card, "Connect",
      {.label = "QFIDPlayers_Connect", .onClick = {filler, &QFIDPlayersPopupFiller::ConnectQFID}});
}

}  // namespace

AuthorityDirective MigrationRewardAuthority::Execute(const navigation::EnterHomePanelEntryPoint&,
                                                     navigation::AuthorityRunner&) {
  const auto user = ServiceLocator::UserManager()->CurrentUser();
  // A migrated user whose reward count is 0 gets the popup. A count of 1, an account that was not
  // migrated, or no user at all lets the entry go on.
  if (!user || !user->GSMigrated || user->HasReward(kMigrationReward) > 0) {
    return AuthorityDirective::Continue;
  }
  // Execute is no coroutine and has to answer at once, so the popup is still opening when Break is
  // returned.
  ServiceLocator::Navigator()->Open("GSMigrationRewardPopup").Forget();
  return AuthorityDirective::Break;
}

void MigrationRewardPopupFiller::Fill() {
  if (instatiatedChest) instatiatedChest->SetReady(true);
}

void MigrationRewardPopupFiller::Redeem() {
  // The reward may have been redeemed since the authority opened the popup, so the count is read
  // again and a late press opens nothing.
  if (!chestTemplate || Redeemed()) {
    LogError("NOT CONTEXT OR NO ");
    return;
  }
  ServiceLocator::Navigator()
      ->Open("ChestRedeemPanel", MakeRef<store::ChestPanelContext>(
                                     chestTemplate, MakeRef<MigrationRewardRedeemable>(this)))
      .Forget();
}

Promise<List<Ref<data::IExtendedPrize>>> MigrationRewardPopupFiller::RedeemChest() {
  return MakeRef<MigrationRewardRedeemable>(this)->RedeemChest();
}

bool MigrationRewardPopupFiller::Redeemed() const {
  // The answer depends on the current user alone, so a short-lived redeemable without a filler is
  // enough to ask.
  return MigrationRewardRedeemable(nullptr).Redeemed();
}

std::string UserMigration::GetMigrationKey() {
  return Services::Get<data::IKorvexUserdata>()->GetDataValue<std::string>("migrationKey");
}

// Without a key, GetMigrationKey throws before SetText is reached, and the clipboard keeps what it
// had.
void UserMigration::CopyToClipboard() { Clipboard::SetText(GetMigrationKey()); }

void QFPlayerController::Connect(const std::string& /*qfId*/) {
  const std::string text = Localization::TextOr("GPlusMigration_InvalidQFID", "");
  // An empty text means that the key has no translation. The fixed words then stand in, so that
  // the toast is never blank.
  kit::ShowToast(text.empty() ? kit::Literal("CODICE NON VALIDO")
                              : kit::Words("GPlusMigration_InvalidQFID"));
}

Promise<Ref<TreskUserListContext>> QFPlayerController::DoGetContext(
    Ref<navigation::StringPanelContextProviderArgs> args) {
  const auto context = MakeRef<TreskUserListContext>();
  // Null args are accepted and ask for the players of an empty id.
  context->users = co_await ServiceLocator::UserManager()->GetQFIDPlayers(args ? args->Data : "");
  co_return context;
}

void QFIDPlayerFiller::Fill(Ref<data::TreskUser> shown, bool alternate) {
  user = shown;
  // Each part is tested because a row may be built without it: BuildQFIDPlayerRow sets no coins
  // and no tokens. A null player leaves the parts as they were.
  if (userInfo && user) userInfo->Fill(user);
  if (coins && user) coins->SetCurrency(user->GetUserCurrency(data::CurrencyType::Coins));
  if (tokens && user) tokens->SetCurrency(user->GetUserCurrency(data::CurrencyType::Tokens));
  if (alternateBackground) alternateBackground->SetEnabled(alternate);
}

void QFIDPlayerFiller::ConnectButtonClicked() {
  QFPlayerController::Connect(user ? user->QFID() : "");
}

// Can be called again on the same popup, since the old rows go before new ones are made. A missing
// list, or a context of another type, leaves the container hidden and without rows.
void QFIDPlayersPopupFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto list = context.As<TreskUserListContext>();
  accountListContainer.SetActive(list && !list->users.IsEmpty());
  for (const Node& child : accountListContainer.Children()) {
    // The row's filler is what marks a child as a row. The placeholder has none and must survive,
    // as the new rows are placed by it.
    if (child.Get<QFIDPlayerFiller>()) child.Destroy();
  }
  if (!list) return;
  for (int i = 0; i < list->users.Count(); ++i) {
    const Node row = Instantiate(rowTemplate, contentPlaceholder.Parent(), "Player");
    // Taking the placeholder's index pushes the placeholder one further, which keeps the list's
    // order. With the placeholder at 0, the first row goes to 0 and the placeholder to 1, then the
    // second row goes to 1 and the placeholder to 2.
    row.SetSiblingIndex(contentPlaceholder.SiblingIndex());
    // Rows 0, 2, 4 and so on show the background.
    row.Get<QFIDPlayerFiller>()->Fill(list->users[i], i % 2 == 0);
  }
}

Task<> QFIDPlayersPopupFiller::FillLoginScreen() {
  // The device id is also what QFIDButton opens the popup with, so both ways ask for the same
  // players.
  const auto context = co_await Shared<QFPlayerController>().GetContext(
      MakeRef<navigation::StringPanelContextProviderArgs>(Device::UniqueId()));
  Fill(context);
}

void QFIDPlayersPopupFiller::ConnectQFID() {
  QFPlayerController::Connect(inputField ? inputField->GetText() : "");
}

Task<> QFIDButton::OnClick() {
  const auto users = ServiceLocator::UserManager();
  const auto user = users->CurrentUser();
  // Without a maker id there is nothing to sign out of, so the player is offered the list and the
  // session stays untouched.
  if (!user || user->QFID().empty()) {
    co_await ServiceLocator::Navigator()->OpenWith(
        "QFIDPlayersPopup",
        MakeRef<navigation::StringPanelContextProviderArgs>(Device::UniqueId()));
    co_return;
  }
  ServiceLocator::LoadingScreenDark().SetActive(true);
  // The loading screen is taken down here only if the logout failed. After a successful one it
  // stays up while OnSocialLoginSuccess carries on unawaited.
  if (co_await Settled(users->Logout())) {
    LoginController::SaveAutoLogin(true);
    ServiceLocator::SuspensionManager()->OnSocialLoginSuccess(true).Forget();
  } else {
    ServiceLocator::LoadingScreenDark().SetActive(false);
  }
}

void ShouldMigrateUser::Fields(Archive& field) {
  field("social", social);
  field("socialId", socialId);
}

void ShouldMigrateUserResult::Fields(Archive& field) { field("shouldMigrate", shouldMigrate); }

void MigrateScores::Fields(Archive& field) { field("oldUserId", oldUserId); }

void InstallMigrationScreens(AppBuilder& app) {
  navigation::AddAuthority<MigrationRewardAuthority>(app);
  navigation::AddPopup(app, "GSMigrationRewardPopup", BuildMigrationRewardPopup);
  // The provider lets callers open the popup with a string alone: QFPlayerController turns the
  // device id into the list that the filler shows.
  navigation::AddPopup(app, "QFIDPlayersPopup", BuildQFIDPlayersPopup,
                       {.provider = navigation::ProviderOf<QFPlayerController>()});
}

}  // namespace tresk::accounts
