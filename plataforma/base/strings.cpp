// TStrings: everything a string list inherits from its few storage operations.

#include "plataforma/base/string_list.h"

#include "plataforma/base/c_format.h"
#include "plataforma/base/comma_lines.h"
#include "plataforma/base/cp1252.h"
#include "plataforma/base/file_errors.h"
#include "plataforma/base/file_writer.h"
#include "plataforma/base/files.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

// Blanks and controls (NUL included) separate comma-text items; bytes above 0x7F are text.
bool EsBlancoOControl(char c) {
    // The cast to unsigned char matters: as a signed char a byte above 0x7F would be negative and
    // so count as a blank.
    return static_cast<unsigned char>(c) <= ' ';
}

// An item with none of these bytes reads back unchanged when written bare, the empty string
// included: "a,,b" reads back as a, an empty string and b.
bool NecesitaComillas(const std::string& s) {
    for (char c : s)
        if (EsBlancoOControl(c) || c == '"' || c == ',') return true;
    return false;
}

// The strings of a comma text from t[i] on: separated by commas and by blanks outside
// quotes; two commas in a row, or a comma at the end, give an empty string. With Lines a CR or
// LF outside quotes ends the text. Returns where the text ended; Open tells whether a quote
// ran to the end of t.
size_t LeerTextoConComas(std::string_view t, size_t i, bool Lines,
                         std::vector<std::string>& Strings, bool& Open) {
    const size_t n = t.size();
    // In line mode a CR or LF ends the text, but only outside quotes: the quoted loop below tests
    // i < n, not fin, so a quoted item may run across line breaks.
    auto fin = [&](size_t k) { return k >= n || (Lines && (t[k] == '\r' || t[k] == '\n')); };
    auto saltarBlancos = [&] {
        while (!fin(i) && EsBlancoOControl(t[i]))
            ++i;
    };
    Open = false;
    saltarBlancos();
    while (!fin(i)) {
        std::string item;
        // A quote opens an item only at its start; in the middle of a bare item it is kept as
        // text, since the bare loop stops only at blanks, controls, commas and the line end.
        if (t[i] == '"') {
            // Up to the closing quote; a doubled quote stands for one. An unclosed quote
            // runs to the end.
            ++i;
            bool cerrada = false;
            while (i < n && !cerrada) {
                // For example "a""b" gives a"b.
                if (t[i] == '"' && i + 1 < n && t[i + 1] == '"') {
                    item += '"';
                    i += 2;
                } else if (t[i] == '"') {
                    cerrada = true;
                    ++i;
                } else {
                    item += t[i++];
                }
            }
            // Open stays true once any item's quote ran to the end of t.
            Open = Open || !cerrada;
        } else {
            size_t inicio = i;
            while (!fin(i) && !EsBlancoOControl(t[i]) && t[i] != ',')
                ++i;
            item.assign(t, inicio, i - inicio);
        }
        Strings.push_back(std::move(item));
        saltarBlancos();
        // At most one comma is taken after an item; without one, blanks alone separate items, so
        // "a b" gives two strings. "a," gives a and an empty string.
        if (!fin(i) && t[i] == ',') {
            if (fin(i + 1)) Strings.emplace_back();
            ++i;
            saltarBlancos();
        }
    }
    // The index of the CR or LF that ended the text in line mode, or t.size().
    return i;
}

} // namespace

void TStrings::IndexError(int Index) const {
    throw EStringListError(FormatoC("Índice de lista fuera de límites (%d)", Index));
}

void TStrings::SetStrings(int Index, const AnsiString& S) {
    // The object is read first because Delete drops it, and GetObjects checks Index before
    // anything is deleted.
    TObject* objeto = GetObjects(Index);
    WithinUpdate([&] {
        Delete(Index);
        InsertObject(Index, S, objeto);
    });
}

// At this level no object is kept: GetObjects only checks the index and gives null, and SetObjects
// only checks it.
TObject* TStrings::GetObjects(int Index) const {
    if (Index < 0 || Index >= GetCount()) IndexError(Index);
    return nullptr;
}

void TStrings::SetObjects(int Index, TObject*) {
    if (Index < 0 || Index >= GetCount()) IndexError(Index);
}

int TStrings::Add(const AnsiString& S) {
    int indice = GetCount();
    Insert(indice, S);
    return indice;
}

int TStrings::AddObject(const AnsiString& S, TObject* AObject) {
    int indice = Add(S);
    SetObjects(indice, AObject);
    return indice;
}

