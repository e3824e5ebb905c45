/*
 * Keeps the table of open sockets together with two indexes into it, by session and by user. A
 * socket enters through `Add` with no identity, gains its index entries in `SignIn`, and loses
 * everything in `Remove`. The lookups use `at` on ids taken from the indexes, so an index entry
 * must not outlive its socket.
 */
#include "server/core/connections.h"

namespace tresk::server {

std::string SocketText::ToString() const {
  std::string text;
  text.reserve(Size());
  text += head;
  if (body) text += *body;
  return text += tail;
}

Json Connection::Presence() const {
  return Json::Object({{"userId", userId}, {"sessionId", sessionId}, {"username", username}});
}

const Connection* Connections::Find(std::string_view sessionId) const {
  const auto found = bySession_.find(sessionId);
  return found == bySession_.end() ? nullptr : &sockets_.at(found->second).connection;
}

List<Connection> Connections::OfUser(std::string_view userId) const {
  const auto found = byUser_.find(userId);
  if (found == byUser_.end()) return {};
  return found->second.Select([this](SocketId id) { return sockets_.at(id).connection; });
}

Connections::Socket* Connections::At(SocketId id) {
  const auto found = sockets_.find(id);
  return found == sockets_.end() ? nullptr : &found->second;
}

Connections::Socket* Connections::WithSession(std::string_view sessionId) {
  const auto found = bySession_.find(sessionId);
  return found == bySession_.end() ? nullptr : At(found->second);
}

Connections::SocketId Connections::Add(Socket socket) {
  // Incremented before use, so the first id is 1 and a closed socket's id is not handed out again.
  sockets_.emplace(++lastId_, std::move(socket));
  greeting_.insert(lastId_);
  return lastId_;
}

void Connections::SignIn(SocketId id, Connection connection) {
  greeting_.erase(id);
  bySession_[connection.sessionId] = id;
  byUser_[connection.userId].Add(id);
  // Moved last, because the lines above still read its ids.
  sockets_.at(id).connection = std::move(connection);
}

Connections::Socket Connections::Remove(SocketId id) {
  auto socket = std::move(sockets_.extract(id).mapped());
  greeting_.erase(id);
  const auto& userId = socket.connection.userId;
  bySession_.erase(socket.connection.sessionId);
  // A socket that never signed in has an empty `userId`: this makes an empty list, which the next
  // line erases again.
  byUser_[userId].Remove(id);
  if (byUser_[userId].IsEmpty()) byUser_.erase(userId);
  return socket;
}

}  // namespace tresk::server
