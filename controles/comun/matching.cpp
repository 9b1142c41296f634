// The filter matcher: comparison clauses first, then wildcards. The wildcard pass keeps
// only the position after the last "*" it met, so a mask costs at most (text length x
// mask length) steps, however many stars it holds. One implementation serves 8-bit and wide
// text: a wide character is compared as itself, never through the code page.

#include "controles/comun/text_utils.h"

#include "plataforma/base/numbers.h"
#include "plataforma/base/regional.h"
#include "plataforma/gui/kernel/wide_case.h"

#include <string>

namespace {

template <class Str> struct Clausula {
    bool presente = false;
    bool inclusiva = false;
    Str operando;
};

// The operand after the first Op of the mask: up to a blank, the end, or an "&" or "|"
// outside double quotes; the quotes themselves are not copied.
template <class Str> Clausula<Str> LeerClausula(const Str& m, char op) {
    Clausula<Str> c;
    const size_t p = m.find(static_cast<typename Str::value_type>(op));
    if (p == Str::npos) return c;
    c.presente = true;
    size_t i = p + 1;
    if (i < m.size() && m[i] == '=') {
        c.inclusiva = true;
        ++i;
    }
    while (i < m.size() && m[i] == ' ')
        ++i;
    bool comillas = false;
    for (; i < m.size(); ++i) {
        const auto ch = m[i];
        if (ch == ' ') break;
        if (ch == '"') {
            comillas = !comillas;
            continue;
        }
        if (!comillas && (ch == '&' || ch == '|')) break;
        c.operando += ch;
    }
    return c;
}

// The 8-bit form of a text for the number and date readers: a wide text only when the code
// page holds every character of it (a character it lacks would read as "?").
bool EnPaginaDeCodigos(const std::string& s, AnsiString& a) {
    a = AnsiString(s);
    return true;
}
bool EnPaginaDeCodigos(const std::u16string& s, AnsiString& a) {
    a = WideString(s).ToAnsiString();
    return WideString(a).str() == s;
}

// Thousand separators out, then a strict conversion with the decimal separator (the
// C library's conversion would follow the process locale).
bool ComoNumero(const AnsiString& s, double& v) {
    const char miles = GetThousandSeparator();
    std::string t;
    for (char ch : s.str())
        if (ch != miles) t += ch;
    if (t.find_first_of("0123456789") == std::string::npos) return false;
    return TryStrToFloat(AnsiString(std::move(t)), v);
}

// By the regional short date pattern: the order of day, month and year.
bool ComoFecha(const AnsiString& s, TDateTime& f) {
    const std::string formato = UpperCase(GetShortDateFormat()).str();
    const size_t pd = formato.find('D'), pm = formato.find('M'), py = formato.find('Y');
    if (pd == std::string::npos || pm == std::string::npos || py == std::string::npos) return false;
    const char sep = GetDateSeparator();
    const std::string& t = s.str();
    const size_t a = t.find(sep);
    if (a == std::string::npos) return false;
    const size_t b = t.find(sep, a + 1);
    if (b == std::string::npos) return false;
    int partes[3];
    if (!TryStrToInt(AnsiString(t.substr(0, a)), partes[0]) ||
        !TryStrToInt(AnsiString(t.substr(a + 1, b - a - 1)), partes[1]) ||
        !TryStrToInt(AnsiString(t.substr(b + 1)), partes[2]))
        return false;
    // The place of each letter among the three gives the part that holds it.
    auto lugar = [&](size_t p) { return (p > pd) + (p > pm) + (p > py); };
    const int dia = partes[lugar(pd)], mes = partes[lugar(pm)], anyo = partes[lugar(py)];
    if (dia >= 32 || mes >= 13) return false;
    return TryEncodeDate(anyo, mes, dia, f);
}

// A character as an unsigned code: a byte of the code page, or a UTF-16 code unit.
int Codigo(char c) {
    return static_cast<unsigned char>(c);
}
int Codigo(char16_t c) {
    return c;
}

// <0, 0 or >0: text against operand.
template <class Str> int Comparar(const Str& x, const Str& y) {
    AnsiString tx, ty;
    if (EnPaginaDeCodigos(x, tx) && EnPaginaDeCodigos(y, ty)) {
        double a = 0, b = 0;
        if (ComoNumero(tx, a) && ComoNumero(ty, b)) return a < b ? -1 : a > b ? 1 : 0;
        TDateTime fa = 0, fb = 0;
        if (ComoFecha(tx, fa) && ComoFecha(ty, fb)) return fa < fb ? -1 : fa > fb ? 1 : 0;
    }
    const size_t n = std::min<size_t>(255, std::max(x.size(), y.size()));
    for (size_t i = 0; i < n; ++i) {
        const int cx = i < x.size() ? Codigo(x[i]) : 0;
        const int cy = i < y.size() ? Codigo(y[i]) : 0;
        if (cx != cy) return cx - cy;
    }
    return 0;
}

// The wildcard pass reads the mask as it stands: "!" and double quotes consume nothing
// ("!" inverts the result wherever it stands), "\\" makes the next character literal (a
// trailing one is dropped), runs of "*" act as one.
enum class Paso { Fin, Literal, Cualquiera, Estrella };

// The step at i or after it; i is left on it and Siguiente moves past it.
template <class Str> Paso Mirar(const Str& m, size_t& i) {
    while (i < m.size() && (m[i] == '!' || m[i] == '"'))
        ++i;
    if (i >= m.size()) return Paso::Fin;
    if (m[i] == '*') return Paso::Estrella;
    if (m[i] == '?') return Paso::Cualquiera;
    if (m[i] == '\\' && i + 1 >= m.size()) {
        i = m.size();
        return Paso::Fin;
    }
    return Paso::Literal;
}

template <class Str> typename Str::value_type Literal(const Str& m, size_t i) {
    return m[i] == '\\' ? m[i + 1] : m[i];
}

template <class Str> size_t Siguiente(const Str& m, size_t i) {
    return i + (m[i] == '\\' ? 2 : 1);
}

// A "!" that is not made literal by a backslash.
template <class Str> bool Invierte(const Str& m) {
    for (size_t i = 0; i < m.size(); ++i) {
        if (m[i] == '\\')
            ++i;
        else if (m[i] == '!')
            return true;
    }
    return false;
}

// Only the place after the last star met is kept: when a step fails, the star takes one
// character more and the mask goes on from after it.
template <class Str> bool Comodines(const Str& m, const Str& t) {
    size_t i = 0, j = 0;
    size_t estrella = Str::npos, desde = 0;
    while (j < t.size()) {
        const Paso p = Mirar(m, i);
        if (p == Paso::Estrella) {
            estrella = i = Siguiente(m, i);
            desde = j;
        } else if (p == Paso::Cualquiera || (p == Paso::Literal && Literal(m, i) == t[j])) {
            i = Siguiente(m, i);
            ++j;
        } else if (estrella != Str::npos) {
            i = estrella;
            j = ++desde;
        } else {
            return false;
        }
    }
    for (Paso p = Mirar(m, i); p == Paso::Estrella; p = Mirar(m, i))
        i = Siguiente(m, i);
    return Mirar(m, i) == Paso::Fin;
}

template <class Str> bool Coincide(const Str& m, const Str& s) {
    const auto tiene = [&](char c) {
        return m.find(static_cast<typename Str::value_type>(c)) != Str::npos;
    };
    const Clausula<Str> mayor = LeerClausula(m, '>');
    const Clausula<Str> menor = LeerClausula(m, '<');
    bool evalMayor = false, evalMenor = false, mayorVale = true, menorVale = true;
    if (mayor.presente) {
        const int c = Comparar(s, mayor.operando);
        evalMayor = true;
        mayorVale = mayor.inclusiva ? c >= 0 : c > 0;
    }
    if (menor.presente) {
        const int c = Comparar(s, menor.operando);
        evalMenor = true;
        menorVale = menor.inclusiva ? c <= 0 : c < 0;
    }
    if (tiene('!')) {
        if (!mayor.presente) evalMayor = true;
        if (!menor.presente) evalMenor = true;
    }
    if (tiene('^') && (evalMayor || evalMenor)) return mayorVale || menorVale;
    if (tiene('&') && evalMayor && evalMenor) return mayorVale && menorVale;
    if (mayor.presente && mayorVale) return true;
    if (menor.presente && menorVale) return true;
    return Comodines(m, s) != (tiene('!') && Invierte(m));
}

std::string Mayusculas(const std::string& s) {
    return AnsiUpperCase(AnsiString(s)).str();
}
std::u16string Mayusculas(const std::u16string& s) {
    return WideUpperCase(WideString(s)).str();
}

template <class Str> bool CoincideSegunMayusculas(const Str& m, const Str& s, bool CaseSensitive) {
    if (CaseSensitive) return Coincide(m, s);
    return Coincide(Mayusculas(m), Mayusculas(s));
}

template <class Str> bool EsBlanco(typename Str::value_type c) {
    return Codigo(c) <= ' ';
}

// The mask trimmed, its blanks outside double quotes and a leading "=" taken out, then cut
// at the operators "&" (and), ";", "^", "|" (or) outside double quotes; each piece is matched
// on its own and folded in from the left.
template <class Str> bool CoincideCompuesta(const Str& Mask, const Str& S, bool CaseSensitive) {
    size_t a = 0, b = Mask.size();
    while (a < b && EsBlanco<Str>(Mask[a]))
        ++a;
    while (b > a && EsBlanco<Str>(Mask[b - 1]))
        --b;
    Str m;
    bool comillas = false;
    for (size_t i = a; i < b; ++i) {
        const auto ch = Mask[i];
        if (ch == '"') comillas = !comillas;
        if (ch == ' ' && !comillas) continue;
        m += ch;
    }
    if (!m.empty() && m[0] == '=') m.erase(0, 1);
    bool resultado = false, primero = true;
    typename Str::value_type operador = 0;
    size_t desde = 0;
    int vistas = 0; // double quotes seen
    for (size_t i = 0; i <= m.size(); ++i) {
        const bool fin = i == m.size();
        if (!fin && m[i] == '"') ++vistas;
        if (!fin && (vistas % 2 != 0 || (m[i] != '&' && m[i] != ';' && m[i] != '^' && m[i] != '|')))
            continue;
        const bool r = CoincideSegunMayusculas(Str(m, desde, i - desde), S, CaseSensitive);
        if (primero)
            resultado = r;
        else if (operador == '&')
            resultado = resultado && r;
        else
            resultado = resultado || r;
        primero = false;
        if (!fin) operador = m[i];
        desde = i + 1;
    }
    return resultado;
}

} // namespace

bool Matches(const AnsiString& Mask, const AnsiString& S) {
    return Coincide(Mask.str(), S.str());
}

bool MatchStr(const AnsiString& Mask, const AnsiString& S, bool CaseSensitive) {
    return CoincideSegunMayusculas(Mask.str(), S.str(), CaseSensitive);
}

bool MatchStrEx(const AnsiString& Mask, const AnsiString& S, bool CaseSensitive) {
    return CoincideCompuesta(Mask.str(), S.str(), CaseSensitive);
}

bool MatchStrEx(const WideString& Mask, const WideString& S, bool CaseSensitive) {
    return CoincideCompuesta(Mask.str(), S.str(), CaseSensitive);
}
