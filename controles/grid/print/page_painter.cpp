// What a page shows besides the build's arithmetic: rows of cells, the header and footer
// texts (time, date, page number, title) and the borders around the band's columns.

#include "controles/comun/text_utils.h"
#include "controles/grid/print/print_pass.h"
#include "plataforma/base/date_time_text.h"
#include "plataforma/base/numbers.h"

#include <array>
#include <cmath>

namespace {

// The width of a cell from shown column Col on paper: its column's width and spacing, and
// those of the shown columns its block covers up to LastCol (a hidden column inside the block
// takes no place).
int CellWidth(TPrintPass& P, TShownCol Col, int ARow, int LastCol) {
    TPrintLayout& l = P.Layout;
    int width = l.GetPrintColWidth(Col.Value()) + P.Spacing;
    if (!P.Grid.IsShownBaseCell(Col, ARow)) return width;
    const int to = std::min(LastCol, P.Grid.ShownFullCell(Col, ARow).Right);
    for (int c = Col.Value() + 1; c <= to; ++c)
        if (P.ColPrinted(c)) width += l.GetPrintColWidth(c) + P.Spacing;
    return width;
}

} // namespace

int PrintRowHeight(TPrintPass& P, int ARow) {
    const TPrintSettings& s = P.Settings;
    if (s.GetNoAutoSizeRow())
        return static_cast<int>(std::lround((P.Grid.GetRowHeights(ARow) - 4) * P.ScreenToPaper));
    if (s.GetUseFixedHeight()) return s.GetFixedHeight();
    if (P.CachedRow == ARow) return P.CachedHeight;
    P.Layout.FontScale = P.FitScale;
    int height = 0, last = 0;
    const size_t at = static_cast<size_t>(ARow);
    if (at < P.MeasuredRows.size() && P.MeasuredRows[at].Tallest >= 0 &&
        !P.MeasuredRows[at].Again) {
        height = P.MeasuredRows[at].Tallest;
        last = P.MeasuredRows[at].Last;
    } else {
        // Each cell laid in the width it is drawn in: a merged cell across the columns of the
        // band that holds it.
        const TGridRect& r = P.Layout.PrintRange;
        const TPrintBand& band = P.Band();
        for (int c = r.Left; c <= r.Right; ++c) {
            if (!P.ColPrinted(c)) continue;
            const int lastCol = c >= band.First && c <= band.Last ? band.Last : r.Right;
            last =
                MeasurePrintCell(P, TShownCol(c), ARow, CellWidth(P, TShownCol(c), ARow, lastCol))
                    .cy;
            if (!P.Grid.IsYMergedCell(P.Grid.ToReal(TShownCol(c)).Value(), ARow))
                height = std::max(height, last);
        }
    }
    if (height == 0) height = last;
    if (P.Grid.OnPrintSetRowHeight) P.Grid.OnPrintSetRowHeight(&P.Grid, ARow, height);
    P.CachedRow = ARow;
    P.CachedHeight = height;
    return height;
}

int PrintedRowHeight(TPrintPass& P, int ARow) {
    const int h = PrintRowHeight(P, ARow);
    return h + h / 8 + 2 * P.LineGap + P.Settings.GetRowSpacing();
}

