// What the grid tells of the cell under a resting pointer: its hint and its balloon show the
// cell the user sees (a merged block whole, through its base cell; the text as it is drawn,
// in the zoomed font; never a password), the link under the pointer where it is painted, the
// column-width hint at the sized column, and balloons that follow the grid's size and stay on
// the screen.

#include "controles/grid/kav_grid.h"
#include "controles/grid/paint/grid_cursors.h"
#include "plataforma/gui/images/graphics.h"
#include "plataforma/gui/input/mouse.h"
#include "plataforma/gui/kernel/screen.h"
#include "plataforma/gui/services/capture.h"
#include "plataforma/gui/testing/input_simulation.h"
#include "plataforma/gui/widgets/hint_window.h"
#include "plataforma/gui/widgets/tool_tip.h"
#include "tests/comun/semillas.h"
#include "tests/controles/grid/rejilla_prueba.h"
#include "tests/plataforma/gui/control_prueba.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

class Pistas : public RejillaEnVentana<Rejilla, 600, 400> {
protected:
    void SetUp() override {
        RejillaEnVentana::SetUp();
        ventana->Show();
        g->SetBounds(0, 0, 500, 300);
        g->SetColCountEx(6);
        g->SetRowCountEx(8);
        g->SetHint("propia");
        g->SetShowHint(true);
        g->GetBalloon()->SetInitialDelay(200);
    }
    void TearDown() override {
        CancelHint();
        SetHintWindowClass(nullptr);
        RejillaEnVentana::TearDown();
    }
    TPoint Centro(int col, int row) const { return Medio(g->CellRect(col, row)); }
    static TPoint Medio(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }
    // The hint shown after the pointer rests at a client point of the grid.
    std::string Pista(TPoint p) {
        CancelHint();
        return SimulateHintRest(g, p.x, p.y).str();
    }
    std::string Pista(int col, int row) { return Pista(Centro(col, row)); }
    TToolTipWindow* Globo() const {
        return dynamic_cast<TToolTipWindow*>(FindControl(g->GetToolTipHandle()));
    }
    // The pointer comes to a client point from outside the grid's cells and rests there
    // until the balloon's wait ends: the balloon's text, empty when none shows.
    std::string Globo(TPoint p) {
        SimulateMouse(g, SimulatedMouse::Move, 0, g->GetWidth() + 5, 2);
        for (int i = 0; i < 2; ++i)
            SimulateMouse(g, SimulatedMouse::Move, 0, p.x + i, p.y);
        TToolTipWindow* t = Globo();
        if (!t) return "(no balloon window)";
        SendMessage(t->GetHandle(), WM_TIMER, 1, 0);
        return t->GetVisible() ? t->GetTipText().str() : std::string();
    }
    std::string Globo(int col, int row) { return Globo(Centro(col, row)); }
};

// A password cell is drawn masked: neither its hint nor its balloon shows its text; a comment
// on it still does, and a link in it is none.
TEST_F(Pistas, UnaContrasenaNoSeMuestra) {
    g->SetHintShowCells(true);
    g->SetAnchorHint(true);
    g->GetBalloon()->SetEnable(true);
    g->SetColWidths(2, 150);
    g->SetCells(1, 1, "secreto123");
    g->SetCells(2, 1, "<a href=\"clave:secreto\">secreto</a>");
    g->SetCells(1, 2, "visible");
    g->SetCells(1, 3, "secreto456");
    g->AddComment(1, 3, "nota");
    g->OnIsPasswordCell = [](TObject*, int c, int r, bool& p) { p = r == 1 || (c == 1 && r == 3); };
    EXPECT_EQ(Pista(1, 2), "visible");
    EXPECT_EQ(Pista(1, 1), "propia");
    EXPECT_EQ(Pista(1, 3), "nota");
    const TRect r = g->CellRect(2, 1);
    for (int x = r.Left + 1; x < r.Right; x += 3) {
        SCOPED_TRACE(x);
        EXPECT_EQ(Pista(TPoint(x, (r.Top + r.Bottom) / 2)), "propia");
        EXPECT_NE(g->GetCursor(), GridCursorLink);
    }
    EXPECT_EQ(Globo(1, 2), "visible");
    EXPECT_EQ(Globo(1, 1), "");
    EXPECT_EQ(Globo(2, 1), "");
}

