// Shown and real indexes of the advanced grid, each case on the smallest grid where a shown
// column (or a row's index) taken for a real one (or for the row itself) writes into, or
// loses, a cell the user did not touch: clearing, searching and measuring past a hidden
// column, saving and reading back with one, an undone edit and an open editor after rows
// moved, and a copy of a filtered grid.

#include "controles/grid/editing/kav_inplace_edit.h"
#include "controles/grid/editing/undo_redo.h"
#include "controles/grid/kav_grid.h"
#include "plataforma/base/files.h"
#include "plataforma/base/streams.h"
#include "tests/controles/grid/rejilla_prueba.h"
#include "tests/plataforma/gui/control_prueba.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

inline void PrintTo(const AnsiString& S, std::ostream* Os) {
    *Os << '"' << S.c_str() << '"';
}

namespace {

std::string Texto(int c, int r) {
    return "c" + std::to_string(c) + "r" + std::to_string(r);
}

class Indices : public RejillaEnVentana<> {
protected:
    // Real columns 0 .. Cols-1 and rows 0 .. Rows-1, each cell "c<col>r<row>"; one fixed row
    // and column.
    void Llenar(int Cols, int Rows) {
        g->SetColCountEx(Cols);
        g->SetRowCountEx(Rows);
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c)
                g->SetCells(c, r, Texto(c, r).c_str());
    }
    // Every cell of the real columns and display rows that differs from the filling, as
    // "col,row=text" joined by blanks.
    std::string Cambios(int Cols) {
        std::string s;
        for (int r = 0; r < g->GetRowCount(); ++r)
            for (int c = 0; c < Cols; ++c)
                if (g->GetCells(c, r).str() != Texto(c, r))
                    s += (s.empty() ? "" : " ") + std::to_string(c) + "," + std::to_string(r) +
                         "=" + g->GetCells(c, r).str();
        return s;
    }
    std::string Ruta(const char* Nombre) { return testing::TempDir() + "indices_" + Nombre; }
};

// Clearing the selection clears the selected shown cells at their real columns, in every
// kind of selection, and never a hidden column between them.
TEST_F(Indices, VaciarLaSeleccionConUnaColumnaOculta) {
    struct Caso {
        const char* nombre;
        std::function<void(Rejilla*)> seleccionar;
        const char* vaciadas;
    };
    const Caso casos[] = {
        {"una celda: la columna mostrada 1 es la real 2",
         [](Rejilla* g) {
             g->SetSelection({1, 1, 1, 1});
         },
         "2,1="},
        {"un bloque sobre la columna oculta",
         [](Rejilla* g) {
             g->SetSelection({0, 2, 2, 2});
         },
         "0,2= 2,2= 3,2="},
        {"columnas sueltas",
         [](Rejilla* g) {
             g->GetMouseActions()->SetDisjunctColSelect(true);
             g->SetColSelect(1, true);
         },
         "2,1= 2,2="}, // the title cell stays
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        g->GetMouseActions()->SetDisjunctColSelect(false);
        g->ClearColSelect();
        g->UnHideColumnsAll();
        Llenar(4, 3);
        g->SetFixedCols(0); // a block may start left of the hidden column
        g->HideColumn(1);
        c.seleccionar(g);
        g->ClearSelection();
        EXPECT_EQ(Cambios(4), c.vaciadas);
    }
}

// The normal cells of a row are its shown normal columns: the last shown one is cleared, the
// hidden one kept.
TEST_F(Indices, VaciarFilasNormalesConUnaColumnaOculta) {
    Llenar(4, 3);
    g->HideColumn(1);
    g->ClearNormalRows(1, 1);
    EXPECT_EQ(Cambios(4), "2,1= 3,1=");
}

// The search walks every shown column, the last one too, answers the shown column, and does
// not look into a hidden one.
TEST_F(Indices, BuscarUnaCeldaConUnaColumnaOculta) {
    Llenar(4, 3);
    g->HideColumn(1);
    int col = -1, row = -1;
    ASSERT_TRUE(g->IsCell("c3r2", col, row));
    EXPECT_EQ(col, 2);
    EXPECT_EQ(row, 2);
    col = row = -1;
    EXPECT_FALSE(g->IsCell("c1r2", col, row));
    EXPECT_EQ(col, -1);
}

