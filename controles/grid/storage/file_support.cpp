/*
 * Holds the helpers that the grid's native-file and text readers and writers share. A save opens a
 * FileWriter through OpenOutput, which first copies the old bytes when appending. It then builds
 * its lines in a string buffer with AppendCellLine and AppendInt, hands that buffer over in large
 * pieces through WriteIfLarge, and ends with CommitOutput. A load walks text held in memory with
 * LineWalker, checks numbers with ParseInt and takes cell texts back with CellLineText.
 * SizeBeforeTail resizes the grid while the trailing columns and rows keep their cells, and
 * Progress reports percentages to the grid's OnFileProgress handler.
 */
#include "controles/grid/storage/file_support.h"

#include "controles/comun/text_utils.h"
#include "plataforma/base/file_errors.h"
#include "plataforma/base/files.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace grid_files {

void Progress::Step(int64_t Done, int64_t Total) {
    if (!grid_->OnFileProgress) return;
    // Total is raised to at least 1, so a run of zero or one steps never divides by zero; e.g.
    // Done 3 of Total 7 gives lround(42.86) = 43.
    const int p = static_cast<int>(std::lround(static_cast<double>(Done) * 100.0 /
                                               static_cast<double>(std::max<int64_t>(1, Total))));
    // Only a changed percentage fires; last_ starts at -1, so the first call fires even at 0%.
    if (p == last_) return;
    last_ = p;
    grid_->OnFileProgress(grid_, static_cast<short>(p));
}

bool ParseInt(std::string_view Text, int& Value) {
    if (Text.empty()) return false;
    const char* end = Text.data() + Text.size();
    const auto [ptr, ec] = std::from_chars(Text.data(), end, Value);
    // from_chars stops at the first byte that is not a digit, so requiring ptr to reach end
    // refuses texts such as "12a" or "1 "; ec catches overflow and texts without digits.
    return ec == std::errc() && ptr == end;
}

