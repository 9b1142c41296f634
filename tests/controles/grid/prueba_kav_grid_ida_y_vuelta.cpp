// Every file form the grid writes and reads, over every make-up of the grid: each form is
// written from a grid full of hostile cells and read back into a fresh grid of the same
// make-up and into one of that make-up holding other cells (and more rows); every shown
// cell, fixed and footer cells included, must then be what the first grid shows.
//
// What a form cannot carry is said in the table: the fixed-width file trims blanks and keeps
// no line breaks, the workbook keeps line breaks as LF, XML leaves out the control
// characters it does not allow; the binary form clears the grid before it loads (fixed cells
// that the save range leaves out come back empty); the native text file, the stream image
// and the workbook write no empty cell and leave the loaded grid's cell there as it was.
//
// Then grids of random make-up (fixed rows and columns, footer rows, fixed right columns, a
// hidden row, a hidden column, merged blocks) with random cells of a hostile alphabet are
// saved as CSV and as a workbook for other programs' readers. (The seeded round trips of
// every form against a model are steps of the grid's random run.)

#include "controles/grid/grid_options.h"
#include "controles/grid/kav_grid.h"
#include "plataforma/base/list.h"
#include "plataforma/base/streams.h"
#include "tests/controles/grid/celdas_hostiles_prueba.h"
#include "tests/controles/grid/ficheros_prueba.h"

#include <gtest/gtest.h>

#include "plataforma/gui/services/clipboard.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kDatosC = 3; // data columns 1..3 hold the hostile cells; column 4 "si"/"no"
constexpr int kDatosR = 30;

struct Hechura {
    const char* nombre;
    int pies = 0;          // fixed footer rows
    bool flotante = false; // floating footer shown
    int derechas = 0;      // fixed right columns
    bool fijasGuardadas = false;
    bool columnaOculta = false;
    bool filaOculta = false;
    bool filtro = false;
    bool nodo = false;
};

const Hechura kHechuras[] = {
    {"fijas"},
    {"pie fijo", 1},
    {"pie flotante", 0, true},
    {"columna fija derecha", 0, false, 1},
    {"pie y columna derecha", 2, false, 1},
    {"pie y columna derecha, celdas fijas guardadas", 1, false, 1, true},
    {"columna oculta", 0, false, 0, false, true},
    {"fila oculta", 0, false, 0, false, false, true},
    {"filtro activo", 1, false, 0, false, false, false, true},
    {"nodo contraido", 0, false, 0, false, false, false, false, true},
};

enum class Forma { Nativo, Binario, Flujo, Csv, CsvScript, Fijo, Xml, Libro };

struct FormaDeFichero {
    const char* nombre;
    Forma forma;
    bool borraVacias; // a cell the file leaves empty is emptied by the load
    bool borraFijas;  // fixed cells outside the save range come back empty
};

const FormaDeFichero kFormas[] = {
    {"texto nativo", Forma::Nativo, false, false},
    {"binario", Forma::Binario, true, true},
    {"flujo", Forma::Flujo, false, false},
    {"CSV", Forma::Csv, true, false},
    {"CSV script", Forma::CsvScript, true, false},
    {"ancho fijo", Forma::Fijo, true, false},
    {"XML", Forma::Xml, true, false},
    {"libro", Forma::Libro, false, false},
};

class IdaYVuelta : public FicherosRejilla {
protected:
    // The cells the form carries, and what a cell's characters read back as.
    static std::vector<CeldaHostil> Celdas(Forma F) {
        switch (F) {
        case Forma::Fijo:
            return {{u"uno", false},    {u"dos tres", false}, {u"\u00E1\u00F1", false},
                    {u"a;b,c", false},  {u"\"x\"", false},    {u"\u03A9\u0408", true},
                    {u"x\u010Dy", true}};
        case Forma::Xml:
        case Forma::Libro:
            return CeldasHostiles(false);
        default:
            return CeldasHostiles();
        }
    }
    static std::u16string Leido(Forma F, const std::u16string& T) {
        return F == Forma::Libro ? LineasConLF(T) : T;
    }

