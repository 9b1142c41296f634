/*
 * Keeps the floating footer's settings and paints them in a panel docked at the grid's bottom.
 * Each TFloatingFooter setter stores its value and then repaints or resizes the grid's footer
 * panel, or switches the grid's fixed footer row on or off. TFooterPanel::Paint marks the grid as
 * painting its footer and calls one of two painters, chosen by the footer style. Both painters use
 * Layout, which sums the widths of the columns PaintedCols lists. ColumnAt walks the same list to
 * map a pointer x back to a column, and the hint handling uses it to query the grid's OnGridHint
 * and to close a hint when the pointer crosses into another column. When the grid is laid out from
 * the right, coordinates are mirrored across the client width.
 */
#include "controles/grid/paint/floating_footer.h"

#include "controles/grid/kav_grid.h"
#include "controles/grid/markup/markup_renderer.h"
#include "plataforma/base/numbers.h"
#include "plataforma/gui/kernel/bidi.h"
#include "plataforma/gui/painting/draw_text.h"
#include "plataforma/gui/painting/gdi.h"
#include "plataforma/gui/widgets/hint_window.h"

// --- TFloatingFooter ---

void TFloatingFooter::Assign(TPersistent* Source) {
    // Any other kind of source is ignored, and nothing changes.
    auto* s = dynamic_cast<TFloatingFooter*>(Source);
    if (!s) return;
    calculateHiddenRows_ = s->calculateHiddenRows_;
    color_ = s->color_;
    column_ = s->column_;
    customTemplate_ = s->customTemplate_;
    footerStyle_ = s->footerStyle_;
    // SetVisible is called instead of assigning the field, so the panel's size and the grid's
    // fixed footer follow. It runs after footerStyle_ is copied, so those effects use the new
    // style.
    SetVisible(s->visible_);
    showHint_ = s->showHint_;
}

TColumnCalcType TFloatingFooter::GetColumnCalc(int ACol) const {
    // The reader uses FindCellProperties, so a column with no properties on the last row reads as
    // acNONE.
    const TCellProperties* p = grid_->FindCellProperties(ACol, grid_->GetRowCount() - 1);
    return p ? p->GetCalcType() : acNONE;
}

void TFloatingFooter::SetColumnCalc(int ACol, TColumnCalcType Value) {
    const int row = grid_->GetRowCount() - 1;
    // The setter goes through GetCellProperties where the reader uses FindCellProperties. The
    // last-row cell is then updated so the new calculation shows.
    grid_->GetCellProperties(ACol, row)->SetCalcType(Value);
    grid_->UpdateCell(ACol, row);
}

void TFloatingFooter::Invalidate() {
    // The panel may not exist yet, for example while the grid is being built. In that case nothing
    // is repainted.
    if (TFooterPanel* p = grid_->GetFooterPanel()) p->Invalidate();
}

void TFloatingFooter::SetColor(TColor Value) {
    color_ = Value;
    Invalidate();
}

void TFloatingFooter::SetColumn(int Value) {
    column_ = Value;
    Invalidate();
}

void TFloatingFooter::SetCustomTemplate(const AnsiString& Value) {
    customTemplate_ = Value;
    Invalidate();
}

void TFloatingFooter::SetFooterStyle(TFooterStyle Value) {
    footerStyle_ = Value;
    // The grid's footer row is active only for the fixed-last-row style on a visible footer. Both
    // the grid and the panel repaint, because the last row may change between a grid row and a
    // footer.
    grid_->SetFooterRowActive(footerStyle_ == fsFixedLastRow && visible_);
    grid_->Invalidate();
    Invalidate();
}

void TFloatingFooter::SetHeight(int Value) {
    height_ = Value;
    // The panel is made one pixel lower than the stored height (20 gives 19). A value below 1, or
    // a hidden footer, is stored without resizing the panel.
    if (TFooterPanel* p = grid_->GetFooterPanel(); p && Value >= 1 && visible_)
        p->SetHeight(Value - 1);
}

