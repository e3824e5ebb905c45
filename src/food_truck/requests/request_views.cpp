#include "food_truck/requests/request_views.h"

#include <map>
#include <set>

#include "analytics/analytics_manager.h"
#include "clubs/chat/team_chat_controller.h"
#include "clubs/chat/team_chat_lines.h"
#include "clubs/chat/team_chat_message.h"
#include "clubs/chat/team_chat_requests.h"
#include "clubs/donations/donation_operations.h"
#include "clubs/model/team_data.h"
#include "data/services/userdata.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "food_truck/food_truck_controller.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "foundation/time/now_provider.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/base/event.h"
#include "platform/base/format.h"
#include "platform/base/scope_guard.h"
#include "platform/base/static.h"
#include "platform/base/text.h"
#include "platform/engine/services/localization.h"
#include "ui/badge/user_info_panel.h"
#include "ui/format/formatter.h"
#include "ui/kit/kit.h"
#include "ui/time/timer_controller.h"

namespace tresk::food_truck {
namespace {

Ref<FoodTruckGenericConfig> Config() { return FoodTruckGenericConfig::Current(); }

bool Listed(const Ref<RefCounted>& loaded);

/// The requests that a reading found over: time only takes them further from listing, and no gift
/// can reach them, so a card built for one again takes it from here and asks the server nothing.
std::map<std::string, Ref<FoodTruckResourceRequest>, std::less<>>& OverRequests() {
  return Singleton<std::map<std::string, Ref<FoodTruckResourceRequest>, std::less<>>>();
}

Promise<Ref<RefCounted>> LoadRequest(std::string requestId) {
  auto& over = OverRequests();
  if (const auto known = over.find(requestId); known != over.end())
    co_return Ref<RefCounted>(known->second);
  const auto donation = co_await clubs::ClubIngredientRequestGetInfo(
      std::string(clubs::kIngredientsDonation), requestId);
  const auto request = FoodTruckResourceRequest::From(donation);
  // An empty answer (the request gone from the server) is not kept: its id is not the one asked.
  if (request->ID() == requestId && Config() && !Listed(Ref<RefCounted>(request)))
    OverRequests().emplace(requestId, request);
  co_return Ref<RefCounted>(request);
}

bool Listed(const Ref<RefCounted>& loaded) {
  const auto request = loaded.As<FoodTruckResourceRequest>();
  const auto config = Config();
  if (!request || !config) return true;
  const DateTime now = TrustedUtcNow();
  if (request->Current() >= config->ingredientRequest.Quantity()) {
    const auto last = request->LastDonation();
    return last && now < *last + config->ingredientRequest.CompletedCooldown();
  }
  return now < request->Expires();
}

Promise<bool> Donate(Ref<RefCounted> loaded) {
  const auto request = loaded.As<FoodTruckResourceRequest>();
  if (!request) co_return false;
  const auto answer = co_await ServiceLocator::FoodTruckController()->DonateIngredient(request);
  if (answer.OperationCompleted()) {
    // The answer names the donations as the server holds them, this gift's too, whether its news
    // came first or not.
    if (const auto& donation = answer.Donation()) {
      request->TakeUp(*donation);
    } else {
      // Without the record, the gift is the one unit that each donation gives.
      request->donations.Add({data::CurrentUserId(), 1});
      request->SetCurrent(request->Current() + 1);
    }
    if (const auto analytics = ServiceLocator::Analytics())
      analytics->SendEvent_DonationDonate(request->FromID(), request->ResourceID(),
                                          answer.userTransaction);
  }
  co_return answer.OperationCompleted();
}

/// A gift's news: the request takes up every donation that the server holds for it.
bool Update(const Ref<RefCounted>& loaded, const clubs::DonationData& donation) {
  const auto request = loaded.As<FoodTruckResourceRequest>();
  return request && request->TakeUp(donation);
}

/// The requests whose gift is under way, whichever card shows them, and the end of each gift, which
/// every card hears: the list may have moved the request to another card since the tap.
struct Gifts {
  std::set<std::string, std::less<>> underWay;
  /// The request as the answer left it, and whether the gift was made.
  Event<const Ref<FoodTruckResourceRequest>&, bool> ended;
};

std::set<std::string, std::less<>>& GiftsUnderWay() { return Singleton<Gifts>().underWay; }

}  // namespace

// --- The request popup ---

void FoodTruckIngredientRequestFiller::Fill(Ref<FoodTruckContext> context) {
  const auto config = Config();
  if (!context || !config) return;
  const auto icons = context->ingredientsGraphics.ValueOrDefault();
  for (int i = 0; i < cells.Count(); ++i) {
    const bool shown = i < config->ingredients.Count();
    cells[i].button->GetNode().SetActive(shown);
    if (!shown) continue;
    const auto& ingredient = config->ingredients[i];
    cells[i].id = ingredient.id;
    cells[i].button->GetNode().SetName(ingredient.id);
    auto cell = MakeRef<SingleIngredientContext>();
    cell->config = ingredient;
    cell->data = ServiceLocator::FoodTruckController()->GetIngredient(ingredient.id);
    cell->sprite = icons[ingredient.id];
    cells[i].cell->Fill(cell);
    if (cells[i].selected) cells[i].selected.SetActive(false);
  }
  currentSelection.clear();
  if (buttonLabel)
    buttonLabel->SetText(Format(Localization::TextOr("FoodTruck_IngredientRequest_PopupButton",
                                                     "Richiedi Ingredienti X{0}"),
                                config->ingredientRequest.Quantity()));
  if (button) button->SetInteractable(false);
}

void FoodTruckIngredientRequestFiller::ResourceSelected(const std::string& id) {
  currentSelection = id;
  for (const auto& cell : cells) {
    if (cell.selected) cell.selected.SetActive(cell.id == id);
  }
  if (button) button->SetInteractable(true);
}

void FoodTruckIngredientRequestFiller::RequestResource() {
  if (currentSelection.empty()) return;
  Request(currentSelection).Forget();
}

Promise<> FoodTruckIngredientRequestFiller::Request(std::string ingredientId) {
  const auto me = data::CurrentUser();
  const std::string clubId = me && me->HasTeam() ? me->Team().id : std::string();
  // Without a club that this device knows, no chat could show the request's card (the server may
  // have seated the player in a club that the device has not heard of yet): nothing is asked.
  if (clubId.empty()) {
    kit::ShowToast("FoodTruck_IngredientRequest_NoClub", "JOIN A CLUB TO ASK IT FOR INGREDIENTS");
    co_return;
  }
  // The wait shows on the popup's button, clear of the ingredients offered.
  const auto cover = LoadingCover::On(button ? button->GetNode() : Node());
  const auto answer = co_await Settled(
      clubs::ClubIngredientRequestDonation(clubId, IngredientCurrencyId(ingredientId)));
  if (!answer) {
    ServiceLocator::Log()->Error("[FoodTruck] The request failed: {0}", answer.Error()->Message());
    kit::ShowToast("Generic_ConnectionError", "ERRORE DI CONNESSIONE...");
    co_return;
  }
  if (!answer.Value().OperationCompleted()) {
    kit::ShowToast("FoodTruck_IngredientRequest_TryLater",
                   "COME BACK LATER TO REQUEST NEW INGREDIENTS");
    co_return;
  }
  if (const auto made = answer.Value().Donation()) IngredientRequestTimer::Remember(made->id);
  if (const auto analytics = ServiceLocator::Analytics())
    analytics->SendEvent_DonationRequest(me ? me->UserId : std::string(), ingredientId);
  // The cover stays while the popup closes: a tap on its button as it goes would ask again.
  co_await navigation::CloseItsPanel(*this);
}

// --- The cooldown button ---

namespace {

std::string RememberedKey() { return Format("FoodTruck_LastRequest_{0}", data::CurrentUserId()); }

std::string IngredientName(const std::string& id) {
  const auto config = Config();
  const auto ingredient = config ? config->GetIngredientConfig(id) : Optional<IngredientConfig>();
  return ToUpper(ingredient ? Localization::TextOr(ingredient->nameKey, id) : id);
}

}  // namespace

void IngredientRequestTimer::Remember(const std::string& requestId) {
  if (!requestId.empty()) SelectablePrefs::SetString(RememberedKey(), requestId);
}

void IngredientRequestTimer::OnEnable() {
  if (const auto userdata = Services::GetIfRegistered<data::IKorvexUserdata>())
    userdata->UserdataUpdated.Subscribe(this, &IngredientRequestTimer::OnUserdata);
  // At the end of the wait the button has its words back.
  if (timer) timer->OnEndTimer.Subscribe(this, &IngredientRequestTimer::Refresh);
  // A gift to the open request comes into the truck's ingredients, which the recipes show too.
  if (const auto controller = ServiceLocator::FoodTruckController())
    controller->onContextDataChanged.Subscribe(this, &IngredientRequestTimer::OnIngredientsChanged);
  Refresh();
}

void IngredientRequestTimer::OnDisable() {
  if (const auto userdata = Services::GetIfRegistered<data::IKorvexUserdata>())
    userdata->UserdataUpdated.Unsubscribe(this);
  if (const auto controller = ServiceLocator::FoodTruckController())
    controller->onContextDataChanged.Unsubscribe(this);
  if (!timer) return;
  timer->OnEndTimer.Unsubscribe(this);
  timer->StopTimer(false);
}

void IngredientRequestTimer::OnUserdata() {
  // A request asked on this visit, also after the last one ended here, moves the player's last
  // request; other changes of the user data leave the button as it is.
  const auto me = data::CurrentUser();
  if (me && shownRequest_ && me->LastResourceRequest() == *shownRequest_) return;
  Refresh();
}

void IngredientRequestTimer::OnIngredientsChanged(Ref<navigation::IPanelContext>) {
  if (timer && timer->GetNode().ActiveSelf()) Follow().Forget();
}

void IngredientRequestTimer::Refresh() {
  const auto config = Config();
  const auto me = data::CurrentUser();
  if (!timer || !config || !me) return;
  shownRequest_ = me->LastResourceRequest();
  const DateTime end = *shownRequest_ + config->ingredientRequest.Cooldown();
  if (TrustedUtcNow() >= end) {
    timer->StopTimer(false);
    timer->GetNode().SetActive(false);
    if (icon) icon.SetActive(true);
    if (label) kit::SetWords(*label, "FoodTruck_IngredientRequest_Ask");
    TellTheEnd().Forget();
    return;
  }
  timer->GetNode().SetActive(true);
  if (icon) icon.SetActive(false);
  if (label) kit::SetWords(*label, "FoodTruck_IngredientRequest_Asked");
  timer->Initialize(end);
  timer->StartTimer();
  Follow().Forget();
}

Promise<> IngredientRequestTimer::Follow() {
  const int asked = ++follows_;
  const auto pending = co_await Settled(
      clubs::ClubIngredientRequestPending(std::string(clubs::kIngredientsDonation), std::string()));
  const auto config = Config();
  if (asked != follows_ || !pending || !config || !label || !timer ||
      !timer->GetNode().ActiveSelf())
    co_return;
  const auto open = pending.Value().Find([](const clubs::DonationData& donation) {
    return donation.type == clubs::kIngredientsDonation;
  });
  if (!open) {
    // Closed before its time: it has all it asked for.
    kit::SetWords(*label, "FoodTruck_IngredientRequest_Completed");
    co_await TellTheEnd();
    co_return;
  }
  Remember(open->id);
  const auto request = FoodTruckResourceRequest::From(*open);
  label->SetText(Format(Localization::TextOr("FoodTruck_IngredientRequest_Open", "Aperta {0}/{1}"),
                        request->Current(), config->ingredientRequest.Quantity()));
}

Promise<> IngredientRequestTimer::TellTheEnd() {
  const std::string key = RememberedKey();
  const std::string id = SelectablePrefs::GetString(key, "");
  if (id.empty()) co_return;
  // Told once, even by two visits that overlap.
  SelectablePrefs::DeleteKey(key);
  const auto donation = co_await Settled(
      clubs::ClubIngredientRequestGetInfo(std::string(clubs::kIngredientsDonation), id));
  const auto config = Config();
  if (!donation || !config) {
    SelectablePrefs::SetString(key, id);  // told at the next visit
    co_return;
  }
  // Another club's, or gone from the server: nothing to tell.
  if (donation.Value().id != id) co_return;
  const auto request = FoodTruckResourceRequest::From(donation.Value());
  const int quantity = config->ingredientRequest.Quantity();
  const std::string name = IngredientName(request->ResourceID());
  struct Told {
    const char* key;
    const char* fallback;
  };
  const Told told =
      request->Current() >= quantity ? Told{"FoodTruck_IngredientRequest_Filled",
                                            "LA TUA RICHIESTA DI {0} È COMPLETA: {1}/{2}"}
      : request->Current() > 0       ? Told{"FoodTruck_IngredientRequest_EndedPart",
                                      "LA TUA RICHIESTA DI {0} È SCADUTA: {1}/{2}"}
                                     : Told{"FoodTruck_IngredientRequest_EndedNone",
                                      "LA TUA RICHIESTA DI {0} È SCADUTA: NESSUNO TE NE HA DATO"};
  kit::ShowToast(kit::Literal(
      Format(Localization::TextOr(told.key, told.fallback), name, request->Current(), quantity)));
}

void IngredientRequestTimer::OnClick() {
  if (timer && timer->GetNode().ActiveSelf()) {
    kit::ShowToast("FoodTruck_IngredientRequest_TryLater",
                   "TORNA PIU' TARDI PER RICHIEDERE UN NUOVO INGREDIENTE");
    return;
  }
  ServiceLocator::Navigator()->Open(kRequestResourcePopup).Forget();
}

// --- The chat's card ---

void TeamIngredientRequestListElement::Fill(const clubs::TeamChatMessage& message,
                                            const clubs::TeamData& teamData) {
  message_ = message;
  currentIngredient = 0;
  currentSliderValue = -1;
  const auto me = data::CurrentUser();
  mine_ = me && message.From() == me->UserId;
  if (userInfoMe) userInfoMe->GetNode().SetActive(mine_);
  if (userInfoOther) userInfoOther->GetNode().SetActive(!mine_);
  if (arrowMe) arrowMe.SetActive(mine_);
  if (arrowOther) arrowOther.SetActive(!mine_);
  FillSender(message.From(), teamData, mine_ ? userInfoMe : userInfoOther);
  const auto config = Config();
  if (slider && slider->slider && config)
    slider->slider->SetRange(0, static_cast<float>(config->ingredientRequest.Quantity()));
  if (userName) userName->SetText(data::TreskUser::FormatUserName(message.FromName()));
  if (date)
    date->SetText(Format(Localization::TextOr("Teams_ChatMessageDateSentFormat", "{0:dd/MM HH.mm}"),
                         message.Sent()));
  RefreshCellView();
}

void TeamIngredientRequestListElement::RefreshCellView() {
  if (!message_ || !message_->SpecialMessage() || !message_->SpecialMessage()->requestData) return;
  Show(*message_->SpecialMessage()->requestData).Forget();
}

Promise<> TeamIngredientRequestListElement::Show(Promise<Ref<RefCounted>> pending) {
  const auto loaded = co_await Settled(pending);
  if (!loaded) co_return;
  request_ = loaded.Value().As<FoodTruckResourceRequest>();
  Draw();
}

void TeamIngredientRequestListElement::Draw() {
  const auto config = Config();
  if (!request_ || !config) return;
  if (elementFiller) elementFiller->Fill(request_->ResourceID(), 1);
  const int quantity = config->ingredientRequest.Quantity();
  if (progress) progress->SetText(Format("{0}/{1}", request_->Current(), quantity));
  MoveSlider(request_->Current(), false);
  const DateTime now = TrustedUtcNow();
  const bool open = now < request_->Expires() && request_->Current() < quantity;
  std::string state = open                              ? (mine_ ? "Expiring" : "Active")
                      : request_->Current() >= quantity ? "Completed"
                                                        : "Expired";
  if (stateLabel)
    stateLabel->SetText(Localization::TextOr("FoodTruck_IngredientRequest_" + state, state));
  if (timer) {
    timer->GetNode().SetActive(open);
    timer->OnEndTimer.Unsubscribe(this);
    if (open) {
      // At its end the card turns to what the request has become, with nothing left to give.
      timer->OnEndTimer.Subscribe(this, &TeamIngredientRequestListElement::Draw);
      timer->Initialize(request_->Expires());
      timer->StartTimer();
    }
  }
  // The viewer's stock matters only where they can give: elsewhere (their own request, a closed
  // one) it is unknown, and its labelled row stays hidden.
  const bool active = state == "Active";
  const int64_t stock =
      active ? ServiceLocator::FoodTruckController()->GetIngredientQuantity(request_->ResourceID())
             : 0;
  currentIngredient = stock;
  if (resourceQuantity)
    resourceQuantity->SetText(active ? ui::CoreMotraFormatter::FormatNumber(stock) : "?");
  if (stockRow) stockRow.SetActive(active);
  const int given = request_->GetDonation(data::CurrentUserId());
  const int most = config->ingredientRequest.MaxDonation();
  // A member who has given the most can give no more to this request: the button goes, and the
  // card says why.
  const bool gaveMost = active && given >= most;
  // One gift at a time: a tap while one is under way would give another unit.
  const bool canGive =
      active && given < most && stock > 0 && !GiftsUnderWay().contains(request_->ID());
  if (batcher) {
    const int64_t room = std::min<int64_t>(
        {quantity - request_->Current(), config->ingredientRequest.MaxDonation() - given, stock});
    batcher->maxBatchSize = static_cast<int>(std::max<int64_t>(room, 1));
  }
  if (donateButton) {
    // A closed request takes nothing more: like a member who has given the most, it shows no
    // button, and its state says why.
    donateButton->GetNode().SetActive(active && !gaveMost);
    donateButton->SetInteractable(canGive);
  }
  if (gaveMostText) {
    gaveMostText->GetNode().SetActive(gaveMost);
    if (gaveMost) {
      gaveMostText->SetText(
          Format(Localization::TextOr("FoodTruck_IngredientRequest_GaveMost", "Hai dato {0}/{1}"),
                 given, most));
    }
  }
}

void TeamIngredientRequestListElement::MoveSlider(int current, bool stopRunning) {
  if (!slider || !slider->slider) return;
  const auto policy = stopRunning ? ui::SliderValueAnimator::ConcurrencyPolicy::STOP
                                  : ui::SliderValueAnimator::ConcurrencyPolicy::IGNORE;
  if (currentSliderValue < 0) slider->slider->SetValue(static_cast<float>(current));
  if (currentSliderValue != current)
    slider->AnimateSlider(slider->slider->Value(), static_cast<float>(current), {}, policy);
  currentSliderValue = current;
}

void TeamIngredientRequestListElement::OnGiveStarted() {
  if (!request_) return;
  tapped_ = request_;
  GiftsUnderWay().insert(request_->ID());
  if (donateButton) donateButton->SetInteractable(false);
}

void TeamIngredientRequestListElement::OnDonateClicked(int) {
  // The list may have bound the card again since the tap (as a line comes, it reloads, and ends the
  // batch as it puts the card away): the gift goes to the request tapped.
  if (auto request = std::exchange(tapped_, nullptr)) Give(std::move(request)).Forget();
}

Promise<> TeamIngredientRequestListElement::Give(Ref<FoodTruckResourceRequest> request) {
  bool done = false;
  {
    ScopeGuard ended([id = request->ID()] { GiftsUnderWay().erase(id); });
    // A failed call has been told and logged. Its gift may have been made all the same: the news
    // of it counts it, and the button comes back for what is left to give.
    const auto answer =
        co_await Settled(Shared<clubs::TeamChatController>().DonateIngredient(request));
    done = answer && answer.Value();
  }
  Singleton<Gifts>().ended.RaiseGuarded(request, done);
}

void TeamIngredientRequestListElement::Awake() {
  Singleton<Gifts>().ended.Subscribe(this, &TeamIngredientRequestListElement::OnGiftEnded);
}

void TeamIngredientRequestListElement::OnGiftEnded(const Ref<FoodTruckResourceRequest>& request,
                                                   bool done) {
  if (!request_ || request_->ID() != request->ID()) return;
  if (done) {
    // The request holds the server's figure, from the answer, which a card bound again since
    // takes up.
    if (request_ != request) request_->TakeUp(*request);
    MoveSlider(request_->Current(), true);
  }
  Draw();
}

void TeamIngredientRequestListElement::Clear() {
  CancelLookup();
  if (userInfoMe) userInfoMe->ClearUI();
  if (userInfoOther) userInfoOther->ClearUI();
  if (timer) {
    timer->OnEndTimer.Unsubscribe(this);
    timer->StopTimer(false);
  }
  request_ = nullptr;
  message_.Reset();
}

void BuildRequestCard(Node node) {
  auto& card = node.Add<TeamIngredientRequestListElement>();
  const auto box =
      kit::Card(node, "Request", {.gap = kit::kTight, .padding = Insets::All(kit::kTight)});
  box.Fill(Insets::Symmetric(kit::kGap, 6));
  const auto head = kit::Row(box, "Head", {.gap = kit::kTight, .align = anchor::kLeft});
  // Each badge's pointer touches it.
  const auto other = kit::Row(head, "FromOther", {.gap = 0});
  card.userInfoOther = clubs::BuildChatBadge(other, "Other");
  card.arrowOther = clubs::BuildBadgePointer(other, "ArrowOther", true);
  card.userName = kit::Heading(head, "UserName", {}, {.oneLine = true});
  kit::Caption(head, "Asks", "FoodTruck_IngredientRequest_Card", {.oneLine = true});
  kit::Spacer(head);
  const auto mine = kit::Row(head, "FromMe", {.gap = 0});
  card.arrowMe = clubs::BuildBadgePointer(mine, "ArrowMe", false);
  card.userInfoMe = clubs::BuildChatBadge(mine, "Me");
  const auto body = kit::Row(box, "Body", {.gap = kit::kGap});
  const Node cell = body.node.AddChild("Ingredient");
  BuildSingleIngredientCell(cell, 64);
  card.elementFiller = cell.Get<FoodTruckSingleIngredientFiller>();
  const auto info = kit::Column(body, "Info", {.gap = 2});
  // The count's big letters draw their outline past their box: the wider gap keeps it off the bar.
  const auto given = kit::Row(info, "Given", {.gap = kit::kGap});
  card.progress = kit::Display(given, "Progress");
  const auto bar = kit::ProgressBar(given, "Bar", {.hue = kit::Hue::Gold});
  bar.Width(120);
  auto& animator = bar.node.Add<ui::SliderValueAnimator>();
  animator.slider = bar;
  animator.animationDuration = 0.5f;
  card.slider = animator;
  card.stateLabel = kit::Caption(info, "State");
  card.timer = kit::Countdown(info, "Timer");
  const auto give = kit::Column(body, "Give", {.gap = 2});
  card.date = kit::Caption(give, "Date");
  const auto stock = kit::Row(give, "Stock", {.gap = kit::kTight});
  kit::Caption(stock, "Label", "FoodTruck_IngredientRequest_Stock", {.oneLine = true});
  card.resourceQuantity = kit::Caption(stock, "Quantity");
  card.stockRow = stock.node;
  auto& batcher = give.node.Add<ui::ButtonClickBatcher>();
  batcher.batchDuration = 0.4f;
  batcher.onBatchStarted.Subscribe(card, &TeamIngredientRequestListElement::OnGiveStarted);
  batcher.onBatchCompleted.Subscribe(card, &TeamIngredientRequestListElement::OnDonateClicked);
  card.batcher = batcher;
  card.donateButton = kit::Button(give, "DonateIngredient",
                                  {.label = "FoodTruck_IngredientRequest_Donate",
                                   .small = true,
                                   .onClick = {batcher, [&batcher] { batcher.BatchClick(); }}});
  card.gaveMostText = kit::Caption(give, "GaveMost", {}, {.oneLine = true});
  card.gaveMostText->GetNode().SetActive(false);
}

void BuildRequestPopup(Node popup) {
  auto& filler = navigation::AddFiller<FoodTruckIngredientRequestFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "FoodTruck_IngredientRequest_Title"});
  kit::Body(card, "Message", "FoodTruck_IngredientRequest_Message");
  const auto grid =
      kit::Grid(card, "Ingredients", {.cell = {140, 130}, .columns = 4, .gap = kit::kTight});
  for (int i = 0; i < 12; ++i) {
    const auto area = kit::Area(grid, "Ingredient", {140, 130});
    FoodTruckIngredientRequestFiller::Cell cell;
    const int index = i;
    cell.button = kit::Tappable(
        area.node, {filler, [&filler, index] { filler.ResourceSelected(filler.cells[index].id); }});
    const auto column = kit::Column(area, "Column", {.gap = 2});
    column.Fill();
    auto& storage = column.node.Add<FoodTruckStorageElementFiller>();
    storage.icon = kit::Icon(column, "Icon", {.sprite = "🥫", .size = 56});
    storage.name = kit::Caption(column, "Name");
    storage.value = kit::Caption(column, "Held");
    cell.cell = storage;
    cell.selected = kit::Glyph(area, "Selected", "check", {.size = 32}).At(anchor::kTopRight).node;
    filler.cells.Add(cell);
  }
  const auto ask =
      kit::Button(card, "RequestResource",
                  {.onClick = {filler, &FoodTruckIngredientRequestFiller::RequestResource}});
  kit::WaitsOn(ask);
  filler.button = ask;
  filler.buttonLabel = ask.label;
}

void BuildRequestButton(Node parent) {
  const auto button = kit::SecondaryButton(
      parent, "AskTheClub",
      {.label = "FoodTruck_IngredientRequest_Ask", .icon = "👥", .small = true});
  auto& timer = button.node.Add<IngredientRequestTimer>();
  timer.timer = kit::Countdown(button.node, "Cooldown");
  timer.label = button.label;
  if (button.icon) timer.icon = button.icon->GetNode();
  button->onClick.Subscribe(timer, &IngredientRequestTimer::OnClick);
}

void InstallRequests(AppBuilder& app) {
  navigation::AddPopup(app, kRequestResourcePopup, BuildRequestPopup,
                       {.provider = navigation::ProviderOf<FoodTruckController>()});
  app.Add(
      clubs::TeamChatRequestKind{.type = clubs::TeamChatMessage::SM_FOOD_TRUCK_INGREDIENT_REQUEST,
                                 .cell = BuildRequestCard,
                                 .load = LoadRequest,
                                 .listed = Listed,
                                 .donate = Donate,
                                 .update = Update});
}

}  // namespace tresk::food_truck
