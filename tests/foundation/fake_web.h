#pragma once

#include "platform/base/list.h"
#include "platform/net/network.h"
#include "platform/net/transport/transport.h"

namespace tresk {

/// Stands in for the real network: it notes each request and gives them all the same answer.
struct FakeWeb : net::Transport {
  static constexpr const char* kUrl = "http://127.0.0.1:1/path";

  static FakeWeb& Install() {
    auto web = std::make_unique<FakeWeb>();
    FakeWeb& installed = *web;
    net::Network::Get().UseWire(std::move(web));
    return installed;
  }

  void Start(std::shared_ptr<net::Exchange> exchange) override {
    requests.Add(exchange->request);
    exchange->response = answer;
  }
  void Open(std::shared_ptr<net::Link> link) override { link->lost = "no sockets here"; }
  void Poll() override {}

  HttpResponse answer{.status = 200};
  List<HttpRequest> requests;
};

}  // namespace tresk
