#include "platform/engine/services/preferences.h"

#include <memory>
#include <mutex>
#include <utility>

#include "platform/base/background.h"
#include "platform/base/files.h"
#include "platform/base/json.h"
#include "platform/base/log.h"
#include "platform/base/scope_guard.h"
#include "platform/base/static.h"
#include "platform/engine/scene/frame_loop.h"
#include "platform/engine/services/profile.h"

namespace tresk {
namespace {

/// Writes whole copies of one file, from either thread, and never an older copy over a newer one.
class FileWriter {
 public:
  explicit FileWriter(std::string path) : path_(std::move(path)) {}

  /// Copies are numbered in the order in which they were taken. False if a newer one was written.
  bool Write(const std::string& text, std::uint64_t copy) {
    const std::scoped_lock lock(mutex_);
    if (copy <= written_) return false;
    WriteFile(path_, text, FileAccess::OwnerOnly);
    written_ = copy;
    return true;
  }

 private:
  const std::string path_;
  std::mutex mutex_;
  std::uint64_t written_ = 0;
};

/// The preferences, kept in memory and written out after each frame that changed them. The write
/// waits for the disk, so it runs in the background, one at a time, always with the latest values.
class PreferenceFile : public RefCounted {
 public:
  PreferenceFile() {
    Load();
    FrameLoop::On(Phase::EndOfFrame).Subscribe(this, &PreferenceFile::SaveIfChanged);
  }
  // At exit no write runs any more, and one that was due or that failed would be lost.
  ~PreferenceFile() override {
    if (!changed_ && !failed_) return;
    try {
      writer_->Write(values_.ToString(), ++copies_);
    } catch (const IoError& error) {
      LogError(error.Message());
    }
  }

  const Json& Values() const { return values_; }
  const std::string& SetAside() const { return setAside_; }

  Json& Edit() {
    changed_ = true;
    return values_;
  }

  void Set(std::string_view key, Json value) {
    const Json& before = values_[key];
    if (before.GetKind() != value.GetKind() || before != value) Edit().Set(key, std::move(value));
  }

  /// At once, for a caller that must know that they are on the disk. It waits for a write in the
  /// background only if that one has begun, and an older copy on its way is then dropped.
  void Save() {
    if (held_ > 0) return;
    if (!changed_ && !failed_ && writing_ == 0) return;
    changed_ = false;
    failed_ = true;
    try {
      writer_->Write(values_.ToString(), ++copies_);
    } catch (const IoError&) {
      SetFailing(true);
      throw;
    }
    failed_ = false;
    SetFailing(false);
  }

  /// The values as they are now, written off the frame at once, even while another write runs: the
  /// copies reach the disk in their order, and one that a newer copy overtook is dropped.
  void SaveInBackground() {
    if (held_ > 0) return;
    if (changed_ || (failed_ && writing_ == 0)) Write().Forget();
  }

  Event<bool> writesFailing;
  int held_ = 0;

  // So a full disk is reported once for each change, and not again every frame.
  void SaveIfChanged() {
    if (changed_ && writing_ == 0) Write().Forget();
  }

 private:
  Task<> Write() {
    changed_ = false;
    ++writing_;
    bool ended = false;
    // A write that never started, as at exit, leaves its values for the destructor to write.
    const ScopeGuard settle([this, &ended] {
      --writing_;
      changed_ |= !ended;
    });
    const std::uint64_t copy = ++copies_;
    failed_ = true;
    try {
      co_await Background::RunWithoutChance(
          [writer = writer_, text = values_.ToString(), copy] { writer->Write(text, copy); });
      // A newer copy, which `Save` wrote at once, answers for itself: it may have failed.
      if (copy == copies_) {
        failed_ = false;
        SetFailing(false);
      }
    } catch (const IoError&) {
      ended = true;
      SetFailing(true);
      throw;
    } catch (...) {
      ended = true;
      throw;
    }
    ended = true;
  }

  void SetFailing(bool failing) {
    if (std::exchange(failing_, failing) != failing) writesFailing.RaiseGuarded(failing);
  }

  void Load() {
    const auto text = TryReadFile(path_);
    if (!text) return;
    if (const auto stored = Json::TryParse(*text); stored && stored->IsObject()) {
      values_ = *stored;
      return;
    }
    setAside_ = path_ + ".damaged";
    MoveFile(path_, setAside_);
    LogError("The preferences could not be read, and were set aside as " + setAside_);
  }

  const std::string path_ = Profile::Path("preferences.json");
  const std::shared_ptr<FileWriter> writer_ = std::make_shared<FileWriter>(path_);
  std::uint64_t copies_ = 0;
  Json values_ = Json::Object();
  bool changed_ = false;
  bool failed_ = false;
  int writing_ = 0;  // the writes on their way
  bool failing_ = false;
  std::string setAside_;
};

PreferenceFile& File() { return Singleton<PreferenceFile>(); }

}  // namespace

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
  return File().Values()[key].StringOr(defaultValue);
}

int Preferences::GetInt(std::string_view key, int defaultValue) {
  const Json& value = File().Values()[key];
  return value.IsInteger() ? value.IntOr(defaultValue) : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
  const Json& value = File().Values()[key];
  return value.IsFloat() ? static_cast<float>(value.AsDouble()) : defaultValue;
}

void Preferences::SetString(std::string_view key, std::string_view value) {
  File().Set(key, value);
}

void Preferences::SetInt(std::string_view key, int value) { File().Set(key, value); }

void Preferences::SetFloat(std::string_view key, float value) { File().Set(key, value); }

std::string Preferences::SetAside() { return File().SetAside(); }

bool Preferences::HasKey(std::string_view key) { return File().Values().Contains(key); }

List<std::string> Preferences::Keys() {
  List<std::string> keys;
  for (const auto& [key, value] : File().Values().Members()) keys.Add(key);
  return keys;
}

void Preferences::DeleteKey(std::string_view key) {
  if (HasKey(key)) File().Edit().Remove(key);
}

void Preferences::DeleteAll() { File().Edit() = Json::Object(); }

void Preferences::Save() { File().Save(); }

void Preferences::SaveInBackground() { File().SaveInBackground(); }

Preferences::SavedTogether::SavedTogether(Write write) : write_(write) { ++File().held_; }

Preferences::SavedTogether::~SavedTogether() {
  if (--File().held_ > 0) return;
  RunGuarded(write_ == Write::InBackground ? Preferences::SaveInBackground : Preferences::Save);
}

Event<bool>& Preferences::WritesFailing() { return File().writesFailing; }

}  // namespace tresk
