// A seeded random run of hiding, node, filter and grouping operations on the advanced grid,
// against a plain model that keeps, for each real row, its name, the reasons it is hidden
// for by hand or by the filter, and its node (span, state). The model derives the rest: a
// row inside a contracted node's run is hidden for the node, a row's level is the number of
// runs that cover it. After each step the grid's real rows, their reasons, the shown rows,
// the node spans, states and levels equal the model's.
// A second run groups, sub-groups, sorts, moves and saves grouped and noded grids under the
// filter, against a model of each record's own values (not of places): after each step every
// record is there once with its values, an ungrouped grid holds records only, the filter
// shows no record it refuses and hides no header, and the binary file read back holds the
// shown rows with nodes and levels that name only its own rows.

#include "controles/grid/cell_graphic.h"
#include "controles/grid/cell_properties.h"
#include "controles/grid/kav_grid.h"
#include "plataforma/base/streams.h"
#include "tests/controles/grid/nodos_prueba.h"
#include "tests/controles/grid/rejilla_prueba.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

struct Fila {
    std::string nombre;
    std::string valor;   // column 2, the one the filter tests
    std::string clave;   // column 3, the one sorts and groups use
    uint8_t razones = 0; // by hand and by the filter
    bool nodo = false;
    int span = 0;
    bool contraido = false;
};

// Real row 0 is the fixed row; the others are normal rows (no footer).
struct Modelo {
    std::vector<Fila> filas;
    bool filtrando = false;
    int nuevas = 0;

    int Ultima() const { return static_cast<int>(filas.size()) - 1; }
    int Fin(int r) const { return std::min(r + filas[r].span - 1, Ultima()); }
    bool EnNodoContraido(int r) const {
        for (int n = 1; n < r; ++n)
            if (filas[n].nodo && filas[n].contraido && Fin(n) >= r) return true;
        return false;
    }
    uint8_t Razones(int r) const { return filas[r].razones | (EnNodoContraido(r) ? hrNode : 0); }
    int Nivel(int r) const {
        int n = 0;
        for (int i = 1; i <= r; ++i)
            if (filas[i].nodo && Fin(i) >= r) ++n;
        return n;
    }
    int Nodos() const {
        return static_cast<int>(
            std::count_if(filas.begin(), filas.end(), [](const Fila& f) { return f.nodo; }));
    }
    bool EsNodo(int r) const { return filas[r].nodo; }
    int Padre(int r) const { return PadreEnLosNodos(*this, r); }
    // Whether a run of R .. R+Span-1 nests with every other run (none crosses it).
    bool Anida(int R, int Span) const { return AnidaConLosNodos(*this, R, Span); }
    void Contraer(int n) {
        if ((Razones(n) & hrNode) || !filas[n].nodo || filas[n].contraido) return;
        filas[n].contraido = true;
        for (int i = n + 1; i <= Fin(n); ++i)
            if (filas[i].nodo) filas[i].contraido = false;
    }
    void Expandir(int n) {
        if (filas[n].nodo) filas[n].contraido = false;
    }
    void ExpandirTodo() {
        for (Fila& f : filas) {
            f.contraido = false;
            f.razones &= ~hrByHand;
        }
    }
    void ContraerTodo() {
        ExpandirTodo();
        for (int i = 1; i <= Ultima();) {
            if (!filas[i].nodo) {
                ++i;
                continue;
            }
            filas[i].contraido = true;
            i = std::max(Fin(i) + 1, i + 1);
        }
    }
    // The parents of P grow (or shrink) and open, as the child-row calls do.
    void Padres(int P, int Delta) {
        SubirPorLosPadres(*this, P, [&](int q) {
            if (Delta > 0 || filas[q].span > 1) filas[q].span += Delta;
            filas[q].contraido = false;
        });
    }
    void InsertarHija(int R, int Offset) {
        int p = Padre(R);
        if (filas[R].nodo) p = Offset >= 1 ? R : (p == R ? -1 : p);
        if (p >= 0) Padres(p, 1);
        Fila f;
        f.nombre = "n" + std::to_string(++nuevas);
        filas.insert(filas.begin() + std::min(R + Offset, Ultima() + 1), f);
    }
    void QuitarHija(int R) {
        if (filas[R].nodo) {
            Expandir(R);
            filas[R].nodo = false;
        }
        Padres(Padre(R), -1);
        filas.erase(filas.begin() + R);
    }
    // The shown rows, each with the hidden rows that follow it.
    std::vector<std::vector<Fila>> Bloques() const {
        std::vector<std::vector<Fila>> b;
        for (int r = 0; r <= Ultima(); ++r) {
            if (Razones(r) == 0 || b.empty()) b.emplace_back();
            b.back().push_back(filas[r]);
        }
        return b;
    }
    void DeBloques(const std::vector<std::vector<Fila>>& B) {
        filas.clear();
        for (const auto& bloque : B)
            filas.insert(filas.end(), bloque.begin(), bloque.end());
    }
};

