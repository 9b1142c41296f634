// An edit of the advanced grid while the view or the current cell moves under the open
// editor: the scroll bars (line, page, thumb), the wheel, TopRow and LeftCol from code, the
// program moving the current cell, undo and redo, a column moved or widened, rows inserted
// above. Every editor kind ends as any other end does: its value validated, once, into the
// cell it was opened on (wherever that cell went), recorded for undo, the undo position within
// the list, and no other cell changed. Then the faults of single paths, each by its smallest
// steps: a refused value on a scroll, a spin confirmed unchanged, undo and redo with an editor
// open, and an editor over a merged block cut by the scroll.

#include "controles/grid/editing/grid_editors.h"
#include "controles/grid/editing/undo_redo.h"
#include "controles/grid/kav_grid.h"
#include "plataforma/base/date_time_text.h"
#include "plataforma/base/dates.h"
#include "plataforma/gui/kernel/messages.h"
#include "plataforma/gui/testing/input_simulation.h"
#include "plataforma/gui/widgets/edit.h"
#include "tests/comun/carpeta_temporal.h"
#include "tests/comun/pruebas.h"
#include "tests/comun/semillas.h"
#include "tests/controles/grid/editores_prueba.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// How an edit is ended at last.
enum class Fin { Intro, Clic, OtroControl };

// 12 real columns by 40 rows, real columns 1 and 9 hidden (one on each side of the edited
// one), every cell a text of its own; the editor kind under test edits the column shown at 2
// (real 3), wherever it moves; an undo component and an edit box beside the grid.
class EdicionMovida : public Editores {
protected:
    void SetUp() override {
        Editores::SetUp();
        g->SetOptions(g->GetOptions() << goTabs);
        g->SetColCount(12);
        g->SetRowCount(40);
        for (int r = 0; r < g->GetRowCount(); ++r)
            for (int c = 0; c < g->GetColCount(); ++c)
                g->SetCells(c, r, ("F" + std::to_string(r) + "C" + std::to_string(c)).c_str());
        g->HideColumn(1);
        g->HideColumn(9);
        g->SetColWidths(2, 120);
        editada = g->GetColId(TRealCol(g->RemapCol(2)));
        g->OnGetEditorType = [this](TObject*, int col, int, TEditorType& e) {
            if (g->GetColId(TRealCol(col)) == editada) e = tipo;
        };
        deshacer = new TKavGridUndoRedo(ventana.get());
        g->SetUndoRedo(deshacer);
        otro = new TEdit(ventana.get());
        otro->SetParent(ventana.get());
        otro->SetBounds(10, 300, 100, 24);
        for (const char* t : {"7", "8", "9"})
            g->AddComboString(t);
        g->SetFocus();
        Ir(2, 2);
    }
    // The editor open over its cell: a control, or the text editor.
    TWinControl* Editor() const {
        if (TWinControl* c = Activo()) return c->GetVisible() ? c : nullptr;
        TInplaceEdit* e = g->GetInplaceEditor();
        return e && e->GetVisible() ? e : nullptr;
    }
    // Every cell by its row and its real column, wherever they stand.
    using Clave = std::pair<uint64_t, uint64_t>;
    std::map<Clave, std::string> Foto() const {
        std::map<Clave, std::string> f;
        for (int r = 0; r < g->GetRowCount(); ++r)
            for (int c = 0; c < g->TotalColCount(); ++c)
                f[{g->GetRowId(r).Value(), g->GetColId(TRealCol(c)).Value()}] =
                    g->GetWideCells(c, r).ToAnsiString().str();
        return f;
    }
    // Where the cell of a row and a column stands now (shown column, row); (-1, -1) when it
    // is not shown.
    TPoint Donde(Clave k) const {
        for (int r = 0; r < g->GetRowCount(); ++r)
            if (g->GetRowId(r).Value() == k.first)
                for (int c = 0; c < g->GetColCount(); ++c)
                    if (g->GetColId(TRealCol(g->RemapCol(c))).Value() == k.second)
                        return TPoint(c, r);
        return TPoint(-1, -1);
    }
    // A fresh grid whose edited cell (shown 2, 2) holds "7", edited by Tipo (a program's
    // editor linked for edCustom); the cell's key.
    Clave Preparar(TEditorType Tipo) {
        TearDown();
        SetUp();
        tipo = Tipo;
        if (Tipo == edCustom) g->SetEditLink(new EnlaceEdit(ventana.get()));
        g->SetCells(g->RemapCol(2), 2, "7");
        return {g->GetRowId(2).Value(), editada.Value()};
    }
    // An open editor lies over its cell, wherever the cell went, and the current cell is
    // that one.
    void SobreSuCelda(Clave Celda) const {
        TWinControl* ed = Editor();
        if (!ed) return;
        const TPoint suya = Donde(Celda);
        ASSERT_GE(suya.x, 0);
        EXPECT_EQ(TPoint(g->GetCol(), g->GetRow()), suya);
        const TRect r = g->CellRect(suya.x, suya.y);
        EXPECT_GE(ed->GetTop(), r.Top - 2);
        EXPECT_LT(ed->GetTop(), r.Bottom);
        EXPECT_GE(ed->GetLeft(), r.Left - 2);
        EXPECT_LT(ed->GetLeft(), r.Right);
    }
    // Every cell as Esperado has it, every row shown again; the cells of rows inserted since
    // are empty.
    void ComoSeEspera(std::map<Clave, std::string> Esperado) const {
        g->UnHideRowsAll();
        const std::map<Clave, std::string> ahora = Foto();
        for (const auto& [k, v] : ahora)
            if (!Esperado.count(k)) {
                EXPECT_EQ(v, "") << "fila nueva";
                Esperado[k] = v;
            }
        EXPECT_EQ(ahora, Esperado);
    }
    // Ends the edit the way Fin says: Return in the editor when one is open, a click on a
    // cell in view that is neither the edited one nor the current one (a click there opens an
    // editor), or the focus given to another control. False when a program's editor, still
    // open, would not be told that the focus left it.
    bool Terminar(Fin Como, Clave Celda, TEditorType Tipo) {
        switch (Como) {
        case Fin::Intro:
            if (TWinControl* ed = Editor()) SimulateKeyStroke(VK_RETURN, {}, ed);
            break;
        case Fin::Clic: {
            const TPoint suya = Donde(Celda);
            TPoint otra(g->GetLeftCol() + 1, g->GetTopRow() + 1);
            while (otra == suya || otra == TPoint(g->GetCol(), g->GetRow()))
                ++otra.x;
            const TRect r = g->CellRect(otra.x, otra.y);
            SimulateClick(g, r.Left + 5, r.Top + 5);
            break;
        }
        case Fin::OtroControl:
            if (Tipo == edCustom && Editor()) return false;
            SimulateClick(otro, 5, 5);
            break;
        }
        return true;
    }
    // Every value validation hears goes into Oidos; it is refused when Rechaza is.
    void Validar(std::vector<std::string>& Oidos, bool Rechaza) {
        auto anota = [&Oidos, Rechaza](const std::string& v, bool& ok) {
            Oidos.push_back(v);
            ok = !Rechaza;
        };
        g->OnCellValidate = [anota](TObject*, int, int, AnsiString& v, bool& ok) {
            anota(v.str(), ok);
        };
        g->OnCellValidateWide = [anota](TObject*, int, int, WideString& v, bool& ok) {
            anota(v.ToAnsiString().str(), ok);
        };
    }
    TGridColId editada;
    TKavGridUndoRedo* deshacer = nullptr;
    TEdit* otro = nullptr;
};

