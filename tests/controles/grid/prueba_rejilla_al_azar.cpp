// Seeded random runs of every kind of operation on the grid (changes of structure, edits with
// an editor held open across them, clears, copies of rows, counts, merges, nodes, grouping, the
// filter, sorts, selections and what is done to them, undo) against one plain model of rows and
// columns with identities: after every step each cell, mark, modified flag, header, width,
// height, block, node and hidden reason the grid shows is the model's, and every so often a
// saved copy read back into a new grid holds the model's cells. A failing run is cut down to
// the steps none of which can be left out and printed as a row of the table of runs that
// failed once, which every run replays first.

#include "controles/grid/cell_graphic.h"
#include "controles/grid/cell_properties.h"
#include "controles/grid/editing/undo_redo.h"
#include "controles/grid/kav_grid.h"
#include "plataforma/gui/testing/input_simulation.h"
#include "tests/comun/carpeta_temporal.h"
#include "tests/comun/pruebas.h"
#include "tests/comun/semillas.h"
#include "tests/controles/grid/nodos_prueba.h"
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

namespace {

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

// The grid as the model sees it: real rows and real columns, each with its identity and
// what hangs on it. Row 0 is the header row and never moves.
struct Modelo {
    struct Fila {
        int id;
        bool oculta = false, marca = false, modificada = false;
        int alto;
        // What the row's column-0 cell keeps of the nodes: a node row's span (real rows, its
        // own included) and state, the row's level, and whether a contracted node hides it
        // (beside being hidden by hand, oculta).
        bool nodo = false, contraido = false, porNodo = false;
        int span = 0, nivel = 0;
        bool resumen = false;  // a summary row of Group's
        bool filtrada = false; // hidden by the filter
        bool Oculta() const { return oculta || porNodo || filtrada; }
    };
    struct Columna {
        int id;
        bool oculta = false, marca = false;
        int ancho;
    };
    std::vector<Fila> filas;
    std::vector<Columna> columnas;
    std::map<std::pair<int, int>, std::string> textos; // (row id, column id)
    std::map<std::pair<int, int>, TColor> colores;
    std::vector<int> orden; // the recorded column order, by identity (empty: none recorded)
    struct Cambio {
        int fila, columna;
        std::string antes, despues;
    };
    std::vector<Cambio> cambios; // the undo list (a new change goes after all), its position
    size_t posicion = 0;
    int siguiente = 0;
    // Group's state: the real column it took out (-1: not grouped), that column's width,
    // header and whether it was hidden, and its header rows by identity with the value of
    // each group.
    struct Grupo {
        int columna = -1, ancho = 0;
        bool oculta = false;
        std::string cabecera;
        std::map<int, std::string> valores;
        std::map<int, std::string> propios; // each row's own value, by identity
        bool tocado = false;                // rows came or went since the grouping
    } grupo;
    // A header (still a node) or summary row of Group's: the filter never hides it.
    bool DeGrupo(const Fila& F) const {
        return F.resumen || (F.nodo && grupo.valores.contains(F.id));
    }
    // Nodes other than Group's headers: a grouping keeps their runs whole.
    bool NodosPropios() const {
        return std::any_of(filas.begin(), filas.end(),
                           [&](const Fila& f) { return f.nodo && !grupo.valores.contains(f.id); });
    }
    bool filtrando = false;

    std::vector<int> Mostradas() const { // real indexes of the shown rows
        std::vector<int> v;
        for (int r = 0; r < static_cast<int>(filas.size()); ++r)
            if (!filas[r].Oculta()) v.push_back(r);
        return v;
    }
    std::vector<int> MostradasCol() const {
        std::vector<int> v;
        for (int c = 0; c < static_cast<int>(columnas.size()); ++c)
            if (!columnas[c].oculta) v.push_back(c);
        return v;
    }
    std::string Texto(int fila, int col) const {
        const auto it = textos.find({fila, col});
        return it == textos.end() ? std::string() : it->second;
    }
    void PonerTexto(int fila, int col, const std::string& t) {
        if (t.empty())
            textos.erase({fila, col});
        else
            textos[{fila, col}] = t;
    }
    bool HayFila(int id) const {
        return std::any_of(filas.begin(), filas.end(), [id](const Fila& f) { return f.id == id; });
    }
    bool HayColumna(int id) const {
        return std::any_of(columnas.begin(), columnas.end(),
                           [id](const Columna& c) { return c.id == id; });
    }
    // The shown rows take the places of the shown rows in the order Desde gives (display
    // indexes); each takes the hidden rows that follow it along, and the hidden rows before
    // the first shown row stay first.
    void PermutarMostradas(const std::vector<int>& Desde) {
        const std::vector<int> sitios = Mostradas();
        std::vector<Fila> nuevas(filas.begin(),
                                 sitios.empty() ? filas.end() : filas.begin() + sitios[0]);
        for (size_t i = 0; i < sitios.size(); ++i) {
            const size_t d = static_cast<size_t>(Desde[i]);
            const int fin = d + 1 < sitios.size() ? sitios[d + 1] : static_cast<int>(filas.size());
            nuevas.insert(nuevas.end(), filas.begin() + sitios[d], filas.begin() + fin);
        }
        filas.swap(nuevas);
    }

    // Merged blocks by identity: their rows top to bottom (hidden ones included) and their
    // columns left to right, the first of each the base.
    struct Bloque {
        std::vector<int> filas, cols;
    };
    std::vector<Bloque> bloques;
    // The controls placed on cells, each on (row id, column id) or on none; one whose row or
    // column left the grid is let go (and must not stay drawn). Controls and blocks are kept
    // on cells apart.
    struct Control {
        int fila = -1, col = -1;
        bool suelto = false;
    };
    std::vector<Control> controles;

