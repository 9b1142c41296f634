// TKavStringGrid: the disjunct row, column and cell selections beside the rectangular one,
// the text of the selection, the modified rows and the repaint helpers.
//
// Selected cells are keyed by column and row in 64 bits, so that a grid of more than 65,535
// rows selects and repaints the right cells; an ordered list keeps the order of selection
// and a hashed set answers whether a cell is selected.
#include "controles/comun/text_utils.h"
#include "controles/grid/kav_grid.h"
#include "plataforma/gui/painting/control_canvas.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Reads a 0/1 flag list where any index outside the list, negative or past its end, counts as
// unset, so a list shorter than the grid leaves the remaining rows or columns unselected.
bool Flag(const std::vector<uint8_t>& List, int Index) {
    return Index >= 0 && Index < static_cast<int>(List.size()) && List[Index] != 0;
}

// A cell rectangle with no area draws nothing; the repaint helpers below drop it or fall back to
// the other corner.
bool Empty(const TRect& R) {
    return R.Width() <= 0 || R.Height() <= 0;
}

// Grows the list with zeros up to Index before writing, so a later Flag sees the value; e.g. Index
// 7 on a list of 3 gives 8 entries, with entries 3 to 6 unset.
void StoreFlag(std::vector<uint8_t>& List, int Index, bool Value) {
    if (Index >= static_cast<int>(List.size())) List.resize(Index + 1, 0);
    List[Index] = Value ? 1 : 0;
}

// The first column from ACol on that a selection can start at: column 0 of a grid with
// nodes holds their glyphs and takes no current cell (unless whole rows are selected).
int SelectableFrom(TKavStringGrid& G, int ACol) {
    return ACol == 0 && G.HasNodes() && !G.GetOptions().Contains(goRowSelect) ? 1 : ACol;
}

} // namespace

// The index into rowSelect_ for a shown row; only persistent disjunct row selection keys the flags
// by RemapRowInv, otherwise the shown row is the index.
int TKavStringGrid::SelectionRow(int ARow) const {
    return mouseActions_->GetDisjunctRowSelect() && mouseActions_->GetRowSelectPersistent()
               ? RemapRowInv(ARow)
               : ARow;
}

// Same mapping as SelectionRow but tests only the persistent setting, not whether disjunct row
// selection is on.
int TKavStringGrid::RowSelectIndex(TShownRow ARow) const {
    return mouseActions_->GetRowSelectPersistent() ? RemapRowInv(ARow.Value()) : ARow.Value();
}

// Shown rows past the fixed ones whose flag is set, in ascending shown order, so SelectedText
// joins them top to bottom.
std::vector<int> TKavStringGrid::FlaggedRows() const {
    std::vector<int> rows;
    for (int r = GetFixedRows(); r < GetRowCount(); ++r)
        if (Flag(rowSelect_, SelectionRow(r))) rows.push_back(r);
    return rows;
}

// The bounds take hidden rows too; in disjunct mode ARow indexes the flags directly, otherwise the
// rectangle's row span is used, min/max allowing Top below Bottom.
bool TKavStringGrid::GetRowSelect(int ARow) const {
    if (ARow < 0 || ARow >= GetRowCount() + NumHiddenRows())
        throw EKavGridError("Invalid row accessed");
    if (mouseActions_->GetDisjunctRowSelect()) return Flag(rowSelect_, ARow);
    const TGridRect s = GetSelection();
    return ARow >= std::min(s.Top, s.Bottom) && ARow <= std::max(s.Top, s.Bottom);
}

void TKavStringGrid::SetRowSelect(int ARow, bool Value) {
    if (ARow < 0 || ARow >= GetRowCount() + NumHiddenRows())
        throw EKavGridError("Invalid row accessed");
    // Compares the stored flag before overwriting it, so only a real change repaints; RemapRow
    // gives the row's shown position.
    if (Flag(rowSelect_, ARow) != Value) RepaintRow(RemapRow(ARow));
    StoreFlag(rowSelect_, ARow, Value);
}

