// Grouped and noded grids whose records keep their own values through the filter, sorts and
// moves: six records (name, filter value, group key, sub-group key, number) between a fixed
// row and a footer row. Each case by its smallest steps: ungrouping under the filter,
// sub-grouping and sorting inside the groups under it, ungrouping after a reordering, sorts
// that move nodes with their runs, the footer's count of a grouped grid, and binary files of
// contracted and filtered nodes.

#include "controles/grid/cell_graphic.h"
#include "controles/grid/kav_grid.h"
#include "plataforma/base/streams.h"
#include "tests/controles/grid/rejilla_prueba.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Registro {
    const char *nombre, *filtro, *clave, *sub, *numero;
};

const Registro kRegistros[] = {{"f1", "x", "c", "p", "1"}, {"f2", "y", "a", "q", "2"},
                               {"f3", "x", "b", "p", "3"}, {"f4", "y", "a", "p", "4"},
                               {"f5", "x", "c", "q", "5"}, {"f6", "y", "b", "q", "6"}};

class GruposYRegistros : public RejillaEnVentana<Rejilla, 700, 500> {
protected:
    void SetUp() override {
        RejillaEnVentana::SetUp();
        Llenar(g);
    }
    // A grid of its own for a case, filled as the first (the window frees it).
    Rejilla* Nueva() {
        auto* r = new Rejilla(ventana.get(), ventana.get());
        Llenar(r);
        return r;
    }
    static void Llenar(Rejilla* r) {
        r->SetBounds(0, 0, 500, 420);
        r->SetColCount(6);
        r->SetRowCount(8);
        r->SetFixedFooters(1);
        for (int i = 0; i < 6; ++i) {
            const Registro& e = kRegistros[i];
            const char* celdas[] = {e.nombre, e.filtro, e.clave, e.sub, e.numero};
            for (int c = 1; c <= 5; ++c)
                r->SetCells(c, i + 1, celdas[c - 1]);
        }
    }
    void Filtro(const char* Valor) {
        g->GetFilter()->Clear();
        TFilterData* f = g->GetFilter()->Add();
        f->SetColumn(2);
        f->SetCondition(Valor);
        g->SetFilterActive(true);
    }
    // Real row R's cell in column C, hidden or not.
    std::string Celda(int C, int R) {
        if (TStrings* oculta = g->HiddenRow(R)) return oculta->GetStrings(C).str();
        return g->GetCells(C, g->RemapRow(R)).str();
    }
    // Every row between the fixed row and the footer, hidden ones included, by name: its
    // cells, or "cabecera" for a row that is no record (a header or summary).
    std::string Registros() {
        std::map<std::string, std::string> filas;
        for (int r = 1; r < g->TotalRowCount() - 1; ++r) {
            std::string s;
            for (int c = 2; c <= 5; ++c)
                s += ' ' + Celda(c, r);
            if (!Celda(1, r).starts_with("f")) s = " cabecera";
            filas[Celda(1, r)] += s;
        }
        std::string todo;
        for (const auto& [nombre, celdas] : filas)
            todo += nombre + ":" + celdas + "\n";
        return todo;
    }
    static std::string Originales() {
        std::string todo;
        for (const Registro& e : kRegistros)
            todo += std::string(e.nombre) + ": " + e.filtro + ' ' + e.clave + ' ' + e.sub + ' ' +
                    e.numero + "\n";
        return todo;
    }
    // The shown rows between the fixed row and the footer: "A:" a group header (its text),
    // "a:" a sub-group header (the text of column Sub), "S" a summary, else the name.
    std::string Forma(int Sub = 4) {
        std::string s;
        for (int r = 1; r < g->GetRowCount() - 1; ++r) {
            if (!s.empty()) s += ' ';
            const TCellGraphic* n = g->IsNode(r) ? g->GetCellGraphic(0, r) : nullptr;
            if (n && n->CellMin >= 0)
                s += "a:" + g->GetCells(Sub, r).str();
            else if (n && g->GetNodeLevel(r) == 1 && g->GetGroupColumn() >= 0)
                s += "A:" + g->GetCells(1, r).str();
            else if (g->IsSummary(r))
                s += "S";
            else
                s += g->GetCells(1, r).str();
        }
        return s;
    }
    // The shown rows of grid G as names, a node's span in brackets, each row's level after it.
    static std::string Arbol(TKavStringGrid* G) {
        std::string s;
        for (int r = G->GetFixedRows(); r < G->GetRowCount(); ++r) {
            if (G->GetCells(1, r).IsEmpty()) continue;
            s += G->GetCells(1, r).str();
            if (G->IsNode(r))
                s +=
                    "[" + std::to_string(G->GetNodeSpan(r)) + (G->GetNodeState(r) ? "-" : "") + "]";
            s += "/" + std::to_string(G->GetRowNodeLevel(TRealRow(G->RemapRowInv(r)))) + " ";
        }
        return s;
    }
    int Fila(const char* Nombre) {
        for (int r = 0; r < g->GetRowCount(); ++r)
            if (g->GetCells(1, r) == Nombre) return r;
        return -1;
    }
};