    // A grid of the make-up: Filas data rows; fixed, footer and right cells named, the data
    // cells from Texto (column 4 alternating "si" and "no" for the filter).
    Rejilla* Construir(const Hechura& H, int Filas,
                       const std::function<CeldaHostil(int, int)>& Texto) {
        const int cols = 1 + kDatosC + 1 + H.derechas;
        const int rows = 1 + Filas + H.pies;
        Rejilla* g = Nueva(cols, rows);
        g->SetMultilinecells(true);
        g->SetFixedCols(1);
        g->SetFixedRows(1);
        g->SetFixedFooters(H.pies);
        g->SetFixedRightCols(H.derechas);
        g->SetStoreFixedCells(H.fijasGuardadas);
        // The floating footer shown at the last row makes that row a footer row.
        if (H.flotante) g->GetFloatingFooter()->SetVisible(true);
        const int pies = g->GetFixedFooters();
        // The fixed and footer cells are named by their place among their kind, the same in
        // grids of any number of rows.
        for (int c = 0; c < cols; ++c)
            g->SetCells(c, 0, "T" + AnsiString(c));
        for (int r = 1; r < rows; ++r) {
            const AnsiString fila = r < rows - pies ? AnsiString(r) : "pie" + AnsiString(rows - r);
            g->SetCells(0, r, "F" + fila);
            for (int c = cols - H.derechas; c < cols; ++c)
                g->SetCells(c, r, "D" + fila);
        }
        for (int r = rows - pies; r < rows; ++r)
            for (int c = 1; c < cols - H.derechas; ++c)
                g->SetCells(c, r, "total" + AnsiString(c));
        for (int r = 1; r < rows - pies; ++r) {
            for (int c = 1; c <= kDatosC; ++c)
                PonerCelda(g, c, r, Texto(c, r));
            g->SetCells(1 + kDatosC, r, r % 3 == 0 ? "no" : "si");
        }
        if (H.columnaOculta) g->HideColumn(2);
        if (H.filaOculta) g->HideRow(4);
        if (H.filtro) {
            TFilterData* f = g->GetFilter()->Add();
            f->SetColumn(1 + kDatosC);
            f->SetCondition("si");
            g->SetFilterActive(true);
        }
        if (H.nodo) {
            g->AddNode(2, 3);
            g->ContractNode(2);
        }
        return g;
    }

    void Escribir(Forma F, Rejilla* G, TMemoryStream& Flujo, TIntList& Anchos) {
        switch (F) {
        case Forma::Nativo:
            G->SaveToFile(Ruta("f.txt"));
            break;
        case Forma::Binario:
            G->SaveToBinFile(Ruta("f.bin"));
            break;
        case Forma::Flujo:
            G->SaveToStream(&Flujo);
            break;
        case Forma::Csv:
            G->SaveToCSV(Ruta("f.csv"));
            break;
        case Forma::CsvScript:
            G->SetJavaStyleCSV(true);
            G->SaveToCSV(Ruta("f.csv"));
            break;
        case Forma::Fijo:
            G->SaveToFixed(Ruta("f.fix"), &Anchos);
            break;
        case Forma::Xml:
            G->SaveToXML(Ruta("f.xml"), "lista", "fila", nullptr);
            break;
        case Forma::Libro:
            // A new workbook each time: a save into one that exists keeps its other cells.
            std::remove(Ruta("f.xlsx").c_str());
            G->SaveToXLS(Ruta("f.xlsx"), false);
            break;
        }
    }

