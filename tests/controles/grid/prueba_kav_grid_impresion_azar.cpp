// Random grids printed into a PDF and read back with pdftotext: tall rows, wrapped long texts,
// blocks over rows (some across page breaks), markup and rich text (of many lines in tall
// rows), pictures of every fitting mode, graphics beside the text, print fonts unlike the
// screen's, page numbers, borders, spacings, a title and a hidden column. Every word the cells
// show prints once, inside the sheet, a column's rows in page order, nothing of the hidden
// column, and the page numbers keep their ink. QUENBAR_SEMILLAS, QUENBAR_SEMILLA_INICIAL and
// QUENBAR_PASOS (rows) for long runs.

#include "controles/grid/kav_grid.h"
#include "plataforma/base/rich_text.h"
#include "plataforma/gui/images/graphics.h"
#include "plataforma/gui/services/printers.h"
#include "tests/comun/carpeta_temporal.h"
#include "tests/comun/pdf_prueba.h"
#include "tests/comun/semillas.h"
#include "tests/controles/grid/rejilla_prueba.h"
#include "tests/plataforma/gui/control_prueba.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// What the test put in a cell: the words it shows (in its column and row).
struct Palabra {
    std::string texto;
    int col, fila;
};

class ImpresionAlAzar : public testing::Test {
protected:
    CarpetaTemporal carpeta;
    AnsiString pdf = carpeta.Ruta() + "azar.pdf";
    void SetUp() override { Printer()->SetOutputFile(pdf); }
    void TearDown() override { Printer()->SetOutputFile(""); }

    bool Una(unsigned Semilla, int Filas);
};

