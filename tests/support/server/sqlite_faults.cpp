/*
 * Puts a layer between SQLite and its default file system that forwards file calls and can make
 * writes and syncs fail. The constructor copies the default VFS, swaps in its own `Open` and
 * registers the copy as the default; `Open` then pairs SQLite's file with the real one in a
 * `File`, whose method table leads to the forwarding functions. `Write` and `Sync` first ask the
 * shared `State` for a fault, so one countdown runs across all the files opened here. Those files
 * point into the `State`, so databases must be closed before the `SqliteFaults` is destroyed.
 */
#include "support/server/sqlite_faults.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace tresk {

// Must keep its address while registered, since `vfs.pAppData` and the open files point to it; the
// `unique_ptr` holds it on the heap.
struct SqliteFaults::State {
  sqlite3_vfs vfs{};
  sqlite3_vfs* real = nullptr;
  sqlite3_io_methods methods{};
  /// Writes and syncs still to let through; negative while none fails.
  std::atomic<int> left{-1};
  std::atomic<int> code{SQLITE_OK};
  std::atomic<int> failed{0};

  /// The fault that this write or sync meets, if any.
  int Fault() {
    // After `FailAfter(2, code)` the count goes 2, 1, 0 over two successes and then stays at 0, so
    // later calls keep failing and add to `failed`; -1 turns the faults off.
    if (left.load() < 0) return SQLITE_OK;
    if (left.load() > 0) {
      --left;
      return SQLITE_OK;
    }
    ++failed;
    return code.load();
  }
};

namespace {

/// SQLite's own file, and the state whose faults it meets, behind ours.
struct File {
  // Must stay the first member: SQLite hands back a `sqlite3_file*`, and the casts below take the
  // same address for a `File`.
  sqlite3_file base;
  SqliteFaults::State* state;
  sqlite3_file* real;
};

sqlite3_file* RealOf(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }
SqliteFaults::State& StateOf(sqlite3_file* file) { return *reinterpret_cast<File*>(file)->state; }

int Close(sqlite3_file* file) {
  const int result = RealOf(file)->pMethods->xClose(RealOf(file));
  // `Open` allocated the real file, so it is freed here whatever the close returned; the memory of
  // the outer file is SQLite's own.
  sqlite3_free(RealOf(file));
  return result;
}

int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
  return RealOf(file)->pMethods->xRead(RealOf(file), buffer, amount, offset);
}

int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
  // A plain SQLITE_IOERR becomes the extended code for a write, while other codes, such as
  // SQLITE_FULL, go out as given. On a fault nothing reaches the real file.
  if (const int fault = StateOf(file).Fault())
    return fault == SQLITE_IOERR ? SQLITE_IOERR_WRITE : fault;
  return RealOf(file)->pMethods->xWrite(RealOf(file), buffer, amount, offset);
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
  return RealOf(file)->pMethods->xTruncate(RealOf(file), size);
}

int Sync(sqlite3_file* file, int flags) {
  if (const int fault = StateOf(file).Fault())
    return fault == SQLITE_IOERR ? SQLITE_IOERR_FSYNC : fault;
  return RealOf(file)->pMethods->xSync(RealOf(file), flags);
}

int FileSize(sqlite3_file* file, sqlite3_int64* size) {
  return RealOf(file)->pMethods->xFileSize(RealOf(file), size);
}

int Lock(sqlite3_file* file, int level) {
  return RealOf(file)->pMethods->xLock(RealOf(file), level);
}

int Unlock(sqlite3_file* file, int level) {
  return RealOf(file)->pMethods->xUnlock(RealOf(file), level);
}

int CheckReservedLock(sqlite3_file* file, int* out) {
  return RealOf(file)->pMethods->xCheckReservedLock(RealOf(file), out);
}

int FileControl(sqlite3_file* file, int operation, void* argument) {
  return RealOf(file)->pMethods->xFileControl(RealOf(file), operation, argument);
}

