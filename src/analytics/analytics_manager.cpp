/*
 * Decides whether an event may be sent, gathers its contexts and hands both to the client. Awake
 * subscribes to two signals: one runs Init, the other marks the app as open. Init builds the
 * client and shares the context builders with a second client and with the registered reporters.
 * SendRecord then checks the switches, builds the contexts the caller gave and passes everything
 * on, while player contexts are built on demand through OfPlayer.
 */
#include "analytics/analytics_manager.h"

#include "analytics/client/endpoints.h"
#include "analytics/contexts/contexts.h"
#include "analytics/suppliers.h"
#include "cloud/i_user_manager.h"
#include "data/config/records/analytics_config.h"
#include "data/user/user_sources.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/open_app_signal.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "platform/engine/scene/registry.h"

namespace tresk::analytics {
namespace {

/// Without a configuration, every switch is on.
template <class Switch>
bool IsOn(Switch isOn) {
  try {
    const auto config = CurrentConfig();
    // Thrown to join the path of other configuration errors: each is logged and the switch counts
    // as on.
    if (!config) throw data::ConfigNotFoundException("analytics.default");
    return isOn(*config);
  } catch (const Error&) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
    return true;
  }
}

std::string ChooseEndpoint() {
  const bool isLive = IsLive();
  const auto config = CurrentConfig();
  const std::string configured = !config ? "" : isLive ? config->liveUrl : config->previewUrl;
  // An empty address in the configuration falls back to the built-in one, just as a missing
  // configuration does.
  return configured.empty() ? BuiltInEndpoint(isLive) : configured;
}

}  // namespace

AnalyticsManagerV3::AnalyticsManagerV3() = default;

AnalyticsManagerV3::~AnalyticsManagerV3() = default;

void AnalyticsManagerV3::Awake() {
  ServiceLocator::UserManager()->OnGSDone.Subscribe(this, &AnalyticsManagerV3::Init);
  if (const auto openApp = Supplied<IOpenAppSignal>()) {
    openApp->OpenAppDoneEvent().Subscribe(this, [this] { openAppDone = true; });
  }
}

void AnalyticsManagerV3::Init() {
  // Both the user manager's signal and analyticsEnabled lead here, so later calls must do nothing.
  if (Initialized()) return;
  RunGuarded([this] {
    const auto own = MakeRef<QuillfenAnalytics>(ChooseEndpoint(), MakeRef<TrustedTimeProvider>());
    RegisterGlobalContexts(*own);
    RegisterGlobalContexts(*Services::Get<QuillfenAnalytics>());
    const GlobalContexts shared{
        GetAppCtx, GetDeviceCtx, {this, [this] { return OfPlayer(GetUserCtx); }}};
    for (const auto& beside : Registry<ReportsBeside>::All()) beside.take(shared);
    // Assigned last: if a step above throws, Initialized stays false and a later call starts over.
    analytics = own;
  });
}

template <class C>
Optional<C> AnalyticsManagerV3::OfPlayer(C (*build)(const data::TreskUser&)) const {
  // With no player yet the result is a default-built C, not an empty Optional.
  const auto user = openAppDone ? data::CurrentUser() : nullptr;
  return user ? build(*user) : C();
}

void AnalyticsManagerV3::RegisterGlobalContexts(QuillfenAnalytics& client) {
  client.RegisterContext<AppCtx>(GetAppCtx);
  client.RegisterContext<DeviceCtx>(GetDeviceCtx);
  client.RegisterContext<UserCtx>({this, [this] { return OfPlayer(GetUserCtx); }});
  client.RegisterContext<TestingCtx>({this, [this] { return OfPlayer(GetTestingCtx); }});
  client.RegisterContext<AdvCtx>({this, [this] { return OfPlayer(GetAdvCtx); }});
  client.RegisterContext<AudienceCtx>({this, [this] { return OfPlayer(GetAudienceCtx); }});
  // Each type listed here needs a builder registered above, since the client leaves out a type
  // that has none.
  client.SetGlobalContexts<AppCtx, DeviceCtx, UserCtx, TestingCtx, AdvCtx, AudienceCtx>();
}

bool AnalyticsManagerV3::analyticsEnabled() {
  // More than a query: once the app is open, it also retries a setup that failed earlier.
  if (openAppDone) Init();
  return Initialized() && IsOn([](const auto& config) { return !config.disabled; });
}

bool AnalyticsManagerV3::eventToSend(std::string_view eventId) const {
  return IsOn([&](const auto& config) { return config.IsEventActive(eventId); });
}

void AnalyticsManagerV3::SendRecord(std::type_index type, Archive::Binding event,
                                    const EventContexts& contexts, std::string_view switchKey) {
  RunGuarded([&] {
    if (!analyticsEnabled() || !eventToSend(switchKey)) return;

    Optional<TransactionCtx> transaction;
    if (const auto info = contexts.transaction.Read()) transaction = GetTransactionCtx(*info);
    Optional<GameCtx> game;
    if (contexts.game) game = GetGameCtx(*contexts.game);
    Optional<FeatureCtx> feature;
    // isFeatureOfTable takes the feature from the table id of the game context, so contexts.game
    // must be set with it, and the game context must be built first.
    if (contexts.feature) {
      feature = FeatureCtx::Get(
          EnumName(contexts.isFeatureOfTable
                       ? AnalyticsV3_FeatureCtxHelper::GetFeatureContextFromTableId(game->table_id)
                       : *contexts.feature));
    }
    Optional<OfferCtx> offer;
    if (contexts.offer) offer = OfferCtx::Get(*contexts.offer);

    // The bindings refer to locals, which is enough because the client turns them into text before
    // it returns. Contexts left empty are dropped there.
    analytics->SendRecord(type, event,
                          {Archive::Bind(transaction), Archive::Bind(game), Archive::Bind(feature),
                           Archive::Bind(offer)});
  });
}

}  // namespace tresk::analytics
