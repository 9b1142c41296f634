// TKavStringGrid: row and column counts, fixed counts, the current row, stretching a column,
// scrolling a cell into view and the range of cells that saving writes.
#include "controles/grid/kav_grid.h"

#include <algorithm>

void TKavStringGrid::SetRowCountEx(int Value) {
    // When the grid holds only its fixed rows and fixedRowAlways_ is set, the selection is
    // unhidden before the count changes.
    if (GetRowCount() == TCustomGrid::GetFixedRows() && fixedRowAlways_) UnHideSelection();
    const int old = GetRowCount();
    TCustomGrid::SetRowCount(Value);
    // Shrinking cuts the recorded blocks to the rows that remain.
    if (GetRowCount() < old) CutBlocksTo(TotalColCount(), GetRowCount());
    // The remembered fixed row count comes back once there are more rows than it. For example,
    // with 1 remembered and 0 in use, setting 5 rows restores 1.
    if (Value > rememberedFixedRows_ && fixedRowAlways_ &&
        TCustomGrid::GetFixedRows() != rememberedFixedRows_)
        TCustomGrid::SetFixedRows(rememberedFixedRows_);
    // A pending fixed row count is applied once the rows exceed it, then cleared, so it is applied
    // only once.
    if (hiddenFixedRows_ > 0 && Value > hiddenFixedRows_) {
        TCustomGrid::SetFixedRows(hiddenFixedRows_);
        hiddenFixedRows_ = 0;
    }
    // dataRowCount_ keeps the value asked for, not the count the base grid ended with.
    dataRowCount_ = Value;
    // The footer and the scroll bars are the window's: a grid without one (being filled
    // before it shows) has nothing to repaint or set.
    if (HandleAllocated()) {
        UpdateFooter();
        UpdateVScroller();
        UpdateHScroller();
        UpdateScrollBars(false);
    }
}

void TKavStringGrid::SetColCountEx(int Value) {
    const int old = TotalColCount();
    TCustomGrid::SetColCount(Value);
    if (TotalColCount() < old) {
        // The blocks recorded over the columns cut are shortened to the columns left, over
        // hidden rows too, as the cells laid are; those left with one cell, or none, are
        // forgotten: nothing comes back merged when the count grows again.
        const int cols = TotalColCount();
        std::vector<TMergedBlock> kept;
        for (TMergedBlock& b : merges_) {
            if (b.Col >= cols) continue;
            // SpanX counts the columns beyond Col, so Col plus SpanX must stay below cols. With 5
            // columns, a block at column 3 spanning 3 becomes min(3, 1) = 1.
            b.SpanX = std::min(b.SpanX, cols - 1 - b.Col);
            if (b.SpanX > 0 || b.Rows.size() > 1) kept.push_back(std::move(b));
        }
        merges_.swap(kept);
        CutBlocksTo(TotalColCount(), GetRowCount());
    }
    if (Value > rememberedFixedCols_ && fixedColAlways_ &&
        TCustomGrid::GetFixedCols() != rememberedFixedCols_)
        TCustomGrid::SetFixedCols(rememberedFixedCols_);
    UpdateFooter();
    // The current bounds are applied again after the count changes.
    SetBounds(GetLeft(), GetTop(), GetWidth(), GetHeight());
    UpdateHScroller();
    UpdateVScroller();
    UpdateScrollBars(false);
}

int TKavStringGrid::GetFixedRowsEx() const {
    const int n = TCustomGrid::GetFixedRows();
    // With fixedRowAlways_ set, 1 is reported when the base grid has no fixed rows.
    return n == 0 && fixedRowAlways_ ? 1 : n;
}

void TKavStringGrid::SetFixedRowsEx(int Value) {
    // An explicit count drops any pending one. The count is remembered only outside loading, so a
    // loaded value does not overwrite it.
    hiddenFixedRows_ = 0;
    TCustomGrid::SetFixedRows(Value);
    if (!GetComponentState().Contains(csLoading)) rememberedFixedRows_ = Value;
}

int TKavStringGrid::GetFixedColsEx() const {
    const int n = TCustomGrid::GetFixedCols();
    return n == 0 && fixedColAlways_ ? 1 : n;
}

void TKavStringGrid::SetFixedColsEx(int Value) {
    TCustomGrid::SetFixedCols(Value);
    if (!GetComponentState().Contains(csLoading)) rememberedFixedCols_ = Value;
}

