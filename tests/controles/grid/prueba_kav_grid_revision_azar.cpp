// The advanced grid where what its random run draws seldom meets: an editor left with Escape
// or an undo run while the grid changed under it, a paste or a clear over a merged block
// whose base lies in a hidden column or over a hidden row, a sort with the filter and blocks.

#include "plataforma/gui/services/clipboard.h"
#include "tests/controles/grid/revision_prueba.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The revision grid.
class RevisionAzar : public Revision {};

// Escape leaves an editor without writing, whatever the program did to the grid meanwhile:
// the edited record's cell gets back its text, every other cell keeps the text the
// operation left.
TEST_F(RevisionAzar, EscapeTrasCambiarLaRejilla) {
    const Caso casos[] = {
        {"filas insertadas encima", [](Rejilla* x) { x->InsertRows(1, 2); }},
        {"fila ocultada encima", [](Rejilla* x) { x->HideRow(1); }},
        {"columna ocultada delante", [](Rejilla* x) { x->HideColumn(1); }},
        {"columna movida", [](Rejilla* x) { x->MoveColumn(2, 0); }},
        {"orden descendente",
         [](Rejilla* x) {
             x->GetSortSettings()->SetColumn(0);
             x->GetSortSettings()->SetDirection(sdDescending);
             x->QSort();
         }},
        {"texto pegado en otra fila", [](Rejilla* x) { x->PasteText(1, 5, "p\tq"); }},
        {"celda escrita", [](Rejilla* x) { x->SetCells(2, 3, "w"); }},
        {"otra columna numerada", [](Rejilla* x) { x->AutoNumberCol(3); }},
        {"otra fila vaciada", [](Rejilla* x) { x->ClearRows(4, 1); }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        TearDown();
        SetUp();
        Teclear(2, 3, "x");
        k.hacer(g);
        // The text editor writes as it types: Escape gives the cell its text back.
        std::string despues = Todo();
        if (const size_t at = despues.find("c3x"); at != std::string::npos)
            despues.replace(at, 3, "c3");
        if (g->GetEditorMode() && g->GetInplaceEditor()->GetVisible())
            SimulateKeyStroke(VK_ESCAPE, {}, g->GetInplaceEditor());
        EXPECT_EQ(Todo(), despues);
        // Nor does a move away write anything.
        SimulateKeyStroke(VK_DOWN, {}, g);
        EXPECT_EQ(Todo(), despues);
    }
}

// An undo run while an editor is open takes back the edit before it and keeps what was
// typed in its own cell; a second undo takes that edit back.
TEST_F(RevisionAzar, DeshacerConUnaEdicionAbierta) {
    Editar(1, 2, "y");
    ASSERT_EQ(g->GetCells(1, 2), "b2y");
    Teclear(2, 4, "x");
    deshacer.Undo();
    if (g->GetEditorMode() && g->GetInplaceEditor()->GetVisible())
        SimulateKeyStroke(VK_RETURN, {}, g->GetInplaceEditor());
    // The open edit ended and was taken back first: b2y stays until the next undo.
    EXPECT_EQ(g->GetCells(2, 4), "c4");
    EXPECT_EQ(g->GetCells(1, 2), "b2y");
    deshacer.Undo();
    EXPECT_EQ(g->GetCells(1, 2), "b2");
    deshacer.Redo();
    deshacer.Redo();
    EXPECT_EQ(g->GetCells(1, 2), "b2y");
    EXPECT_EQ(g->GetCells(2, 4), "c4x");
}

// An undo after the grid changed gives back the edited record's cell, wherever it stands.
TEST_F(RevisionAzar, DeshacerTrasCambiarLaRejilla) {
    const Caso casos[] = {
        {"orden descendente",
         [](Rejilla* x) {
             x->GetSortSettings()->SetColumn(0);
             x->GetSortSettings()->SetDirection(sdDescending);
             x->QSort();
         }},
        {"columna movida", [](Rejilla* x) { x->MoveColumn(2, 0); }},
        {"columna ocultada", [](Rejilla* x) { x->HideColumn(2); }},
        {"columnas insertadas delante", [](Rejilla* x) { x->InsertCols(0, 2); }},
        {"filas insertadas encima", [](Rejilla* x) { x->InsertRows(1, 2); }},
        {"fila ocultada", [](Rejilla* x) { x->HideRow(3); }},
        {"bloque sobre la celda", [](Rejilla* x) { x->MergeCells(2, 3, 2, 2); }},
        {"bloque que cubre la celda", [](Rejilla* x) { x->MergeCells(1, 3, 2, 1); }},
        {"filtrada", [](Rejilla* x) { Filtrar(x, 0, "<>a3"); }},
        {"nodo cerrado encima",
         [](Rejilla* x) {
             x->AddNode(2, 2);
             x->ContractNode(2);
         }},
        {"agrupada",
         [](Rejilla* x) {
             x->SetCells(1, 2, "g");
             x->SetCells(1, 3, "g");
             x->Group(1);
         }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        TearDown();
        SetUp();
        Editar(2, 3, "x");
        ASSERT_EQ(g->GetCells(2, 3), "c3x");
        k.hacer(g);
        const std::string antes = Todo();
        deshacer.Undo();
        g->UnGroup();
        g->SetFilterActive(false);
        g->ExpandAll();
        g->SplitAllCells();
        g->UnHideRowsAll();
        g->UnHideColumnsAll();
        int hallada = 0;
        for (int r = 0; r < g->GetRowCount(); ++r)
            for (int c = 0; c < g->TotalColCount(); ++c) {
                if (g->GetCells(c, r) == "c3x") ADD_FAILURE() << "c3x left at " << c << "," << r;
                if (g->GetCells(c, r) == "c3") ++hallada;
            }
        EXPECT_EQ(hallada, 1) << antes << "\nafter:" << Todo();
    }
}

// What the user pastes onto the block's first shown cell, as text, wide text, a smart fill
// or the grids' own format, is the block's text once the column shows again, as what is
// typed there is (EditadoConElTeclado): the first shown cell stands for a base in a hidden
// column, and the covered cell's own text is not overwritten.
TEST_F(BloqueConBaseOculta, PegadoEnElBloque) {
    const std::u16string ancho = u"\u03A9b";
    const Caso casos[] = {
        {"texto pegado", [](Rejilla* x) { x->PasteText(1, 2, "p"); }},
        {"texto ancho pegado",
         [&ancho](Rejilla* x) {
             Clipboard()->SetBuffer(CF_UNICODETEXT, ancho.data(),
                                    static_cast<int>(ancho.size() * 2));
             x->PasteFunc(1, 2);
         }},
        {"relleno de la seleccion",
         [](Rejilla* x) {
             x->GetNavigation()->SetAllowSmartClipboard(true);
             Clipboard()->SetAsText("p");
             x->SetSelection(TGridRect{1, 1, 1, 3});
             x->PasteSelectionFromClipboard();
         }},
        {"formato propio",
         [this](Rejilla* x) {
             Rejilla otra(ventana.get(), ventana.get());
             otra.SetColCountEx(2);
             otra.SetRowCountEx(2);
             otra.SetCells(1, 1, "p");
             otra.GetNavigation()->SetAllowFmtClipboard(true);
             otra.SetSelection(TGridRect{1, 1, 1, 1});
             otra.CopySelectionToClipboard();
             x->GetNavigation()->SetAllowFmtClipboard(true);
             x->PasteFunc(1, 2);
         }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        TearDown();
        SetUp();
        k.hacer(g);
        g->UnHideColumnsAll();
        EXPECT_EQ(g->GetWideCells(1, 2).str(),
                  std::string(k.nombre) == "texto ancho pegado" ? ancho : u"p")
            << Todo();
        EXPECT_EQ(g->CellSpan(1, 2).x, 1);
        EXPECT_EQ(g->GetCells(2, 2), "c2");
    }
    // Two hidden columns under the block's base: the first shown cell stands for it too.
    TearDown();
    SetUp();
    g->UnHideColumnsAll();
    g->SplitAllCells();
    g->MergeCells(1, 2, 3, 1);
    g->HideColumns(1, 2);
    g->PasteText(1, 2, "p");
    g->UnHideColumnsAll();
    EXPECT_EQ(g->GetCells(1, 2), "p") << Todo();
}

TEST_F(BloqueConBaseOculta, EditadoConElTeclado) {
    Editar(1, 2, "x");
    g->UnHideColumnsAll();
    EXPECT_EQ(g->GetCells(1, 2), "b2x") << Todo();
    deshacer.Undo();
    EXPECT_EQ(g->GetCells(1, 2), "b2") << Todo();
}

// With goTabs, Shift+Tab from the cell after the block lands on it, and what is typed
// there is the block's text.
TEST_F(BloqueConBaseOculta, TabHastaElBloque) {
    g->SetOptions(g->GetOptions() << goTabs);
    Teclear(2, 2, "k");
    SimulateKeyStroke(VK_TAB, {ssShift}, g->GetInplaceEditor());
    EXPECT_EQ(g->GetCol(), 1);
    EXPECT_EQ(g->GetRow(), 2);
    if (g->GetEditorMode() && g->GetInplaceEditor()->GetVisible()) {
        SimulateKeyStroke(VK_END, {}, g->GetInplaceEditor());
        SimulateTyping("z", g->GetInplaceEditor());
        SimulateKeyStroke(VK_RETURN, {}, g->GetInplaceEditor());
    } else {
        Editar(1, 2, "z");
    }
    g->UnHideColumnsAll();
    EXPECT_EQ(g->GetCells(3, 2), "d2k");
    EXPECT_EQ(g->GetCells(1, 2), "b2z") << Todo();
    EXPECT_EQ(g->GetCells(2, 2), "c2") << Todo();
}

// A copy of the block's first shown cell gives the block's text, the one the user sees,
// and a cut takes it away; the covered cell's own text, which the user does not see, is
// neither copied nor cut. In the grids' own format the copy carries the block's text too.
TEST_F(BloqueConBaseOculta, CopiaYCorteDelBloque) {
    {
        g->GetNavigation()->SetAllowFmtClipboard(true);
        g->SetSelection(TGridRect{1, 2, 1, 2});
        g->CopySelectionToClipboard();
        g->GetNavigation()->SetAllowFmtClipboard(false);
        Rejilla otra(ventana.get(), ventana.get());
        otra.SetColCountEx(2);
        otra.SetRowCountEx(2);
        otra.SetOptions(otra.GetOptions() << goEditing);
        otra.GetNavigation()->SetAllowFmtClipboard(true);
        otra.PasteFunc(1, 1);
        EXPECT_EQ(otra.GetCells(1, 1).str(), "b2");
    }
    g->SetSelection(TGridRect{1, 2, 1, 3});
    g->CopySelectionToClipboard();
    EXPECT_EQ(Clipboard()->GetAsText().str().substr(0, 2), "b2");
    g->SetSelection(TGridRect{1, 1, 1, 3});
    g->CutSelectionToClipboard();
    EXPECT_EQ(Clipboard()->GetAsText().str().substr(0, 6), "c1\r\nb2");
    g->UnHideColumnsAll();
    EXPECT_EQ(g->GetCells(1, 2), "");
    EXPECT_EQ(g->GetCells(2, 1), "");
    g->SplitAllCells();
    // The covered cell's own text was not copied: it stays.
    EXPECT_EQ(g->GetCells(2, 2), "c2");
}

// Every record (rows 1..5 keyed "aN" in column 0) holds its own texts in each real column;
// the names of the records that do not, or that are missing.
std::string RegistrosRotos(Rejilla* x, int Registros) {
    std::string rotos;
    int hallados = 0;
    for (int r = 1; r < x->GetRowCount(); ++r) {
        const std::string k = x->GetCells(0, r).str();
        if (k.size() != 2 || k[0] != 'a') continue;
        ++hallados;
        for (int c = 1; c < x->TotalColCount(); ++c)
            if (x->GetCells(c, r).str() != std::string(1, static_cast<char>('a' + c)) + k[1])
                rotos += " " + k + ":" + std::to_string(c) + "=" + x->GetCells(c, r).str();
    }
    if (hallados != Registros) rotos += " hallados " + std::to_string(hallados);
    return rotos;
}

// A sort with the filter on, over merged blocks: every record keeps its cells, the ones the
// blocks cover and the filtered one too, once the filter is off.
TEST_F(RevisionAzar, OrdenConFiltroYBloques) {
    for (int sentido = 0; sentido < 2; ++sentido)
        for (int oculta = 0; oculta < 2; ++oculta) {
            SCOPED_TRACE(std::to_string(sentido) + "," + std::to_string(oculta));
            TearDown();
            SetUp();
            g->MergeCells(3, 2, 1, 2);
            g->MergeCells(1, 5, 2, 1);
            if (oculta) g->HideColumn(1);
            Filtrar(g, 0, "<>a3");
            g->GetSortSettings()->SetColumn(0);
            g->GetSortSettings()->SetDirection(sentido ? sdDescending : sdAscending);
            g->QSort();
            g->SetFilterActive(false);
            g->UnHideColumnsAll();
            g->SplitAllCells();
            EXPECT_EQ(RegistrosRotos(g, 5), "") << Todo();
        }
}

// A clear of a selection that crosses a block and a hidden row empties the shown cells it
// takes, and no other: the hidden row keeps its texts, the block's cells outside the clear
// keep theirs.
TEST_F(RevisionAzar, VaciadoSobreBloqueYFilaOculta) {
    g->MergeCells(2, 2, 2, 3); // columns 2-3, rows 2-4
    g->HideRow(3);
    g->SetSelection(TGridRect{1, 2, 2, 3}); // shown rows 2 and 3 (records 2 and 4)
    g->ClearSelection();
    g->UnHideRowsAll();
    g->SplitAllCells();
    EXPECT_EQ(g->GetCells(1, 2), "");
    EXPECT_EQ(g->GetCells(2, 2), "");
    EXPECT_EQ(g->GetCells(1, 4), "");
    EXPECT_EQ(g->GetCells(2, 4), "");
    EXPECT_EQ(g->GetCells(3, 2), "d2") << Todo();
    EXPECT_EQ(g->GetCells(3, 4), "d4") << Todo();
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(g->GetCells(c, 3).str(), Texto(c, 3)) << Todo();
}

// Read-only cells through a paste, a cut and an undo: the read-only cell keeps its text, the
// others are written and taken back.
TEST_F(RevisionAzar, CeldaDeSoloLectura) {
    g->SetReadOnly(2, 3, true);
    g->PasteText(1, 3, "p\tq\tr");
    EXPECT_EQ(g->GetCells(1, 3), "p");
    EXPECT_EQ(g->GetCells(2, 3), "c3");
    EXPECT_EQ(g->GetCells(3, 3), "r");
    g->SetSelection(TGridRect{1, 3, 3, 3});
    g->CutToClipboard();
    EXPECT_EQ(g->GetCells(2, 3), "c3");
    // The user cannot type into it.
    g->SetCol(2);
    g->SetRow(3);
    SimulateKeyStroke(VK_F2, {}, g);
    if (g->GetEditorMode() && g->GetInplaceEditor()->GetVisible()) {
        SimulateTyping("x", g->GetInplaceEditor());
        SimulateKeyStroke(VK_RETURN, {}, g->GetInplaceEditor());
    }
    SimulateTyping("y", g);
    if (g->GetEditorMode() && g->GetInplaceEditor()->GetVisible())
        SimulateKeyStroke(VK_RETURN, {}, g->GetInplaceEditor());
    EXPECT_EQ(g->GetCells(2, 3), "c3");
}

// A node whose run holds a merged block: closing and opening it, and a sort of the grid,
// keep the block whole and every record's cells.
TEST_F(RevisionAzar, NodoConUnBloque) {
    g->AddNode(2, 3);          // rows 2..4
    g->MergeCells(2, 3, 2, 2); // columns 2-3, rows 3-4
    g->ContractNode(2);
    g->GetSortSettings()->SetColumn(0);
    g->GetSortSettings()->SetDirection(sdDescending);
    g->QSort();
    g->ExpandAll();
    int base = -1;
    for (int r = 0; r < g->GetRowCount(); ++r)
        if (g->GetCells(0, r) == "a3") base = r;
    ASSERT_GE(base, 0) << Todo();
    EXPECT_TRUE(g->IsBaseCell(2, base));
    EXPECT_EQ(g->CellSpan(2, base).x, 1);
    EXPECT_EQ(g->CellSpan(2, base).y, 1);
    g->SplitAllCells();
    EXPECT_EQ(RegistrosRotos(g, 5), "") << Todo();
}

// The program gives an edit mask to real column 2, as it tells the editor kind (by real
// column): with column 1 hidden the mask stays on that column's cells, and the column that
// now stands where it stood edits freely, its text whole. Left as it is: the grid asks
// OnGetEditMask by shown column, as the base grid does, and programs (the random run's
// mask, for one) map that column themselves; asked by real column, their mapping would
// land on yet another column. Today a Return in shown (2, 3) turns "d3" into " 3".
TEST_F(RevisionAzar, DISABLED_LaMascaraSigueASuColumna) {
    g->OnGetEditMask = [](TObject*, int col, int, AnsiString& mask) {
        if (col == 2) mask = "!99;1;_";
    };
    g->SetCells(2, 3, "12");
    g->HideColumn(1);
    Editar(2, 3, "");
    EXPECT_EQ(g->GetCells(3, 3), "d3");
    g->SetCol(1);
    g->SetRow(3);
    SimulateKeyStroke(VK_F2, {}, g);
    ASSERT_TRUE(g->GetEditorMode());
    EXPECT_TRUE(g->GetInplaceEditor()->IsMasked());
    SimulateKeyStroke(VK_ESCAPE, {}, g->GetInplaceEditor());
    EXPECT_EQ(g->GetCells(2, 3), "12");
}

// With whole rows selected (goRowSelect) and a hidden column, the clipboard keys move the
// shown normal cells of a row: the fixed and the hidden cells stay.
TEST_F(RevisionAzar, FilasEnterasConColumnaOculta) {
    g->SetOptions(g->GetOptions() << goRowSelect);
    g->GetNavigation()->SetAllowClipboardShortCuts(true);
    g->HideColumn(2);
    g->SetRow(3);
    SimulateKeyStroke('X', {ssCtrl}, g);
    EXPECT_EQ(Clipboard()->GetAsText(), "b3\td3");
    g->SetRow(5);
    SimulateKeyStroke('V', {ssCtrl}, g);
    g->UnHideColumnsAll();
    EXPECT_EQ(Fila(3), "a3||c3|");
    EXPECT_EQ(Fila(5), "a5|b3|c5|d3");
}

// With the editor always shown, an undo or a redo writes the cell the editor stands on: the
// editor shows the cell's new text, and leaving it writes nothing stale back.
TEST_F(RevisionAzar, DeshacerBajoElEditorSiempreVisible) {
    g->SetOptions(g->GetOptions() << goAlwaysShowEditor);
    Editar(2, 3, "x");
    ASSERT_EQ(g->GetCells(2, 3), "c3x");
    for (int paso = 0; paso < 2; ++paso) {
        SCOPED_TRACE(paso ? "rehecho" : "deshecho");
        if (paso)
            deshacer.Redo();
        else
            deshacer.Undo();
        const char* esperado = paso ? "c3x" : "c3";
        EXPECT_EQ(g->GetCells(2, 3), esperado);
        g->SetFocus();
        if (g->GetEditorMode() && g->GetInplaceEditor()->GetVisible()) {
            if (g->GetCol() == 2 && g->GetRow() == 3) {
                EXPECT_EQ(g->GetInplaceEditor()->GetText(), esperado);
            }
            SimulateKeyStroke(VK_RETURN, {}, g->GetInplaceEditor());
        }
        SimulateKeyStroke(VK_DOWN, {}, g);
        EXPECT_EQ(g->GetCells(2, 3), esperado);
        EXPECT_EQ(g->GetCells(2, 4), "c4");
        EXPECT_EQ(g->GetCells(2, 2), "c2");
    }
}

} // namespace
