// The typed edit driven as a user drives it: typing and pasting per type and regional
// separator, focus entry and exit, Escape, Return as Tab, prefix and suffix, the attached
// label, the lookup list and the stored history.

#include "tests/controles/edit/prueba_kav_comun.h"

#include "plataforma/base/files.h"
#include "plataforma/base/ini_file.h"
#include "plataforma/gui/services/capture.h"
#include "plataforma/gui/services/clipboard.h"
#include "tests/comun/carpeta_temporal.h"
#include "tests/comun/pruebas.h"
#include "tests/comun/semillas.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// --- typing ---

// A type with its sign, decimals and regional separator; what is typed or pasted into the
// whole (selected) value; the value that results.
struct Entrada {
    // Shown by PrintTo in place of the whole struct, so a failing row of a parameter table is
    // named by this text.
    const char* caso;
    // Given to SetEditType; it decides which characters a keystroke or a paste may bring in.
    TKavEditType tipo;
    // Given to SetSigned; without it a "-" is dropped when typed and makes a paste fail, as the
    // "menos sin signo" row shows.
    bool conSigno;
    // Given to SetPrecision; an etNumeric edit keeps a precision of 0 whatever is set.
    short decimales;
    // The regional decimal separator for SeparadoresRegionales; the thousands separator is the
    // other of ',' and '.', so ',' means "1.234,5".
    char separador;
    // Typed key by key in the typing suite, or put whole on the clipboard and pasted with Ctrl+V
    // in the pasting suite.
    const char* entrada;
    // What GetText must return afterwards; for a refused paste it is the value Preparar left.
    const char* resultado;
};

// Named by its case in the test lists.
void PrintTo(const Entrada& e, std::ostream* os) {
    *os << e.caso;
}

// One fixture serves both parameter tables; the two aliases below give the typing and the pasting
// suites names of their own.
class EntradaPorTipo : public PruebaKav, public ::testing::WithParamInterface<Entrada> {
protected:
    // The edit of the case, entered, its value selected.
    void Preparar() {
        // Preparar reads the current row, so it only works inside a TEST_P body.
        const Entrada& e = GetParam();
        edit->SetEditType(e.tipo);
        edit->SetSigned(e.conSigno);
        edit->SetPrecision(e.decimales);
        // Only an etValidChars row reads this set; with it, "xyz" typed leaves "xz".
        edit->SetValidChars("xz");
        // The value is emptied before the focus comes in, so in numeric types the selection covers
        // whatever zero SetText formatted, such as "0,00" for two decimals.
        edit->SetText("");
        edit->SetFocus();
        // Everything is selected so that the first key or the paste replaces the value instead of
        // going in beside it.
        edit->SelectAll();
    }
};

using EscrituraPorTipo = EntradaPorTipo;

// Typing goes through the same key handling a user's keys take, character by character.
TEST_P(EscrituraPorTipo, CadaTipoDejaPasarSoloLoSuyo) {
    const Entrada& t = GetParam();
    // Created before Preparar so that the formatting done by SetText already uses the row's
    // separators; they go back when sep leaves scope.
    SeparadoresRegionales sep(t.separador);
    Preparar();
    // Each character of the row's input is a separate keystroke, so an earlier key can change how
    // a later one is taken (sign, separator, full decimals).
    SimulateTyping(t.entrada);
    EXPECT_EQ(edit->GetText(), t.resultado) << t.caso;
}

// Worked rows: "12a-3" unsigned drops 'a' and '-' to give "123"; signed, "12-3" moves the sign to
// the front to give "-123", and "12--" toggles it twice to give "12"; "1.257" keeps two decimals,
// "1.25"; in "3,1,4" the second ',' only moves the caret after the first, so '4' goes in before
// the '1', giving "3,41"; money "1234567" shows "1.234.567"; a range drops a leading separator and
// a second one in a row.
const Entrada kTecleos[] = {
    {"entero sin signo", etNumeric, false, 0, ',', "12a-3", "123"},
    {"entero con signo: el menos va delante", etNumeric, true, 0, ',', "12-3", "-123"},
    {"signo dos veces se quita", etNumeric, true, 0, ',', "12--", "12"},
    {"decimal con coma", etFloat, false, 2, ',', "1,5", "1,5"},
    {"sin decimales no hay separador", etFloat, false, 0, '.', "1.5", "15"},
    {"decimales llenos", etFloat, false, 2, '.', "1.257", "1.25"},
    {"segundo separador lleva tras el primero", etFloat, false, 2, ',', "3,1,4", "3,41"},
    {"moneda agrupa miles", etMoney, false, 2, ',', "1234567", "1.234.567"},
    {"moneda con decimales", etMoney, false, 2, '.', "1234.5", "1,234.5"},
    {"mayusculas", etUppercase, false, 0, ',', "abñ", "ABÑ"},
    {"minusculas", etLowerCase, false, 0, ',', "ABÑ", "abñ"},
    {"mayusculas y minusculas", etMixedCase, false, 0, ',', "mcdonald of the year ii",
     "McDonald Of The Year II"},
    {"hexadecimal", etHex, false, 0, ',', "1aG-", "1a-"},
    {"alfanumerico", etAlphaNumeric, false, 0, ',', "a-1 b", "a1b"},
    {"caracteres validos", etValidChars, false, 0, ',', "xyz", "xz"},
    {"rango", etRange, false, 0, ',', "1-5,7", "1-5,7"},
    {"rango: separador al principio", etRange, false, 0, ',', ",1", "1"},
    {"rango: dos separadores seguidos", etRange, false, 0, ',', "1,-2", "1,2"},
};
// One test per row of kTecleos; failure output names the row by its caso through PrintTo.
INSTANTIATE_TEST_SUITE_P(Tipos, EscrituraPorTipo, ::testing::ValuesIn(kTecleos));

// Once the decimals are full, a digit typed among them overwrites the one after the caret, and a
// separator typed where one already exists only moves the caret past it.
TEST_F(PruebaKav, DecimalesLlenosReemplazanElDigitoYElSeparadorLlevaTrasEl) {
    SeparadoresRegionales sep('.');
    edit->SetEditType(etFloat);
    edit->SetPrecision(2);
    // Without this, SetFocus would select the whole value and the caret position set below would
    // not stand alone.
    edit->SetAutoSelect(false);
    edit->SetText("1.25");
    edit->SetFocus();
    edit->SetSelStart(2); // before the "2"
    // With "1.25", two decimals and the caret before the '2', the '7' takes the place of the '2'
    // and gives "1.75" rather than "1.725".
    SimulateTyping("7");
    EXPECT_EQ(edit->GetText(), "1.75");
    edit->SetSelStart(0);
    // The caret is at 0 and the value already holds a separator, so nothing is added and the caret
    // jumps to just after it, position 2.
    SimulateTyping(".");
    EXPECT_EQ(edit->GetText(), "1.75");
    EXPECT_EQ(edit->GetSelStart(), 2);
}

// A decimal separator typed into an empty decimal value writes "0." first; with no decimals
// allowed, it writes nothing.
TEST_F(PruebaKav, ElSeparadorEnUnValorVacioEscribeCero) {
    SeparadoresRegionales sep('.');
    edit->SetEditType(etFloat);
    edit->SetPrecision(2);
    edit->SetFocus();
    // Raw window text, so the field is empty and not the formatted zero SetText would leave.
    edit->SetWindowTextForTest("");
    SimulateTyping(".5");
    EXPECT_EQ(edit->GetText(), "0.5");
    // At precision 0 the separator has nowhere to go, so the empty field stays empty.
    edit->SetPrecision(0);
    edit->SetWindowTextForTest("");
    SimulateTyping(".");
    EXPECT_EQ(edit->GetText(), "");
}

// With the whole money value selected, the separator replaces it with a zero value whose decimals
// are filled with zeros, and puts the caret after the separator to type decimals.
TEST_F(PruebaKav, MonedaSeleccionadaEntera_ElSeparadorEmpiezaDeCero) {
    SeparadoresRegionales sep(',');
    edit->SetEditType(etMoney);
    edit->SetPrecision(2);
    edit->SetText("12,50");
    edit->SetFocus();
    edit->SelectAll();
    // "12,50" selected, ',' typed: the value becomes "0,00" with the caret at 2, between the
    // separator and the decimals.
    SimulateTyping(",");
    EXPECT_EQ(edit->GetText(), "0,00");
    EXPECT_EQ(edit->GetSelStart(), 2);
}

// "-" typed over a selection of a signed decimal or money value: it replaces the selection
// only as the sign (at the value's start, no other "-" left); anywhere else it is dropped
// and the value stays whole.
TEST_F(PruebaKav, ElMenosSobreUnaSeleccionSoloEntraComoSigno) {
    // Worked rows: in "123" from 0, length 1, "-" is at the start with no '-' left, so it replaces
    // the '1' and gives "-23"; in money "1.234" the selected "1." becomes the sign, "-234"; in
    // "-12" from 1 it is not at the start and is dropped; in "-12" from 0, length 2, the old sign
    // is inside the selection, so "-2" results.
    struct Caso {
        TKavEditType tipo;
        const char* valor;
        // Selection start and length as positions in the window text, separators included.
        int desde, largo;
        const char* resultado;
    } casos[] = {
        {etFloat, "123", 1, 1, "123"},  {etMoney, "123", 1, 1, "123"},
        {etFloat, "123", 0, 1, "-23"},  {etMoney, "1.234", 0, 2, "-234"},
        {etFloat, "-12", 1, 1, "-12"},  {etFloat, "-12", 0, 2, "-2"},
        {etMoney, "123", 0, 3, "-"},    {etFloat, "-12", 2, 1, "-12"},
        {etNumeric, "123", 0, 3, "-"},  {etNumeric, "123", 1, 1, "123"},
        {etNumeric, "-12", 0, 2, "-2"}, {etNumeric, "-12", 2, 1, "-12"},
    };
    // The separator stays ',' for every row, so '.' in "1.234" is a thousands separator.
    SeparadoresRegionales sep(',');
    edit->SetSigned(true);
    edit->SetPrecision(2);
    // Auto-select off, so that SetFocus leaves the selection the loop sets for each row.
    edit->SetAutoSelect(false);
    edit->SetFocus();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.valor) + " desde " + std::to_string(c.desde));
        edit->SetEditType(c.tipo);
        // Raw text: "1.234" stays as written, without a new format for the type just chosen.
        edit->SetWindowTextForTest(c.valor);
        edit->SetSelStart(c.desde);
        edit->SetSelLength(c.largo);
        SimulateTyping("-");
        EXPECT_EQ(edit->GetText(), c.resultado);
    }
}

