// The spin edit: the steps of each kind (bounds, no range, the integer limits, leap years,
// months, midnight, the field under the caret), the key filter, the keys and the held
// arrow through real input, leaving the edit, its layout, and a capture of its looks.

#include "tests/controles/edit/prueba_kav_comun.h"

#include "controles/edit/spin_edit.h"
#include "plataforma/base/dates.h"
#include "plataforma/gui/kernel/screen.h"
#include "plataforma/gui/kernel/timers.h"
#include "plataforma/gui/painting/themes.h"
#include "plataforma/gui/services/capture.h"
#include "tests/comun/ajustes_regionales.h"
#include "tests/comun/semillas.h"

#include <QImage>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

// Fixture with one spin edit, 120 by 24 at (120, 100), made after the base set-up. NuevoSpin adds
// more of the same size at other positions.
class PruebaSpin : public PruebaKav {
protected:
    void SetUp() override {
        PruebaKav::SetUp();
        spin = NuevoSpin(120, 100);
    }
    TKsgSpinEdit* NuevoSpin(int x, int y) {
        auto* s = new TKsgSpinEdit(ventana.get());
        s->SetParent(ventana.get());
        s->SetBounds(x, y, 120, 24);
        return s;
    }
    // Text and caret in place, then one step.
    void Paso(const char* texto, int caret, int sentido) {
        spin->SetText(texto);
        spin->SetSelStart(caret);
        // For date and time kinds, the caret set above chooses the field that steps. A positive
        // sentido presses up; anything else presses down.
        if (sentido > 0)
            spin->UpClick(spin);
        else
            spin->DownClick(spin);
    }
    TKsgSpinEdit* spin = nullptr;
};

// Min and max bound the value only when they differ, so 0/0 or 5/5 mean no range. A step clamps at
// a bound instead of being refused: 98 + 7 gives 100. Without a range the integer ends stop it:
// -2147483645 - 10 stays at -2147483648 rather than wrapping. A negative Increment turns up into a
// decrease. Unreadable text counts as MinValue, so "abc" with min 3 steps up to 4.
TEST_F(PruebaSpin, PasosDeEnterosConLimitesSinRangoYEnLosExtremos) {
    struct Caso {
        int min, max, incremento;
        const char* texto;
        int sentido;
        const char* resultado;
    } casos[] = {
        {0, 100, 1, "100", 1, "100"},
        {0, 100, 1, "0", -1, "0"},
        {0, 100, 7, "98", 1, "100"},
        {0, 100, 1, "50", 1, "51"},
        {0, 0, 1, "-5", -1, "-6"},
        {0, 0, 1, "500", 1, "501"},               // no range at all
        {5, 5, 1, "2147483647", 1, "2147483647"}, // stops at the limit
        {0, 0, 10, "-2147483645", -1, "-2147483648"},
        {-10, 10, -3, "0", 1, "-3"}, // a negative step goes the other way
        {3, 100, 1, "abc", 1, "4"},  // unreadable text is MinValue
    };
    for (const Caso& c : casos) {
        spin->SetMinValue(c.min);
        spin->SetMaxValue(c.max);
        spin->SetIncrement(c.incremento);
        Paso(c.texto, 0, c.sentido);
        EXPECT_EQ(spin->GetText().str(), c.resultado) << c.texto << " " << c.sentido;
    }
    // At INT_MIN with no range, a further step down leaves the value where it is.
    spin->SetMinValue(0);
    spin->SetMaxValue(0);
    spin->SetValue(INT_MIN);
    spin->DownClick(spin);
    EXPECT_EQ(spin->GetValue(), INT_MIN);
}

TEST_F(PruebaSpin, PasosDeDecimalesConPrecisionYLimites) {
    AjustesRegionales coma(',', '.');
    spin->SetSpinType(sptFloat);
    spin->SetMaxFloatValue(100);
    spin->SetFloatValue(0);
    for (int i = 0; i < 10; ++i)
        spin->UpClick(spin);
    EXPECT_EQ(spin->GetText(), "1");
    spin->SetPrecision(2);
    EXPECT_EQ(spin->GetText(), "1,00");
    spin->DownClick(spin);
    EXPECT_EQ(spin->GetText(), "0,90");
    EXPECT_DOUBLE_EQ(spin->GetFloatValue(), 0.9);

    spin->SetIncrementFloat(0.25);
    Paso("99,9", 0, 1);
    EXPECT_EQ(spin->GetText(), "100,00");
    Paso("0,1", 0, -1);
    EXPECT_EQ(spin->GetText(), "0,00");
    spin->SetMinFloatValue(5);
    spin->SetMaxFloatValue(5); // no range
    Paso("-1", 0, -1);
    EXPECT_EQ(spin->GetText(), "-1,25");
    spin->SetMinValue(7);
    Paso("x", 0, 1); // unreadable text is the integer MinValue
    EXPECT_EQ(spin->GetText(), "7,25");
}

// The caret picks the field: positions 0 and 2 give the hours, 3 and 4 the minutes, 6 to 8 the
// seconds. Steps act on the time of day and wrap at midnight. So 00:00:00 minus a minute is
// 23:59:00, 23:59:59 plus a second is 00:00:00, and 12:59 plus a minute carries into 13:00. Short
// text reads its missing parts as zero and is written with two digits each. Unreadable text reads
// as midnight and, as its result shows, steps by one second.
TEST_F(PruebaSpin, PasosDeHorasPorElCampoBajoElCursor) {
    AjustesRegionales reg(',', '.');
    spin->SetSpinType(sptTime);
    struct Caso {
        const char* texto;
        int caret, sentido;
        const char* resultado;
    } casos[] = {
        {"00:00:30", 7, -1, "00:00:29"}, {"00:00:00", 0, -1, "23:00:00"},
        {"00:00:00", 2, -1, "23:00:00"}, {"00:00:00", 3, -1, "23:59:00"},
        {"00:00:00", 6, -1, "23:59:59"}, {"23:30:00", 0, 1, "00:30:00"},
        {"23:59:59", 8, 1, "00:00:00"},  {"12:59:00", 4, 1, "13:00:00"},
        {"7:5", 0, 1, "08:05:00"},       {"basura", 0, 1, "00:00:01"},
    };
    for (const Caso& c : casos) {
        Paso(c.texto, c.caret, c.sentido);
        EXPECT_EQ(spin->GetText().str(), c.resultado) << c.texto << " @" << c.caret;
    }
    // The caret stays in the field it was in.
    Paso("10:20:30", 4, 1);
    // The step rewrites the whole text, yet the caret stays at 4, inside the minutes.
    EXPECT_EQ(spin->GetSelStart(), 4);
}