int SectorSize(sqlite3_file* file) { return RealOf(file)->pMethods->xSectorSize(RealOf(file)); }

int DeviceCharacteristics(sqlite3_file* file) {
  return RealOf(file)->pMethods->xDeviceCharacteristics(RealOf(file));
}

int ShmMap(sqlite3_file* file, int page, int size, int extend, void volatile** out) {
  return RealOf(file)->pMethods->xShmMap(RealOf(file), page, size, extend, out);
}

int ShmLock(sqlite3_file* file, int offset, int count, int flags) {
  return RealOf(file)->pMethods->xShmLock(RealOf(file), offset, count, flags);
}

void ShmBarrier(sqlite3_file* file) { RealOf(file)->pMethods->xShmBarrier(RealOf(file)); }

int ShmUnmap(sqlite3_file* file, int deleteFlag) {
  return RealOf(file)->pMethods->xShmUnmap(RealOf(file), deleteFlag);
}

int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
  return RealOf(file)->pMethods->xFetch(RealOf(file), offset, amount, out);
}

int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
  return RealOf(file)->pMethods->xUnfetch(RealOf(file), offset, page);
}

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  auto& state = *static_cast<SqliteFaults::State*>(vfs->pAppData);
  auto* real = static_cast<sqlite3_file*>(sqlite3_malloc(state.real->szOsFile));
  if (!real) return SQLITE_NOMEM;
  // Zeroed so that `pMethods` reads as null if the real open leaves it untouched.
  std::memset(real, 0, state.real->szOsFile);
  auto* ours = reinterpret_cast<File*>(file);
  // SQLite calls `xClose` even after a failed open if `pMethods` is set, so it stays null until
  // the real file is open.
  ours->base.pMethods = nullptr;
  const int result = state.real->xOpen(state.real, name, real, flags, outFlags);
  if (result != SQLITE_OK || !real->pMethods) {
    sqlite3_free(real);
    return result;
  }
  ours->state = &state;
  ours->real = real;
  ours->base.pMethods = &state.methods;
  return SQLITE_OK;
}

}  // namespace

SqliteFaults::SqliteFaults() : state_(std::make_unique<State>()) {
  State& state = *state_;
  state.real = sqlite3_vfs_find(nullptr);
  // The copy keeps the real VFS's other operations, such as deleting a file, which therefore meet
  // no faults.
  state.vfs = *state.real;
  state.vfs.zName = "tresk-faults";
  state.vfs.szOsFile = sizeof(File);
  state.vfs.pAppData = &state;
  state.vfs.xOpen = Open;
  state.vfs.pNext = nullptr;
  state.methods = {.iVersion = 3,
                   .xClose = Close,
                   .xRead = Read,
                   .xWrite = Write,
                   .xTruncate = Truncate,
                   .xSync = Sync,
                   .xFileSize = FileSize,
                   .xLock = Lock,
                   .xUnlock = Unlock,
                   .xCheckReservedLock = CheckReservedLock,
                   .xFileControl = FileControl,
                   .xSectorSize = SectorSize,
                   .xDeviceCharacteristics = DeviceCharacteristics,
                   .xShmMap = ShmMap,
                   .xShmLock = ShmLock,
                   .xShmBarrier = ShmBarrier,
                   .xShmUnmap = ShmUnmap,
                   .xFetch = Fetch,
                   .xUnfetch = Unfetch};
  sqlite3_vfs_register(&state.vfs, 1);
}

SqliteFaults::~SqliteFaults() {
  sqlite3_vfs_unregister(&state_->vfs);
  sqlite3_vfs_register(state_->real, 1);
}

void SqliteFaults::FailAfter(int operations, int code) {
  state_->code = code;
  state_->failed = 0;
  // Set last, so that a write on another thread that sees the new count also finds the new code.
  state_->left = operations;
}

void SqliteFaults::Heal() { state_->left = -1; }

int SqliteFaults::Failed() const { return state_->failed; }

}  // namespace tresk
