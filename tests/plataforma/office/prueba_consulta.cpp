// Queries on a SQLite file made by the sqlite3 program, through the ODBC driver manager and
// the SQLite driver: field names, each kind of value, nulls, and the failures with the
// driver's own message; desktop databases that cannot be read, and a missing driver.

#include "plataforma/base/cp1252.h"
#include "plataforma/base/files.h"
#include "plataforma/office/odbc_query.h"
#include "plataforma/office/office_error.h"
#include "tests/plataforma/office/libros_prueba.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

// Texts of the tests' own (Windows-1252) as the query gives them, in UTF-8.
std::vector<std::string> Utf8(std::initializer_list<const char*> Textos) {
    std::vector<std::string> v;
    for (const char* t : Textos)
        v.push_back(cp1252::ToUtf8(t));
    return v;
}

} // namespace

class Consulta : public FicherosOficina {
protected:
    // A SQLite file made by Python's sqlite3 with one record, 1, in table t (a).
    void UnRegistro(const char* Nombre) {
        Python(std::string("import sqlite3\nc = sqlite3.connect(\"") + Nombre +
               "\")\nc.execute(\"CREATE TABLE t (a)\")\nc.execute(\"INSERT INTO t VALUES "
               "(1)\")\nc.commit()\n");
    }
    void SetUp() override {
        PrepararOdbc();
        Sqlite("muros.db",
               std::string("CREATE TABLE muros (nombre TEXT, u REAL, capas INTEGER, alta DATE,"
                           " nota TEXT);"
                           "INSERT INTO muros VALUES ('Fachada ñ', 0.45, 3, '2020-01-31', NULL);"
                           "INSERT INTO muros VALUES ('Medianera', 1.5, 2, NULL, '');"
                           "INSERT INTO muros VALUES ('Cubierta', NULL, NULL, NULL, 'larga " +
                           std::string(10000, 'x') + "');"));
    }
};

TEST_F(Consulta, CamposYRegistros) {
    OdbcQuery q(Ruta("muros.db"), "SELECT * FROM muros");
    ASSERT_EQ(q.FieldCount(), 5);
    EXPECT_EQ(q.FieldName(0), "nombre");
    EXPECT_EQ(q.FieldName(4), "nota");
    std::vector<std::string> f;
    ASSERT_TRUE(q.Next(f));
    EXPECT_EQ(f, Utf8({"Fachada ñ", "0,45", "3", "31/01/2020", ""}));
    ASSERT_TRUE(q.Next(f));
    EXPECT_EQ(f, Utf8({"Medianera", "1,5", "2", "", ""}));
    ASSERT_TRUE(q.Next(f));
    EXPECT_EQ(f[0], "Cubierta");
    EXPECT_EQ(f[1], "");
    EXPECT_EQ(f[4], "larga " + std::string(10000, 'x'));
    EXPECT_FALSE(q.Next(f));
}

TEST_F(Consulta, FallosConElMensajeDelControlador) {
    const std::pair<const char*, const char*> casos[] = {
        {"SELECT * FROM tabla_que_no_hay", "no such table"},
        {"SELEC mal", "syntax error"},
    };
    for (const auto& [sql, mensaje] : casos) {
        try {
            OdbcQuery q(Ruta("muros.db"), sql);
            ADD_FAILURE() << sql;
        } catch (const EOfficeError& e) {
            EXPECT_NE(e.Message.str().find(mensaje), std::string::npos) << e.Message.c_str();
        }
    }
    EXPECT_THROW(OdbcQuery(Ruta("no_existe.db"), "SELECT 1"), EOfficeError);
    EXPECT_FALSE(FileExists(Ruta("no_existe.db")));
}

namespace {

// The first page of a desktop database that holds nothing more: its signature, then zeros.
std::string BaseDeEscritorioVacia() {
    return std::string("\0\1\0\0Standard Jet DB\0", 20) + std::string(4096 - 20, '\0');
}

} // namespace

namespace {

// The names and sizes of the folder's files.
std::string Listado(const std::string& Carpeta) {
    std::string s;
    for (const auto& e : std::filesystem::directory_iterator(Carpeta))
        s += e.path().filename().string() + " " + std::to_string(e.file_size()) + "\n";
    return s;
}

// A UTF-8 literal as the query's texts are.
std::string U8(const char8_t* Texto) {
    return reinterpret_cast<const char*>(Texto);
}

} // namespace

