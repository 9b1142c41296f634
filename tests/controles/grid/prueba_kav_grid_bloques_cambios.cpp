// Merged blocks under the operations that rewrite cells in place: clears, a one-column sort,
// row copies, count changes and merges over other blocks. Each block stays whole and true:
// no cell is covered by a cell that does not cover it, no base claims a cell outside its
// block, and a record never shows another record's text. Removing or hiding the selected
// rows takes exactly those rows. Each case is the smallest run of steps that showed a fault.

#include "controles/grid/kav_grid.h"
#include "tests/comun/carpeta_temporal.h"
#include "tests/comun/python_prueba.h"
#include "tests/controles/grid/celdas_nombradas_prueba.h"
#include "tests/controles/grid/rejilla_prueba.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Six columns, eight rows; cell (c, r) reads "c<c>r<r>" and row 0 names the column.
class BloquesYCambios : public RejillaEnVentana<> {
protected:
    void SetUp() override {
        RejillaEnVentana<>::SetUp();
        g->SetBounds(0, 0, 600, 300);
        NombrarCeldas(g, 6, 8);
    }
    // What the shown row shows, column by column (a merged cell its base's text).
    std::string Fila(int ARow) {
        std::string s;
        for (int c = 0; c < g->GetColCount(); ++c)
            s += (c ? " " : "") + g->GetCellEx(c, ARow).str();
        return s;
    }
    // What column ACol shows, row by row.
    std::string Columna(int ACol) {
        std::string s;
        for (int r = 0; r < g->GetRowCount(); ++r)
            s += (r ? " " : "") + g->GetCellEx(ACol, r).str();
        return s;
    }
    // The shown row whose column 0 reads Text (a record's name), -1 when none.
    int FilaDe(const std::string& Text) {
        for (int r = 0; r < g->GetRowCount(); ++r)
            if (g->GetCells(0, r).str() == Text) return r;
        return -1;
    }
    // Every cell against the block laid over it: a covered cell's base is a base whose block
    // holds the cell, and a base's block lies in the grid with every cell of it covered by it.
    std::string Incoherencias() {
        std::string d;
        const int cols = g->TotalColCount(), rows = g->GetRowCount();
        const auto celda = [](int c, int r) {
            return "(" + std::to_string(c) + "," + std::to_string(r) + ")";
        };
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                if (!g->IsMergedCell(c, r)) continue;
                const TPoint b = g->BaseCell(c, r);
                if (b.x < 0 || b.x >= cols || b.y < 0 || b.y >= rows || !g->IsBaseCell(b.x, b.y) ||
                    !g->IsMergedCell(b.x, b.y)) {
                    d += " " + celda(c, r) + " covered by no base";
                    continue;
                }
                const TRect f = g->FullCell(b.x, b.y);
                if (c < f.Left || c > f.Right || r < f.Top || r > f.Bottom)
                    d += " " + celda(c, r) + " outside its base's block";
                if (!g->IsBaseCell(c, r)) continue;
                if (f.Right >= cols || f.Bottom >= rows) d += " " + celda(c, r) + " past the grid";
                for (int y = f.Top; y <= std::min(f.Bottom, rows - 1); ++y)
                    for (int x = f.Left; x <= std::min(f.Right, cols - 1); ++x)
                        if (g->BaseCell(x, y) != TPoint(c, r) || !g->IsMergedCell(x, y))
                            d += " " + celda(c, r) + " claims " + celda(x, y);
            }
        return d;
    }
};

// --- removing and hiding the selected rows ---

enum class Modo { Rango, Marcas, Persistentes };
enum class Quita { Seleccionadas, NoSeleccionadas, OcultarSeleccionadas, OcultarNoSeleccionadas };

