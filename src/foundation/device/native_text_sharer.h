#pragma once

#include <string>

#include "platform/base/event.h"
#include "platform/engine/scene/component.h"

namespace tresk {

/// Opens the device's share sheet.
class NativeTextSharer : public Component {
 public:
  /// Raised when the sheet closes, also if it was cancelled.
  Event<> OnShareComplete;

  /// Either may be empty.
  void Share(std::string text, std::string url);
  void ShareText(std::string text) { Share(std::move(text), {}); }
  void ShareURL(std::string url) { Share({}, std::move(url)); }

 private:
  Task<> ShowSheet(std::string text, std::string url);
};

}  // namespace tresk
