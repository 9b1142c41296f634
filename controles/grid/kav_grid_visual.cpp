// TKavStringGrid: how a cell looks before it is painted, printed or measured (colours, font,
// alignments, word wrap), the text it shows, the room its graphic takes and the size of its
// content.
#include "controles/comun/text_utils.h"
#include "controles/grid/kav_grid.h"
#include "controles/grid/markup/markup_renderer.h"
#include "plataforma/base/rich_text.h"
#include "plataforma/gui/painting/draw_text.h"
#include "plataforma/gui/painting/rich_layout.h"

#include <cmath>
#include <cstdlib>

// Each later step may override what an earlier one set. The order is: base font (print or display,
// fixed or scrolling), cell properties, default or banded colour, fixed look, the colour events,
// selection look, disjunct cell selection, then the word-wrap and alignment events. Remap says
// ACol is a shown column that must be mapped to its real one.
void TKavStringGrid::GetVisualProperties(int ACol, int ARow, TGridDrawState& AState, bool Print,
                                         bool Select, bool Remap, TBrush* ABrush, TColor& AColorTo,
                                         TFont* AFont, TAlignment& HA, TVAlignment& VA, bool& WW) {
    // Fixed right columns and footer rows still count as scrolling here; fixedEdge catches them
    // below.
    const bool scrolling = ACol >= GetFixedCols() && ARow >= GetFixedRows();
    // Print fonts come from the print settings only when UseDisplayFont is off.
    const bool printFont = Print && !printSettings_->GetUseDisplayFont();
    if (scrolling)
        AFont->Assign(printFont ? printSettings_->GetFont() : GetFont());
    else
        AFont->Assign(printFont ? printSettings_->GetFixedFont() : fixedFont_.get());

    const int realCol = Remap ? RemapCol(ACol) : ACol;
    const int selRow = SelectionRow(ARow);

    TColor brush = clNone;
    AColorTo = clNone;
    // Each property field overrides only when set: a clNone colour, an empty style, size 0 and an
    // empty name all leave the base font as it is. Word wrap and the gradient end colour are taken
    // as they are.
    if (const TCellProperties* p = FindCellProperties(realCol, ARow)) {
        brush = p->GetBrushColor();
        if (p->GetFontColor() != clNone) AFont->SetColor(p->GetFontColor());
        if (!(p->GetFontStyle() == TFontStyles())) AFont->SetStyle(p->GetFontStyle());
        if (p->GetFontSize() != 0) AFont->SetSize(p->GetFontSize());
        if (!p->GetFontName().IsEmpty()) AFont->SetName(p->GetFontName());
        WW = p->GetWordWrap();
        AColorTo = p->GetBrushColorTo();
    }
    if (brush == clNone) {
        brush = GetColor();
        // The fixed right columns and the footer rows are the last shown ones.
        const int shownCol = Remap ? ACol : RemapColInv(ACol);
        const bool fixedEdge =
            shownCol >= GetColCount() - fixedRightCols_ || ARow >= GetRowCount() - fixedFooters_;
        if (bands_->GetActive() && (!Print || bands_->GetPrint()) && scrolling && !fixedEdge) {
            // Bands are counted from the first scrolling row. With primary 1 and secondary 2, row
            // offsets 0 and 3 are primary and 1 and 2 are secondary. A period of 0 keeps the grid
            // colour.
            const int period = bands_->GetPrimaryLength() + bands_->GetSecondaryLength();
            if (period > 0)
                brush = (ARow - GetFixedRows()) % period < bands_->GetPrimaryLength()
                            ? bands_->GetPrimaryColor()
                            : bands_->GetSecondaryColor();
        }
        // Fixed and edge cells take the fixed colour only when no property brush was set.
        if (!scrolling || fixedEdge) brush = GetFixedColor();
    }

    const bool fixed = IsFixed(ACol, ARow) || !scrolling;
    // On screen a fixed cell overrides even a property brush and resets the font to the fixed
    // font, dropping any font set by its properties. Printed fixed cells keep the colours found
    // above.
    if (fixed && !Print) {
        brush = GetFixedColor();
        AFont->Assign(fixedFont_.get());
        AState << gdFixed;
    }
    ABrush->SetColor(brush);

    // The colour events receive the real column.
    if (Print)
        GetCellPrintColor(realCol, ARow, AState, ABrush, AFont);
    else
        GetCellColor(realCol, ARow, AState, ABrush, AFont);

    // The selection colours apply only when not clNone, but the gradient end colour is always
    // replaced.
    auto selectionLook = [&] {
        if (selectionColor_ != clNone) ABrush->SetColor(selectionColor_);
        AColorTo = selectionColorTo_;
        if (selectionTextColor_ != clNone) AFont->SetColor(selectionTextColor_);
    };
    const bool mouseSel = MouseSelecting();
    const bool rowMode = mouseActions_->GetDisjunctRowSelect();
    const bool colMode = mouseActions_->GetDisjunctColSelect();
    if (scrolling && !fixed && !Print && Select && showSelection_) {
        if (rowMode) {
            const bool on = selRow < TotalRowCount() && RowFlag(selRow);
            // A flagged row shows as selected and its state becomes gdSelected alone, dropping
            // gdFixed and gdFocused. While the mouse selects, the current row is left to the range
            // being dragged, and an unflagged row inside that range gets the look without its
            // state changing.
            if (on && !(mouseSel && ARow == GetRow())) {
                selectionLook();
                AState = TGridDrawState{gdSelected};
            } else if (mouseSel && !on && AState.Contains(gdSelected)) {
                selectionLook();
            }
        } else if (colMode) {
            const bool on = ColFlag(ACol);
            if (on && !(mouseSel && ACol == GetCol())) {
                selectionLook();
                AState = TGridDrawState{gdSelected};
            } else if (mouseSel && !on && AState.Contains(gdSelected)) {
                selectionLook();
            }
        } else if (IsSelected(ACol, ARow) || (AState.Contains(gdSelected) && mouseSel)) {
            selectionLook();
            AState << gdSelected;
        }
    } else if ((!Select || Print || fixed) && AState.Contains(gdSelected) && mouseSel) {
        // A grid that does not show its selection does not show a range being dragged either.
        selectionLook();
    }

    // Disjunct cell selection comes last. The current cell, when it is not in the set, loses
    // gdSelected and goes back to the grid colour and font colour.
    if (mouseActions_->GetDisjunctCellSelect()) {
        if (selCellIndex_.count(CellKey(ACol, ARow))) {
            selectionLook();
            AState << gdSelected;
        } else if (ACol == GetCol() && ARow == GetRow()) {
            AState >> gdSelected;
            ABrush->SetColor(GetColor());
            AFont->SetColor(GetFont()->GetColor());
        }
    }

    // The event may change the word wrap. The alignment comes packed, with the horizontal part in
    // the low byte and the vertical part in the next byte.
    GetCellWordWrap(realCol, ARow, WW);
    const int a = GetCellAlignment(realCol, ARow);
    HA = static_cast<TAlignment>(a & 0xFF);
    VA = static_cast<TVAlignment>((a >> 8) & 0xFF);
}

