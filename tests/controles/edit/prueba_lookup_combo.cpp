// The lookup edit and combo: completion from the history (case, file names), the history on
// leaving (front or back, limit, the Accept veto, siblings), Return as Tab, the modified
// colour, and the history kept in an INI file or the settings store.

#include "tests/controles/edit/prueba_kav_comun.h"

#include "controles/edit/kav_custom_combo_box.h"
#include "controles/edit/lookup_combo.h"
#include "plataforma/base/ini_file.h"
#include "plataforma/gui/kernel/screen.h"
#include "plataforma/gui/services/capture.h"
#include "tests/comun/carpeta_temporal.h"
#include "tests/comun/variable_entorno.h"

#include <QAbstractItemView>
#include <QComboBox>

#include <fstream>
#include <sstream>

namespace {

// Copies the strings of a TStrings into a vector in index order, so a whole history can be
// compared in one EXPECT_EQ and printed entry by entry when it differs.
std::vector<std::string> Lista(const TStrings& s) {
    std::vector<std::string> v;
    for (int i = 0; i < s.GetCount(); ++i)
        v.push_back(s.GetStrings(i).str());
    return v;
}

// The two helpers make a lookup edit or combo with the window as owner and parent. The position is
// always x 120 and the size 150 by 21, so only the vertical position differs between controls.
class PruebaLookup : public PruebaKav {
protected:
    TLUEdit* NuevoLU(int y) {
        auto* e = new TLUEdit(ventana.get());
        e->SetParent(ventana.get());
        e->SetBounds(120, y, 150, 21);
        return e;
    }
    TLUCombo* NuevoCombo(int y) {
        auto* c = new TLUCombo(ventana.get());
        c->SetParent(ventana.get());
        c->SetBounds(120, y, 150, 21);
        return c;
    }
};

// Each case runs on a fresh edit and then a fresh combo, both holding Apple, Banana and Apricot in
// that order. Completion keeps the typed letters and selects the added tail. Typed "ba" becomes
// "banana", with the selection starting at 2 (the typed length) and running 4 characters ("nana").
// With MatchCase on, "ba" finds no entry, so the text stays "ba" with an empty selection at 2. "a"
// matches Apple before Apricot because the search goes in list order.
TEST_F(PruebaLookup, CompletaConLaPrimeraEntradaQueEmpiezaIgual) {
    struct Caso {
        const char* tecleado;
        bool mayusculas;
        const char* texto;
        int inicio, largo;
    } casos[] = {
        {"ba", false, "banana", 2, 4}, // the typed part keeps the user's spelling
        {"BA", false, "BAnana", 2, 4},
        {"ba", true, "ba", 2, 0}, // case counts: nothing matches
        {"Ba", true, "Banana", 2, 4},
        {"a", false, "apple", 1, 4}, // the first entry that matches wins
        {"x", false, "x", 1, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecleado);
        for (bool enCombo : {false, true}) {
            SCOPED_TRACE(enCombo ? "combo" : "edit");
            TWinControl* control;
            // The selection getters are reached through the concrete type, not TWinControl. Each
            // branch therefore captures its own pointer in these lambdas, and the checks below
            // stay common to both kinds.
            std::function<int()> inicio, largo;
            if (enCombo) {
                TLUCombo* co = NuevoCombo(150);
                co->GetItems()->Add("Apple");
                co->GetItems()->Add("Banana");
                co->GetItems()->Add("Apricot");
                co->Settings().MatchCase = c.mayusculas;
                control = co;
                inicio = [co] { return co->GetSelStart(); };
                largo = [co] { return co->GetSelLength(); };
            } else {
                TLUEdit* e = NuevoLU(150);
                e->GetLookupItems()->Add("Apple");
                e->GetLookupItems()->Add("Banana");
                e->GetLookupItems()->Add("Apricot");
                e->Settings().MatchCase = c.mayusculas;
                control = e;
                inicio = [e] { return e->GetSelStart(); };
                largo = [e] { return e->GetSelLength(); };
            }
            // Focus goes to the control first so the simulated keys reach it. At the end focus
            // moves to siguiente and the control is deleted, so every case starts from a new
            // control with nothing completed.
            control->SetFocus();
            SimulateTyping(c.tecleado);
            EXPECT_EQ(control->GetText(), c.texto);
            EXPECT_EQ(inicio(), c.inicio);
            EXPECT_EQ(largo(), c.largo);
            siguiente->SetFocus();
            delete control;
        }
    }
}

// Typed in the middle of the text, a letter completes nothing: the text after the caret is the
// user's. At the end it completes as before.
TEST_F(PruebaLookup, EnMedioDelTextoNoSeCompletaNadaDetrasDelCursor) {
    // The office combo box gets the same single entry as the other two controls, so all three are
    // checked with the same texts and the same expected results.
    auto* oficina = new TKavOfficeComboBox(ventana.get());
    oficina->SetParent(ventana.get());
    oficina->SetBounds(120, 240, 150, 21);
    oficina->GetItems()->Add("Banana");
    TLUEdit* e = NuevoLU(150);
    e->GetLookupItems()->Add("Banana");
    TLUCombo* co = NuevoCombo(190);
    co->GetItems()->Add("Banana");
    // The office combo box fills both fields with one object. The lookup combo has no separate
    // edit here, so its null edicion sends the caret calls to the combo itself.
    const struct {
        const char* nombre;
        TCustomEdit* edicion; // the control's own edit, for the caret
        TWinControl* control;
    } casos[] = {{"edit", e, e}, {"combo", nullptr, co}, {"combo de oficina", oficina, oficina}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // With "Bxyz" and the caret after "B", typing "a" gives "Baxyz", even though "Ba" begins
        // "Banana". Completing here would have overwritten the user's "xyz".
        c.control->SetText("Bxyz");
        c.control->SetFocus();
        if (c.edicion) {
            c.edicion->SetSelStart(1);
            c.edicion->SetSelLength(0);
        } else {
            co->SetSelStart(1);
            co->SetSelLength(0);
        }
        SimulateTyping("a");
        EXPECT_EQ(c.control->GetText(), "Baxyz");
        // With "B" alone and the caret at its end, the same "a" completes to "Banana". Only the
        // caret's position differs from the first half.
        c.control->SetText("B");
        if (c.edicion) {
            c.edicion->SetSelStart(1);
        } else {
            co->SetSelStart(1);
        }
        SimulateTyping("a");
        EXPECT_EQ(c.control->GetText(), "Banana");
        siguiente->SetFocus();
    }
}

// The AutoComplete handler sees each completion as the typed part, the proposed tail and a number,
// and may rewrite the tail. The number is 0 in every call here, with Banana the only entry. The
// expected record shows Backspace triggers no call. "b", "ba" and "ban" each call it, and the two
// Backspaces add nothing. Typing "n" again calls with "ban". The "a" that replaces the selected
// tail calls with "bana", and the handler's "NA!" is appended as given instead of "na".
TEST_F(PruebaLookup, BorrarNoVuelveACompletarYElManejadorCambiaLaCola) {
    TLUEdit* e = NuevoLU(150);
    e->GetLookupItems()->Add("Banana");
    std::vector<std::string> vistos;
    e->Settings().AutoComplete = [&](TObject* s, const AnsiString& usr, AnsiString& add, int i) {
        vistos.push_back(usr.str() + "+" + add.str() + "@" + std::to_string(i));
        EXPECT_EQ(s, e);
        // Changing add changes only the text written, not the matching: the control ends with
        // "banaNA!", which is in no list.
        if (usr == "bana") add = "NA!";
    };
    e->SetFocus();
    SimulateTyping("ban");
    EXPECT_EQ(e->GetText(), "banana");
    SimulateKeyStroke(VK_BACK); // deletes the completed tail
    EXPECT_EQ(e->GetText(), "ban");
    // The second Backspace removes the "n" and does not complete again, so the text stays "ba"
    // rather than coming back as "banana".
    SimulateKeyStroke(VK_BACK);
    EXPECT_EQ(e->GetText(), "ba");
    SimulateTyping("na");
    EXPECT_EQ(e->GetText(), "banaNA!");
    EXPECT_EQ(vistos, (std::vector<std::string>{"b+anana@0", "ba+nana@0", "ban+ana@0", "ban+ana@0",
                                                "bana+na@0"}));
}

// With FileLookup on, completion draws from the names in LookupDirectory instead of the lookup
// list, so "infierno" is ignored although it begins with "inf". Unlike history completion, the
// name's own spelling replaces the typed letters: "inf" becomes "Informe.txt" with a capital I. A
// typed path ending in a backslash completes with a name inside that folder, keeping the typed
// separator.
TEST_F(PruebaLookup, CompletaNombresDeFicheroDeLaCarpeta) {
    CarpetaTemporal carpeta;
    carpeta.Fichero("Informe.txt", "x");
    carpeta.Fichero("inventario/a.txt", "x");
    carpeta.Fichero(".oculto", "x");
    TLUEdit* e = NuevoLU(150);
    e->Settings().FileLookup = true;
    e->Settings().LookupDirectory = carpeta.Ruta();
    e->GetLookupItems()->Add("infierno"); // the history is not used for file names
    struct Caso {
        const char* tecleado;
        const char* texto;
    } casos[] = {
        {"inf", "Informe.txt"}, // the first name in order, case ignored
        {"inv", "inventario"},  // folders too
        {"inventario\\", "inventario\\a.txt"},
        {".o", ".o"}, // hidden names are left out
        {"zz", "zz"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecleado);
        // The text is emptied before each case, so the typed letters are the whole text and the
        // selection start can be checked against their length.
        e->SetText("");
        e->SetFocus();
        SimulateTyping(c.tecleado);
        EXPECT_EQ(e->GetText(), c.texto);
        // The selection start stays right after the typed part whatever was added, for example 3
        // for "inf". Where nothing completes, it is simply the end of the text.
        EXPECT_EQ(e->GetSelStart(), AnsiString(c.tecleado).Length());
        siguiente->SetFocus();
    }
}

// On leaving with AutoHistory on, the text goes into the list at the front (ahdFirst) or the back
// (ahdLast), and a limit drops entries from the opposite end. Start from uno, dos, tres and add
// "nuevo" with limit 3. At the front this gives nuevo, uno, dos, dropping tres. At the back it
// gives dos, tres, nuevo, dropping uno. A limit of 0 keeps all four.
TEST_F(PruebaLookup, AlSalirGuardaElTextoDelanteODetrasConLimite) {
    struct Caso {
        TAutoHistoryDirection direccion;
        int limite;
        std::vector<std::string> historia;
    } casos[] = {
        {ahdFirst, 3, {"nuevo", "uno", "dos"}},
        {ahdLast, 3, {"dos", "tres", "nuevo"}},
        {ahdFirst, 0, {"nuevo", "uno", "dos", "tres"}},
        {ahdLast, 0, {"uno", "dos", "tres", "nuevo"}},
    };
    for (const Caso& c : casos) {
        // Direction times ten plus limit is one number that tells the four cases apart in a
        // failure message.
        SCOPED_TRACE(c.direccion * 10 + c.limite);
        TLUEdit* e = NuevoLU(150);
        for (const char* s : {"uno", "dos", "tres"})
            e->GetLookupItems()->Add(s);
        e->Settings().AutoHistory = true;
        e->Settings().AutoHistoryDirection = c.direccion;
        e->Settings().AutoHistoryLimit = c.limite;
        AnsiString anadido;
        // OnAddToHistory reports the text that went into the list. It is checked only after the
        // first Tab.
        e->Settings().OnAddToHistory = [&](TObject*, const AnsiString& s) { anadido = s; };
        e->SetFocus();
        SimulateTyping("nuevo");
        SimulateKeyStroke(VK_TAB);
        EXPECT_EQ(Lista(*e->GetLookupItems()), c.historia);
        EXPECT_EQ(anadido, "nuevo");
        // A text already there (in any case) is not added again.
        e->SetFocus();
        // "DOS" matches "dos" ignoring case, so the list must come out of this second Tab
        // unchanged, order included.
        e->SetText("DOS");
        SimulateKeyStroke(VK_TAB);
        EXPECT_EQ(Lista(*e->GetLookupItems()), c.historia);
        delete e;
    }
}

// Runs for edit and combo. The combo's history is its own item list; the edit's is the separate
// lookup list. The Accept handler gets the text and its position in the history, -1 when absent.
// Refusing "malo" keeps focus on the control, adds nothing and fires no OnExit. Accepting "bueno"
// lets focus go, makes it the only entry and fires OnExit exactly once.
TEST_F(PruebaLookup, ElVetoDeAcceptRetieneElFocoYNoAnadeNada) {
    for (bool enCombo : {false, true}) {
        SCOPED_TRACE(enCombo ? "combo" : "edit");
        TWinControl* control;
        TStrings* historia;
        TLUSettings* ajustes;
        if (enCombo) {
            TLUCombo* c = NuevoCombo(150);
            control = c, historia = c->GetItems(), ajustes = &c->Settings();
        } else {
            TLUEdit* e = NuevoLU(150);
            control = e, historia = e->GetLookupItems(), ajustes = &e->Settings();
        }
        ajustes->AutoHistory = true;
        int salidas = 0;
        control->OnExit = [&](TObject*) { ++salidas; };
        ajustes->Accept = [&](TObject*, const AnsiString& s, int idx, bool& acepta) {
            EXPECT_EQ(idx, s == "bueno" ? -1 : historia->IndexOf(s));
            acepta = s != "malo";
        };
        control->SetFocus();
        SimulateTyping("malo");
        SimulateKeyStroke(VK_TAB);
        EXPECT_EQ(Screen->GetActiveControl(), control);
        EXPECT_EQ(historia->GetCount(), 0);
        EXPECT_EQ(salidas, 0);
        // SetText puts "bueno" in without typing, and the next Tab still passes it through Accept.
        control->SetText("bueno");
        SimulateKeyStroke(VK_TAB);
        EXPECT_NE(Screen->GetActiveControl(), control);
        EXPECT_EQ(Lista(*historia), std::vector<std::string>{"bueno"});
        EXPECT_EQ(salidas, 1);
        delete control;
    }
}

// Three edits share AutoHistory, AutoSynchronize and the key. Two share section "Materiales" and
// the third is moved to "Otros". Leaving the first after typing "yeso" puts the word into b's
// list, though b never had focus. The edit with the other section gets nothing, so only controls
// with the same key and section receive the entry. Persist's Enable is never set in this test.
TEST_F(PruebaLookup, LosHermanosDelMismoAlmacenRecibenLaHistoria) {
    TLUEdit* a = NuevoLU(150);
    TLUEdit* b = NuevoLU(180);
    TLUEdit* otroAlmacen = NuevoLU(210);
    for (TLUEdit* e : {a, b, otroAlmacen}) {
        e->Settings().AutoHistory = true;
        e->Settings().AutoSynchronize = true;
        e->GetPersist()->SetKey("h.ini");
        e->GetPersist()->SetSection("Materiales");
    }
    otroAlmacen->GetPersist()->SetSection("Otros");
    a->SetFocus();
    SimulateTyping("yeso");
    SimulateKeyStroke(VK_TAB);
    EXPECT_EQ(Lista(*b->GetLookupItems()), std::vector<std::string>{"yeso"});
    EXPECT_EQ(otroAlmacen->GetLookupItems()->GetCount(), 0);
}

// Tab order 0 puts the edit first, so Return as Tab has a next control to move to. With
// ShowModified on, typing marks the edit modified and sets its font to the modified colour.
TEST_F(PruebaLookup, IntroPasaAlSiguienteYElColorMarcaLoModificado) {
    TLUEdit* e = NuevoLU(20);
    e->SetTabOrder(0);
    e->Settings().ReturnIsTab = true;
    e->Settings().ShowModified = true;
    e->SetModifiedColor(clRed);
    const TColor normal = e->GetFont()->GetColor();
    e->SetFocus();
    SimulateTyping("hola");
    EXPECT_TRUE(e->GetModifiedState());
    EXPECT_EQ(e->GetFont()->GetColor(), clRed);
    SimulateKeyStroke(VK_RETURN);
    // The focus change is checked only after the application's pending messages are processed.
    Application->ProcessMessages();
    EXPECT_NE(Screen->GetActiveControl(), e);
    EXPECT_EQ(e->GetText(), "hola");
    // Leaving accepts nothing: the text still differs from the last one accepted.
    EXPECT_TRUE(e->GetModifiedState());
    EXPECT_EQ(e->GetFont()->GetColor(), clRed);
    // Makes sure the two red checks really show a change from the font's normal colour.
    EXPECT_NE(normal, clRed);
}

// Leaving either control keeps its modified state and colour, however often it is left.
TEST_F(PruebaLookup, SalirNoAceptaElTextoNiQuitaElColorDeModificado) {
    // Each control gets ShowModified with red, is typed into once, then is left by Tab twice, with
    // a refocus in between. After each leave it must be unfocused yet still modified and red.
    TLUEdit* e = NuevoLU(20);
    TLUCombo* c = NuevoCombo(100);
    struct Caso {
        const char* control;
        TWinControl* w;
        std::function<bool()> modificado;
        std::function<TColor()> color;
    };
    // The lambdas capture the controls by reference, so the array can be built before the settings
    // are applied below.
    const Caso casos[] = {
        {"edit", e, [&] { return e->GetModifiedState(); },
         [&] { return e->GetFont()->GetColor(); }},
        {"combo", c, [&] { return c->GetModifiedState(); },
         [&] { return c->GetFont()->GetColor(); }},
    };
    e->Settings().ShowModified = true;
    e->SetModifiedColor(clRed);
    c->Settings().ShowModified = true;
    c->SetModifiedColor(clRed);
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.control);
        k.w->SetFocus();
        SimulateTyping("abc");
        // ASSERT stops this case if typing did not mark the control modified, since the leave
        // checks would then prove nothing.
        ASSERT_TRUE(k.modificado());
        for (int vez = 0; vez < 2; ++vez) {
            SimulateKeyStroke(VK_TAB);
            Application->ProcessMessages();
            EXPECT_FALSE(k.w->Focused());
            EXPECT_TRUE(k.modificado());
            EXPECT_EQ(k.color(), clRed);
            k.w->SetFocus();
        }
    }
}

