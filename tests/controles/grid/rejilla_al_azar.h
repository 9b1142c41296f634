// The seeded random run of every kind of operation on the grid against one plain model: the
// fixture, its checks and its catalogue of operations (one file per family).

#pragma once

#include "controles/grid/cell_graphic.h"
#include "controles/grid/cell_properties.h"
#include "controles/grid/editing/undo_redo.h"
#include "controles/grid/kav_grid.h"
#include "plataforma/gui/testing/input_simulation.h"
#include "tests/comun/carpeta_temporal.h"
#include "tests/comun/pruebas.h"
#include "tests/comun/semillas.h"
#include "tests/controles/grid/nodos_prueba.h"
#include "tests/controles/grid/rejilla_al_azar_modelo.h"
#include "tests/controles/grid/rejilla_prueba.h"
#include "tests/plataforma/gui/control_prueba.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace rejilla_al_azar {

// One step of a run: the operation and the numbers it drew.
struct PasoEscrito {
    std::string op;
    std::vector<int> args;
};
// Where a run failed: its step, the operation and what differed.
struct Fallo {
    size_t paso;
    std::string op, texto;
};

class RejillaAlAzar : public RejillaEnVentana<Rejilla, 700, 500> {
protected:
    static constexpr int kAlto = 20, kAncho = 60;

    void Preparar() {
        g->SetBounds(0, 0, 680, 480);
        g->SetFixedColsEx(0);
        g->SetDefaultColWidth(kAncho);
        g->SetDefaultRowHeight(kAlto);
        g->SetColCountEx(5);
        g->SetRowCountEx(8);
        g->SetOptions(g->GetOptions() << goEditing);
        g->GetMouseActions()->SetDisjunctRowSelect(true);
        g->GetMouseActions()->SetDisjunctColSelect(true);
        deshacer.Reset();
        deshacer.SetMaxLevel(100000);
        m.anchoNuevo = kAncho;
        g->SetUndoRedo(&deshacer);
        for (int r = 0; r < 8; ++r)
            m.filas.push_back({m.siguiente++, false, false, false, kAlto});
        for (int c = 0; c < 5; ++c)
            m.columnas.push_back({m.siguiente++, false, false, kAncho});
        TStringList cabeceras;
        for (int c = 0; c < 5; ++c) {
            const std::string t = "H" + std::to_string(c);
            cabeceras.Add(t.c_str());
            m.PonerTexto(m.filas[0].id, m.columnas[c].id, t);
        }
        g->SetColumnHeaders(&cabeceras);
        for (int r = 1; r < 8; ++r)
            for (int c = 0; c < 5; ++c) {
                const std::string t = TextoInicial();
                g->SetCells(c, r, t.c_str());
                m.PonerTexto(m.filas[r].id, m.columnas[c].id, t);
            }
    }
    void TearDown() override {
        if (g) g->SetUndoRedo(nullptr);
        RejillaEnVentana::TearDown();
    }

    // A number from desde to hasta: drawn and written down into the step, or, replaying a
    // written run, the step's next number brought into the range (a run cut down still
    // replays: a number out of range gives its nearest end, a missing one the lowest).
    int Azar(int desde, int hasta) { // inclusive
        hasta = std::max(desde, hasta);
        int v;
        if (leidos) {
            v = posLeido < leidos->size() ? std::clamp((*leidos)[posLeido], desde, hasta) : desde;
            ++posLeido;
        } else {
            v = std::uniform_int_distribution<int>(desde, hasta)(azar);
        }
        escritos.push_back(v);
        return v;
    }
    // Few distinct texts of one shape: sorts meet equal keys, and no comparison style
    // orders them otherwise than by their characters (none reads as a number; an edit adds
    // a letter).
    std::string TextoInicial() {
        return std::string(1, static_cast<char>('a' + inicial() % 4)) +
               std::to_string(inicial() % 10);
    }
    std::string TextoAlAzar() {
        return std::string(1, static_cast<char>('a' + Azar(0, 3))) + std::to_string(Azar(0, 9));
    }
    int FilasMostradas() const { return g->GetRowCount(); }
    // The identities of shown rows D1..D2 and of real columns C1..C2.
    std::vector<int> IdsDeMostradas(int D1, int D2) const {
        std::vector<int> v;
        const std::vector<int> sitios = m.Mostradas();
        for (int d = D1; d <= D2; ++d)
            v.push_back(m.filas[sitios[d]].id);
        return v;
    }
    std::vector<int> IdsDeColumnas(int C1, int C2) const {
        std::vector<int> v;
        for (int c = C1; c <= C2; ++c)
            v.push_back(m.columnas[c].id);
        return v;
    }
    // Whether a clear of these cells is one the model follows: none of them holds a control,
    // and column 0 is left alone while it holds nodes.
    bool Limpiable(const std::vector<int>& Filas, const std::vector<int>& Cols) const {
        if (Filas.empty() || Cols.empty()) return false;
        if (m.ConNodos() && std::find(Cols.begin(), Cols.end(), m.columnas[0].id) != Cols.end())
            return false;
        for (int f : Filas)
            for (int c : Cols)
                if (m.ConControl(f, c)) return false;
        return true;
    }
    int FilaNormal() { return Azar(1, g->GetRowCount() - 1); }
    int FilaRealNormal() { return Azar(1, static_cast<int>(m.filas.size()) - 1); }
    int ColumnaReal() { return Azar(0, static_cast<int>(m.columnas.size()) - 1); }
    int ColumnaMostrada() { return Azar(0, g->GetColCount() - 1); }