// A signed value typed over the whole selected value replaces it in every numeric type, with
// a prefix, a suffix or both around it, and with a length limit every type keeps the same.
TEST_F(PruebaKav, UnValorConSignoEscritoSobreElSeleccionadoLoSustituye) {
    // Every combination of framing and numeric type ends as "-45", and GetInt reads -45.
    SeparadoresRegionales sep(',');
    edit->SetSigned(true);
    const struct {
        const char *prefijo, *sufijo;
    } marcos[] = {{"", ""}, {"$ ", ""}, {"", " kg"}, {"N: ", " u"}};
    // The prefix and suffix are outside the value, so they must not change where the typed sign
    // lands.
    for (const auto& m : marcos) {
        for (TKavEditType tipo : {etNumeric, etFloat, etMoney}) {
            SCOPED_TRACE(std::string(m.prefijo) + "|" + m.sufijo + " tipo " + std::to_string(tipo));
            edit->SetPrefix(m.prefijo);
            edit->SetSuffix(m.sufijo);
            edit->SetEditType(tipo);
            edit->SetText("123");
            // Each round sets a fresh value and enters again, so the typed text replaces the
            // entire value and not part of the previous round's.
            edit->SetFocus(); // all of it selected
            SimulateTyping("-45");
            // Leaving formats the value; GetText then returns it without the prefix or suffix
            // around it.
            siguiente->SetFocus();
            EXPECT_EQ(edit->GetText(), "-45");
            EXPECT_EQ(edit->GetInt(), -45);
        }
    }
    edit->SetPrefix("");
    edit->SetSuffix("");
    // With a three-character limit only the agreement of the three types is checked, not which
    // text the limit leaves.
    edit->SetLengthLimit(3);
    std::vector<std::string> limitados;
    for (TKavEditType tipo : {etNumeric, etFloat, etMoney}) {
        edit->SetEditType(tipo);
        edit->SetText("123");
        edit->SetFocus();
        // Typing a sign and four digits, more than the limit allows, so each type has to cut the
        // input somewhere.
        SimulateTyping("-4567");
        siguiente->SetFocus();
        limitados.push_back(edit->GetText().str());
    }
    // The three results are compared with the first one; a difference between types fails,
    // whatever the first is.
    EXPECT_EQ(limitados, std::vector<std::string>(3, limitados[0]));
    // Takes back the limit of three before the sign checks that follow.
    edit->SetLengthLimit(0);
    // With nothing selected "-" is still the sign toggle.
    edit->SetEditType(etNumeric);
    edit->SetText("123");
    edit->SetFocus();
    // The caret sits inside the digits with nothing selected; "-" there adds a sign at the front
    // instead of being inserted at the caret.
    edit->SetSelStart(2);
    edit->SetSelLength(0);
    SimulateTyping("-");
    EXPECT_EQ(edit->GetText(), "-123");
}

// The sign toggle works on the value only: the prefix stays first and the suffix last in the
// window text.
TEST_F(PruebaKav, ElSignoConPrefijoYSufijoLosDejaEnSuSitio) {
    edit->SetEditType(etNumeric);
    edit->SetSigned(true);
    edit->SetPrefix("#");
    edit->SetSuffix(" uds");
    edit->SetText("12");
    edit->SetFocus();
    // Window-text position 3 of "#12 uds", right after the "12".
    edit->SetSelStart(3);
    SimulateTyping("-");
    // The sign goes after the prefix, not at position 0 of the window text.
    EXPECT_EQ(edit->WindowTextForTest(), "#-12 uds");
    // A second "-" takes the sign away again, leaving prefix and suffix as they were.
    SimulateTyping("-");
    EXPECT_EQ(edit->WindowTextForTest(), "#12 uds");
    EXPECT_EQ(edit->GetText(), "12");
}

// Reaching the length limit sends the focus on when TabOnFullLength is set; coming back, further
// integer digits are refused while decimals can still be typed.
TEST_F(PruebaKav, LongitudLimitadaPasaAlSiguienteControlYNoAdmiteMasEnteros) {
    SeparadoresRegionales sep(',');
    edit->SetEditType(etFloat);
    edit->SetPrecision(2);
    edit->SetLengthLimit(3);
    // Without this the edit would keep the focus at a full length.
    edit->SetTabOnFullLength(true);
    edit->SetText("");
    edit->SetFocus();
    edit->SelectAll();
    SimulateTyping("12");
    EXPECT_TRUE(edit->Focused());
    SimulateTyping("3");
    // The focus moves when pending messages are handled, so the check comes after ProcessMessages.
    Application->ProcessMessages();
    EXPECT_TRUE(siguiente->Focused());
    edit->SetFocus();
    // Caret right after "123", the three integer digits the limit allows.
    edit->SetSelStart(3);
    edit->SetSelLength(0);
    // Formatted at the exit; a fourth integer digit is dropped, the separator goes after
    // the one there, and the full decimals are overwritten.
    EXPECT_EQ(edit->GetText(), "123,00");
    // A fourth integer digit would pass the limit of three, so it is dropped and the text stays
    // "123,00".
    SimulateTyping("4");
    EXPECT_EQ(edit->GetText(), "123,00");
    // The separator is already there, so ',' only moves the caret past it, to position 4.
    SimulateTyping(",");
    EXPECT_EQ(edit->GetSelStart(), 4);
    // Decimals full: the '5' overwrites the first '0', giving "123,50".
    SimulateTyping("5");
    EXPECT_EQ(edit->GetText(), "123,50");
    // Backspace removes the '5' before the caret, so only one decimal digit is left: "123,0".
    SimulateKeyStroke(VK_BACK);
    EXPECT_EQ(edit->GetText(), "123,0");
}

// With ExcelStyleDecimalSeparator the keypad decimal key writes the regional separator, here ',',
// whatever the key itself produces.
TEST_F(PruebaKav, ElPuntoDelTecladoNumericoEscribeElSeparadorRegional) {
    SeparadoresRegionales sep(',');
    edit->SetEditType(etFloat);
    edit->SetPrecision(2);
    // Without it the keypad key would be taken as its own character.
    edit->SetExcelStyleDecimalSeparator(true);
    edit->SetText("");
    edit->SetFocus();
    edit->SelectAll();
    SimulateTyping("1");
    // A keystroke, not a typed character, since the key's meaning is what is under test.
    SimulateKeyStroke(VK_DECIMAL);
    SimulateTyping("5");
    EXPECT_EQ(edit->GetText(), "1,5");
}

// --- pasting ---

using PegadoPorTipo = EntradaPorTipo;

// A paste is taken as a whole or refused as a whole; a refused paste leaves the value Preparar
// set, never part of the clipboard text.
TEST_P(PegadoPorTipo, ElPegadoSeAceptaOSeRechazaEntero) {
    const Entrada& p = GetParam();
    SeparadoresRegionales sep(p.separador);
    Preparar();
    // The clipboard holds the row's input before Ctrl+V, so the paste reads exactly that text.
    Clipboard()->SetAsText(p.entrada);
    // The real shortcut, so the edit's own key handling decides the paste.
    SimulateKeyStroke('V', {ssCtrl});
    EXPECT_EQ(edit->GetText(), p.resultado) << p.caso;
}

// Worked rows: with ',' decimal, "56.789" is a well grouped integer and is kept, while "5.6789"
// has a group of four and gives "0"; "1,5" in a two-decimal float comes in as "1,50"; money
// "1234,5" becomes "1.234,50"; a hex, range or alphanumeric edit refuses every paste, keeping "0"
// or "".
const Entrada kPegados[] = {
    {"texto", etString, false, 0, ',', "hola", "hola"},
    {"mayusculas", etUppercase, false, 0, ',', "hola", "HOLA"},
    {"entero con letra", etNumeric, false, 0, ',', "12a", "0"},
    {"entero", etNumeric, false, 0, ',', "123", "123"},
    {"menos en medio", etNumeric, true, 0, ',', "12-3", "0"},
    {"menos sin signo", etNumeric, false, 0, ',', "-3", "0"},
    {"negativo con signo", etNumeric, true, 0, ',', "-3", "-3"},
    {"entero agrupado", etNumeric, false, 0, ',', "56.789", "56.789"},
    {"entero agrupado con punto decimal", etNumeric, false, 0, '.', "56,789", "56,789"},
    {"entero negativo agrupado", etNumeric, true, 0, ',', "-1.056.789", "-1.056.789"},
    {"entero mal agrupado", etNumeric, false, 0, ',', "5.6789", "0"},
    {"entero con decimales", etNumeric, false, 0, ',', "56.789,5", "0"},
    {"decimal sin decimales", etFloat, false, 0, '.', "1.5", "0"},
    {"decimal a su precision", etFloat, false, 2, ',', "1,5", "1,50"},
    {"moneda", etMoney, false, 2, ',', "1234,5", "1.234,50"},
    {"hexadecimal nunca", etHex, false, 0, ',', "AB", "0"},
    {"rango nunca", etRange, false, 0, ',', "1-3", ""},
    {"alfanumerico", etAlphaNumeric, false, 0, ',', "ab 1", ""},
};
// Failure output names each row through PrintTo, as in the typing suite.
INSTANTIATE_TEST_SUITE_P(Tipos, PegadoPorTipo, ::testing::ValuesIn(kPegados));

// The paste handler sees the whole value the paste would give, not the clipboard text, and can
// refuse it; when allowed, the text goes in at the caret.
TEST_F(PruebaKav, ElPegadoPuedeVetarseYSeInsertaEnElCursor) {
    edit->SetText("ac");
    edit->SetFocus();
    edit->SetSelStart(1);
    edit->SetSelLength(0);
    Clipboard()->SetAsText("b");
    AnsiString propuesto;
    bool permitir = true;
    // The handler writes the last proposed value and copies the current permitir flag into allow,
    // so one handler serves both the refused and the allowed paste.
    edit->OnClipboardPaste = [&](TObject*, const AnsiString& v, bool& allow) {
        propuesto = v;
        allow = permitir;
    };
    permitir = false;
    edit->PasteFromClipboard();
    // "b" at position 1 of "ac" proposes "abc", the value after the paste.
    EXPECT_EQ(propuesto, "abc");
    EXPECT_EQ(edit->GetText(), "ac");
    permitir = true;
    edit->PasteFromClipboard();
    EXPECT_EQ(edit->GetText(), "abc");
    // The caret ends after the pasted text: 1 + 1 = 2.
    EXPECT_EQ(edit->GetSelStart(), 2);
    EXPECT_TRUE(edit->GetModified());
}

// --- value model ---