// Merging a column's equal cells only where the rows share their vertical merges looks at
// every column: a merge in the last real column counts with a hidden column in front.
TEST_F(Indices, FundirIgualesDeUnaColumnaConUnaColumnaOculta) {
    Llenar(5, 6);
    for (int r = 2; r <= 4; ++r)
        g->SetCells(2, r, "x");
    g->MergeCells(4, 2, 1, 2);
    g->HideColumn(1);
    g->MergeColumnCells(2, false);
    EXPECT_TRUE(g->IsMergedCell(2, 3));
    EXPECT_EQ(g->BaseCell(2, 3).y, 2);
    EXPECT_FALSE(g->IsMergedCell(2, 4));
    EXPECT_EQ(g->MaxRowSpan(2), g->CellSpan(4, 2).y);
}

// The lines of a row count every shown column: a three-line cell in the last one is three
// lines with two hidden columns in front.
TEST_F(Indices, LineasDeUnaFilaConDosColumnasOcultas) {
    Llenar(6, 3);
    g->SetMultilinecells(true);
    g->SetCells(5, 1, "uno\r\ndos\r\ntres");
    g->SetCells(2, 2, "oculta\r\ncon\r\ncuatro\r\nlineas");
    g->HideColumn(1);
    g->HideColumn(2);
    EXPECT_EQ(g->MaxLinesInRow(1), 3);
    EXPECT_EQ(g->MaxLinesInRow(2), 1);
    EXPECT_EQ(g->MaxLinesInGrid(), 3);
}

// Columns a b c d with b hidden: every save keeps what is shown (a c d, d included), and
// reads back into a grid without the hidden column as its own file would.
TEST_F(Indices, GuardarConUnaColumnaOcultaNoPierdeLaUltima) {
    struct Forma {
        const char* nombre;
        std::function<void(TKavStringGrid*, const std::string&)> guardar, leer;
    };
    const Forma formas[] = {
        {"texto propio", [](TKavStringGrid* x, const std::string& f) { x->SaveToFile(f.c_str()); },
         [](TKavStringGrid* x, const std::string& f) { x->LoadFromFile(f.c_str()); }},
        {"binario", [](TKavStringGrid* x, const std::string& f) { x->SaveToBinFile(f.c_str()); },
         [](TKavStringGrid* x, const std::string& f) { x->LoadFromBinFile(f.c_str()); }},
        {"flujo",
         [](TKavStringGrid* x, const std::string& f) {
             TMemoryStream m;
             x->SaveToStream(&m);
             m.SaveToFile(f.c_str());
         },
         [](TKavStringGrid* x, const std::string& f) {
             TMemoryStream m;
             m.LoadFromFile(f.c_str());
             m.SetPosition(0);
             x->LoadFromStream(&m);
         }},
        {"CSV", [](TKavStringGrid* x, const std::string& f) { x->SaveToCSV(f.c_str()); },
         [](TKavStringGrid* x, const std::string& f) { x->LoadFromCSV(f.c_str()); }},
    };
    for (const Forma& forma : formas) {
        SCOPED_TRACE(forma.nombre);
        g->UnHideColumnsAll();
        g->SetFixedCols(0);
        g->SetFixedRows(0);
        g->SetStoreFixedCells(true);
        g->SetColCountEx(4);
        g->SetRowCountEx(2);
        const char* texto[] = {"a", "b", "c", "d"};
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 2; ++r)
                g->SetCells(c, r, AnsiString(texto[c]) + AnsiString(r));
        g->HideColumn(1);
        const std::string fichero = Ruta("guardado");
        forma.guardar(g, fichero);
        auto* h = new Rejilla(ventana.get(), ventana.get());
        h->SetFixedCols(0);
        h->SetFixedRows(0);
        h->SetColCountEx(1); // a CSV read only adds columns
        h->SetStoreFixedCells(true);
        forma.leer(h, fichero);
        EXPECT_EQ(h->GetColCount(), 3);
        for (int r = 0; r < 2; ++r)
            EXPECT_EQ(TextosColumna(h, 0, r, r, "") + TextosColumna(h, 1, r, r, "") +
                          TextosColumna(h, 2, r, r, ""),
                      "a" + std::to_string(r) + "c" + std::to_string(r) + "d" + std::to_string(r));
        delete h;
    }
}

