// A scrolled advanced grid with hidden columns on both sides of the view, two fixed right
// columns, the floating footer and a zoom, against grid P, the same shown cells built without
// the hidden columns. A check box, a radio group and a cell button used by the mouse and by a
// key, the footer's hint and the printed pages must do at a shown cell of G what they do at
// the same cell of P. Events name real columns (the footer's hint as the grid's own cells:
// real column, row); the table turns them into shown columns through each grid's map, so
// that a path naming a shown column in G shows up as another column than P's.

#include "controles/grid/kav_grid.h"
#include "controles/grid/paint/floating_footer.h"
#include "controles/grid/print/print_layout.h"
#include "plataforma/base/string_list.h"
#include "plataforma/gui/painting/recording_canvas.h"
#include "tests/controles/grid/rejilla_prueba.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int Cols = 9, Rows = 8; // the shown columns and display rows of both grids

class VistaDesplazada : public DosRejillasEnVentana {
protected:
    // Shown cell (c, r) holds "vcr" in both grids; G keeps real columns 1 and 7 hidden.
    Rejilla* Nueva(bool Ocultas, int Top) override {
        auto* x = new Rejilla(ventana.get(), ventana.get());
        x->SetBounds(0, Top, 420, 300);
        x->SetColCount(Cols + (Ocultas ? 2 : 0));
        x->SetRowCount(Rows);
        int sc = 0;
        for (int c = 0; c < x->GetColCount(); ++c) {
            const bool oculta = Ocultas && (c == 1 || c == 7);
            for (int r = 0; r < Rows; ++r)
                x->SetCells(c, r,
                            oculta ? "oculta"
                                   : ("v" + std::to_string(sc) + std::to_string(r)).c_str());
            if (!oculta) ++sc;
        }
        if (Ocultas) {
            x->HideColumn(1);
            x->HideColumn(7);
        }
        x->SetOptions(x->GetOptions() << goEditing);
        x->SetFixedRightCols(2);
        x->GetFloatingFooter()->SetVisible(true);
        x->GetFloatingFooter()->SetShowHint(true);
        x->GetBands()->SetActive(true);
        x->GetBands()->SetPrint(true);
        x->SetFixedColor(clSilver);
        x->Zoom(2);
        x->SetLeftCol(3);
        return x;
    }
    // A column an event named (real) as the user sees it.
    static std::string Celda(Rejilla* x, int RealCol, int Row) {
        return "(" + std::to_string(x->RemapColInv(RealCol)) + "," + std::to_string(Row) + ")";
    }
    static void Clic(Rejilla* x, int X, int Y) {
        SimulateMouse(x, SimulatedMouse::Down, 0, X, Y);
        SimulateMouse(x, SimulatedMouse::Up, 0, X, Y);
    }
    static void Tecla(Rejilla* x, int Col, int Row, WORD Key) {
        x->SetCol(Col);
        x->SetRow(Row);
        x->SetFocus();
        SimulateKeyStroke(Key, {}, x);
    }
};

struct Caso {
    const char* nombre;
    std::function<void(Rejilla*, std::string& Eventos)> preparar;
    std::function<std::string(Rejilla*)> hacer;
};

