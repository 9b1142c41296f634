// TKavStringGrid: the layer that draws a cell's graphic, placed by its alignments beside or
// over the text, in the look ControlLook chooses: bitmaps, icons, images, pictures, check
// boxes, radio groups, rotated text, progress bars and pies, range indicators, comment
// marks and buttons.
#include "controles/comun/drawing_utils.h"
#include "controles/comun/text_utils.h"
#include "controles/comun/visual_styles.h"
#include "controles/grid/kav_grid.h"
#include "plataforma/base/string_list.h"
#include "plataforma/gui/images/bitmap_resources.h"
#include "plataforma/gui/painting/draw_edge.h"
#include "plataforma/gui/painting/draw_text.h"
#include "plataforma/gui/painting/gdi.h"
#include "plataforma/gui/painting/themes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// True for the four check-box cell types. For these types, DrawPlacedGraphic lets the box's
// vertical place follow the cell's own text alignment.
bool IsCheckKind(TCellType T) {
    return T == ctCheckBox || T == ctDataCheckBox || T == ctVirtCheckBox || T == ctRowCheckBox;
}

// The stock glyphs of a check box and a radio button by their numbers 1..8.
const char* const kCheckGlyphs[8] = {"KSGCHK01", "KSGCHK02", "KSGCHK03", "KSGCHK04",
                                     "KSGCHK05", "KSGCHK06", "KSGCHK07", "KSGCHK08"};
const char* const kRadioGlyphs[8] = {"KSGRAD01", "KSGRAD02", "KSGRAD03", "KSGRAD04",
                                     "KSGRAD05", "KSGRAD06", "KSGRAD07", "KSGRAD08"};

// Moves the pen before drawing, so each call draws one separate segment and is never joined to the
// end of the previous line.
void Line(TCanvas* Canvas, int X1, int Y1, int X2, int Y2) {
    Canvas->MoveTo(X1, Y1);
    Canvas->LineTo(X2, Y2);
}

} // namespace

// Loads each named bitmap resource only once. The bitmap stays owned by glyphs_, keyed by its
// name, and later calls return the same object. It is marked transparent in automatic mode, so one
// colour taken from the bitmap itself is left out when it is drawn.
TBitmap* TKavStringGrid::Glyph(const char* Name) {
    // The map's index operator inserts an empty pointer the first time a name is seen, and the
    // check below fills it.
    std::unique_ptr<TBitmap>& b = glyphs_[Name];
    if (!b) {
        b = std::make_unique<TBitmap>();
        b->LoadFromResourceName(HInstance, Name);
        b->SetTransparent(true);
        b->SetTransparentMode(tmAuto);
    }
    return b.get();
}

// Stock holds the eight glyph names of one mark kind: check or radio. Custom is used only by
// csGlyph.
void TKavStringGrid::DrawMarkGlyph(TCanvas* Canvas, int X, int Y, TGridControlStyle Style,
                                   const char* const* Stock, bool On, bool Enabled,
                                   TBitmap* Custom) {
    // With csGlyph and no custom bitmap, or an empty one, nothing is drawn; the stock glyphs are
    // not used in its place.
    if (Style == csGlyph) {
        if (Custom && !Custom->GetEmpty()) {
            Custom->SetTransparent(true);
            Canvas->Draw(X, Y, Custom);
        }
        return;
    }
    // csKav's glyphs are 1..4, csWinXP's 5..8: on, off, on disabled, off disabled.
    const int n = (Style == csWinXP ? 4 : 0) + (On ? 0 : 1) + (Enabled ? 0 : 2);
    // For example, csWinXP, off and disabled gives 4 + 1 + 2 = 7, the last of the eight names.
    Canvas->Draw(X, Y, Glyph(Stock[n]));
}

// Starts at true and returns whatever GetCellReadOnly leaves in the flag it is handed. A cell the
// handler does not touch counts as enabled.
bool TKavStringGrid::GraphicEnabled(int ACol, int ARow) {
    bool enabled = true;
    GetCellReadOnly(ACol, ARow, enabled);
    return enabled;
}

