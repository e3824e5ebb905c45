#pragma once

#include <string>
#include "events/aycw/aycw_records.h"

#include "devtools/debug_gui/gui.h"
#include "events/aycw/aycw_records.h"
#include "foundation/async/promise.h"
#include "platform/engine/input/pointer_events.h"
#include "platform/engine/scene/container.h"
#include "platform/engine/scene/routine.h"

namespace tresk {
class Button;
class ILogger;
}  // namespace tresk

namespace tresk::data {
class IAssetBundleManager;
}

namespace tresk::cloud {
class IUserManager;
}

namespace tresk::ui {
enum class CurrencyType;
}

namespace tresk::match {
class CardGenerator;
class ICardController;
}  // namespace tresk::match

namespace tresk::monetization {
class PiggyManager;
}

namespace tresk::navigation {
class INavigationParameters;
}

// Components that each exercise one feature by itself, from the developer's page of test
// behaviours. Nothing else refers to them; most draw their own controls in the developer layer.
namespace tresk::events {
class AYCWStalkLayout;
}

namespace tresk::devtools {

inline constexpr char kDeveloperTestBehavioursPanel[] = "DeveloperTestBehavioursPanel";

/// Downloads the store's graphics, and lists the bundles that are loaded.
class TestAssetBundleManager : public GUIBehaviour {
 public:
  Handle<data::IAssetBundleManager> assetManager;

  /// "/Store/{platform}/store_graphics" on the bundles' host.
  static std::string StoreGraphicsUrl();

  void Inject(Container& container) override;
  void OnGUI() override;
};

/// Flies a gain from 10 to 100 from `source` to `target`.
class TestCGA : public GUIBehaviour {
 public:
  ui::CurrencyType currency;
  Node source;
  Node target;

  TestCGA();
  void Play();
  void OnGUI() override;
};

/// A plain class with a field of each kind.
class TestClass {
 public:
  std::string myString;
  Node go;
  int go_id = 0;
  Vector3 somePosition;
  Color color;
  List<int> myArray{2, 43, 12};
};

/// Does nothing: a place for compression checks.
class TestCompression : public Component {};

/// Throws a test exception on its first frame and then on every 61st, for the crash reports.
class TestCrashlytics : public Component {
 public:
  static constexpr char kMessage[] = "test exception please ignore";

  int updatesBeforeException = 0;

  void Start() override { updatesBeforeException = 0; }
  void Update() override;
};

/// Follows a finger, within `min` and `max`.
class TestDragSprite : public Component, public IDragHandler {
 public:
  Vector3 min;
  Vector3 max;

  void OnDrag(PointerEvent& event) override;
};

/// Holds a climber's record and a stalk, for trying the climb's layout by hand.
class TestFiller : public Component {
 public:
  events::AYCWUserData userData;
  Handle<events::AYCWStalkLayout> stalkLayout;
};

/// Opens the banner of a club challenge.
class TestTeamChallengeNotification : public Component {
 public:
  void TestOpen();
};

/// Writes the bounds of the player's experience and the experience, as an error line.
class TestingManager : public GUIBehaviour {
 public:
  Handle<cloud::IUserManager> userManager;

  void Inject(Container& container) override;
  void OnGUI() override;
};

/// Deals the whole deck anew every second, laid out in rows.
class CardGeneratorTest : public GUIBehaviour {
 public:
  int cardPerRow = 8;
  Ref<match::CardGenerator> cardGenerator;
  float rowSpace = 150;
  float colSpace = 80;

  /// Where the `index`th card of a deal lies.
  static Vector2 PlaceOf(int index, int cardPerRow, float rowSpace, float colSpace);

  void Start() override;
  void OnGUI() override;

 private:
  Routine Deal();

  List<Handle<match::ICardController>> cards_;
};

/// Calls the server's test procedures.
class NakamaTest : public Component {
 public:
  Promise<> ChangeCurrencies();
  Promise<> AddTombolaTickets();

 private:
  static Promise<> Call(std::string procedure);
};

/// A column of buttons that log at each level.
class NLogTester : public GUIBehaviour {
 public:
  static Ref<ILogger> Log();

  void OnGUI() override;
};

/// Starts the social network, and tells it the app is active.
class FacebookTestInitializer : public Component {
 public:
  void Awake() override { Initialize().Forget(); }

 private:
  Task<> Initialize();
};

/// Binds the card generator of its scene to `defaultDeck`.
class FakeInstaller : public Installer {
 public:
  Ref<match::CardGenerator> defaultDeck;

  void InstallBindings(Container& container) override;
};

/// Shows nothing by itself: a place for the prize spinner.
class PrizeSpinnerTest : public Component {};

/// Hides the sample layouts that are set.
class SamplesManager : public Component {
 public:
  Node portrait16;
  Node landscape16;
  Node portrait4;
  Node landscape4;

  void OnEnable() override;
};

/// Opens the piggy bank's popup in its tutorial, once the piggies are loaded.
class TestPiggyTutorial : public Component {
 public:
  Handle<monetization::PiggyManager> piggyManager;
  Handle<Button> button;

  /// Parameters of the popup in its tutorial.
  static Ref<navigation::INavigationParameters> PopupNavParams();

  void Inject(Container& container) override;
  void Start() override { StartRoutine(EnableWhenReady()); }
  void OpenPiggyTutorial();

 private:
  Routine EnableWhenReady();
};

/// Shows one test's object at a time.
class TestBehavioursSelector : public Component {
 public:
  List<Node> stages;

  void Show(int index);
};

void BuildDeveloperTestBehavioursPanel(Node panel);

}  // namespace tresk::devtools
