#pragma once
// A plain model of every real cell of a grid, hidden rows and columns and covered cells
// included, for the random runs of copies, cuts, pastes, fills and drags: a grid's make-up
// drawn axis by axis (footer rows, fixed right columns, a hidden column, rows hidden by hand,
// by the filter or in a contracted node, merged blocks, read-only cells, cells of wide text),
// the grid built from it, what each transfer writes by the rules the README states, and the
// comparison of every real cell, block and read-only mark with the grid.

#include "controles/grid/kav_grid.h"
#include "tests/controles/grid/celdas_anchas_prueba.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

// The stored form of a wide cell read back (controles/comun/text_utils.h, which tests of the
// edit control cannot include beside it).
WideString DecodeWideStr(const AnsiString& S);

namespace transferencias {

using Texto = std::u16string;

// A text the code page cannot hold: the grid keeps it as a wide cell.
inline bool EsAncho(const Texto& T) {
    const WideString w(T);
    return WideString(w.ToAnsiString()).str() != T;
}

// A field that OnClipboardBeforePasteCell refuses (RechazarPegados installs the rule): an
// 8-bit text starting with "!". A wide text goes to the wide event, which nobody handles.
inline bool Rechazado(const Texto& T) {
    return !T.empty() && T[0] == u'!' && !EsAncho(T);
}

inline void RechazarPegados(TKavStringGrid* G) {
    G->OnClipboardBeforePasteCell = [](TObject*, int, int, AnsiString& Value, bool& Allow) {
        Allow = !(Value.Length() > 0 && Value.str()[0] == '!');
    };
}

// Cell texts from pieces that a copy quotes (TAB, quotes, line ends of every kind), that
// make a wide cell, that the fill reads as a number, and that the paste event refuses.
inline Texto TextoAlAzar(std::mt19937& Azar) {
    static const char16_t* piezas[] = {u"a",    u"b",  u"1",  u"2",      u"7",      u"\t", u"\"",
                                       u"\r\n", u"\n", u"\r", u"\u03A9", u"\u00F1", u"!"};
    Texto t;
    for (int k = static_cast<int>(Azar() % 4); k > 0; --k)
        t += piezas[Azar() % std::size(piezas)];
    return t;
}

inline bool Dentro(const TRect& R, int C, int F) {
    return C >= R.Left && C <= R.Right && F >= R.Top && F <= R.Bottom;
}

struct Bloque {
    int c, r, w, h; // base cell (real column and row) and size in cells
    bool Tiene(int C, int R) const { return C >= c && C < c + w && R >= r && R < r + h; }
};

// A grid's make-up. Real indexes throughout; column 0 and row 0 are fixed.
struct Forma {
    int cols = 0, rows = 0;
    int pies = 0;         // footer rows (FixedFooters)
    int fijasDerecha = 0; // fixed right columns
    int colOculta = -1;   // a hidden real column, or none
    std::vector<int> filasOcultas;
    // Hidden rows that the filter hides, and that a contracted node (the row above them, of
    // a run of two) hides; the others are hidden by hand.
    std::set<int> porFiltro, porNodo;
    std::vector<Bloque> bloques;
    std::set<std::pair<int, int>> soloLectura; // plain cells and bases of blocks
};

// Each axis its own draw. Blocks lie among the normal cells, apart from one another and
// from the hidden column and rows.
inline Forma FormaAlAzar(std::mt19937& Azar, int MaxCols, int MaxRows) {
    Forma f;
    f.cols = 4 + static_cast<int>(Azar() % (MaxCols - 3));
    f.rows = 4 + static_cast<int>(Azar() % (MaxRows - 3));
    f.pies = static_cast<int>(Azar() % 2);
    f.fijasDerecha = static_cast<int>(Azar() % 2);
    // The normal real cells: columns 1..lastCol, rows 1..lastRow (before hiding).
    const int lastCol = f.cols - 1 - f.fijasDerecha, lastRow = f.rows - 1 - f.pies;
    if (Azar() % 2 && lastCol > 2) f.colOculta = 1 + static_cast<int>(Azar() % lastCol);
    for (int r = 1; r <= lastRow; ++r)
        if (Azar() % 6 == 0 && lastRow - static_cast<int>(f.filasOcultas.size()) > 2)
            f.filasOcultas.push_back(r);
    auto libre = [&](int c, int r) {
        if (c == f.colOculta || std::count(f.filasOcultas.begin(), f.filasOcultas.end(), r))
            return false;
        for (const Bloque& b : f.bloques)
            if (b.Tiene(c, r)) return false;
        return true;
    };
    for (int n = static_cast<int>(Azar() % 3); n > 0; --n) {
        Bloque b{1 + static_cast<int>(Azar() % lastCol), 1 + static_cast<int>(Azar() % lastRow),
                 1 + static_cast<int>(Azar() % 3), 1 + static_cast<int>(Azar() % 3)};
        if (b.w * b.h < 2) continue;
        bool cabe = b.c + b.w - 1 <= lastCol && b.r + b.h - 1 <= lastRow;
        for (int c = b.c; cabe && c < b.c + b.w; ++c)
            for (int r = b.r; cabe && r < b.r + b.h; ++r)
                cabe = libre(c, r);
        if (cabe) f.bloques.push_back(b);
    }
    for (int c = 1; c <= lastCol; ++c)
        for (int r = 1; r <= lastRow; ++r)
            if (Azar() % 8 == 0) {
                bool cubierta = false;
                for (const Bloque& b : f.bloques)
                    cubierta = cubierta || (b.Tiene(c, r) && !(b.c == c && b.r == r));
                if (!cubierta) f.soloLectura.insert({c, r});
            }
    return f;
}

// Why each hidden row is hidden, drawn apart from the make-up from a generator of its own
// (seeded kOtraSerie past the run's seed), so that a run's other draws stay as they were: by
// hand, by the filter, or inside a contracted node whose row, shown, is the one above. A
// node row holds no merged block: Right and Left on a merged cell of a node row open and
// close the node, which the model's rows do not follow.
constexpr unsigned kOtraSerie = 1000003;
inline void RazonesAlAzar(std::mt19937& Azar, Forma& F) {
    for (int r : F.filasOcultas) {
        const unsigned razon = Azar() % 3;
        bool nodoPosible =
            r > 1 && !std::count(F.filasOcultas.begin(), F.filasOcultas.end(), r - 1);
        for (const Bloque& b : F.bloques)
            nodoPosible = nodoPosible && !(r - 1 >= b.r && r - 1 < b.r + b.h);
        if (razon == 1)
            F.porFiltro.insert(r);
        else if (razon == 2 && nodoPosible)
            F.porNodo.insert(r);
    }
}

// The make-up in a line, for failure messages.
inline std::string Describir(const Forma& F) {
    std::string s = std::to_string(F.cols) + "x" + std::to_string(F.rows) + " pies " +
                    std::to_string(F.pies) + " fijas a la derecha " +
                    std::to_string(F.fijasDerecha) + " columna oculta " +
                    std::to_string(F.colOculta) + " filas ocultas";
    for (int r : F.filasOcultas)
        s += " " + std::to_string(r) + (F.porFiltro.count(r) ? "f" : F.porNodo.count(r) ? "n" : "");
    s += " bloques";
    for (const Bloque& b : F.bloques)
        s += " " + std::to_string(b.c) + "," + std::to_string(b.r) + ":" + std::to_string(b.w) +
             "x" + std::to_string(b.h);
    s += " solo lectura";
    for (const auto& [c, r] : F.soloLectura)
        s += " " + std::to_string(c) + "," + std::to_string(r);
    return s;
}

// What the model knows of a grid: its make-up, the text of every real cell and where the
// shown columns and rows stand.
class Modelo {
public:
    Forma f;
    std::vector<std::vector<Texto>> celda;      // [real column][real row]
    std::vector<std::vector<bool>> soloLectura; // the same, for plain cells and bases
    std::vector<int> vistas;                    // shown column -> real column
    std::vector<int> filas;                     // display row -> real row
    bool siempre = false;                       // AllowClipboardAlways

