#pragma once
// One run of the page builder over the print range: what it has worked out so far (page,
// fonts, bands, the current page and y) and what the page drawing reads. Everything is in
// tenths of a millimetre on a canvas in MM_LOMETRIC: y is 0 at the top of a page and
// negative below, heights of rows and widths of columns are positive.

#include "controles/comun/text_utils.h"
#include "controles/grid/kav_grid.h"
#include "controles/grid/markup/markup_renderer.h"
#include "controles/grid/print/print_layout.h"

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <vector>

struct TPrintBand {
    int First = 0, Last = 0; // display columns, inclusive
    int Width = 0;           // the columns' widths and spacings, repeated fixed columns counted
    bool RepeatFixedCols = false;
    int FixedWidth = 0; // the repeated fixed columns' share of Width
};

struct TPrintPass {
    TPrintPass(TKavStringGrid& AGrid, TCanvas* ACanvas, TPrintMethod AMethod, int APageCount,
               bool ASelectedOnly);
    ~TPrintPass();
    TPrintPass(const TPrintPass&) = delete;
    TPrintPass& operator=(const TPrintPass&) = delete;

    TKavStringGrid& Grid;
    TPrintSettings& Settings;
    TPrintLayout& Layout;
    TCanvas* Canvas;
    TPrintMethod Method;
    int PageCount;
    bool SelectedOnly;
    // Whether the grid's every row from the first normal row to the last before the footers
    // is printed (ExportNotification's esExportNewRow), else esExportSelRow.
    bool AllRows = false;

    int PagesFinished = 0;
    int PageWidth = 0, PageHeight = 0; // PageHeight is negative
    int TextHeight = 0, HeaderTextHeight = 0, FooterTextHeight = 0, LineGap = 0;
    int HeaderHeight = 0, FooterHeight = 0;
    int Y = 0;
    double ScreenToPaper = 1, DeviceRatio = 1, FitScale = 1;
    // What a screen pixel takes on paper at the scale rows are measured and drawn at: cell
    // graphics, indents and what the screen's painters draw are scaled as the fonts are.
    double PixelToPaper() const { return ScreenToPaper * Layout.FontScale; }
    int Spacing = 0;

    std::vector<TPrintBand> Bands;
    size_t BandIndex = 0;
    int PageInBand = 0;
    const TPrintBand& Band() const { return Bands[BandIndex]; }

    // The one-row cache of the row-height rule.
    int CachedRow = -1, CachedHeight = 0;
    // Whether the row being drawn is the first of the range on its page (after the repeated
    // fixed rows): a block begun on the page before goes on there.
    bool FirstOnPage = false;
    // The part of the row on the page that a line of a cell's text must lie in whole to be
    // drawn: from LinesFrom, its top, down to LinesDownTo, where it ends (a row cut by the
    // page, or a block's rows on the page). A block's line that a page break cuts goes on
    // the next page, where the rest of the block starts with it.
    int LinesFrom = std::numeric_limits<int>::max();
    int LinesDownTo = std::numeric_limits<int>::min();
    // Lines that only partly lie in the part are drawn too, clipped (a page body lower than
    // one line of the row: the row is printed clipped rather than over endless pages).
    bool PartLines = false;
    // A row of a page not drawn is laid without drawing anything.
    bool Tracing = false;
    // A cell whose lines go on over pages (a tall row, a block over rows), by its real column
    // and row: the first of its lines no page has drawn yet, and how far below their laid
    // place its lines are drawn (each page starts them at a whole line).
    struct LinesCarried {
        bool Begun = false;
        int Next = 0, Shift = 0;
        // Whether lines are left after the last page that laid some.
        bool Left = false;
    };
    std::map<std::pair<int, int>, LinesCarried> Carried;
    // Of the row last drawn: whether a cell that ends with it has lines left (they go on on
    // the next page), and the lowest y its cells' lines reached on the page.
    bool LinesLeft = false;
    int LowestLine = std::numeric_limits<int>::max();
    // The rows before which OnPrintNewPage asked for a new page, asked once a row.
    std::map<int, bool> ForcedBreaks;
    bool ForcedBreakBefore(int ARow);
    // The lowest y the rows may draw at on a page: above the footer.
    int BodyBottom() const { return PageHeight + FooterHeight; }
    // The rows' heights as the width pass measured them at scale 1.0 (by row; Tallest -1 for
    // a row it did not measure), empty when the rows must be measured again.
    struct RowMeasure {
        int Tallest = -1, Last = 0;
        // A cell of the row may wrap in the width it gets (merged across columns): measured
        // again once the widths are known.
        bool Again = false;
    };
    std::vector<RowMeasure> MeasuredRows;

    // The fonts of one build: the cell font and the header and footer fonts, their heights
    // set by MapFontHeight.
    std::unique_ptr<TFont> CellFont, HeaderFont, FooterFont;