void TFloatingFooter::SetRowHeight(int Value) {
    height_ = Value;
    // Unlike SetHeight, the panel takes the value as it is, without subtracting a pixel.
    if (TFooterPanel* p = grid_->GetFooterPanel(); p && visible_) p->SetHeight(Value);
}

void TFloatingFooter::SetShowHint(bool Value) {
    showHint_ = Value;
    if (TFooterPanel* p = grid_->GetFooterPanel()) p->SetShowHint(Value);
}

void TFloatingFooter::SetVisible(bool Value) {
    visible_ = Value;
    TFooterPanel* p = grid_->GetFooterPanel();
    if (p) {
        // std::max keeps a stored height of 0 from giving a panel height of -1. A height of 20
        // gives 19, and hiding gives 0.
        p->SetHeight(Value ? std::max(0, height_ - 1) : 0);
        p->SetVisible(Value);
    }
    const bool lastRow = footerStyle_ == fsFixedLastRow;
    // One fixed footer is set only when the panel exists, ended up visible, and the style is the
    // fixed last row. Without a panel this is always 0.
    grid_->SetFixedFooters(p && p->GetVisible() && lastRow ? 1 : 0);
    grid_->SetFooterRowActive(lastRow && visible_);
    grid_->Invalidate();
}

// --- TFooterPanel ---

TFooterPanel::TFooterPanel(TComponent* AOwner)
    : TCustomPanel(AOwner), grid_(dynamic_cast<TKavStringGrid*>(AOwner)) {
    // The panel starts hidden and zero high. Only the footer's SetVisible or SetHeight gives it a
    // size.
    SetAlign(alBottom);
    SetHeight(0);
    SetBorderWidth(0);
    SetBevelOuter(bvNone);
    SetVisible(false);
}

void TFooterPanel::CreateWnd() {
    TCustomPanel::CreateWnd();
    // The window may be made while the grid is still being built, before its footer exists.
    const TFloatingFooter* f = grid_->GetFloatingFooter();
    // Without a visible footer the window is made zero high.
    SetHeight(f && f->GetVisible() ? f->GetHeight() : 0);
}

TRect TFooterPanel::RTLCoord(bool RightToLeft, const TRect& R) const {
    if (!RightToLeft) return R;
    const int w = GetClientWidth();
    // Mirrors the rectangle across the client width. With width 300, Left 10 and Right 50 become
    // Left 250 and Right 290.
    return Rect(w - R.Right, R.Top, w - R.Left, R.Bottom);
}

std::vector<TShownCol> TFooterPanel::PaintedCols() const {
    // Columns between the fixed ones and the grid's left column are scrolled out and are not
    // listed. Columns past the panel's right edge are still listed.
    std::vector<TShownCol> cols;
    for (int k = 0; k < grid_->GetFixedCols(); ++k)
        cols.emplace_back(k);
    for (int k = grid_->GetLeftCol(); k < grid_->GetColCount(); ++k)
        cols.emplace_back(k);
    return cols;
}

void TFooterPanel::Layout(TRect& Footer, TRect& Rest) const {
    int w = 0;
    for (TShownCol c : PaintedCols())
        w += grid_->GetColWidths(c.Value());
    const TRect client = GetClientRect();
    // Capped so the footer never spills past the panel. For widths 64+100+100 in a 200-pixel
    // client, the footer is 200 wide and the rest is empty.
    w = std::min(w, client.Width());
    // Laid out from the right, the footer lies against the panel's right edge.
    if (UseRightToLeftAlignment(grid_)) {
        Footer = Rect(client.Right - w, client.Top, client.Right, client.Bottom);
        Rest = Rect(client.Left, client.Top, Footer.Left, client.Bottom);
    } else {
        Footer = Rect(client.Left, client.Top, client.Left + w, client.Bottom);
        Rest = Rect(Footer.Right, client.Top, client.Right, client.Bottom);
    }
}

