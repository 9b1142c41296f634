// TKavStringGrid: its window as a drop target, and the drags of cells and columns that its
// mouse starts: armed by a press on the selection, started by a move of more than 3 pixels,
// and, after a move out, the dragged rows or cells taken away.

#include "controles/grid/cell_graphic.h"
#include "controles/grid/cell_properties.h"
#include "controles/grid/clipboard/clip_text.h"
#include "controles/grid/dragdrop/grid_drag_drop.h"
#include "controles/grid/kav_grid.h"

#include "plataforma/gui/input/mouse.h"

#include <algorithm>

void TDragDropSettings::SetOleDropTarget(bool Value) {
    oleDropTarget_ = Value;
    grid_->OleDropTargetChanged(Value);
}

void TDragDropSettings::SetOleDropRTF(bool Value) {
    oleDropRTF_ = Value;
    Ksgdd::SetRTFAware(Value);
}

void TKavStringGrid::OleDropTargetChanged(bool Value) {
    if (GetComponentState().Contains(csDesigning)) return;
    if (Value) {
        if (ole_.registered) return;
        InitOleLibrary();
        ole_.target = new TGridDropTarget(this);
        ole_.registered = RegisterDragDrop(GetHandle(), ole_.target.get()) == S_OK;
    } else if (ole_.registered) {
        if (HandleAllocated()) RevokeDragDrop(GetHandle());
        ole_.registered = false;
        ole_.target = nullptr;
    }
}

bool TKavStringGrid::OleArmDrag(int ACol, int ARow, const TRect& R, int X) {
    TMouseActions* ma = GetMouseActions();
    const bool fixedRow = ARow < GetFixedRows();
    if (!(IsSelected(ACol, ARow) || (fixedRow && !GetEnhRowColMove()))) return false;
    if (GetOptions().Contains(goEditing) || !dragDropSettings_->GetOleDropSource()) return false;
    if ((ma->GetColSelect() || ma->GetAllSelect()) && fixedRow) return false;
    if (ACol < GetFixedCols()) return false;
    if (GetOptions().Contains(goColSizing) &&
        (std::abs(X - R.Left) <= 4 || std::abs(X - R.Right) <= 4))
        return false;
    ole_.armed = true;
    if (OnClickCell) OnClickCell(this, ARow, ACol);
    return true;
}

bool TKavStringGrid::OleArmedRelease(int ACol, int ARow, bool Ctrl) {
    if (!ole_.armed) return false;
    ole_.armed = false;
    if (ACol < GetFixedCols() || ARow < GetFixedRows() || ACol >= GetColCount() ||
        ARow >= GetRowCount())
        return false;
    if (GetMouseActions()->GetDisjunctRowSelect() && dragDropSettings_->GetOleDropSource()) {
        if (Ctrl) {
            const int flag = RowSelectIndex(TShownRow(ARow));
            SetRowSelect(flag, !GetRowSelect(flag));
            return true;
        }
        ClearRowSelect();
    }
    const bool indicator =
        GetFixedCols() > 0 && GetRowIndicator() && !GetRowIndicator()->GetEmpty();
    if (indicator) RepaintCell(0, GetRow());
    if (GetOptions().Contains(goRowSelect))
        SetSelection({GetFixedCols(), ARow, GetColCount() - 1, ARow});
    else
        SetSelection({ACol, ARow, ACol, ARow});
    if (indicator) RepaintCell(0, GetRow());
    return false;
}