namespace {

// The rows' drawing kept between Top and Bottom of the page (y up). The cells' borders lie
// on the edges of rows: a little room is left around so that they show whole.
TRect RowsClip(int Top, int Bottom) {
    constexpr int kBorder = 3, kWide = 1000000;
    return TRect(-kWide, Top + kBorder, kWide, Bottom - kBorder);
}

// The y where the rows From..To (inclusive) that go on the page starting at Top end: From
// always, each next one while it fits above the footer and no new page is asked for before
// it, as the page builder places them.
int EndOnPage(TPrintPass& P, int From, int To, int Top) {
    int y = Top;
    for (int row = From; row <= To; ++row) {
        if (!P.RowPrinted(row)) continue;
        if (row > From && (y - PrintRowHeight(P, row) < P.BodyBottom() || P.ForcedBreakBefore(row)))
            break;
        y -= PrintedRowHeight(P, row);
    }
    return y;
}

void DrawCells(TPrintPass& P, int ARow, int From, int To, int Skip, int Slice) {
    const int lastRow = P.Layout.PrintRange.Bottom;
    const int rowTop = P.Y + Skip;
    for (TShownCol col(From); col.Value() <= To; ++col) {
        const int c = col.Value();
        if (!P.ColPrinted(c)) continue;
        // A block's first shown cell draws the block over the extent of its rows; its other
        // cells draw nothing, but on a page the block goes on to, its first row there draws
        // the rest of it.
        const TRect full = P.Grid.ShownFullCell(col, ARow);
        int base = ARow, top = rowTop;
        if (!P.Grid.IsShownBaseCell(col, ARow)) {
            if (!P.FirstOnPage || full.Top >= ARow || full.Left != c ||
                !P.Grid.IsShownBaseCell(col, full.Top))
                continue;
            base = full.Top;
            for (int row = base; row < ARow; ++row)
                if (P.RowPrinted(row)) top += PrintedRowHeight(P, row);
        }
        const int bottomRow = std::min(std::max(full.Bottom, ARow), lastRow);
        int height = 0;
        for (int row = base; row <= bottomRow; ++row)
            if (row == base || P.RowPrinted(row)) height += PrintedRowHeight(P, row);
        // Down to the end of the row's part on the page, or of the block's rows there.
        int end = rowTop - PrintedRowHeight(P, ARow);
        if (Slice >= 0)
            end = P.Y - Slice;
        else if (bottomRow > ARow)
            end = EndOnPage(P, ARow, bottomRow, rowTop);
        // Never over the footer's texts.
        end = std::max(end, P.BodyBottom() - P.LineGap - P.FooterTextHeight);
        P.LinesFrom = P.Y;
        P.LinesDownTo = end;
        const ClippedTo clipped(P.Canvas, RowsClip(P.Y, end));
        P.Layout.FontScale = P.FitScale;
        const int left = P.Layout.GetPrintColOffset(c);
        DrawPrintCell(P, col, base,
                      TRect(left, top, left + CellWidth(P, col, base, To), top - height));
        // A cell that ends with the row and has lines left makes the row go on.
        if (bottomRow <= ARow && P.Carried[{P.Grid.ToReal(col).Value(), base}].Left)
            P.LinesLeft = true;
        P.LinesFrom = std::numeric_limits<int>::max();
        P.LinesDownTo = std::numeric_limits<int>::min();
    }
}

} // namespace

int DrawPrintRow(TPrintPass& P, int ARow, int Skip, int Slice) {
    P.Layout.FontScale = P.FitScale;
    const int height = PrintedRowHeight(P, ARow);
    // A page not drawn (or a build that only counts pages) is laid all the same without
    // drawing: the lines that go on over pages know where they stand, and whether the row
    // has lines left for another page.
    P.Tracing = !P.PageShown();
    const TPrintBand& band = P.Band();
    if (band.RepeatFixedCols) DrawCells(P, ARow, 0, P.Grid.GetFixedCols() - 1, Skip, Slice);
    DrawCells(P, ARow, band.First, band.Last, Skip, Slice);
    P.Tracing = false;
    return height;
}

int TallestLine(TPrintPass& P, int ARow) {
    P.Layout.FontScale = P.FitScale;
    const TPrintBand& band = P.Band();
    int tallest = 0;
    auto of = [&](int From, int To) {
        for (TShownCol col(From); col.Value() <= To; ++col) {
            if (!P.ColPrinted(col.Value())) continue;
            TVAlignment va = vtaTop;
            tallest = std::max(tallest, PrintCellLineHeight(P, col, ARow, va));
        }
    };
    if (band.RepeatFixedCols) of(0, P.Grid.GetFixedCols() - 1);
    of(band.First, band.Last);
    return tallest;
}