// The application's hint handler is asked about a password cell too, given no text of it: its
// own hint shows; given none, the grid's own hint does.
TEST_F(Pistas, ElManejadorDaLaPistaDeUnaContrasena) {
    g->SetHintShowCells(true);
    g->SetCells(1, 2, "secreto123");
    g->SetCells(2, 2, "secreto456");
    g->SetCells(1, 3, "normal");
    g->OnIsPasswordCell = [](TObject*, int, int r, bool& p) { p = r == 2; };
    std::vector<std::string> dados;
    g->OnGridHint = [&](TObject*, int c, int, AnsiString& h) {
        dados.push_back(h.str());
        if (c == 1) h = "Escriba su clave";
    };
    EXPECT_EQ(Pista(1, 3), "Escriba su clave");
    EXPECT_EQ(Pista(1, 2), "Escriba su clave");
    EXPECT_EQ(Pista(2, 2), "propia");
    EXPECT_EQ(dados, (std::vector<std::string>{"normal", "", ""}));
}

// A merged block is one cell: each of its cells shows the base's comment and text, a wide
// text as its characters (those Windows-1252 lacks as "?"), never the stored escape form nor
// the raw markup of the block's base.
TEST_F(Pistas, UnBloqueMuestraLoDeSuBase) {
    g->SetHintShowCells(true);
    g->GetBalloon()->SetEnable(true);
    g->MergeCells(1, 2, 3, 1);
    g->AddComment(1, 2, "nota");
    for (int c = 1; c <= 3; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(Pista(Medio(g->GetCellRect(c, 2))), "nota");
    }
    // Resting on the red mark at the block's top-right corner.
    const TRect b = g->CellRect(1, 2);
    EXPECT_EQ(Pista(TPoint(b.Right - 4, b.Top + 2)), "nota");
    g->RemoveComment(1, 2);
    g->SetWideCells(1, 2, WideString(u"Ω = 10 m"));
    // A covered cell with a wide text of its own, under a block of markup.
    g->SetWideCells(2, 4, WideString(u"Ω propio"));
    g->SetCells(1, 4, "<b>muro</b> exterior");
    g->MergeCells(1, 4, 3, 1);
    for (int c = 1; c <= 3; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(Pista(Medio(g->GetCellRect(c, 2))), "? = 10 m");
        EXPECT_EQ(Pista(Medio(g->GetCellRect(c, 4))), "muro exterior");
        EXPECT_EQ(Globo(Medio(g->GetCellRect(c, 2))), "? = 10 m");
        EXPECT_EQ(Globo(Medio(g->GetCellRect(c, 4))), "muro exterior");
    }
}

// A hint shows the text as the cell draws it: tags are taken out only where the cell is
// drawn as markup (kept with HTMLHint); a "<" in plain text is text.
TEST_F(Pistas, LaPistaMuestraElTextoComoSeDibuja) {
    g->SetHintShowCells(true);
    g->GetBalloon()->SetEnable(true);
    struct Caso {
        const char* celda;
        bool html;
        const char* pista;
        const char* globo; // the balloon's, plain whatever HTMLHint
    };
    const Caso casos[] = {
        {"x < 3 y > 2", false, "x < 3 y > 2", "x < 3 y > 2"},
        {"x < 3 y > 2", true, "x < 3 y > 2", "x < 3 y > 2"},
        {"a <b>negrita</b>", false, "a negrita", "a negrita"},
        {"a <b>negrita</b>", true, "a <b>negrita</b>", "a negrita"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.celda + std::string(c.html ? " (HTMLHint)" : ""));
        g->SetHTMLHint(c.html);
        g->SetCells(2, 2, c.celda);
        EXPECT_EQ(Pista(2, 2), c.pista);
        EXPECT_EQ(Globo(2, 2), c.globo);
    }
}

// HintShowLargeText measures the text as it is painted: in the zoomed font.
TEST_F(Pistas, ConZoomSeMideComoSePinta) {
    g->SetHintShowCells(true);
    g->SetHintShowLargeText(true);
    g->SetColWidths(2, 64);
    g->SetCells(2, 2, "abcdefg");
    ASSERT_LE(g->GetCellTextSize(2, 2, false).cx, 64);
    EXPECT_EQ(Pista(2, 2), "propia"); // it fits: no hint of its own
    g->Zoom(10);
    ASSERT_GT(g->GetCellTextSize(2, 2, false, g->GetZoomFactor()).cx, g->GetColWidths(2));
    EXPECT_EQ(Pista(2, 2), "abcdefg");
}

