// The filter matcher: comparison clauses on numbers, dates and text, wildcards, the "!"
// inversion, and masks joined by operators.

#include "controles/comun/text_utils.h"
#include "tests/comun/ajustes_regionales.h"
#include "tests/controles/comun/texto_prueba.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>

namespace {

struct Caso {
    const char* mascara;
    const char* texto;
    bool resultado;
};

// Uses EXPECT rather than ASSERT, so a failing case does not stop the loop: every wrong case is
// reported with its mask and text, and the rest still run.
void Comprobar(const std::vector<Caso>& casos) {
    for (const Caso& c : casos)
        EXPECT_EQ(Matches(c.mascara, c.texto), c.resultado)
            << "Matches(\"" << c.mascara << "\", \"" << c.texto << "\")";
}

} // namespace

TEST(Matches, Comodines) {
    // The comparison cases show the first argument is the decimal separator and the second the
    // thousand separator; these wildcard cases use only letters and symbols, so the choice does
    // not change their results.
    AjustesRegionales r('.', ',');
    // A star takes any run, even an empty one, and "?" takes exactly one character, so "*?" fails
    // on "". A backslash makes the next character literal, quotes keep a space, and case counts
    // here ("ABC" rejects "abc").
    Comprobar({{"a*c", "abc", true},
               {"a*c", "ac", true},
               {"a*c", "abd", false},
               {"a*c", "abcc", true},
               {"*", "", true},
               {"", "", true},
               {"", "x", false},
               {"?", "", false},
               {"?", "x", true},
               {"a?c", "abc", true},
               {"a?c", "ac", false},
               {"**a**", "xxa", true},
               {"*a*b", "aaab", true},
               {"*a*b", "aaa", false},
               {"*.bdc", "base.bdc", true},
               {"\\*", "*", true},
               {"\\*", "a", false},
               {"\\*", "**", false},
               {"a\\?", "a?", true},
               {"a\\?", "ab", false},
               {"\"a b\"", "a b", true},
               {"ABC", "abc", false},
               {"*x*y*z", "axbyczz", true},
               {"*?", "", false}});
}

TEST(Matches, LaExclamacionInvierteDondeEste) {
    AjustesRegionales r('.', ',');
    // The "!" is dropped wherever it stands and the rest of the mask is matched, then the answer
    // is flipped. For "a!b" against "xb", "ab" does not match "xb", so the result is true. A lone
    // "!" leaves the empty mask, which matches "", so the result is false.
    Comprobar({{"!a*", "b", true},
               {"!a*", "abc", false},
               {"a*!", "abc", false},
               {"a!b", "xb", true},
               {"\\!", "!", true},
               {"!", "", false}});
}

TEST(Matches, ClausulasDeComparacion) {
    // With ',' as the decimal sign, "9,5" is 9.5 and fails ">=10", and "1.500,5" is 1500.5. "&"
    // needs both clauses. With "^", 25 passes because it is above 20, and 15 fails because it
    // meets neither clause. A space after the operator is allowed.
    AjustesRegionales r(',', '.');
    Comprobar({{">=10", "9,5", false},
               {">=10", "10", true},
               {">10", "10", false},
               {">5&<10", "7", true},
               {">5&<10", "12", false},
               {"<=2", "2", true},
               {"<2", "1.000", false}, // 1000 with the thousand separator
               {">1.000", "1.500,5", true},
               {"> 3", "4", true},
               {">b", "c", true}, // text against text, byte by byte
               {">b", "a", false},
               {">\"a b\"", "a c", true},
               {"<10^>20", "25", true},
               {"<10^>20", "15", false}});
}

TEST(Matches, FechasConElFormatoRegional) {
    // Dates are read in the regional day/month order. With this order "01/02/2005" is the first of
    // February, so the fifteenth of January is not after it.
    AjustesRegionales r(',', '.', '/', "dd/MM/yyyy");
    Comprobar({{">01/02/2005", "15/01/2005", false},
               {">01/02/2005", "02/02/2005", true},
               {"<31/12/1999", "01/01/2000", false},
               {">30/02/2005", "01/03/2005", false}}); // not a date: compared as text
    // In month-first order with '-' as the separator, "2-1-2005" is the first of February, which
    // falls after the thirty-first of January.
    AjustesRegionales us('.', ',', '-', "M-d-yyyy");
    Comprobar({{">1-31-2005", "2-1-2005", true}, {"<1-31-2005", "2-1-2005", false}});
}

TEST(MatchStr, MayusculasSegunSeElija) {
    AjustesRegionales r('.', ',');
    // When the third argument is false, case is ignored, and this also holds for "ñ" against "Ñ";
    // when it is true, "a*" rejects "ABC".
    EXPECT_TRUE(MatchStr("a*", "ABC", false));
    EXPECT_FALSE(MatchStr("a*", "ABC", true));
    EXPECT_TRUE(MatchStr("ñ*", "Ñandú", false));
}

