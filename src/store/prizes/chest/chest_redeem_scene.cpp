#include "app/audio/plane_collision_sounds.h"
#include "data/currency/graphics.h"
#include "navigation/screens.h"
#include "navigation/tutorials/conditions.h"
#include "platform/base/format.h"
#include "platform/engine/layout/layout.h"
#include "store/prizes/chest/chest_panel.h"
#include "store/prizes/chest/prize_chest.h"
#include "store/prizes/extended_prize_filler.h"
#include "store/prizes/prize_tiles.h"
#include "ui/kit/kit.h"

namespace tresk::store {
namespace {

constexpr int kTokenBursts = 5;
/// The widest the rays grow, in a room that has space for them, and the chest's picture in them.
constexpr float kRaysSize = 520;
constexpr float kPictureSize = 300;
/// The most of the rays' width that the picture takes, in a smaller room.
constexpr float kPictureShare = 0.7f;
/// The glow breathes up to this much over its size as it pulses.
constexpr float kBreath = 1.06f;
/// The redeem panel's room for the chest and its glow.
constexpr float kStageSize = 420;

/// The side of the rays in a room, and of the chest's picture in them.
float RaysSide(Vector2 room) {
  return std::max(0.0f, std::min({kRaysSize, room.x / kBreath, room.y / kBreath}));
}
float PictureSide(float raysSide) { return std::min(kPictureSize, raysSide * kPictureShare); }

/// Keeps a chest's rays square and within the chest's room, at most `kRaysSize` across: wider, they
/// would glow over the words that a popup builds around a small chest. The room is the chest's own
/// rect, or its parent's where the chest is a bare instance, with no size given to it. It stands on
/// a node of its own over the chest, which stays shown while the rays are hidden, so that a chest
/// whose glow is off (one still waiting, or not yet told it is ready) fits its room too.
class ChestRays : public LayoutBehaviour, public ILayoutSelfController {
 public:
  void SetLayout(int /*axis*/) override {
    const Node chest = GetNode().Parent();
    if (!chest) return;
    const Node parent = chest.Parent();
    const Vector2 room = IsBare(chest) && parent ? parent.Size() : chest.Size();
    const float side = RaysSide(room);
    if (const Node rays = chest.Find("Rays")) {
      rays.SetAnchors({0, 0}, {1, 1});
      rays.SetAnchoredPosition({});
      rays.SetSize({side, side});
      // The soft glow keeps its margin in proportion, as the rays' picture draws it.
      if (const Node glow = rays.Find("Glow")) glow.SetSizeDelta({side * -0.2f, side * -0.2f});
    }
    // A room too small for the whole glow takes the chest's picture down with it, so that the
    // rays still show around the chest.
    const float picture = PictureSide(side);
    for (const char* name : {"Closed", "Opened"}) {
      if (const Node image = chest.Find(name)) image.SetSize({picture, picture});
    }
  }

  void CopyTo(Node copy) const override { copy.GetOrAdd<ChestRays>(); }

 private:
  /// A node as a template's instance starts: on a point, with the size that every new node has.
  static bool IsBare(const Node& node) {
    constexpr Vector2 kNewNodeSize{100, 100};
    return node.AnchorMin() == node.AnchorMax() && node.SizeDelta() == kNewNodeSize;
  }
};

/// A chest that the player has not opened yet.
class ChestStillToOpen : public RefCounted, public ICondition {
 public:
  explicit ChestStillToOpen(Handle<ChestPanelFiller> filler) : filler_(std::move(filler)) {}
  bool Evaluate() override { return filler_ && filler_->StillToOpen(); }