// A link drawn after a bitmap answers where it is seen: the link cursor and the link's hint
// start where the painter put the link, right of the bitmap; over the bitmap neither shows.
TEST_F(Pistas, UnEnlaceTrasUnMapaDeBitsSeTocaDondeSeVe) {
    g->SetAnchorHint(true);
    g->SetColWidths(2, 220);
    g->SetCells(2, 2, "<a href=\"http://ejemplo.es\">enlace</a>");
    TBitmap bmp;
    MapaLleno(bmp, 80, 10, clYellow);
    g->AddBitmap(2, 2, &bmp, false, haBeforeText, vaTop);
    g->Repaint();
    const TRect r = g->CellRect(2, 2);
    // The first column where the link's colour is painted.
    int pintado = -1;
    for (int x = r.Left; x < r.Right && pintado < 0; ++x)
        if (HayColor(g->GetCanvas(), Rect(x, r.Top, x + 1, r.Bottom), g->GetURLColor()))
            pintado = x;
    ASSERT_GE(pintado, r.Left + 80);
    const int y = r.Top + 8;
    int primero = -1;
    for (int x = r.Left + 1; x < r.Right && primero < 0; ++x) {
        SimulateMouse(g, SimulatedMouse::Move, 0, x, y);
        if (g->GetCursor() == GridCursorLink) primero = x;
    }
    EXPECT_NEAR(primero, pintado, 3);
    EXPECT_EQ(Pista(TPoint(pintado + 4, y)), "http://ejemplo.es");
    EXPECT_EQ(Pista(TPoint(r.Left + 10, y)), "propia");
}

// The balloon covers the grid at its size now, not the size it had when enabled.
TEST_F(Pistas, ElGloboSigueElTamanoDeLaRejilla) {
    g->SetBounds(0, 0, 200, 100);
    g->GetBalloon()->SetEnable(true);
    g->SetBounds(0, 0, 500, 300);
    g->SetCells(4, 6, "lejos");
    ASSERT_GT(g->CellRect(4, 6).Left, 200);
    EXPECT_EQ(Globo(4, 6), "lejos");
}

// A balloon on the last row of a grid at the screen's bottom opens above the pointer, inside
// the screen (capturas/globo_rejilla_al_pie.png).
TEST_F(Pistas, UnGloboAlPieDeLaPantallaSeAbreEncima) {
    const int sh = Screen->GetHeight();
    ventana->SetBounds(200, sh - 300, 600, 300);
    g->SetBounds(0, 0, 500, 300);
    g->GetBalloon()->SetEnable(true);
    const int fila = g->GetRowCount() - 1;
    g->SetCells(2, fila, "Transmitancia del muro: 0,35 W/m2K");
    g->OnCellBalloon = [](TObject*, int, int, AnsiString& Title, AnsiString&, int& Icon) {
        Title = "Muro";
        Icon = TTI_INFO;
    };
    const TRect c = g->CellRect(2, fila);
    ASSERT_GT(c.Bottom, 0);
    const TPoint p(c.Left + 10, c.Bottom - 3);
    // The window moved down until the pointer's place is 8 pixels above the screen's bottom.
    const TRect w = ventana->GetBoundsRect();
    ventana->SetBounds(w.Left, w.Top + sh - 8 - g->ClientToScreen(p).y, w.Width(), w.Height());
    ASSERT_EQ(g->ClientToScreen(p).y, sh - 8);
    ASSERT_EQ(Globo(p), "Transmitancia del muro: 0,35 W/m2K");
    TToolTipWindow* t = Globo();
    POINT cursor{};
    GetCursorPos(&cursor);
    const TRect b = t->GetBoundsRect();
    EXPECT_LE(b.Bottom, sh);
    EXPECT_GE(b.Top, 0);
    EXPECT_LE(b.Bottom, cursor.y) << "above the pointer";
    EXPECT_FALSE(SaveCapture(t, "globo_rejilla_al_pie").IsEmpty());
}