// Ungrouping a sub-grouped grid under the filter (the sub-groups first or with the groups)
// gives every record its values back and leaves no header behind.
TEST_F(GruposYRegistros, DeshacerBajoElFiltroDevuelveCadaValor) {
    for (bool resumen : {false, true})
        for (bool subPrimero : {false, true}) {
            SCOPED_TRACE(std::to_string(resumen) + std::to_string(subPrimero));
            g = Nueva();
            g->GetGrouping()->SetSummary(resumen);
            g->Group(3);
            g->SubGroup(3);
            Filtro("x");
            // The headers show, the records the filter refuses do not.
            EXPECT_EQ(Forma(), resumen ? "A:a a:p a:q S A:b a:p f3 a:q S A:c a:p f1 a:q f5 S"
                                       : "A:a a:p a:q A:b a:p f3 a:q A:c a:p f1 a:q f5");
            if (subPrimero) g->SubUnGroup(3);
            g->UnGroup();
            g->SetFilterActive(false);
            EXPECT_EQ(g->TotalRowCount(), 8);
            EXPECT_EQ(Registros(), Originales());
        }
}

// The filter changed between the sub-grouping and the ungrouping: the sub-groups are made
// over every record, shown or not, and the headers the filter never hides all go.
TEST_F(GruposYRegistros, SubgruposConElFiltroCambiado) {
    for (bool resumen : {false, true}) {
        SCOPED_TRACE(resumen);
        g = Nueva();
        g->GetGrouping()->SetSummary(resumen);
        g->Group(3);
        Filtro("y");
        g->SubGroup(3);
        g->SetFilterActive(false);
        EXPECT_EQ(Forma(), resumen ? "A:a a:p f4 a:q f2 S A:b a:p f3 a:q f6 S A:c a:p f1 a:q f5 S"
                                   : "A:a a:p f4 a:q f2 A:b a:p f3 a:q f6 A:c a:p f1 a:q f5");
        for (int r = 1; r < g->GetRowCount() - 1; ++r)
            if (g->IsNode(r) && g->GetNodeLevel(r) == 2) {
                EXPECT_EQ(g->GetNodeSpan(r), 2) << r;
            }
        Filtro("y");
        g->UnGroup();
        g->SetFilterActive(false);
        EXPECT_EQ(g->TotalRowCount(), 8);
        EXPECT_EQ(Registros(), Originales());
    }
}

// A sub-group made under the filter covers its filtered records too: contracted, it shows
// none of its records once the filter is off.
TEST_F(GruposYRegistros, SubgrupoBajoElFiltroCubreSusRegistros) {
    g->Group(3);
    Filtro("x");
    g->SubGroup(3);
    for (int r = g->GetRowCount() - 2; r >= 1; --r)
        if (g->IsNode(r) && g->GetNodeLevel(r) == 2) g->ContractNode(g->RemapRowInv(r));
    g->SetFilterActive(false);
    EXPECT_EQ(Forma(), "A:a a:p a:q A:b a:p a:q A:c a:p a:q");
}

// Sorting inside the groups under the filter keeps every record in its group, the filtered
// ones sorted among the others.
TEST_F(GruposYRegistros, OrdenDentroDeLosGruposBajoElFiltro) {
    g->Group(3);
    Filtro("x");
    g->GetSortSettings()->SetColumn(1);
    g->GetSortSettings()->SetDirection(sdDescending);
    g->QSortGroup();
    EXPECT_EQ(Forma(), "A:a A:b f3 A:c f5 f1");
    g->SetFilterActive(false);
    EXPECT_EQ(Forma(), "A:a f4 f2 A:b f6 f3 A:c f5 f1");
    g->UnGroup();
    EXPECT_EQ(Registros(), Originales());
}

