// The random run's operations on merged blocks made and split, and controls placed on cells: each
// step drawn with its numbers and its effect on the model.

#include "tests/controles/grid/rejilla_al_azar.h"

namespace rejilla_al_azar {

void RejillaAlAzar::PasosDeBloques() {
    const auto siempre = [] { return true; };
    const std::vector<Paso> estos = {
        {"MergeCells", siempre,
         [&] {
             const int c = ColumnaReal(), d = FilaNormal();
             const int sx = Azar(1, std::min(3, static_cast<int>(m.columnas.size()) - c));
             const int sy = Azar(1, std::min(3, FilasMostradas() - d));
             if (sx * sy < 2) return;
             const std::vector<int> filas = m.Mostradas();
             Modelo::Bloque b;
             for (int y = d; y < d + sy; ++y)
                 b.filas.push_back(m.filas[filas[y]].id);
             for (int x = c; x < c + sx; ++x)
                 b.cols.push_back(m.columnas[x].id);
             // The first shown column of a grid with nodes holds their glyphs (column 0, or
             // the next shown one while it is hidden): no block takes it.
             if (m.ConNodos() &&
                 (c == 0 || (!m.MostradasCol().empty() &&
                             std::find(b.cols.begin(), b.cols.end(),
                                       m.columnas[m.MostradasCol()[0]].id) != b.cols.end())))
                 return;
             // Over no control's cell; a block it lies over in part is split first.
             for (int f : b.filas)
                 for (int x : b.cols)
                     if (m.ConControl(f, x)) return;
             g->MergeCells(c, d, sx, sy);
             arg = Args(c, d) + Args(sx, sy);
             for (int f : b.filas)
                 for (int x : b.cols)
                     if (const Modelo::Bloque* otro = m.BloqueDe(f, x))
                         m.bloques.erase(m.bloques.begin() + (otro - m.bloques.data()));
             m.bloques.push_back(b);
         }},
        {"SplitCells", siempre,
         [&] {
             const int c = ColumnaReal(), d = FilaNormal();
             const int fila = m.filas[m.Mostradas()[d]].id, col = m.columnas[c].id;
             const Modelo::Bloque* b = m.BloqueDe(fila, col);
             if (!b || (m.FilasVistas(*b).size() < 2 && b->cols.size() < 2)) return;
             g->SplitCells(c, d);
             arg = Args(c, d);
             m.bloques.erase(m.bloques.begin() + (b - m.bloques.data()));
         }},
        {"MergeColumnCells", siempre,
         [&] {
             // A run of equal texts first; the column holds no block.
             const int c = ColumnaReal(), col = m.columnas[c].id;
             for (const Modelo::Bloque& b : m.bloques)
                 if (std::find(b.cols.begin(), b.cols.end(), col) != b.cols.end()) return;
             for (const Modelo::Control& o : m.controles)
                 if (o.col == col) return;
             const std::vector<int> filas = m.Mostradas();
             const int d = FilaNormal(), n = std::min(Azar(2, 3), FilasMostradas() - d);
             const std::string t = m.Texto(m.filas[filas[d]].id, col);
             for (int y = d + 1; y < d + n; ++y) {
                 g->SetCells(c, y, AnsiString(t)); // (a wide cell's stored form holds NUL bytes)
                 m.PonerTexto(m.filas[filas[y]].id, col, t);
             }
             g->MergeColumnCells(c, true);
             arg = Args(c, d);
             m.CombinarColumna(c);
         }},
        {"SetCellControls", siempre,
         [&] {
             const int k = Azar(0, static_cast<int>(controles.size()) - 1);
             if (m.controles[k].fila >= 0) return;
             const int c = ColumnaReal(), d = FilaNormal();
             const int fila = m.filas[m.Mostradas()[d]].id, col = m.columnas[c].id;
             if (m.ConControl(fila, col) || m.BloqueDe(fila, col)) return;
             controles[k]->SetVisible(true);
             g->SetCellControls(c, d, controles[k]);
             arg = Args(c, d);
             m.controles[k] = {fila, col, false};
         }},
        {"SetCellControls nil", siempre,
         [&] {
             const int k = Azar(0, static_cast<int>(controles.size()) - 1);
             const Modelo::Control c = m.controles[k];
             if (c.fila < 0 || m.FilaMostrada(c.fila) < 0) return;
             const int x = m.IndiceCol(c.col), d = m.FilaMostrada(c.fila);
             g->SetCellControls(x, d, nullptr);
             controles[k]->SetVisible(false);
             arg = Args(x, d);
             m.controles[k] = {};
         }},
        // The header row merged: each header of a new list still goes into its own cell.
        {"MergeCells header", [&] { return m.columnas.size() > 2; },
         [&] {
             const int c = Azar(0, static_cast<int>(m.columnas.size()) - 2);
             const int sx = Azar(2, std::min(3, static_cast<int>(m.columnas.size()) - c));
             Modelo::Bloque b{{m.filas[0].id}, {}};
             for (int x = c; x < c + sx; ++x) {
                 if (m.BloqueDe(m.filas[0].id, m.columnas[x].id)) return;
                 b.cols.push_back(m.columnas[x].id);
             }
             g->MergeCells(c, 0, sx, 1);
             arg = Args(c, sx);
             m.bloques.push_back(b);
         }},
    };
    pasos.insert(pasos.end(), estos.begin(), estos.end());
}

} // namespace rejilla_al_azar
