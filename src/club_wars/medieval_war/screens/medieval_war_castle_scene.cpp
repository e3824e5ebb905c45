#include "club_wars/medieval_war/screens/medieval_war_castle.h"
#include "clubs/emblems/emblem_filler.h"
#include "clubs/screens/club_screens.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/layout/layout_element.h"
#include "ui/animation/animator_proxy.h"
#include "ui/kit/kit.h"
#include "ui/time/timer_views.h"

namespace tresk::club_wars {
namespace {

constexpr float kArt = 124;

Handle<CanvasGroup> Group(Node node) { return node.GetOrAdd<CanvasGroup>(); }

void WithoutClock(Node chip) {
  for (const Node& child : chip.Children()) {
    if (child.Name() == "Clock") child.SetActive(false);
  }
}

/// A piece that places itself over its area, out of the layout.
Node Free(Node node, Vector2 at) {
  node.GetOrAdd<LayoutElement>().SetIgnoreLayout(true);
  kit::place::At(node, {0.5f, 0.5f}, at);
  return node;
}

/// The dragon's figure: it swoops in, flies off, and shudders when hit.
void BuildDragonFigure(Node node) {
  auto& bridge = node.Add<DragonPrefabBridge>();
  // Over the castle's right tower, within the picture: higher up it hid the club's name.
  const auto figure = kit::Icon(node, "Dragon", {.sprite = "\U0001F409", .size = 92});
  Free(figure.node, {48, 14});
  auto& group = figure.node.GetOrAdd<CanvasGroup>();
  group.alpha = 0;
  const Clip enter{anim::Alpha(0).To(1, 0.6f), anim::Scale(0.3f).To(1, 1.2f, Ease::OutBack)};
  const Clip leave{anim::Alpha().To(0, 0.8f), anim::Scale().To(0.3f, 0.8f)};
  const Clip hit{anim::Rotate(0).To(-12, 0.15f).To(12, 0.3f).To(0, 0.15f)};
  auto& animator =
      figure.node.Add<Animator>(AnimatorController()
                                    .Bool("active", false)
                                    .Bool("animateEnter", true)
                                    .Bool("animateExit", true)
                                    .Switch("active", enter, leave, "animateEnter", false)
                                    .Layer()
                                    .OneShot("damaged", hit)
                                    .Layer()
                                    .OneShot("exit", {}));
  auto& proxy = node.Add<ui::AnimatorProxy>();
  proxy.animator = animator;
  bridge.animator = proxy;
}

/// The club's emblem, its name and the crown of the first.
void BuildHead(MedievalWarCastleFiller& castle, Node card) {
  const auto head = kit::Row(card, "Head", {.gap = 4});
  castle.emblem.Add(clubs::BuildEmblem(head, "Emblem", 44));
  castle.teamName = kit::Heading(head, "Name").Width(200);
  castle.rankEmblem = kit::Icon(head, "First", {.sprite = "\U0001F451", .size = 40}).node;
}

/// The castle itself, a stage of damage for each threshold of health, and the marks of a blow
/// taken and of a repair.
void BuildStages(MedievalWarCastleFiller& castle, Node art) {
  auto& skin = art.Add<MedievalWarCastleSkinUIHandler>();
  castle.skin = skin;
  const auto base = kit::Picture(art, "Castle", "club_wars/medieval_war/castle", kArt);
  Free(base.node, {0, 0});
  skin.castleBase = base;
  const auto cracks = kit::Picture(art, "Cracks", "club_wars/medieval_war/cracks", kArt);
  Free(cracks.node, {0, 0});
  skin.castleHoleLeft = cracks;
  const auto rubble = kit::Picture(art, "Rubble", "club_wars/medieval_war/rubble", kArt);
  Free(rubble.node, {0, 0});
  skin.castleBaseDestroyed = rubble;
  const auto pennant = kit::Picture(art, "Roof", "club_wars/medieval_war/pennant", 32);
  Free(pennant.node, {12, 42});
  castle.roof = pennant;
  // The stages, from the ruin up: each shows from its threshold of health.
  castle.castles = {
      {.threshold = 0, .toEnable = {Group(cracks.node), Group(rubble.node)}},
      {.threshold = 3500, .toEnable = {Group(cracks.node)}, .toDisable = {Group(rubble.node)}},
      {.threshold = 7000, .toDisable = {Group(cracks.node), Group(rubble.node)}}};
  castle.castleHurt =
      Free(kit::Icon(art, "Hurt", {.sprite = "\U0001F4A2", .size = 48}).node, {-70, 50});
  castle.castleHealed = Free(kit::Glyph(art, "Healed", "heart", {.size = 48}).node, {-70, 50});
  castle.castleHurt.SetActive(false);
  castle.castleHealed.SetActive(false);
}

/// The shot, from the castle's gate.
void BuildShot(MedievalWarCastleFiller& castle, Node art) {
  castle.startingPoint = Free(kit::Area(art, "Gate", {10, 10}).node, {0, -40});
  castle.fireballContainer = Free(kit::Area(art, "Fireball", {80, 80}).node, {0, 0});
  castle.fireball =
      kit::Icon(castle.fireballContainer, "Flame", {.sprite = "\U0001F525", .size = 72}).node;
  castle.explosion =
      kit::Icon(castle.fireballContainer, "Boom", {.sprite = "\U0001F4A5", .size = 96}).node;
}

/// A ring that fills clockwise.
Handle<Image> Ring(Node parent, std::string name, float size) {
  const auto ring = kit::Icon(parent, std::move(name), {.sprite = "ui/shapes/ring", .size = size});
  ring->SetFillMethod(FillMethod::Clockwise);
  return ring;
}

/// The dragon's stay: its button with the ring of the attack or of the tribute, and its
/// countdown, whose ring runs round the button.
void BuildDragonLine(MedievalWarCastleFiller& castle, Node status) {
  const auto dragonLine = kit::Row(status, "Dragon", {.gap = 4});
  castle.dragonLine = dragonLine.node;
  const auto timerButton =
      kit::IconButton(dragonLine, "DragonTimer",
                      {.icon = "\U0001F409",
                       .hue = kit::Hue::Green,
                       .size = 60,
                       .onClick = {castle, &MedievalWarCastleFiller::OpenDragonPopup}});
  const auto ring = Free(kit::Area(timerButton, "Ring", {60, 60}).node, {0, 0});
  castle.attackDragonFillImage = Ring(ring, "AttackRing", 60);
  castle.feedDragonFillImage = Ring(ring, "FeedRing", 60);
  auto& timerProxy = timerButton.node.Add<ui::AnimatorProxy>();
  timerProxy.animator = timerButton.node.Add<Animator>(
      AnimatorController()
          .Bool(MedievalWarCastleFiller::openBool, false)
          .Switch(MedievalWarCastleFiller::openBool, kit::EnterClip(kit::Entrance::Pop),
                  kit::LeaveClip(kit::Entrance::Pop)));
  castle.dragonTimerButton = timerProxy;
  const auto dragonTime = kit::Countdown(dragonLine, "DragonTime");
  WithoutClock(dragonTime.node);
  castle.dragonTimer = dragonTime;
  auto& dragonFill = dragonTime.node.Add<ui::ImageFillAmountTimer>();
  dragonFill.timer = dragonTime;
  dragonFill.image = Ring(ring, "TimeRing", 44);
  castle.dragonTimerFillImage = dragonFill;
}

/// The own castle's repair: the stone to give, and the repair under way with its countdown, whose
/// ring fills round the hammer.
void BuildRepairLine(MedievalWarCastleFiller& castle, Node status) {
  castle.repairContainer = kit::Row(status, "Repair", {.gap = 4}).node;
  castle.repairBalloon =
      kit::IconButton(castle.repairContainer, "Repair",
                      {.icon = "club_wars/medieval_war/stone",
                       .hue = kit::Hue::Gold,
                       .size = 60,
                       .onClick = {castle, &MedievalWarCastleFiller::OpenRepairPopup}})
          .node;
  kit::Pulse(castle.repairBalloon, "Pulse", 3);
  const auto progress =
      kit::IconButton(castle.repairContainer, "Repairing",
                      {.icon = "\U0001F528",
                       .size = 60,
                       .onClick = {castle, &MedievalWarCastleFiller::OpenRepairInProgressPopup}});
  castle.repairInProgressButton = progress.node;
  auto& repairProxy = progress.node.Add<ui::AnimatorProxy>();
  repairProxy.animator = kit::Pulse(progress.node, MedievalWarCastleFiller::openBool, 3);
  castle.repairInProgressAnimator = repairProxy;
  const auto repairTime = kit::Countdown(castle.repairContainer, "Time");
  WithoutClock(repairTime.node);
  castle.repairTimer = repairTime;
  auto& repairFill = repairTime.node.Add<ui::ImageFillAmountTimer>();
  repairFill.timer = repairTime;
  const auto repairRing = Ring(progress, "Ring", 60);
  Free(repairRing->GetNode(), {0, 0});
  repairFill.image = repairRing;
  repairFill.incrementalFilling = true;
  castle.repairProgress = repairFill;
}

}  // namespace

MedievalWarCastleFiller& BuildMedievalWarCastle(Node parent, std::string name) {
  const auto card = kit::Card(parent, std::move(name), {.gap = 4});
  auto& castle = card.node.Add<MedievalWarCastleFiller>();
  BuildHead(castle, card);
  const auto art = kit::Area(card, "Art", {kArt + 40, kArt});
  BuildStages(castle, art);
  // The dragon on the castle.
  auto& holder = kit::Layer(art, "Dragon").node.Add<DragonPrefabController>();
  holder.defaultPrefab = Template(BuildDragonFigure);
  castle.dragonController = holder;
  BuildShot(castle, art);
  // What is under way: the dragon's stay with its ring, and the repair on a line of its own, as
  // one line cut both countdowns. The button beside each countdown tells whose it is, so the
  // chips go without their clock.
  const auto status = kit::Column(card, "Status", {.gap = 4});
  BuildDragonLine(castle, status);
  BuildRepairLine(castle, status);
  const auto bar = kit::ProgressBar(card, "Health", {.hue = kit::Hue::Green});
  castle.healthSlider = bar;
  castle.healthText = bar.label;
  // The health is the card's figure to read, on a hill that a small phone draws at less than half
  // its size: larger than a bar's own, as large as the bar's height leaves it.
  bar.label->SetFontSize(28);
  return castle;
}

}  // namespace tresk::club_wars
