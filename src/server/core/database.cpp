#include "server/core/database.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <unordered_map>

#include "platform/base/background.h"
#include "platform/base/errors.h"
#include "platform/base/files.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace tresk::server {
namespace {

constexpr int kBusyTimeoutMs = 5000;
/// SQLite's own default.
constexpr int kCheckpointPages = 1000;

void Bind(SQLite::Statement& statement, int index, const SqlValue& parameter) {
  std::visit(
      [&]<class T>(const T& value) {
        if constexpr (std::is_same_v<T, std::monostate>) {
          statement.bind(index);
        } else {
          statement.bind(index, value);
        }
      },
      parameter.Get());
}

using Problem = StoredDataError::Problem;

/// What an error of SQLite says of the file: that it cannot be written, or else that it is damaged.
Problem ProblemOf(const SQLite::Exception& error) {
  switch (error.getErrorCode()) {
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_FULL:
      return Problem::Unwritable;
    default:
      return Problem::Damaged;
  }
}

/// Makes an empty database under another name first, so that a file of the right name has always
/// been made whole: one that is empty, or no database, has been damaged since.
void Create(const std::string& file) {
  const std::string fresh = file + ".new";
  for (const char* end : {"", "-wal", "-shm"}) std::remove((fresh + end).c_str());
  // It holds the players' credentials and the key that signs their tokens.
  WriteFile(fresh, "", FileAccess::OwnerOnly);
  SQLite::Database(fresh, SQLite::OPEN_READWRITE)
      .exec(
          "PRAGMA journal_mode = WAL; "
          "CREATE TABLE schema_versions(feature TEXT PRIMARY KEY, version INTEGER NOT NULL)");
  MoveFile(fresh, file);
}

/// The names of the tables that a step of a schema makes; with `onlyAnew`, only of those that it
/// makes without "IF NOT EXISTS", which are new and empty once it has run.
List<std::string> TablesMadeBy(std::string_view step, bool onlyAnew = false) {
  List<std::string> tables;
  constexpr std::string_view kCreate = "CREATE TABLE ";
  constexpr std::string_view kUnlessThere = "IF NOT EXISTS ";
  for (auto at = step.find(kCreate); at != std::string_view::npos;
       at = step.find(kCreate, at + 1)) {
    auto rest = step.substr(at + kCreate.size());
    if (rest.starts_with(kUnlessThere)) {
      if (onlyAnew) continue;
      rest.remove_prefix(kUnlessThere.size());
    }
    const auto end =
        rest.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_");
    tables.Add(std::string(rest.substr(0, end)));
  }
  return tables;
}

std::string QuotedName(std::string_view name) { return '"' + Replace(name, "\"", "\"\"") + '"'; }

/// Whether SQLite gives the declared type of a column the affinity of a number.
bool IsNumeric(std::string type) {
  type = ToUpper(type);
  for (const char* kind : {"INT", "REAL", "FLOA", "DOUB"}) {
    if (type.find(kind) != std::string::npos) return true;
  }
  return false;
}

SqlValue Read(const SQLite::Column& column) {
  if (column.isNull()) return {};
  if (column.isInteger()) return column.getInt64();
  if (column.isFloat()) return column.getDouble();
  return column.getString();
}

}  // namespace

int64_t SqlValue::Int() const { return IsNull() ? 0 : std::get<int64_t>(held_); }

double SqlValue::Real() const {
  const auto* real = std::get_if<double>(&held_);
  return real ? *real : static_cast<double>(Int());
}

std::string SqlValue::Text() const { return IsNull() ? "" : std::get<std::string>(held_); }

StoredDataError::StoredDataError(Problem problem, std::string file, const std::string& reason)
    : Error(Format("{0}: {1}", file, reason)), problem_(problem), file_(std::move(file)) {}

struct Database::State {
  explicit State(const std::string& file)
      : connection(file, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, kBusyTimeoutMs), file(file) {
    sqlite3_wal_hook(connection.getHandle(), &OnCommitted, this);
  }

  [[noreturn]] void Refuse(Problem problem, const std::string& reason) const {
    throw StoredDataError(problem, file, reason);
  }

