#include "navigation/authorities/authority_runner.h"

#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "navigation/panels/panel_contract.h"
#include "navigation/suppliers.h"
#include "platform/base/delay.h"
#include "platform/sdk/system_dialog.h"

namespace tresk::navigation {
namespace {

const Static<OrderedMap<std::string, int>> globalBreakCounts;
/// The passes by frames from their first authority to their end.
const Static<int> passesUnderWay;
/// Those of them that wait for the ask of the authority that claimed them.
const Static<int> passesHeld;

ILogger& Log() { return *ServiceLocator::Log(); }

std::string ClassOf(const IAuthority& authority) { return ShortTypeName(typeid(authority)); }

bool IsBanned() {
  const auto status = Supplied<IBanStatus>();
  return status && status->IsBannedFromApp();
}

AuthoritiesConfig CurrentConfig() {
  const auto config = Supplied<INavigationConfig>();
  return config ? config->Authorities().ValueOrDefault() : AuthoritiesConfig();
}

ParametersOverride ParametersOf(const IAuthority& authority, const AuthoritiesConfig& config) {
  const std::string name = ClassOf(authority);
  return config.parametersOverrides.Find([&](const auto& entry) { return entry.className == name; })
      .ValueOr({name, authority.Priority(), authority.ActiveOnRerun()});
}

}  // namespace

/// One run's callback on each of its authorities. It stays there after a claim.
struct AuthorityRunner::RerunTrigger : RefCounted {
  void Detach() const {
    for (const Subscription& subscription : subscriptions) subscription.Cancel();
  }

