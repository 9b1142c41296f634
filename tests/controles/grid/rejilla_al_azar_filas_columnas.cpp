// The random run's operations on rows and columns inserted, removed, moved, swapped, hidden and
// shown; the counts; the column order: each step drawn with its numbers and its effect on the
// model.

#include "tests/controles/grid/rejilla_al_azar.h"

namespace rejilla_al_azar {

void RejillaAlAzar::PasosDeFilasYColumnas() {
    const auto siempre = [] { return true; };
    const std::vector<Paso> estos = {
        {"InsertRows", [&] { return FilasMostradas() < 14; },
         [&] {
             const int d = FilaNormal(), n = Azar(1, 2);
             const int real = m.Mostradas()[d];
             g->InsertRows(d, n);
             arg = Args(d, n);
             for (int i = 0; i < n; ++i)
                 m.filas.insert(m.filas.begin() + real,
                                {m.siguiente++, false, false, false, g->GetDefaultRowHeight()});
         }},
        {"RemoveRows", [&] { return FilasMostradas() > 4; },
         [&] {
             const int d = FilaNormal(), n = std::min(Azar(1, 2), FilasMostradas() - d);
             const std::vector<int> sitios = m.Mostradas();
             g->RemoveRows(d, n);
             arg = Args(d, n);
             for (int i = n - 1; i >= 0; --i) // the hidden rows among them stay
                 m.QuitarFila(sitios[d + i]);
         }},
        {"MoveRow", siempre,
         [&] {
             const int a = FilaNormal(), b = FilaNormal();
             g->MoveRow(a, b);
             arg = Args(a, b);
             std::vector<int> desde(FilasMostradas());
             for (int i = 0; i < FilasMostradas(); ++i)
                 desde[i] = i;
             desde.erase(desde.begin() + a);
             desde.insert(desde.begin() + b, a);
             m.PermutarMostradas(desde);
         }},
        {"SwapRows", siempre,
         [&] {
             const int a = FilaNormal(), b = FilaNormal();
             g->SwapRows(a, b);
             arg = Args(a, b);
             std::vector<int> desde(FilasMostradas());
             for (int i = 0; i < FilasMostradas(); ++i)
                 desde[i] = i;
             std::swap(desde[a], desde[b]);
             m.PermutarMostradas(desde);
         }},
        {"HideRow", [&] { return FilasMostradas() > 4; },
         [&] {
             const int d = FilaNormal();
             const int real = m.Mostradas()[d];
             g->HideRow(real);
             arg = Args(real, d);
             m.filas[real].oculta = true;
             m.filas[real].marca = false; // the marks are kept by display row
         }},
        {"UnHideRow", [&] { return FilasMostradas() < static_cast<int>(m.filas.size()); },
         [&] {
             const int real = FilaRealNormal();
             g->UnHideRow(real);
             arg = Args(real, 0);
             m.filas[real].oculta = false;
         }},
        {"InsertCols", [&] { return m.columnas.size() < 8 && m.cortadas.empty(); },
         [&] {
             const int c = Azar(0, static_cast<int>(m.columnas.size()));
             const int n = Azar(1, 2);
             if (c == 0 && m.ConNodos()) return;
             g->InsertCols(c, n);
             arg = Args(c, n);
             for (int i = 0; i < n; ++i)
                 m.InsertarColumna(c + i, g->GetDefaultColWidth());
         }},
        // (Columns the count adds do not enter a recorded column order: only without one.)
        {"SetColCount", [&] { return m.columnas.size() < 8 && m.orden.empty(); },
         [&] {
             // Columns the count adds come after every real column, hidden ones included.
             const int n = Azar(1, 2);
             g->SetColCount(g->GetColCount() + n);
             // The header list is the program's: it names the new columns too.
             for (int i = 0; i < n; ++i)
                 g->GetColumnHeaders()->Add("");
             arg = Args(n, 0);
             m.Recrecer(static_cast<int>(m.columnas.size()) + n);
         }},
        {"RemoveCols",
         [&] { return m.MostradasCol().size() > 2 && m.columnas.size() > 3 && m.cortadas.empty(); },
         [&] {
             const int c = ColumnaReal();
             if (m.columnas[c].oculta || (c == 0 && m.ConNodos())) return;
             g->RemoveCols(c, 1);
             arg = Args(c, 1);
             m.QuitarColumna(c);
         }},
        {"MoveColumn", siempre,
         [&] {
             const int a = ColumnaMostrada(), b = ColumnaMostrada();
             if (m.ConNodos() && (m.MostradasCol()[a] == 0 || m.MostradasCol()[b] == 0)) return;
             if (m.orden.empty())
                 for (const Modelo::Columna& c : m.columnas)
                     m.orden.push_back(c.id);
             g->MoveColumn(a, b);
             arg = Args(a, b);
             const std::vector<int> mostradas = m.MostradasCol();
             const int desde = mostradas[a], hasta = mostradas[b];
             const Modelo::Columna c = m.columnas[desde];
             m.columnas.erase(m.columnas.begin() + desde);
             m.columnas.insert(m.columnas.begin() + hasta, c);
         }},
        {"SwapColumns", siempre,
         [&] {
             const int a = ColumnaReal(), b = ColumnaReal();
             if (m.ConNodos() && a != b && (a == 0 || b == 0)) return;
             g->SwapColumns(a, b);
             arg = Args(a, b);
             std::swap(m.columnas[a], m.columnas[b]);
         }},
        {"HideColumn", [&] { return m.MostradasCol().size() > 2; },
         [&] {
             const int c = ColumnaReal();
             if (c == 0 && m.ConNodos()) return;
             g->HideColumn(c);
             arg = Args(c, 0);
             m.columnas[c].oculta = true;
         }},
        {"UnHideColumn", siempre,
         [&] {
             const int c = ColumnaReal();
             g->UnHideColumn(c);
             arg = Args(c, 0);
             m.columnas[c].oculta = false;
         }},
        {"SetColumnOrder", siempre,
         [&] {
             g->SetColumnOrder();
             m.orden.clear();
             for (const Modelo::Columna& c : m.columnas)
                 m.orden.push_back(c.id);
         }},
        {"ResetColumnOrder", siempre,
         [&] {
             if (m.ConNodos() && !m.orden.empty() && m.orden[0] != m.columnas[0].id) return;
             g->ResetColumnOrder();
             if (m.orden.empty()) return;
             std::vector<Modelo::Columna> nuevas;
             for (int id : m.orden)
                 nuevas.push_back(
                     *std::find_if(m.columnas.begin(), m.columnas.end(),
                                   [id](const Modelo::Columna& c) { return c.id == id; }));
             m.columnas.swap(nuevas);
         }},
        // Counts, with every row and column shown: fewer cut the last rows (columns) and
        // shorten the blocks over them; more add empty ones.
        {"SetRowCountEx", [&] { return !m.ConNodos() && m.Mostradas().size() == m.filas.size(); },
         [&] {
             // The row-select flags and the cell controls stay where they are, on the rows
             // a count cuts too: rows that carry either are not cut.
             const int n = Azar(2, 12);
             for (int r = n; r < static_cast<int>(m.filas.size()); ++r) {
                 if (m.filas[r].marca) return;
                 for (const Modelo::Control& k : m.controles)
                     if (k.fila == m.filas[r].id) return;
             }
             g->SetRowCount(n);
             arg = Args(n, 0);
             while (static_cast<int>(m.filas.size()) > n)
                 m.filas.pop_back();
             while (static_cast<int>(m.filas.size()) < n)
                 m.filas.push_back(m.FilaNueva(g->GetDefaultRowHeight(), false));
         }},
        {"SetColCountEx",
         [&] {
             return !m.ConNodos() && m.orden.empty() && m.grupo.columna < 0 &&
                    m.MostradasCol().size() == m.columnas.size();
         },
         [&] {
             const int n = Azar(2, 7);
             for (const Modelo::Control& k : m.controles)
                 if (k.fila >= 0 && m.IndiceCol(k.col) >= n) return;
             // The column-select flags stay where they are, on the columns a count cuts too.
             for (size_t c = static_cast<size_t>(n); c < m.columnas.size(); ++c)
                 if (m.columnas[c].marca) return;
             g->SetColCount(n);
             arg = Args(n, 0);
             // The header list is the program's: it names the columns there are.
             TStrings* h = g->GetColumnHeaders();
             while (h->GetCount() > n)
                 h->Delete(h->GetCount() - 1);
             while (h->GetCount() < n)
                 h->Add("");
             // The columns cut keep their cells aside, and a count that grows again brings
             // them back.
             while (static_cast<int>(m.columnas.size()) > n) {
                 m.cortadas.push_back(m.columnas.back());
                 m.QuitarColumna(static_cast<int>(m.columnas.size()) - 1);
             }
             m.Recrecer(n);
         }},
    };
    pasos.insert(pasos.end(), estos.begin(), estos.end());
}

} // namespace rejilla_al_azar
