// Data coming into grouped, noded and filtered grids: pastes, drops, workbooks loaded, copies
// by Assign and rows moved by dragging. Fixture "Seis": column 1 the names n1..n6, column 2
// the keys b,a,b,a,c,a, column 3 the numbers 1..6, under a title row; grouped on the keys it
// shows a (n2 n4 n6), b (n1 n3), c (n5). Each case by its smallest steps: headers and
// summaries take nothing and lose no line, rows added join their group, a load undoes the
// grouping, the titles stay while the filter hides every record, a copy ungroups as its
// source, graphics survive a copy and a move, and moves keep every run whole.

#include "controles/grid/cell_graphic.h"
#include "controles/grid/dragdrop/grid_drag_drop.h"
#include "controles/grid/grid_support.h"
#include "controles/grid/kav_grid.h"
#include "plataforma/base/string_list.h"
#include "plataforma/gui/images/graphics.h"
#include "plataforma/gui/images/image_list.h"
#include "plataforma/gui/services/clipboard.h"
#include "plataforma/gui/testing/drag_simulation.h"
#include "plataforma/gui/testing/input_simulation.h"
#include "tests/comun/carpeta_temporal.h"
#include "tests/comun/python_prueba.h"
#include "tests/controles/grid/rejilla_prueba.h"
#include "tests/controles/grid/transferencias_prueba.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

void Seis(TKavStringGrid* r) {
    r->SetColCount(4);
    r->SetRowCount(7);
    r->SetCells(1, 0, "nombre");
    r->SetCells(2, 0, "clave");
    r->SetCells(3, 0, "numero");
    const char* claves = "babaca";
    for (int i = 1; i <= 6; ++i) {
        r->SetCells(1, i, "n" + std::to_string(i));
        r->SetCells(2, i, std::string(1, claves[i - 1]));
        r->SetCells(3, i, std::to_string(i));
    }
}

// The shown rows under the titles: "A:" a group header with its text and span, "S" a summary,
// else the name in column 1, a node made by hand with its span ("-" contracted).
std::string Forma(TKavStringGrid* G) {
    std::string s;
    for (int r = G->GetFixedRows(); r < G->GetRowCount(); ++r) {
        if (!s.empty()) s += ' ';
        const bool nodo = G->IsNode(r), agrupada = G->GetGroupColumn() >= 0;
        if (nodo && agrupada)
            s += "A:" + G->GetCells(1, r).str() + "/" + std::to_string(G->GetNodeSpan(r));
        else if (G->IsSummary(r))
            s += "S";
        else
            s += G->GetCells(1, r).str();
        if (nodo && !agrupada)
            s += "[" + std::to_string(G->GetNodeSpan(r)) + (G->GetNodeState(r) ? "-" : "") + "]";
    }
    return s;
}

// Every row's name with its key (once ungrouped), by name.
std::string Registros(TKavStringGrid* G) {
    std::multiset<std::string> v;
    for (int r = G->GetFixedRows(); r < G->GetRowCount(); ++r)
        v.insert(G->GetCells(1, r).str() + ":" + G->GetCells(2, r).str());
    std::string s;
    for (const std::string& e : v)
        s += (s.empty() ? "" : " ") + e;
    return s;
}

// A workbook written by a client of its own: x1..x3 with the keys 1..3, no title row.
void LibroDeTres(const CarpetaTemporal& Carpeta, const std::string& Nombre) {
    PythonDePrueba(Carpeta.Ruta().str(), R"(
import openpyxl
wb = openpyxl.Workbook()
for fila in (("x1", 1), ("x2", 2), ("x3", 3)):
    wb.active.append(fila)
wb.save(")" + Nombre + R"(")
)");
}

class GruposQueReciben : public RejillaEnVentana<Rejilla, 800, 500> {
protected:
    void SetUp() override {
        RejillaEnVentana::SetUp();
        g->SetBounds(0, 0, 380, 480);
        Seis(g);
        g->SetOptions(g->GetOptions() << goEditing);
    }
    Rejilla* Otra() {
        auto* r = new Rejilla(ventana.get(), ventana.get());
        r->SetBounds(400, 0, 380, 300);
        r->SetColCount(4);
        r->SetRowCount(5);
        r->SetOptions(r->GetOptions() << goEditing);
        r->GetDragDropSettings()->SetOleDropTarget(true);
        return r;
    }
    static DragStep Sobre(TKavStringGrid* r, int col, int fila) {
        const TRect c = r->CellRect(col, fila);
        return DragStep::Move(r, (c.Left + c.Right) / 2, (c.Top + c.Bottom) / 2);
    }
    // Whole rows of g that move by dragging.
    void FilasMovibles() {
        g->SetOptions((g->GetOptions() >> goEditing) << goRowSelect);
        g->GetNavigation()->SetAllowClipboardAlways(true);
        TDragDropSettings* dd = g->GetDragDropSettings();
        dd->SetOleDropTarget(true);
        dd->SetOleDropSource(true);
        dd->SetOleRemoveRows(true);
        dd->SetOleInsertRows(true);
    }
    // Row Fila of g dragged through Pasos; Empezados: the drags that start (0: refused).
    void Arrastrar(int Fila, std::vector<DragStep> Pasos, int Empezados = 1) {
        g->SetSelection({1, Fila, g->GetColCount() - 1, Fila});
        const TRect c = g->CellRect(1, Fila);
        const int x = (c.Left + c.Right) / 2, y = (c.Top + c.Bottom) / 2;
        ScriptedDrags guion({std::move(Pasos)});
        SimulateMouse(g, SimulatedMouse::Down, 0, x, y);
        SimulateMouse(g, SimulatedMouse::Move, 0, x + 5, y);
        SimulateMouse(g, SimulatedMouse::Up, 0, x + 5, y);
        EXPECT_EQ(guion.Started(), Empezados);
    }
    // The display row whose column 1 reads Nombre.
    int Fila(const char* Nombre) {
        for (int r = 0; r < g->GetRowCount(); ++r)
            if (g->GetCells(1, r) == Nombre) return r;
        return -1;
    }
};