// A money value set while its form is built, before it is shown: the user's first change
// is reported and regrouped, as every later one.
TEST_F(PruebaKav, MonedaPuestaAntesDeLaVentanaAvisaDelPrimerCambio) {
    // Same regional setup for all three ways of setting the value before the form is shown.
    SeparadoresRegionales sep(',');
    struct Caso {
        const char* como;
        // Captureless lambdas convert to this plain function pointer, one per way of setting the
        // value.
        void (*poner)(TKavEdit*);
    } casos[] = {
        {"SetFloat", [](TKavEdit* e) { e->SetFloat(1234); }},
        {"SetInt", [](TKavEdit* e) { e->SetInt(1234); }},
        {"AutoThousandSeparator",
         [](TKavEdit* e) {
             e->SetText("1234");
             e->SetAutoThousandSeparator(true);
         }},
    };
    for (const Caso& k : casos) {
        // A form local to the iteration owns the edit, so both are destroyed before the next case
        // and no case sees another's window.
        TForm f(nullptr);
        f.SetBounds(0, 0, 300, 100);
        auto* e = new EditPrueba(&f);
        e->SetParent(&f);
        e->SetBounds(10, 10, 150, 21);
        e->SetEditType(etMoney);
        // The value is set while the form is still hidden; the first change typed after Show must
        // still be grouped and reported.
        k.poner(e);
        EXPECT_EQ(e->GetText(), "1.234") << k.como;
        int cambios = 0;
        // Attached after the value is set, so only the changes typed below are counted.
        e->OnChange = [&](TObject*) { ++cambios; };
        f.Show();
        e->SetFocus();
        // Caret at the end of "1.234", after the last digit.
        e->SetSelStart(5);
        e->SetSelLength(0);
        // "5" typed makes "12345", regrouped as "12.345", and raises one OnChange.
        SimulateTyping("5", e);
        EXPECT_EQ(e->GetText(), "12.345") << k.como;
        EXPECT_EQ(cambios, 1) << k.como;
        SimulateTyping("6", e);
        EXPECT_EQ(e->GetText(), "123.456") << k.como;
        EXPECT_EQ(cambios, 2) << k.como;
    }
}

// A money value longer than a double holds keeps every digit typed, while typing and when
// the focus leaves it.
TEST_F(PruebaKav, MonedaLargaConservaSusDigitos) {
    // Seventeen digits are more than a double holds exactly, so the text must keep the digits as
    // typed and not rebuild them from a number.
    SeparadoresRegionales sep(',');
    edit->SetEditType(etMoney);
    edit->SetPrecision(2);
    edit->SetText("");
    edit->SetFocus();
    edit->SelectAll();
    // Typed over the selected empty value, the digits are grouped in threes as they come.
    SimulateTyping("12345678901234567");
    EXPECT_EQ(edit->GetText(), "12.345.678.901.234.567");
    // Leaving fills the missing decimal with a zero while keeping all integer digits.
    SimulateTyping(",5");
    siguiente->SetFocus();
    EXPECT_EQ(edit->GetText(), "12.345.678.901.234.567,50");
}

// FormatMoneyText turns a number's text into grouped money text with the given decimals and
// returns true; for text that is no plain number it returns false and leaves the output alone.
TEST(TextoDeMoneda, DesdeSusDigitos) {
    SeparadoresRegionales sep(',');
    struct Caso {
        const char* valor;
        int decimales;
        const char* resultado; // nullptr: no plain number
    } casos[] = {
        {"12345678901234567,456", 2, "12.345.678.901.234.567,46"},
        {"12.345.678.901.234.567", 2, "12.345.678.901.234.567,00"},
        {"999,995", 2, "1.000,00"},
        {"-999,994", 2, "-999,99"},
        {"-0,001", 2, "0,00"},
        {"0012", 0, "12"},
        {",5", 1, "0,5"},
        {"7,25", 0, "7"},
        {"abc", 2, nullptr},
        {"1,2,3", 2, nullptr},
        {"1-2", 2, nullptr},
        {"-", 2, nullptr},
    };
    for (const Caso& k : casos) {
        // A text different from any expected result, to prove a false return does not write r.
        AnsiString r = "sin tocar";
        // Worked rows: "999,995" at two decimals rounds up to "1.000,00"; "-0,001" rounds to zero
        // without a sign, "0,00"; "7,25" at 0 decimals gives "7"; "1,2,3" with two decimal
        // separators is refused.
        const bool ok = FormatMoneyText(k.valor, k.decimales, r);
        // A null expected result in the table marks text that must be refused.
        EXPECT_EQ(ok, k.resultado != nullptr) << k.valor;
        EXPECT_EQ(r, k.resultado ? k.resultado : "sin tocar") << k.valor;
    }
}

// The window shows the prefix and suffix around the value, and GetText returns the value without
// them.
TEST_F(PruebaKav, PrefijoYSufijoRodeanElValor) {
    edit->SetPrefix("$");
    edit->SetSuffix(" EUR");
    edit->SetText("12");
    EXPECT_EQ(edit->WindowTextForTest(), "$12 EUR");
    EXPECT_EQ(edit->GetText(), "12");
    // A suffix that is not there is not cut from the value.
    edit->SetWindowTextForTest("ab");
    EXPECT_EQ(edit->GetText(), "ab");
}

// A float edit always holds a number at its precision: empty text and "abc" become "0,00", and
// "3,14159" is cut to "3,14".
TEST_F(PruebaKav, ElValorSeFormateaPorTipoYPrecision) {
    SeparadoresRegionales sep(',');
    edit->SetEditType(etFloat);
    edit->SetPrecision(2);
    edit->SetText("");
    EXPECT_EQ(edit->GetText(), "0,00");
    edit->SetText("abc");
    EXPECT_EQ(edit->GetText(), "0,00");
    edit->SetText("3,14159");
    EXPECT_EQ(edit->GetText(), "3,14");
    EXPECT_DOUBLE_EQ(edit->GetFloat(), 3.14);

    // A second edit of the fixture's default type keeps "abc" under SetPrecision(2), but after
    // SetPrecision(3) it shows "0,000".
    auto* texto = NuevoEdit(10, 200);
    texto->SetPrecision(2);
    texto->SetText("abc");
    EXPECT_EQ(texto->GetText(), "abc");
    texto->SetPrecision(3);
    EXPECT_EQ(texto->GetText(), "0,000");

    auto* entero = NuevoEdit(10, 230);
    entero->SetEditType(etNumeric);
    entero->SetText("abc");
    EXPECT_EQ(entero->GetText(), "abc");
    entero->SetPrecision(2);
    // An integer edit keeps a precision of 0, whatever is asked.
    EXPECT_EQ(entero->GetPrecision(), 0);

    auto* hex = NuevoEdit(10, 260);
    hex->SetEditType(etHex);
    hex->SetText("ff");
    // Hex text is shown upper case, and GetInt reads it as hex: "FF" is 255.
    EXPECT_EQ(hex->GetText(), "FF");
    EXPECT_EQ(hex->GetInt(), 255);
}

// A whole number set with SetFloat shows its thousands grouped, and GetInt reads all of it
// back, as GetFloat does, whichever separators the region uses.
TEST_F(PruebaKav, GetIntLeeElEnteroConSusMilesAgrupados) {
    // An integer edit given a value through SetFloat shows it grouped, with either regional pair
    // of separators.
    edit->SetEditType(etNumeric);
    const struct {
        double valor;
        const char* conComa;  // decimal ",", thousands "."
        const char* conPunto; // decimal ".", thousands ","
    } casos[] = {
        {1234567, "1.234.567", "1,234,567"},
        {-1234567, "-1.234.567", "-1,234,567"},
        {1000, "1.000", "1,000"},
        {999, "999", "999"},
        {0, "0", "0"},
        {2147483647, "2.147.483.647", "2,147,483,647"},
    };
    // sep is rebuilt for each decimal separator and restored at the end of every outer pass.
    for (char decimal : {',', '.'}) {
        SeparadoresRegionales sep(decimal);
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(1, decimal) + " " + std::to_string(c.valor));
            edit->SetFloat(c.valor);
            // Worked row: 1234567 shows "1.234.567" with ',' decimal and "1,234,567" with '.'
            // decimal.
            EXPECT_EQ(edit->GetText(), AnsiString(decimal == ',' ? c.conComa : c.conPunto));
            // 2147483647 is the largest int, so the grouped text of the last row must still read
            // back without loss.
            EXPECT_EQ(edit->GetInt(), static_cast<int>(c.valor));
            EXPECT_DOUBLE_EQ(edit->GetFloat(), c.valor);
        }
    }
}