  /// Refuses a file that is not whole, or that may not be written.
  void Check() {
    if (FileSize(file) == 0) Refuse(Problem::Damaged, "the file is empty");
    if (sqlite3_db_readonly(connection.getHandle(), "main") == 1) {
      Refuse(Problem::Unwritable, "the file may not be written");
    }
    const std::string verdict = connection.execAndGet("PRAGMA quick_check").getString();
    if (verdict != "ok") Refuse(Problem::Damaged, verdict);
    // The check read every page into the cache, of which the calls to come need few.
    connection.exec("PRAGMA shrink_memory");
  }

  /// Copying the log of changes into the database waits for the disk, which would hold up a game
  /// that has this server inside it; so it is done in the background, on a connection of its own.
  /// One that fails is harmless: the next one, or closing, copies what is left.
  static int OnCommitted(void* self, sqlite3*, const char*, int pages) {
    auto& state = *static_cast<State*>(self);
    // While calls come in a burst the log cannot start over, as the copy never catches up with
    // it: a copy then waits for as many new pages again, not for every commit.
    auto& checkpointer = *state.checkpointer;
    if (pages < checkpointer.pagesAtLastCopy) checkpointer.pagesAtLastCopy = 0;
    if (pages < checkpointer.pagesAtLastCopy + kCheckpointPages) return SQLITE_OK;
    if (checkpointer.running.exchange(true)) return SQLITE_OK;
    checkpointer.pagesAtLastCopy = pages;
    Background::RunWithoutChance([file = state.file, checkpointer = state.checkpointer] {
      try {
        // Kept open from one copy to the next, as opening a connection reads the whole schema.
        if (!checkpointer->connection) {
          checkpointer->connection =
              std::make_unique<SQLite::Database>(file, SQLite::OPEN_READWRITE, kBusyTimeoutMs);
        }
        checkpointer->connection->exec("PRAGMA wal_checkpoint(PASSIVE)");
      } catch (const std::exception&) {
        // Left for the next one, on a connection opened again.
        checkpointer->connection.reset();
      }
      checkpointer->running = false;
    }).Forget();
    return SQLITE_OK;
  }

  void BeginIfDue() {
    if (!inTransaction || begun) return;
    connection.exec("BEGIN IMMEDIATE");
    begun = true;
  }

  SQLite::Database connection;
  const std::string file;
  /// The background copies' connection, used by one copy at a time. Declared after `connection`,
  /// it closes first, so that closing the database's own connection still copies what is left.
  struct Checkpointer {
    std::atomic<bool> running = false;
    std::unique_ptr<SQLite::Database> connection;
    /// The log's length when the latest copy started; only the committing thread reads it.
    int pagesAtLastCopy = 0;
  };
  const std::shared_ptr<Checkpointer> checkpointer = std::make_shared<Checkpointer>();
  std::unordered_map<const char*, SQLite::Statement> prepared;
  /// What the features' schemas have made.
  List<std::string> tables;
  bool inTransaction = false;
  bool begun = false;
};

Database::Database(const std::string& file) {
  const bool inMemory = file.empty();
  try {
    if (!inMemory) {
      // SQLite keeps its log and index beside the file: a folder in the place of any of them is
      // named, rather than the file that SQLite could not open.
      for (const char* end : {"", "-wal", "-shm"}) {
        if (DirectoryExists(file + end)) {
          throw StoredDataError(Problem::Damaged, file + end, "a folder stands in its place");
        }
      }
      if (!FileExists(file)) Create(file);
    }
    state_ = std::make_unique<State>(inMemory ? ":memory:" : file);
    if (!inMemory) state_->Check();
    // A commit waits for the log of changes to reach the disk only at a checkpoint. A power loss
    // may then take the last commits back, but never leaves the file damaged, and the server
    // refuses to start on one that is; waiting at each commit would hold up every call.
    state_->connection.exec(R"(
      PRAGMA journal_mode = WAL;
      PRAGMA synchronous = NORMAL;
      PRAGMA foreign_keys = ON;
      CREATE TABLE IF NOT EXISTS schema_versions(feature TEXT PRIMARY KEY, version INTEGER NOT NULL);
    )");
  } catch (const SQLite::Exception& error) {
    throw StoredDataError(ProblemOf(error), file, error.what());
  } catch (const IoError& error) {
    // A new file could not be made: the folder may not be written, or the disk is full.
    throw StoredDataError(Problem::Unwritable, file, error.Message());
  }
}

Database::~Database() = default;

