#pragma once

#include <memory>

namespace tresk {

/// Makes SQLite's writes and syncs fail on request, as a full or failing disk would, for every
/// database opened while it lives:
///
///     SqliteFaults faults;
///     faults.FailAfter(3, SQLITE_FULL);  // the fourth write or sync from now fails, and all after
///
/// It stands in as SQLite's default file system, over the one it had.
class SqliteFaults {
 public:
  SqliteFaults();
  ~SqliteFaults();
  SqliteFaults(const SqliteFaults&) = delete;
  SqliteFaults& operator=(const SqliteFaults&) = delete;

  /// Lets so many writes and syncs through, then fails each after them with `code`, until `Heal`.
  void FailAfter(int operations, int code);
  void Heal();
  /// How many writes and syncs have failed since the last `FailAfter`.
  int Failed() const;

  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace tresk
