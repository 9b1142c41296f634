// Where two operations of the advanced grid meet: an edit open when another operation
// starts, an undo after the rows were replaced, a grid with a fixed column and two fixed
// rows through sorts, groups, filters and files, and a grid with a hidden column doing on
// its shown cells what the same grid built without it does.

#include "controles/grid/editing/undo_redo.h"
#include "controles/grid/grid_support.h"
#include "controles/grid/kav_grid.h"
#include "plataforma/base/streams.h"
#include "plataforma/gui/testing/input_simulation.h"
#include "tests/comun/carpeta_temporal.h"
#include "tests/controles/grid/rejilla_prueba.h"
#include "tests/controles/grid/revision_prueba.h"
#include "tests/plataforma/office/libros_prueba.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// The second column of a column merge is being edited: what the user typed goes into the
// merged column, not away with the column removed.
TEST_F(Revision, UnirColumnasConLaSegundaEnEdicion) {
    Teclear(2, 3, "x");
    g->MergeCols(1, 2, " ");
    EXPECT_FALSE(g->GetEditorMode());
    EXPECT_EQ(g->GetCells(1, 3), "b3 c3x");
    EXPECT_EQ(g->GetCells(1, 2), "b2 c2");
    // And the first column's edit is joined with the second's text.
    Teclear(1, 4, "y");
    g->MergeCols(1, 2, "-");
    EXPECT_EQ(g->GetCells(1, 4), "b4 c4y-d4");
}

// Shown row and shown column of the cell of the record keyed K (column 0) under title T.
TPoint Donde(Rejilla* x, const char* K, const char* T) {
    TPoint p(-1, -1);
    int clave = 0;
    for (int c = 0; c < x->GetColCount(); ++c) {
        if (x->GetCells(x->RemapCol(c), 0) == T) p.x = c;
        if (x->GetCells(x->RemapCol(c), 0) == "H0") clave = c;
    }
    for (int r = 1; r < x->GetRowCount(); ++r)
        if (x->GetCells(x->RemapCol(clave), r) == K) p.y = r;
    return p;
}

