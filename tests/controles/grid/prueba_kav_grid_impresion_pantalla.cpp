// On paper what the screen shows: a row taller than the sheet goes on over the next pages, a
// wrapped text wraps in its printed column, a block over rows takes their height, pictures fit
// their cell, graphics printed at their own size make their row tall enough and sit beside
// the text, a radio group is measured in the font it prints in and a progress pie is filled.
// Printed into a PDF read back with the poppler tools: words by pdftotext, ink by a raster.

#include "controles/grid/kav_grid.h"
#include "plataforma/base/date_time_text.h"
#include "plataforma/base/rich_text.h"
#include "plataforma/gui/images/graphics.h"
#include "plataforma/gui/services/capture.h"
#include "plataforma/gui/services/printers.h"
#include "tests/comun/carpeta_temporal.h"
#include "tests/comun/pdf_prueba.h"
#include "tests/controles/grid/rejilla_prueba.h"
#include "tests/plataforma/gui/control_prueba.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr double kAltoHoja = 842; // A4, in points

int Veces(const std::vector<PalabraPDF>& Palabras, const std::string& Texto) {
    return static_cast<int>(std::count_if(Palabras.begin(), Palabras.end(),
                                          [&](const PalabraPDF& p) { return p.texto == Texto; }));
}

// Whether the word's box holds ink on the page (a raster at one pixel a point): a word painted
// over, or cut away, leaves its box blank.
bool ConTinta(const PaginaGris& Hoja, const PalabraPDF& P) {
    for (double y = P.yMin + 1; y < P.yMax - 1; y += 1)
        for (double x = P.xMin; x < P.xMax; x += 1)
            if (Hoja.Oscuro(x, kAltoHoja - y, 0) < 110) return true;
    return false;
}

// The pixels of a page (at 100 dots per inch) whose colour Elige picks, in points from the top
// left of the page.
struct Punto {
    double x, y;
};
std::vector<Punto> Tinta(const AnsiString& Pdf, int Pagina, const std::string& Nombre,
                         const std::function<bool(const QColor&)>& Elige) {
    std::vector<Punto> puntos;
    const std::string png = PaginaPNG(Pdf, Pagina, Nombre);
    const QImage hoja(QString::fromStdString(png));
    for (int y = 0; y < hoja.height(); ++y)
        for (int x = 0; x < hoja.width(); ++x)
            if (Elige(hoja.pixelColor(x, y))) puntos.push_back({x * 0.72, y * 0.72});
    return puntos;
}

bool Rojo(const QColor& C) {
    return C.red() > 200 && C.green() < 70 && C.blue() < 70;
}

bool Azul(const QColor& C) {
    return C.blue() > 200 && C.red() < 70 && C.green() < 70;
}

// A cell's room on paper as its neighbours show it: right of the text on its left, left of
// the text on its right, below the text above it and above the text below it (in points).
struct Caja {
    double izquierda = 0, arriba = 0, derecha = 0, abajo = 0;
    bool Dentro(const Punto& P) const {
        return P.x > izquierda && P.x < derecha && P.y > arriba && P.y < abajo;
    }
};

class ImpresionComoPantalla : public testing::Test {
protected:
    VentanaPrueba ventana;
    Rejilla* g = new Rejilla(&ventana, &ventana);
    CarpetaTemporal carpeta;
    AnsiString pdf = carpeta.Ruta() + "pantalla.pdf";
    void SetUp() override {
        Printer()->SetOutputFile(pdf);
        g->SetColCount(3);
        g->SetRowCount(5);
    }
    void TearDown() override { Printer()->SetOutputFile(""); }

