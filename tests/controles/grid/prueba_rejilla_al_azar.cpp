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
            while (!p) {
                const Paso& q =
                    pasos[std::uniform_int_distribution<size_t>(0, pasos.size() - 1)(azar)];
                // A node contracted while its own row is hidden may leave the header row alone
                // in view: then only a step that shows rows again.
                const std::string n = q.nombre;
                const bool sinFilas = FilasMostradas() < 2 && n != "UnHideRow" &&
                                      n != "ExpandNode" && n != "ExpandAll" && n != "RemoveNode";
                if (!sinFilas && q.puede()) p = &q;
            }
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
        if (agrupada && m.grupo.columna >= 0 && m.filas.size() != filasAntes) m.grupo.tocado = true;
        m.AjustarBloques(nuevos);
        ultimos = (ultimos + " " + p->nombre + arg).substr(ultimos.size() > 400 ? 100 : 0);
        d += aviso;
        if (d.empty()) d = Diferencias();
        if (d.empty()) d = DiferenciasBloques();
        if (d.empty()) d = DiferenciasControles();
        if (d.empty()) d = DiferenciasNodos();
        // (a run replayed, short, reads its save back after every step: a cut-down run then
        // still meets the save that failed)
        if (d.empty() && (Leidos || paso % 25 == 0)) d = DiferenciasGuardado();
        if (d.empty()) d = DiferenciasSegunda(paso);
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
    for (unsigned s = 1; s <= 24; ++s)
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