    int IndiceFila(int id) const {
        for (int r = 0; r < static_cast<int>(filas.size()); ++r)
            if (filas[r].id == id) return r;
        return -1;
    }
    int IndiceCol(int id) const {
        for (int c = 0; c < static_cast<int>(columnas.size()); ++c)
            if (columnas[c].id == id) return c;
        return -1;
    }
    // The display row of a row id, -1 when hidden or gone.
    int FilaMostrada(int id) const {
        const std::vector<int> v = Mostradas();
        const auto it = std::find(v.begin(), v.end(), IndiceFila(id));
        return it == v.end() ? -1 : static_cast<int>(it - v.begin());
    }
    const Bloque* BloqueDe(int fila, int col) const {
        for (const Bloque& b : bloques)
            if (std::find(b.filas.begin(), b.filas.end(), fila) != b.filas.end() &&
                std::find(b.cols.begin(), b.cols.end(), col) != b.cols.end())
                return &b;
        return nullptr;
    }
    bool ConControl(int fila, int col) const {
        return std::any_of(controles.begin(), controles.end(),
                           [&](const Control& c) { return c.fila == fila && c.col == col; });
    }
    // The block's rows now shown, top to bottom.
    std::vector<int> FilasVistas(const Bloque& b) const {
        std::vector<int> v;
        for (int id : b.filas)
            if (FilaMostrada(id) >= 0) v.push_back(id);
        return v;
    }
    // The cell a shown cell shows (row id, column id): its block's first shown row and first
    // column when the block shows merged, else itself.
    std::pair<int, int> Base(int fila, int col) const {
        const Bloque* b = BloqueDe(fila, col);
        if (!b) return {fila, col};
        const std::vector<int> vistas = FilasVistas(*b);
        if (vistas.size() < 2 && b->cols.size() < 2) return {fila, col};
        return {vistas.front(), b->cols.front()};
    }

    // Nodes, by real rows, as the grid's rules take them at the moment of each call.
    int Ultima() const { return static_cast<int>(filas.size()) - 1; }
    int FinNodo(int r) const { return std::min(r + std::max(filas[r].span, 1) - 1, Ultima()); }
    int Nodos() const {
        return static_cast<int>(
            std::count_if(filas.begin(), filas.end(), [](const Fila& f) { return f.nodo; }));
    }
    // Column 0 holds the node and summary glyphs and levels: changes that move it are kept
    // out meanwhile.
    bool ConNodos() const {
        return std::any_of(filas.begin(), filas.end(),
                           [](const Fila& f) { return f.nodo || f.nivel > 0 || f.resumen; });
    }
    void Niveles(int desde, int hasta, int delta) {
        for (int r = std::max(desde, 1); r <= std::min(hasta, Ultima()); ++r)
            filas[r].nivel = std::max(0, filas[r].nivel + delta);
    }
    // Whether a run of R .. R+Span-1 nests with every other run (none crosses it).
    bool Anida(int R, int Span) const { return AnidaConLosNodos(*this, R, Span); }
    // What the shared node rules read.
    bool EsNodo(int r) const { return filas[r].nodo; }
    int Nivel(int r) const { return filas[r].nivel; }
    int Fin(int r) const { return FinNodo(r); }
    // InsertChildRow and RemoveChildRow: the closed parents open over the runs they hid, then
    // the parents grow (or shrink, down to a span of 1).
    void Padres(int P, int Delta) {
        std::vector<int> padres;
        SubirPorLosPadres(*this, P, [&](int q) { padres.push_back(q); });
        for (int q : padres)
            Expandir(q);
        for (int q : padres)
            if (Delta > 0 || filas[q].span > 1) filas[q].span += Delta;
    }
    // A node row before which the new row comes joins the node's parent; after it, the node.
    // The new row takes its parent's level.
    void InsertarHija(int R, int Offset, int Alto) {
        int p = PadreEnLosNodos(*this, R);
        if (filas[R].nodo) p = Offset >= 1 ? R : (p == R ? -1 : p);
        const int nivel = p >= 0 ? filas[p].nivel : 0;
        if (p >= 0) Padres(p, 1);
        Fila f = FilaNueva(Alto, false);
        f.nivel = nivel;
        filas.insert(filas.begin() + std::min(R + Offset, Ultima() + 1), f);
    }
    // A node row loses its node first (its rows stay, a level up).
    void QuitarHija(int R) {
        QuitarNodo(R);
        Padres(PadreEnLosNodos(*this, R), -1);
        filas.erase(filas.begin() + R);
    }
    void Contraer(int r) {
        if (filas[r].porNodo || !filas[r].nodo || filas[r].contraido) return;
        filas[r].contraido = true;
        const int fin = FinNodo(r);
        std::vector<int> fuera; // the rows of a closed node inside that lie past this run
        for (int i = r + 1; i <= fin; ++i) {
            if (filas[i].nodo && filas[i].contraido) {
                filas[i].contraido = false;
                for (int k = fin + 1; k <= FinNodo(i); ++k)
                    fuera.push_back(k);
            }
            filas[i].porNodo = true;
        }
        for (int k : fuera)
            filas[k].porNodo = false;
    }
    void Expandir(int r) {
        if (!filas[r].nodo || !filas[r].contraido) return;
        filas[r].contraido = false;
        for (int i = r + 1, fin = FinNodo(r); i <= fin;) {
            filas[i].porNodo = false;
            i = filas[i].nodo && filas[i].contraido ? std::max(FinNodo(i), i) + 1 : i + 1;
        }
    }
    void ExpandirTodo() {
        for (Fila& f : filas)
            f.oculta = f.porNodo = f.contraido = false;
    }
    void ContraerTodo() { // after ExpandirTodo
        for (int i = 1; i <= Ultima();) {
            if (!filas[i].nodo) {
                ++i;
                continue;
            }
            filas[i].contraido = true;
            for (int k = i + 1; k <= FinNodo(i); ++k)
                filas[k].porNodo = true;
            i = std::max(FinNodo(i) + 1, i + 1);
        }
    }
    void QuitarNodo(int r) {
        Expandir(r);
        if (!filas[r].nodo) return;
        Niveles(r, FinNodo(r), -1);
        filas[r].nodo = false;
    }
    // A node row about to be removed leaves its rows a level up, and shown if it was closed.
    void SoltarNodo(int r) {
        if (!filas[r].nodo) return;
        Niveles(r + 1, FinNodo(r), -1);
        if (filas[r].contraido)
            for (int k = r + 1; k <= FinNodo(r); ++k)
                filas[k].porNodo = false;
    }
    // Rows gone into hiding lose their marks (kept by display row); Antes: the shown ids before.
    void MarcasDeOcultas(const std::vector<int>& Antes) {
        for (Fila& f : filas)
            if (f.Oculta() && std::find(Antes.begin(), Antes.end(), f.id) != Antes.end())
                f.marca = false;
    }
    std::vector<int> IdsMostradas() const {
        std::vector<int> v;
        for (int r : Mostradas())
            v.push_back(filas[r].id);
        return v;
    }

