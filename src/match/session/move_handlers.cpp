/*
 * Puts game moves in order and passes chat on as it comes. Arriving game moves wait by id until
 * the consumer polls for the next one, which confirms it to the transport and moves the counter
 * on. Sending uses the same counters, so a new move is refused while an earlier one is untaken.
 */
#include "match/session/move_handlers.h"

#include <algorithm>
#include <utility>

#include "foundation/logging/log_manager.h"
#include "match/session/errors.h"
#include "platform/base/text.h"

namespace tresk::match {

GameActionHandler::GameActionHandler(Ref<IMoveHandler<GameActionMove>> handler)
    : logger_(LogManager::GetLogger<GameActionHandler>()),
      transport_(Required(std::move(handler), "handler")) {
  transport_->MoveReceived.Subscribe(this, &GameActionHandler::OnMoveReceived);
}

void GameActionHandler::OnMoveReceived(const GameActionMove& move) {
  logger_->Debug("Move {0} received from {1}", move, move.Sender);
  // Drops moves already taken and duplicates of waiting ones. With 3 as the next id, a late 2 is
  // ignored, while 5 is kept until 3 and 4 have been taken.
  if (move.Id < nextId_ || !received_.TryAdd(move.Id, move)) return;
  maxIdSeen_ = std::max(maxIdSeen_, move.Id);
}

Optional<GameActionMove> GameActionHandler::TryReceive() {
  if (disposed_) return {};
  const bool hasArrived = received_.Contains(nextId_);
  logger_->Verbose("Try receive move {0}, is received = {1}, max id seen = {2}", nextId_,
                   hasArrived, maxIdSeen_);
  if (!hasArrived) return {};
  auto move = received_.At(nextId_);
  received_.Remove(nextId_);
  // The post-increment passes on the id just taken, say 3, and leaves 4 as the next expected.
  transport_->ConfirmAllMoveReceived(nextId_++);
  return move;
}

Promise<> GameActionHandler::Send(MoveData move) {
  if (disposed_) {
    throw ObjectDisposedError(typeid(*this), "this handler has been disposed. is match Over?");
  }
  logger_->Info("Sending move {0}, max id seen = {1}, next id = {2}", move, maxIdSeen_, nextId_);
  // With 3 as the next id, having seen 3 or more means a move is still untaken; having seen 2 lets
  // the send through.
  if (maxIdSeen_ >= nextId_) {
    throw InvalidOperationError("cannot send a game action before previous one is received");
  }
  // Claims the id before sending, so another send is refused until this move has come back and
  // been taken through `TryReceive`.
  maxIdSeen_ = nextId_;
  co_await transport_->Send({{move, {}}, nextId_});
}

void GameActionHandler::Dispose() {
  logger_->Verbose("Disposing {0}", FullTypeName(typeid(*this)));
  disposed_ = true;
}

// An empty format or G gives the number of waiting moves, V lists them with their ids, in either
// case of letter; anything else throws.
std::string GameActionHandler::ToString(std::string_view format, const Culture&) const {
  constexpr auto kForm = "[GameActionHandler: max id seen: {0}, next id: {1}, pending moves: {2}]";
  if (format.empty() || EqualsIgnoreCase(format, "G")) {
    return Format(kForm, maxIdSeen_, nextId_, received_.Count());
  }
  if (!EqualsIgnoreCase(format, "V")) {
    throw FormatError(Format("The {0} format string is not supported.", format));
  }
  const auto moves = received_.Values().Select(
      [](const GameActionMove& move) { return Format("{0} -> {1}", move.Id, move); });
  return Format(kForm, maxIdSeen_, nextId_, "[" + Join(",", moves) + "]");
}

ChatMoveHandler::ChatMoveHandler(Ref<IMoveHandler<ChatMove>> moveHandler)
    : logger_(LogManager::GetLogger<ChatMoveHandler>()),
      transport_(Required(std::move(moveHandler), "moveHandler")) {
  transport_->MoveReceived.Subscribe(this, &ChatMoveHandler::OnMoveReceived);
}

Promise<> ChatMoveHandler::Send(MoveData move) {
  logger_->Info("Sending Move {0}", move);
  // Chat is neither numbered nor held back here, so it can go out while game moves wait.
  co_await transport_->Send({{move, {}}});
}

void ChatMoveHandler::OnMoveReceived(const ChatMove& move) {
  logger_->Debug("Move {0} received from {1}", move, move.Sender);
  MoveReceived.Raise(move);
}

}  // namespace tresk::match