// A paste into a grouped grid writes records only: each line goes to the next record shown,
// header and summary rows pass; the rows it adds join the last group, in front of its summary,
// so that contracting the group hides them and its sum counts them; ungrouped, every line is
// there with its group's key.
TEST_F(GruposQueReciben, UnPegadoEscribeSoloRegistrosYLasFilasNuevasEntranEnSuGrupo) {
    struct Caso {
        const char* nombre;
        bool resumen;
        const char* en; // the record (or row) the paste starts on
        const char* forma;
        const char* suma; // group c's sum
        const char* registros;
    } casos[] = {
        {"sobre el ultimo de a, con resumen", true, "n6",
         "A:a/4 n2 n4 p1 S A:b/3 p2 p3 S A:c/2 n5 S", "5.00", "n2:a n4:a n5:c p1:a p2:b p3:b"},
        {"sobre el ultimo, sin resumen", false, "n5", "A:a/4 n2 n4 n6 A:b/3 n1 n3 A:c/4 p1 p2 p3",
         "60.00", "n1:b n2:a n3:b n4:a n6:a p1:c p2:c p3:c"},
        {"sobre el ultimo, con resumen", true, "n5",
         "A:a/4 n2 n4 n6 S A:b/3 n1 n3 S A:c/4 p1 p2 p3 S", "60.00",
         "n1:b n2:a n3:b n4:a n6:a p1:c p2:c p3:c"},
        {"sobre un resumen", true, "S", "A:a/4 n2 n4 n6 S A:b/3 p1 p2 S A:c/2 p3 S", "30.00",
         "n2:a n4:a n6:a p1:b p2:b p3:c"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        g->Clear();
        Seis(g);
        g->GetGrouping()->SetSummary(c.resumen);
        g->Group(2);
        int en = Fila(c.en);
        if (std::string(c.en) == "S")
            for (en = 1; !g->IsSummary(en); ++en) {
            }
        g->PasteText(1, en, "p1\t10\r\np2\t20\r\np3\t30\r\n");
        EXPECT_EQ(Forma(g), c.forma);
        const int cabecera = Fila("c");
        g->GroupSum(2);
        EXPECT_EQ(g->GetCells(2, c.resumen ? g->GetRowCount() - 1 : cabecera).str(), c.suma);
        g->ContractNode(g->RemapRowInv(cabecera));
        EXPECT_EQ(g->GetRowCount(), cabecera + 1 + (c.resumen ? 1 : 0));
        g->UnGroup();
        EXPECT_EQ(Registros(g), c.registros);
    }
}

// A header row whose node the program removed is a record for everyone: a paste writes it and
// UnGroup keeps it with its group's value. The summary rows take nothing still, even once no
// header is left a node.
TEST_F(GruposQueReciben, UnaCabeceraSinNodoEsUnRegistroYLosResumenesNoTomanNada) {
    g->GetGrouping()->SetSummary(true);
    g->Group(2);
    for (const char* cabecera : {"a", "b", "c"})
        g->RemoveNode(g->RemapRowInv(Fila(cabecera)));
    ASSERT_EQ(g->GetNodeCount(), 0);
    g->PasteText(1, Fila("n6"), "p1\r\np2\r\np3\r\n");
    EXPECT_EQ(Forma(g), "a n2 n4 p1 S p2 p3 n3 S c n5 S");
    g->UnGroup();
    EXPECT_EQ(Registros(g), "a:a c:c n2:a n3:b n4:a n5:c p1:a p2:b p3:b");
}

// A text dropped with rows inserted lands on records too, its rows joining the run of the
// record they land on: onto a header, the group's first record.
TEST_F(GruposQueReciben, LasFilasQueUnaSueltaInsertaEntranEnElGrupoDondeCaen) {
    struct Caso {
        const char* sobre;
        bool cerrado;      // the group dropped on contracted first
        const char* forma; // once every group is open
    } casos[] = {
        {"n3", false, "A:a/4 n2 n4 n6 A:b/4 n1 p1 n3 A:c/2 n5"},
        {"b", false, "A:a/4 n2 n4 n6 A:b/4 p1 n1 n3 A:c/2 n5"},
        {"n5", false, "A:a/4 n2 n4 n6 A:b/3 n1 n3 A:c/3 p1 n5"},
        {"b", true, "A:a/4 n2 n4 n6 A:b/4 p1 n1 n3 A:c/2 n5"},
        {"a", true, "A:a/5 p1 n2 n4 n6 A:b/3 n1 n3 A:c/2 n5"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.sobre) + (c.cerrado ? ", contraido" : ""));
        g->Clear();
        Seis(g);
        g->Group(2);
        if (c.cerrado) g->ContractNode(g->RemapRowInv(Fila(c.sobre)));
        g->GetDragDropSettings()->SetOleDropTarget(true);
        g->GetDragDropSettings()->SetOleInsertRows(true);
        EXPECT_EQ(SimulateForeignDrag({{"text/plain", "p1"}},
                                      {Sobre(g, 1, Fila(c.sobre)), DragStep::Drop()},
                                      DROPEFFECT_COPY | DROPEFFECT_MOVE, nullptr),
                  DRAGDROP_S_DROP);
        g->ExpandAll();
        EXPECT_EQ(Forma(g), c.forma);
    }
}

// A workbook loaded into a grouped grid replaces its rows: the grouping goes first, nothing
// read lands on a header, and no old record stays among the loaded ones.
TEST_F(GruposQueReciben, UnLibroCargadoEnUnaRejillaAgrupadaDeshaceLosGrupos) {
    CarpetaTemporal carpeta;
    LibroDeTres(carpeta, "libro.xlsx");
    for (bool contraido : {false, true}) {
        SCOPED_TRACE(contraido ? "con un grupo contraido" : "agrupada");
        g->Clear();
        Seis(g);
        g->Group(2);
        if (contraido) g->ContractNode(1);
        g->LoadFromXLS(carpeta.Ruta() + "libro.xlsx");
        EXPECT_EQ(g->GetGroupColumn(), -1);
        EXPECT_EQ(g->NumHiddenRows(), 0);
        EXPECT_EQ(g->GetCells(1, 0), AnsiString("nombre"));
        EXPECT_EQ(Registros(g), "x1:1 x2:2 x3:3");
    }
    // Contracted nodes made by hand open first.
    g->Clear();
    Seis(g);
    g->AddNode(1, 3);
    g->ContractNode(1);
    g->LoadFromXLS(carpeta.Ruta() + "libro.xlsx");
    EXPECT_EQ(g->NumHiddenRows(), 0);
    EXPECT_EQ(Registros(g), "x1:1 x2:2 x3:3");
}