int PrintRowSlice(TPrintPass& P, int ARow, int Skip, int Room) {
    if (Room <= 0) return Room;
    P.Layout.FontScale = P.FitScale;
    const int height = PrintedRowHeight(P, ARow);
    // From the row's top: moved up to the top of any cell's line it would cut, until it cuts
    // none.
    int cut = Skip + Room;
    const TPrintBand& band = P.Band();
    auto snap = [&](int From, int To) {
        bool moved = false;
        for (TShownCol col(From); col.Value() <= To; ++col) {
            const int c = col.Value();
            if (!P.ColPrinted(c) || !P.Grid.IsShownBaseCell(col, ARow)) continue;
            // Markup and rich text lay their own lines on each page, whole, wherever it is cut.
            const int real = P.Grid.ToReal(col).Value();
            if (!PrintCellSource(P.Grid, real, ARow, ttHTML).IsEmpty() ||
                !PrintCellSource(P.Grid, real, ARow, ttRTF).IsEmpty())
                continue;
            // A block from this row down is laid in its rows' height.
            int cellHeight = height;
            const int bottomRow =
                std::min(P.Grid.ShownFullCell(col, ARow).Bottom, P.Layout.PrintRange.Bottom);
            for (int row = ARow + 1; row <= bottomRow; ++row)
                if (P.RowPrinted(row)) cellHeight += PrintedRowHeight(P, row);
            TVAlignment va = vtaTop;
            const int line = PrintCellLineHeight(P, col, ARow, va);
            if (line <= 0) continue;
            const int lines = MeasurePrintCell(P, col, ARow, CellWidth(P, col, ARow, To)).cy / line;
            if (lines <= 0) continue;
            // Where the cell's first line starts in the row, as the cell places its text.
            const int total = lines * line;
            const int first = va == vtaTop      ? P.LineGap
                              : va == vtaCenter ? (cellHeight - total) / 2
                                                : cellHeight - P.LineGap - total;
            if (cut <= first) continue;
            const int k = (cut - first) / line;
            if (k < lines && cut > first + k * line) {
                cut = first + k * line;
                moved = true;
            }
        }
        return moved;
    };
    for (bool moved = true; moved && cut > Skip;) {
        moved = band.RepeatFixedCols && snap(0, P.Grid.GetFixedCols() - 1);
        moved = snap(band.First, band.Last) || moved;
    }
    const int slice = cut - Skip;
    return slice > 0 ? slice : Room;
}

AnsiString PageNumberText(const TPrintPass& P) {
    const TPrintSettings& s = P.Settings;
    if (P.Bands.size() > 1)
        return IntToStr(P.PageInBand + 1) + "-" + IntToStr(static_cast<long long>(P.BandIndex) + 1);
    const AnsiString page = IntToStr(P.PagesFinished + 1 + s.GetPageNumberOffset());
    if (!s.GetPageNumSep().IsEmpty() && P.PageCount > 1)
        return page + s.GetPageNumSep() + IntToStr(P.PageCount + s.GetMaxPagesOffset());
    return page;
}

namespace {

bool AtLeft(TPrintPosition Pos) {
    return Pos == ppTopLeft || Pos == ppBottomLeft;
}

bool InHeader(TPrintPosition Pos) {
    return Pos >= ppTopLeft && Pos <= ppTopCenter;
}

} // namespace

