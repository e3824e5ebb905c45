#include "server/core/database.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <atomic>
#include <memory>
#include <unordered_map>

#include "platform/base/background.h"
#include "platform/base/errors.h"
#include "platform/base/format.h"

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

struct Database::State {
  explicit State(const std::string& file)
      : connection(file, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, kBusyTimeoutMs), file(file) {
    sqlite3_wal_hook(connection.getHandle(), &OnCommitted, this);
  }

  /// Copying the log of changes into the database waits for the disk, which would hold up a game
  /// that has this server inside it; so it is done in the background, on a connection of its own.
  /// One that fails is harmless: the next one, or closing, copies what is left.
  static int OnCommitted(void* self, sqlite3*, const char*, int pages) {
    auto& state = *static_cast<State*>(self);
    if (pages < kCheckpointPages || state.checkpointing->exchange(true)) return SQLITE_OK;
    Background::RunWithoutChance([file = state.file, running = state.checkpointing] {
      try {
        SQLite::Database(file, SQLite::OPEN_READWRITE, kBusyTimeoutMs)
            .exec("PRAGMA wal_checkpoint(PASSIVE)");
      } catch (const std::exception&) {
        // Left for the next one.
      }
      *running = false;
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
  const std::shared_ptr<std::atomic<bool>> checkpointing = std::make_shared<std::atomic<bool>>();
  std::unordered_map<const char*, SQLite::Statement> prepared;
  bool inTransaction = false;
  bool begun = false;
};

Database::Database(const std::string& file)
    : state_(std::make_unique<State>(file.empty() ? ":memory:" : file)) {
  state_->connection.exec(R"(
    PRAGMA journal_mode = WAL;
    PRAGMA synchronous = NORMAL;
    PRAGMA foreign_keys = ON;
    CREATE TABLE IF NOT EXISTS schema_versions(feature TEXT PRIMARY KEY, version INTEGER NOT NULL);
  )");
}

Database::~Database() = default;

void Database::Migrate(std::string_view feature, const std::vector<Sql>& steps) {
  const auto known = std::ssize(steps);
  auto version = QueryValue("SELECT version FROM schema_versions WHERE feature = ?", feature).Int();
  if (version > known) {
    throw InvalidOperationError(
        Format("The data of '{0}' has version {1}, but this server knows only version {2}", feature,
               version, known));
  }
  for (; version < known; ++version) {
    Transaction transaction(*this);
    Execute("REPLACE INTO schema_versions VALUES(?, ?)", feature, version + 1);
    state_->connection.exec(steps[version].text);
    transaction.Commit();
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
