// Seeded random runs of every kind of operation on the grid (changes of structure, edits with
// an editor held open across them, clears, copies of rows, counts, merges, nodes, grouping, the
// filter, sorts, selections and what is done to them, undo) against one plain model of rows and
// columns with identities: after every step each cell, mark, modified flag, header, width,
// height, block, node and hidden reason the grid shows is the model's, and every so often a
// saved copy read back into a new grid holds the model's cells. A failing run is cut down to
// the steps none of which can be left out and printed as a row of the table of runs that
// failed once, which every run replays first.

#include "tests/controles/grid/rejilla_al_azar.h"

#include "plataforma/gui/testing/input_simulation.h"

#include <cstdlib>

namespace rejilla_al_azar {

std::optional<Fallo> RejillaAlAzar::Correr(unsigned Semilla, const std::vector<PasoEscrito>* Leidos,
                                           int Pasos, std::vector<PasoEscrito>* Hechos) {
    azar.seed(Semilla);
    inicial.seed(Semilla);
    Preparar();
    PrepararSegunda();
    controles.clear();
    for (int k = 0; k < 3; ++k) {
        controles.push_back(new TControlPrueba(ventana.get()));
        controles.back()->SetVisible(false);
        m.controles.emplace_back();
    }
    orden = g->GetSortSettings();
    pasos.clear();
    PasosDeFilasYColumnas();
    PasosDeOrdenes();
    PasosDeEdicion();
    PasosDeMarcas();
    PasosDeBloques();
    PasosDeNodosYGrupos();
    PasosDeLimpiezas();
    PasosDeTransferencias();
    PasosDeValores();
    PasosDeSelecciones();
    PasosDeFicheros();
    PasosDeTeclas();

    // A message box that nothing asked for is a failure of the step that showed it.
    std::string aviso;
    Guion().SetFailureHandler([&](const std::string& t) { aviso += " message box: " + t; });
    struct Restaurar {
        ~Restaurar() {
            Guion().SetFailureHandler([](const std::string& t) { ADD_FAILURE() << t; });
        }
    } restaurar;

    std::string ultimos;
    const size_t total = Leidos ? Leidos->size() : static_cast<size_t>(Pasos);
    for (size_t paso = 0; paso < total; ++paso) {
        const Paso* p = nullptr;
        escritos.clear();
        if (Leidos) {
            leidos = &(*Leidos)[paso].args;
            posLeido = 0;
            for (const Paso& q : pasos)
                if (q.nombre == (*Leidos)[paso].op) p = &q;
            if (!p) return Fallo{paso, (*Leidos)[paso].op, " no such operation"};
            // A step that a cut-down run no longer allows is left out.
            if (!p->puede()) continue;
        } else {
            leidos = nullptr;
            // A node contracted while its own row is hidden may leave the header row alone
            // in view: then only a step that shows rows again. Where none can (the run's
            // grid can show no record again), the run ends there.
            for (int intento = 0; !p && intento < 100000; ++intento) {
                const Paso& q =
                    pasos[std::uniform_int_distribution<size_t>(0, pasos.size() - 1)(azar)];
                const std::string n = q.nombre;
                const bool sinFilas = FilasMostradas() < 2 && n != "UnHideRow" &&
                                      n != "ExpandNode" && n != "ExpandAll" && n != "RemoveNode" &&
                                      n != "SetFilterActive";
                if (!sinFilas && q.puede()) p = &q;
            }
            if (!p) break;
        }
        arg.clear();
        aviso.clear();
        std::string d;
        const int nuevos = m.siguiente;
        const size_t filasAntes = m.filas.size();
        const bool agrupada = m.grupo.columna >= 0;
        try {
            p->hacer();
        } catch (const std::exception& e) {
            d = std::string(" raised: ") + e.what();
        }
        if (Hechos) Hechos->push_back({p->nombre, escritos});
        try {
            ActualEditable();
            EnLaSegunda([&] { ActualEditable(); });
        } catch (const std::exception& e) {
            d += std::string(" raised moving the current cell: ") + e.what();
        }
        if (agrupada && m.grupo.columna >= 0 && m.filas.size() != filasAntes) m.grupo.tocado = true;
        m.AjustarBloques(nuevos);
        ultimos = (ultimos + " " + p->nombre + arg).substr(ultimos.size() > 400 ? 100 : 0);
        d += aviso;
        // A check that raises fails the step too (a save read back, the second grid's).
        try {
            if (d.empty()) d = Diferencias();
            if (d.empty()) d = DiferenciasBloques();
            if (d.empty()) d = DiferenciasControles();
            if (d.empty()) d = DiferenciasNodos();
            if (d.empty()) d = DiferenciasPintadas();
            // (a run replayed, short, reads its save back after every step: a cut-down run then
            // still meets the save that failed)
            if (d.empty() && (Leidos || paso % 25 == 0)) d = DiferenciasGuardado();
            if (d.empty()) d = DiferenciasSegunda(paso);
            if (d.empty()) d = DiferenciasValores();
            if (d.empty())
                d = EnLaSegunda([&] {
                    const std::string x = DiferenciasValores();
                    return x.empty() ? x : " second grid:" + x;
                });
        } catch (const std::exception& e) {
            d += std::string(" raised in the checks: ") + e.what();
        }
        if (!d.empty())
            return Fallo{paso, p->nombre,
                         d + "\n  last steps:" + ultimos +
                             "\n  blocks (real column, display row):" + Bloques()};
    }
    return std::nullopt;
}

std::vector<PasoEscrito> RejillaAlAzar::Recortar(unsigned Semilla, std::vector<PasoEscrito> Pasos,
                                                 const std::string& Op) {
    const auto falla = [&](const std::vector<PasoEscrito>& P) {
        Reiniciar();
        const std::optional<Fallo> f = Correr(Semilla, &P, 0, nullptr);
        return f && f->op == Op;
    };
    // Chunks of steps left out, halving the chunk while none can go; then one by one.
    for (size_t trozo = Pasos.size() / 2; trozo >= 1; trozo /= 2) {
        for (size_t desde = 0; desde + 1 < Pasos.size();) {
            std::vector<PasoEscrito> menos = Pasos;
            const size_t hasta = std::min(desde + trozo, menos.size() - 1); // the failing one stays
            menos.erase(menos.begin() + static_cast<long>(desde),
                        menos.begin() + static_cast<long>(hasta));
            if (hasta > desde && falla(menos))
                Pasos.swap(menos);
            else
                desde += trozo;
        }
    }
    // Each number as small as it goes: 0 (the lowest of its range), half, one less.
    for (PasoEscrito& p : Pasos)
        for (int& a : p.args)
            for (const int menor : {0, a / 2, a - 1}) {
                if (menor >= a || menor < 0) continue;
                const int antes = a;
                a = menor;
                if (falla(Pasos)) break;
                a = antes;
            }
    return Pasos;
}

std::string RejillaAlAzar::ComoCodigo(unsigned Semilla, const std::vector<PasoEscrito>& Pasos) {
    std::string t = "    {" + std::to_string(Semilla) + "u, {";
    for (const PasoEscrito& p : Pasos) {
        t += "{\"" + p.op + "\", {";
        for (size_t i = 0; i < p.args.size(); ++i)
            t += (i ? ", " : "") + std::to_string(p.args[i]);
        t += "}}, ";
    }
    return t + "}},";
}

// Runs that failed once, cut down: each replays first, on the seed's first grid.
struct RunQueFallo {
    unsigned semilla;
    std::vector<PasoEscrito> pasos;
};
const std::vector<RunQueFallo> kRunsQueFallaron = {
    // Headers written into a merged header row.
    {1u, {{"MergeCells header", {0, 0}}, {"SetColumnHeaders", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}}},
    {300u, {{"MergeCells header", {0, 0}}, {"header", {0, 0, 0}}}},
    // Row copies, clears, one-column sorts and counts over blocks.
    {100u, {{"MergeCells", {0, 0, 0, 2}}, {"CopyRows", {0, 2}}}},
    {100u,
     {{"RemoveCols", {0}},
      {"MergeColumnCells", {3, 4, 0}},
      {"RemoveChildRow", {0}},
      {"ClearRect", {3, 0, 0, 2}}}},
    {200u, {{"Group", {1, 1}}, {"ClearNormalCols", {1, 0}}}},
    {400u, {{"MergeCells", {0, 0, 0, 2}}, {"QSort SingleColumn", {0, 0}}}},
    {600u, {{"MergeCells", {2, 0, 3, 0}}, {"QSort SingleColumn", {2, 0}}}},
    {219u, {{"MergeColumnCells", {0, 4, 0}}, {"SetRowCountEx", {5}}}},
    {401u,
     {{"Group", {2, 1}},
      {"RemoveRows", {0, 2}},
      {"RemoveRows", {0, 0}},
      {"MergeCells", {0, 6, 2, 0}}}},
    {60u,
     {{"MergeCells", {0, 0, 2, 0}},
      {"SetFilterActive", {0, 2}},
      {"ClearNormalCells", {}},
      {"SetFilterActive", {}}}},
    // The rows of a range selection removed or hidden.
    {200u, {{"DropRowsBySelection", {0, 0, 1, 2, 0}}}},
    // A paste into a grouped grid.
    {101u, {{"Group", {2}}, {"PasteText", {0, 0, 0, 0, 0, 0, 0, 0}}}},
    // The controls of cleared cells.
    {1u, {{"SetCellControls", {0}}, {"ClearNormalCells", {}}}},
    // An editor held open while its row moves, goes or is cut.
    {200u, {{"HideRow", {0}}, {"open editor", {0, 6, 0, 0, 0, 0}}}},
    {147u, {{"HideRow", {0}}, {"open editor", {0, 6, 0, 23, 0, 8}}}},
    {166u, {{"open editor", {0, 3, 0, 25, 0, 0}}}},
    // An editor held open on a block whose base column is hidden, while the block is split or
    // another is merged over its base: it closes, its edit in the base cell.
    {3728u,
     {{"HideColumn", {1}},
      {"MergeCells", {1, 2, 2, 3}},
      {"InsertRows", {0, 2}},
      {"open editor", {1, 5, 0, 28, 0, 0, 3, 2, 2}}}},
    {4117u,
     {{"MergeCells", {2, 0, 2, 0}}, {"HideColumn", {2}}, {"open editor", {2, 0, 0, 29, 0, 2, 0}}}},
    // An editor held open across Group and UnGroup: Group's columns may take the editor's into
    // the nodes' column.
    {215u, {{"HideColumn", {0}}, {"open editor", {1, 2, 0, 31, 0, 1, 0}}}},
    {58u, {{"Group", {1, 0}}, {"open editor", {0, 0, 0, 32, 0}}}},
    {1625u, {{"SetCellControls", {0, 0, 0}}, {"Group", {3, 0}}, {"open editor", {0, 0, 0, 32, 0}}}},
    // An edit held open across a swap of columns with one hidden, taken back.
    {96u, {{"HideColumn", {1}}, {"open editor", {3, 0, 0, 10, 0, 1, 0}}, {"Undo", {}}}},
    // Copies, pastes and drags of the grouped grids' runs: a cut of a summary row pasted back
    // where it was adds no record.
    {1u, {{"Group", {1, 1}}, {"Transfer", {0, 0, 0, 1, 0, 1, 3, 0, 0, 1, 3}}}},
    // A cell dragged onto a covered cell of a block lands on the block's first cell.
    {10u, {{"MergeCells", {1, 2, 2, 2}}, {"DragCells", {1, 0, 1, 0, 1, 0, 0, 2, 3}}}},
    // Whole rows moved while a count had cut columns: their cut cells stayed behind.
    {6452u, {{"SetColCountEx", {0}}, {"DragRows", {0, 0, 0, 3}}, {"SetColCountEx", {3}}}},
    {7616u,
     {{"SetCellControls", {2, 0, 0}},
      {"SetColCountEx", {0}},
      {"SetCellControls nil", {2}},
      {"DragRows", {0, 2, 0, 0}},
      {"SetColCount", {0}}}},
    // Cells dragged across a group's header row: the header's value went with them.
    // A drop from one empty cell with a line end writes it; column 0 of a grouped grid takes
    // no press.
    {3940u,
     {{"SetCellControls", {0, 0, 0}},
      {"RemoveChildRow", {0}},
      {"Transfer", {1, 1, 0, 1, 0, 0, 4, 1, 1, 2, 4}},
      {"DragCells", {1, 1, 1, 2, 5, 1, 0, 0, 5}},
      {"second grid", {25, 1, 1}},
      {"DragCells", {1, 0, 0, 1, 5, 0, 1, 0, 0}}}},
    {5051u,
     {{"ClearNormalCols", {1, 1}},
      {"Group", {1, 0}},
      {"HideColumn", {0}},
      {"MergeCells", {1, 9, 2, 0}},
      {"DragCells", {0, 0, 0, 0, 11, 0, 0}}}},
    // Cells moved onto a summary row land on the next record, themselves: a move emptied them.
    {4864u, {{"second grid", {25, 1, 1}}, {"DragCells", {1, 1, 1, 1, 14, 1, 0, 1, 12}}}},
    {1066u, {{"Group", {1, 0}}, {"HideRow", {0}}, {"DragCells", {0, 0, 0, 1, 0, 0, 1, 1, 4}}}},
    // A block wholly over rows the filter hides, in the columns a count cut: it went back
    // merged when the count grew again.
    {3316u,
     {{"MergeColumnCells", {2, 0, 0}},
      {"SetFilterActive", {0, 3}},
      {"SetColCountEx", {0}},
      {"SetFilterActive", {0, 0}},
      {"SetColCount", {0}}}},
    // A copy of a grid hiding rows of a block: the copy knew the block by its shown rows only.
    {300u,
     {{"MergeColumnCells", {1, 0, 0}},
      {"AddNode", {0, 2}},
      {"ContractNode", {0, 0}},
      {"Assign", {0}},
      {"second grid", {0, 0, 0}},
      {"Assign", {1}},
      {"MoveRow", {0, 0}},
      {"InsertChildRow", {2, 1}}}},
    // A read-only current cell made every cell of its grid refuse dropped text.
    {172u, {{"edit read-only", {0, 0}}, {"DropText", {0, 0, 0, 1, 0, 0, 0, 0, 0, 0}}}},
    // Rows selected, and a cell selection cleared, in a grid with nodes.
    {172u, {{"AddNode", {0, 0}}, {"SelectRows", {1, 0, 1, 1}}}},
    {172u, {{"Group", {2, 0}}, {"SelectedCells", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}}},
    // Group sums over a block, and into a merged header with a column hidden before it.
    {25u, {{"MergeCells", {0, 0, 3, 0}}, {"Group", {3, 0}}, {"GroupSum", {1, 1}}}},
    {256u,
     {{"second grid", {25, 1, 0}}, {"Assign", {1}}, {"HideColumn", {1}}, {"GroupSum", {1, 5}}}},
    // A group sum into a row hidden before the grid grew, in a column it had not met.
    {49u,
     {{"InsertChildRow", {0, 0}},
      {"SetFilterActive", {0, 5}},
      {"AddNode", {0, 0}},
      {"SetColCount", {0}},
      {"GroupSum", {6, 5}}}},
    // Files read back: a covered cell's own wide text through CSV; a fixed-width field that
    // starts with the wide text's mark once its blanks are trimmed; XML with the fixed row
    // stored, its empty cells staying empty.
    {1u,
     {{"SetCells hostile", {1, 1, 3}},
      {"MergeCells", {0, 1, 2, 1}},
      {"SaveReadBack", {3, 0, 0, 0, 0, 0, 0, 0}}}},
    {58u, {{"SetCells hostile", {0, 1, 40}}, {"SaveReadBack", {4, 0, 0, 0, 0, 0, 0, 0}}}},
    {305u, {{"ClearNormalCells", {}}, {"SaveReadBack", {5, 0, 0, 1, 0, 0, 0, 0}}}},
    // A control character in a cell written into an XML file the reader refuses.
    {172u, {{"SetCells hostile", {0, 1, 11}}, {"SaveReadBack", {5, 0, 0, 0, 0, 0, 0, 0}}}},
    // A wide text copied down a column whole (its stored form holds NUL bytes).
    {89u,
     {{"SetCells hostile", {2, 0, 3}},
      {"RemoveCols", {0}},
      {"RemoveCols", {0}},
      {"MergeColumnCells", {0, 0, 0}}}},
    // The native text file loaded into a grouped grid: its column widths, by place.
    {669u, {{"Group", {1, 0}}, {"SetColWidths", {2, 0}}, {"LoadInto", {0, 0, 0, 0, 0, 0}}}},
    // A CSV file narrower than the grid it is loaded into (its grouping undone).
    {121u, {{"Group", {1, 0}}, {"LoadInto", {1, 0, 0, 0, 0, 0}}}},
    // An edit of a plain text holding "<" lost the rest of the text.
    {371u,
     {{"HideColumn", {0}},
      {"RemoveCols", {0}},
      {"SetCells hostile", {2, 4, 12}},
      {"editor", {1, 4, 0}}}},
    // The clipboard copy of a grouped grid whose nodes were removed: the records' lines.
    {608u,
     {{"ClearNormalCells", {}},
      {"SetCells hostile", {3, 0, 0}},
      {"QSort SingleColumn", {0, 0}},
      {"Group", {3, 1}},
      {"open editor", {0, 3, 0, 0, 0}},
      {"RemoveNode", {1, 0}},
      {"RemoveNode", {2, 0}},
      {"SaveReadBack", {9, 0, 0, 0, 0, 0, 0, 0}}}},
    // A check box editor held open while rows come in above: it stays on its cell.
    {316u, {{"editor of a kind", {14, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0}}}},
    // The key that opened the text editor by typing came back in a control opened by F2.
    {208u,
     {{"editor of a kind", {0, 0, 0, 0, 1, 0, 2, 0, 0, 0, 0, 0, 0, 0}},
      {"editor of a kind", {8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}}},
    // A mask the cell's text does not fit, left with Escape: the cell keeps its text.
    {119u,
     {{"ClearRect", {0, 6, 1, 1}}, {"editor of a kind", {7, 0, 6, 0, 0, 0, 0, 0, 0, 0, 1, 0}}}},
    // Editors held open while the program undoes or redoes, hides their row, cuts the column
    // count under them, moves their column, clears the cells or writes their own cell.
    {1u, {{"editor", {0, 1, 0}}, {"editor of a kind", {0, 0, 1, 0, 0, 0, 1, 1, 21, 0}}}},
    {1u,
     {{"editor", {0, 1, 0}}, {"Undo", {}}, {"editor of a kind", {0, 2, 3, 0, 0, 0, 1, 2, 22, 0}}}},
    {1u, {{"editor of a kind", {8, 1, 1, 0, 0, 0, 1, 2, 4, 0, 1}}}},
    {1u, {{"editor of a kind", {10, 4, 1, 0, 0, 0, 1, 5, 16, 0, 2}}}},
    {1u, {{"editor of a kind", {11, 1, 2, 0, 0, 0, 1, 0, 9, 0, 1, 3}}}},
    {1u, {{"editor of a kind", {13, 2, 2, 0, 0, 0, 1, 4, 49, 0}}}},
    {1u, {{"editor of a kind", {0, 1, 1, 0, 0, 0, 1, 0, 19, 0, 1, 1, 2, 3}}}},
    // Tab onto a block lands on its first cell.
    {1u, {{"MergeCells", {1, 1, 2, 1}}, {"key", {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 10}}}},
    // Rows removed one by one out of the runs of nodes: the runs that held them shorten; a
    // closed node removed as the last shown row leaves the header row fixed.
    {172u, {{"Group", {1}}, {"DropRowsBySelection", {0, 0, 1, 5, 0}}}},
    {43u, {{"AddNode", {4, 4}}, {"ContractAll", {}}, {"DropRowsBySelection", {0, 0, 0, 0, 0}}}},
    // ... and the rows a closed node among them gives back do not part a block of those left.
    {69u,
     {{"SetFilterActive", {0, 0}},
      {"InsertChildRow", {0, 0}},
      {"InsertCols", {0, 0}},
      {"SetColCount", {0}},
      {"AddNode", {3, 2}},
      {"InsertChildRow", {0, 0}},
      {"InsertCols", {0, 0}},
      {"open editor", {0, 0, 0, 19, 0}},
      {"SetFilterActive", {0, 0}},
      {"MergeColumnCells", {0, 0, 0}},
      {"DropRowsBySelection", {0, 0, 1, 0, 1}}}},
    // A paste into a grouped grid whose headers all lost their nodes: the summary rows take
    // nothing still.
    {2838u,
     {{"ClearNormalCells", {}},
      {"RemoveRows", {0, 2}},
      {"InsertChildRow", {0, 0}},
      {"PasteText", {0, 0, 2, 2, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}},
      {"InsertRows", {0, 0}},
      {"Group", {1, 1}},
      {"RemoveNode", {1, 0}},
      {"RemoveChildRow", {11}},
      {"RemoveNode", {1, 0}},
      {"PasteText", {0, 6, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}}},
    // A block drawn from a cell whose progress bar paints its value.
    {5146u,
     {{"RemoveCols", {0}},
      {"editor of a kind", {0, 0, 0, 0, 0, 0, 2, 0, 0, 66, 0, 0}},
      {"HideColumn", {1}},
      {"SetRowCountEx", {0}},
      {"HideRow", {0}},
      {"open editor", {0, 0, 0, 0, 0, 0, 0}},
      {"HideColumn", {0}},
      {"HideRow", {0}},
      {"SwapRows", {0, 0}},
      {"TextFill", {0, 0, 0}},
      {"Assign", {0}},
      {"Transfer", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"Assign", {0}},
      {"open editor", {0, 0, 0, 2, 0, 0, 0, 0}},
      {"AutoNumber", {0, 0, 0, 0, 0}},
      {"QSort options", {0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"UnHideColumn", {0}},
      {"SetGraphic", {2, 2, 1, 0}},
      {"AddNode", {0, 0}},
      {"ExpandAll", {}},
      {"DropRowsBySelection", {0, 0, 0, 0, 0}},
      {"MoveColumn", {0, 0}},
      {"MergeCells", {1, 2, 2, 0}}}},
    // A sort on the column of an open editor control, the current row kept where it is.
    {1276u,
     {
         {"editor of a kind",
          {8, 2, 0, 0, 0, 0, 2, 0, 0, 78, 0, 2, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0}},
     }},
    {158u,
     {
         {"editor of a kind", {9, 0, 4, 0, 0, 0, 0, 0, 78, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 0}},
     }},
    {766u,
     {
         {"SetColCount", {0}},
         {"ClearNormalCells", {}},
         {"RemoveCols", {0}},
         {"InsertCols", {0, 2}},
         {"editor of a kind",
          {8, 0, 0, 0, 0, 0, 0, 0, 78, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0}},
     }},
    {1199u,
     {
         {"SetRowCountEx", {0}},
         {"Group", {1, 0}},
         {"TextFill", {0, 0, 0}},
         {"editor of a kind", {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}},
         {"RemoveNode", {0, 0}},
         {"RemoveCols", {1}},
         {"editor of a kind", {10, 1, 3, 0, 0, 0, 0, 0, 78, 0, 0, 1, 0, 2, 0, 0, 1, 0, 0, 0}},
     }},
    // SubGroup under an open editor control: the edit ends first, into its own cell.
    {686u,
     {
         {"Group", {1, 0}},
         {"editor of a kind", {11, 0, 0, 0, 0, 0, 2, 0, 0, 145, 0, 1, 0}},
     }},
    // A fill or a write into the cell of an open rich text editor: the cell keeps what was
    // written last.
    {2294u, {{"editor of a kind", {21, 0, 0, 0, 0, 0, 0, 0, 132, 0, 0, 0, 0}}}},
    {2607u, {{"editor of a kind", {21, 0, 0, 0, 0, 0, 2, 0, 0, 132, 0, 0, 0, 0}}}},
    {2891u,
     {
         {"SetColCount", {0}},
         {"HideColumn", {0}},
         {"editor of a kind", {21, 4, 0, 0, 0, 0, 2, 0, 0, 146, 0, 5, 0, 0}},
     }},
    // A key typed on the current cell after it was made read-only.
    {2u,
     {
         {"SetRowCountEx", {0}},
         {"AddNode", {0, 0}},
         {"edit read-only", {0, 0}},
         {"edit read-only", {2, 0}},
     }},
    // A cell pasted in the own format onto a cell with a graphic, the copied cell without one.
    {117u,
     {{"SetGraphic", {1, 3, 0, 0, 0}}, {"Transfer", {0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 3, 0, 0, 0}}}},
    // A wide editor on a block whose base column is hidden: its text goes into the base.
    {778u,
     {
         {"HideColumn", {0}},
         {"SetColCount", {2}},
         {"MergeCells", {5, 0, 2, 2}},
         {"HideColumn", {5}},
         {"editor of a kind", {20, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
     }},
    {944u,
     {
         {"HideColumn", {2}},
         {"MergeCells", {2, 0, 3, 0}},
         {"editor of a kind", {17, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
     }},
    // F2 on a cell of no editor, then on the same cell made read-only: no editor shows.
    {198u, {{"editor of a kind", {23, 1, 0, 0, 0, 0, 0, 0}}, {"edit read-only", {1, 0}}}},
    // A rotated text holding a wide text.
    {189u,
     {{"SetGraphic", {0, 3, 5, 0, 0, 0}},
      {"InsertChildRow", {0, 0}},
      {"SetCells hostile", {0, 4, 19}}}},
    // The step that presses F2 on a read-only cell is not run while an editor is open.
    {2409u, {{"editor of a kind", {0, 1, 0, 0, 0, 0, 0, 0, 129, 0, 1, 0}}}},
    // An edit ended by a click in a grouped grid: a block starting in column 0 takes no press.
    {2772u,
     {{"Assign", {1}},
      {"CutToClipboard", {}},
      {"Group", {1, 0}},
      {"MergeCells", {0, 2, 2, 0}},
      {"editor of a kind", {0, 1, 0, 0, 0, 0, 2, 0, 0, 55, 11, 1}}}},
    // Escape on a block whose base column is hidden gives its text back to the base alone.
    {871u,
     {{"HideColumn", {1}}, {"MergeCells", {1, 2, 3, 3}}, {"open editor", {1, 2, 0, 0, 1, 0, 0}}}},
    {2694u,
     {{"RemoveRows", {0, 0}},
      {"open editor", {0, 0, 0, 0, 0, 0, 0}},
      {"Group", {1, 0}},
      {"InsertCols", {1, 2}},
      {"TextFill", {0, 0, 0}},
      {"InsertCols", {2, 0}},
      {"LoadInto", {1, 0, 0, 0, 0, 0}},
      {"ClearRect", {2, 3, 2, 2}},
      {"ClearRows", {0, 0}},
      {"Group", {3, 0}},
      {"HideColumn", {1}},
      {"open editor", {0, 5, 0, 0, 1, 0, 0}}}},
    // The clipboard keys after a range was selected around the current cell: they take it.
    {1921u,
     {{"SelectedText", {1, 0, 0, 1, 0}},
      {"key", {0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 12, 0, 0, 0, 0}}}},
    // A key typed on a wide text starts the wide editor, which writes the key as a wide text.
    {2559u,
     {{"Assign", {1}},
      {"MoveColumn", {1, 3}},
      {"SetCells hostile", {3, 4, 19}},
      {"QSort", {}},
      {"ResetColumnOrder", {}},
      {"SwapColumns", {2, 1}},
      {"key", {0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 5, 16, 0, 0, 0, 0}}}},
    // The rich text editor beside a graphic stands in the room the cell lays its text in.
    {3021u,
     {{"SetGraphic", {2, 0, 2, 0}},
      {"editor of a kind", {21, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}}},
    // A fill writes the base of a block whose column is hidden under an open editor.
    {7125u,
     {{"HideColumn", {1}},
      {"MergeCells", {1, 0, 2, 0}},
      {"editor of a kind", {0, 1, 0, 0, 0, 0, 0, 0, 132, 0, 0}}}},
    // F2 on a current cell made editable again after a read-only one took goEditing away.
    {3384u,
     {{"SetColCountEx", {0}},
      {"DropRowsBySelection", {0, 0, 1, 0, 0}},
      {"edit read-only", {1, 0}},
      {"AddNode", {0, 0}},
      {"editor", {0, 0, 0}}}},
    {8241u,
     {{"SetColCountEx", {3}},
      {"open editor", {0, 0, 0, 0, 0}},
      {"SetFilterActive", {0, 2}},
      {"HideColumn", {0}},
      {"SetReadOnly", {2, 0, 1}},
      {"SwapColumns", {1, 0}},
      {"AddNode", {0, 0}},
      {"editor", {0, 0, 0}}}},
    // A load or SubGroup drawn while an editor is open.
    {4216u,
     {{"editor of a kind", {0, 0, 0, 0, 0, 0, 0, 0, 148, 0, 0, 0, 0, 0, 0, 0}}, {"Undo", {}}}},
    {8791u, {{"Group", {1, 0}}, {"editor of a kind", {21, 0, 0, 0, 0, 0, 2, 0, 0, 145, 0, 1, 0}}}},
    // No block is merged over the nodes' glyphs in the first shown column.
    {5160u,
     {{"HideColumn", {0}},
      {"Group", {4, 0}},
      {"MergeCells", {1, 6, 2, 3}},
      {"editor of a kind", {0, 0, 7, 0, 2, 0, 0, 0, 0}}}},
    // Delete takes the current row away; the row moving up lays a block over the current cell.
    {5567u,
     {{"DropRowsBySelection", {1, 0, 1, 0, 2}},
      {"MergeCells", {1, 3, 2, 0}},
      {"key", {0, 0, 0, 0, 0, 0, 0, 1, 0, 2, 2, 14}}}},
    {8485u, {{"MergeCells", {0, 4, 3, 0}}, {"key", {0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 3, 14}}}},
    // A paste, a copy and a cut of a block whose base lies in a hidden column, at its first
    // shown cell, which stands for the base.
    {7096u,
     {{"HideColumn", {4}},
      {"AddNode", {2, 3}},
      {"ContractAll", {}},
      {"SetColCount", {0}},
      {"MoveRow", {0, 0}},
      {"TextFill", {0, 0, 0}},
      {"SetFilterActive", {0, 0}},
      {"RemoveNode", {2, 0}},
      {"MergeCells", {4, 3, 2, 0}},
      {"InsertChildRow", {0, 0}},
      {"SetFilterActive", {}},
      {"InsertRows", {0, 0}},
      {"RemoveCols", {0}},
      {"RemoveChildRow", {0}},
      {"InsertChildRow", {0, 0}},
      {"HideColumn", {0}},
      {"RemoveChildRow", {0}},
      {"RemoveRows", {0, 2}},
      {"PasteText", {1, 3, 2, 2, 0, 0, 0, 0, 0, 0, 0, 1}}}},
    {7011u,
     {{"InsertChildRow", {0, 0}},
      {"header click sort", {0, 0, 0, 0}},
      {"Group", {1, 0}},
      {"HideColumn", {1}},
      {"RemoveNode", {0, 0}},
      {"SubGroup", {1, 1}},
      {"CutToClipboard", {}}}},
};

TEST_F(RejillaAlAzar, TodasLasOperaciones) {
    for (const RunQueFallo& r : kRunsQueFallaron) {
        Reiniciar();
        const std::optional<Fallo> f = Correr(r.semilla, &r.pasos, 0, nullptr);
        ASSERT_FALSE(f) << ComoCodigo(r.semilla, r.pasos) << "\n  step " << f->paso << " (" << f->op
                        << "):" << f->texto;
    }
    // QUENBAR_SEMILLAS seeds from QUENBAR_SEMILLA_INICIAL on, QUENBAR_PASOS steps each, for a
    // longer search; by default a few seeds, and seed 172, long.
    std::vector<std::pair<unsigned, int>> semillas = {{172u, 600}};
    for (unsigned s = 1; s <= 12; ++s)
        semillas.push_back({s, 300});
    if (std::getenv("QUENBAR_SEMILLAS")) {
        const char* pasos = std::getenv("QUENBAR_PASOS");
        semillas.clear();
        for (unsigned i = 0, n = SemillasDePrueba(1); i < n; ++i)
            semillas.push_back({PrimeraSemilla() + i, pasos ? std::atoi(pasos) : 300});
    }
    for (const auto& [semilla, pasos] : semillas) {
        Reiniciar();
        std::vector<PasoEscrito> hechos;
        const std::optional<Fallo> f = Correr(semilla, nullptr, pasos, &hechos);
        if (!f) continue;
        hechos.resize(f->paso + 1);
        const std::vector<PasoEscrito> cortos = Recortar(semilla, hechos, f->op);
        Reiniciar();
        const std::optional<Fallo> g2 = Correr(semilla, &cortos, 0, nullptr);
        FAIL() << "seed " << semilla << " step " << f->paso << " (" << f->op << "):" << f->texto
               << "\n  cut down to " << cortos.size() << " steps, for the table:\n"
               << ComoCodigo(semilla, cortos) << "\n  which fails at step "
               << (g2 ? std::to_string(g2->paso) + " (" + g2->op + "):" + g2->texto
                      : std::string("(none: the cut run passes)"));
    }
}

} // namespace rejilla_al_azar
