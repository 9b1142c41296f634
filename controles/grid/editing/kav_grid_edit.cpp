// TKavStringGrid: whether a cell may be edited or counts as fixed, the checks before the
// current cell moves, and the opening and closing of the current cell's editor.
#include "controles/grid/editing/grid_editors.h"
#include "controles/grid/kav_grid.h"

#include <algorithm>

bool TKavStringGrid::IsEditable(TRealCol ACol, TShownRow ARow) {
    if (!GetOptions().Contains(goEditing) && !GetMouseActions()->GetRangeSelectAndEdit() &&
        !transientSelectEdit_ && !editOverride_)
        return false;
    if (ARow.Value() < hiddenFixedRows_) return false;
    TPoint c(ACol.Value(), ARow.Value());
    if (IsMergedCell(c.x, c.y) && !IsBaseCell(c.x, c.y)) c = BaseCell(c.x, c.y);
    bool canEdit = true;
    GetCellReadOnly(c.x, c.y, canEdit);
    bool fixed = false;
    GetCellFixed(ShownColOf(TRealCol(c.x)), c.y, fixed);
    return canEdit && !fixed;
}

bool TKavStringGrid::IsFixed(int ACol, int ARow) {
    const TPoint b = BaseCell(RemapCol(ACol), ARow);
    const int col = RemapColInv(b.x);
    if (b.y >= GetRowCount() - fixedFooters_) return true;
    if (col >= GetColCount() - fixedRightCols_) return true;
    bool fixed = false;
    GetCellFixed(col, b.y, fixed);
    return fixed;
}

void TKavStringGrid::GiveEditingBack(int ACol, int ARow) {
    transientSelectEdit_ = false;
    if (GetOptions().Contains(goEditing)) return;
    editingGiven_ = true;
    if (!EditorShown()) InitValidate(ACol, ARow);
    SetOptions(GetOptions() << goEditing);
}

void TKavStringGrid::EditingBackOnCurrentCell() {
    if (!transientSelectEdit_ || GetOptions().Contains(goEditing)) return;
    const int col = GetCol(), row = GetRow();
    if (HasStaticEdit(RemapCol(col), row) || !IsEditable(TShownCol(col), TShownRow(row))) return;
    GiveEditingBack(col, row);
}

bool TKavStringGrid::SelectCell(int ACol, int ARow) {
    bool allow = true;
    if (FooterShown()) {
        // The grid scrolls so that the new cell is not hidden under the footer; a footer
        // that takes the last row keeps it from becoming current.
        TFloatingFooter* f = GetFloatingFooter();
        const bool lastRowStyle = f->GetFooterStyle() == fsFixedLastRow;
        if (!lastRowStyle) f->Invalidate();
        const TRect r = GetCellRect(ACol, ARow);
        const int lastAllowed = lastRowStyle ? GetRowCount() - 1 : GetRowCount();
        if (r.Bottom > GetClientHeight() - f->GetHeight() + 2 && ARow < lastAllowed &&
            GetTopRow() + GetVisibleRowCount() < GetRowCount())
            SetTopRow(GetTopRow() + 1);
        if (lastRowStyle && ARow == GetRowCount() - 1) return false;
    }
    if (ACol < 0 || ARow < 0) return false;
    const int oldCol = GetCol(), oldRow = GetRow();
    const TGridRect oldSel = GetSelection();
    if (ARow != oldRow && OnRowChanging) OnRowChanging(this, oldRow, ARow, allow);
    if (ACol != oldCol && OnColChanging) OnColChanging(this, oldCol, ACol, allow);
    if ((ARow != oldRow || ACol != oldCol) && OnCellChanging)
        OnCellChanging(this, oldRow, oldCol, ARow, ACol, allow);
    if (ACol == 0 && HasNodes() && !GetOptions().Contains(goRowSelect)) allow = false;
    if (!allow) return false;
    // A control editor open over the cell the current cell leaves ends first, whoever moves
    // it, as the text editor ends below: a refused value keeps the current cell where it is.
    if ((ACol != oldCol || ARow != oldRow) && editSession_->ControlShown && !FinishEdit())
        return false;

    // goEditing follows the cell: taken away on a cell that cannot be edited, given back on
    // the next one that can.
    TInplaceEdit* ed = GetInplaceEditor();
    const bool edShown = EditorShown();
    const bool edFocused = edShown && ed->Focused();
    const AnsiString edText = edShown ? ed->GetText() : AnsiString();

    const int dataCol = RemapCol(ACol);
    TGridOptions opts = GetOptions();
    if (!HasStaticEdit(dataCol, ARow)) {
        bool canEdit = opts.Contains(goEditing) || transientSelectEdit_;
        GetCellReadOnly(dataCol, ARow, canEdit);
        if (canEdit) {
            GiveEditingBack(ACol, ARow);
            if (EditorShown()) HideInplaceEdit();
        } else {
            if (EditorShown()) HideInplaceEdit();
            if (opts.Contains(goEditing)) {
                transientSelectEdit_ = true;
                editingGiven_ = true;
                SetOptions(opts >> goEditing);
            }
        }
    } else {
        bool canEdit = true;
        GetCellReadOnly(dataCol, ARow, canEdit);
        transientSelectEdit_ = false;
        if (!opts.Contains(goEditing) && !opts.Contains(goRowSelect) && canEdit) {
            editingGiven_ = true;
            SetOptions(opts << goEditing);
        }
    }

    // The edit of an open editor is validated before the current cell leaves it, also when the
    // editor still has the focus (the program moves the cell, or a key the editor hands on,
    // PageDown): a refused value keeps the current cell where it is.
    const bool accepted = edShown && !edFocused
                              ? ValidateCell(edText) && TBaseGrid::SelectCell(ACol, ARow)
                              : (!edShown || ValidateCell(edText)) && !IsFixed(ACol, ARow) &&
                                    TBaseGrid::SelectCell(ACol, ARow);
    if (!accepted) return false;
    CellSelected(oldCol, oldRow, oldSel, ACol, ARow);
    return true;
}