bool TKavStringGrid::GetColSelect(int ACol) const {
    if (ACol < 0 || ACol >= GetColCount()) throw EKavGridError("Invalid column accessed");
    return ColFlag(ACol);
}

// ColFlag remaps ACol itself, so the old flag is read at the same real column the new one is
// stored at.
void TKavStringGrid::SetColSelect(int ACol, bool Value) {
    if (ACol < 0 || ACol >= GetColCount()) throw EKavGridError("Invalid column accessed");
    if (ColFlag(ACol) != Value) RepaintCol(ACol);
    StoreFlag(colSelect_, RemapCol(ACol), Value);
}

bool TKavStringGrid::ColFlag(int ACol) const {
    // The marks are kept by real column, so that they stay on their columns when columns
    // are hidden or shown.
    return ACol >= 0 && ACol < GetColCount() && Flag(colSelect_, RemapCol(ACol));
}

// Without disjunct selection this replaces the rectangle with whole rows from the first selectable
// column; e.g. 1 fixed column, 5 columns, RowIndex 3, RCount 2 gives {1,3,4,4}. With it, flags are
// added and others kept.
void TKavStringGrid::SelectRows(int RowIndex, int RCount) {
    if (!mouseActions_->GetDisjunctRowSelect()) {
        const int left = SelectableFrom(*this, GetFixedCols());
        // No rectangle when no selectable column lies right of the fixed ones.
        if (left < GetColCount())
            SetSelection({left, RowIndex, GetColCount() - 1, RowIndex + RCount - 1});
        return;
    }
    for (int r = RowIndex; r < RowIndex + RCount && r < GetRowCount(); ++r)
        SetRowSelect(RowSelectIndex(TShownRow(r)), true);
}

void TKavStringGrid::SelectCols(int ColIndex, int CCount) {
    if (!mouseActions_->GetDisjunctColSelect()) {
        const int left = SelectableFrom(*this, ColIndex);
        // SelectableFrom may move the start past the range: column 0 alone in a grid with nodes
        // selects nothing.
        if (left <= ColIndex + CCount - 1)
            SetSelection({left, GetFixedRows(), ColIndex + CCount - 1, GetRowCount() - 1});
        return;
    }
    for (int c = ColIndex; c < ColIndex + CCount && c < GetColCount(); ++c)
        SetColSelect(c, true);
}

void TKavStringGrid::SelectRange(int FromCol, int ToCol, int FromRow, int ToRow) {
    // The current cell moves to the (ToCol, ToRow) corner before the rectangle is set from
    // (FromCol, FromRow).
    SetRow(ToRow);
    SetCol(ToCol);
    SetSelection({FromCol, FromRow, ToCol, ToRow});
}

void TKavStringGrid::ClearRowSelect() {
    // Each set flag is repainted at its row's shown position before all flags are zeroed; the list
    // keeps its size.
    for (int r = 0; r < static_cast<int>(rowSelect_.size()); ++r)
        if (rowSelect_[r]) RepaintRow(RemapRow(r));
    std::fill(rowSelect_.begin(), rowSelect_.end(), 0);
}

void TKavStringGrid::ClearColSelect() {
    // Only shown columns are visited for the repaint, as ColFlag remaps them.
    for (int c = 0; c < GetColCount(); ++c)
        if (ColFlag(c)) RepaintCol(c);
    std::fill(colSelect_.begin(), colSelect_.end(), 0);
}

// With All, rows outside the rectangle are also cleared; without it their flags stay as they were.
// One Invalidate repaints everything instead of row by row.
void TKavStringGrid::SelectToRowSelect(bool All) {
    const TGridRect s = GetSelection();
    const bool persistent = mouseActions_->GetRowSelectPersistent();
    for (int r = GetFixedRows(); r < GetRowCount(); ++r) {
        const bool inside = r >= s.Top && r <= s.Bottom;
        if (!inside && !All) continue;
        StoreFlag(rowSelect_, persistent ? RemapRowInv(r) : r, inside);
    }
    Invalidate();
}

