#pragma once
// Texts drawn from pieces that settings and list files find hard: backslashes and the two
// characters "\n", quotes, "=", "[", ";", commas, blanks and tabs (also at either end), the
// marker of escaped settings, accented letters, empty texts and, where the file takes them,
// line breaks of each kind.

#include "plataforma/base/ansi_string.h"

#include <iterator>
#include <random>
#include <string>

inline AnsiString TextoHostil(std::mt19937& Azar, bool ConSaltos, int MaxPiezas = 6) {
    static const char* const kPiezas[] = {
        "\\", "\\n", "\\r", "\"", "'", "=",  "[", "]",   ";",   "#",      ",",
        " ",  "\t",  "a",   "Zz", "ñ", "€Á", "|", "x=y", "[S]", "\\esc:", "C:\\nuevo"};
    static const char* const kSaltos[] = {"\r\n", "\n", "\r"};
    const int n = std::uniform_int_distribution<int>(0, MaxPiezas)(Azar);
    std::string texto;
    for (int i = 0; i < n; ++i) {
        const bool salto = ConSaltos && std::uniform_int_distribution<int>(0, 7)(Azar) == 0;
        texto +=
            salto ? kSaltos[std::uniform_int_distribution<size_t>(0, 2)(Azar)]
                  : kPiezas[std::uniform_int_distribution<size_t>(0, std::size(kPiezas) - 1)(Azar)];
    }
    return AnsiString(texto);
}