TEST_F(VistaDesplazada, LaRejillaConOcultasSeComportaComoLaPlana) {
    static TStringList items;
    if (items.GetCount() == 0)
        for (const char* i : {"a", "b", "c"})
            items.Add(i);
    const Caso casos[] = {
        {"el botón de una celda, por el ratón y por Intro",
         [](Rejilla* x, std::string& ev) {
             x->AddButton(x->RemapCol(4), 2, 30, 14, "...", haLeft, vaTop);
             x->OnButtonClick = [x, &ev](TObject*, int c, int r) {
                 ev += "botón " + Celda(x, c, r) + ";";
             };
             x->Repaint();
         },
         [](Rejilla* x) {
             const TRect b = x->ButtonRect(4, 2);
             if (IsRectEmpty(b)) return std::string("sin botón");
             Clic(x, (b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
             Tecla(x, 4, 2, VK_RETURN);
             return std::string();
         }},
        {"la casilla, por el ratón y por Espacio",
         [](Rejilla* x, std::string& ev) {
             x->GetMouseActions()->SetPreciseCheckBoxCheck(true);
             x->AddCheckBox(x->RemapCol(5), 3, false, false);
             x->OnCheckBoxClick = [x, &ev](TObject*, int c, int r, bool s) {
                 ev += "casilla " + Celda(x, c, r) + (s ? "1" : "0") + ";";
             };
         },
         [](Rejilla* x) {
             const TRect R = x->CellRect(5, 3);
             const int s = x->GetControlLook()->GetCheckSize();
             Clic(x, R.Left + 2 + s / 2, R.Top + 2 + s / 2);
             Tecla(x, 5, 3, VK_SPACE);
             return std::string();
         }},
        {"el grupo de radio, por el ratón y por Espacio",
         [](Rejilla* x, std::string& ev) {
             x->SetColWidths(4, 120);
             x->AddRadio(x->RemapCol(4), 4, 1, 0, &items);
             x->OnRadioClick = [x, &ev](TObject*, int c, int r, int i) {
                 ev += "radio " + Celda(x, c, r) + std::to_string(i) + ";";
             };
         },
         [](Rejilla* x) {
             const TRect R = x->CellRect(4, 4);
             Clic(x, R.Left + 30, (R.Top + R.Bottom) / 2);
             Tecla(x, 4, 4, VK_SPACE);
             return std::string();
         }},
        {"la pista del pie",
         [](Rejilla* x, std::string& ev) {
             x->GetFooterPanel()->SetHint("pie");
             x->OnGridHint = [x, &ev](TObject*, int c, int r, AnsiString& h) {
                 h = Celda(x, c, r).c_str();
             };
         },
         [](Rejilla* x) {
             std::string s;
             TFooterPanel* panel = x->GetFooterPanel();
             // Over the fixed column, over shown columns 3 and 5 of the view.
             for (int c : {0, 3, 5}) {
                 const TRect R = x->CellRect(c, 1);
                 s += SimulateHintRest(panel, (R.Left + R.Right) / 2, panel->GetHeight() / 2).str();
                 CancelHint();
                 ResetInputState();
             }
             return s;
         }},
        {"las páginas impresas: textos, sitios y colores", [](Rejilla*, std::string&) {},
         [](Rejilla* x) {
             TRecordingCanvas c(300, 300);
             TPrintLayout& l = x->PrintLayout();
             l.PrintRange = {0, 0, x->GetColCount() - 1, x->GetRowCount() - 1};
             l.PageRect = TRect(0, 0, 300, 300);
             l.FromPage = 1;
             l.ToPage = 99;
             std::string s = std::to_string(x->BuildPages(&c, prPreview, 0, false)) + " páginas\n";
             for (const TCanvasCall& k : c.Recorder().Calls())
                 if (k.Depth == 0)
                     s += k.ToString().str() + " brocha " + std::to_string(k.BrushColor) + "\n";
             return s;
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TearDown();
        SetUp();
        std::map<Rejilla*, std::string> eventos, resultado;
        for (Rejilla* x : {g, p}) {
            c.preparar(x, eventos[x]);
            resultado[x] = c.hacer(x) + eventos[x];
        }
        EXPECT_EQ(resultado[g], resultado[p]);
        EXPECT_NE(resultado[p], "");
    }
}

// On paper as on screen, the fixed right columns take FixedColor and no band, with hidden
// columns before them.
TEST_F(VistaDesplazada, LasColumnasFijasDerechasSeImprimenEnColorFijo) {
    for (Rejilla* x : {g, p})
        for (bool papel : {false, true})
            for (int c = Cols - 3; c < Cols; ++c) {
                SCOPED_TRACE(std::string(x == g ? "G" : "P") + (papel ? " papel" : " pantalla") +
                             " columna " + std::to_string(c));
                TGridDrawState estado;
                TBrush brocha;
                TFont letra;
                TColor hasta = clNone;
                TAlignment ha = taLeftJustify;
                TVAlignment va = vtaTop;
                bool ww = false;
                x->GetVisualProperties(c, 2, estado, papel, false, true, &brocha, hasta, &letra, ha,
                                       va, ww);
                if (c >= Cols - 2)
                    EXPECT_EQ(brocha.GetColor(), clSilver);
                else
                    EXPECT_NE(brocha.GetColor(), clSilver);
            }
}

} // namespace