// Adds a temporary folder for the INI files. Bytes reads a file whole in binary mode, so the
// "\r\n" line ends and the exact layout are compared.
class PruebaPersistencia : public PruebaLookup {
protected:
    CarpetaTemporal carpeta;
    std::string Bytes(const AnsiString& f) {
        std::ifstream in(f.str(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// With MaxCount on and Count 3, only the last three of five entries are saved, as Item1 to Item3,
// and deleting the control writes them. A combo whose parent is set between BeginLoading and
// EndLoading reads them into its items. A blank Item2 ends the list, so only "tres" loads although
// Item3 still holds "cinco". Saving one entry with Count 2 writes an empty Item2, and Item3
// disappears, so the section is written anew rather than key by key.
TEST_F(PruebaPersistencia, IdaYVueltaPorUnFicheroIni) {
    const AnsiString ini = carpeta.Ruta() + "historia.ini";
    {
        TLUEdit* e = NuevoLU(150);
        e->GetPersist()->SetEnable(true);
        e->GetPersist()->SetKey(ini);
        e->GetPersist()->SetSection("Buscar");
        e->GetPersist()->SetMaxCount(true);
        e->GetPersist()->SetCount(3);
        for (const char* s : {"uno", "dos", "tres", "cuatro", "cinco"})
            e->GetLookupItems()->Add(s);
        delete e; // saved when the control goes
    }
    EXPECT_EQ(Bytes(ini), "[Buscar]\r\nItem1=tres\r\nItem2=cuatro\r\nItem3=cinco\r\n");

    // Loaded at the end of loading, into the combo's items.
    TLUCombo* c = new TLUCombo(ventana.get());
    c->GetPersist()->SetEnable(true);
    c->GetPersist()->SetKey(ini);
    c->GetPersist()->SetSection("Buscar");
    c->BeginLoading();
    c->SetParent(ventana.get());
    c->EndLoading();
    EXPECT_EQ(Lista(*c->GetItems()), (std::vector<std::string>{"tres", "cuatro", "cinco"}));

    // A gap ends the history; Count beyond the entries writes empty values.
    {
        // The TIniFile lives in its own block, so it is gone before the combo reads the file.
        TIniFile f(ini);
        f.WriteString("Buscar", "Item2", "");
    }
    c->GetItems()->Clear();
    c->LoadPersist();
    EXPECT_EQ(Lista(*c->GetItems()), std::vector<std::string>{"tres"});
    c->GetPersist()->SetMaxCount(true);
    c->GetPersist()->SetCount(2);
    c->SavePersist();
    EXPECT_EQ(Bytes(ini), "[Buscar]\r\nItem1=tres\r\nItem2=\r\n");
}

// Histories keep their entries' edge blanks and quotes; a history holding a line break
// (which a value cannot hold) leaves the store as it was.
TEST_F(PruebaPersistencia, LasEntradasConservanBordesYComillas) {
    // Entries with edge blanks, a tab, both kinds of quote and an "=" are saved and loaded back
    // unchanged. Once an entry with a line break is added, saving leaves every byte of the file as
    // it was, so the good entries are not rewritten either.
    const AnsiString ini = carpeta.Ruta() + "bordes.ini";
    const std::vector<std::string> historia{" / ", "\"Informe\"", "'a'", "\tb ", "x=y"};
    TLUEdit* e = NuevoLU(150);
    e->GetPersist()->SetEnable(true);
    e->GetPersist()->SetKey(ini);
    e->GetPersist()->SetSection("Buscar");
    for (const std::string& s : historia)
        e->GetLookupItems()->Add(AnsiString(s));
    e->SavePersist();
    e->GetLookupItems()->Clear();
    e->LoadPersist();
    EXPECT_EQ(Lista(*e->GetLookupItems()), historia);
    const std::string antes = Bytes(ini);
    e->GetLookupItems()->Add("dos\nlineas");
    e->SavePersist();
    EXPECT_EQ(Bytes(ini), antes);
}

// With stRegistry the history goes to the settings store. The environment variable, set for this
// test's scope, names the INI file behind the store, as the search for "Item2=Yeso" in its bytes
// shows. Key and section are used as for an INI file.
TEST_F(PruebaPersistencia, ElAlmacenDeAjustesYUnFicheroQueNoSePuedeEscribir) {
    const std::string almacen = (carpeta.Ruta() + "usuario.ini").str();
    VariableEntorno variable{"QUENBAR_REGISTRO_USUARIO", almacen.c_str()};
    TLUEdit* e = NuevoLU(150);
    e->GetPersist()->SetEnable(true);
    e->GetPersist()->SetStorage(stRegistry);
    e->GetPersist()->SetKey("Software\\Quenbar\\Pruebas");
    e->GetPersist()->SetSection("Historia");
    e->GetLookupItems()->Add("Ladrillo");
    e->GetLookupItems()->Add("Yeso");
    e->SavePersist();
    e->GetLookupItems()->Clear();
    e->LoadPersist();
    EXPECT_EQ(Lista(*e->GetLookupItems()), (std::vector<std::string>{"Ladrillo", "Yeso"}));
    EXPECT_NE(Bytes(almacen).find("Item2=Yeso"), std::string::npos);

    // A store in a folder that is a file: nothing is written, nothing is raised, the history
    // that could not be read is empty.
    carpeta.Fichero("bloqueo", "x");
    // The new key points inside "bloqueo", which is a file, so the INI file can be neither created
    // nor read.
    e->GetPersist()->SetStorage(stInifile);
    e->GetPersist()->SetKey(carpeta.Ruta() + "bloqueo/h.ini");
    EXPECT_NO_THROW(e->SavePersist());
    EXPECT_NO_THROW(e->LoadPersist());
    // The failed load still empties the list, which held Ladrillo and Yeso before it.
    EXPECT_EQ(e->GetLookupItems()->GetCount(), 0);
    e->GetLookupItems()->Add("x");
    // Deleting the control writes the history again, as in the first persistence test, and that
    // write must fail quietly too.
    EXPECT_NO_THROW(delete e);
}

// Captures of the closed and the open combo. "lan" passes both Ladrillo entries, which share only
// "la", and completes to "lana mineral", keeping the typed lower-case start.
TEST_F(PruebaLookup, Capturas) {
    TLUEdit* e = NuevoLU(150);
    e->GetLookupItems()->Add("Hormigón armado");
    e->Settings().ShowModified = true;
    TLUCombo* c = NuevoCombo(190);
    for (const char* s : {"Ladrillo perforado", "Ladrillo hueco", "Lana mineral"})
        c->GetItems()->Add(s);
    e->SetFocus();
    SimulateTyping("hor");
    c->SetFocus();
    SimulateTyping("lan");
    EXPECT_EQ(c->GetText(), "lana mineral");
    // The non-empty path returned by SaveCapture is the only check made on the closed capture.
    EXPECT_FALSE(SaveCapture(ventana.get(), "lookup_combo_cerrado").IsEmpty());
    c->SetDroppedDown(true);
    // The open list is shown in its own popup window, so that window is grabbed and saved as a
    // separate image in the capture folder.
    auto* w = qobject_cast<QComboBox*>(c->GetWidget());
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->view()->isVisible());
    EXPECT_TRUE(w->view()->window()->grab().save(
        QString::fromStdString((CaptureFolder() + "/lookup_combo_desplegado.png").str())));
    // Closed again so the popup does not stay open after the test.
    c->SetDroppedDown(false);
}

} // namespace