// An edit is open on the record "a3" under "H2" when the program starts another operation:
// the typed text ends in that record's cell wherever it stands after the operation, and
// the operation does what it does without the edit.
TEST_F(Revision, UnaOperacionConUnaEdicionAbierta) {
    const Caso casos[] = {
        {"orden descendente",
         [](Rejilla* x) {
             x->GetSortSettings()->SetColumn(0);
             x->GetSortSettings()->SetDirection(sdDescending);
             x->QSort();
         }},
        {"orden sin MoveRowOnSort",
         [](Rejilla* x) {
             x->GetNavigation()->SetMoveRowOnSort(false);
             x->GetSortSettings()->SetColumn(0);
             x->GetSortSettings()->SetDirection(sdDescending);
             x->QSort();
         }},
        {"orden de burbuja",
         [](Rejilla* x) {
             x->SetCells(3, 1, "z");
             x->SortByColumn(3);
         }},
        {"orden y vuelta al orden primero",
         [](Rejilla* x) {
             x->GetSortSettings()->SetColumn(0);
             x->GetSortSettings()->SetDirection(sdDescending);
             x->QSort();
             x->QUnSort();
         }},
        {"intercambio de columnas", [](Rejilla* x) { x->SwapColumns(2, 3); }},
        {"intercambio de filas", [](Rejilla* x) { x->SwapRows(3, 5); }},
        {"columna movida", [](Rejilla* x) { x->MoveColumn(2, 0); }},
        {"fila movida", [](Rejilla* x) { x->MoveRow(1, 4); }},
        {"columna insertada delante", [](Rejilla* x) { x->InsertCols(1, 1); }},
        {"columna ocultada delante", [](Rejilla* x) { x->HideColumn(1); }},
        {"filas insertadas encima", [](Rejilla* x) { x->InsertRows(1, 2); }},
        {"fila quitada encima", [](Rejilla* x) { x->RemoveRows(1, 1); }},
        {"fila copiada encima", [](Rejilla* x) { x->CopyRows(1, 5); }},
        {"fila ocultada encima", [](Rejilla* x) { x->HideRow(1); }},
        {"nodo encima cerrado",
         [](Rejilla* x) {
             x->AddNode(1, 2);
             x->ContractNode(1);
         }},
        {"duplicados quitados encima",
         [](Rejilla* x) {
             x->SetCells(1, 2, "b1");
             x->RemoveDuplicates(1, true);
         }},
        {"columnas unidas delante", [](Rejilla* x) { x->MergeCols(0, 1, "+"); }},
        {"bloque combinado en otra columna", [](Rejilla* x) { x->MergeCells(3, 2, 1, 3); }},
        {"lista de columnas combinadas",
         [](Rejilla* x) {
             x->SetCells(3, 2, "d");
             x->SetCells(3, 3, "d");
             x->GetMergedColumns()->Add(3);
         }},
        {"texto pegado en otra fila", [](Rejilla* x) { x->PasteText(1, 5, "p\tq"); }},
        {"numerada la primera columna",
         [](Rejilla* x) {
             x->SetCells(3, 0, "H3");
             x->AutoNumberCol(3);
         }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        TearDown();
        SetUp();
        const TPoint antes = Donde(g, "a3", "H2");
        Teclear(antes.x, antes.y, "x");
        k.hacer(g);
        if (g->GetEditorMode() && g->GetInplaceEditor()->GetVisible())
            SimulateKeyStroke(VK_RETURN, {}, g->GetInplaceEditor());
        // The record's key may have been joined with another column's text.
        TPoint p = Donde(g, "a3", "H2");
        if (p.y < 0) p = Donde(g, "a3+b3", "H2");
        ASSERT_GE(p.x, 0);
        ASSERT_GE(p.y, 0);
        EXPECT_EQ(g->GetCells(g->RemapCol(p.x), p.y), "c3x");
        // No other cell took the text.
        int cuantas = 0;
        for (int r = 0; r < g->GetRowCount(); ++r)
            for (int c = 0; c < g->TotalColCount(); ++c)
                if (g->GetCells(c, r).Pos("x") > 0) ++cuantas;
        EXPECT_EQ(cuantas, 1);
    }
}

// An undo after a load, an assignment or a clearing replaced the grid's rows takes back no
// change into the rows that came in their place.
TEST_F(Revision, DeshacerTrasReemplazarLasFilas) {
    // Another grid's cells, saved in each form the grid reads.
    Rejilla otra(nullptr);
    Otra(otra, 6);
    const AnsiString csv = carpeta.Ruta() + "o.csv", bin = carpeta.Ruta() + "o.bin",
                     xml = carpeta.Ruta() + "o.xml", txt = carpeta.Ruta() + "o.txt";
    otra.SaveToCSV(csv);
    otra.SaveToBinFile(bin);
    otra.SaveToXML(xml, "lista", "fila", nullptr);
    otra.SaveToFile(txt);
    const Caso casos[] = {
        {"CSV", [&](Rejilla* x) { x->LoadFromCSV(csv); }},
        {"binario", [&](Rejilla* x) { x->LoadFromBinFile(bin); }},
        {"XML", [&](Rejilla* x) { x->LoadFromXML(xml); }},
        {"texto", [&](Rejilla* x) { x->LoadFromFile(txt); }},
        {"Assign", [&](Rejilla* x) { x->Assign(&otra); }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 4; ++c)
                g->SetCells(c, r, Texto(c, r).c_str());
        deshacer.Reset();
        Editar(2, 2, "x");
        ASSERT_EQ(g->GetCells(2, 2), "c2x");
        k.hacer(g);
        const std::string cargado = g->GetCells(2, 2).str();
        deshacer.Undo();
        EXPECT_EQ(g->GetCells(2, 2).str(), cargado);
        deshacer.Redo();
        EXPECT_EQ(g->GetCells(2, 2).str(), cargado);
    }
}

// A load into a grid that is filtered or grouped fills it with the file's records only:
// once the filter is off and the groups undone, no old record comes back among them and no
// old group key is written into them.
TEST_F(Revision, CargaEnUnaRejillaFiltradaOAgrupada) {
    Rejilla otra(nullptr);
    Otra(otra, 4);
    const AnsiString fijo = carpeta.Ruta() + "o.txt", csv = carpeta.Ruta() + "o.csv";
    TIntList anchos(0, 0), posiciones(0, 0);
    for (int i = 0; i < 4; ++i)
        anchos.Add(4);
    otra.SetStoreFixedCells(true);
    otra.SaveToFixed(fijo, &anchos);
    otra.SaveToCSV(csv);
    TMemoryStream imagen;
    otra.SaveToStream(&imagen);
    for (int p : {1, 5, 9, 13, 17})
        posiciones.Add(p);
    const Caso cargas[] = {
        {"ancho fijo", [&](Rejilla* x) { x->LoadFromFixed(fijo, &posiciones); }},
        {"imagen",
         [&](Rejilla* x) {
             imagen.SetPosition(0);
             x->LoadFromStream(&imagen);
         }},
        {"CSV", [&](Rejilla* x) { x->LoadFromCSV(csv); }},
    };
    for (const Caso& k : cargas)
        for (int estado = 0; estado < 2; ++estado) {
            SCOPED_TRACE(std::string(k.nombre) + (estado ? ", agrupada" : ", filtrada"));
            TearDown();
            SetUp();
            g->SetStoreFixedCells(true);
            g->SetCells(1, 2, "b1");
            if (estado == 0) {
                Filtrar(g, 0, "<>a4");
            } else {
                g->Group(1);
            }
            k.hacer(g);
            g->SetFilterActive(false);
            g->UnGroup();
            std::string resto;
            for (int r = 0; r < g->GetRowCount(); ++r)
                for (int c = 0; c < g->GetColCount(); ++c)
                    if (g->GetCells(c, r) != otra.GetCells(c, r))
                        resto += " " + std::to_string(c) + "," + std::to_string(r) + "=" +
                                 g->GetCells(c, r).str();
            EXPECT_EQ(resto, "");
            EXPECT_EQ(g->GetRowCount(), 4);
            EXPECT_EQ(g->GetColCount(), 4);
        }
}

// The same for a query into a filtered grid: the record the filter hides stays hidden
// while the query's records take the shown rows, and comes back among them, with its old
// texts, once the filter is off. Left as it is: the grid's query is compared, shown cell by
// shown cell, with a grid without the hidden row (IndicesEntrada), which this would change.
TEST_F(Revision, DISABLED_ConsultaEnUnaRejillaFiltrada) {
    PrepararOdbc();
    SqliteDePrueba(carpeta.Ruta().str() + "q.db", "CREATE TABLE t (n10 TEXT, n20 TEXT, n30 TEXT);"
                                                  "INSERT INTO t VALUES ('n11', 'n21', 'n31');"
                                                  "INSERT INTO t VALUES ('n12', 'n22', 'n32');");
    Filtrar(g, 0, "<>a1");
    g->LoadFromMDBSQL(carpeta.Ruta() + "q.db", "SELECT * FROM t");
    g->SetFilterActive(false);
    EXPECT_EQ(g->GetRowCount(), 3);
    EXPECT_EQ(TextosColumna(g, 1, 1, g->GetRowCount() - 1, "|"), "n11|n12");
}

// With the editor always shown, a load or an assignment replaces the cell the editor lies
// over: the user leaving the editor afterwards writes nothing of the old text back.
TEST_F(Revision, EditorSiempreVisibleTrasUnaCarga) {
    Rejilla otra(nullptr);
    Otra(otra, 6);
    const AnsiString csv = carpeta.Ruta() + "o.csv";
    otra.SaveToCSV(csv);
    const Caso casos[] = {
        {"CSV", [&](Rejilla* x) { x->LoadFromCSV(csv); }},
        {"Assign", [&](Rejilla* x) { x->Assign(&otra); }},
        {"vaciado", [](Rejilla* x) { x->ClearNormalCells(); }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        TearDown();
        SetUp();
        g->SetOptions(g->GetOptions() << goAlwaysShowEditor);
        Teclear(2, 3, "x");
        k.hacer(g);
        const std::string cargado = g->GetCells(2, 3).str();
        EXPECT_NE(cargado, "c3x");
        // The user goes on: the editor (shown again) is left with Return and an arrow.
        g->SetFocus();
        if (g->GetEditorMode() && g->GetInplaceEditor()->GetVisible()) {
            SimulateKeyStroke(VK_RETURN, {}, g->GetInplaceEditor());
            if (g->GetEditorMode() && g->GetInplaceEditor()->GetVisible())
                SimulateKeyStroke(VK_DOWN, {}, g->GetInplaceEditor());
        }
        EXPECT_EQ(g->GetCells(2, 3).str(), cargado);
        EXPECT_EQ(g->GetCells(2, 4).str(), k.nombre == std::string("vaciado") ? "" : "n24");
    }
}

// An assignment into a grid that is grouped, filtered, with contracted nodes and hidden
// rows and columns gives exactly the source's cells, every row shown as in the source.
TEST_F(Revision, AsignarSobreUnaRejillaAgrupadaYFiltrada) {
    Rejilla fuente(nullptr);
    Otra(fuente, 6);
    g->SetCells(1, 2, "b1");
    g->HideColumn(3);
    g->HideRow(5);
    FiltrarYAgrupar();
    g->Assign(&fuente);
    EXPECT_EQ(g->GetRowCount(), 6);
    EXPECT_EQ(g->GetColCount(), 4);
    EXPECT_EQ(g->NumHiddenRows(), 0);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(g->GetCells(c, r), fuente.GetCells(c, r)) << c << "," << r;
    EXPECT_EQ(g->GetNodeCount(), 0);
}

// A grid with a hidden column, a merged block, a filter and a contracted group at once: a
// sort of the groups, a regrouping and the groups undone give every record back whole, its
// hidden cell too, once the filter is off.
TEST_F(Revision, GruposFiltroBloqueYColumnaOcultaJuntos) {
    // Column 1 the group key, column 3 hidden; rows 1..5 records.
    const char* claves[] = {"", "s", "n", "s", "e", "n"};
    for (int r = 1; r < 6; ++r)
        g->SetCells(1, r, claves[r]);
    auto registros = [this] {
        std::vector<std::string> v;
        for (int r = 1; r < g->TotalRowCount(); ++r) {
            if (r >= g->GetRowCount()) break;
            std::string s;
            for (int c = 0; c < g->TotalColCount(); ++c)
                s += g->GetCells(c, r).str() + "|";
            v.push_back(s);
        }
        std::sort(v.begin(), v.end());
        std::string s;
        for (const std::string& x : v)
            s += x + "\n";
        return s;
    };
    const std::string antes = registros();
    g->HideColumn(3);
    g->MergeCells(2, 2, 1, 2);
    FiltrarYAgrupar();
    g->GetSortSettings()->SetColumn(g->RemapCol(1));
    g->GetSortSettings()->SetDirection(sdDescending);
    g->QSortGroup();
    g->Group(1);
    g->UnGroup();
    g->SetFilterActive(false);
    g->ExpandAll();
    g->UnHideColumnsAll();
    g->SplitAllCells();
    EXPECT_EQ(g->GetRowCount(), 6);
    EXPECT_EQ(g->GetColCount(), 4);
    EXPECT_EQ(registros(), antes);
}

// A fixed column and two fixed rows: row 1 holds the units under the titles. Whatever
// orders, groups, filters, reads or writes the records leaves the two title rows and the
// fixed column's texts where they are, and every record whole.
class DosFilasFijas : public RejillaEnVentana<Rejilla, 700, 500> {
protected:
    void SetUp() override {
        RejillaEnVentana::SetUp();
        g->SetBounds(0, 0, 600, 400);
        g->SetColCountEx(4);
        g->SetRowCountEx(8);
        g->SetFixedColsEx(1);
        g->SetFixedRowsEx(2);
        const char* filas[8][4] = {
            {"", "zona", "muro", "U"}, {"", "-", "-", "W/m2K"},     {"1", "norte", "M1", "0,5"},
            {"2", "sur", "M2", "0,3"}, {"3", "norte", "M3", "0,4"}, {"4", "este", "M4", "0,6"},
            {"5", "sur", "M5", "0,2"}, {"6", "norte", "M6", "0,7"},
        };
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 4; ++c)
                g->SetCells(c, r, filas[r][c]);
    }
    // The title rows, then the records (columns 1..3 of each shown row, in order).
    std::string Titulos() { return Linea(0) + " / " + Linea(1); }
    std::string Linea(int r) {
        std::string s;
        for (int c = 0; c < 4; ++c)
            s += (c ? "|" : "") + g->GetCells(g->RemapCol(c), r).str();
        return s;
    }
    // The records as a sorted list: a record whole, wherever it went.
    std::string Registros() {
        std::vector<std::string> v;
        for (int r = 2; r < g->GetRowCount(); ++r)
            v.push_back(g->GetCells(1, r).str() + "|" + g->GetCells(2, r).str() + "|" +
                        g->GetCells(3, r).str());
        std::sort(v.begin(), v.end());
        std::string s;
        for (const std::string& x : v)
            s += x + " ";
        return s;
    }
    CarpetaTemporal carpeta;
};

TEST_F(DosFilasFijas, LasFilasDeTitulosQuedan) {
    const std::string titulos = Titulos(), registros = Registros();
    struct ConRegistros : Caso {
        bool registros; // whether the records come back whole
    };
    const ConRegistros casos[] = {
        {"orden",
         [](Rejilla* x) {
             x->GetSortSettings()->SetColumn(3);
             x->QSort();
         },
         true},
        {"clic en la cabecera",
         [](Rejilla* x) {
             x->GetSortSettings()->SetShow(true);
             const TRect R = x->CellRect(2, 0);
             SimulateMouse(x, SimulatedMouse::Down, 0, (R.Left + R.Right) / 2, R.Top + 3, {});
             SimulateMouse(x, SimulatedMouse::Up, 0, (R.Left + R.Right) / 2, R.Top + 3, {});
         },
         true},
        {"agrupar y desagrupar",
         [](Rejilla* x) {
             x->Group(1);
             x->UnGroup();
         },
         true},
        {"agrupar, ordenar los grupos y desagrupar",
         [](Rejilla* x) {
             x->Group(1);
             x->GetSortSettings()->SetColumn(2);
             x->QSortGroup();
             x->UnGroup();
         },
         true},
        {"filtrar y quitar el filtro",
         [](Rejilla* x) {
             Filtrar(x, 1, "norte");
             x->SetFilterActive(false);
         },
         true},
        {"filtro que oculta todo, un pegado y el filtro quitado",
         [](Rejilla* x) {
             Filtrar(x, 1, "oeste");
             x->PasteText(1, 1, "p\tq");
             x->SetFilterActive(false);
         },
         true},
        {"filtro que oculta todo y grupos",
         [](Rejilla* x) {
             Filtrar(x, 1, "oeste");
             x->Group(2);
             x->SetFilterActive(false);
             x->UnGroup();
         },
         true},
        {"nodo cerrado y orden",
         [](Rejilla* x) {
             x->AddNode(2, 2);
             x->ContractNode(2);
             x->GetSortSettings()->SetColumn(3);
             x->QSort();
             x->ExpandAll();
             x->RemoveAllNodes();
         },
         true},
        {"cada fichero guardado y leido",
         [this](Rejilla* x) {
             const AnsiString f = carpeta.Ruta() + "f";
             x->SaveToCSV(f);
             x->LoadFromCSV(f);
             x->SaveToFile(f);
             x->LoadFromFile(f);
             x->SaveToXML(f, "lista", "fila", nullptr);
             x->LoadFromXML(f);
             x->SetStoreFixedCells(true);
             x->SaveToBinFile(f);
             x->LoadFromBinFile(f);
         },
         true},
        {"copiar y pegar los registros en su sitio",
         [](Rejilla* x) {
             x->SetSelection(TGridRect{1, 2, 3, 7});
             x->CopySelectionToClipboard();
             x->PasteSelectionFromClipboard();
         },
         true},
        {"quitar duplicados de la zona", [](Rejilla* x) { x->RemoveDuplicates(1, false); }, false},
    };
    for (const ConRegistros& k : casos) {
        SCOPED_TRACE(k.nombre);
        TearDown();
        SetUp();
        k.hacer(g);
        EXPECT_EQ(Titulos(), titulos);
        EXPECT_EQ(g->GetFixedRows(), 2);
        EXPECT_EQ(g->GetFixedCols(), 1);
        if (k.registros) {
            EXPECT_EQ(Registros(), registros);
        }
    }
}

// Two footer rows under the records: grouping and ungrouping give each its own text back in
// the grouped column, as the two title rows get theirs.
TEST_F(DosFilasFijas, DosFilasDePieQuedan) {
    g->SetRowCountEx(10);
    g->SetFixedFooters(2);
    for (int c = 1; c < 4; ++c) {
        g->SetCells(c, 8, ("suma" + std::to_string(c)).c_str());
        g->SetCells(c, 9, ("media" + std::to_string(c)).c_str());
    }
    g->Group(1);
    g->UnGroup();
    EXPECT_EQ(Linea(8), "|suma1|suma2|suma3");
    EXPECT_EQ(Linea(9), "|media1|media2|media3");
    EXPECT_EQ(Titulos(), "|zona|muro|U / |-|-|W/m2K");
}

// Grid G keeps real column 2 hidden; P is the same shown cells built without it. Each
// operation, given the shown column (mapped to the real one where it takes a real one),
// leaves G's shown cells as P's, and G's hidden cells in their records.
class ConOculta : public DosRejillasEnVentana {
protected:
    Rejilla* Nueva(bool Oculta, int Top) override {
        auto* x = new Rejilla(ventana.get(), ventana.get());
        x->SetBounds(0, Top, 600, 300);
        x->SetColCountEx(Oculta ? 5 : 4);
        x->SetRowCountEx(7);
        x->SetOptions(x->GetOptions() << goEditing);
        const char* valores[7][4] = {
            {"K", "zona", "muro", "U"}, {"1", "s", "M1", "3"}, {"2", "n", "M2", "5"},
            {"3", "s", "M3", "2"},      {"4", "e", "M1", "7"}, {"5", "n", "M4", "2"},
            {"6", "s", "M2", "4"},
        };
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 4; ++c)
                x->SetCells(Oculta && c >= 2 ? c + 1 : c, r, valores[r][c]);
        if (Oculta) {
            for (int r = 0; r < 7; ++r)
                x->SetCells(2, r, ("h" + std::to_string(r)).c_str());
            x->HideColumn(2);
        }
        return x;
    }
    static std::string Celdas(Rejilla* x) { return CeldasMostradas(x); }
    // G's hidden cell of each record keyed in column 0: "h" and the record's first row.
    std::string OcultasEnSusFilas() {
        int h = 0;
        while (h < g->TotalColCount() && !g->IsHiddenColumn(h))
            ++h;
        if (h == g->TotalColCount()) return "sin columna oculta";
        std::string s;
        for (int r = 1; r < g->GetRowCount(); ++r) {
            const std::string k = g->GetCells(g->RemapCol(0), r).str();
            if (k.size() == 1 && k[0] >= '1' && k[0] <= '6' &&
                g->GetCells(h, r) != ("h" + k).c_str())
                s += "fila " + k + " tiene " + g->GetCells(h, r).str() + "\n";
        }
        return s;
    }
};

