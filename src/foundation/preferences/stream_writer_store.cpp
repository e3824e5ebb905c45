/*
 * Serves preferences from a JSON object in memory and copies it to a file behind the callers. Each
 * change raises `revision_` and starts the autosave loop if none runs. The loop, `Save` and
 * `SaveInBackground` all pass values with their revision to `File`, which drops whatever is not
 * newer than the last write. The store is dirty while its revision differs from the saved one.
 */
#include "foundation/preferences/stream_writer_store.h"

#include <atomic>
#include <mutex>

#include "platform/base/background.h"
#include "platform/base/delay.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/runtime.h"
#include "platform/base/text.h"
#include "platform/engine/services/profile.h"

namespace tresk {

/// What the main thread shares with the saving job.
class StreamWriterStore::File {
 public:
  explicit File(std::string path) : path_(std::move(path)) {}

  const std::string& Path() const { return path_; }
  std::int64_t SavedRevision() const { return savedRevision_; }

  // A missing or blank file counts as no values, while malformed text throws.
  Json Read() const {
    const std::string text = TryReadFile(path_).ValueOr("");
    Json values = IsBlank(text) ? Json() : Json::Parse(text);
    values.EditMembers();  // refuses all but an object and null
    return values;
  }

  /// A late job must not put older values over newer ones.
  void Write(const Json& values, std::int64_t revision) {
    // Held over both the check and the write, so two jobs cannot pass the check together.
    const std::scoped_lock lock(writeLock_);
    // If revision 7 is on the disk, a late job with revision 5 ends here.
    if (revision <= savedRevision_) return;
    WriteFile(path_, values.ToString(), FileAccess::OwnerOnly);
    // Set only after the write succeeds, so a failed one leaves the store dirty.
    savedRevision_ = revision;
  }

 private:
  const std::string path_;
  std::mutex writeLock_;
  std::atomic<std::int64_t> savedRevision_ = 0;
};

StreamWriterStore& StreamWriterStore::Instance() { return Singleton<StreamWriterStore>(); }

StreamWriterStore::StreamWriterStore(std::string_view name, TimeSpan autoSaveInterval)
    : file_(std::make_shared<File>(
          JoinPath(Profile::Path(kDirectoryName), Format("{0}.json", name)))),
      autoSaveInterval_(autoSaveInterval),
      preferences_(Json::Object()) {
  // If reading throws, `preferences_` keeps the empty object from the initializer.
  RunGuarded([this] { preferences_ = file_->Read(); });
  Runtime::Exiting().Subscribe(this, &StreamWriterStore::Dispose);
}

StreamWriterStore::~StreamWriterStore() {
  if (IsDirty()) Dispose();
}

std::string StreamWriterStore::GetString(std::string_view key, std::string_view defaultValue) {
  const Json* value = preferences_.Find(key);
  if (!value) return std::string(defaultValue);
  // A stored null reads as empty text, not as the default.
  return value->IsNull() ? "" : value->StringOr(defaultValue);
}

float StreamWriterStore::GetFloat(std::string_view key, float defaultValue) {
  const Json& value = preferences_[key];
  // An int is not widened: after `SetInt` with 3, this gives the default.
  return value.IsFloat() ? static_cast<float>(value.AsDouble()) : defaultValue;
}

int StreamWriterStore::GetInt(std::string_view key, int defaultValue) {
  const Json& value = preferences_[key];
  return value.IsInteger() ? static_cast<int>(value.AsInt64()) : defaultValue;
}

void StreamWriterStore::SetString(std::string_view key, std::string_view value) { Set(key, value); }
void StreamWriterStore::SetFloat(std::string_view key, float value) { Set(key, double{value}); }
void StreamWriterStore::SetInt(std::string_view key, int value) { Set(key, value); }

bool StreamWriterStore::HasKey(std::string_view key) { return preferences_.Contains(key); }

void StreamWriterStore::DeleteKey(std::string_view key) {
  preferences_.Remove(key);
  NoteChange();
}

void StreamWriterStore::Save() {
  // Waits for any write in progress, then skips its own if that revision is already saved.
  if (!disposed_) file_->Write(preferences_, revision_);
}

// Beside the autosave, whose later writes the revisions keep from going under this one.
void StreamWriterStore::SaveInBackground() {
  if (disposed_ || !IsDirty()) return;
  // The job gets its own copy of the values and shares ownership of the file, so it never touches
  // the store, which may change or go meanwhile.
  Background::RunWithoutChance([file = file_, values = preferences_, revision = revision_] {
    file->Write(values, revision);
  }).Forget();
}

void StreamWriterStore::DeleteAll() {
  preferences_ = Json::Object();
  NoteChange();
}

const std::string& StreamWriterStore::FilePath() const { return file_->Path(); }

bool StreamWriterStore::IsDirty() const { return revision_ != file_->SavedRevision(); }

void StreamWriterStore::Dispose() {
  if (disposed_) return;
  LogInfo("[StreamWriterStore] Disposing of StreamWriterStore");
  // Must precede the flag, since `Save` does nothing once it is set.
  RunGuarded([this] { Save(); });
  disposed_ = true;
}

void StreamWriterStore::Set(std::string_view key, Json value) {
  preferences_.Set(key, std::move(value));
  NoteChange();
}

void StreamWriterStore::NoteChange() {
  ++revision_;
  // The flag keeps a single loop running; changes made meanwhile are picked up by its next pass.
  if (!disposed_ && !std::exchange(isAutoSaving_, true)) SaveWhileDirty().Forget();
}

Task<> StreamWriterStore::SaveWhileDirty() {
  while (IsDirty()) {
    // Waiting first gathers a burst: with the default interval, ten changes within the same second
    // cost one write.
    co_await DelayRealTime(autoSaveInterval_);
    if (disposed_) break;
    const Task<> saving =
        Background::Run([file = file_, values = preferences_, revision = revision_] {
          file->Write(values, revision);
        });
    // Waits for the end of the job whether or not it failed. After a failure the store is still
    // dirty, so the loop tries again after another interval.
    co_await Settled(saving);
    if (saving.IsFaulted()) LogException(saving.Error());
  }
  // Nothing suspends between the last dirty check and this line, so the next change starts a new
  // loop.
  isAutoSaving_ = false;
}

}  // namespace tresk
