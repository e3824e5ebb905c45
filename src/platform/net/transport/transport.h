#pragma once

#include <deque>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/http_message.h"

namespace tresk::net {

/// One HTTP request, and the place where its transport leaves the response.
struct Exchange {
  HttpRequest request;
  /// Whoever sets it ends the exchange: the transport gives up one that the caller timed out.
  std::optional<HttpResponse> response;
};

/// A two-way stream of text messages. Its owner and its transport each fill one queue and drain
/// the other.
struct Link {
  Url url;
  std::deque<std::string> outgoing;
  std::deque<std::string> incoming;
  /// Set by the owner to close the link once `outgoing` has been sent.
  bool hangUp = false;
  /// Why the link is gone. Setting it cuts the link at once.
  std::optional<std::string> lost;
  /// When its owner gives up waiting for an answer, on the clock's real time: a window asleep
  /// meanwhile wakes then.
  double answerBy = std::numeric_limits<double>::infinity();
};

/// A way to reach a server. Everything moves inside Poll, so nothing is ever answered within the
/// call that asked for it.
class Transport {
 public:
  virtual ~Transport() = default;

  virtual void Start(std::shared_ptr<Exchange> exchange) = 0;
  virtual void Open(std::shared_ptr<Link> link) = 0;
  virtual void Poll() = 0;
  /// Whether something is under way that the next frame should move at once. While nothing is, the
  /// polls may wait for frames that come anyway, and a window with nothing on the move sleeps.
  virtual bool IsBusy() const { return true; }
};

}  // namespace tresk::net