TEST_F(BloquesYCambios, QuitarUOcultarLaSeleccionTomaSoloEsasFilas) {
    // Rows 3-4 selected (or row 3 alone), in each selection mode, by each operation.
    const char* const sinEllas = "c1r0 c1r1 c1r2 c1r5 c1r6 c1r7";
    const char* const soloEllas = "c1r0 c1r3 c1r4";
    for (const Modo modo : {Modo::Rango, Modo::Marcas, Modo::Persistentes})
        for (const Quita quita : {Quita::Seleccionadas, Quita::NoSeleccionadas,
                                  Quita::OcultarSeleccionadas, Quita::OcultarNoSeleccionadas})
            for (const int hasta : {4, 3}) {
                SCOPED_TRACE(std::to_string(static_cast<int>(modo)) + " " +
                             std::to_string(static_cast<int>(quita)) + " " + std::to_string(hasta));
                TearDown();
                SetUp();
                TMouseActions* ma = g->GetMouseActions();
                if (modo == Modo::Rango) {
                    g->SetSelection({1, 3, 5, hasta});
                } else {
                    ma->SetDisjunctRowSelect(true);
                    ma->SetRowSelectPersistent(modo == Modo::Persistentes);
                    for (int r = 3; r <= hasta; ++r)
                        g->SetRowSelect(r, true);
                }
                switch (quita) {
                case Quita::Seleccionadas:
                    g->RemoveSelectedRows();
                    break;
                case Quita::NoSeleccionadas:
                    g->RemoveUnSelectedRows();
                    break;
                case Quita::OcultarSeleccionadas:
                    g->HideSelectedRows();
                    break;
                case Quita::OcultarNoSeleccionadas:
                    g->HideUnSelectedRows();
                    break;
                }
                const bool ellas =
                    quita == Quita::Seleccionadas || quita == Quita::OcultarSeleccionadas;
                std::string debe = ellas ? sinEllas : soloEllas;
                if (hasta == 3) debe = ellas ? "c1r0 c1r1 c1r2 c1r4 c1r5 c1r6 c1r7" : "c1r0 c1r3";
                EXPECT_EQ(Columna(1), debe);
            }
}

// Removals stop above the footer rows; hiding runs to the last row.
TEST_F(BloquesYCambios, QuitarLasNoSeleccionadasDejaElPie) {
    g->SetFixedFooters(1);
    g->SetSelection({1, 3, 5, 4});
    g->RemoveUnSelectedRows();
    EXPECT_EQ(Columna(1), "c1r0 c1r3 c1r4 c1r7");
}

// --- clears ---

