#pragma once

#include <string>

#include "platform/base/ref.h"
#include "platform/base/task.h"
#include "platform/engine/scene/template.h"

namespace tresk::devtools {

/// The reporter's own short messages, over its overlay. Each toast fades in, stays, fades out
/// and goes; one shown while another is up does not wait for it.
class ToastSender : public RefCounted {
 public:
  /// A toast's object has an animator with the states "ToastFadeIn" and "ToastFadeOut", and a
  /// text among its children.
  ToastSender(Template messageObjPrefab, Node parent)
      : messageObjPrefab_(std::move(messageObjPrefab)), parent_(parent) {}

  Task<> SendToast(std::string message, float durationTime);

 private:
  Template messageObjPrefab_;
  Node parent_;
};

/// The template of a toast.
void BuildQAToast(Node toast);

}  // namespace tresk::devtools
