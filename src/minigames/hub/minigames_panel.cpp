#include "minigames/hub/minigames_panel.h"

#include <algorithm>
#include <tuple>

#include "data/config/config_service.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "minigames/hub/minigame_cells.h"
#include "minigames/minigames_operations.h"
#include "navigation/navigator.h"
#include "platform/base/format.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "store/prizes/extended_prize_filler.h"
#include "ui/effects/fade_over_time.h"
#include "ui/kit/labels.h"

namespace tresk::minigames {

void LeaveTheEndedEvent(std::string_view key, std::string_view fallback) {
  ServiceLocator::Navigator()->Open(navigation::kHomePanel).Forget();
  kit::ShowToast(key, fallback);
}

Promise<Ref<MinigameConfig>> MinigamesConfig() {
  return data::RemoteConfig()->Get<MinigameConfig>();
}

navigation::ContextPromise MinigameController::GetContext(
    Ref<navigation::IPanelContextProviderArgs>) {
  return navigation::ContextPromise(Get());
}

// Each half is asked whatever became of the other, so that a failed status still leaves the
// configuration, and the list can show its minigames without their progress.
Task<Ref<navigation::IPanelContext>> MinigameController::Get() {
  const auto context = MakeRef<MinigamesContext>();
  try {
    context->status = (co_await Minigames_GetStatus()).status;
  } catch (...) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
  }
  try {
    context->Config = co_await MinigamesConfig();
  } catch (...) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
  }
  co_return Ref<navigation::IPanelContext>(context);
}

void MinigameScrollElementFiller::Fill(const MinigameData& data,
                                       const Optional<MinigameStatus>& status,
                                       Ref<store::ExtendedPrizeElementFactory> factory) {
  currentData = data;
  currentStatus = status;
  currentFactory = factory;
  newBackground.SetActive(data.newElement);
  newLabel.SetActive(data.newElement);
  const int notifications = cell.notifications ? cell.notifications() : 0;
  badge.SetActive(notifications > 0);
  badgeCount->SetText(ToText(notifications));
  const bool over = cell.over && cell.over();
  if (playButton) playButton.SetActive(!over);
  if (overLabel) overLabel.SetActive(over);
  // Between two rounds the cell says only that the last is over: its goal's progress and prizes
  // belong to the round that ended.
  if (!status || over) {
    sliderContainer.SetActive(false);
    infoButton.SetActive(false);
    return;
  }
  sliderContainer.SetActive(status->IsValid());
  if (status->IsValid()) {
    missionSlider->SetMaxValue(static_cast<float>(std::max(status->targetValue, 1)));
    missionSlider->SetValue(static_cast<float>(status->currentValue));
    sliderText->SetText(Format(Localization::TextOr("Metagames_Slider", "{0}/{1}"),
                               status->currentValue, status->targetValue));
  }
  infoButton.SetActive(status->HasPrizes());
  if (status->HasPrizes()) {
    balloonPrizeFiller->Fill(status->Prizes(), {}, true, factory, true).Forget();
  }
}

void MinigameScrollElementFiller::RefreshCellView() {
  if (currentData) Fill(*currentData, currentStatus, currentFactory);
}

void MinigameScrollElementFiller::OpenBalloon() {
  balloonFade->FadeIn(0);
  // It reaches over the cells below, which are drawn after this one unless it goes last, and the
  // list brings it whole into its view.
  GetNode().SetAsLastSibling();
  if (const auto list = GetNode().GetInParent<ListView>()) {
    const float below = list->GetNode().WorldRect().y - balloonFade->GetNode().WorldRect().y;
    if (below > 0) {
      const float scale = list->GetNode().WorldScale().y;
      list->SetScrollPosition(list->ScrollPosition() + below / scale);
    }
  }
  OnInfoButtonClick.Raise(CellIdentifier());
}

void MinigameScrollElementFiller::CloseBalloon(const std::string& id) {
  if (CellIdentifier() != id) balloonFade->FadeOut(0);
}

void MinigameScrollElementFiller::Open() {
  if (cell.open) cell.open();
}

void MinigameScrollFillerBox::FIll(const FillerBoxData& data) {
  label->GetNode().SetActive(data.hasText);
  if (data.hasText) label->SetText(Localization::TextOr(data.textKey, data.textKey));
}

