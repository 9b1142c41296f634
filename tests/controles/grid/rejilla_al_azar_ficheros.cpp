// The random run's operations on the grid's files and the clipboard's two forms: hostile texts
// written into cells, and the grid as the run left it (hidden rows and columns, blocks, nodes,
// a grouping, the filter) saved in one form with options of its own and read back into a
// fresh grid, which must then hold what that form carries of each shown cell. And the check
// of what the grid paints: every cell in view shows its model's text.

#include "tests/controles/grid/rejilla_al_azar.h"

#include "controles/comun/text_utils.h"
#include "plataforma/base/list.h"
#include "plataforma/base/streams.h"
#include "plataforma/gui/painting/draw_text.h"
#include "plataforma/gui/painting/recording_canvas.h"
#include "plataforma/gui/services/clipboard.h"
#include "tests/controles/grid/celdas_hostiles_prueba.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace rejilla_al_azar {

namespace {

// Texts that every form must meet: quotes, each delimiter, each kind of line end, tabs, markup
// characters, control characters, blanks at the ends, the marks of the script-style CSV,
// characters of the code page's upper half, wide characters (kept as wide cells, in the
// grid's stored form) and one long text. Each starts with "z" and its own two digits, so that
// any two compare by those in every comparison style, and after every other text the run
// writes (those start with a..d, or are empty).
const std::vector<std::string>& TextosHostiles() {
    static const std::vector<std::string> textos = [] {
        static const char16_t* const piezas[] = {
            u"\"",     u",", u";",    u"\t",     u"\r",     u"\n",        u"\r\n",
            u"<",      u"&", u">",    u"'",      u"|",      u"~",         u"^",
            u"`",      u" ", u"\x01", u"\x1f",   u"#",      u"\u2026",    u"\u00E1",
            u"\u20AC", u"x", u"\"\"", u"\u03A9", u"\u0408", u"\U0001F600"};
        constexpr size_t anchas = 3; // the last pieces: no 8-bit text holds them
        std::vector<std::string> v;
        uint32_t x = 7;
        for (int k = 0; k < 40; ++k) {
            char n[4];
            std::snprintf(n, sizeof n, "%02d", k);
            std::u16string t = u"z" + WideString(AnsiString(n)).str();
            const bool ancha = k % 4 == 3;
            for (int p = 0; p < 2 + k % 3; ++p) {
                x = x * 1103515245u + 12345u;
                t += piezas[(x >> 8) % (std::size(piezas) - anchas)];
            }
            if (ancha) t += piezas[std::size(piezas) - anchas + k / 4 % anchas];
            if (k == 38) t += std::u16string(3000, u'w') + u" \"fin\"\r\n";
            v.push_back(ancha ? EncodeWideStr(WideString(t)).str()
                              : WideString(t).ToAnsiString().str());
        }
        // Blanks, then the mark of the grid's stored wide text.
        v.push_back(" |\\'>");
        return v;
    }();
    return textos;
}

// A stored text's characters.
std::u16string Caracteres(const std::string& T) {
    return T.compare(0, 2, "|\\") == 0 ? DecodeWideStr(AnsiString(T)).str()
                                       : WideString(AnsiString(T)).str();
}

// A stored text up to its first CR, as a file that keeps one line of a cell gives it back.
std::string PrimeraLinea(const std::string& T) {
    if (T.compare(0, 2, "|\\") != 0) return T.substr(0, T.find('\r'));
    const std::u16string t = Caracteres(T);
    return t.find(u'\r') == std::u16string::npos
               ? T
               : EncodeWideStr(WideString(t.substr(0, t.find(u'\r')))).str();
}

// The switches a save reads: Multilinecells, StoreHiddenCells, StoreFixedCells, the CSV's
// script style and quotes, the own clipboard format and the CSV's delimiter.
struct Interruptores {
    bool multilinea, ocultas, fijas, script, comillas, vacias, propio;
    char delimitador;
    static Interruptores De(TKavStringGrid* X) {
        return {X->GetMultilinecells(),
                X->GetStoreHiddenCells(),
                X->GetStoreFixedCells(),
                X->GetJavaStyleCSV(),
                X->GetAlwaysQuoteCSV(),
                X->GetQuoteEmptyCSVCells(),
                X->GetNavigation()->GetAllowFmtClipboard(),
                X->GetFieldDelimiter()};
    }
    void Poner(TKavStringGrid* X) const {
        X->SetMultilinecells(multilinea);
        X->SetStoreHiddenCells(ocultas);
        X->SetStoreFixedCells(fijas);
        X->SetJavaStyleCSV(script);
        X->SetAlwaysQuoteCSV(comillas);
        X->SetQuoteEmptyCSVCells(vacias);
        X->GetNavigation()->SetAllowFmtClipboard(propio);
        X->SetFieldDelimiter(delimitador);
    }
};
// A grid's switches given back as they were when this goes.
class Devueltos {
public:
    explicit Devueltos(TKavStringGrid* X) : x_(X), antes_(Interruptores::De(X)) {}
    ~Devueltos() { antes_.Poner(x_); }
    Devueltos(const Devueltos&) = delete;
    Devueltos& operator=(const Devueltos&) = delete;

private:
    TKavStringGrid* x_;
    Interruptores antes_;
};
constexpr char kDelimitadores[] = {0, ',', ';', '\t'}; // none: detected

const char* const kFormas[] = {"native text",  "binary",   "stream", "CSV",  "fixed width",
                               "XML",          "workbook", "ASCII",  "HTML", "clipboard text",
                               "clipboard own"};

// A fixed-width field as it reads back: one line, each line break a blank, blanks and control
// characters trimmed at both ends.
std::u16string ComoAnchoFijo(const std::u16string& T) {
    std::u16string t;
    for (size_t i = 0; i < T.size(); ++i) {
        if (T[i] == u'\r' && i + 1 < T.size() && T[i + 1] == u'\n') ++i;
        t += T[i] == u'\r' || T[i] == u'\n' ? u' ' : T[i];
    }
    size_t a = 0, b = t.size();
    while (a < b && t[a] <= u' ')
        ++a;
    while (b > a && t[b - 1] <= u' ')
        --b;
    return t.substr(a, b - a);
}

// The characters XML allows: the control characters but TAB and the line ends, U+FFFE and
// U+FFFF left out.
std::u16string ComoXml(const std::u16string& T) {
    std::u16string t;
    for (char16_t c : T)
        if ((c >= 0x20 && c != 0xFFFE && c != 0xFFFF) || c == u'\t' || c == u'\r' || c == u'\n')
            t += c;
    return t;
}

} // namespace

