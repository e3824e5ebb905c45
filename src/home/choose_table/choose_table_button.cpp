#include "home/choose_table/choose_table_button.h"

#include "cloud/i_user_manager.h"
#include "data/user/tresk_user.h"
#include "foundation/services/service_locator.h"
#include "platform/base/saturate.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/graphics/material.h"
#include "platform/engine/services/localization.h"
#include "ui/kit/kit.h"

namespace tresk::home {
namespace {

constexpr float kLockedGreyness = 0.85f;

void Show(const ChooseTableButton::Cost& view, const data::Currency& amount) {
  view.row.SetActive(amount.value > 0);
  view.icon->SetSprite(
      kit::SpriteNamed(amount.type == data::CurrencyType::Tokens ? "token" : "coin"));
  view.amount->SetText(Format(Culture::Current(), "{0:n0}", amount.value));
}

/// A weighted table draws its prize when the match starts, so it shows the most that it can pay.
data::Currency BestJackpot(const data::TableConfig& table) {
  if (!table.IsWeighted() || !table.betWinMultipliersWeighted) return table.Jackpot();
  double best = 0;
  for (int i = 0; i < table.betWinMultipliersWeighted->Count(); ++i) {
    best = std::max(best, table.betWinMultipliersWeighted->GetValueAt(i).Value);
  }
  return {table.bet.type, SaturateToInt<std::int64_t>(best * static_cast<double>(table.bet.value))};
}

void ShowDate(Text& label, std::string_view key, DateTime date) {
  label.GetNode().SetActive(date != DateTime::MinValue());
  if (date != DateTime::MinValue()) label.SetText(Localization::Text(key, date.ToLocalTime()));
}

}  // namespace

void ChooseTableButton::Awake() {
  button->onClick.Subscribe(this, [this] { onClick_.InvokeIfSet(currentTable_); });
}

void ChooseTableButton::Fill(Ref<data::TableConfig> table, bool, TableTapHandler onClick) {
  currentTable_ = table;
  onClick_ = std::move(onClick);
  GetNode().SetName(table->id);
  title->SetText(TableName(table->material));
  labelMode->SetText(
      Localization::Text(table->IsWeighted() ? "ChooseTable_UpTo" : "ChooseTable_Prize"));
  Show(jackpot, BestJackpot(*table));
  Show(bet, table->free ? data::Currency() : table->bet);
  Show(fee, table->free ? data::Currency() : table->fee);
  freeIndicator.SetActive(table->free);
  quickMatch.SetActive(table->pointsToWin <= 1);
  // TODO(events): without an invite, say "EventActive" on a table of the running special event.
  // TODO(progression): show the table's GoldenPassTableTicket cost, and the season's end.
  playNowLabel->SetText(Localization::Text("PlayNowBounce"));
}

void ChooseTableButtonLocked2::Fill(Ref<data::TableConfig> table, bool invite,
                                    TableTapHandler onClick) {
  ChooseTableButton::Fill(table, invite, std::move(onClick));
  const bool locked = ServiceLocator::TablesManager()->IsLocked(table);
  button->SetInteractable(!locked);
  unlockedLook.SetActive(!locked);
  lockedLook.SetActive(locked);
  picture->material = locked ? Material::Greyscale(kLockedGreyness) : nullptr;

  barObject.SetActive(locked && table->unlockAction);
  unlockText->GetNode().SetActive(locked && table->unlockAction);
  if (table->unlockAction) FillUnlockAction(*table->unlockAction);
  ShowDate(*calendar, "ChooseTable_OpensOn", locked ? table->unlockDate : DateTime::MinValue());
  ShowDate(*expirationText, "ChooseTable_ClosesOn", table->expirationDate);
}

void ChooseTableButtonLocked2::FillUnlockAction(const data::UnlockAction& action) {
  const int progress =
      ServiceLocator::UserManager()->CurrentUser()->GetUnlockActionValue(action.parameter);
  // The parameter counts the wins at one material: "wins.Table_1".
  const std::string where = TableName(action.parameter.substr(action.parameter.find('.') + 1));
  unlockText->SetText(Localization::Text("ChooseTable_Unlock", action.threshold, where));
  slider->SetValue(static_cast<float>(progress) / static_cast<float>(action.threshold));
  sliderText->SetText(Format("{0}/{1}", progress, action.threshold));
}

Handle<ChooseTableButton> CreateTableButton(const Ref<data::TableConfig>& table, const Node& parent,
                                            bool invite, const TableTapHandler& onClick) {
  const auto graphic =
      table ? ServiceLocator::TablesManager()->GetTable(table) : Optional<NewTableGraphic>();
  if (!graphic) return nullptr;
  const auto button = Instantiate<ChooseTableButton>(
      [graphic](Node node) { BuildChooseTableButton(node, *graphic); }, parent);
  try {
    button->Fill(table, invite, onClick);
    return button;
  } catch (const std::exception&) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
    button->GetNode().Destroy();
    return nullptr;
  }
}

}  // namespace tresk::home