void TKavStringGrid::SelectToColSelect(bool All) {
    const TGridRect s = GetSelection();
    for (int c = GetFixedCols(); c < GetColCount(); ++c) {
        const bool inside = c >= s.Left && c <= s.Right;
        if (!inside && !All) continue;
        StoreFlag(colSelect_, RemapCol(c), inside);
    }
    Invalidate();
}

int TKavStringGrid::GetRowSelectCount() const {
    // Counts entries equal to 1, which StoreFlag alone writes.
    if (mouseActions_->GetDisjunctRowSelect())
        return static_cast<int>(std::count(rowSelect_.begin(), rowSelect_.end(), 1));
    const TGridRect s = GetSelection();
    // Otherwise the rectangle's height; e.g. Top 5 and Bottom 2 give 4.
    return std::abs(s.Bottom - s.Top) + 1;
}

int TKavStringGrid::GetColSelectCount() const {
    // Counts column flags whatever the selection mode.
    return static_cast<int>(std::count(colSelect_.begin(), colSelect_.end(), 1));
}

bool TKavStringGrid::AddSelectedCell(int ACol, int ARow) {
    // The hashed set rejects a cell already present, so selCells_ holds each cell once, in the
    // order first added; the result tells whether it was new.
    if (!selCellIndex_.insert(CellKey(ACol, ARow)).second) return false;
    selCells_.push_back(TPoint(ACol, ARow));
    return true;
}

int TKavStringGrid::GetSelectedCellsCount() {
    // Outside disjunct cell mode the list is rebuilt from the rectangle; in it, the clicked cells
    // stay and the rectangle's cells are merged in.
    if (!mouseActions_->GetDisjunctCellSelect()) {
        selCells_.clear();
        selCellIndex_.clear();
    }
    const TGridRect s = GetSelection();
    // A one-cell rectangle adds nothing, so without disjunct mode the count is 0 for it.
    if (s.Left == s.Right && s.Top == s.Bottom) return static_cast<int>(selCells_.size());
    // Column by column, rows inside each; a 2-column by 3-row rectangle adds 6 cells.
    for (int c = s.Left; c <= s.Right; ++c)
        for (int r = s.Top; r <= s.Bottom; ++r)
            AddSelectedCell(c, r);
    return static_cast<int>(selCells_.size());
}

TPoint TKavStringGrid::GetSelectedCell(int Index) const {
    // Indexes the list as the last GetSelectedCellsCount or SetSelectedCells left it.
    if (Index < 0 || Index >= static_cast<int>(selCells_.size()))
        throw EKavGridError("Invalid cell index");
    return selCells_[Index];
}

bool TKavStringGrid::GetSelectedCells(int ACol, int ARow) const {
    if (mouseActions_->GetDisjunctCellSelect()) return selCellIndex_.count(CellKey(ACol, ARow));
    return GetSelection().Contains(ACol, ARow);
}

void TKavStringGrid::SetSelectedCells(int ACol, int ARow, bool Value) {
    bool changed;
    if (Value) {
        changed = AddSelectedCell(ACol, ARow);
    } else {
        // The set and the list hold the same cells, so when the set had the cell the find in the
        // list meets it.
        changed = selCellIndex_.erase(CellKey(ACol, ARow)) != 0;
        if (changed) {
            const auto at = std::find(selCells_.begin(), selCells_.end(), TPoint(ACol, ARow));
            selCells_.erase(at);
        }
    }
    if (changed) RepaintCell(ACol, ARow);
}

