/*
 * Builds the training panel and wires it to its filler: a carousel of three ways to play, a card
 * of rules, and a layer that covers the screen during a join. Events run from the controls to the
 * filler, which stores the rules and starts the match. In the other direction, the filler uses the
 * nodes and handles assigned here to show saved rules, centre a choice and switch the spinner.
 */
#include "home/training/single_player_panel_filler.h"
#include "navigation/back_button/back_button_listeners.h"
#include "navigation/screens.h"
#include "platform/engine/layout/layout_element.h"
#include "ui/kit/kit.h"
#include "ui/screen/container_manager.h"
#include "ui/stock/stock.h"

namespace tresk::home {
namespace {

using Filler = SinglePlayerPanelFiller;

// The name also makes the text keys: "TwoPlayers" reads "Training_TwoPlayers" and
// "Training_TwoPlayersAbout".
Node AddPlayChoice(const Node& carousel, const std::string& name, const std::string& icon,
                   const Action<>& onPlay) {
  const auto card = kit::Card(carousel, name).Size(380, 440);
  const auto emblem = kit::Icon(card, "Emblem", {.sprite = icon, .size = 130});
  kit::Heading(card, "Name", "Training_" + name, {.oneLine = true});
  kit::Caption(card, "About", "Training_" + name + "About").Height(70);
  kit::Button(card, "Start", {.label = "Home_Play", .onClick = onPlay});

  auto& animator = kit::Pulse(emblem.node, Filler::kBounce, 3);
  // Starts at rest; the filler sets the bounce on the choice in the middle.
  animator.SetBool(Filler::kBounce, false);
  // The pulse runs on the emblem, but the filler and the carousel's events deal with the card, so
  // the card carries a proxy to the emblem's animator.
  card.Add<ui::AnimatorProxy>().animator = animator;
  return card.node;
}

// Ties a visible toggle to a radio button, so that either can change first: a tap on the toggle
// selects the button, and a button selected by Fill moves the toggle. The filler listens to the
// button, which covers both ways. The string in the button's events reaches SetVariant, so it must
// be a name known there.
Handle<ui::RadioButton> AddVariant(Filler& filler, const Node& card, const std::string& name) {
  const auto toggle = kit::Toggle(card, name, {.label = "Settings_" + name});
  auto& button = toggle.Add<ui::RadioButton>();
  toggle->onValueChanged.Subscribe(button, &ui::RadioButton::SetSelected);
  // Set without notifying, or the toggle would call the button again and the two would go round in
  // a circle.
  button.onSelected.Subscribe(*toggle,
                              [toggle](const std::string&) { toggle->SetIsOnWithoutNotify(true); });
  button.onUnselected.Subscribe(
      *toggle, [toggle](const std::string&) { toggle->SetIsOnWithoutNotify(false); });
  button.onSelected.Subscribe(filler, &Filler::SelectGameVariant);
  button.onUnselected.Subscribe(filler, &Filler::DeSelectGameVariant);
  return button;
}

}  // namespace

void BuildTrainingPanel(Node panel) {
  const auto frame = kit::PanelFrame(panel, {.title = "TrainingTitle"});
  frame.screen.Add<ui::NewContainerManager>();  // the rules stay above the banner
  // Added before the choices and toggles, whose handlers are bound to it.
  auto& filler = navigation::AddFiller<Filler>(panel);
  filler.title = frame.title;

  // A tall window keeps the choices and the rules together in its middle.
  kit::Spacer(frame);
  const auto carousel =
      kit::ScrollList(frame, "Choices", {.horizontal = true, .gap = 0, .clip = false}).Height(480);
  auto& snap = carousel.Add<ui::AutoCenterSnapScroll>();
  filler.twoPlayers = AddPlayChoice(carousel, "TwoPlayers", "cards", {filler, &Filler::Play2});
  filler.fourPlayers = AddPlayChoice(carousel, "FourPlayers", "friends", {filler, &Filler::Play4});
  filler.treskone =
      AddPlayChoice(carousel, "Treskone", "gold_seven", {filler, &Filler::PlayTreskone});
  // Read from the cards, so these lines have to follow AddPlayChoice, which adds the proxies.
  filler.twoPlayersAnimator = filler.twoPlayers.Get<ui::AnimatorProxy>();
  filler.fourPlayersAnimator = filler.fourPlayers.Get<ui::AnimatorProxy>();
  filler.treskoneAnimator = filler.treskone.Get<ui::AnimatorProxy>();
  // A first default: Fill replaces it with the choice last played.
  snap.autoCenterOnEnable = filler.twoPlayers;
  snap.autoCenterOnEnableInstant = true;
  snap.enableScaling = true;
  snap.ElementCentered.Subscribe(filler, &Filler::OnElementCentered);
  snap.ElementUncentered.Subscribe(filler, &Filler::OnElementUncentered);
  filler.snapScroll = snap;

  const auto rules = kit::Card(frame, "Rules");
  auto& points = ui::AddMultiChoice(rules, "Points", {"Training_To11", "Training_To21"});
  // Runs parallel to the labels above, the first label giving 11 and the second 21. The saved
  // MatchLength is an index into this list, so a new order would change what a saved choice means.
  points.choiceValues = {11, 21};
  points.onValueChanged.Subscribe(filler, &Filler::OnPointsValueChanged);
  filler.pointsChoice = points;
  filler.reBelloToggle = AddVariant(filler, rules, "Rebello");
  filler.napolaToggle = AddVariant(filler, rules, "Napola");
  filler.assoPigliaTuttoToggle = AddVariant(filler, rules, "Asso");
  kit::Spacer(frame);

  // Hidden until StartJoinRoomOperation shows it, and hidden again once the join has settled.
  filler.spinner = kit::Layer(frame.screen, "Joining").Hidden().node;
  kit::Dimmer(filler.spinner);
  kit::Spinner(filler.spinner);
  // The join goes on whatever the player does, so nothing lets them leave the panel meanwhile.
  filler.spinner.Add<navigation::BackButtonMotraEventListener>();
}

}  // namespace tresk::home