// Steps go by the field under the caret and keep a valid date. A month step clamps the day to the
// new month, so 31/01 up gives 28/02 in 2005 but 29/02 in 2004. A day step rolls over month and
// year ends, and a year step from 29 February lands on the 28th. A step that would leave years 1
// to 9999 leaves the whole date unchanged, in whatever field. With "M/d/yyyy", caret 0 is the
// month and caret 2 the day, so 1/31 becomes 2/28 or 2/1.
TEST_F(PruebaSpin, PasosDeFechasPorDiaMesYAno) {
    struct Caso {
        const char* patron;
        const char* texto;
        int caret, sentido;
        const char* resultado;
    } casos[] = {
        {"dd/MM/yyyy", "31/01/2005", 4, 1, "28/02/2005"}, // the last day of February
        {"dd/MM/yyyy", "31/01/2004", 4, 1, "29/02/2004"},
        {"dd/MM/yyyy", "31/03/2005", 3, -1, "28/02/2005"},
        {"dd/MM/yyyy", "31/12/2005", 0, 1, "01/01/2006"},
        {"dd/MM/yyyy", "01/03/2004", 2, -1, "29/02/2004"},
        {"dd/MM/yyyy", "29/02/2004", 8, 1, "28/02/2005"}, // not a date the year has
        {"dd/MM/yyyy", "29/02/2004", 6, -1, "28/02/2003"},
        {"dd/MM/yyyy", "29/02/2004", 7, 1, "28/02/2005"},
        {"dd/MM/yyyy", "15/06/9999", 8, 1, "15/06/9999"}, // no year after 9999
        {"dd/MM/yyyy", "15/12/9999", 4, 1, "15/12/9999"},
        {"dd/MM/yyyy", "31/12/9999", 0, 1, "31/12/9999"},
        {"dd/MM/yyyy", "15/06/0001", 8, -1, "15/06/0001"},
        {"dd/MM/yyyy", "01/01/0001", 0, -1, "01/01/0001"},
        {"M/d/yyyy", "1/31/2005", 0, 1, "2/28/2005"}, // month first
        {"M/d/yyyy", "1/31/2005", 2, 1, "2/1/2005"},
    };
    for (const Caso& c : casos) {
        // The regional settings are set per case and the kind is set again after them.
        // GetMonthFirst must then follow the pattern's first letter.
        AjustesRegionales reg(',', '.', '/', c.patron);
        spin->SetSpinType(sptDate);
        Paso(c.texto, c.caret, c.sentido);
        EXPECT_EQ(spin->GetText().str(), c.resultado) << c.texto << " @" << c.caret;
        EXPECT_EQ(spin->GetMonthFirst(), c.patron[0] == 'M');
    }
}

// With both bounds in 2005, a step past either bound stops at it. The day after 31/12/2005 stays
// there, and a month down from 15/01/2005 gives the minimum 01/01/2005, not a date in 2004. Once
// the bounds are equal they no longer apply, so the year step reaches 2006.
TEST_F(PruebaSpin, LasFechasSeQuedanEntreSusLimitesYSinLimitesSiSonIguales) {
    AjustesRegionales reg(',', '.');
    spin->SetSpinType(sptDate);
    spin->SetMinDateValue(EncodeDate(2005, 1, 1));
    spin->SetMaxDateValue(EncodeDate(2005, 12, 31));
    Paso("31/12/2005", 0, 1);
    EXPECT_EQ(spin->GetText(), "31/12/2005");
    Paso("15/01/2005", 3, -1);
    EXPECT_EQ(spin->GetText(), "01/01/2005");
    spin->SetMaxDateValue(EncodeDate(2005, 1, 1));
    Paso("15/01/2005", 6, 1);
    EXPECT_EQ(spin->GetText(), "15/01/2006");
    // "0" and no text are today.
    spin->SetText("0");
    int y = 0, m = 0, d = 0, hy = 0, hm = 0, hd = 0;
    DecodeDate(spin->GetDateValue(), y, m, d);
    DecodeDate(Now(), hy, hm, hd);
    // Year, month and day are folded into one number such as 20050115, so one check compares the
    // dates and ignores the time of day.
    EXPECT_EQ(y * 10000 + m * 100 + d, hy * 10000 + hm * 100 + hd);
    // Unreadable text gives the minimum date, still 2005-01-01, not today.
    spin->SetText("no es fecha");
    EXPECT_EQ(spin->GetDateValue(), EncodeDate(2005, 1, 1));
}

// Read-only: each arrow click beeps once, two in all, and the text stays as it was.
TEST_F(PruebaSpin, UnEditDeSoloLecturaSoloPita) {
    spin->SetText("5");
    spin->SetReadOnly(true);
    const int antes = MessageBeepCount();
    spin->UpClick(spin);
    spin->DownClick(spin);
    EXPECT_EQ(spin->GetText(), "5");
    EXPECT_EQ(MessageBeepCount(), antes + 2);
}