bool ImpresionAlAzar::Una(unsigned Semilla, int Filas) {
    std::mt19937 azar(Semilla);
    auto hasta = [&](int n) { return static_cast<int>(azar() % static_cast<unsigned>(n)); };
    VentanaPrueba ventana;
    auto* g = new Rejilla(&ventana, &ventana);
    const int cols = 2 + hasta(6), filas = 3 + hasta(std::max(Filas, 1));
    g->SetColCount(cols);
    g->SetRowCount(filas);
    g->SetFixedRows(hasta(2));
    g->SetFixedCols(0);
    g->SetMultilinecells(true);
    g->GetFont()->SetSize(8 + hasta(5));
    TPrintSettings* s = g->GetPrintSettings();
    s->GetFont()->SetSize(6 + hasta(10));
    s->SetUseDisplayFont(hasta(2) == 0);
    s->SetPrintGraphics(hasta(3) != 0);
    s->SetBorders(static_cast<TPrintBorders>(hasta(8)));
    const bool numeros = hasta(2) == 0;
    if (numeros) s->SetPageNr(ppBottomRight);
    s->SetRepeatFixedRows(hasta(2) == 0);
    // Neighbours: spacing, a title over a header margin, not centred. (A page fitted to the
    // columns prints texts too small for pdftotext to keep their words whole.)
    s->SetRowSpacing(10 * hasta(3));
    s->SetTitleSpacing(10 * hasta(3));
    s->SetCentered(hasta(2) == 0);
    if (hasta(3) == 0) {
        s->SetTitle(ppTopCenter);
        s->SetTitleText("Titulo");
        s->SetHeaderSize(10 * hasta(10));
    }

    std::vector<Palabra> palabras;
    int siguiente = 0;
    auto palabra = [&](int c, int r) {
        std::string w = "w" + std::to_string(siguiente++) + "x" + std::to_string(c);
        palabras.push_back({w, c, r});
        return w;
    };
    auto varias = [&](int c, int r, int n, const char* sep) {
        std::string t;
        for (int k = 0; k < n; ++k)
            t += (k ? sep : "") + palabra(c, r);
        return t;
    };
    // Cells covered by a block, left empty.
    std::vector<std::vector<bool>> tapada(static_cast<size_t>(cols),
                                          std::vector<bool>(static_cast<size_t>(filas)));
    const int filaAlta = hasta(3) == 0 ? hasta(filas) : -1;
    // The columns that make a block's rows tall.
    std::vector<bool> vecinaAlta(static_cast<size_t>(cols));
    TPicture foto;
    foto.GetBitmap()->SetSize(20 + hasta(300), 20 + hasta(200));
    for (int r = 0; r < filas; ++r) {
        // A row that may grow taller than the sheet: its texts long, markup and rich text of
        // many lines.
        const bool alta = r == filaAlta || hasta(3) == 0;
        for (int c = 0; c < cols; ++c) {
            if (tapada[c][r]) continue;
            if (r == filaAlta && c == 0) {
                g->SetCells(c, r, AnsiString(varias(c, r, 60 + hasta(100), "\r\n")));
                continue;
            }
            const int clase = hasta(12);
            switch (clase) {
            case 0: // empty
                break;
            case 1: // a long text wrapped in its column
                g->SetCells(c, r,
                            AnsiString(varias(c, r, alta ? 10 + hasta(60) : 2 + hasta(8), " ")));
                g->SetWordWraps(c, r, true);
                break;
            case 2: // several lines
                g->SetCells(c, r, AnsiString(varias(c, r, 2 + hasta(5), "\r\n")));
                break;
            case 3: { // markup, of many lines in a tall row
                std::string t;
                for (int k = 0, n = alta ? 10 + hasta(60) : 1; k < n; ++k) {
                    const std::string a = palabra(c, r), b = palabra(c, r);
                    t += (k ? "<br>" : "") + ("<b>" + a + "</b> <i>" + b + "</i>");
                }
                g->SetCells(c, r, AnsiString(t));
                break;
            }
            case 4: { // rich text, of many paragraphs of several sizes in a tall row
                TRichDocument d;
                TRichFormat f;
                for (int k = 0, n = alta ? 10 + hasta(60) : 1; k < n; ++k) {
                    f.HalfPoints = 16 + 2 * hasta(8);
                    d.Paragraphs.push_back({{{varias(c, r, 1 + hasta(alta ? 3 : 6), " "), f}}});
                }
                g->SetCells(c, r, WriteRtf(d));
                break;
            }
            case 5: { // a block over rows below, its lines plain
                int alto = 2 + hasta(4);
                while (r + alto - 1 >= filas || r < g->GetFixedRows())
                    if (--alto < 2) break;
                bool libre = alto >= 2;
                for (int k = 1; k < alto && libre; ++k)
                    libre = !tapada[c][r + k];
                if (!libre) {
                    g->SetCells(c, r, AnsiString(palabra(c, r)));
                    break;
                }
                for (int k = 1; k < alto; ++k)
                    tapada[c][r + k] = true;
                g->MergeCells(c, r, 1, alto);
                // The rows do not grow for a block, on the screen neither: a block across page
                // breaks has rows made tall by the column on its right, and as many lines as
                // they have; else a line for each row.
                bool vecina = c + 1 < cols && hasta(2) == 0;
                for (int k = 0; k < alto && vecina; ++k)
                    vecina = !tapada[c + 1][r + k];
                if (!vecina) {
                    g->SetCells(c, r, AnsiString(varias(c, r, 1 + hasta(alto), "\r\n")));
                    break;
                }
                int lineas = 0;
                for (int k = 0; k < alto; ++k) {
                    const int n = 5 + hasta(40);
                    lineas += n;
                    g->SetCells(c + 1, r + k, AnsiString(varias(c + 1, r + k, n, "\r\n")));
                    tapada[c + 1][r + k] = true;
                }
                vecinaAlta[c + 1] = true;
                g->SetCells(c, r, AnsiString(varias(c, r, lineas, "\r\n")));
                break;
            }
            case 6: { // a picture in one of the fitting modes
                g->SetCells(c, r, AnsiString(palabra(c, r)));
                g->AddPicture(c, r, &foto, false, static_cast<TStretchMode>(hasta(5)), 0, haLeft,
                              vaTop);
                break;
            }
            case 7: { // a bitmap beside the text
                g->SetCells(c, r, AnsiString(palabra(c, r)));
                const TCellHAlign ha[] = {haLeft, haRight, haBeforeText, haAfterText};
                const TCellVAlign va[] = {vaTop, vaCenter, vaBottom};
                TBitmap* mapa = g->CreateBitmap(c, r, false, ha[hasta(4)], va[hasta(3)]);
                mapa->SetSize(8 + hasta(60), 8 + hasta(60));
                break;
            }
            case 8: { // a button or a progress pie beside the text
                g->SetCells(c, r, AnsiString(palabra(c, r)));
                if (hasta(2) == 0)
                    g->AddProgressPie(c, r, clRed, hasta(101));
                else
                    g->AddButton(c, r, 30 + hasta(40), 16 + hasta(10), "",
                                 hasta(2) ? haBeforeText : haAfterText, vaTop);
                if (hasta(2)) g->SetAlignments(c, r, taRightJustify);
                break;
            }
            default:
                g->SetCells(c, r, AnsiString(palabra(c, r)));
                break;
            }
        }
    }

    // A hidden column prints nothing (never one that makes a block's rows tall: the block's
    // lines would not show on the screen either).
    int oculta = cols > 2 && hasta(3) == 0 ? hasta(cols) : -1;
    if (oculta >= 0 && vecinaAlta[static_cast<size_t>(oculta)]) oculta = -1;
    if (oculta >= 0) g->HideColumn(oculta);
    g->Print();
    const std::vector<PalabraPDF> hoja = PalabrasPDF(pdf);
    std::map<std::string, std::vector<const PalabraPDF*>> vistas;
    int paginas = 0;
    for (const PalabraPDF& w : hoja) {
        vistas[w.texto].push_back(&w);
        paginas = std::max(paginas, w.pagina);
    }
    // A column's rows in page order: the page of its last word so far.
    std::vector<int> paginaDeLaColumna(static_cast<size_t>(cols), 0);
    const bool repetidas = s->GetRepeatFixedRows() && g->GetFixedRows() > 0;
    for (const Palabra& p : palabras) {
        const auto& v = vistas[p.texto];
        if (p.col == oculta) {
            EXPECT_TRUE(v.empty()) << p.texto << " de la columna oculta";
            continue;
        }
        // The fixed rows open every page when they repeat.
        if (repetidas && p.fila < g->GetFixedRows()) {
            EXPECT_GE(v.size(), 1u) << p.texto;
            continue;
        }
        EXPECT_EQ(v.size(), 1u) << p.texto << " (" << p.col << "," << p.fila << ")";
        if (v.size() != 1) continue;
        const PalabraPDF& w = *v[0];
        EXPECT_GE(w.xMin, 0) << p.texto;
        EXPECT_LE(w.xMax, 595.5) << p.texto;
        EXPECT_GE(w.yMin, -1) << p.texto;
        EXPECT_LE(w.yMax, 842) << p.texto;
        if (p.fila >= g->GetFixedRows()) {
            EXPECT_GE(w.pagina, paginaDeLaColumna[p.col]) << p.texto;
            paginaDeLaColumna[p.col] = w.pagina;
        }
    }
    if (numeros && paginas > 1)
        for (int pagina = 1; pagina <= paginas; ++pagina) {
            const PalabraPDF* n = nullptr;
            for (const PalabraPDF& w : hoja)
                if (w.pagina == pagina && w.yMin > 842 * 0.85 &&
                    w.texto.find('/') != std::string::npos)
                    n = &w;
            if (!n) continue; // a page of a later band numbers "1-2": no separator
            const PaginaGris gris = PaginaEnGris(pdf, pagina);
            int tinta = 255;
            for (double y = n->yMin + 1; y < n->yMax - 1; y += 1)
                for (double x = n->xMin; x < n->xMax; x += 1)
                    tinta = std::min(tinta, gris.Oscuro(x, 842 - y, 0));
            EXPECT_LT(tinta, 110) << "página " << pagina;
            for (const PalabraPDF& w : hoja)
                if (w.pagina == pagina && &w != n && w.texto.rfind('w', 0) == 0) {
                    EXPECT_LT(w.yMax, n->yMin) << w.texto << " sobre el número " << pagina;
                }
        }
    return !::testing::Test::HasFatalFailure();
}

TEST_F(ImpresionAlAzar, CadaPalabraDeLaPantallaUnaVezEnElPapel) {
    PorSemillas(6, 12, [&](unsigned semilla, int filas) { return Una(semilla, filas); });
}

} // namespace