std::string_view LineWalker::Next() {
    const size_t start = pos_;
    size_t i = start;
    while (i < text_.size() && text_[i] != '\r' && text_[i] != '\n')
        ++i;
    const std::string_view line = text_.substr(start, i - start);
    if (i < text_.size()) {
        // A CR directly followed by LF is one break, so "a\r\nb" yields "a" then "b" rather than
        // an empty line between them.
        if (text_[i] == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n') ++i;
        ++i;
    }
    // A break at the very end moves pos_ to the size, so "a\n" gives the single line "a" and then
    // AtEnd, with no empty last line.
    pos_ = i;
    return line;
}

std::string ReadForAppend(const AnsiString& FileName) {
    std::string old;
    if (!ReadFileBeingReplaced(FileName, old)) throw EKavGridError("Cannot open file " + FileName);
    return old;
}

void OpenOutput(FileWriter& W, const AnsiString& FileName, bool Append, const char* Error) {
    // The old bytes are taken before the writer is opened and are written first, so the new lines
    // follow them.
    const std::string old = Append ? ReadForAppend(FileName) : std::string();
    if (!W.Open(FileName, FileWriter::Mode::Binary)) throw EKavGridError(Error + FileName);
    W.Write(old.data(), old.size());
}

void WriteIfLarge(FileWriter& W, std::string& Out) {
    // Out is kept until it passes 65536 bytes, so many small cell lines go out in a single write.
    if (Out.size() <= 65536) return;
    W.Write(Out.data(), Out.size());
    Out.clear();
}

void CommitOutput(FileWriter& W, const std::string& Out) {
    W.Write(Out.data(), Out.size());
    if (!W.Commit()) throw EInOutError(W.ErrorText());
}

void AppendCellLine(std::string& Out, int64_t Col, int64_t Row, const AnsiString& Text) {
    const AnsiString file = LfToFile(Text);
    // The plain form is kept only when decoding it gives Text back; a text that already holds the
    // bytes LfToFile uses for breaks would not survive that, and it takes the '+' escaped form.
    const bool plain = FileToLf(file, true) == Text;
    if (!plain) Out += '+';
    AppendInt(Out, Col);
    Out += ',';
    AppendInt(Out, Row);
    Out += ',';
    Out += plain ? file.str() : EscapeLineBreaks(Text);
    Out += "\r\n";
}

std::string EscapeLineBreaks(const AnsiString& Text) {
    std::string out;
    for (char c : Text.str()) {
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\\')
            out += "\\\\";
        else
            out += c;
    }
    return out;
}

std::string UnescapeLineBreaks(std::string_view Text) {
    std::string t;
    t.reserve(Text.size());
    for (size_t i = 0; i < Text.size(); ++i) {
        const char c = Text[i];
        // A backslash that is the last byte has no partner and is copied as it is.
        if (c == '\\' && i + 1 < Text.size()) {
            const char e = Text[++i];
            // An unknown escape keeps the byte after the backslash, so "\\" gives one backslash
            // and "\x" gives "x".
            t += e == 'r' ? '\r' : e == 'n' ? '\n' : e;
        } else {
            t += c;
        }
    }
    return t;
}

AnsiString CellLineText(std::string_view Text, bool Escaped, bool MultiLine) {
    if (!Escaped) return FileToLf(AnsiString(std::string(Text)), MultiLine);
    std::string t = UnescapeLineBreaks(Text);
    if (MultiLine) return AnsiString(std::move(t));
    // The first line: up to the first CR, of the characters of a wide cell.
    if (t.compare(0, 2, "|\\") == 0) {
        std::u16string w = DecodeWideStr(AnsiString(std::move(t))).str();
        // With no CR, find returns npos and min keeps the whole string.
        w.resize(std::min(w.size(), w.find(u'\r')));
        return EncodeWideStr(WideString(std::move(w)));
    }
    AnsiString a(std::move(t));
    return GetNextLine(a, false);
}

TRealCol FileCol(const TKavStringGrid& G, int Place) {
    return G.GetStoreHiddenCells() ? TRealCol(Place) : G.RealColOf(Place);
}

int ColsAfterSaveRange(const TKavStringGrid& G) {
    // For 10 columns with SaveEndCol 7 this gives 10-1-7 = 2; the clamp turns a SaveEndCol at or
    // past the last column into 0.
    return std::clamp(G.GetColCount() - 1 - G.GetSaveEndCol(), 0, G.GetColCount());
}

int RowsAfterSaveRange(const TKavStringGrid& G) {
    return std::clamp(G.GetRowCount() - 1 - G.GetSaveEndRow(), 0, G.GetRowCount());
}

void SizeBeforeTail(TKavStringGrid& G, int Cols, int Rows) {
    SizeBeforeTail(G, Cols, Rows, ColsAfterSaveRange(G), RowsAfterSaveRange(G));
}

void SizeBeforeTail(TKavStringGrid& G, int Cols, int Rows, int TailCols, int TailRows) {
    const int tailRows = std::clamp(TailRows, 0, G.GetRowCount());
    if (tailRows == 0) {
        G.SetRowCount(Rows);
    } else {
        // at is the first tail row, and rows are inserted or removed just before it, so the tail
        // keeps its cells; e.g. 20 rows with 2 tail rows give at = 18, and Rows = 25 inserts 7
        // rows at 18.
        const int at = G.GetRowCount() - tailRows;
        if (Rows > at)
            G.InsertRows(at, Rows - at);
        else if (Rows < at)
            G.RemoveRowsInternal(Rows, at - Rows);
    }
    const int tailCols = std::clamp(TailCols, 0, G.GetColCount());
    if (tailCols == 0) {
        G.SetColCount(Cols);
    } else {
        const int at = G.GetColCount() - tailCols;
        // Columns are added or removed at the RemapCol of their place; removal runs from the last
        // column before the tail down to Cols, one at a time, so the places not yet removed keep
        // their indexes.
        if (Cols > at) G.InsertCols(G.RemapCol(at), Cols - at);
        for (int d = at - 1; d >= Cols; --d)
            G.RemoveCols(G.RemapCol(d), 1);
    }
}

void AppendInt(std::string& Out, int64_t Value) {
    // 24 bytes hold any int64_t in decimal with its sign (at most 20 characters), so to_chars
    // cannot run out of room.
    char b[24];
    const auto [ptr, ec] = std::to_chars(b, b + sizeof b, Value);
    Out.append(b, ptr);
}

} // namespace grid_files
