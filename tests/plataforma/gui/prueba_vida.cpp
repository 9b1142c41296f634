// Lifetime and layout: parents and owners destroy what they hold, windows come and go with
// their parents, the align pass, and the mouse messages.

#include "tests/plataforma/gui/control_prueba.h"

#include "plataforma/gui/testing/input_simulation.h"
#include "plataforma/gui/input/mouse.h"
#include "plataforma/gui/kernel/screen.h"
#include "plataforma/gui/kernel/timers.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(Vida, ElPadreDestruyeASusHijosYElDuenoLoQuePosee) {
    auto ventana = std::make_unique<VentanaPrueba>();
    auto* dueno = new TComponent(ventana.get());
    // Owned by one, placed in the other.
    auto* hijo = new TControlPrueba(dueno, ventana.get());
    // The grandchild is owned by the window but placed inside hijo, so only its parent link can
    // take it away when hijo is deleted.
    auto* nieto = new TControlPrueba(ventana.get(), hijo);
    auto vivoHijo = hijo->Watch(), vivoNieto = nieto->Watch();
    // The handle is read before the delete so that IsWindow can show afterwards that the native
    // window went with the control.
    HWND h = nieto->GetHandle();
    ASSERT_EQ(dueno->GetComponentCount(), 1);

    delete hijo; // leaves its owner's list and its parent's, and takes its child with it
    EXPECT_TRUE(vivoNieto.expired());
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(dueno->GetComponentCount(), 0);
    EXPECT_EQ(ventana->GetControlCount(), 0);

    // Same split as before: owned by dueno, placed in the window. The zero count below shows that
    // deleting the owner also removes it from the window's control list.
    auto* otro = new TControlPrueba(dueno, ventana.get());
    auto vivoOtro = otro->Watch();
    delete dueno; // the owner takes it out of the window
    EXPECT_TRUE(vivoOtro.expired());
    EXPECT_EQ(ventana->GetControlCount(), 0);
    EXPECT_TRUE(vivoHijo.expired());
}

TEST(Vida, CambiarDePadreRehaceLaVentana) {
    VentanaPrueba a, b;
    auto* c = new TControlPrueba(&a, &a);
    HWND antes = c->GetHandle();
    // Moving c to b destroys the window it had under a, and a new handle is made under b.
    c->SetParent(&b);
    EXPECT_FALSE(IsWindow(antes));
    EXPECT_EQ(a.GetControlCount(), 0);
    ASSERT_EQ(b.GetControlCount(), 1);
    EXPECT_TRUE(IsWindow(c->GetHandle()));
    // b is already c's parent, so making c b's parent would close a cycle; the call throws
    // instead.
    EXPECT_THROW(b.SetParent(c), EInvalidOperation);
    c->SetParent(nullptr);
    EXPECT_FALSE(c->HandleAllocated() && c->GetParent());
}