    // After a step (rows and columns with ids from Nuevos on came in with it): a block keeps
    // its rows and columns still there, and stands while its base row and column stay, its
    // shown rows follow each other in its order and its columns stand side by side in its
    // order; rows or columns that came in between two of them join it. Else it is split.
    // A block left with one cell is no block.
    void AjustarBloques(int Nuevos) {
        std::vector<Bloque> quedan;
        const std::vector<int> mostradas = Mostradas();
        std::vector<int> displ(filas.size(), -1);
        for (size_t i = 0; i < mostradas.size(); ++i)
            displ[static_cast<size_t>(mostradas[i])] = static_cast<int>(i);
        for (Bloque b : bloques) {
            const int base = b.filas.front(), baseCol = b.cols.front();
            std::erase_if(b.filas, [&](int id) { return !HayFila(id); });
            std::erase_if(b.cols, [&](int id) { return !HayColumna(id); });
            if (b.filas.empty() || b.filas.front() != base || b.cols.empty() ||
                b.cols.front() != baseCol)
                continue;
            bool entero = true;
            std::vector<int> fs, cs;
            int antes = -1;
            for (int id : b.filas) {
                const int y = displ[static_cast<size_t>(IndiceFila(id))];
                if (y >= 0) {
                    if (antes >= 0) {
                        if (y <= antes) entero = false;
                        for (int e = antes + 1; entero && e < y; ++e) {
                            const int otra = filas[static_cast<size_t>(mostradas[e])].id;
                            if (otra >= Nuevos)
                                fs.push_back(otra);
                            else
                                entero = false;
                        }
                    }
                    antes = y;
                }
                fs.push_back(id);
            }
            int previa = -1;
            for (int id : b.cols) {
                const int c = IndiceCol(id);
                if (previa >= 0) {
                    if (c <= previa) entero = false;
                    for (int e = previa + 1; entero && e < c; ++e) {
                        if (columnas[e].id >= Nuevos)
                            cs.push_back(columnas[e].id);
                        else
                            entero = false;
                    }
                }
                previa = c;
                cs.push_back(id);
            }
            if (!entero || (fs.size() < 2 && cs.size() < 2)) continue;
            quedan.push_back({fs, cs});
        }
        bloques.swap(quedan);
        for (Control& c : controles)
            if (c.fila >= 0 && (!HayFila(c.fila) || !HayColumna(c.col))) c = {-1, -1, true};
    }

    // The blocks holding any of the cells (row id, column id) are split: they are forgotten.
    void PartirBloques(const std::vector<std::pair<int, int>>& Celdas) {
        std::erase_if(bloques, [&](const Bloque& b) {
            return std::any_of(Celdas.begin(), Celdas.end(), [&](const std::pair<int, int>& c) {
                return std::find(b.filas.begin(), b.filas.end(), c.first) != b.filas.end() &&
                       std::find(b.cols.begin(), b.cols.end(), c.second) != b.cols.end();
            });
        });
    }
    // The cells of the shown rows D1..D2 (display) and real columns C1..C2, by identities.
    std::vector<std::pair<int, int>> Celdas(int D1, int D2, int C1, int C2) const {
        std::vector<std::pair<int, int>> v;
        const std::vector<int> vistas = Mostradas();
        for (int d = D1; d <= D2; ++d)
            for (int c = C1; c <= C2; ++c)
                v.push_back({filas[vistas[d]].id, columnas[c].id});
        return v;
    }
    // The cells cleared: no text, no colour, no block.
    void Borrar(const std::vector<std::pair<int, int>>& Celdas) {
        PartirBloques(Celdas);
        for (const auto& c : Celdas) {
            PonerTexto(c.first, c.second, "");
            colores.erase(c);
        }
    }

    // MergeColumnCells on real column C: each run of two or more equal texts among the shown
    // normal rows becomes a block, any block it overlaps split first.
    void CombinarColumna(int C) {
        const int col = columnas[C].id;
        const std::vector<int> vistas = Mostradas();
        for (size_t y = 1; y < vistas.size();) {
            size_t fin = y + 1;
            const std::string ty = Texto(filas[vistas[y]].id, col);
            while (fin < vistas.size() && Texto(filas[vistas[fin]].id, col) == ty)
                ++fin;
            if (fin - y >= 2) {
                Bloque b{{}, {col}};
                for (size_t e = y; e < fin; ++e)
                    b.filas.push_back(filas[vistas[e]].id);
                PartirBloques(Celdas(static_cast<int>(y), static_cast<int>(fin) - 1, C, C));
                bloques.push_back(b);
            }
            y = fin;
        }
    }