    // Texts around cell (1, 2): "izq", "der", "arriba", "abajo".
    void Vecinos() {
        g->SetCells(0, 2, "izq");
        g->SetCells(2, 2, "der");
        g->SetCells(1, 1, "arriba");
        g->SetCells(1, 3, "abajo");
    }
    // The room of cell (1, 2) on page 1 by its neighbours.
    static Caja CajaDeLaCelda(const std::vector<PalabraPDF>& P) {
        const PalabraPDF* izq = BuscarPalabra(P, "izq", 1);
        const PalabraPDF* der = BuscarPalabra(P, "der", 1);
        const PalabraPDF* arriba = BuscarPalabra(P, "arriba", 1);
        const PalabraPDF* abajo = BuscarPalabra(P, "abajo", 1);
        EXPECT_TRUE(izq && der && arriba && abajo);
        if (!izq || !der || !arriba || !abajo) return {};
        return {izq->xMax, arriba->yMax, der->xMin, abajo->yMin};
    }
    // The grid as the screen shows it, saved to be looked at beside its printed page.
    void Pantalla(const char* Nombre, Rejilla* Cual = nullptr) {
        Rejilla* r = Cual ? Cual : g;
        ventana.SetBounds(0, 0, 700, 500);
        r->SetBounds(0, 0, 700, 500);
        ventana.Show();
        EXPECT_FALSE(SaveCapture(r, Nombre).IsEmpty());
    }
    std::vector<PalabraPDF> Imprimir() {
        g->Print();
        return PalabrasPDF(pdf);
    }
};

// 120 lines in one cell of a nine-column grid with the page number and date at the foot:
// every line prints once, in order, over three pages, above the foot, whose number and date
// keep their ink.
TEST_F(ImpresionComoPantalla, FilaMasAltaQueLaHojaSigueEnLasPaginasSiguientes) {
    g->SetColCount(9);
    g->SetRowCount(3);
    g->SetMultilinecells(true);
    std::string texto;
    for (int i = 1; i <= 120; ++i)
        texto += (i > 1 ? "\r\n" : "") + ("linea" + std::to_string(i));
    g->SetCells(1, 1, AnsiString(texto));
    for (int c = 0; c < 9; ++c)
        g->SetCells(c, 2, AnsiString("bajo" + std::to_string(c)));
    TPrintSettings* s = g->GetPrintSettings();
    s->SetPageNr(ppBottomRight);
    s->SetDate(ppBottomLeft);
    s->SetDateFormat("dd-mm-yyyy");
    const std::vector<PalabraPDF> p = Imprimir();
    int paginas = 1;
    double y = 0;
    for (int i = 1; i <= 120; ++i) {
        const std::string linea = "linea" + std::to_string(i);
        ASSERT_EQ(Veces(p, linea), 1) << linea;
        const PalabraPDF* w = BuscarPalabra(p, linea);
        ASSERT_GE(w->pagina, paginas) << linea;
        if (w->pagina == paginas) {
            EXPECT_GT(w->yMin, y) << linea;
        }
        paginas = w->pagina;
        y = w->yMin;
    }
    ASSERT_GE(paginas, 2);
    PaginaPNG(pdf, paginas, "pantalla_fila_alta_ultima");
    EXPECT_EQ(Veces(p, "bajo8"), 1);
    const std::string fecha = FormatDateTime("dd-mm-yyyy", Now()).str();
    for (int pagina = 1; pagina <= paginas; ++pagina) {
        const std::string numero = std::to_string(pagina) + "/" + std::to_string(paginas);
        const PalabraPDF* n = BuscarPalabra(p, numero, pagina);
        const PalabraPDF* f = BuscarPalabra(p, fecha, pagina);
        ASSERT_NE(n, nullptr) << numero;
        ASSERT_NE(f, nullptr) << pagina;
        const PaginaGris hoja = PaginaEnGris(pdf, pagina);
        EXPECT_TRUE(ConTinta(hoja, *n)) << numero;
        EXPECT_TRUE(ConTinta(hoja, *f)) << pagina;
        for (const PalabraPDF& w : p)
            if (w.pagina == pagina && w.texto.rfind("linea", 0) == 0) {
                EXPECT_LT(w.yMax, n->yMin) << w.texto;
                EXPECT_TRUE(ConTinta(hoja, w)) << w.texto;
            }
    }
    PaginaPNG(pdf, 2, "pantalla_fila_alta_pagina2");
    Pantalla("pantalla_fila_alta_en_pantalla");
}

