#pragma once

#include "match/join/join_operation_context.h"
#include "navigation/back_button/back_button_manager.h"
#include "platform/engine/application/shared_asset.h"
#include "platform/engine/graphics/image.h"

namespace tresk::match {

class JoinOperation;
class JoinRoomController;

/// Runs the join of whichever popup hands it its context. It shows no failure: that goes back to
/// the screen that waits on the context.
class JoinRoomSpinnerPopupController final : public SharedAsset {
 public:
  void Inject(Container& container) override;

  /// Does nothing for a context that is no `IJoinOperationContext`.
  void OnEnter(Ref<navigation::IPanelContext> context);
  void Cancel(bool back = true);
  Ref<JoinOperation> CurrentJoinOperation() const;
  /// Whether the popup was opened with a join of its own to run, which the player may cancel.
  bool RunsJoin() const { return static_cast<bool>(currentContext); }

  /// From now on the player may cancel.
  Event<> safePeriodEnded;

 private:
  Promise<> RunJoin(Ref<IJoinOperationContext> context);
  Promise<> EndSafePeriod(Ref<IJoinOperationContext> context);

  Handle<JoinRoomController> jrc;
  Ref<IJoinOperationContext> currentContext;
  /// The context whose join the player cancelled here, which has gone back already.
  Ref<IJoinOperationContext> cancelledHere_;
};

/// The spinner's view, on the object that is active while it shows.
class JoinRoomSpinnerPopupFiller : public navigation::BaseBackButtonListener {
 public:
  void OnEnable() override;
  void OnDisable() override;
  /// Cancel shows only while a search runs, which can end, or start again, at any frame: it is
  /// judged after the frame's answers have come in, so that a Cancel drawn is one that still acts.
  void LateUpdate() override { ShowCancel(); }
  void OnBackAction() override;

  Handle<JoinRoomSpinnerPopupController> controller;
  Node cancelButton;
  /// The back of the deck that the player chose.
  Handle<Image> deckBack;

 private:
  void AllowCancel() { SetCanCancel(true); }
  void SetCanCancel(bool value);
  bool CanCancelNow() const { return canCancel && controller->CurrentJoinOperation(); }
  void ShowCancel();

  bool canCancel = false;
  Optional<bool> cancelShown;
};

void BuildJoinRoomSpinner(Node popup);

}  // namespace tresk::match