class OcultasEnSecuencia : public RejillaEnVentana<Rejilla, 700, 500> {
protected:
    void SetUp() override {
        RejillaEnVentana::SetUp();
        g->SetBounds(0, 0, 500, 420);
        g->SetColCount(4);
        g->SetRowCount(17);
        m.filas.resize(17);
        for (int r = 1; r < 17; ++r) {
            Fila& f = m.filas[r];
            f.nombre = "f" + std::to_string(r);
            f.valor = r % 2 ? "x" : "y";
            f.clave = std::string(1, static_cast<char>('a' + r % 3));
            g->SetCells(1, r, f.nombre.c_str());
            g->SetCells(2, r, f.valor.c_str());
            g->SetCells(3, r, f.clave.c_str());
        }
    }
    // The name of real row R and its column-0 properties, hidden or not.
    std::string Nombre(int R) { return Celda(1, R); }
    std::string Celda(int C, int R) {
        if (TStrings* oculta = g->HiddenRow(R)) return oculta->GetStrings(C).str();
        return g->GetCells(C, g->RemapRow(R)).str();
    }
    const TCellProperties* Propiedades(int R) {
        if (TStrings* oculta = g->HiddenRow(R))
            return dynamic_cast<const TCellProperties*>(oculta->GetObjects(0));
        return g->FindCellProperties(0, g->RemapRow(R));
    }
    void Comprobar(const std::string& Paso) {
        SCOPED_TRACE(Paso);
        ASSERT_EQ(g->TotalRowCount(), static_cast<int>(m.filas.size()));
        std::string vistas, esperadas;
        for (int r = 1; r <= m.Ultima(); ++r) {
            const Fila& f = m.filas[r];
            ASSERT_EQ(Nombre(r), f.nombre) << "fila real " << r;
            EXPECT_EQ(g->HiddenReasons(r), m.Razones(r)) << f.nombre;
            const TCellProperties* p = Propiedades(r);
            const auto* grafico = p ? dynamic_cast<const TCellGraphic*>(p->GetGraphic()) : nullptr;
            const bool nodo = grafico && grafico->CellType == ctNode;
            EXPECT_EQ(nodo, f.nodo) << f.nombre;
            if (nodo && f.nodo) {
                EXPECT_EQ(grafico->CellIndex, f.span) << f.nombre;
                EXPECT_EQ(grafico->CellBoolean != 0, f.contraido) << f.nombre;
            }
            EXPECT_EQ(g->GetRowNodeLevel(TRealRow(r)), m.Nivel(r)) << f.nombre;
            if (m.Razones(r) == 0) esperadas += f.nombre + " ";
        }
        for (int d = 1; d < g->GetRowCount(); ++d)
            vistas += g->GetCells(1, d).str() + " ";
        EXPECT_EQ(vistas, esperadas);
        EXPECT_EQ(g->GetNodeCount(), m.Nodos());
        EXPECT_EQ(g->GetFilterActive(), m.filtrando);
    }
    // The grid's real order of rows taken into the model by name.
    void TomarOrden() {
        std::map<std::string, Fila> porNombre;
        for (const Fila& f : m.filas)
            porNombre[f.nombre] = f;
        for (int r = 1; r <= m.Ultima(); ++r)
            m.filas[r] = porNombre.at(Nombre(r));
    }
    Modelo m;
};