void TStrings::InsertObject(int Index, const AnsiString& S, TObject* AObject) {
    Insert(Index, S);
    SetObjects(Index, AObject);
}

void TStrings::Exchange(int Index1, int Index2) {
    // All four values are read before any write, since the first SetStrings replaces the text of
    // Index1; the reads also check both indexes before anything changes.
    AnsiString texto = GetStrings(Index1);
    TObject* objeto = GetObjects(Index1);
    AnsiString otroTexto = GetStrings(Index2);
    TObject* otroObjeto = GetObjects(Index2);
    WithinUpdate([&] {
        SetStrings(Index1, otroTexto);
        SetObjects(Index1, otroObjeto);
        SetStrings(Index2, texto);
        SetObjects(Index2, objeto);
    });
}

void TStrings::Move(int CurIndex, int NewIndex) {
    if (CurIndex == NewIndex) return;
    // Both indexes are checked before anything moves, so that a bad one loses nothing.
    if (NewIndex < 0 || NewIndex >= GetCount()) IndexError(NewIndex);
    // Delete runs before the insert, so with three items Move(0, 2) deletes item 0 and inserts at
    // 2, the end of the two left.
    AnsiString texto = GetStrings(CurIndex);
    TObject* objeto = GetObjects(CurIndex);
    WithinUpdate([&] {
        Delete(CurIndex);
        InsertObject(NewIndex, texto, objeto);
    });
}

int TStrings::IndexOf(const AnsiString& S) const {
    // Linear scan; the first match wins and -1 means none.
    for (int i = 0, n = GetCount(); i < n; ++i)
        if (CompareStrings(GetStrings(i), S) == 0) return i;
    return -1;
}

int TStrings::IndexOfObject(TObject* AObject) const {
    for (int i = 0, n = GetCount(); i < n; ++i)
        if (GetObjects(i) == AObject) return i;
    return -1;
}

// IndexOf and IndexOfName compare texts through this.
int TStrings::CompareStrings(const AnsiString& S1, const AnsiString& S2) const {
    return cp1252::CompareIC(S1.str(), S2.str());
}

// Every string, the last one too, ends in CR LF; an empty list gives empty text.
AnsiString TStrings::GetText() const {
    std::string texto;
    for (int i = 0, n = GetCount(); i < n; ++i) {
        texto += GetStrings(i).str();
        texto += "\r\n";
    }
    return AnsiString(std::move(texto));
}

void TStrings::SetText(const AnsiString& Text) {
    const std::string& t = Text.str();
    const size_t n = t.size();
    WithinUpdate([&] {
        Clear();
        size_t i = 0;
        // Lines break at CR, LF or CR LF, and a final break adds no empty string: "a\r\nb\r\n"
        // gives two strings, "a\n\nb" gives a, an empty string and b.
        while (i < n) {
            size_t fin = t.find_first_of("\r\n", i);
            if (fin == std::string::npos) {
                Add(AnsiString(t.substr(i)));
                break;
            }
            Add(AnsiString(t.substr(i, fin - i)));
            i = fin + 1;
            if (t[fin] == '\r' && i < n && t[i] == '\n') ++i;
        }
    });
}

AnsiString TStrings::GetCommaText() const {
    const int n = GetCount();
    // A lone empty string is written as a pair of quotes, because empty text reads back as no
    // strings at all.
    if (n == 1 && GetStrings(0).IsEmpty()) return AnsiString("\"\"");
    std::string texto;
    for (int i = 0; i < n; ++i) {
        if (i > 0) texto += ',';
        std::string s = GetStrings(i).str();
        if (!NecesitaComillas(s)) {
            texto += s;
            continue;
        }
        texto += '"';
        for (char c : s) {
            if (c == '"') texto += '"';
            texto += c;
        }
        texto += '"';
    }
    return AnsiString(std::move(texto));
}

void TStrings::SetCommaText(const AnsiString& Value) {
    std::vector<std::string> cadenas;
    bool abierta = false;
    // Parsed into a vector before Clear; an unclosed quote just runs to the end of Value.
    LeerTextoConComas(Value.str(), 0, false, cadenas, abierta);
    WithinUpdate([&] {
        Clear();
        for (std::string& s : cadenas)
            Add(AnsiString(std::move(s)));
    });
}