    void Leer(Forma F, Rejilla* G, TMemoryStream& Flujo, const TIntList& Anchos) {
        switch (F) {
        case Forma::Nativo:
            G->LoadFromFile(Ruta("f.txt"));
            break;
        case Forma::Binario:
            G->LoadFromBinFile(Ruta("f.bin"));
            break;
        case Forma::Flujo:
            Flujo.SetPosition(0);
            G->LoadFromStream(&Flujo);
            break;
        case Forma::Csv:
            G->LoadFromCSV(Ruta("f.csv"));
            break;
        case Forma::CsvScript:
            G->SetJavaStyleCSV(true);
            G->LoadFromCSV(Ruta("f.csv"));
            break;
        case Forma::Fijo: {
            TIntList posiciones(0, 0);
            int p = 1;
            posiciones.Add(p);
            for (int i = 0; i < Anchos.GetCount(); ++i)
                posiciones.Add(p += Anchos.GetItems(i));
            G->LoadFromFixed(Ruta("f.fix"), &posiciones);
            break;
        }
        case Forma::Xml:
            G->LoadFromXML(Ruta("f.xml"));
            break;
        case Forma::Libro:
            G->LoadXLS(Ruta("f.xlsx"), "");
            break;
        }
    }
};

TEST_F(IdaYVuelta, CadaFormaConCadaHechura) {
    for (const FormaDeFichero& forma : kFormas) {
        const std::vector<CeldaHostil> celdas = Celdas(forma.forma);
        const int n = static_cast<int>(celdas.size());
        // Every hostile cell once, some cells empty.
        const auto texto = [&](int c, int r) -> CeldaHostil {
            const int i = (r - 1) * kDatosC + (c - 1);
            if (i % 7 == 3) return {u"", false};
            return celdas[static_cast<size_t>(i % n)];
        };
        const auto otro = [](int c, int r) -> CeldaHostil {
            return {
                WideString(AnsiString("otro " + std::to_string(c) + "," + std::to_string(r))).str(),
                false};
        };
        for (const Hechura& hechura : kHechuras) {
            SCOPED_TRACE(std::string(forma.nombre) + " / " + hechura.nombre);
            Rejilla* g = Construir(hechura, kDatosR, texto);
            TMemoryStream flujo;
            TIntList anchos(0, 0);
            Escribir(forma.forma, g, flujo, anchos);
            for (bool ocupada : {false, true}) {
                SCOPED_TRACE(ocupada ? "rejilla con otros datos" : "rejilla nueva");
                Rejilla* h = ocupada ? Construir(hechura, kDatosR + 4, otro)
                                     : Construir(hechura, kDatosR, [](int, int) {
                                           return CeldaHostil{u"", false};
                                       });
                Leer(forma.forma, h, flujo, anchos);
                ASSERT_EQ(h->GetRowCount(), g->GetRowCount());
                ASSERT_EQ(h->GetColCount(), g->GetColCount());
                ASSERT_EQ(h->TotalColCount(), g->TotalColCount());
                const int fijaR = hechura.fijasGuardadas ? 0 : 1;
                // A load that replaces the rows takes the filter off and opens the closed
                // nodes of the grid it loads into first: the file's rows land on its real
                // rows, none left hidden among them.
                const bool reemplaza = forma.forma == Forma::Libro ||
                                       forma.forma == Forma::Nativo || forma.forma == Forma::Csv ||
                                       forma.forma == Forma::CsvScript || forma.forma == Forma::Xml ||
                                       forma.forma == Forma::Flujo || forma.forma == Forma::Fijo;
                const bool abiertos = reemplaza && (hechura.nodo || hechura.filtro);
                for (int r = 0; r < g->GetRowCount(); ++r)
                    for (int c = 0; c < g->TotalColCount(); ++c) {
                        if (g->IsHiddenColumn(c)) continue;
                        const bool datos = r >= 1 && r < g->GetRowCount() - g->GetFixedFooters() &&
                                           c >= 1 && c <= kDatosC;
                        std::u16string esperado = TextoDeCelda(g, c, r);
                        if (datos) esperado = Leido(forma.forma, esperado);
                        // The cell the other grid held there, at the same real row.
                        if (datos && esperado.empty() && ocupada && !forma.borraVacias)
                            esperado = otro(c, abiertos ? r : g->RemapRowInv(r)).texto;
                        if (abiertos && c == 0 && r >= 1 &&
                            r < g->GetRowCount() - g->GetFixedFooters())
                            esperado = WideString(AnsiString("F" + std::to_string(r))).str();
                        const bool fija = r < fijaR || (c < 1 && !hechura.fijasGuardadas);
                        if (fija && forma.borraFijas) esperado = u"";
                        EXPECT_EQ(TextoDeCelda(h, c, r), esperado) << c << "," << r;
                    }
            }
        }
    }
}

