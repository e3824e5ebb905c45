#include "match/zones/pile_zones.h"

#include "match/cards/card_generator.h"
#include "platform/base/clock.h"
#include "platform/base/format.h"
#include "platform/engine/math/scalar.h"
#include "platform/engine/scene/container.h"

namespace tresk::match {

Vector3 StackZone::GetPivotPosition(int cardID) {
  return GetNode().LocalToWorld(offsetPerCard * static_cast<float>(cards.IndexOf(cardID)));
}

void SpriteZoneController::Inject(Container& container) { container.Fill(generator_); }

void SpriteZoneController::SetImage() {
  image->GetNode().SetActive(!cards.IsEmpty());
  image->SetSprite(generator_->StackSprite(cards.Count()));
  shownCount_ = Taken();
  counter->SetText(ToText(shownCount_));
}

int SpriteZoneController::Taken() const {
  return cards.Count() + (sweeps ? sweeps->Cards().Count() : 0);
}

// A sweep lands in its own fan, after the pile has counted.
void SpriteZoneController::Update() {
  if (Taken() != shownCount_) SetImage();
}

void TreskDeckZone::Inject(Container& container) { container.Fill(generator_); }

void TreskDeckZone::Start() {
  stack->SetSprite(generator_->CardBackSprite());
  if (mark) mark->SetSprite(generator_->CardBackSprite());
  ShowCount();
}

bool TreskDeckZone::AddCard(int cardID) {
  const bool added = StackZone::AddCard(cardID);
  ShowCount();
  return added;
}

bool TreskDeckZone::RemoveCard(int cardID) {
  const bool removed = StackZone::RemoveCard(cardID);
  ShowCount();
  return removed;
}

void TreskDeckZone::ShowCount() {
  counter->SetText(ToText(cards.Count()));
  counterObject.SetActive(!cards.IsEmpty());
  stack->SetEnabled(!cards.IsEmpty());
}

int TreskDeckZone::GetPivotDepth(int cardID) {
  return id * 3 * kDepthPerZone + kDepthPerCard * cards.IndexOf(cardID);
}

Promise<> TreskDeckZone::SetActive(bool value) {
  if (std::exchange(isActive_, value) == value) co_return;
  slide_.Stop();
  slide_ = StartRoutine(Slide(value));
  co_await slide_.Finished();
}

Routine TreskDeckZone::Slide(bool in) {
  const Node picture = stack->GetNode();
  if (in) picture.SetActive(true);
  const Vector2 start = picture.LocalPosition().XY();
  const Vector2 end = in ? Vector2() : ByOrientation(portraitActiveOffset, landscapeActiveOffset);
  for (float i = 0; i < 1;) {
    co_await NextFrame();
    i += Clock::DeltaTime() / activationDuration;
    picture.SetLocalPosition(Lerp(start, end, i));
  }
  picture.SetActive(in);
}

}  // namespace tresk::match