// Changing the kind rewrites the text for the new kind. "250" becomes "100" for an integer, the
// default maximum the fixture's spin keeps, and the minimum of 3 plays no part. A decimal text is
// kept as written, and a short time is written in full.
TEST_F(PruebaSpin, CambiarElTipoNormalizaElTexto) {
    AjustesRegionales reg(',', '.');
    spin->SetMinValue(3);
    spin->SetText("250");
    spin->SetSpinType(sptNormal);
    EXPECT_EQ(spin->GetText(), "100");
    spin->SetText("1,5");
    spin->SetSpinType(sptFloat);
    EXPECT_EQ(spin->GetText(), "1,5");
    spin->SetText("7:5");
    spin->SetSpinType(sptTime);
    EXPECT_EQ(spin->GetText(), "07:05:00");
}

// --- the key filter ---

struct Tecla {
    TKsgSpinType tipo;
    const char* texto;
    int selStart, selLength;
    char tecla;
    bool valida;
    const char* caso;
    // These two have defaults, so most cases give only the first six fields.
    int precision = 0;
    bool editorEnabled = true;
};

class FiltroDeTeclas : public PruebaSpin, public ::testing::WithParamInterface<Tecla> {};

// Every case uses ',' for decimals, '.' for thousands, '/' for dates with dd/MM/yyyy, and ':' for
// times.
TEST_P(FiltroDeTeclas, IsValidChar) {
    const Tecla& t = GetParam();
    AjustesRegionales reg(',', '.', '/', "dd/MM/yyyy", ':');
    spin->SetSpinType(t.tipo);
    spin->SetPrecision(t.precision);
    spin->SetEditorEnabled(t.editorEnabled);
    spin->SetText(t.texto);
    spin->SetSelStart(t.selStart);
    spin->SetSelLength(t.selLength);
    char k = t.tecla;
    EXPECT_EQ(spin->IsValidChar(k), t.valida) << t.caso;
}

// '-' is taken only at position 0, and only if any existing sign lies in the selection about to be
// replaced. Code 22 is refused for integers but taken for decimals. Backspace (8) is taken unless
// editing is off, and Enter (13) is refused. With precision 2, a digit after two decimals is
// refused at the end but taken over a selection or before the separator; precision 0 sets no
// limit. A time takes at most two ':', and each kind refuses the other kinds' separators.
INSTANTIATE_TEST_SUITE_P(
    Spin, FiltroDeTeclas,
    ::testing::Values(Tecla{sptNormal, "12", 0, 0, '-', true, "menos al principio"},
                      Tecla{sptNormal, "12", 2, 0, '-', false, "menos en la posicion 2"},
                      Tecla{sptNormal, "-12", 0, 0, '-', false, "ya hay un menos"},
                      Tecla{sptNormal, "-12", 0, 1, '-', true, "el menos esta en la seleccion"},
                      Tecla{sptNormal, "12", 1, 0, '5', true, "cifra"},
                      Tecla{sptNormal, "12", 1, 0, ',', false, "decimal en un entero"},
                      Tecla{sptNormal, "12", 1, 0, 'a', false, "letra"},
                      Tecla{sptNormal, "12", 1, 0, 22, false, "control en un entero"},
                      Tecla{sptNormal, "12", 1, 0, 8, true, "retroceso"},
                      Tecla{sptNormal, "12", 1, 0, 8, false, "retroceso sin edicion", 0, false},
                      Tecla{sptNormal, "12", 1, 0, '3', false, "cifra sin edicion", 0, false},
                      Tecla{sptFloat, "1,2", 3, 0, ',', false, "segundo decimal"},
                      Tecla{sptFloat, "1,2", 1, 2, ',', true, "decimal que reemplaza la seleccion"},
                      Tecla{sptFloat, "12", 2, 0, '.', false, "separador de miles"},
                      Tecla{sptFloat, "12", 2, 0, 22, true, "control en un decimal"},
                      Tecla{sptFloat, "12", 2, 0, 13, false, "Intro"},
                      Tecla{sptFloat, "1,25", 4, 0, '3', false, "mas decimales que la precision",
                            2},
                      Tecla{sptFloat, "1,25", 3, 1, '3', true, "con seleccion", 2},
                      Tecla{sptFloat, "1,25", 0, 0, '3', true, "delante del separador", 2},
                      Tecla{sptFloat, "1,2", 3, 0, '3', true, "dentro de la precision", 2},
                      Tecla{sptFloat, "1,25", 4, 0, '3', true, "precision libre", 0},
                      Tecla{sptTime, "12", 2, 0, ':', true, "separador de hora"},
                      Tecla{sptTime, "12:30:00", 8, 0, ':', false, "tercer separador de hora"},
                      Tecla{sptTime, "12:30", 5, 0, '/', false, "separador de fecha en una hora"},
                      Tecla{sptNormal, "12", 2, 0, ':', false, "separador de hora en un entero"},
                      Tecla{sptDate, "1/2", 3, 0, '/', true, "separador de fecha"},
                      Tecla{sptDate, "1/2", 3, 0, ':', false, "separador de hora en una fecha"},
                      Tecla{sptFloat, "1", 1, 0, '/', false, "separador de fecha en un decimal"}));

// A date separator that is also the thousand separator is refused only by a time.
TEST_F(PruebaSpin, UnSeparadorCompartidoSoloLoRechazaElOtroTipo) {
    AjustesRegionales reg(',', '.', '.', "dd.MM.yyyy", ':');
    char k = '.';
    spin->SetSpinType(sptDate);
    spin->SetText("1.2");
    // The caret is at the end of "1.2", so the date is asked to take its second separator.
    spin->SetSelStart(3);
    EXPECT_TRUE(spin->IsValidChar(k));
    spin->SetSpinType(sptTime);
    spin->SetText("1");
    EXPECT_FALSE(spin->IsValidChar(k));
}