// A value grouped at the thousands is the same number in each numeric type; text that is no
// number of the new type still becomes 0.
TEST_F(PruebaKav, CambiarDeTipoNumericoConservaElValorAgrupado) {
    // A value shown grouped keeps its number across a type change; text that is no number of the
    // new type becomes "0".
    SeparadoresRegionales sep(',');
    edit->SetEditType(etMoney);
    edit->SetFocus();
    SimulateTyping("1234");
    EXPECT_EQ(edit->GetText(), "1.234");
    siguiente->SetFocus();
    edit->SetEditType(etNumeric);
    EXPECT_EQ(edit->GetText(), "1.234");
    EXPECT_EQ(edit->GetInt(), 1234);

    edit->SetFloat(56789);
    EXPECT_EQ(edit->GetText(), "56.789");
    edit->SetEditType(etFloat);
    EXPECT_DOUBLE_EQ(edit->GetFloat(), 56789);
    edit->SetEditType(etNumeric);
    EXPECT_EQ(edit->GetInt(), 56789);
    edit->SetEditType(etMoney);
    EXPECT_DOUBLE_EQ(edit->GetFloat(), 56789);

    const struct {
        TKavEditType tipo;
        const char* valor;
        const char* queda;
    } casos[] = {
        {etNumeric, "-1.234.567", "-1.234.567"},
        {etNumeric, "12.34", "0"},    // not grouped in threes
        {etNumeric, "1.234,5", "0"},  // a fraction is no integer
        {etNumeric, "1234.567", "0"}, // a first group of four
        {etFloat, "-1.234,5", "-1.234,5"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        // Each row's text goes in under a different type first, so the change below to the row's
        // type is what converts it.
        edit->SetEditType(c.tipo == etNumeric ? etFloat : etNumeric);
        // Raw text, not formatted by the type set just before.
        edit->SetWindowTextForTest(c.valor);
        edit->SetEditType(c.tipo);
        EXPECT_EQ(edit->GetText(), c.queda);
    }
}

// GetInt of a decimal edit is the whole part of what GetFloat reads, thousands included.
TEST_F(PruebaKav, GetIntDeUnDecimalEsLaParteEnteraDeSuValor) {
    // GetInt of a float edit is the whole part of GetFloat: thousands included, fraction cut
    // toward zero, and values above the int range give the int maximum.
    SeparadoresRegionales sep(',');
    edit->SetEditType(etFloat);
    edit->SetFocus();
    // With ',' decimal, the '.' here groups thousands, so the value is 1234 and not 1.234.
    SimulateTyping("1.234");
    siguiente->SetFocus();
    EXPECT_DOUBLE_EQ(edit->GetFloat(), 1234);
    EXPECT_EQ(edit->GetInt(), 1234);

    edit->SetEditType(etMoney);
    edit->SetPrecision(2);
    edit->SetText("98765,5");
    EXPECT_EQ(edit->GetText(), "98.765,50");
    // The money text "98.765,50" stays and is read as a float: GetInt gives 98765.
    edit->SetEditType(etFloat);
    EXPECT_EQ(edit->GetInt(), 98765);
    edit->SetText("-2,75");
    // The fraction is cut toward zero: -2,75 gives -2, not -3.
    EXPECT_EQ(edit->GetInt(), -2);
    edit->SetText("3.000.000.000");
    // Three thousand million is above the int range; GetInt gives 2147483647.
    EXPECT_EQ(edit->GetInt(), 2147483647);
}

// What a cut, Delete or the menu's "Eliminar" leaves of a grouped value (money, or an
// integer that SetFloat showed grouped) is grouped again, so that a later change of precision
// or type keeps it; Ctrl+Z and Escape give back the value as it was.
TEST_F(PruebaKav, QuitarDeUnValorAgrupadoLoReagrupaYDeshacerLoDevuelve) {
    // Every pair of grouped type and way of removing runs the same steps: remove, undo, remove and
    // Escape, remove and leave.
    SeparadoresRegionales sep(',');
    const struct {
        const char* como;
        // std::function so these lambdas can capture this and reach the fixture's edit.
        std::function<void()> quitar;
    } formas[] = {
        {"Ctrl+X", [] { SimulateKeyStroke('X', {ssCtrl}); }},
        {"Suprimir", [] { SimulateKeyStroke(VK_DELETE); }},
        {"Eliminar del menu", [this] { edit->Perform(WM_CLEAR, 0, 0); }},
    };
    const struct {
        TKavEditType tipo;
        std::function<void()> cambiar;
    } tipos[] = {
        {etMoney, [this] { edit->SetPrecision(2); }},
        {etNumeric, [this] { edit->SetEditType(etFloat); }},
    };
    // Without this, SetFocus would select the whole value and the selection set in quitar234 would
    // not stand alone.
    edit->SetAutoSelect(false);
    for (const auto& t : tipos) {
        for (const auto& f : formas) {
            SCOPED_TRACE(std::string(f.como) + " tipo " + std::to_string(t.tipo));
            // Going through etString at precision 0 takes back the precision or type the previous
            // round's cambiar left, before the type under test is set.
            edit->SetEditType(etString);
            edit->SetPrecision(0);
            edit->SetEditType(t.tipo);
            edit->SetFloat(1234567);
            ASSERT_EQ(edit->GetText(), "1.234.567");
            edit->SetFocus();
            // In "1.234.567" positions 2 to 4 hold "234"; removing them leaves "1..567", which the
            // edit regroups as "1.567".
            auto quitar234 = [&] {
                edit->SetSelStart(2);
                edit->SetSelLength(3);
                f.quitar();
                EXPECT_EQ(edit->GetText(), "1.567");
            };
            quitar234();
            EXPECT_TRUE(edit->GetCanUndo());
            SimulateKeyStroke('Z', {ssCtrl});
            EXPECT_EQ(edit->GetText(), "1.234.567");
            quitar234();
            // Escape gives back the value the edit had when the focus came in, as Ctrl+Z does
            // above.
            SimulateKeyStroke(VK_ESCAPE);
            EXPECT_EQ(edit->GetText(), "1.234.567");
            quitar234();
            siguiente->SetFocus();
            // Raising money to two decimals, or turning the integer into a float, must read
            // "1.567" as 1567, proving the remainder was regrouped and not left as "1..567".
            t.cambiar();
            EXPECT_DOUBLE_EQ(edit->GetFloat(), 1567);
        }
    }
    // The clipboard still holds the last text Ctrl+X cut, "234"; the Delete and menu removals
    // after it did not write it.
    EXPECT_EQ(Clipboard()->GetAsText(), "234");
}

// TextKind classifies text under the regional separators: one ',' is a float, "1.234,5" groups
// correctly, "1.2.3" does not group in threes and "1,2,3" has two decimal separators, so both are
// plain strings, as is the empty text.
TEST(TextoKav, TiposDeTextoYMayusculasMixtas) {
    SeparadoresRegionales sep(',');
    EXPECT_EQ(TextKind("123"), atNumeric);
    EXPECT_EQ(TextKind("-1,5"), atFloat);
    EXPECT_EQ(TextKind("1.234,5"), atFloat);
    // Two groups of one digit are not thousands, so this is no number.
    EXPECT_EQ(TextKind("1.2.3"), atString);
    EXPECT_EQ(TextKind("1,2,3"), atString);
    EXPECT_EQ(TextKind("AF"), atHex);
    EXPECT_EQ(TextKind(""), atString);
    EXPECT_EQ(MixedCase("o'neil"), "O'neil");
    // After "Mac" the next letter is capitalised too, giving "MacIntosh".
    EXPECT_EQ(MixedCase("macintosh"), "MacIntosh");
    EXPECT_EQ(HexToInt("1f"), 31);
    // Reading stops at the first non-hex digit: "1z" reads only the "1", which is 16 because of
    // the position it is read at in this function.
    EXPECT_EQ(HexToInt("1z"), 16);
}

// --- focus, keys ---

TEST_F(PruebaKav, ElFocoSeleccionaAntesDelSeparadorYAlSalirFormatea) {
    // With auto-select off, the focus puts the caret before the decimal separator; leaving formats
    // to the precision without touching Modified.
    SeparadoresRegionales sep(',');
    edit->SetEditType(etFloat);
    edit->SetPrecision(0);
    edit->SetText("1,5");
    edit->SetPrecision(2);
    edit->SetText("1,5");
    edit->SetWindowTextForTest("1,5");
    edit->SetAutoSelect(false);
    edit->SetFocus();
    // Caret at 1, right before the ',' of "1,5", with nothing selected.
    EXPECT_EQ(edit->GetSelStart(), 1);
    EXPECT_EQ(edit->GetSelLength(), 0);
    const bool antes = edit->GetModified();
    siguiente->SetFocus();
    EXPECT_EQ(edit->GetText(), "1,50");
    // Formatting on exit is not a user change, so Modified keeps the value it had on entry.
    EXPECT_EQ(edit->GetModified(), antes);

    auto* entero = NuevoEdit(10, 200);
    entero->SetEditType(etNumeric);
    entero->SetFocus();
    // An empty integer edit left by the focus becomes "0".
    entero->SetWindowTextForTest("");
    siguiente->SetFocus();
    EXPECT_EQ(entero->GetText(), "0");
}

// The focus colours apply only while the edit has the focus; leaving brings back clWindow and
// clWindowText.
TEST_F(PruebaKav, LosColoresDeFocoVanYVuelven) {
    edit->SetFocusColor(clYellow);
    edit->SetFocusFontColor(clRed);
    edit->SetFocus();
    EXPECT_EQ(edit->GetColor(), clYellow);
    EXPECT_EQ(edit->GetFont()->GetColor(), clRed);
    siguiente->SetFocus();
    EXPECT_EQ(edit->GetColor(), clWindow);
    EXPECT_EQ(edit->GetFont()->GetColor(), clWindowText);
}

// The focus look (alignment, colour, bold label) lasts while the edit has the focus: each
// way of leaving takes it off, the window re-created on the way out does not take the focus
// back, and the edit is told once that it lost it.
TEST_F(PruebaKav, AlSalirSeQuitaElAspectoDeFocoYElFocoNoVuelve) {
    // Alignment, colour and bold label all change with the focus, so each is checked after every
    // way in and out.
    edit->SetEditAlign(eaLeft);
    edit->SetFocusAlign(eaRight);
    edit->SetFocusColor(clYellow);
    edit->SetFocusLabel(true);
    edit->SetLabelCaption("Espesor");
    edit->SetText("1900");
    TLabel* etiqueta = edit->GetEditLabel();
    ASSERT_NE(etiqueta, nullptr);
    auto negrita = [&] { return etiqueta->GetFont()->GetStyle().Contains(fsBold); };

    std::vector<UINT> mensajes;
    // The previous window procedure is saved to forward every message and to put it back at the
    // end.
    const TWndMethod original = edit->WindowProc;
    // Records focus and window-lifetime messages, then passes each message on unchanged.
    edit->WindowProc = [&](TMessage& m) {
        if (m.Msg == WM_SETFOCUS || m.Msg == WM_KILLFOCUS || m.Msg == WM_DESTROY ||
            m.Msg == CM_ENTER || m.Msg == CM_EXIT)
            mensajes.push_back(m.Msg);
        original(m);
    };
    struct Salida {
        const char* como;
        std::function<void()> salir;
    };
    const Salida salidas[] = {
        {"Tab", [] { SimulateKeyStroke(VK_TAB); }},
        {"clic en el otro control", [&] { SimulateClick(siguiente, 5, 5); }},
    };
    // Each way of leaving is tried three times, so the look has to be set and taken off again on
    // every entry, not only the first.
    for (const Salida& s : salidas)
        for (int vez = 1; vez <= 3; ++vez) {
            SCOPED_TRACE(testing::Message() << s.como << ", vez " << vez);
            SimulateClick(edit, 5, 5);
            ASSERT_TRUE(edit->Focused());
            EXPECT_EQ(edit->GetEditAlign(), eaRight);
            EXPECT_EQ(edit->GetColor(), clYellow);
            EXPECT_TRUE(negrita());
            if (vez == 1) SaveCapture(ventana.get(), AnsiString("kav-edit-foco-dentro"));

            mensajes.clear();
            s.salir();
            EXPECT_TRUE(siguiente->Focused());
            EXPECT_FALSE(edit->Focused());
            // The order must be exactly lost focus, window destroyed, exit: no WM_SETFOCUS or
            // CM_ENTER after the window is rebuilt, and one CM_EXIT.
            EXPECT_EQ(mensajes, (std::vector<UINT>{WM_KILLFOCUS, WM_DESTROY, CM_EXIT}));
            EXPECT_EQ(edit->GetEditAlign(), eaLeft);
            EXPECT_EQ(edit->GetColor(), clWindow);
            EXPECT_FALSE(negrita());
        }
    SaveCapture(ventana.get(), "kav-edit-foco-fuera");
    // The hook captures the local vector by reference, so it must go before the test returns.
    edit->WindowProc = original;
}

// A text wider than the edit shows whole in its hint, whether or not the edit has a Hint of
// its own; the Hint shows when the text fits; nothing shows without ShowHint.
TEST_F(PruebaKav, LaPistaMuestraElTextoQueNoCabeAunqueNoHayaHint) {
    // Hints depend on ShowHint, on whether the text fits and on whether a Hint is set; the table
    // covers those combinations.
    const AnsiString largo = "Ladrillo hueco doble de gran formato, 11,5 cm";
    struct Caso {
        const char* caso;
        bool mostrar;
        const char* hint;
        bool textoLargo;
        AnsiString esperado;
    };
    const Caso casos[] = {
        {"sin Hint, texto largo", true, "", true, largo},
        {"con Hint, texto largo", true, "Material", true, largo},
        {"con Hint, texto corto", true, "Material", false, "Material"},
        {"sin Hint, texto corto", true, "", false, ""},
        {"sin ShowHint", false, "Material", true, ""},
    };
    // Sixty pixels are too narrow for the long text and wide enough for "12".
    edit->SetWidth(60);
    edit->SetHintShowLargeText(true);
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.caso);
        // Clears the hint the previous case left shown, so each case starts with none.
        CancelHint();
        edit->SetShowHint(k.mostrar);
        edit->SetHint(k.hint);
        edit->SetText(k.textoLargo ? largo : AnsiString("12"));
        // SimulateHintRest returns the hint text shown after the pointer rests on the edit, or ""
        // if none is shown.
        EXPECT_EQ(SimulateHintRest(edit, 5, 5), k.esperado);
    }
    CancelHint();
}