bool TKavStringGrid::RowFlag(int ARow) const {
    // Rows outside rowSelect_ read as not flagged.
    return ARow >= 0 && ARow < static_cast<int>(rowSelect_.size()) && rowSelect_[ARow];
}

// The vertical default is vAlignment_. With autoNumAlign_, a cell that reads as a number per
// IsType is right-justified. A properties record then sets the horizontal alignment
// unconditionally, and the GetCellAlign event has the last word. The result is packed as the
// horizontal value in bits 0–7 and the vertical value in bits 8–15.
int TKavStringGrid::GetCellAlignment(int ACol, int ARow) {
    TVAlignment va = vAlignment_;
    TAlignment ha = taLeftJustify;
    if (autoNumAlign_) {
        AnsiString s = GetCellEx(ACol, ARow);
        const std::string& t = s.str();
        // Formula text, starting with '=' or with "|\" and '=' as the fourth character, is judged
        // by its computed value.
        if ((!t.empty() && t[0] == '=') ||
            (t.size() >= 4 && t.compare(0, 2, "|\\") == 0 && t[3] == '='))
            s = CalcCell(ACol, ARow);
        s = s.Trim();
        if (!s.IsEmpty() && IsType(s) < atString) ha = taRightJustify;
    }
    if (const TCellProperties* p = FindCellProperties(ACol, ARow)) ha = p->GetAlignment();
    GetCellAlign(ACol, ARow, ha, va);
    return static_cast<int>(ha) | static_cast<int>(va) << 8;
}