// --- seeded grids for the clients' test ---

enum class Via { Nativo, Binario, Flujo, Csv, Fijo, Xml, Libro, Texto, Propio, Copia };

// Every draw of one seed: the grid's make-up, its cells (their own seed), the form and its
// options.
struct Sorteo {
    int filas = 6;         // normal rows
    int columnas = 3;      // normal columns
    int fijasF = 1;        // fixed rows
    int fijasC = 1;        // fixed columns
    int pies = 0;          // fixed footer rows
    bool flotante = false; // floating footer taking the last row
    int derechas = 0;      // fixed right columns
    bool guardaFijas = false;
    int columnaOculta = -1; // the normal column hidden (its place among them), -1 none
    bool guardaOcultas = false;
    int filaOculta = -1; // the normal row hidden, -1 none
    bool multilinea = true;
    int bloques = 0; // merged blocks tried
    uint32_t semillaCeldas = 0;
    Via via = Via::Nativo;
    char delimitador = 0;
    bool script = false, siempreComillas = false, vaciasConComillas = false;
    int cambio = 0;   // after an Assign: 0 RemoveCols, 1 MoveColumn, 2 a descending QSort
    int masFilas = 0; // rows more in the grid holding data (file forms)
    // The normal cells row by row, in turn, instead of those of semillaCeldas.
    std::vector<std::u16string> celdas;
};

Sorteo Sortear(uint32_t Semilla) {
    std::mt19937 azar(Semilla);
    const auto hasta = [&](int n) { return static_cast<int>(azar() % static_cast<unsigned>(n)); };
    Sorteo s;
    s.filas = 1 + hasta(8);
    s.columnas = 1 + hasta(4);
    s.fijasF = hasta(3);
    s.fijasC = hasta(2);
    s.pies = hasta(3);
    s.flotante = s.pies == 0 && hasta(4) == 0;
    s.derechas = hasta(3) == 0 ? 1 : 0;
    s.guardaFijas = hasta(4) == 0;
    s.columnaOculta = s.columnas > 1 && hasta(3) == 0 ? hasta(s.columnas) : -1;
    s.guardaOcultas = hasta(2) == 0;
    s.filaOculta = s.filas > 1 && hasta(4) == 0 ? hasta(s.filas) : -1;
    s.multilinea = hasta(3) != 0;
    s.bloques = hasta(3);
    s.semillaCeldas = static_cast<uint32_t>(azar());
    s.via = static_cast<Via>(hasta(10));
    const char delimitadores[] = {0, ',', ';', '\t'};
    s.delimitador = delimitadores[hasta(4)];
    s.script = hasta(4) == 0;
    s.siempreComillas = hasta(4) == 0;
    s.vaciasConComillas = hasta(4) == 0;
    s.cambio = hasta(3);
    s.masFilas = hasta(3);
    return s;
}

// The cell of a text: wide when it holds a character the code page lacks.
CeldaHostil Celda(std::u16string T) {
    bool ancha = false;
    for (char16_t c : T)
        ancha = ancha || c == u'\u03A9' || c == u'\u0408';
    // An 8-bit text that starts with "|\\" is the grid's form of a wide cell.
    if (!ancha && T.compare(0, 2, u"|\\") == 0) T.insert(0, u"a");
    return {T, ancha};
}

// A cell of the hostile alphabet: empty, or a few pieces (blanks at both ends, every
// delimiter candidate, quotes, each kind of line end, marks of the script style and of
// formulas, wide characters), now and then a long one.
CeldaHostil CeldaAlAzar(std::mt19937& Azar) {
    static const char16_t* const piezas[] = {
        u"a", u"Z", u"7",      u" ",      u"\t",     u"\r",     u"\n",  u"\r\n", u"\"", u",",
        u";", u"#", u"|",      u"@",      u"*",      u"-",      u"+",   u"&",    u"=",  u"^",
        u"~", u"`", u"\u00E1", u"\u20AC", u"\u03A9", u"\u0408", u"|\\", u"'",    u"<",  u">"};
    if (Azar() % 4 == 0) return {u"", false};
    std::u16string t;
    for (int k = 1 + static_cast<int>(Azar() % 6); k > 0; --k)
        t += piezas[Azar() % std::size(piezas)];
    if (Azar() % 300 == 0) t += std::u16string(70000, u'x');
    return Celda(std::move(t));
}

