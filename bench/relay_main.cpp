// Measures one `tresk_server` relaying many two-player matches at once, over loopback. Each match
// plays its moves in turn, as the game does: a player moves once the last move has come back to
// both. Every move must reach both players once and in order; the time from its sending to its
// arrival at each of them is what is measured. `--clients` shares the players among processes.
// Given the server's process id, it also weighs what the matches cost the server in memory: its
// resident size with every match played and every socket still open, less that before the first
// sign-in. The figure is asked of a machine under a load of 8, so the load is printed beside it.

#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <thread>
#include <vector>

#include "platform/base/clock.h"
#include "platform/base/format.h"
#include "platform/base/numbers.h"
#include "platform/base/runtime.h"
#include "platform/base/text.h"
#include "platform/net/client.h"
#include "platform/net/socket.h"

namespace tresk {
namespace {

using Steady = std::chrono::steady_clock;

struct Options {
  std::string server;
  int matches = 200;
  int moves = 120;
  double pauseMs = 20;
  double limitSeconds = 120;
  /// Processes that share the players, so that no one client is what is measured.
  int clients = 1;
  /// The server's process, to read its memory; none when zero.
  int serverPid = 0;
};

constexpr double kGoalWithin10Ms = 0.99;
/// The figure is asked of a machine whose load average stays under this.
constexpr double kMostLoad = 8;
constexpr auto kNap = std::chrono::microseconds(100);
constexpr double kGoalKbPerMatch = 40;

/// The resident size of a process, in kilobytes; zero if it cannot be read.
double ResidentKb(int pid) {
  std::ifstream status(Format("/proc/{0}/status", pid));
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) return ParseDouble(Trim(line.substr(6, line.size() - 9)));
  }
  return 0;
}

/// The load average of the last minute; negative if it cannot be read.
double LoadAverage() {
  std::ifstream loads("/proc/loadavg");
  double load = -1;
  loads >> load;
  return load;
}

struct Tally {
  std::vector<double> milliseconds;
  int outOfOrder = 0;
  int strangers = 0;
  int delivered = 0;
  double seconds = 0;
};

/// One match and its two players.
class Relay : public RefCounted {
 public:
  Relay(const Options& options, Tally& tally, Ref<net::Socket> first, Ref<net::Socket> second)
      : options_(options), tally_(tally), sockets_{std::move(first), std::move(second)} {
    for (int seat = 0; seat < 2; ++seat) {
      sockets_[seat]->ReceivedMatchState.Subscribe(
          this, [this, seat](const net::MatchState& state) { OnState(seat, state); });
    }
  }

  const Ref<net::Socket>& Socket(int seat) const { return sockets_[seat]; }
  void SetMatch(std::string id) { matchId_ = std::move(id); }
  void StartAt(Steady::time_point when) { nextAt_ = when; }

  bool IsOver() const { return received_[0] == options_.moves && received_[1] == options_.moves; }
  int Delivered() const { return received_[0] + received_[1]; }

  void SendIfDue(Steady::time_point now) {
    if (!nextAt_ || now < *nextAt_ || sent_ == options_.moves) return;
    nextAt_.Reset();
    ++sent_;
    const auto move = Json::Array({"", sent_, "card", "AQI=", Format("{0}-{1}", matchId_, sent_)});
    sentAt_ = Steady::now();
    sockets_[sent_ % 2]->SendMatchStateAsync(matchId_, 8, move.ToString()).Forget();
  }

 private:
  void OnState(int seat, const net::MatchState& state) {
    if (state.OpCode != 8) return;
    if (state.MatchId != matchId_) return void(++tally_.strangers);
    const int id = Json::Parse(state.State)[1].AsInt();
    if (id != received_[seat] + 1 || id != sent_) return void(++tally_.outOfOrder);
    received_[seat] = id;
    const std::chrono::duration<double, std::milli> took = Steady::now() - sentAt_;
    tally_.milliseconds.push_back(took.count());
    if (received_[1 - seat] == id) {
      nextAt_ =
          Steady::now() + std::chrono::microseconds(static_cast<int>(options_.pauseMs * 1000));
    }
  }