std::string Legible(const std::string& T) {
    if (T.compare(0, 2, "|\\") == 0)
        return "wide " + Legible(WideString(Caracteres(T)).ToAnsiString().str());
    std::string r;
    for (size_t i = 0; i < T.size() && i < 40; ++i) {
        const unsigned char c = static_cast<unsigned char>(T[i]);
        if (c >= 0x20) {
            r += T[i];
            continue;
        }
        char b[8];
        std::snprintf(b, sizeof b, "\\x%02x", c);
        r += b;
    }
    return T.size() > 40 ? r + "..." : r;
}

std::string RejillaAlAzar::DiferenciasDeFichero(const Guardado& G) {
    const std::vector<int> filas = m.Mostradas(), vistas = m.MostradasCol();
    const Forma f = G.forma;
    const bool vacia = filas.size() == 1;
    if (vacia && f != Forma::Binario) return "";
    const bool leida = f != Forma::Ascii && f != Forma::Html;
    const bool portapapeles = f == Forma::Texto || f == Forma::Propio;
    // The real columns the file carries, in order: hidden ones only in the forms that store
    // them, with StoreHiddenCells.
    const bool ocultas = G.ocultas && (f == Forma::Nativo || f == Forma::Csv || f == Forma::Fijo);
    std::vector<int> reales;
    for (int c = 0; c < static_cast<int>(m.columnas.size()); ++c)
        if (ocultas || !m.columnas[c].oculta) reales.push_back(c);
    const bool fijas = G.fijas && !portapapeles;

    // The save's switches on the run's grid for this save only, and on the fresh grid.
    const Interruptores nuevos{G.multilinea,
                               G.ocultas,
                               fijas,
                               G.script,
                               G.comillas,
                               G.vacias,
                               f == Forma::Propio,
                               kDelimitadores[G.delimitador & 3]};
    const Devueltos devueltos(g);
    nuevos.Poner(g);

    // A grid showing its fixed row alone (every record hidden) has no record to save, and a
    // fresh grid of one row cannot keep it fixed.
    if (filas.size() < 2) return {};
    // The fresh grid: as many rows as shown, the columns the file carries (those hidden, hidden
    // again), one fixed row, the same switches.
    std::unique_ptr<Rejilla> otra(new Rejilla(ventana.get()));
    Rejilla* h = otra.get();
    {
        h->SetFixedCols(0);
        h->SetColCount(static_cast<int>(reales.size()));
        h->SetRowCount(static_cast<int>(filas.size()));
        h->SetFixedRows(1);
        h->SetOptions(h->GetOptions() << goEditing); // a paste writes an editable grid only
        nuevos.Poner(h);
        for (int i = 0; i < static_cast<int>(reales.size()); ++i)
            if (m.columnas[reales[i]].oculta) h->HideColumn(i);
    }
    const AnsiString fichero = carpeta.Ruta() + "secuencia.fichero";
    std::remove(fichero.c_str());
    std::string escrito;
    switch (f) {
    case Forma::Nativo:
        g->SaveToFile(fichero);
        h->LoadFromFile(fichero);
        break;
    case Forma::Binario:
        g->SaveToBinFile(fichero);
        h->LoadFromBinFile(fichero);
        break;
    case Forma::Flujo: {
        TMemoryStream flujo;
        g->SaveToStream(&flujo);
        flujo.SetPosition(0);
        h->LoadFromStream(&flujo);
        break;
    }
    case Forma::Csv:
        g->SaveToCSV(fichero);
        h->LoadFromCSV(fichero);
        break;
    case Forma::Fijo: {
        TIntList anchos(0, 0), posiciones(0, 0);
        g->SaveToFixed(fichero, &anchos);
        int p = 1;
        posiciones.Add(p);
        for (int i = 0; i < anchos.GetCount(); ++i)
            posiciones.Add(p += anchos.GetItems(i));
        h->LoadFromFixed(fichero, &posiciones);
        break;
    }
    case Forma::Xml:
        g->SaveToXML(fichero, "lista", "fila", nullptr);
        h->LoadFromXML(fichero);
        break;
    case Forma::Libro:
        g->SaveToXLS(fichero + ".xlsx", false);
        h->LoadXLS(fichero + ".xlsx", "");
        std::remove((fichero + ".xlsx").c_str());
        break;
    case Forma::Ascii: {
        g->SaveToASCII(fichero);
        std::ifstream e(fichero.c_str(), std::ios::binary);
        escrito.assign(std::istreambuf_iterator<char>(e), {});
        break;
    }
    case Forma::Html:
        escrito = g->SaveToHTMLString().str();
        break;
    case Forma::Texto:
    case Forma::Propio:
        Clipboard()->Clear();
        g->CopyToClipBoard();
        h->SetCol(0);
        h->SetRow(1);
        h->PasteFromClipboard();
        Clipboard()->Clear();
        break;
    }

    std::string d;
    const auto celda = [&](int X, int R) -> std::u16string {
        return X < h->TotalColCount() && R < h->GetRowCount() ? TextoDeCelda(h, X, R) : u"";
    };
    if (!leida) {
        // Not read back: each shown cell's text (a covered cell's its block's in ASCII, none
        // in HTML), where it is letters and digits alone, stands in the file in reading order.
        size_t desde = 0;
        for (size_t y = 1; y < filas.size(); ++y)
            for (int x : vistas) {
                const int fila = m.filas[filas[y]].id, col = m.columnas[x].id;
                const auto base = m.Base(fila, col);
                if (f == Forma::Html && base != std::make_pair(fila, col)) continue;
                const std::string t = m.Texto(base.first, base.second);
                if (t.empty() || t.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789") !=
                                     std::string::npos)
                    continue;
                const size_t p = escrito.find(t, desde);
                if (p == std::string::npos)
                    return std::string(" ") + kFormas[static_cast<int>(f)] + ": '" + t +
                           "' of cell" + Args(x, static_cast<int>(y)) + " missing";
                desde = p + t.size();
            }
        return d;
    }
    // What the form gives back of a cell, Antes its own text, Base its block's.
    const auto esperado = [&](const std::string& Propio, const std::string& Base, bool Cubierta) {
        const std::u16string t = Caracteres(Propio);
        switch (f) {
        case Forma::Nativo:
        case Forma::Flujo:
            return G.multilinea ? t : t.substr(0, t.find(u'\r'));
        case Forma::Fijo:
            return ComoAnchoFijo(t);
        case Forma::Xml:
            return Cubierta ? std::u16string() : ComoXml(t);
        case Forma::Libro:
            return LineasConLF(Caracteres(Base));
        default:
            return t;
        }
    };
    const auto mostrar = [](const std::u16string& T) {
        return Legible(WideString(T).ToAnsiString().str());
    };
    const bool tamano = f != Forma::Libro && !portapapeles;
    if (vacia) {
        // With only the header row shown the copy read back is an empty grid: the header and
        // one empty row, as no grid with a fixed row has fewer.
        if (h->GetRowCount() != 2) d = " rows " + std::to_string(h->GetRowCount());
        for (int c = 0; c < h->GetColCount(); ++c)
            if (!celda(c, 1).empty()) d += " cell" + Args(c, 1) + "='" + mostrar(celda(c, 1)) + "'";
    } else if (tamano &&
               (h->GetRowCount() != static_cast<int>(filas.size()) ||
                // (XML reads no column after the last one holding a text)
                (f != Forma::Xml && h->GetColCount() < static_cast<int>(vistas.size())))) {
        d = " size " + std::to_string(h->GetColCount()) + "x" + std::to_string(h->GetRowCount());
    } else {
        // The clipboard copy of a grid with nodes, or grouped, takes the records' lines only
        // (a group's header and summary rows are none; a header whose node went is a record).
        std::vector<int> lineas;
        for (size_t y = 1; y < filas.size(); ++y)
            if (!portapapeles || (m.Nodos() == 0 && m.grupo.columna < 0) ||
                !m.DeGrupo(m.filas[filas[y]]))
                lineas.push_back(filas[y]);
        for (int y = 0; y <= static_cast<int>(lineas.size()); ++y)
            for (int i = 0; i < static_cast<int>(reales.size()); ++i) {
                const bool cabecera = y == 0;
                if (cabecera && f != Forma::Binario && !fijas) continue;
                const int r = cabecera ? 0 : lineas[y - 1];
                const int fila = m.filas[r].id, col = m.columnas[reales[i]].id;
                const auto base = m.Base(fila, col);
                // (the copy of a block's first shown cell standing for a hidden base, as text
                // or in the own format, is the block's text: Modelo::Copiada)
                const auto propia = portapapeles ? m.Copiada(fila, col) : std::make_pair(fila, col);
                std::u16string debe = cabecera && !fijas
                                          ? std::u16string()
                                          : esperado(m.Texto(propia.first, propia.second),
                                                     m.Texto(base.first, base.second),
                                                     base != std::make_pair(fila, col));
                // Stored, the XML header row reads back its record; a header cell left empty
                // takes the name of the field a later record writes into its column.
                if (cabecera && f == Forma::Xml && debe.empty())
                    for (int z : lineas) {
                        const int otraFila = m.filas[z].id;
                        if (m.Base(otraFila, col) == std::make_pair(otraFila, col) &&
                            !m.Texto(otraFila, col).empty()) {
                            debe = u"FIELD" + WideString(AnsiString(std::to_string(i))).str();
                            break;
                        }
                    }
                const int x = i;
                const std::u16string es = celda(x, y);
                if (es != debe)
                    d +=
                        " cell" + Args(x, y) + "='" + mostrar(es) + "' not '" + mostrar(debe) + "'";
            }
        // The binary form and the own clipboard format carry the blocks: a block wholly
        // shown comes back over the same cells (one over hidden rows or columns, or a group's
        // header or summary rows the copy leaves out, is left open).
        const bool bloques =
            f == Forma::Binario || (f == Forma::Propio && lineas.size() + 1 == filas.size());
        for (const Modelo::Bloque& b : bloques ? m.bloques : std::vector<Modelo::Bloque>()) {

            if (m.FilasVistas(b).size() != b.filas.size() ||
                std::any_of(b.cols.begin(), b.cols.end(),
                            [&](int c) { return m.columnas[m.IndiceCol(c)].oculta; }))
                continue;
            const int y0 = m.FilaMostrada(b.filas.front()), x0 = m.IndiceCol(b.cols.front());
            const int dx =
                static_cast<int>(std::find(vistas.begin(), vistas.end(), x0) - vistas.begin());
            if (y0 == 0 && !fijas) continue; // a header block, not saved
            for (int fila : b.filas)
                for (int col : b.cols) {
                    const int y = m.FilaMostrada(fila);
                    const int x = static_cast<int>(
                        std::find(vistas.begin(), vistas.end(), m.IndiceCol(col)) - vistas.begin());
                    if (y >= h->GetRowCount() || x >= h->TotalColCount() ||
                        h->BaseCell(x, y) != TPoint(dx, y0))
                        d += " block cell" + Args(x, y) + " not of" + Args(dx, y0);
                }
        }
    }
    if (!d.empty()) {
        std::string o = " multiline " + std::to_string(G.multilinea) + " hidden " +
                        std::to_string(G.ocultas) + " fixed " + std::to_string(G.fijas);
        if (f == Forma::Csv)
            o += " delimiter " + std::to_string(G.delimitador) + " script " +
                 std::to_string(G.script) + " quotes " + std::to_string(G.comillas) + " empty " +
                 std::to_string(G.vacias);
        d = std::string(" ") + kFormas[static_cast<int>(f)] + o + " read back:" + d;
    }
    return d;
}