// A block of columns 1-2 over rows 2-3 partly cleared: the block is split, the cells left
// keep their own texts, and a sort afterwards shows each record's own.
TEST_F(BloquesYCambios, BorrarParteDeUnBloqueLoParte) {
    struct Caso {
        const char* nombre;
        void (*borrar)(Rejilla&);
        const char* r2; // record r2, r3 and r4 as they show after the clear and a sort
        const char* r3;
        const char* r4;
    };
    const Caso casos[] = {
        {"ClearRect de la base", [](Rejilla& G) { G.ClearRect(1, 2, 1, 2); },
         "c0r2  c2r2 c3r2 c4r2 c5r2", "c0r3 c1r3 c2r3 c3r3 c4r3 c5r3",
         "c0r4 c1r4 c2r4 c3r4 c4r4 c5r4"},
        {"ClearSelection de la base",
         [](Rejilla& G) {
             G.SetSelection({1, 2, 1, 2});
             G.ClearSelection();
         },
         "c0r2  c2r2 c3r2 c4r2 c5r2", "c0r3 c1r3 c2r3 c3r3 c4r3 c5r3",
         "c0r4 c1r4 c2r4 c3r4 c4r4 c5r4"},
        {"ClearSelection de la fila marcada",
         [](Rejilla& G) {
             G.GetMouseActions()->SetDisjunctRowSelect(true);
             G.SetRowSelect(2, true);
             G.ClearSelection();
         },
         "c0r2     ", "c0r3 c1r3 c2r3 c3r3 c4r3 c5r3", "c0r4 c1r4 c2r4 c3r4 c4r4 c5r4"},
        {"ClearCols de la primera columna", [](Rejilla& G) { G.ClearCols(1, 1); },
         "c0r2  c2r2 c3r2 c4r2 c5r2", "c0r3  c2r3 c3r3 c4r3 c5r3", "c0r4  c2r4 c3r4 c4r4 c5r4"},
        {"ClearRows de la segunda fila", [](Rejilla& G) { G.ClearRows(3, 1); },
         "c0r2 c1r2 c2r2 c3r2 c4r2 c5r2", "     ", "c0r4 c1r4 c2r4 c3r4 c4r4 c5r4"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        TearDown();
        SetUp();
        g->MergeCells(1, 2, 2, 2);
        k.borrar(*g);
        EXPECT_EQ(Incoherencias(), "");
        EXPECT_FALSE(g->IsMergedCell(2, 3));
        g->GetSortSettings()->SetColumn(3);
        g->GetSortSettings()->SetDirection(sdDescending);
        g->QSort();
        EXPECT_EQ(Incoherencias(), "");
        // A cleared row has no name to find it by: it sorts last.
        const int r3 = std::string(k.r3).starts_with("c0") ? FilaDe("c0r3") : 7;
        EXPECT_EQ(Fila(FilaDe("c0r2")), k.r2);
        EXPECT_EQ(Fila(r3), k.r3);
        EXPECT_EQ(Fila(FilaDe("c0r4")), k.r4);
        // A write into a record lands in its own cell.
        g->SetCellEx(1, FilaDe("c0r4"), "X");
        EXPECT_EQ(g->GetCells(1, FilaDe("c0r4")).str(), "X");
    }
}

// A block of column 1 over rows 2-4 with its base row hidden: clearing the first shown row
// splits it, and with the row shown again each cell shows its own text.
TEST_F(BloquesYCambios, BorrarConLaBaseOcultaParteElBloque) {
    g->MergeCells(1, 2, 1, 3);
    g->HideRow(2);
    g->ClearRows(2, 1); // real row 3
    EXPECT_EQ(Incoherencias(), "");
    g->UnHideRow(2);
    EXPECT_EQ(Incoherencias(), "");
    EXPECT_EQ(Columna(1), "c1r0 c1r1 c1r2  c1r4 c1r5 c1r6 c1r7");
}

// --- sorts ---

// A one-column sort moves only that column's texts: a block holding a cell of it is split
// first, a block of another column is left whole.
TEST_F(BloquesYCambios, OrdenDeUnaColumnaParteSusBloques) {
    g->MergeCells(1, 2, 1, 2);
    g->MergeCells(3, 2, 1, 2);
    TSortSettings* s = g->GetSortSettings();
    s->SetSingleColumn(true);
    s->SetColumn(1);
    s->SetDirection(sdDescending);
    g->QSort();
    EXPECT_EQ(Incoherencias(), "");
    EXPECT_EQ(Columna(1), "c1r0 c1r7 c1r6 c1r5 c1r4 c1r3 c1r2 c1r1");
    EXPECT_TRUE(g->IsMergedCell(3, 3));
    EXPECT_EQ(g->BaseCell(3, 3), TPoint(3, 2));
    g->SetCellEx(1, 5, "Y");
    EXPECT_EQ(g->GetCells(1, 5).str(), "Y");
    EXPECT_EQ(g->GetCells(1, 4).str(), "c1r4");
}

// --- row copies ---

TEST_F(BloquesYCambios, CopiarFilasDejaCeldasSueltas) {
    struct Caso {
        const char* nombre;
        int base, filas, hacia, desde; // a block of column 1 over rows base.., then CopyRows
        const char* columna;
    };
    const Caso casos[] = {
        // A covered source cell gives what it shows, its base's text.
        {"desde una celda cubierta", 2, 2, 5, 3, "c1r0 c1r1 c1r2 c1r2 c1r4 c1r2 c1r6 c1r7"},
        {"desde la base", 2, 2, 5, 2, "c1r0 c1r1 c1r2 c1r2 c1r4 c1r2 c1r6 c1r7"},
        {"sobre un bloque", 5, 2, 6, 2, "c1r0 c1r1 c1r2 c1r3 c1r4 c1r5 c1r2 c1r7"},
        {"sobre la base de un bloque", 5, 2, 5, 2, "c1r0 c1r1 c1r2 c1r3 c1r4 c1r2 c1r6 c1r7"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        TearDown();
        SetUp();
        g->MergeCells(1, k.base, 1, k.filas);
        g->CopyRows(k.hacia, k.desde);
        EXPECT_EQ(Incoherencias(), "");
        EXPECT_FALSE(g->IsMergedCell(1, k.hacia));
        EXPECT_EQ(Columna(1), k.columna);
        // The target's cells are its own: a write stays there, and they follow their row.
        g->SetCellEx(1, k.hacia, "Z");
        EXPECT_EQ(g->GetCells(1, k.hacia).str(), "Z");
        g->InsertRows(1, 1);
        EXPECT_EQ(Incoherencias(), "");
        EXPECT_EQ(g->GetCellEx(1, k.hacia + 1).str(), "Z");
    }
}

// --- count changes ---

TEST_F(BloquesYCambios, MenosFilasOColumnasAcortanElBloque) {
    g->MergeCells(1, 5, 1, 3);
    g->MergeCells(2, 4, 1, 4);
    g->MergeCells(4, 2, 2, 1);
    g->SetRowCountEx(6);
    EXPECT_EQ(Incoherencias(), "");
    EXPECT_FALSE(g->IsMergedCell(1, 5));
    EXPECT_EQ(g->FullCell(2, 5), Rect(2, 4, 2, 5));
    g->SetRowCountEx(8);
    g->SetCells(1, 6, "nueva");
    g->InsertRows(1, 1);
    EXPECT_EQ(Incoherencias(), "");
    EXPECT_EQ(g->GetCellEx(1, 7).str(), "nueva");
    EXPECT_EQ(g->GetCellEx(2, 7).str(), "");

    g->SetColCountEx(5);
    EXPECT_EQ(Incoherencias(), "");
    g->SetColCountEx(6);
    g->SetCells(5, 2, "nueva");
    EXPECT_EQ(Incoherencias(), "");
    EXPECT_EQ(g->GetCellEx(5, 2).str(), "nueva");
    EXPECT_FALSE(g->IsMergedCell(4, 2));

    // A block in the columns cut goes with them: nothing of it comes back.
    TearDown();
    SetUp();
    g->MergeCells(5, 3, 1, 2);
    g->SetColCountEx(5);
    g->InsertCols(2, 1);
    EXPECT_EQ(Incoherencias(), "");
    g->SetColCountEx(7);
    EXPECT_EQ(Incoherencias(), "");
    EXPECT_FALSE(g->IsMergedCell(6, 4));
}

// --- merges over other blocks ---

TEST_F(BloquesYCambios, UnaCombinacionSobreOtroBloqueLoParte) {
    // The column merge over the base of a block of row 3.
    g->MergeCells(1, 3, 3, 1);
    for (int r = 1; r < 8; ++r)
        g->SetCells(1, r, "a");
    g->GetMergedColumns()->Add(1);
    EXPECT_EQ(Incoherencias(), "");
    EXPECT_FALSE(g->IsMergedCell(2, 3));
    EXPECT_EQ(Fila(3), "c0r3 a c2r3 c3r3 c4r3 c5r3");
    EXPECT_EQ(g->FullCell(1, 3), Rect(1, 1, 1, 7));

    // A block over a covered cell of another.
    TearDown();
    SetUp();
    g->MergeCells(1, 2, 2, 2);
    g->MergeCells(2, 3, 2, 2);
    EXPECT_EQ(Incoherencias(), "");
    EXPECT_FALSE(g->IsMergedCell(1, 2));
    EXPECT_EQ(Fila(2), "c0r2 c1r2 c2r2 c3r2 c4r2 c5r2");
    EXPECT_EQ(Fila(3), "c0r3 c1r3 c2r3 c2r3 c4r3 c5r3");
    g->InsertRows(1, 1);
    EXPECT_EQ(Incoherencias(), "");
    EXPECT_EQ(Fila(3), "c0r2 c1r2 c2r2 c3r2 c4r2 c5r2");
}

// --- headers, statistics, group sums and keys ---

// Each header goes into its own cell: a merged header block shows its base's header.
TEST_F(BloquesYCambios, LasCabecerasVanACadaCelda) {
    g->MergeCells(1, 0, 2, 1);
    g->MergeCells(0, 1, 1, 2);
    TStringList columnas, filas;
    for (int c = 0; c < 6; ++c)
        columnas.Add("H" + AnsiString(c));
    for (int r = 0; r < 8; ++r)
        filas.Add("R" + AnsiString(r));
    g->SetColumnHeaders(&columnas);
    g->SetRowHeaders(&filas);
    EXPECT_EQ(g->GetCellEx(2, 0).str(), "H1");
    EXPECT_EQ(g->GetCellEx(0, 2).str(), "R1");
    g->SplitCells(1, 0);
    g->SplitCells(0, 1);
    EXPECT_EQ(Fila(0), "R0 H1 H2 H3 H4 H5");
    EXPECT_EQ(Columna(0), "R0 R1 R2 R3 R4 R5 R6 R7");
}

// A block counts once in the footer, at its base's value, whichever of its rows hides.
TEST_F(BloquesYCambios, ElPieCuentaElBloqueUnaVez) {
    for (int oculta : {0, 2, 3}) {
        SCOPED_TRACE(oculta);
        TearDown();
        SetUp();
        g->SetRowCountEx(9); // rows 1-7 data, 8 the footer
        const char* valores[] = {"1", "5", "5", "5", "1", "1", "1"};
        for (int r = 1; r <= 7; ++r)
            g->SetCells(1, r, valores[r - 1]);
        g->SetCells(1, 8, "");
        g->MergeColumnCells(1, true);
        ASSERT_EQ(g->FullCell(1, 3), Rect(1, 2, 1, 4));
        TFloatingFooter* f = g->GetFloatingFooter();
        f->SetVisible(true);
        f->SetCalculateHiddenRows(true);
        if (oculta) g->HideRow(oculta);
        f->SetColumnCalc(1, acSUM);
        EXPECT_DOUBLE_EQ(g->GetFloats(1, g->GetRowCount() - 1), 7.0);
    }
}

// A block reaching from the last data row into the footer row is split when the footer
// writes its statistic: the record keeps its value, however often the footer is recalculated,
// and the footer shows its own.
TEST_F(BloquesYCambios, ElPieNoEscribeEnUnBloqueQueLlegaAEl) {
    struct Caso {
        TColumnCalcType tipo;
        const char* pie;
    };
    const Caso casos[] = {{acSUM, "280"}, {acCOUNT, "7"}, {acNONE, ""}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(static_cast<int>(k.tipo));
        TearDown();
        SetUp();
        g->SetRowCountEx(9); // rows 1-7 data, 8 the footer
        for (int r = 1; r <= 7; ++r)
            g->SetCells(1, r, AnsiString(r * 10));
        g->MergeCells(1, 7, 1, 2);
        TFloatingFooter* f = g->GetFloatingFooter();
        f->SetVisible(true);
        f->SetColumnCalc(1, k.tipo);
        g->CalcFooter(1);
        g->CalcFooter(1);
        EXPECT_EQ(g->GetCells(1, 7).str(), "70");
        EXPECT_EQ(Incoherencias(), "");
        if (k.tipo == acSUM) {
            EXPECT_DOUBLE_EQ(g->GetFloats(1, 8), 280.0);
        } else {
            EXPECT_EQ(g->GetCellEx(1, 8).str(), k.pie);
        }
    }
}

// Cutting the whole grid empties every normal cell's own text, a block's covered cells too:
// the file saved right after holds none of them, and a split gives none back.
TEST_F(BloquesYCambios, CortarLaRejillaVaciaLasCeldasCubiertas) {
    g->SetOptions(g->GetOptions() << goEditing);
    g->MergeCells(1, 2, 2, 2);
    g->CutToClipboard();
    EXPECT_EQ(Incoherencias(), "");
    CarpetaTemporal carpeta;
    g->SetFieldDelimiter(',');
    g->SaveToCSV(carpeta.Ruta() + "g.csv");
    // The normal cells, rows 1-7 and columns 1-5, are saved.
    std::string vacias;
    for (int r = 1; r <= 7; ++r)
        vacias += "||||\n";
    EXPECT_EQ(PythonDePrueba(carpeta.Ruta().str(), "import csv\n"
                                                   "with open('g.csv', newline='') as f:\n"
                                                   "    for fila in csv.reader(f):\n"
                                                   "        print('|'.join(fila))\n"),
              vacias);
    g->SplitCells(1, 2);
    EXPECT_EQ(Fila(2), "c0r2     ");
    EXPECT_EQ(Fila(3), "c0r3     ");
}

// The sum of a group goes into its merged summary row and shows there; several columns summed
// into one merged summary show the last written.
TEST_F(BloquesYCambios, LaSumaDeGrupoSeVeEnElResumenCombinado) {
    const auto agrupar = [&](bool Combinar) {
        TearDown();
        SetUp();
        g->SetColCountEx(4);
        g->SetRowCountEx(4);
        const char* datos[3][3] = {{"A", "x", "1"}, {"A", "y", "2"}, {"B", "z", "4"}};
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 3; ++c)
                g->SetCells(c, r, datos[r - 1][c - 1]);
        TGrouping* o = g->GetGrouping();
        o->SetSummary(true);
        o->SetMergeSummary(Combinar);
        g->Group(1);
        // Columns now: 0, the name, the number.
        EXPECT_TRUE(g->IsSummary(4));
        g->GroupSum(2);
    };
    agrupar(false);
    const AnsiString suma = g->GetCellEx(2, 4);
    EXPECT_FALSE(suma.IsEmpty());
    agrupar(true);
    ASSERT_TRUE(g->IsMergedCell(2, 4));
    EXPECT_EQ(g->GetCellEx(1, 4).str(), suma.str());
    EXPECT_EQ(g->GetCellEx(2, 4).str(), suma.str());
}

// From a covered cell of a block, keys aimed past the last normal row or column land on it,
// as they do from any other cell.
TEST_F(BloquesYCambios, TeclasDesdeUnaCeldaCubiertaLleganAlFinal) {
    struct Caso {
        const char* nombre;
        WORD tecla;
        TShiftState mayus;
        int col, fila;
    };
    const Caso casos[] = {
        {"Ctrl+Fin", VK_END, TShiftState{ssCtrl}, 3, 4},
        {"AvPag", VK_NEXT, TShiftState{}, 1, 4},
        {"Fin", VK_END, TShiftState{}, 3, 2},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        TearDown();
        SetUp();
        g->SetColCountEx(5);
        g->SetRowCountEx(7);
        g->SetOptions(g->GetOptions() << goEditing);
        g->SetFixedFooters(2);
        g->SetFixedRightCols(1);
        g->MergeCells(1, 1, 2, 3);
        ventana->Show();
        g->SetFocus();
        g->SetCol(1);
        g->SetRow(2);
        SimulateKeyStroke(k.tecla, k.mayus, g);
        EXPECT_EQ(g->GetCol(), k.col);
        EXPECT_EQ(g->GetRow(), k.fila);
    }
}

// Delete removes the current row; when the row that moves up into its place holds a block,
// the current cell goes to the block's base, not onto a cell the block covers.
TEST_F(BloquesYCambios, SuprDejaLaCeldaActualEnLaBaseDelBloqueQueSube) {
    g->MergeCells(1, 3, 2, 1);
    g->GetNavigation()->SetAllowDeleteRow(true);
    ventana->Show();
    g->SetFocus();
    g->SetCol(2);
    g->SetRow(2);
    SimulateKeyStroke(VK_DELETE, {}, g);
    EXPECT_EQ(g->GetCells(0, 2), "c0r3");
    EXPECT_EQ(g->GetCol(), 1);
    EXPECT_EQ(g->GetRow(), 2);
}

} // namespace