// Texts that wrap on the screen wrap in their printed column, whatever their kind: the 80
// words print once each, inside the sheet, on the page of the cells beside them.
TEST_F(ImpresionComoPantalla, TextoQueSeAjustaSeAjustaEnSuColumna) {
    std::string palabras;
    for (int i = 1; i <= 80; ++i)
        palabras += (i > 1 ? " " : "") + ("palabra" + std::to_string(i));
    struct Caso {
        const char* clase;
        std::function<void(Rejilla*)> poner;
    };
    const Caso casos[] = {
        {"llano",
         [&](Rejilla* r) {
             r->SetCells(1, 2, AnsiString(palabras));
             r->SetWordWraps(1, 2, true);
         }},
        {"ancho",
         [&](Rejilla* r) {
             r->SetWideCells(
                 1, 2, WideString(u"\u0416 " + std::u16string(palabras.begin(), palabras.end())));
             r->SetWordWraps(1, 2, true);
         }},
        {"marcado",
         [&](Rejilla* r) { r->SetCells(1, 2, AnsiString("<b>negrita</b> " + palabras)); }},
        {"enriquecido",
         [&](Rejilla* r) {
             TRichDocument d;
             TRichFormat f;
             f.HalfPoints = 20;
             d.Paragraphs.push_back({{{palabras, f}}});
             r->SetCells(1, 2, WriteRtf(d));
         }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.clase);
        auto* r = new Rejilla(&ventana, &ventana);
        r->SetColCount(3);
        r->SetRowCount(4);
        // Wide enough on the screen for the 80 words to wrap into a few lines.
        r->SetColWidths(1, 240);
        r->SetCells(0, 2, "izq");
        r->SetCells(2, 2, "der");
        k.poner(r);
        r->Print();
        const std::vector<PalabraPDF> p = PalabrasPDF(pdf);
        const PalabraPDF* der = BuscarPalabra(p, "der");
        ASSERT_NE(der, nullptr);
        EXPECT_EQ(der->pagina, 1);
        for (int i = 1; i <= 80; ++i) {
            const std::string w = "palabra" + std::to_string(i);
            ASSERT_EQ(Veces(p, w), 1) << w;
            const PalabraPDF* q = BuscarPalabra(p, w);
            EXPECT_EQ(q->pagina, der->pagina) << w;
            EXPECT_GE(q->xMin, 0) << w;
            EXPECT_LE(q->xMax, der->xMin) << w;
        }
        if (k.clase == std::string("llano")) Pantalla("pantalla_ajustado_en_pantalla", r);
        PaginaPNG(pdf, 1, std::string("pantalla_ajustado_") + k.clase);
        delete r;
    }
}

// A block over four rows shows its four lines, one under the other, above the next row.
TEST_F(ImpresionComoPantalla, BloqueSobreVariasFilasTomaSuAltura) {
    g->SetRowCount(7);
    g->SetMultilinecells(true);
    g->MergeCells(1, 2, 1, 4);
    g->SetCells(1, 2, "uno\r\ndos\r\ntres\r\ncuatro");
    g->SetCells(1, 6, "debajo");
    for (int r = 1; r < 7; ++r)
        g->SetCells(2, r, AnsiString("otra" + std::to_string(r)));
    const std::vector<PalabraPDF> p = Imprimir();
    const PaginaGris hoja = PaginaEnGris(pdf, 1);
    double y = 0;
    for (const char* w : {"uno", "dos", "tres", "cuatro", "debajo"}) {
        ASSERT_EQ(Veces(p, w), 1) << w;
        const PalabraPDF* q = BuscarPalabra(p, w, 1);
        ASSERT_NE(q, nullptr) << w;
        EXPECT_TRUE(ConTinta(hoja, *q)) << w;
        EXPECT_GE(q->yMin, y) << w;
        y = q->yMax;
    }
    PaginaPNG(pdf, 1, "pantalla_bloque");
    Pantalla("pantalla_bloque_en_pantalla");
}