    Modelo() = default;
    Modelo(const Forma& F, std::mt19937& Azar) : f(F) {
        celda.assign(f.cols, std::vector<Texto>(f.rows));
        soloLectura.assign(f.cols, std::vector<bool>(f.rows, false));
        for (int c = 0; c < f.cols; ++c)
            for (int r = 0; r < f.rows; ++r)
                celda[c][r] = TextoAlAzar(Azar);
        for (const auto& [c, r] : f.soloLectura)
            soloLectura[c][r] = true;
        // The filter shows the normal rows whose first cell is "v".
        if (!f.porFiltro.empty())
            for (int r = 1; r < f.rows - f.pies; ++r)
                celda[0][r] = f.porFiltro.count(r) ? u"o" : u"v";
        for (int c = 0; c < f.cols; ++c)
            if (c != f.colOculta) vistas.push_back(c);
        for (int r = 0; r < f.rows; ++r)
            if (!std::count(f.filasOcultas.begin(), f.filasOcultas.end(), r)) filas.push_back(r);
    }

    int Cols() const { return static_cast<int>(vistas.size()); }
    int Filas() const { return static_cast<int>(filas.size()); }
    // The first shown column and display row that a paste does not reach.
    int LimiteCols() const { return Cols() - f.fijasDerecha; }
    int LimiteFilas() const { return Filas() - f.pies; }
    int Real(int C) const { return vistas[C]; }
    int RealFila(int R) const { return filas[R]; }
    Texto& Celda(int C, int R) { return celda[vistas[C]][filas[R]]; }
    const Texto& Celda(int C, int R) const { return celda[vistas[C]][filas[R]]; }

