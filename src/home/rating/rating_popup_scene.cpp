/*
 * Builds the two rating popups. BuildRatingPopup adds the component first and then fills its
 * fields as the nodes are made, so that its methods can light the stars, move the hand and resize
 * the card. The older popup needs just a card whose button calls Rate.
 */
#include "home/rating/rating_popup.h"
#include "navigation/screens.h"
#include "platform/engine/graphics/material.h"
#include "ui/kit/kit.h"

namespace tresk::home {
namespace {

constexpr int kStars = 5;
constexpr float kStarSize = 96;

void AddStar(RatingPopup& rating, const Node& row, int index) {
  const auto star = kit::Icon(row, Format("Star{0}", index + 1), {"star", kStarSize});
  star->material = Material::Greyscale(1);
  star->raycastTarget = true;
  // Has to stay the star's first child, as LightStars switches Child(0).
  kit::Appear(kit::Icon(star, "Lit", {"star", kStarSize}).Hidden().node);
  // The index is copied, since the loop that passes it is over by the time of a tap. The rating is
  // held by reference and must outlive the star.
  kit::Tappable(star, {rating, [&rating, index] { rating.Rate(index); }});
  rating.stars.Add(star.node);
}

void AddHand(RatingPopup& rating, const Node& row) {
  const auto hand = kit::Icon(row, "Hand", {"pointer", 84}).At(anchor::kBottom, {0, -60});
  // Two steps of a star and its gap, the distance from the middle star to either end of five. A
  // change to kStars or to the row's gap has to be matched here.
  constexpr float kReach = 2 * (kStarSize + kit::kTight);
  // Both tracks last 2.1 seconds, 1.4 + 0.7 and 0.2 + 1.6 + 0.3, so they stay in step when looped.
  // The hand fades out within the pause at the right end.
  const Clip sweep{anim::Move(-kReach, 0).To({kReach, 0}, 1.4f, Ease::InOutSine).Wait(0.7f),
                   anim::Alpha(0).To(1, 0.2f).Wait(1.6f).To(0, 0.3f)};
  rating.hand = hand.node;
  // Rate clears "Visible", which leads to Away and fades the hand within 0.1 seconds.
  rating.animator = hand.Add<Animator>(AnimatorController()
                                           .State("Away", {anim::Alpha().To(0, 0.1f)})
                                           .When("Visible", false)
                                           .State("Sweep", sweep)
                                           .Loop()
                                           .When("Visible"));
}

}  // namespace

void BuildRatingPopup(Node popup) {
  auto& rating = navigation::AddFiller<RatingPopup>(popup);
  const Action<> close{rating, &RatingPopup::Close};
  const auto card = kit::PopupCard(popup, {.title = "RatePopup_Title", .onClose = close});
  rating.rectPopup = card.content.Parent();
  rating.notNowButton = card.close->GetNode();
  rating.buttonBackground = card.screen.Child(0).Add<Button>();
  rating.buttonBackground->onClick.Subscribe(close);

  kit::Body(card, "Message", "RatePopup_Message");
  const auto row = kit::Row(card, "Stars", {.gap = kit::kTight});
  for (int i = 0; i < kStars; ++i) AddStar(rating, row, i);
  AddHand(rating, row);

  const auto buttons = kit::Column(card, "Buttons", {.padding = {.top = 2 * kit::kWide}});
  rating.buttonsContainer = buttons.node;
  kit::Button(buttons, "Confirm",
              {.label = "Modal_Confirm", .onClick = {rating, &RatingPopup::Confirm}});
}

void BuildRatePopup(Node popup) {
  auto& rate = popup.Add<RatePopup>();
  const auto card = kit::PopupCard(popup, {.title = "RatePopup_Title"});
  kit::Icon(card, "Star", {"star", 160});
  kit::Body(card, "Message", "RatePopup_StoreMessage");
  kit::Button(card, "Rate", {.label = "RatePopup_Rate", .onClick = {rate, &RatePopup::Rate}});
}

}  // namespace tresk::home
