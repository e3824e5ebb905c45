#pragma once

#include "platform/base/ref.h"
#include "platform/engine/scene/node.h"

namespace tresk {

/// Shows the loading screen while it lives, and so lifts it on every way out of a scope: a cover is
/// its call's or flow's, and nothing else lifts it, no navigation either. With a delay, the screen
/// shows only when what it covers takes longer than that. Covers add up: the screen stays while any
/// of them shows it, whichever ends first. A flow that opens a screen from its answer hands its
/// cover to that navigation (`NavigationArgs::liftsCover`), which lifts it as the screen comes in,
/// or lifts it itself first (`Lift`). One that shows nothing covers the screen with a clear
/// screen, which only takes the taps and the back key. A popup's or a card's call shows its wait
/// on the button that asked for it (`On`), so that the popup's words and pictures stay in sight.
class LoadingCover {
  struct State;

 public:
  /// Lifts the cover that it came from, if that still shows; copies lift the same cover, once.
  class Handover {
   public:
    Handover() = default;
    void Lift() const;
    explicit operator bool() const { return static_cast<bool>(state_); }

   private:
    friend class LoadingCover;
    explicit Handover(Ref<State> state) : state_(std::move(state)) {}
    Ref<State> state_;
  };

  /// What the cover shows: the loading screen's spinner, or nothing, for a screen that shows its
  /// own spinner and must only take no taps meanwhile.
  enum class Shows { Spinner, Nothing };

  explicit LoadingCover(float delay = 0, Shows shows = Shows::Spinner);
  /// The cover of a call that a button asked for: the wait that `kit::WaitsOn` built in the
  /// button shows over it in place of its words, and a clear screen takes the taps and the back
  /// key. The other covers show no spinner of their own meanwhile, being the same tap's calls. A
  /// button that has no such wait, or is out of sight as the cover shows or under another screen,
  /// has the loading screen's spinner.
  static LoadingCover On(Node button, float delay = 0);
  ~LoadingCover();
  LoadingCover(const LoadingCover&) = delete;
  LoadingCover& operator=(const LoadingCover&) = delete;

  /// Ahead of the scope's end; a cover still to show with its delay then never shows.
  void Lift() const { HandOver().Lift(); }
  Handover HandOver() const { return Handover(state_); }

  /// Whether the loading screen shows now, for a call's cover or for the navigator's own: taps and
  /// the back key reach nothing.
  static bool ScreenUp();
  /// The navigator's own loading screen, over a screen that is slow to come in. It lifts only
  /// itself: a call's cover stays.
  static void ShowForNavigation(bool shown);
  /// Whether another screen stands over `screen` now, which stays on under it: a button's wait on
  /// it is out of sight meanwhile, and has the loading screen's spinner in its place. The
  /// navigator tells, as a screen loses its focus to one opened over it and gets it back.
  static void SetCovered(Node screen, bool covered);

 private:
  struct State : RefCounted {
    bool over = false;
    bool shown = false;
    Shows shows = Shows::Spinner;
    /// The button that asked, and its wait while that shows.
    Node button;
    Node wait;
    /// Whether the wait was found, and whether it is in sight: one that goes with its screen has
    /// the loading screen's spinner in its place.
    bool onButton = false;
    bool inSight = false;
  };
  class Watch;
  LoadingCover(float delay, Shows shows, Node button);
  static int& CountOf(const State& state);
  Ref<State> state_ = MakeRef<State>();
};

}  // namespace tresk