void TFooterPanel::Paint() {
    // The grid's footer-painting flag brackets the painting. The catch clears it before
    // rethrowing, so an exception never leaves it set.
    grid_->SetFooterPainting(true);
    try {
        // There is no default case, so a style other than these three paints nothing.
        switch (grid_->GetFloatingFooter()->GetFooterStyle()) {
        case fsFixedLastRow:
            PaintLastRow();
            break;
        case fsColumnPreview:
            PaintPreview(false);
            break;
        case fsCustomPreview:
            PaintPreview(true);
            break;
        }
    } catch (...) {
        grid_->SetFooterPainting(false);
        throw;
    }
    grid_->SetFooterPainting(false);
}

void TFooterPanel::PaintLastRow() {
    TCanvas* c = GetCanvas();
    TRect footer, rest;
    Layout(footer, rest);
    const TColor colour = grid_->GetFloatingFooter()->GetColor();
    c->GetBrush()->SetColor(colour);
    c->GetPen()->SetColor(colour);
    // The footer part gets the footer colour. The part beyond it gets the grid's colour, but only
    // when it has width.
    c->Rectangle(footer);
    c->GetBrush()->SetColor(grid_->GetColor());
    c->GetPen()->SetColor(grid_->GetColor());
    if (rest.Width() > 0) c->Rectangle(rest);

    const std::vector<TShownCol> cols = PaintedCols();

    // Column dividers. Laid out from the right, the strip is the mirror image of the one laid
    // out from the left.
    const bool rtl = UseRightToLeftAlignment(grid_);
    const int width = GetClientWidth();
    // Maps a strip position to a panel x. With width 300, position 0 becomes 299 when laid out
    // from the right.
    const auto X = [&](int p) { return rtl ? width - 1 - p : p; };
    const TGridOptions options = grid_->GetOptions();
    // The white highlight lines on a column's left and top edges are drawn only for the soft,
    // non-flat look. The gray divider at each column's right edge depends only on goFixedVertLine.
    const bool soft = grid_->GetLook() == glSoft && !grid_->GetFlat();
    int x = 0;
    for (TShownCol k : cols) {
        c->GetPen()->SetColor(clWhite);
        if (options.Contains(goFixedVertLine) && soft) {
            c->MoveTo(X(x), footer.Bottom);
            c->LineTo(X(x), footer.Top);
        }
        const int from = x;
        x += grid_->GetColWidths(k.Value());
        if (options.Contains(goFixedHorzLine) && soft) {
            c->MoveTo(X(from), footer.Top);
            // x - 1 is the column's last pixel, because x now holds the start of the next column.
            c->LineTo(X(x - 1), footer.Top);
        }
        c->GetPen()->SetColor(clGray);
        if (options.Contains(goFixedVertLine)) {
            c->MoveTo(X(x - 1), footer.Top);
            c->LineTo(X(x - 1), footer.Bottom);
        }
    }

    // Cells, drawn by the grid's painter as fixed cells.
    const int row = grid_->GetRowCount() - 1;
    int left = 0;
    for (size_t i = 0; i < cols.size(); ++i) {
        // Each column keeps its own place. A block is drawn by its first painted column (its
        // base, or the first of it in view when the base is scrolled out) over the block's
        // columns painted from there on.
        const TShownCol k = cols[i];
        // next is where the following column begins, whatever is drawn for this one.
        const int next = left + grid_->GetColWidths(k.Value());
        TShownCol drawn = k;
        int right = next;
        // Take painted columns [0, 3, 4, 5] and a block spanning columns 2..5. At column 3 the
        // previous painted column (0) is outside the block, so the base, column 2, is drawn over
        // columns 3, 4 and 5 together. Columns 4 and 5 are then skipped.
        if (grid_->IsShownMergedCell(k, row)) {
            const TRect m = grid_->ShownFullCell(k, row);
            const auto inBlock = [&](size_t j) {
                return j < cols.size() && cols[j].Value() >= m.Left && cols[j].Value() <= m.Right;
            };
            if (i > 0 && inBlock(i - 1)) {
                left = next; // its block is drawn already
                continue;
            }
            drawn = TShownCol(m.Left);
            for (size_t j = i + 1; inBlock(j); ++j)
                right += grid_->GetColWidths(cols[j].Value());
        } else if (!grid_->IsShownBaseCell(k, row)) {
            left = next;
            continue;
        }
        // right - 1 leaves the column's last pixel to its divider line, and non-fixed cells also
        // start one pixel in. Mirroring happens only after these insets.
        TRect r = Rect(left, footer.Top, right - 1, footer.Bottom);
        // Whether the cell is fixed is decided by the column actually drawn, which for a block is
        // its base.
        const bool fixed = drawn.Value() < grid_->GetFixedCols();
        if (!fixed) r.Left += 1;
        r = RTLCoord(rtl, r);
        if (!fixed) {
            // The colours are kept by real column.
            if (const TColor own = grid_->GetColors(grid_->ToReal(drawn).Value(), row);
                own != clNone) {
                c->GetBrush()->SetColor(own);
                c->GetPen()->SetColor(own);
                c->Rectangle(r);
            }
        }
        // The event and the painter are given the shown column.
        if (!fixed && grid_->OnFooterPaint) {
            grid_->OnFooterPaint(this, drawn.Value(), c, r);
        } else {
            c->GetBrush()->SetColor(colour);
            c->SetFont(grid_->GetFixedFont());
            grid_->DrawGridCell(c, drawn.Value(), row, r, TGridDrawState{gdFixed});
        }
        // left advances by one column even after a whole block was drawn, so the block's other
        // columns still find their own places.
        left = next;
    }
}

