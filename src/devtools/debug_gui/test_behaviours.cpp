/*
 * Implements small components that each try one feature: bundles, gains, crash reports, dragging,
 * dealing cards, server calls, logging and the piggy tutorial. Those with OnGUI draw their buttons
 * and act on a press in the same pass, others work from frame updates, routines or clicks wired up
 * by the page. They share no state with each other; injected or assigned handles are mostly tested
 * before use, so a partly set up component stays idle. TestBehavioursSelector decides which one's
 * object is active.
 */
#include "devtools/debug_gui/test_behaviours.h"

#include <functional>

#include "app/bundles/asset_bundle_manager.h"
#include "backend/adapters/i_korvex_client.h"
#include "cloud/i_user_manager.h"
#include "clubs/challenges/team_challenge_controller.h"
#include "data/currency/currency_type.h"
#include "data/user/tresk_user.h"
#include "devtools/debug_gui/dev_gui.h"
#include "foundation/logging/log_manager.h"
#include "foundation/logging/logger.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "match/cards/card_generator.h"
#include "monetization/piggy/piggy_bank_popup.h"
#include "monetization/piggy/piggy_manager.h"
#include "navigation/legacy/page.h"
#include "navigation/navigator.h"
#include "platform/base/log.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/services/asset_bundle.h"
#include "platform/engine/services/device.h"
#include "platform/engine/services/preferences.h"
#include "platform/engine/services/settings.h"
#include "platform/net/network.h"
#include "platform/sdk/social_network.h"
#include "store/currency_gain/currency_gained_animations_controller.h"

