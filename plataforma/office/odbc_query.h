#pragma once
// OdbcQuery: a query on a database file through ODBC. The driver is chosen by the file's
// first bytes: a SQLite file through the driver registered as "SQLite3" (its "Database="
// key), a desktop database (.mdb) through "MDBTools" ("DBQ="); any other file is refused
// before a driver sees it. The database is only read: a SQLite file is opened read-only, and
// a statement that gives no result set is refused before it runs. Failures raise
// EOfficeError with the driver's own message, and name the missing driver and its package
// when the driver manager has none of that name.

#include "plataforma/base/ansi_string.h"
#include "plataforma/office/value_text.h"

#include <memory>
#include <string>
#include <vector>

class OdbcQuery {
public:
    // Connects and prepares the query, and runs it when it gives a result set. EOfficeError
    // when the file does not exist (no driver gets the chance to create it) or is no
    // database, when the statement gives no result set, when another program holds the
    // database locked for longer than a few seconds, or when the connection or the query
    // fails.
    OdbcQuery(const AnsiString& FileName, const AnsiString& Sql);
    ~OdbcQuery();
    OdbcQuery(const OdbcQuery&) = delete;
    OdbcQuery& operator=(const OdbcQuery&) = delete;

    int FieldCount() const { return static_cast<int>(names_.size()); }
    // The field's name as the database gives it, in UTF-8.
    const std::string& FieldName(int Index) const { return names_.at(static_cast<size_t>(Index)); }
    // The next record's values as text in UTF-8 (a null as ""); false after the last record.
    // A value as value_text::StoredValue gives it for its column's declared type: integers
    // with every digit, reals as the class library's float-to-text gives them, dates and
    // times in the regional patterns, and anything else as stored.
    bool Next(std::vector<std::string>& Fields);

    // The connection string for a database file; EOfficeError when it is of neither kind.
    static std::string ConnectionString(const AnsiString& FileName);

private:
    struct Handles;
    [[noreturn]] void Fail(short HandleType, void* Handle, const AnsiString& What) const;
    // Runs a statement whose records are not read; EOfficeError with What and the driver's
    // reasons when it fails.
    void Run(const std::string& Sql, const AnsiString& What);

    AnsiString fileName_;
    bool sqlite_ = false; // a SQLite file: its driver's codes are SQLite's
    std::unique_ptr<Handles> h_;
    std::vector<std::string> names_;
    std::vector<value_text::StoredKind> kinds_; // each field's
};
