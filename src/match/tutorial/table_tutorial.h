#pragma once

#include "foundation/async/promise.h"
#include "match/tutorial/tutorial_deal.h"

namespace tresk::match {

/// The scripted tutorial that a tutorial's table deals and its end screen leads on, which the first
/// run binds in the run's container. Without one, a tutorial's table deals an easy deck and its end
/// screen goes back.
class ITableTutorial {
 public:
  virtual ~ITableTutorial() = default;

  /// Whether the run has a generation of tutorials at all.
  virtual bool Available() const = 0;
  virtual Optional<TutorialConfig> GetCurrentConfig() const = 0;
  /// The number of the current tutorial; below 1 for the first.
  virtual int CurrentTutorial() const = 0;
  /// The player leaves the current tutorial's match once it is over.
  virtual void MarkFinished() = 0;
  /// Only the number: the caller joins the tutorial's table.
  virtual void StartNextTutorial() = 0;
  virtual void NavigateToRedeemPanel() = 0;
  /// Ends the first run and pays the skip's prize; it never fails.
  virtual Promise<> SkipTutorial() = 0;
};

/// The run's tutorial, while it has one.
Handle<ITableTutorial> TableTutorial();

}  // namespace tresk::match