// Escape brings back the value the edit had when the focus came in, clears Modified and selects it
// all again; with CanUndo off it does nothing.
TEST_F(PruebaKav, EscapeDeshaceLoEscritoDesdeLaEntrada) {
    edit->SetText("original");
    edit->SetFocus();
    edit->SelectAll();
    SimulateTyping("nuevo");
    EXPECT_TRUE(edit->GetModified());
    SimulateKeyStroke(VK_ESCAPE);
    Application->ProcessMessages();
    EXPECT_EQ(edit->GetText(), "original");
    EXPECT_FALSE(edit->GetModified());
    // All eight characters of "original" are selected again.
    EXPECT_EQ(edit->GetSelLength(), 8);

    // With CanUndo off Escape keeps what was typed.
    edit->SetCanUndo(false);
    edit->SetFocus();
    SimulateTyping("x");
    SimulateKeyStroke(VK_ESCAPE);
    EXPECT_EQ(edit->GetText(), "x");
}

// Ctrl+Return is not taken as Tab; a plain Return passes the focus once pending messages are
// handled.
TEST_F(PruebaKav, IntroComoTabuladorPasaElFoco) {
    edit->SetReturnIsTab(true);
    edit->SetFocus();
    // A modifier held changes nothing in the focus.
    SimulateKeyStroke(VK_RETURN, {ssCtrl});
    Application->ProcessMessages();
    EXPECT_TRUE(edit->Focused());
    SimulateKeyStroke(VK_RETURN);
    Application->ProcessMessages();
    EXPECT_TRUE(siguiente->Focused());
}

// With "[abc]" the caret only moves between 1 and 4: arrows, Home and End stop at the value's
// edges, and Delete or Backspace at an edge removes nothing of the frame.
TEST_F(PruebaKav, ElCursorNuncaEntraEnPrefijoNiSufijo) {
    edit->SetPrefix("[");
    edit->SetSuffix("]");
    edit->SetText("abc");
    edit->SetFocus();
    edit->SetSelStart(4);
    edit->SetSelLength(0);
    // At 4 the caret is before "]", so Right does not move it.
    SimulateKeyStroke(VK_RIGHT);
    EXPECT_EQ(edit->GetSelStart(), 4);
    // Delete at 4 would take the "]", so nothing is removed.
    SimulateKeyStroke(VK_DELETE);
    EXPECT_EQ(edit->GetText(), "abc");
    SimulateKeyStroke(VK_HOME);
    // Home goes to 1, after "[", not to 0.
    EXPECT_EQ(edit->GetSelStart(), 1);
    SimulateKeyStroke(VK_LEFT);
    EXPECT_EQ(edit->GetSelStart(), 1);
    // Backspace at 1 would take the "[", so the window text stays whole.
    SimulateKeyStroke(VK_BACK);
    EXPECT_EQ(edit->WindowTextForTest(), "[abc]");
    SimulateKeyStroke(VK_END);
    // End stops at 4, before "]".
    EXPECT_EQ(edit->GetSelStart(), 4);
}

// A value refused by OnValueValidate paints the error colours; when the value passes again, the
// focus colour comes back, not the plain one.
TEST_F(PruebaKav, ElErrorColoreaYAlQuitarseVuelveElColorQueToca) {
    edit->SetShowError(true);
    edit->SetFocusColor(clYellow);
    // Only the exact text "mal" is refused.
    edit->OnValueValidate = [](TObject*, const AnsiString& v, bool& ok) { ok = v != "mal"; };
    edit->SetFocus();
    edit->SelectAll();
    SimulateTyping("mal");
    EXPECT_TRUE(edit->GetError());
    EXPECT_EQ(edit->GetColor(), edit->GetErrorColor());
    EXPECT_EQ(edit->GetFont()->GetColor(), edit->GetErrorFontColor());
    // The "o" goes after "mal" at the caret, making "malo", which passes, so the error clears.
    SimulateTyping("o");
    EXPECT_FALSE(edit->GetError());
    EXPECT_EQ(edit->GetColor(), clYellow);
    siguiente->SetFocus();
    EXPECT_EQ(edit->GetColor(), clWindow);
}

// A typed address is shown as a link; a click opens it through the shell only for a web or mail
// address.
TEST_F(PruebaKav, LaDireccionSeSubrayaYSoloSeAbrenWebYCorreo) {
    edit->SetShowURL(true);
    edit->SetFocus();
    SimulateTyping("www.");
    EXPECT_TRUE(edit->GetFont()->GetStyle().Contains(fsUnderline));
    EXPECT_EQ(edit->GetFont()->GetColor(), edit->GetURLColor());
    EXPECT_EQ(edit->GetCursor(), crHandPoint);
    // Taking off the final '.' leaves "www", which is no longer an address.
    SimulateKeyStroke(VK_BACK);
    EXPECT_FALSE(edit->GetFont()->GetStyle().Contains(fsUnderline));

    // The shell call is scripted and recorded as a shown box, whose text and caption hold what was
    // handed to the shell.
    Guion().AnswerShellExecute();
    edit->SetText("https://ejemplo.es");
    edit->SetFocus();
    SimulateClick(edit, 5, 5);
    ASSERT_EQ(Guion().ShownBoxes().size(), 1u);
    EXPECT_EQ(Guion().ShownBoxes()[0].text, "https://ejemplo.es");
    EXPECT_EQ(Guion().ShownBoxes()[0].caption, "open");

    // A text with "://" of another kind is never handed to the shell.
    edit->SetText("file://etc/passwd");
    // A file-scheme address is not opened, so the number of recorded shell calls stays at one.
    SimulateClick(edit, 5, 5);
    EXPECT_EQ(Guion().ShownBoxes().size(), 1u);
}

// A refused cut leaves both the text and the clipboard untouched; the copy handler is told what is
// copied.
TEST_F(PruebaKav, CopiarYCortarPuedenVetarse) {
    edit->SetText("abc");
    edit->SetFocus();
    edit->SelectAll();
    Clipboard()->SetAsText("antes");
    // Refuses every cut.
    edit->OnClipboardCut = [](TObject*, const AnsiString&, bool& allow) { allow = false; };
    edit->CutToClipboard();
    EXPECT_EQ(edit->GetText(), "abc");
    EXPECT_EQ(Clipboard()->GetAsText(), "antes");
    AnsiString copiado;
    // Leaves allow as it came, and the copy goes through.
    edit->OnClipboardCopy = [&](TObject*, const AnsiString& v, bool&) { copiado = v; };
    edit->CopyToClipboard();
    EXPECT_EQ(copiado, "abc");
    EXPECT_EQ(Clipboard()->GetAsText(), "abc");
}

// --- label, state ---

TEST_F(PruebaKav, LaEtiquetaSigueAlControl) {
    // The label stays with the edit's parent and its position follows the edit's bounds and the
    // chosen label position, with a gap of 4 pixels.
    edit->SetLabelCaption("Espesor");
    TLabel* l = edit->GetEditLabel();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->GetParent(), edit->GetParent());
    EXPECT_EQ(l->GetTop(), edit->GetTop());
    const int tw = l->GetCanvas()->TextWidth("Espesor");
    // Left of the edit: edit left, minus the caption width, minus the 4-pixel gap.
    EXPECT_EQ(l->GetLeft(), edit->GetLeft() - tw - 4);
    edit->SetBounds(150, 60, 100, edit->GetHeight());
    EXPECT_EQ(l->GetLeft(), 150 - tw - 4);
    EXPECT_EQ(l->GetTop(), 60);
    edit->SetLabelPosition(lpTopLeft);
    EXPECT_EQ(l->GetLeft(), 150);
    // Above the edit: edit top, minus the label height, minus the gap.
    EXPECT_EQ(l->GetTop(), 60 - l->GetHeight() - 4);
    edit->SetLabelPosition(lpBottomCenter);
    EXPECT_EQ(l->GetTop(), 60 + edit->GetHeight() + 4);
    // Below and centred: half the width difference from the edit's left.
    EXPECT_EQ(l->GetLeft(), 150 + (100 - l->GetWidth()) / 2);

    // A label taller than the edit stands centred on it.
    l->GetFont()->SetSize(24);
    edit->SetLabelPosition(lpLeftCenter);
    const int diff = l->GetHeight() - edit->GetHeight();
    ASSERT_GT(diff, 0);
    // A taller label is raised by half the height difference so both are centred on each other.
    EXPECT_EQ(l->GetTop(), 60 - diff / 2);

    edit->SetVisible(false);
    // Hiding or showing the edit does the same to its label.
    EXPECT_FALSE(l->GetVisible());
    edit->SetVisible(true);
    EXPECT_TRUE(l->GetVisible());
}

// Disabling paints the disabled colour and disables the label; enabling brings back the colour set
// through SetColorEx.
TEST_F(PruebaKav, DeshabilitarPintaElColorDeshabilitadoYRestauraElSuyo) {
    edit->SetLabelCaption("Conductividad");
    edit->SetDisabledColor(static_cast<TColor>(16316664));
    edit->SetColorEx(static_cast<TColor>(0xE0FFFF));
    edit->SetEnabledEx(false);
    EXPECT_EQ(edit->GetColor(), static_cast<TColor>(16316664));
    EXPECT_FALSE(edit->GetEditLabel()->GetEnabled());
    // Disabling twice in a row must not make the disabled colour the one enabling brings back.
    edit->SetEnabledEx(false);
    edit->SetEnabledEx(true);
    EXPECT_EQ(edit->GetColor(), static_cast<TColor>(0xE0FFFF));
    EXPECT_TRUE(edit->GetEditLabel()->GetEnabled());
    // With LabelAlwaysEnabled, disabling the edit leaves its label enabled.
    edit->SetLabelAlwaysEnabled(true);
    edit->SetEnabledEx(false);
    EXPECT_TRUE(edit->GetEditLabel()->GetEnabled());
}