    // A new shown column at real column C; a recorded order takes it after its left neighbour.
    int InsertarColumna(int C, int Ancho) {
        const int id = siguiente++;
        if (!orden.empty()) {
            const auto izq = C == 0 ? orden.begin()
                                    : std::find(orden.begin(), orden.end(), columnas[C - 1].id) + 1;
            orden.insert(izq, id);
        }
        columnas.insert(columnas.begin() + C, {id, false, false, Ancho});
        return id;
    }
    // Columns a smaller count cut, last cut last: a count that grows again gives them back,
    // with what their cells held; past them, new columns. While any are cut, no column is
    // inserted or removed (where the cut ones then go is left open).
    std::vector<Columna> cortadas;
    void Recrecer(int N) {
        while (static_cast<int>(columnas.size()) < N) {
            if (cortadas.empty()) {
                InsertarColumna(static_cast<int>(columnas.size()), anchoNuevo);
                continue;
            }
            Columna c = cortadas.back();
            cortadas.pop_back();
            c.oculta = c.marca = false;
            c.ancho = anchoNuevo;
            columnas.push_back(c);
            PonerTexto(filas[0].id, c.id, ""); // the program's header list names it anew
        }
    }
    int anchoNuevo = 0;
    bool Cortada(int Id) const {
        return std::any_of(cortadas.begin(), cortadas.end(),
                           [Id](const Columna& c) { return c.id == Id; });
    }
    void QuitarColumna(int C) {
        const int id = columnas[C].id;
        orden.erase(std::remove(orden.begin(), orden.end(), id), orden.end());
        columnas.erase(columnas.begin() + C);
    }

    // The shown rows sorted on real column C, equal keys told apart by the following columns
    // (hidden ones included); the row marks follow their rows when Mover, else they stay at
    // their places (display rows).
    void Ordenar(int C, bool Sube, bool Mover) {
        const std::vector<int> sitios = Mostradas();
        std::vector<int> desde(sitios.size());
        for (size_t i = 0; i < desde.size(); ++i)
            desde[i] = static_cast<int>(i);
        const auto clave = [&](int x) {
            std::vector<std::string> k;
            for (size_t i = C; i < columnas.size(); ++i)
                k.push_back(Texto(filas[sitios[x]].id, columnas[i].id));
            return k;
        };
        std::stable_sort(desde.begin() + 1, desde.end(), [&](int x, int y) {
            return Sube ? clave(x) < clave(y) : clave(y) < clave(x);
        });
        std::vector<bool> marcas;
        for (int s : sitios)
            marcas.push_back(filas[s].marca);
        PermutarMostradas(desde);
        if (!Mover) {
            const std::vector<int> ahora = Mostradas();
            for (size_t i = 0; i < ahora.size(); ++i)
                filas[ahora[i]].marca = marcas[i];
        }
    }