// Every load that replaces the rows of a grouped, noded or filtered grid takes the filter
// off, undoes the grouping and opens the nodes first: what is read lands on records under
// the title row, no old record (hidden by a node or the filter) comes back among them.
TEST_F(GruposQueReciben, UnaCargaQuitaGruposNodosYFiltroAntes) {
    CarpetaTemporal carpeta;
    LibroDeTres(carpeta, "datos.libro");
    struct Carga {
        const char* nombre;
        void (*guardar)(TKavStringGrid*, const AnsiString&);
        void (*cargar)(TKavStringGrid*, const AnsiString&);
    };
    const Carga cargas[] = {
        {"csv", [](TKavStringGrid* G, const AnsiString& F) { G->SaveToCSV(F); },
         [](TKavStringGrid* G, const AnsiString& F) { G->LoadFromCSV(F); }},
        {"fichero", [](TKavStringGrid* G, const AnsiString& F) { G->SaveToFile(F); },
         [](TKavStringGrid* G, const AnsiString& F) { G->LoadFromFile(F); }},
        {"binario", [](TKavStringGrid* G, const AnsiString& F) { G->SaveToBinFile(F); },
         [](TKavStringGrid* G, const AnsiString& F) { G->LoadFromBinFile(F); }},
        {"xml",
         [](TKavStringGrid* G, const AnsiString& F) { G->SaveToXML(F, "lista", "fila", nullptr); },
         [](TKavStringGrid* G, const AnsiString& F) { G->LoadFromXML(F); }},
        {"libro", nullptr, [](TKavStringGrid* G, const AnsiString& F) { G->LoadFromXLS(F); }},
    };
    enum Estado { Agrupada, ContraidaConResumen, NodoContraido, Filtrada, TodoFiltrado };
    for (const Carga& k : cargas) {
        // the file: x1..x3 with the keys 1..3, as a plain grid like g saves them
        const AnsiString fichero = carpeta.Ruta() + "datos." + k.nombre;
        if (k.guardar) {
            std::unique_ptr<Rejilla> fuente(new Rejilla(ventana.get(), ventana.get()));
            fuente->SetColCount(4);
            fuente->SetRowCount(4);
            fuente->SetCells(1, 0, "nombre");
            for (int i = 1; i <= 3; ++i) {
                fuente->SetCells(1, i, "x" + std::to_string(i));
                fuente->SetCells(2, i, std::to_string(i));
            }
            k.guardar(fuente.get(), fichero);
        }
        for (Estado e : {Agrupada, ContraidaConResumen, NodoContraido, Filtrada, TodoFiltrado}) {
            SCOPED_TRACE(std::string(k.nombre) + ", estado " + std::to_string(e));
            g->SetFilterActive(false);
            g->GetFilter()->Clear();
            g->Clear();
            Seis(g);
            if (e == Filtrada || e == TodoFiltrado) {
                TFilterData* f = g->GetFilter()->Add();
                f->SetColumn(2);
                f->SetCondition(e == Filtrada ? "a" : "z");
                g->SetFilterActive(true);
            } else if (e == NodoContraido) {
                g->AddNode(1, 3);
                g->ContractNode(1);
            } else {
                g->GetGrouping()->SetSummary(e == ContraidaConResumen);
                g->Group(2);
                if (e == ContraidaConResumen) g->ContractNode(1);
            }
            k.cargar(g, fichero);
            EXPECT_FALSE(g->GetFilterActive());
            EXPECT_EQ(g->GetGroupColumn(), -1);
            EXPECT_EQ(g->NumHiddenRows(), 0);
            EXPECT_EQ(g->GetFixedRows(), 1);
            // (a binary file is the whole grid's image, its title row too)
            if (std::string(k.nombre) != "binario") {
                EXPECT_EQ(g->GetCells(1, 0), AnsiString("nombre"));
            }
            EXPECT_EQ(Registros(g), "x1:1 x2:2 x3:3") << Forma(g);
        }
    }
}

// A block cut from a grouped grid across a summary and a header, pasted back where it was,
// leaves the grid as it was, as a text and in the grid's own format: the copy takes the
// records' lines only, the cut leaves header and summary rows.
TEST_F(GruposQueReciben, UnCorteDevueltoAlMismoSitioDejaLaRejillaComoEstaba) {
    for (bool propio : {false, true}) {
        SCOPED_TRACE(propio ? "formato propio" : "texto");
        g->Clear();
        Seis(g);
        g->GetGrouping()->SetSummary(true);
        g->Group(2);
        g->GetNavigation()->SetAllowClipboardAlways(true);
        g->GetNavigation()->SetAllowFmtClipboard(propio);
        const std::string forma = Forma(g);
        ASSERT_EQ(forma, "A:a/4 n2 n4 n6 S A:b/3 n1 n3 S A:c/2 n5 S");
        const int desde = Fila("n6"), hasta = Fila("n1");
        g->SetSelection({1, desde, 1, hasta});
        g->CutSelectionToClipboard();
        EXPECT_EQ(Forma(g), "A:a/4 n2 n4  S A:b/3  n3 S A:c/2 n5 S");
        EXPECT_EQ(Clipboard()->GetAsText(), AnsiString("n6\r\nn1\r\n"));
        g->SetSelection({1, desde, 1, desde});
        g->PasteSelectionFromClipboard();
        EXPECT_EQ(Forma(g), forma);
        g->UnGroup();
        EXPECT_EQ(Registros(g), "n1:b n2:a n3:b n4:a n5:c n6:a");
    }
}

// The smart fill of a column across a summary and a header steps once per record: the
// records get the series a plain column of four gets, header and summary rows keep theirs.
TEST_F(GruposQueReciben, ElRellenoInteligenteCuentaSoloLosRegistros) {
    g->GetGrouping()->SetSummary(true);
    g->Group(2); // nombre numero
    g->GetNavigation()->SetAllowSmartClipboard(true);
    g->GetNavigation()->SetAllowClipboardAlways(true);
    const int desde = Fila("n4"), hasta = Fila("n3");
    std::vector<AnsiString> antes;
    for (int r = desde; r <= hasta; ++r)
        antes.push_back(g->GetCells(2, r));
    Clipboard()->SetAsText("1\r\n2\r\n");
    g->SetSelection({2, desde, 2, hasta});
    g->PasteSelectionFromClipboard();
    std::string registros;
    for (int r = desde; r <= hasta; ++r)
        if (g->IsNode(r) || g->IsSummary(r)) {
            EXPECT_EQ(g->GetCells(2, r), antes[r - desde]) << r;
        } else {
            registros += g->GetCells(2, r).str() + " ";
        }
    EXPECT_EQ(registros, "1 2 3 4 ") << Forma(g);
}

// A group's header row dragged with rows movable does not move: the drag does not start and
// every group keeps its records.
TEST_F(GruposQueReciben, UnaCabeceraDeGrupoNoSeArrastra) {
    g->Group(2);
    FilasMovibles();
    const std::string forma = Forma(g);
    Arrastrar(Fila("b"), {Sobre(g, 1, Fila("n5")), DragStep::Drop()}, 0);
    EXPECT_EQ(Forma(g), forma);
    g->UnGroup();
    EXPECT_EQ(Registros(g), "n1:b n2:a n3:b n4:a n5:c n6:a");
}