    // The block of a shown cell, or none.
    const Bloque* BloqueDe(int C, int R) const {
        for (const Bloque& b : f.bloques)
            if (b.Tiene(vistas[C], filas[R])) return &b;
        return nullptr;
    }
    bool Cubierta(int C, int R) const {
        const Bloque* b = BloqueDe(C, R);
        return b && !(b->c == vistas[C] && b->r == filas[R]);
    }
    // The block's first and last shown column and row, or the cell itself.
    TRect Extension(int C, int R) const {
        const Bloque* b = BloqueDe(C, R);
        if (!b) return TRect(C, R, C, R);
        const int c0 = Mostrada(b->c), r0 = Mostrada(b->r, filas);
        return TRect(c0, r0, c0 + b->w - 1, r0 + b->h - 1);
    }
    // Whether a paste or a cut may change the cell: read-only is its block's base's mark.
    bool Escribible(int C, int R) const {
        if (siempre) return true;
        const TRect e = Extension(C, R);
        return !soloLectura[vistas[e.Left]][filas[e.Top]];
    }
    // Whether a paste writes the cell at all: below the limits, writable, not covered.
    bool Toma(int C, int R) const {
        return C < LimiteCols() && R < LimiteFilas() && Escribible(C, R) && !Cubierta(C, R);
    }
    // The selection widened over the blocks at its corners, as CorrectSelection widens it.
    TRect Corregir(TRect S) const {
        const TRect a = Extension(S.Left, S.Top), z = Extension(S.Right, S.Bottom);
        return TRect(std::min(S.Left, a.Left), std::min(S.Top, a.Top), std::max(S.Right, z.Right),
                     std::max(S.Bottom, z.Bottom));
    }

private:
    int Mostrada(int Real) const { return Mostrada(Real, vistas); }
    static int Mostrada(int Real, const std::vector<int>& V) {
        return static_cast<int>(std::find(V.begin(), V.end(), Real) - V.begin());
    }
};

// The grid of the model: its texts, footer, fixed right columns, blocks, read-only marks and
// nodes, then the rows hidden by hand (from the last, so that display rows are real ones
// still), the contracted nodes, the filter and the hidden column.
inline void Construir(TKavStringGrid* G, const Modelo& M) {
    const Forma& f = M.f;
    G->SetColCount(f.cols);
    G->SetRowCount(f.rows);
    for (int c = 0; c < f.cols; ++c)
        for (int r = 0; r < f.rows; ++r)
            PonerTexto(G, c, r, M.celda[c][r]);
    G->SetFixedFooters(f.pies);
    G->SetFixedRightCols(f.fijasDerecha);
    for (const Bloque& b : f.bloques)
        G->MergeCells(b.c, b.r, b.w, b.h);
    for (const auto& [c, r] : f.soloLectura)
        G->GetCellProperties(c, r)->SetReadOnly(true);
    for (int r : f.porNodo)
        G->AddNode(r - 1, 2);
    for (auto r = f.filasOcultas.rbegin(); r != f.filasOcultas.rend(); ++r)
        if (!f.porFiltro.count(*r) && !f.porNodo.count(*r)) G->HideRow(*r);
    for (auto r = f.porNodo.rbegin(); r != f.porNodo.rend(); ++r)
        G->ContractNode(*r - 1);
    if (!f.porFiltro.empty()) {
        TFilterData* filtro = G->GetFilter()->Add();
        filtro->SetColumn(0);
        filtro->SetCondition("v");
        G->SetFilterActive(true);
    }
    if (f.colOculta >= 0) G->HideColumn(f.colOculta);
    G->GetNavigation()->SetAllowClipboardAlways(M.siempre);
}

// Every real cell's own text, every block and every read-only mark as the model has them.
inline void Comparar(TKavStringGrid* G, const Modelo& M, const char* Nombre) {
    ASSERT_EQ(G->GetColCount(), M.Cols()) << Nombre;
    ASSERT_EQ(G->GetRowCount(), M.Filas()) << Nombre;
    for (int rr = 0; rr < M.f.rows; ++rr) {
        const auto d = std::find(M.filas.begin(), M.filas.end(), rr);
        const bool oculta = d == M.filas.end();
        const int fila = static_cast<int>(d - M.filas.begin());
        for (int rc = 0; rc < M.f.cols; ++rc) {
            const AnsiString crudo = oculta ? G->GetCellsEx(rc, rr) : G->GetCells(rc, fila);
            ASSERT_EQ(DecodeWideStr(crudo).str(), M.celda[rc][rr])
                << Nombre << ": celda real " << rc << "," << rr;
            if (oculta) continue;
            const TCellProperties* p = G->FindCellProperties(rc, fila);
            bool cubierta = false;
            for (const Bloque& b : M.f.bloques)
                cubierta = cubierta || (b.Tiene(rc, rr) && !(b.c == rc && b.r == rr));
            if (!cubierta) {
                ASSERT_EQ(p && p->GetReadOnly(), static_cast<bool>(M.soloLectura[rc][rr]))
                    << Nombre << ": solo lectura de " << rc << "," << rr;
            }
        }
    }
    for (const Bloque& b : M.f.bloques) {
        const int fila =
            static_cast<int>(std::find(M.filas.begin(), M.filas.end(), b.r) - M.filas.begin());
        ASSERT_EQ(G->CellSpan(b.c, fila), TPoint(b.w - 1, b.h - 1))
            << Nombre << ": bloque en " << b.c << "," << b.r;
        for (int c = b.c; c < b.c + b.w; ++c)
            for (int r = fila; r < fila + b.h; ++r)
                ASSERT_EQ(G->BaseCell(c, r), TPoint(b.c, fila))
                    << Nombre << ": bloque en " << b.c << "," << b.r;
    }
}

// What a copy puts on the clipboard: the shown cells of a rectangle, a covered cell giving
// its own text, and in the grid's own format their read-only marks too.
struct Copia {
    std::vector<std::vector<Texto>> campos; // rows of fields
    std::vector<std::vector<bool>> soloLectura;
    std::vector<Bloque> bloques; // in the grid's own format: whole blocks, from the copy's corner
    bool propio = false;
    bool UnaVacia() const { return Alto() == 1 && Ancho() == 1 && campos[0][0].empty(); }
    int Ancho() const { return campos.empty() ? 0 : static_cast<int>(campos[0].size()); }
    int Alto() const { return static_cast<int>(campos.size()); }
};

inline Copia Copiar(const Modelo& M, const TRect& S, bool Propio) {
    Copia k;
    k.propio = Propio;
    for (int r = S.Top; r <= S.Bottom; ++r) {
        k.campos.emplace_back();
        k.soloLectura.emplace_back();
        for (int c = S.Left; c <= S.Right; ++c) {
            k.campos.back().push_back(M.Celda(c, r));
            k.soloLectura.back().push_back(!M.Cubierta(c, r) &&
                                           M.soloLectura[M.Real(c)][M.RealFila(r)]);
        }
    }
    if (Propio)
        for (int r = S.Top; r <= S.Bottom; ++r)
            for (int c = S.Left; c <= S.Right; ++c)
                if (M.BloqueDe(c, r) && !M.Cubierta(c, r)) {
                    const TRect e = M.Extension(c, r);
                    if (e.Right <= S.Right && e.Bottom <= S.Bottom)
                        k.bloques.push_back(
                            {c - S.Left, r - S.Top, e.Right - e.Left + 1, e.Bottom - e.Top + 1});
                }
    return k;
}

// A cut takes from each cell that may change its own text, and in the grid's own format
// its properties, but a block's.
inline void Vaciar(Modelo& M, const TRect& S, bool Propio) {
    for (int r = S.Top; r <= S.Bottom; ++r)
        for (int c = S.Left; c <= S.Right; ++c)
            if (M.Escribible(c, r)) {
                M.Celda(c, r).clear();
                if (Propio && !M.BloqueDe(c, r)) M.soloLectura[M.Real(c)][M.RealFila(r)] = false;
            }
}

// What a paste at (X, Y) leaves: the block it reached (none when Right < Left), what it
// brought for each of its cells, and the number of cells it wrote.
struct Pegado {
    TRect bloque{0, 0, -1, -1};
    std::map<std::pair<int, int>, Texto> textos;
    int escritas = 0, campos = 0;
};

// The blocks of an own-format copy that a paste at (X, Y) merges in the target, in shown
// cells: those whose every cell the paste writes and none of which lies in a block.
inline std::vector<Bloque> BloquesQueLlegan(const Modelo& M, const Copia& K, int X, int Y) {
    std::vector<Bloque> v;
    for (const Bloque& b : K.bloques) {
        bool cabe = true;
        for (int c = X + b.c; cabe && c < X + b.c + b.w; ++c)
            for (int r = Y + b.r; cabe && r < Y + b.r + b.h; ++r)
                cabe = c < M.Cols() && r < M.Filas() && M.Toma(c, r) && !M.BloqueDe(c, r);
        if (cabe) v.push_back({X + b.c, Y + b.r, b.w, b.h});
    }
    return v;
}

// Whether one of those blocks would take in a hidden column or row of the target, which the
// model's blocks do not hold.
inline bool CruzaOcultas(const Modelo& M, const std::vector<Bloque>& V) {
    for (const Bloque& b : V)
        if (M.Real(b.c + b.w - 1) - M.Real(b.c) != b.w - 1 ||
            M.RealFila(b.r + b.h - 1) - M.RealFila(b.r) != b.h - 1)
            return true;
    return false;
}

// A paste writes each field where the cell takes it (not a covered cell, not past the
// footer rows' and fixed right columns' limits, not a cell that may not change, not a text
// the paste event refuses); the grid's own format also brings the read-only marks and the
// whole blocks that BloquesQueLlegan finds, and is asked no event. A text of one empty cell
// empties the cell it lands on.
inline Pegado Pegar(Modelo& M, const Copia& K, int X, int Y) {
    Pegado p;
    const std::vector<Bloque> llegan =
        K.propio ? BloquesQueLlegan(M, K, X, Y) : std::vector<Bloque>();
    for (int j = 0; j < K.Alto(); ++j)
        for (int i = 0; i < K.Ancho(); ++i) {
            const int c = X + i, r = Y + j;
            const Texto& v = K.campos[j][i];
            ++p.campos;
            p.textos[{c, r}] = v;
            if (c >= M.Cols() || r >= M.Filas() || !M.Toma(c, r)) continue;
            if (!K.propio && Rechazado(v)) continue;
            M.Celda(c, r) = v;
            if (K.propio) M.soloLectura[M.Real(c)][M.RealFila(r)] = K.soloLectura[j][i];
            ++p.escritas;
        }
    for (const Bloque& b : llegan)
        M.f.bloques.push_back({M.Real(b.c), M.RealFila(b.r), b.w, b.h});
    p.bloque = TRect(X, Y, std::min(X + K.Ancho(), M.LimiteCols()) - 1,
                     std::min(Y + K.Alto(), M.LimiteFilas()) - 1);
    return p;
}

// A text the fill reads as a whole number: once blanks and control characters at both ends
// are trimmed, digits after an optional sign (a series that went below zero gives "-8"),
// within the integer's range.
inline bool Entero(Texto T, long long& V) {
    while (!T.empty() && T.back() <= u' ')
        T.pop_back();
    while (!T.empty() && T.front() <= u' ')
        T.erase(T.begin());
    const bool menos = !T.empty() && T[0] == u'-';
    if (!T.empty() && (T[0] == u'-' || T[0] == u'+')) T.erase(T.begin());
    if (T.empty() || T.size() > 10) return false;
    V = 0;
    for (char16_t ch : T) {
        if (ch < u'0' || ch > u'9') return false;
        V = V * 10 + (ch - u'0');
    }
    if (menos) V = -V;
    return V >= INT_MIN && V <= INT_MAX;
}

// The fill of selection S from what the paste brought: one value repeated, a whole-number
// series continued, or the pasted block repeated along the line. A block is written once, at
// its base; every cell but the selection's first asks the paste event.
inline void Rellenar(Modelo& M, const TRect& S, const Pegado& P) {
    const TRect& b = P.bloque;
    if (b.Right < b.Left || (b.Right >= S.Right && b.Bottom >= S.Bottom)) return;
    auto texto = [&](int c, int r) {
        const auto i = P.textos.find({c, r});
        return i == P.textos.end() ? Texto() : i->second;
    };
    auto poner = [&](int c, int r, const Texto& v) {
        if (!M.Toma(c, r) || M.Cubierta(c, r)) return;
        if (!(c == S.Left && r == S.Top) && Rechazado(v)) return;
        M.Celda(c, r) = v;
    };
    const long long celdas = (S.Right - S.Left + 1LL) * (S.Bottom - S.Top + 1LL);
    const int anchoB = b.Right - b.Left + 1, altoB = b.Bottom - b.Top + 1;
    if (anchoB == 1 && altoB == 1 && celdas > 1) {
        const Texto v = texto(S.Left, S.Top);
        for (int c = S.Left; c <= S.Right; ++c)
            for (int r = S.Top; r <= S.Bottom; ++r)
                poner(c, r, v);
        return;
    }
    if (S.Left != S.Right && S.Top != S.Bottom) return;
    const bool columna = S.Left == S.Right && S.Top != S.Bottom;
    const int n = columna ? altoB : anchoB;
    if (n < 2) return;
    const Texto t1 = texto(S.Left, S.Top),
                t2 = columna ? texto(S.Left, S.Top + 1) : texto(S.Left + 1, S.Top);
    long long i1 = 0, i2 = 0;
    if (Entero(t1, i1) && Entero(t2, i2)) {
        long long k = 0;
        for (int c = S.Left; c <= S.Right; ++c)
            for (int r = S.Top; r <= S.Bottom; ++r, ++k) {
                const long long v = i1 + k * (i2 - i1);
                if (v < INT_MIN || v > INT_MAX) return;
                const std::string s = std::to_string(v);
                poner(c, r, Texto(s.begin(), s.end()));
            }
        return;
    }
    if (columna)
        for (int r = S.Top + n; r <= S.Bottom; ++r)
            poner(S.Left, r, texto(S.Left, S.Top + (r - S.Top) % n));
    else
        for (int c = S.Left + n; c <= S.Right; ++c)
            poner(c, S.Top, texto(S.Left + (c - S.Left) % n, S.Top));
}

// How many seeds a random run takes: the CI's few, or QUENBAR_SEMILLAS for a long run.
inline unsigned Semillas(unsigned EnCI) {
    if (const char* v = std::getenv("QUENBAR_SEMILLAS")) return static_cast<unsigned>(std::atoi(v));
    return EnCI;
}

// The first seed of a random run: 1, or QUENBAR_SEMILLA_INICIAL for a long run elsewhere.
inline unsigned PrimeraSemilla() {
    if (const char* v = std::getenv("QUENBAR_SEMILLA_INICIAL"))
        return static_cast<unsigned>(std::atoi(v));
    return 1;
}

// A seed that failed, cut at the step that showed the fault: a row of a random run's table.
struct SemillaQueFallo {
    unsigned semilla;
    int pasos;
    const char* fallo;
};

// The fixture of a random run on fixture Base: Correr takes one seed's steps, Una runs them
// on the fixture set up anew and gives false after a fatal failure.
template <class Base> class CorridaAlAzar : public Base {
protected:
    virtual void Correr(unsigned Semilla, int Pasos) = 0;
    bool Una(unsigned Semilla, int Pasos) {
        this->SetUp();
        Correr(Semilla, Pasos);
        if (::testing::Test::HasFatalFailure()) return false;
        this->TearDown();
        return true;
    }
};

// A random run: Una(semilla, pasos) runs one seed and gives false to stop. Over the run's
// seeds, with its steps or QUENBAR_PASOS for a long run, or over the seeds of its table.
template <class F> void PorSemillas(unsigned EnCI, int Pasos, F Una) {
    const unsigned desde = PrimeraSemilla();
    if (const char* v = std::getenv("QUENBAR_PASOS")) Pasos = std::atoi(v);
    for (unsigned semilla = desde; semilla < desde + Semillas(EnCI); ++semilla) {
        SCOPED_TRACE("semilla " + std::to_string(semilla));
        if (!Una(semilla, Pasos)) return;
    }
}
template <class F> void PorSemillas(std::initializer_list<SemillaQueFallo> Casos, F Una) {
    for (const SemillaQueFallo& c : Casos) {
        SCOPED_TRACE(std::string(c.fallo) + ", semilla " + std::to_string(c.semilla));
        if (!Una(c.semilla, c.pasos)) return;
    }
}

// A rectangle of normal cells, drawn corner by corner.
inline TRect RectanguloAlAzar(std::mt19937& Azar, const Modelo& M, int MaxLado) {
    const int cols = M.LimiteCols() - 1, filas = M.LimiteFilas() - 1;
    const int l = 1 + static_cast<int>(Azar() % cols), t = 1 + static_cast<int>(Azar() % filas);
    const int r = std::min(M.LimiteCols() - 1, l + static_cast<int>(Azar() % MaxLado));
    const int b = std::min(M.LimiteFilas() - 1, t + static_cast<int>(Azar() % MaxLado));
    return TRect(l, t, r, b);
}

} // namespace transferencias