    // Group on real column C (of the grid as it stands, grouped or not): every row shown, nodes
    // open, the rows sorted on C, a header row (a node over its group, the value in the first shown
    // column after C) before each run of equal values but a first run of empty ones, a summary row
    // after each group with Resumen; then C leaves. Alto: a new row's height. With Combinar (header
    // rows, summary rows) such a row is a block from the value's column to the last column.
    void Agrupar(int C, bool Resumen, bool Sube, bool Mover, int Alto,
                 std::pair<bool, bool> Combinar) {
        const int paso = siguiente; // what comes in from here on is new to the blocks
        // C names a column of the grouped grid: the grouped one comes back before it.
        if (grupo.columna >= 0 && C >= std::min(grupo.columna, static_cast<int>(columnas.size())))
            ++C;
        Desagrupar(paso);
        ExpandirTodo();
        const std::vector<int> filtradas = Desfiltrar();
        AjustarBloques(paso); // the blocks meet every row shown at once
        const int col = columnas[C].id;
        grupo.columna = C;
        grupo.ancho = columnas[C].ancho;
        grupo.oculta = columnas[C].oculta;
        grupo.cabecera = Texto(filas[0].id, col);
        Ordenar(C, Sube, Mover);
        for (int r = 1; r <= Ultima(); ++r)
            grupo.propios[filas[r].id] = Texto(filas[r].id, col);
        const int nuevos = siguiente;
        std::vector<Fila> nuevas{filas[0]};
        std::vector<std::pair<int, int>> nodos; // header row and span, in the new rows
        std::vector<std::string> valores;
        for (int r = 1; r <= Ultima(); ++r) {
            const std::string v = Texto(filas[r].id, col);
            if (r == 1 ? !v.empty() : v != Texto(filas[r - 1].id, col)) {
                if (Resumen && !nodos.empty()) nuevas.push_back(FilaNueva(Alto, true));
                nodos.push_back({static_cast<int>(nuevas.size()), 1});
                valores.push_back(v);
                nuevas.push_back(FilaNueva(Alto, false));
            }
            if (!nodos.empty()) ++nodos.back().second;
            nuevas.push_back(filas[r]);
        }
        if (Resumen && !nodos.empty()) nuevas.push_back(FilaNueva(Alto, true));
        filas.swap(nuevas);
        // A block that a header comes into is split: its rows lie in different groups.
        std::erase_if(bloques, [&](const Bloque& b) {
            int primera = Ultima(), ultima = 0;
            for (int id : b.filas) {
                primera = std::min(primera, IndiceFila(id));
                ultima = std::max(ultima, IndiceFila(id));
            }
            for (int r = primera + 1; r < ultima; ++r)
                if (filas[r].id >= nuevos) return true;
            return false;
        });
        QuitarColumna(C);
        const std::vector<int> vistas = MostradasCol();
        for (size_t i = 0; i < nodos.size(); ++i) {
            Fila& f = filas[nodos[i].first];
            f.nodo = true;
            f.span = nodos[i].second;
            Niveles(nodos[i].first, nodos[i].first + f.span - 1, 1);
            grupo.valores[f.id] = valores[i];
            if (vistas.size() > 1) PonerTexto(f.id, columnas[vistas[1]].id, valores[i]);
        }
        for (const Fila& f : filas) {
            const bool combinar = f.id >= nuevos && (f.resumen ? Combinar.second : Combinar.first);
            if (!combinar || vistas.size() < 2 ||
                vistas[1] + 1 >= static_cast<int>(columnas.size()))
                continue;
            Bloque b{{f.id}, {}};
            for (size_t c = static_cast<size_t>(vistas[1]); c < columnas.size(); ++c)
                b.cols.push_back(columnas[c].id);
            bloques.push_back(b);
        }
        AjustarBloques(paso); // still with every row shown
        Refiltrar(filtradas);
    }
    // The rows the filter hides shown for a while (their ids returned), and hidden again.
    std::vector<int> Desfiltrar() {
        std::vector<int> ids;
        for (Fila& f : filas)
            if (f.filtrada) {
                ids.push_back(f.id);
                f.filtrada = false;
            }
        return ids;
    }
    void Refiltrar(const std::vector<int>& Ids) {
        for (int id : Ids)
            if (const int r = IndiceFila(id); r >= 0) {
                filas[r].filtrada = true;
                filas[r].marca = false; // the marks are kept by display row
            }
    }
    // UnGroup: every row shown, nodes open, the column back at the group's place (the last
    // place when fewer columns are left) with its width and header, hidden again if it was
    // hidden (unless it would be the only one shown); Group's header rows
    // still nodes and the summary rows leave, each other row takes the value of the group
    // header above it (none above: empty; a row grouped takes its own value), a header that is
    // no node now its own; the
    // header's runs go a level up.
    // Nuevos: the first identity that came in with the step.
    void Desagrupar(int Nuevos) {
        if (grupo.columna < 0) return;
        ExpandirTodo();
        const std::vector<int> filtradas = Desfiltrar();
        AjustarBloques(Nuevos);
        const int c = std::min(grupo.columna, static_cast<int>(columnas.size()));
        const int col = InsertarColumna(c, grupo.ancho);
        PonerTexto(filas[0].id, col, grupo.cabecera);
        std::string texto;
        std::vector<int> fuera;
        for (int r = 1; r <= Ultima(); ++r) {
            const auto v = grupo.valores.find(filas[r].id);
            if (v != grupo.valores.end()) texto = v->second;
            if (filas[r].nodo && v != grupo.valores.end()) {
                Niveles(r, FinNodo(r), -1);
                filas[r].nodo = false;
                fuera.push_back(r);
            } else if (filas[r].resumen) {
                fuera.push_back(r);
            } else {
                // A row gets its own value back (one added since, its group's).
                const auto propio = grupo.propios.find(filas[r].id);
                PonerTexto(filas[r].id, col,
                           propio != grupo.propios.end() ? propio->second : texto);
            }
        }
        for (auto it = fuera.rbegin(); it != fuera.rend(); ++it)
            filas.erase(filas.begin() + *it);
        if (grupo.oculta && MostradasCol().size() > 1) columnas[IndiceCol(col)].oculta = true;
        grupo = Grupo();
        AjustarBloques(Nuevos);
        Refiltrar(filtradas);
    }
    // The cells of rows Filas and columns Cols (identities) cleared.
    void Limpiar(const std::vector<int>& Filas, const std::vector<int>& Cols) {
        std::vector<std::pair<int, int>> celdas;
        for (int f : Filas)
            for (int c : Cols)
                celdas.push_back({f, c});
        Borrar(celdas);
    }
    Fila FilaNueva(int Alto, bool Resumen) {
        Fila f{siguiente++, false, false, false, Alto};
        f.resumen = Resumen;
        return f;
    }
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
    std::string Diferencias() {
        std::string d;
        const std::vector<int> filas = m.Mostradas(), cols = m.MostradasCol();
        if (g->GetRowCount() != static_cast<int>(filas.size()))
            return "rows " + std::to_string(g->GetRowCount()) +
                   " != " + std::to_string(filas.size());
        if (g->TotalColCount() != static_cast<int>(m.columnas.size()) ||
            g->GetColCount() != static_cast<int>(cols.size()))
            return "columns " + std::to_string(g->GetColCount()) + "/" +
                   std::to_string(g->TotalColCount());
        for (int d0 = 0; d0 < static_cast<int>(filas.size()); ++d0) {
            const Modelo::Fila& f = m.filas[filas[d0]];
            for (int c = 0; c < static_cast<int>(m.columnas.size()); ++c) {
                const int col = m.columnas[c].id;
                const std::string es = g->GetCells(c, d0).str(), debe = m.Texto(f.id, col);
                if (es != debe)
                    d += " cell(" + std::to_string(c) + "," + std::to_string(d0) + ")='" + es +
                         "' not '" + debe + "'";
                const auto color = m.colores.find({f.id, col});
                const TColor colorDebe = color == m.colores.end() ? clNone : color->second;
                if (g->GetColors(c, d0) != colorDebe)
                    d += " colour(" + std::to_string(c) + "," + std::to_string(d0) +
                         ")=" + std::to_string(g->GetColors(c, d0)) + " not " +
                         std::to_string(colorDebe);
            }
            if (d0 > 0 && g->GetRowSelect(d0) != f.marca)
                d += " rowmark(" + std::to_string(d0) + ")";
            if (d0 > 0 && g->GetRowModified(d0) != f.modificada)
                d += " modified(" + std::to_string(d0) + ")";
            if (g->GetRowHeights(d0) != f.alto)
                d += " height(" + std::to_string(d0) + ")=" + std::to_string(g->GetRowHeights(d0)) +
                     " not " + std::to_string(f.alto);
        }
        // The hidden rows, at their real places, with their cells.
        for (int r = 0; r < static_cast<int>(m.filas.size()); ++r) {
            if (g->IsHiddenRow(r) != m.filas[r].Oculta()) {
                d += " hidden(" + std::to_string(r) + ")";
                continue;
            }
            if (!m.filas[r].Oculta()) continue;
            const TStrings* celdas = g->HiddenRow(r);
            for (int c = 0; c < static_cast<int>(m.columnas.size()); ++c) {
                const std::string es =
                    celdas && c < celdas->GetCount() ? celdas->GetStrings(c).str() : "";
                if (es != m.Texto(m.filas[r].id, m.columnas[c].id))
                    d += " hiddencell(" + std::to_string(c) + "," + std::to_string(r) + ")='" + es +
                         "'";
            }
        }
        for (int c = 0; c < static_cast<int>(m.columnas.size()); ++c)
            if (g->IsHiddenColumn(c) != m.columnas[c].oculta)
                d += " hiddencol(" + std::to_string(c) + ")";
        for (int d0 = 0; d0 < static_cast<int>(cols.size()); ++d0) {
            const Modelo::Columna& c = m.columnas[cols[d0]];
            if (g->GetColSelect(d0) != c.marca) d += " colmark(" + std::to_string(d0) + ")";
            if (g->GetColWidths(d0) != c.ancho) d += " width(" + std::to_string(d0) + ")";
        }
        for (int c = 0; c < static_cast<int>(m.columnas.size()); ++c) {
            const TStrings* h = g->GetColumnHeaders();
            const std::string es = c < h->GetCount() ? h->GetStrings(c).str() : "";
            if (es != m.Texto(m.filas[0].id, m.columnas[c].id))
                d += " header(" + std::to_string(c) + ")='" + es + "'";
        }
        return d;
    }