// Cells dragged across a group's header carry the records' lines only, as a copy of them
// does: the header's value lands on no record of the target, and a move leaves the header.
TEST_F(GruposQueReciben, CeldasArrastradasSobreUnaCabeceraLlevanSoloLosRegistros) {
    for (const bool copia : {true, false}) {
        SCOPED_TRACE(copia ? "copia" : "movimiento");
        if (g->GetGroupColumn() >= 0) g->UnGroup();
        g->Clear();
        Seis(g);
        g->Group(2);
        g->SetOptions(g->GetOptions() >> goEditing);
        g->GetDragDropSettings()->SetOleDropSource(true);
        g->GetMouseActions()->SetRangeSelectAndEdit(true);
        std::unique_ptr<Rejilla> otra(Otra());
        // n6 (the last of group a), the header of b, n1.
        const int desde = Fila("n6"), hasta = Fila("n1");
        ASSERT_EQ(hasta, desde + 2);
        g->SetSelection({1, desde, 1, hasta});
        const TRect c = g->CellRect(1, desde);
        const int x = (c.Left + c.Right) / 2, y = (c.Top + c.Bottom) / 2;
        const TShiftState teclas = copia ? TShiftState{ssCtrl} : TShiftState{};
        const TRect destino = otra->CellRect(1, 1);
        ScriptedDrags guion({{DragStep::Move(otra.get(), (destino.Left + destino.Right) / 2,
                                             (destino.Top + destino.Bottom) / 2, teclas),
                              DragStep::Drop(teclas)}});
        SimulateMouse(g, SimulatedMouse::Down, 0, x, y);
        SimulateMouse(g, SimulatedMouse::Move, 0, x + 5, y);
        SimulateMouse(g, SimulatedMouse::Up, 0, x + 5, y);
        ASSERT_EQ(guion.Started(), 1);
        EXPECT_EQ(TextosColumna(otra.get(), 1, 1, 3, "|"), "n6|n1|");
        EXPECT_EQ(Forma(g), copia ? "A:a/4 n2 n4 n6 A:b/3 n1 n3 A:c/2 n5"
                                  : "A:a/4 n2 n4  A:b/3  n3 A:c/2 n5");
        // The header's cell alone: nothing to carry, no drag.
        const int cabecera = Fila("b");
        g->SetSelection({1, cabecera, 1, cabecera});
        const TRect h = g->CellRect(1, cabecera);
        ScriptedDrags ninguna({{DragStep::Move(otra.get(), (destino.Left + destino.Right) / 2,
                                               (destino.Top + destino.Bottom) / 2, teclas),
                                DragStep::Drop(teclas)}});
        SimulateMouse(g, SimulatedMouse::Down, 0, (h.Left + h.Right) / 2, (h.Top + h.Bottom) / 2);
        SimulateMouse(g, SimulatedMouse::Move, 0, (h.Left + h.Right) / 2 + 5,
                      (h.Top + h.Bottom) / 2);
        SimulateMouse(g, SimulatedMouse::Up, 0, (h.Left + h.Right) / 2 + 5, (h.Top + h.Bottom) / 2);
        EXPECT_EQ(ninguna.Started(), 0);
        EXPECT_EQ(TextosColumna(otra.get(), 1, 1, 3, "|"), "n6|n1|");
    }
}

// A record's cell moved by dragging onto the summary row above its group lands on the next
// record, which is itself: the text it wrote stays, nothing is lost.
TEST_F(GruposQueReciben, UnaCeldaMovidaSobreUnResumenQueCaeEnSiMismaSeQueda) {
    g->GetGrouping()->SetSummary(true);
    g->Group(2);
    g->SetOptions(g->GetOptions() >> goEditing);
    g->GetDragDropSettings()->SetOleDropSource(true);
    g->GetDragDropSettings()->SetOleDropTarget(true);
    g->GetMouseActions()->SetRangeSelectAndEdit(true);
    const std::string forma = Forma(g);
    const int n1 = Fila("n1"), resumen = n1 - 2; // a's summary, b's header, n1
    ASSERT_TRUE(g->IsSummary(resumen)) << forma;
    g->SetSelection({1, n1, 1, n1});
    const TRect c = g->CellRect(1, n1);
    const int x = (c.Left + c.Right) / 2, y = (c.Top + c.Bottom) / 2;
    ScriptedDrags guion({{Sobre(g, 1, resumen), DragStep::Drop()}});
    SimulateMouse(g, SimulatedMouse::Down, 0, x, y);
    SimulateMouse(g, SimulatedMouse::Move, 0, x + 5, y);
    SimulateMouse(g, SimulatedMouse::Up, 0, x + 5, y);
    ASSERT_EQ(guion.Started(), 1);
    EXPECT_EQ(Forma(g), forma);
    g->UnGroup();
    EXPECT_EQ(Registros(g), "n1:b n2:a n3:b n4:a n5:c n6:a");
}

// While the filter hides every record the grid keeps its title row alone: a paste, a drop or
// typing writes nothing there, and with the filter off the titles and records are as before.
TEST_F(GruposQueReciben, ConTodoFiltradoLosTitulosNoTomanNada) {
    TFilterData* f = g->GetFilter()->Add();
    f->SetColumn(2);
    f->SetCondition("z");
    g->SetFilterActive(true);
    ASSERT_EQ(g->GetRowCount(), 1);
    g->SetFocus();
    g->GetNavigation()->SetAllowClipboardShortCuts(true);
    Clipboard()->SetAsText("p1\tq\t10");
    g->SetCol(1);
    g->SetRow(0);
    SimulateKeyStroke('V', {ssCtrl});
    g->GetDragDropSettings()->SetOleDropTarget(true);
    g->GetDragDropSettings()->SetOleInsertRows(true);
    EXPECT_EQ(SimulateForeignDrag({{"text/plain", "p2"}}, {Sobre(g, 1, 0), DragStep::Drop()},
                                  DROPEFFECT_COPY | DROPEFFECT_MOVE, nullptr),
              DRAGDROP_S_CANCEL);
    g->SetCol(1);
    g->SetRow(0);
    SimulateTyping("X");
    SimulateKeyStroke(VK_RETURN);
    EXPECT_EQ(g->GetRowCount(), 1);
    EXPECT_EQ(g->GetCells(1, 0), AnsiString("nombre"));
    g->SetFilterActive(false);
    EXPECT_EQ(g->GetFixedRows(), 1);
    EXPECT_EQ(g->GetRowCount(), 7);
    EXPECT_EQ(g->GetCells(1, 0), AnsiString("nombre"));
    EXPECT_EQ(g->GetCells(2, 0), AnsiString("clave"));
    EXPECT_EQ(Registros(g), "n1:b n2:a n3:b n4:a n5:c n6:a");
}

// A copy made by Assign ungroups as its source does: each record takes its own key back, a
// node made by hand among them too.
TEST_F(GruposQueReciben, UnaCopiaPorAssignDesagrupaComoElOriginal) {
    g->AddNode(1, 3);
    g->Group(2);
    auto* copia = new Rejilla(ventana.get(), ventana.get());
    copia->Assign(g);
    copia->UnGroup();
    g->UnGroup();
    EXPECT_EQ(Registros(copia), "n1:b n2:a n3:b n4:a n5:c n6:a");
    EXPECT_EQ(Registros(copia), Registros(g));
}

