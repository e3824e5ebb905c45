#pragma once

#include <string>

#include "clubs/chat/team_chat_message.h"
#include "clubs/chat/team_chat_scroller.h"
#include "food_truck/requests/resource_request.h"
#include "food_truck/storage/storage_views.h"
#include "food_truck/strips/ingredient_cell.h"
#include "platform/engine/controls/button.h"
#include "ui/controls/button_click_batcher.h"
#include "ui/counters/slider_value_animator.h"
#include "ui/lists/abstract_team_chat_prefab.h"

namespace tresk::ui {
class TimerController;
}

// The club's requests of ingredients: the popup that asks, its cooldown, and the chat's card.
namespace tresk::food_truck {

inline constexpr char kRequestResourcePopup[] = "RequestResourcePopup";

/// "RequestResourcePopup": the ingredient to ask the club for.
class FoodTruckIngredientRequestFiller : public Component {
 public:
  struct Cell {
    std::string id;
    Handle<Button> button;
    Handle<FoodTruckStorageElementFiller> cell;
    Node selected;
  };

  void Fill(Ref<FoodTruckContext> context);
  void ResourceSelected(const std::string& id);
  void RequestResource();

  List<Cell> cells;
  Handle<Text> buttonLabel;
  Handle<Button> button;
  std::string currentSelection;

 private:
  Promise<> Request(std::string ingredientId);
};

/// The button that asks the club. While the player's request is open (as long as the wait for the
/// next) it counts down its end and says what it has collected, read again at each change of the
/// truck's ingredients, as each gift brings one; once it has ended, filled or not, the next visit
/// tells the player how it went, once.
class IngredientRequestTimer : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnClick();

  Handle<ui::TimerController> timer;
  /// "Ask the club", or the open request's state.
  Handle<Text> label;
  /// The club's sign, which gives its room to the countdown while it runs.
  Node icon;

  /// Keeps the player's request to tell its end, made by this device or seen open.
  static void Remember(const std::string& requestId);

 private:
  void OnUserdata();
  void OnIngredientsChanged(Ref<navigation::IPanelContext>);
  void Refresh();
  /// The open request's figure, or its end if it filled.
  Promise<> Follow();
  /// What the remembered request came to, once it is no longer open.
  Promise<> TellTheEnd();

  /// The latest reading of the open request: an earlier one answered later is older.
  int follows_ = 0;
  /// The player's last request that the button shows, once it has read one.
  Optional<DateTime> shownRequest_;
};

/// A request's card in the club's chat.
class TeamIngredientRequestListElement : public clubs::TeamChatSenderCell {
 public:
  void Fill(const clubs::TeamChatMessage& message, const clubs::TeamData& teamData) override;
  void Awake() override;
  void FakeFill(const clubs::TeamChatMessage&, const clubs::TeamData&) override {}
  void Clear() override;
  float CalculateSize() override { return size; }
  void RefreshCellView() override;
  /// The click batcher's batch: one donation, whatever the clicks.
  void OnDonateClicked(int clicks);
  /// The first tap of a gift: the button is off at once, until the gift's answer, on every card
  /// that shows its request.
  void OnGiveStarted();

  float size = 264;
  Handle<Text> userName, date, progress, stateLabel, resourceQuantity;
  Handle<FoodTruckSingleIngredientFiller> elementFiller;
  Handle<ui::TimerController> timer;
  Handle<Button> donateButton;
  /// Takes the button's place once the viewer has given the most that one member may give.
  Handle<Text> gaveMostText;
  Handle<ui::UserInfoPanel> userInfoMe;
  Handle<ui::UserInfoPanel> userInfoOther;
  /// Point from the request to its sender's badge.
  Node arrowMe;
  Node arrowOther;
  /// The viewer's stock, with its label.
  Node stockRow;
  /// The units given so far, out of those asked.
  Handle<ui::SliderValueAnimator> slider;
  /// Quick taps of the donate button make one donation.
  Handle<ui::ButtonClickBatcher> batcher;
  /// The viewer's stock of the ingredient.
  int64_t currentIngredient = 0;
  int currentSliderValue = -1;

 private:
  Promise<> Show(Promise<Ref<RefCounted>> pending);
  Promise<> Give(Ref<FoodTruckResourceRequest> request);
  /// Whichever card tapped it: the card that shows the request now draws what the gift left.
  void OnGiftEnded(const Ref<FoodTruckResourceRequest>& request, bool done);
  void Draw();
  void MoveSlider(int current, bool stopRunning);

  Optional<clubs::TeamChatMessage> message_;
  Ref<FoodTruckResourceRequest> request_;
  bool mine_ = false;
  /// The request that the batch's first tap gave to, until the batch ends.
  Ref<FoodTruckResourceRequest> tapped_;
};

void BuildRequestButton(Node parent);
void InstallRequests(AppBuilder& app);

}  // namespace tresk::food_truck