// The formats that real locales give, set through the regional settings.
struct Region {
    // A region's decimal, thousands and date separators, its date pattern and its time separator.
    const char* nombre;
    char decimal, miles, fecha;
    const char* patron;
    char hora;
};
// The separators collide across roles. In da_DK '.' is both thousands and time separator, and in
// fi_FI both date and time separator. Several regions use a space for thousands and '-' for dates.
const Region kRegiones[] = {
    {"da_DK", ',', '.', '-', "dd-MM-yyyy", '.'}, {"sv_SE", ',', ' ', '-', "yyyy-MM-dd", ':'},
    {"lt_LT", ',', ' ', '-', "yyyy-MM-dd", ':'}, {"en_CA", '.', ',', '-', "yyyy-MM-dd", ':'},
    {"fi_FI", ',', ' ', '.', "dd.MM.yyyy", '.'}, {"es_ES", ',', '.', '/', "dd/MM/yyyy", ':'},
    {"en_US", '.', ',', '/', "M/d/yyyy", ':'},
};

// The date as the region writes it, from its pattern and separator.
std::string FechaDe(const Region& r, int y, int m, int d) {
    std::string out;
    const std::string p = r.patron;
    for (size_t i = 0; i < p.size();) {
        size_t n = 1;
        while (i + n < p.size() && p[i + n] == p[i])
            ++n;
        const char c = p[i];
        if (c == 'y') out += std::to_string(y);
        if (c == 'M') out += (n >= 2 && m < 10 ? "0" : "") + std::to_string(m);
        if (c == 'd') out += (n >= 2 && d < 10 ? "0" : "") + std::to_string(d);
        if (c != 'y' && c != 'M' && c != 'd') out += r.fecha;
        i += n;
    }
    return out;
}

// A date edit takes its date separator, and a time edit its time separator, wherever they
// are typed, whatever else those characters are in the region.
TEST_F(PruebaSpin, LasFechasYHorasSeEscribenConLosSeparadoresDeCadaRegion) {
    // In each region a date is typed over a full selection and must read back as 2024-03-15. The
    // same control, switched to a time, gets 12, 30 and 45 joined by the region's time separator,
    // plus one more separator that must be refused. The time value is a fraction of a day: 45045
    // seconds over 86400.
    for (const Region& r : kRegiones) {
        SCOPED_TRACE(r.nombre);
        AjustesRegionales reg(r.decimal, r.miles, r.fecha, r.patron, r.hora);
        spin->SetSpinType(sptDate);
        spin->SetFocus();
        spin->SelectAll();
        const std::string fecha = FechaDe(r, 2024, 3, 15);
        SimulateTyping(fecha.c_str());
        EXPECT_EQ(spin->GetText().str(), fecha);
        EXPECT_EQ(spin->GetDateValue(), EncodeDate(2024, 3, 15));

        spin->SetSpinType(sptTime);
        spin->SelectAll();
        const std::string hora = std::string("12") + r.hora + "30" + r.hora + "45";
        SimulateTyping((hora + r.hora).c_str()); // a third separator is refused
        EXPECT_EQ(spin->GetText().str(), hora);
        EXPECT_DOUBLE_EQ(spin->GetTimeValue(), ((12 * 60 + 30) * 60 + 45) / 86400.0);
        siguiente->SetFocus();
    }
}

// The field under the caret steps, in the format's own order.
TEST_F(PruebaSpin, CadaCampoDeLaFechaAvanzaEnElOrdenDeSuFormato) {
    for (const Region& r : kRegiones) {
        SCOPED_TRACE(r.nombre);
        AjustesRegionales reg(r.decimal, r.miles, r.fecha, r.patron, r.hora);
        spin->SetSpinType(sptDate);
        std::string campos; // the pattern's fields in order
        for (const char* c = r.patron; *c; ++c)
            if ((*c == 'd' || *c == 'M' || *c == 'y') && campos.find(*c) == std::string::npos)
                campos += *c;
        const std::string texto = FechaDe(r, 2024, 3, 15);
        // Fields start at 0 and just after each of the first two separators, so in "2024-03-15" at
        // 0, 5 and 8.
        const size_t primero = texto.find(r.fecha), segundo = texto.find(r.fecha, primero + 1);
        const size_t inicios[] = {0, primero + 1, segundo + 1};
        for (int k = 0; k < 3; ++k) {
            // Each field is stepped up once from the same text, so exactly one part moves. A year
            // field gives 2025-03-15, a month field 2024-04-15 and a day field 2024-03-16, all in
            // the region's format.
            Paso(texto.c_str(), static_cast<int>(inicios[k]), 1);
            const std::string esperado = campos[k] == 'y'   ? FechaDe(r, 2025, 3, 15)
                                         : campos[k] == 'M' ? FechaDe(r, 2024, 4, 15)
                                                            : FechaDe(r, 2024, 3, 16);
            EXPECT_EQ(spin->GetText().str(), esperado) << "campo " << campos[k];
        }
    }
}

// In every region the number kinds take "-" only as the sign (also where it is the date
// separator), a second sign is refused, and a negative decimal reads back.
TEST_F(PruebaSpin, LosNumerosTomanElGuionSoloComoSignoEnCadaRegion) {
    // For integers and decimals alike, the "-" in "12-3" comes after digits and is refused,
    // leaving "123", even where "-" is the date separator. A decimal bounded by -10 and 10 then
    // takes "-1" and "5" joined by the region's decimal mark, and refuses a second "-" typed at
    // the end.
    for (const Region& r : kRegiones) {
        SCOPED_TRACE(r.nombre);
        AjustesRegionales reg(r.decimal, r.miles, r.fecha, r.patron, r.hora);
        for (TKsgSpinType tipo : {sptNormal, sptFloat}) {
            spin->SetSpinType(tipo);
            spin->SetFocus();
            spin->SelectAll();
            SimulateTyping("12-3");
            EXPECT_EQ(spin->GetText().str(), "123") << tipo;
            siguiente->SetFocus();
        }
        spin->SetPrecision(2);
        spin->SetMinFloatValue(-10);
        spin->SetMaxFloatValue(10);
        spin->SetFocus();
        spin->SelectAll();
        const std::string t = std::string("-1") + r.decimal + "5";
        SimulateTyping((t + "-").c_str());
        EXPECT_EQ(spin->GetText().str(), t);
        siguiente->SetFocus();
        EXPECT_DOUBLE_EQ(spin->GetFloatValue(), -1.5);
        // The bounds are made equal again, meaning no range, before the next region.
        spin->SetMinFloatValue(0);
        spin->SetMaxFloatValue(0);
    }
}

