#pragma once

#include "foundation/async/promise.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/scene/component.h"

namespace tresk::app {

/// One step of the start-up. It runs once its dependencies have succeeded, and only once however
/// many steps depend on it; after a failure the player may have it run again.
class AppLoadingOperation : public Component {
 public:
  /// Runs the dependencies, then the step itself, then the fallback if that fails.
  Promise<> Execute();
  bool IsDone() const { return outcome_ && outcome_->State() == PromiseState::Fulfilled; }
  /// Whether the step itself failed, rather than one that it waited for.
  bool HasFailed() const { return failed_; }
  void ForgetFailure();

  List<Handle<AppLoadingOperation>> dependencies;
  Handle<AppLoadingOperation> fallback;
  /// The key of what the error popup says when this step fails.
  std::string errorText = "Loading_GenericError";
  bool showErrorPopup = true;

 protected:
  virtual Promise<> Run() = 0;

 private:
  Promise<> RunInTurn();

  Optional<Promise<>> outcome_;
  bool failed_ = false;
};

/// Ends the start-up for good, without the error popup: the step has told the player why.
class StartupStoppedError : public Error {
 public:
  using Error::Error;
};

/// The steps that this folder adds, in the order in which they run.
namespace step {
inline constexpr char kProfile[] = "Profile";
inline constexpr char kMaintenance[] = "Maintenance";
inline constexpr char kConnection[] = "Connection";
inline constexpr char kOpenApp[] = "OpenApp";
inline constexpr char kBundles[] = "Bundles";
inline constexpr char kHome[] = "Home";
}  // namespace step

/// Where a step stands among the others, by their names.
struct LoadingStep {
  std::string name;
  List<std::string> after;
  List<std::string> before;
  std::string errorText;
  AppLoadingOperation& (*add)(const Node&) = nullptr;
};

/// `AddLoadingOperation<Consent>(app, {.name = "Consent", .before = {step::kOpenApp}})`
template <std::derived_from<AppLoadingOperation> T>
void AddLoadingOperation(AppBuilder& app, LoadingStep step) {
  step.add = [](const Node& node) -> AppLoadingOperation& { return node.Add<T>(); };
  app.Add(std::move(step));
}

}  // namespace tresk::app