// The whole text of the open editor replaced by typing (a numeric text editor drops Ctrl+A's
// character, so the text editor's is selected directly).
void TodoYTeclear(Rejilla* x, const char* Texto) {
    TInplaceEdit* e = x->GetInplaceEditor();
    if (e && e->GetVisible())
        e->SelectAll();
    else
        SimulateKeyStroke('A', {ssCtrl});
    SimulateTyping(Texto);
}

struct Clase {
    TEditorType tipo;
    const char* nombre;
    // What the user does in the open editor, and the cell's text it leads to.
    std::function<void(Rejilla*)> cambio;
    std::string escrito;
    // Whether the editor hands its value to validation (the date picker, the wide combo and
    // a program's editor write it as they hide, unchecked), and whether the validation records
    // it for undo (not a wide text's).
    bool valida;
    bool registra;
};

struct Movimiento {
    const char* nombre;
    std::function<void(Rejilla*)> hacer;
};

// Every editor kind: what the user does in it and what that writes.
const std::vector<Clase>& Clases() {
    static const TDateTime fecha = EncodeDate(2025, 3, 20);
    auto teclear = [](const char* t) { return [t](Rejilla*) { SimulateTyping(t); }; };
    auto todoYTeclear = [](const char* t) { return [t](Rejilla* x) { TodoYTeclear(x, t); }; };
    static const std::vector<Clase> editores = {
        {edNormal, "texto", todoYTeclear("99"), "99", true, true},
        {edNumeric, "numérico", todoYTeclear("99"), "99", true, true},
        {edComboEdit, "combo", teclear("9"), "9", true, true},
        {edComboList, "lista", [](Rejilla*) { SimulateKeyStroke(VK_DOWN); }, "8", true, true},
        {edSpinEdit, "spin", teclear("9"), "9", true, true},
        {edEditBtn, "edición con botón", teclear("9"), "9", true, true},
        {edNumericEditBtn, "numérico con botón", teclear("9"), "9", true, true},
        {edUnitEditBtn, "unidades con botón", teclear("9"), "9", true, true},
        {edUniEdit, "edición ancha", todoYTeclear("9"), "9", true, false},
        {edUniEditBtn, "edición ancha con botón", todoYTeclear("9"), "9", true, false},
        {edDateEdit, "fecha",
         [](Rejilla* x) { x->GetEditorControls().DatePicker()->SetDate(fecha); },
         DateToStr(fecha).str(), false, false},
        {edUniComboEdit, "combo ancho", todoYTeclear("9"), "9", false, false},
        {edCustom, "enlace",
         [](Rejilla* x) { static_cast<EnlaceEdit*>(x->GetEditLink())->edit->SetText("nuevo"); },
         "nuevo", false, false},
    };
    return editores;
}

// Every way the view or the current cell moves while an editor is open.
const std::vector<Movimiento>& Movimientos() {
    static const std::vector<Movimiento> movimientos = {
        {"línea de la barra",
         [](Rejilla* x) {
             for (int i = 0; i < 3; ++i)
                 x->Perform(WM_VSCROLL, SB_LINEDOWN, 0);
         }},
        {"página de la barra", [](Rejilla* x) { x->Perform(WM_VSCROLL, SB_PAGEDOWN, 0); }},
        {"pulgar de la barra",
         [](Rejilla* x) { x->Perform(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 127), 0); }},
        {"página de la barra horizontal",
         [](Rejilla* x) { x->Perform(WM_HSCROLL, SB_PAGEDOWN, 0); }},
        {"rueda",
         [](Rejilla* x) {
             const TRect r = x->CellRect(5, 5);
             SimulateWheel(x, -120, r.Left + 5, r.Top + 5);
         }},
        {"TopRow", [](Rejilla* x) { x->SetTopRow(20); }},
        {"LeftCol", [](Rejilla* x) { x->SetLeftCol(6); }},
        {"SetRow", [](Rejilla* x) { x->SetRow(7); }},
        {"SetCol", [](Rejilla* x) { x->SetCol(4); }},
        {"Undo", [](Rejilla* x) { x->GetUndoRedo()->Undo(); }},
        {"Redo", [](Rejilla* x) { x->GetUndoRedo()->Redo(); }},
        {"columna movida", [](Rejilla* x) { x->MoveColumn(2, 6); }},
        {"columna ensanchada", [](Rejilla* x) { x->SetColWidths(2, 160); }},
        {"filas insertadas encima", [](Rejilla* x) { x->InsertRows(1, 2); }},
        {"orden descendente",
         [](Rejilla* x) {
             x->GetSortSettings()->SetDirection(sdDescending);
             x->SortByColumn(4);
         }},
        {"fila de encima oculta", [](Rejilla* x) { x->HideRow(1); }},
        {"filas mostradas", [](Rejilla* x) { x->UnHideRowsAll(); }},
        {"columna insertada a la izquierda", [](Rejilla* x) { x->InsertCols(1, 1); }},
    };
    return movimientos;
}