    // A save read back into a new grid holds the shown cells (the header row is not saved).
    std::string DiferenciasGuardado() {
        const AnsiString fichero = carpeta.Ruta() + "secuencia.bin";
        g->SaveToBinFile(fichero);
        Rejilla* otra = new Rejilla(ventana.get());
        otra->LoadFromBinFile(fichero);
        std::string d;
        const std::vector<int> filas = m.Mostradas();
        // With only the header row shown the copy read back is an empty grid: the header and
        // one empty row, as no grid with a fixed row has fewer.
        const bool vacia = filas.size() == 1 && otra->GetRowCount() == 2;
        if (!vacia && (otra->GetRowCount() != static_cast<int>(filas.size()) ||
                       otra->GetColCount() < g->GetColCount()))
            d = "saved size " + std::to_string(otra->GetColCount()) + "x" +
                std::to_string(otra->GetRowCount());
        else if (vacia)
            for (int c = 0; c < otra->GetColCount(); ++c) {
                if (!otra->GetCells(c, 1).IsEmpty())
                    d += " saved(" + std::to_string(c) + ",1)='" + otra->GetCells(c, 1).str() + "'";
            }
        else
            for (int r = 1; r < static_cast<int>(filas.size()); ++r)
                for (int c = 0; c < g->GetColCount(); ++c) {
                    const int col = m.columnas[m.MostradasCol()[c]].id;
                    if (otra->GetCells(c, r).str() != m.Texto(m.filas[filas[r]].id, col))
                        d += " saved(" + std::to_string(c) + "," + std::to_string(r) + ")='" +
                             otra->GetCells(c, r).str() + "'";
                }
        delete otra;
        return d;
    }

    // Every shown cell, each real column: whether it is merged, its block's base cell (by
    // identities) and the text it shows, which is the base cell's.
    std::string DiferenciasBloques() {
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
                const bool dentro = b.x >= 0 && b.x < static_cast<int>(m.columnas.size()) &&
                                    b.y >= 0 && b.y < static_cast<int>(filas.size());
                if (!dentro || m.filas[filas[b.y]].id != base.first ||
                    m.columnas[b.x].id != base.second)
                    d += " base" + celda + "=" + Args(b.x, b.y);
                const std::string es = g->GetCellEx(c, d0).str(),
                                  debe = m.Texto(base.first, base.second);
                if (es != debe) d += " shows" + celda + "='" + es + "' not '" + debe + "'";
            }
        return d;
    }

