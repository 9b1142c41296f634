// The random run's checks: the grid against the model after every step.

#include "tests/controles/grid/rejilla_al_azar.h"

namespace rejilla_al_azar {

// Returns an empty string when the grid matches the model, else a list of every difference found.
// A wrong row or column count ends the check at once, since the loops below index the grid with
// the model's counts and would read past the grid's own cells.
std::string RejillaAlAzar::Diferencias() {
    std::string d;
    const std::vector<int> filas = m.Mostradas(), cols = m.MostradasCol();
    if (g->GetRowCount() != static_cast<int>(filas.size()))
        return "rows " + std::to_string(g->GetRowCount()) + " != " + std::to_string(filas.size());
    if (g->TotalColCount() != static_cast<int>(m.columnas.size()) ||
        g->GetColCount() != static_cast<int>(cols.size()))
        return "columns " + std::to_string(g->GetColCount()) + "/" +
               std::to_string(g->TotalColCount());
    for (int d0 = 0; d0 < static_cast<int>(filas.size()); ++d0) {
        const Modelo::Fila& f = m.filas[filas[d0]];
        // c runs over every model column, hidden ones too, while d0 is a position among the shown
        // rows only.
        for (int c = 0; c < static_cast<int>(m.columnas.size()); ++c) {
            const int col = m.columnas[c].id;
            const std::string es = g->GetCells(c, d0).str(), debe = m.Texto(f.id, col);
            if (es != debe)
                d += " cell(" + std::to_string(c) + "," + std::to_string(d0) + ")='" + Legible(es) +
                     "' not '" + Legible(debe) + "'";
            const auto color = m.colores.find({f.id, col});
            // A cell with no colour in the model is expected to report clNone.
            const TColor colorDebe = color == m.colores.end() ? clNone : color->second;
            if (g->GetColors(c, d0) != colorDebe)
                d += " colour(" + std::to_string(c) + "," + std::to_string(d0) +
                     ")=" + std::to_string(g->GetColors(c, d0)) + " not " +
                     std::to_string(colorDebe);
        }
        // Row 0 is the header row, so its mark and modified flag are not compared.
        if (d0 > 0 && g->GetRowSelect(d0) != f.marca) d += " rowmark(" + std::to_string(d0) + ")";
        if (d0 > 0 && g->GetRowModified(d0) != f.modificada)
            d += " modified(" + std::to_string(d0) + ")";
        if (g->GetRowHeights(d0) != f.alto)
            d += " height(" + std::to_string(d0) + ")=" + std::to_string(g->GetRowHeights(d0)) +
                 " not " + std::to_string(f.alto);
    }
    // The hidden rows, at their real places, with their cells.
    for (int r = 0; r < static_cast<int>(m.filas.size()); ++r) {
        // A row hidden on one side and not the other is reported once; its cells are then not
        // compared.
        if (g->IsHiddenRow(r) != m.filas[r].Oculta()) {
            d += " hidden(" + std::to_string(r) + ")";
            continue;
        }
        if (!m.filas[r].Oculta()) continue;
        // A hidden row with no stored strings, or with fewer than there are columns, is read as
        // empty text for the missing cells.
        const TStrings* celdas = g->HiddenRow(r);
        for (int c = 0; c < static_cast<int>(m.columnas.size()); ++c) {
            const std::string es =
                celdas && c < celdas->GetCount() ? celdas->GetStrings(c).str() : "";
            if (es != m.Texto(m.filas[r].id, m.columnas[c].id))
                d +=
                    " hiddencell(" + std::to_string(c) + "," + std::to_string(r) + ")='" + es + "'";
        }
    }
    for (int c = 0; c < static_cast<int>(m.columnas.size()); ++c)
        if (g->IsHiddenColumn(c) != m.columnas[c].oculta)
            d += " hiddencol(" + std::to_string(c) + ")";
    // Here d0 is a position among the shown columns, and cols[d0] is the real column index behind
    // it.
    for (int d0 = 0; d0 < static_cast<int>(cols.size()); ++d0) {
        const Modelo::Columna& c = m.columnas[cols[d0]];
        if (g->GetColSelect(d0) != c.marca) d += " colmark(" + std::to_string(d0) + ")";
        if (g->GetColWidths(d0) != c.ancho) d += " width(" + std::to_string(d0) + ")";
    }
    // Headers are compared with the texts of model row 0; a header list shorter than the column
    // count reads as empty for the rest.
    for (int c = 0; c < static_cast<int>(m.columnas.size()); ++c) {
        const TStrings* h = g->GetColumnHeaders();
        const std::string es = c < h->GetCount() ? h->GetStrings(c).str() : "";
        if (es != m.Texto(m.filas[0].id, m.columnas[c].id))
            d += " header(" + std::to_string(c) + ")='" + es + "'";
    }
    return d;
}

std::string RejillaAlAzar::DiferenciasGuardado() {
    return DiferenciasDeFichero(Guardado());
}

// Checks merging on each shown row and every model column. A cell counts as merged when its base
// is another cell, or when it is the base of a block that spans more than one shown row or more
// than one column. For example, a one-column block over two rows, one of them hidden, leaves its
// base unmerged.
std::string RejillaAlAzar::DiferenciasBloques() {
    std::string d;
    const std::vector<int> filas = m.Mostradas();
    for (int d0 = 0; d0 < static_cast<int>(filas.size()); ++d0)
        for (int c = 0; c < static_cast<int>(m.columnas.size()); ++c) {
            const int fila = m.filas[filas[d0]].id, col = m.columnas[c].id;
            const auto base = m.Base(fila, col);
            const bool unida =
                base != std::make_pair(fila, col) ||
                (m.BloqueDe(fila, col) && (m.FilasVistas(*m.BloqueDe(fila, col)).size() > 1 ||
                                           m.BloqueDe(fila, col)->cols.size() > 1));
            const std::string celda = Args(c, d0);
            if (g->IsMergedCell(c, d0) != unida) d += " merged" + celda;
            const TPoint b = g->BaseCell(c, d0);
            // A base outside the shown rows or the model's columns is reported instead of being
            // used as an index.
            const bool dentro = b.x >= 0 && b.x < static_cast<int>(m.columnas.size()) && b.y >= 0 &&
                                b.y < static_cast<int>(filas.size());
            if (!dentro || m.filas[filas[b.y]].id != base.first ||
                m.columnas[b.x].id != base.second)
                d += " base" + celda + "=" + Args(b.x, b.y);
            // The cell's shown text must be its base's text, so a covered cell shows what the base
            // holds.
            const std::string es = g->GetCellEx(c, d0).str(),
                              debe = m.Texto(base.first, base.second);
            if (es != debe) d += " shows" + celda + "='" + es + "' not '" + debe + "'";
        }
    return d;
}

// For each control slot k, checks the widget controls[k] against m.controles[k]. A control let go
// must be invisible. One that was never placed is not checked further. One on a hidden row or
// column must be invisible. Otherwise the grid must report it on its cell and keep it over that
// cell's rectangle.
std::string RejillaAlAzar::DiferenciasControles() {
    std::string d;
    const TRect cliente = g->GetClientRect();
    for (size_t k = 0; k < m.controles.size(); ++k) {
        const Modelo::Control& c = m.controles[k];
        TControlPrueba* w = controles[k];
        const std::string n = " control" + std::to_string(k);
        if (c.suelto && w->GetVisible()) d += n + " let go but shown";
        if (c.fila < 0) continue;
        const int r = m.IndiceFila(c.fila), x = m.IndiceCol(c.col);
        if (m.filas[r].Oculta() || m.columnas[x].oculta) {
            if (w->GetVisible()) d += n + " shown on a hidden cell";
            continue;
        }
        const int dr = m.FilaMostrada(c.fila);
        const std::vector<int> cols = m.MostradasCol();
        // dc is the place of real column x among the shown columns, which CellRect expects;
        // GetCellControls takes the real index x.
        const int dc = static_cast<int>(std::find(cols.begin(), cols.end(), x) - cols.begin());
        if (g->GetCellControls(x, dr) != w) d += n + " not the cell's" + Args(x, dr);
        const TRect celda = g->CellRect(dc, dr);
        // Placed, the control is sized to the cell or one pixel less.
        const auto ajusta = [](int es, int debe) { return es == debe || es == debe - 1; };
        // The size check lets the control be one pixel short: for a cell 64 wide, either 64 or 63
        // passes.
        if (w->GetVisible()) {
            if (w->GetLeft() != celda.Left || w->GetTop() != celda.Top ||
                !ajusta(w->GetWidth(), celda.Width()) || !ajusta(w->GetHeight(), celda.Height()))
                d += n + " at " + Args(w->GetLeft(), w->GetTop()) + " not over cell" +
                     Args(dc, dr) + " at " + Args(celda.Left, celda.Top);
        } else if (celda.Right > celda.Left && celda.Left >= cliente.Left + g->FixedColsWidth() &&
                   celda.Right <= cliente.Right &&
                   celda.Top >= cliente.Top + g->FixedRowsHeight() &&
                   celda.Bottom <= cliente.Bottom) {
            // (a cell holding a control gives its rectangle unclipped: one scrolled out
            // lies under or above the fixed rows and columns)
            d += n + " hidden over its shown cell" + Args(dc, dr);
        }
    }
    return d;
}

// Checks the filter flag, the group column and the node count. It then walks every real row from 1
// through Ultima, and after that every shown row but the header.
std::string RejillaAlAzar::DiferenciasNodos() {
    std::string d;
    if (g->GetFilterActive() != m.filtrando) d += " filter active";
    if (g->GetGroupColumn() != m.grupo.columna)
        d += " group column " + std::to_string(g->GetGroupColumn());
    if (g->GetNodeCount() != m.Nodos())
        d += " nodes " + std::to_string(g->GetNodeCount()) + " not " + std::to_string(m.Nodos());
    for (int r = 1; r <= m.Ultima(); ++r) {
        const Modelo::Fila& f = m.filas[r];
        const std::string n = "(" + std::to_string(r) + ")";
        // The hide reasons are a bit mask that joins one flag each for hidden by hand, hidden
        // under a node and filtered out.
        const uint8_t razones =
            (f.oculta ? hrByHand : 0) | (f.porNodo ? hrNode : 0) | (f.filtrada ? hrFilter : 0);
        if (g->HiddenReasons(r) != razones)
            d += " reasons" + n + "=" + std::to_string(g->HiddenReasons(r)) + " not " +
                 std::to_string(razones);
        // The node graphic is read from the first object of a hidden row's stored strings, or else
        // from column 0's cell properties at the row's remapped place.
        const TCellProperties* p = nullptr;
        if (TStrings* oculta = g->HiddenRow(r))
            p = oculta->GetCount() > 0 ? dynamic_cast<const TCellProperties*>(oculta->GetObjects(0))
                                       : nullptr;
        else
            p = g->FindCellProperties(0, g->RemapRow(r));
        const auto* grafico = p ? dynamic_cast<const TCellGraphic*>(p->GetGraphic()) : nullptr;
        const bool nodo = grafico && grafico->CellType == ctNode;
        if (nodo != f.nodo) d += " node" + n;
        // Span and state are compared only when both sides agree the row is a node; a nonzero
        // CellBoolean stands for contracted.
        if (nodo && f.nodo &&
            (grafico->CellIndex != f.span || (grafico->CellBoolean != 0) != f.contraido))
            d += " span/state" + n + "=" + Args(grafico->CellIndex, grafico->CellBoolean);
        if (g->GetRowNodeLevel(TRealRow(r)) != f.nivel)
            d += " level" + n + "=" + std::to_string(g->GetRowNodeLevel(TRealRow(r))) + " not " +
                 std::to_string(f.nivel);
    }
    const std::vector<int> filas = m.Mostradas();
    const int sangria = g->GetCellNode()->GetNodeIndent();
    for (int d0 = 1; d0 < static_cast<int>(filas.size()); ++d0) {
        const Modelo::Fila& f = m.filas[filas[d0]];
        const std::string n = "(" + std::to_string(d0) + ")";
        // A shown row that is not a node must report a span and a level of -1, and must not report
        // the contracted state.
        if (g->IsNode(d0) != f.nodo || g->GetNodeState(d0) != (f.nodo && f.contraido) ||
            g->GetNodeSpan(d0) != (f.nodo ? f.span : -1) ||
            g->GetNodeLevel(d0) != (f.nodo ? f.nivel : -1))
            d += " shown node" + n;
        if (g->IsSummary(d0) != f.resumen) d += " summary" + n;
        // The indent is the level times the node indent while any node exists, or 0 otherwise:
        // level 2 with an indent of 16 gives 32.
        if (g->NodeIndent(d0) != (m.Nodos() > 0 ? f.nivel * sangria : 0))
            d += " indent" + n + "=" + std::to_string(g->NodeIndent(d0));
    }
    return d;
}

// Builds a text of the model's blocks. Columns are listed by real index, with h after a hidden
// one; then comes x, then the rows by shown position, or h plus the real index for a hidden row.
// For example, " [1 2h x 0 h5]".
std::string RejillaAlAzar::Bloques() const {
    std::string t;
    for (const Modelo::Bloque& b : m.bloques) {
        t += " [";
        for (int c : b.cols)
            t += std::to_string(m.IndiceCol(c)) + (m.columnas[m.IndiceCol(c)].oculta ? "h " : " ");
        t += "x";
        for (int f : b.filas)
            t += " " + (m.FilaMostrada(f) >= 0 ? std::to_string(m.FilaMostrada(f))
                                               : "h" + std::to_string(m.IndiceFila(f)));
        t += "]";
    }
    return t;
}

void RejillaAlAzar::EditorSobreSuCelda(int Fila, int Col) {
    // Outside editor mode there is nothing to check; being in editor mode with no editor is an
    // error.
    if (!g->GetEditorMode()) return;
    if (!g->GetInplaceEditor()) throw std::runtime_error("in editor mode without an editor");
    EditorSobreSuCelda(g->GetInplaceEditor(), Fila, Col);
}

// Applies at most one recorded change to the model, undoing back from posicion or redoing forward
// from it. A change whose row is gone, or whose column is gone without having been cut by a count,
// is erased from the list, and the loop moves on to the next change.
void RejillaAlAzar::DeshacerEnModelo(bool Rehacer) {
    while (Rehacer ? m.posicion < m.cambios.size() : m.posicion > 0) {
        // Undo steps back before reading, so with posicion 3 it reads change 2. After an erase,
        // posicion already points to the next change in either direction.
        if (!Rehacer) --m.posicion;
        const Modelo::Cambio c = m.cambios[m.posicion];
        // (a column a count cut keeps its cells: its changes stay)
        if (!m.HayFila(c.fila) || (!m.HayColumna(c.columna) && !m.Cortada(c.columna))) {
            m.cambios.erase(m.cambios.begin() + static_cast<long>(m.posicion));
            continue;
        }
        if (Rehacer) ++m.posicion;
        m.PonerTexto(c.fila, c.columna, Rehacer ? c.despues : c.antes);
        return;
    }
}

// Checks that the editor E stands over the shown cell of Fila and Col. A null editor is not
// checked.
void RejillaAlAzar::EditorSobreSuCelda(TWinControl* E, int Fila, int Col) {
    if (!E) return;
    // A block whose base column is hidden shows at its first shown column.
    if (const Modelo::Bloque* b = m.BloqueDe(Fila, Col))
        for (int c : b->cols)
            if (const int x = m.IndiceCol(c); x >= 0 && !m.columnas[x].oculta) {
                Col = c;
                break;
            }
    // After any block adjustment, the row must be shown and the column present and not hidden, or
    // the editor is over a cell it cannot be on.
    const int d = m.FilaMostrada(Fila), x = m.IndiceCol(Col);
    if (d < 0 || x < 0 || m.columnas[x].oculta)
        throw std::runtime_error("an editor open over a cell hidden or gone");
    const std::vector<int> cols = m.MostradasCol();
    const int dc = static_cast<int>(std::find(cols.begin(), cols.end(), x) - cols.begin());
    const TRect celda = g->CellRect(dc, d);
    if (celda.Width() <= 0 || celda.Height() <= 0) return; // out of view
    // (its top left corner in the cell: the rich text editor stands in the room the cell
    // lays its text in, beside a graphic)
    const bool dentro = E->GetLeft() >= celda.Left - 2 && E->GetLeft() < celda.Right &&
                        E->GetTop() >= celda.Top - 2 && E->GetTop() < celda.Bottom;
    if (!dentro)
        throw std::runtime_error("editor at " + Args(E->GetLeft(), E->GetTop()) +
                                 " not over its cell" + Args(dc, d) + " at " +
                                 Args(celda.Left, celda.Top));
}

} // namespace rejilla_al_azar