// With StoreHiddenCells the native file holds every real column with its own width: the
// widths do not slide by the hidden column.
TEST_F(Indices, AnchosConColumnasOcultasGuardadas) {
    g->SetFixedCols(0);
    g->SetFixedRows(0);
    g->SetStoreFixedCells(true);
    g->SetStoreHiddenCells(true);
    g->SetColCountEx(4);
    g->SetRowCountEx(1);
    for (int c = 0; c < 4; ++c) {
        g->SetColWidths(c, 40 + 10 * c);
        g->SetCells(c, 0, AnsiString("x") + AnsiString(c));
    }
    g->HideColumn(1);
    const std::string fichero = Ruta("anchos.txt");
    g->SaveToFile(fichero.c_str());
    std::ifstream in(fichero, std::ios::binary);
    std::stringstream leido;
    leido << in.rdbuf();
    EXPECT_EQ(leido.str(), "4,1\r\ncw 0,40\r\ncw 1,50\r\ncw 2,60\r\ncw 3,70\r\n"
                           "0,0,x0\r\n1,0,x1\r\n2,0,x2\r\n3,0,x3\r\n");
    // Read back into the grid itself, each column and width comes back where it was.
    for (int c = 0; c < 4; ++c)
        g->SetCells(c, 0, "");
    g->LoadFromFile(fichero.c_str());
    EXPECT_EQ(g->GetColCount(), 3);
    EXPECT_TRUE(g->IsHiddenColumn(1));
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(g->GetCells(c, 0), AnsiString("x") + AnsiString(c));
        EXPECT_EQ(g->GetAllColWidths(c), 40 + 10 * c);
    }
}

// The grid's own CSV and XML read back into the grid itself, hidden column and all, change
// nothing: the fields go to the shown columns they came from.
TEST_F(Indices, LeerElPropioFicheroConUnaColumnaOculta) {
    struct Forma {
        const char* nombre;
        std::function<void(TKavStringGrid*, const std::string&)> guardar, leer;
    };
    const Forma formas[] = {
        {"CSV", [](TKavStringGrid* x, const std::string& f) { x->SaveToCSV(f.c_str()); },
         [](TKavStringGrid* x, const std::string& f) { x->LoadFromCSV(f.c_str()); }},
        {"XML",
         [](TKavStringGrid* x, const std::string& f) {
             x->SaveToXML(f.c_str(), "lista", "fila", nullptr);
         },
         [](TKavStringGrid* x, const std::string& f) { x->LoadFromXML(f.c_str(), false); }},
    };
    for (const Forma& forma : formas) {
        SCOPED_TRACE(forma.nombre);
        g->UnHideColumnsAll();
        Llenar(4, 3);
        g->HideColumn(1);
        const std::string fichero = Ruta("propio");
        forma.guardar(g, fichero);
        forma.leer(g, fichero);
        EXPECT_EQ(g->GetColCount(), 3);
        EXPECT_EQ(g->GetRowCount(), 3);
        EXPECT_EQ(Cambios(4), "");
    }
}

// A merged block keeps every cell pointing at its own base cell while rows inside it are
// hidden (by hand or by a filter), removed, inserted or shown again: a text written into any
// of its cells lands in the base cell, never in a row outside the block.
TEST_F(Indices, CeldasFundidasConFilasQueSeVanYVuelven) {
    struct Caso {
        const char* nombre;
        std::function<void(Rejilla*)> cambio;
        int fila; // a display row of the block after the change
        int base; // its base row: where a text written there lands
        int alto; // the block's rows below its base
    };
    const Caso casos[] = {
        {"fila oculta dentro", [](Rejilla* g) { g->HideRow(2); }, 2, 1, 1},
        {"fila filtrada dentro", [](Rejilla* g) { Filtrar(g, 2, ">4"); }, 2, 1, 1},
        {"fila oculta y vuelta",
         [](Rejilla* g) {
             g->HideRow(2);
             g->UnHideRow(2);
         },
         3, 1, 2},
        {"base quitada", [](Rejilla* g) { g->RemoveRows(1, 1); }, 1, 1, 0},
        {"fila quitada dentro", [](Rejilla* g) { g->RemoveRows(2, 1); }, 2, 1, 1},
        {"fila insertada dentro", [](Rejilla* g) { g->InsertRows(3, 1); }, 4, 1, 3},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        g->SetFilterActive(false);
        g->GetFilter()->Clear();
        g->UnHideRowsAll();
        g->SplitAllCells();
        g->SetColCountEx(3);
        g->SetRowCountEx(6);
        const char* orden[] = {"", "9", "3", "7", "8", "6"};
        for (int r = 0; r < 6; ++r) {
            g->SetCells(1, r, AnsiString("k") + AnsiString(r));
            g->SetCells(2, r, orden[r]);
        }
        g->MergeCells(1, 1, 1, 3); // column 1, rows 1-3
        c.cambio(g);
        EXPECT_EQ(g->BaseCell(1, c.fila), TPoint(1, c.base));
        EXPECT_EQ(g->CellSpan(1, c.base).y, c.alto);
        for (int r = c.base + 1; r <= c.base + c.alto; ++r)
            EXPECT_EQ(g->BaseCell(1, r), TPoint(1, c.base)) << r;
        const AnsiString antes = g->GetCells(1, c.base);
        const std::string fuera =
            TextosColumna(g, 1, 0, c.base - 1, " ") + "/" +
            TextosColumna(g, 1, c.base + c.alto + 1, g->GetRowCount() - 1, " ");
        g->SetCellEx(1, c.fila, "pegado");
        EXPECT_EQ(g->GetCells(1, c.base), "pegado");
        EXPECT_EQ(TextosColumna(g, 1, 0, c.base - 1, " ") + "/" +
                      TextosColumna(g, 1, c.base + c.alto + 1, g->GetRowCount() - 1, " "),
                  fuera);
        g->SetCells(1, c.base, antes);
    }
}