// A control shown before it had a parent has a window of its own. Placed in a parent, that
// window goes into the parent's, with its children: it lies where its bounds say inside the
// parent, shows as it did, and showing it again takes the focus from nobody. Taken out again,
// it leaves no window of its own behind.
TEST(Vida, UnaVentanaHechaSinPadreEntraEnLaDelPadre) {
    VentanaPrueba v;
    // enfocado sits in v from the start. It is the control that must keep the focus through c's
    // later showing, hiding and moves.
    auto* enfocado = new TControlPrueba(&v, &v);
    // Owned by v but given no parent, c becomes a top-level window once it is shown.
    auto* c = new TControlPrueba(&v);
    c->SetBounds(20, 30, 50, 40);
    // Hiding and then showing makes the widget exist, here as a window of its own, which the first
    // assertion below checks.
    c->SetVisible(false);
    c->SetVisible(true);
    auto* hijo = new TControlPrueba(&v, c);
    hijo->SetBounds(5, 6, 10, 10);
    ASSERT_TRUE(c->GetWidget() && c->GetWidget()->isWindow());
    ASSERT_TRUE(hijo->HandleAllocated());

    c->SetParent(&v);
    // The focus goes to enfocado before c is shown again, so this second show is the one that must
    // not steal it.
    enfocado->SetFocus();
    c->SetVisible(false);
    c->SetVisible(true);
    EXPECT_TRUE(enfocado->Focused());
    ASSERT_TRUE(c->HandleAllocated() && IsWindow(c->GetHandle()));
    QWidget* w = c->GetWidget();
    EXPECT_FALSE(w->isWindow());
    EXPECT_EQ(w->parentWidget(), v.GetWidget());
    EXPECT_EQ(w->geometry(), QRect(20, 30, 50, 40));
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(c->IsShowing());
    ASSERT_TRUE(hijo->GetWidget());
    EXPECT_EQ(hijo->GetWidget()->parentWidget(), w);
    EXPECT_EQ(hijo->GetWidget()->geometry(), QRect(5, 6, 10, 10));
    // c's client origin maps to v's client point (20, 30), the left and top of its bounds, because
    // c has no border of its own.
    EXPECT_EQ(c->ClientToScreen({0, 0}), v.ClientToScreen({20, 30}));

    // Detaching frees c's window and also hijo's, since hijo's window lived inside c's.
    c->SetParent(nullptr);
    EXPECT_FALSE(c->HandleAllocated());
    EXPECT_FALSE(hijo->HandleAllocated());
    EXPECT_TRUE(enfocado->Focused());
    // Put back, the window is made again inside v and shows, because c was left visible.
    c->SetParent(&v);
    ASSERT_TRUE(c->GetWidget());
    EXPECT_EQ(c->GetWidget()->parentWidget(), v.GetWidget());
    EXPECT_TRUE(c->GetWidget()->isVisible());

    // Into a parent that has no window yet: it waits for the parent's.
    auto* solo = new TControlPrueba(&v);
    // Shown without a parent, solo first gets a top-level window.
    solo->SetVisible(false);
    solo->SetVisible(true);
    auto* panel = new TControlPrueba(&v);
    enfocado->SetFocus(); // shown alone, solo took it as a window of its own
    // panel has no parent and so no window yet, which leaves solo without a handle until panel
    // gets one.
    solo->SetParent(panel);
    EXPECT_FALSE(solo->HandleAllocated());
    // Once panel enters v, both windows are made along the chain v, panel, solo.
    panel->SetParent(&v);
    ASSERT_TRUE(solo->GetWidget());
    EXPECT_EQ(solo->GetWidget()->parentWidget(), panel->GetWidget());
    EXPECT_EQ(panel->GetWidget()->parentWidget(), v.GetWidget());
    EXPECT_TRUE(enfocado->Focused());
}

TEST(Vida, CiclosDeCrearCerrarYDestruir) {
    for (int i = 0; i < 25; ++i) {
        auto* ventana = new VentanaPrueba;
        ventana->SetText("Ventana");
        auto* panel = new TControlPrueba(ventana, ventana);
        panel->SetAlign(alClient);
        std::vector<HWND> handles;
        for (int j = 0; j < 4; ++j) {
            auto* c = new TControlPrueba(ventana, panel);
            c->SetTabStop(true);
            c->SetTop(j * 30);
            handles.push_back(c->GetHandle());
            // The timer and the posted WM_USER may still be queued when the window is destroyed.
            // The ProcessMessages below then runs with entries for handles that no longer exist.
            SetTimer(c->GetHandle(), 111, 10, nullptr);
            PostMessage(c->GetHandle(), WM_USER, 0, 0);
        }
        auto* primero = static_cast<TWinControl*>(panel->GetControls(0));
        primero->SetFocus();
        SimulateKeyStroke(VK_TAB);
        SimulateClick(panel->GetControls(2), 3, 3);
        // WM_CLOSE sent through Perform hides the window; disposal is left to the branch that
        // follows.
        ventana->Perform(WM_CLOSE, 0, 0);
        EXPECT_FALSE(ventana->GetVisible());
        // i % 3 picks the disposal: Release; deleting one child and then the window; or a plain
        // delete. Each way must end, after ProcessMessages, with every handle gone and no focus.
        if (i % 3 == 0) {
            ventana->Release();
        } else if (i % 3 == 1) {
            delete panel->GetControls(1);
            delete ventana;
        } else {
            delete ventana;
        }
        Application->ProcessMessages();
        for (HWND h : handles)
            EXPECT_FALSE(IsWindow(h));
        EXPECT_EQ(GetFocus(), nullptr);
    }
}