// Splits Text into lines, but a quoted item that spans a line break keeps its lines in one
// element: a,"x CR LF y" CR LF b gives two elements.
std::vector<AnsiString> CommaLines(const AnsiString& Text) {
    const std::string& t = Text.str();
    std::vector<AnsiString> lineas;
    bool porLineas = false;
    std::vector<std::string> cadenas;
    for (size_t pos = 0; pos < t.size();) {
        size_t fin = std::min(t.find_first_of("\r\n", pos), t.size());
        // Once a quote is left open, every later parse would run to the end of t again, so from
        // there on lines are split only at CR and LF.
        if (!porLineas) {
            bool abierta = false;
            cadenas.clear();
            const size_t hasta = LeerTextoConComas(t, pos, true, cadenas, abierta);
            // Read line by line from here on, the time stays linear in the file's length.
            porLineas = abierta;
            if (!abierta) fin = hasta;
        }
        lineas.emplace_back(t.substr(pos, fin - pos));
        // At the end fin is t.size() and pos goes past it, ending the loop; a trailing break adds
        // no empty line.
        pos = fin + (t.compare(fin, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lineas;
}

AnsiString TStrings::GetNames(int Index) const {
    AnsiString s = GetStrings(Index);
    // Only the first '=' splits a string: "a=b=c" has the name a and the value b=c.
    size_t igual = s.str().find('=');
    return igual == std::string::npos ? AnsiString() : AnsiString(s.str().substr(0, igual));
}

int TStrings::IndexOfName(const AnsiString& Name) const {
    for (int i = 0, n = GetCount(); i < n; ++i) {
        AnsiString s = GetStrings(i);
        size_t igual = s.str().find('=');
        // A string without '=' never matches, even for an empty Name.
        if (igual != std::string::npos &&
            CompareStrings(AnsiString(s.str().substr(0, igual)), Name) == 0)
            return i;
    }
    return -1;
}

AnsiString TStrings::GetValues(const AnsiString& Name) const {
    int i = IndexOfName(Name);
    if (i < 0) return AnsiString();
    AnsiString s = GetStrings(i);
    return AnsiString(s.str().substr(s.str().find('=') + 1));
}

void TStrings::SetValues(const AnsiString& Name, const AnsiString& Value) {
    int i = IndexOfName(Name);
    // An empty Value removes the entry; a missing name and an empty value both read back as empty
    // from GetValues.
    if (Value.IsEmpty()) {
        if (i >= 0) Delete(i);
        return;
    }
    // Added whole, not as an empty string then replaced, so that sorted lists take it too.
    if (i < 0)
        Add(Name + "=" + Value);
    else
        SetStrings(i, Name + "=" + Value);
}

void TStrings::Assign(const TStrings& Source) {
    // Without this check Clear would empty the source before it is copied.
    if (&Source == this) return;
    WithinUpdate([&] {
        Clear();
        AddStrings(Source);
    });
}

void TStrings::AddStrings(const TStrings& Strings) {
    WithinUpdate([&] {
        for (int i = 0, n = Strings.GetCount(); i < n; ++i)
            AddObject(Strings.GetStrings(i), Strings.GetObjects(i));
    });
}

void TStrings::BeginUpdate() {
    // Calls nest: SetUpdateState(true) runs only on the first BeginUpdate and
    // SetUpdateState(false) only when the matching last EndUpdate brings the count back to zero;
    // extra EndUpdate calls are ignored.
    if (updateCount_ == 0) SetUpdateState(true);
    ++updateCount_;
}

void TStrings::EndUpdate() {
    if (updateCount_ == 0) return;
    if (--updateCount_ == 0) SetUpdateState(false);
}

void TStrings::LoadFromFile(const AnsiString& FileName) {
    std::string contenido;
    if (!ReadWholeFile(FileName, contenido))
        throw EFOpenError(AnsiString("No se puede abrir el fichero ") + FileName);
    // The whole file is read before the list changes, so a file that cannot be opened leaves the
    // list as it was.
    SetText(AnsiString(std::move(contenido)));
}

void TStrings::SaveToFile(const AnsiString& FileName) const {
    // Whole or not at all: a failed save leaves the old file as it was.
    const std::string texto = GetText().str();
    FileWriter w;
    // The CR LF that GetText puts after each string becomes the line ends of the file as written.
    if (!w.Open(FileName, FileWriter::Mode::Binary)) throw EFCreateError(w.ErrorText());
    w.Write(texto.data(), texto.size());
    if (!w.Commit()) throw EWriteError(w.ErrorText());
}