// Where the box goes depends on the style. Classic and flat centre a size-square in R. The glyph
// styles and the theme draw at R's top-left corner. Borland fills the whole of R.
void TKavStringGrid::DrawCheckBoxLook(TCanvas* Canvas, const TRect& R, bool Checked, bool Enabled) {
    const int size = controlLook_->GetCheckSize();
    const int L = R.Left, T = R.Top;
    switch (controlLook_->GetControlStyle()) {
    case csClassic:
    case csFlat: {
        // Integer centring: with R 20 wide and a check size of 13, the box starts (20 - 13) / 2 =
        // 3 pixels in.
        TRect box = Bounds(L + (R.Width() - size) / 2, T + (R.Height() - size) / 2, size, size);
        UINT state = DFCS_BUTTONCHECK;
        if (Checked) state |= DFCS_CHECKED;
        if (controlLook_->GetControlStyle() == csFlat) state |= DFCS_FLAT;
        if (!Enabled) state |= DFCS_INACTIVE;
        DrawFrameControl(Canvas->GetHandle(), &box, DFC_BUTTON, state);
        break;
    }
    case csWinXP:
    case csKav:
    case csGlyph:
        DrawMarkGlyph(Canvas, L, T, controlLook_->GetControlStyle(), kCheckGlyphs, Checked, Enabled,
                      Checked ? controlLook_->GetCheckedGlyph()
                              : controlLook_->GetUnCheckedGlyph());
        break;
    case csTheme:
        // With no active theme, or when the theme cannot be opened, csTheme draws no box at all.
        if (isWinXP_ && IsThemeActive()) {
            if (HTHEME theme = OpenThemeData(GetHandle(), L"button")) {
                const TRect box = Bounds(L, T, size, size);
                // Picks one of four theme states from the checked and enabled flags.
                const int state = Checked ? (Enabled ? 5 : 8) : (Enabled ? 1 : 4);
                DrawThemeBackground(theme, Canvas->GetHandle(), 3, state, &box, nullptr);
                CloseThemeData(theme);
            }
        }
        break;
    // A raised box over all of R: highlight on the left and top, shadow on the right and bottom,
    // and a shadow-coloured fill when disabled.
    case csBorland: {
        int B = R.Bottom, Rt = R.Right;
        Canvas->GetBrush()->SetColor(Enabled ? clBtnFace : clBtnShadow);
        Canvas->GetPen()->SetColor(clBtnFace);
        Canvas->Rectangle(L, T, Rt, B);
        Canvas->GetPen()->SetColor(clBtnHighlight);
        Canvas->MoveTo(L, B);
        Canvas->LineTo(L, T);
        Canvas->LineTo(Rt, T);
        Canvas->GetPen()->SetColor(clBtnShadow);
        Canvas->LineTo(Rt, B);
        Canvas->LineTo(L, B);
        // The tick is two short vertical strokes at the left and two diagonals rising to the
        // right, each doubled one pixel over to make it thicker. t sits one pixel above R's top
        // and B one above its bottom.
        if (Checked) {
            Canvas->GetPen()->SetColor(Enabled ? controlLook_->GetColor() : clGray);
            Canvas->GetPen()->SetWidth(1);
            const int t = T - 1;
            B -= 1;
            const int c = size / 2;
            Line(Canvas, L + 2, t + c + 1, L + 2, B - 1);
            Line(Canvas, L + 3, t + c, L + 3, B - 2);
            Line(Canvas, L + 2, B - 1, Rt - 2, t + 3);
            Line(Canvas, L + 3, B - 1, Rt - 1, t + 3);
        }
        break;
    }
    }
}

