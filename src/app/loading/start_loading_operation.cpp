/*
 * Builds the graph of start-up steps from the registered records, runs it and offers a retry when
 * it fails. `BuildLoadingGraph` makes a child node for each step, links them by name, and adds the
 * runner, which collects them. A round starts all the steps at once, and their dependencies put
 * them in order.
 */
#include "app/loading/start_loading_operation.h"

#include "app/popups/notice_popup.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"

namespace tresk::app {
namespace {

using Operation = Handle<AppLoadingOperation>;

std::string NameOf(const Operation& operation) { return operation->GetNode().Name(); }

}  // namespace

void StartLoadingOperation::Awake() {
  operations_ = GetNode().GetAllInChildren<AppLoadingOperation>();
}

Promise<> StartLoadingOperation::Run() {
  // Checked before anything runs, as a cycle has no step that could go first.
  for (const auto& operation : operations_) RejectCycles({operation});
  while (true) {
    List<Promise<>> running;
    for (const auto& operation : operations_) {
      ServiceLocator::Log()->Debug("[StartLoadingOperation] Run operation: {0}", NameOf(operation));
      // All failures are forgotten before any step starts, since running one also runs its
      // dependencies, which could otherwise answer with an old failure.
      operation->ForgetFailure();
    }
    for (const auto& operation : operations_) running.Add(operation->Execute());

    const auto outcome = co_await Settled(Promise<>::All(running));
    // A stopped start-up ends here without an error, though its steps are not all done.
    if (outcome || outcome.Error().Is<StartupStoppedError>()) co_return;
    co_await AskToRetry(outcome.Error());
  }
}

float StartLoadingOperation::Progress() const {
  const int done =
      operations_.Count([](const Operation& operation) { return operation->IsDone(); });
  // Three of six steps done give 0.5, and the lower bound of 1 avoids a division by zero when
  // there are none.
  return static_cast<float>(done) / static_cast<float>(std::max(operations_.Count(), 1));
}

// Follows the dependencies depth first, with the path walked so far. If A needs B and B needs A,
// the path A, B meets A again, and the error reads "A -> B -> A".
void StartLoadingOperation::RejectCycles(List<Operation> path) const {
  for (const auto& dependency : path.Last()->dependencies) {
    const auto longer = path.Concat({dependency});
    if (path.Contains(dependency)) {
      throw InvalidOperationError(
          Format("there is a cycle : {0}", Join(" -> ", longer.Select(NameOf))));
    }
    RejectCycles(longer);
  }
}

Promise<> StartLoadingOperation::AskToRetry(ErrorPtr error) {
  ServiceLocator::Log()->LogException(error);
  // Steps that merely waited for the failed one are passed over, so the popup speaks of the cause.
  const auto failed = operations_.FirstOrDefault([](const Operation& operation) {
    return operation->HasFailed() && operation->showErrorPopup;
  });
  // With no step to show a popup for, the error leaves `Run` and there is no retry.
  if (!failed) error.Throw();
  co_await ShowNotice(kLoadingErrorPopup, {.message = Localization::Text(failed->errorText)});
}

StartLoadingOperation& BuildLoadingGraph(const Node& root) {
  const auto& steps = Registry<LoadingStep>::All();
  OrderedMap<std::string, Operation> byName;
  for (const LoadingStep& step : steps) {
    auto& operation = step.add(root.AddChild(step.name));
    if (!step.errorText.empty()) operation.errorText = step.errorText;
    byName.Add(step.name, operation);
  }
  // A second pass, because a step may name one that was registered after it. `after` adds to the
  // step's own dependencies, `before` to those of the named step.
  for (const LoadingStep& step : steps) {
    const Operation operation = byName.At(step.name);
    for (const auto& earlier : step.after) operation->dependencies.Add(byName.At(earlier));
    for (const auto& later : step.before) byName.At(later)->dependencies.Add(operation);
  }
  // Added last, because its `Awake` gathers the steps from the children, which must be there by
  // then.
  return root.Add<StartLoadingOperation>();
}

}  // namespace tresk::app
