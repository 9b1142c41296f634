// The tool-tip window: a tool with its own text over part of a watched control, the wait,
// the shown time and what ends a tip; the delays, set one by one or together; the window
// classes CreateWindowEx knows.

#include "plataforma/gui/input/mouse.h"
#include "plataforma/gui/kernel/screen.h"
#include "plataforma/gui/services/capture.h"
#include "plataforma/gui/testing/input_simulation.h"
#include "plataforma/gui/widgets/tool_tip.h"
#include "tests/plataforma/gui/control_prueba.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class InfoHerramientas : public ::testing::Test {
protected:
    void SetUp() override {
        ResetInputState();
        ventana = std::make_unique<VentanaPrueba>();
        ventana->Show();
        control = new TControlPrueba(ventana.get(), ventana.get());
        control->SetBounds(0, 0, 200, 100);
        tip = CreateWindowEx(0, TOOLTIPS_CLASS, nullptr, TTS_ALWAYSTIP, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, control->GetHandle(),
                             nullptr, HInstance, nullptr);
        ASSERT_NE(tip, nullptr);
        ventanaTip = dynamic_cast<TToolTipWindow*>(FindControl(tip));
    }
    void TearDown() override {
        DestroyWindow(tip);
        ventana.reset();
        ResetInputState();
    }
    // A balloon window whose one tool is the whole control, with its own text.
    HWND GloboSobreElControl(char* Texto) {
        const HWND globo = CreateWindowEx(
            0, TOOLTIPS_CLASS, nullptr, TTS_ALWAYSTIP | TTS_BALLOON, CW_USEDEFAULT, CW_USEDEFAULT,
            CW_USEDEFAULT, CW_USEDEFAULT, control->GetHandle(), nullptr, HInstance, nullptr);
        TOOLINFO ti;
        ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        ti.hwnd = control->GetHandle();
        ti.uId = reinterpret_cast<UINT_PTR>(control->GetHandle());
        ti.lpszText = Texto;
        SendMessage(globo, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti));
        return globo;
    }
    std::unique_ptr<VentanaPrueba> ventana;
    TControlPrueba* control = nullptr;
    HWND tip = nullptr;
    TToolTipWindow* ventanaTip = nullptr;
};

TEST_F(InfoHerramientas, UnaHerramientaConTextoPropio) {
    char texto[] = "Espesor de la capa";
    TOOLINFO ti;
    ti.uFlags = TTF_SUBCLASS;
    ti.hwnd = control->GetHandle();
    ti.rect = TRect(0, 0, 100, 50);
    ti.lpszText = texto;
    ASSERT_EQ(SendMessage(tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)), TRUE);
    // Outside the tool's rectangle nothing waits to show.
    SimulateMouse(control, SimulatedMouse::Move, 0, 150, 70);
    SendMessage(tip, WM_TIMER, 1, 0);
    EXPECT_FALSE(ventanaTip->GetVisible());
    // Inside, after the wait, the tip shows its text; the watched control still gets the move.
    const size_t antes = control->De(WM_MOUSEMOVE).size();
    SimulateMouse(control, SimulatedMouse::Move, 0, 20, 20);
    EXPECT_EQ(control->De(WM_MOUSEMOVE).size(), antes + 1);
    SendMessage(tip, WM_TIMER, 1, 0);
    EXPECT_TRUE(ventanaTip->GetVisible());
    EXPECT_EQ(ventanaTip->GetTipText(), "Espesor de la capa");
    // A press ends it; so does the end of the shown time.
    SimulateMouse(control, SimulatedMouse::Down, 0, 20, 20);
    SimulateMouse(control, SimulatedMouse::Up, 0, 20, 20);
    EXPECT_FALSE(ventanaTip->GetVisible());
    SimulateMouse(control, SimulatedMouse::Move, 0, 21, 20);
    SendMessage(tip, WM_TIMER, 1, 0);
    ASSERT_TRUE(ventanaTip->GetVisible());
    SendMessage(tip, WM_TIMER, 2, 0);
    EXPECT_FALSE(ventanaTip->GetVisible());
}

TEST_F(InfoHerramientas, Retardos) {
    auto retardo = [&](WPARAM cual) { return SendMessage(tip, TTM_GETDELAYTIME, cual, 0); };
    EXPECT_EQ(retardo(TTDT_INITIAL), 500);
    EXPECT_EQ(retardo(TTDT_AUTOPOP), 5000);
    EXPECT_EQ(retardo(TTDT_RESHOW), 100);
    SendMessage(tip, TTM_SETDELAYTIME, TTDT_AUTOMATIC, MAKELPARAM(300, 0));
    EXPECT_EQ(retardo(TTDT_INITIAL), 300);
    EXPECT_EQ(retardo(TTDT_AUTOPOP), 3000);
    EXPECT_EQ(retardo(TTDT_RESHOW), 60);
    SendMessage(tip, TTM_SETDELAYTIME, TTDT_RESHOW, MAKELPARAM(7, 0));
    EXPECT_EQ(retardo(TTDT_RESHOW), 7);
    // -1 gives the default back.
    SendMessage(tip, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(static_cast<WORD>(-1), 0));
    EXPECT_EQ(retardo(TTDT_AUTOPOP), 5000);
}

