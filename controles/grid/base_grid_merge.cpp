// TBaseGrid: merged blocks of cells.
#include "controles/grid/base_grid.h"

#include <algorithm>
#include <climits>

// Sets hasMerges_ and gives each cell of the rectangle a property object, making one where
// missing. The base cell stores the span less one and every other cell stores its offset from the
// base. Example: merging 3×2 at (2,5) stores (2,1) on the base and (1,0) on (3,5). It also stores
// (2,1) on (4,6), and only IsBaseCell tells that cell from the base. A span of 0 or less changes
// no cell, but it still sets hasMerges_.
void TBaseGrid::MergeCells(int ACol, int ARow, int ColSpan, int RowSpan) {
    hasMerges_ = true;
    for (int y = ARow; y < ARow + RowSpan; ++y)
        for (int x = ACol; x < ACol + ColSpan; ++x) {
            TCellProperties* p = GetCellProperties(x, y);
            const bool base = x == ACol && y == ARow;
            p->SetIsBaseCell(base);
            p->SetCellSpanX(base ? ColSpan - 1 : x - ACol);
            p->SetCellSpanY(base ? RowSpan - 1 : y - ARow);
        }
    // Repainting starts only after every cell holds its new offsets, so each repaint measures the
    // finished block; real columns are mapped to shown ones first.
    for (int y = ARow; y < ARow + RowSpan; ++y)
        for (int x = ACol; x < ACol + ColSpan; ++x)
            RepaintCell(ToShown(TRealCol(x)).Value(), y);
}

// The spans are read from the base that the given cell points to, so any cell of a block splits
// the whole block. The method does nothing when the base has no property object.
void TBaseGrid::SplitCells(int ACol, int ARow) {
    const TPoint b = BaseCell(ACol, ARow);
    const TCellProperties* bp = FindCellProperties(b.x, b.y);
    if (!bp) return;
    const int sx = bp->GetCellSpanX(), sy = bp->GetCellSpanY();
    // Repainting comes first, while the block still measures as one.
    for (int y = b.y; y <= b.y + sy; ++y)
        for (int x = b.x; x <= b.x + sx; ++x)
            RepaintCell(ToShown(TRealCol(x)).Value(), y);
    // Only cells that have properties are reset; a cell of the block that has none is left
    // untouched.
    for (int y = b.y; y <= b.y + sy; ++y)
        for (int x = b.x; x <= b.x + sx; ++x)
            if (TCellProperties* p = FindCellProperties(x, y)) p->MakeSingle();
}

// Rows are clamped to the grid and columns to the last column each row holds. A grid that never
// merged skips the whole scan.
void TBaseGrid::SplitBlocksIn(int ACol1, int ARow1, int ACol2, int ARow2) {
    if (!hasMerges_) return;
    const int r1 = std::max(0, ARow1), r2 = std::min(ARow2, GetRowCount() - 1);
    for (int r = r1; r <= r2; ++r)
        for (int c = std::max(0, ACol1), last = std::min(ACol2, LastHeldCol(r)); c <= last; ++c) {
            if (!IsMergedCell(c, r)) continue;
            SplitCells(c, r);
            // A cell whose base no longer holds it is made single on its own.
            if (TCellProperties* p = FindCellProperties(c, r); p && IsMergedCell(c, r))
                p->MakeSingle();
        }
}