TEST_F(OcultasEnSecuencia, ComoElModelo) {
    std::mt19937 azar(6913);
    const auto entre = [&azar](int a, int b) {
        return std::uniform_int_distribution<int>(a, b)(azar);
    };
    Comprobar("inicio");
    for (int paso = 0; paso < 3000 && !HasFatalFailure() && !HasFailure(); ++paso) {
        const int u = m.Ultima();
        const int r = entre(1, u);
        std::string que;
        switch (entre(0, 15)) {
        case 0:
        case 1:
            que = "HideRow " + m.filas[r].nombre;
            g->HideRow(r);
            m.filas[r].razones |= hrByHand;
            break;
        case 2:
            que = "UnHideRow " + m.filas[r].nombre;
            g->UnHideRow(r);
            m.filas[r].razones &= ~hrByHand;
            break;
        case 3:
        case 4: {
            // Runs end at the last row at the latest (a run past it would take other rows
            // in once moved up).
            const int span = std::min(entre(1, 6), u - r + 1);
            if (m.filas[r].nodo || !m.Anida(r, span)) continue;
            que = "AddNode " + m.filas[r].nombre + " " + std::to_string(span);
            g->AddNode(r, span);
            m.filas[r].nodo = true;
            m.filas[r].span = span;
            m.filas[r].contraido = false;
            break;
        }
        case 5:
        case 6:
            que = "ContractNode " + m.filas[r].nombre;
            g->ContractNode(r);
            m.Contraer(r);
            break;
        case 7:
            que = "ExpandNode " + m.filas[r].nombre;
            g->ExpandNode(r);
            m.Expandir(r);
            break;
        case 8:
            if (entre(0, 1)) {
                que = "ExpandAll";
                g->ExpandAll();
                m.ExpandirTodo();
            } else {
                que = "ContractAll";
                g->ContractAll();
                m.ContraerTodo();
            }
            break;
        case 9: {
            if (u > 30) continue;
            const int offset = entre(0, 1);
            que = "InsertChildRow " + m.filas[r].nombre + " " + std::to_string(offset);
            g->InsertChildRow(r, offset);
            m.InsertarHija(r, offset);
            // The new row, shown at its real place, takes a name.
            const int nueva = std::min(r + offset, u + 1);
            g->SetCells(1, g->RemapRow(nueva), m.filas[nueva].nombre.c_str());
            break;
        }
        case 10:
            if (u < 6 || m.Razones(r) != 0) continue;
            que = "RemoveChildRow " + m.filas[r].nombre;
            g->RemoveChildRow(r);
            m.QuitarHija(r);
            break;
        case 11:
            if (!m.filas[r].nodo) continue;
            que = "RemoveNode " + m.filas[r].nombre;
            g->RemoveNode(r);
            m.Expandir(r);
            m.filas[r].nodo = false;
            break;
        case 12:
            if (m.filtrando) {
                que = "filtro fuera";
                g->SetFilterActive(false);
                for (Fila& f : m.filas)
                    f.razones &= ~(hrFilter | hrByHand);
            } else {
                const std::string valor = entre(0, 1) ? "x" : "y";
                que = "filtro " + valor;
                g->GetFilter()->Clear();
                TFilterData* f = g->GetFilter()->Add();
                f->SetColumn(2);
                f->SetCondition(valor.c_str());
                g->SetFilterActive(true);
                for (int i = 1; i <= u; ++i)
                    if (m.filas[i].valor != valor) m.filas[i].razones |= hrFilter;
            }
            m.filtrando = !m.filtrando;
            break;
        case 13: {
            // The nodes gone (their rows shown unless hidden for another reason), then
            // grouped and ungrouped again: every row back in the order of its key, the
            // rows hidden by hand shown, the filtered ones still hidden.
            que = "RemoveAllNodes, Group y UnGroup";
            g->RemoveAllNodes();
            for (Fila& f : m.filas)
                f.nodo = f.contraido = false;
            Comprobar(std::to_string(paso) + ": RemoveAllNodes");
            g->Group(3);
            g->UnGroup();
            for (Fila& f : m.filas)
                f.razones &= ~hrByHand;
            TomarOrden();
            for (int i = 2; i <= u; ++i)
                EXPECT_LE(m.filas[i - 1].clave, m.filas[i].clave) << que;
            for (int i = 1; i <= u; ++i)
                EXPECT_EQ(Celda(3, i), m.filas[i].clave) << que;
            break;
        }
        case 14:
        case 15: {
            // Moves and sorts of shown rows where every top node is closed: each node moves
            // with its run, and each hidden row with the shown row above it.
            bool cerrados = true;
            for (int i = 1; i <= u; ++i)
                if (m.filas[i].nodo && m.Nivel(i) == 1 && !m.filas[i].contraido) cerrados = false;
            if (!cerrados || g->GetRowCount() < 3) continue;
            auto bloques = m.Bloques();
            if (entre(0, 1)) {
                const int de = entre(1, g->GetRowCount() - 1), a = entre(1, g->GetRowCount() - 1);
                que = "MoveRow " + std::to_string(de) + " " + std::to_string(a);
                g->MoveRow(de, a);
                auto b = bloques[de];
                bloques.erase(bloques.begin() + de);
                bloques.insert(bloques.begin() + a, b);
                m.DeBloques(bloques);
            } else {
                que = "QSort";
                g->GetSortSettings()->SetColumn(3);
                g->QSort();
                std::map<std::string, std::vector<Fila>> porNombre;
                for (const auto& b : bloques)
                    porNombre[b.front().nombre] = b;
                std::vector<std::vector<Fila>> nuevos{bloques.front()};
                for (int d = 1; d < g->GetRowCount(); ++d) {
                    nuevos.push_back(porNombre.at(g->GetCells(1, d).str()));
                    EXPECT_LE(nuevos[nuevos.size() - 2].front().clave, nuevos.back().front().clave)
                        << que;
                }
                m.DeBloques(nuevos);
            }
            break;
        }
        }
        Comprobar(std::to_string(paso) + ": " + que);
    }
}