// A copy by Assign has the source's graphics, with copies of what the source owns: a radio
// group, a bitmap, an icon, a picture and a multi-image list made by the grid; the source's
// later changes stay its own.
TEST_F(GruposQueReciben, UnaCopiaPorAssignTieneSusPropiosGraficos) {
    TStrings* radio = g->CreateRadio(1, 1, 0, 1);
    radio->Add("uno");
    radio->Add("dos");
    TBitmap* mapa = g->CreateBitmap(2, 1, false, haLeft, vaTop);
    mapa->SetWidth(5);
    mapa->SetHeight(3);
    TIcon* icono = g->CreateIcon(3, 1, haLeft, vaTop);
    TPicture* dibujo = g->CreatePicture(1, 2, false, noStretch, 0, haLeft, vaTop);
    TImageList imagenes(nullptr);
    g->SetGridImages(&imagenes);
    g->AddMultiImage(2, 2, 1, haLeft, vaTop);
    g->GetCellImages(2, 2)->Add(4);
    g->GetCellImages(2, 2)->Add(7);
    auto* copia = new Rejilla(ventana.get(), ventana.get());
    copia->Assign(g);
    ASSERT_NE(copia->GetCellGraphic(3, 1), nullptr);
    EXPECT_NE(copia->GetCellGraphic(3, 1)->CellIcon, nullptr);
    EXPECT_NE(copia->GetCellGraphic(3, 1)->CellIcon, icono);
    ASSERT_NE(copia->GetPicture(1, 2), nullptr);
    EXPECT_NE(copia->GetPicture(1, 2), dibujo);
    TIntList* copiaImagenes = copia->GetCellImages(2, 2);
    ASSERT_NE(copiaImagenes, nullptr);
    EXPECT_NE(copiaImagenes, g->GetCellImages(2, 2));
    EXPECT_EQ(copiaImagenes->GetStrValue(), AnsiString("4,7"));
    g->GetCellImages(2, 2)->Add(9);
    EXPECT_EQ(copiaImagenes->GetStrValue(), AnsiString("4,7"));
    EXPECT_TRUE(copia->IsRadio(1, 1));
    int indice = -1;
    EXPECT_TRUE(copia->GetRadioIdx(1, 1, indice));
    EXPECT_EQ(indice, 1);
    TStrings* copiaRadio = copia->GetRadioStrings(1, 1);
    ASSERT_NE(copiaRadio, nullptr);
    EXPECT_NE(copiaRadio, radio);
    radio->Add("tres");
    EXPECT_EQ(copiaRadio->GetCount(), 2);
    EXPECT_EQ(copiaRadio->GetStrings(1), AnsiString("dos"));
    TBitmap* copiaMapa = copia->GetBitmap(2, 1);
    ASSERT_NE(copiaMapa, nullptr);
    EXPECT_NE(copiaMapa, mapa);
    EXPECT_EQ(copiaMapa->GetWidth(), 5);
    EXPECT_EQ(copiaMapa->GetHeight(), 3);
    copia->SetGridImages(nullptr);
    g->SetGridImages(nullptr);
}

// A row moved by dragging within the grid takes its graphics along: its radio group, and its
// check box with its state and no text.
TEST_F(GruposQueReciben, UnaFilaMovidaLlevaSuGrupoDeOpcionesYSuCasilla) {
    g->SetColCount(6);
    TStrings* radio = g->CreateRadio(5, 2, 0, 1);
    radio->Add("uno");
    radio->Add("dos");
    g->AddCheckBox(4, 2, true, false);
    FilasMovibles();
    Arrastrar(2, {Sobre(g, 1, 5), DragStep::Drop()});
    const int movida = Fila("n2");
    ASSERT_EQ(movida, 4);
    EXPECT_TRUE(g->IsRadio(5, movida));
    int indice = -1;
    EXPECT_TRUE(g->GetRadioIdx(5, movida, indice));
    EXPECT_EQ(indice, 1);
    ASSERT_NE(g->GetRadioStrings(5, movida), nullptr);
    EXPECT_EQ(g->GetRadioStrings(5, movida)->GetCount(), 2);
    EXPECT_TRUE(g->HasCheckBox(4, movida));
    bool marcada = false;
    EXPECT_TRUE(g->GetCheckBoxState(4, movida, marcada));
    EXPECT_TRUE(marcada);
    EXPECT_EQ(g->GetCells(4, movida), AnsiString());
    EXPECT_FALSE(g->IsRadio(5, 2));
}

// Moves and drops keep every group's run whole: a record moved into another group leaves its
// own a record shorter and the other's a record longer, keeping its key; moved out to another
// grid, its group shrinks.
TEST_F(GruposQueReciben, LosMovimientosDejanCadaGrupoEntero) {
    g->Group(2);
    FilasMovibles();
    Arrastrar(Fila("n2"), {Sobre(g, 1, Fila("n3")), DragStep::Drop()});
    EXPECT_EQ(Forma(g), "A:a/3 n4 n6 A:b/4 n1 n2 n3 A:c/2 n5");
    g->ContractNode(g->RemapRowInv(Fila("a")));
    EXPECT_EQ(Forma(g), "A:a/3 A:b/4 n1 n2 n3 A:c/2 n5");
    g->ExpandAll();

    Rejilla* otra = Otra();
    Arrastrar(Fila("n4"), {Sobre(otra, 1, 1), DragStep::Drop()});
    EXPECT_EQ(otra->GetCells(1, 1), AnsiString("n4"));
    EXPECT_EQ(Forma(g), "A:a/2 n6 A:b/4 n1 n2 n3 A:c/2 n5");
    g->UnGroup();
    EXPECT_EQ(Registros(g), "n1:b n2:a n3:b n5:c n6:a");
}

// Rows moved without rows inserted land on records: each goes with its properties and key
// to the record its line reached, the header between passed over.
TEST_F(GruposQueReciben, FilasMovidasSinInsertarCaenSobreRegistros) {
    g->Group(2);
    FilasMovibles();
    g->GetDragDropSettings()->SetOleInsertRows(false);
    g->GetCellProperties(1, Fila("n6"))->SetBrushColor(clRed);
    const int n4 = Fila("n4");
    g->SetSelection({1, n4, g->GetColCount() - 1, n4 + 1});
    const TRect c = g->CellRect(1, n4);
    const int x = (c.Left + c.Right) / 2, y = (c.Top + c.Bottom) / 2;
    ScriptedDrags guion({{Sobre(g, 1, Fila("n3")), DragStep::Drop()}});
    SimulateMouse(g, SimulatedMouse::Down, 0, x, y);
    SimulateMouse(g, SimulatedMouse::Move, 0, x + 5, y);
    SimulateMouse(g, SimulatedMouse::Up, 0, x + 5, y);
    ASSERT_EQ(guion.Started(), 1);
    EXPECT_EQ(Forma(g), "A:a/2 n2 A:b/3 n1 n4 A:c/2 n6");
    EXPECT_EQ(g->GetColors(1, Fila("n6")), clRed);
    EXPECT_NE(g->GetColors(1, Fila("c")), clRed);
    g->UnGroup();
    EXPECT_EQ(Registros(g), "n1:b n2:a n4:a n6:a");
}