// An edit of the fixture's default type keeps the text it is given, each SetText raises OnChange,
// and Modified stays false, since the program made the change and not the user.
TEST_F(PruebaKav, EnTextoSetTextDevuelveLoEscritoYDisparaOnChange) {
    edit->SetPrecision(2);
    int cambios = 0;
    edit->OnChange = [&](TObject*) { ++cambios; };
    // "0.000" stays as given; the precision of 2 does not reformat it.
    edit->SetText("0.000");
    EXPECT_EQ(edit->GetText(), "0.000");
    edit->SetText("Ladrillo perforado");
    EXPECT_EQ(edit->GetText(), "Ladrillo perforado");
    // One OnChange for each of the two SetText calls.
    EXPECT_EQ(cambios, 2);
    // Program changes do not count as modified.
    EXPECT_FALSE(edit->GetModified());
    EXPECT_EQ(edit->GetVersion(), "2.7.0.2");
}

// --- lookup ---

TEST_F(PruebaKav, LaListaDeBusquedaSeOfreceAlEscribirYSeElige) {
    // The pop-up lists the shown entries that begin with the typed text, without regard to case
    // and in the list's order; Return takes the value at the entry's index or, without one, its
    // shown text.
    TLookupSettings* b = edit->GetLookup();
    b->SetEnabled(true);
    for (const char* s : {"Mortero", "madera", "Marmol", "Acero"})
        b->GetDisplayList()->Add(s);
    b->GetValueList()->Add("MOR");
    edit->SetFocus();
    SimulateTyping("m");
    // One character is not enough to open the pop-up.
    EXPECT_FALSE(edit->GetLookupWindow()->GetVisible());
    SimulateTyping("a");
    // "ma" opens it.
    ASSERT_TRUE(edit->GetLookupWindow()->GetVisible());
    TStrings* items = edit->GetLookupList()->GetItems();
    // "madera" and "Marmol" begin with "ma"; "Mortero" and "Acero" do not.
    ASSERT_EQ(items->GetCount(), 2);
    EXPECT_EQ(items->GetStrings(0), "madera");
    EXPECT_EQ(items->GetStrings(1), "Marmol");
    EXPECT_EQ(edit->GetLookupList()->GetItemIndex(), 0);
    SimulateKeyStroke(VK_DOWN);
    EXPECT_EQ(edit->GetLookupList()->GetItemIndex(), 1);
    SimulateKeyStroke(VK_RETURN);
    EXPECT_EQ(edit->GetText(), "Marmol"); // no value: the shown text
    EXPECT_FALSE(edit->GetLookupWindow()->GetVisible());

    edit->SelectAll();
    // "mo" finds only "Mortero", index 0.
    SimulateTyping("mo");
    SimulateKeyStroke(VK_RETURN);
    // Index 0 has a value, "MOR", and that is what Return puts in the edit.
    EXPECT_EQ(edit->GetText(), "MOR");
}

// The lists changed by the program while the pop-up is open: the entry shown is taken, with
// its value and its new index; an entry that is gone gives nothing.
TEST_F(PruebaKav, LaListaCambiadaConLaBusquedaAbiertaDaLoQueSeMostraba) {
    // Changes the program makes to the lists while the pop-up is open are followed: Return takes
    // the entry that was shown, with its new index, or nothing if it is gone.
    TLookupSettings* b = edit->GetLookup();
    b->SetEnabled(true);
    for (const char* s : {"Apple", "Banana"})
        b->GetDisplayList()->Add(s);
    for (const char* s : {"vA", "vB"})
        b->GetValueList()->Add(s);
    int indice = -1;
    edit->OnLookupIndexSelect = [&](TObject*, int i, AnsiString&) { indice = i; };
    edit->SetFocus();
    SimulateTyping("ba");
    ASSERT_TRUE(edit->GetLookupWindow()->GetVisible());
    // "Banana" moves from index 1 to 2, and its value moves with it.
    b->GetDisplayList()->Insert(0, "Cherry");
    b->GetValueList()->Insert(0, "vC");
    SimulateKeyStroke(VK_RETURN);
    EXPECT_EQ(edit->GetText(), "vB");
    // OnLookupIndexSelect gets the index the entry has now, 2.
    EXPECT_EQ(indice, 2);

    edit->SelectAll();
    SimulateTyping("ba");
    ASSERT_TRUE(edit->GetLookupWindow()->GetVisible());
    // Deletes "Banana", the entry shown in the pop-up.
    b->GetDisplayList()->Delete(2);
    b->GetValueList()->Delete(2);
    indice = -1;
    SimulateKeyStroke(VK_RETURN);
    // The entry is gone: the typed text stays and no index is reported.
    EXPECT_EQ(edit->GetText(), "ba");
    EXPECT_EQ(indice, -1);
    EXPECT_FALSE(edit->GetLookupWindow()->GetVisible());

    // The focus leaving the open pop-up after a change chooses nothing either.
    edit->SelectAll();
    SimulateTyping("ap");
    ASSERT_TRUE(edit->GetLookupWindow()->GetVisible());
    // The list is now "Cherry", "Apple"; index 1 is the "Apple" shown for "ap".
    b->GetDisplayList()->Delete(1);
    b->GetValueList()->Delete(1);
    siguiente->SetFocus();
    EXPECT_EQ(edit->GetText(), "ap");
    EXPECT_EQ(indice, -1);
    EXPECT_FALSE(edit->GetLookupWindow()->GetVisible());
}

// Two entries shown alike with values of their own: the row highlighted gives its own entry,
// also after the program changed the lists while the pop-up was open.
TEST_F(PruebaKav, EntradasRepetidasEnLaBusquedaDanLaResaltada) {
    // Two entries with the same text and different values: the highlighted row decides, even after
    // the lists change under the open pop-up.
    TLookupSettings* b = edit->GetLookup();
    b->SetEnabled(true);
    int indice = -1;
    edit->OnLookupIndexSelect = [&](TObject*, int i, AnsiString&) { indice = i; };
    // The second row, Return, after Cambio: the index taken and the text left.
    auto elegirLaSegunda = [&](const std::function<void()>& Cambio) {
        // Both lists are rebuilt for each call, so every case starts from the same two entries.
        b->GetDisplayList()->Clear();
        b->GetValueList()->Clear();
        for (const char* s : {"Banana", "Banana"})
            b->GetDisplayList()->Add(s);
        for (const char* s : {"v1", "v2"})
            b->GetValueList()->Add(s);
        edit->SetFocus();
        edit->SelectAll();
        SimulateTyping("ba");
        EXPECT_TRUE(edit->GetLookupWindow()->GetVisible());
        // Down from the first row to the second.
        SimulateKeyStroke(VK_DOWN);
        Cambio();
        indice = -1;
        SimulateKeyStroke(VK_RETURN);
        return std::make_pair(indice, edit->GetText().str());
    };
    // The test does not fix which "Banana" the pop-up shows second, so the first run records its
    // index and value and the cases below check against them.
    const auto [propia, valor] = elegirLaSegunda([] {});
    // The index and value reported must belong to the same entry, 0 with "v1" or 1 with "v2".
    ASSERT_TRUE((propia == 0 && valor == "v1") || (propia == 1 && valor == "v2")) << propia;
    // Each case changes the lists after Down and gives the index the highlighted entry must have
    // after the change; its value stays the one recorded.
    const struct {
        const char* cambio;
        std::function<void()> hacer;
        int indice;
    } casos[] = {
        {"insertada delante",
         [&] {
             b->GetDisplayList()->Insert(0, "Cherry");
             b->GetValueList()->Insert(0, "vC");
         },
         propia + 1},
        {"borrada la otra",
         [&] {
             // Deletes the entry that is not highlighted, leaving the highlighted one at index 0.
             b->GetDisplayList()->Delete(1 - propia);
             b->GetValueList()->Delete(1 - propia);
         },
         0},
        {"otra igual delante",
         [&] {
             // A third "Banana" with a value of its own in front: matching text alone would not
             // tell the entries apart.
             b->GetDisplayList()->Insert(0, "Banana");
             b->GetValueList()->Insert(0, "v0");
         },
         propia + 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cambio);
        EXPECT_EQ(elegirLaSegunda(c.hacer), std::make_pair(c.indice, valor));
    }
}

// With Multi, the chosen entry is added after the last separator and followed by one, and the
// caret goes to the end.
TEST_F(PruebaKav, BusquedaMultipleAnadeAlFinalConSeparador) {
    TLookupSettings* b = edit->GetLookup();
    b->SetEnabled(true);
    b->SetMulti(true);
    b->GetDisplayList()->Add("yeso");
    b->GetDisplayList()->Add("arena");
    // The text already ends with the separator, so the new entry goes straight after it.
    edit->SetText("arena;");
    edit->SetFocus();
    edit->SetSelStart(6);
    SimulateTyping("ye");
    ASSERT_TRUE(edit->GetLookupWindow()->GetVisible());
    SimulateKeyStroke(VK_RETURN);
    // "arena;" plus "yeso;" is 11 characters, so the caret ends at 11.
    EXPECT_EQ(edit->GetText(), "arena;yeso;");
    EXPECT_EQ(edit->GetSelStart(), 11);

    // Nothing chosen, nothing taken.
    edit->GetLookupList()->GetItems()->Clear();
    // With no items left in the pop-up, finishing the lookup changes nothing.
    edit->DoneLookup();
    EXPECT_EQ(edit->GetText(), "arena;yeso;");
}

// Destroying an edit with persistence stores its history lists and value in the ini file; a new
// edit with the same name, section and key reads them back when loading ends.
TEST_F(PruebaKav, LaHistoriaSeGuardaYSeRecuperaDelFicheroIni) {
    CarpetaTemporal carpeta;
    const AnsiString ini = carpeta.Ruta() + "historia.ini";
    {
        auto* e = NuevoEdit(10, 200);
        e->SetName("edMaterial");
        e->GetPersistence()->SetEnable(true);
        e->GetPersistence()->SetKey(ini);
        e->GetPersistence()->SetSection("Editor");
        e->GetLookup()->SetEnabled(true);
        e->GetLookup()->SetHistory(true);
        for (const char* s : {"uno", "dos", "tres"}) {
            e->GetLookup()->GetDisplayList()->Add(s);
            e->GetLookup()->GetValueList()->Add(AnsiString("v") + s);
        }
        e->SetText("dos");
        // Deleting the edit is what writes the file; nothing below creates it.
        delete e;
    }
    TIniFile f(ini);
    // LOOKUPCOUNT counts the shown entries, 3 here.
    EXPECT_EQ(f.ReadInteger("Editor", "LOOKUPCOUNT", 0), 3);
    // The keys are numbered from 1: LOOKUPDISPL3 is the third entry, "tres".
    EXPECT_EQ(f.ReadString("Editor", "LOOKUPDISPL3", ""), "tres");
    EXPECT_EQ(f.ReadString("Editor", "LOOKUPVAL1", ""), "vuno");
    // The value is stored under the edit's name.
    EXPECT_EQ(f.ReadString("Editor", "edMaterial", ""), "dos");

    auto* e = new TKavEdit(ventana.get());
    // Properties are set while loading, so the edit reads the file at EndLoading, with name, key
    // and section already in place.
    e->BeginLoading();
    e->SetParent(ventana.get());
    e->SetName("edMaterial");
    e->GetPersistence()->SetEnable(true);
    e->GetPersistence()->SetKey(ini);
    e->GetPersistence()->SetSection("Editor");
    e->GetLookup()->SetEnabled(true);
    e->GetLookup()->SetHistory(true);
    e->GetLookup()->GetDisplayList()->Add("previo");
    // The stored history is added after the "previo" already in the list, giving 4 entries.
    e->EndLoading();
    EXPECT_EQ(e->GetText(), "dos");
    EXPECT_EQ(e->GetLookup()->GetDisplayList()->GetCount(), 4); // appended
    // Persistence off before the window destroys the edit, so the file is not written again.
    e->GetPersistence()->SetEnable(false);
}