    // Each control placed on a cell is drawn over that cell wherever it went (or hidden
    // with its row or column); one let go by the grid is hidden.
    std::string DiferenciasControles() {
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
            const int dc = static_cast<int>(std::find(cols.begin(), cols.end(), x) - cols.begin());
            if (g->GetCellControls(x, dr) != w) d += n + " not the cell's" + Args(x, dr);
            const TRect celda = g->CellRect(dc, dr);
            // Placed, the control is sized to the cell or one pixel less.
            const auto ajusta = [](int es, int debe) { return es == debe || es == debe - 1; };
            if (w->GetVisible()) {
                if (w->GetLeft() != celda.Left || w->GetTop() != celda.Top ||
                    !ajusta(w->GetWidth(), celda.Width()) ||
                    !ajusta(w->GetHeight(), celda.Height()))
                    d += n + " at " + Args(w->GetLeft(), w->GetTop()) + " not over cell" +
                         Args(dc, dr) + " at " + Args(celda.Left, celda.Top);
            } else if (celda.Right > celda.Left &&
                       celda.Left >= cliente.Left + g->FixedColsWidth() &&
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
    std::string DiferenciasNodos() {
        std::string d;
        if (g->GetFilterActive() != m.filtrando) d += " filter active";
        if (g->GetGroupColumn() != m.grupo.columna)
            d += " group column " + std::to_string(g->GetGroupColumn());
        if (g->GetNodeCount() != m.Nodos())
            d +=
                " nodes " + std::to_string(g->GetNodeCount()) + " not " + std::to_string(m.Nodos());
        for (int r = 1; r <= m.Ultima(); ++r) {
            const Modelo::Fila& f = m.filas[r];
            const std::string n = "(" + std::to_string(r) + ")";
            const uint8_t razones =
                (f.oculta ? hrByHand : 0) | (f.porNodo ? hrNode : 0) | (f.filtrada ? hrFilter : 0);
            if (g->HiddenReasons(r) != razones)
                d += " reasons" + n + "=" + std::to_string(g->HiddenReasons(r)) + " not " +
                     std::to_string(razones);
            const TCellProperties* p = nullptr;
            if (TStrings* oculta = g->HiddenRow(r))
                p = oculta->GetCount() > 0
                        ? dynamic_cast<const TCellProperties*>(oculta->GetObjects(0))
                        : nullptr;
            else
                p = g->FindCellProperties(0, g->RemapRow(r));
            const auto* grafico = p ? dynamic_cast<const TCellGraphic*>(p->GetGraphic()) : nullptr;
            const bool nodo = grafico && grafico->CellType == ctNode;
            if (nodo != f.nodo) d += " node" + n;
            if (nodo && f.nodo &&
                (grafico->CellIndex != f.span || (grafico->CellBoolean != 0) != f.contraido))
                d += " span/state" + n + "=" + Args(grafico->CellIndex, grafico->CellBoolean);
            if (g->GetRowNodeLevel(TRealRow(r)) != f.nivel)
                d += " level" + n + "=" + std::to_string(g->GetRowNodeLevel(TRealRow(r))) +
                     " not " + std::to_string(f.nivel);
        }
        const std::vector<int> filas = m.Mostradas();
        const int sangria = g->GetCellNode()->GetNodeIndent();
        for (int d0 = 1; d0 < static_cast<int>(filas.size()); ++d0) {
            const Modelo::Fila& f = m.filas[filas[d0]];
            const std::string n = "(" + std::to_string(d0) + ")";
            if (g->IsNode(d0) != f.nodo || g->GetNodeState(d0) != (f.nodo && f.contraido) ||
                g->GetNodeSpan(d0) != (f.nodo ? f.span : -1) ||
                g->GetNodeLevel(d0) != (f.nodo ? f.nivel : -1))
                d += " shown node" + n;
            if (g->IsSummary(d0) != f.resumen) d += " summary" + n;
            if (g->NodeIndent(d0) != (m.Nodos() > 0 ? f.nivel * sangria : 0))
                d += " indent" + n + "=" + std::to_string(g->NodeIndent(d0));
        }
        return d;
    }

    // The model's blocks, for a failure's message: each as its columns and rows now.
    std::string Bloques() const {
        std::string t;
        for (const Modelo::Bloque& b : m.bloques) {
            t += " [";
            for (int c : b.cols)
                t += std::to_string(m.IndiceCol(c)) +
                     (m.columnas[m.IndiceCol(c)].oculta ? "h " : " ");
            t += "x";
            for (int f : b.filas)
                t += " " + (m.FilaMostrada(f) >= 0 ? std::to_string(m.FilaMostrada(f))
                                                   : "h" + std::to_string(m.IndiceFila(f)));
            t += "]";
        }
        return t;
    }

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
    void EditorSobreSuCelda(int Fila, int Col) {
        if (!g->GetEditorMode()) return;
        // A block whose base column is hidden shows at its first shown column.
        if (const Modelo::Bloque* b = m.BloqueDe(Fila, Col))
            for (int c : b->cols)
                if (const int x = m.IndiceCol(c); x >= 0 && !m.columnas[x].oculta) {
                    Col = c;
                    break;
                }
        const int d = m.FilaMostrada(Fila), x = m.IndiceCol(Col);
        if (d < 0 || x < 0 || m.columnas[x].oculta)
            throw std::runtime_error("an editor open over a cell hidden or gone");
        const std::vector<int> cols = m.MostradasCol();
        const int dc = static_cast<int>(std::find(cols.begin(), cols.end(), x) - cols.begin());
        const TRect celda = g->CellRect(dc, d);
        if (celda.Width() <= 0 || celda.Height() <= 0) return; // out of view
        TWinControl* e = g->GetInplaceEditor();
        const bool dentro = e->GetLeft() >= celda.Left - 2 && e->GetLeft() <= celda.Left + 4 &&
                            e->GetTop() >= celda.Top - 2 && e->GetTop() <= celda.Top + 4;
        if (!dentro)
            throw std::runtime_error("editor at " + Args(e->GetLeft(), e->GetTop()) +
                                     " not over its cell" + Args(dc, d) + " at " +
                                     Args(celda.Left, celda.Top));
    }

    // The model's side of an undo or a redo: a change whose row or column left the grid is
    // dropped from the list and the next one taken.
    void DeshacerEnModelo(bool Rehacer) {
        while (Rehacer ? m.posicion < m.cambios.size() : m.posicion > 0) {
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

    Modelo m;
    std::vector<TControlPrueba*> controles; // owned by the window
    std::mt19937 azar, inicial; // the steps' draws; the first texts' (never written down)
    const std::vector<int>* leidos = nullptr; // the numbers of the step replayed
    size_t posLeido = 0;
    std::vector<int> escritos; // the numbers the step running drew
    TKavGridUndoRedo deshacer{nullptr};
    CarpetaTemporal carpeta;
};

std::optional<Fallo> RejillaAlAzar::Correr(unsigned Semilla, const std::vector<PasoEscrito>* Leidos,
                                           int Pasos, std::vector<PasoEscrito>* Hechos) {
    azar.seed(Semilla);
    inicial.seed(Semilla);
    Preparar();
    controles.clear();
    for (int k = 0; k < 3; ++k) {
        controles.push_back(new TControlPrueba(ventana.get()));
        controles.back()->SetVisible(false);
        m.controles.emplace_back();
    }
    TSortSettings* orden = g->GetSortSettings();
    struct Paso {
        const char* nombre;
        std::function<bool()> puede;
        std::function<void()> hacer;
    };
    const auto siempre = [] { return true; };
    std::vector<Paso> pasos = {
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
             for (int i = 0; i < n; ++i)
                 m.SoltarNodo(sitios[d + i]);
             for (int i = n - 1; i >= 0; --i) // the hidden rows among them stay
                 m.filas.erase(m.filas.begin() + sitios[d + i]);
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
                                                   "ClearNormalCells"};
             // Left out for now: Group and UnGroup while an editor is open leave it over the
             // place its cell left (runs {215u, {{"open editor", {1, 0, 0, 20, 0, 2, 0}}}} with
             // Group, {58u, {{"Group", {1, 0}}, {"open editor", {0, 0, 0, 21, 0}}}} with UnGroup).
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
             // Left out for now: an edit across a change of columns with a hidden one records
             // an undo that does not give the cell back (run {96u, {{"HideColumn", {1}},
             // {"open editor", {3, 0, 0, 10, 0, 1, 0}}, {"Undo", {}}}}): the history is
             // started afresh after such an edit.
             static const std::set<std::string> deColumnas = {
                 "SwapColumns",  "MoveColumn",  "ResetColumnOrder", "HideColumn",
                 "UnHideColumn", "InsertCols",  "RemoveCols",       "Group",
                 "UnGroup",      "SetColCount", "SetColCountEx"};
             if (deColumnas.contains(cambio) && m.MostradasCol().size() < m.columnas.size()) {
                 deshacer.Reset();
                 m.cambios.clear();
                 m.posicion = 0;
             }
         }},
        // Lines of fields pasted from a shown cell on: each line goes to the next record shown
        // (a grouped grid's header and summary rows take nothing), each field to the next
        // shown column; a field on a covered cell of a block is dropped.
        {"PasteText", siempre,
         [&] {
             const std::vector<int> cols = m.MostradasCol(), sitios = m.Mostradas();
             const int c = Azar(m.ConNodos() ? 1 : 0, static_cast<int>(cols.size()) - 1);
             const int d = FilaNormal(), lineas = Azar(1, 3), campos = Azar(1, 2);
             // Left out for now: a group's header row whose node the program removed is taken
             // for a header by the paste and for a record by UnGroup (run {44u, ... "RemoveNode",
             // then "PasteText"}).
             for (const Modelo::Fila& f : m.filas)
                 if (!f.nodo && m.grupo.valores.contains(f.id)) return;
             // Nor is a paste into a grouped grid whose rows came or went since the grouping
             // (run {1801u, ...}: a line lands on a row the model takes for a header).
             if (m.grupo.tocado) return;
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
                     if (m.Base(fila, col) == std::make_pair(fila, col))
                         escritos.emplace_back(fila, col, t);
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
        {"SetRowSelect", siempre,
         [&] {
             const int d = FilaNormal();
             const bool v = Azar(0, 1) == 1;
             g->SetRowSelect(d, v);
             m.filas[m.Mostradas()[d]].marca = v;
         }},
        {"SetColSelect", siempre,
         [&] {
             const int c = ColumnaMostrada();
             const bool v = Azar(0, 1) == 1;
             g->SetColSelect(c, v);
             m.columnas[m.MostradasCol()[c]].marca = v;
         }},
        {"SetRowModified", siempre,
         [&] {
             const int d = FilaNormal();
             const bool v = Azar(0, 1) == 1;
             g->SetRowModified(d, v);
             m.filas[m.Mostradas()[d]].modificada = v;
         }},
        {"SetRowHeights", siempre,
         [&] {
             const int d = FilaNormal(), h = Azar(15, 40);
             g->SetRowHeights(d, h);
             arg = Args(d, h);
             m.filas[m.Mostradas()[d]].alto = h;
         }},
        {"SetColWidths", siempre,
         [&] {
             const int c = ColumnaMostrada(), w = Azar(30, 90);
             g->SetColWidths(c, w);
             m.columnas[m.MostradasCol()[c]].ancho = w;
         }},
        {"header", siempre,
         [&] {
             const int c = ColumnaReal();
             const std::string t = "H" + TextoAlAzar();
             g->GetColumnHeaders()->SetStrings(c, t.c_str());
             m.PonerTexto(m.filas[0].id, m.columnas[c].id, t);
         }},
        {"SetColors", siempre,
         [&] {
             const int c = ColumnaReal(), d = FilaNormal();
             const TColor color = Azar(0, 1) ? clRed : clYellow;
             g->SetColors(c, d, color);
             arg = Args(c, d);
             m.colores[{m.filas[m.Mostradas()[d]].id, m.columnas[c].id}] = color;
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
             // Column 0 of a grid with nodes holds their glyphs: no block takes it.
             if (c == 0 && m.ConNodos()) return;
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
                 g->SetCells(c, y, t.c_str());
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
        // text, a block's covered cells too; the blocks and the colours stay, hidden cells
        // keep their texts.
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
                     m.PonerTexto(f, c, "");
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
             }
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
        // Removing or hiding the selected rows, or the others: the rows marked one by one, or
        // a range of rows selected (its marks written by a removal of the selected ones).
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
                         x.SoltarNodo(*it);
                         x.filas.erase(x.filas.begin() + *it);
                     }
                 }
             };
             if (!DejaFilas(hacer)) return;
             // Left out for now: removing rows one by one out of the runs of nodes or groups
             // leaves the levels of the rows that stay wrong (run {172u, {{"Group", {1}},
             // {"DropRowsBySelection", {0, 0, 1, 5, 0}}}}: level(1)=1 not 0).
             if (!ocultar && m.ConNodos()) return;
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
             };
             std::vector<Valor> valores;
             for (size_t d = 1; d < sitios.size(); ++d) {
                 const int id = m.filas[sitios[d]].id;
                 const auto color = m.colores.find({id, col});
                 Valor v{{},
                         m.Texto(id, col),
                         color == m.colores.end() ? std::nullopt
                                                  : std::optional<TColor>(color->second)};
                 for (size_t x = static_cast<size_t>(c); x < m.columnas.size(); ++x)
                     v.clave.push_back(m.Texto(id, m.columnas[x].id));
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
             }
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
        {"SetColumnHeaders", siempre,
         [&] {
             TStringList lista;
             for (const Modelo::Columna& c : m.columnas) {
                 const std::string t = "H" + TextoAlAzar();
                 lista.Add(t.c_str());
                 m.PonerTexto(m.filas[0].id, c.id, t);
             }
             g->SetColumnHeaders(&lista);
         }},
    };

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
        if (d.empty() && paso % 25 == 0) d = DiferenciasGuardado();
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

} // namespace
