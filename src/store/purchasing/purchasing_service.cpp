/*
 * Sells the server's purchasables: loads the store products, caches records by id and carries a
 * purchase from start to settled answer. Start must run first; it sets up the timer and asks for
 * the products, whose answer creates the purchaser. A purchase opens a transaction, lets one
 * handler per kind of cost pay, then asks for completion. A completion without an answer is kept
 * by store product in unsettled_, or by transaction in calledOff_ when no store product was paid.
 * Changes in the inventory ask about both again, and reads of purchasables about the second.
 * Answers to both come together in TakeAnswer, which updates the caches and ends the handlers.
 */
#include "store/purchasing/purchasing_service.h"

#include "backend/adapters/notifications.h"
#include "cloud/operations.h"
#include "data/services/inventory.h"
#include "data/services/userdata.h"
#include "foundation/services/services.h"
#include "platform/base/delay.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/net/api_errors.h"
#include "store/purchasing/korvex_iap_utils.h"
#include "store/purchasing/payment_handlers.h"
#include "store/purchasing/purchasing_timer.h"

namespace tresk::store {
namespace {

constexpr int kPurchasingNotification = 500;
/// How often a purchase's completion is asked while its answer is lost, and the pause between.
constexpr int kCompletionAsks = 2;
constexpr double kCompletionPauseSeconds = 2;

CompletePurchaseResponse Failed() { return CompletePurchaseResponse::Failed(); }

/// The kind of a cost: the text before its first ".".
std::string KindOf(const std::string& costId) { return costId.substr(0, costId.find('.')); }

/// The product of the store costs of a purchase, which are one, "iap." and the product's id. A
/// purchasable may cost a currency beside it.
std::string IapProductId(const List<backend::PaymentAmount>& costs) {
  // Anything but exactly one cost gives an empty id, which callers read as no store product.
  // "iap.gold" gives "gold", while "iap.gold.big" splits into three parts and gives nothing.
  if (costs.Count() != 1) return {};
  const auto parts = Split(costs[0].id, '.');
  return parts.Count() == 2 && parts[0] == "iap" ? parts[1] : std::string();
}

std::string IapProductId(const PurchasableInstance& purchasable) {
  // Costs of other kinds are dropped first, so a purchasable costing "currency.gems" and
  // "iap.gold" still gives "gold".
  return IapProductId(
      purchasable.costs.Where([](const auto& cost) { return KindOf(cost.id) == "iap"; }));
}

}  // namespace

std::string PurchasingService::GetPlatform() { return "android"; }

PurchasingService::PurchasingService() : platform_(GetPlatform()) {}

PurchasingService::~PurchasingService() { TearDown(); }

void PurchasingService::Start() {
  LogDebug("Purchasing Service Initialization");
  timer_ = KorvexPurchasingTimer::Create({this, &PurchasingService::OnPurchasableTimer});
  // Without a registered client the service still runs, but records then change only through
  // reads, purchases and the timer.
  if (Services::CanGet<backend::IKorvexClient>()) {
    notifications_ =
        backend::OnNotification(*this, kPurchasingNotification, &PurchasingService::OnNotification);
  }
  // Start returns before the products are known. Whoever needs them awaits Initialized() or
  // listens to PurchasingInitialized.
  LoadProducts().Forget();
}

void PurchasingService::TearDown() {
  notifications_.Cancel();
  // timer_ is null until Start and purchaser_ until the products have come, so a teardown before
  // either passes over it.
  if (timer_) timer_->Dispose();
  if (purchaser_) purchaser_->onPurchaseBegan.Unsubscribe(this);
}

Task<> PurchasingService::LoadProducts() {
  const auto outcome = co_await Settled(
      cloud::Call<GetProductsResponse>("Purchasing_GetProducts", GetProductsRequest{platform_}));
  // Without the products the initialization still ends, so that nothing waits for ever.
  if (!outcome) {
    // Set before FailInitialization raises PurchasingInitialized, so a listener may call
    // RetryProducts from there.
    productsFailed_ = true;
    co_return FailInitialization(outcome.Error());
  }
  // Nobody awaits this task, so an error thrown while registering has to end the initialization
  // here; otherwise those awaiting it would never wake.
  try {
    InitializeProducts(outcome.Value().products);
  } catch (...) {
    FailInitialization(ErrorPtr::Current());
  }
}

// Returns whether a new load was started. The flag is cleared first, so a second call while that
// load runs returns false and starts no other.
bool PurchasingService::RetryProducts() {
  if (!productsFailed_) return false;
  productsFailed_ = false;
  // The old source has already given its waiters false and takes no second result, so later
  // waiters need a new one. The ended flag is reset with it, or the new load's result would be
  // dropped.
  initialized_ = {};
  initializationEnded_ = false;
  LoadProducts().Forget();
  return true;
}

void PurchasingService::FailInitialization(const ErrorPtr& error) {
  // Offline, or with a server that does not answer: `RetryProducts` asks again.
  LogWarning("Purchasing could not register its products: {0}", error.Message());
  ready_ = false;
  // The initialization ends once: whichever of this and OnStoreInitialized comes first gives the
  // result, and the other neither completes the source nor raises the event again.
  if (initializationEnded_) return;
  initializationEnded_ = true;
  initialized_.TrySetResult(false);
  PurchasingInitialized.RaiseGuarded(false);
}

void PurchasingService::InitializeProducts(const List<ProductDefinition>& products) {
  List<sdk::StoreProductDefinition> definitions;
  for (const auto& product : products) {
    // A product needs both its id and its sku. Of two entries with the same productId the first is
    // registered and the second ignored. The ids kept in productIds_ are also what
    // CheckPendingPurchases later recovers by.
    if (product.productId.empty() || product.sku.empty()) continue;
    if (productIds_.Contains(product.productId)) continue;
    definitions.Add({product.productId, product.sku});
    productIds_.Add(product.productId);
  }
  LogDebug("Purchasing Added {0} Products", definitions.Count());
  purchaser_ = MakeRef<KorvexIAPPurchaser>();
  // The purchaser's events carry the store product; the service passes them on with the
  // purchasable and container noted by the latest RunPurchase.
  purchaser_->onPurchaseBegan.Subscribe(this, [this](const sdk::StoreProduct& product) {
    OnPurchaseBegan.RaiseGuarded(product, currentPurchasable_, currentContainerId_);
  });
  purchaser_->onProcessPurchase.Subscribe(this, [this](const sdk::StoreProduct& product,
                                                       bool isRecover) {
    OnProcessPurchase.RaiseGuarded(product, isRecover, currentPurchasable_, currentContainerId_);
  });
  purchaser_->onPurchaseFail.Subscribe(
      this, [this](const sdk::StoreProduct& product,
                   const IKorvexPurchaser::PurchaseException& exception) {
        OnPurchaseFail.RaiseGuarded(product, exception, currentPurchasable_, currentContainerId_);
      });
  purchaser_->onPurchaseComplete.Subscribe(this, [this](const sdk::StoreProduct& product,
                                                        const CompletePurchaseResponse& response) {
    OnPurchaseComplete.RaiseGuarded(product, response, currentPurchasable_, currentContainerId_);
  });
  purchaser_->onPurchaseRecoverBegan.Subscribe(this, [this](const sdk::StoreProduct& product) {
    OnPurchaseRecoverBegan.RaiseGuarded(product);
  });
  // Comes after the subscriptions, so that nothing the purchaser raises while it initializes is
  // missed.
  purchaser_->Initialize(std::move(definitions), {this, &PurchasingService::OnStoreInitialized});
}

void PurchasingService::OnStoreInitialized(bool success) {
  ready_ = true;
  LogDebug("Purchasing Initialized with result: {0}", success ? "True" : "False");
  if (initializationEnded_) return;
  initializationEnded_ = true;
  initialized_.TrySetResult(success);
  PurchasingInitialized.RaiseGuarded(success);
}

void PurchasingService::OnNotification(const PurchasingNotification& notification) {
  for (const auto& purchasable : notification.purchasables) {
    // Cached before the event, so that a listener reading the cache by id finds the new record.
    // The loops below keep the same order.
    Cache(purchasable);
    PurchasingUpdated.RaiseGuarded(purchasable);
  }
  for (const auto& container : notification.containers) {
    // The container is replaced whole. Its purchasables are also cached one by one, since lookups
    // by id read purchasablesCache_ and not the containers.
    containersCache_[container.id] = container;
    ContainerUpdated.RaiseGuarded(container);
    for (const auto& purchasable : container.purchasables) {
      Cache(purchasable);
      PurchasingUpdated.RaiseGuarded(purchasable);
    }
  }
}

void PurchasingService::Cache(const PurchasableInstance& purchasable) {
  if (purchasable.id.empty()) return;
  // A product found before stays with the fresher record.
  const PurchasableInstance* held = purchasablesCache_.Find(purchasable.id);
  PurchasableInstance fresh = purchasable;
  // A replaced record would otherwise lose its store product and need another lookup with the
  // purchaser. A product that the new record brings itself wins.
  if (held && !fresh.Product) fresh.Product = held->Product;
  purchasablesCache_[purchasable.id] = std::move(fresh);
}

void PurchasingService::AddPurchasables(const Purchasables& purchasables) {
  for (const auto& purchasable : purchasables) Cache(purchasable);
  if (timer_) timer_->AddPurchasables(purchasables);
  // A read of the purchasables answered, as the store's own after a purchase or a screen's as it
  // opens, says that the server can be reached again: where the player's goods are not seen to
  // change, no later moment would call off what was given up on before the next start.
  CallOffAgain();
}

Task<PurchasingService::Purchasables> PurchasingService::GetActivePurchasables(
    List<std::string> tags, bool includeExpired, std::string nextScheduling) {
  const auto answer = co_await cloud::Call<GetActivePurchasablesResponse>(
      "Purchasing_GetActivePurchasables",
      GetActivePurchasablesRequest{platform_, std::move(tags), includeExpired, nextScheduling});
  // A missing list and an empty one both return nothing, but only a list that is present reaches
  // AddPurchasables, and with it the timer and the call-offs.
  if (!answer.purchasables) co_return Purchasables();
  AddPurchasables(*answer.purchasables);
  co_return *answer.purchasables;
}

Task<Optional<PurchasableInstance>> PurchasingService::GetActivePurchasable(
    std::string purchasableId, std::string nextScheduling) {
  if (purchasableId.empty()) co_return Optional<PurchasableInstance>();
  const auto answer = co_await cloud::Call<GetActivePurchasableResponse>(
      "Purchasing_GetActivePurchasable",
      GetActivePurchasableRequest{platform_, purchasableId, nextScheduling});
  if (!answer.purchasable) co_return Optional<PurchasableInstance>();
  AddPurchasables({*answer.purchasable});
  co_return answer.purchasable;
}

Task<PurchasingService::Containers> PurchasingService::GetActiveContainers(
    List<std::string> tags, bool includeExpired, std::string nextScheduling) {
  const auto answer = co_await cloud::Call<GetActiveContainersResponse>(
      "Purchasing_GetActiveContainers",
      GetActiveContainersRequest{platform_, std::move(tags), includeExpired, nextScheduling});
  if (!answer.containers) co_return Containers();
  for (const auto& container : *answer.containers) {
    containersCache_[container.id] = container;
    // Runs once per container, and so may try the call-offs several times in a row; the asking
    // flag in CallOff keeps each transaction to one call at a time.
    AddPurchasables(container.purchasables);
  }
  co_return *answer.containers;
}

PurchasingService::Purchasables PurchasingService::GetPurchasablesCached(
    const List<std::string>& tags) const {
  Purchasables found;
  for (const auto& [id, purchasable] : purchasablesCache_) {
    // One shared tag is enough: asked for "a" and "b", a purchasable tagged "b" and "c" matches.
    // No tags match everything, and expired records are not filtered out.
    const bool matches = tags.IsEmpty() || purchasable.tags.Any([&](const std::string& tag) {
      return tags.Contains(tag);
    });
    if (matches) found.Add(purchasable);
  }
  return found;
}

Optional<PurchasableInstance> PurchasingService::GetPurchasableCached(const std::string& id) const {
  // An exact id wins even if that record is no longer available. Otherwise the id is taken as a
  // key: "offer" finds "offer@7", provided that one is available now.
  if (const auto* exact = purchasablesCache_.Find(id)) return *exact;
  for (const auto& [key, purchasable] : purchasablesCache_) {
    if (purchasable.key == id && purchasable.IsAvailable()) return purchasable;
  }
  return {};
}

Optional<ContainerInstance> PurchasingService::GetContainerCached(const std::string& id) const {
  if (const auto* container = containersCache_.Find(id)) return *container;
  return {};
}

void PurchasingService::OnPurchasableTimer(PurchasableInstance purchasable) {
  purchasable.ResetExpiration();
  // A fresher record of the server stays; the renewed one is announced all the same.
  if (!purchasablesCache_.Contains(purchasable.id))
    purchasablesCache_[purchasable.id] = purchasable;
  PurchasingUpdated.RaiseGuarded(purchasable);
}

Optional<sdk::StoreProduct> PurchasingService::GetProductInfo(PurchasableInstance& purchasable) {
  // The product found is written into the caller's record, so the next call on it needs no lookup.
  // A failed lookup leaves it empty and is tried again, as when the purchaser does not exist yet.
  if (purchasable.Product) return purchasable.Product;
  const std::string productId = IapProductId(purchasable);
  if (!productId.empty() && purchaser_) purchasable.Product = purchaser_->GetProduct(productId);
  return purchasable.Product;
}

Optional<sdk::StoreProduct> PurchasingService::GetProductInfo(const std::string& productId) const {
  return purchaser_ ? purchaser_->GetProduct(productId) : Optional<sdk::StoreProduct>();
}

Decimal PurchasingService::GetProductPrice(PurchasableInstance purchasable) {
  // The record is this call's own copy, so a product found here is not kept in the caller's.
  const auto product = GetProductInfo(purchasable);
  return product ? product->localizedPrice : Decimal();
}

std::string PurchasingService::FormatProductPrice(const Optional<sdk::StoreProduct>& product,
                                                  float discount) const {
  return product ? KorvexIAPUtils::FormatProductPrice(*product, 0, discount) : std::string();
}

std::string PurchasingService::FormatProductPrice(PurchasableInstance purchasable, float discount) {
  return FormatProductPrice(GetProductInfo(purchasable), discount);
}

bool PurchasingService::GetBanStatus(DateTime nowUtc, DateTime& until) const {
  // Gives until a defined value on every path. A ban that has run out returns false but still
  // leaves its end date there.
  until = DateTime::MinValue();
  std::string ban;
  try {
    ban = Services::Get<data::IKorvexUserdata>()->GetDataValue<std::string>("purchasing.ban");
  } catch (const Error& error) {
    LogWarning("{0}", error.Message());
  }
  // The ban is text, "@" and an end date. An empty value, a failed read, or more or fewer than one
  // "@" counts as no ban.
  const auto parts = Split(ban, '@');
  if (ban.empty() || parts.Count() != 2) return false;
  until = backend::DateRange::ParseStringToDate(parts[1]);
  return nowUtc < until.ToUniversalTime();
}

Task<CompletePurchaseResponse> PurchasingService::Purchase(std::string purchasableId,
                                                           std::string containerId, int amount) {
  const auto purchasable = GetPurchasableCached(purchasableId);
  if (!purchasable) co_return Failed();
  co_return co_await Purchase(*purchasable, std::move(containerId), amount);
}

Task<CompletePurchaseResponse> PurchasingService::Purchase(PurchasableInstance purchasable,
                                                           std::string containerId, int amount) {
  // A paid purchase of the product whose completion went unanswered is completed first, whatever
  // the purchasable's count says now: the store sells no second one meanwhile, and the server may
  // well have granted it.
  if (const Unsettled* unsettled = unsettled_.Find(IapProductId(purchasable));
      unsettled && !unsettled->asking) {
    busy_ = true;
    // Settled holds an error as a value, so busy_ is cleared before the error goes on to the
    // caller. The ordinary purchase below does the same.
    const auto settled = co_await Settled(Complete(*unsettled, kCompletionAsks));
    busy_ = false;
    if (!settled) settled.Error().Throw();
    co_return settled.Value();
  }
  if (!purchasable.IsAvailable()) co_return Failed();
  DateTime until;
  // The ban is read only for purchasables that cost store money; others can still be bought during
  // one.
  if (purchasable.IsIap() && GetBanStatus(DateTime::UtcNow(), until)) co_return Failed();
  busy_ = true;
  const auto outcome = co_await Settled(RunPurchase(purchasable, containerId, amount));
  busy_ = false;
  if (!outcome) outcome.Error().Throw();
  co_return outcome.Value();
}

namespace {

/// Each handler's payment for the transaction, and the parameters that they give its completion;
/// none once one fails, whose store purchase, this transaction's alone, is then no longer pending
/// on the server.
Task<Optional<OrderedMap<std::string, Json>>> ProcessPayments(List<Ref<IPaymentHandler>> handlers,
                                                              std::string transactionId) {
  OrderedMap<std::string, Json> parameters;
  // Handlers pay one after another, and the first failure stops the rest, so later handlers are
  // never asked for payment.
  for (const auto& handler : handlers) {
    const PaymentProcessResult result = co_await handler->ProcessPayment(transactionId);
    if (result.success) {
      if (result.parameters) {
        // When two handlers give the same key, the later one's value is sent.
        for (const auto& [key, value] : *result.parameters) parameters[key] = value;
      }
      continue;
    }
    // Only a failed handler that names a product has a store purchase to drop on the server; other
    // failures return without a call. If the drop itself fails, that is logged and the purchase
    // fails all the same.
    const Json* productId = result.parameters ? result.parameters->Find("productId") : nullptr;
    if (productId) {
      const auto deleted = co_await Settled(cloud::Call<DeletePendingPurchaseResponse>(
          "Purchasing_DeletePendingPurchase",
          DeletePendingPurchaseRequest{productId->StringOr(""), transactionId}));
      if (!deleted) LogWarning("The pending purchase stays: {0}", deleted.Error().Message());
    }
    co_return Optional<OrderedMap<std::string, Json>>();
  }
  // May be empty and still mean success, as when the handlers give no parameters. Failure is the
  // empty Optional above, and RunPurchase tells the two apart.
  co_return parameters;
}

}  // namespace

List<Ref<IPaymentHandler>> PurchasingService::PaymentHandlers(
    const PurchasableInstance& purchasable) const {
  OrderedMap<std::string, List<backend::PaymentAmount>> groups;
  // Costs of one kind share a handler: "currency.gems", "currency.coins" and "iap.gold" make two
  // groups and so two handlers.
  for (const auto& cost : purchasable.costs) groups[KindOf(cost.id)].Add(cost);
  List<Ref<IPaymentHandler>> handlers;
  for (const auto& [kind, costs] : groups) {
    if (kind == "currency") {
      handlers.Add(MakeRef<CurrencyPaymentHandler>(costs));
    } else if (kind == "items") {
      handlers.Add(MakeRef<ItemPaymentHandler>(costs));
    } else if (kind == "iap") {
      const std::string productId = IapProductId(costs);
      handlers.Add(MakeRef<IAPPaymentHandler>(
          costs, purchaser_,
          productId.empty() ? Optional<sdk::StoreProduct>() : GetProductInfo(productId)));
    } else if (kind == "video" || kind == "free") {
      // Neither kind passes its costs on. A purchasable without costs gets no handlers at all, and
      // RunPurchase then goes straight from start to completion.
      handlers.Add(MakeRef<VideoPaymentHandler>());
    }
  }
  return handlers;
}

Task<CompletePurchaseResponse> PurchasingService::RunPurchase(PurchasableInstance purchasable,
                                                              std::string containerId, int amount) {
  // Noted before any handler runs, because the purchaser's events during payment are passed on
  // with these two.
  currentPurchasable_ = purchasable;
  currentContainerId_ = containerId;
  GetProductInfo(purchasable);
  const List<Ref<IPaymentHandler>> handlers = PaymentHandlers(purchasable);
  for (const auto& handler : handlers) {
    // Every handler must be able to pay before the server is asked to open a transaction, so a
    // refusal here leaves nothing to drop.
    if (!handler->CanPay()) co_return Failed();
  }

  // Holds its own copy of the list, and so its own references to the handlers.
  const auto endAll = [handlers](bool success, const Optional<CompletePurchaseResponse>& answer) {
    for (const auto& handler : handlers) handler->EndPayment(success, answer);
  };
  // A failed call ends the handlers unconfirmed: a paid store purchase stays for the recovery.
  const auto started = co_await Settled(cloud::Call<StartPurchaseResponse>(
      "Purchasing_StartPurchase",
      StartPurchaseRequest{purchasable.id, GetPlatform(), amount, containerId}));
  if (!started) {
    endAll(false, {});
    started.Error().Throw();
  }
  const std::string transactionId = started.Value().transactionId;
  if (transactionId.empty()) co_return Failed();

  const auto parameters = co_await ProcessPayments(handlers, transactionId);
  if (!parameters) {
    endAll(false, {});
    co_return Failed();
  }
  CompletePurchaseRequest request{.transactionId = transactionId, .platform = platform_};
  // May fill in productId from the handlers' parameters. Complete goes by that field: with it an
  // unanswered purchase is kept for another ask, without it the transaction is called off.
  request.AddCustomParameters(*parameters);
  // The handlers travel with the request, so they stay alive if the answer comes only long after
  // this call has ended.
  co_return co_await Complete({request, handlers, purchasable, containerId}, kCompletionAsks);
}

Task<CompletePurchaseResponse> PurchasingService::Complete(Unsettled purchase, int asks) {
  const std::string productId = purchase.request.productId;
  // Marks a kept purchase as being asked about, so that neither a change of goods nor a new
  // Purchase asks a second time meanwhile. A first completion has no entry yet; it gets one only
  // if it fails.
  if (Unsettled* kept = unsettled_.Find(productId)) kept->asking = true;
  if (!productId.empty()) WatchGoods();
  // Taken after the watch has begun, so each change from here on counts as goods that came in
  // during this call.
  const int goodsChangesBefore = goodsChanges_;
  // With asks at 2, a lost connection on the first ask always leads to a second, and one on the
  // second leads to a third only if goods came in. The third is the last, since ask is then above
  // asks. Errors not caused by the connection end the loop at once.
  for (int ask = 1;; ++ask) {
    const auto completed = co_await Settled(cloud::DeltaCall<CompletePurchaseResponse>(
        "Purchasing_CompletePurchase", purchase.request));
    if (completed) {
      // Removed before the answer is passed on, so that listeners who change goods or buy again do
      // not find this purchase still open.
      unsettled_.Remove(productId);
      TakeAnswer(purchase, completed.Value());
      co_return completed.Value();
    }
    // The server keeps a completion's answer, and may have granted it after this game stopped
    // waiting for it: asked again, it answers as it did. Goods that came in meanwhile, as a grant
    // brings them, are worth one more ask.
    const bool goodsCame = goodsChanges_ != goodsChangesBefore;
    if (net::CausedByConnection(completed.Error()) && (ask < asks || (ask == asks && goodsCame))) {
      co_await DelayRealTime(kCompletionPauseSeconds);
      continue;
    }
    // The store's payment is made, and the server may have granted it with its answer lost: the
    // handlers stay as they are, the store purchase unconfirmed and pending with the purchaser,
    // until it is asked again or the recovery of a later start takes it.
    if (!productId.empty()) {
      purchase.asking = false;
      unsettled_[productId] = purchase;
    } else if (const std::string id = purchase.request.transactionId; !id.empty()) {
      calledOff_[id] = {.purchase = purchase};
      WatchGoods();
      // An answer here goes back to the caller as an ordinary one, possibly a success. Without one
      // the original error is thrown and the entry waits in calledOff_ for CallOffAgain.
      if (const auto answer = co_await CallOff(id)) co_return *answer;
    }
    completed.Error().Throw();
  }
}

void PurchasingService::WatchGoods() {
  // Subscribes once. If the inventory is not registered yet the flag stays false, and the next
  // completion tries again.
  if (watchingGoods_) return;
  const auto inventory = Services::GetIfRegistered<data::IKorvexInventory>();
  if (!inventory) return;
  watchingGoods_ = true;
  inventory->InventoryUpdated.Subscribe(this, &PurchasingService::OnGoodsChanged);
}

void PurchasingService::OnGoodsChanged(const data::InventoryUpdate&) {
  ++goodsChanges_;
  // The ids are gathered first because settling changes unsettled_, which must not happen while it
  // is being walked.
  List<std::string> productIds;
  for (const auto& [productId, unsettled] : unsettled_) {
    if (!unsettled.asking) productIds.Add(productId);
  }
  for (const auto& productId : productIds) SettleAfterAll(productId).Forget();
  CallOffAgain();
}

void PurchasingService::CallOffAgain() {
  for (const auto& id : calledOff_.Keys()) CallOffAfterAll(id).Forget();
}

Task<> PurchasingService::SettleAfterAll(std::string productId) {
  const Unsettled* kept = unsettled_.Find(productId);
  if (!kept || kept->asking) co_return;
  // Copied now, because Complete removes the kept entry once the answer is in, and the event below
  // still needs the purchasable.
  const PurchasableInstance purchasable = kept->purchasable;
  // Asks once, and once more only if further goods come in meanwhile. The change that led here was
  // counted before Complete took its starting count.
  const auto settled = co_await Settled(Complete(*kept, 1));
  if (!settled) {
    LogWarning("The purchase of {0} is still unanswered: {1}", productId,
               settled.Error().Message());
  } else if (settled.Value().transactionResult.success) {
    // The Purchase call that began this has already ended with an error, so a late success is told
    // through this event.
    CompletedAfterAll.RaiseGuarded(purchasable, settled.Value());
  }
}

Task<> PurchasingService::CallOffAfterAll(std::string transactionId) {
  const auto kept = calledOff_.Find(transactionId);
  if (!kept) co_return;
  const PurchasableInstance purchasable = kept->purchase.purchasable;
  const auto answer = co_await CallOff(transactionId);
  if (answer && answer->transactionResult.success)
    CompletedAfterAll.RaiseGuarded(purchasable, *answer);
}

Task<Optional<CompletePurchaseResponse>> PurchasingService::CallOff(std::string transactionId) {
  CalledOff* kept = calledOff_.Find(transactionId);
  // Empty means that nothing was learned: the entry is gone, another call is already asking, or
  // the server could not be reached. In the last case the entry stays and asking is cleared, so
  // that a later try can go on.
  if (!kept || kept->asking) co_return {};
  kept->asking = true;
  Optional<CompletePurchaseResponse> told;
  if (!kept->dropped) {
    const auto dropped = co_await Settled(cloud::Call<DeletePendingPurchaseResponse>(
        "Purchasing_DeletePendingPurchase", DeletePendingPurchaseRequest{{}, transactionId}));
    // Looked up again after each await, since the map may have changed meanwhile and the old
    // pointer may no longer hold.
    kept = calledOff_.Find(transactionId);
    if (!kept) co_return {};
    if (!dropped) {
      kept->asking = false;
      LogWarning("The purchase {0} given up on stays open: {1}", transactionId,
                 dropped.Error().Message());
      co_return {};
    }
    // Remembered, so that if the ask below fails the next try skips the drop and goes straight to
    // asking.
    kept->dropped = true;
    // The drop's answer says what became of it, so that a bad connection costs one wait, not two.
    if (const auto& result = dropped.Value().transactionResult) {
      told.Emplace();
      told->transactionResult = *result;
      told->purchasable = dropped.Value().purchasable;
    }
  }
  const Unsettled purchase = kept->purchase;
  if (!told) {
    // A server that answers the drop with nothing: no longer open, it can be granted no more, and
    // asked, the server answers as it did, or that it failed.
    const auto asked = co_await Settled(cloud::DeltaCall<CompletePurchaseResponse>(
        "Purchasing_CompletePurchase", purchase.request));
    kept = calledOff_.Find(transactionId);
    if (!kept) co_return {};
    if (!asked) {
      kept->asking = false;
      LogWarning("The purchase {0} given up on is still unanswered: {1}", transactionId,
                 asked.Error().Message());
      co_return {};
    }
    told = asked.Value();
  }
  // Removed before TakeAnswer, whose listeners may read purchasables and so start CallOffAgain;
  // the transaction would otherwise be taken up again.
  calledOff_.Remove(transactionId);
  TakeAnswer(purchase, *told);
  co_return *told;
}

void PurchasingService::TakeAnswer(const Unsettled& purchase,
                                   const CompletePurchaseResponse& answer) {
  const PurchasableInstance& purchasable = purchase.purchasable;
  const std::string& containerId = purchase.containerId;
  // An answer need not bring a record. One that does is put in the cache before the event, and
  // also into the cached container the purchase was made from, if there is one.
  if (answer.purchasable && !answer.purchasable->id.empty()) {
    Cache(*answer.purchasable);
    PurchasingUpdated.RaiseGuarded(*answer.purchasable);
    if (!containerId.empty()) {
      if (auto* container = containersCache_.Find(containerId)) {
        container->UpdatePurchasable(*answer.purchasable);
      }
    }
  }
  if (!answer.transactionResult.success && purchasable.Product) {
    OnPurchaseFail.RaiseGuarded(*purchasable.Product,
                                IKorvexPurchaser::PurchaseException(
                                    sdk::PurchaseFailureReason::Unknown, purchasable.Product->id,
                                    "Purchasing_CompletePurchase failed"),
                                currentPurchasable_, currentContainerId_);
  }
  // Runs for refusals too: any answer, good or bad, settles the payment, unlike a lost one, which
  // leaves the handlers untouched.
  for (const auto& handler : purchase.handlers) {
    handler->EndPayment(answer.transactionResult.success, answer);
  }
}

Task<Optional<CompletePurchaseResponse>> PurchasingService::Recover(sdk::StoreProduct product) {
  // A purchase without a receipt cannot be granted, and stays unconfirmed.
  if (!product.HasReceipt()) co_return Optional<CompletePurchaseResponse>();
  // Names no transaction: the server is given the product and its receipt, which is what the store
  // still holds from an earlier run.
  const RecoverPendingPurchaseRequest request{platform_, product.id, product.receipt,
                                              static_cast<int>(product.localizedPrice.ToInt64()),
                                              product.isoCurrencyCode};
  co_return Optional<CompletePurchaseResponse>(co_await cloud::DeltaCall<CompletePurchaseResponse>(
      "Purchasing_RecoverPendingPurchase", request));
}

Task<List<CompletePurchaseResponse>> PurchasingService::CheckPendingPurchases() {
  // Initialization ends even when loading the products fails, so this wait is not endless; the
  // purchaser may then be missing, which the next line turns into an error.
  co_await Initialized();
  if (!purchaser_) throw InvalidOperationError("Purchasing has no purchaser");
  const auto recoveries = purchaser_->ConsumeRecoveredPurchases(
      productIds_,
      {this, [this](sdk::StoreProduct product) { return Recover(std::move(product)); }});
  List<CompletePurchaseResponse> answers;
  bool allAnswered = true;
  for (const auto& recovery : recoveries) {
    const auto answer = co_await recovery;
    if (answer) {
      answers.Add(*answer);
    } else {
      // One recovery without an answer is enough to keep the server's pending purchases: of three
      // with one empty, two answers are returned and the cleanup below is skipped. A recovery that
      // throws leaves before it as well.
      allAnswered = false;
    }
  }
  // A recovery that went unanswered needs its transaction at the next start. A run without any
  // leaves the server's unpaid transactions to the next one that has some, rather than calling
  // out at a moment when the player may well be offline.
  if (allAnswered && !recoveries.IsEmpty()) {
    cloud::Call<DeletePendingPurchaseResponse>("Purchasing_DeletePendingPurchases",
                                               DeletePendingPurchasesRequest{})
        .Forget();
  }
  co_return answers;
}

}  // namespace tresk::store