TEST_F(EdicionMovida, CadaEditorTerminaEnSuCeldaSeMuevaLoQueSeMueva) {
    const std::vector<Clase>& editores = Clases();
    const std::vector<Movimiento>& movimientos = Movimientos();
    for (const Clase& e : editores)
        for (const Movimiento& m : movimientos)
            for (Fin fin : {Fin::Intro, Fin::Clic, Fin::OtroControl}) {
                SCOPED_TRACE(std::string(e.nombre) + ", " + m.nombre + ", " +
                             (fin == Fin::Intro  ? "Intro"
                              : fin == Fin::Clic ? "clic en otra celda"
                                                 : "foco a otro control"));
                const Clave celda = Preparar(e.tipo);
                std::vector<std::string> validaciones;
                auto anota = [&](int c, int r, const std::string& v) {
                    const bool suya = g->GetRowId(r).Value() == celda.first &&
                                      g->GetColId(TRealCol(c)).Value() == celda.second;
                    validaciones.push_back((suya ? "suya " : "otra ") + v);
                };
                g->OnCellValidate = [&](TObject*, int c, int r, AnsiString& v, bool&) {
                    anota(c, r, v.str());
                };
                g->OnCellValidateWide = [&](TObject*, int c, int r, WideString& v, bool&) {
                    anota(c, r, v.ToAnsiString().str());
                };
                std::map<Clave, std::string> esperado = Foto();
                SimulateKeyStroke(VK_F2);
                ASSERT_TRUE(Abierto(Editor()));
                e.cambio(g);
                m.hacer(g);
                SobreSuCelda(celda);
                // A program's editor still open is not told that the focus left it.
                if (!Terminar(fin, celda, e.tipo)) continue;
                EXPECT_EQ(Editor(), nullptr);
                // Undo right after the edit takes the recorded edit back.
                const bool deshecho = e.registra && std::string(m.nombre) == "Undo";
                esperado[celda] = deshecho ? "7" : e.escrito;
                ComoSeEspera(esperado);
                const std::vector<std::string> unaVez{"suya " + e.escrito};
                EXPECT_EQ(validaciones, e.valida ? unaVez : std::vector<std::string>{});
                // Undo holds the edit, and its position stays within the list.
                const int cuenta = deshacer->GetItems()->GetCount();
                EXPECT_EQ(cuenta, e.registra ? 1 : 0);
                EXPECT_LE(deshacer->GetPosition(), cuenta);
                if (!e.registra) continue;
                g->SetFocus();
                if (deshecho) {
                    deshacer->Redo();
                    EXPECT_EQ(Foto()[celda], e.escrito);
                } else {
                    deshacer->Undo();
                    EXPECT_EQ(Foto()[celda], "7");
                    deshacer->Redo();
                    EXPECT_EQ(Foto()[celda], e.escrito);
                }
                EXPECT_EQ(deshacer->GetPosition(), 1);
            }
}

// Seeded random runs against a plain model of the cells and of the undo list. Each axis its
// own draw: the editor kind, one to three moves while it is open (an undo or a redo among
// them steps the model's list once the edit ended), whether validation refuses the value, and
// the way the edit ends. A move after which the editor is gone ended the edit: the value is
// in its own cell (the old text when refused) and recorded; while it is open, it lies over
// its cell. QUENBAR_SEMILLAS sets the number of seeds (60 by default), QUENBAR_SEMILLA_INICIAL
// the first, QUENBAR_PASOS the most moves of a seed (3).
TEST_F(EdicionMovida, SecuenciasAlAzarContraUnModelo) {
    const unsigned semillas = SemillasDePrueba(60), desde = PrimeraSemilla();
    const char* env = std::getenv("QUENBAR_PASOS");
    const size_t masPasos = env ? static_cast<size_t>(std::max(1, std::atoi(env))) : 3;
    const std::vector<Clase>& editores = Clases();
    const std::vector<Movimiento>& movimientos = Movimientos();
    for (unsigned semilla = desde; semilla < desde + semillas; ++semilla) {
        std::mt19937 azar(semilla);
        auto al = [&azar](size_t n) { return static_cast<size_t>(azar() % n); };
        const Clase& e = editores[al(editores.size())];
        std::vector<const Movimiento*> pasos(1 + al(masPasos));
        for (auto& m : pasos)
            m = &movimientos[al(movimientos.size())];
        const bool rechaza = al(4) == 0;
        const Fin fin = static_cast<Fin>(al(3));
        std::string traza = "semilla " + std::to_string(semilla) + ": " + e.nombre + ";";
        for (const Movimiento* m : pasos)
            traza += std::string(" ") + m->nombre + ";";
        SCOPED_TRACE(traza + (rechaza ? " rechazado" : "") + " fin " +
                     std::to_string(static_cast<int>(fin)));
        const Clave celda = Preparar(e.tipo);
        int otras = 0;
        auto valida = [&](int c, int r, const std::string& v, bool& ok) {
            if (g->GetRowId(r).Value() != celda.first ||
                g->GetColId(TRealCol(c)).Value() != celda.second || v != e.escrito)
                ++otras;
            if (rechaza) ok = false;
        };
        g->OnCellValidate = [&](TObject*, int c, int r, AnsiString& v, bool& ok) {
            valida(c, r, v.str(), ok);
        };
        g->OnCellValidateWide = [&](TObject*, int c, int r, WideString& v, bool& ok) {
            valida(c, r, v.ToAnsiString().str(), ok);
        };
        std::map<Clave, std::string> modelo = Foto();
        // The model's undo list: the edited cell's texts before and after.
        std::vector<std::pair<std::string, std::string>> lista;
        size_t posicion = 0;
        const bool queda = !rechaza || !e.valida; // the value the edit leaves
        auto termina = [&] {
            if (!queda) return;
            modelo[celda] = e.escrito;
            if (!e.registra) return;
            lista.emplace_back("7", e.escrito);
            posicion = lista.size();
        };
        SimulateKeyStroke(VK_F2);
        ASSERT_TRUE(Abierto(Editor()));
        e.cambio(g);
        bool abierto = true;
        for (const Movimiento* m : pasos) {
            m->hacer(g);
            SobreSuCelda(celda);
            if (abierto && !Editor()) {
                abierto = false;
                termina();
            }
            // Undo and redo step once no edit is open.
            const std::string nombre = m->nombre;
            if (abierto) continue;
            if (nombre == "Undo" && posicion > 0) modelo[celda] = lista[--posicion].first;
            if (nombre == "Redo" && posicion < lista.size())
                modelo[celda] = lista[posicion++].second;
        }
        if (abierto) {
            if (!Terminar(fin, celda, e.tipo)) continue;
            if (!Editor()) {
                termina();
            } else {
                // Refused: the editor stays open with the cell's text; Escape gives it up.
                SimulateKeyStroke(VK_ESCAPE, {}, Editor());
                EXPECT_EQ(Editor(), nullptr);
            }
        }
        ComoSeEspera(modelo);
        EXPECT_EQ(otras, 0);
        EXPECT_EQ(deshacer->GetItems()->GetCount(), static_cast<int>(lista.size()));
        EXPECT_EQ(deshacer->GetPosition(), static_cast<int>(posicion));
    }
}