void TKavStringGrid::ClearSelectedCells() {
    // Collapses the rectangle onto the first selectable cell past the fixed ones, clamped to the
    // last column and row.
    const int c = std::min(SelectableFrom(*this, GetFixedCols()), GetColCount() - 1);
    const int r = std::min(GetFixedRows(), GetRowCount() - 1);
    SetSelection({c, r, c, r});
    selCells_.clear();
    selCellIndex_.clear();
    Invalidate();
}

bool TKavStringGrid::IsSelected(int ACol, int ARow) {
    // Fixed cells are never selected; disjunct row flags take precedence over column flags, which
    // take precedence over the rectangle.
    if (IsFixed(ACol, ARow)) return false;
    if (mouseActions_->GetDisjunctRowSelect()) return Flag(rowSelect_, SelectionRow(ARow));
    if (mouseActions_->GetDisjunctColSelect()) return ColFlag(ACol);
    return TBaseGrid::IsSelected(ACol, ARow);
}

void TKavStringGrid::SelectedBlock(std::vector<int>& Cols, std::vector<int>& Rows) const {
    const TGridRect s = GetSelection();
    int left = s.Left, right = s.Right;
    // Row selection with whole-row drag settings takes every column, fixed ones included.
    if (GetOptions().Contains(goRowSelect) && dragDropSettings_->GetOleEntireRows()) {
        left = 0;
        right = GetColCount() - 1;
    }
    // A selection beyond the grid (hidden) holds no cells.
    right = std::min(right, GetColCount() - 1);
    Cols.clear();
    // Columns are distinct and ascending, as are the rows from either branch, so SelectedText can
    // test the last item by value.
    for (int c = left; c <= right; ++c)
        Cols.push_back(c);
    if (mouseActions_->GetDisjunctRowSelect()) {
        Rows = FlaggedRows();
        return;
    }
    Rows.clear();
    for (int r = s.Top; r <= std::min(s.Bottom, GetRowCount() - 1); ++r)
        Rows.push_back(r);
}

AnsiString TKavStringGrid::SelectedText() {
    std::vector<int> cols, rows;
    SelectedBlock(cols, rows);
    std::string out;
    for (int r : rows) {
        for (int c : cols) {
            // Rich text gives its plain text, a wide cell its characters.
            const AnsiString text = GetGridCell(RemapCol(c), r);
            if (text.Pos("{\\") > 0)
                out += RichTextPlain(text).str();
            else if (text.str().compare(0, 2, "|\\") == 0)
                out += DecodeWideStr(text).ToAnsiString().str();
            else
                out += text.str();
            // Tab between cells and line break between rows, nothing after the last.
            if (c != cols.back()) out += '\t';
        }
        // Rows joined by line breaks: the disjunctly selected ones too, wherever they lie.
        if (r != rows.back()) out += "\r\n";
    }
    return AnsiString(out);
}

void TKavStringGrid::SelectionChanged(int ALeft, int ATop, int ARight, int ABottom) {
    if (OnSelectionChanged) OnSelectionChanged(this, ALeft, ATop, ARight, ABottom);
}

bool TKavStringGrid::GetRowModified(int ARow) const {
    const TGridRowId id = GetRowId(ARow);
    // Marks are kept by row id so they follow their rows through sorts and hiding; a row without
    // an id is never marked and setting it does nothing.
    return id && rowModified_.count(id.Value()) > 0;
}

void TKavStringGrid::SetRowModified(int ARow, bool Value) {
    const TGridRowId id = GetRowId(ARow);
    if (!id) return;
    if (Value)
        rowModified_.insert(id.Value());
    else
        rowModified_.erase(id.Value());
}

void TKavStringGrid::ClearModifiedRows() {
    rowModified_.clear();
    Invalidate();
}

// --- repainting ---