// --- records through grouping, sorting and moving ---

struct Valores {
    std::string filtro, clave, sub, numero;
};

// The grid's columns: 0 nodes, 1 name, 2 the filter's, 3 the group key, 4 the sub-group key,
// 5 a number. Grouped on 3, the columns after it stand one place left.
class RegistrosEnSecuencia : public RejillaEnVentana<Rejilla, 700, 500> {
protected:
    void SetUp() override {
        RejillaEnVentana::SetUp();
        g->SetBounds(0, 0, 500, 420);
    }
    void Llenar(std::mt19937& Azar, int Filas) {
        g->SetColCount(6);
        g->SetRowCount(Filas + 1);
        for (int r = 1; r <= Filas; ++r) {
            const auto de = [&](const char* Letras, int n) {
                return std::string(1, Letras[std::uniform_int_distribution<int>(0, n - 1)(Azar)]);
            };
            Valores v{de("xy", 2), de("abc", 3), de("pq", 2), std::to_string(r * 7 % 10)};
            const std::string nombre = "f" + std::to_string(r);
            modelo[nombre] = v;
            const std::string celdas[] = {nombre, v.filtro, v.clave, v.sub, v.numero};
            for (int c = 1; c <= 5; ++c)
                g->SetCells(c, r, celdas[c - 1].c_str());
        }
    }
    std::string Celda(int C, int R) {
        if (TStrings* oculta = g->HiddenRow(R))
            return C < oculta->GetCount() ? oculta->GetStrings(C).str() : std::string();
        return g->GetCells(C, g->RemapRow(R)).str();
    }
    const TCellGraphic* Grafico(int R) {
        const TCellProperties* p;
        if (TStrings* oculta = g->HiddenRow(R))
            p = oculta->GetCount() > 0 ? dynamic_cast<const TCellProperties*>(oculta->GetObjects(0))
                                       : nullptr;
        else
            p = g->FindCellProperties(0, g->RemapRow(R));
        return p ? dynamic_cast<const TCellGraphic*>(p->GetGraphic()) : nullptr;
    }
    bool EsRegistro(int R) { return Celda(1, R).starts_with("f"); }
    int Ultima() const { return g->TotalRowCount() - 1; }
    // The grid's nodes, for the nesting check: the last real row of node R's run.
    struct Nodos {
        RegistrosEnSecuencia& t;
        int Ultima() const { return t.Ultima(); }
        bool EsNodo(int R) const {
            const TCellGraphic* n = t.Grafico(R);
            return n && n->CellType == ctNode;
        }
        int Fin(int R) const {
            const int span = t.Grafico(R)->CellIndex;
            if (span >= 1) return std::min(R + span - 1, Ultima());
            for (int i = R + 1; i <= Ultima(); ++i)
                if (EsNodo(i)) return i - 1;
            return Ultima();
        }
    };
    bool Anida(int R, int Span) { return AnidaConLosNodos(Nodos{*this}, R, Span); }