// A year-first date stepped at its bounds and over month ends; a time whose separator is the
// thousands separator stepped in each field.
TEST_F(PruebaSpin, FechaConElAnoDelanteEnSusLimitesYHoraConPuntos) {
    {
        // Year-first dates bounded by 2024. Caret 0 is the year, and a year up would pass the
        // maximum, so the date stays. Caret 9 is the day, and 29 February steps to 1 March. Caret
        // 6 is the month, and 31 January steps to 29 February, the leap day.
        AjustesRegionales reg(',', ' ', '-', "yyyy-MM-dd", ':');
        spin->SetSpinType(sptDate);
        spin->SetMinDateValue(EncodeDate(2024, 1, 1));
        spin->SetMaxDateValue(EncodeDate(2024, 12, 31));
        const struct {
            const char* texto;
            int caret;
            const char* queda;
        } fechas[] = {
            {"2024-12-31", 0, "2024-12-31"}, // the year would pass the bound
            {"2024-02-29", 9, "2024-03-01"},
            {"2024-01-31", 6, "2024-02-29"},
        };
        for (const auto& f : fechas) {
            Paso(f.texto, f.caret, 1);
            EXPECT_EQ(spin->GetText().str(), f.queda) << f.texto;
        }
    }
    // The time separator '.' is also the thousands separator here, yet "12.30.45" still splits
    // into three fields. Carets 0, 3 and 7 step the hours, minutes and seconds.
    AjustesRegionales reg(',', '.', '-', "dd-MM-yyyy", '.');
    spin->SetSpinType(sptTime);
    const struct {
        int caret;
        const char* queda;
    } horas[] = {{0, "13.30.45"}, {3, "12.31.45"}, {7, "12.30.46"}};
    for (const auto& h : horas) {
        Paso("12.30.45", h.caret, 1);
        EXPECT_EQ(spin->GetText().str(), h.queda) << h.caret;
    }
}

// --- keys and the held arrow ---

TEST_F(PruebaSpin, LasFlechasYAvPagAvanzanYLoRechazadoPita) {
    // Up and Page Up each step by one increment here, so 10 becomes 12, and two Downs and a Page
    // Down give 9. Typing "4a2" over the selection keeps the digits and beeps once, for the "a".
    spin->SetFocus();
    spin->SetValue(10);
    SimulateKeyStroke(VK_UP);
    SimulateKeyStroke(VK_PRIOR);
    EXPECT_EQ(spin->GetText(), "12");
    SimulateKeyStroke(VK_DOWN);
    SimulateKeyStroke(VK_DOWN);
    SimulateKeyStroke(VK_NEXT);
    EXPECT_EQ(spin->GetText(), "9");
    spin->SelectAll();
    const int antes = MessageBeepCount();
    SimulateTyping("4a2");
    EXPECT_EQ(spin->GetText(), "42");
    EXPECT_EQ(MessageBeepCount(), antes + 1);
    // Without typing, Delete does nothing either.
    spin->SetEditorEnabled(false);
    spin->SetSelStart(0);
    SimulateKeyStroke(VK_DELETE);
    SimulateTyping("7");
    EXPECT_EQ(spin->GetText(), "42");
}

TEST_F(PruebaSpin, IntroComoTabulador) {
    spin->SetReturnIsTab(true);
    spin->SetFocus();
    SimulateKeyStroke(VK_RETURN);
    // The focus change is checked after pending messages are processed.
    Application->ProcessMessages();
    // The spin edit is last in the tab order: the first control comes next.
    EXPECT_TRUE(edit->Focused());
}

// Decimal keys with ',' for decimals and '.' for thousands. While the option is off, the keypad
// key adds nothing, so the text stays "1". With the option on it writes ",", and the main
// keyboard's "." that follows adds nothing, so the text ends as "1,5".
TEST_F(PruebaSpin, LaTeclaDecimalDelTecladoNumericoEscribeElSeparadorRegional) {
    AjustesRegionales coma(',', '.');
    spin->SetSpinType(sptFloat);
    spin->SetPrecision(2);
    spin->SetFocus();
    spin->SetText("");
    SimulateTyping("1");
    SimulateKeyStroke(VK_DECIMAL); // without the option the keypad gives its "."
    EXPECT_EQ(spin->GetText(), "1");
    spin->SetExcelStyleDecimalSeparator(true);
    SimulateKeyStroke(VK_DECIMAL);
    SimulateTyping("5."); // the main keyboard's "." stays a thousand separator
    EXPECT_EQ(spin->GetText(), "1,5");
}

// Leaving normalizes as a change of kind does. "500" is cut to the default maximum 100, and "7:5"
// is written out in full.
TEST_F(PruebaSpin, AlSalirElTextoSeNormaliza) {
    AjustesRegionales reg(',', '.');
    spin->SetFocus();
    spin->SetText("500");
    siguiente->SetFocus();
    EXPECT_EQ(spin->GetText(), "100");
    spin->SetSpinType(sptTime);
    spin->SetFocus();
    spin->SetText("7:5");
    siguiente->SetFocus();
    EXPECT_EQ(spin->GetText(), "07:05:00");
}