std::string RejillaAlAzar::DiferenciasPintadas() {
    // Each shown cell that paints (a merged block paints once, from its first shown row and
    // column), drawn onto a canvas of one pixel that records the texts drawn.
    static TRecordingCanvas lienzo(1, 1);
    const std::vector<int> filas = m.Mostradas(), cols = m.MostradasCol();
    std::string d;
    for (int y = 0; y < static_cast<int>(filas.size()); ++y)
        for (int dc = 0; dc < static_cast<int>(cols.size()); ++dc) {
            const int x = cols[dc], fila = m.filas[filas[y]].id, col = m.columnas[x].id;
            if (const Modelo::Bloque* b = m.BloqueDe(fila, col)) {
                const std::vector<int> vistas = m.FilasVistas(*b);
                int primera = -1;
                for (int c : b->cols)
                    if (!m.columnas[m.IndiceCol(c)].oculta) {
                        primera = c;
                        break;
                    }
                const bool unida = vistas.size() > 1 || b->cols.size() > 1;
                if (unida && (vistas.front() != fila || primera != col)) continue;
            }
            lienzo.Recorder().Clear();
            g->DrawGridCell(&lienzo, dc, y, Rect(0, 0, 200, 60),
                            y == 0 ? TGridDrawState{gdFixed} : TGridDrawState());
            std::string es;
            for (const TCanvasCall& k : lienzo.Recorder().Calls()) {
                if (k.Depth != 0) continue;
                const bool medida =
                    k.Name == "DrawText" && k.Args.size() > 4 && (k.Args[4] & DT_CALCRECT);
                if (!medida && (k.Name == "DrawText" || k.Name == "TextOut" ||
                                k.Name == "TextRect" || k.Name == "ExtTextOut"))
                    es += k.Text.str();
            }
            const auto base = m.Base(fila, col);
            // A progress bar, a pie or a range indicator paints its value in place of the text
            // (a bar twice: over the bar and beside it): the graphics' own tests check that.
            // (a block paints the graphic of the cell it is drawn from, which may be another
            // than its base)
            const auto pintaValor = [&](std::pair<int, int> Celda) {
                const auto k = m.graficos.find(Celda);
                return k != m.graficos.end() &&
                       (k->second == ctProgress || k->second == ctProgressPie ||
                        k->second == ctRangeIndicator);
            };
            bool conValor = pintaValor(base) || pintaValor({fila, col});
            if (const Modelo::Bloque* b = m.BloqueDe(fila, col))
                for (int f : b->filas)
                    for (int c : b->cols)
                        conValor = conValor || pintaValor({f, c});
            if (conValor) continue;
            const std::string t = m.Texto(base.first, base.second);
            // Wrapped or with Multilinecells every line is drawn, else the first (up to a CR).
            std::string debe;
            if (t.compare(0, 2, "|\\") == 0)
                debe = WideString(Caracteres(t)).ToAnsiString().str();
            else
                debe = g->GetWordWrap() || g->GetMultilinecells() ? t : PrimeraLinea(t);
            if (es != debe)
                d += " painted" + Args(x, y) + "='" + Legible(es) + "' not '" + Legible(debe) + "'";
        }
    return d;
}