TEST(Alineacion, LosHijosAlineadosOcupanLosBordesEnOrden) {
    VentanaPrueba v; // client 400 x 300
    auto nuevo = [&](TAlign a, int w, int h) {
        auto* c = new TControlPrueba(&v, &v);
        c->SetBounds(0, 0, w, h);
        c->SetAlign(a);
        return c;
    };
    auto* arriba = nuevo(alTop, 10, 50);
    auto* abajo = nuevo(alBottom, 10, 20);
    auto* izquierda = nuevo(alLeft, 30, 10);
    auto* derecha = nuevo(alRight, 40, 10);
    auto* resto = nuevo(alClient, 1, 1);
    auto* arriba2 = nuevo(alTop, 10, 25); // below the first one: it was placed lower
    // Among alTop controls the one placed lower goes after the other, so moving it to top 60 puts
    // it below arriba, from 50 to 75.
    arriba2->SetTop(60);
    EXPECT_EQ(arriba->GetBoundsRect(), Rect(0, 0, 400, 50));
    EXPECT_EQ(arriba2->GetBoundsRect(), Rect(0, 50, 400, 75));
    EXPECT_EQ(abajo->GetBoundsRect(), Rect(0, 280, 400, 300));
    // alLeft and alRight take the band that the top and bottom controls leave, 75 to 280, whatever
    // height they were given.
    EXPECT_EQ(izquierda->GetBoundsRect(), Rect(0, 75, 30, 280));
    EXPECT_EQ(derecha->GetBoundsRect(), Rect(360, 75, 400, 280));
    // alClient fills what remains between the side controls: 30 to 360 across, 75 to 280 down.
    EXPECT_EQ(resto->GetBoundsRect(), Rect(30, 75, 360, 280));

    int redimensiones = 0;
    resto->OnResize = [&](TObject*) { ++redimensiones; };
    // Widening the window to 500 grows only the widths. resto ends at 460, which is 500 minus
    // derecha's 40, and its OnResize fires once.
    v.SetBounds(10, 10, 500, 300);
    EXPECT_EQ(resto->GetBoundsRect(), Rect(30, 75, 460, 280));
    EXPECT_EQ(redimensiones, 1);
    // A hidden control drops out of the align pass, so resto stretches down to the bottom edge,
    // 300.
    abajo->SetVisible(false);
    EXPECT_EQ(resto->GetBoundsRect(), Rect(30, 75, 460, 300));
    // With the first top control deleted, arriba2 moves to the top edge, 0 to 25, across the new
    // width of 500.
    delete arriba;
    EXPECT_EQ(arriba2->GetBoundsRect(), Rect(0, 0, 500, 25));
}

// A control with a sunken border: client coordinates start inside it.
class TConBorde : public TControlPrueba {
public:
    using TControlPrueba::TControlPrueba;

protected:
    // Adds the sunken edge to whatever the base class sets. Its 2-pixel border on each side is why
    // a 104 x 44 control has a 100 x 40 client area.
    void CreateParams(TCreateParams& p) override {
        TControlPrueba::CreateParams(p);
        p.ExStyle |= WS_EX_CLIENTEDGE;
    }
};