  List<Subscription> subscriptions;
  /// The popup that the run's claim opened. Coming back from it offers the moment again too, as
  /// from an authority's related panels: what fell due while it stood, such as a round's end that a
  /// moved clock passed, would otherwise wait for the next visit.
  std::string claimed;
  bool fired = false;
};

void AuthorityRunner::AddRegisteredAuthorities(AuthoritySite site) {
  for (const AuthorityDefinition& definition : Registry<AuthorityDefinition>::All()) {
    if (definition.site != site) continue;
    const Node parent = definition.crossScene ? GetNode().GetScene()->Root() : GetNode();
    const Node holder = parent.AddChild(definition.name);
    definition.build(holder);
    additionalAutorityContainers.Add(holder);
  }
}

int AuthorityRunner::GetInstanceBreakCountsBy(const Handle<IAuthority>& authority) const {
  return authority ? instanceBreakCounts_.GetOr(ClassOf(*authority)) : 0;
}

int AuthorityRunner::GetInstanceBreakCountsTotal() const {
  return instanceBreakCounts_.Values().Sum();
}

int AuthorityRunner::GetGlobalBreakCountsBy(const Handle<IAuthority>& authority) {
  return authority ? globalBreakCounts->GetOr(ClassOf(*authority)) : 0;
}

int AuthorityRunner::GetGlobalBreakCountsTotal() { return globalBreakCounts->Values().Sum(); }

bool AuthorityRunner::AnyPassUnderWay() {
  const int* passes = passesUnderWay.Peek();
  return passes && *passes > 0;
}

bool AuthorityRunner::AnyPassAsking() {
  const int* passes = passesUnderWay.Peek();
  const int* held = passesHeld.Peek();
  return passes && *passes > (held ? *held : 0);
}

void AuthorityRunner::HoldPassUntil(Task<bool> shown) { hold_ = std::move(shown); }

void AuthorityRunner::DropHold() {
  if (hold_) hold_->Forget();
  hold_.Reset();
}

void AuthorityRunner::OfferNow(const EntryPoint& entryPoint) {
  if (IsBanned()) return;
  Log().Debug("[AuthorityRunner] Running authority entry point type {0} ({1})", entryPoint.name,
              entryPoint.name);
  ++firstPasses_;
  const Authorities authorities = GetAuthorities(entryPoint, Pass::First);
  const auto trigger = AttachTrigger(authorities, entryPoint, Pass::First);
  for (const auto& authority : authorities) {
    const bool claims = Claims(authority, entryPoint, Pass::First);
    DropHold();  // nothing waits here: the claim stands
    if (claims) return;
  }
  trigger->Detach();
}

Routine AuthorityRunner::OfferByFrame(EntryPoint entryPoint, Pass pass) {
  if (pass == Pass::First && IsBanned()) co_return;
  const auto navigator = ServiceLocator::Navigator();
  if (pass == Pass::Rerun && navigator) {
    // The popup that was closed may lead on to another (its chest, its board): the moment is
    // offered again once the player is back on this screen, unless a visit has offered it since.
    // Until then it is not under way: nothing of it shows over the screens the player goes to.
    const int passes = firstPasses_;
    while (navigator->IsNavigating() || navigator->CurrentPanel != GetNode().Name()) {
      co_await navigator->WaitUntilItMoves();
      if (firstPasses_ != passes) co_return;
    }
  }
  const ScopedCount underWay(passesUnderWay);
  Log().Debug(pass == Pass::First
                  ? "[AuthorityRunner] Running async authority entry point type {0} ({1})"
                  : "[AuthorityRunner] Re-running async authority entry point type {0} ({1})",
              entryPoint.name, entryPoint.name);
  if (pass == Pass::First) ++firstPasses_;
  // What the table's exit offers belongs to the screen it was left for: a player who has gone on
  // from there, home too, is not followed by it.
  const std::string screen =
      pass == Pass::First && !entryPoint.screen.empty() ? entryPoint.screen : GetNode().Name();
  const Authorities authorities = GetAuthorities(entryPoint, pass);
  const auto trigger = AttachTrigger(authorities, entryPoint, pass);
  const bool onThisScreen = navigator && navigator->GetCurrentVisiblePanels().Contains(screen);
  bool resumed = false;
  for (const auto& authority : authorities) {
    // The phone's own question covers everything, and what opened under it would show together
    // with it once answered: one popup at a time, so they wait for the answer.
    while (sdk::SystemDialogShown()) co_await sdk::UntilSystemDialogAnswered();
    // So for the popup that another pass of this screen has claimed it with meanwhile (the
    // launch's notice, as the visit's welcome comes): one opened over it would take its place.
    if (pass == Pass::First && !resumed && onThisScreen &&
        !co_await UntilTheClaimedPopupCloses(screen)) {
      break;
    }
    // A navigation may begin in the frames between two of them, which would refuse a popup: they
    // wait for it, and the rest are asked on the next visit if it led away from this panel.
    if (navigator && navigator->IsNavigating()) {
      while (navigator->IsNavigating()) co_await navigator->WaitUntilUnlocked();
      if (navigator->CurrentPanel != screen) break;
    }
    // What opened between two of them has the screen: the rest wait for the next visit.
    if ((pass == Pass::Rerun || resumed) && navigator && navigator->CurrentPanel != screen) {
      break;
    }
    if (Claims(authority, entryPoint, pass)) {
      const bool opens = navigator && navigator->IsNavigating() && navigator->NextPanel != screen;
      claimedPanel_ = opens ? navigator->NextPanel : std::string();
      trigger->claimed = claimedPanel_;
      const auto hold = std::exchange(hold_, {});
      if (!hold) co_return;
      const int passes = firstPasses_;
      if (co_await Asked(*hold, ClassOf(*authority))) co_return;
      // A visit that began meanwhile has asked the rest itself.
      if (firstPasses_ != passes) break;
      resumed = true;
    }
    co_await NextFrame();
  }
  trigger->Detach();
}

Task<bool> AuthorityRunner::UntilTheClaimedPopupCloses(std::string screen) {
  const auto navigator = ServiceLocator::Navigator();
  const auto open = [&] {
    return !claimedPanel_.empty() && navigator->IsOpenOrOpening(claimedPanel_);
  };
  if (!open()) co_return true;
  const int passes = firstPasses_;
  while (open()) {
    co_await navigator->WaitUntilItMoves();
    if (firstPasses_ != passes) co_return false;  // a visit begun meanwhile asks them itself
  }
  while (navigator->IsNavigating()) co_await navigator->WaitUntilUnlocked();
  // Where its answer led away from this screen, the next visit asks the rest.
  co_return firstPasses_ == passes && navigator->CurrentPanel == screen;
}

Task<bool> AuthorityRunner::Asked(Task<bool> shown, std::string name) {
  const ScopedCount held(passesHeld);
  const auto answer =
      co_await Settled(WithTimeout(shown, TimeSpan::FromSeconds(kLongestHoldSeconds)));
  if (answer) co_return answer.Value();
  if (answer.Error().Is<TimeoutError>()) {
    shown.Forget();
    Log().Warning("[AuthorityRunner] {0} is still asking: the authorities below it are asked",
                  name);
  } else {
    Log().LogException(answer.Error());
  }
  co_return false;
}

AuthorityRunner::Authorities AuthorityRunner::GetAuthorities(const EntryPoint& entryPoint,
                                                             Pass pass) const {
  Authorities found;
  for (Node node = GetNode(); node; node = node.Parent()) {
    if (node.ActiveInHierarchy()) found.AddRange(node.GetAll<Authority>());
  }
  for (const auto& scene : Scenes::Loaded().Concat({Scenes::Persistent()})) {
    for (const Node& root : RootObjects(*scene)) {
      found.AddRange(Authorities::From(root.GetAll<CrossSceneAuthority>()));
    }
  }
  for (const Node& container : additionalAutorityContainers) {
    if (container && container.ActiveInHierarchy()) found.AddRange(container.GetAll<Authority>());
  }

  const AuthoritiesConfig config = CurrentConfig();
  return found.Distinct()
      .Where([&](const auto& authority) {
        return entryPoint.isHandledBy(*authority) &&
               (pass == Pass::First || ParametersOf(*authority, config).activeOnRerun);
      })
      .OrderByDescending(
          [&](const auto& authority) { return ParametersOf(*authority, config).priority; });
}

bool AuthorityRunner::Claims(const Handle<Authority>& authority, const EntryPoint& entryPoint,
                             Pass pass) {
  if (!authority) return false;
  const std::string name = ClassOf(*authority);
  auto directive = AuthorityDirective::Continue;
  DropHold();
  RunGuarded([&] { directive = entryPoint.offerTo(*authority, *this); });
  if (directive == AuthorityDirective::Continue) {
    DropHold();  // a hold means nothing without the claim
    return false;
  }
  if (directive != AuthorityDirective::Break) {
    throw InvalidOperationError(Format("Authority '{0}' returned '{1}'. expected Continue or Break",
                                       name, static_cast<int>(directive)));
  }
  ++instanceBreakCounts_[name];
  ++(*globalBreakCounts)[name];
  Log().Debug(pass == Pass::First ? "[AuthorityRunner] Entry point {0} handled by {1}"
                                  : "[AuthorityRunner] Re-run entry point {0} handled by {1}",
              entryPoint.name, name);
  return true;
}

Ref<AuthorityRunner::RerunTrigger> AuthorityRunner::AttachTrigger(const Authorities& authorities,
                                                                  const EntryPoint& entryPoint,
                                                                  Pass pass) {
  const auto trigger = MakeRef<RerunTrigger>();
  const Action<> rerun(this, [this, trigger, entryPoint, pass] {
    if (pass == Pass::First && !CurrentConfig().asyncRerunEnabled) return;
    if (std::exchange(trigger->fired, true)) return;
    trigger->Detach();
    StartRoutine(OfferByFrame(entryPoint, Pass::Rerun));
  });
  for (const auto& authority : authorities) {
    trigger->subscriptions.Add(authority->OnTransitionEnd.Subscribe(rerun));
  }
  if (const auto navigator = ServiceLocator::Navigator()) {
    trigger->subscriptions.Add(navigator->OnEndTransition.Subscribe(
        this, [this, trigger, rerun](std::string from, std::string to) {
          if (trigger->claimed.empty() || from != trigger->claimed || to != GetNode().Name()) {
            return;
          }
          StartRoutine(RerunOnceUnlocked(rerun));
        }));
  }
  return trigger;
}

Routine AuthorityRunner::RerunOnceUnlocked(Action<> rerun) {
  co_await ServiceLocator::Navigator()->WaitUntilUnlocked();
  rerun();
}

AuthorityRunner& AddAuthorityRunner(const Node& node, AuthoritySite site) {
  auto& runner = node.Add<AuthorityRunner>();
  runner.AddRegisteredAuthorities(site);
  return runner;
}

}  // namespace tresk::navigation