TEST_F(PruebaSpin, LaFlechaSostenidaRepiteTras400msYLuegoCada100ms) {
    // The repeat is driven by the button's own timer: its ticks are fired here one by one, so
    // that the test does not depend on how busy the machine is.
    spin->SetMaxValue(0); // no range
    spin->SetValue(0);
    int cambios = 0;
    spin->OnChange = [&](TObject*) { ++cambios; };
    // The repeat timer does not exist before the first press; the press creates it.
    TKavTimerSpeedButton* arriba = spin->GetButton()->GetUpButton();
    EXPECT_EQ(arriba->GetRepeatTimer(), nullptr);
    SimulateMouse(arriba, SimulatedMouse::Down, 0, 3, 3);
    TTimer* reloj = arriba->GetRepeatTimer();
    ASSERT_NE(reloj, nullptr);
    EXPECT_TRUE(reloj->GetEnabled());
    EXPECT_EQ(reloj->GetInterval(), 400u) << "the first repeat waits 400 ms";
    EXPECT_TRUE(spin->Focused()); // the press focused the edit
    EXPECT_EQ(cambios, 0) << "a press alone does not step";
    // Each tick fired by hand steps once, switches the interval to 100 ms and keeps the timer on,
    // so three ticks give three changes.
    for (int tick = 1; tick <= 3; ++tick) {
        ASSERT_TRUE(reloj->OnTimer);
        reloj->OnTimer(reloj);
        EXPECT_EQ(cambios, tick);
        EXPECT_EQ(reloj->GetInterval(), 100u) << "then every 100 ms";
        EXPECT_TRUE(reloj->GetEnabled());
    }
    SimulateMouse(arriba, SimulatedMouse::Up, 0, 3, 3);
    // The release is the press's own click; then nothing more.
    EXPECT_EQ(cambios, 4);
    EXPECT_FALSE(reloj->GetEnabled());
    // 0, plus three ticks, plus the release's click gives 4, and the timer stops.
    EXPECT_EQ(spin->GetValue(), 4);
    // A new press starts again with the long wait.
    SimulateMouse(arriba, SimulatedMouse::Down, 0, 3, 3);
    EXPECT_EQ(reloj->GetInterval(), 400u);
    SimulateMouse(arriba, SimulatedMouse::Up, 0, 3, 3);
    EXPECT_EQ(spin->GetValue(), 5);
    // The down arrow steps down.
    SimulateClick(spin->GetButton()->GetDownButton(), 3, 3);
    EXPECT_EQ(spin->GetValue(), 4);
}

// With TabStop on, the arrow pair takes focus. Space clicks the focused arrow, and an arrow key
// moves focus to that arrow and clicks it. Space (up), Down (down), Space (down), Up (up)
// therefore counts two clicks each way. The up arrow, focused last, holds tbFocusRect in its
// state.
TEST_F(PruebaSpin, LasFlechasConElFocoRespondenAEspacioArribaYAbajo) {
    TKsgSpinButton* flechas = spin->GetButton();
    int arriba = 0, abajo = 0;
    flechas->OnUpClick = [&](TObject*) { ++arriba; };
    flechas->OnDownClick = [&](TObject*) { ++abajo; };
    flechas->SetTabStop(true);
    flechas->SetFocus();
    SimulateKeyStroke(VK_SPACE);
    SimulateKeyStroke(VK_DOWN);
    SimulateKeyStroke(VK_SPACE);
    EXPECT_EQ(flechas->GetFocusedButton(), flechas->GetDownButton());
    SimulateKeyStroke(VK_UP);
    EXPECT_EQ(arriba, 2);
    EXPECT_EQ(abajo, 2);
    EXPECT_TRUE(flechas->GetUpButton()->GetTimeBtnState().Contains(tbFocusRect));
}

// The masked time shows 8.5 hours as 08:30:00, and caret 4 steps the minutes. "1x245" typed from
// the start fills the digit places and passes over the colons. The "x" is refused with one beep,
// giving 12:45:00, which is 765 of the 1440 minutes in a day.
TEST_F(PruebaSpin, ConMascaraSeEscribeYSeAvanzaDentroDeElla) {
    AjustesRegionales reg(',', '.');
    auto* m = new TKavMaskSpinEdit(ventana.get());
    m->SetParent(ventana.get());
    m->SetBounds(120, 140, 120, 24);
    m->SetSpinType(sptTime);
    m->SetEditMask("!90:00:00;1;_");
    m->SetTimeValue(8.5 / 24);
    EXPECT_EQ(m->GetText(), "08:30:00");
    m->SetFocus();
    m->SetSelStart(4);
    m->SetSelLength(0);
    SimulateKeyStroke(VK_UP);
    EXPECT_EQ(m->GetText(), "08:31:00");
    m->SetSelStart(0);
    m->SetSelLength(0);
    const int antes = MessageBeepCount();
    SimulateTyping("1x245");
    EXPECT_EQ(m->GetText(), "12:45:00");
    EXPECT_EQ(MessageBeepCount(), antes + 1);
    EXPECT_DOUBLE_EQ(m->GetTimeValue(), (12 * 60 + 45) / 1440.0);
}

// --- layout ---

