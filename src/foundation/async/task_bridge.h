#pragma once

#include "foundation/async/promise.h"
#include "platform/base/task.h"

// Tasks and promises can await each other, and each converts to the other by itself. These name the
// conversion where no target type does. A cancelled task is a promise rejected with its error.
namespace tresk {

template <class T>
Promise<T> AsPromise(const Task<T>& task) {
  return task;
}

template <class T>
Task<T> AsTask(const Promise<T>& promise) {
  return promise;
}

}  // namespace tresk