// A grouped grid reordered (sorted: each header moves with its group; a header moved alone)
// gives each record its own key back.
TEST_F(GruposYRegistros, DesagruparTrasReordenar) {
    struct Caso {
        const char* nombre;
        std::function<void(Rejilla*)> reordenar;
        const char* forma;
    };
    const Caso casos[] = {
        {"QSort",
         [](Rejilla* r) {
             r->GetSortSettings()->SetColumn(1);
             r->GetSortSettings()->SetDirection(sdDescending);
             r->QSort();
         },
         "A:c f5 f1 A:b f6 f3 A:a f4 f2"},
        {"MoveRow", [](Rejilla* r) { r->MoveRow(4, 9); }, "A:a f4 f2 f3 f6 A:c f1 f5 A:b"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        g = Nueva();
        g->Group(3);
        EXPECT_EQ(Forma(), "A:a f4 f2 A:b f3 f6 A:c f1 f5");
        c.reordenar(g);
        EXPECT_EQ(Forma(), c.forma);
        g->UnGroup();
        EXPECT_EQ(g->TotalRowCount(), 8);
        EXPECT_EQ(Registros(), Originales());
    }
}

// Sorts move each node with its run, ordered by the node row, and sort inside each run; a
// node's run stays whole in the group of its node row.
TEST_F(GruposYRegistros, LosNodosSeOrdenanConSuRun) {
    g->AddNode(1, 4); // f1 .. f4
    g->AddNode(3, 2); // f3, f4
    g->HideRow(6);    // f6 goes along with the row above it
    g->GetSortSettings()->SetColumn(1);
    g->GetSortSettings()->SetDirection(sdDescending);
    g->QSort();
    EXPECT_EQ(Arbol(g), "f5/0 f1[4]/1 f3[2]/2 f4/2 f2/1 ");
    g->UnHideRow(2);
    EXPECT_EQ(Arbol(g), "f5/0 f6/0 f1[4]/1 f3[2]/2 f4/2 f2/1 ");

    // Grouped on the key: f2's run (keys a, b, a) stays whole in group a.
    g = Nueva();
    g->AddNode(2, 3);
    g->Group(3);
    EXPECT_EQ(Forma(), "A:a f2 f4 f3 A:b f6 A:c f1 f5");
    EXPECT_EQ(g->GetNodeSpan(Fila("f2")), 3);
    g->UnGroup();
    EXPECT_EQ(Registros(), Originales());
    EXPECT_EQ(Arbol(g), "f2[3]/1 f4/1 f3/1 f6/0 f1/0 f5/0 ");
}

// The footer's count of a grouped grid counts the records the average divides by.
TEST_F(GruposYRegistros, ElPieCuentaLosRegistros) {
    struct Caso {
        bool resumen, ocultas;
        const char* filtro;
        const char* cuenta;
    };
    const Caso casos[] = {{false, false, nullptr, "6"},
                          {true, false, nullptr, "6"},
                          {true, false, "x", "3"},
                          {true, true, "x", "6"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.resumen) + std::to_string(c.ocultas));
        g = Nueva();
        TFloatingFooter* f = g->GetFloatingFooter();
        f->SetVisible(true);
        f->SetCalculateHiddenRows(c.ocultas);
        f->SetColumnCalc(5, acCOUNT);
        g->GetGrouping()->SetSummary(c.resumen);
        g->Group(3);
        if (c.filtro) Filtro(c.filtro);
        g->CalcFooter(-1);
        const int pie = g->GetRowCount() - 1;
        EXPECT_EQ(g->GetCellEx(4, pie), c.cuenta);
    }
}

// A binary file holds the shown rows only: each node written open, its span the rows of its
// run the file holds, each row's level the nodes held over it.
TEST_F(GruposYRegistros, ElFicheroBinarioNombraSoloSusFilas) {
    struct Caso {
        const char* nombre;
        bool fijas; // StoreFixedCells, with a fixed column; else no fixed column
        std::function<void()> ocultar;
        const char* leido;
        const char* contraido;
    };
    const Caso casos[] = {
        {"contraido", true, [this] { g->ContractNode(2); }, "f1/0 f2[1]/1 f5/0 f6/0 ",
         "f1/0 f2[1-]/1 f5/0 f6/0 "},
        {"contraido sin columna fija", false, [this] { g->ContractNode(2); },
         "f1/0 f2[1]/1 f5/0 f6/0 ", "f1/0 f2[1-]/1 f5/0 f6/0 "},
        {"filtrado", true, [this] { Filtro("y"); }, "f2[2]/1 f4/1 f6/0 ", "f2[2-]/1 f6/0 "},
        {"a mano", false, [this] { g->HideRow(3); }, "f1/0 f2[2]/1 f4/1 f5/0 f6/0 ",
         "f1/0 f2[2-]/1 f5/0 f6/0 "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        g = Nueva();
        g->SetFixedCols(c.fijas ? 1 : 0);
        g->SetStoreFixedCells(c.fijas);
        g->AddNode(2, 3); // f2 .. f4
        c.ocultar();
        TMemoryStream m;
        g->SaveToBinStream(&m);
        m.SetPosition(0);
        auto leida = std::make_unique<Rejilla>(ventana.get(), ventana.get());
        leida->SetFixedCols(c.fijas ? 1 : 0);
        leida->SetStoreFixedCells(c.fijas);
        leida->LoadFromBinStream(&m);
        EXPECT_EQ(Arbol(leida.get()), c.leido);
        leida->ContractNode(leida->RemapRowInv(leida->GetCells(1, 1) == "f1" ? 2 : 1));
        EXPECT_EQ(Arbol(leida.get()), c.contraido);
    }
}

} // namespace