  const Options& options_;
  Tally& tally_;
  Ref<net::Socket> sockets_[2];
  std::string matchId_;
  int sent_ = 0;
  int received_[2] = {0, 0};
  Steady::time_point sentAt_;
  Optional<Steady::time_point> nextAt_;
};

/// Runs frames until every task has ended; fails with the first error.
template <class T>
List<T> AwaitAll(const List<Task<T>>& tasks, const char* what) {
  const auto deadline = Steady::now() + std::chrono::seconds(60);
  while (!tasks.All(&Task<T>::IsCompleted)) {
    if (Steady::now() > deadline) throw TimeoutError(Format("Waited in vain for {0}", what));
    Clock::Tick(0);
  }
  return tasks.Select(&Task<T>::Result);
}

double Percentile(std::vector<double> sorted, double share) {
  if (sorted.empty()) return 0;
  const auto index = static_cast<size_t>(share * static_cast<double>(sorted.size() - 1));
  return sorted[index];
}

/// Plays matches `first` to `first + count - 1`, each from the moment that `go` says so. Once
/// they are over, `go` says when their sockets may close.
Tally Play(const Options& options, int first, int count, const std::function<void()>& go) {
  const Runtime runtime({.stepped = false, .seed = 1});
  const auto url = Url::Parse(options.server);
  const auto client =
      MakeRef<net::Client>(net::Client::Options{url.scheme, url.host, url.port, "hollowPass"});
  const int players = count * 2;

  List<Task<Ref<net::Session>>> signIns;
  for (int i = 0; i < players; ++i) {
    const auto device = Format("relay-bench-{0}", 2 * first + i);
    signIns.Add(
        client->AuthenticateAsync("Device", Json::Object({{"id", device}}), device, true, {}));
  }
  const auto sessions = AwaitAll(signIns, "the sign-ins");

  List<Ref<net::Socket>> sockets;
  List<Task<>> connections;
  for (const auto& session : sessions) {
    sockets.Add(client->CreateSocket());
    connections.Add(sockets.Last()->ConnectAsync(session));
  }
  AwaitAll(connections.Select([](const Task<>& task) { return task.Then([] { return 0; }); }),
           "the sockets");

  // A player is seated only with their consent: the second joins the first's party.
  List<Task<net::Party>> parties;
  for (int k = 0; k < count; ++k) parties.Add(sockets[2 * k]->CreatePartyAsync(true, 2));
  const auto created = AwaitAll(parties, "the parties");
  List<Task<int>> memberships;
  for (int k = 0; k < count; ++k) {
    memberships.Add(sockets[2 * k + 1]->JoinPartyAsync(created[k].Id).Then([] { return 0; }));
  }
  AwaitAll(memberships, "the parties' members");

  Tally tally;
  List<Ref<Relay>> relays;
  List<Task<net::ApiRpc>> creations;
  for (int k = 0; k < count; ++k) {
    relays.Add(MakeRef<Relay>(options, tally, sockets[2 * k], sockets[2 * k + 1]));
    const auto request =
        Json::Object({{"invitedPlayers", Json::Array({sessions[2 * k + 1]->UserId})}});
    creations.Add(sockets[2 * k]->RpcAsync("multiplayer_creatematch", request.ToString()));
  }
  const auto matches = AwaitAll(creations, "the matches");

  List<Task<net::Match>> joins;
  for (int k = 0; k < count; ++k) {
    const auto id = Json::Parse(matches[k].Payload)["matchId"].AsString();
    relays[k]->SetMatch(id);
    for (int seat = 0; seat < 2; ++seat) joins.Add(relays[k]->Socket(seat)->JoinMatchAsync(id));
  }
  AwaitAll(joins, "the joins");

  go();
  // Spread over one pause, so that the matches do not move in step.
  const auto start = Steady::now();
  for (int k = 0; k < count; ++k) {
    const auto offset = options.pauseMs * 1000 * (first + k) / options.matches;
    relays[k]->StartAt(start + std::chrono::microseconds(static_cast<int>(offset)));
  }
  const auto deadline =
      start + std::chrono::milliseconds(static_cast<int>(options.limitSeconds * 1000));
  while (!relays.All(&Relay::IsOver) && Steady::now() < deadline) {
    // A client that spun would take from the server the processor that it measures.
    std::this_thread::sleep_for(kNap);
    Clock::Tick(0);
    const auto now = Steady::now();
    for (const auto& relay : relays) relay->SendIfDue(now);
  }
  const std::chrono::duration<double> took = Steady::now() - start;
  tally.seconds = took.count();
  tally.delivered = relays.Sum(&Relay::Delivered);
  go();
  return tally;
}