// A value the validation refuses, left by a scroll that takes the text editor's cell out of
// view (or a kind that does not follow the view): the cell keeps its text, asked once; then
// another cell is clicked and nothing more happens.
TEST_F(EdicionMovida, ValorRechazadoAlDesplazarNoQueda) {
    const Movimiento movimientos[] = {
        {"página de la barra", [](Rejilla* x) { x->Perform(WM_VSCROLL, SB_PAGEDOWN, 0); }},
        {"TopRow", [](Rejilla* x) { x->SetTopRow(20); }},
    };
    int preguntas = 0;
    g->OnCellValidate = [&](TObject*, int, int, AnsiString& v, bool& ok) {
        ++preguntas;
        ok = v != "99";
    };
    for (TEditorType t : {edNormal, edNumeric, edFloat})
        for (const Movimiento& m : movimientos) {
            SCOPED_TRACE(std::string(m.nombre) + ", tipo " + std::to_string(t));
            tipo = t;
            g->SetTopRow(1);
            g->SetCells(g->RemapCol(2), 2, "7");
            g->SetFocus();
            Ir(2, 2);
            preguntas = 0;
            SimulateKeyStroke(VK_F2);
            ASSERT_TRUE(Abierto(Editor()));
            TodoYTeclear(g, "99");
            m.hacer(g);
            const TRect r = g->CellRect(g->GetLeftCol() + 1, g->GetTopRow() + 1);
            SimulateClick(g, r.Left + 5, r.Top + 5);
            if (Editor()) SimulateKeyStroke(VK_ESCAPE);
            EXPECT_EQ(g->GetCells(g->RemapCol(2), 2), "7");
            EXPECT_EQ(preguntas, 1);
            EXPECT_EQ(deshacer->GetItems()->GetCount(), 0);
        }
}

// A spin editor opened and confirmed without a change writes nothing, however it is left:
// the cell keeps a value out of the spin's range and a number the spin would write otherwise.
TEST_F(EdicionMovida, SpinSinCambiosNoReescribe) {
    struct Caso {
        TEditorType tipo;
        const char* texto;
    };
    const Caso casos[] = {
        {edSpinEdit, "250"},          {edSpinEdit, "-5"},       {edFloatSpinEdit, "0,125"},
        {edFloatSpinEdit, "1.234,5"}, {edTimeSpinEdit, "7:05"}, {edDateSpinEdit, "no es fecha"},
    };
    int preguntas = 0;
    g->OnCellValidate = [&](TObject*, int, int, AnsiString&, bool&) { ++preguntas; };
    for (const Caso& c : casos)
        for (WORD salida : {WORD(VK_RETURN), WORD(VK_TAB), WORD(VK_DOWN), WORD(0)}) {
            SCOPED_TRACE(std::string(c.texto) + ", tecla " + std::to_string(salida));
            tipo = c.tipo;
            g->SetCells(g->RemapCol(2), 2, c.texto);
            g->SetFocus();
            Ir(2, 2);
            preguntas = 0;
            SimulateKeyStroke(VK_F2);
            ASSERT_TRUE(Abierto(Editor()));
            if (salida)
                SimulateKeyStroke(salida);
            else
                SimulateClick(otro, 5, 5);
            EXPECT_EQ(Editor(), nullptr);
            EXPECT_EQ(g->GetCells(g->RemapCol(2), 2), c.texto);
            EXPECT_EQ(preguntas, 0);
            EXPECT_EQ(deshacer->GetItems()->GetCount(), 0);
        }
    // A change still writes.
    tipo = edSpinEdit;
    g->SetCells(g->RemapCol(2), 2, "250");
    g->SetFocus();
    Ir(2, 2);
    SimulateKeyStroke(VK_F2);
    SimulateTyping("42");
    SimulateKeyStroke(VK_RETURN);
    EXPECT_EQ(g->GetCells(g->RemapCol(2), 2), "42");
    EXPECT_EQ(preguntas, 1);
}