TEST_F(PruebaSpin, LasFlechasDentroDelBordeDerechoYElTextoAntes) {
    // The arrows, 15 wide, sit 5 pixels in from the right edge of the 120-wide control, so their
    // left is 100, with a height of 25 out of 30. The up arrow's rectangle ends at 12 and the down
    // arrow's begins at 11. The formatting rectangle read by EM_GETRECT ends 17 pixels short of
    // the client width, so the text stops before the arrows.
    TKsgSpinButton* b = spin->GetButton();
    spin->SetBounds(120, 100, 120, 30);
    EXPECT_EQ(b->GetLeft(), 120 - 15 - 5);
    EXPECT_EQ(b->GetTop(), 0);
    EXPECT_EQ(b->GetHeight(), 25);
    // The two arrows overlap by one pixel.
    EXPECT_EQ(b->GetUpButton()->GetBoundsRect(), TRect(0, 0, 15, 12));
    EXPECT_EQ(b->GetDownButton()->GetBoundsRect(), TRect(0, 11, 15, 25));
    TRect r;
    spin->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r.Right, spin->GetClientWidth() - 15 - 2);
    // Below its font's height the edit snaps back.
    spin->SetHeight(5);
    EXPECT_EQ(spin->GetHeight(), spin->GetMinHeight());
    EXPECT_GT(spin->GetMinHeight(), 10);
    // Horizontal arrows: the pair is 20 wide, with down on the left at 0 and up at 11, pointing
    // right.
    spin->SetDirection(spHorizontal);
    EXPECT_EQ(b->GetWidth(), 20);
    EXPECT_EQ(b->GetUpButton()->GetButtonDirection(), bdRight);
    EXPECT_EQ(b->GetDownButton()->GetLeft(), 0);
    EXPECT_EQ(b->GetUpButton()->GetLeft(), 11);
}

// SpinTransparent reaches both arrow buttons, is kept, and lays the edit out again; the
// arrows' faces then show what lies behind them instead of the button face, whether they
// stand one above the other (speed buttons) or side by side (scroll arrows).
TEST_F(PruebaSpin, SpinTransparenteLlegaALasDosFlechas) {
    // The arrow pair gets an aqua colour, and cara samples the pair's rendered image 3 pixels
    // right and 2 down from an arrow's corner. A transparent arrow must show aqua there and an
    // opaque one must not. WindowProc is wrapped to count WM_SIZE, proving each SetSpinTransparent
    // lays the edit out again, and the original handler is restored at the end.
    TKsgSpinButton* b = spin->GetButton();
    b->SetColor(clAqua);
    auto cara = [&](TControl* flecha) {
        const QImage img = b->GetWidget()->grab().toImage();
        return img.pixelColor(flecha->GetLeft() + 3, flecha->GetTop() + 2);
    };
    int medidas = 0;
    const TWndMethod original = spin->WindowProc;
    spin->WindowProc = [&](TMessage& m) {
        if (m.Msg == WM_SIZE) ++medidas;
        original(m);
    };
    for (const TSpinDirection direccion : {spVertical, spHorizontal}) {
        spin->SetDirection(direccion);
        for (const bool transparente : {true, false}) {
            SCOPED_TRACE(testing::Message() << (direccion == spVertical ? "vertical" : "horizontal")
                                            << (transparente ? ", transparente" : ", opaco"));
            medidas = 0;
            spin->SetSpinTransparent(transparente);
            EXPECT_EQ(spin->GetSpinTransparent(), transparente);
            EXPECT_GT(medidas, 0);
            for (TSpeedButton* flecha : {static_cast<TSpeedButton*>(b->GetUpButton()),
                                         static_cast<TSpeedButton*>(b->GetDownButton())}) {
                EXPECT_EQ(flecha->GetTransparent(), transparente);
                EXPECT_EQ(cara(flecha) == QColor(0, 255, 255), transparente);
            }
            if (transparente)
                SaveCapture(ventana.get(), direccion == spVertical
                                               ? "spin-transparente"
                                               : "spin-transparente-horizontal");
        }
    }
    spin->WindowProc = original;
}

// Four looks in one capture: integer 42, a horizontal decimal 3,50, a flat time of half a day, and
// a themed right-aligned edit with the mouse over its up arrow. Themes are turned off again once
// the capture is taken.
TEST_F(PruebaSpin, CapturaDeSusAspectos) {
    AjustesRegionales reg(',', '.');
    spin->SetValue(42);
    TKsgSpinEdit* decimal = NuevoSpin(120, 140);
    decimal->SetSpinType(sptFloat);
    decimal->SetPrecision(2);
    decimal->SetFloatValue(3.5);
    decimal->SetDirection(spHorizontal);
    TKsgSpinEdit* hora = NuevoSpin(120, 180);
    hora->SetSpinType(sptTime);
    hora->SetTimeValue(0.5);
    hora->SetSpinFlat(true);
    TKsgSpinEdit* tema = NuevoSpin(120, 220);
    SetThemeActive(true);
    tema->SetIsWinXP(true);
    tema->SetEditAlign(eaRight);
    SimulateMouseEnter(tema->GetButton()->GetUpButton());
    EXPECT_TRUE(tema->GetButton()->GetUpButton()->GetHot());
    const AnsiString ruta = SaveCapture(ventana.get(), "spin-aspectos");
    SetThemeActive(false);
    EXPECT_FALSE(ruta.IsEmpty());
}

// --- random runs ---

int DiasDelMes(int y, int m) {
    // Days in month m, which must be 1 to 12, of year y under the Gregorian leap rule: 2024 and
    // 2000 have a 29 February, while 1900 does not.
    static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bisiesto = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && bisiesto ? 29 : dias[m - 1];
}