// A 300 x 200 picture in every fitting mode prints inside its cell.
TEST_F(ImpresionComoPantalla, LaImagenCabeEnSuCelda) {
    Vecinos();
    g->GetPrintSettings()->SetPrintGraphics(true);
    TPicture foto;
    foto.GetBitmap()->SetSize(300, 200);
    foto.GetBitmap()->GetCanvas()->GetBrush()->SetColor(clRed);
    foto.GetBitmap()->GetCanvas()->FillRect(Rect(0, 0, 300, 200));
    for (TStretchMode modo :
         {noStretch, Stretch, StretchWithAspectRatio, Shrink, ShrinkWithAspectRatio}) {
        SCOPED_TRACE(static_cast<int>(modo));
        g->AddPicture(1, 2, &foto, false, modo, 0, haLeft, vaTop);
        const Caja caja = CajaDeLaCelda(Imprimir());
        const std::vector<Punto> rojo =
            Tinta(pdf, 1, "pantalla_imagen_" + std::to_string(static_cast<int>(modo)), Rojo);
        EXPECT_GT(rojo.size(), 30u);
        const auto fuera = std::count_if(rojo.begin(), rojo.end(),
                                         [&](const Punto& q) { return !caja.Dentro(q); });
        EXPECT_EQ(fuera, 0) << rojo.size();
        if (modo == StretchWithAspectRatio) Pantalla("pantalla_imagen_en_pantalla");
        g->RemovePicture(1, 2);
    }
}

// A 60 x 60 bitmap beside a text in a row 64 pixels high on the screen prints whole, inside
// its row, with every alignment.
TEST_F(ImpresionComoPantalla, ElMapaDeBitsJuntoAlTextoNoLoTapaLaFilaSiguiente) {
    Vecinos();
    g->GetPrintSettings()->SetPrintGraphics(true);
    g->SetCells(1, 2, "k1q2");
    g->SetRowHeights(2, 64);
    const std::pair<TCellHAlign, TCellVAlign> alineaciones[] = {
        {haLeft, vaTop}, {haBeforeText, vaTop}, {haRight, vaCenter}, {haAfterText, vaBottom}};
    // 60 pixels of the screen at 100 dots per inch.
    const double lado = 60 * 100 / 96.0;
    for (const auto& [h, v] : alineaciones) {
        SCOPED_TRACE(std::to_string(h) + "/" + std::to_string(v));
        TBitmap* mapa = g->CreateBitmap(1, 2, false, h, v);
        mapa->SetSize(60, 60);
        mapa->GetCanvas()->GetBrush()->SetColor(clBlue);
        mapa->GetCanvas()->FillRect(Rect(0, 0, 60, 60));
        const std::vector<PalabraPDF> p = Imprimir();
        const Caja caja = CajaDeLaCelda(p);
        EXPECT_NE(BuscarPalabra(p, "k1q2", 1), nullptr);
        const std::vector<Punto> azul = Tinta(pdf, 1, "pantalla_mapa", Azul);
        EXPECT_GT(static_cast<double>(azul.size()), lado * lado * 0.85);
        const auto fuera = std::count_if(azul.begin(), azul.end(),
                                         [&](const Punto& q) { return !caja.Dentro(q); });
        EXPECT_EQ(fuera, 0);
        if (h == haBeforeText) Pantalla("pantalla_mapa_en_pantalla");
        g->RemoveBitmap(1, 2);
    }
}

