#pragma once

#include <string>
#include <string_view>

#include "platform/base/event.h"
#include "platform/base/list.h"

namespace tresk {

/// Small values by key, kept in the profile. A key holds one value of one type; reading it as
/// another gives the default. Changes reach the disk together, at `Save`, from `SaveInBackground`
/// or at the end of their frame, and a kill at any instant leaves the last saved state whole.
class Preferences {
 public:
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0);

  static void SetString(std::string_view key, std::string_view value);
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);

  static bool HasKey(std::string_view key);
  static List<std::string> Keys();
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  static void Save();
  /// Hands the changes so far to the disk at once, without waiting for it in the frame: for a
  /// value that a kill just after this frame must not lose. Later saves are written after it.
  static void SaveInBackground();

  /// While one lives, `Save` leaves its write to the last of them to go, which writes at once: for
  /// many callers that each save in turn, as every component does when the game goes to the
  /// background, one write instead of one each. `InBackground` hands that write to the disk at
  /// once, off the frame, as `SaveInBackground` does.
  class SavedTogether {
   public:
    enum class Write { AtOnce, InBackground };
    explicit SavedTogether(Write write = Write::AtOnce);
    SavedTogether(const SavedTogether&) = delete;
    SavedTogether& operator=(const SavedTogether&) = delete;
    ~SavedTogether();

   private:
    Write write_;
  };

  /// Raised with true when a write fails, as on a full or read-only disk, and with false when one
  /// succeeds again: once each time, however many writes fail or succeed in between.
  static Event<bool>& WritesFailing();

  /// Where this run set aside a file that could not be read; its values were lost. Empty if none.
  static std::string SetAside();
};

}  // namespace tresk