// Dates and times of a region's formats, stepped by the field under the caret and typed
// whole, against the calendar kept here: month ends, leap years, midnight.
class SpinAlAzar : public CorridaAlAzar<PruebaSpin> {
protected:
    // One seed's run. The seed picks a region; the run uses a date spin and a time spin and keeps
    // a model of both, starting at 2024-02-29 and 00:00:00. Each step either moves a random field
    // up or down or types a whole value. Focus then leaves and the texts and the date value are
    // compared with the model. The trace records every step, and the ASSERT ends the run at the
    // first mismatch.
    void Correr(unsigned Semilla, int Pasos) override {
        std::mt19937 azar(Semilla);
        // Draws a number from 0 to n-1 from the seeded generator.
        auto uno = [&](int n) { return static_cast<int>(azar() % static_cast<unsigned>(n)); };
        const Region& r = kRegiones[uno(static_cast<int>(std::size(kRegiones)))];
        AjustesRegionales reg(r.decimal, r.miles, r.fecha, r.patron, r.hora);
        TKsgSpinEdit* hora = NuevoSpin(120, 140);
        spin->SetSpinType(sptDate);
        hora->SetSpinType(sptTime);
        std::string campos;
        for (const char* c = r.patron; *c; ++c)
            if ((*c == 'd' || *c == 'M' || *c == 'y') && campos.find(*c) == std::string::npos)
                campos += *c;
        int y = 2024, m = 2, d = 29, segundos = 0;
        auto textoHora = [&] {
            char b[16];
            std::snprintf(b, sizeof b, "%02d%c%02d%c%02d", segundos / 3600, r.hora,
                          segundos / 60 % 60, r.hora, segundos % 60);
            return std::string(b);
        };
        // The caret at the start of field k of a text with separator Sep.
        auto inicio = [](const std::string& t, char Sep, int k) {
            // Skips k separators, so field 2 of "15.03.2024" starts at 6.
            size_t p = 0;
            for (; k > 0; --k)
                p = t.find(Sep, p) + 1;
            return static_cast<int>(p);
        };
        std::string traza = r.nombre;
        spin->SetText(FechaDe(r, y, m, d).c_str());
        hora->SetText(textoHora().c_str());
        for (int paso = 0; paso < Pasos; ++paso) {
            const int sentido = uno(2) ? 1 : -1;
            switch (uno(4)) {
            case 0: { // a step of the date's field under the caret
                const int k = uno(3);
                const std::string t = FechaDe(r, y, m, d);
                spin->SetFocus();
                spin->SetSelStart(inicio(t, r.fecha, k));
                spin->SetSelLength(0);
                SimulateKeyStroke(sentido > 0 ? VK_UP : VK_DOWN);
                traza +=
                    std::string("; ") + campos[static_cast<size_t>(k)] + (sentido > 0 ? "+" : "-");
                // The model: a year step keeps month and day. A month step carries into the year
                // at 0 and 13, and a day step rolls into the previous or next month and year.
                if (campos[static_cast<size_t>(k)] == 'y') {
                    y += sentido;
                } else if (campos[static_cast<size_t>(k)] == 'M') {
                    m += sentido;
                    if (m == 0) m = 12, --y;
                    if (m == 13) m = 1, ++y;
                } else {
                    d += sentido;
                    if (d == 0) {
                        if (--m == 0) m = 12, --y;
                        d = DiasDelMes(y, m);
                    } else if (d > DiasDelMes(y, m)) {
                        d = 1;
                        if (++m == 13) m = 1, ++y;
                    }
                }
                // The day is clamped after every step, so 2024-02-29 plus a year is 2025-02-28,
                // and 2024-01-31 plus a month is 2024-02-29.
                d = std::min(d, DiasDelMes(y, m));
                break;
            }
            case 1: { // a date typed whole
                // Typed dates fall in 1990 to 2029, with the day on or up to three days before the
                // month's last day, so month ends come up often.
                y = 1990 + uno(40);
                m = 1 + uno(12);
                d = std::max(1, DiasDelMes(y, m) - uno(4));
                const std::string t = FechaDe(r, y, m, d);
                spin->SetFocus();
                spin->SelectAll();
                SimulateTyping(t.c_str());
                traza += "; teclea " + t;
                break;
            }
            case 2: { // a step of the time's field under the caret
                const int k = uno(3);
                hora->SetFocus();
                hora->SetSelStart(inicio(textoHora(), r.hora, k));
                hora->SetSelLength(0);
                SimulateKeyStroke(sentido > 0 ? VK_UP : VK_DOWN);
                traza += std::string("; ") + "hms"[k] + (sentido > 0 ? "+" : "-");
                static const int unidades[] = {3600, 60, 1};
                // Seconds wrap within a day. Midnight minus an hour is (-3600 % 86400 + 86400) %
                // 86400 = 82800, that is 23:00:00.
                segundos = ((segundos + sentido * unidades[k]) % 86400 + 86400) % 86400;
                break;
            }
            default: { // a time typed whole
                segundos = uno(86400);
                hora->SetFocus();
                hora->SelectAll();
                SimulateTyping(textoHora().c_str());
                traza += "; teclea " + textoHora();
                break;
            }
            }
            // Focus leaves before the checks, so the texts are compared after the normalization
            // that leaving applies.
            siguiente->SetFocus();
            SCOPED_TRACE(traza);
            EXPECT_EQ(spin->GetText().str(), FechaDe(r, y, m, d));
            EXPECT_EQ(spin->GetDateValue(), EncodeDate(y, m, d));
            EXPECT_EQ(hora->GetText().str(), textoHora());
            ASSERT_FALSE(HasFailure());
        }
    }
};

TEST_F(SpinAlAzar, FechasYHorasDeCadaRegionPasoAPasoYTecleadas) {
    // PorSemillas is given 100 and 30 and passes each seed and step count it produces to Una.
    PorSemillas(100, 30, [&](unsigned s, int n) { return Una(s, n); });
}

TEST_F(SpinAlAzar, FallosEncontrados) {
    // Fixed seeds, each with 1 as its second value and labelled with the case it covers: a date
    // typed with hyphens, a year-first date typed and stepped by year, and a time typed with dots.
    PorSemillas({{16, 1, "fecha tecleada con guiones"},
                 {2, 1, "fecha tecleada con el ano delante"},
                 {18, 1, "paso del ano de una fecha con el ano delante"},
                 {71, 1, "hora tecleada con puntos"}},
                [&](unsigned s, int n) { return Una(s, n); });
}

} // namespace