// Draws one button per string in CellBitmap. CellBoolean lays them out in a row, otherwise in a
// column. The item that is on is CellIndex, or, when CellIndex is -1, the item whose text equals
// the cell's text.
void TKavStringGrid::DrawRadioLook(TCanvas* Canvas, const TRect& R, TCellGraphic* G, int RealCol,
                                   int ARow, TGridDrawState AState, bool Enabled) {
    const HDC dc = Canvas->GetHandle();
    // A transparent background keeps the item texts from painting boxes over the cell. The mode is
    // put back after the loop.
    const int mode = SetBkMode(dc, TRANSPARENT);
    // If CellBitmap is not a string list, n is 0 and only the selection font colour may change.
    const auto* items = dynamic_cast<const TStrings*>(G->CellBitmap);
    const int n = items ? items->GetCount() : 0;
    const TGridControlStyle style = controlLook_->GetControlStyle();
    const bool classic = style == csClassic || style == csFlat;
    const int s = classic ? controlLook_->GetRadioSize() : 16;
    const int gh = Canvas->TextHeight("gh");
    // Non-classic rows are never closer than the 16-pixel glyph. With a text height of 14, they
    // are 16 pixels apart, while classic rows are 14 apart.
    const int h = classic ? gh : std::max(16, gh);
    const AnsiString cell = GetCellEx(RealCol, ARow);
    if (AState.Contains(gdSelected) && showSelection_)
        Canvas->GetFont()->SetColor(selectionTextColor_);
    int widths = 0;
    for (int i = 1; i <= n; ++i) {
        const AnsiString text = items->GetStrings(i - 1);
        const bool on = i - 1 == G->CellIndex || (G->CellIndex == -1 && text == cell);
        int x, y;
        if (G->CellBoolean) {
            // Each button follows the earlier buttons and their texts. With s = 16 and a first
            // text 30 pixels wide, the second button starts at Left + 2 + 16 + 30.
            x = R.Left + 2 + (i - 1) * s + widths;
            y = R.Top + (R.Height() - s) / 2;
        } else {
            y = R.Top + 2 + (i - 1) * h;
            // In a column, an item with no text has its button centred across the cell.
            x = text.IsEmpty() ? R.Left + (R.Width() - s) / 2 : R.Left + 2;
        }
        int tx, ty;
        // The text offset from the button depends on the style, so that it clears the button's
        // width.
        if (classic) {
            tx = G->CellBoolean ? x + s : x + s + 4;
            ty = y - 2;
        } else if (style == csWinXP || style == csKav || style == csGlyph) {
            tx = x + 16;
            ty = y + 1;
        } else {
            tx = G->CellBoolean ? x + 16 : x + 18;
            ty = y - 2;
        }
        if (!text.IsEmpty()) {
            Canvas->TextOut(tx, ty, text);
            // Text widths are added up only for the row layout, since only that layout places
            // later buttons after them.
            if (G->CellBoolean) widths += Canvas->TextWidth(text);
        }
        switch (style) {
        case csClassic:
        case csFlat: {
            // Flat buttons are drawn two pixels larger than the radio size.
            const int grow = style == csFlat ? 2 : 0;
            TRect box = Rect(x, y, x + s + grow, y + s + grow);
            UINT state = DFCS_BUTTONRADIO;
            if (on) state |= DFCS_CHECKED;
            if (!Enabled) state |= DFCS_INACTIVE;
            if (style == csFlat) state |= DFCS_FLAT;
            DrawFrameControl(dc, &box, DFC_BUTTON, state);
            break;
        }
        case csWinXP:
        case csKav:
        case csGlyph:
            DrawMarkGlyph(Canvas, x, y, style, kRadioGlyphs, on, Enabled,
                          on ? controlLook_->GetRadioOnGlyph() : controlLook_->GetRadioOffGlyph());
            break;
        case csTheme:
            if (isWinXP_ && IsThemeActive()) {
                if (HTHEME theme = OpenThemeData(GetHandle(), L"button")) {
                    const TRect box = Rect(x, y, x + 16, y + 16);
                    DrawThemeBackground(theme, dc, 2, on ? (Enabled ? 5 : 8) : (Enabled ? 1 : 4),
                                        &box, nullptr);
                    CloseThemeData(theme);
                }
            }
            break;
        case csBorland: {
            // The brush is saved because Polygon fills with it. It is restored after the mark is
            // drawn.
            const TColor brush = Canvas->GetBrush()->GetColor();
            Canvas->GetBrush()->SetColor(clBtnFace);
            Canvas->Polygon({TPoint(x + 2, y + 8), TPoint(x + 8, y + 2), TPoint(x + 14, y + 8),
                             TPoint(x + 8, y + 14)});
            // The diamond's top-left edges are grey and its bottom-right edges white when on,
            // giving a sunken look. The colours are swapped when off.
            Canvas->GetPen()->SetColor(on ? clGray : clWhite);
            Canvas->MoveTo(x + 8, y + 14);
            Canvas->LineTo(x + 2, y + 8);
            Canvas->LineTo(x + 8, y + 2);
            Canvas->GetPen()->SetColor(on ? clWhite : clGray);
            Canvas->LineTo(x + 14, y + 8);
            Canvas->LineTo(x + 8, y + 14);
            // A small inner diamond in the look's colour marks the item that is on. The pen keeps
            // that colour afterwards.
            if (on) {
                Canvas->GetBrush()->SetColor(controlLook_->GetColor());
                Canvas->GetPen()->SetColor(controlLook_->GetColor());
                Canvas->Polygon({TPoint(x + 6, y + 8), TPoint(x + 8, y + 6), TPoint(x + 10, y + 8),
                                 TPoint(x + 8, y + 10)});
            }
            Canvas->GetBrush()->SetColor(brush);
            break;
        }
        }
    }
    SetBkMode(dc, mode);
}

