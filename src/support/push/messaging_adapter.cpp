/*
 * Connects Firebase messaging to the push interfaces. RegisterDevice creates a listener, which
 * subscribes to the SDK and asks for a token; messages and tokens then pass from the SDK through
 * the listener to the adapter, which raises its own event and stores the token. Topic calls go
 * from the adapter to the SDK directly, guarded by a readiness flag that the whole process shares.
 */
#include "support/push/messaging_adapter.h"

#include "foundation/async/promise_timer.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "platform/base/archive.h"
#include "platform/engine/scene/scenes.h"
#include "platform/sdk/messaging.h"
#include "support/scenes.h"

namespace tresk::support {
namespace {

constexpr std::string_view kTokenKey = "KorvexTokenFcm";

// Starts false and is only ever set to true, by CheckDependencies.
const Static<bool> firebaseReady;

SimpleLogger& Log() { return *ServiceLocator::Log(); }

Task<> CheckDependencies() {
  const auto status = co_await sdk::Messaging().CheckAndFixDependencies();
  if (status == sdk::DependencyStatus::Available) {
    *firebaseReady = true;
  } else {
    Log().Error("Could not resolve all Firebase dependencies: {0}", status);
  }
}

/// Waits for the service to be known ready, since a topic subscribed before that is lost.
Promise<std::string> SubscribeWhenReady(std::string topic) {
  // The first test skips a needless check, the second turns a failed one into a rejected promise,
  // so a caller does not take the topic for subscribed.
  if (!*firebaseReady) co_await CheckDependencies();
  if (!*firebaseReady) throw InvalidOperationError("Messaging is not available: " + topic);
  sdk::Messaging().Subscribe(topic);
  co_return std::string();
}

}  // namespace

FirebaseMessageListener::FirebaseMessageListener() {
  auto& messaging = sdk::Messaging();
  // Both handlers stand before the token is requested, so that an answer cannot come ahead of
  // them.
  messaging.MessageReceived.Subscribe(this, &FirebaseMessageListener::OnMessageReceived);
  messaging.TokenReceived.Subscribe(this, &FirebaseMessageListener::OnTokenReceived);
  if (FirebaseMessagingAdapter::CheckFirebaseAvailability()) {
    Log().Verbose("[FirebaseMessageListener] InitializeFirebase");
  }
  messaging.RequestToken();
}

void FirebaseMessageListener::OnMessageReceived(const sdk::PushMessage& message) {
  GotNotification.Raise({message.data});
}

void FirebaseMessageListener::OnTokenReceived(const std::string& token) {
  // An empty token is not raised, so RegisterDevice goes on waiting for a real one and the stored
  // token is left alone.
  if (token.empty()) {
    Log().Verbose("[FirebaseMessageListener] QUALCOSA E' ANDATO STORTO NELL'INIT DI FIREBASE");
    return;
  }
  Log().Info("[FirebaseMessageListener] Received Token");
  cachedToken = token;
  OnToken.Raise(token);
}

void FirebaseMessageListener::CheckAndroidNotification() {
  const std::string intent = sdk::Messaging().GetIntentJson();
  Log().Verbose("[FirebaseMessageListener] Intent: {0}", intent);
  if (intent.empty()) return;
  try {
    // An intent that reads as JSON null holds no payload and raises nothing; one that cannot be
    // parsed is logged, so registration goes on.
    if (const auto payload = FromJson<Optional<Payload>>(intent)) GotNotification.Raise({*payload});
  } catch (...) {
    Log().LogException(ErrorPtr::Current());
  }
}

void FirebaseMessageListener::PlotMessage(const sdk::PushMessage& message) {
  Log().Verbose("[FirebaseMessageListener] Plotting new message received");
  const std::pair<std::string_view, std::string_view> fields[] = {
      {"from", message.from},
      {"collapse_key", message.collapseKey},
      {"err desc", message.errorDescription},
      {"mes_type", message.messageType},
      {"m_id", message.messageId},
      {"error", message.error}};
  for (const auto& [name, value] : fields) {
    if (!value.empty()) Log().Verbose("[FirebaseMessageListener] {0}: {1}", name, value);
  }
  if (message.data.IsEmpty()) return;
  Log().Verbose("[FirebaseMessageListener] data:");
  for (const auto& [key, value] : message.data) {
    Log().Verbose("[FirebaseMessageListener]  {0} : {1}", key, value);
  }
  Log().Verbose("[FirebaseMessageListener] Raw Data: {0}", ToJson(message.data));
}

void FirebaseMessageListener::Destroy() {
  Log().Verbose("[FirebaseMessageListener]  Destory MessageListener");
  sdk::Messaging().MessageReceived.Unsubscribe(this);
  sdk::Messaging().TokenReceived.Unsubscribe(this);
}

bool FirebaseMessagingAdapter::CheckFirebaseAvailability() {
  // Started but not awaited, so this call may return false while the check is still running; a
  // later call sees its result.
  if (!FirebaseReady()) CheckDependencies().Forget();
  return FirebaseReady();
}

bool FirebaseMessagingAdapter::FirebaseReady() { return *firebaseReady; }

Promise<std::string> FirebaseMessagingAdapter::RegisterDevice() {
  // Holds everything back until the main scene exists, so no listener is created and no token
  // requested before that.
  co_await ServiceLocator::PromiseTimer()->WaitUntil(
      this, [] { return static_cast<bool>(Scenes::Find(kMainScene)); });
  Log().Verbose("Firebase Register Device");
  ml_ = MakeRef<FirebaseMessageListener>();
  ml_->GotNotification.Subscribe(
      this, [this](const NotificationEventArgs& args) { GotNotification.Raise(args); });
  // Comes after the subscription above, or the intent's payload would be raised with nobody to
  // pass it on.
  ml_->CheckAndroidNotification();

  const PromiseResolutionSource<std::string> firstToken;
  // Stays subscribed after the first token, so a later one also replaces the stored value. The
  // source is captured by copy, because the handler outlives this coroutine.
  ml_->OnToken.Subscribe(this, [firstToken](const std::string& token) {
    SelectablePrefs::SetString(kTokenKey, token);
    Log().Verbose("Got Token");
    firstToken.Fulfill(token);
  });
  co_return co_await firstToken.Promise();
}

bool FirebaseMessagingAdapter::UnregisterDevice() {
  Log().Verbose("Firebase Unregister Device");
  // There is no listener before RegisterDevice has created one. The stored token is kept.
  if (ml_) ml_->Destroy();
  return true;
}

std::string FirebaseMessagingAdapter::ServiceSpecificIdentifier() const {
  // Read from the preferences, so a token stored earlier is given even before a new one arrives.
  return SelectablePrefs::GetString(kTokenKey);
}

void FirebaseMessagingAdapter::Register(const std::string&) {
  Log().Verbose("Firebase registration completed");
  registered = true;
}

void FirebaseMessagingAdapter::Unregister() {
  Log().Verbose("Firebase unregistration");
  registered = false;
}

Promise<std::string> FirebaseMessagingAdapter::Subscribe(const std::string& topic) {
  // The coroutine takes its own copy of the topic, as it may still be waiting when the caller's
  // string is gone.
  return SubscribeWhenReady(topic);
}

void FirebaseMessagingAdapter::Unsubscribe(const std::string& topic) {
  if (CheckFirebaseAvailability()) sdk::Messaging().Unsubscribe(topic);
}

}  // namespace tresk::support