// --- the random run ---
//
// A plain model of the target grid's real rows under its title row: records (a name, a key
// and a filter value), group headers and summaries, and node runs (a header's, or a node made
// by hand over records), each run by its last row. Drawn make-ups: grouped on the keys (with
// or without summaries, the filter before or after grouping, some groups contracted) or
// records with nodes by hand (some contracted, the filter or not). Drawn transfers into the
// target: a text or own-format paste at any shown row, a text dropped from another program
// with rows inserted or not, a record moved within the grid by dragging, and a copy by
// Assign that takes the target's place. After each step the shown rows, spans and states are
// the model's; at the end, with the filter off and the grouping undone, every record is there
// once with its own key.

namespace azar {

struct FilaM {
    enum Tipo { Registro, Cabecera, Resumen } tipo = Registro;
    std::string nombre, clave, filtro = "v";
    std::string marca; // its graphic in the last column: "c1"/"c0" a check box, "r0"/"r1" a radio
    int fin = -1;      // a node row: the last row of its run
    bool cerrado = false;
    bool filtrada = false; // a record the filter hides (the filter is not applied again)
};

struct ModeloM {
    std::vector<FilaM> filas; // real rows 1.. of the grid
    bool agrupada = false;

    bool Nodo(int i) const { return filas[i].fin >= i; }
    bool Oculta(int i) const {
        if (filas[i].filtrada) return true;
        for (int n = 0; n < i; ++n)
            if (Nodo(n) && filas[n].cerrado && filas[n].fin >= i) return true;
        return false;
    }
    std::vector<int> Mostradas() const {
        std::vector<int> v;
        for (int i = 0; i < static_cast<int>(filas.size()); ++i)
            if (!Oculta(i)) v.push_back(i);
        return v;
    }
    // The group key a row at real index I stands in (a grouped grid), or "".
    std::string ClaveDelGrupo(int I) const {
        for (int n = I; n >= 0; --n)
            if (filas[n].tipo == FilaM::Cabecera && filas[n].fin >= I) return filas[n].clave;
        return "";
    }
    // M rows at real index P: the runs that hold P (and with Unir those ending just before
    // it) grow; the node rows after move.
    void Insertar(int P, int M, bool Unir) {
        for (int n = 0; n < static_cast<int>(filas.size()); ++n) {
            if (!Nodo(n)) continue;
            if (n >= P)
                filas[n].fin += M;
            else if (filas[n].fin >= P || (Unir && filas[n].fin == P - 1)) {
                filas[n].fin += M;
                filas[n].cerrado = false;
            }
        }
        const std::string clave = agrupada ? ClaveDelGrupo(P - 1 >= 0 && Unir ? P - 1 : P) : "";
        FilaM nueva;
        nueva.clave = clave;
        nueva.filtro = "";
        filas.insert(filas.begin() + P, M, nueva);
    }
    void Quitar(int R) {
        for (int n = 0; n < static_cast<int>(filas.size()); ++n)
            if (Nodo(n) && n != R && filas[n].fin >= R) --filas[n].fin;
        filas.erase(filas.begin() + R);
    }
    // Where Lines lines from shown row D land: the records shown from D on, then rows added
    // after the last record shown (joining its runs). Empty when no record is shown.
    std::vector<int> Destinos(int D, int Lineas) {
        const std::vector<int> v = Mostradas();
        std::vector<int> d;
        int ultimo = -1;
        for (int k = 0; k < static_cast<int>(v.size()); ++k) {
            if (filas[v[k]].tipo != FilaM::Registro) continue;
            ultimo = v[k];
            if (k >= D && static_cast<int>(d.size()) < Lineas) d.push_back(v[k]);
        }
        if (ultimo < 0) return {};
        const int faltan = Lineas - static_cast<int>(d.size());
        if (faltan > 0) {
            Insertar(ultimo + 1, faltan, true);
            for (int k = 1; k <= faltan; ++k)
                d.push_back(ultimo + k);
        }
        return d;
    }
    // The real row where rows a drop inserts at shown row D go (before the record it lands
    // on; onto a contracted group's header, first in that group), inserted; -1 when no
    // record is shown.
    int InsertarSoltadas(int D, int M) {
        const std::vector<int> v = Mostradas();
        int ultimo = -1;
        for (int k = 0; k < static_cast<int>(v.size()); ++k) {
            if (k == D && filas[v[k]].tipo == FilaM::Cabecera && filas[v[k]].cerrado &&
                std::any_of(v.begin(), v.end(),
                            [&](int i) { return filas[i].tipo == FilaM::Registro; })) {
                Insertar(v[k] + 1, M, false);
                return v[k] + 1;
            }
            if (filas[v[k]].tipo != FilaM::Registro) continue;
            if (k >= D) {
                Insertar(v[k], M, false);
                return v[k];
            }
            ultimo = v[k];
        }
        if (ultimo < 0) return -1;
        Insertar(ultimo + 1, M, true);
        return ultimo + 1;
    }
    std::string Forma() const {
        // With every record filtered out the title row stands alone, no longer fixed.
        if (Mostradas().empty()) return "nombre";
        std::string s;
        for (int i : Mostradas()) {
            const FilaM& f = filas[i];
            if (!s.empty()) s += ' ';
            if (f.tipo == FilaM::Cabecera)
                s += "A:" + f.clave + "/" + std::to_string(f.fin - i + 1);
            else if (f.tipo == FilaM::Resumen)
                s += "S";
            else
                s += f.nombre;
            if (f.tipo == FilaM::Registro && Nodo(i))
                s += "[" + std::to_string(f.fin - i + 1) + (f.cerrado ? "-" : "") + "]";
        }
        return s;
    }
    std::string Registros() const {
        std::multiset<std::string> v;
        for (const FilaM& f : filas)
            if (f.tipo == FilaM::Registro) v.insert(f.nombre + ":" + f.clave + ":" + f.marca);
        std::string s;
        for (const std::string& e : v)
            s += (s.empty() ? "" : " ") + e;
        return s;
    }
};

// Every row's name, key and graphic in column 4 (as the model writes it), by name; a check
// box's or radio group's cell holds no text.
std::string RegistrosConMarca(TKavStringGrid* G) {
    std::multiset<std::string> v;
    for (int r = G->GetFixedRows(); r < G->GetRowCount(); ++r) {
        std::string marca;
        bool marcada = false;
        int indice = -1;
        if (G->HasCheckBox(4, r) && G->GetCheckBoxState(4, r, marcada))
            marca = marcada ? "c1" : "c0";
        else if (G->IsRadio(4, r) && G->GetRadioIdx(4, r, indice))
            marca = "r" + std::to_string(indice);
        if (!marca.empty() && !G->GetCells(4, r).IsEmpty()) marca += "+" + G->GetCells(4, r).str();
        v.insert(G->GetCells(1, r).str() + ":" + G->GetCells(2, r).str() + ":" + marca);
    }
    std::string s;
    for (const std::string& e : v)
        s += (s.empty() ? "" : " ") + e;
    return s;
}

} // namespace azar