// Field names as the database gives them: accented letters, dots, characters outside the
// code page, names longer than a first buffer.
TEST_F(Consulta, NombresDeCamposExactos) {
    Python(R"py(
import sqlite3
c = sqlite3.connect("nombres.db")
c.execute('CREATE TABLE t ("Año", "Área útil", "a.b", "Código", "\u0141\u00f3d\u017a")')
c.execute('CREATE TABLE "s.t" ("c.d")')
c.execute('CREATE VIEW v AS SELECT "a.b" AS "v.w" FROM t')
c.commit()
)py");
    const std::string largo(600, 'n'), enes(300, '\xD1'); // "Ñ", two bytes of UTF-8 each
    const struct {
        std::string sql;
        std::vector<std::string> nombres;
    } casos[] = {
        {"SELECT * FROM t",
         {cp1252::ToUtf8("Año"), cp1252::ToUtf8("Área útil"), "a.b", cp1252::ToUtf8("Código"),
          U8(u8"\u0141\u00f3d\u017a")}},
        {"SELECT \"a.b\" AS \"x.y\", t.\"Año\", 3.5, 1+1 FROM t",
         {"x.y", cp1252::ToUtf8("Año"), "3.5", "1+1"}},
        {"SELECT x.*, v.* FROM \"s.t\" x, v", {"c.d", "v.w"}},
        {"SELECT 1 AS \"" + largo + "\", 2 AS \"" + enes + "\"", {largo, cp1252::ToUtf8(enes)}},
    };
    const std::string antes = Bytes("nombres.db");
    for (const auto& c : casos) {
        OdbcQuery q(Ruta("nombres.db"), c.sql.c_str());
        std::vector<std::string> nombres;
        for (int i = 0; i < q.FieldCount(); ++i)
            nombres.push_back(q.FieldName(i));
        EXPECT_EQ(nombres, c.nombres) << c.sql;
    }
    EXPECT_EQ(Bytes("nombres.db"), antes);
}

// Each value loads as stored when it is not of its column's declared type; integers with
// every digit, reals in the regional form whatever the column, dates and times of the
// forms the database writes in the regional patterns.
TEST_F(Consulta, ValoresComoEstanGuardados) {
    Python(R"py(
import sqlite3
c = sqlite3.connect("tipos.db")
c.execute("CREATE TABLE t (r REAL, n NUMERIC, d DATE, h TIME, dt DATETIME, u, s TEXT, i INTEGER)")
c.executemany("INSERT INTO t VALUES (?, ?, ?, ?, ?, ?, ?, ?)", [
    ("n/a", "texto", "hello", "xx", 1600000000, 3, "3.5", 9223372036854775807),
    (2.5, 12345678901234567, 2459000.5, "12:30:00", "2020-01-02 03:04:05", 3.5, "a\tb\nc", 1.5),
    (3, 1.5, "2020-01-31", "00:00", "2020-01-02T23:59:59.250", "txt", "\u0141\u00f3d\u017a \U0001F600", -7),
    (-0.25, None, "2020-02-30", "24:00:00", "2020-01-02 10:00:00+01:00", 1e300, "", 0),
])
c.commit()
)py");
    const std::vector<std::vector<std::string>> esperados = {
        Utf8({"n/a", "texto", "hello", "xx", "1600000000", "3", "3.5", "9223372036854775807"}),
        Utf8({"2,5", "12345678901234567", "2459000,5", "12:30:00", "02/01/2020 03:04:05", "3,5",
              "a\tb\nc", "1,5"}),
        {"3", "1,5", "31/01/2020", "00:00:00", "02/01/2020 23:59:59", "txt",
         U8(u8"\u0141\u00f3d\u017a \U0001F600"), "-7"},
        Utf8({"-0,25", "", "2020-02-30", "24:00:00", "2020-01-02 10:00:00+01:00", "1E300", "",
              "0"}),
    };
    const std::string antes = Bytes("tipos.db");
    OdbcQuery q(Ruta("tipos.db"), "SELECT * FROM t");
    std::vector<std::string> f;
    for (const auto& e : esperados) {
        ASSERT_TRUE(q.Next(f));
        EXPECT_EQ(f, e);
    }
    EXPECT_FALSE(q.Next(f));
    // A number without a column.
    OdbcQuery sueltos(Ruta("tipos.db"), "SELECT 3.5, -0.25, 7, 'texto', 3.0");
    ASSERT_TRUE(sueltos.Next(f));
    EXPECT_EQ(f, Utf8({"3,5", "-0,25", "7", "texto", "3"}));
    EXPECT_EQ(Bytes("tipos.db"), antes);
}

// A query never writes: a statement without a result set is refused before it runs, and
// one that would write through a result fails on the read-only connection. The file and its
// folder stay as they were; a query that reads still runs.
TEST_F(Consulta, NuncaEscribeEnLaBase) {
    UnRegistro("b.db");
    const std::string antes = Bytes("b.db"), carpetaAntes = Listado(carpeta.Ruta().str());
    const std::pair<std::string, const char*> casos[] = {
        {"DELETE FROM t", "no es una consulta"},
        {"CREATE TABLE z (a)", "no es una consulta"},
        {"INSERT INTO t VALUES (2)", "no es una consulta"},
        {"VACUUM INTO '" + Ruta("copia.db").str() + "'", "no es una consulta"},
        {"ATTACH '" + Ruta("otra.db").str() + "' AS o", "no es una consulta"},
        {"PRAGMA journal_mode = WAL", "readonly"},
        {"PRAGMA user_version = 5", "no es una consulta"},
    };
    for (const auto& [sql, mensaje] : casos) {
        try {
            OdbcQuery q(Ruta("b.db"), sql.c_str());
            std::vector<std::string> f;
            while (q.Next(f)) {
            }
            ADD_FAILURE() << sql;
        } catch (const EOfficeError& e) {
            EXPECT_NE(e.Message.str().find(mensaje), std::string::npos) << e.Message.c_str();
        }
        EXPECT_EQ(Bytes("b.db"), antes) << sql;
        EXPECT_EQ(Listado(carpeta.Ruta().str()), carpetaAntes) << sql;
    }
    OdbcQuery vacia(Ruta("b.db"), "SELECT a FROM t WHERE a > 1");
    EXPECT_EQ(vacia.FieldCount(), 1);
    std::vector<std::string> f;
    EXPECT_FALSE(vacia.Next(f));
    EXPECT_EQ(Bytes("b.db"), antes);
}

