#pragma once

#include "cloud/records/match_result.h"
#include "devtools/instant_end/i_developer_instant_end_match_service.h"
#include "foundation/async/promise.h"
#include "foundation/services/service_provider.h"
#include "platform/base/event.h"
#include "platform/base/list.h"
#include "platform/base/optional.h"
#include "platform/base/ref.h"
#include "platform/base/task.h"
#include "platform/engine/scene/component.h"

#include "cloud/records/capture_list.h"

namespace tresk::devtools {

inline constexpr char kInstantEndMatchMenu[] = "DeveloperInstantEndMatchMenu";

/// A won, drawn or lost match as the server is told of it, with its captures.
struct EndMatchData {
  static EndMatchData Won();
  static EndMatchData Lost();
  static EndMatchData Drawn();
  /// 0 the draw, 1 the win, any other the loss.
  static EndMatchData ForChoice(int winner);

  cloud::CloudOpsMatchResult MatchResult;
  List<cloud::GameCaptures> Captures;
};

/// Runs the server's side of a match without playing it: the match starts as a real join would
/// start it, and ends with a prepared record, so that the pay, experience, statistics and what
/// follows a match can be tried in seconds.
class DeveloperInstantEndMatchService : public RefCounted, public IDeveloperInstantEndMatchService {
 public:
  Promise<bool> OpenInstantEndMatchMenu(Ref<data::TableConfig> table) override;
  void InstantEndMatch(int choice) override;

  /// After the server has taken the end of the match.
  Event<> onEndMatch;

 private:
  Promise<> ExecuteMatchFlow(int winner);
  /// Whether the server took the match's start, or its end; a failure is logged.
  Promise<bool> StartTheMatch(Ref<data::TableConfig> table, std::string matchId);
  Promise<bool> EndTheMatch(Ref<data::TableConfig> table, std::string matchId, int winner);
  /// Back from the table to the screen under it, which shows the match's outcome.
  Promise<> ComeBack();

  Optional<TaskCompletionSource<bool>> developerChoice_;
  Ref<data::TableConfig> tableConfig_;
};

class DeveloperInstantEndMatchServiceProvider final
    : public LazyScriptableService<IDeveloperInstantEndMatchService> {
 protected:
  Ref<IDeveloperInstantEndMatchService> CreateInstance() override;
};

/// The menu, over every screen; its buttons hand their choice to the service.
class DeveloperInstantEndMatchMenuManager : public Component {
 public:
  /// Shown while a choice is pending.
  Node menu;

  void InstantEndMatch(int choice);
  void Play() { InstantEndMatch(-1); }
  void Draw() { InstantEndMatch(0); }
  void Win() { InstantEndMatch(1); }
  void Lose() { InstantEndMatch(2); }
};

void BuildInstantEndMatchMenu(Node root);

}  // namespace tresk::devtools
