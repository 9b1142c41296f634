// The random run's operations on what cells hold beside their text (read-only marks and
// graphics), the fills and the numbering of a column or a row, and the column and row
// statistics checked against the model: each step drawn with its numbers and its effect on
// the model.

#include "tests/controles/grid/rejilla_al_azar.h"

#include "controles/comun/text_utils.h"

#include <charconv>
#include <cmath>

namespace rejilla_al_azar {

namespace {

// The number a cell's text reads as for the statistics, or none: its number's characters
// (RemoveSeps), all of them a number; nothing (or a lone "-") reads as 0.
std::optional<double> Numero(const std::string& S) {
    const std::string r = RemoveSeps(AnsiString(S)).str();
    if (r.empty() || r == "-") return 0.0;
    const char* desde = r.data() + (r[0] == '+' ? 1 : 0);
    double v = 0;
    const auto [fin, ec] = std::from_chars(desde, r.data() + r.size(), v);
    if (ec != std::errc() || fin != r.data() + r.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// The graphics a step puts on a cell: those that leave the cell's text, its editor and what
// a save writes alone (a check box saves its state as the cell's text, and a button or a
// check box takes keys an edit would give the editor).
constexpr TCellType kGraficos[] = {ctBitmap,         ctProgress, ctProgressPie,
                                   ctRangeIndicator, ctComment,  ctRotated};

struct Cuenta {
    double suma = 0, menor = 0, mayor = 0;
    int filas = 0, valores = 0;
    bool todas = true; // every cell counted read as a number
    void Sumar(std::optional<double> V) {
        if (!V) {
            todas = false;
            return;
        }
        suma += *V;
        menor = valores ? std::min(menor, *V) : *V;
        mayor = valores ? std::max(mayor, *V) : *V;
        ++valores;
    }
};

std::string Numeros(double A, double B) {
    return std::to_string(A) + " not " + std::to_string(B);
}

} // namespace

std::string RejillaAlAzar::DiferenciasValores() {
    m.GlifosDeNodos();
    std::string d;
    for (int r = 0; r <= m.Ultima(); ++r) {
        const Modelo::Fila& f = m.filas[static_cast<size_t>(r)];
        TStrings* oculta = g->HiddenRow(r);
        for (int c = 0; c < static_cast<int>(m.columnas.size()); ++c) {
            const std::pair<int, int> celda{f.id, m.columnas[static_cast<size_t>(c)].id};
            const TCellProperties* p = nullptr;
            if (f.Oculta())
                p = oculta && c < oculta->GetCount()
                        ? dynamic_cast<const TCellProperties*>(oculta->GetObjects(c))
                        : nullptr;
            else
                p = g->FindCellProperties(c, g->RemapRow(r));
            const std::string n = Args(c, r);
            if ((p && p->GetReadOnly()) != m.soloLectura.contains(celda))
                d += " readonly" + n + (f.Oculta() ? " (hidden row)" : "");
            // Column 0 of a node or summary row holds its glyph: the nodes' checks look at it.
            if (c == 0 && (f.nodo || f.resumen)) continue;
            const auto* grafico = p ? dynamic_cast<const TCellGraphic*>(p->GetGraphic()) : nullptr;
            const auto debe = m.graficos.find(celda);
            const int es = grafico ? grafico->CellType : ctEmpty,
                      tipo = debe == m.graficos.end() ? ctEmpty : debe->second;
            if (es != tipo)
                d += " graphic" + n + "=" + std::to_string(es) + " not " + std::to_string(tipo) +
                     (f.Oculta() ? " (hidden row)" : "");
        }
    }
    return d;
}

void RejillaAlAzar::ActualEditable() {
    const std::vector<int> vistas = m.Mostradas(), cols = m.MostradasCol();
    const int x = g->GetCol(), y = g->GetRow();
    if (y < 1 || y >= static_cast<int>(vistas.size()) || x < 0 ||
        x >= static_cast<int>(cols.size()))
        return;
    // (the run keeps goEditing on: off, a cell that may not be edited took it away)
    if (g->GetOptions().Contains(goEditing) &&
        !m.SoloLectura(m.filas[vistas[y]].id, m.columnas[cols[x]].id))
        return;
    const int primera = m.Nodos() > 0 ? 1 : 0;
    for (int d = 1; d < static_cast<int>(vistas.size()); ++d)
        for (int c = primera; c < static_cast<int>(cols.size()); ++c)
            if ((c != x || d != y) &&
                !m.SoloLectura(m.filas[vistas[d]].id, m.columnas[cols[c]].id)) {
                g->SetCol(c);
                g->SetRow(d);
                return;
            }
    // None other: the current cell is made editable, and the current cell comes onto it
    // again from another cell (when it is the only one shown, from a row hidden by hand that
    // the program shows again; with none, it stays).
    const auto [fila, col] = m.Base(m.filas[vistas[y]].id, m.columnas[cols[x]].id);
    g->SetReadOnly(m.IndiceCol(col), m.FilaMostrada(fila), false);
    m.soloLectura.erase({fila, col});
    const int id = m.filas[vistas[y]].id;
    if (static_cast<int>(cols.size()) > primera + 1) {
        g->SetCol(x > primera ? x - 1 : x + 1);
    } else if (vistas.size() > 2) {
        g->SetRow(y > 1 ? y - 1 : y + 1);
    } else {
        const auto oculta = std::find_if(m.filas.begin() + 1, m.filas.end(), [](const auto& f) {
            return f.oculta && !f.porNodo && !f.filtrada;
        });
        if (oculta == m.filas.end()) return;
        g->UnHideRow(static_cast<int>(oculta - m.filas.begin()));
        oculta->oculta = false;
        g->SetRow(m.FilaMostrada(oculta->id));
    }
    g->SetCol(x);
    g->SetRow(m.FilaMostrada(id));
}

void RejillaAlAzar::PasosDeValores() {
    const auto siempre = [] { return true; };
    // A fill's effect: each real column C of each shown row Y (from the header row with
    // Todas) takes Texto(C, Y) as its own text; the header list follows the header row's
    // cells.
    const auto Rellenado = [this](bool Todas,
                                  const std::function<std::string(size_t, size_t)>& Texto) {
        const std::vector<int> vistas = m.Mostradas();
        for (size_t y = Todas ? 0 : 1; y < vistas.size(); ++y)
            for (size_t c = 0; c < m.columnas.size(); ++c)
                m.PonerTexto(m.filas[vistas[y]].id, m.columnas[c].id, Texto(c, y));
        if (Todas)
            for (size_t c = 0; c < m.columnas.size(); ++c)
                g->GetColumnHeaders()->SetStrings(static_cast<int>(c),
                                                  m.Texto(m.filas[0].id, m.columnas[c].id).c_str());
    };
    const std::vector<Paso> estos = {
        // A cell marked read-only or editable again; the mark stays with the cell wherever
        // it goes, and goes with its other properties.
        {"SetReadOnly", siempre,
         [&] {
             const int c = ColumnaReal(), d = FilaNormal();
             const bool v = Azar(0, 2) > 0;
             g->SetReadOnly(c, d, v);
             arg = Args(c, d) + Args(v, 0);
             const std::pair<int, int> celda{m.filas[m.Mostradas()[d]].id, m.columnas[c].id};
             if (v)
                 m.soloLectura.insert(celda);
             else
                 m.soloLectura.erase(celda);
         }},
        // A cell whose shown cell is read-only takes no edit: F2 opens no editor and a key
        // typed writes nothing.
        {"edit read-only", siempre,
         [&] {
             const int c = Azar(m.Nodos() > 0 ? 1 : 0, g->GetColCount() - 1), d = FilaNormal();
             const auto [fila, col] =
                 m.Base(m.filas[m.Mostradas()[d]].id, m.columnas[m.MostradasCol()[c]].id);
             const int dy = m.FilaMostrada(fila), x = m.IndiceCol(col);
             arg = Args(c, d);
             if (dy < 0 || x < 0) return;
             g->SetReadOnly(x, dy, true);
             m.soloLectura.insert({fila, col});
             g->SetCol(c);
             g->SetRow(d);
             g->SelectBaseCell();
             g->SetFocus();
             // (an F2 on a cell of no editor before leaves the grid in its editor mode with no
             // editor shown: what counts is that none shows)
             SimulateKeyStroke(VK_F2, {}, g);
             if (EditorAbierto(g)) throw std::runtime_error("F2 opened an editor");
             SimulateTyping("x", g);
             if (EditorAbierto(g)) throw std::runtime_error("a key opened an editor");
         }},
        // A graphic of one kind put on a cell (a covered cell keeps its own); a rotated text
        // also writes its text, into the cell the cell shows. Column 0 of a grid with nodes
        // holds their glyphs: it is left alone.
        {"SetGraphic", siempre,
         [&] {
             const int c = ColumnaReal(), d = FilaNormal();
             const TCellType tipo = kGraficos[Azar(0, static_cast<int>(std::size(kGraficos)) - 1)];
             arg = Args(c, d) + Args(tipo, 0);
             if (c == 0 && m.ConNodos()) return;
             const std::pair<int, int> celda{m.filas[m.Mostradas()[d]].id, m.columnas[c].id};
             switch (tipo) {
             case ctBitmap:
                 g->CreateBitmap(c, d, Azar(0, 1) == 1, haLeft, vaTop);
                 break;
             case ctProgress:
                 g->AddProgress(c, d, clRed, clYellow);
                 break;
             case ctProgressPie:
                 g->AddProgressPie(c, d, clRed, Azar(0, 100));
                 break;
             case ctRangeIndicator:
                 g->AddRangeIndicator(c, d, 100, clRed, clYellow, Azar(0, 1) == 1);
                 break;
             case ctComment:
                 g->AddComment(c, d, ("n" + TextoAlAzar()).c_str());
                 break;
             default: {
                 const std::string t = TextoAlAzar();
                 g->AddRotated(c, d, Azar(-90, 400), t.c_str());
                 const auto [bf, bc] = m.Base(celda.first, celda.second);
                 m.PonerTexto(bf, bc, t);
             }
             }
             m.graficos[celda] = tipo;
         }},
        // A cell's graphic removed when it is of the kind named, or whatever its kind.
        {"RemoveGraphic", siempre,
         [&] {
             const int c = ColumnaReal(), d = FilaNormal();
             const int k = Azar(0, static_cast<int>(std::size(kGraficos)));
             arg = Args(c, d) + Args(k, 0);
             if (c == 0 && m.ConNodos()) return;
             const std::pair<int, int> celda{m.filas[m.Mostradas()[d]].id, m.columnas[c].id};
             const auto es = m.graficos.find(celda);
             if (k == static_cast<int>(std::size(kGraficos))) {
                 if (g->FreeCellGraphic(c, d) != (es != m.graficos.end()))
                     throw std::runtime_error("FreeCellGraphic told otherwise");
                 m.graficos.erase(celda);
                 return;
             }
             g->RemoveCellGraphic(c, d, kGraficos[k]);
             if (es != m.graficos.end() && es->second == kGraficos[k]) m.graficos.erase(es);
         }},
        // The fills write every cell of the shown rows (the header row too with all cells),
        // each real column's, hidden ones included, a covered cell its own text and a
        // read-only cell as any other (these are the program's writes, not the user's). A
        // grouped grid's header and summary rows are rows as any other to them. The header
        // list is the program's: after a fill of the header row it names the columns as
        // their cells now read.
        {"TextFill", siempre,
         [&, Rellenado] {
             const bool todas = Azar(0, 1) == 1;
             const std::string t = TextoAlAzar();
             g->TextFill(todas, t.c_str());
             arg = Args(todas, 0);
             Rellenado(todas, [&](size_t, size_t) { return t; });
         }},
        // Each cell its real column, ":" and its display row.
        {"LinearFill", siempre,
         [&, Rellenado] {
             const bool todas = Azar(0, 1) == 1;
             g->LinearFill(todas);
             arg = Args(todas, 0);
             Rellenado(todas, [](size_t C, size_t Y) {
                 return std::to_string(C) + ":" + std::to_string(Y);
             });
         }},
        // (RandomFill is left out: its numbers are drawn by the grid, which the model cannot
        // know, and the one it writes with a limit of 1, "0", sorts as an empty cell does
        // where a column reads as numbers.)
        // A real column numbered down its shown normal rows, or a shown row along its shown
        // columns (a hidden column keeps its text), with the offset, the cells skipped and the
        // direction drawn; each number goes into the cell its block shows (the last written
        // stays). The offsets keep every number of two digits: a sort then orders
        // them as texts and as numbers alike.
        {"AutoNumber", siempre,
         [&] {
             const bool fila = Azar(0, 1) == 1;
             const int o = Azar(10, 60), k = Azar(0, 3);
             const bool inversa = Azar(0, 1) == 1;
             g->AutoNumberOffset = o;
             g->AutoNumberSkip = k;
             g->AutoNumberReverse = inversa;
             const std::vector<int> vistas = m.Mostradas(), cols = m.MostradasCol();
             // Cell i of First .. Last (from First + Skip on) gets i - First + 1 + Offset, or
             // the cell mirrored about the range gets it.
             const auto numerar = [&](int First, int Last, const std::function<void(int, int)>& F) {
                 for (int i = First + k; i <= Last; ++i)
                     F(inversa ? Last - i + First : i, i - First + 1 + o);
             };
             if (fila) {
                 const int d = FilaNormal();
                 g->AutoNumberRow(d);
                 arg = " row" + Args(d, o) + Args(k, inversa);
                 numerar(0, static_cast<int>(cols.size()) - 1, [&](int x, int n) {
                     const auto [f, b] = m.Base(m.filas[vistas[d]].id, m.columnas[cols[x]].id);
                     m.PonerTexto(f, b, std::to_string(n));
                 });
             } else {
                 const int c = ColumnaReal();
                 g->AutoNumberCol(c);
                 arg = " col" + Args(c, o) + Args(k, inversa);
                 numerar(1, static_cast<int>(vistas.size()) - 1, [&](int y, int n) {
                     const auto [f, b] = m.Base(m.filas[vistas[y]].id, m.columnas[c].id);
                     m.PonerTexto(f, b, std::to_string(n));
                 });
             }
             g->AutoNumberOffset = g->AutoNumberSkip = 0;
             g->AutoNumberReverse = false;
         }},
        // The statistics of a column over shown rows and of a row over real columns, as the
        // model's cells give them: each base cell read as a number (one that is none left
        // out), a grouped grid's header and summary rows left out of a column's; the average
        // over the rows (columns) of the range, the least and the most when every cell read
        // (else which one starts them is the first cell's business).
        {"Statistics", siempre,
         [&] {
             const bool fila = Azar(0, 1) == 1;
             const std::vector<int> vistas = m.Mostradas();
             const bool agrupada = g->GetGroupColumn() != -1;
             Cuenta k;
             double suma = 0, media = 0, menor = 0, mayor = 0;
             int n = 0;
             if (fila) {
                 const int d = FilaNormal(), c1 = ColumnaReal();
                 const int c2 = std::min(c1 + Azar(0, 3), static_cast<int>(m.columnas.size()) - 1);
                 arg = " row" + Args(d, 0) + Args(c1, c2);
                 const int id = m.filas[vistas[d]].id;
                 for (int c = c1; c <= c2; ++c)
                     if (m.Base(id, m.columnas[c].id) == std::make_pair(id, m.columnas[c].id))
                         k.Sumar(Numero(m.Texto(id, m.columnas[c].id)));
                 n = c2 - c1 + 1;
                 suma = g->RowSum(d, c1, c2);
                 media = g->RowAvg(d, c1, c2);
                 menor = g->RowMin(d, c1, c2);
                 mayor = g->RowMax(d, c1, c2);
             } else {
                 const int c = ColumnaReal(), d1 = FilaNormal();
                 const int d2 = std::min(d1 + Azar(0, 5), FilasMostradas() - 1);
                 arg = " col" + Args(c, 0) + Args(d1, d2);
                 const int col = m.columnas[c].id;
                 n = 0;
                 for (int d = d1; d <= d2; ++d) {
                     const Modelo::Fila& f = m.filas[vistas[d]];
                     if (agrupada && (f.nodo || f.resumen)) continue;
                     ++n;
                     if (m.Base(f.id, col) == std::make_pair(f.id, col))
                         k.Sumar(Numero(m.Texto(f.id, col)));
                 }
                 suma = g->ColumnSum(c, d1, d2);
                 media = g->ColumnAvg(c, d1, d2);
                 menor = g->ColumnMin(c, d1, d2);
                 mayor = g->ColumnMax(c, d1, d2);
             }
             if (suma != k.suma) throw std::runtime_error("sum " + Numeros(suma, k.suma));
             const double debe = n > 0 ? k.suma / n : 0;
             if (std::fabs(media - debe) > 1e-9)
                 throw std::runtime_error("average " + Numeros(media, debe));
             if (k.todas && k.valores > 0 && (menor != k.menor || mayor != k.mayor))
                 throw std::runtime_error("least, most " + Numeros(menor, k.menor) + ", " +
                                          Numeros(mayor, k.mayor));
         }},
    };
    pasos.insert(pasos.end(), estos.begin(), estos.end());
}

} // namespace rejilla_al_azar
