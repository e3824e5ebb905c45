#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/base/errors.h"
#include "platform/base/list.h"
#include "platform/base/optional.h"

namespace tresk::server {

/// The text of a statement. Only a literal converts, so outside input can reach the database as a
/// bound parameter and in no other way.
struct Sql {
  consteval Sql(const char* literal) : text(literal) {}
  const char* text;
};

/// A parameter of a statement, or a column of a result.
class SqlValue {
 public:
  using Held = std::variant<std::monostate, int64_t, double, std::string>;

  SqlValue() = default;
  SqlValue(std::integral auto number) : held_(static_cast<int64_t>(number)) {}
  SqlValue(double number) : held_(number) {}
  SqlValue(std::string text) : held_(std::move(text)) {}
  SqlValue(std::string_view text) : held_(std::string(text)) {}
  SqlValue(const char* text) : held_(std::string(text)) {}

  bool IsNull() const { return std::holds_alternative<std::monostate>(held_); }
  /// NULL reads as zero or as the empty text. Asking for another type than the column's throws.
  int64_t Int() const;
  double Real() const;
  std::string Text() const;

  const Held& Get() const { return held_; }

 private:
  Held held_;
};

using Row = List<SqlValue>;

/// The stored data cannot be used as it is. The file is left as it was found.
class StoredDataError : public Error {
 public:
  enum class Problem {
    /// It cannot be read as the server's data: no database, a damaged one, tables missing, or a
    /// folder in the place of the file or of SQLite's files beside it, which `File` names.
    Damaged,
    /// A newer server wrote it.
    Newer,
    /// It can be read but not written, or a new one cannot be made.
    Unwritable,
  };

  StoredDataError(Problem problem, std::string file, const std::string& reason);

  Problem Kind() const { return problem_; }
  const std::string& File() const { return file_; }

 private:
  Problem problem_;
  std::string file_;
};

/// The server's SQLite file. Statements run inside the transaction of the call being served:
///
///   db.Execute("UPDATE accounts SET username = ? WHERE id = ?", name, call.UserId());
class Database {
 public:
  /// An empty path keeps everything in memory. A file that does not exist is made; one that
  /// does is checked first, and refused with a `StoredDataError` unless it is whole and writable.
  explicit Database(const std::string& file);
  ~Database();

  /// Returns how many rows the statement changed.
  template <class... Parameters>
  int Execute(Sql sql, const Parameters&... parameters) {
    Run(sql, {SqlValue(parameters)...});
    return Changes();
  }

  template <class... Parameters>
  List<Row> Query(Sql sql, const Parameters&... parameters) {
    return Run(sql, {SqlValue(parameters)...});
  }

  template <class... Parameters>
  Optional<Row> QueryRow(Sql sql, const Parameters&... parameters) {
    return Query(sql, parameters...).At(0);
  }

  /// The first column of the first row; NULL when there is no row.
  template <class... Parameters>
  SqlValue QueryValue(Sql sql, const Parameters&... parameters) {
    const auto row = QueryRow(sql, parameters...);
    return row ? row->First() : SqlValue();
  }

  /// Brings a feature's tables up to date by running, in one transaction, the steps that this file
  /// has not seen: in the one open, if there is one. Refuses a file that a newer server wrote.
  void Migrate(std::string_view feature, const std::vector<Sql>& steps);

  /// Throws a `StoredDataError` unless every table that the steps of earlier starts made is there,
  /// and no column declared as a number holds anything else. Call it once every feature has
  /// migrated.
  void RequireTables();

  /// Rolls back what was done in its lifetime, unless it was committed. Costs nothing until the
  /// first statement.
  class Transaction {
   public:
    explicit Transaction(Database& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();

   private:
    Database& database_;
  };

 private:
  struct State;

  List<Row> Run(Sql sql, std::initializer_list<SqlValue> parameters);
  int Changes() const;

  std::unique_ptr<State> state_;
};

}  // namespace tresk::server
