// The random run's sorts (of the rows by a column, and of one column alone): each
// step drawn with its numbers and its effect on the model.

#include "tests/controles/grid/rejilla_al_azar.h"

namespace rejilla_al_azar {

void RejillaAlAzar::PasosDeOrdenes() {
    const auto siempre = [] { return true; };
    const std::vector<Paso> estos = {
        {"QSort", siempre,
         [&] {
             // A grid with nodes sorts each node with its run, level by level: that sort is
             // checked against its own model (prueba_kav_grid_ocultas_secuencia.cpp).
             if (m.ConNodos()) return;
             const int c = ColumnaReal();
             const bool mover = Azar(0, 1) == 1;
             g->GetNavigation()->SetMoveRowOnSort(mover);
             orden->SetColumn(c);
             orden->SetDirection(Azar(0, 1) ? sdAscending : sdDescending);
             const bool sube = orden->GetDirection() == sdAscending;
             g->QSort();
             arg = Args(c, mover);
             m.Ordenar(c, sube, mover);
         }},
        // A sort of one column: its texts (and their colours) take each other's rows, the
        // rows stay; every block holding a cell of the column in a sorted row is split first
        // (a sort of fewer than two rows does nothing).
        {"QSort SingleColumn", [&] { return !m.ConNodos(); },
         [&] {
             const int c = ColumnaReal(), col = m.columnas[c].id;
             const bool sube = Azar(0, 1) == 1;
             for (const Modelo::Control& k : m.controles)
                 if (k.col == col) return;
             orden->SetColumn(c);
             orden->SetDirection(sube ? sdAscending : sdDescending);
             orden->SetSingleColumn(true);
             g->QSort();
             orden->SetSingleColumn(false);
             arg = Args(c, sube);
             const std::vector<int> sitios = m.Mostradas();
             if (sitios.size() < 3) return; // fewer than two rows: nothing to sort
             std::erase_if(m.bloques, [&](const Modelo::Bloque& b) {
                 if (std::find(b.cols.begin(), b.cols.end(), col) == b.cols.end()) return false;
                 for (size_t d = 1; d < sitios.size(); ++d)
                     if (std::find(b.filas.begin(), b.filas.end(), m.filas[sitios[d]].id) !=
                         b.filas.end())
                         return true;
                 return false;
             });
             // Equal texts are told apart by the following columns of their rows, as a sort of
             // the rows does.
             struct Valor {
                 std::vector<std::string> clave;
                 std::string texto;
                 std::optional<TColor> color;
                 bool soloLectura = false; // the cell's read-only mark and graphic
                 std::optional<TCellType> grafico;
             };
             std::vector<Valor> valores;
             for (size_t d = 1; d < sitios.size(); ++d) {
                 const int id = m.filas[sitios[d]].id;
                 const auto color = m.colores.find({id, col});
                 Valor v{{},
                         m.Texto(id, col),
                         color == m.colores.end() ? std::nullopt
                                                  : std::optional<TColor>(color->second),
                         m.soloLectura.contains({id, col}),
                         std::nullopt};
                 for (size_t x = static_cast<size_t>(c); x < m.columnas.size(); ++x)
                     v.clave.push_back(m.Texto(id, m.columnas[x].id));
                 if (const auto g = m.graficos.find({id, col}); g != m.graficos.end())
                     v.grafico = g->second;
                 valores.push_back(v);
             }
             std::stable_sort(valores.begin(), valores.end(), [&](const Valor& x, const Valor& y) {
                 return sube ? x.clave < y.clave : y.clave < x.clave;
             });
             for (size_t d = 1; d < sitios.size(); ++d) {
                 const int id = m.filas[sitios[d]].id;
                 m.PonerTexto(id, col, valores[d - 1].texto);
                 if (valores[d - 1].color)
                     m.colores[{id, col}] = *valores[d - 1].color;
                 else
                     m.colores.erase({id, col});
                 m.PonerValores({id, col}, valores[d - 1].soloLectura, valores[d - 1].grafico);
             }
         }},
    };
    pasos.insert(pasos.end(), estos.begin(), estos.end());
}

} // namespace rejilla_al_azar