// Example: a base at column 3 with x-span 4 covers 3..7; with Cols 5, nx is min(4, 5-1-3) = 1, so
// it keeps 3..4 and cells 5..7 become single.
void TBaseGrid::CutBlocksTo(int Cols, int Rows) {
    if (!hasMerges_) return;
    Rows = std::min(Rows, GetRowCount());
    for (int r = 0; r < Rows; ++r)
        for (int c = 0, last = std::min(GetStoreColCount() - 1, LastHeldCol(r)); c <= last; ++c) {
            TCellProperties* p = FindCellProperties(c, r);
            // The cells the store still holds past the columns left are single.
            if (p && c >= Cols) p->MakeSingle();
            if (!p || c >= Cols || !p->GetIsBaseCell()) continue;
            const int sx = p->GetCellSpanX(), sy = p->GetCellSpanY();
            const int nx = std::min(sx, Cols - 1 - c), ny = std::min(sy, Rows - 1 - r);
            if (nx == sx && ny == sy) continue;
            // The cells cut off that the store still holds (columns past the count) are
            // single again, so that nothing comes back covered when the count grows.
            for (int y = r; y <= std::min(r + sy, Rows - 1); ++y)
                for (int x = c; x <= std::min(c + sx, GetStoreColCount() - 1); ++x)
                    if (x > c + nx || y > r + ny)
                        if (TCellProperties* q = FindCellProperties(x, y)) q->MakeSingle();
            // When a cut leaves only the base, the base becomes a plain single cell instead of
            // keeping a span of 0.
            if (nx <= 0 && ny <= 0) {
                p->MakeSingle();
            } else {
                p->SetCellSpanX(nx);
                p->SetCellSpanY(ny);
            }
        }
}

// A cell without properties is its own base.
TPoint TBaseGrid::BaseCell(int ACol, int ARow) const {
    const TCellProperties* p = FindCellProperties(ACol, ARow);
    return p ? p->GetBaseCell(ACol, ARow) : TPoint(ACol, ARow);
}

// A cell without properties counts as a base cell.
bool TBaseGrid::IsBaseCell(int ACol, int ARow) const {
    const TCellProperties* p = FindCellProperties(ACol, ARow);
    return !p || p->GetIsBaseCell();
}

bool TBaseGrid::IsBaseCellEx(int ACol, int ARow, int& BaseCol, int& BaseRow) const {
    const TPoint b = BaseCell(ACol, ARow);
    BaseCol = b.x;
    BaseRow = b.y;
    return IsBaseCell(ACol, ARow);
}

// Returns the base's spans, so each cell of a block reports the whole block, not its own offset. A
// value of -1 on the cell or on its base gives {0,0}.
TPoint TBaseGrid::CellSpan(int ACol, int ARow) const {
    const TCellProperties* p = FindCellProperties(ACol, ARow);
    if (!p || p->GetCellSpanX() == -1 || p->GetCellSpanY() == -1) return {0, 0};
    const TPoint b = p->GetBaseCell(ACol, ARow);
    const TCellProperties* bp = FindCellProperties(b.x, b.y);
    if (!bp || bp->GetCellSpanX() == -1 || bp->GetCellSpanY() == -1) return {0, 0};
    return {bp->GetCellSpanX(), bp->GetCellSpanY()};
}

// How far the block reaches past this cell. Example: base (2,5) with span (2,1), cell (3,5):
// {2+2-3, 1+5-5} = {1,1}.
TPoint TBaseGrid::CellExt(int ACol, int ARow) const {
    if (!IsMergedCell(ACol, ARow)) return {0, 0};
    const TPoint b = BaseCell(ACol, ARow);
    const TPoint s = CellSpan(ACol, ARow);
    return {s.x + b.x - ACol, s.y + b.y - ARow};
}

// Right and Bottom are inclusive: they are the block's last column and row, not one past.
TRect TBaseGrid::FullCell(int ACol, int ARow) const {
    const TPoint b = BaseCell(ACol, ARow);
    const TPoint s = CellSpan(ACol, ARow);
    return Rect(b.x, b.y, b.x + s.x, b.y + s.y);
}

// Reads the cell's own stored values. A covered cell is caught by its nonzero offset and a base by
// its span.
bool TBaseGrid::IsMergedCell(int ACol, int ARow) const {
    const TCellProperties* p = FindCellProperties(ACol, ARow);
    return p && (p->GetCellSpanX() >= 1 || p->GetCellSpanY() >= 1);
}

// The base's span decides, since a covered cell in the block's first column has an x-offset of 0.
bool TBaseGrid::IsXMergedCell(int ACol, int ARow) const {
    if (!HasCellProperties(ACol, ARow)) return false;
    const TPoint b = BaseCell(ACol, ARow);
    const TCellProperties* bp = FindCellProperties(b.x, b.y);
    return bp && bp->GetCellSpanX() > 0;
}

