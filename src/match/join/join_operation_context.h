#pragma once

#include "foundation/async/promise.h"
#include "match/join/join_operation_args.h"
#include "navigation/contexts/panel_context.h"

namespace tresk::match {

/// The popup that joins the table of the `JoinOperationContext` that it is opened with.
inline constexpr char kJoinRoomSpinner[] = "JoinRoomSpinner";

/// Carries a table choice to a popup that runs the join, and the outcome back to its opener.
class IJoinOperationContext : public navigation::IPanelContext {
 public:
  virtual const JoinOperationArgs& JoinArgs() const = 0;
  virtual Promise<> Result() const = 0;
  virtual void Fullfill() = 0;
  virtual void Reject(ErrorPtr error) = 0;
};

class JoinOperationContext final : public RefCounted, public IJoinOperationContext {
 public:
  explicit JoinOperationContext(JoinOperationArgs args) : args_(std::move(args)) {}

  const JoinOperationArgs& JoinArgs() const override { return args_; }
  Promise<> Result() const override { return result_.Promise(); }
  void Fullfill() override { result_.Fulfill(); }
  void Reject(ErrorPtr error) override { result_.Reject(std::move(error)); }

 private:
  JoinOperationArgs args_;
  PromiseResolutionSource<> result_;
};

}  // namespace tresk::match
