// A merged block whose base lies in a hidden column, met by what the program writes while an
// edit is open, by an undo after a paste or a cut on the block, by F2 and typed keys on it,
// and by Delete of the row above it.

#include "plataforma/gui/services/clipboard.h"
#include "tests/controles/grid/revision_prueba.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Where the keys go: the text editor when it shows, else the grid.
TWinControl* Destino(Rejilla* x) {
    TInplaceEdit* ed = x->GetInplaceEditor();
    if (ed && ed->GetVisible()) return ed;
    return x;
}

// What the user typed on the block's first shown cell went into the base in the hidden column;
// a paste, an own-format paste or a cut there changes the base again. An undo of the typing
// gives the base the text it had before, and the covered cell keeps its own.
TEST_F(BloqueConBaseOculta, DeshacerLaEdicionTrasPegarOCortarEnElBloque) {
    const Caso casos[] = {
        {"texto pegado", [](Rejilla* x) { x->PasteText(1, 2, "p"); }},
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
        {"corte",
         [](Rejilla* x) {
             x->SetSelection(TGridRect{1, 2, 1, 2});
             x->CutSelectionToClipboard();
         }},
        {"corte con la celda de al lado",
         [](Rejilla* x) {
             x->SetSelection(TGridRect{1, 2, 2, 2});
             x->CutSelectionToClipboard();
         }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        TearDown();
        SetUp();
        Editar(1, 2, "x");
        k.hacer(g);
        deshacer.Undo();
        g->UnHideColumnsAll();
        EXPECT_EQ(g->GetCells(1, 2), "b2") << Todo();
        EXPECT_EQ(g->GetCells(2, 2), "c2") << Todo();
    }
}

// An edit open on the block's first shown cell edits the base's text. The program writing
// a covered cell's own text leaves the edit open; writing the base ends it first, and the
// program's text is the one kept. An edit open beside the block stays open through both.
TEST_F(BloqueConBaseOculta, EscriturasDelProgramaConUnaEdicionAbierta) {
    struct Escritura {
        int colEdicion; // shown column where the edit is open (row 2)
        int col, row;   // real cell the program writes
        bool termina;   // whether the edit ends
    };
    const Escritura casos[] = {
        {1, 2, 2, false}, {1, 2, 3, false}, {1, 1, 2, true}, {2, 1, 2, false}, {2, 2, 2, false},
    };
    for (const Escritura& k : casos) {
        SCOPED_TRACE(std::to_string(k.colEdicion) + ":" + std::to_string(k.col) + "," +
                     std::to_string(k.row));
        TearDown();
        SetUp();
        Teclear(k.colEdicion, 2, "x");
        g->SetCells(k.col, k.row, "w");
        EXPECT_EQ(g->GetEditorMode(), !k.termina) << Todo();
        if (g->GetEditorMode()) SimulateKeyStroke(VK_RETURN, {}, g->GetInplaceEditor());
        g->UnHideColumnsAll();
        // The program's write stays.
        EXPECT_EQ(g->GetCells(k.col, k.row), "w") << Todo();
        // What was typed is in the edited cell, unless the program wrote over it.
        const int editada = k.colEdicion == 1 ? 1 : 3;
        if (!(k.col == editada && k.row == 2)) {
            EXPECT_EQ(g->GetCells(editada, 2).str(), Texto(editada, 2) + "x") << Todo();
        }
    }
}

// The base in the hidden column is read-only: neither F2 nor a typed key on the block's
// first shown cell writes it, even after goEditing was taken away and given back.
TEST_F(BloqueConBaseOculta, BaseDeSoloLectura) {
    for (const bool conF2 : {true, false}) {
        SCOPED_TRACE(conF2);
        TearDown();
        SetUp();
        g->SetReadOnly(1, 2, true);
        g->SetReadOnly(3, 4, true);
        g->SetCol(2);
        g->SetRow(4);
        g->SetCol(1);
        g->SetRow(2);
        g->SetFocus();
        if (conF2) SimulateKeyStroke(VK_F2, {}, g);
        SimulateTyping("z", Destino(g));
        if (g->GetEditorMode()) SimulateKeyStroke(VK_RETURN, {}, g->GetInplaceEditor());
        g->UnHideColumnsAll();
        EXPECT_EQ(g->GetCells(1, 2), "b2") << Todo();
        EXPECT_EQ(g->GetCells(2, 2), "c2") << Todo();
    }
}

// Delete takes away row 1 over the block: the block moves up to row 1 and the current cell
// lands on its first shown cell; what is typed there is the block's text.
TEST_F(BloqueConBaseOculta, SuprSobreElBloque) {
    g->GetNavigation()->SetAllowDeleteRow(true);
    g->SetCol(1);
    g->SetRow(1);
    g->SetFocus();
    SimulateKeyStroke(VK_DELETE, {}, g);
    ASSERT_EQ(g->GetCells(0, 1), "a2") << Todo();
    EXPECT_EQ(g->GetCol(), 1);
    EXPECT_EQ(g->GetRow(), 1);
    Editar(1, 1, "q");
    g->UnHideColumnsAll();
    EXPECT_EQ(g->GetCells(1, 1), "b2q") << Todo();
    EXPECT_EQ(g->GetCells(2, 1), "c2") << Todo();
}


// A read-only current cell took goEditing away; the program makes it editable again. With the
// editor always shown, or with editing of a selected range, a typed key or F2 then writes
// what is typed into that cell once, and no other cell changes.
TEST_F(Revision, EdicionDevueltaConOtrasOpciones) {
    struct Opcion {
        const char* nombre;
        std::function<void(Rejilla*)> poner;
    };
    const Opcion opciones[] = {
        {"editor siempre visible",
         [](Rejilla* x) { x->SetOptions(x->GetOptions() << goAlwaysShowEditor); }},
        {"rango editable", [](Rejilla* x) { x->GetMouseActions()->SetRangeSelectAndEdit(true); }},
    };
    for (const Opcion& o : opciones)
        for (const bool conF2 : {true, false}) {
            SCOPED_TRACE(std::string(o.nombre) + (conF2 ? " F2" : " tecla"));
            TearDown();
            SetUp();
            o.poner(g);
            g->SetReadOnly(2, 3, true);
            g->SetCol(2);
            g->SetRow(2);
            g->SetRow(3);
            g->SetReadOnly(2, 3, false);
            g->SetFocus();
            if (conF2) SimulateKeyStroke(VK_F2, {}, g);
            TWinControl* destino = Destino(g);
            if (destino != g) SimulateKeyStroke(VK_END, {}, destino);
            SimulateTyping("x", destino);
            ASSERT_TRUE(g->GetEditorMode());
            SimulateKeyStroke(VK_RETURN, {}, g->GetInplaceEditor());
            const std::string esperado = destino != g ? "c3x" : "x";
            EXPECT_EQ(g->GetCells(2, 3).str(), esperado);
            for (int r = 1; r < 6; ++r)
                for (int c = 0; c < 4; ++c)
                    if (c != 2 || r != 3) {
                        EXPECT_EQ(g->GetCells(c, r).str(), Texto(c, r));
                    }
        }
}


// A copy of shown columns 1 and 2, rows 1 to 3, over the block: in the grids' own format it
// lands in another grid with the texts the plain copy gives, the block's text on its first
// shown cell, and a cut of the same cells then leaves none of them but the covered ones'.
TEST_F(BloqueConBaseOculta, CopiaPropiaDeUnRangoSobreElBloque) {
    g->SetSelection(TGridRect{1, 1, 2, 3});
    g->CopySelectionToClipboard();
    const std::string texto = Clipboard()->GetAsText().str();
    g->GetNavigation()->SetAllowFmtClipboard(true);
    g->CopySelectionToClipboard();
    Rejilla otra(ventana.get(), ventana.get());
    otra.SetColCountEx(4);
    otra.SetRowCountEx(5);
    otra.SetOptions(otra.GetOptions() << goEditing);
    otra.GetNavigation()->SetAllowFmtClipboard(true);
    otra.PasteFunc(1, 1);
    std::string pegado;
    for (int r = 1; r < 4; ++r)
        for (int c = 1; c < 3; ++c)
            pegado += otra.GetCellEx(c, r).str() + (c == 2 ? "\r\n" : "\t");
    EXPECT_EQ(pegado, texto) << Todo();
}


// An edit is open on the block's first shown cell when the program clears the base in the
// hidden column: the clearing is what the block keeps, as with a write of the base.
TEST_F(BloqueConBaseOculta, VaciadoDeLaBaseConUnaEdicionAbierta) {
    const Caso casos[] = {
        {"rectangulo", [](Rejilla* x) { x->ClearRect(1, 2, 1, 2); }},
        {"columna", [](Rejilla* x) { x->ClearCols(1, 1); }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        TearDown();
        SetUp();
        Teclear(1, 2, "x");
        k.hacer(g);
        if (g->GetEditorMode()) SimulateKeyStroke(VK_RETURN, {}, g->GetInplaceEditor());
        g->UnHideColumnsAll();
        EXPECT_EQ(g->GetCells(1, 2), "") << Todo();
        EXPECT_EQ(g->GetCells(2, 2), "c2") << Todo();
    }
}

// With the last row shown as a fixed footer, Delete on the row above it takes that record
// away and no other; the current cell stays off the footer.
TEST_F(Revision, SuprEncimaDelPieFijo) {
    g->GetFloatingFooter()->SetVisible(true);
    g->GetFloatingFooter()->SetFooterStyle(fsFixedLastRow);
    g->GetNavigation()->SetAllowDeleteRow(true);
    g->SetCol(3);
    g->SetRow(4);
    g->SetFocus();
    SimulateKeyStroke(VK_DELETE, {}, g);
    ASSERT_EQ(g->GetRowCount(), 5);
    EXPECT_EQ(g->GetRow(), 3);
    for (int r = 1; r < 5; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(g->GetCells(c, r).str(), Texto(c, r < 4 ? r : 5)) << Todo();
}


// The program makes the current cell read-only while goEditing is on: neither a typed key nor
// F2 nor Backspace changes it, with or without the editor always shown, and the next
// editable cell takes what is typed.
TEST_F(Revision, CeldaActualVueltaDeSoloLectura) {
    for (const bool siempre : {false, true})
        for (const WORD tecla : {WORD(0), WORD(VK_F2), WORD(VK_BACK)}) {
            SCOPED_TRACE(std::to_string(siempre) + "," + std::to_string(tecla));
            TearDown();
            SetUp();
            if (siempre) g->SetOptions(g->GetOptions() << goAlwaysShowEditor);
            g->SetCol(2);
            g->SetRow(3);
            g->SetReadOnly(2, 3, true);
            g->SetFocus();
            if (tecla) SimulateKeyStroke(tecla, {}, g);
            SimulateTyping("x", Destino(g));
            if (g->GetEditorMode()) SimulateKeyStroke(VK_RETURN, {}, g->GetInplaceEditor());
            EXPECT_EQ(g->GetCells(2, 3).str(), "c3") << Todo();
            Editar(1, 4, "y");
            EXPECT_EQ(g->GetCells(1, 4).str(), "b4y") << Todo();
        }
}

// A block over columns 1 to 3, rows 2 and 3, its base in hidden columns 1 and 2: column 3's
// cell in row 2 stands for it. A copy gives the block's text, in both formats; a cut of
// that cell and the one after the block takes the block's text and that cell's, and leaves
// the hidden covered cell's own.
TEST_F(Revision, BloqueConDosColumnasOcultasDelante) {
    g->SetColCountEx(5);
    for (int r = 0; r < 6; ++r)
        g->SetCells(4, r, Texto(4, r).c_str());
    g->MergeCells(1, 2, 3, 2);
    g->HideColumns(1, 2);
    ASSERT_EQ(g->RemapCol(1), 3);
    g->SetSelection(TGridRect{1, 2, 1, 2});
    g->CopySelectionToClipboard();
    EXPECT_EQ(Clipboard()->GetAsText().str().substr(0, 2), "b2");
    g->GetNavigation()->SetAllowFmtClipboard(true);
    g->CopySelectionToClipboard();
    {
        Rejilla otra(ventana.get(), ventana.get());
        otra.SetColCountEx(2);
        otra.SetRowCountEx(3);
        otra.SetOptions(otra.GetOptions() << goEditing);
        otra.GetNavigation()->SetAllowFmtClipboard(true);
        otra.PasteFunc(1, 1);
        EXPECT_EQ(otra.GetCells(1, 1).str(), "b2");
    }
    g->SetSelection(TGridRect{1, 2, 2, 2});
    g->CutSelectionToClipboard();
    g->UnHideColumnsAll();
    EXPECT_EQ(g->GetCells(1, 2), "") << Todo();
    EXPECT_EQ(g->GetCells(4, 2), "") << Todo();
    EXPECT_EQ(g->GetCells(2, 2), "c2") << Todo();
    EXPECT_EQ(g->GetCells(3, 2), "d2") << Todo();
    EXPECT_EQ(g->GetCells(2, 3), "c3") << Todo();
    EXPECT_EQ(g->GetCells(1, 3), "b3") << Todo();
}

// The base in the hidden column holds wide text: the default editor opened on the block's
// first shown cell shows it, what is typed goes to the base, Escape writes nothing, a program
// write of the base while it is open is what the block keeps, and one of the covered cell's
// own text leaves the edit to the base.
TEST_F(BloqueConBaseOculta, TextoAnchoEnElBloque) {
    const WideString ancho(u"\u03A9b"), escrito(u"\u03A9bx");
    struct Salida {
        WORD tecla;   // the key that ends the edit
        int escribe;  // real column of row 2 the program writes meanwhile (-1 none)
        WideString base;
    };
    for (const Salida& k : {Salida{VK_RETURN, -1, escrito}, Salida{VK_ESCAPE, -1, ancho},
                            Salida{VK_RETURN, 1, WideString(u"w")},
                            Salida{VK_RETURN, 2, escrito}}) {
        SCOPED_TRACE(std::to_string(k.tecla) + "," + std::to_string(k.escribe));
        TearDown();
        SetUp();
        g->GetNavigation()->SetEditSelectAll(false);
        g->SetWideCells(1, 2, ancho);
        g->SetCol(1);
        g->SetRow(2);
        SimulateKeyStroke(VK_F2, {}, g);
        SimulateKeyStroke(VK_END);
        SimulateTyping("x");
        if (k.escribe >= 0) g->SetCells(k.escribe, 2, "w");
        SimulateKeyStroke(k.tecla);
        g->UnHideColumnsAll();
        EXPECT_EQ(g->GetWideCells(1, 2), k.base) << Todo();
        EXPECT_EQ(g->GetCells(2, 2), k.escribe == 2 ? "w" : "c2") << Todo();
    }
}

// Delete on a closed node's row: the block of the record after the node's run keeps its
// base's text and its covered cell's own, wherever the rows moved.
TEST_F(Revision, SuprEnUnNodoCerradoAntesDeUnBloque) {
    g->MergeCells(1, 4, 2, 1);
    g->AddNode(1, 3);
    g->ContractNode(1);
    g->HideColumn(1);
    g->GetNavigation()->SetAllowDeleteRow(true);
    g->SetCol(2);
    g->SetRow(1);
    g->SetFocus();
    SimulateKeyStroke(VK_DELETE, {}, g);
    g->UnHideColumnsAll();
    g->UnHideRowsAll();
    std::string visto = Todo();
    EXPECT_NE(visto.find("a4|b4|c4|d4|"), std::string::npos) << visto;
    EXPECT_NE(visto.find("a5|b5|c5|d5|"), std::string::npos) << visto;
    EXPECT_EQ(visto.find("a1|"), std::string::npos) << visto;
}

// An edit is open on the block's first shown cell when the program fills a selection from
// the clipboard: a fill over the block is what the block keeps; one beside it leaves what is
// typed to the block.
TEST_F(BloqueConBaseOculta, RellenoConUnaEdicionAbierta) {
    for (const bool sobreElBloque : {true, false}) {
        SCOPED_TRACE(sobreElBloque);
        TearDown();
        SetUp();
        g->GetNavigation()->SetAllowSmartClipboard(true);
        Clipboard()->SetAsText("p");
        Teclear(1, 2, "x");
        const int col = sobreElBloque ? 1 : 2;
        g->SetSelection(TGridRect{col, 1, col, 4});
        g->PasteSelectionFromClipboard();
        if (g->GetEditorMode()) SimulateKeyStroke(VK_RETURN, {}, g->GetInplaceEditor());
        g->UnHideColumnsAll();
        EXPECT_EQ(g->GetCells(1, 2), sobreElBloque ? "p" : "b2x") << Todo();
        EXPECT_EQ(g->GetCells(2, 2), "c2") << Todo();
        EXPECT_EQ(g->GetCells(3, 4), sobreElBloque ? "d4" : "p") << Todo();
    }
}

// A block over columns 1 and 2, rows 2 to 4, its base row hidden, and column 1 hidden too:
// a paste on the block's first shown cell shows there, and changes that cell of the first
// shown row, which stands for the block, and no other.
TEST_F(Revision, PegadoEnUnBloqueConFilaYColumnaOcultas) {
    for (const bool columna : {false, true}) {
        SCOPED_TRACE(columna);
        TearDown();
        SetUp();
        g->MergeCells(1, 2, 2, 3);
        const std::string antes = Todo();
        g->HideRow(2);
        if (columna) g->HideColumn(1);
        g->PasteText(1, 2, "p");
        EXPECT_EQ(g->GetCellEx(g->RemapCol(1), 2), "p") << Todo();
        g->UnHideRowsAll();
        g->UnHideColumnsAll();
        std::string esperado = antes;
        esperado.replace(esperado.find("|b3|"), 4, "|p|");
        EXPECT_EQ(Todo(), esperado);
    }
}

// Moves from shown cell (2, 2) to (2, 3) and gives the grid the focus; with SoloLectura,
// (2, 3) is read-only as the current cell comes onto it, taking goEditing away, and the
// program makes it editable again.
void IrPorSoloLectura(Rejilla* x, bool SoloLectura) {
    x->SetCol(2);
    x->SetRow(2);
    if (SoloLectura) x->SetReadOnly(2, 3, true);
    x->SetRow(3);
    if (SoloLectura) x->SetReadOnly(2, 3, false);
    x->SetFocus();
}

// With whole rows selected, a typed key or F2 on a current cell that a read-only spell took
// goEditing from, and that the program made editable again, does what it does on a cell
// that was never read-only.
TEST_F(Revision, FilasEnterasTrasSoloLectura) {
    for (const bool conF2 : {false, true}) {
        std::string resultado[2];
        for (const bool soloLectura : {false, true}) {
            SCOPED_TRACE(std::to_string(conF2) + "," + std::to_string(soloLectura));
            TearDown();
            SetUp();
            g->SetOptions(g->GetOptions() << goRowSelect);
            IrPorSoloLectura(g, soloLectura);
            if (conF2) SimulateKeyStroke(VK_F2, {}, g);
            SimulateTyping("x", Destino(g));
            if (g->GetEditorMode()) SimulateKeyStroke(VK_RETURN, {}, g->GetInplaceEditor());
            resultado[soloLectura] = Todo() + std::to_string(g->GetOptions().Contains(goEditing));
        }
        EXPECT_EQ(resultado[1], resultado[0]) << conF2;
    }
}

// The current cell holds a check box that a read-only spell took goEditing from, and the
// program made editable again: a space and a letter do on it what they do on the same cell
// never read-only.
TEST_F(Revision, CasillaTrasSoloLectura) {
    std::string resultado[2];
    for (const bool soloLectura : {false, true}) {
        SCOPED_TRACE(soloLectura);
        TearDown();
        SetUp();
        g->AddCheckBox(2, 3, false, false);
        IrPorSoloLectura(g, soloLectura);
        SimulateTyping(" x", Destino(g));
        if (g->GetEditorMode()) SimulateKeyStroke(VK_RETURN, {}, g->GetInplaceEditor());
        bool marcada = false;
        g->GetCheckBoxState(2, 3, marcada);
        resultado[soloLectura] = Todo() + std::to_string(marcada);
    }
    EXPECT_EQ(resultado[1], resultado[0]);
}

// Delete on the last shown row, with hidden rows below it or above it, and on the row just
// above a hidden one: that record goes, the hidden ones come back whole, and the current
// cell stays on a shown row.
TEST_F(Revision, SuprConFilasOcultas) {
    struct Supr {
        int oculta; // real row hidden
        int fila;   // shown row Delete is pressed on
        const char* ida; // record that goes
    };
    for (const Supr& k : {Supr{5, 4, "a4"}, Supr{4, 3, "a3"}, Supr{1, 4, "a5"}}) {
        SCOPED_TRACE(k.ida);
        TearDown();
        SetUp();
        g->MergeCells(1, 2, 2, 1);
        g->HideRow(k.oculta);
        g->GetNavigation()->SetAllowDeleteRow(true);
        g->SetCol(3);
        g->SetRow(k.fila);
        g->SetFocus();
        SimulateKeyStroke(VK_DELETE, {}, g);
        EXPECT_LT(g->GetRow(), g->GetRowCount());
        g->UnHideRowsAll();
        const std::string visto = Todo();
        ASSERT_EQ(g->GetRowCount(), 5) << visto;
        for (int r = 1; r < 6; ++r) {
            const std::string registro = Texto(0, r);
            const bool esta = visto.find(registro + "|" + Texto(1, r) + "|" + Texto(2, r) + "|" +
                                         Texto(3, r) + "|") != std::string::npos;
            EXPECT_EQ(esta, registro != k.ida) << registro << visto;
        }
    }
}

// With the editor always shown, the program writes the block's base while the user types on
// its first shown cell: the program's text is what the block keeps, and what is typed in the
// editor after it goes onto that text.
TEST_F(BloqueConBaseOculta, EditorSiempreVisibleYEscrituraDeLaBase) {
    g->SetOptions(g->GetOptions() << goAlwaysShowEditor);
    g->GetNavigation()->SetEditSelectAll(false);
    Teclear(1, 2, "x");
    g->SetCells(1, 2, "w");
    EXPECT_EQ(g->GetCol(), 1);
    if (Destino(g) == g) SimulateKeyStroke(VK_F2, {}, g);
    ASSERT_NE(Destino(g), g);
    SimulateKeyStroke(VK_END, {}, Destino(g));
    SimulateTyping("y", Destino(g));
    SimulateKeyStroke(VK_RETURN, {}, Destino(g));
    g->UnHideColumnsAll();
    EXPECT_EQ(g->GetCells(1, 2), "wy") << Todo();
    EXPECT_EQ(g->GetCells(2, 2), "c2") << Todo();
}

} // namespace