// A change is undone in the row it was made in, wherever rows moved since; a change whose
// row was filtered away goes back into that hidden row, and one whose row was removed is
// dropped.
TEST_F(Indices, DeshacerTrasMoverseLasFilas) {
    struct Caso {
        const char* nombre;
        std::function<void(Rejilla*)> mover;
        const char* tras; // the row after the undo, column 1 by display rows
    };
    const Caso casos[] = {
        {"fila oculta encima", [](Rejilla* g) { g->HideRow(1); }, "k0 k2 viejo k4"},
        {"filas insertadas encima", [](Rejilla* g) { g->InsertRows(1, 2); }, "k0   k1 k2 viejo k4"},
        {"ordenada",
         [](Rejilla* g) {
             g->GetSortSettings()->SetColumn(2);
             g->QSort();
         },
         "k0 viejo k2 k4 k1"},
        {"filtrada fuera", [](Rejilla* g) { Filtrar(g, 2, ">4"); }, "k0 k1 k2 k4"},
        {"filtro que la deja", [](Rejilla* g) { Filtrar(g, 2, "<6"); }, "k0 k2 viejo"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TKavGridUndoRedo deshacer(nullptr);
        g->SetFilterActive(false);
        g->GetFilter()->Clear();
        g->SetColCountEx(3);
        g->SetRowCountEx(5);
        const char* orden[] = {"", "9", "5", "3", "7"};
        for (int r = 0; r < 5; ++r) {
            g->SetCells(1, r, AnsiString("k") + AnsiString(r));
            g->SetCells(2, r, orden[r]);
        }
        g->SetUndoRedo(&deshacer);
        g->SetCells(1, 3, "nuevo");
        deshacer.RegisterChange(1, 3, "viejo", "nuevo");
        c.mover(g);
        deshacer.Undo();
        EXPECT_EQ(TextosColumna(g, 1, 0, g->GetRowCount() - 1, " "), c.tras);
        // Every row shown again: the text before the change is in the changed row (the one
        // whose key is 3) and nowhere else.
        g->SetFilterActive(false);
        g->UnHideRowsAll();
        for (int r = 0; r < g->GetRowCount(); ++r)
            EXPECT_EQ(g->GetCells(1, r) == "viejo", g->GetCells(2, r) == "3") << r;
        g->SetUndoRedo(nullptr);
    }
    // A removed row's change is dropped; the one before it is still undone.
    TKavGridUndoRedo deshacer(nullptr);
    g->SetRowCountEx(5);
    for (int r = 0; r < 5; ++r)
        g->SetCells(1, r, AnsiString("k") + AnsiString(r));
    g->SetUndoRedo(&deshacer);
    g->SetCells(1, 1, "uno");
    deshacer.RegisterChange(1, 1, "k1", "uno");
    g->SetCells(1, 3, "tres");
    deshacer.RegisterChange(1, 3, "k3", "tres");
    g->RemoveRows(3, 1);
    EXPECT_NO_THROW(deshacer.Undo());
    EXPECT_EQ(TextosColumna(g, 1, 0, g->GetRowCount() - 1, " "), "k0 k1 k2 k4");
    EXPECT_FALSE(deshacer.CanUndo());
    EXPECT_TRUE(deshacer.CanRedo());
    deshacer.Redo();
    EXPECT_EQ(TextosColumna(g, 1, 0, g->GetRowCount() - 1, " "), "k0 uno k2 k4");
    g->SetUndoRedo(nullptr);
}

// The text typed into the editor goes back into the row it was opened on when rows are
// hidden, inserted, sorted or filtered while it is open, or into none when that row is
// removed: never into the record that took the row's place. Escape gives the row back the
// text it was opened with, wherever the current cell went meanwhile. A removal of rows, and
// hiding the edited row itself, settle the edit first: the text stays, whichever key comes
// after.
TEST_F(Indices, EditorAbiertoMientrasSeMuevenLasFilas) {
    struct Caso {
        const char* nombre;
        std::function<void(Rejilla*)> mover;
        const char* tras;       // column 1 by real rows once every row is shown again
        const char* trasEscape; // the same when the edit ends with Escape
    };
    const Caso casos[] = {
        {"fila oculta encima", [](Rejilla* g) { g->HideRow(1); }, "k0 k1 k2 k3x k4",
         "k0 k1 k2 k3 k4"},
        {"fila insertada encima", [](Rejilla* g) { g->InsertRows(1, 1); }, "k0  k1 k2 k3x k4",
         "k0  k1 k2 k3 k4"},
        {"ordenada",
         [](Rejilla* g) {
             g->GetSortSettings()->SetColumn(2);
             g->QSort();
         },
         "k0 k3x k2 k4 k1", "k0 k3 k2 k4 k1"},
        {"filtrada fuera", [](Rejilla* g) { Filtrar(g, 2, ">4"); }, "k0 k1 k2 k3x k4",
         "k0 k1 k2 k3x k4"},
        {"quitada", [](Rejilla* g) { g->RemoveRows(3, 1); }, "k0 k1 k2 k4", "k0 k1 k2 k4"},
        {"otra quitada", [](Rejilla* g) { g->RemoveRows(1, 1); }, "k0 k2 k3x k4", "k0 k2 k3x k4"},
    };
    TKavGridUndoRedo deshacer(nullptr);
    g->SetUndoRedo(&deshacer);
    for (int escape = 0; escape < 2; ++escape)
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.nombre) + (escape ? ", Escape" : ", Return"));
            g->SetFilterActive(false);
            g->GetFilter()->Clear();
            g->SetOptions(g->GetOptions() << goEditing);
            g->SetColCountEx(3);
            g->SetRowCountEx(5);
            const char* orden[] = {"", "9", "5", "3", "7"};
            for (int r = 0; r < 5; ++r) {
                g->SetCells(1, r, AnsiString("k") + AnsiString(r));
                g->SetCells(2, r, orden[r]);
            }
            g->SetFocus();
            g->SetCol(1);
            g->SetRow(3);
            SimulateKeyStroke(VK_F2);
            ASSERT_TRUE(g->GetEditorMode());
            SimulateKeyStroke(VK_END);
            SimulateTyping("x");
            c.mover(g);
            if (g->GetEditorMode()) SimulateKeyStroke(escape ? VK_ESCAPE : VK_RETURN);
            g->SetFilterActive(false);
            g->UnHideRowsAll();
            const std::string tras = TextosColumna(g, 1, 0, g->GetRowCount() - 1, " ");
            EXPECT_EQ(tras, escape ? c.trasEscape : c.tras);
            // A text kept went through validation into the undo list: undone, the row has
            // its text back.
            if (tras.find("k3x") != std::string::npos) {
                deshacer.Undo();
                EXPECT_EQ(
                    TextosColumna(g, 1, 0, g->GetRowCount() - 1, " "),
                    std::string(escape ? c.trasEscape : c.tras).replace(tras.find("k3x"), 3, "k3"));
            }
        }
    g->SetUndoRedo(nullptr);
}

// A copy of a filtered grid is filtered too: its hidden rows are the filter's, and switching
// the filter off shows them.
TEST_F(Indices, CopiaDeUnaRejillaFiltrada) {
    g->SetColCountEx(3);
    g->SetRowCountEx(5);
    const char* orden[] = {"", "9", "5", "3", "7"};
    for (int r = 0; r < 5; ++r) {
        g->SetCells(1, r, AnsiString("k") + AnsiString(r));
        g->SetCells(2, r, orden[r]);
    }
    Filtrar(g, 2, ">4");
    auto* h = new Rejilla(ventana.get(), ventana.get());
    h->Assign(g);
    EXPECT_TRUE(h->GetFilterActive());
    EXPECT_EQ(TextosColumna(h, 1, 0, h->GetRowCount() - 1, " "), "k0 k1 k2 k4");
    h->SetFilterActive(false);
    EXPECT_EQ(TextosColumna(h, 1, 0, h->GetRowCount() - 1, " "), "k0 k1 k2 k3 k4");
    delete h;
}

} // namespace
