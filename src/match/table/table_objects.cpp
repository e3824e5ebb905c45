/*
 * Runs the table objects: the felt, the mode label, the jackpot footer and the piggy, and the
 * parts that step aside for cards. Each kind of table puts its Start together from the shared
 * steps of its base classes. The room's table and the play settings hold the state, and the
 * objects repaint from them.
 */
#include "match/table/table_objects.h"

#include "data/tables/play_settings.h"
#include "data/tables/table_config.h"
#include "match/cards/card_generator.h"
#include "match/cards/tresk_card_controller_mono.h"
#include "match/cards/tresk_cards_manager_mono.h"
#include "match/join/video_multiplier.h"
#include "match/match_extension.h"
#include "match/rooms/i_current_room.h"
#include "match/table/table_slots.h"
#include "match/zones/tresk_table_zone.h"
#include "platform/base/culture.h"
#include "platform/engine/scene/container.h"
#include "platform/engine/services/localization.h"
#include "rules/game.h"

namespace tresk::match {

const List<TableGraphic>& TableGraphic::All() {
  static const List<TableGraphic> kFelts = {{"Green", "match/tables/Table_0/felt"},
                                            {"Blue", "match/tables/Table_1/felt"},
                                            {"Olive", "match/tables/Table_2/felt"},
                                            {"Teal", "match/tables/Table_3/felt"},
                                            {"Red", "match/tables/Table_4/felt"}};
  return kFelts;
}

List<Handle<ZoneController>> BaseTableGameObject::Zones() const {
  return GetNode().GetAllInChildren<ZoneController>(Inactive::Include);
}

void BaseTableGameObject::Inject(Container& container) { container.Fill(game, room); }

void BaseTableGameObject::FollowTableSetting() {
  auto& setting = Singleton<data::PlaySettings>().Table;
  // An index that no felt has falls back to the first. This comes before the subscription, so the
  // background is painted once here, not twice.
  if (!TableGraphic::All().HasIndex(setting)) setting.SetValue(0);
  SetTableBackground();
  setting.OnValueChanged.Subscribe(this, &BaseTableGameObject::SetTableBackground);
}

void BaseTableGameObject::SetTableBackground() {
  const auto felt = TableGraphic::All().At(Singleton<data::PlaySettings>().Table);
  // A later change to an unknown index leaves the felt as it is.
  if (!felt) return;
  background->SetSprite(felt->sprite);
  background->color = felt->color;
}

void BaseTableGameObject::PositionObjects() {
  constexpr float kDuelGrowth = 1.1f;
  if (game->MatchState->numberOfPlayers != 2) return;
  const auto middle = GetNode().GetInChildren<TreskTableZone>();
  middle->GetNode().SetLocalScale(kDuelGrowth);
  // This multiplies what is there, so a second call would give 1.21 instead of 1.1; call
  // PositionObjects once per table.
  middle->portrait.scale *= kDuelGrowth;
}

void OldTableGameObject::Start() {
  PositionObjects();
  FollowTableSetting();
}

void NewTableGameObject::Start() {
  PositionObjects();
  modeLabel->SetText(
      Localization::Text(game->GameState.GameMode.Treskone ? "Felt_Treskone" : "Felt_Tresk"));
  // Extensions come after the label is set, and those without a dressTable are passed over.
  for (const MatchExtension* extension : MatchExtensions()) {
    if (extension->dressTable) extension->dressTable(GetNode(), *room->Table());
  }
}

void FreeTableGameObject::Start() {
  NewTableGameObject::Start();
  if (playersInfoButton) {
    playersInfoButton.SetActive(room->Table()->playMode == data::PlayMode::Multiplayer);
  }
  FollowTableSetting();
}

// Unlike the free table, this one does not follow the felt setting, so the player's choice never
// repaints it.
void MaterialTableGameObject::Start() {
  FillFooter();
  NewTableGameObject::Start();
  if (const auto piggy = GetNode().GetInChildren<ITablePiggy>()) {
    InstantiateCustomPiggy(*piggy);
  }
}

void MaterialTableGameObject::InstantiateCustomPiggy(ITablePiggy& instantiator) {
  if (room->Table()->HidePiggy()) return;
  // The flag alone is not enough: with an empty name the default piggy is used.
  const std::string id = useCustomPiggy && !piggyName.empty() ? piggyName : "default";
  instantiator.ShowPiggy(id).Forget();
}

// Takes the amount before any video multiplier. It is stored in the room's table, and FillFooter
// multiplies a copy at each refresh, so a multiplied amount would be raised twice.
void MaterialTableGameObject::SetJackpot(const data::Currency& newJackpot) {
  room->Table()->SetJackpot(newJackpot);
  FillFooter();
}

void MaterialTableGameObject::FillFooter() {
  data::Currency jackpot = room->Table()->Jackpot();
  const bool coins = jackpot.type == data::CurrencyType::Coins;
  // A multiplier that is only requested already shows in the footer, just like a confirmed one.
  if (video_multiplier::IsSet(video_multiplier::kRequested) ||
      video_multiplier::IsSet(video_multiplier::kConfirmed)) {
    jackpot = room->Table()->GetMultipliedForVideo(jackpot, coins);
  }
  footer.SetActive(jackpot.value > 0);
  jackpotIcon->SetSprite(coins ? "ui/things/coins" : "ui/things/tokens");
  jackpotValue->SetText(Format(Culture::Current(), "{0:n0}", jackpot.value));
}

void ClearOfTheMiddle::Inject(Container& container) { container.Fill(cards_); }

void ClearOfTheMiddle::LateUpdate() {
  if (animator) animator->SetBool("Visible", !Covers());
}

bool ClearOfTheMiddle::Covers() {
  // Looked up here and not in Inject, and tried again each frame until the manager has the zone;
  // until then nothing counts as covered.
  if (!middle_ && cards_) middle_ = cards_->GetZoneByID(rules::GameZone::Table);
  if (!middle_ || !body) return false;
  // Every frame of a match asks, and the places move only with the middle's cards or the layout.
  Seen now{.cards = middle_->HeldCards(),
           .body = body.WorldVersion(),
           .middle = middle_->GetNode().WorldVersion()};
  // An empty seen_ equals nothing, so the first call always does the full check.
  if (seen_ == now) return covers_;
  covers_ = false;
  // A card whose view is still to come is looked at again once it has one.
  bool complete = true;
  // A card on the table may lie a few degrees askew.
  constexpr float kTilt = 8;
  const Rect mine = body.WorldRect();
  for (const int card : now.cards) {
    const auto views = cards_->ViewsOf(card);
    // A card without a view has no scale to measure by, so it is skipped and the answer is marked
    // as provisional.
    complete &= !views.IsEmpty();
    if (views.IsEmpty()) continue;
    const float scale = views.First()->GetNode().Parent().WorldScale().x;
    const Vector2 size = kCardSize * middle_->GetPivotScale(card) * scale;
    // Measured at the card's place in the zone, not where its view is at the moment, so a card
    // counts there even while its view is elsewhere.
    const Rect place = Rect::FromCenter(middle_->GetPivotPosition(card).XY(), size);
    // The margin scales with the card: at a world scale of 0.5 it is 4 units.
    if (place.Expanded(kTilt * scale).Overlaps(mine)) {
      covers_ = true;
      break;
    }
  }
  // A provisional answer is returned but not remembered, so the next frame checks again even if
  // nothing has moved.
  seen_ = complete ? Optional<Seen>(std::move(now)) : Optional<Seen>();
  return covers_;
}

}  // namespace tresk::match