// A database that another program holds locked: the query waits a few seconds, not for as
// long as the lock lasts (here ten minutes, unless the test lets it go), and fails naming the
// file. Once the lock goes, the same query reads.
TEST_F(Consulta, BaseBloqueadaPorOtroPrograma) {
    UnRegistro("bloqueada.db");
    const std::string antes = Bytes("bloqueada.db");
    // The other program holds the lock until its standard input closes.
    std::ofstream(Ruta("bloqueo.py").c_str()) << R"py(
import select, sqlite3, sys
c = sqlite3.connect("bloqueada.db", isolation_level=None)
c.execute("BEGIN EXCLUSIVE")
open("bloqueo", "w").close()
select.select([sys.stdin], [], [], 600)
c.execute("ROLLBACK")
)py";
    const std::string orden = "cd '" + carpeta.Ruta().str() + "' && /usr/bin/python3 bloqueo.py";
    FILE* otro = popen(orden.c_str(), "w");
    ASSERT_NE(otro, nullptr);
    for (int i = 0; i < 600 && !FileExists(Ruta("bloqueo")); ++i)
        usleep(100000);
    ASSERT_TRUE(FileExists(Ruta("bloqueo")));
    std::string mensaje = "sin error";
    try {
        OdbcQuery q(Ruta("bloqueada.db"), "SELECT a FROM t");
    } catch (const EOfficeError& e) {
        mensaje = e.Message.str();
    }
    EXPECT_EQ(pclose(otro), 0);
    EXPECT_NE(mensaje.find("La base de datos " + Ruta("bloqueada.db").str() +
                           " está bloqueada por otro programa"),
              std::string::npos)
        << mensaje;
    OdbcQuery q(Ruta("bloqueada.db"), "SELECT a FROM t");
    std::vector<std::string> f;
    ASSERT_TRUE(q.Next(f));
    EXPECT_EQ(f, Utf8({"1"}));
    EXPECT_EQ(Bytes("bloqueada.db"), antes);
}

// Desktop databases go to their own driver. A file of neither kind never reaches a driver;
// one with the desktop signature that the driver cannot read fails with its message. The
// files and their folder stay as they were: nothing is created beside them.
TEST_F(Consulta, BasesDeEscritorioQueNoSeLeen) {
    const struct {
        const char* nombre;
        std::string bytes;
        const char* mensaje;
    } casos[] = {
        {"texto.mdb", "no es una base", "no es una base de datos"},
        {"vacia.mdb", "", "no es una base de datos"},
        {"casi.mdb", std::string("\0\1\0\0Standard Jet", 15), "no es una base de datos"},
        {"sin_tablas.mdb", BaseDeEscritorioVacia(), "La consulta falla"},
    };
    for (const auto& c : casos)
        std::ofstream(Ruta(c.nombre).c_str(), std::ios::binary) << c.bytes;
    const std::string antes = Listado(carpeta.Ruta().str());
    for (const auto& c : casos) {
        try {
            OdbcQuery q(Ruta(c.nombre), "SELECT * FROM muros");
            ADD_FAILURE() << c.nombre;
        } catch (const EOfficeError& e) {
            EXPECT_NE(e.Message.str().find(c.mensaje), std::string::npos)
                << c.nombre << ": " << e.Message.c_str();
        }
        EXPECT_EQ(Bytes(c.nombre), c.bytes) << c.nombre;
    }
    EXPECT_EQ(Listado(carpeta.Ruta().str()), antes);
}

// Without the desktop databases' driver the message names it and its package. In a process
// of its own: the driver manager keeps the drivers it read first.
TEST(ConsultaSinControlador, NombraElControladorYSuPaquete) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::string mensaje = "sin error";
            {
                CarpetaTemporal c;
                OdbcinstDePrueba(c.Ruta().str(), false);
                ::setenv("ODBCSYSINI", c.Ruta().c_str(), 1);
                try {
                    OdbcQuery q(c.Fichero("b.mdb", BaseDeEscritorioVacia()), "SELECT 1");
                } catch (const EOfficeError& e) {
                    mensaje = e.Message.str();
                }
            }
            std::fputs(mensaje.c_str(), stderr);
            std::exit(0);
        },
        testing::ExitedWithCode(0),
        "No se puede abrir la base de datos .*b\\.mdb: falta el controlador ODBC \"MDBTools\" "
        "\\(paquete odbc-mdbtools\\)");
}