    // Whether this build draws at all, and whether it draws the current page.
    bool Drawing() const { return Method == prPreview || Method == prPrint; }
    bool PageShown() const {
        return Drawing() && PagesFinished + 1 >= Layout.FromPage &&
               PagesFinished + 1 <= Layout.ToPage;
    }
    // Whether a row or a column is in the output (the selected-only filter).
    bool RowPrinted(int ARow) const;
    bool ColPrinted(int ACol) const;
    // The canvas font set to a font of the settings at its mapped height (font scale
    // applied).
    void UseFont(TFont* Font);
};

// --- cells on paper (print_cells.cpp) ---
// The text a cell prints: formatted, calculated for formulas, markup and rich text as
// their plain text, a password hidden.
AnsiString PrintCellText(TKavStringGrid& Grid, TRealCol RealCol, int ARow);
// The cell's text as it is drawn on paper when it is of that kind (markup or rich text;
// formatted, calculated for formulas); empty when it is of another kind or a password.
AnsiString PrintCellSource(TKavStringGrid& Grid, int RealCol, int ARow, TTextType Kind);
// Draws markup into R (logical, Top above Bottom) of the pass's canvas as the grid's screen
// draws it (fonts, colours, styles, anchors, images), starting in the canvas's font, at the
// scale rows are drawn at; with Measure only measures. Returns the extent it takes, in
// logical units.
// With Lines, lays the lines Lines says (see THTMLLines).
TSize PrintMarkup(TPrintPass& P, const AnsiString& Text, const TRect& R, bool WordWrap,
                  bool Measure, THTMLLines* Lines = nullptr);
// The cell's text lines as they go on paper: split at line breaks under Multilinecells,
// word-wrapped into Width when Width > 0.
std::vector<AnsiString> PrintTextLines(TPrintPass& P, const AnsiString& Text, bool MultiLine,
                                       int Width);
// Whether the cell's text wraps in the width it gets on paper: rich text, markup unless the
// grid sizes it whole, a word-wrapped text; never a turned one.
bool PrintCellWraps(TKavStringGrid& Grid, int RealCol, int ARow);
// The size a cell (the display column Col) takes on paper in its font; with CellWidth (the
// cell's width on paper, its spacing and merged columns counted) its text is laid as it is
// drawn there, wrapped when the cell wraps.
TSize MeasurePrintCell(TPrintPass& P, TShownCol Col, int ARow, int CellWidth = 0);
// Draws the cell (display column Col) into R, whose Top is above its Bottom.
void DrawPrintCell(TPrintPass& P, TShownCol Col, int ARow, const TRect& R);
// Draws those of a cell's lines (laid with their tops at Tops, Heights high) that go on the
// page: the part between LinesFrom and LinesDownTo holds them whole (any that reach into it
// with PartLines). A cell whose top (CellTop) lies above the part goes on from a page before:
// its first line no page drew starts the part. Draw gets each line's index and top.
void ForLinesOnPage(TPrintPass& P, int RealCol, int ARow, int CellTop, const std::vector<int>& Tops,
                    const std::vector<int>& Heights, const std::function<void(size_t, int)>& Draw);
// The height of one text line of the cell on paper (in its font) and its vertical alignment.
int PrintCellLineHeight(TPrintPass& P, TShownCol Col, int ARow, TVAlignment& VA);

// Drawing kept inside R (logical, Top above Bottom) of the canvas while alive.
class ClippedTo {
public:
    ClippedTo(TCanvas* Canvas, const TRect& R);
    ~ClippedTo();
    ClippedTo(const ClippedTo&) = delete;
    ClippedTo& operator=(const ClippedTo&) = delete;

private:
    TCanvas* canvas_;
    HDC dc_;
    int saved_;
};

// --- pages (page_painter.cpp) ---
// The row's height by the row-height rule (cached for one row).
int PrintRowHeight(TPrintPass& P, int ARow);
// The height the row takes on paper, its line gaps and spacing counted.
int PrintedRowHeight(TPrintPass& P, int ARow);
// Draws the row when its page is shown, Skip of it already drawn on the page before: the part
// from Skip down goes at the current y, Slice high (-1: the rest of the row, and a block over
// rows below down to the last of its rows on the page). Returns the row's printed height.
int DrawPrintRow(TPrintPass& P, int ARow, int Skip = 0, int Slice = -1);
// Where a row too tall for the room left on the page is cut, Skip of it drawn already: where
// no line of its cells' texts is cut, as low as Room lets it (all of Room when no such place
// is there). Returns the height of the part that goes on the page.
int PrintRowSlice(TPrintPass& P, int ARow, int Skip, int Room);
// The tallest text line of the row's cells in the band on paper.
int TallestLine(TPrintPass& P, int ARow);
// The page's header and footer texts, when the page is shown.
void DrawPageHeaderFooter(TPrintPass& P);
// The page's borders around the band's columns down to Bottom, when the page is shown.
void DrawPageBorders(TPrintPass& P, int Bottom);
// What a page number reads on the current page.
AnsiString PageNumberText(const TPrintPass& P);
