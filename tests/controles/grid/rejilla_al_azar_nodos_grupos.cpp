// The random run's operations on nodes made, contracted, expanded and removed; the filter;
// grouping: each step drawn with its numbers and its effect on the model.

#include "tests/controles/grid/rejilla_al_azar.h"

namespace rejilla_al_azar {

void RejillaAlAzar::PasosDeNodosYGrupos() {
    const auto siempre = [] { return true; };
    const std::vector<Paso> estos = {
        {"AddNode", [&] { return !m.columnas[0].oculta && m.Nodos() < 5; },
         [&] {
             const int r = FilaRealNormal();
             const int span = std::min(Azar(1, 5), m.Ultima() - r + 1);
             if (m.filas[r].nodo || !m.Anida(r, span)) return;
             for (const Modelo::Bloque& b : m.bloques)
                 if (b.cols.front() == m.columnas[0].id) return; // (as for MergeCells)
             g->AddNode(r, span);
             arg = Args(r, span);
             m.filas[r].nodo = true;
             m.filas[r].resumen = false; // its glyph gives way to the node's
             m.filas[r].span = span;
             m.Niveles(r, r + span - 1, 1);
         }},
        {"ContractNode", [&] { return m.Nodos() > 0; },
         [&] {
             const int r = FilaDeNodo();
             if (!DejaFilas([r](Modelo& x) { x.Contraer(r); })) return;
             const std::vector<int> antes = m.IdsMostradas();
             g->ContractNode(r);
             arg = Args(r, 0);
             m.Contraer(r);
             m.MarcasDeOcultas(antes);
         }},
        {"ExpandNode", [&] { return m.Nodos() > 0; },
         [&] {
             const int r = FilaDeNodo();
             g->ExpandNode(r);
             arg = Args(r, 0);
             m.Expandir(r);
         }},
        {"RemoveNode", [&] { return m.Nodos() > 0; },
         [&] {
             const int r = FilaDeNodo();
             g->RemoveNode(r);
             arg = Args(r, 0);
             m.QuitarNodo(r);
         }},
        {"ExpandAll", [&] { return m.Nodos() > 0; },
         [&] {
             g->ExpandAll();
             m.ExpandirTodo();
         }},
        {"InsertChildRow", [&] { return FilasMostradas() < 14; },
         [&] {
             const int r = FilaRealNormal(), offset = Azar(0, 1);
             g->InsertChildRow(r, offset);
             arg = Args(r, offset);
             m.InsertarHija(r, offset, g->GetDefaultRowHeight());
         }},
        {"RemoveChildRow", [&] { return FilasMostradas() > 4; },
         [&] {
             const int r = FilaRealNormal();
             if (m.filas[r].Oculta()) return;
             g->RemoveChildRow(r);
             arg = Args(r, 0);
             m.QuitarHija(r);
         }},
        {"SetFilterActive", siempre,
         [&] {
             const std::vector<int> antes = m.IdsMostradas();
             if (m.filtrando) {
                 // The rows the filter or the hiding calls hid come back.
                 g->SetFilterActive(false);
                 for (Modelo::Fila& f : m.filas)
                     f.filtrada = f.oculta = false;
             } else {
                 // The rows that hold what a shown row holds in a column stay; the test runs
                 // over every row shown for a while.
                 const int c = ColumnaReal(), d = FilaNormal();
                 const int col = m.columnas[c].id;
                 const std::string valor = m.Texto(m.filas[m.Mostradas()[d]].id, col);
                 const auto filtrar = [&](Modelo& x) {
                     std::vector<Modelo::Fila> antesFilas = x.filas;
                     for (Modelo::Fila& f : x.filas)
                         f.oculta = f.porNodo = false;
                     x.AjustarBloques(x.siguiente);
                     for (size_t r = 0; r < x.filas.size(); ++r) {
                         x.filas[r].oculta = antesFilas[r].oculta;
                         x.filas[r].porNodo = antesFilas[r].porNodo;
                         x.filas[r].filtrada = r > 0 && !x.DeGrupo(x.filas[r]) &&
                                               x.Texto(x.filas[r].id, col) != valor;
                     }
                 };
                 // A condition reads marks in its text (wildcards, comparisons, "&", "|",
                 // quotes): only a value of letters and digits is a condition of equality.
                 if (valor.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789") !=
                     std::string::npos)
                     return;
                 if (valor.empty() || !DejaFilas(filtrar)) return;
                 g->GetFilter()->Clear();
                 TFilterData* f = g->GetFilter()->Add();
                 f->SetColumn(c);
                 f->SetData(fcNormal);
                 f->SetCondition(valor.c_str());
                 g->SetFilterActive(true);
                 arg = Args(c, d);
                 filtrar(m);
             }
             m.filtrando = !m.filtrando;
             m.MarcasDeOcultas(antes);
         }},
        {"Group",
         [&] { return m.MostradasCol().size() > 2 && m.columnas.size() > 3 && m.cortadas.empty(); },
         [&] {
             // On the nodes' column the grid does nothing; a hidden column comes back hidden.
             const int c = ColumnaReal();
             if (c == 0) {
                 g->Group(0);
                 arg = Args(0, 0);
                 return;
             }
             // Nodes of the program's own keep their runs whole in a group: the model's
             // grouping has none.
             if (m.NodosPropios()) return;
             const bool resumen = Azar(0, 1) == 1;
             // Header and summary rows merged or not, chosen without drawing (the runs of
             // the committed seeds stay as they were).
             const std::pair<bool, bool> combinar = {m.siguiente % 2 == 0, m.siguiente % 4 < 2};
             const bool sube = orden->GetDirection() == sdAscending;
             const bool mover = g->GetNavigation()->GetMoveRowOnSort();
             const int alto = g->GetDefaultRowHeight();
             const auto agrupar = [&](Modelo& x) {
                 x.Agrupar(c, resumen, sube, mover, alto, combinar);
             };
             if (!DejaFilas(agrupar)) return;
             g->GetGrouping()->SetSummary(resumen);
             g->GetGrouping()->SetMergeHeader(combinar.first);
             g->GetGrouping()->SetMergeSummary(combinar.second);
             g->Group(c);
             arg = Args(c, resumen) + Args(combinar.first, combinar.second);
             agrupar(m);
         }},
        {"UnGroup", [&] { return m.grupo.columna >= 0 && m.cortadas.empty(); },
         [&] {
             if (!DejaFilas([](Modelo& x) { x.Desagrupar(x.siguiente); })) return;
             g->UnGroup();
             m.Desagrupar(m.siguiente);
         }},
        {"ContractAll", [&] { return m.Nodos() > 0; },
         [&] {
             if (!DejaFilas([](Modelo& x) {
                     x.ExpandirTodo();
                     x.ContraerTodo();
                 }))
                 return;
             const std::vector<int> antes = m.IdsMostradas();
             g->ContractAll();
             // All open first: the blocks meet every row shown at once.
             m.ExpandirTodo();
             m.AjustarBloques(m.siguiente);
             m.ContraerTodo();
             m.MarcasDeOcultas(antes);
         }},
    };
    pasos.insert(pasos.end(), estos.begin(), estos.end());
}

} // namespace rejilla_al_azar