void TKavStringGrid::OleDragOnMove(int X, int Y, const TGridCoord& Cell) {
    if (!ole_.armed) return;
    const TGridRect sel = GetSelection();
    if (OnSelectionResizer(X, Y)) return;
    if (Cell.X < 0 || Cell.Y < 0) return;
    if (std::abs(X - pressPoint_.x) <= 3 && std::abs(Y - pressPoint_.y) <= 3) return;
    if (!dragDropSettings_->GetOleDropSource() || GetGridState() == gsColSizing) return;
    ole_.armed = false;
    // A group's header and summary rows do not move: whole rows dragged from a grid with
    // nodes are records only.
    if (GetOptions().Contains(goRowSelect))
        for (int r = sel.Top; r <= sel.Bottom; ++r)
            if (HoldsNoPaste(r)) return;
    bool allow = true;
    if (OnOleDrag) OnOleDrag(this, Cell.Y, Cell.X, GetCellEx(RemapCol(Cell.X), Cell.Y), allow);
    if (!allow) return;
    auto* source = new TGridDropSource(this);
    _di_IDropSource keep(source);
    if (OnOleDragStart) OnOleDragStart(this, Cell.Y, Cell.X);
    DWORD effect = DROPEFFECT_NONE;
    auto alive = Watch();
    // The drag takes the button's release: the press ends here.
    mouseDown_ = mouseDown2_ = false;
    if (pressCell_.y >= 0 && pressCell_.y < GetFixedRows() &&
        dragDropSettings_->GetOleColumnDragDrop()) {
        // A column: its moving is the business of the target's OnOleDropCol; nothing goes
        // from here.
        TPoint p;
        GetCursorPos(&p);
        TArrowWindow* w = GetArrowWindow(arrRight);
        w->SetBounds(p.x, p.y - 11, 11, 11);
        w->SetVisible(true);
        Ksgdd::StartColDoDragDrop(source, pressCell_.x, DROPEFFECT_COPY | DROPEFFECT_MOVE, effect);
        if (!alive.expired()) w->SetVisible(false);
        return;
    }
    ole_.dragged = sel;
    if (GetOptions().Contains(goRowSelect) && dragDropSettings_->GetOleEntireRows()) {
        ole_.dragged.Left = 0;
        ole_.dragged.Right = GetColCount() - 1;
    }
    ole_.rows.clear();
    if (GetMouseActions()->GetDisjunctRowSelect())
        ole_.rows = FlaggedRows();
    else
        for (int r = ole_.dragged.Top; r <= ole_.dragged.Bottom; ++r)
            ole_.rows.push_back(r);
    ole_.dropped = {-1, -1, -1, -1};
    ole_.droppedRows.clear();
    // The cells go as a copy gives them to the clipboard: each whole, whatever TABs, line
    // breaks or quotes it holds, and a wide one with its characters in the Unicode text.
    std::vector<int> cols, rows;
    SelectedBlock(cols, rows);
    // As a copy, the records' lines only: a group's header and summary rows give none, and
    // a drag of nothing else does not start.
    const bool lineEnds = rows.size() > 1;
    std::erase_if(rows, [&](int r) { return HoldsNoPaste(r); });
    if (rows.empty()) return;
    clip_text::BlockText text;
    for (int r : rows)
        AppendClipboardRow(cols, r, lineEnds, text);
    ole_.dragging = true;
    const HRESULT r = Ksgdd::StartTextDoDragDrop(
        source, AnsiString(std::move(text.Text)), AnsiString(), DROPEFFECT_COPY | DROPEFFECT_MOVE,
        effect, text.HasWide ? WideString(std::move(text.Wide)) : WideString());
    if (alive.expired()) return;
    ole_.dragging = false;
    if (r == DRAGDROP_S_DROP && effect == DROPEFFECT_MOVE) OleMovedOut();
    GetArrowWindow(arrRight)->SetVisible(false);
}

void TKavStringGrid::OleMovedOut() {
    // The dragged rows are where the drop's inserted rows (if any) pushed them; the rows it
    // landed on follow in the order of the dragged ones.
    const TGridRect d = ole_.dragged, in = ole_.dropped;
    const bool landedHere = in.Top >= 0;
    const std::vector<int> rows = ole_.rows, lines = ole_.droppedRows;
    // In a grid with nodes the lines went to records, passing headers and summaries.
    auto landed = [&](int r) {
        return landedHere &&
               (lines.empty() ? r >= in.Top && r <= in.Bottom
                              : std::find(lines.begin(), lines.end(), r) != lines.end());
    };
    // The row line i landed on, or -1 for a line that no row took.
    auto lineRow = [&](size_t i) {
        if (lines.empty())
            return in.Top + static_cast<int>(i) <= in.Bottom ? in.Top + static_cast<int>(i) : -1;
        return i < lines.size() && lines[i] < PasteRowLimit() ? lines[i] : -1;
    };
    // A drag source takes no edits of its own (a press on it drags): what goes is decided
    // cell by cell, as a cut in a grid that takes edits decides it.
    struct Override {
        bool& flag;
        ~Override() { flag = false; }
    } overrideEnd{editOverride_};
    editOverride_ = true;
    BeginUpdate();
    if (dragDropSettings_->GetOleRemoveRows() && GetOptions().Contains(goRowSelect)) {
        // A row goes only when nothing of it is left behind: within the grid its hidden
        // cells follow it; to another window they cannot, and a row with text in them stays.
        std::vector<int> gone;
        for (size_t i = 0; i < rows.size(); ++i) {
            const int r = rows[i];
            if (landed(r) || r < GetFixedRows() || r >= GetRowCount()) continue;
            const int target = landedHere ? lineRow(i) : -1;
            const bool carried =
                landedHere ? target >= 0 && CarryMovedRow(r, target) : !HiddenColumnHoldsText(r);
            if (carried) gone.push_back(r);
        }
        std::sort(gone.rbegin(), gone.rend());
        for (int r : gone)
            RemoveMovedRow(r);
    } else if (!dragDropSettings_->GetOleCopyAlways()) {
        // The dragged cells go as a cut takes them, but those the drop wrote into (in a
        // grid with nodes, on the records its lines went to): the dragged columns of the
        // dragged rows (the other cells of rows selected one by one stay).
        for (int r : rows)
            for (int c = d.Left; c <= d.Right; ++c)
                if (!(landed(r) && c >= in.Left && c <= in.Right) && r < GetRowCount() &&
                    c < GetColCount())
                    CutCell(RemapCol(c), r);
    }
    EndUpdate();
}