    void Comprobar(const std::string& Paso) {
        SCOPED_TRACE(Paso);
        const bool agrupada = g->GetGroupColumn() >= 0;
        const bool subagrupada = g->GetSubGroupColumn() >= 0;
        const int colSub = agrupada ? 3 : 4, colNumero = agrupada ? 4 : 5;
        std::map<std::string, int> vistos;
        for (int r = 1; r <= Ultima(); ++r) {
            if (!EsRegistro(r)) {
                // Headers and summaries: only in a grouped grid, never filtered out.
                EXPECT_TRUE(agrupada) << "fila " << r << " '" << Celda(1, r) << "'";
                EXPECT_EQ(g->HiddenReasons(r) & hrFilter, 0) << "cabecera " << Celda(1, r);
                continue;
            }
            const std::string nombre = Celda(1, r);
            ASSERT_TRUE(modelo.contains(nombre)) << nombre;
            const Valores& v = modelo[nombre];
            ++vistos[nombre];
            EXPECT_EQ(Celda(2, r), v.filtro) << nombre;
            if (!agrupada) {
                EXPECT_EQ(Celda(3, r), v.clave) << nombre;
            }
            if (!subagrupada) {
                EXPECT_EQ(Celda(colSub, r), v.sub) << nombre;
            }
            EXPECT_EQ(Celda(colNumero, r), v.numero) << nombre;
            if (g->GetFilterActive() && !g->IsHiddenRow(r)) {
                EXPECT_EQ(v.filtro, filtro) << "el filtro muestra " << nombre;
            }
        }
        EXPECT_EQ(vistos.size(), modelo.size());
        for (const auto& [nombre, veces] : vistos)
            EXPECT_EQ(veces, 1) << nombre;
        if (!agrupada) {
            EXPECT_EQ(g->TotalRowCount(), static_cast<int>(modelo.size()) + 1);
            for (int r = 1; r <= Ultima(); ++r)
                if (const TCellGraphic* n = Grafico(r)) {
                    EXPECT_NE(n->CellType, ctSummary) << r;
                }
        }
        ComprobarFichero();
    }

    // The binary file read back: the shown rows, each node open with a run inside the file
    // of the shown rows its run reaches, and each row's level the nodes over it.
    void ComprobarFichero() {
        TMemoryStream m;
        g->SetStoreFixedCells(true);
        g->SaveToBinStream(&m);
        m.SetPosition(0);
        auto leida = std::make_unique<TKavStringGrid>(nullptr);
        leida->SetStoreFixedCells(true);
        leida->LoadFromBinStream(&m);
        ASSERT_EQ(leida->GetRowCount(), g->GetRowCount());
        const int n = leida->GetRowCount();
        std::vector<int> niveles(static_cast<size_t>(n), 0);
        for (int d = 1; d < n; ++d) {
            EXPECT_EQ(leida->GetCells(1, d), g->GetCells(1, d)) << d;
            EXPECT_EQ(leida->IsNode(d), g->IsNode(d)) << d;
            if (!g->IsNode(d)) continue;
            const int real = g->RemapRowInv(d);
            const int fin = Nodos{*this}.Fin(real);
            int filas = 1;
            while (d + filas < n && g->RemapRowInv(d + filas) <= fin)
                ++filas;
            EXPECT_EQ(leida->GetNodeSpan(d), filas) << g->GetCells(1, d).str();
            EXPECT_FALSE(leida->GetNodeState(d));
            for (int k = d; k < d + filas; ++k)
                ++niveles[static_cast<size_t>(k)];
        }
        for (int d = 1; d < n; ++d)
            EXPECT_EQ(leida->GetRowNodeLevel(TRealRow(d)), niveles[static_cast<size_t>(d)])
                << g->GetCells(1, d).str();
    }