/// The machine's load as the matches began and as they ended, which the figure is judged at.
struct Loads {
  double start = -1;
  double end = -1;

  bool Quiet() const { return start >= 0 && std::max(start, end) < kMostLoad; }
};

int Report(const Options& options, Tally tally, double kbPerMatch, const Loads& loads) {
  auto& times = tally.milliseconds;
  std::sort(times.begin(), times.end());
  const int expected = options.matches * options.moves * 2;
  const double within10 = static_cast<double>(std::count_if(times.begin(), times.end(),
                                                            [](double ms) { return ms <= 10; })) /
                          static_cast<double>(std::max<size_t>(times.size(), 1));
  std::cout
      << Format(
             "relay: {0} matches x {1} moves, {2} ms apart, {3} client processes, in {4:f1} s "
             "({5:f0} moves/s)\n"
             "  delivered {6} of {7}; lost {8}; out of order or doubled {9}; strangers {10}\n"
             "  ms to arrive: median {11:f2}, 99% {12:f2}, 99.9% {13:f2}, worst {14:f2}; "
             "{15:f2}% within 10 ms\n",
             options.matches, options.moves, options.pauseMs, options.clients, tally.seconds,
             options.matches * options.moves / tally.seconds, tally.delivered, expected,
             expected - tally.delivered, tally.outOfOrder, tally.strangers, Percentile(times, 0.5),
             Percentile(times, 0.99), Percentile(times, 0.999), times.empty() ? 0.0 : times.back(),
             100 * within10)
      << Format("  within 10 ms: {0:f2}% (at least {1:f0}%) {2}\n", 100 * within10,
                100 * kGoalWithin10Ms, within10 >= kGoalWithin10Ms ? "holds" : "SHORT")
      << Format(
             "  load average {0:f1} as the matches began, {1:f1} as they ended, on {2} cores "
             "(asked under {3:f0}): {4}\n",
             loads.start, loads.end, std::thread::hardware_concurrency(), kMostLoad,
             loads.Quiet() ? "as asked" : "TOO BUSY, the figure is not the asked one");
  List<std::string> missed;
  if (tally.delivered != expected || tally.outOfOrder != 0 || tally.strangers != 0) {
    missed.Add("every move, once, in order");
  }
  if (within10 < kGoalWithin10Ms) missed.Add("99% within 10 ms");
  if (kbPerMatch > 0) {
    std::cout << Format("  memory per match: {0:f1} KB (at most {1:f0} KB) {2}\n", kbPerMatch,
                        kGoalKbPerMatch, kbPerMatch <= kGoalKbPerMatch ? "holds" : "OVER");
    if (kbPerMatch > kGoalKbPerMatch) missed.Add("40 KB a match");
  }
  const bool holds = missed.IsEmpty();
  if (!holds) {
    std::cout << "  FALLS SHORT of: " << Join("; ", missed) << "\n";
  }
  std::cout << std::flush;
  return holds ? 0 : 1;
}

