#include "data/tables/table_config.h"
#include "match/bots/bot_controller_mono.h"
#include "match/bots/idle_bot_handler.h"
#include "match/cards/card_generator.h"
#include "match/choice/move_suggester.h"
#include "match/scene/game_player.h"
#include "match/table/hand_spread.h"
#include "match/table/players_info_helper.h"
#include "match/table/table_fit.h"
#include "match/table/table_objects.h"
#include "match/table/table_slots.h"
#include "match/tutorial/tutorial_table_game_object.h"
#include "match/zones/grid_zone_controller.h"
#include "match/zones/pile_zones.h"
#include "match/zones/tresk_table_zone.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/scene/container.h"
#include "platform/engine/services/asset_files.h"
#include "rules/game.h"
#include "ui/background/background_manager.h"
#include "ui/badge/user_info_panel.h"
#include "ui/kit/kit.h"

namespace tresk::match {

namespace {

using rules::GameZone;

constexpr float kPileScale = 0.42f;
constexpr float kOthersCardScale = 0.48f;
/// The rows of the near and the far side, from their edges of the screen.
constexpr float kNearRow = 330;
constexpr float kFarRow = -178;
/// The side hands, from their edges: a card across, clear of the rim.
constexpr float kSideRow = 92;

struct SeatLayout {
  const char* name;
  Vector2 badgeAnchor;
  Vector2 badge;
  Vector2 handAnchor;
  Vector2 hand;
  float rotation;
};
constexpr SeatLayout kSeats[] = {
    {"Near", anchor::kBottomLeft, {134, kNearRow}, anchor::kBottom, {0, 150}, 0},
    {"Right", anchor::kRight, {-68, 232}, anchor::kRight, {-kSideRow, 10}, 270},
    {"Far", anchor::kTopLeft, {84, kFarRow}, anchor::kTop, {-16, kFarRow}, 0},
    {"Left", anchor::kLeft, {68, 232}, anchor::kLeft, {kSideRow, 10}, 90},
};

/// An object whose centre is `offset` from a point of its parent.
Node Spot(const Node& parent, std::string name, Vector2 point, Vector2 offset, Vector2 size = {}) {
  const Node spot = parent.AddChild(std::move(name)).Place(point, offset, size);
  spot.SetPivot(anchor::kCenter);
  spot.SetAnchoredPosition(offset);
  return spot;
}

/// What is built below it is drawn over the cards that lie still.
Node OverCards(const Node& node) {
  node.Add<Canvas>(Sorting{"Cards", 1}, CanvasMode::World).overrideSorting = true;
  return node;
}

/// The player's own badge has its name at its side, and the others' below.
constexpr float kPicture = 84;
constexpr Vector2 kWidePortrait{-58, 0};
constexpr Vector2 kPortrait{0, 16};

void BuildBadge(GamePlayer& seat, const SeatLayout& layout, bool wide) {
  const Node node = Spot(seat.GetNode(), "Badge", layout.badgeAnchor, layout.badge);
  auto& badge = node.Add<ui::UserInfoPanel>();
  auto& indicator = node.Add<NewTableIndicatorUI>();
  const Node portrait = Spot(node, "Portrait", anchor::kCenter, wide ? kWidePortrait : kPortrait,
                             {kPicture, kPicture});
  const Node light = kit::Layer(portrait, "Turn");
  indicator.backgroundGraphic = light.Add<Image>("ui/effects/glow", kit::color::kGold);
  indicator.timerAlternativeColor = kit::color::kGold;
  light.Stretch(Insets::All(-52));
  // The time left is a ring round the portrait, over a dark one of the whole turn.
  constexpr auto kRing = Insets::All(40);
  kit::Picture(light, "Track", "ui/shapes/ring").Fill(kRing)->color = kit::color::kDim;
  const auto clock = kit::Picture(light, "Clock", "ui/shapes/ring").Fill(kRing);
  clock->color = kit::color::kCream;
  clock->SetFillMethod(FillMethod::CounterClockwise);
  indicator.fillGraphic = clock;
  indicator.slider = light.Add<Slider>();
  indicator.slider->onValueChanged.Subscribe(*clock, &Image::SetFillAmount);
  indicator.slider->SetEnabled(false);
  indicator.myContainer = portrait;
  badge.userPic = kit::Avatar(portrait, "Picture", kPicture);

  const Node plate = Spot(node, "Plate", anchor::kCenter, wide ? Vector2{92, 0} : Vector2{0, -52},
                          {wide ? 170.f : 124.f, 36});
  const auto align = wide ? kit::Align::Left : kit::Align::Center;
  badge.userName = kit::Caption(plate, "Name", {}, {.align = align, .oneLine = true}).Fill();
  badge.goldenName =
      kit::Caption(plate, "GoldenName", {}, {kit::Tone::Gold, align, true}).Fill().Hidden();
  seat.userInfo = badge;
  seat.turnIndicatorUI = indicator;
  if (wide) return;
  // Under the name, and a little inwards, so as to stay clear of the rim beside the seat across.
  const Node mark = Spot(node, "Partner", anchor::kCenter, {20, -84});
  kit::Tag(mark, "Tag", "Match_Partner", kit::Hue::Blue);
  mark.SetActive(false);
  seat.partnerMark = mark;
}

Handle<ZoneController> BuildOwnHand(const Node& hand) {
  auto& fan = hand.Add<TreskFannedZone>();
  if (ContainerOf(hand).Resolve<rules::Game>()->GameState.GameMode.Treskone) {
    // Ten cards, the first and the last whole within the rim of the narrowest table, and as far
    // from it on a wider one: the seat's layer is as wide as the table.
    fan.portrait = {.minArc = 2.6f, .radius = 2200, .rows = {{.maxArc = 12.4f, .scale = 0.9f}}};
    auto& spread = hand.Parent().Add<HandSpread>();
    spread.fan = fan;
    spread.laidOut = {fan.portrait.rows[0].maxArc, fan.portrait.radius, fan.portrait.minArc};
  } else {
    fan.portrait = {.minArc = 5.5f, .radius = 1750, .rows = {{.scale = 1.02f}}};
  }
  return fan;
}

Handle<ZoneController> BuildOthersHand(const Node& hand, float rotation) {
  hand.SetSize({rotation == 0 ? 270.f : 290.f, 0});
  hand.SetLocalRotation(rotation);
  auto& grid = hand.Add<TreskGridZoneController>();
  grid.isHidden = true;
  grid.portrait = {.rotation = rotation,
                   .direction = DepthDirection::LeftToRight,
                   .maxCellSize = 58,
                   .rows = {{.scale = kOthersCardScale}}};
  return grid;
}

/// Over each seat's picture, the anchor whose tap opens that player's card.
void BuildPlayersInfo(const Node& table, const List<Handle<GamePlayer>>& seats) {
  const Node overlay = kit::Layer(table, "PlayersInfo");
  auto& helper = overlay.Add<PlayersInfoHelper>();
  helper.overlay = overlay;
  for (int index = 0; index < seats.Count(); ++index) {
    const SeatLayout& layout = kSeats[index];
    const Node badge = Spot(overlay, layout.name, layout.badgeAnchor, layout.badge);
    const Node anchor = Spot(badge, "Picture", anchor::kCenter,
                             index == 0 ? kWidePortrait : kPortrait, {kPicture, kPicture});
    helper.players.Add(anchor);
    seats[index]->userInfo->picButton = kit::Tappable(anchor);
  }
}

Handle<GamePlayer> BuildSeat(const Node& table, int index) {
  const SeatLayout& layout = kSeats[index];
  const bool own = index == 0;
  const Node node = kit::Layer(table, layout.name);
  auto& seat = node.Add<GamePlayer>();
  BuildBadge(seat, layout, own);
  navigation::FillSlot<TablePiece>(TableSlot::Seat, node, index);
  const Node hand = Spot(node, "Hand", layout.handAnchor, layout.hand);
  seat.zone = own ? BuildOwnHand(hand) : BuildOthersHand(hand, layout.rotation);
  seat.bot = node.Add<BotControllerMono>();
  seat.bot->SetEnabled(false);
  seat.SetPlayerID(index);
  if (own) {
    seat.bot->keepOff = seat.bot->isPlayerZero = true;
    seat.moveSuggester = node.Add<MoveSuggester>();
    node.Add<IdleBotHandler>().playerBot = seat.bot;
  }
  return seat;
}

/// The cards on the table, and how far apart their columns and rows stand.
constexpr float kMiddleScale = 0.64f;
constexpr Vector2 kPitch{102, 182};
/// From the middle to the side hands, whose cards lie across beside it on the narrowest table.
constexpr float kClearOfTheSideHands =
    TableFit::kLaidOutWidth / 2 - kSideRow - kCardSize.y * kOthersCardScale / 2;
/// The most that a card turned at random leans out beyond its upright width on either side.
constexpr float kLean = 8;
// The outer columns keep clear of the side hands, and the inner ones of each other.
static_assert(1.5f * kPitch.x + kCardSize.x * kMiddleScale / 2 + kLean <= kClearOfTheSideHands);
static_assert(kPitch.x >= kCardSize.x * kMiddleScale);

void BuildMiddle(const Node& table) {
  // Column and row, in the order in which they fill: from the centre outwards.
  constexpr Vector2 kSlots[] = {{-0.5f, 0},  {0.5f, 0},   {-1.5f, 0}, {1.5f, 0},  {-0.5f, 1},
                                {0.5f, 1},   {-0.5f, -1}, {0.5f, -1}, {-1.5f, 1}, {1.5f, 1},
                                {-1.5f, -1}, {1.5f, -1},  {0, 0.5f}};
  const Node middle = Spot(table, "Middle", anchor::kCenter, {0, 50});
  auto& zone = middle.Add<TreskTableZone>();
  zone.id = GameZone::Table;
  zone.portrait = {.randomRotation = 4, .scale = kMiddleScale};
  for (const Vector2 slot : kSlots) {
    Spot(middle, ToText(middle.ChildCount()), anchor::kCenter, slot * kPitch);
  }
  zone.FillFromChildren();
}

kit::Label Counter(const Node& parent) {
  return kit::Tag(parent, "Count", {}, kit::Hue::Wood).At(anchor::kBottom, {0, -14});
}

Handle<ZoneController> BuildDeck(const Node& table) {
  const Node node = Spot(table, "Deck", anchor::kLeft, {58, -160}, kCardSize * kPileScale);
  auto& deck = node.Add<TreskDeckZone>();
  deck.id = GameZone::Deck;
  deck.isHidden = true;
  deck.scale = kPileScale;
  deck.portraitActiveOffset = {-140, 0};
  const Node marker = kit::Layer(node, "Left");
  const auto mark = kit::Icon(marker, "Icon", {.sprite = "cards", .size = 60});
  mark->SetPreserveAspect(true);
  deck.mark = *mark;
  deck.counter = Counter(OverCards(kit::Layer(marker, "Over")));
  deck.counterObject = marker;
  const Node stack = Spot(node, "Stack", anchor::kCenter, deck.portraitActiveOffset, node.Size());
  deck.stack = stack.Add<Image>();
  stack.SetActive(false);
  return deck;
}

Handle<ZoneController> BuildPile(const Node& table, int team, Vector2 corner, float row) {
  const Node node =
      Spot(table, Format("Pile{0}", team), corner, {-70, row}, kCardSize * kPileScale);
  auto& pile = node.Add<SpriteZoneController>();
  pile.id = GameZone::CapturedOf(team);
  pile.isHidden = true;
  pile.scale = kPileScale;
  pile.image = kit::Layer(node, "Stack").Fill(Insets::All(-4)).Add<Image>();
  // Over the cards that land on the pile, as the deck's is.
  pile.counter = Counter(OverCards(kit::Layer(pile.image->GetNode(), "Over")));
  return pile;
}

Handle<ZoneController> BuildSweeps(const Node& table, int team, Vector2 corner, float row) {
  auto& fan = Spot(table, Format("Sweeps{0}", team), corner, {-168, row}).Add<FannedZone>();
  fan.id = GameZone::TreskeOf(team);
  fan.portrait = {.minArc = 7, .radius = 160, .rows = {{.maxArc = 14, .scale = kPileScale}}};
  return fan;
}

}  // namespace

void FurnishTable(NewTableGameObject& object, const std::string& look) {
  const Node table = object.GetNode().Stretch();
  object.background = kit::Backdrop(table, look + "/felt");
  // The felt and the banner under it hide all of the shared backdrop, which need not turn behind.
  object.background->GetNode().Add<ui::OwnBackdrop>();
  const auto rosette =
      kit::Picture(table, "Rosette", "match/tables/rosette").At(anchor::kCenter, {0, 50});
  rosette->color.a = 0.7f;
  object.modeLabel = kit::Title(table, "Mode").At(anchor::kCenter, {0, -195});
  object.modeLabel->GetNode().Add<CanvasGroup>(0.14f);
  // A frame: its middle is clear, and drawing it would cost every pixel of the table.
  kit::Picture(table, "Rim", look + "/rim")
      .Fill({.left = -12, .right = -12, .top = 76, .bottom = -12})
      ->SetFillCenter(false);

  BuildMiddle(table);
  object.deckZone = BuildDeck(table);
  object.cards0 = BuildPile(table, 0, anchor::kBottomRight, kNearRow);
  object.treske0 = BuildSweeps(table, 0, anchor::kBottomRight, kNearRow);
  object.cards1 = BuildPile(table, 1, anchor::kTopRight, kFarRow);
  object.treske1 = BuildSweeps(table, 1, anchor::kTopRight, kFarRow);
  object.cards0.As<SpriteZoneController>()->sweeps = object.treske0;
  object.cards1.As<SpriteZoneController>()->sweeps = object.treske1;
  for (int seat = 0; seat < rules::kMaxSeats; ++seat) object.players.Add(BuildSeat(table, seat));
  BuildPlayersInfo(table, object.players);
}

namespace {

void BuildFreeTable(Node node) {
  FurnishTable(node.Add<FreeTableGameObject>(), "match/tables/Table_0");
}

void BuildMaterialTable(const Node& node, const std::string& look) {
  auto& object = node.Add<MaterialTableGameObject>();
  FurnishTable(object, look);
  const Node footer = Spot(node, "Jackpot", anchor::kBottom, {50, kNearRow});
  const auto amount = kit::Amount(footer, "Amount");
  object.footer = footer;
  // Between the rival's pile with its count and the right-hand seat of a table for four, clear of
  // both on the shortest screen.
  const Node piggy = Spot(node, "Piggy", anchor::kRight, {-70, 340});
  navigation::FillSlot<TablePiece>(TableSlot::Piggy, piggy, -1);
  if (piggy.ChildCount() > 0) {
    auto& clear = piggy.Add<ClearOfTheMiddle>();
    clear.body = piggy.Child(0);
    clear.animator = kit::ShowHide(piggy, {.entrance = kit::Entrance::Fade, .visible = true});
  }
  object.jackpotIcon = amount.icon;
  object.jackpotValue = amount;
}

}  // namespace

Template TableTemplate(const std::string& material) {
  const std::string look = "match/tables/" + material;
  if (const int tutorial = data::TableConfig::TutorialOfMaterial(material)) {
    return [material, tutorial](Node node) { BuildTutorialTable(node, material, tutorial); };
  }
  if (material == "Table_0" || !AssetFiles::Find(look + "/felt", ".svg")) return BuildFreeTable;
  return [look](Node node) { BuildMaterialTable(node, look); };
}

}  // namespace tresk::match