TEST(Raton, BotonesMovimientoYRuedaConCoordenadasDeClienteYBanderas) {
    VentanaPrueba v;
    // Placed once made, so that its own CreateParams makes the window.
    auto* c = new TConBorde(&v);
    c->SetParent(&v);
    c->SetBounds(20, 20, 104, 44);
    EXPECT_EQ(c->GetClientRect(), Rect(0, 0, 100, 40));
    // The client origin lies 2 pixels inside the bounds: 20 + 2 = 22.
    EXPECT_EQ(c->ClientToScreen(Point(0, 0)).x, v.ClientToScreen(Point(22, 22)).x);
    int clics = 0, dobles = 0;
    std::vector<TShiftState> bajadas;
    c->OnClick = [&](TObject*) { ++clics; };
    c->OnDblClick = [&](TObject*) { ++dobles; };
    c->OnMouseDown = [&](TObject*, TMouseButton, TShiftState s, int, int) { bajadas.push_back(s); };
    // The log starts empty here, so only messages from the input below are counted.
    Registro().clear();
    SimulateMouse(c, SimulatedMouse::Down, 0, 0, 0, {ssShift});
    // A press captures the mouse for c, both in the control's flag and in the window system's
    // capture; the release frees it.
    EXPECT_TRUE(c->GetMouseCapture());
    EXPECT_EQ(GetCapture(), c->GetHandle());
    SimulateMouse(c, SimulatedMouse::Up, 0, 0, 0);
    EXPECT_FALSE(c->GetMouseCapture());
    auto down = c->De(WM_LBUTTONDOWN);
    ASSERT_EQ(down.size(), 1u);
    // wParam carries the button and Shift flags, and lParam the client point.
    EXPECT_EQ(down[0].wParam, static_cast<WPARAM>(MK_LBUTTON | MK_SHIFT));
    EXPECT_EQ(down[0].lParam, PointToLParam(0, 0));
    EXPECT_EQ(clics, 1);
    ASSERT_EQ(bajadas.size(), 1u);
    EXPECT_TRUE(bajadas[0].Contains(ssShift));
    EXPECT_TRUE(bajadas[0].Contains(ssLeft));

    // Released outside: no click.
    SimulateMouse(c, SimulatedMouse::Down, 0, 5, 5);
    // x = 150 lies beyond the 100-pixel client width, so this release produces no OnClick.
    SimulateMouse(c, SimulatedMouse::Up, 0, 150, 5);
    EXPECT_EQ(clics, 1);
    // Double click: down, up, double click, up.
    SimulateClick(c, 5, 5);
    // The second click of the pair arrives as a double-click message, not as a second button down.
    SimulateMouse(c, SimulatedMouse::DoubleClick, 0, 5, 5);
    SimulateMouse(c, SimulatedMouse::Up, 0, 5, 5);
    EXPECT_EQ(dobles, 1);
    EXPECT_EQ(c->De(WM_LBUTTONDBLCLK).size(), 1u);
    // The press that arrives as a double click reports ssDouble with ssLeft, and no Shift, because
    // none was given.
    EXPECT_EQ(bajadas.back(), (TShiftState{ssLeft, ssDouble}));

    // Button index 1 yields the right button's messages.
    SimulateMouse(c, SimulatedMouse::Down, 1, 7, 8);
    SimulateMouse(c, SimulatedMouse::Up, 1, 7, 8);
    EXPECT_EQ(c->De(WM_RBUTTONDOWN).size(), 1u);
    SimulateMouse(c, SimulatedMouse::Move, 0, 9, 10);
    ASSERT_FALSE(c->De(WM_MOUSEMOVE).empty());
    EXPECT_EQ(c->De(WM_MOUSEMOVE).back().lParam, PointToLParam(9, 10));
    // Moving over the control also asks it which cursor to show.
    EXPECT_FALSE(c->De(WM_SETCURSOR).empty());
    POINT p;
    GetCursorPos(&p);
    // The simulated move also places the real cursor, so both the screen position and the hit test
    // land on c.
    EXPECT_EQ(p, c->ClientToScreen(Point(9, 10)));
    EXPECT_EQ(WindowFromPoint(p), c->GetHandle());

    int delta = 0;
    c->OnMouseWheel = [&](TObject*, TShiftState, int d, TPoint, bool& handled) {
        delta = d;
        handled = true;
    };
    // The handler receives the delta unchanged. The message keeps it in the high word of wParam,
    // and the cast to SHORT below restores its sign.
    SimulateWheel(c, -120, 5, 5);
    EXPECT_EQ(delta, -120);
    auto rueda = c->De(WM_MOUSEWHEEL);
    ASSERT_EQ(rueda.size(), 1u);
    EXPECT_EQ(static_cast<SHORT>(HIWORD(rueda[0].wParam)), -120);

    SimulateMouseEnter(c);
    SimulateMouseLeave(c);
    ASSERT_EQ(c->De(CM_MOUSEENTER).size(), 1u);
    // The enter notice carries the control itself in lParam.
    EXPECT_EQ(c->De(CM_MOUSEENTER)[0].lParam, reinterpret_cast<LPARAM>(c));
    EXPECT_EQ(c->De(CM_MOUSELEAVE).size(), 1u);
}

// c has no wheel handler, so the unhandled event goes up to v's handler.
TEST(Raton, LaRuedaQueNadieUsaSubeAlPadre) {
    VentanaPrueba v;
    auto* c = new TControlPrueba(&v, &v);
    int enPadre = 0;
    v.OnMouseWheel = [&](TObject*, TShiftState, int, TPoint, bool& handled) {
        ++enPadre;
        handled = true;
    };
    SimulateWheel(c, 120, 1, 1);
    EXPECT_EQ(enPadre, 1);
}

TEST(Raton, SinDobleClicElSegundoClicEsOtraPulsacion) {
    VentanaPrueba v;
    auto* c = new TControlPrueba(&v, &v);
    auto estilo = c->GetControlStyle();
    // csDoubleClicks is removed from the style set. The same double-click message must then reach
    // the control as one plain press without ssDouble.
    c->SetControlStyle(estilo >> csDoubleClicks);
    int dobles = 0;
    std::vector<TShiftState> bajadas;
    c->OnDblClick = [&](TObject*) { ++dobles; };
    c->OnMouseDown = [&](TObject*, TMouseButton, TShiftState s, int, int) { bajadas.push_back(s); };
    SimulateMouse(c, SimulatedMouse::DoubleClick, 0, 1, 1);
    SimulateMouse(c, SimulatedMouse::Up, 0, 1, 1);
    EXPECT_EQ(dobles, 0);
    ASSERT_EQ(bajadas.size(), 1u);
    EXPECT_FALSE(bajadas[0].Contains(ssDouble));
}