void TKavStringGrid::CellSelected(int OldCol, int OldRow, const TGridRect& OldSel, int ACol,
                                  int ARow) {
    // What shows the current cell outside it: the row indicator, the headers' highlight and
    // the selection's frame.
    if (GetRowIndicator() && !GetRowIndicator()->GetEmpty() && GetFixedCols() > 0) {
        RepaintCell(0, OldRow);
        RepaintCell(0, ARow);
    }
    if (GetActiveCellShow()) {
        UpdateActiveCells(OldCol, OldRow, ACol, ARow);
        if (OldSel.Left != OldCol && OldSel.Top != OldRow)
            UpdateActiveCells(OldSel.Left, OldSel.Top, ACol, ARow);
    }
    if (GetSelectionRectangle()) InvalidateGridRect(GetSelection());
    if (!GetComponentState().Contains(csLoading) && ARow != lastReportedRow_ && updateCount_ == 0) {
        const int reported = lastReportedRow_;
        lastReportedRow_ = ARow;
        if (OnRowUpdate) OnRowUpdate(this, reported, ARow);
    }
    // The new cell's text is the one an edit of it restores; an editor still open (rows moved
    // under it from code) keeps the text, the row and the column of the cell it edits.
    if (!GetEditorMode() && !editSession_->ControlActive) {
        const TPoint b = EditedCell(ACol, ARow);
        editSession_->SetCachedText(GetGridCell(b.x, b.y));
        editSession_->SetCachedCell(GetShownColId(ACol), GetRowId(ARow));
    }
    // The search bar covers the grid's bottom: a cell under it brings the next row up.
    if (GetSearchFooter()->GetVisible() && searchPanel_ &&
        GetCellRect(ACol, ARow).Bottom > GetHeight() - searchPanel_->GetHeight() &&
        GetTopRow() + GetVisibleRowCount() < GetRowCount())
        SetTopRow(GetTopRow() + 1);
}

TRect TKavStringGrid::EditorRect(int ACol, int ARow) const {
    TRect r = CellRect(ACol, ARow);
    if (r.Right <= r.Left || r.Bottom <= r.Top) return r;
    if (ACol >= GetFixedCols()) r.Left = std::max(r.Left, FixedColsWidth());
    if (ARow >= GetFixedRows()) r.Top = std::max(r.Top, FixedRowsHeight());
    return r;
}

void TKavStringGrid::ShowInplaceEdit() {
    if (HasStaticEdit(RemapCol(GetCol()), GetRow())) return;
    if (GetRow() < GetTopRow()) SetTopRow(GetRow());
    if (GetCol() < GetLeftCol()) SetLeftCol(GetCol());
    ShowEditor();
    if (EditorShown()) {
        editorShown_ = true;
        editSession_->SetArmed(true);
    }
}

