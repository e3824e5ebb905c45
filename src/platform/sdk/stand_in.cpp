/*
 * Keeps one script and one call record for each service name and answers callers by that script.
 * The state belongs to the name, not to the object, so short-lived StandIn objects of one name
 * share it, and a name used for the first time starts with the usual reply.
 */
#include "platform/sdk/stand_in.h"

#include "platform/base/delay.h"
#include "platform/base/static.h"
#include "platform/sdk/system_dialog.h"

namespace tresk::sdk {
namespace {

constexpr int kCallsKept = 200;

struct ServiceState {
  Reply reply = Reply::Usual;
  List<std::string> calls;
};

const Static<std::map<std::string, ServiceState>> services;
// Kept open, so that a caller really waits instead of being dropped.
const Static<TaskCompletionSource<bool>> silence;

Task<bool> InNextFrame(bool answer) {
  co_await NextFrame();
  co_return answer;
}

}  // namespace

Reply StandIn::GetReply() const { return (*services)[service_].reply; }

void StandIn::Script(Reply reply) const { (*services)[service_].reply = reply; }

void StandIn::Record(std::string call) const {
  List<std::string>& calls = (*services)[service_].calls;
  // Makes room first: the 201st call pushes out the oldest, and 200 remain.
  if (calls.Count() == kCallsKept) calls.RemoveFirst();
  calls.Add(std::move(call));
}

List<std::string> StandIn::Calls() const { return (*services)[service_].calls; }

Task<bool> StandIn::Answer() const {
  return GetReply() == Reply::Silent ? silence->GetTask() : InNextFrame(GetReply() != Reply::Fail);
}

Task<bool> StandIn::Ask(DialogTexts dialog, TimeSpan givesUpAfter) const {
  // Only the usual reply opens a dialog. The others skip it and the time limit with it, so a
  // silent service never answers here either.
  return GetReply() == Reply::Usual ? ShowSystemDialog(dialog, givesUpAfter) : Answer();
}

}  // namespace tresk::sdk
