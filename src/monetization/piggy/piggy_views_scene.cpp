#include "monetization/piggy/piggy_manager.h"
#include "monetization/piggy/piggy_views.h"
#include "navigation/screens.h"
#include "platform/engine/animation/animator_controller.h"
#include "ui/kit/kit.h"

namespace tresk::monetization {
namespace {

constexpr char kEyes[] = "monetization/piggy/eyes";
constexpr char kFull[] = "monetization/piggy/full";
constexpr char kCrack[] = "monetization/piggy/crack";
constexpr char kHammer[] = "monetization/piggy/hammer";
constexpr char kShard[] = "monetization/piggy/shard";

/// The piggy's picture with its open eyes and, when full, the coins on its back.
struct PiggyFace {
  Node body;
  Node eyes;
  Node full;
};

PiggyFace BuildFace(Node parent, const std::string& art, float size) {
  PiggyFace face;
  face.body = kit::Picture(parent, "Piggy", art).Size(size, size * 0.8f).At(anchor::kCenter).node;
  face.body.Get<Image>()->SetPreserveAspect(true);
  face.eyes = kit::Picture(face.body, "Eyes", kEyes).Fill().node;
  face.eyes.Get<Image>()->SetPreserveAspect(true);
  kit::Bob(face.eyes, 1, 3);
  face.full = kit::Picture(face.body, "Full", kFull).Fill().node;
  face.full.Get<Image>()->SetPreserveAspect(true);
  face.full.SetActive(false);
  return face;
}

void BuildSmallPiggyHome(Node node, const std::string& art) {
  auto& view = node.Add<SmallPiggyHome>();
  kit::place::Fill(node, {});
  const PiggyFace face = BuildFace(node, art, 104);
  view.fullPiggy = face.full;
  view.blinkingEyes = face.eyes;
  kit::place::At(face.body, anchor::kCenter, {0, 16});
  const auto saved = kit::Amount(node, "Saved", "coin").At(anchor::kBottom, {0, 2});
  view.savedCoins = saved;
  view.savedRow = saved.node;
}

void BuildGamePiggyButton(Node node, const std::string& art) {
  auto& view = node.Add<GamePiggyButtonElement>();
  const PiggyFace face = BuildFace(node, art, 96);
  view.fullPiggy = face.full;
  view.blinkingEyes = face.eyes;
  view.animator = node.Add<Animator>(
      AnimatorController()
          .State("Still")
          .State("Fill",
                 {anim::Scale(1).To(1.25f, 0.2f).To(0.95f, 0.15f).To(1, 0.15f).Of(face.body),
                  anim::Move(0, 40).To({0, 0}, 0.35f, Ease::InQuad).Of(face.full)})
          .On("Fill")
          .State("Full", {anim::Rotate(0).To(-10, 0.1f).To(10, 0.2f).To(-6, 0.15f).To(0, 0.1f).Of(
                             face.body)})
          .On("Full"));
}

void BuildBigPiggy(Node node, const std::string& art) {
  auto& view = node.Add<PiggyController>();
  kit::place::Fill(node, {});
  const auto stage = kit::Area(node, "Stage", {420, 330});
  view.rays = kit::Rays(stage, 420).node;
  view.piggyRect = stage.node;
  const PiggyFace face = BuildFace(stage, art, 300);
  view.fullPiggy = face.full;
  view.blinkingEyes = face.eyes;
  for (int i = 0; i < 3; ++i) {
    const auto crack = kit::Picture(face.body, Format("Crack{0}", i), kCrack)
                           .Size(90, 90)
                           .At(anchor::kCenter, {-70.0f + 70 * i, i == 1 ? 30.0f : -10.0f});
    crack.node.SetLocalEulerAngles({0, 0, -40.0f + 45 * i});
    crack.node.SetActive(false);
    view.cracks.Add(crack.node);
  }
  // What the broken piggy leaves.
  const Node treasure =
      kit::Picture(stage, "Treasure", "ui/things/coin_bag").Size(210, 210).At(anchor::kCenter).node;
  treasure.SetActive(false);
  view.hammer = kit::Picture(stage, "Hammer", kHammer).Size(130, 130).At(anchor::kTopRight).node;
  view.freeRibbon = kit::Ribbon(stage, "FreeRibbon", "Piggy_Free").At(anchor::kBottom).node;
  view.freeRibbon.SetActive(false);

  ParticleSettings shards;
  shards.sprite = Sprite::Load(kShard);
  shards.size = {18, 34};
  shards.speed = {260, 520};
  shards.lifetime = {0.5f, 0.9f};
  shards.gravity = 900;
  shards.spin = {-360, 360};
  view.hit = stage.node.AddChild("Hit").Add<ParticleSystem>(shards);
  ParticleSettings ring;
  ring.sprite = kit::SpriteNamed("coin");
  ring.size = {40, 60};
  ring.speed = {80, 160};
  ring.lifetime = 0.6f;
  view.circles = stage.node.AddChild("Circles").Add<ParticleSystem>(ring);

  const auto dates = kit::Row(node, "Dates", {.gap = kit::kTight});
  dates.At(anchor::kBottom, {0, 14});
  view.sinceText = kit::Caption(dates, "Since");
  view.tillText = kit::Caption(dates, "Till");
  view.realPriceField = kit::Caption(node, "RealPrice").At(anchor::kTopLeft, {24, -12});

  // A few swings, and then it rests, so that the popup left alone is still.
  Track swings = anim::Rotate(0);
  for (int swing = 0; swing < 2; ++swing) {
    swings = std::move(swings)
                 .To(-4, 0.7f, Ease::InOutSine)
                 .To(4, 1.4f, Ease::InOutSine)
                 .To(0, 0.7f, Ease::InOutSine);
  }
  const Clip wobble{std::move(swings).Of(face.body)};
  const Clip shake{anim::Scale(1).To(0.9f, 0.06f).To(1.06f, 0.1f).To(1, 0.1f).Of(face.body),
                   anim::Rotate(0).To(6, 0.06f).To(-5, 0.1f).To(0, 0.1f).Of(face.body)};
  const Clip burst{anim::Scale(1).To(1.3f, 0.25f, Ease::OutBack).To(0.2f, 0.2f).Of(face.body),
                   anim::Alpha(1).Wait(0.25f).To(0, 0.2f).Of(face.body),
                   anim::Active(false).Set(true, 0.4f).Of(treasure),
                   anim::Scale(0.2f).Wait(0.4f).To(1, 0.35f, Ease::OutBack).Of(treasure),
                   anim::Call(0.3f, Action<>(view, [&view] {
                                if (view.hit) view.hit->Emit(view.hitEmission * 3);
                                if (view.circles) view.circles->Emit(view.circleEmission * 12);
                              }))};
  view.animator = node.Add<Animator>(AnimatorController()
                                         .State("Still")
                                         .When("Move", false)
                                         .State("Moving", wobble)
                                         .When("Move")
                                         .State("Hit", shake)
                                         .On("Hit")
                                         .Then("Still")
                                         .State("Break", burst)
                                         .On("Break"));
}

}  // namespace

PiggyAsset PiggyViews(const std::string& art) {
  return {.art = art,
          .smallPiggyHome = [art](Node node) { BuildSmallPiggyHome(node, art); },
          .smallPiggyGame = [art](Node node) { BuildGamePiggyButton(node, art); },
          .bigPiggy = [art](Node node) { BuildBigPiggy(node, art); }};
}

void BuildPiggyInfoPopup(Node popup) {
  auto& info = navigation::AddFiller<PiggyInfo>(popup);
  const auto card = kit::PopupCard(popup, {.title = "Piggy_InfoTitle"});
  info.animator = card.animator;
  const auto list = kit::ScrollList(card, "Rules", {.gap = kit::kTight}).Height(560);
  info.scroll = list.node;
  for (int i = 0; i < 6; ++i) {
    info.rules.Add(kit::Body(list, Format("Rule{0}", i), {}, {.align = kit::Align::Left}));
  }
  info.rules[5]->GetNode().SetActive(false);
  const auto hammer = kit::Icon(card, "Hammer", {.sprite = kHammer, .size = 90});
  hammer.node.Add<PiggyHammerInstantiator>().hammer = hammer;
  kit::Button(card, "Ok", {.label = "Piggy_InfoOk", .onClick = navigation::GoesBack()});
}

}  // namespace tresk::monetization