int TKavStringGrid::InsertDropRows(int ARow, int RCount) {
    // (a grid with nodes, or a grouped one, takes a drop only while it shows a record)
    if (!RecordsOnly() || ARow < GetFixedRows() || LastRecordRow() < 0) {
        InsertRows(ARow, RCount);
        return ARow;
    }
    // On a closed group's header the rows join that group, at the start of its own run: the
    // next record shown is another group's.
    if (ARow < PasteRowLimit() && IsNode(ARow) && HoldsNoPaste(ARow) && GetNodeState(ARow)) {
        const int header = RemapRowInv(ARow);
        InsertChildRows(header, 1, RCount);
        return RemapRow(header + 1);
    }
    // The rows join the runs of the record they land on, or past the rows those of the last.
    if (const int next = ARow < PasteRowLimit() ? NextRecordRow(ARow) : -1; next >= 0) {
        InsertChildRows(RemapRowInv(next), 0, RCount);
        return next;
    }
    const int last = LastRecordRow();
    InsertChildRows(RemapRowInv(last), 1, RCount);
    return last + 1;
}

void TKavStringGrid::RemoveMovedRow(int ARow) {
    if (nodeCount_ == 0) return RemoveRows(ARow, 1);
    SettleEdit();
    RemoveChildRow(RemapRowInv(ARow));
}

bool TKavStringGrid::HiddenColumnHoldsText(int ARow) {
    for (int c = 0; c < TotalColCount(); ++c)
        if (IsHiddenColumn(c) && !GetCellEx(c, ARow).IsEmpty()) return true;
    // So do the columns a smaller count cut, kept for when it grows again.
    for (int c = TotalColCount(), n = GetStoreColCount(); c < n; ++c)
        if (!GetCellEx(c, ARow).IsEmpty()) return true;
    return false;
}

bool TKavStringGrid::CarryMovedRow(int Source, int Target) {
    if (Source == Target) return true;
    // The hidden cells first: one that holds text and may not be written keeps the row.
    for (int c = 0; c < TotalColCount(); ++c)
        if (IsHiddenColumn(c) && !GetCellEx(c, Source).IsEmpty() && !ClipboardWritable(c, Target))
            return false;
    const int right = GetColCount() - fixedRightCols_;
    for (int c = 0; c < TotalColCount(); ++c) {
        const bool hidden = IsHiddenColumn(c);
        if (!hidden) {
            const int shown = RemapColInv(c);
            if (shown < GetFixedCols() || shown >= right) continue;
        } else if (!ClipboardWritable(c, Target)) {
            continue;
        }
        // Merged blocks keep their places: their cells take text only.
        if (IsMergedCell(c, Source) || IsMergedCell(c, Target)) {
            if (hidden) SetCellEx(c, Target, GetCellEx(c, Source));
            continue;
        }
        if (hidden) SetCellEx(c, Target, GetCellEx(c, Source));
        if (const TCellProperties* from = FindCellProperties(c, Source)) {
            TCellProperties* to = GetCellProperties(c, Target);
            to->Assign(const_cast<TCellProperties*>(from));
            to->SetBrushColorTo(from->GetBrushColorTo());
            to->SetOwnerCol(c);
            to->SetOwnerRow(Target);
            // The graphic goes with the row, a copy of what the source row owns. A check box
            // keeps its state in it: its cell takes the source's own text, not the one its
            // state was copied as.
            FreeOwnedCellGraphic(to->GetGraphic());
            to->SetGraphic(nullptr);
            if (const auto* g = dynamic_cast<const TCellGraphic*>(from->GetGraphic())) {
                if (IsSharedCellGraphic(g->CellType)) {
                    to->SetGraphic(from->GetGraphic());
                } else {
                    std::unique_ptr<TCellGraphic> copy = CopyCellGraphic(*g, c, Target);
                    if (copy->CellType == ctImages) WatchCellImages(copy->CellBitmap);
                    to->SetGraphic(copy.release());
                }
                if (g->CellType == ctCheckBox) SetCellEx(c, Target, GetCellEx(c, Source));
            }
        } else if (FindCellProperties(c, Target)) {
            ClearPropCell(c, Target);
        }
    }
    // The cells of columns a smaller count cut are kept for when it grows again: they go
    // with their row.
    for (int c = TotalColCount(), n = GetStoreColCount(); c < n; ++c) {
        SetOwnCell(c, Target, GetCellEx(c, Source));
        if (const TCellProperties* from = FindCellProperties(c, Source))
            SetObjects(c, Target, CopyProps(*from, c, Target));
    }
    // A row moved within a grouped grid keeps the keys it was grouped by.
    KeepMovedKeys(Source, Target);
    return true;
}
