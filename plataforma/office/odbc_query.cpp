#include "plataforma/office/odbc_query.h"

#include "plataforma/base/cp1252.h"
#include "plataforma/base/files.h"
#include "plataforma/base/wide_string.h"
#include "plataforma/office/office_error.h"
#include "plataforma/office/value_text.h"

#include <sql.h>
#include <sqlext.h>

#include <locale.h>
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string_view>

struct OdbcQuery::Handles {
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    bool connected = false;
    ~Handles() {
        if (stmt) SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        if (connected) SQLDisconnect(dbc);
        if (dbc) SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        if (env) SQLFreeHandle(SQL_HANDLE_ENV, env);
    }
};

namespace {

// SQLite's code of a database that another connection holds locked.
constexpr SQLINTEGER kSqliteBusy = 5;

bool Ok(SQLRETURN R) {
    return R == SQL_SUCCESS || R == SQL_SUCCESS_WITH_INFO;
}

// The SQLite driver turns texts between UTF-8 and UTF-16 by the C library's locale: while a
// query talks to it, the thread's locale is C with UTF-8 characters, whatever the program's.
class DriverLocale {
public:
    DriverLocale() {
        static const locale_t utf8 = newlocale(LC_ALL_MASK, "C.UTF-8", locale_t(nullptr));
        if (utf8) old_ = uselocale(utf8);
    }
    ~DriverLocale() {
        if (old_) uselocale(old_);
    }
    DriverLocale(const DriverLocale&) = delete;
    DriverLocale& operator=(const DriverLocale&) = delete;

private:
    locale_t old_ = locale_t(nullptr);
};

// A text as the driver's wide calls take it, ended by a null.
std::vector<SQLWCHAR> Wide(const std::string& Utf8) {
    const std::u16string text = WideString::FromUtf8(Utf8).str();
    std::vector<SQLWCHAR> wide(text.begin(), text.end());
    wide.push_back(0);
    return wide;
}

// A value of a connection string, in braces when it holds what would end it.
std::string Value(const std::string& Text) {
    if (Text.find_first_of(";{}") == std::string::npos) return Text;
    std::string out = "{";
    for (char c : Text)
        out += c == '}' ? std::string("}}") : std::string(1, c);
    return out + "}";
}

bool IsDateTime(short Type) {
    return Type == SQL_TYPE_DATE || Type == SQL_TYPE_TIME || Type == SQL_TYPE_TIMESTAMP ||
           Type == SQL_DATE || Type == SQL_TIME || Type == SQL_TIMESTAMP;
}

bool IsCharacter(short Type) {
    return Type == SQL_CHAR || Type == SQL_VARCHAR || Type == SQL_LONGVARCHAR ||
           Type == SQL_WCHAR || Type == SQL_WVARCHAR || Type == SQL_WLONGVARCHAR;
}

// What a column's values are, by its type and the name of its declared type: a column
// declared as a decimal number may be reported as a character one.
value_text::StoredKind KindOf(short Type, std::string Name) {
    using value_text::StoredKind;
    if (IsDateTime(Type)) return StoredKind::DateTime;
    for (char& c : Name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const bool number =
        Name.find("NUM") != std::string::npos || Name.find("DEC") != std::string::npos;
    return IsCharacter(Type) && !number ? StoredKind::Text : StoredKind::Number;
}

// A SQLite file opened read-only: its path as a URI ("file:", the path with every byte but
// letters, digits and "/-._~" as "%XX", then "?mode=ro").
std::string ReadOnlyUri(const std::string& Path) {
    static const char hex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : Path) {
        if (std::isalnum(c) ||
            std::string_view("/-._~").find(static_cast<char>(c)) != std::string_view::npos) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?mode=ro";
}

// The driver for a file of one kind: its registered name, the connection string's key for
// the file and what follows it, and the package that installs it. A SQLite file is read
// through a read-only URI, waits 2 s at a time for another program's lock, and keeps the
// names of the result's columns whole (LongNames: not cut at a dot).
struct Driver {
    const char* name;
    const char* fileKey;
    const char* rest;
    const char* package;
};
const Driver kSqlite = {"SQLite3", "Database", ";NoCreat=1;LongNames=1;Timeout=2000",
                        "libsqliteodbc"};
const Driver kDesktop = {"MDBTools", "DBQ", "", "odbc-mdbtools"};

// The driver that reads the file, by its first bytes; null for a file of neither kind.
const Driver* DriverFor(const std::string& Path) {
    char head[20] = {};
    std::ifstream(Path, std::ios::binary).read(head, sizeof head);
    const std::string h(head, sizeof head);
    if (h.compare(0, 16, std::string("SQLite format 3\0", 16)) == 0) return &kSqlite;
    if (h.compare(0, 4, std::string("\0\1\0\0", 4)) == 0 &&
        (h.compare(4, 16, std::string("Standard Jet DB\0", 16)) == 0 ||
         h.compare(4, 16, std::string("Standard ACE DB\0", 16)) == 0))
        return &kDesktop;
    return nullptr;
}

// Whether the driver manager has a driver of that name registered.
bool Registered(SQLHENV Env, const char* Name) {
    SQLCHAR name[256], attributes[1024];
    SQLSMALLINT nameLength = 0, attributesLength = 0;
    for (SQLUSMALLINT direction = SQL_FETCH_FIRST;
         Ok(SQLDrivers(Env, direction, name, sizeof name, &nameLength, attributes,
                       sizeof attributes, &attributesLength));
         direction = SQL_FETCH_NEXT)
        if (strcasecmp(reinterpret_cast<const char*>(name), Name) == 0) return true;
    return false;
}

} // namespace

std::string OdbcQuery::ConnectionString(const AnsiString& FileName) {
    const std::string path = NativePath(FileName);
    const Driver* driver = DriverFor(path);
    if (!driver) throw EOfficeError("El fichero " + FileName + " no es una base de datos");
    const std::string file = driver == &kSqlite ? ReadOnlyUri(path) : path;
    return std::string("Driver=") + driver->name + ";" + driver->fileKey + "=" + Value(file) +
           driver->rest;
}

void OdbcQuery::Fail(short HandleType, void* Handle, const AnsiString& What) const {
    AnsiString reasons;
    bool busy = false;
    SQLCHAR state[6], text[1024];
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    for (SQLSMALLINT i = 1; Handle && SQLGetDiagRec(HandleType, Handle, i, state, &native, text,
                                                    sizeof text, &length) == SQL_SUCCESS;
         ++i) {
        reasons += i == 1 ? ": " : "; ";
        reasons += AnsiString(cp1252::FromUtf8(reinterpret_cast<const char*>(text)));
        busy = busy || (sqlite_ && native == kSqliteBusy);
    }
    if (busy)
        throw EOfficeError("La base de datos " + fileName_ + " está bloqueada por otro programa" +
                           reasons);
    throw EOfficeError(What + reasons);
}

OdbcQuery::OdbcQuery(const AnsiString& FileName, const AnsiString& Sql)
    : fileName_(FileName), h_(std::make_unique<Handles>()) {
    const DriverLocale locale;
    if (!FileExists(FileName)) throw EOfficeError("No se encuentra la base de datos " + FileName);
    if (!Ok(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &h_->env)))
        throw EOfficeError("No se puede iniciar el acceso a bases de datos (ODBC)");
    SQLSetEnvAttr(h_->env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (!Ok(SQLAllocHandle(SQL_HANDLE_DBC, h_->env, &h_->dbc)))
        Fail(SQL_HANDLE_ENV, h_->env, "No se puede iniciar el acceso a bases de datos (ODBC)");
    std::string connection = ConnectionString(FileName);
    const Driver* driver = DriverFor(NativePath(FileName));
    sqlite_ = driver == &kSqlite;
    if (!Ok(SQLDriverConnect(h_->dbc, nullptr, reinterpret_cast<SQLCHAR*>(connection.data()),
                             SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT))) {
        AnsiString what = "No se puede abrir la base de datos " + FileName;
        if (driver && !Registered(h_->env, driver->name))
            what += ": falta el controlador ODBC \"" + AnsiString(driver->name) + "\" (paquete " +
                    driver->package + ")";
        Fail(SQL_HANDLE_DBC, h_->dbc, what);
    }
    h_->connected = true;
    // The driver's long names put the table's name in front of a column's: SQLite's own
    // naming gives the names exactly as the database does.
    if (sqlite_) {
        Run("PRAGMA full_column_names = 0", "No se puede abrir la base de datos " + FileName);
        Run("PRAGMA short_column_names = 1", "No se puede abrir la base de datos " + FileName);
    }
    if (!Ok(SQLAllocHandle(SQL_HANDLE_STMT, h_->dbc, &h_->stmt)))
        Fail(SQL_HANDLE_DBC, h_->dbc, "No se puede preparar la consulta");
    const std::string sql = cp1252::ToUtf8(Sql.str());
    std::vector<SQLWCHAR> wide = Wide(sql);
    if (!Ok(SQLPrepareW(h_->stmt, wide.data(), SQL_NTS)))
        Fail(SQL_HANDLE_STMT, h_->stmt, "La consulta falla");
    // SQLite describes a prepared query: a statement that gives no result set is refused
    // before it runs (its explanation, which does not run it, gives the reason of one that is
    // wrong). The desktop databases' driver, which never writes, describes a query once it
    // ran. The columns' types are read once it ran: a column without a declared type takes
    // the type of its first value.
    SQLSMALLINT n = 0;
    const auto columns = [&] {
        if (!Ok(SQLNumResultCols(h_->stmt, &n)))
            Fail(SQL_HANDLE_STMT, h_->stmt, "La consulta falla");
        if (n > 0) return;
        if (sqlite_) Run("EXPLAIN " + sql, "La consulta falla");
        throw EOfficeError("La orden no es una consulta: no da campos ni registros que cargar");
    };
    if (sqlite_) columns();
    if (!Ok(SQLExecute(h_->stmt))) Fail(SQL_HANDLE_STMT, h_->stmt, "La consulta falla");
    columns();
    for (SQLSMALLINT i = 1; i <= n; ++i) {
        // The SQLite driver gives the name's length in bytes of UTF-8, more than its UTF-16
        // units, and a name that does not fit the buffer byte by byte: the buffer grows until
        // the length leaves room, and the name ends at its first null.
        std::vector<SQLWCHAR> name(256);
        SQLSMALLINT length = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        for (;;) {
            std::fill(name.begin(), name.end(), 0);
            if (!Ok(SQLDescribeColW(h_->stmt, i, name.data(), static_cast<SQLSMALLINT>(name.size()),
                                    &length, &type, &size, &digits, &nullable)))
                Fail(SQL_HANDLE_STMT, h_->stmt, "La consulta falla");
            if (static_cast<size_t>(length) + 1 < name.size() || name.size() >= 16384) break;
            name.resize(name.size() * 2);
        }
        std::u16string text;
        for (SQLSMALLINT k = 0; k < length && name[k]; ++k)
            text += static_cast<char16_t>(name[k]);
        names_.push_back(WideString(text).ToUtf8());
        SQLCHAR typeName[256] = {};
        SQLSMALLINT typeNameLength = 0;
        SQLColAttribute(h_->stmt, i, SQL_DESC_TYPE_NAME, typeName, sizeof typeName, &typeNameLength,
                        nullptr);
        kinds_.push_back(KindOf(type, reinterpret_cast<const char*>(typeName)));
    }
}

OdbcQuery::~OdbcQuery() = default;

void OdbcQuery::Run(const std::string& Sql, const AnsiString& What) {
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    if (!Ok(SQLAllocHandle(SQL_HANDLE_STMT, h_->dbc, &stmt)))
        Fail(SQL_HANDLE_DBC, h_->dbc, "No se puede preparar la consulta");
    const std::unique_ptr<void, void (*)(void*)> free(
        stmt, [](void* S) { SQLFreeHandle(SQL_HANDLE_STMT, S); });
    std::vector<SQLWCHAR> wide = Wide(Sql);
    if (!Ok(SQLExecDirectW(stmt, wide.data(), SQL_NTS))) Fail(SQL_HANDLE_STMT, stmt, What);
}

bool OdbcQuery::Next(std::vector<std::string>& Fields) {
    const DriverLocale locale;
    const SQLRETURN r = SQLFetch(h_->stmt);
    if (r == SQL_NO_DATA) return false;
    if (!Ok(r)) Fail(SQL_HANDLE_STMT, h_->stmt, "La consulta falla");
    Fields.assign(names_.size(), std::string());
    for (size_t i = 0; i < names_.size(); ++i) {
        const SQLUSMALLINT column = static_cast<SQLUSMALLINT>(i + 1);
        // Text in pieces: a long value arrives over several calls.
        std::u16string text;
        SQLWCHAR piece[4096];
        SQLLEN indicator = 0;
        for (;;) {
            const SQLRETURN g =
                SQLGetData(h_->stmt, column, SQL_C_WCHAR, piece, sizeof piece, &indicator);
            if (g == SQL_NO_DATA || indicator == SQL_NULL_DATA) break;
            if (!Ok(g)) Fail(SQL_HANDLE_STMT, h_->stmt, "La consulta falla");
            const size_t room = sizeof piece / sizeof piece[0] - 1;
            const size_t got = indicator == SQL_NO_TOTAL ||
                                       static_cast<size_t>(indicator) / sizeof(SQLWCHAR) > room
                                   ? room
                                   : static_cast<size_t>(indicator) / sizeof(SQLWCHAR);
            for (size_t k = 0; k < got; ++k)
                text += static_cast<char16_t>(piece[k]);
            if (g == SQL_SUCCESS) break;
        }
        if (indicator != SQL_NULL_DATA)
            Fields[i] = value_text::StoredValue(WideString(text).ToUtf8(), kinds_[i]);
    }
    return true;
}