// A radio group printed at 16 points while the screen shows 8: its items inside their cell.
TEST_F(ImpresionComoPantalla, ElGrupoDeOpcionesSeMideEnLaFuenteImpresa) {
    Vecinos();
    g->GetFont()->SetSize(8);
    TPrintSettings* s = g->GetPrintSettings();
    s->SetPrintGraphics(true);
    s->SetUseDisplayFont(false);
    s->GetFont()->SetSize(16);
    TStrings* opciones = g->CreateRadio(1, 2, 0, 0);
    for (const char* o : {"Primero", "Segundo", "Tercero"})
        opciones->Add(o);
    const std::vector<PalabraPDF> p = Imprimir();
    const Caja caja = CajaDeLaCelda(p);
    for (const char* o : {"Primero", "Segundo", "Tercero"}) {
        const PalabraPDF* w = BuscarPalabra(p, o, 1);
        ASSERT_NE(w, nullptr) << o;
        EXPECT_TRUE(caja.Dentro({w->xMax - 0.5, w->yMax - 0.5})) << o;
        EXPECT_TRUE(caja.Dentro({w->xMin + 0.5, w->yMin + 0.5})) << o;
    }
    PaginaPNG(pdf, 1, "pantalla_opciones");
    Pantalla("pantalla_opciones_en_pantalla");
}

// A button after a left-aligned text and before a right-aligned one, and a progress pie before
// a right-aligned number, sit beside their text.
TEST_F(ImpresionComoPantalla, BotonYTartaJuntoAlTextoNoLoTapan) {
    g->GetPrintSettings()->SetPrintGraphics(true);
    g->SetRowCount(6);
    g->SetCells(1, 1, "Texto");
    g->AddButton(1, 1, 40, 18, "Boton", haAfterText, vaTop);
    g->SetCells(1, 2, "Derecha");
    g->SetAlignments(1, 2, taRightJustify);
    g->AddButton(1, 2, 40, 18, "Pulsar", haBeforeText, vaTop);
    g->SetCells(1, 3, "1234");
    g->SetAlignments(1, 3, taRightJustify);
    g->AddProgressPie(1, 3, clRed, 40);
    const std::vector<PalabraPDF> p = Imprimir();
    // The words of the text's line on either side of the text.
    auto alLado = [&](const char* texto, bool despues) {
        const PalabraPDF* t = BuscarPalabra(p, texto, 1);
        ASSERT_NE(t, nullptr) << texto;
        int otras = 0;
        for (const PalabraPDF& w : p)
            if (&w != t && w.yMax > t->yMin && w.yMin < t->yMax && w.xMin < t->xMax + 100 &&
                w.xMax > t->xMin - 100) {
                ++otras;
                if (despues) {
                    EXPECT_GE(w.xMin, t->xMax) << w.texto << " junto a " << texto;
                } else {
                    EXPECT_LE(w.xMax, t->xMin) << w.texto << " junto a " << texto;
                }
            }
        EXPECT_GT(otras, 0) << texto;
    };
    alLado("Texto", true);
    alLado("Derecha", false);
    const PalabraPDF* numero = BuscarPalabra(p, "1234", 1);
    ASSERT_NE(numero, nullptr);
    const std::vector<Punto> rojo = Tinta(pdf, 1, "pantalla_boton_tarta", Rojo);
    ASSERT_FALSE(rojo.empty());
    for (const Punto& q : rojo)
        EXPECT_LT(q.x, numero->xMin) << q.x << "," << q.y;
    Pantalla("pantalla_boton_tarta_en_pantalla");
}

// A progress pie at 40 % prints its sector filled: about 40 % of a circle of 20 screen pixels.
TEST_F(ImpresionComoPantalla, LaTartaDeProgresoSeImprimeLlena) {
    g->GetPrintSettings()->SetPrintGraphics(true);
    g->AddProgressPie(1, 2, clRed, 40);
    Imprimir();
    const std::vector<Punto> rojo = Tinta(pdf, 1, "pantalla_tarta", Rojo);
    const double radio = 10 * 100 / 96.0;
    EXPECT_GT(static_cast<double>(rojo.size()), 3.14159 * radio * radio * 0.4 * 0.6);
    EXPECT_LT(static_cast<double>(rojo.size()), 3.14159 * radio * radio * 0.4 * 1.4);
}

} // namespace

