#include "platform/net/transport/wire_transport.h"

#include <algorithm>

#include "platform/base/clock.h"
#include "platform/base/format.h"
#include "platform/base/stepped_company.h"

namespace tresk::net {
namespace {

using namespace std::chrono_literals;

// Measured on the machine's own clock: a server that hangs must not hang the test with it.
constexpr auto kStepPatience = 20s;
constexpr auto kNap = 200us;

}  // namespace

WireTransport::WireTransport(std::function<void()> whileWaiting)
    : whileWaiting_(std::move(whileWaiting)) {}

void WireTransport::Start(std::shared_ptr<Exchange> exchange) {
  if (Clock::IsStepped()) {
    exchange->request.headers.Set("X-Tresk-Clock", ToText(Clock::UtcTicks()));
    SteppedCompany::NoteSent();
  }
  http_.Start(std::move(exchange));
}

void WireTransport::Open(std::shared_ptr<Link> link) {
  if (Clock::IsStepped()) SteppedCompany::NoteSent();
  sockets_.Open(std::move(link), !Clock::IsStepped());
}

void WireTransport::Poll() {
  if (Clock::IsStepped()) {
    Step();
  } else {
    http_.Poll();
    sockets_.Poll();
  }
  Watch();
}

void WireTransport::Watch() {
  if (IsBusy()) return;
  std::vector<SocketWatch::Wait> waits;
  auto until = http_.AddWaits(waits);
  if (const auto answers = sockets_.AddWaits(waits))
    until = until ? std::min(*until, *answers) : answers;
  if (!watch_ && waits.empty() && !until) return;
  if (!watch_) watch_.emplace();
  watch_->Watch(std::move(waits), until);
}

void WireTransport::Step() {
  const int64_t now = Clock::UtcTicks();
  // A server that shares this thread is heard only in the round trips. Another one that has
  // nothing to say before a moment of its clock is left there until then, unless it is sent
  // something, here or by another game of the company: it then takes the same steps as if it had
  // heard of each frame.
  const bool othersSent = SteppedCompany::TakeOthersSent();
  if (!whileWaiting_ && http_.IsIdle() && !othersSent) {
    const auto quiet = sockets_.QuietUntil();
    if (quiet && now >= lastStepped_ && now < *quiet) return sockets_.Poll();
  }
  lastStepped_ = now;
  if (sockets_.HasNews()) SteppedCompany::NoteSent();
  // A game whose company tells it of the others' messages says so, and may then hear until when
  // the server is quiet even while the others' sockets are open.
  const std::string told = SteppedCompany::IsJoined() ? " told" : "";
  const auto roundTrip = [this, &told] {
    sockets_.StartRoundTrip(ToText(Clock::UtcTicks()) + told);
    PollUntil([this] { return sockets_.IsRoundTripOver(); });
  };
  // Messages, then requests, then the pushes that those caused: the direct transport's order.
  roundTrip();
  if (http_.IsIdle()) return;
  PollUntil([this] {
    http_.Poll();
    return http_.IsIdle();
  });
  roundTrip();
}

void WireTransport::PollUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + kStepPatience;
  for (sockets_.Poll(); !done() && std::chrono::steady_clock::now() < deadline; sockets_.Poll()) {
    whileWaiting_ ? whileWaiting_() : sockets_.Wait(kNap);
  }
}

}  // namespace tresk::net