// Redo with an editor open ends the edit first: it is recorded, and the undo position stays
// within the list, so that undo goes on working.
TEST_F(EdicionMovida, RehacerConEditorAbiertoNoSaleDeLaLista) {
    const int c2 = g->RemapCol(2), c4 = g->RemapCol(4);
    SimulateKeyStroke(VK_F2);
    SimulateKeyStroke('A', {ssCtrl});
    SimulateTyping("aa");
    SimulateKeyStroke(VK_RETURN);
    ASSERT_EQ(g->GetCells(c2, 2), "aa");
    deshacer->Undo();
    ASSERT_EQ(g->GetCells(c2, 2), "F2C3");
    Ir(4, 5);
    SimulateKeyStroke(VK_F2);
    SimulateKeyStroke('A', {ssCtrl});
    SimulateTyping("zz");
    deshacer->Redo();
    if (Editor()) SimulateKeyStroke(VK_RETURN);
    EXPECT_EQ(g->GetCells(c4, 5), "zz");
    EXPECT_LE(deshacer->GetPosition(), deshacer->GetItems()->GetCount());
    EXPECT_TRUE(deshacer->CanUndo());
    deshacer->Undo();
    EXPECT_EQ(g->GetCells(c4, 5), "F5C5");
    EXPECT_EQ(g->GetCells(c2, 2), "F2C3");
}

// Undo of the very cell the editor is open on (a toolbar button leaves the editor open):
// the typed text is recorded first and taken back, not thrown away; redo brings it back.
TEST_F(EdicionMovida, DeshacerLaCeldaAbiertaNoPierdeLoEscrito) {
    const int c = g->RemapCol(2);
    for (const char* texto : {"aa", "zz"}) {
        SimulateKeyStroke(VK_F2);
        SimulateKeyStroke('A', {ssCtrl});
        SimulateTyping(texto);
        if (std::string(texto) == "aa") SimulateKeyStroke(VK_RETURN);
        Ir(2, 2);
    }
    deshacer->Undo();
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(g->GetCells(c, 2), "aa");
    deshacer->Redo();
    EXPECT_EQ(g->GetCells(c, 2), "zz");
    EXPECT_EQ(deshacer->GetPosition(), 2);
    EXPECT_EQ(deshacer->GetItems()->GetCount(), 2);
}

// The editor of a merged block cut at its left by the scroll lies within the scrolling area,
// not over the fixed column; a control editor as well.
TEST_F(EdicionMovida, EditorDeBloqueCortadoPorElDesplazamiento) {
    for (TEditorType t : {edNormal, edComboEdit}) {
        for (bool ocultas : {true, false}) {
            SCOPED_TRACE(std::to_string(t) + (ocultas ? " con columnas ocultas" : ""));
            TearDown();
            SetUp();
            if (!ocultas) {
                g->UnHideColumn(1);
                g->UnHideColumn(9);
            }
            tipo = t;
            // Shown columns 2 .. 4 of rows 2 .. 3.
            g->MergeCells(g->RemapCol(2), 2, 3, 2);
            g->SetLeftCol(3);
            const TRect bloque = g->CellRect(3, 2);
            ASSERT_LT(bloque.Left, g->GetColWidths(0));
            SimulateClick(g, bloque.Right - 5, bloque.Top + 5);
            SimulateKeyStroke(VK_F2);
            TWinControl* ed = Editor();
            ASSERT_TRUE(Abierto(ed));
            EXPECT_GE(ed->GetLeft(), g->GetColWidths(0));
            EXPECT_GE(ed->GetTop(), g->GetRowHeights(0));
            EXPECT_LE(ed->GetLeft() + ed->GetWidth(), bloque.Right);
            SimulateKeyStroke(VK_ESCAPE);
        }
    }
}

// --- the grid changed under an open editor of every kind ---

// Every text of the grid's shown rows, by real column, however the columns were renumbered.
std::multiset<std::string> Textos(Rejilla* x) {
    std::multiset<std::string> t;
    for (int r = 0; r < x->GetRowCount(); ++r)
        for (int c = 0; c < x->TotalColCount(); ++c)
            t.insert(x->GetWideCells(c, r).ToAnsiString().str());
    return t;
}

// Columns inserted or removed left of the open editor, grouping by another column and back:
// every kind follows its column, and its value lands once, validated, in its own cell; the
// column put back by UnGroup and the one now at the editor's old place keep their texts.
// Grouping by the editor's own column validates the edit into its cell first.
TEST_F(EdicionMovida, CadaEditorSigueASuColumna) {
    struct Cambio {
        const char* nombre;
        // Before the editor opens, while it is open, and after it ended.
        std::function<void(Rejilla*)> antes, durante, despues;
        bool sigueSuColumna; // the edited column keeps its identity
    };
    const Cambio cambios[] = {
        {"InsertCols a la izquierda", nullptr, [](Rejilla* x) { x->InsertCols(1, 1); }, nullptr,
         true},
        {"RemoveCols a la izquierda", nullptr, [](Rejilla* x) { x->RemoveCols(2, 1); }, nullptr,
         true},
        {"Group(2), UnGroup al final", nullptr, [](Rejilla* x) { x->Group(2); },
         [](Rejilla* x) { x->UnGroup(); }, true},
        {"UnGroup de una rejilla agrupada", [](Rejilla* x) { x->Group(2); },
         [](Rejilla* x) { x->UnGroup(); }, nullptr, true},
        {"Group de su propia columna", nullptr, [](Rejilla* x) { x->Group(3); },
         [](Rejilla* x) { x->UnGroup(); }, false},
        // The editor's column lands in the nodes' column, where no cell can be current.
        {"Group de la primera columna mostrada",
         [](Rejilla* x) {
             x->SetFixedCols(0);
             x->HideColumn(0);
         },
         [](Rejilla* x) { x->Group(2); }, [](Rejilla* x) { x->UnGroup(); }, true},
    };
    for (const Clase& e : Clases())
        for (const Cambio& m : cambios) {
            SCOPED_TRACE(std::string(e.nombre) + ", " + m.nombre);
            // The texts the same changes leave without an editor, the edited one's value
            // in place of "7".
            Preparar(e.tipo);
            for (const auto& paso : {m.antes, m.durante, m.despues})
                if (paso) paso(g);
            std::multiset<std::string> esperado = Textos(g);
            esperado.erase(esperado.find("7"));
            esperado.insert(e.escrito);
            const Clave celda = Preparar(e.tipo);
            std::vector<std::string> validaciones;
            auto anota = [&](const std::string& v) { validaciones.push_back(v); };
            g->OnCellValidate = [&](TObject*, int, int, AnsiString& v, bool&) { anota(v.str()); };
            g->OnCellValidateWide = [&](TObject*, int, int, WideString& v, bool&) {
                anota(v.ToAnsiString().str());
            };
            if (m.antes) m.antes(g);
            const TPoint suya = Donde(celda);
            ASSERT_GE(suya.x, 0);
            Ir(suya.x, suya.y);
            SimulateKeyStroke(VK_F2);
            ASSERT_TRUE(Abierto(Editor()));
            e.cambio(g);
            m.durante(g);
            SobreSuCelda(celda);
            if (TWinControl* ed = Editor()) SimulateKeyStroke(VK_RETURN, {}, ed);
            EXPECT_EQ(Editor(), nullptr);
            if (m.despues) m.despues(g);
            EXPECT_EQ(Textos(g), esperado);
            if (m.sigueSuColumna) {
                EXPECT_EQ(Foto()[celda], e.escrito);
            }
            EXPECT_EQ(validaciones,
                      e.valida ? std::vector<std::string>{e.escrito} : std::vector<std::string>{});
        }
}

