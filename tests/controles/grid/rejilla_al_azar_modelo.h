// The random run's model of the grid: the user's rows and columns with their identities and
// everything that hangs on them, changed as each operation says, never by asking the grid.

#pragma once

#include "controles/grid/kav_grid.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace rejilla_al_azar {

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
    // A node row loses its node first (its rows stay, a level up); the closed parents open,
    // and the row leaves every run that holds it.
    void QuitarHija(int R) {
        QuitarNodo(R);
        Padres(PadreEnLosNodos(*this, R), 0);
        QuitarFila(R);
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
    // The cells cleared: no text, no colour, read-only mark or graphic, no block.
    void Borrar(const std::vector<std::pair<int, int>>& Celdas) {
        PartirBloques(Celdas);
        for (const auto& c : Celdas) {
            PonerTexto(c.first, c.second, "");
            colores.erase(c);
            PonerValores(c, false, std::nullopt);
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
            QuitarFila(*it);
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

    // The cells marked read-only and the kind of each cell's graphic, by identities (row id,
    // column id): a cell out of them may be edited and has none. Both live with the cell's
    // other properties (its colour), and go and come with them.
    std::set<std::pair<int, int>> soloLectura;
    std::map<std::pair<int, int>, TCellType> graficos;
    // Whether the cell (row id, column id) may not be changed by the user: a merged cell asks
    // the cell its block shows.
    bool SoloLectura(int Fila, int Col) const { return soloLectura.contains(Base(Fila, Col)); }
    // The read-only mark and the graphic of cell A become those of cell De.
    void CopiarValores(std::pair<int, int> De, std::pair<int, int> A) {
        const bool lectura = soloLectura.contains(De);
        const auto g = graficos.find(De);
        const std::optional<TCellType> grafico =
            g == graficos.end() ? std::nullopt : std::optional<TCellType>(g->second);
        PonerValores(A, lectura, grafico);
    }
    void PonerValores(std::pair<int, int> A, bool Lectura, std::optional<TCellType> Grafico) {
        if (Lectura)
            soloLectura.insert(A);
        else
            soloLectura.erase(A);
        if (Grafico)
            graficos[A] = *Grafico;
        else
            graficos.erase(A);
    }
    // A node's or a summary's glyph is the graphic of its row's cell in column 0: it took the
    // place of the graphic that cell had, which a node removed later does not give back.
    void GlifosDeNodos() {
        if (columnas.empty()) return;
        for (const Fila& f : filas)
            if (f.nodo || f.resumen) graficos.erase({f.id, columnas[0].id});
    }
    // Real row R removed: a node row leaves its rows a level up (and shown if it was closed),
    // and every run that holds R ends a row sooner, on its own last row still.
    void QuitarFila(int R) {
        SoltarNodo(R);
        for (int q = 1; q < R; ++q)
            if (filas[q].nodo && FinNodo(q) >= R) --filas[q].span;
        filas.erase(filas.begin() + R);
    }

    // A block whose base column is hidden shows at its first shown cell (its first shown row
    // and column), which stands for the base: a paste onto that cell writes the block's text,
    // a copy or a cut of it takes that text, and the cell's own text (which does not show)
    // stays. Whether shown cell (Fila, Col) is such a cell.
    bool PorLaBase(int Fila, int Col) const {
        const Bloque* b = BloqueDe(Fila, Col);
        if (!b || Base(Fila, Col) == std::make_pair(Fila, Col) ||
            !columnas[IndiceCol(b->cols.front())].oculta)
            return false;
        const std::vector<int> vistas = FilasVistas(*b);
        if (vistas.empty() || vistas.front() != Fila) return false;
        for (int c : b->cols)
            if (!columnas[IndiceCol(c)].oculta) return c == Col;
        return false;
    }
    // The cell (row id, column id) whose text a copy or a cut of shown cell (Fila, Col) takes.
    std::pair<int, int> Copiada(int Fila, int Col) const {
        return PorLaBase(Fila, Col) ? Base(Fila, Col) : std::make_pair(Fila, Col);
    }
    // The cell a paste onto shown cell (Fila, Col) writes: none for a block's covered cell.
    std::optional<std::pair<int, int>> Pegada(int Fila, int Col) const {
        if (Base(Fila, Col) != std::make_pair(Fila, Col) && !PorLaBase(Fila, Col))
            return std::nullopt;
        return Copiada(Fila, Col);
    }
};

} // namespace rejilla_al_azar