    // Every shown cell (each real column, hidden ones included, of each shown row), every
    // mark, flag, width and height; empty when the grid is the model.
    std::string Diferencias();

    // A save read back into a new grid holds the shown cells (the header row is not saved).
    std::string DiferenciasGuardado();

    // Every shown cell, each real column: whether it is merged, its block's base cell (by
    // identities) and the text it shows, which is the base cell's.
    std::string DiferenciasBloques();

    // Each control placed on a cell is drawn over that cell wherever it went (or hidden
    // with its row or column); one let go by the grid is hidden.
    std::string DiferenciasControles();

    // A node row (real index), now and then any row.
    int FilaDeNodo() {
        std::vector<int> nodos;
        for (int r = 1; r <= m.Ultima(); ++r)
            if (m.filas[r].nodo) nodos.push_back(r);
        return Azar(0, 4) == 0 || nodos.empty()
                   ? FilaRealNormal()
                   : nodos[static_cast<size_t>(Azar(0, static_cast<int>(nodos.size()) - 1))];
    }
    // The nodes: every real row's node, span, state and level (a hidden row's in the cells
    // it keeps), the reasons it is hidden for, and what the shown rows tell of them.
    std::string DiferenciasNodos();

    // The model's blocks, for a failure's message: each as its columns and rows now.
    std::string Bloques() const;

    // A shown cell to edit, the cell the edit writes (a merged cell edits the cell its block
    // shows), by identities, what that cell holds and a letter to type.
    struct Edicion {
        int c, d, fila, col;
        std::string antes, t;
    };
    Edicion AEditar() {
        // Column 0 of a grid with nodes cannot be the current column.
        const int c = Azar(m.Nodos() > 0 ? 1 : 0, g->GetColCount() - 1), d = FilaNormal();
        const auto [fila, col] =
            m.Base(m.filas[m.Mostradas()[d]].id, m.columnas[m.MostradasCol()[c]].id);
        // A read-only cell takes no edit: the program makes it editable first.
        if (m.soloLectura.erase({fila, col}))
            g->SetReadOnly(m.IndiceCol(col), m.FilaMostrada(fila), false);
        return {c,
                d,
                fila,
                col,
                m.Texto(fila, col),
                std::string(1, static_cast<char>('a' + Azar(0, 3)))};
    }

    // Opens the text editor on a shown cell and types a text after what it holds.
    void Teclear(int col, int fila, const std::string& t) {
        g->SetCol(col);
        g->SetRow(fila);
        g->SelectBaseCell(); // where a click or the arrows land on a merged cell
        g->SetFocus();
        SimulateKeyStroke(VK_F2, {}, g);
        if (!g->GetEditorMode()) throw std::runtime_error("F2 opened no editor");
        SimulateKeyStroke(VK_END, {}, g->GetInplaceEditor());
        SimulateTyping(t.c_str(), g->GetInplaceEditor());
    }
    // The same, the edit ended with Return.
    void Editar(int col, int fila, const std::string& t) {
        Teclear(col, fila, t);
        SimulateKeyStroke(VK_RETURN, {}, g->GetInplaceEditor());
    }

    // The open editor lies over its own cell (row and column identities) while that cell is
    // shown in view; a cell hidden or gone has no editor open.
    void EditorSobreSuCelda(int Fila, int Col);

    // The model's side of an undo or a redo: a change whose row or column left the grid is
    // dropped from the list and the next one taken.
    void DeshacerEnModelo(bool Rehacer);

    // Runs the steps Leidos writes down (null: Pasos steps drawn from the seed, each written
    // into Hechos), checking the grid against the model after each; the first step whose
    // grid differs, or that raises, is the failure.
    std::optional<Fallo> Correr(unsigned Semilla, const std::vector<PasoEscrito>* Leidos, int Pasos,
                                std::vector<PasoEscrito>* Hechos);
    // The grid and the model made anew, for another run.
    void Reiniciar() {
        TearDown();
        m = Modelo();
        SetUp();
    }
    // The steps of a failing run cut down to those none of which can be left out, and their
    // numbers as small as they go, the run still failing at the same operation.
    std::vector<PasoEscrito> Recortar(unsigned Semilla, std::vector<PasoEscrito> Pasos,
                                      const std::string& Op);
    static std::string ComoCodigo(unsigned Semilla, const std::vector<PasoEscrito>& Pasos);
    static std::string Args(int a, int b) {
        return "(" + std::to_string(a) + "," + std::to_string(b) + ")";
    }
    std::string arg; // the arguments of the step running