// The editor's row or column hides (HideRow, a filter, a node contracted over it, HideColumn)
// while the value is typed: every kind ends as the text editor does, its value validated
// and recorded into its own cell, even hidden, or, refused, the cell keeps its text, asked
// once; then another cell is clicked and everything is shown again.
TEST_F(EdicionMovida, EditorCuyaCeldaSeOcultaValidaEnSuCelda) {
    struct Ocultar {
        const char* nombre;
        std::function<void(Rejilla*)> antes, ocultar, mostrar;
    };
    const Ocultar formas[] = {
        {"HideRow", nullptr, [](Rejilla* x) { x->HideRow(2); },
         [](Rejilla* x) { x->UnHideRowsAll(); }},
        {"un filtro", nullptr,
         [](Rejilla* x) {
             TFilterData* f = x->GetFilter()->Add();
             f->SetColumn(4);
             f->SetCondition("F5C4");
             x->SetFilterActive(true);
         },
         [](Rejilla* x) { x->SetFilterActive(false); }},
        {"ContractNode", [](Rejilla* x) { x->AddNode(1, 3); },
         [](Rejilla* x) { x->ContractNode(1); }, [](Rejilla* x) { x->ExpandNode(1); }},
        {"HideColumn", nullptr, [](Rejilla* x) { x->HideColumn(3); },
         [](Rejilla* x) { x->UnHideColumnsAll(); }},
        {"HideRow y luego HideColumn", nullptr,
         [](Rejilla* x) {
             x->HideRow(2);
             x->HideColumn(3);
         },
         [](Rejilla* x) {
             x->UnHideRowsAll();
             x->UnHideColumnsAll();
         }},
    };
    for (const Clase& e : Clases())
        for (const Ocultar& o : formas)
            for (bool rechaza : {false, true}) {
                SCOPED_TRACE(std::string(e.nombre) + ", " + o.nombre +
                             (rechaza ? ", rechazado" : ""));
                const Clave celda = Preparar(e.tipo);
                int preguntas = 0;
                g->OnCellValidate = [&](TObject*, int, int, AnsiString&, bool& ok) {
                    ++preguntas;
                    ok = !rechaza;
                };
                g->OnCellValidateWide = [&](TObject*, int, int, WideString&, bool& ok) {
                    ++preguntas;
                    ok = !rechaza;
                };
                if (o.antes) o.antes(g);
                std::map<Clave, std::string> esperado = Foto();
                SimulateKeyStroke(VK_F2);
                ASSERT_TRUE(Abierto(Editor()));
                e.cambio(g);
                o.ocultar(g);
                ASSERT_EQ(Donde(celda), TPoint(-1, -1));
                EXPECT_EQ(Editor(), nullptr);
                const TRect r = g->CellRect(g->GetLeftCol() + 1, g->GetTopRow() + 3);
                SimulateClick(g, r.Left + 5, r.Top + 5);
                if (Editor()) SimulateKeyStroke(VK_ESCAPE, {}, Editor());
                o.mostrar(g);
                const bool queda = !rechaza || !e.valida;
                esperado[celda] = queda ? e.escrito : "7";
                ComoSeEspera(esperado);
                EXPECT_EQ(preguntas, e.valida ? 1 : 0);
                EXPECT_EQ(deshacer->GetItems()->GetCount(), queda && e.registra ? 1 : 0);
            }
}

// The grid's contents replaced (a file loaded, Clear, ClearNormalCells) while any editor is
// open with a typed value: the edit ends first, validated as any edit; afterwards Escape or
// Return in what was the editor writes nothing into the new contents, and validation never
// receives the loaded text.
TEST_F(EdicionMovida, CargarOLimpiarTerminaLaEdicionAntes) {
    CarpetaTemporal carpeta;
    const AnsiString fichero = carpeta.Ruta() + "/rejilla.txt";
    struct Sustituir {
        const char* nombre;
        std::function<void(Rejilla*)> hacer;
        std::string queda; // the edited cell's text afterwards
    };
    const Sustituir formas[] = {
        {"LoadFromFile", [&](Rejilla* x) { x->LoadFromFile(fichero); }, "L"},
        {"Clear", [](Rejilla* x) { x->Clear(); }, ""},
        {"ClearNormalCells", [](Rejilla* x) { x->ClearNormalCells(); }, ""},
    };
    for (const Clase& e : Clases())
        for (const Sustituir& s : formas)
            for (WORD tecla : {WORD(VK_ESCAPE), WORD(VK_RETURN)})
                for (bool rechaza : {false, true}) {
                    SCOPED_TRACE(std::string(e.nombre) + ", " + s.nombre + ", tecla " +
                                 std::to_string(tecla) + (rechaza ? ", rechazado" : ""));
                    const Clave celda = Preparar(e.tipo);
                    g->SetCells(g->RemapCol(2), 2, "L");
                    g->SaveToFile(fichero);
                    g->SetCells(g->RemapCol(2), 2, "7");
                    std::vector<std::string> validaciones;
                    Validar(validaciones, rechaza);
                    SimulateKeyStroke(VK_F2);
                    ASSERT_TRUE(Abierto(Editor()));
                    e.cambio(g);
                    s.hacer(g);
                    EXPECT_EQ(Editor(), nullptr);
                    SimulateKeyStroke(tecla);
                    if (Editor()) SimulateKeyStroke(VK_ESCAPE, {}, Editor());
                    EXPECT_EQ(Foto()[celda], s.queda);
                    EXPECT_EQ(validaciones, e.valida ? std::vector<std::string>{e.escrito}
                                                     : std::vector<std::string>{});
                }
}