void RejillaAlAzar::PasosDeFicheros() {
    const auto siempre = [] { return true; };
    const std::vector<Paso> estos = {
        // A hostile text into a cell.
        {"SetCells hostile", siempre,
         [&] {
             const int c = ColumnaReal(), d = FilaNormal();
             const int k = Azar(0, static_cast<int>(TextosHostiles().size()) - 1);
             const std::string& t = TextosHostiles()[static_cast<size_t>(k)];
             if (t.compare(0, 2, "|\\") == 0)
                 g->SetWideCells(c, d, WideString(Caracteres(t)));
             else
                 g->SetCells(c, d, AnsiString(t));
             arg = Args(c, d) + " text " + std::to_string(k);
             m.PonerTexto(m.filas[m.Mostradas()[d]].id, m.columnas[c].id, t);
         }},
        // The grid saved in one form and read back into a fresh grid: the run's grid and
        // model stay as they were.
        {"SaveReadBack", siempre,
         [&] {
             Guardado s;
             s.forma = static_cast<Forma>(Azar(0, static_cast<int>(std::size(kFormas)) - 1));
             s.multilinea = Azar(0, 1);
             s.ocultas = Azar(0, 1);
             s.fijas = Azar(0, 1);
             s.delimitador = Azar(0, 3);
             s.script = Azar(0, 1);
             s.comillas = Azar(0, 1);
             s.vacias = Azar(0, 1);
             arg = std::string(" ") + kFormas[static_cast<int>(s.forma)];
             const std::string d = DiferenciasDeFichero(s);
             if (!d.empty()) throw std::runtime_error(d);
         }},
        // The grid saved as CSV or as its native text file and that file loaded into it. A
        // load that replaces the rows first undoes the grouping, takes the filter off and
        // opens contracted nodes; then the file's lines are the rows (as many as it holds,
        // rows past them gone, new ones at the default height), each field in its column from
        // the first: CSV writes every field, empty ones too (a column past its fields keeps
        // its cells), the native text file writes no empty cell and leaves the cell there as
        // it was (and keeps a cell's first line only without Multilinecells), sets the column
        // count to its own and gives the columns its widths by place. Left open by the program's
        // rules, and so left out: a load
        // where, once ungrouped, a row is hidden by hand, a column is hidden or cut, a node
        // made by hand, a block, a colour or a control stands, and a native load that would cut
        // columns while a column order is recorded. The column marks are cleared first, the row
        // marks and the modified flags after, and the undo history starts afresh.
        {"LoadInto",
         [&] {
             Modelo x = m;
             x.Desagrupar(x.siguiente);
             return x.cortadas.empty() && !x.NodosPropios() && x.bloques.empty() &&
                    x.colores.empty() && x.MostradasCol().size() == x.columnas.size() &&
                    std::none_of(x.filas.begin(), x.filas.end(),
                                 [](const Modelo::Fila& f) { return f.oculta; }) &&
                    std::none_of(x.controles.begin(), x.controles.end(),
                                 [](const Modelo::Control& c) { return c.fila >= 0; });
         },
         [&] {
             const bool csv = Azar(0, 1);
             Guardado s;
             s.forma = csv ? Forma::Csv : Forma::Nativo;
             s.multilinea = Azar(0, 1);
             s.delimitador = Azar(0, 3);
             s.script = Azar(0, 1);
             s.comillas = Azar(0, 1);
             s.vacias = Azar(0, 1);
             arg = csv ? " CSV" : " native text";
             if (FilasMostradas() < 2) return; // an empty save range
             // The file's lines: the shown rows' texts in the shown columns.
             std::vector<std::vector<std::string>> lineas;
             for (size_t y = 1; y < m.Mostradas().size(); ++y) {
                 lineas.emplace_back();
                 for (int c : m.MostradasCol())
                     lineas.back().push_back(
                         m.Texto(m.filas[m.Mostradas()[y]].id, m.columnas[c].id));
             }
             // The native text file sets the column count to its own: columns past it are
             // cut, as a smaller count cuts them (their cells kept aside).
             const size_t anchura = m.MostradasCol().size();
             // It also holds the shown columns' widths, which the load gives the columns by
             // place.
             std::vector<int> anchos;
             for (int c : m.MostradasCol())
                 anchos.push_back(m.columnas[c].ancho);
             if (!csv && !m.orden.empty()) return;
             g->ClearColSelect();
             for (Modelo::Columna& c : m.columnas)
                 c.marca = false;
             const AnsiString fichero = carpeta.Ruta() + "cargada.fichero";
             {
                 const Devueltos devueltos(g);
                 Interruptores nuevos = Interruptores::De(g);
                 nuevos.multilinea = s.multilinea;
                 nuevos.delimitador = kDelimitadores[s.delimitador & 3];
                 nuevos.script = s.script;
                 nuevos.comillas = s.comillas;
                 nuevos.vacias = s.vacias;
                 nuevos.Poner(g);
                 if (csv) {
                     g->SaveToCSV(fichero);
                     g->LoadFromCSV(fichero);
                 } else {
                     g->SaveToFile(fichero);
                     g->LoadFromFile(fichero);
                 }
             }
             // (the rows shown now, every row: none is hidden)
             for (int d = 1; d < g->GetRowCount(); ++d)
                 g->SetRowModified(d, false);
             g->ClearRowSelect();
             deshacer.Reset();
             m.cambios.clear();
             m.posicion = 0;
             for (Modelo::Fila& f : m.filas)
                 f.marca = f.modificada = false;
             m.Desagrupar(m.siguiente);
             m.Desfiltrar();
             m.filtrando = false;
             for (int r = 1; r <= m.Ultima(); ++r)
                 m.Expandir(r);
             while (!csv && m.columnas.size() > anchura) {
                 m.cortadas.push_back(m.columnas.back());
                 m.QuitarColumna(static_cast<int>(m.columnas.size()) - 1);
             }
             for (size_t c = 0; !csv && c < anchos.size() && c < m.columnas.size(); ++c)
                 m.columnas[c].ancho = anchos[c];
             // The header list is the program's: it names the columns there are.
             for (TStrings* h = g->GetColumnHeaders();
                  h->GetCount() > static_cast<int>(m.columnas.size());)
                 h->Delete(h->GetCount() - 1);
             while (m.Ultima() > static_cast<int>(lineas.size()))
                 m.filas.pop_back();
             while (m.Ultima() < static_cast<int>(lineas.size()))
                 m.filas.push_back(m.FilaNueva(kAlto, false));
             // A CSV load writes the fields its lines hold: the columns past them (the
             // grouped column come back) keep their cells.
             for (size_t y = 0; y < lineas.size(); ++y)
                 for (size_t c = 0; c < m.columnas.size() && c < lineas[y].size(); ++c) {
                     const int fila = m.filas[y + 1].id, col = m.columnas[c].id;
                     const std::string& t = lineas[y][c];
                     if (csv)
                         m.PonerTexto(fila, col, t);
                     else if (!t.empty())
                         m.PonerTexto(fila, col, s.multilinea ? t : PrimeraLinea(t));
                 }
         }},
    };
    pasos.insert(pasos.end(), estos.begin(), estos.end());
}

} // namespace rejilla_al_azar