void TFooterPanel::PaintPreview(bool Custom) {
    TCanvas* c = GetCanvas();
    TRect footer, rest;
    Layout(footer, rest);
    // The footer is framed as a raised box: gray along the bottom and right, white along the top
    // and left.
    c->GetPen()->SetWidth(1);
    c->GetBrush()->SetColor(grid_->GetFloatingFooter()->GetColor());
    c->GetPen()->SetColor(grid_->GetFloatingFooter()->GetColor());
    c->Rectangle(footer);
    c->GetPen()->SetColor(clGray);
    c->MoveTo(footer.Left, footer.Bottom - 1);
    c->LineTo(footer.Right - 1, footer.Bottom - 1);
    c->LineTo(footer.Right - 1, footer.Top);
    c->GetPen()->SetColor(clWhite);
    c->LineTo(footer.Left, footer.Top);
    c->LineTo(footer.Left, footer.Bottom - 1);
    // The selection text colour is black while the preview is drawn. Both the normal path and the
    // exception path put the saved colour back.
    const TColor savedText = grid_->SwapSelectionTextColor(clBlack);
    try {
        if (Custom && grid_->GetComponentState().Contains(csDesigning)) {
            // While the form is designed the template shows as it is written.
            const AnsiString& text = grid_->GetFloatingFooter()->GetCustomTemplate();
            TRect r = footer;
            // No tags are replaced here, so "<#n>" shows literally.
            DrawText(c->GetHandle(), text.c_str(), text.Length(), &r, 0);
        } else if (Custom) {
            TRect r = footer;
            r.Left += 2;
            // Column tags are filled in before the markup is drawn. The output variables declared
            // below are not read after the call.
            const AnsiString text = HTMLColReplace(grid_->GetFloatingFooter()->GetCustomTemplate());
            AnsiString a, p, f, t, cid, cv, ct;
            int ex = 0, ey = 0, n = 0, ma = 0;
            TRect ar, cr;
            HTMLDrawEx(c, text, r, grid_->GetGridImages(), 0, 0, -1, -1, 1, false, false, false,
                       false, true, false, true, false, 1.0, grid_->GetURLColor(), clNone, clNone,
                       clGray, a, p, f, t, ex, ey, n, ma, ar, cr, cid, cv, ct, nullptr,
                       grid_->GetPictureContainer(), GetHandle());
        } else if (grid_->OnFooterPaint) {
            // Both the event and the painter are given the configured column, drawn over the whole
            // footer rectangle with the grid's current row.
            grid_->OnFooterPaint(this, grid_->GetFloatingFooter()->GetColumn(), c, footer);
        } else {
            c->SetFont(grid_->GetFont());
            grid_->DrawGridCell(c, grid_->GetFloatingFooter()->GetColumn(), grid_->GetRow(), footer,
                                TGridDrawState());
        }
    } catch (...) {
        grid_->SwapSelectionTextColor(savedText);
        throw;
    }
    grid_->SwapSelectionTextColor(savedText);
    c->GetBrush()->SetColor(grid_->GetColor());
    c->GetPen()->SetColor(grid_->GetColor());
    // Painted after the preview, so the area beyond the footer always ends in the grid's colour.
    if (rest.Width() > 0) c->Rectangle(rest);
}