void TKavStringGrid::SetFixedFooters(int Value) {
    fixedFooters_ = Value;
    Invalidate();
}

void TKavStringGrid::SetFixedRightCols(int Value) {
    fixedRightCols_ = Value;
    Invalidate();
}

void TKavStringGrid::SetRowEx(int Value) {
    TCustomGrid::SetRow(Value);
    const int now = GetRow();
    // lastReportedRow_ moves only when the event fires. A change made inside a batch, or with no
    // handler, is reported later against the last reported row.
    if (now != lastReportedRow_ && OnRowUpdate && updateCount_ == 0) {
        OnRowUpdate(this, lastReportedRow_, now);
        lastReportedRow_ = now;
    }
}

void TKavStringGrid::StretchColumn(int ACol) {
    const TComponentState st = GetComponentState();
    if (st.Contains(csLoading) || st.Contains(csDestroying)) return;
    const int n = GetColCount();
    // A negative index picks the last column. With no columns it stays -1 and the n == 0 return
    // below ends the call.
    if (ACol < 0) ACol = n - 1;
    if (ACol >= n) throw EKavGridError("Stretch column index out of range");
    stretched_ = false;
    if (n == 0 || !columnSize_->GetStretch()) return;
    const int client = GetClientWidth();
    if (n == 1) {
        SetColWidths(0, client);
        stretched_ = true;
        return;
    }
    // The column takes what the others leave, less 1. With a client width of 500 and widths 100,
    // 150 and 80, stretching column 2 gives 500 - 250 - 1 = 249. When the others fill the client
    // and the grid is scrolled to its start, the column returns to the default width.
    const int64_t others = SumColWidths(0, n) - GetColWidths(ACol);
    if (client > others) {
        SetColWidths(ACol, static_cast<int>(client - others - 1));
        stretched_ = true;
    } else if (GetLeftCol() == GetFixedCols()) {
        SetColWidths(ACol, GetDefaultColWidth());
    }
}

// --- scrolling a cell into view ---

void TKavStringGrid::ScrollInView(int ACol, int ARow) {
    // Cells outside the grid are ignored. The current cell moves only to a non-fixed column or
    // row.
    if (ACol < 0 || ARow < 0 || ACol >= GetColCount() || ARow >= GetRowCount()) return;
    const int visCols = GetVisibleColCount(), visRows = GetVisibleRowCount();
    int left = GetLeftCol(), top = GetTopRow();
    if (ACol < left || ACol > left + visCols - 1) {
        if (ACol >= GetFixedCols()) SetCol(ACol);
        // The target is centred: ACol 40 with 10 visible columns gives a left column of 35. Both
        // positions are then clamped to the fixed counts and the grid's end.
        left = std::max(GetFixedCols(), ACol - visCols / 2);
    }
    if (ARow < top || ARow > top + visRows - 1) {
        if (ARow >= GetFixedRows()) SetRowEx(ARow);
        top = std::max(GetFixedRows(), ARow - visRows / 2);
    }
    left = std::max(GetFixedCols(), std::min(left, GetColCount() - visCols + GetFixedCols()));
    top = std::max(GetFixedRows(), std::min(top, GetRowCount() - visRows + GetFixedRows() - 1));
    SetLeftCol(std::min(left, GetColCount() - 1));
    SetTopRow(std::min(top, GetRowCount() - 1));
}

// --- the save range ---

int TKavStringGrid::GetSaveStartCol() const {
    // With storeFixedCells_ set, saving includes the fixed left columns and top rows, and also the
    // right columns and footers.
    return storeFixedCells_ ? 0 : GetFixedCols();
}

int TKavStringGrid::GetSaveStartRow() const {
    return storeFixedCells_ ? 0 : GetFixedRows();
}

int TKavStringGrid::GetSaveEndCol() const {
    // End indices are inclusive, which is why each count adds 1.
    return GetColCount() - 1 - (storeFixedCells_ ? 0 : fixedRightCols_);
}

int TKavStringGrid::GetSaveEndRow() const {
    return GetRowCount() - 1 - (storeFixedCells_ ? 0 : fixedFooters_);
}

int TKavStringGrid::GetSaveColCount() const {
    return GetSaveEndCol() - GetSaveStartCol() + 1;
}

int TKavStringGrid::GetSaveRowCount() const {
    return GetSaveEndRow() - GetSaveStartRow() + 1;
}