namespace {

// Prefijo<Desde> to Prefijo<Hasta>, one a line (prefixes without "fi": the PDF's text turns it
// into a ligature).
std::string Lineas(const std::string& Prefijo, int Desde, int Hasta) {
    std::string t;
    for (int i = Desde; i <= Hasta; ++i)
        t += (i > Desde ? "\r\n" : "") + (Prefijo + std::to_string(i));
    return t;
}

// The words Prefijo<Desde..Hasta> that do not print exactly once, with how often they do.
std::string NoUnaVez(const std::vector<PalabraPDF>& P, const std::string& Prefijo, int Desde,
                     int Hasta) {
    std::string f;
    for (int i = Desde; i <= Hasta; ++i) {
        const std::string w = Prefijo + std::to_string(i);
        const int n = Veces(P, w);
        if (n != 1) f += w + "x" + std::to_string(n) + " ";
    }
    return f;
}

int Paginas(const std::vector<PalabraPDF>& P) {
    int n = 0;
    for (const auto& w : P)
        n = std::max(n, w.pagina);
    return n;
}

// A grid of Columnas columns, none fixed, a row for each of Cuantas, holding that many
// lines "r<row>l<n>" in column 0.
void Renglones(Rejilla* R, int Columnas, const std::vector<int>& Cuantas) {
    const int filas = static_cast<int>(Cuantas.size());
    R->SetColCount(Columnas);
    R->SetRowCount(filas);
    R->SetFixedRows(0);
    R->SetFixedCols(0);
    R->SetMultilinecells(true);
    for (int f = 0; f < filas; ++f)
        R->SetCells(0, f, AnsiString(Lineas("r" + std::to_string(f) + "l", 1, Cuantas[f])));
}

// A block over rows that page breaks cut: each of its lines prints once, whether the break
// falls in a row's text or in the gap under it, at one break or at two.
TEST_F(ImpresionComoPantalla, BloqueCortadoPorSaltosImprimeCadaLineaUnaVez) {
    struct Caso {
        const char* nombre;
        int columnas;                   // of the grid, none fixed
        std::vector<int> lineasPorFila; // in column 0, a row of the grid each
        TGridRect bloque;               // merged, its lines in its first cell
        int lineasDelBloque;
        int paginas;
    };
    const Caso casos[] = {
        {"dos_saltos", 2, {43, 43, 43}, {1, 0, 1, 3}, 140, 3},
        {"un_salto_en_el_hueco", 2, {41, 41, 41}, {1, 0, 1, 3}, 120, 2},
        {"dos_columnas_por_dos_renglones", 4, {0, 80, 20, 0, 0}, {1, 1, 2, 2}, 95, 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        VentanaPrueba v;
        auto* r = new Rejilla(&v, &v);
        Renglones(r, c.columnas, c.lineasPorFila);
        const int filas = static_cast<int>(c.lineasPorFila.size());
        r->MergeCells(c.bloque.Left, c.bloque.Top, c.bloque.Right, c.bloque.Bottom);
        r->SetCells(c.bloque.Left, c.bloque.Top, AnsiString(Lineas("b", 1, c.lineasDelBloque)));
        r->Print();
        const auto p = PalabrasPDF(pdf);
        EXPECT_EQ(Paginas(p), c.paginas);
        EXPECT_EQ(NoUnaVez(p, "b", 1, c.lineasDelBloque), "");
        for (int f = 0; f < filas; ++f)
            EXPECT_EQ(NoUnaVez(p, "r" + std::to_string(f) + "l", 1, c.lineasPorFila[f]), "");
    }
    PaginaPNG(pdf, 2, "pantalla_bloque_dos_columnas_pagina2");
}

// A new page asked for inside a block over three one-line rows: each of the block's lines
// prints once (the fourth, below the rows when each has a page of its own, on a page after
// them), and page 1 (row 1 only) holds only the first.
TEST_F(ImpresionComoPantalla, SaltoPedidoDentroDeUnBloqueNoRepiteSusLineas) {
    g->SetMultilinecells(true);
    for (int f = 1; f <= 3; ++f)
        g->SetCells(0, f, AnsiString("renglon" + std::to_string(f)));
    g->MergeCells(1, 1, 1, 3);
    g->SetCells(1, 1, AnsiString(Lineas("b", 1, 4)));
    g->OnPrintNewPage = [](TObject*, int ARow, bool& NewPage) { NewPage = ARow == 2 || ARow == 3; };
    const auto p = Imprimir();
    EXPECT_GE(Paginas(p), 3);
    EXPECT_EQ(NoUnaVez(p, "b", 1, 4), "");
    for (const auto& w : p)
        if (w.pagina == 1 && w.texto.rfind("b", 0) == 0) {
            EXPECT_EQ(w.texto, "b1");
        }
}

// A page body lower than one text line of a row taller than the sheet: the row prints clipped
// on one page instead of on hundreds of empty ones, and the rows under it print on the pages
// after it (a row a page: none fits under another). With a header of 294.5 mm the body is
// lower than what is left of the sheet for any glyph: the print still ends, a page a row.
TEST_F(ImpresionComoPantalla, CuerpoMasBajoQueUnaLineaNoDaPaginasVacias) {
    struct Caso {
        int cabecera;
        bool debajoSeVe;
    };
    for (const Caso& c : {Caso{2930, true}, Caso{2945, false}}) {
        SCOPED_TRACE(c.cabecera);
        VentanaPrueba v;
        auto* r = new Rejilla(&v, &v);
        r->SetColCount(3);
        r->SetRowCount(4);
        r->SetMultilinecells(true);
        r->SetCells(1, 1, AnsiString(Lineas("alta", 1, 120)));
        r->SetCells(0, 2, "debajo");
        r->GetPrintSettings()->SetHeaderSize(c.cabecera);
        r->Print();
        const auto p = PalabrasPDF(pdf);
        const std::string info = InfoPDF(pdf);
        const auto at = info.find("Pages:");
        ASSERT_NE(at, std::string::npos);
        EXPECT_LE(std::atoi(info.c_str() + at + 6), 4);
        if (c.debajoSeVe) {
            EXPECT_EQ(Veces(p, "debajo"), 1);
            EXPECT_EQ(Veces(p, "alta1"), 1);
        }
    }
}

// Fixed rows repeated on every page: the pages a row taller than the sheet goes on over open
// with them too.
TEST_F(ImpresionComoPantalla, FilasFijasRepetidasEnLasPaginasDeUnaFilaAlta) {
    g->SetMultilinecells(true);
    g->SetRowCount(20);
    g->SetCells(1, 0, "cabecera");
    g->SetCells(1, 1, AnsiString(Lineas("alta", 1, 120)));
    for (int r = 2; r < 20; ++r)
        g->SetCells(0, r, AnsiString("corta" + std::to_string(r)));
    g->GetPrintSettings()->SetRepeatFixedRows(true);
    const auto p = Imprimir();
    EXPECT_EQ(NoUnaVez(p, "alta", 1, 120), "");
    ASSERT_GE(Paginas(p), 3);
    for (int pagina = 1; pagina <= Paginas(p); ++pagina) {
        EXPECT_NE(BuscarPalabra(p, "cabecera", pagina), nullptr) << "página " << pagina;
    }
}

} // namespace

namespace {

// Markup of many lines and rich text of many paragraphs of several sizes in a row taller than
// the sheet: each line prints once, whole, cut at its own line's edge.
TEST_F(ImpresionComoPantalla, MarcadoYEnriquecidoEnUnaFilaAltaSeCortanEntreLineas) {
    std::string marcado;
    for (int i = 1; i <= 120; ++i)
        marcado += (i > 1 ? "<br>" : "") + ("<b>mk" + std::to_string(i) + "</b>");
    TRichDocument d;
    TRichFormat f;
    for (int i = 1; i <= 120; ++i) {
        f.HalfPoints = 16 + 2 * (i % 5);
        d.Paragraphs.push_back({{{"rt" + std::to_string(i), f}}});
    }
    struct Caso {
        const char* prefijo;
        AnsiString texto;
    };
    for (const Caso& c : {Caso{"mk", AnsiString(marcado)}, Caso{"rt", WriteRtf(d)}}) {
        SCOPED_TRACE(c.prefijo);
        VentanaPrueba v;
        auto* r = new Rejilla(&v, &v);
        r->SetColCount(3);
        r->SetRowCount(4);
        r->SetMultilinecells(true);
        r->SetCells(1, 1, c.texto);
        r->SetCells(0, 2, "debajo");
        r->Print();
        const auto p = PalabrasPDF(pdf);
        ASSERT_GE(Paginas(p), 2);
        EXPECT_EQ(NoUnaVez(p, c.prefijo, 1, 120), "");
        EXPECT_EQ(Veces(p, "debajo"), 1);
        // Whole: every line keeps its ink, none lies off the sheet.
        for (int pagina = 1; pagina <= Paginas(p); ++pagina) {
            const PaginaGris hoja = PaginaEnGris(pdf, pagina);
            for (const PalabraPDF& w : p)
                if (w.pagina == pagina && w.texto.rfind(c.prefijo, 0) == 0) {
                    EXPECT_TRUE(ConTinta(hoja, w)) << w.texto;
                    EXPECT_LE(w.yMax, kAltoHoja) << w.texto;
                }
        }
    }
    PaginaPNG(pdf, 2, "pantalla_enriquecido_fila_alta_pagina2");
}

} // namespace

namespace {

// Borders around the page: a row whose gap under its text runs past the sheet keeps the
// bottom border, on the sheet under its last line.
TEST_F(ImpresionComoPantalla, BordeDeAbajoBajoUnaFilaCuyoHuecoPasaDeLaHoja) {
    Renglones(g, 2, {41, 41, 41});
    g->GetPrintSettings()->SetBorders(pbAround);
    const auto p = Imprimir();
    // Rows 0 and 1 on page 1; row 1's gap runs past the sheet.
    const PalabraPDF* ultima = BuscarPalabra(p, "r1l41", 1);
    ASSERT_NE(ultima, nullptr);
    // The dark pixels under the last line, counted by pixel row: one of them a line across
    // the column.
    std::map<int, int> porFila;
    for (const Punto& q : Tinta(pdf, 1, "pantalla_borde_de_abajo",
                                [](const QColor& C) { return C.lightness() < 128; }))
        if (q.y > ultima->yMax + 1 && q.x > ultima->xMin - 10 && q.x < ultima->xMax)
            ++porFila[static_cast<int>(q.y / 0.72)];
    int mas = 0;
    for (const auto& [fila, n] : porFila)
        mas = std::max(mas, n);
    EXPECT_GT(mas, (ultima->xMax - ultima->xMin) / 0.72 * 0.8);
}

} // namespace

namespace {

// Only some pages printed: a block cut by two breaks shows on each of them the lines it shows
// there when every page prints.
TEST_F(ImpresionComoPantalla, PaginasSueltasMuestranLasLineasDeTodaLaImpresion) {
    Renglones(g, 2, {43, 43, 43});
    g->MergeCells(1, 0, 1, 3);
    g->SetCells(1, 0, AnsiString(Lineas("b", 1, 140)));
    auto bloque = [](const std::vector<PalabraPDF>& P, int Pagina) {
        std::vector<std::string> w;
        for (const PalabraPDF& p : P)
            if (p.pagina == Pagina && p.texto.rfind("b", 0) == 0) w.push_back(p.texto);
        return w;
    };
    const auto todas = Imprimir();
    ASSERT_EQ(Paginas(todas), 3);
    for (int pagina : {2, 3}) {
        SCOPED_TRACE(pagina);
        g->OnPrintStart = [pagina](TObject*, int, int& Desde, int& Hasta) {
            Desde = pagina;
            Hasta = pagina;
        };
        const auto una = Imprimir();
        EXPECT_FALSE(bloque(una, 1).empty());
        EXPECT_EQ(bloque(una, 1), bloque(todas, pagina));
    }
}

} // namespace