class IdaYVueltaAlAzar : public IdaYVuelta {
protected:
    // A grid of the draw's make-up: the fixed, footer and right cells named by place, the
    // normal cells from Texto.
    Rejilla* Hacer(const Sorteo& S, int MasFilas,
                   const std::function<CeldaHostil(int, int)>& Texto) {
        const int cols = S.fijasC + S.columnas + S.derechas;
        const int rows = S.fijasF + S.filas + MasFilas + S.pies + (S.flotante ? 1 : 0);
        Rejilla* g = Nueva(cols, rows);
        g->SetOptions(g->GetOptions() << goEditing);
        g->SetMultilinecells(S.multilinea);
        g->SetFixedCols(S.fijasC);
        g->SetFixedRows(S.fijasF);
        g->SetFixedFooters(S.pies);
        g->SetFixedRightCols(S.derechas);
        g->SetStoreFixedCells(S.guardaFijas);
        g->SetStoreHiddenCells(S.guardaOcultas);
        g->SetFieldDelimiter(S.delimitador);
        g->SetJavaStyleCSV(S.script);
        g->SetAlwaysQuoteCSV(S.siempreComillas);
        g->SetQuoteEmptyCSVCells(S.vaciasConComillas);
        g->GetNavigation()->SetAllowFmtClipboard(S.via == Via::Propio);
        // The whole grid pasted over itself would grow it before its footer rows and right
        // columns (their lines land there): the copy of the fixed cells is pasted without.
        g->GetNavigation()->SetAllowClipboardRowGrow(!S.guardaFijas);
        g->GetNavigation()->SetAllowClipboardColGrow(!S.guardaFijas);
        if (S.flotante) g->GetFloatingFooter()->SetVisible(true);
        const int pies = S.pies + (S.flotante ? 1 : 0);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                const bool normal =
                    r >= S.fijasF && r < rows - pies && c >= S.fijasC && c < cols - S.derechas;
                if (normal) {
                    PonerCelda(g, c, r, Texto(c, r));
                    continue;
                }
                // Named by kind and place from the grid's edges: the same in grids of more rows.
                const int desdeAbajo = rows - r;
                AnsiString nombre = r < S.fijasF       ? "T" + AnsiString(r)
                                    : r >= rows - pies ? "P" + AnsiString(desdeAbajo)
                                                       : "F" + AnsiString(r);
                g->SetCells(c, r, nombre + "." + AnsiString(c));
            }
        if (S.columnaOculta >= 0) g->HideColumn(S.fijasC + S.columnaOculta);
        if (S.filaOculta >= 0) g->HideRow(S.fijasF + S.filaOculta);
        return g;
    }

    // Up to S.bloques merged blocks of the normal shown cells, apart from each other, each
    // over real columns that stand together.
    static void Fundir(const Sorteo& S, Rejilla* G) {
        std::mt19937 azar(S.semillaCeldas ^ 0x5bd1e995u);
        const int c0 = S.fijasC, c1 = G->GetColCount() - S.derechas - 1;
        const int r0 = S.fijasF, r1 = G->GetRowCount() - S.pies - (S.flotante ? 1 : 0) - 1;
        std::vector<TRect> hechos;
        for (int i = 0; i < S.bloques; ++i) {
            if (c1 < c0 || r1 < r0) return;
            const int x = c0 + static_cast<int>(azar() % static_cast<unsigned>(c1 - c0 + 1));
            const int y = r0 + static_cast<int>(azar() % static_cast<unsigned>(r1 - r0 + 1));
            const int w = 1 + static_cast<int>(azar() % 2), h = 1 + static_cast<int>(azar() % 3);
            const TRect b(x, y, x + w - 1, y + h - 1);
            if ((w == 1 && h == 1) || b.Right > c1 || b.Bottom > r1) continue;
            const int rx = G->RemapCol(b.Left), rr = G->RemapCol(b.Right);
            if (rr - rx != b.Right - b.Left) continue;
            bool aparte = true;
            for (const TRect& o : hechos)
                aparte = aparte && (b.Right < o.Left || o.Right < b.Left || b.Bottom < o.Top ||
                                    o.Bottom < b.Top);
            if (!aparte) continue;
            G->MergeCells(rx, y, w, h);
            hechos.push_back(b);
        }
    }
};