    // Whether the model, changed by F, still shows a normal row. A grid left with its fixed
    // row alone stops counting it fixed (the header row then takes no header), so the steps
    // that would hide every normal row are left out.
    bool DejaFilas(const std::function<void(Modelo&)>& F) const {
        Modelo x = m;
        F(x);
        return x.Mostradas().size() >= 2;
    }

    // The catalogue: each operation with when it can run and what it does to the grid and
    // the model.
    struct Paso {
        const char* nombre;
        std::function<bool()> puede;
        std::function<void()> hacer;
    };
    std::vector<Paso> pasos;
    TSortSettings* orden = nullptr; // the grid's
    void PasosDeFilasYColumnas();
    void PasosDeOrdenes();
    void PasosDeEdicion();
    void PasosDeMarcas();
    void PasosDeBloques();
    void PasosDeNodosYGrupos();
    void PasosDeLimpiezas();
    Modelo m;
    std::vector<TControlPrueba*> controles; // owned by the window
    std::mt19937 azar, inicial; // the steps' draws; the first texts' (never written down)
    const std::vector<int>* leidos = nullptr; // the numbers of the step replayed
    size_t posLeido = 0;
    std::vector<int> escritos; // the numbers the step running drew
    TKavGridUndoRedo deshacer{nullptr};
    CarpetaTemporal carpeta;

    // The second grid, beside the first, with a model of its own: copies, cuts, pastes,
    // drags and Assign go within each grid and from one to the other. After every step it is
    // checked as the first is (the checks run with the two grids and models swapped).
    Rejilla* g2 = nullptr;
    Modelo m2;
    void PrepararSegunda();
    std::string DiferenciasSegunda(size_t Paso);
    // F run with the second grid and its model in the first's place.
    template <class F> auto EnLaSegunda(F f) {
        struct Cambio {
            RejillaAlAzar* t;
            explicit Cambio(RejillaAlAzar* T) : t(T) { t->Cambiar(); }
            ~Cambio() { t->Cambiar(); }
        } cambio(this);
        return f();
    }
    void Cambiar() {
        std::swap(g, g2);
        std::swap(m, m2);
        std::swap(orden, orden2);
    }
    TSortSettings* orden2 = nullptr; // the second grid's
    void PasosDeTransferencias();

    // Read-only marks, cell graphics, fills, numbering and column statistics.
    void PasosDeValores();
    // Every real cell's read-only mark and graphic kind (hidden rows' too) are the model's.
    std::string DiferenciasValores();
    // A current cell that came onto a read-only cell took goEditing away, also from a step
    // that switches it off for a drag meanwhile (the next cell that may be edited gives it
    // back): the program moves the current cell on to another cell that may be edited.
    void ActualEditable();
    // The sorts with their options: each column's sort style by identity while a step sorts
    // (-1: the style the grid starts from), otherwise every column sorts by its characters.
    std::map<int, int> estilos;
    // One key of a sort: a real column and its direction.
    struct Clave {
        int c;
        bool baja;
    };
    // Whether row A (identity) sorts before row B on the keys, as the sort settings read
    // the texts; Resueltos: each key's style, the automatic one decided.
    bool AntesEnOrden(const std::vector<Clave>& Claves, const std::vector<TSortStyle>& Resueltos,
                      int A, int B) const;
    // The style each key's column sorts by over the shown normal rows.
    std::vector<TSortStyle> EstilosResueltos(const std::vector<Clave>& Claves) const;
    void PasosDeSelecciones();
    // The grid's files and the clipboard's two forms: the grid saved in one form with its
    // options (Multilinecells, StoreHiddenCells, StoreFixedCells, the CSV's delimiter, script
    // style and quotes) and read back into a fresh grid, which then holds what the form
    // carries of each shown cell; the two exports, not read back, hold the shown texts.
    enum class Forma { Nativo, Binario, Flujo, Csv, Fijo, Xml, Libro, Ascii, Html, Texto, Propio };
    struct Guardado {
        Forma forma = Forma::Binario;
        bool multilinea = false, ocultas = false, fijas = false;
        int delimitador = 0; // none, ',', ';', TAB
        bool script = false, comillas = false, vacias = false;
    };
    std::string DiferenciasDeFichero(const Guardado& G);
    // What the grid paints of each cell in view is the text the model says it shows.
    std::string DiferenciasPintadas();
    void PasosDeFicheros();
    // Editors of every kind opened, held across another step and ended as a user ends them;
    // keys under options drawn for the step; the view scrolled.
    void PasosDeTeclas();
    // The same for editor E of any kind (none: nothing to check).
    void EditorSobreSuCelda(TWinControl* E, int Fila, int Col);
};

// A text for a failure's message: its first characters, each control character escaped (a
// wide cell's stored form as its characters).
std::string Legible(const std::string& T);

// The editor open over the grid's cell, of any kind (none when none shows).
TWinControl* EditorAbierto(Rejilla* G);

} // namespace rejilla_al_azar