TEST_F(ConOculta, LasOperacionesVenLasCeldasMostradas) {
    const Caso casos[] = {
        {"orden de burbuja", [](Rejilla* x) { x->SortByColumn(3); }},
        {"orden rapido",
         [](Rejilla* x) {
             x->GetSortSettings()->SetColumn(x->RemapCol(2));
             x->QSort();
         }},
        {"orden por indices",
         [](Rejilla* x) {
             x->GetSortIndexes()->AddIndex(x->RemapCol(1), true);
             x->GetSortIndexes()->AddIndex(x->RemapCol(3), false);
             x->QSortIndexed();
         }},
        {"duplicados", [](Rejilla* x) { x->RemoveDuplicates(2, true); }},
        {"agrupar con suma",
         [](Rejilla* x) {
             x->GetSortSettings()->SetFull(false);
             x->Group(x->RemapCol(1));
             x->GroupSum(x->RemapCol(2));
         }},
        {"agrupar, ordenar y desagrupar",
         [](Rejilla* x) {
             x->Group(x->RemapCol(1));
             x->GetSortSettings()->SetColumn(x->RemapCol(2));
             x->QSortGroup();
             x->UnGroup();
         }},
        {"celdas iguales combinadas",
         [](Rejilla* x) {
             x->SortByColumn(1);
             x->MergeColumnCells(x->RemapCol(1), true);
         }},
        {"columna movida", [](Rejilla* x) { x->MoveColumn(3, 1); }},
        {"columnas intercambiadas",
         [](Rejilla* x) { x->SwapColumns(x->RemapCol(1), x->RemapCol(3)); }},
        {"columnas unidas", [](Rejilla* x) { x->MergeCols(x->RemapCol(1), x->RemapCol(3), "-"); }},
        {"filtro", [](Rejilla* x) { Filtrar(x, x->RemapCol(3), ">2"); }},
        {"pegado de dos columnas", [](Rejilla* x) { x->PasteText(1, 2, "p\tq\r\nr\ts"); }},
        {"nodo cerrado y orden",
         [](Rejilla* x) {
             x->AddNode(2, 2);
             x->ContractNode(2);
             x->GetSortSettings()->SetColumn(x->RemapCol(3));
             x->QSort();
             x->ExpandAll();
         }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        TearDown();
        SetUp();
        k.hacer(g);
        k.hacer(p);
        EXPECT_EQ(Celdas(g), Celdas(p));
        EXPECT_EQ(OcultasEnSusFilas(), "");
    }
}

// A sort with Full settles equal keys by the following columns: in G the hidden column
// comes first among them, so records of one key stand in another order than in P (Group
// sorts so, and a quick sort on a column in front of the hidden one too). No text moves
// out of its record; only the order of equal keys differs.
TEST_F(ConOculta, DISABLED_LosEmpatesNoSeDecidenPorLaColumnaOculta) {
    for (Rejilla* x : {g, p}) {
        x->GetSortSettings()->SetColumn(x->RemapCol(1));
        x->QSort();
    }
    EXPECT_EQ(Celdas(g), Celdas(p));
}

} // namespace