TEST_F(IdaYVueltaAlAzar, ClientesAjenosLeenLosFicheros) {
    std::string programa = "import csv, openpyxl\n"
                           "def puntos(t):\n"
                           "    return '.'.join('%x' % ord(c) for c in t)\n";
    std::string esperado;
    for (uint32_t semilla = 0; semilla < 6; ++semilla) {
        Sorteo s = Sortear(semilla);
        s.via = Via::Csv;
        s.script = false;
        Rejilla* g = Hacer(s, 0, [azar = std::mt19937(s.semillaCeldas)](int, int) mutable {
            return CeldaAlAzar(azar);
        });
        Fundir(s, g);
        const std::string n = std::to_string(semilla);
        g->SaveToCSV(Ruta(("m" + n + ".csv").c_str()));
        g->SaveToXLS(Ruta(("m" + n + ".xlsx").c_str()), false);
        const std::string csv = FicherosRejilla::Leer(Ruta(("m" + n + ".csv").c_str()));
        const bool utf8 = csv.compare(0, 3, "\xEF\xBB\xBF") == 0;
        const char d = s.delimitador ? s.delimitador : ',';
        programa += "with open('m" + n + ".csv', encoding='" + (utf8 ? "utf-8-sig" : "cp1252") +
                    "', newline='') as f:\n"
                    "    for fila in csv.reader(f, delimiter=" +
                    (d == '\t' ? std::string("'\\t'") : "'" + std::string(1, d) + "'") +
                    "):\n"
                    "        print('|'.join(puntos(c) for c in fila))\n";
        const int hidden = s.guardaOcultas ? g->NumHiddenColumns() : 0;
        for (int r = g->GetSaveStartRow(); r <= g->GetSaveEndRow(); ++r) {
            for (int c = g->GetSaveStartCol(); c <= g->GetSaveEndCol() + hidden; ++c) {
                std::u16string t = TextoDeCelda(g, s.guardaOcultas ? c : g->RemapCol(c), r);
                if (!utf8)
                    for (size_t i = t.find(u"\r\n"); i != std::u16string::npos;
                         i = t.find(u"\r\n", i))
                        t.replace(i, 2, u"\x0b");
                esperado += (c > g->GetSaveStartCol() ? "|" : "") + PuntosDeCodigo(t);
            }
            esperado += "\n";
        }
        const int c0 = g->GetSaveStartCol(), r0 = g->GetSaveStartRow();
        const int filas = g->GetRowCount() - r0, columnas = g->GetColCount() - c0;
        programa += "for fila in openpyxl.load_workbook('m" + n +
                    ".xlsx').active.iter_rows(min_row=1, max_row=" + std::to_string(filas) +
                    ", max_col=" + std::to_string(columnas) +
                    ", values_only=True):\n"
                    "    print('|'.join('' if v is None else puntos(str(v)) for v in fila))\n";
        for (int r = r0; r < g->GetRowCount(); ++r) {
            for (int c = c0; c < g->GetColCount(); ++c) {
                const TPoint base = g->BaseCell(g->RemapCol(c), r);
                esperado += (c > c0 ? "|" : "") +
                            PuntosDeCodigo(LineasConLF(TextoDeCelda(g, base.x, base.y)));
            }
            esperado += "\n";
        }
    }
    EXPECT_EQ(Python(programa), esperado);
}

} // namespace