// The column or row count cut under an open editor: one whose cell goes closes without
// validating or writing, one whose cell stays is left open; a click on another cell then
// asks nothing of a cell that is gone, and nothing raises.
TEST_F(EdicionMovida, CuentaCortadaBajoElEditor) {
    struct Corte {
        const char* nombre;
        std::function<void(Rejilla*)> hacer;
        bool seLlevaLaCelda;
    };
    const Corte cortes[] = {
        {"SetColCount(2)", [](Rejilla* x) { x->SetColCount(2); }, true},
        {"SetRowCount(2)", [](Rejilla* x) { x->SetRowCount(2); }, true},
        {"SetColCount(5)", [](Rejilla* x) { x->SetColCount(5); }, false},
        {"SetRowCount(5)", [](Rejilla* x) { x->SetRowCount(5); }, false},
    };
    for (const Clase& e : Clases())
        for (const Corte& c : cortes) {
            SCOPED_TRACE(std::string(e.nombre) + ", " + c.nombre);
            const Clave celda = Preparar(e.tipo);
            int preguntas = 0;
            g->OnCellValidate = [&](TObject*, int, int, AnsiString&, bool& ok) {
                ++preguntas;
                ok = false;
            };
            g->OnCellValidateWide = [&](TObject*, int, int, WideString&, bool& ok) {
                ++preguntas;
                ok = false;
            };
            SimulateKeyStroke(VK_F2);
            ASSERT_TRUE(Abierto(Editor()));
            e.cambio(g);
            c.hacer(g);
            if (c.seLlevaLaCelda) {
                EXPECT_EQ(Editor(), nullptr);
                const TRect r = g->CellRect(1, 1);
                SimulateClick(g, r.Left + 5, r.Top + 5);
                EXPECT_EQ(preguntas, 0);
                EXPECT_EQ(deshacer->GetItems()->GetCount(), 0);
            } else {
                EXPECT_TRUE(Abierto(Editor()));
                EXPECT_EQ(Donde(celda), TPoint(2, 2));
                if (Editor()) SimulateKeyStroke(VK_ESCAPE, {}, Editor());
                EXPECT_EQ(Foto()[celda], "7");
            }
        }
}

// A sort that keeps the current row where it is (MoveRowOnSort off) while the text editor is
// open on a typed value: the editor goes with its record, and the value lands there.
TEST_F(Editores, OrdenSinMoverLaFilaActualLlevaElEditorConSuFila) {
    g->SetColCount(3);
    g->SetFixedCols(0);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 3; ++c)
            g->SetCells(c, r, ("c" + std::to_string(c) + "r" + std::to_string(r)).c_str());
    g->GetNavigation()->SetMoveRowOnSort(false);
    g->GetSortSettings()->SetColumn(0);
    g->GetSortSettings()->SetDirection(sdDescending);
    Ir(0, 1);
    SimulateKeyStroke(VK_F2);
    SimulateTyping("a");
    g->QSort();
    TInplaceEdit* e = g->GetInplaceEditor();
    ASSERT_TRUE(e && e->GetVisible());
    EXPECT_EQ(e->GetTop(), g->CellRect(0, 5).Top);
    SimulateKeyStroke(VK_RETURN, {}, e);
    EXPECT_EQ(g->GetCells(0, 5), "c0r1a");
    EXPECT_EQ(g->GetCells(0, 1), "c0r5");
}

// The program writes the open editor's cell, lays a block over it or removes its row while
// every editor kind is open on a typed value, accepted or refused: the edit ends first, its
// validation hearing only the typed value, and what the program did is what the cells keep
// (the block's base keeps its own text; the other rows are untouched).
TEST_F(EdicionMovida, EscrituraDelProgramaSobreLaCeldaAbiertaTerminaLaEdicionAntes) {
    struct Caso {
        const char* nombre;
        std::function<void(Rejilla*)> hacer;
        const char* queda;  // the cell's text; null: the edit's, or "7" when refused
        const char* arriba; // the text of the cell above and left of it
        bool quitaSuFila;
    };
    const Caso casos[] = {
        {"PasteText", [](Rejilla* x) { x->PasteText(2, 2, "P"); }, "P", "F1C2", false},
        {"SetCells", [](Rejilla* x) { x->SetCells(x->RemapCol(2), 2, "S"); }, "S", "F1C2", false},
        {"ClearRect", [](Rejilla* x) { x->ClearRect(x->RemapCol(1), 1, x->RemapCol(3), 3); }, "",
         "", false},
        {"ClearRows", [](Rejilla* x) { x->ClearRows(2, 1); }, "", "F1C2", false},
        {"ClearSelection", [](Rejilla* x) { x->ClearSelection(); }, "", "F1C2", false},
        {"MergeCells que la cubre", [](Rejilla* x) { x->MergeCells(x->RemapCol(1), 1, 2, 2); },
         nullptr, "F1C2", false},
        {"RemoveSelectedRows", [](Rejilla* x) { x->RemoveSelectedRows(); }, nullptr, "F1C2", true},
    };
    for (const Clase& e : Clases())
        for (const Caso& c : casos)
            for (bool rechaza : {false, true}) {
                SCOPED_TRACE(std::string(e.nombre) + ", " + c.nombre +
                             (rechaza ? ", rechazado" : ""));
                const Clave celda = Preparar(e.tipo);
                std::vector<std::string> validaciones;
                Validar(validaciones, rechaza);
                std::map<Clave, std::string> esperado = Foto();
                SimulateKeyStroke(VK_F2);
                ASSERT_TRUE(Abierto(Editor()));
                e.cambio(g);
                c.hacer(g);
                EXPECT_EQ(Editor(), nullptr);
                if (Editor()) SimulateKeyStroke(VK_RETURN, {}, Editor());
                if (Editor()) SimulateKeyStroke(VK_ESCAPE, {}, Editor());
                for (const std::string& v : validaciones)
                    EXPECT_EQ(v, e.escrito);
                if (c.quitaSuFila) {
                    for (auto it = esperado.begin(); it != esperado.end();)
                        it = it->first.first == celda.first ? esperado.erase(it) : std::next(it);
                    EXPECT_EQ(Foto(), esperado);
                    continue;
                }
                g->SplitAllCells();
                EXPECT_EQ(g->GetCells(g->RemapCol(1), 1), c.arriba);
                const bool queda = !rechaza || !e.valida;
                EXPECT_EQ(Foto()[celda], c.queda ? c.queda : queda ? e.escrito : "7");
            }
}