void TKavStringGrid::HideInplaceEdit() {
    if (!editorShown_ && !EditorShown()) return;
    HideEditor();
    HideEditControl(GetCol(), GetRow());
    editorShown_ = false;
    SelectCell(GetCol(), GetRow());
}

void TKavStringGrid::SettleEdit() {
    if (editSession_->ControlShown) {
        EndControlEdit();
        return;
    }
    // An editor that still has the focus is validated here; one without it by SelectCell,
    // which closes it.
    if (EditorShown() && GetInplaceEditor()->Focused())
        editSession_->Validate(GetInplaceEditor()->GetText());
    SelectCell(GetCol(), GetRow());
}

void TKavStringGrid::CloseInplaceEdit() {
    if (EditorShown())
        SettleEdit();
    else
        EndControlEdit();
    HideInplaceEdit();
}

bool TKavStringGrid::EditedCellInView() const {
    const bool open = GetInplaceCol() >= 0 && GetInplaceRow() >= 0;
    const TRect v =
        TCustomGrid::CellRect(open ? GetInplaceCol() : GetCol(), open ? GetInplaceRow() : GetRow());
    return v.Right > v.Left && v.Bottom > v.Top;
}

bool TKavStringGrid::FinishEdit() {
    TGridEditSession& session = *editSession_;
    if (session.Hiding || session.Storing()) return true;
    if (session.ControlShown && session.ControlActive) {
        // A control editor: its value is validated as its leaving keys validate it, and
        // written back into the cell it was opened on as it hides.
        auto* control = dynamic_cast<TGridEditorControl*>(activeEditor_);
        if (control && !control->CommitEdit()) return false;
        const bool hadFocus = activeEditor_ && activeEditor_->Focused();
        HideInplaceEdit();
        if (hadFocus && CanFocus()) SetFocus();
        return true;
    }
    if (!EditorShown()) return true;
    TInplaceEdit* ed = GetInplaceEditor();
    if (!session.Validate(ed->GetText())) return false;
    // The value as validation left it (a handler's correction) is the one the editor hands
    // back as it closes.
    const AnsiString value = session.CurrentText();
    if (ed->GetText() != value) ed->SetText(value);
    HideInplaceEdit();
    return true;
}

bool TKavStringGrid::EditingInCols(int First, int Last) const {
    const TGridColId id =
        editSession_->ControlShown ? editSession_->OpenedCol() : GetInplaceColId();
    if (!(EditorShown() || editSession_->ControlShown) || !id) return false;
    const int real = FindColId(id);
    return real >= First && real <= Last;
}

bool TKavStringGrid::EditingInRows(const std::vector<int>& Reals) const {
    if (!EditorShown() && !editSession_->ControlShown) return false;
    const TGridRowId id = editSession_->CachedRow();
    const int row = id ? FindRowId(id) : GetRow();
    return row >= 0 && std::find(Reals.begin(), Reals.end(), RemapRowInv(row)) != Reals.end();
}

int TKavStringGrid::GetEditLimit() {
    return GetMaxEditLength();
}

int TKavStringGrid::RadioIndex(int RealCol, int ARow) {
    int idx = -1;
    GetRadioIdx(RealCol, ARow, idx);
    if (idx < 0)
        if (TStrings* items = GetRadioStrings(RealCol, ARow))
            idx = items->IndexOf(GetCellEx(RealCol, ARow));
    return idx;
}

void TKavStringGrid::MarkModified(int ARow) {
    if (!GetShowModified()->GetEnabled()) return;
    SetRowModified(ARow, true);
    RepaintCell(0, ARow);
}

bool TKavStringGrid::QueryInsertRow(int ARow) {
    bool allow = true;
    if (OnCanInsertRow) OnCanInsertRow(this, ARow, allow);
    return allow;
}

void TKavStringGrid::QueryAddRow(bool& CanAdd) {
    if (OnCanAddRow) OnCanAddRow(this, CanAdd);
}

void TKavStringGrid::EndControlEdit() {
    TGridEditSession& session = *editSession_;
    if (!session.ControlShown || session.Hiding || session.Storing()) return;
    if (FinishEdit()) return;
    // Refused: the cell has its text back, and the editor closes without writing.
    session.GiveUp();
    FinishEdit();
}