AnsiString TKavStringGrid::GetFormattedCell(int ACol, int ARow) {
    // FormatCellText returns the text unchanged when no float-format handler is set.
    return FormatCellText(ACol, ARow, GetCellEx(ACol, ARow));
}

// With no graphic the defaults stand: size 0, text shown, left and top, and null returned. Sizes
// here ignore the text placement and full alignment. DisplText turns false for the types that
// paint instead of the text.
TCellGraphic* TKavStringGrid::GetGraphicDetails(int ACol, int ARow, int& W, int& H, bool& DisplText,
                                                TCellHAlign& HA, TCellVAlign& VA) {
    W = H = 0;
    DisplText = true;
    HA = haLeft;
    VA = vaTop;
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g) return nullptr;
    HA = g->CellHAlign;
    VA = g->CellVAlign;
    auto objectSize = [&](const TObject* o) {
        if (const auto* b = dynamic_cast<const TGraphic*>(o)) {
            W = b->GetWidth();
            H = b->GetHeight();
        }
    };
    switch (g->CellType) {
    case ctBitmap:
        objectSize(g->CellBitmap);
        break;
    case ctIcon:
        objectSize(g->CellIcon);
        break;
    case ctImageList:
        if (gridImages_) {
            W = gridImages_->GetWidth();
            H = gridImages_->GetHeight();
        }
        break;
    case ctDataImage:
        if (gridImages_) {
            W = gridImages_->GetWidth();
            H = gridImages_->GetHeight();
            // Without an image list a data-image cell still shows its text.
            DisplText = false;
        }
        break;
    case ctCheckBox:
        W = H = controlLook_->GetCheckSize();
        break;
    case ctDataCheckBox:
    case ctVirtCheckBox:
    case ctRowCheckBox:
        W = H = controlLook_->GetCheckSize();
        DisplText = false;
        break;
    case ctRotated:
    case ctRadio:
    case ctProgress:
    case ctRangeIndicator:
        DisplText = false;
        break;
    case ctImages:
        if (gridImages_) {
            const auto* list = dynamic_cast<const TIntList*>(g->CellBitmap);
            const int n = list ? list->GetCount() : 0;
            if (g->CellBoolean) {
                W = n * gridImages_->GetWidth();
                H = gridImages_->GetHeight();
            } else {
                W = gridImages_->GetWidth();
                H = n * gridImages_->GetHeight();
            }
        }
        break;
    case ctPicture:
    case ctFilePicture: {
        // Fitted to the cell's own column, where it shows.
        const TPoint size = CellSize(RemapColInv(ACol), ARow);
        g->GetPictureSize(size.x, size.y, W, H);
        break;
    }
    case ctButton:
    case ctBitButton:
        W = g->CellIndex & 0xFFFF;
        H = (g->CellIndex >> 16) & 0xFFFF;
        break;
    case ctProgressPie:
        W = H = 20;
        break;
    default:
        break;
    }
    return g;
}

bool TKavStringGrid::IsPassword(int ACol, int ARow) {
    bool password = false;
    // False unless the password event sets it.
    GetCellPassword(ACol, ARow, password);
    return password;
}