AnsiString TFooterPanel::HTMLColReplace(const AnsiString& Template) {
    std::string rest = Template.str(), out;
    // "Total: <#2> units" becomes "Total: 15 units" when column 2 of the current row holds "15".
    // An unclosed "<#3" takes the rest of the template as its number and ends the loop.
    for (size_t at; (at = rest.find("<#")) != std::string::npos;) {
        out += rest.substr(0, at);
        const size_t end = rest.find('>', at);
        const std::string number =
            rest.substr(at + 2, end == std::string::npos ? std::string::npos : end - at - 2);
        try {
            // A column before the first holds nothing (the grid would refuse it).
            const int col = StrToInt(AnsiString(number));
            if (col >= 0) out += grid_->GetCellEx(col, grid_->GetRow()).str();
        } catch (const EConvertError&) {
            // A tag whose number does not read is left out.
        }
        // Without a closing '>' nothing of the template remains to copy.
        rest = end == std::string::npos ? std::string() : rest.substr(end + 1);
    }
    return AnsiString(out + rest);
}

int TFooterPanel::ColumnAt(int X) const {
    // Mirrored first, so the column walk is always from the strip's start.
    if (UseRightToLeftAlignment(grid_)) X = GetClientWidth() - 1 - X;
    int sum = 0;
    for (TShownCol c : PaintedCols()) {
        // With widths 64 and 80, X = 100 passes the first column (64 is not > 100) and lands in
        // the second (144 > 100). X = 150 returns -1.
        sum += grid_->GetColWidths(c.Value());
        if (sum > X) return c.Value();
    }
    return -1;
}

void TFooterPanel::MouseMove(TShiftState Shift, int X, int Y) {
    TCustomPanel::MouseMove(Shift, X, Y);
    const int col = ColumnAt(X);
    // Over another column the shown hint goes; that column's comes with the next rest.
    if (GetShowHint() && hintCol_ >= 0 && col != hintCol_) {
        CancelHint();
        hintCol_ = col;
    }
}

void TFooterPanel::Dispatch(TMessage& Message) {
    if (Message.Msg == CM_HINTSHOW) {
        TCMHintShow m(Message);
        // The footer's cells are asked about as the grid's own: (real column, row), a
        // merged block by its base cell.
        const int col = ColumnAt(m.HintInfo->CursorPos.x);
        const int row = grid_->GetRowCount() - 1;
        // A position past the last column (-1) does not call the event.
        if (grid_->OnGridHint && col >= 0) {
            const TPoint b = grid_->BaseCell(grid_->RemapCol(col), row);
            grid_->OnGridHint(grid_, b.x, b.y, m.HintInfo->HintStr);
        }
        // When hints are off, the column is forgotten, so MouseMove never cancels anything.
        hintCol_ = GetShowHint() ? col : -1;
        // A result of 0 lets the hint show and 1 suppresses it. The message is answered here and
        // not passed on to the panel's own handling.
        Message.Result = GetShowHint() ? 0 : 1;
        return;
    }
    // Leaving the panel forgets the hinted column, and the panel then handles the message as
    // usual.
    if (Message.Msg == CM_MOUSELEAVE) hintCol_ = -1;
    TCustomPanel::Dispatch(Message);
}