void DrawPageHeaderFooter(TPrintPass& P) {
    if (!P.PageShown()) return;
    // The header and footer keep their size on every page: the rows' scale is not theirs
    // (their heights were measured at 1.0), whatever row was measured last.
    P.Layout.FontScale = 1.0;
    const TPrintSettings& s = P.Settings;
    std::array<AnsiString, 7> texts; // by TPrintPosition
    auto add = [&](TPrintPosition pos, const AnsiString& item) {
        if (pos == ppNone) return;
        AnsiString& t = texts[pos];
        t = AtLeft(pos) ? item + " " + t : t + " " + item;
    };
    const TDateTime now = Now();
    add(s.GetTime(), FormatDateTime("hh:nn", now));
    add(s.GetDate(), FormatDateTime(s.GetDateFormat(), now));
    add(s.GetPageNr(), s.GetPagePrefix() + " " + PageNumberText(P) + " " + s.GetPageSuffix());
    // The title lines; markup among them is drawn as markup, with what shares their place.
    std::vector<AnsiString> titleLines;
    const AnsiString titleText = s.GetTitleLines()->GetText();
    const bool markup = TextType(titleText, true) == ttHTML;
    for (int k = 0; k < s.GetTitleLines()->GetCount(); ++k)
        titleLines.push_back(s.GetTitleLines()->GetStrings(k));
    // The title text and the first title line share the title's line (one at the other's
    // place would overprint it), the title text first.
    AnsiString title = s.GetTitleText();
    if (!titleLines.empty()) title = title.IsEmpty() ? titleLines[0] : title + " " + titleLines[0];
    add(s.GetTitle(), title);

    TCanvas* c = P.Canvas;
    auto markupAt = [&](TPrintPosition pos) { return markup && pos == s.GetTitle(); };
    auto widthOf = [&](TPrintPosition pos, const AnsiString& text) {
        return markupAt(pos) ? PrintMarkup(P, text, TRect(0, 0, 65535, -65535), false, true).cx
                             : c->TextWidth(text);
    };
    auto put = [&](TPrintPosition pos, int x, int y, const AnsiString& text) {
        if (markupAt(pos))
            PrintMarkup(P, text, TRect(x, y, 65535, y - c->TextHeight("gh")), false, false);
        else
            c->TextOut(x, y, text);
    };
    auto xOf = [&](TPrintPosition pos, const AnsiString& text) {
        const int w = widthOf(pos, text);
        if (AtLeft(pos)) return s.GetLeftSize();
        if (pos == ppTopRight || pos == ppBottomRight)
            return P.PageWidth - w - 20 - s.GetRightSize();
        return (P.PageWidth - w) / 2;
    };
    for (int i = ppTopLeft; i <= ppBottomCenter; ++i) {
        const auto pos = static_cast<TPrintPosition>(i);
        const bool header = InHeader(pos);
        P.UseFont(header ? s.GetHeaderFont() : s.GetFooterFont());
        c->GetBrush()->SetStyle(bsClear);
        const int step = header ? P.HeaderTextHeight : P.FooterTextHeight;
        // In the footer the title's lines stand above the footer's line, so that the last
        // one sits where a footer text sits and none falls off the sheet.
        const int further =
            s.GetTitle() == pos && titleLines.size() > 1 ? int(titleLines.size()) - 1 : 0;
        int y = header ? -s.GetHeaderSize()
                       : P.PageHeight + P.FooterTextHeight + P.LineGap + s.GetFooterSize() +
                             further * step;
        if (!texts[i].IsEmpty()) put(pos, xOf(pos, texts[i]), y, texts[i]);
        // The title's further lines, one under the other.
        if (s.GetTitle() != pos) continue;
        for (size_t k = 1; k < titleLines.size(); ++k) {
            y -= step;
            const AnsiString& line = titleLines[k];
            put(pos, xOf(pos, line), y, line);
        }
    }
}

void DrawPageBorders(TPrintPass& P, int Bottom) {
    if (!P.PageShown()) return;
    const TPrintSettings& s = P.Settings;
    const TPrintBand& band = P.Band();
    TPrintLayout& l = P.Layout;
    TCanvas* c = P.Canvas;
    const TPrintBorders kind = s.GetBorders();
    const int top = -P.HeaderHeight - s.GetTitleSpacing();
    // No lower than the rows may reach: a row's gap may run past the sheet.
    const int bottom =
        std::max(Bottom + P.LineGap / 2, P.BodyBottom() - P.LineGap - P.FooterTextHeight);
    const int left =
        band.RepeatFixedCols ? l.GetPrintColOffset(0) : l.GetPrintColOffset(band.First);
    const int right = l.GetPrintColOffset(band.Last + 1);
    c->GetPen()->SetColor(clBlack);
    c->GetPen()->SetStyle(s.GetBorderStyle());
    c->GetPen()->SetWidth(kind == pbDouble ? 10 : 2);
    c->GetBrush()->SetStyle(bsClear);
    if (kind == pbAround || kind == pbAroundVertical || kind == pbAroundHorizontal)
        c->Rectangle(left, top, right, bottom);
    if (kind == pbDouble || kind == pbHorizontal || kind == pbAroundHorizontal) {
        c->MoveTo(left, bottom);
        c->LineTo(right, bottom);
    }
    if ((kind == pbDouble || kind == pbVertical || kind == pbAroundVertical) &&
        band.RepeatFixedCols)
        for (int k = 0; k < P.Grid.GetFixedCols(); ++k) {
            c->MoveTo(l.GetPrintColOffset(k), top);
            c->LineTo(l.GetPrintColOffset(k), bottom);
        }
}
