#include "ftue/hints/hints_install.h"

#include "foundation/services/service_locator.h"
#include "ftue/hints/hint_balloon.h"
#include "ftue/hints/hint_balloon_manager.h"
#include "navigation/slots.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/scene/registry.h"

namespace tresk::ftue {
namespace {

/// The hints that need no code of their own, the home's training button, then those that the
/// features register. The store's button has the free chest's, its only one.
void FillCatalogue(HintBaloonData& catalogue) {
  catalogue.dynamicBaloons = {
      {.name = "HintId_Training_01", .priority = 28, .type = "Training"},
  };
  for (const CatalogueHint& hint : Registry<CatalogueHint>::All()) {
    HintBaloonData::HintBaloonEntry entry = hint.entry;
    if (hint.condition) entry.showCondition = hint.condition();
    catalogue.dynamicBaloons.Add(std::move(entry));
  }
}

/// A hint of a button that a feature hangs on home, found by its name.
struct HomeHint {
  const char* button;
  HintBalloonManager::Type type;
  const char* text;
  const char* newType = "";
  HintPlacement place;
};

void AddHomeHints(Node screen, std::initializer_list<HomeHint> hints) {
  for (const HomeHint& hint : hints) {
    if (const Node node = screen.FindDescendant(hint.button)) {
      AddHintBalloon(node, hint.type, hint.text, hint.newType, hint.place);
    }
  }
}

}  // namespace

void InstallHints(AppBuilder& app) {
  app.AddAsset<HintBaloonData>();
  app.AddAsset<HintBalloonManagerWrapper>();
  app.AddService<HintBalloonManager>([](HintBalloonManager& manager) {
    ServiceLocator::Provide<HintBalloonManager>(manager);
    FillCatalogue(Shared<HintBaloonData>());
    manager.hintBaloonData = Shared<HintBaloonData>();
  });

  using navigation::HomeButton;
  using navigation::HomeSlot;
  using Type = HintBalloonManager::Type;
  app.Add(HomeButton{.slot = HomeSlot::Screen, .order = 30, .build = [](Node screen) {
                       AddHomeHints(
                           screen,
                           // The bottom row has the club's button just above it, and the right
                           // column's beside: their bubbles hang below, clear of both.
                           {{"Training", Type::None, "Hint_Training", "Training", {.below = true}},
                            {"Inbox", Type::Messages, "Hint_Messages", "", {.below = true}},
                            {"Friends", Type::T_FriendList, "Hint_FriendList", "", {.below = true}},
                            {"TeamButton", Type::Teams, "Hint_Teams"}});
                     }});
}

}  // namespace tresk::ftue
