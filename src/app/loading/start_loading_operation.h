#pragma once

#include "app/loading/app_loading_operation.h"

namespace tresk::app {

/// The root of the start-up: it runs the operations on its children, and when one fails it tells
/// the player, who can try again.
class StartLoadingOperation : public Component {
 public:
  void Awake() override;
  Promise<> Run();
  /// The share of the operations that are done.
  float Progress() const;

 private:
  void RejectCycles(List<Handle<AppLoadingOperation>> path) const;
  Promise<> AskToRetry(ErrorPtr error);

  List<Handle<AppLoadingOperation>> operations_;
};

/// Stands in one root for the first operation of another.
class WaitForOtherRootOperation : public AppLoadingOperation {
 public:
  Node otherRoot;

 private:
  Promise<> Run() override { return otherRoot.GetInChildren<AppLoadingOperation>()->Execute(); }
};

/// Builds the root, and under it every `LoadingStep` that is registered.
StartLoadingOperation& BuildLoadingGraph(const Node& root);

}  // namespace tresk::app