TEST(MatchStrEx, OperadoresFueraDeComillas) {
    AjustesRegionales r('.', ',');
    struct C {
        const char* mascara;
        const char* texto;
        bool resultado;
    } casos[] = {{"x;y", "x", true},       {"x;y", "y", true},       {"x;y", "z", false},
                 {"a*&*b", "ab", true},    {"a*&*b", "ax", false},   {"a*&*b", "xb", false},
                 {"x|y^z", "z", true},     {" = a * ", "abc", true}, {"\"a;b\"", "a;b", true},
                 {"\"a b\"", "a b", true}, {">5 & <10", "7", true},  {">5 & <10", "11", false},
                 {"x;", "", true}};
    for (const C& c : casos)
        EXPECT_EQ(MatchStrEx(c.mascara, c.texto, true), c.resultado)
            << "MatchStrEx(\"" << c.mascara << "\", \"" << c.texto << "\")";
}

TEST(Matches, ElPatronPatologicoAcabaPronto) {
    // Backtracking over every star would take about 10^17 steps here.
    const AnsiString texto = AnsiString::StringOfChar('a', 20000);
    // There are 20000 'a's and no 'b', so the mask has to fail. The test only passes in reasonable
    // time if the matcher does not retry every split of the stars.
    EXPECT_FALSE(Matches("*a*a*a*a*a*a*a*b", texto));
    // This mask ends in 'a' like the text, so it must match, on the same long input.
    EXPECT_TRUE(Matches("*a*a*a*a*a*a*a*a", texto));
}

// The wide form compares every character as itself: a character the code page lacks is no
// wildcard and equals only itself; upper-casing follows the wide case tables.
TEST(MatchStrEx, TextoAncho) {
    AjustesRegionales r('.', ',');
    // Each row carries its own case flag. As in the 8-bit form, true makes case count: "Ωmega"
    // rejects "ωMEGA" when it is true and accepts it when it is false.
    struct C {
        const char16_t* mascara;
        const char16_t* texto;
        bool mayusculas;
        bool resultado;
    } casos[] = {
        {u"\u03A9mega", u"Xmega", true, false},
        {u"\u03A9mega", u"?mega", true, false},
        {u"\u03A3mega", u"\u03A9mega", false, false},
        {u"\u03A9mega", u"\u03C9MEGA", false, true},
        {u"\u03A9mega", u"\u03C9MEGA", true, false},
        {u"?mega", u"\u03A9mega", true, true},
        {u"*\u65E5*", u"a\u65E5\u672C", true, true},
        {u"\u65E5;\u672C", u"\u672C", true, true},
        {u"\u65E5&*\u672C", u"\u65E5\u672C", true, false},
        {u"\"\u03B1 \u03B2\"", u"\u03B1 \u03B2", true, true},
        {u">\u0391&<\u03C9", u"\u03A9", true, true}, // by code unit
        {u">\u0391&<\u03C9", u"\u03C9a", true, false},
        {u">1.5", u"2", true, true},     // numbers as in the 8-bit form
        {u">1\u03A9", u"2", true, true}, // no number: "2" after "1" by code unit
        {u"\\\u03A9", u"\u03A9", true, true},
        {u"!\u03A9*", u"\u03A3", true, true},
        {u"stra\u00DFe", u"STRASSE", false, false}, // one character for one
    };
    for (const C& c : casos)
        EXPECT_EQ(MatchStrEx(WideString(c.mascara), WideString(c.texto), c.mayusculas), c.resultado)
            << WideString(c.mascara).ToUtf8() << " / " << WideString(c.texto).ToUtf8();
}

// On texts the code page holds, the wide form answers as the 8-bit one: masks and texts
// drawn from the characters the matcher treats apart, each its own draw, in both cases.
TEST(MatchStrEx, AnchoComoOchoBitsAlAzar) {
    AjustesRegionales r('.', ',', '/', "dd/MM/yyyy");
    // Pieces can be longer than one character, such as ">=" or a whole date, so a draw of n pieces
    // can give more than n characters.
    const std::string piezas[] = {"a", "b", "A", "ñ", "Ñ",  "ß",  "1",          "2", ",", ".",
                                  "/", " ", "*", "?", "!",  "\\", "\"",         "&", ";", "^",
                                  "|", ">", "<", "=", ">=", "<=", "01/02/2005", "10"};
    // The fixed seed makes every run draw the same 20000 pairs, so a reported failure happens
    // again on the next run.
    std::mt19937 azar(8801);
    auto dibujar = [&](int largo) {
        std::string s;
        // The piece count is drawn from 0 to largo inclusive; for example, dibujar(6) takes azar()
        // % 7, which gives 0 to 6 pieces, so empty masks and texts are included.
        for (int i = 0, n = static_cast<int>(azar() % (largo + 1)); i < n; ++i)
            s += piezas[azar() % std::size(piezas)];
        return s;
    };
    for (int i = 0; i < 20000; ++i) {
        const std::string m = dibujar(6), t = dibujar(4);
        const bool mayusculas = azar() % 2;
        // Both sides start from the same AnsiString. The wide call gets its converted copy, so any
        // difference between the two answers comes from the matcher and not from the input.
        EXPECT_EQ(MatchStrEx(WideString(AnsiString(m)), WideString(AnsiString(t)), mayusculas),
                  MatchStrEx(AnsiString(m), AnsiString(t), mayusculas))
            << "\"" << m << "\" / \"" << t << "\"" << (mayusculas ? " mayúsculas" : "");
    }
}