class GruposAlAzar : public transferencias::CorridaAlAzar<GruposQueReciben> {
protected:
    void Preparar(TKavStringGrid* G) {
        G->SetBounds(0, 0, 380, 760);
        G->SetDefaultRowHeight(14);
        G->SetOptions((G->GetOptions() >> goEditing) << goRowSelect);
        TNavigation* nav = G->GetNavigation();
        nav->SetAllowClipboardAlways(true);
        nav->SetAllowFmtClipboard(true);
        TDragDropSettings* dd = G->GetDragDropSettings();
        dd->SetOleDropTarget(true);
        dd->SetOleDropSource(true);
        dd->SetOleRemoveRows(true);
    }
    void Filtrar(int Columna) {
        g->GetFilter()->Clear();
        TFilterData* f = g->GetFilter()->Add();
        f->SetColumn(Columna);
        f->SetCondition("v");
        g->SetFilterActive(true);
    }
    void Correr(unsigned Semilla, int Pasos) override {
        using azar::FilaM;
        std::mt19937 az(Semilla);
        // The graphics and the merged headers from a generator of their own, so that the
        // other draws (and the table's seeds) stay as they were.
        std::mt19937 otra(Semilla + transferencias::kOtraSerie);
        azar::ModeloM m;
        Preparar(g);
        // The records in the grid's first order.
        const int n = 4 + static_cast<int>(az() % 6);
        g->SetColCount(5);
        g->SetRowCount(n + 1);
        g->SetCells(1, 0, "nombre");
        g->SetCells(2, 0, "clave");
        g->SetCells(3, 0, "filtro");
        g->SetCells(4, 0, "marca");
        for (int i = 0; i < n; ++i) {
            FilaM f;
            f.nombre = "n" + std::to_string(i + 1);
            f.clave = std::string(1, static_cast<char>('a' + az() % 4));
            f.filtro = az() % 3 ? "v" : "o";
            g->SetCells(1, i + 1, f.nombre);
            g->SetCells(2, i + 1, f.clave);
            g->SetCells(3, i + 1, f.filtro);
            // A check box or a radio group for some records.
            switch (otra() % 4) {
            case 0:
                f.marca = otra() % 2 ? "c1" : "c0";
                g->AddCheckBox(4, i + 1, f.marca == "c1", false);
                break;
            case 1: {
                f.marca = otra() % 2 ? "r1" : "r0";
                TStrings* radio = g->CreateRadio(4, i + 1, 0, f.marca == "r1" ? 1 : 0);
                radio->Add("x");
                radio->Add("y");
                break;
            }
            default:
                break;
            }
            m.filas.push_back(f);
        }
        const bool agrupada = az() % 2;
        const int filtro = static_cast<int>(az() % 3); // none, before, after the make-up
        std::string forma = agrupada ? "agrupada" : "con nodos";
        forma += filtro == 1 ? ", filtro antes" : filtro == 2 ? ", filtro despues" : "";
        if (agrupada) {
            const bool resumen = az() % 2;
            forma += resumen ? ", resumen" : "";
            if (filtro == 1) Filtrar(3);
            g->GetGrouping()->SetSummary(resumen);
            // Headers and summaries merged or not.
            const bool fundidas = otra() % 2;
            forma += fundidas ? ", fundidas" : "";
            g->GetGrouping()->SetMergeHeader(fundidas);
            g->GetGrouping()->SetMergeSummary(fundidas);
            g->Group(2);
            // The model groups as Group does: a stable sort on the key.
            std::stable_sort(m.filas.begin(), m.filas.end(),
                             [](const FilaM& a, const FilaM& b) { return a.clave < b.clave; });
            std::vector<FilaM> filas;
            for (size_t i = 0; i < m.filas.size();) {
                size_t e = i;
                while (e < m.filas.size() && m.filas[e].clave == m.filas[i].clave)
                    ++e;
                FilaM cab;
                cab.tipo = FilaM::Cabecera;
                cab.clave = m.filas[i].clave;
                cab.fin = static_cast<int>(filas.size() + (e - i));
                filas.push_back(cab);
                filas.insert(filas.end(), m.filas.begin() + i, m.filas.begin() + e);
                if (resumen) {
                    FilaM s;
                    s.tipo = FilaM::Resumen;
                    filas.push_back(s);
                }
                i = e;
            }
            // Inside each group the records stand as the grouping's sort left them.
            for (size_t i = 0; i < filas.size(); ++i) {
                if (filas[i].tipo != FilaM::Registro) continue;
                const int real = static_cast<int>(i) + 1;
                TStrings* oculta = g->HiddenRow(real);
                const std::string nombre =
                    oculta ? oculta->GetStrings(1).str() : g->GetCells(1, g->RemapRow(real)).str();
                for (const FilaM& f : m.filas)
                    if (f.nombre == nombre) filas[i] = f;
            }
            m.filas.swap(filas);
            m.agrupada = true;
            if (filtro == 2) Filtrar(2);
            // Some groups contracted.
            for (int i = 0; i < static_cast<int>(m.filas.size()); ++i)
                if (m.filas[i].tipo == FilaM::Cabecera && az() % 4 == 0) {
                    m.filas[i].cerrado = true;
                    forma += ", contraido " + m.filas[i].clave;
                }
        } else {
            // Nodes by hand over runs of records, apart from each other; their node rows
            // pass the filter.
            for (int i = 0; i + 1 < n; ++i)
                if (az() % 3 == 0) {
                    const int fin = std::min(n - 1, i + 1 + static_cast<int>(az() % 3));
                    m.filas[i].fin = fin;
                    m.filas[i].filtro = "v";
                    g->SetCells(3, i + 1, "v");
                    m.filas[i].cerrado = az() % 3 == 0;
                    forma += ", nodo " + std::to_string(i + 1) + "/" + std::to_string(fin - i + 1) +
                             (m.filas[i].cerrado ? "-" : "");
                    i = fin;
                }
            for (int i = 0; i < n; ++i)
                if (m.Nodo(i)) g->AddNode(i + 1, m.filas[i].fin - i + 1);
            if (filtro) Filtrar(3);
        }
        for (FilaM& f : m.filas)
            f.filtrada = filtro != 0 && f.tipo == FilaM::Registro && f.filtro != "v";
        for (int i = static_cast<int>(m.filas.size()) - 1; i >= 0; --i)
            if (m.Nodo(i) && m.filas[i].cerrado) g->ContractNode(i + 1);
        SCOPED_TRACE(forma);
        ASSERT_EQ(Forma(g), m.Forma()) << "la forma de partida";

        int nuevos = 0;
        std::string historia; // the steps taken, for a failure's message
        for (int paso = 0; paso < Pasos; ++paso) {
            const int mostradas = static_cast<int>(m.Mostradas().size());
            if (mostradas == 0) {
                // The title row takes no paste and no drop.
                Clipboard()->SetAsText("p0");
                g->SetSelection({1, 0, g->GetColCount() - 1, 0});
                g->PasteSelectionFromClipboard();
                EXPECT_EQ(SimulateForeignDrag({{"text/plain", "p0"}},
                                              {Sobre(g, 1, 0), DragStep::Drop()}, DROPEFFECT_COPY,
                                              nullptr),
                          DRAGDROP_S_CANCEL);
                ASSERT_EQ(Forma(g), m.Forma());
                break;
            }
            const int d = static_cast<int>(az() % mostradas); // a shown row, from 0
            const int lineas = 1 + static_cast<int>(az() % 3);
            std::vector<std::string> nombres;
            for (int k = 0; k < lineas; ++k)
                nombres.push_back("p" + std::to_string(++nuevos));
            const int tipo = static_cast<int>(az() % 5);
            std::string texto;
            for (const std::string& s : nombres)
                texto += s + (lineas > 1 ? "\r\n" : "");
            std::string paso_ = "paso " + std::to_string(paso) + ": ";
            if (tipo <= 1) {
                // A text paste or one of the grid's own format, of a column of names.
                paso_ += (tipo ? "pegado propio de " : "pegado de texto de ") +
                         std::to_string(lineas) + " en " + std::to_string(d);
                if (tipo == 1) {
                    auto* fuente = new Rejilla(ventana.get(), ventana.get());
                    fuente->SetBounds(400, 400, 100, 100);
                    fuente->GetNavigation()->SetAllowFmtClipboard(true);
                    fuente->SetColCount(2);
                    fuente->SetRowCount(lineas + 1);
                    for (int k = 0; k < lineas; ++k)
                        fuente->SetCells(1, k + 1, nombres[k]);
                    fuente->SetSelection({1, 1, 1, lineas});
                    fuente->CopySelectionToClipboard();
                    delete fuente;
                } else {
                    Clipboard()->SetAsText(texto);
                }
                g->SetSelection({1, d + 1, g->GetColCount() - 1, d + 1});
                g->PasteSelectionFromClipboard();
                const std::vector<int> destinos = m.Destinos(d, lineas);
                for (size_t k = 0; k < destinos.size(); ++k)
                    m.filas[destinos[k]].nombre = nombres[k];
            } else if (tipo == 2) {
                // Text from another program dropped, with rows inserted or not.
                const bool insertar = az() % 2;
                paso_ += std::string("soltado ") + (insertar ? "insertando " : "") +
                         std::to_string(lineas) + " en " + std::to_string(d);
                g->GetDragDropSettings()->SetOleInsertRows(insertar);
                const HRESULT h = SimulateForeignDrag({{"text/plain", texto}},
                                                      {Sobre(g, 1, d + 1), DragStep::Drop()},
                                                      DROPEFFECT_COPY, nullptr);
                // With no record shown nothing takes it.
                bool registro = false;
                for (int i : m.Mostradas())
                    registro = registro || m.filas[i].tipo == FilaM::Registro;
                EXPECT_EQ(h, registro ? DRAGDROP_S_DROP : DRAGDROP_S_CANCEL) << paso_;
                std::vector<int> destinos;
                if (insertar) {
                    const int p = m.InsertarSoltadas(d, lineas);
                    for (int k = 0; p >= 0 && k < lineas; ++k)
                        destinos.push_back(p + k);
                } else {
                    destinos = m.Destinos(d, lineas);
                }
                for (size_t k = 0; k < destinos.size(); ++k)
                    m.filas[destinos[k]].nombre = nombres[k];
            } else if (tipo == 3) {
                // A record (no node row) moved by dragging onto another shown row.
                const std::vector<int> v = m.Mostradas();
                std::vector<int> fuentes;
                for (int k = 0; k < static_cast<int>(v.size()); ++k)
                    if (m.filas[v[k]].tipo == FilaM::Registro && !m.Nodo(v[k]) && k != d)
                        fuentes.push_back(k);
                if (fuentes.empty()) continue;
                const int s = fuentes[az() % fuentes.size()];
                paso_ += "movida " + std::to_string(s) + " a " + std::to_string(d);
                g->GetDragDropSettings()->SetOleInsertRows(true);
                Arrastrar(s + 1, {Sobre(g, 1, d + 1), DragStep::Drop()});
                const FilaM movida = m.filas[v[s]];
                int origen = v[s];
                const int p = m.InsertarSoltadas(d, 1);
                m.filas[p].nombre = movida.nombre;
                m.filas[p].clave = movida.clave;
                m.filas[p].filtro = movida.filtro;
                m.filas[p].marca = movida.marca;
                if (p <= origen) ++origen;
                m.Quitar(origen);
            } else {
                // A copy by Assign takes the target's place.
                paso_ += "copia por Assign";
                auto* copia = new Rejilla(ventana.get(), ventana.get());
                copia->Assign(g);
                Preparar(copia);
                g->SetVisible(false);
                g = copia;
            }
            historia += paso_ + " -> " + m.Forma() + "\n";
            ASSERT_EQ(Forma(g), m.Forma()) << historia;
            // After a paste, the rows it started on cut and pasted back where they were: the
            // grid is as it was (no more draws: the seeds keep their steps).
            const int ahora = static_cast<int>(m.Mostradas().size());
            if (tipo <= 1 && d < ahora) {
                const int hasta = std::min(d + lineas, ahora);
                g->SetSelection({1, d + 1, g->GetColCount() - 1, hasta});
                g->CutSelectionToClipboard();
                g->SetSelection({1, d + 1, g->GetColCount() - 1, d + 1});
                g->PasteSelectionFromClipboard();
                ASSERT_EQ(Forma(g), m.Forma()) << historia << "cortado y devuelto";
            }
        }
        // With the filter off and the grouping undone every record is there once, with its
        // own key.
        if (filtro) g->SetFilterActive(false);
        g->ExpandAll();
        if (m.agrupada) g->UnGroup();
        EXPECT_EQ(azar::RegistrosConMarca(g), m.Registros()) << historia;
    }
};

TEST_F(GruposAlAzar, TransferenciasAlAzarHaciaRejillasAgrupadasConNodosYFiltradas) {
    transferencias::PorSemillas(30, 6, [&](unsigned s, int p) { return Una(s, p); });
}

TEST_F(GruposAlAzar, SemillasQueFallaron) {
    transferencias::PorSemillas(
        {
            {2, 5, "una fila anadida a un grupo y movida a otro conserva la clave del suyo"},
            {151, 12, "una suelta sin ningun registro mostrado no inserta filas"},
            {1297, 1, "con todo filtrado la fila de titulos no toma nada"},
            {1, 2, "cortar y devolver solo un resumen no anade un registro vacio"},
        },
        [&](unsigned s, int p) { return Una(s, p); });
}

} // namespace
