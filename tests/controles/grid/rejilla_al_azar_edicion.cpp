// The random run's operations on typed edits, an editor held open across another change, pastes of
// text, undo and redo: each step drawn with its numbers and its effect on the model.

#include "tests/controles/grid/rejilla_al_azar.h"

namespace rejilla_al_azar {

void RejillaAlAzar::PasosDeEdicion() {
    const auto siempre = [] { return true; };
    const std::vector<Paso> estos = {
        {"SetCells", siempre,
         [&] {
             const int c = ColumnaReal(), d = FilaNormal();
             const std::string t = TextoAlAzar();
             g->SetCells(c, d, t.c_str());
             arg = Args(c, d);
             m.PonerTexto(m.filas[m.Mostradas()[d]].id, m.columnas[c].id, t);
         }},
        {"editor", siempre,
         [&] {
             const auto [c, d, fila, col, antes, t] = AEditar();
             // A wide cell opens the wide editor, a control of its own, not the text editor.
             if (antes.compare(0, 2, "|\\") == 0) return;
             Editar(c, d, t);
             arg = Args(c, d);
             m.PonerTexto(fila, col, antes + t);
             // (with no fixed column to show it, an edit leaves the modified mark alone)
             m.cambios.push_back({fila, col, antes, antes + t});
             m.posicion = m.cambios.size();
         }},
        {"open editor", siempre,
         [&] {
             // The program changes the grid while the editor is open: what was typed is in
             // the editor's own cell wherever it went, never in another; with the cell's row
             // or column removed it is gone with them. Then the edit ends with Return, Escape
             // or Down; one that the change closed (its cell hidden or gone)
             // was validated then, and the key or click ends nothing more.
             const auto [c, d, fila, col, antes, t] = AEditar();
             if (antes.compare(0, 2, "|\\") == 0) return; // the wide editor, as above
             Teclear(c, d, t);
             m.PonerTexto(fila, col, antes + t); // the editor writes into its cell as it types
             static const char* const durante[] = {"InsertRows",
                                                   "RemoveRows",
                                                   "MoveRow",
                                                   "SwapRows",
                                                   "QSort",
                                                   "HideRow",
                                                   "UnHideRow",
                                                   "InsertCols",
                                                   "RemoveCols",
                                                   "MoveColumn",
                                                   "SwapColumns",
                                                   "HideColumn",
                                                   "UnHideColumn",
                                                   "ResetColumnOrder",
                                                   "SetFilterActive",
                                                   "ContractNode",
                                                   "ExpandNode",
                                                   "AddNode",
                                                   "ExpandAll",
                                                   "ContractAll",
                                                   "InsertChildRow",
                                                   "RemoveChildRow",
                                                   "DropRowsBySelection",
                                                   "SetRowCountEx",
                                                   "SetColCount",
                                                   "SetColCountEx",
                                                   "SetRowHeights",
                                                   "SetColWidths",
                                                   "MergeCells",
                                                   "SplitCells",
                                                   "ClearNormalCells",
                                                   "Group",
                                                   "UnGroup"};
             const std::string cambio = durante[Azar(0, static_cast<int>(std::size(durante)) - 1)];
             const int fin = Azar(0, 2);
             for (const Paso& q : pasos)
                 if (q.nombre == cambio && q.puede()) q.hacer();
             arg = Args(c, d) + " " + cambio + arg + " end " + std::to_string(fin);
             EditorSobreSuCelda(fila, col);
             if (g->GetEditorMode()) {
                 if (fin == 1) {
                     SimulateKeyStroke(VK_ESCAPE, {}, g->GetInplaceEditor());
                     if (m.HayFila(fila) && m.HayColumna(col)) m.PonerTexto(fila, col, antes);
                     return; // nothing recorded
                 }
                 if (fin == 0) {
                     SimulateKeyStroke(VK_RETURN, {}, g->GetInplaceEditor());
                 } else {
                     // Down: to the cell below (or none, on the last row).
                     SimulateKeyStroke(VK_DOWN, {}, g->GetInplaceEditor());
                     if (g->GetEditorMode())
                         SimulateKeyStroke(VK_RETURN, {}, g->GetInplaceEditor());
                 }
             }
             // An edit whose row goes into hiding is validated first, as one whose column
             // does: the change is recorded either way. A count cut that takes its cell closes
             // it unwritten: nothing is recorded, and the cut cell keeps what was typed.
             if (m.Cortada(col)) return;
             m.cambios.push_back({fila, col, antes, antes + t});
             m.posicion = m.cambios.size();
         }},
        // Lines of fields pasted from a shown cell on: each line goes to the next record shown
        // (a grouped grid's header and summary rows take nothing, whatever rows came or went
        // since the grouping; a header whose node was removed is a record), each field to the
        // next shown column; a field on a covered cell of a block is dropped, but on the first
        // shown cell of a block whose base is hidden, which writes the base (Modelo::Pegada).
        {"PasteText", siempre,
         [&] {
             const std::vector<int> cols = m.MostradasCol(), sitios = m.Mostradas();
             const int c = Azar(m.ConNodos() ? 1 : 0, static_cast<int>(cols.size()) - 1);
             const int d = FilaNormal(), lineas = Azar(1, 3), campos = Azar(1, 2);
             std::vector<int> registros; // real indexes
             for (size_t y = static_cast<size_t>(d); y < sitios.size(); ++y)
                 if (!m.DeGrupo(m.filas[sitios[y]])) registros.push_back(sitios[y]);
             if (static_cast<int>(registros.size()) < lineas ||
                 c + campos > static_cast<int>(cols.size()))
                 return;
             std::string texto;
             std::vector<std::tuple<int, int, std::string>> escritos;
             for (int i = 0; i < lineas; ++i)
                 for (int j = 0; j < campos; ++j) {
                     const std::string t = TextoAlAzar();
                     texto += t + (j + 1 < campos ? "\t" : "\r\n");
                     const int fila = m.filas[registros[i]].id, col = m.columnas[cols[c + j]].id;
                     const auto en = m.Pegada(fila, col);
                     if (en && !m.SoloLectura(fila, col)) // (a read-only cell takes nothing)
                         escritos.emplace_back(en->first, en->second, t);
                 }
             g->PasteText(c, d, texto.c_str());
             arg = Args(c, d) + Args(lineas, campos);
             for (const auto& [fila, col, t] : escritos)
                 m.PonerTexto(fila, col, t);
         }},
        {"Undo", siempre,
         [&] {
             deshacer.Undo();
             DeshacerEnModelo(false);
         }},
        {"Redo", siempre,
         [&] {
             deshacer.Redo();
             DeshacerEnModelo(true);
         }},
    };
    pasos.insert(pasos.end(), estos.begin(), estos.end());
}

} // namespace rejilla_al_azar