void MinigameScrollEnhancedScroll::Fill(Ref<MinigamesContext> context) {
  for (MinigamesNotification& source : notificationSourceList) source.Init();
  if (!context) {
    ServiceLocator::Log()->Error("NO CONTEXT");
    return;
  }
  if (currentContext) {
    currentContext->UpdateContext(*context);
  } else {
    currentContext = context;
  }
  if (empty) empty.SetActive(!currentContext->Config);
  if (!currentContext->Config) return;
  if (filled_) {
    OrderList();
  } else {
    for (const MinigameData& entry : currentContext->Config->EnabledMinigamesList()) {
      if (!GetPrefab(entry.id)) continue;
      data.Add(entry);
      OrderList();
    }
    if (currentContext->Config->FillerBox().enabled) data.Add({});
    filled_ = true;
  }
  if (!scroller) return;
  scroller->SetSource(this);
  scroller->ReloadData(0);
}

void MinigameScrollEnhancedScroll::OrderList() {
  const bool byNotifications = currentContext && currentContext->Config &&
                               currentContext->Config->ShouldOrderByNotifications();
  // The text box has no value, which sorts below every other.
  const auto key = [&](const Optional<MinigameData>& row) {
    if (!row) return std::make_tuple(-1, -1, std::numeric_limits<int>::min());
    const auto* source = GetNotificationSource(row->id);
    const bool news = byNotifications && source && source->GetNotificationCount() > 0;
    return std::make_tuple(row->newElement ? 1 : 0, news ? 1 : 0, row->rank);
  };
  std::vector<Optional<MinigameData>> rows(data.begin(), data.end());
  std::ranges::stable_sort(rows, std::greater{}, key);
  data = List<Optional<MinigameData>>(std::move(rows));
}

Optional<CellTemplate> MinigameScrollEnhancedScroll::GetPrefab(const std::string& id) const {
  if (id == FILLER_BOX_ID) return fillerBox;
  for (const CellTemplate& cell : cellViews) {
    if (cell.cellIdentifier == id) return cell;
  }
  return {};
}

const MinigamesNotification* MinigameScrollEnhancedScroll::GetNotificationSource(
    const std::string& id) const {
  for (const MinigamesNotification& source : notificationSourceList) {
    if (source.minigameId == id) return &source;
  }
  return nullptr;
}

void MinigameScrollEnhancedScroll::CloseBalloons(const std::string& id) {
  for (const auto& view : scroller->ActiveCells()) {
    if (const auto cell = view.Cast<MinigameScrollElementFiller>()) cell->CloseBalloon(id);
  }
}

int MinigameScrollEnhancedScroll::GetNumberOfCells(ListView&) { return data.Count(); }

float MinigameScrollEnhancedScroll::GetCellViewSize(ListView&, int dataIndex) {
  const auto& row = data[dataIndex];
  const auto prefab = GetPrefab(row ? row->id : std::string(FILLER_BOX_ID));
  return prefab ? prefab->size : 0;
}

Handle<ListCell> MinigameScrollEnhancedScroll::GetCellView(ListView& list, int dataIndex) {
  if (!currentContext) return {};
  const auto& row = data[dataIndex];
  if (!row) {
    const auto box = list.GetCellView<MinigameScrollFillerBox>(fillerBox);
    if (box && currentContext->Config) box->FIll(currentContext->Config->FillerBox());
    return box;
  }
  const auto prefab = GetPrefab(row->id);
  if (!prefab) return {};
  const auto view = list.GetCellView(*prefab);
  if (const auto cell = view.Cast<MinigameScrollElementFiller>()) {
    Optional<MinigameStatus> status;
    if (currentContext->status) {
      const int at = currentContext->status->FindIndex(
          [&](const MinigameStatus& each) { return each.id == row->id; });
      if (at >= 0) status = (*currentContext->status)[at];
    }
    cell->Fill(*row, status, factory);
    cell->OnInfoButtonClick.Clear();
    cell->OnInfoButtonClick.Subscribe(this, &MinigameScrollEnhancedScroll::CloseBalloons);
  }
  return view;
}

}  // namespace tresk::minigames
