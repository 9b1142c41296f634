// Focus: WM_KILLFOCUS and WM_SETFOCUS name the other window; CM_EXIT and CM_ENTER walk the
// parents; the tab order; controls that cannot take the focus.

#include "tests/plataforma/gui/control_prueba.h"

#include "plataforma/gui/forms/forms.h"
#include "plataforma/gui/kernel/screen.h"
#include "plataforma/gui/testing/input_simulation.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Keeps only the focus messages from the shared Registro log, in the order they arrived, as
// control and message pairs, so each test can compare a whole focus sequence without the other
// traffic getting in the way.
std::vector<std::pair<TControl*, UINT>> Foco() {
    std::vector<std::pair<TControl*, UINT>> out;
    for (const Recibido& r : Registro())
        if (r.msg == WM_SETFOCUS || r.msg == WM_KILLFOCUS || r.msg == CM_ENTER || r.msg == CM_EXIT)
            out.emplace_back(r.control, r.msg);
    return out;
}

// Builds a window holding control a and a panel placed at (0,100), sized 200 by 100, with control
// b inside the panel. Only a and b are given a tab stop. The log is cleared afterwards, so each
// test sees only its own messages.
class Foco_ : public ::testing::Test {
protected:
    void SetUp() override {
        ventana = std::make_unique<VentanaPrueba>();
        a = new TControlPrueba(ventana.get(), ventana.get());
        panel = new TControlPrueba(ventana.get(), ventana.get());
        panel->SetBounds(0, 100, 200, 100);
        b = new TControlPrueba(ventana.get(), panel);
        for (TWinControl* c : {static_cast<TWinControl*>(a), static_cast<TWinControl*>(b)})
            c->SetTabStop(true);
        Registro().clear();
    }
    void TearDown() override {
        // The window is released before the log is cleared, so any messages sent while it is being
        // destroyed do not reach the next test.
        ventana.reset();
        Registro().clear();
    }
    std::unique_ptr<VentanaPrueba> ventana;
    TControlPrueba *a = nullptr, *panel = nullptr, *b = nullptr;
};

TEST_F(Foco_, LosMensajesDeFocoNombranLaOtraVentanaYRecorrenLosPadres) {
    a->SetFocus();
    ASSERT_TRUE(a->Focused());
    EXPECT_EQ(GetFocus(), a->GetHandle());
    EXPECT_EQ(Screen->GetActiveControl(), a);
    // On the first focus no window held it before, so the WM_SETFOCUS wParam is 0, and CM_ENTER
    // comes before WM_SETFOCUS.
    auto primero = Foco();
    ASSERT_EQ(primero.size(), 2u);
    EXPECT_EQ(primero[0], std::make_pair(static_cast<TControl*>(a), static_cast<UINT>(CM_ENTER)));
    EXPECT_EQ(primero[1],
              std::make_pair(static_cast<TControl*>(a), static_cast<UINT>(WM_SETFOCUS)));
    EXPECT_EQ(a->De(WM_SETFOCUS)[0].wParam, 0u);

    Registro().clear();
    b->SetFocus();
    // Going from a to b, a loses the focus and exits first. The enters then run from the outer
    // panel down to b.
    const std::vector<std::pair<TControl*, UINT>> esperado = {
        {a, WM_KILLFOCUS}, {a, CM_EXIT}, {panel, CM_ENTER}, {b, CM_ENTER}, {b, WM_SETFOCUS}};
    EXPECT_EQ(Foco(), esperado);
    // Each message names the other window: the kill names the one that gains the focus, and the
    // set names the one that lost it.
    EXPECT_EQ(reinterpret_cast<HWND>(a->De(WM_KILLFOCUS)[0].wParam), b->GetHandle());
    EXPECT_EQ(reinterpret_cast<HWND>(b->De(WM_SETFOCUS)[0].wParam), a->GetHandle());

    Registro().clear();
    a->SetFocus();
    // Going back, the exits run from b out to the panel before a enters.
    const std::vector<std::pair<TControl*, UINT>> vuelta = {
        {b, WM_KILLFOCUS}, {b, CM_EXIT}, {panel, CM_EXIT}, {a, CM_ENTER}, {a, WM_SETFOCUS}};
    EXPECT_EQ(Foco(), vuelta);
}

TEST_F(Foco_, OnEnterYOnExitSiguenAlFoco) {
    std::vector<std::string> eventos;
    a->OnEnter = [&](TObject*) { eventos.push_back("entra a"); };
    a->OnExit = [&](TObject*) { eventos.push_back("sale a"); };
    b->OnEnter = [&](TObject*) { eventos.push_back("entra b"); };
    a->SetFocus();
    b->SetFocus();
    // b has no OnExit handler, so only three events are recorded, in the same order as CM_ENTER
    // and CM_EXIT.
    EXPECT_EQ(eventos, (std::vector<std::string>{"entra a", "sale a", "entra b"}));
}