    // One run of Pasos steps from the seed; false once a check failed.
    bool Secuencia(unsigned Semilla, int Pasos) {
        SCOPED_TRACE("semilla " + std::to_string(Semilla));
        std::mt19937 azar(Semilla);
        const auto entre = [&azar](int a, int b) {
            return std::uniform_int_distribution<int>(a, b)(azar);
        };
        Llenar(azar, 6 + entre(0, 6));
        historia.clear();
        Comprobar("inicio");
        for (int paso = 0; paso < Pasos && !HasFailure(); ++paso) {
            const bool agrupada = g->GetGroupColumn() >= 0;
            const int r = entre(1, Ultima());
            std::string que;
            switch (entre(0, 13)) {
            case 0:
                que = "HideRow " + Celda(1, r);
                g->HideRow(r);
                break;
            case 1:
                que = "UnHideRow " + Celda(1, r);
                g->UnHideRow(r);
                break;
            case 2:
                if (g->GetFilterActive()) {
                    que = "filtro fuera";
                    g->SetFilterActive(false);
                } else {
                    filtro = entre(0, 1) ? "x" : "y";
                    que = "filtro " + filtro;
                    g->GetFilter()->Clear();
                    TFilterData* f = g->GetFilter()->Add();
                    f->SetColumn(2);
                    f->SetCondition(filtro.c_str());
                    g->SetFilterActive(true);
                }
                break;
            case 3: {
                const int span = std::min(entre(1, 5), Ultima() - r + 1);
                if (!EsRegistro(r) || Grafico(r) || !Anida(r, span)) continue;
                que = "AddNode " + Celda(1, r) + " " + std::to_string(span);
                g->AddNode(r, span);
                break;
            }
            case 4:
                que = "ContractNode " + Celda(1, r);
                g->ContractNode(r);
                break;
            case 5:
                que = "ExpandNode " + Celda(1, r);
                g->ExpandNode(r);
                break;
            case 6:
                if (agrupada) {
                    que = "UnGroup";
                    g->UnGroup();
                } else {
                    const bool resumen = entre(0, 1);
                    que = std::string("Group") + (resumen ? " con resumen" : "");
                    g->GetGrouping()->SetSummary(resumen);
                    g->Group(3);
                }
                break;
            case 7:
                if (!agrupada) continue;
                if (g->GetSubGroupColumn() >= 0) {
                    que = "SubUnGroup";
                    g->SubUnGroup(3);
                } else {
                    que = "SubGroup";
                    g->SubGroup(3);
                }
                break;
            case 8:
            case 9: {
                const int col = entre(1, agrupada ? 4 : 5);
                const bool desc = entre(0, 1);
                const bool grupo = entre(0, 1);
                que = std::string(grupo ? "QSortGroup " : "QSort ") + std::to_string(col) +
                      (desc ? " desc" : "");
                g->GetSortSettings()->SetColumn(col);
                g->GetSortSettings()->SetDirection(desc ? sdDescending : sdAscending);
                if (grupo)
                    g->QSortGroup();
                else
                    g->QSort();
                break;
            }
            case 10:
                if (!agrupada) continue;
                que = entre(0, 1) ? "GroupSum" : "GroupCount";
                if (que == "GroupSum")
                    g->GroupSum(4);
                else
                    g->GroupCount(4);
                break;
            case 11:
            case 12: {
                if (g->GetRowCount() < 3) continue;
                const int de = entre(1, g->GetRowCount() - 1), a = entre(1, g->GetRowCount() - 1);
                que = "MoveRow " + g->GetCells(1, de).str() + " " + std::to_string(a);
                g->MoveRow(de, a);
                break;
            }
            case 13:
                que = "ExpandAll";
                g->ExpandAll();
                break;
            }
            historia += std::to_string(paso) + ": " + que + "\n";
            Comprobar(std::to_string(paso) + ": " + que);
        }
        // The steps that led to a failure, to shrink it by hand.
        if (HasFailure()) std::cerr << historia;
        if (!HasFailure() && g->GetGroupColumn() >= 0) {
            g->SetFilterActive(false);
            g->UnGroup();
            Comprobar("UnGroup al final");
        }
        return !HasFailure();
    }
    // A fresh grid and model for each seed (the window keeps the grids of the seeds before).
    bool Correr(unsigned Semilla, int Pasos) {
        modelo.clear();
        g = new Rejilla(ventana.get(), ventana.get());
        g->SetBounds(0, 0, 500, 420);
        return Secuencia(Semilla, Pasos);
    }
    std::map<std::string, Valores> modelo;
    std::string filtro, historia;
};

// Seeds that failed once, each cut at the step that showed the fault: a group total written
// into a record that holds a node of its own; a sub-group's value lost by such a record.
TEST_F(RegistrosEnSecuencia, SemillasQueFallaron) {
    const struct {
        unsigned semilla;
        int pasos;
    } casos[] = {{1004, 25}, {1023, 59}};
    for (const auto& c : casos)
        if (!Correr(c.semilla, c.pasos)) break;
}

TEST_F(RegistrosEnSecuencia, ComoElModelo) {
    // QUENBAR_SEMILLAS runs more seeds (thousands, by hand).
    const char* mas = std::getenv("QUENBAR_SEMILLAS");
    const int semillas = mas ? std::max(1, std::atoi(mas)) : 40;
    for (int s = 0; s < semillas; ++s)
        if (!Correr(1000 + static_cast<unsigned>(s), 60)) break;
}

} // namespace