bool TBaseGrid::IsYMergedCell(int ACol, int ARow) const {
    if (!HasCellProperties(ACol, ARow)) return false;
    const TPoint b = BaseCell(ACol, ARow);
    const TCellProperties* bp = FindCellProperties(b.x, b.y);
    return bp && bp->GetCellSpanY() > 0;
}

// A position outside the grid, or a cell that is not merged, comes back as a one-cell rectangle
// without the store being read.
TRect TBaseGrid::ShownFullCell(TShownCol ACol, int ARow) const {
    const int col = ACol.Value();
    const bool inGrid = col >= 0 && col < GetColCount() && ARow >= 0 && ARow < GetRowCount();
    const int real = inGrid ? ToReal(ACol).Value() : -1;
    if (!inGrid || !IsMergedCell(real, ARow)) return Rect(col, ARow, col, ARow);
    const TRect f = FullCell(real, ARow);
    // The shown columns of real columns f.Left..f.Right: those shown before f.Right + 1
    // less those shown before f.Left.
    return Rect(ToShown(TRealCol(f.Left)).Value(), f.Top, ToShown(TRealCol(f.Right + 1)).Value() - 1,
                f.Bottom);
}

TPoint TBaseGrid::ShownBaseCell(TShownCol ACol, int ARow) const {
    const TRect f = ShownFullCell(ACol, ARow);
    return {f.Left, f.Top};
}

// Merged as shown: when all columns past the first are hidden and the block has one row, the block
// counts as not merged.
bool TBaseGrid::IsShownMergedCell(TShownCol ACol, int ARow) const {
    const TRect f = ShownFullCell(ACol, ARow);
    return f.Right > f.Left || f.Bottom > f.Top;
}

bool TBaseGrid::IsShownBaseCell(TShownCol ACol, int ARow) const {
    return ShownBaseCell(ACol, ARow) == TPoint(ACol.Value(), ARow);
}

TPoint TBaseGrid::ShownCellSpan(TShownCol ACol, int ARow) const {
    const TRect f = ShownFullCell(ACol, ARow);
    return {f.Right - f.Left, f.Bottom - f.Top};
}

// The smallest positive vertical span among the row's cells across all store columns. Gives
// RowCount when no cell of the row is merged vertically.
int TBaseGrid::MinRowSpan(int ARow) const {
    int best = INT_MAX;
    for (int c = 0, n = GetStoreColCount(); c < n; ++c) {
        const int s = CellSpan(c, ARow).y;
        if (s > 0) best = std::min(best, s);
    }
    return best == INT_MAX ? GetRowCount() : best;
}

// Gives 0 when no cell of the row is merged vertically.
int TBaseGrid::MaxRowSpan(int ARow) const {
    int best = 0;
    for (int c = 0, n = GetStoreColCount(); c < n; ++c)
        best = std::max(best, CellSpan(c, ARow).y);
    return best;
}

// True only when at least one column merges both rows vertically and every such column puts both
// rows under the same base row.
bool TBaseGrid::RowSpanIdentical(int ARow1, int ARow2) const {
    bool any = false;
    for (int c = 0, n = GetStoreColCount(); c < n; ++c) {
        if (!IsYMergedCell(c, ARow1) || !IsYMergedCell(c, ARow2)) continue;
        any = true;
        if (BaseCell(c, ARow1).y != BaseCell(c, ARow2).y) return false;
    }
    return any;
}

// Each row must either merge both columns horizontally under one base column or give them equal
// x-spans. At least one row must merge both.
bool TBaseGrid::ColSpanIdentical(int ACol1, int ACol2) const {
    bool any = false;
    for (int r = 0, n = GetRowCount(); r < n; ++r) {
        const TPoint s1 = CellSpan(ACol1, r), s2 = CellSpan(ACol2, r);
        if (s1.x > 0 && s2.x > 0) {
            any = true;
            if (BaseCell(ACol1, r).x != BaseCell(ACol2, r).x) return false;
        } else if (s1.x != s2.x) {
            return false;
        }
    }
    return any;
}