// The balloon handler is asked about the cell whose balloon shows, as the hint handler is: a
// block's base, by real column past a hidden one.
TEST_F(Pistas, ElManejadorDelGloboOyeALaCeldaQueSeMuestra) {
    g->SetHintShowCells(true);
    g->GetBalloon()->SetEnable(true);
    g->SetCells(1, 2, "base");
    g->MergeCells(1, 2, 3, 1);
    g->SetCells(5, 4, "tras oculta");
    std::vector<std::pair<int, int>> globo, pista;
    g->OnCellBalloon = [&](TObject*, int c, int r, AnsiString&, AnsiString&, int&) {
        globo.push_back({c, r});
    };
    g->OnGridHint = [&](TObject*, int c, int r, AnsiString&) { pista.push_back({c, r}); };
    const auto preguntados = [&](TPoint p, const std::string& texto) {
        globo.clear();
        pista.clear();
        EXPECT_EQ(Globo(p), texto);
        EXPECT_EQ(Pista(p), texto);
        EXPECT_EQ(globo, pista);
        return pista;
    };
    const std::vector<std::pair<int, int>> base = {{1, 2}};
    for (int c = 1; c <= 3; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(preguntados(Medio(g->GetCellRect(c, 2)), "base"), base);
    }
    g->HideColumn(4);
    const std::vector<std::pair<int, int>> real = {{5, 4}};
    EXPECT_EQ(preguntados(Centro(4, 4), "tras oculta"), real);
}

// A balloon with more lines than the screen is high stays on the screen, its text cut, and
// leaves the pointer uncovered.
TEST_F(Pistas, UnGloboMasAltoQueLaPantallaSeCorta) {
    g->GetBalloon()->SetEnable(true);
    std::string largo;
    for (int i = 0; i < 400; ++i)
        largo += "linea " + std::to_string(i) + "\n";
    g->SetCells(2, 2, largo.c_str());
    ASSERT_FALSE(Globo(2, 2).empty());
    POINT cursor{};
    GetCursorPos(&cursor);
    const TRect b = Globo()->GetBoundsRect();
    EXPECT_GE(b.Top, 0);
    EXPECT_LE(b.Bottom, Screen->GetHeight()) << "height " << b.Height();
    EXPECT_TRUE(b.Top > cursor.y || b.Bottom <= cursor.y) << "over the pointer";
}

// The column-width hint shows at the sized column where it is seen in a scrolled view.
TEST_F(Pistas, ElAvisoDeAnchoVaConLaColumnaDesplazada) {
    g->SetColCountEx(20);
    g->SetOptions(g->GetOptions() << goColSizing);
    g->SetHintShowSizing(true);
    g->SetLeftCol(6);
    const TRect r = g->CellRect(8, 0);
    ASSERT_GT(r.Width(), 0);
    const int y = (r.Top + r.Bottom) / 2;
    SimulateMouse(g, SimulatedMouse::Move, 0, r.Right, y);
    SimulateMouse(g, SimulatedMouse::Down, 0, r.Right, y);
    SimulateMouse(g, SimulatedMouse::Move, 0, r.Right + 20, y);
    ASSERT_FALSE(g->GetSizingHintText().IsEmpty());
    THintWindow* w = g->GetSizingHintWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetBoundsRect().TopLeft(), g->ClientToScreen(r.TopLeft()));
    SimulateMouse(g, SimulatedMouse::Up, 0, r.Right + 20, y);
}

// Random make-ups (hidden columns and rows, merged blocks on the data rows and on the footer
// row, fixed and fixed right columns, the footer from either side, zoom, a scrolled view; plain,
// markup, wide, long and password texts, comments, a hint handler that answers for passwords or
// not): the pointer rests on painted cells and on the footer, and the hint, the balloon, the
// cell the balloon handler is asked about and the footer's hint are those of the cell the user
// sees there, from the test's own record of what it wrote where.
class PistasAlAzar : public CorridaAlAzar<Pistas> {
protected:
    // A text as written, and as its hint and balloon show it.
    struct Texto {
        std::u16string escrito;
        bool ancho;
        std::string leido;
    };
    // A cell by real column and real row.
    using Celda = std::pair<int, int>;