// A validation that raises, the edit ended by Return or by the program (the exception reaches
// the caller), then a click on another cell and Escape: no editor is left, and the typed value
// never stays in the cell unless a later question accepted it.
TEST_F(EdicionMovida, ValidacionQueLanzaPreguntaOtraVez) {
    const Movimiento finales[] = {
        {"Intro",
         [](Rejilla* x) {
             TWinControl* c = x->GetActiveEditor();
             if (!c || !c->GetVisible()) c = x->GetInplaceEditor();
             SimulateKeyStroke(VK_RETURN, {}, c);
         }},
        {"HideRow", [](Rejilla* x) { x->HideRow(2); }},
        {"HideColumn", [](Rejilla* x) { x->HideColumn(x->RemapCol(2)); }},
        {"TopRow", [](Rejilla* x) { x->SetTopRow(30); }},
        {"Group", [](Rejilla* x) { x->Group(4); }},
    };
    for (const Clase& e : Clases()) {
        if (!e.valida) continue;
        for (const Movimiento& f : finales) {
            SCOPED_TRACE(std::string(e.nombre) + ", " + f.nombre);
            const Clave celda = Preparar(e.tipo);
            int preguntas = 0;
            g->OnCellValidate = [&](TObject*, int, int, AnsiString&, bool&) {
                ++preguntas;
                throw Exception("Valor no válido");
            };
            g->OnCellValidateWide = [&](TObject*, int, int, WideString&, bool&) {
                ++preguntas;
                throw Exception("Valor no válido");
            };
            Guion().AllowAll(true);
            SimulateKeyStroke(VK_F2);
            e.cambio(g);
            try {
                f.hacer(g);
            } catch (const std::exception&) {
            }
            const TRect r = g->CellRect(g->GetLeftCol() + 1, g->GetTopRow() + 3);
            try {
                SimulateClick(g, r.Left + 5, r.Top + 5);
                for (int i = 0; i < 2 && Editor(); ++i)
                    SimulateKeyStroke(VK_ESCAPE, {}, Editor());
            } catch (const std::exception&) {
            }
            if (Editor()) SimulateKeyStroke(VK_ESCAPE, {}, Editor());
            EXPECT_EQ(Editor(), nullptr);
            if (g->GetGroupColumn() > 0) g->UnGroup();
            g->UnHideColumnsAll();
            g->UnHideRowsAll();
            EXPECT_TRUE(Foto()[celda] == "7" || preguntas > 1)
                << Foto()[celda] << ", preguntas " << preguntas;
            Guion().Reset();
        }
    }
}

// The open editor's cell becomes a fixed one (SetFixedRows, SetFixedCols): the edit of every
// kind ends first, validated once into its cell, and no editor stays over a fixed cell.
TEST_F(EdicionMovida, SuCeldaSeVuelveFijaTerminaLaEdicion) {
    const Movimiento cambios[] = {
        {"SetFixedRows(3)", [](Rejilla* x) { x->SetFixedRows(3); }},
        {"SetFixedCols(3)", [](Rejilla* x) { x->SetFixedCols(3); }},
    };
    for (const Clase& e : Clases())
        for (const Movimiento& m : cambios) {
            SCOPED_TRACE(std::string(e.nombre) + ", " + m.nombre);
            const Clave celda = Preparar(e.tipo);
            std::vector<std::string> validaciones;
            Validar(validaciones, false);
            SimulateKeyStroke(VK_F2);
            ASSERT_TRUE(Abierto(Editor()));
            e.cambio(g);
            m.hacer(g);
            EXPECT_EQ(Editor(), nullptr);
            EXPECT_EQ(Foto()[celda], e.escrito);
            EXPECT_EQ(validaciones,
                      e.valida ? std::vector<std::string>{e.escrito} : std::vector<std::string>{});
        }
}

} // namespace

// Escape in the text editor of a merged block whose base column is hidden gives the base cell
// its text back and writes no other cell: the editor stands on the block's first shown column,
// another cell than the one the edit writes.
TEST_F(Editores, EscapeEnBloqueDeBaseOcultaDevuelveSoloLaBase) {
    const auto textos = [this] {
        std::vector<std::string> v;
        for (int r = 0; r < g->GetRowCount(); ++r)
            for (int c = 0; c < g->TotalColCount(); ++c)
                v.push_back(g->GetCells(c, r).str());
        return v;
    };
    g->HideColumn(1);
    g->MergeCells(1, 2, 3, 2); // real columns 1 (hidden) to 3, rows 2 and 3
    const std::vector<std::string> antes = textos();
    Ir(1, 2); // real column 2, the block's first shown one
    SimulateKeyStroke(VK_F2, {}, g);
    ASSERT_TRUE(g->GetEditorMode());
    SimulateKeyStroke(VK_END, {}, g->GetInplaceEditor());
    SimulateTyping("x", g->GetInplaceEditor());
    ASSERT_EQ(g->GetCells(1, 2), "12x"); // the edit writes the base
    SimulateKeyStroke(VK_ESCAPE, {}, g->GetInplaceEditor());
    EXPECT_FALSE(g->GetEditorMode());
    EXPECT_EQ(textos(), antes);
}
