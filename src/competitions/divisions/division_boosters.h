#pragma once

#include <string>

#include "navigation/contexts/panel_context.h"
#include "platform/base/cancellation.h"
#include "platform/base/date_time.h"
#include "platform/base/event.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Image;
class Text;
}  // namespace tresk

namespace tresk::ui {
class TimerController;
}

// The division boosters: timed items that multiply what a member adds to the club's round. The
// server applies them; these views tell whether one runs, which, and for how long.
namespace tresk::competitions {

class DivisionStates;

inline constexpr char kDivisionBoosterPopup[] = "DivisionBoosterPopup";

/// The boosters that the player holds. A booster runs while a double one is held; it is a triple
/// one while a triple one is held too.
struct DivisionBoosters {
  static DivisionBoosters OfCurrentUser();

  int doubles = 0;
  int triples = 0;
  /// Of the first item of each kind; the latest date without one.
  DateTime doubleExpiration = DateTime::MaxValue();
  DateTime tripleExpiration = DateTime::MaxValue();
};

/// The booster's picture of a division.
class DivisionBoosterIcon : public Component {
 public:
  void OnEnable() override;
  void OnDestroy() override { cancel_.Cancel(); }
  void Fill(const std::string& division);
  /// Of the current round of a `TeamDivisionContext`.
  void Fill(const Ref<navigation::IPanelContext>& context);

  Handle<Image> icon;
  bool autofill = false;

 private:
  Task<> LoadGraphics(std::string division, CancellationToken token);

  CancellationTokenSource cancel_;
  std::string currentDivision_;
};

/// Whether a booster runs and how long it has left; a tap opens the store at its boosters.
class DivisionBoosterButton : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void RefreshState();
  void OnClick();

  Node doppiettaIcon;
  Node triplettaIcon;
  Handle<Text> label;
  Handle<ui::TimerController> timer;

 private:
  void OnSecond();

  Subscription userChanged_;
  Subscription ticks_;
};

/// "DivisionBoosterPopup": what a booster does, with the time left of the one that runs.
class DivisionBoosterPopupFiller : public Component {
 public:
  void Fill();
  void OpenStore();

  Handle<DivisionStates> stateHandler;
  Handle<ui::TimerController> timer;
};

/// The duration of a booster bundle in the store.
class BoosterDivisionFiller : public Component {
 public:
  void Fill(const std::string& boosterId);

  Handle<Text> duration;
};

DivisionBoosterButton& BuildDivisionBoosterButton(Node parent, std::string name);
DivisionBoosterIcon& BuildDivisionBoosterIcon(Node parent, std::string name, float size);
void BuildDivisionBoosterPopup(Node popup);
/// The store's two booster slots.
void AddDivisionBoosterStoreSlots(AppBuilder& app);

}  // namespace tresk::competitions