    void Correr(unsigned Semilla, int Pasos) override {
        std::mt19937 azar(Semilla);
        auto entre = [&](int a, int b) { return a + static_cast<int>(azar() % (b - a + 1)); };
        const std::vector<Texto> textos = {
            {u"muro 12", false, "muro 12"},
            {u"x < 3 y > 2", false, "x < 3 y > 2"},
            {u"<b>teja</b> roja", false, "teja roja"},
            {u"Ω = 10 m", true, "? = 10 m"},
            {u"un texto bastante largo que no cabe en su columna", false,
             "un texto bastante largo que no cabe en su columna"},
            {u"clave123", false, ""},
            {u"", false, ""},
        };
        const int cols = entre(6, 10), filas = entre(8, 14), fijas = entre(0, 1),
                  derecha = entre(0, 1);
        g->SetColCountEx(cols);
        g->SetRowCountEx(filas);
        g->SetFixedCols(fijas);
        g->SetFixedRightCols(derecha);
        g->SetHintShowCells(true);
        g->GetBalloon()->SetEnable(true);
        g->GetFloatingFooter()->SetVisible(true);
        g->GetFloatingFooter()->SetShowHint(true);
        g->GetFooterPanel()->SetHint("pie");
        g->OnIsPasswordCell = [this](TObject*, int c, int r, bool& p) {
            p = g->GetCells(c, r).Pos("clave") == 1;
        };
        const int pie = filas - 1;
        // The footer's cells are asked about by their shown row, the grid's last; in some runs
        // a password cell with nothing else to show gets a hint of the application's.
        const bool claveConPista = azar() % 2 == 0;
        g->OnGridHint = [this, claveConPista](TObject*, int c, int r, AnsiString& h) {
            if (r == g->GetRowCount() - 1) {
                h = "pie " + AnsiString(c);
            } else if (claveConPista && h.IsEmpty()) {
                h = "clave " + AnsiString(c) + "," + AnsiString(r);
            }
        };
        // The cell the balloon handler was last asked about; the handlers are given the real
        // column and the shown row (hidden rows are out of the grid's rows).
        Celda globoDe{-1, -1};
        g->OnCellBalloon = [&globoDe](TObject*, int c, int r, AnsiString&, AnsiString&, int&) {
            globoDe = {c, r};
        };
        for (int c = 0; c < cols; ++c)
            g->SetColWidths(c, entre(30, 110));
        // What each cell holds, its comment, and the blocks (real column span on one row).
        std::map<Celda, size_t> escrito;
        std::map<Celda, std::string> notas;
        std::map<Celda, Celda> base; // covered cell -> its block's base
        const int primeraNormal = fijas, ultimaNormal = cols - derecha - 1;
        for (int r = 1; r < filas; ++r)
            for (int c = fijas; c < cols; ++c) {
                const size_t t = azar() % textos.size();
                escrito[{c, r}] = t;
                if (textos[t].ancho)
                    g->SetWideCells(c, r, WideString(textos[t].escrito));
                else
                    g->SetCells(c, r, WideString(textos[t].escrito).ToAnsiString());
            }
        for (int r = 1; r < filas; ++r)
            for (int c = primeraNormal; c <= ultimaNormal;) {
                const int ancho = std::min(entre(1, 3), ultimaNormal - c + 1);
                if (ancho > 1 && azar() % 3 == 0) {
                    g->MergeCells(c, r, ancho, 1);
                    for (int k = c; k < c + ancho; ++k)
                        base[{k, r}] = {c, r};
                }
                if (r < pie && azar() % 6 == 0) {
                    notas[{c, r}] = "nota " + std::to_string(c) + "," + std::to_string(r);
                    g->AddComment(c, r, notas[{c, r}].c_str());
                }
                c += ancho;
            }
        // Hidden columns among the normal ones, hidden rows among the data rows.
        std::set<int> colsOcultas, filasOcultas;
        for (int c = primeraNormal; c <= ultimaNormal; ++c)
            if (azar() % 5 == 0 && static_cast<int>(colsOcultas.size()) < ultimaNormal - fijas)
                colsOcultas.insert(c);
        for (int r = 1; r < pie; ++r)
            if (azar() % 6 == 0) filasOcultas.insert(r);
        for (auto it = colsOcultas.rbegin(); it != colsOcultas.rend(); ++it)
            g->HideColumn(*it);
        for (auto it = filasOcultas.rbegin(); it != filasOcultas.rend(); ++it)
            g->HideRow(*it);
        std::vector<int> realCol, realFila; // by shown index
        for (int c = 0; c < cols; ++c)
            if (!colsOcultas.count(c)) realCol.push_back(c);
        for (int r = 0; r < filas; ++r)
            if (!filasOcultas.count(r)) realFila.push_back(r);
        const int zoom = entre(-2, 4);
        if (zoom != 0) g->Zoom(zoom);
        const int nCols = static_cast<int>(realCol.size()),
                  nFilas = static_cast<int>(realFila.size());
        g->SetLeftCol(entre(fijas, std::max(fijas, nCols - derecha - 2)));
        g->SetTopRow(entre(1, std::max(1, nFilas - 4)));
        const std::string forma =
            "cols " + std::to_string(cols) + " filas " + std::to_string(filas) + " fijas " +
            std::to_string(fijas) + " derecha " + std::to_string(derecha) + " ocultas " +
            std::to_string(colsOcultas.size()) + "/" + std::to_string(filasOcultas.size()) +
            " zoom " + std::to_string(zoom) + " izquierda " + std::to_string(g->GetLeftCol()) +
            " arriba " + std::to_string(g->GetTopRow());
        SCOPED_TRACE(forma);
        auto baseDe = [&](Celda c) {
            const auto b = base.find(c);
            return b == base.end() ? c : b->second;
        };
        auto leido = [&](Celda c) {
            const auto e = escrito.find(c);
            return e == escrito.end() ? std::string() : textos[e->second].leido;
        };
        for (int paso = 0; paso < Pasos; ++paso) {
            // A painted data cell, the pointer a little inside its own part of the view.
            const int sc = entre(fijas, nCols - 1), sf = entre(1, nFilas - 2);
            // A fixed right column is drawn against the grid's right edge.
            TRect r = sc >= nCols - derecha ? g->CellRect(sc, sf) : g->GetCellRect(sc, sf);
            // The footer's panel lies over the grid's lowest pixels.
            const int abajo = g->GetClientHeight() - g->GetFooterPanel()->GetHeight();
            r = Rect(std::max(r.Left, 0) + 2, std::max(r.Top, 0) + 2,
                     std::min(r.Right, g->GetClientWidth()) - 2, std::min(r.Bottom, abajo) - 2);
            if (sc >= fijas && sc < g->GetLeftCol() && sc < nCols - derecha) continue;
            if (sf < g->GetTopRow() || r.Width() <= 0 || r.Height() <= 0) continue;
            const TPoint p(entre(r.Left, r.Right - 1), entre(r.Top, r.Bottom - 1));
            const Celda b = baseDe({realCol[sc], realFila[sf]});
            const auto nota = notas.find(b);
            const std::string texto = leido(b);
            const auto e = escrito.find(b);
            const bool clave = e != escrito.end() && textos[e->second].escrito == u"clave123";
            const std::string pista =
                nota != notas.end() ? nota->second
                : clave && claveConPista
                    ? "clave " + std::to_string(b.first) + "," + std::to_string(sf)
                : texto.empty() ? "propia"
                                : texto;
            SCOPED_TRACE("paso " + std::to_string(paso) + ": celda mostrada " + std::to_string(sc) +
                         "," + std::to_string(sf) + " en " + std::to_string(p.x) + "," +
                         std::to_string(p.y));
            ASSERT_EQ(Pista(p), pista);
            globoDe = {-1, -1};
            ASSERT_EQ(Globo(p), texto);
            ASSERT_EQ(globoDe, Celda(b.first, sf)) << "the balloon handler's cell";
            // The footer's cell under the same column, asked about by its block's base.
            TFooterPanel* panel = g->GetFooterPanel();
            int x = 0, bajo = -1;
            for (int c = 0; c < nCols && bajo < 0; ++c) {
                if (c >= fijas && c < g->GetLeftCol()) continue;
                if (c == sc) bajo = x + g->GetColWidths(c) / 2;
                x += g->GetColWidths(c);
            }
            if (bajo >= 0 && bajo < panel->GetClientWidth()) {
                // Laid out from the right, the footer is the mirror image of the one from
                // the left.
                const bool derechaAIzquierda = azar() % 2 == 0;
                if (derechaAIzquierda) {
                    g->GetWidget()->setLayoutDirection(Qt::RightToLeft);
                    bajo = panel->GetClientWidth() - 1 - bajo;
                }
                CancelHint();
                const std::string visto =
                    SimulateHintRest(panel, bajo, panel->GetHeight() / 2).str();
                g->GetWidget()->setLayoutDirection(Qt::LeftToRight);
                ASSERT_EQ(visto, "pie " + std::to_string(baseDe({realCol[sc], pie}).first))
                    << (derechaAIzquierda ? "from the right" : "from the left");
            }
        }
    }
};

TEST_F(PistasAlAzar, LoQueSeVeBajoElPuntero) {
    PorSemillas(6, 30, [&](unsigned s, int n) { return Una(s, n); });
}

} // namespace