TEST_F(Foco_, NoSePuedeEnfocarUnControlOcultoODeshabilitado) {
    b->SetEnabled(false);
    EXPECT_FALSE(b->CanFocus());
    EXPECT_THROW(b->SetFocus(), EInvalidOperation);
    // b is enabled again here, so the second check fails only because its parent panel is hidden.
    b->SetEnabled(true);
    panel->SetVisible(false);
    EXPECT_FALSE(b->CanFocus());
    EXPECT_THROW(b->SetFocus(), EInvalidOperation);
}

TEST_F(Foco_, ElOrdenDeTabulacionSaltaLoQueNoPuedeRecibirFoco) {
    auto* c = new TControlPrueba(ventana.get(), ventana.get());
    c->SetTabStop(true);
    std::vector<TWinControl*> orden;
    ventana->GetTabOrderList(orden);
    // The list holds every control, including the panel, and b follows the panel it sits in.
    ASSERT_EQ(orden.size(), 4u); // a, panel, b, c
    EXPECT_EQ(orden[0], a);
    EXPECT_EQ(orden[2], b);
    c->SetTabOrder(0);
    EXPECT_EQ(c->GetTabOrder(), 0);
    // Moving c to 0 pushes a down to 1.
    EXPECT_EQ(a->GetTabOrder(), 1);

    a->SetFocus();
    // Each call below uses the same arguments; each disabled control drops out of the search in
    // turn.
    EXPECT_EQ(ventana->FindNextControl(a, true, true, false), b); // the panel has no tab stop
    b->SetEnabled(false);
    EXPECT_EQ(ventana->FindNextControl(a, true, true, false), c); // wraps round
    c->SetEnabled(false);
    EXPECT_EQ(ventana->FindNextControl(a, true, true, false), a); // only itself
    a->SetEnabled(false);
    EXPECT_EQ(ventana->FindNextControl(a, true, true, false), nullptr); // and it ends
}

TEST_F(Foco_, OcultarElControlEnfocadoLeQuitaElFoco) {
    b->SetFocus();
    // Hiding the parent panel takes the focus away from the child b as well.
    panel->SetVisible(false);
    EXPECT_FALSE(b->Focused());
    EXPECT_EQ(GetFocus(), nullptr);
}

// A form hidden or closed with a control focused inside: the control hears WM_KILLFOCUS,
// naming no window of the program, as when the focus leaves for another window.
TEST(FocoDeFormulario, EsconderOCerrarElFormularioQuitaElFocoConAviso) {
    // The same checks run once for Hide and once for Close.
    for (bool cerrar : {false, true}) {
        SCOPED_TRACE(cerrar ? "Close" : "Hide");
        auto forma = std::make_unique<TForm>(nullptr);
        forma->SetBounds(0, 0, 300, 200);
        auto* c = new TControlPrueba(forma.get(), forma.get());
        c->SetTabStop(true);
        forma->Show();
        c->SetFocus();
        ASSERT_TRUE(c->Focused());
        Registro().clear();
        if (cerrar)
            forma->Close();
        else
            forma->Hide();
        EXPECT_FALSE(forma->GetVisible());
        EXPECT_FALSE(c->Focused());
        ASSERT_EQ(c->De(WM_KILLFOCUS).size(), 1u);
        EXPECT_EQ(c->De(WM_KILLFOCUS)[0].wParam, 0u);
        // The form is destroyed and the log cleared so that the next round starts with nothing
        // recorded.
        forma.reset();
        Registro().clear();
    }
}

// Recreating the window gives b a new handle and destroys the old one. The focus comes back to b
// through one WM_KILLFOCUS and one WM_SETFOCUS. CM_ENTER is not sent, because the focus never
// leaves the control.
TEST_F(Foco_, RecrearLaVentanaConservaElFocoYAvisa) {
    b->SetFocus();
    HWND antes = b->GetHandle();
    Registro().clear();
    b->RecreateWnd();
    EXPECT_NE(b->GetHandle(), antes);
    EXPECT_FALSE(IsWindow(antes));
    EXPECT_TRUE(b->Focused());
    EXPECT_EQ(b->De(WM_KILLFOCUS).size(), 1u);
    EXPECT_EQ(b->De(WM_DESTROY).size(), 1u);
    EXPECT_EQ(b->De(WM_SETFOCUS).size(), 1u);
    EXPECT_TRUE(b->De(CM_ENTER).empty());
}

} // namespace