// The content size as painted. The cell's visual properties are applied to the grid canvas,
// changing its brush and font, and the font grows by FontStep points. Formula text is measured by
// its computed value.
TSize TKavStringGrid::GetCellTextSize(int ACol, int ARow, bool WordWrap, int FontStep) {
    AnsiString s = GetFormattedCell(ACol, ARow);
    TTextType kind = TextType(s, enableHTML_);
    TCanvas* canvas = GetCanvas();
    TGridDrawState state;
    TColor colorTo = clNone;
    TAlignment ha = taLeftJustify;
    TVAlignment va = vtaTop;
    bool ww = WordWrap;
    GetVisualProperties(RemapColInv(ACol), ARow, state, false, true, true, canvas->GetBrush(),
                        colorTo, canvas->GetFont(), ha, va, ww);
    if (FontStep != 0) canvas->GetFont()->SetSize(canvas->GetFont()->GetSize() + FontStep);
    if (kind == ttFormula) {
        s = CalcCell(ACol, ARow);
        kind = TextType(s, enableHTML_);
    }
    const TRect cell = CellRect(RemapColInv(ACol), ARow);
    // A cell with no on-screen rectangle, of zero width, is measured against its column width and
    // row height.
    const TRect cellRect =
        cell.Width() > 0 ? cell : Rect(0, 0, GetColWidths(ACol), GetRowHeights(ARow));
    const int ox = xyOffset_.x, oy = xyOffset_.y;
    TSize size;
    const HDC dc = canvas->GetHandle();
    if (kind == ttHTML) {
        // The HTML is laid out in a very tall rectangle, and without word wrap a very wide one
        // too, so ex and ey give its natural extent. For example, ex 50 with ox 2 gives cx 56.
        TRect r = Rect(cellRect.Left + ox, cellRect.Top + oy, cellRect.Right - ox, 65535);
        if (!WordWrap) r.Right = 65535;
        AnsiString anchor, plain, focus, title, cid, cvalue, ctype;
        int ex = 0, ey = 0, count = 0, mouseAnchor = 0;
        TRect ar, cr;
        HTMLDrawEx(canvas, s, r, gridImages_, 0, 0, -1, 0, 1, false, true, false, true, true, false,
                   !enhTextSize_, false, 0.0, urlColor_, clNone, clNone, clGray, anchor, plain,
                   focus, title, ex, ey, count, mouseAnchor, ar, cr, cid, cvalue, ctype,
                   pictureCache_.get(), pictureContainer_, GetHandle());
        size.cx = ex + 2 + 2 * ox;
        size.cy = ey + 2 + 2 * oy;
    } else if (kind == ttUnicode) {
        const WideString w = DecodeWideStr(s);
        TRect r = cellRect;
        // Multi-line cells wrap even without word wrap.
        const UINT flags = WordWrap || multiLineCells_ ? DT_CALCRECT | DT_NOPREFIX | DT_WORDBREAK
                                                       : DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE;
        // The measure narrows the rectangle to the widest line: that is the text's width.
        DrawTextW(dc, w.str().c_str(), w.Length(), &r, flags);
        size.cx = r.Width() + 2 * ox;
        size.cy = r.Height();
    } else if (kind == ttRTF) {
        // As it is painted: wrapped at the cell's width less the offsets, whatever the word
        // wrap. Without word wrap the width is that of the longest paragraph on one line.
        const TRichDocument doc = RichDocumentOf(s);
        auto lay = [&](int width) {
            TFormatRange range;
            range.Canvas = canvas;
            // The width is kept at least 1, for rooms narrower than twice the offset.
            range.Rc = PixelsToTwips(canvas, Rect(0, 0, std::max(1, width), 0x3FFFFFF));
            range.RcPage = range.Rc;
            FormatRichRange(doc, range, false);
            return TwipsToPixels(canvas, Rect(0, 0, range.WidthUsed, range.Rc.Bottom));
        };
        // Wrapped where it is painted: beside the cell's graphic, after a node's indent.
        const TRect room = TextRoom(ACol, ARow, cellRect);
        // With word wrap the width is the cell's own. The height is always laid out at the text
        // room's width.
        size.cx = WordWrap ? cellRect.Width() : lay(0x3FFFFFF).Right + 2 * ox;
        size.cy = lay(room.Width() - 2 * ox).Bottom + 2 * oy;
    } else if (!WordWrap) {
        // Plain text.
        int width = 0, lines = 0;
        AnsiString rest = s;
        do {
            AnsiString line = GetNextLine(rest, multiLineCells_);
            // URLs are measured as they are painted, without the protocol when not shown in full.
            if (urlShow_ && !urlFull_) StripURLProtocol(line);
            width = std::max(width, canvas->TextWidth(line));
            ++lines;
        } while (!rest.IsEmpty());
        size.cx = width + 2 * ox;
        size.cy = lines * canvas->TextHeight("hg") + 2 * oy;
    } else {
        // The rectangle is inset by 2 plus the offset on each side, and DT_CALCRECT grows its
        // height to fit.
        TRect r = Rect(cellRect.Left + 2 + ox, cellRect.Top + 2 + oy, cellRect.Right - 2 - ox,
                       cellRect.Bottom - 2 - oy);
        AnsiString t = s;
        // While this cell is being edited, a trailing newline gets a character after it, so the
        // empty last line counts in the height.
        if (GetEditorMode() && GetCol() == RemapColInv(ACol) && GetRow() == ARow && !t.IsEmpty() &&
            t[t.Length()] == '\n')
            t += "w";
        DrawTextEx(dc, t.c_str(), t.Length(), &r,
                   DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL, nullptr);
        size.cx = r.Width() + 2 * ox;
        size.cy = r.Height() + 2 * oy;
    }
    // The rotated text replaces the size, each term cut toward zero. At 0 degrees it gives w+12 by
    // h+12; at 90 degrees, h+12 by w+12.
    if (const TCellGraphic* g = GetCellGraphic(ACol, ARow); g && g->CellType == ctRotated) {
        const double a = g->CellAngle * M_PI / 180.0;
        const int w = size.cx, h = size.cy;
        const int sh = std::abs(static_cast<int>(std::sin(a) * h));
        const int cw = std::abs(static_cast<int>(std::cos(a) * w));
        const int ch = std::abs(static_cast<int>(std::cos(a) * h));
        const int sw = std::abs(static_cast<int>(std::sin(a) * w));
        size.cx = std::abs(sh - cw) + 12;
        size.cy = std::abs(ch - sw) + 12;
    }
    return size;
}

void TKavStringGrid::SetEnhTextSize(bool Value) {
    // Each setter repaints the whole grid so cells are measured and drawn with the new setting.
    enhTextSize_ = Value;
    Invalidate();
}

void TKavStringGrid::SetMultilinecells(bool Value) {
    multiLineCells_ = Value;
    Invalidate();
}

void TKavStringGrid::SetURLShow(bool Value) {
    urlShow_ = Value;
    Invalidate();
}

void TKavStringGrid::SetURLFull(bool Value) {
    // The URL form and colour only change what is painted while URLs are shown, so the repaint is
    // skipped otherwise.
    urlFull_ = Value;
    if (urlShow_) Invalidate();
}

void TKavStringGrid::SetURLColor(TColor Value) {
    urlColor_ = Value;
    if (urlShow_) Invalidate();
}

void TKavStringGrid::SetHideFocusRect(bool Value) {
    hideFocusRect_ = Value;
    Invalidate();
}

void TKavStringGrid::SetPictureContainer(TPictureContainer* Value) {
    // Repaints only when SetWatched reports true.
    if (SetWatched(this, pictureContainer_, Value)) Invalidate();
}