// Each history entry is read back with its own value: an empty value keeps its place; a value
// never saved (the value list was shorter) gives the shown text.
TEST_F(PruebaKav, LaHistoriaLeidaDaACadaEntradaSuValor) {
    // Each history entry reads back with the value stored for it: an empty value keeps its place,
    // and a value never stored leaves the shown text.
    CarpetaTemporal carpeta;
    const AnsiString ini = carpeta.Ruta() + "historia.ini";
    auto preparar = [&](TKavEdit* e) {
        e->SetName("edHistoria");
        e->GetPersistence()->SetEnable(true);
        e->GetPersistence()->SetKey(ini);
        e->GetPersistence()->SetSection("Editor");
        e->GetLookup()->SetEnabled(true);
        e->GetLookup()->SetHistory(true);
    };
    // Each case gives the values saved with "uno", "dos" and "tres", what choosing "dos" must
    // give, and how many values must be read.
    const struct {
        std::vector<const char*> valores;
        const char* eligeDos;
        int leidos;
    } casos[] = {
        {{"", "v2", "v3"}, "v2", 3},
        {{"v1"}, "dos", 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.eligeDos);
        {
            auto* e = NuevoEdit(10, 200);
            preparar(e);
            for (const char* s : {"uno", "dos", "tres"})
                e->GetLookup()->GetDisplayList()->Add(s);
            for (const char* v : c.valores)
                e->GetLookup()->GetValueList()->Add(v);
            delete e;
        }
        // Built in loading mode, as a form being loaded builds it.
        auto* e = new EditPrueba(ventana.get());
        e->BeginLoading();
        e->SetParent(ventana.get());
        e->SetBounds(10, 200, 120, 21);
        preparar(e);
        e->EndLoading();
        EXPECT_EQ(e->GetLookup()->GetDisplayList()->GetCount(), 3);
        // With a shorter value list only the stored values come back: one in the second case.
        EXPECT_EQ(e->GetLookup()->GetValueList()->GetCount(), c.leidos);
        e->SetFocus();
        SimulateTyping("do");
        ASSERT_TRUE(e->GetLookupWindow()->GetVisible());
        SimulateKeyStroke(VK_RETURN);
        EXPECT_EQ(e->GetText(), c.eligeDos);
        siguiente->SetFocus();
        e->GetPersistence()->SetEnable(false);
        delete e;
        // Deleting the file keeps the next case from reading this case's entries.
        std::remove(ini.c_str());
    }
}

// Destroying an edit whose store cannot be written must not throw out of the destructor.
TEST_F(PruebaKav, UnAlmacenQueNoSePuedeEscribirNoRompeElCierre) {
    CarpetaTemporal carpeta;
    // A directory with mode 0500 lets its owner read it but not create the ini inside it.
    const AnsiString dir = carpeta.Ruta() + "solo-lectura";
    ::mkdir(dir.c_str(), 0500);
    auto* e = NuevoEdit(10, 200);
    e->SetName("edX");
    e->GetPersistence()->SetEnable(true);
    e->GetPersistence()->SetKey(dir + "/no.ini");
    e->SetText("valor");
    // Deleting the edit tries to write the unwritable store.
    EXPECT_NO_THROW(delete e);
    ::chmod(dir.c_str(), 0700);
}

// Leaving adds the typed value, without its surrounding spaces, to the history, and only once.
TEST_F(PruebaKav, AlSalirLaHistoriaAnadeElValorNuevo) {
    edit->GetLookup()->SetEnabled(true);
    edit->GetLookup()->SetHistory(true);
    edit->SetFocus();
    // The spaces around "pizarra" are not kept in the history.
    SimulateTyping("  pizarra ");
    siguiente->SetFocus();
    ASSERT_EQ(edit->GetLookup()->GetDisplayList()->GetCount(), 1);
    // Stored trimmed.
    EXPECT_EQ(edit->GetLookup()->GetDisplayList()->GetStrings(0), "pizarra");
    edit->SetFocus();
    siguiente->SetFocus();
    // Entering and leaving again with the same value adds no duplicate.
    EXPECT_EQ(edit->GetLookup()->GetDisplayList()->GetCount(), 1);
}

} // namespace

// --- random runs ---