TEST(Ventana, ElTextoElTamanoYLaPintura) {
    VentanaPrueba v;
    auto* c = new TControlPrueba(&v, &v);
    Registro().clear();
    // A new text sends CM_TEXTCHANGED once; setting the same text again sends nothing.
    c->SetText("Información");
    EXPECT_EQ(c->GetText(), AnsiString("Información"));
    EXPECT_EQ(c->De(CM_TEXTCHANGED).size(), 1u);
    c->SetText("Información"); // unchanged: no notification
    EXPECT_EQ(c->De(CM_TEXTCHANGED).size(), 1u);

    c->SetBounds(5, 6, 70, 20);
    auto size = c->De(WM_SIZE);
    ASSERT_EQ(size.size(), 1u);
    // lParam packs the width in the low word and the height in the high word. A move that keeps
    // the size sends no second WM_SIZE.
    EXPECT_EQ(size[0].lParam, MAKELPARAM(70, 20));
    c->SetBounds(8, 9, 70, 20); // moved only
    EXPECT_EQ(c->De(WM_SIZE).size(), 1u);

    // Repaint erases the background before it paints, which is the order pulled from the log
    // below.
    c->Repaint();
    EXPECT_EQ(c->pintadas, 1);
    auto orden = Registro();
    std::vector<UINT> pintura;
    for (const Recibido& r : orden)
        if (r.control == c && (r.msg == WM_ERASEBKGND || r.msg == WM_PAINT))
            pintura.push_back(r.msg);
    EXPECT_EQ(pintura, (std::vector<UINT>{WM_ERASEBKGND, WM_PAINT}));
    // With redraw off, Repaint leaves the paint count at 1 until WM_SETREDRAW turns drawing back
    // on.
    c->Perform(WM_SETREDRAW, 0, 0);
    c->Repaint();
    EXPECT_EQ(c->pintadas, 1);
    c->Perform(WM_SETREDRAW, 1, 0);
    c->Repaint();
    EXPECT_EQ(c->pintadas, 2);
}

// Setting propio's font name clears its ParentFont, so the parent's 12-point bold never reaches it
// and its size stays 8. c keeps both Parent flags.
TEST(Ventana, ElColorYLaFuenteSeHeredanDelPadre) {
    VentanaPrueba v;
    auto* c = new TControlPrueba(&v, &v);
    auto* propio = new TControlPrueba(&v, &v);
    propio->GetFont()->SetName("Courier New");
    EXPECT_FALSE(propio->GetParentFont());
    v.SetColor(clBtnFace);
    v.GetFont()->SetSize(12);
    v.GetFont()->SetStyle({fsBold});
    EXPECT_EQ(c->GetColor(), clBtnFace);
    EXPECT_TRUE(c->GetParentColor());
    // 12 points at 96 pixels per inch is 12 × 96 / 72 = 16 pixels. The height is negative because
    // it gives the character height.
    EXPECT_EQ(c->GetFont()->GetHeight(), -16);
    EXPECT_TRUE(c->GetFont()->GetStyle().Contains(fsBold));
    EXPECT_TRUE(c->GetParentFont());
    EXPECT_EQ(propio->GetFont()->GetName(), AnsiString("Courier New"));
    EXPECT_EQ(propio->GetFont()->GetSize(), 8);
    // Once c has its own color, later changes to the parent's color leave it alone.
    c->SetColor(clRed);
    v.SetColor(clWhite);
    EXPECT_EQ(c->GetColor(), clRed);
    v.SetShowHint(true);
    EXPECT_TRUE(c->GetShowHint());
}

TEST(Pantalla, LaPantallaSinVentanasEsGrande) {
    VentanaPrueba v; // makes sure the window system is up
    // The test expects at least 1600 pixels of width and 1000 of work area, at the 96 pixels per
    // inch that the font height above assumes.
    EXPECT_GE(Screen->GetWidth(), 1600);
    EXPECT_GE(Screen->GetWorkAreaHeight(), 1000);
    EXPECT_EQ(Screen->GetPixelsPerInch(), 96);
    EXPECT_GT(Screen->GetFonts()->GetCount(), 0);
    EXPECT_NE(Screen->GetCursors(crHandPoint), nullptr);
    Screen->SetCursor(crHourGlass);
    EXPECT_EQ(Screen->GetCursor(), crHourGlass);
    // The cursor is put back so that later tests do not start with the hour glass.
    Screen->SetCursor(crDefault);
}

} // namespace