// --- counts and copies over hidden rows ---

// Fewer columns while rows are hidden shorten the blocks over those rows as they shorten the
// others: a block wholly in the columns cut comes back single when the count grows again, and
// a block reaching past the cut keeps its hidden rows.
TEST_F(BloquesYCambios, MenosColumnasConFilasOcultasAcortanElBloque) {
    g->MergeCells(5, 3, 1, 2); // rows 3-4 of the last column
    g->MergeCells(3, 5, 3, 2); // columns 3-5 of rows 5-6
    g->HideRows(3, 4);
    g->HideRow(6);
    g->SetColCountEx(5);
    g->UnHideRows(0, 7);
    EXPECT_EQ(Incoherencias(), "");
    EXPECT_EQ(g->FullCell(3, 5), Rect(3, 5, 4, 6));
    g->SetColCountEx(6);
    EXPECT_EQ(Incoherencias(), "");
    EXPECT_FALSE(g->IsMergedCell(5, 3));
    EXPECT_FALSE(g->IsMergedCell(5, 6));
}

// A copy records the source's blocks over the rows the source hides too: showing those rows
// lays each block in the copy as in the source.
TEST_F(BloquesYCambios, LaCopiaGuardaLosBloquesSobreFilasOcultas) {
    g->MergeCells(1, 2, 1, 3); // rows 2-4
    g->HideRow(3);
    Rejilla* copia = new Rejilla(ventana.get(), ventana.get());
    copia->Assign(g);
    g->UnHideRows(0, 7);
    copia->UnHideRows(0, 7);
    EXPECT_EQ(g->FullCell(1, 3), Rect(1, 2, 1, 4));
    EXPECT_EQ(copia->FullCell(1, 3), Rect(1, 2, 1, 4));
    EXPECT_EQ(copia->GetCellEx(1, 4).str(), "c1r2");
}
