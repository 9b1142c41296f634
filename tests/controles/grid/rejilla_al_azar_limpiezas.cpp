// The random run's operations on clears of every kind, the cut, copies of rows and what is done to
// the selected rows: each step drawn with its numbers and its effect on the model.

#include "tests/controles/grid/rejilla_al_azar.h"

namespace rejilla_al_azar {

void RejillaAlAzar::PasosDeLimpiezas() {
    const auto siempre = [] { return true; };
    const std::vector<Paso> estos = {
        // Clears empty the cells and free what they hold (colours, blocks): a block the clear
        // takes only part of is split, its other cells keeping their own texts. Column 0 of a
        // grid with nodes holds the nodes' glyphs: clears leave it out.
        {"ClearRect", siempre,
         [&] {
             const int c1 = ColumnaReal(), d1 = FilaNormal();
             const int c2 = std::min(c1 + Azar(0, 2), static_cast<int>(m.columnas.size()) - 1);
             const int d2 = std::min(d1 + Azar(0, 2), FilasMostradas() - 1);
             const std::vector<int> filas = IdsDeMostradas(d1, d2), cols = IdsDeColumnas(c1, c2);
             if (!Limpiable(filas, cols)) return;
             g->ClearRect(c1, d1, c2, d2);
             arg = Args(c1, d1) + Args(c2, d2);
             m.Limpiar(filas, cols);
         }},
        {"ClearRows", siempre,
         [&] {
             const int d1 = FilaNormal(), d2 = std::min(d1 + Azar(0, 1), FilasMostradas() - 1);
             const std::vector<int> filas = IdsDeMostradas(d1, d2),
                                    cols =
                                        IdsDeColumnas(0, static_cast<int>(m.columnas.size()) - 1);
             if (!Limpiable(filas, cols)) return;
             g->ClearRows(d1, d2 - d1 + 1);
             arg = Args(d1, d2 - d1 + 1);
             m.Limpiar(filas, cols);
         }},
        {"ClearNormalCols", siempre,
         [&] {
             const int c1 = ColumnaReal();
             const int c2 = std::min(c1 + Azar(0, 1), static_cast<int>(m.columnas.size()) - 1);
             const std::vector<int> filas = IdsDeMostradas(1, FilasMostradas() - 1),
                                    cols = IdsDeColumnas(c1, c2);
             if (!Limpiable(filas, cols)) return;
             g->ClearNormalCols(c1, c2 - c1 + 1);
             arg = Args(c1, c2 - c1 + 1);
             m.Limpiar(filas, cols);
         }},
        // Every normal cell emptied, hidden rows' too, and its control let go; an edit open is
        // ended first (kept and recorded), and no key in its editor writes afterwards.
        {"ClearNormalCells", [&] { return !m.ConNodos(); },
         [&] {
             g->ClearNormalCells();
             // The controls placed on normal cells are let go with the cells' properties.
             for (size_t k = 0; k < m.controles.size(); ++k)
                 if (m.controles[k].fila >= 0 && m.controles[k].fila != m.filas[0].id)
                     m.controles[k] = {-1, -1, true};
             std::vector<int> filas, cols;
             for (size_t r = 1; r < m.filas.size(); ++r)
                 filas.push_back(m.filas[r].id);
             for (const Modelo::Columna& c : m.columnas)
                 cols.push_back(c.id);
             m.Limpiar(filas, cols);
         }},
        // A cut of the whole normal area: every shown cell of the normal rows gives up its own
        // text, a block's covered cells too (but a block's first shown cell standing for a
        // hidden base, which gives up the block's instead: Modelo::Copiada); the blocks and the
        // colours stay, other hidden cells keep their texts.
        {"CutToClipboard", [&] { return !m.ConNodos(); },
         [&] {
             std::vector<int> filas, cols;
             const std::vector<int> sitios = m.Mostradas();
             for (size_t d = 1; d < sitios.size(); ++d)
                 filas.push_back(m.filas[sitios[d]].id);
             for (int c : m.MostradasCol())
                 cols.push_back(m.columnas[c].id);
             if (!Limpiable(filas, cols)) return;
             g->CutToClipboard();
             for (int f : filas)
                 for (int c : cols)
                     if (!m.SoloLectura(f, c)) { // (read-only: kept)
                         const auto de = m.Copiada(f, c);
                         m.PonerTexto(de.first, de.second, "");
                     }
         }},
        // The marked rows lose their shown cells (the hidden columns keep theirs).
        {"ClearSelection", siempre,
         [&] {
             std::vector<int> filas, cols;
             for (int r : m.Mostradas())
                 if (r > 0 && m.filas[r].marca) filas.push_back(m.filas[r].id);
             for (int c : m.MostradasCol())
                 cols.push_back(m.columnas[c].id);
             if (!Limpiable(filas, cols)) return;
             g->ClearSelection();
             m.Limpiar(filas, cols);
         }},
        // The target row takes the source row's own texts and colours, every cell of it single:
        // a block over the target row is split, one over the source row stays.
        {"CopyRows", [&] { return !m.ConNodos(); },
         [&] {
             const int a = FilaNormal(), de = FilaNormal();
             if (a == de) return;
             const int fa = m.filas[m.Mostradas()[a]].id, fde = m.filas[m.Mostradas()[de]].id;
             for (const Modelo::Control& k : m.controles)
                 if (k.fila == fa || k.fila == fde) return;
             g->CopyRows(a, de);
             arg = Args(a, de);
             std::erase_if(m.bloques, [&](const Modelo::Bloque& b) {
                 return std::find(b.filas.begin(), b.filas.end(), fa) != b.filas.end();
             });
             // (the source read as it shows: a covered cell gives its block's text)
             std::vector<std::string> textos;
             for (const Modelo::Columna& c : m.columnas) {
                 const auto [bf, bc] = m.Base(fde, c.id);
                 textos.push_back(m.Texto(bf, bc));
             }
             // The columns a smaller count cut are copied too: their cells are still kept.
             std::vector<Modelo::Columna> todas = m.columnas;
             todas.insert(todas.end(), m.cortadas.rbegin(), m.cortadas.rend());
             for (auto c = m.cortadas.rbegin(); c != m.cortadas.rend(); ++c)
                 textos.push_back(m.Texto(fde, c->id));
             for (size_t i = 0; i < todas.size(); ++i) {
                 const Modelo::Columna& c = todas[i];
                 m.PonerTexto(fa, c.id, textos[i]);
                 const auto color = m.colores.find({fde, c.id});
                 if (color != m.colores.end())
                     m.colores[{fa, c.id}] = color->second;
                 else
                     m.colores.erase({fa, c.id});
                 m.CopiarValores({fde, c.id}, {fa, c.id});
             }
         }},
        // Removing or hiding the selected rows, or the others: the rows marked one by one, or
        // a range of rows selected (its marks written by a removal of the selected ones). A row
        // removed leaves the runs of the nodes that hold it, and a node row removed leaves its
        // rows a level up.
        {"DropRowsBySelection", siempre,
         [&] {
             const bool seleccionadas = Azar(0, 1) == 1, ocultar = Azar(0, 1) == 1;
             const bool rango = Azar(0, 1) == 1;
             const int d1 = FilaNormal(), d2 = std::min(d1 + Azar(0, 2), FilasMostradas() - 1);
             const std::vector<int> sitios = m.Mostradas();
             std::vector<int> toman; // real indexes, top to bottom
             for (int d = 1; d < static_cast<int>(sitios.size()); ++d) {
                 const bool dentro = rango ? d >= d1 && d <= d2 : m.filas[sitios[d]].marca;
                 if (dentro == seleccionadas) toman.push_back(sitios[d]);
             }
             const auto hacer = [&](Modelo& x) {
                 if (rango && seleccionadas && !ocultar)
                     for (int r : x.Mostradas())
                         x.filas[r].marca = false;
                 for (auto it = toman.rbegin(); it != toman.rend(); ++it) {
                     if (ocultar) {
                         x.filas[*it].oculta = true;
                         x.filas[*it].marca = false;
                     } else {
                         x.QuitarFila(*it);
                     }
                 }
             };
             if (!DejaFilas(hacer)) return;
             arg = Args(seleccionadas, ocultar) + (rango ? Args(d1, d2) : std::string(" marks"));
             if (rango) {
                 g->GetMouseActions()->SetDisjunctRowSelect(false);
                 // (column 0 of a grid with nodes takes no selection)
                 const TGridRect rect{1, d1, g->GetColCount() - 1, d2};
                 g->SetSelection(rect);
                 if (!(g->GetSelection() == rect))
                     throw std::runtime_error("the selection set is not the grid's");
             }
             if (seleccionadas)
                 ocultar ? g->HideSelectedRows() : g->RemoveSelectedRows();
             else
                 ocultar ? g->HideUnSelectedRows() : g->RemoveUnSelectedRows();
             g->GetMouseActions()->SetDisjunctRowSelect(true);
             hacer(m);
         }},
    };
    pasos.insert(pasos.end(), estos.begin(), estos.end());
}

} // namespace rejilla_al_azar