void TKavStringGrid::DrawCellGraphic(TCanvas* Canvas, int RealCol, int ARow, TRect R,
                                     TCellGraphic* G, int GW, int GH, int TW, TAlignment HA,
                                     TVAlignment VA, TGridDrawState AState) {
    // A graphic larger than its cell (or block) is cut at its edges: the neighbours keep
    // what they show.
    const HDC dc = Canvas->GetHandle();
    // The device context is saved and restored around the drawing, so the clip and any other
    // context state set by the graphic do not reach later painting.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, R.Left, R.Top, R.Right, R.Bottom);
    DrawPlacedGraphic(Canvas, RealCol, ARow, R, G, GW, GH, TW, HA, VA, AState);
    RestoreDC(dc, saved);
}

void TKavStringGrid::DrawPlacedGraphic(TCanvas* Canvas, int RealCol, int ARow, TRect R,
                                       TCellGraphic* G, int GW, int GH, int TW, TAlignment HA,
                                       TVAlignment VA, TGridDrawState AState) {
    // When there is text, a 2-pixel gap is added to its width so that graphics placed before or
    // after it do not touch it.
    if (TW > 0) TW += 2;
    const int L = R.Left, T = R.Top, Rt = R.Right, B = R.Bottom;

    // The default, haLeft, places the graphic one pixel in from the left edge.
    int x1 = L + 1, x2 = x1 + GW;
    switch (G->CellHAlign) {
    case haLeft:
        break;
    case haRight:
        x1 = Rt - 1 - GW;
        x2 = Rt - 1;
        break;
    case haCenter:
        // For example, a cell from 0 to 100 with a 20-pixel graphic gives x1 = 40. A graphic at
        // least as wide as the cell starts at L + 1.
        x1 = GW < Rt - L ? L + (Rt - L - GW) / 2 : L + 1;
        x2 = x1 + GW;
        break;
    case haBeforeText:
        if (HA == taLeftJustify) {
            x1 = L + 1;
            x2 = L + 1 + GW;
        } else {
            // The graphic ends where right-aligned text begins. With Rt = 100, TW = 30 (32 with
            // the gap) and GW = 16, it spans 52 to 68. If x1 goes past the left edge, only x1 is
            // pulled back to L + 1.
            x2 = Rt - TW;
            x1 = Rt - TW - GW;
            if (x1 < L) x1 = L + 1;
        }
        break;
    case haAfterText:
        if (HA == taRightJustify) {
            x1 = Rt - 1 - GW;
            x2 = Rt - 1;
        } else {
            // After left or centred text, the graphic starts TW past the left edge.
            x1 = L + TW;
            x2 = x1 + GW;
        }
        break;
    case haFull:
        x1 = L;
        x2 = Rt;
        break;
    }
    TCellVAlign cva = G->CellVAlign;
    // A check box follows the cell's text vertical alignment when that differs from the grid's
    // default one.
    if (IsCheckKind(G->CellType) && VA != vAlignment_)
        cva = VA == vtaCenter ? vaCenter : VA == vtaBottom ? vaBottom : vaTop;
    int y1 = T + 1, y2 = y1 + GH;
    switch (cva) {
    case vaTop:
    case vaAboveText:
        break;
    case vaBottom:
        y1 = B - 1 - GH;
        y2 = B - 1;
        break;
    case vaCenter:
        y1 = GH < B - T ? T + (B - T - GH) / 2 : T + 1;
        y2 = y1 + GH;
        break;
    case vaUnderText:
        // Unlike vaBottom, this sits flush on the bottom edge with no 1-pixel margin.
        y1 = B - GH;
        y2 = B;
        break;
    case vaFull:
        y1 = T;
        y2 = B;
        break;
    }

    auto cellInt = [&] {
        // The value as the float reader reads it ("45.5" too), rounded half away from zero
        // and held within the integer range. Painting never raises: a cell that does not
        // read as a number counts as 0.
        double v = 0;
        try {
            v = GetFloats(RealCol, ARow);
        } catch (const Exception&) {
            return 0;
        }
        v = std::round(v);
        // Clamping before the cast keeps the conversion within what an int can hold.
        if (v <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
        if (v >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
        return static_cast<int>(v);
    };

    switch (G->CellType) {
    case ctBitmap: {
        auto* bmp = dynamic_cast<TBitmap*>(G->CellBitmap);
        if (!bmp || bmp->GetEmpty()) break;
        if (!G->CellTransparent) {
            Canvas->Draw(x1, y1, bmp);
            break;
        }
        // The transparent parts show the selection colour when the cell looks selected without
        // focus. That happens when it is in the selected state, or when row selection is on and
        // its non-fixed row is marked selected. Otherwise they show the current brush colour.
        const bool selectedLook =
            !AState.Contains(gdFocused) &&
            (AState.Contains(gdSelected) ||
             (GetOptions().Contains(goRowSelect) && RealCol >= GetFixedCols() &&
              ARow < TotalRowCount() && GetRowSelect(SelectionRow(ARow))));
        const TColor back = selectedLook ? selectionColor_ : Canvas->GetBrush()->GetColor();
        TBitmap work;
        work.SetWidth(bmp->GetWidth());
        work.SetHeight(bmp->GetHeight());
        work.GetCanvas()->GetBrush()->SetColor(back);
        const TRect all = Rect(0, 0, bmp->GetWidth(), bmp->GetHeight());
        // BrushCopy copies the bitmap into work and replaces the colour of its top-left pixel with
        // the brush colour.
        work.GetCanvas()->BrushCopy(all, bmp, all, bmp->GetCanvas()->GetPixels(0, 0));
        // Into the placement: a full-width or full-height graphic is stretched over it.
        Canvas->CopyRect(Rect(x1, y1, x2, y2), work.GetCanvas(), all);
        break;
    }
    case ctIcon:
        if (G->CellIcon) Canvas->Draw(x1, y1, G->CellIcon);
        break;
    case ctImageList:
        // Draws the image numbered by CellIndex from the grid's image list.
        if (gridImages_) gridImages_->Draw(Canvas, x1, y1, G->CellIndex, true);
        break;
    case ctDataImage:
        if (gridImages_) {
            // The image index is the cell's number plus the CellIndex offset, summed in 64 bits so
            // that two large ints cannot overflow. For example, a cell of 2 with an offset of 3
            // draws image 5. Indexes out of range draw nothing.
            const long long idx = static_cast<long long>(cellInt()) + G->CellIndex;
            if (idx >= 0 && idx < gridImages_->GetCount())
                gridImages_->Draw(Canvas, x1, y1, static_cast<int>(idx));
        }
        break;
    case ctImages:
        if (gridImages_) {
            // CellBitmap is read as a list of image indexes. From the placement's corner they go
            // side by side when CellBoolean is set, otherwise one under another.
            if (const auto* list = dynamic_cast<const TIntList*>(G->CellBitmap)) {
                int x = x1, y = y1;
                for (int i = 0; i < list->GetCount(); ++i) {
                    gridImages_->Draw(Canvas, x, y, list->GetItems(i));
                    if (G->CellBoolean)
                        x += gridImages_->GetWidth();
                    else
                        y += gridImages_->GetHeight();
                }
            }
        }
        break;
    case ctPicture:
        if (auto* pic = dynamic_cast<TPicture*>(G->CellBitmap); pic && pic->GetGraphic()) {
            // noStretch draws the picture at its own size from the placement's corner. Any other
            // setting stretches it over the placement.
            if (G->CellStretch == noStretch)
                Canvas->Draw(x1, y1, pic->GetGraphic());
            else
                Canvas->StretchDraw(Rect(x1, y1, x2, y2), pic->GetGraphic());
        }
        break;
    case ctFilePicture:
        if (auto* fp = dynamic_cast<TFilePicture*>(G->CellBitmap)) {
            try {
                fp->DrawPicture(Canvas, Rect(x1, y1, x2, y2));
            } catch (const Exception&) {
                // A file that can no longer be read leaves its cell without the picture.
            }
        }
        break;
    case ctCheckBox:
    case ctDataCheckBox:
    case ctVirtCheckBox:
    case ctRowCheckBox: {
        // Data, virtual and row check boxes take their state from the grid, not from CellBoolean.
        // Their horizontal place ignores the text width.
        const bool data = G->CellType != ctCheckBox;
        if (HA == taLeftJustify) {
            x1 = L + 1;
        } else if (HA == taRightJustify) {
            // Right-justified: a data box sits at the right edge, while a plain box sits just left
            // of the text.
            x1 = data ? Rt - GW - 1 : Rt - TW - GW - 1;
        } else {
            // For example, with L = 0, Rt = 100 and GW = 16, a data box starts at 42. A plain box
            // with TW = 32 (after the gap) starts at 0 - 16 + 68 / 2 = 18.
            x1 = data || TW <= 0 ? L + std::max(Rt - GW - L, 0) / 2
                                 : L - GW + std::max(Rt - TW - L, 0) / 2;
        }
        if (HA != taLeftJustify && x1 < L) x1 = L + 1;
        x2 = x1 + GW;
        bool checked = false;
        // A plain box is checked from CellBoolean. A row box is checked from the row's selection,
        // and rows past the total count stay unchecked. The other kinds compare the cell's content
        // with the column's check-true value.
        if (G->CellType == ctCheckBox)
            checked = G->CellBoolean;
        else if (G->CellType == ctRowCheckBox)
            checked = ARow < TotalRowCount() && GetRowSelect(ARow);
        else
            checked = GetGridCell(RealCol, ARow) == GetCheckTrue(RealCol, ARow);
        // The box looks enabled when the cell is not read-only, or when the look turns off the
        // disabled look or keeps check boxes always active.
        const bool enabled = GraphicEnabled(RealCol, ARow) ||
                             controlLook_->GetNoDisabledCheckRadioLook() ||
                             controlLook_->GetCheckAlwaysActive();
        DrawCheckBoxLook(Canvas, Rect(x1, y1, x2, y2), checked, enabled);
        break;
    }
    case ctRadio: {
        const bool enabled = GraphicEnabled(RealCol, ARow) ||
                             controlLook_->GetNoDisabledCheckRadioLook() ||
                             controlLook_->GetRadioAlwaysActive();
        // Radio groups lay themselves out over the whole cell rectangle and ignore the computed
        // placement.
        DrawRadioLook(Canvas, R, G, RealCol, ARow, AState, enabled);
        break;
    }
    case ctRotated: {
        // A wide text is drawn as its characters, not as its stored form.
        const AnsiString stored = GetCellEx(RealCol, ARow);
        const bool wide = IsWideStr(stored);
        const WideString w = wide ? DecodeWideStr(stored) : WideString();
        const AnsiString text = wide ? w.ToAnsiString() : stored;
        TRect r = Rect(R.Left + 2, R.Top + 2, R.Right - 2, R.Bottom - 2);
        // The font orientation is in tenths of a degree, so an angle of 90 becomes 900. The old
        // orientation is restored afterwards so that later text is not rotated.
        const int escapement = G->CellAngle * 10;
        const int savedOrientation = Canvas->GetFont()->GetOrientation();
        Canvas->GetFont()->SetOrientation(escapement);
        // CalcTextPos moves r to where the rotated text must start for the given alignments.
        CalcTextPos(r, G->CellAngle, text, HA, VA);
        const TBrushStyle style = Canvas->GetBrush()->GetStyle();
        // A clear brush keeps the rotated text from painting its own background rectangle.
        Canvas->GetBrush()->SetStyle(bsClear);
        if (wide)
            ExtTextOutW(Canvas->GetHandle(), r.Left, r.Top, 0, nullptr, w.str().c_str(), w.Length(),
                        nullptr);
        else
            Canvas->TextOut(r.Left, r.Top, text);
        Canvas->GetBrush()->SetStyle(style);
        Canvas->GetFont()->SetOrientation(savedOrientation);
        break;
    }
    case ctProgress: {
        const TGridControlStyle style = controlLook_->GetControlStyle();
        const int mx = controlLook_->GetProgressMarginX(), my = controlLook_->GetProgressMarginY();
        // The themed bar is used only under csWinXP or csTheme with an active theme and ProgressXP
        // set. Even when the theme cannot be opened, the case ends here and no plain bar is drawn.
        if ((style == csWinXP || style == csTheme) && isWinXP_ && IsThemeActive() &&
            controlLook_->GetProgressXP()) {
            if (HTHEME theme = OpenThemeData(GetHandle(), L"Progress")) {
                TRect r = Rect(L + mx, T + my, Rt - mx, B - my);
                DrawThemeBackground(theme, Canvas->GetHandle(), 1, 1, &r, nullptr);
                r = Rect(r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2);
                // The cell's value, clamped to 0..100, is the filled percentage of the inner
                // width. For example, 45.5 reads as 46, and over 80 pixels that gives lround(36.8)
                // = 37.
                r.Right = r.Left + static_cast<int>(std::lround(std::clamp(cellInt(), 0, 100) *
                                                                r.Width() / 100.0));
                DrawThemeBackground(theme, Canvas->GetHandle(), 3, 1, &r, nullptr);
                CloseThemeData(theme);
            }
            break;
        }
        // The plain form writes each part's text in its fill colour turned inside out.
        const TColor done = G->CellColor, rest = G->CellColorTo;
        // The exclusive-or flips every RGB bit after ColorToRGB turns system colours into real
        // ones. For example, 0x000080 becomes 0xFFFF7F. CellBoolean chooses the set text colours
        // instead.
        const TColor doneText = G->CellBoolean ? G->CellTextColor : ColorToRGB(done) ^ 0xFFFFFF;
        const TColor restText = G->CellBoolean ? G->CellTextColorTo : ColorToRGB(rest) ^ 0xFFFFFF;
        // The raw cell value is passed together with CellMin, CellMax and CellFormat, and
        // DrawProgressLin does the scaling.
        DrawProgressLin(Canvas, Rect(L + 2, T + 2, Rt - 2, B - 2), done, doneText, rest, restText,
                        cellInt(), mx, my, G->CellMin, G->CellMax, G->CellFormat,
                        controlLook_->GetProgressBorderColor(), false);
        break;
    }
    case ctProgressPie:
        // The pie is a fixed 20 by 20 square at the placement's corner. Its value comes from
        // CellIndex, not from the cell's text.
        DrawProgressPie(Canvas, Bounds(x1, y1, 20, 20), G->CellColor, G->CellIndex, false);
        break;
    case ctRangeIndicator: {
        const int mx = controlLook_->GetProgressMarginX(), my = controlLook_->GetProgressMarginY();
        // The indicator gets the cell's value and CellIndex, drawn inside the progress margins.
        DrawRangeIndicator(Canvas, Rect(L + mx, T + my, Rt - mx, B - my), cellInt(), G->CellIndex,
                           G->CellBoolean, G->CellColor, G->CellColorTo);
        break;
    }
    case ctNode:
        DrawNodeGlyph(Canvas, RealCol, ARow, R, *G);
        break;
    case ctComment:
        // A small triangle in the top-right corner, 5 pixels on each side. It is drawn only when
        // the look's comment colour is set; a cell's own colour overrides that colour. The brush
        // goes back to the grid colour afterwards.
        if (controlLook_->GetCommentColor() != clNone) {
            const TColor c =
                G->CellColor != clNone ? G->CellColor : controlLook_->GetCommentColor();
            Canvas->GetPen()->SetColor(c);
            Canvas->GetBrush()->SetColor(c);
            Canvas->Polygon({TPoint(Rt - 7, T + 1), TPoint(Rt - 2, T + 1), TPoint(Rt - 2, T + 6)});
            Canvas->GetBrush()->SetColor(GetColor());
        }
        break;
    case ctButton:
    case ctBitButton: {
        // Packs the button's offset from the cell corner: y in the high 16 bits and x in the low
        // 16. For example, x 4 and y 3 give 0x00030004. Each part is masked to 16 bits.
        G->CellButtonOffset = ((y1 - T) & 0xFFFF) << 16 | ((x1 - L) & 0xFFFF);
        const HDC dc = Canvas->GetHandle();
        // The background colour is set to the button face for the caption and restored at the end.
        const COLORREF savedBk = SetBkColor(dc, ColorToRGB(clBtnFace));
        // The button looks disabled only when the look shows disabled buttons and the cell is
        // read-only.
        const bool enabled =
            !(!controlLook_->GetNoDisabledButtonLook() && !GraphicEnabled(RealCol, ARow));
        const bool pushed = G->CellBoolean;
        TRect p = Rect(x1, y1, x2, y2);
        if (isWinXP_ && IsThemeActive()) {
            if (HTHEME theme = OpenThemeData(GetHandle(), L"button")) {
                DrawThemeBackground(theme, dc, 1, !enabled ? 4 : pushed ? 3 : 1, &p, nullptr);
                CloseThemeData(theme);
            }
        } else {
            UINT state = DFCS_BUTTONPUSH;
            if (controlLook_->GetFlatButton()) state |= DFCS_FLAT;
            if (pushed) state |= DFCS_PUSHED;
            TRect frame = p;
            DrawFrameControl(dc, &frame, DFC_BUTTON, state);
        }
        // A pushed button's content is inset one pixel more, so the glyph and caption shift as if
        // pressed.
        const int inset = pushed ? 3 : 2;
        p = Rect(p.Left + inset, p.Top + inset, p.Right - inset, p.Bottom - inset);
        if (G->CellType == ctBitButton) {
            auto* glyph = dynamic_cast<TBitmap*>(G->CellBitmap);
            if (glyph && !glyph->GetEmpty()) {
                // The glyph is drawn with the button face as its transparent colour, and the
                // caption starts 2 pixels after it.
                DrawBitmapTransp(Canvas, glyph, clBtnFace, p);
                p.Left += glyph->GetWidth() + 2;
            }
        }
        const int mode = SetBkMode(dc, TRANSPARENT);
        // The caption is centred in what is left of the button and cut with an ellipsis when it is
        // too long.
        DrawText(dc, G->CellCaption.c_str(), G->CellCaption.Length(), &p,
                 DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS);
        SetBkMode(dc, mode);
        SetBkColor(dc, savedBk);
        break;
    }
    default:
        break;
    }
}