 private:
  Handle<ChestPanelFiller> filler_;
};

Handle<ParticleSystem> Burst(Node chest, data::CurrencyType kind, int index = 0) {
  ParticleSettings settings;
  settings.sprite = Shared<data::Graphics>().GetCurrencyIcon(kind);
  settings.duration = 0.2f;
  const bool token = kind == data::CurrencyType::Tokens;
  settings.bursts = {{.time = 0.05f * static_cast<float>(index), .count = token ? 4 : 18}};
  settings.lifetime = {0.7f, 1.1f};
  settings.size = {34, 52};
  settings.speed = {380, 720};
  settings.direction = 90;
  settings.spread = 70;
  settings.spin = {-240, 240};
  settings.gravity = 900;
  auto& burst = chest.AddChild(Format("{0}Burst{1}", EnumName(kind), index + 1))
                    .Add<ParticleSystem>(settings);
  return burst;
}

}  // namespace

Node BuildPrizeChestRays(Node node) {
  const Node rays = kit::Rays(node, kRaysSize);
  kit::Pulse(rays, "Pulse", 3);
  // Stretched over the chest, so that it hears of every change to the chest's size.
  kit::Layer(node, "Fit").node.Add<ChestRays>();
  return rays;
}

void BuildPrizeChest(Node node) {
  auto& chest = node.Add<PrizeChest>();
  chest.glow = BuildPrizeChestRays(node);
  chest.closed = kit::Icon(node, "Closed", {"ui/things/chest", kPictureSize});
  chest.opened = kit::Icon(node, "Opened", {"ui/things/chest_open", kPictureSize});
  chest.opened->GetNode().SetActive(false);
  chest.coinsInside = chest.opened->GetSprite();
  chest.tokensInside = kit::SpriteNamed("ui/things/chest_open_tokens");
  chest.chestImages = {chest.closed, chest.opened};
  chest.analyticsChestType = "prize_chest";
  using enum data::CurrencyType;
  chest.coins = {Burst(node, Coins)};
  chest.xp = {Burst(node, XP)};
  // One burst for each token, up to five.
  for (int i = 0; i < kTokenBursts; ++i) chest.tokens.Add(Burst(node, Tokens, i));
  // The particles land on the floor under the chest, each kind with its sound.
  const auto plane = [&](data::CurrencyType kind) {
    auto& floor = kit::Area(node, EnumName(kind) + "Plane", {420, 4})
                      .At(anchor::kBottom, {0, -60})
                      .node.Add<app::PlaneCollisionSounds>();
    floor.type = kind;
    return Handle<app::PlaneCollisionSounds>(floor);
  };
  chest.coinsPlane = plane(Coins);
  chest.tokensPlane = plane(Tokens);
  chest.xpPlane = plane(XP);
  for (const auto* systems : {&chest.coins, &chest.tokens, &chest.xp}) {
    for (const auto& system : *systems) {
      const auto& floor = systems == &chest.coins    ? chest.coinsPlane
                          : systems == &chest.tokens ? chest.tokensPlane
                                                     : chest.xpPlane;
      system->settings.floor = floor->GetNode();
    }
  }
}

void BuildChestRedeemPanel(Node panel) {
  auto& filler = navigation::AddFiller<ChestPanelFiller>(panel);
  auto& back = navigation::AddFiller<ChestPanelBackFiller>(panel);
  // The chest and its prizes float over home or the end sheet's rows.
  const auto frame =
      kit::Overlay(panel, {.onClose = {back, &ChestPanelBackFiller::Back}, .deepDim = true});
  back.backButton = frame.close ? frame.close->GetNode() : Node();
  // The back key leaves as the panel's own way back does, also where it shows no button; while
  // the first run lasts, a chest still to open keeps it, since the run goes on from the chest.
  auto& key = frame.screen.Add<navigation::BackButtonBlockDuringFTUE>();
  key.condition = MakeRef<ChestStillToOpen>(filler);
  key.ActionPostFTUE.Subscribe(back, &ChestPanelBackFiller::Back);

  filler.title = kit::Display(frame, "Title", ChestPanelFiller::kTitleDefaultTranslationId);
  filler.customSubtitle = kit::Body(frame, "Subtitle");
  const auto stage = kit::Area(frame, "Stage", {kStageSize, kStageSize});
  filler.chestContainer = kit::Layer(stage, "Chest");
  filler.openChestButton = kit::Tappable(stage, {filler, &ChestPanelFiller::OpenChest});
  // The way out stands on the corner of the chest's picture, as a card's does on its own: the card
  // of an overlay is clear, and the corner of the card, or of the stage and its glow, would leave
  // the button away from the chest, over what lies behind. Its middle is on the corner, so that
  // it covers only that corner of the picture, which a chest's drawing leaves clear, and not the
  // top of a gift's bow, which reaches up into the picture's corners.
  if (frame.close) {
    const float side = PictureSide(RaysSide({kStageSize, kStageSize}));
    const auto picture = kit::Area(stage, "Picture", {side, side}).At(anchor::kCenter);
    const Node close = frame.close->GetNode();
    close.SetParent(picture);
    kit::place::At(close, anchor::kTopRight, close.Size() / 2);
  }
  filler.alreadyRedeemed = kit::Body(frame, "AlreadyRedeemed", "ChestRedeem_AlreadyRedeemed").node;

  const auto prizes = kit::Row(frame, "Prizes");
  filler.prizeFiller = prizes.node.Add<ExtendedPrizeFiller>();
  kit::Space(frame, 20);
  filler.showNextButton = kit::Button(
      frame, "Next",
      {.label = "ChestRedeem_Next", .onClick = {filler, &ChestPanelFiller::ShowNextPrize}});
  filler.closePanelButton =
      kit::Button(frame, "Collect",
                  {.label = "ChestRedeem_Collect", .onClick = {back, &ChestPanelBackFiller::Back}});
}

}  // namespace tresk::store