namespace tresk::devtools {
namespace {

/// The controls drawn in the developer layer stand below the page's choices, and above the banner.
constexpr float kStageTop = 620;
constexpr float kStageBottom = 1080;

}  // namespace

std::string TestAssetBundleManager::StoreGraphicsUrl() {
  // The setting wins, and the fallback is the server's origin, which leaves out any path in the
  // server address.
  const std::string host =
      Settings::Get("bundles.storeGraphicsHost", net::Network::Get().ServerUrl().Origin());
  return Format("{0}/Store/{1}/store_graphics", host, Device::kPlatform);
}

void TestAssetBundleManager::Inject(Container& container) { container.Fill(assetManager); }

void TestAssetBundleManager::OnGUI() {
  const Vector2 screen = GUI::ScreenSize();
  // A strip 72 high that ends at the stage's bottom, so it runs from 1008 to 1080.
  GUI::BeginArea({0, kStageBottom - 72, screen.x, 72});
  GUI::BeginHorizontal(true);
  // The button call comes first because it also draws the button: with the tests swapped, a
  // missing manager would make it vanish.
  if (GUI::Button("DownloadBundle") && assetManager) {
    Promise<>(assetManager->DownloadBundle(StoreGraphicsUrl())).Forget();
  }
  if (GUI::Button("Log laodedBundles")) {
    for (const auto& bundle : AssetBundle::Loaded()) {
      // The hash is of the bundle object's address, so it tells objects apart within one run and
      // says nothing of their content.
      LogDebug("Bundle name {0} asset hash {1}", bundle->Name(),
               std::hash<const void*>{}(bundle.Get()));
    }
  }
  GUI::EndHorizontal();
  GUI::EndArea();
}

// Set here because the header declares the enum without its values.
TestCGA::TestCGA() : currency(data::CurrencyType::Coins) {}

void TestCGA::Play() {
  const auto gains = ServiceLocator::CurrencyGainedAnimationsController();
  // Only the target is required; an unset source is passed on as it is.
  if (!gains || !target) return;
  auto landing = MakeRef<ui::CurrencyGainedAnimationTarget>();
  landing->animationTarget = target;
  // The target node serves both as the point to fly to and as the container.
  landing->container = target;
  gains->Enqueue(
      {.currency = currency, .oldValue = 10, .newValue = 100, .source = source, .target = landing});
}

void TestCGA::OnGUI() {
  GUI::BeginArea({200, kStageTop + 200, 200, 200});
  if (GUI::Button("test cga")) Play();
  GUI::EndArea();
}

void TestCrashlytics::Update() {
  if (updatesBeforeException < 1) {
    // The counter is refilled before the throw, which leaves the method at once; otherwise every
    // later frame would throw too. After a throw, 60 frames count from 60 down to 0 and the next
    // one throws again.
    updatesBeforeException = 60;
    throw Error(kMessage);
  }
  --updatesBeforeException;
}

void TestDragSprite::OnDrag(PointerEvent& event) {
  const Node node = GetNode();
  // Both the finger's present and previous positions are turned into the parent's space and
  // subtracted, so the sprite keeps up under a scaled parent: at scale 0.5, a move of 10 in world
  // units becomes 20 local ones.
  const Vector2 delta = node.Parent().WorldToLocal(event.WorldPosition()) -
                        node.Parent().WorldToLocal(event.WorldPosition() - event.delta);
  Vector3 at = node.LocalPosition() + Vector3{delta.x, delta.y, 0};
  // std::clamp needs min to be no greater than max on each axis. Depth is not clamped, and the
  // drag leaves it unchanged.
  at.x = std::clamp(at.x, min.x, max.x);
  at.y = std::clamp(at.y, min.y, max.y);
  node.SetLocalPosition(at);
}

void TestTeamChallengeNotification::TestOpen() {
  if (const auto banner = ServiceLocator::TeamChallengeNotificationController()) banner->Open();
}

void TestingManager::Inject(Container& container) { container.Fill(userManager); }

void TestingManager::OnGUI() {
  GUI::BeginArea({GUI::ScreenSize().x - 220, kStageTop, 200, 80});
  if (GUI::Button("LevelUp") && userManager) {
    const auto user = userManager->CurrentUser();
    const IntRange range = user->ExperienceRange();
    LogError("Exp: {0} - {1}, {2} ", range.min, range.max, user->Experience());
  }
  GUI::EndArea();
}

Vector2 CardGeneratorTest::PlaceOf(int index, int cardPerRow, float rowSpace, float colSpace) {
  // At least one card per row, so the division and remainder below never meet a zero.
  const int perRow = std::max(cardPerRow, 1);
  // Rows go downwards, hence the minus. With 8 per row and the default spacing, index 10 is column
  // 2 of row 1 and lies at (160, -150).
  return {static_cast<float>(index % perRow) * colSpace,
          -static_cast<float>(index / perRow) * rowSpace};
}

void CardGeneratorTest::Start() { StartRoutine(Deal()); }

Routine CardGeneratorTest::Deal() {
  while (true) {
    // The last deal is destroyed before the new one is made, so decks don't pile up. A handle may
    // already be empty, and without a generator the table stays bare.
    for (const auto& card : cards_) {
      if (card) card->CardTransform().Destroy();
    }
    cards_.Clear();
    if (cardGenerator) cards_ = cardGenerator->GenerateDeck(true, GetNode());
    for (int i = 0; i < cards_.Count(); ++i) {
      const Node card = cards_[i]->CardTransform();
      const Vector2 at = PlaceOf(i, cardPerRow, rowSpace, colSpace);
      // Only x and y are set, so each card keeps the depth it was dealt with.
      card.SetLocalPosition({at.x, at.y, card.LocalPosition().z});
    }
    co_await Delay(1);
  }
}

void CardGeneratorTest::OnGUI() {
  // Its pass holds nothing of its own.
  GUI::BeginArea({0, 0, GUI::ScreenSize().x, GUI::ScreenSize().y});
  GUI::EndArea();
}

// The name is taken by value because the coroutine can outlive the caller's string. The user is
// saved before the request is made, an order to keep as the procedures work on the user's data.
Promise<> NakamaTest::Call(std::string procedure) {
  ServiceLocator::UserManager()->SaveUserBeforeDeltaOperation();
  const auto client = Services::Get<backend::IKorvexClient>();
  co_await Settled(client->RpcAsync(procedure));
}

Promise<> NakamaTest::ChangeCurrencies() { return Call("TestUserChanges"); }
Promise<> NakamaTest::AddTombolaTickets() { return Call("AddTombolaCards"); }

Ref<ILogger> NLogTester::Log() { return LogManager::GetLogger("test"); }

void NLogTester::OnGUI() {
  // Twelve buttons in the room below the choices.
  constexpr float kScale = 0.5f;
  GUI::SetScale(kScale);
  // Positions are divided by the scale to land at the same place on screen: the top of 620 is
  // given as 1240, and the height of 460 as 920.
  GUI::BeginArea(
      {20 / kScale, kStageTop / kScale, GUI::ScreenSize().x, (kStageBottom - kStageTop) / kScale});
  const auto log = Log();
  if (GUI::Button("Prova Debug")) LogInfo("Prova Debug {0}", 1);
  if (GUI::Button("Prova Error")) LogError("Prova Error {0}", 400);
  if (GUI::Button("Prova Logger Verbose")) log->Verbose("Prova Logger Verbose");
  if (GUI::Button("Prova Logger Info")) log->Info("Prova Logger Info");
  if (GUI::Button("Prova Logger Debug")) log->Debug("Prova Logger Debug");
  if (GUI::Button("Prova Logger Warning")) log->Warning("Prova Logger Warning");
  if (GUI::Button("Prova Logger Error")) log->Error("Prova Logger Error");
  if (GUI::Button("Prova Logger Fatal")) log->Fatal("Prova Logger Fatal");
  if (GUI::Button("Prova Logger Format")) log->Debug("prova {0}", 12345);
  if (GUI::Button("Fake Exception Catched")) {
    try {
      // Thrown and caught on the spot, because ErrorPtr::Current needs an exception being handled.
      // The next button lets its exception leave OnGUI instead.
      throw ArgumentError("Fake Exception Catched");
    } catch (...) {
      log->LogException(ErrorPtr::Current());
    }
  }
  if (GUI::Button("Fake Exception")) throw ArgumentError("Fake Exception for Logger");
  if (GUI::Button("Print Config")) log->Error(Preferences::GetString("treskLocalConfigs", ""));
  GUI::EndArea();
}

Task<> FacebookTestInitializer::Initialize() {
  auto& network = sdk::SocialNetwork();
  if (!network.IsInitialized()) co_await network.Initialize();
  // Asked again after the wait, since initialising can end without success and the app is only
  // activated on a started network.
  if (network.IsInitialized()) {
    network.ActivateApp();
  } else {
    LogInfo("The social network failed to initialise");
  }
}

void FakeInstaller::InstallBindings(Container& container) {
  if (!defaultDeck) return;
  // The deck gets its container before it is bound, so whoever resolves it finds the context set.
  // With no deck nothing is bound.
  defaultDeck->SetContext(Handle<Container>(&container));
  container.Bind<match::CardGenerator>(defaultDeck);
}

void SamplesManager::OnEnable() {
  for (const Node& sample : {portrait16, landscape16, portrait4, landscape4}) {
    if (sample) sample.SetActive(false);
  }
}

Ref<navigation::INavigationParameters> TestPiggyTutorial::PopupNavParams() {
  auto params = MakeRef<monetization::PiggyBankPopup::NavParams>();
  params->tutorial = true;
  return params;
}

void TestPiggyTutorial::Inject(Container& container) { container.Fill(piggyManager); }

Routine TestPiggyTutorial::EnableWhenReady() {
  if (button) button->SetInteractable(false);
  // The handle is tested on every poll, so a manager that arrives late still counts. Until it is
  // ready the button stays disabled.
  co_await WaitUntil([this] { return piggyManager && piggyManager->IsReady(); });
  if (button) button->SetInteractable(true);
}

// Doesn't check readiness itself: the disabled button holds it back, so other callers must wait
// for the manager.
void TestPiggyTutorial::OpenPiggyTutorial() {
  ServiceLocator::Navigator()
      ->Open(monetization::kPiggyBankPopup,
             MakeRef<navigation::NavigationParametersWrapper>(PopupNavParams()))
      .Forget();
}

void TestBehavioursSelector::Show(int index) {
  // Exactly one stage is active for a valid index; one out of range, such as -1, hides them all.
  for (int i = 0; i < stages.Count(); ++i) stages[i].SetActive(i == index);
}

}  // namespace tresk::devtools