namespace {

// What the user sees of a whole number in a numeric edit: its sign and digits, grouped at the
// thousands or not, and the zeros of its decimals.
struct NumeroVisto {
    // Only honoured when the edit is signed; the typing step does not set it otherwise.
    bool negativo = false;
    // Digits without sign or separators; the first is never '0' unless the number is zero.
    std::string cifras = "0";
    // Whether the thousands separator appears between groups of three.
    bool agrupado = false;
    // How many '0' decimals follow the decimal separator; the model's numbers have no fraction.
    int decimales = 0;
    // Numero gives the signed value: "-" with "1234" is -1234.
    long long Numero() const { return (negativo ? -1 : 1) * std::stoll(cifras); }
    // Worked example: "1234567" grouped, with ts '.', gets a separator before digits 1 and 4,
    // where the digits left are a multiple of three: "1.234.567"; two decimals add ",00".
    std::string Texto(char ds, char ts) const {
        std::string t = negativo ? "-" : "";
        for (size_t i = 0; i < cifras.size(); ++i) {
            if (agrupado && i > 0 && (cifras.size() - i) % 3 == 0) t += ts;
            t += cifras[i];
        }
        if (decimales > 0) t += ds + std::string(static_cast<size_t>(decimales), '0');
        return t;
    }
    // Where digit i stands in the text.
    int Posicion(size_t i) const {
        // Worked example: in "1.234.567" digit 2 is the '3'; digit 0 adds 2 (itself and the
        // separator after it), digit 1 adds 1, so it stands at 3. A sign moves every digit one
        // place right.
        int p = negativo ? 1 : 0;
        for (size_t k = 0; k < i; ++k)
            p += 1 + (agrupado && k + 1 < cifras.size() && (cifras.size() - k - 1) % 3 == 0);
        return p;
    }
};

// Names only the three numeric types used here; any other type would also print as "moneda".
const char* NombreTipo(TKavEditType t) {
    return t == etNumeric ? "entero" : t == etFloat ? "decimal" : "moneda";
}

// The numeric types under what a user does (typing over the selected value with or without a
// sign, Escape, cutting digits out, leaving) and what the program does (SetFloat, precision
// and type changes), against the number the user sees.
class EditNumericoAlAzar : public CorridaAlAzar<PruebaKav> {
protected:
    // The same seed always gives the same separators, sign, type, precision and steps, so a
    // failing run can be replayed from its seed and step count.
    void Correr(unsigned Semilla, int Pasos) override {
        std::mt19937 azar(Semilla);
        // A number from 0 to n - 1.
        auto uno = [&](int n) { return static_cast<int>(azar() % static_cast<unsigned>(n)); };
        // The thousands separator is always the other of the two.
        const char ds = uno(2) ? ',' : '.', ts = ds == ',' ? '.' : ',';
        SeparadoresRegionales sep(ds);
        const TKavEditType tipos[] = {etNumeric, etFloat, etMoney};
        const bool signo = uno(2);
        short precision = static_cast<short>(uno(3));
        TKavEditType tipo = tipos[uno(3)];
        edit->SetSigned(signo);
        // The precision is set under etFloat, since an integer edit keeps a precision of 0; the
        // type under test comes after.
        edit->SetEditType(etFloat);
        edit->SetPrecision(precision);
        edit->SetEditType(tipo);
        // Starts at zero, which the model's defaults describe.
        edit->SetText("0");
        NumeroVisto m;
        // An integer has no decimals, whatever the precision.
        m.decimales = tipo == etNumeric ? 0 : precision;
        // The trace gathers the setup and every step so a failure shows how it was reached.
        std::string traza = std::string("signo ") + (signo ? "si" : "no") + ", separador " + ds +
                            ", " + NombreTipo(tipo) + " con " + std::to_string(precision);
        // Leaving reformats a decimal or money value with decimals.
        auto salir = [&] {
            // Leaving formats the value: a float or money edit with decimals shows its zeros, and
            // money is grouped.
            siguiente->SetFocus();
            // Without decimals, or in an integer edit, leaving changes nothing the model tracks.
            if (precision > 0 && tipo != etNumeric) {
                m.agrupado = tipo == etMoney;
                m.decimales = precision;
            }
        };
        for (int paso = 0; paso < Pasos; ++paso) {
            switch (uno(6)) {
            case 0: { // typed over the whole value, perhaps undone with Escape
                const NumeroVisto antes = m;
                // A first digit from 1 to 9 and up to six more, so typed numbers never start with
                // zero and have one to seven digits.
                std::string cifras(1, static_cast<char>('1' + uno(9)));
                for (int n = uno(7); n > 0; --n)
                    cifras += static_cast<char>('0' + uno(10));
                const bool menos = uno(2);
                edit->SetFocus();
                SimulateTyping(AnsiString((menos ? "-" : "") + cifras));
                // The sign holds only if the edit is signed; money groups while typing; no
                // decimals until leaving.
                m = NumeroVisto{menos && signo, cifras, tipo == etMoney, 0};
                traza += std::string("; teclea ") + (menos ? "-" : "") + cifras;
                if (uno(4) == 0) {
                    SimulateKeyStroke(VK_ESCAPE);
                    traza += " y Escape";
                    // Escape gives back the value on entry, formatted for its type as leaving
                    // would do.
                    m = antes;
                    // The value of the entry is set again, in the type's format.
                    if (precision > 0 && tipo != etNumeric) {
                        m.agrupado = tipo == etMoney;
                        m.decimales = precision;
                    }
                }
                // Leaving after typing, as a user would.
                salir();
                break;
            }
            case 1: { // digits cut, deleted or erased by the menu out of the integer part
                // Fewer than three digits leaves nothing to cut without touching the first one; a
                // float shown grouped is skipped too. Skipped steps are not checked.
                if (m.cifras.size() < 3 || (m.agrupado && tipo == etFloat)) continue;
                const NumeroVisto antes = m;
                const int n = static_cast<int>(m.cifras.size());
                // The first digit is never taken, so no leading zero can appear; the length
                // reaches at most the last digit. With seven digits, desde 2 and largo 3 take
                // digits 2 to 4.
                const int desde = 1 + uno(n - 1), largo = 1 + uno(n - desde);
                // The selection runs from the first removed digit to just after the last, so
                // separators inside it go too.
                const int a = m.Posicion(static_cast<size_t>(desde));
                const int b = m.Posicion(static_cast<size_t>(desde + largo - 1)) + 1;
                edit->SetFocus();
                edit->SetSelStart(a);
                edit->SetSelLength(b - a);
                const int como = uno(3);
                // The three ways of removing: Ctrl+X, Delete and the menu's clear message.
                if (como == 0)
                    SimulateKeyStroke('X', {ssCtrl});
                else if (como == 1)
                    SimulateKeyStroke(VK_DELETE);
                else
                    edit->Perform(WM_CLEAR, 0, 0);
                traza += std::string(como == 0   ? "; corta "
                                     : como == 1 ? "; suprime "
                                                 : "; elimina ") +
                         m.cifras.substr(static_cast<size_t>(desde), static_cast<size_t>(largo));
                m.cifras.erase(static_cast<size_t>(desde), static_cast<size_t>(largo));
                // What is left of a money value, or of a grouped integer, is grouped again.
                if (tipo == etMoney) m.agrupado = true;
                // Sometimes Ctrl+Z brings the whole previous value back.
                if (uno(3) == 0) {
                    SimulateKeyStroke('Z', {ssCtrl});
                    traza += " y Ctrl+Z";
                    m = antes;
                }
                salir();
                break;
            }
            // SetFloat shows the number grouped in every type except float, with the current
            // precision's zeros.
            case 2: // the program sets the number
                edit->SetFloat(static_cast<double>(m.Numero()));
                traza += "; SetFloat";
                m.agrupado = tipo != etFloat;
                m.decimales = precision;
                break;
            case 3: { // another precision
                // A precision from 0 to 2.
                const short p = static_cast<short>(uno(3));
                edit->SetPrecision(p);
                traza += "; precision " + std::to_string(p);
                // An integer edit ignores precision, and an unchanged precision reformats nothing.
                if (tipo == etNumeric || p == precision) break;
                precision = p;
                m.agrupado = tipo == etMoney;
                m.decimales = p;
                break;
            }
            case 4: { // another type
                // Index of the current type in tipos.
                const int actual = tipo == etNumeric ? 0 : tipo == etFloat ? 1 : 2;
                // Adding 1 or 2 modulo 3 always chooses one of the other two types.
                const TKavEditType t = tipos[(actual + 1 + uno(2)) % 3];
                edit->SetEditType(t);
                traza += std::string("; tipo ") + NombreTipo(t);
                // From here the model follows the new type; the shown text only changes if the
                // line below applies.
                tipo = t;
                // A number with decimals is no integer.
                if (t == etNumeric && m.decimales > 0) m = NumeroVisto{};
                break;
            }
            // uno(6) returns 0 to 5, so this covers case 5: in and out without typing.
            default: // in and out
                edit->SetFocus();
                traza += "; entra y sale";
                salir();
                break;
            }
            // Applies to the checks after each step.
            SCOPED_TRACE(traza);
            // What is shown, what GetInt reads and what GetFloat reads must all match the model's
            // number after every step.
            EXPECT_EQ(edit->GetText().str(), m.Texto(ds, ts));
            EXPECT_EQ(edit->GetInt(), m.Numero());
            EXPECT_DOUBLE_EQ(edit->GetFloat(), static_cast<double>(m.Numero()));
            // Stops at the first step that fails, so the trace ends where things went wrong.
            ASSERT_FALSE(HasFailure());
        }
    }
};

// The lambda hands each seed and step count given here to Una.
TEST_F(EditNumericoAlAzar, LoQueSeVeEsLoQueSeTecleoOPusoElPrograma) {
    PorSemillas(200, 30, [&](unsigned s, int n) { return Una(s, n); });
}

TEST_F(EditNumericoAlAzar, FallosEncontrados) {
    // Each entry is a seed, a step count and a label, replayed through Una with exactly those
    // values.
    PorSemillas({{40, 1, "menos sobre un entero seleccionado"},
                 {1, 6, "moneda agrupada que pasa a entero"},
                 {49, 3, "GetInt de un decimal con miles"},
                 {55, 8, "corte en una moneda agrupada"}},
                [&](unsigned s, int n) { return Una(s, n); });
}

// The lookup lists changed by the program while the pop-up is open (entries inserted,
// deleted or renamed, the value list shorter than the shown one): Return takes the entry the
// user saw, with its value and its index now, or nothing when it is gone.
class BusquedaAlAzar : public CorridaAlAzar<PruebaKav> {
protected:
    // The model lists follow every change made to the edit's lists; names are unique, so the entry
    // the user saw is found by its text.
    void Correr(unsigned Semilla, int Pasos) override {
        std::mt19937 azar(Semilla);
        // A number from 0 to n - 1.
        auto uno = [&](int n) { return static_cast<int>(azar() % static_cast<unsigned>(n)); };
        // Typing one of these prefixes opens the pop-up only when some entry starts with it.
        static const char* const kInicios[] = {"ba", "be", "bo"};
        int nombres = 0;
        // Names join a prefix and a running counter, such as "ba0" or "bo3", so no two are ever
        // equal, even after a rename.
        auto nombre = [&] { return kInicios[uno(3)] + std::to_string(nombres++); };
        TLookupSettings* b = edit->GetLookup();
        b->SetEnabled(true);
        // Two to six shown entries; the value list is as long or one shorter, so the last entry
        // may have no value.
        std::vector<std::string> vistas, valores; // the lists as the program made them
        for (int n = 2 + uno(5); n > 0; --n)
            vistas.push_back(nombre());
        for (size_t i = 0; i < vistas.size() - static_cast<size_t>(uno(2)); ++i)
            valores.push_back("v" + vistas[i]);
        for (const std::string& v : vistas)
            b->GetDisplayList()->Add(v.c_str());
        for (const std::string& v : valores)
            b->GetValueList()->Add(v.c_str());
        // Set by OnLookupIndexSelect; -1 when nothing is chosen.
        int indice = -1;
        edit->OnLookupIndexSelect = [&](TObject*, int i, AnsiString&) { indice = i; };
        std::string traza;
        for (int paso = 0; paso < Pasos; ++paso) {
            // One of the three prefixes, typed over the whole value.
            const std::string tecleado = kInicios[uno(3)];
            edit->SetFocus();
            edit->SelectAll();
            SimulateTyping(tecleado.c_str());
            traza += "; teclea " + tecleado;
            // No entry starts with what was typed, so the pop-up is closed and the step ends here.
            if (!edit->GetLookupWindow()->GetVisible()) continue;
            for (int n = uno(3); n > 0; --n)
                SimulateKeyStroke(VK_DOWN);
            TListBox* l = edit->GetLookupList();
            // The text of the highlighted row, the entry Return must take.
            const std::string visto = l->GetItems()->GetStrings(l->GetItemIndex()).str();
            traza += ", ve " + visto;
            for (int n = uno(4); n > 0; --n) {
                const int cual = uno(3);
                if (cual == 0) {
                    // An index from 0 to the size, so an entry can also go at the end.
                    const int i = uno(static_cast<int>(vistas.size()) + 1);
                    const std::string v = nombre();
                    vistas.insert(vistas.begin() + i, v);
                    b->GetDisplayList()->Insert(i, v.c_str());
                    // A value is only inserted where the value list reaches, so values stay at the
                    // same indexes as their entries.
                    if (i <= static_cast<int>(valores.size())) {
                        valores.insert(valores.begin() + i, "v" + v);
                        b->GetValueList()->Insert(i, ("v" + v).c_str());
                    }
                    traza += ", inserta " + v;
                } else if (!vistas.empty()) {
                    // Any existing entry, for a delete or a rename.
                    const int i = uno(static_cast<int>(vistas.size()));
                    traza +=
                        (cual == 1 ? ", borra " : ", renombra ") + vistas[static_cast<size_t>(i)];
                    // A delete removes the value at the same index, if there is one.
                    if (cual == 1) {
                        vistas.erase(vistas.begin() + i);
                        b->GetDisplayList()->Delete(i);
                        // Past the end of the value list there is nothing to delete.
                        if (i < static_cast<int>(valores.size())) {
                            valores.erase(valores.begin() + i);
                            b->GetValueList()->Delete(i);
                        }
                    } else {
                        // A rename changes only the shown text; the value stays. A renamed
                        // highlighted entry can no longer be found, so Return takes nothing.
                        vistas[static_cast<size_t>(i)] = nombre();
                        b->GetDisplayList()->SetStrings(i, vistas[static_cast<size_t>(i)].c_str());
                    }
                }
            }
            // Reset so an index reported by an earlier step cannot pass the check.
            indice = -1;
            SimulateKeyStroke(VK_RETURN);
            SCOPED_TRACE(traza);
            // Where the seen entry is now, or -1 if it was deleted or renamed.
            const auto donde = std::find(vistas.begin(), vistas.end(), visto);
            const int j = donde == vistas.end() ? -1 : static_cast<int>(donde - vistas.begin());
            // Nothing found leaves the typed text; found with a value gives the value; found
            // without one gives the shown text.
            const std::string esperado = j < 0 ? tecleado
                                         : j < static_cast<int>(valores.size())
                                             ? valores[static_cast<size_t>(j)]
                                             : visto;
            EXPECT_EQ(edit->GetText().str(), esperado);
            EXPECT_EQ(indice, j);
            EXPECT_FALSE(edit->GetLookupWindow()->GetVisible());
            // Leaves the edit before the next step selects it all again.
            siguiente->SetFocus();
            ASSERT_FALSE(HasFailure());
        }
    }
};

// The lambda hands each seed and step count given here to Una.
TEST_F(BusquedaAlAzar, IntroTomaLaEntradaQueSeVeiaAunqueLasListasCambien) {
    PorSemillas(100, 12, [&](unsigned s, int n) { return Una(s, n); });
}

// Each entry is a seed, a step count and a label, replayed through Una with exactly those values.
TEST_F(BusquedaAlAzar, FallosEncontrados) {
    PorSemillas({{16, 1, "entrada insertada delante de la vista"},
                 {41, 1, "entrada vista borrada"},
                 {27, 1, "entrada vista renombrada"}},
                [&](unsigned s, int n) { return Una(s, n); });
}

} // namespace
