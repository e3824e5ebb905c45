/*
 * Each Poll lets the in-process server tick, moves the queued texts of every link to it, then
 * answers the requests gathered since the last Poll. What the server says on a link comes through
 * callbacks that Open gave it, so a reply may land in `incoming` before Poll returns.
 */
#include "platform/net/transport/direct_transport.h"

#include <algorithm>
#include <utility>

namespace tresk::net {

DirectTransport::DirectTransport(std::shared_ptr<LocalServer> server)
    : server_(std::move(server)) {}

DirectTransport::~DirectTransport() {
  for (const auto& exchange : exchanges_) {
    if (!exchange->response) exchange->response = {.networkError = "The server has stopped"};
  }
  for (const auto& open : links_) open.link->lost = "The server has stopped";
}

void DirectTransport::Start(std::shared_ptr<Exchange> exchange) {
  exchanges_.push_back(std::move(exchange));
}

void DirectTransport::Open(std::shared_ptr<Link> link) {
  // Both callbacks share ownership of the link, so they stay usable after Poll has dropped it.
  const auto socket = server_->Accept(
      [link](std::string message) {
        if (!link->lost) link->incoming.push_back(std::move(message));
      },
      [link] { link->lost = "Closed by the server"; });
  links_.push_back({std::move(link), socket});
}

void DirectTransport::Poll() {
  server_->Tick();
  std::erase_if(links_, [this](const OpenLink& open) { return !Pump(open); });
  // The list is emptied first, so a request started while the server handles one waits for the
  // next Poll.
  for (const auto& exchange : std::exchange(exchanges_, {})) {
    if (exchange->response) continue;
    auto request = exchange->request;
    request.url = Url::Parse(request.url).target;
    exchange->response = server_->Handle(request);
  }
}

bool DirectTransport::IsBusy() const {
  return !exchanges_.empty() || std::ranges::any_of(links_, [](const OpenLink& open) {
    const Link& link = *open.link;
    return !link.outgoing.empty() || !link.incoming.empty() || link.hangUp || link.lost;
  });
}

bool DirectTransport::Pump(const OpenLink& open) {
  auto& link = *open.link;
  for (const auto& message : std::exchange(link.outgoing, {})) {
    if (!link.lost) server_->Receive(open.socket, message);
  }
  // Checked after `outgoing` is drained, so the owner's last messages still reach the server.
  if (link.hangUp && !link.lost) link.lost = "Closed";
  if (link.lost) server_->Disconnect(open.socket);
  return !link.lost;
}

}  // namespace tresk::net