void Database::Migrate(std::string_view feature, const std::vector<Sql>& steps) {
  const auto known = std::ssize(steps);
  try {
    const auto stored =
        QueryValue("SELECT version FROM schema_versions WHERE feature = ?", feature);
    if (!stored.IsNull() && !std::holds_alternative<int64_t>(stored.Get())) {
      state_->Refuse(Problem::Damaged, Format("the version of '{0}' is no number", feature));
    }
    auto version = stored.Int();
    if (version > known) {
      state_->Refuse(Problem::Newer,
                     Format("the data of '{0}' has version {1}, but this server knows only "
                            "version {2}",
                            feature, version, known));
    }
    // What the steps of earlier starts made may have been damaged since. A table that a step makes
    // anew now holds nothing of the file's, so there is nothing in it to check.
    for (std::ptrdiff_t step = 0; step < known; ++step) {
      const auto made = TablesMadeBy(steps[step].text);
      const auto anew = step < version ? List<std::string>() : TablesMadeBy(steps[step].text, true);
      for (const auto& table : made) {
        if (!anew.Contains(table)) state_->tables.Add(table);
      }
    }
    if (version == known) return;
    // Inside the transaction of the server's start, if there is one, or else one of its own.
    Optional<Transaction> own;
    if (!state_->inTransaction) own.Emplace(*this);
    Execute("REPLACE INTO schema_versions VALUES(?, ?)", feature, known);
    for (; version < known; ++version) state_->connection.exec(steps[version].text);
    if (own) own->Commit();
  } catch (const SQLite::Exception& error) {
    state_->Refuse(ProblemOf(error), Format("the tables of '{0}': {1}", feature, error.what()));
  }
}

void Database::RequireTables() {
  if (state_->tables.IsEmpty()) return;
  auto& connection = state_->connection;
  try {
    // Every table's columns that are declared as numbers, in one query rather than two a table.
    std::unordered_map<std::string, List<std::string>> numbers;
    SQLite::Statement listed(connection,
                             "SELECT m.name, p.name, p.type FROM sqlite_master AS m, "
                             "pragma_table_info(m.name) AS p WHERE m.type = 'table'");
    while (listed.executeStep()) {
      auto& columns = numbers[listed.getColumn(0).getString()];
      if (IsNumeric(listed.getColumn(2).getString())) columns.Add(listed.getColumn(1).getString());
    }
    for (const auto& table : state_->tables) {
      const auto found = numbers.find(table);
      if (found == numbers.end())
        state_->Refuse(Problem::Damaged, "the table " + table + " is missing");
      for (const auto& column : found->second) {
        const auto name = QuotedName(column);
        const auto sql = Format("SELECT 1 FROM {0} WHERE typeof({1}) IN ('text', 'blob') LIMIT 1",
                                QuotedName(table), name);
        if (SQLite::Statement(connection, sql).executeStep()) {
          state_->Refuse(Problem::Damaged,
                         Format("the column {0}.{1} holds what is no number", table, column));
        }
      }
    }
  } catch (const SQLite::Exception& error) {
    state_->Refuse(ProblemOf(error), error.what());
  }
}

List<Row> Database::Run(Sql sql, std::initializer_list<SqlValue> parameters) {
  state_->BeginIfDue();
  auto& statement =
      state_->prepared.try_emplace(sql.text, state_->connection, sql.text).first->second;
  statement.tryReset();
  if (statement.getBindParameterCount() != std::ssize(parameters)) {
    throw ArgumentError(Format("Wrong number of parameters for: {0}", sql.text));
  }
  int index = 0;
  for (const auto& parameter : parameters) Bind(statement, ++index, parameter);

  List<Row> rows;
  while (statement.executeStep()) {
    Row row;
    for (int i = 0; i < statement.getColumnCount(); ++i) row.Add(Read(statement.getColumn(i)));
    rows.Add(std::move(row));
  }
  return rows;
}

int Database::Changes() const { return state_->connection.getChanges(); }

Database::Transaction::Transaction(Database& database) : database_(database) {
  if (std::exchange(database_.state_->inTransaction, true)) {
    throw InvalidOperationError("Transactions do not nest");
  }
}

Database::Transaction::~Transaction() {
  auto& state = *database_.state_;
  if (std::exchange(state.begun, false)) state.connection.tryExec("ROLLBACK");
  state.inTransaction = false;
}

void Database::Transaction::Commit() {
  auto& state = *database_.state_;
  if (state.begun) state.connection.exec("COMMIT");
  state.begun = false;
}

}  // namespace tresk::server
