// The random run's transfers between two grids and within each: copies, cuts and pastes as text
// and in the grids' own format (a range, the rows marked or the columns marked), drags of cells
// as copies and as moves, text dropped from another program, Assign; and steps of the other
// families run on the second grid, so that it is not always plain.

#include "tests/controles/grid/rejilla_al_azar.h"

#include "plataforma/gui/testing/drag_simulation.h"

#include <array>
#include <cctype>
#include <climits>

namespace rejilla_al_azar {

namespace {

// A group's header row whose node the program removed: a paste takes it for a header, UnGroup
// for a record (see "PasteText"); nor is a grid whose rows came or went since the grouping
// one the model follows in a paste (run {1801u, ...}). Transfers leave such grids alone.
bool GrupoFueraDelModelo(const Modelo& X) {
    for (const Modelo::Fila& f : X.filas)
        if (!f.nodo && X.grupo.valores.contains(f.id)) return true;
    return X.grupo.tocado;
}

// The shown rectangle of the block a shown cell lies in while it shows merged (else the cell):
// left, top, right, bottom in shown columns and display rows. False for a block with a hidden
// column, whose shown extent the model does not follow.
bool Extension(const Modelo& X, int C, int D, TRect& E) {
    E = TRect(C, D, C, D);
    const int fila = X.filas[X.Mostradas()[D]].id, col = X.columnas[X.MostradasCol()[C]].id;
    const Modelo::Bloque* b = X.BloqueDe(fila, col);
    if (!b) return true;
    const std::vector<int> vistas = X.FilasVistas(*b);
    if (vistas.size() < 2 && b->cols.size() < 2) return true;
    const std::vector<int> cols = X.MostradasCol();
    E = TRect(INT_MAX, X.FilaMostrada(vistas.front()), -1, X.FilaMostrada(vistas.back()));
    for (int id : b->cols) {
        const int x = X.IndiceCol(id);
        if (X.columnas[x].oculta) return false;
        const int s = static_cast<int>(std::find(cols.begin(), cols.end(), x) - cols.begin());
        E.Left = std::min(E.Left, s);
        E.Right = std::max(E.Right, s);
    }
    return true;
}

// What a copy took, read from the model: lines of cells (row id, column id), and whether its
// text ends each line.
struct Copiado {
    std::vector<std::vector<std::pair<int, int>>> celdas;
    bool finesDeLinea = false;
    size_t Campos() const { return celdas.empty() ? 0 : celdas.size() * celdas[0].size(); }
};

// The copy of the shown rows Ds (display) and shown columns Cs: a group's header and summary
// rows give no line.
Copiado Copiar(const Modelo& X, const std::vector<int>& Ds, const std::vector<int>& Cs,
               bool FinesDeLinea) {
    Copiado k;
    k.finesDeLinea = FinesDeLinea;
    const std::vector<int> vistas = X.Mostradas(), cols = X.MostradasCol();
    for (int d : Ds) {
        const Modelo::Fila& f = X.filas[vistas[d]];
        if (X.DeGrupo(f)) continue;
        k.celdas.emplace_back();
        for (int c : Cs)
            k.celdas.back().push_back({f.id, X.columnas[cols[c]].id});
    }
    return k;
}

// The display rows a paste of Lineas lines from display row D writes: in a grid with nodes
// the records shown from D on, else the rows from D on; empty when they do not fit (a paste
// that grows the grid is left out).
std::vector<int> FilasDelPegado(const Modelo& X, int D, int Lineas) {
    const std::vector<int> vistas = X.Mostradas();
    std::vector<int> v;
    for (int d = D; d < static_cast<int>(vistas.size()) && static_cast<int>(v.size()) < Lineas; ++d)
        if (X.Nodos() == 0 || !X.DeGrupo(X.filas[vistas[d]])) v.push_back(d);
    if (static_cast<int>(v.size()) < Lineas) v.clear();
    return v;
}

} // namespace

void RejillaAlAzar::PrepararSegunda() {
    ventana->SetBounds(0, 0, 1100, 500);
    m2 = Modelo();
    g2 = new Rejilla(ventana.get(), ventana.get());
    g2->SetBounds(700, 0, 380, 480);
    g2->SetFixedColsEx(0);
    g2->SetDefaultColWidth(kAncho);
    g2->SetDefaultRowHeight(kAlto);
    g2->SetColCountEx(4);
    g2->SetRowCountEx(6);
    g2->SetOptions(g2->GetOptions() << goEditing);
    g2->GetMouseActions()->SetDisjunctRowSelect(true);
    g2->GetMouseActions()->SetDisjunctColSelect(true);
    g->GetDragDropSettings()->SetOleDropTarget(true);
    g2->GetDragDropSettings()->SetOleDropTarget(true);
    m2.anchoNuevo = kAncho;
    for (int r = 0; r < 6; ++r)
        m2.filas.push_back({m2.siguiente++, false, false, false, kAlto});
    for (int c = 0; c < 4; ++c)
        m2.columnas.push_back({m2.siguiente++, false, false, kAncho});
    TStringList cabeceras;
    for (int c = 0; c < 4; ++c) {
        const std::string t = "K" + std::to_string(c);
        cabeceras.Add(t.c_str());
        m2.PonerTexto(m2.filas[0].id, m2.columnas[c].id, t);
    }
    g2->SetColumnHeaders(&cabeceras);
    // Texts of the first grid's shape, of letters of their own.
    for (int r = 1; r < 6; ++r)
        for (int c = 0; c < 4; ++c) {
            const std::string t = std::string(1, static_cast<char>('e' + inicial() % 4)) +
                                  std::to_string(inicial() % 10);
            g2->SetCells(c, r, t.c_str());
            m2.PonerTexto(m2.filas[r].id, m2.columnas[c].id, t);
        }
    orden2 = g2->GetSortSettings();
}

std::string RejillaAlAzar::DiferenciasSegunda(size_t Paso) {
    return EnLaSegunda([&] {
        std::string d = Diferencias();
        if (d.empty()) d = DiferenciasBloques();
        if (d.empty()) d = DiferenciasNodos();
        if (d.empty() && Paso % 100 == 50) d = DiferenciasGuardado();
        return d.empty() ? d : " second grid:" + d;
    });
}

void RejillaAlAzar::PasosDeTransferencias() {
    const auto siempre = [] { return true; };
    const auto R = [this](int I) -> Rejilla* { return I ? g2 : g; };
    const auto M = [this](int I) -> Modelo& { return I ? m2 : m; };
    // The cells of a copy none of which holds a control, in a grid the model follows.
    const auto Transferible = [](const Modelo& X, const Copiado& K) {
        if (GrupoFueraDelModelo(X)) return false;
        for (const auto& linea : K.celdas)
            for (const auto& [f, c] : linea)
                if (X.ConControl(f, c)) return false;
        return true;
    };
    // A paste of K at shown cell (C, D) of X as the model takes it: the cell a block covers
    // lands on its block's first cell; the lines go to FilasDelPegado, each field to the next
    // shown column; a field on a covered cell is dropped, but on the first shown cell of a
    // block whose base is hidden, which writes the base (Modelo::Pegada). Textos: the fields (own
    // texts, read before any cut); Colores: the own format's colours too. Returns the fields
    // written, or -1 when the paste is one the model leaves out (it does not fit, or it reaches a
    // cell with a control or a grid the model does not follow); Area: the cells it reached.
    struct Campo {
        std::string texto;
        std::optional<TColor> color;
        bool soloLectura = false; // the own format's read-only mark and graphic
        std::optional<TCellType> grafico;
    };
    const auto Pegar = [](Modelo& X, const std::vector<std::vector<Campo>>& Campos, int C, int D,
                          bool Propio, bool Probar, std::vector<std::pair<int, int>>* Area) -> int {
        if (Campos.empty() || GrupoFueraDelModelo(X)) return -1;
        TRect e;
        if (!Extension(X, C, D, e)) return -1;
        const std::vector<int> filas = FilasDelPegado(X, e.Top, static_cast<int>(Campos.size()));
        const std::vector<int> cols = X.MostradasCol(), vistas = X.Mostradas();
        const int ancho = static_cast<int>(Campos[0].size());
        if (filas.empty() || e.Left + ancho > static_cast<int>(cols.size())) return -1;
        if (X.ConNodos() && e.Left == 0) return -1; // column 0 holds the nodes' glyphs
        int escritos = 0;
        for (int pasada = 0; pasada < 2; ++pasada)
            for (size_t i = 0; i < filas.size(); ++i)
                for (int j = 0; j < ancho; ++j) {
                    const int fila = X.filas[vistas[filas[i]]].id,
                              col = X.columnas[cols[e.Left + j]].id;
                    if (pasada == 0) {
                        if (X.ConControl(fila, col)) return -1;
                        continue;
                    }
                    if (Area) Area->push_back({fila, col});
                    const auto en = X.Pegada(fila, col);
                    if (!en) continue;
                    if (X.SoloLectura(fila, col)) continue; // a read-only cell takes nothing
                    ++escritos;
                    if (Probar) continue;
                    const Campo& k = Campos[i][static_cast<size_t>(j)];
                    X.PonerTexto(en->first, en->second, k.texto);
                    if (!Propio) continue;
                    if (k.color)
                        X.colores[*en] = *k.color;
                    else
                        X.colores.erase(*en);
                    X.PonerValores(*en, k.soloLectura, k.grafico);
                }
        return escritos;
    };
    // The fields a copy took (the text of a block's first shown cell standing for a hidden
    // base is the block's: Modelo::Copiada).
    const auto Campos = [](const Modelo& X, const Copiado& K) {
        std::vector<std::vector<Campo>> v;
        for (const auto& linea : K.celdas) {
            v.emplace_back();
            for (const auto& c : linea) {
                const auto color = X.colores.find(c);
                const auto grafico = X.graficos.find(c);
                const auto de = X.Copiada(c.first, c.second);
                v.back().push_back(
                    {X.Texto(de.first, de.second),
                     color == X.colores.end() ? std::nullopt : std::optional<TColor>(color->second),
                     X.soloLectura.contains(c),
                     grafico == X.graficos.end() ? std::nullopt
                                                 : std::optional<TCellType>(grafico->second)});
            }
        }
        return v;
    };
    // A cut of the copied cells: each gives up its own text (a block's first shown cell
    // standing for a hidden base, the block's), and in the own format its colour unless it
    // lies in a block (a block stays whole).
    const auto Cortar = [](Modelo& X, const Copiado& K, bool Propio,
                           const std::vector<std::pair<int, int>>& Salvo) {
        for (const auto& linea : K.celdas)
            for (const auto& c : linea) {
                if (std::find(Salvo.begin(), Salvo.end(), c) != Salvo.end()) continue;
                if (X.SoloLectura(c.first, c.second)) continue; // a read-only cell keeps all
                const auto de = X.Copiada(c.first, c.second);
                X.PonerTexto(de.first, de.second, "");
                if (Propio && !X.BloqueDe(c.first, c.second)) {
                    X.colores.erase(c);
                    X.PonerValores(c, false, std::nullopt);
                }
            }
    };
    // The fill of selection S (shown columns, display rows) after a text paste of Campos at
    // its first cell, from what was pasted (not what the cells kept): one field repeated
    // over it all, or along a line of it the pasted lines (a column) or fields (a row)
    // repeated; a block's covered cell takes nothing (but one standing for a hidden base). (The
    // run's texts read as no number, date or time, which would make a series.)
    const auto Rellenar = [](Modelo& X, const std::vector<std::vector<Campo>>& Campos,
                             const TRect& S) {
        const int anchoB = static_cast<int>(Campos[0].size()),
                  altoB = static_cast<int>(Campos.size());
        if (S.Left + anchoB - 1 >= S.Right && S.Top + altoB - 1 >= S.Bottom) return;
        const std::vector<int> vistas = X.Mostradas(), cols = X.MostradasCol();
        const auto poner = [&](int C, int D, const std::string& T) {
            const int fila = X.filas[vistas[D]].id, col = X.columnas[cols[C]].id;
            if (const auto en = X.Pegada(fila, col); en && !X.SoloLectura(fila, col))
                X.PonerTexto(en->first, en->second, T);
        };
        const auto texto = [&](int C, int D) {
            const int i = D - S.Top, j = C - S.Left;
            return i < altoB && j < anchoB ? Campos[i][j].texto : std::string();
        };
        if (anchoB == 1 && altoB == 1) {
            for (int c = S.Left; c <= S.Right; ++c)
                for (int d = S.Top; d <= S.Bottom; ++d)
                    poner(c, d, texto(S.Left, S.Top));
            return;
        }
        if (S.Left != S.Right && S.Top != S.Bottom) return;
        const bool columna = S.Left == S.Right;
        const int n = columna ? altoB : anchoB;
        if (n < 2) return;
        if (columna)
            for (int d = S.Top + n; d <= S.Bottom; ++d)
                poner(S.Left, d, texto(S.Left, S.Top + (d - S.Top) % n));
        else
            for (int c = S.Left + n; c <= S.Right; ++c)
                poner(c, S.Top, texto(S.Left + (c - S.Left) % n, S.Top));
    };
    // The blocks an own-format paste at shown cell (C, D) of X (without nodes) merges again
    // (Bloques: by the copy's lines and fields): those all of whose cells it writes, none of
    // them in a block. False when one would take in a row or column X hides, which the
    // model's blocks do not hold.
    const auto Llegan = [](const Modelo& X, const std::vector<TRect>& Bloques, int C, int D,
                           std::vector<Modelo::Bloque>& V) {
        TRect e;
        if (X.Nodos() > 0 || !Extension(X, C, D, e)) return false;
        const std::vector<int> vistas = X.Mostradas(), cols = X.MostradasCol();
        for (const TRect& b : Bloques) {
            Modelo::Bloque n;
            bool toma = true;
            for (int i = b.Top; i <= b.Bottom; ++i)
                n.filas.push_back(X.filas[vistas[e.Top + i]].id);
            for (int j = b.Left; j <= b.Right; ++j)
                n.cols.push_back(X.columnas[cols[e.Left + j]].id);
            for (int f : n.filas)
                for (int c : n.cols)
                    toma = toma && X.Base(f, c) == std::make_pair(f, c) && !X.BloqueDe(f, c) &&
                           !X.SoloLectura(f, c); // (a read-only cell is not written)
            if (!toma) continue;
            if (X.IndiceFila(n.filas.back()) - X.IndiceFila(n.filas.front()) != b.Bottom - b.Top ||
                X.IndiceCol(n.cols.back()) - X.IndiceCol(n.cols.front()) != b.Right - b.Left)
                return false;
            V.push_back(n);
        }
        return true;
    };
    // The source of a copy or a drag: the range from (C1, D1) to (C2, D2) widened over the
    // blocks at its corners, as the grid widens it; false when the model leaves it out.
    const auto Rango = [](const Modelo& X, int C1, int D1, int C2, int D2, TRect& S) {
        TRect a, z;
        if (!Extension(X, C1, D1, a) || !Extension(X, C2, D2, z)) return false;
        S = TRect(std::min(C1, a.Left), std::min(D1, a.Top), std::max(C2, z.Right),
                  std::max(D2, z.Bottom));
        return !(X.ConNodos() && S.Left == 0);
    };
    // Whether shown cell (C, D) of X is one a drop may not write (its block's cell read-only).
    const auto Rechaza = [](const Modelo& X, int C, int D) {
        return X.SoloLectura(X.filas[X.Mostradas()[D]].id, X.columnas[X.MostradasCol()[C]].id);
    };
    const auto Serie = [](int Desde, int Hasta) {
        std::vector<int> v;
        for (int i = Desde; i <= Hasta; ++i)
            v.push_back(i);
        return v;
    };
    // A range of up to three by three shown cells of a grid: its corners.
    const auto RangoAlAzar = [this](Rejilla* G) {
        const int c1 = Azar(0, G->GetColCount() - 1), d1 = Azar(1, G->GetRowCount() - 1);
        return std::array<int, 4>{c1, d1, std::min(c1 + Azar(0, 2), G->GetColCount() - 1),
                                  std::min(d1 + Azar(0, 2), G->GetRowCount() - 1)};
    };
    // Whether a shown cell lies wholly in the grid's view, where the pointer can reach it.
    const auto EnVista = [](Rejilla* G, int C, int D) {
        const TRect r = G->CellRect(C, D), cliente = G->GetClientRect();
        return r.Width() > 0 && r.Height() > 0 && r.Left >= cliente.Left &&
               r.Right <= cliente.Right && r.Top >= cliente.Top && r.Bottom <= cliente.Bottom;
    };
    const auto Sobre = [](Rejilla* G, int C, int D, TShiftState S = {}) {
        const TRect r = G->CellRect(C, D);
        return DragStep::Move(G, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2, S);
    };
    const auto Disjuntas = [this](bool Filas, bool Cols) {
        for (Rejilla* r : {g, g2}) {
            r->GetMouseActions()->SetDisjunctRowSelect(Filas);
            r->GetMouseActions()->SetDisjunctColSelect(Cols);
        }
    };

    const std::vector<Paso> estos = {
        // A copy or a cut of a range, of the rows marked or of the columns marked, as text or
        // in the grids' own format, pasted onto a shown cell of either grid. The text carries
        // each cell's own text (a covered cell gives its own), the own format its colour too;
        // a cut empties what it copied (the own format takes the colour of a cell in no block).
        // The paste writes each line on the next record, each field on the next shown column,
        // a covered cell taking nothing; the own format also merges again each block the copy
        // holds whole where every cell it lands on is written and in no block.
        {"Transfer", siempre,
         [&, R, M, Transferible, Pegar, Campos, Cortar, Rellenar, Rango, RangoAlAzar, Serie,
          Disjuntas] {
             const int o = Azar(0, 1), t = Azar(0, 1), propio = Azar(0, 1), cortar = Azar(0, 1),
                       modo = Azar(0, 2);
             Rejilla *ro = R(o), *rt = R(t);
             Modelo &mo = M(o), &mt = M(t);
             const int columnas = ro->GetColCount(), filas = ro->GetRowCount();
             const auto [c1, d1, c2, d2] = RangoAlAzar(ro);
             arg = Args(o, t) + Args(propio, cortar) + Args(modo, 0) + Args(c1, d1) + Args(c2, d2);
             if (filas < 2) return;
             Copiado k;
             TRect s;
             if (modo == 0) {
                 if (!Rango(mo, c1, d1, c2, d2, s)) return;
                 k = Copiar(mo, Serie(s.Top, s.Bottom), Serie(s.Left, s.Right), s.Top < s.Bottom);
             } else {
                 // One more row (or column) marked, then the marked ones copied. (Column 0 of
                 // a grid with nodes is left out: it holds the nodes' glyphs.)
                 std::vector<int> ds, cs;
                 const std::vector<int> vistas = mo.Mostradas(), vcols = mo.MostradasCol();
                 if (modo == 1) {
                     ro->SetRowSelect(d1, true);
                     mo.filas[vistas[d1]].marca = true;
                 } else {
                     ro->SetColSelect(c1, true);
                     mo.columnas[vcols[c1]].marca = true;
                 }
                 for (int d = 1; d < filas; ++d)
                     if (modo == 2 || mo.filas[vistas[d]].marca) ds.push_back(d);
                 for (int c = 0; c < columnas; ++c)
                     if (modo == 1 || mo.columnas[vcols[c]].marca) cs.push_back(c);
                 if (mo.ConNodos() && !cs.empty() && cs[0] == 0) return;
                 k = Copiar(mo, ds, cs, filas > 2);
             }
             // The copy and the paste, each grid's selection modes as the step's and then
             // back as the run keeps them.
             const auto transferir = [&](int Tc, int Td, int Tc2, int Td2, bool Rellenar) {
                 for (Rejilla* r : {g, g2})
                     r->GetNavigation()->SetAllowFmtClipboard(propio != 0);
                 Disjuntas(modo == 1, modo == 2);
                 if (modo == 0) ro->SetSelection({c1, d1, c2, d2});
                 cortar ? ro->CutSelectionToClipboard() : ro->CopySelectionToClipboard();
                 Disjuntas(false, false);
                 rt->SetSelection({Tc, Td, Tc2, Td2});
                 rt->GetNavigation()->SetAllowSmartClipboard(Rellenar);
                 rt->PasteSelectionFromClipboard();
                 rt->GetNavigation()->SetAllowSmartClipboard(false);
                 Disjuntas(true, true);
                 for (Rejilla* r : {g, g2})
                     r->GetNavigation()->SetAllowFmtClipboard(false);
             };
             // Only a group's header and summary rows: the copy leaves the clipboard empty, a
             // cut takes nothing, and the paste writes nothing.
             if (k.celdas.empty() && mo.Nodos() > 0 && !GrupoFueraDelModelo(mo)) {
                 const int tc = Azar(0, rt->GetColCount() - 1), td = Azar(1, rt->GetRowCount() - 1);
                 arg += Args(tc, td);
                 if (rt->GetRowCount() >= 2) transferir(tc, td, tc, td, false);
                 return;
             }
             if (k.celdas.empty() || k.celdas[0].empty() || !Transferible(mo, k)) return;
             // The own format carries the blocks the copy holds whole, by their first line and
             // field and their size; a copy reaching part of a block, or a block of a grid with
             // nodes (whose lines pass the group rows), is left out.
             std::vector<TRect> llevados;
             if (propio)
                 for (const Modelo::Bloque& b : mo.bloques) {
                     bool toca = false, entero = mo.FilasVistas(b).size() == b.filas.size();
                     TRect en(INT_MAX, INT_MAX, -1, -1);
                     for (int f : b.filas)
                         for (int c : b.cols) {
                             bool dentro = false;
                             for (size_t i = 0; i < k.celdas.size(); ++i)
                                 for (size_t j = 0; j < k.celdas[i].size(); ++j)
                                     if (k.celdas[i][j] == std::make_pair(f, c)) {
                                         dentro = true;
                                         en.Left = std::min(en.Left, static_cast<int>(j));
                                         en.Top = std::min(en.Top, static_cast<int>(i));
                                         en.Right = std::max(en.Right, static_cast<int>(j));
                                         en.Bottom = std::max(en.Bottom, static_cast<int>(i));
                                     }
                             toca = toca || dentro;
                             entero = entero && dentro;
                         }
                     if (!toca) continue;
                     if (!entero || modo != 0 || mo.Nodos() > 0) return;
                     llevados.push_back(en);
                 }
             const std::vector<std::vector<Campo>> campos = Campos(mo, k);
             // The target cell, mostly one where the copy fits.
             const int ancho = static_cast<int>(k.celdas[0].size()),
                       lineas = static_cast<int>(k.celdas.size());
             const int tc = Azar(0, std::max(0, rt->GetColCount() - ancho)),
                       td = Azar(1, std::max(1, rt->GetRowCount() - lineas));
             // Now and then a text pasted onto a larger selection of a grid without nodes,
             // filled from what was pasted.
             const bool rellenar = Azar(0, 3) == 3;
             const int tc2 = std::min(tc + Azar(0, 3), rt->GetColCount() - 1),
                       td2 = std::min(td + Azar(0, 3), rt->GetRowCount() - 1);
             arg += Args(tc, td) + (rellenar ? " fill" + Args(tc2, td2) : std::string());
             TRect sel(tc, td, tc, td);
             std::vector<Modelo::Bloque> llegan;
             if (rellenar &&
                 (propio || mt.Nodos() > 0 || mt.ConNodos() || !Rango(mt, tc, td, tc2, td2, sel)))
                 return;
             // Texts the fills and the numbering wrote (numbers, "column:row") make a series
             // in the fill: only the texts that start with a letter are filled here.
             for (const auto& linea : campos)
                 for (const Campo& x : linea)
                     if (rellenar && !x.texto.empty() &&
                         !std::isalpha(static_cast<unsigned char>(x.texto[0])))
                         return;
             {
                 // Whether the paste is one the model follows, tried on the grid as the cut
                 // leaves it.
                 Modelo prueba = mt;
                 if (cortar && o == t) Cortar(prueba, k, propio != 0, {});
                 if (Pegar(prueba, campos, tc, td, propio != 0, true, nullptr) < 0) return;
                 if (!llevados.empty() && !Llegan(prueba, llevados, tc, td, llegan)) return;
                 for (int d = sel.Top; d <= sel.Bottom; ++d)
                     for (int c = sel.Left; c <= sel.Right; ++c)
                         if (prueba.ConControl(prueba.filas[prueba.Mostradas()[d]].id,
                                               prueba.columnas[prueba.MostradasCol()[c]].id))
                             return;
             }
             transferir(tc, td, rellenar ? tc2 : tc, rellenar ? td2 : td, rellenar);
             if (cortar) Cortar(mo, k, propio != 0, {});
             // (a text of one empty cell empties the cell it lands on)
             Pegar(mt, campos, tc, td, propio != 0, false, nullptr);
             mt.bloques.insert(mt.bloques.end(), llegan.begin(), llegan.end());
             if (rellenar) Rellenar(mt, campos, sel);
         }},
        // The cells of a range dragged onto a shown cell of either grid, a copy with Ctrl, else
        // a move: the drop writes what a paste of the same text writes (onto a block, at its
        // first cell), and a move takes from the source what a cut takes (the text only), only
        // when the target wrote every field; the cells it wrote in its own grid stay. Nothing
        // lands on the range dragged, nor from one empty cell alone (no line end: no text).
        {"DragCells", siempre,
         [&, R, M, Transferible, Pegar, Campos, Cortar, Rango, RangoAlAzar, Serie, EnVista, Sobre,
          Disjuntas, Rechaza] {
             const int o = Azar(0, 1), t = Azar(0, 1), copia = Azar(0, 2) == 0;
             Rejilla *ro = R(o), *rt = R(t);
             Modelo &mo = M(o), &mt = M(t);
             const int filas = ro->GetRowCount();
             const auto [c1, d1, c2, d2] = RangoAlAzar(ro);
             arg = Args(o, t) + Args(copia, 0) + Args(c1, d1) + Args(c2, d2);
             if (filas < 2) return;
             TRect s, e;
             if (!Rango(mo, c1, d1, c2, d2, s)) return;
             const int tc = Azar(0, std::max(0, rt->GetColCount() - (s.Right - s.Left + 1))),
                       td = Azar(1, std::max(1, rt->GetRowCount() - (s.Bottom - s.Top + 1)));
             arg += Args(tc, td);
             if (!Extension(mt, tc, td, e)) return;
             // The press on the range's first cell. Column 0 of a grouped grid takes no press
             // (it holds the node glyphs), nor does a block reaching into it.
             if (mo.grupo.columna >= 0 && s.Left == 0) return;
             const int pulsada = s.Left;
             if (!EnVista(ro, pulsada, s.Top) || !EnVista(rt, tc, td)) return;
             const Copiado k =
                 Copiar(mo, Serie(s.Top, s.Bottom), Serie(s.Left, s.Right), s.Top < s.Bottom);
             if (k.celdas.empty() || !Transferible(mo, k)) return;
             const std::vector<std::vector<Campo>> campos = Campos(mo, k);
             // (nor on a read-only cell: the target refuses the drop there)
             const bool nada = (k.Campos() == 1 && campos[0][0].texto.empty() && !k.finesDeLinea) ||
                               (o == t && e.Left >= s.Left && e.Left <= s.Right && e.Top >= s.Top &&
                                e.Top <= s.Bottom) ||
                               Rechaza(mt, tc, td);
             std::vector<std::pair<int, int>> area;
             const int escritos = nada ? 0 : Pegar(mt, campos, tc, td, false, true, &area);
             if (escritos < 0) return;
             auto opciones = ro->GetOptions();
             TMouseActions* ma = ro->GetMouseActions();
             ro->SetOptions(ro->GetOptions() >> goEditing);
             ma->SetRangeSelectAndEdit(true);
             ro->GetDragDropSettings()->SetOleDropSource(true);
             Disjuntas(false, false);
             // (selected as the mouse selects: a block whole)
             ro->SetSelection({s.Left, s.Top, s.Right, s.Bottom});
             const TShiftState teclas = copia ? TShiftState{ssCtrl} : TShiftState{};
             const TRect r = ro->CellRect(pulsada, s.Top);
             const int x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
             int empezados = 0;
             {
                 ScriptedDrags guion({{Sobre(rt, tc, td, teclas), DragStep::Drop(teclas)}});
                 SimulateMouse(ro, SimulatedMouse::Down, 0, x, y);
                 SimulateMouse(ro, SimulatedMouse::Move, 0, x + 5, y);
                 SimulateMouse(ro, SimulatedMouse::Up, 0, x + 5, y);
                 empezados = guion.Started();
             }
             ro->GetDragDropSettings()->SetOleDropSource(false);
             ma->SetRangeSelectAndEdit(false);
             ro->SetOptions(opciones);
             Disjuntas(true, true);
             if (empezados != 1) throw std::runtime_error("the drag did not start");
             if (nada) return;
             Pegar(mt, campos, tc, td, false, false, nullptr);
             if (!copia && escritos == static_cast<int>(k.Campos()))
                 Cortar(mo, k, false, o == t ? area : std::vector<std::pair<int, int>>());
         }},
        // Lines of fields another program drops onto a shown cell of either grid: written as a
        // paste of the same text writes them.
        {"DropText", siempre,
         [&, R, M, Pegar, Sobre, EnVista, Rechaza] {
             const int t = Azar(0, 1);
             Rejilla* rt = R(t);
             Modelo& mt = M(t);
             const int lineas = Azar(1, 3), ancho = Azar(1, 2);
             const int tc = Azar(0, std::max(0, rt->GetColCount() - ancho)),
                       td = Azar(1, std::max(1, rt->GetRowCount() - lineas));
             std::vector<std::vector<Campo>> campos;
             std::string texto;
             for (int i = 0; i < lineas; ++i) {
                 campos.emplace_back();
                 for (int j = 0; j < ancho; ++j) {
                     campos.back().push_back({TextoAlAzar(), std::nullopt, false, std::nullopt});
                     texto += campos.back().back().texto + (j + 1 < ancho ? "\t" : "\r\n");
                 }
             }
             const int insertar = Azar(0, 1);
             arg = Args(t, insertar) + Args(tc, td) + Args(lineas, ancho);
             if (rt->GetRowCount() < 2 || !EnVista(rt, tc, td)) return;
             // With rows inserted for the lines (in a grid without nodes and blocks: how the
             // grouped grids and blocks take them are their own tests'), the lines go to new
             // rows before the row dropped on.
             Modelo x = mt;
             if (insertar) {
                 if (x.Nodos() > 0 || x.ConNodos() || x.grupo.columna >= 0 || !x.bloques.empty())
                     return;
                 const int real = x.Mostradas()[td];
                 for (int i = 0; i < lineas; ++i)
                     x.filas.insert(x.filas.begin() + real, {x.siguiente++, false, false, false,
                                                             rt->GetDefaultRowHeight()});
             }
             if (Pegar(x, campos, tc, td, false, true, nullptr) < 0) return;
             rt->GetDragDropSettings()->SetOleInsertRows(insertar != 0);
             const HRESULT h =
                 SimulateForeignDrag({{"text/plain", texto}}, {Sobre(rt, tc, td), DragStep::Drop()},
                                     DROPEFFECT_COPY, nullptr);
             rt->GetDragDropSettings()->SetOleInsertRows(false);
             // A read-only cell refuses the drop: nothing is written.
             if (Rechaza(mt, tc, td)) {
                 if (h == DRAGDROP_S_DROP)
                     throw std::runtime_error("the drop on a read-only cell was taken");
                 return;
             }
             if (h != DRAGDROP_S_DROP) throw std::runtime_error("the drop was refused");
             Pegar(x, campos, tc, td, false, false, nullptr);
             mt = x;
         }},
        // Whole rows (a range of them) dragged onto a row of their own grid, rows inserted
        // and the dragged ones removed: they land before the row dropped on, each with every
        // cell, hidden columns included, and its colours; dropped on their own rows, nothing
        // moves. Only in a grid that hides no row and holds no block, and no nodes but a
        // grouping's: where rows hidden between them go, and how blocks and nodes of the
        // program's own take rows moved in, are the row moves' own tests'. The first grid's
        // undo history starts afresh (its rows are new).
        {"DragRows", siempre,
         [&, R, M, EnVista, Sobre, Disjuntas] {
             const int o = Azar(0, 1);
             Rejilla* r = R(o);
             Modelo& x = M(o);
             const int filas = r->GetRowCount();
             const int d1 = Azar(1, filas - 1), dt = Azar(1, filas - 1);
             // (in a grouped grid one record at a time)
             const bool agrupada = x.grupo.columna >= 0 && x.Nodos() > 0;
             const int d2 = agrupada ? d1 : std::min(d1 + Azar(0, 1), filas - 1);
             arg = Args(o, 0) + Args(d1, d2) + Args(dt, 0);
             if (filas < 3 || x.Mostradas().size() != x.filas.size() || !x.bloques.empty() ||
                 (x.ConNodos() && !agrupada))
                 return;
             if (agrupada && (x.NodosPropios() || GrupoFueraDelModelo(x) || x.DeGrupo(x.filas[d1])))
                 return;
             for (const Modelo::Control& c : x.controles)
                 if (c.fila >= 0) return;
             const int col = r->GetColCount() > 1 ? 1 : 0;
             if (!EnVista(r, col, d1) || !EnVista(r, col, dt)) return;
             // (the row marks and modified flags are kept by display row; how a move takes
             // them is left open: the program clears them first)
             r->ClearRowSelect();
             for (int d = 1; d < filas; ++d)
                 r->SetRowModified(d, false);
             for (Modelo::Fila& f : x.filas)
                 f.marca = f.modificada = false;
             // (nor is it said whether a row moved keeps its height: the program gives the
             // rows dragged the default one first)
             for (int d = d1; d <= d2; ++d) {
                 r->SetRowHeights(d, r->GetDefaultRowHeight());
                 x.filas[x.Mostradas()[d]].alto = r->GetDefaultRowHeight();
             }
             const auto opciones = r->GetOptions();
             TDragDropSettings* dd = r->GetDragDropSettings();
             r->SetOptions((r->GetOptions() >> goEditing) << goRowSelect);
             r->GetNavigation()->SetAllowClipboardAlways(true);
             dd->SetOleDropSource(true);
             dd->SetOleRemoveRows(true);
             dd->SetOleInsertRows(true);
             Disjuntas(false, false);
             r->SetSelection({col, d1, r->GetColCount() - 1, d2});
             const TRect c = r->CellRect(col, d1);
             const int px = (c.Left + c.Right) / 2, py = (c.Top + c.Bottom) / 2;
             int empezados = 0;
             {
                 ScriptedDrags guion({{Sobre(r, col, dt), DragStep::Drop()}});
                 SimulateMouse(r, SimulatedMouse::Down, 0, px, py);
                 SimulateMouse(r, SimulatedMouse::Move, 0, px + 5, py);
                 SimulateMouse(r, SimulatedMouse::Up, 0, px + 5, py);
                 empezados = guion.Started();
             }
             dd->SetOleInsertRows(false);
             dd->SetOleRemoveRows(false);
             dd->SetOleDropSource(false);
             r->GetNavigation()->SetAllowClipboardAlways(false);
             r->SetOptions(opciones);
             Disjuntas(true, true);
             if (empezados != 1) throw std::runtime_error("the drag did not start");
             if (dt >= d1 && dt <= d2) return;
             if (agrupada) {
                 // The row comes in before the record dropped on (or the next one shown, past
                 // header and summary rows), joining its runs, or else after the last record,
                 // joining the last group in front of its summary; then it leaves its place,
                 // its group one row shorter. It keeps the value it was grouped by.
                 int en = -1, despues = 0;
                 for (int d = dt; d < filas && en < 0; ++d)
                     if (!x.DeGrupo(x.filas[d])) en = d;
                 for (int d = filas - 1; en < 0 && d >= 1; --d)
                     if (!x.DeGrupo(x.filas[d])) {
                         en = d;
                         despues = 1;
                     }
                 const int id = x.filas[d1].id;
                 x.InsertarHija(en, despues, r->GetDefaultRowHeight());
                 const int at = std::min(en + despues, x.Ultima());
                 x.filas[at].id = id;
                 x.QuitarHija(d1 >= at ? d1 + 1 : d1);
                 x.grupo.tocado = true;
             } else {
                 std::vector<int> desde;
                 for (int d = 0; d < filas; ++d)
                     if (d < d1 || d > d2) desde.push_back(d);
                 const auto en = std::find(desde.begin(), desde.end(), dt);
                 std::vector<int> movidas;
                 for (int d = d1; d <= d2; ++d)
                     movidas.push_back(d);
                 desde.insert(en, movidas.begin(), movidas.end());
                 x.PermutarMostradas(desde);
             }
             if (o == 0) {
                 deshacer.Reset();
                 m.cambios.clear();
                 m.posicion = 0;
             }
         }},
        // A column dragged by its header onto the header row of either grid: the target's
        // OnOleDropCol hears which column came and where (the shown ones), and nothing else
        // changes: moving it is the program's business, which here does nothing.
        {"DragColumn", siempre,
         [&, R, M, EnVista, Sobre, Disjuntas] {
             const int o = Azar(0, 1), t = Azar(0, 1);
             Rejilla *ro = R(o), *rt = R(t);
             const int c = Azar(0, ro->GetColCount() - 1), tc = Azar(0, rt->GetColCount() - 1);
             arg = Args(o, t) + Args(c, tc);
             // (column 0 of a grouped grid takes no press: it holds the node glyphs; which
             // column a merged header block drags is left open)
             if ((c == 0 && M(o).grupo.columna >= 0) || !EnVista(ro, c, 0) || !EnVista(rt, tc, 0))
                 return;
             const auto enBloque = [](const Modelo& X, int C) {
                 return X.BloqueDe(X.filas[0].id, X.columnas[X.MostradasCol()[C]].id) != nullptr;
             };
             if (enBloque(M(o), c) || enBloque(M(t), tc)) return;
             std::vector<std::string> oidos;
             rt->OnOleDropCol = [&](TObject*, int Fila, int Col, int Arrastrada) {
                 oidos.push_back(std::to_string(Arrastrada) + ">" + std::to_string(Col) + "," +
                                 std::to_string(Fila));
             };
             auto opciones = ro->GetOptions();
             const bool enh = ro->GetEnhRowColMove();
             TDragDropSettings* dd = ro->GetDragDropSettings();
             ro->SetOptions(ro->GetOptions() >> goEditing);
             ro->SetEnhRowColMove(false);
             dd->SetOleDropSource(true);
             dd->SetOleColumnDragDrop(true);
             Disjuntas(false, false); // (a press on a header marks its column one by one)
             const TRect r = ro->CellRect(c, 0);
             const int x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
             int empezados = 0;
             {
                 ScriptedDrags guion({{Sobre(rt, tc, 0), DragStep::Drop()}});
                 SimulateMouse(ro, SimulatedMouse::Down, 0, x, y);
                 SimulateMouse(ro, SimulatedMouse::Move, 0, x + 8, y);
                 SimulateMouse(ro, SimulatedMouse::Up, 0, x + 8, y);
                 empezados = guion.Started();
             }
             Disjuntas(true, true);
             dd->SetOleColumnDragDrop(false);
             dd->SetOleDropSource(false);
             ro->SetEnhRowColMove(enh);
             ro->SetOptions(opciones);
             rt->OnOleDropCol = nullptr;
             if (empezados != 1) throw std::runtime_error("the drag did not start");
             const std::string debe = std::to_string(c) + ">" + std::to_string(tc) + ",0";
             if (oidos != std::vector<std::string>{debe})
                 throw std::runtime_error("OnOleDropCol heard " +
                                          (oidos.empty() ? std::string("nothing") : oidos[0]) +
                                          ", not " + debe);
         }},
        // One grid made a copy of the other: its model becomes the other's. The row and
        // column marks and the modified flags are no cells: the program clears the target's
        // first, and the copy has none. The header list is the program's: it gives the
        // copy the source's. The undo history of the first grid starts afresh (its changes
        // were of the rows it had). The columns a count cut come with the source's cells, and
        // the copy's own go. The controls placed on the copy's cells are let go, and it takes
        // none of the source's, which keeps them (only the first grid has controls).
        {"Assign", siempre,
         [&, R, M] {
             const int a = Azar(0, 1); // 0: the second a copy of the first
             arg = Args(a, 0);
             Rejilla *fuente = R(a), *destino = R(1 - a);
             for (int d = 1; d < destino->GetRowCount(); ++d)
                 destino->SetRowModified(d, false);
             destino->ClearRowSelect();
             destino->ClearColSelect();
             destino->Assign(fuente);
             destino->SetColumnHeaders(fuente->GetColumnHeaders());
             Modelo& x = M(1 - a);
             const std::vector<Modelo::Control> controlesDeLaPrimera = m.controles;
             x = M(a);
             for (Modelo::Fila& f : x.filas)
                 f.marca = f.modificada = false;
             for (Modelo::Columna& c : x.columnas)
                 c.marca = false;
             x.cambios.clear();
             x.posicion = 0;
             if (a == 0) {
                 m2.controles.clear();
             } else {
                 m.controles = controlesDeLaPrimera;
                 for (Modelo::Control& c : m.controles)
                     if (c.fila >= 0) c = {-1, -1, true};
                 deshacer.Reset();
             }
         }},
        // A step of the other families on the second grid.
        {"second grid", siempre,
         [&] {
             static const std::vector<std::string> nombres = {
                 "InsertRows",      "RemoveRows",   "MoveRow",    "SwapRows",
                 "HideRow",         "UnHideRow",    "InsertCols", "RemoveCols",
                 "MoveColumn",      "SwapColumns",  "HideColumn", "UnHideColumn",
                 "SetCells",        "MergeCells",   "SplitCells", "MergeColumnCells",
                 "SetRowSelect",    "SetColSelect", "SetColors",  "AddNode",
                 "ContractNode",    "ExpandNode",   "RemoveNode", "ExpandAll",
                 "SetFilterActive", "Group",        "UnGroup",    "QSort",
                 "ClearRect"};
             const std::string n =
                 nombres[static_cast<size_t>(Azar(0, static_cast<int>(nombres.size()) - 1))];
             const Paso* p = nullptr;
             for (const Paso& q : pasos)
                 if (n == q.nombre) p = &q;
             if (!p) return;
             std::string dentro;
             EnLaSegunda([&] {
                 const bool sinFilas = FilasMostradas() < 2 && n != "UnHideRow" &&
                                       n != "ExpandNode" && n != "ExpandAll" && n != "RemoveNode";
                 if (sinFilas || !p->puede()) return;
                 const int nuevos = m.siguiente;
                 const size_t filasAntes = m.filas.size();
                 const bool agrupada = m.grupo.columna >= 0;
                 arg.clear();
                 p->hacer();
                 dentro = " " + n + arg;
                 if (agrupada && m.grupo.columna >= 0 && m.filas.size() != filasAntes)
                     m.grupo.tocado = true;
                 m.AjustarBloques(nuevos);
             });
             arg = dentro;
         }},
    };
    pasos.insert(pasos.end(), estos.begin(), estos.end());
}

} // namespace rejilla_al_azar