// A tool registered as a whole window covers the window as it is, after it grows too.
TEST_F(InfoHerramientas, UnaVentanaEnteraSigueSuTamano) {
    char texto[] = "Toda la ventana";
    TOOLINFO ti;
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = control->GetHandle();
    ti.uId = reinterpret_cast<UINT_PTR>(control->GetHandle());
    ti.rect = control->GetClientRect();
    ti.lpszText = texto;
    ASSERT_EQ(SendMessage(tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)), TRUE);
    control->SetBounds(0, 0, 500, 300);
    SimulateMouse(control, SimulatedMouse::Move, 0, 450, 250);
    SendMessage(tip, WM_TIMER, 1, 0);
    EXPECT_TRUE(ventanaTip->GetVisible());
    EXPECT_EQ(ventanaTip->GetTipText(), "Toda la ventana");
    // Shrunk, the part it gave up is no longer the tool's.
    SendMessage(tip, WM_TIMER, 2, 0);
    control->SetBounds(0, 0, 100, 60);
    SimulateMouse(control, SimulatedMouse::Move, 0, 150, 80);
    SendMessage(tip, WM_TIMER, 1, 0);
    EXPECT_FALSE(ventanaTip->GetVisible());
}

// A balloon never crosses an edge of the screen: at the bottom it opens above the pointer,
// its stem pointing down at it (capturas/globo_al_pie_de_pantalla.png).
TEST_F(InfoHerramientas, ElGloboQuedaDentroDeLaPantalla) {
    char texto[] = "Transmitancia U = 0,35 W/m2K\nsegunda linea";
    const HWND globo = GloboSobreElControl(texto);
    auto* t = dynamic_cast<TToolTipWindow*>(FindControl(globo));
    ASSERT_NE(t, nullptr);
    SendMessage(globo, TTM_SETTITLE, TTI_INFO, reinterpret_cast<LPARAM>("Muro"));
    const int sw = Screen->GetWidth(), sh = Screen->GetHeight();
    const int ancho = control->GetWidth(), alto = control->GetHeight();
    struct Caso {
        const char* donde;
        int left, top; // the window's place on the screen
        int x, y;      // the pointer in the control
        bool arriba;   // opens above the pointer
    };
    const Caso casos[] = {
        {"top left", 0, 0, 3, 3, false},
        {"bottom", 300, sh - alto, 20, alto - 5, true},
        {"bottom right", sw - ancho, sh - alto, ancho - 3, alto - 3, true},
        {"right", sw - ancho, 200, ancho - 3, 20, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.donde);
        ventana->SetBounds(c.left, c.top, ancho, alto);
        SimulateMouse(control, SimulatedMouse::Move, 0, c.x, c.y);
        SendMessage(globo, WM_TIMER, 1, 0);
        ASSERT_TRUE(t->GetVisible());
        POINT p{};
        GetCursorPos(&p);
        const TRect r = t->GetBoundsRect();
        EXPECT_GE(r.Left, 0);
        EXPECT_GE(r.Top, 0);
        EXPECT_LE(r.Right, sw);
        EXPECT_LE(r.Bottom, sh);
        if (c.arriba) {
            // The stem's tip under the box, just above the pointer.
            EXPECT_EQ(r.Bottom, p.y - 2);
            if (c.left == 300) {
                EXPECT_FALSE(SaveCapture(t, "globo_al_pie_de_pantalla").IsEmpty());
            }
        } else {
            EXPECT_EQ(r.Top, p.y + 2);
        }
        SendMessage(globo, WM_TIMER, 2, 0);
        EXPECT_FALSE(t->GetVisible());
    }
    DestroyWindow(globo);
}

// A balloon taller than the screen opens on the pointer's roomier side, cut to the room there:
// on the screen, the pointer uncovered, the stem at the pointer.
TEST_F(InfoHerramientas, UnGloboMasAltoQueLaPantallaSeCorta) {
    std::string largo;
    for (int i = 0; i < 400; ++i)
        largo += "linea " + std::to_string(i) + "\n";
    const HWND globo = GloboSobreElControl(largo.data());
    auto* t = dynamic_cast<TToolTipWindow*>(FindControl(globo));
    ASSERT_NE(t, nullptr);
    const int sh = Screen->GetHeight(), alto = control->GetHeight();
    struct Caso {
        const char* donde;
        int top, y;  // the window's top on the screen, the pointer in the control
        bool arriba; // opens above the pointer
    };
    const Caso casos[] = {{"top", 0, 10, false},
                          {"bottom", sh - alto, alto - 10, true},
                          {"middle", sh / 2 - 50, 30, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.donde);
        ventana->SetBounds(100, c.top, control->GetWidth(), alto);
        SimulateMouse(control, SimulatedMouse::Move, 0, 20, c.y);
        SendMessage(globo, WM_TIMER, 1, 0);
        ASSERT_TRUE(t->GetVisible());
        POINT p{};
        GetCursorPos(&p);
        const TRect r = t->GetBoundsRect();
        EXPECT_GE(r.Top, 0);
        EXPECT_LE(r.Bottom, sh) << "height " << r.Height();
        if (c.arriba) {
            EXPECT_EQ(r.Bottom, p.y - 2);
            EXPECT_EQ(r.Top, 0);
        } else {
            EXPECT_EQ(r.Top, p.y + 2);
            EXPECT_EQ(r.Bottom, sh);
        }
        if (c.top == 0) {
            EXPECT_FALSE(SaveCapture(t, "globo_mas_alto_que_la_pantalla").IsEmpty());
        }
        SendMessage(globo, WM_TIMER, 2, 0);
    }
    DestroyWindow(globo);
}

TEST_F(InfoHerramientas, SoloLasClasesConocidas) {
    EXPECT_EQ(
        CreateWindowEx(0, "Edit", nullptr, 0, 0, 0, 10, 10, nullptr, nullptr, HInstance, nullptr),
        nullptr);
    // A window that CreateWindowEx did not make is not destroyed through it.
    EXPECT_FALSE(DestroyWindow(control->GetHandle()));
    EXPECT_TRUE(IsWindow(control->GetHandle()));
}

} // namespace
