/*
 * Makes the shared runner on first use, on a node of its own that outlives scene changes, and
 * returns that one for as long as its handle holds.
 */
#include "ui/time/coroutine_runner.h"

#include "platform/base/static.h"

namespace tresk::ui {
namespace {

const Static<Handle<CoroutineRunner>> runner;

}  // namespace

CoroutineRunner& CoroutineRunner::Runner() {
  if (!*runner) {
    const Node host = Node::Create("CoroutineRunner");
    host.KeepAcrossScenes();
    *runner = host.Add<CoroutineRunner>();
  }
  return **runner;
}

}  // namespace tresk::ui