/// One process a share of the matches: each says when it is seated, all start together, each
/// says when its matches are over and waits while the server is weighed, and each sends back what
/// it measured.
int Run(const Options& options) {
  struct Part {
    pid_t pid = -1;
    int results = -1;
    int ready = -1;
    int go = -1;
  };
  const double kbBefore = options.serverPid ? ResidentKb(options.serverPid) : 0;
  std::vector<Part> parts;
  const int clients = std::clamp(options.clients, 1, options.matches);
  for (int part = 0; part < clients; ++part) {
    int results[2], ready[2], go[2];
    if (pipe(results) != 0 || pipe(ready) != 0 || pipe(go) != 0) throw IoError("No pipes");
    const int first = options.matches * part / clients;
    const int count = options.matches * (part + 1) / clients - first;
    const pid_t pid = fork();
    if (pid < 0) throw IoError("Cannot fork");
    if (pid == 0) {
      int code = 0;
      try {
        const Tally tally = Play(options, first, count, [&ready, &go] {
          char byte = 1;
          if (write(ready[1], &byte, 1) != 1 || read(go[0], &byte, 1) != 1) std::_Exit(1);
        });
        std::string text = Format("{0} {1} {2} {3}\n", tally.delivered, tally.outOfOrder,
                                  tally.strangers, tally.seconds);
        for (const double ms : tally.milliseconds) text += Format("{0}\n", ms);
        for (size_t sent = 0; sent < text.size();) {
          const auto wrote = write(results[1], text.data() + sent, text.size() - sent);
          if (wrote <= 0) std::_Exit(1);
          sent += static_cast<size_t>(wrote);
        }
      } catch (const std::exception& error) {
        std::cerr << "tresk_relay_bench: " << error.what() << '\n';
        code = 1;
      }
      std::_Exit(code);
    }
    close(results[1]);
    close(ready[1]);
    close(go[0]);
    parts.push_back({pid, results[0], ready[0], go[1]});
  }

  const auto meet = [&parts](const char* what) {
    for (const Part& part : parts) {
      char byte = 0;
      if (read(part.ready, &byte, 1) != 1) throw Error(Format("A client failed {0}", what));
    }
  };
  const auto release = [&parts] {
    for (const Part& part : parts) {
      const char byte = 1;
      if (write(part.go, &byte, 1) != 1) throw IoError("A client went away");
    }
  };
  meet("before it was seated");
  Loads loads{.start = LoadAverage()};
  release();
  meet("as it played");
  loads.end = LoadAverage();
  const double kbAfter = options.serverPid ? ResidentKb(options.serverPid) : 0;
  release();

  Tally all;
  for (const Part& part : parts) {
    std::string text;
    char buffer[1 << 16];
    for (ssize_t got; (got = read(part.results, buffer, sizeof buffer)) > 0;) {
      text.append(buffer, static_cast<size_t>(got));
    }
    int status = 0;
    waitpid(part.pid, &status, 0);
    const auto lines = Split(text, '\n', EmptyParts::Drop);
    if (lines.IsEmpty()) throw Error("A client measured nothing");
    const auto head = Split(lines[0], ' ');
    all.delivered += ParseInt(head[0]);
    all.outOfOrder += ParseInt(head[1]);
    all.strangers += ParseInt(head[2]);
    all.seconds = std::max(all.seconds, ParseDouble(head[3]));
    for (const auto& line : lines.Skip(1)) all.milliseconds.push_back(ParseDouble(line));
  }
  const double kbPerMatch = kbBefore > 0 ? (kbAfter - kbBefore) / options.matches : 0;
  return Report(options, std::move(all), kbPerMatch, loads);
}

}  // namespace
}  // namespace tresk

int main(int argc, char** argv) {
  tresk::Options options;
  CLI::App app("Measures how one game server relays the moves of many matches at once.");
  app.add_option("--server", options.server, "The server's address")->required();
  app.add_option("--matches", options.matches, "Two-player matches at once")->capture_default_str();
  app.add_option("--moves", options.moves, "Moves in each match")->capture_default_str();
  app.add_option("--pause", options.pauseMs, "Milliseconds between a move's return and the next")
      ->capture_default_str();
  app.add_option("--limit", options.limitSeconds, "Seconds before it gives up")
      ->capture_default_str();
  app.add_option("--clients", options.clients, "Processes that play the matches")
      ->capture_default_str();
  app.add_option("--server-pid", options.serverPid, "The server's process, to weigh its memory");
  CLI11_PARSE(app, argc, argv);
  try {
    return tresk::Run(options);
  } catch (const std::exception& error) {
    std::cerr << "tresk_relay_bench: " << error.what() << '\n';
    return 1;
  }
}