void TKavStringGrid::RepaintRow(int ARow) {
    // Spans column 0 to one past the last visible column, clamped to the grid; e.g. LeftCol 3, 4
    // visible, 10 columns gives 7. With column 0 off screen the span starts at x 0.
    if (!HandleAllocated() || ARow < 0 || ARow >= GetRowCount()) return;
    const int last = std::min(GetColCount() - 1, GetLeftCol() + GetVisibleColCount());
    const TRect a = TCustomGrid::CellRect(0, ARow);
    const TRect b = TCustomGrid::CellRect(last, ARow);
    TRect r = Rect(a.Left, std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                   std::max(a.Bottom, b.Bottom));
    if (Empty(a)) r = Rect(0, b.Top, b.Right, b.Bottom);
    if (Empty(r)) return;
    // FALSE keeps the background, as the cells repaint it.
    InvalidateRect(GetHandle(), &r, FALSE);
}

void TKavStringGrid::RepaintCol(int ACol) {
    if (!HandleAllocated() || ACol < 0 || ACol >= GetColCount()) return;
    // Spans the top visible row down; when one end has no area only the other end's cell is
    // invalidated.
    const int last = std::min(GetRowCount() - 1, GetTopRow() + GetVisibleRowCount());
    const TRect a = TCustomGrid::CellRect(ACol, GetTopRow());
    const TRect b = TCustomGrid::CellRect(ACol, last);
    TRect r = Rect(std::min(a.Left, b.Left), a.Top, std::max(a.Right, b.Right), b.Bottom);
    if (Empty(a) || Empty(b)) r = Empty(a) ? b : a;
    if (Empty(r)) return;
    InvalidateRect(GetHandle(), &r, FALSE);
}

void TKavStringGrid::RepaintRect(const TRect& R) {
    // Negative corners are ignored; an off-screen corner invalidates the whole grid, and this
    // union erases its background.
    if (R.Left < 0 || R.Top < 0 || R.Right < 0 || R.Bottom < 0 || !HandleAllocated()) return;
    const TRect a = CellRect(R.Left, R.Top);
    const TRect b = CellRect(R.Right, R.Bottom);
    if (Empty(a) || Empty(b)) {
        Invalidate();
        return;
    }
    const TRect u = Rect(std::min(a.Left, b.Left), std::min(a.Top, b.Top),
                         std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom));
    InvalidateRect(GetHandle(), &u, TRUE);
}

void TKavStringGrid::InvalidateGridRect(const TGridRect& R) {
    if (!HandleAllocated()) return;
    const TRect a = CellRect(R.Left, R.Top);
    const TRect b = CellRect(R.Right, R.Bottom);
    // Unlike RepaintRect, nothing is done when both corners are off screen, and one corner alone
    // is repainted when the other is.
    if (Empty(a) && Empty(b)) return;
    TRect u = Empty(a)   ? b
              : Empty(b) ? a
                         : Rect(std::min(a.Left, b.Left), std::min(a.Top, b.Top),
                                std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom));
    InvalidateRect(GetHandle(), &u, FALSE);
}

// --- selection look ---

void TKavStringGrid::SetSelectionColor(TColor Value) {
    // Setting the same value skips the repaint; each setter here follows this pattern.
    if (selectionColor_ == Value) return;
    selectionColor_ = Value;
    Invalidate();
}

void TKavStringGrid::SetSelectionColorTo(TColor Value) {
    if (selectionColorTo_ == Value) return;
    selectionColorTo_ = Value;
    Invalidate();
}

void TKavStringGrid::SetSelectionTextColor(TColor Value) {
    if (selectionTextColor_ == Value) return;
    selectionTextColor_ = Value;
    Invalidate();
}

void TKavStringGrid::SetShowSelection(bool Value) {
    if (showSelection_ == Value) return;
    showSelection_ = Value;
    Invalidate();
}

void TKavStringGrid::SetSelectionRectangle(bool Value) {
    if (selectionRectangle_ == Value) return;
    selectionRectangle_ = Value;
    Invalidate();
}

void TKavStringGrid::SetSelectionResizer(bool Value) {
    if (selectionResizer_ == Value) return;
    selectionResizer_ = Value;
    Invalidate();
}