void TKavStringGrid::EndOpenEdit() {
    if (GetComponentState().Contains(csDestroying)) return;
    if (editSession_->ControlShown) {
        EndControlEdit();
    } else if (EditorShown() && !FinishEdit()) {
        // Refused: the cell has its text back; nothing of the edit is written any more.
        CloseEditorUnwritten();
        editSession_->Close();
    }
    // Escape in the grid has no edit left to take back: the text cached when it began
    // belongs to contents that may be replaced now.
    editSession_->SetPending(false);
}

TGridRowId TKavStringGrid::OpenEditRow() const {
    if (editSession_->ControlShown) return editSession_->OpenedRow();
    return EditorShown() ? GetInplaceRowId() : TGridRowId();
}

void TKavStringGrid::EndEditInCells(int Col1, int Row1, int Col2, int Row2) {
    const TGridRowId id = OpenEditRow();
    if (!id) return;
    const int row = FindRowId(id);
    if (row < std::min(Row1, Row2) || row > std::max(Row1, Row2)) return;
    if (EditingInCols(std::min(Col1, Col2), std::max(Col1, Col2))) EndOpenEdit();
}

void TKavStringGrid::CellWriting(int ACol, int ARow) {
    const TGridEditSession& session = *editSession_;
    if (session.Hiding || session.Storing() || !OpenEditRow()) return;
    // A block's base holds the text of the whole block: an editor open on any of its cells
    // (the first shown one stands for a base in a hidden column) edits that text. A covered
    // cell's own text is edited by no editor: writing it leaves the edit open.
    if (IsMergedCell(ACol, ARow) && !IsBaseCell(ACol, ARow)) return;
    const TPoint span = IsBaseCell(ACol, ARow) ? CellSpan(ACol, ARow) : TPoint(0, 0);
    EndEditInCells(ACol, ARow, ACol + span.x, ARow + span.y);
}

void TKavStringGrid::EditorFollowsItsCell() {
    TGridEditSession& session = *editSession_;
    if (session.Hiding || session.Storing() || GetComponentState().Contains(csDestroying)) return;
    // The current cell goes with the text editor that stands on it, but in a sort that
    // keeps the current row where it is (MoveRowOnSort off).
    const bool currentFollows = sortCurrentRow_ < 0 || GetNavigation()->GetMoveRowOnSort();
    int col = -1, row = -1;
    // The check box is no active editor control, but it stands on its cell as they do.
    TWinControl* shown = activeEditor_;
    if (!shown && session.ControlShown && session.Kind() == edCheckBox)
        shown = GetEditorControls().CheckBox();
    if (session.ControlShown && shown && session.OpenedCol()) {
        col = FindShownColId(session.OpenedCol());
        row = FindRowId(session.OpenedRow());
        if (col < 0 || row < 0) return;
        // The control stands on the current cell: it goes with the control (whose value is
        // written where the control stands).
        if (GetCol() != col || GetRow() != row) {
            current_.X = col;
            current_.Y = anchor_.Y = row;
            if (!GetOptions().Contains(goRowSelect)) anchor_.X = col;
            Invalidate();
        }
    } else if (EditorShown()) {
        if (!EditedRowMoved(currentFollows)) return;
        col = GetInplaceCol();
        row = GetInplaceRow();
    } else {
        return;
    }
    // Within an update the view is settled when the update ends.
    if (updateCount_ > 0) return;
    const TRect r = EditorRect(col, row);
    if (r.Right <= r.Left || r.Bottom <= r.Top) {
        EndOpenEdit();
        return;
    }
    TWinControl* control = session.ControlShown ? shown : nullptr;
    const TRect was = session.ControlCellRect;
    if (!control || control->GetParent() != this || (r.Left == was.Left && r.Top == was.Top))
        return;
    control->SetBounds(control->GetLeft() + r.Left - was.Left, control->GetTop() + r.Top - was.Top,
                       control->GetWidth(), control->GetHeight());
    session.ControlCellRect = r;
}

void TKavStringGrid::DropEditOfCutCell(int Cols, int Rows) {
    TGridEditSession& session = *editSession_;
    const bool control = session.ControlShown;
    if (!control && !EditorShown()) return;
    const int col = control ? FindShownColId(session.OpenedCol()) : GetInplaceCol();
    const int row = control ? FindRowId(session.OpenedRow()) : GetInplaceRow();
    if (col >= 0 && row >= 0 && col < Cols && row < Rows) return;
    session.GiveUp();
    if (!control) CloseEditorUnwritten();
    session.Close();
}
