#pragma once

#include <string>

#include "platform/base/list.h"
#include "platform/base/task.h"
#include "platform/base/time_span.h"

namespace tresk::sdk {

/// How a stand-in answers. `Usual` is as a phone would: it asks the player, or just succeeds.
enum class Reply { Usual, Succeed, Fail, Silent };

/// What a system dialog says; the texts are shown as they are.
struct DialogTexts {
  std::string title;
  std::string message;
  std::string accept;
  /// No second button when empty.
  std::string decline;
};

/// What the local stand-ins of all device and vendor services share: a script of how to answer, and
/// a record of what was asked. A service goes by a short name, such as "share".
class StandIn {
 public:
  explicit StandIn(std::string service) : service_(std::move(service)) {}

  Reply GetReply() const;
  void Script(Reply reply) const;

  void Record(std::string call) const;
  /// The latest calls, oldest first.
  List<std::string> Calls() const;

  /// Answers as scripted: true, false or never. The usual answer is true, in the next frame.
  Task<bool> Answer() const;
  /// The same, but the usual answer is the player's, in a dialog over the whole game. Its objects
  /// are "SystemDialog", "Accept" and "Decline". A dialog left unanswered for `givesUpAfter` of
  /// real time closes as declined.
  Task<bool> Ask(DialogTexts dialog, TimeSpan givesUpAfter = TimeSpan::MaxValue()) const;

 private:
  std::string service_;
};

}  // namespace tresk::sdk
