// TKavStringGrid: cells by real row (hidden rows counted), the per-cell property arrays, the
// whole-row colours, controls placed over cells, the simple grid setters and the load and
// save hooks.
#include "controles/comun/text_utils.h"
#include "controles/grid/editing/kav_inplace_edit.h"
#include "controles/grid/kav_grid.h"
#include "controles/grid/markup/markup_helpers.h"
#include "plataforma/gui/painting/draw_text.h"

// --- cells by real row ---

AnsiString TKavStringGrid::GetCellsEx(int ACol, int ARow) {
    // A hidden row keeps its cells in its own string list, which can be shorter than the grid is
    // wide, so a column past its end reads as an empty string rather than failing. A shown row is
    // read through the row found by RemapRow.
    if (const TStrings* hidden = HiddenRow(ARow))
        return ACol >= 0 && ACol < hidden->GetCount() ? hidden->GetStrings(ACol) : AnsiString();
    return GetCellEx(ACol, RemapRow(ARow));
}

void TKavStringGrid::SetCellsEx(int ACol, int ARow, const AnsiString& Value) {
    if (TStrings* hidden = HiddenRow(ARow)) {
        // A row hidden before the grid grew keeps fewer cells: it takes the new ones.
        if (ACol < 0 || ACol >= TotalColCount()) return;
        // The row is padded with empty cells up to the column written: a hidden row holding 3
        // cells, written at column 5, gains cells 3, 4 and 5, and then cell 5 takes the value.
        while (hidden->GetCount() <= ACol)
            hidden->Add(AnsiString());
        hidden->SetStrings(ACol, Value);
        return;
    }
    const int row = RemapRow(ARow);
    SetCellEx(ACol, row, Value);
    // The value is stored at the real column, but the cell is drawn at its shown column. When the
    // two differ, the cell at the shown place is repainted here.
    const int displ = RemapColInv(ACol);
    if (displ != ACol) RepaintCell(displ, row);
}

TGridItem* TKavStringGrid::HiddenItemOf(TGridRowId Id) const {
    // A zero id matches no item. Otherwise the hidden rows are scanned in order and the first item
    // with that id is returned.
    if (!Id) return nullptr;
    for (int i = 0; i < hiddenRows_->GetCount(); ++i) {
        auto* item = static_cast<TGridItem*>(hiddenRows_->GetItem(i));
        if (item->GetRowId() == Id) return item;
    }
    return nullptr;
}

bool TKavStringGrid::SetCellOfHiddenRow(TGridRowId Id, int ACol, const AnsiString& Value) {
    // The result is false when the id is not among the hidden rows. Otherwise the item's index is
    // the real row, and SetCellsEx finds it hidden and writes its string list.
    const TGridItem* item = HiddenItemOf(Id);
    if (!item) return false;
    SetCellsEx(ACol, item->GetIdx(), Value);
    return true;
}

void TKavStringGrid::SetEditTextOfMissingRow(TGridRowId Id, int ACol, const AnsiString& Value) {
    // ACol is a shown column and becomes a real one through RemapCol. The found-or-not result is
    // dropped, so an id that is not hidden changes nothing.
    SetCellOfHiddenRow(Id, RemapCol(ACol), Value);
}

WideString TKavStringGrid::GetWideCellsEx(int ACol, int ARow) {
    // Wide text lives in the same AnsiString cell, encoded by EncodeWideStr, so it reads back
    // correctly only through DecodeWideStr.
    return DecodeWideStr(GetCellsEx(ACol, ARow));
}

void TKavStringGrid::SetWideCellsEx(int ACol, int ARow, const WideString& Value) {
    SetCellsEx(ACol, ARow, EncodeWideStr(Value));
}

TObject* TKavStringGrid::GetObjectsEx(int ACol, int ARow) {
    // The object slot of a hidden cell may hold the cell's TCellProperties. When it does, the
    // cell's own object is the one kept inside those properties, and that is what is returned.
    if (const TStrings* hidden = HiddenRow(ARow)) {
        if (ACol < 0 || ACol >= hidden->GetCount()) return nullptr;
        TObject* o = hidden->GetObjects(ACol);
        if (const TCellProperties* p = AsProps(o)) return p->GetCellObject();
        return o;
    }
    return GetObjectEx(ACol, RemapRow(ARow));
}

void TKavStringGrid::SetObjectsEx(int ACol, int ARow, TObject* Value) {
    if (TStrings* hidden = HiddenRow(ARow)) {
        if (ACol < 0 || ACol >= hidden->GetCount()) return;
        // When properties occupy the slot, the object goes inside them, so the properties are not
        // overwritten by the new object.
        if (TCellProperties* p = AsProps(hidden->GetObjects(ACol)))
            p->SetCellObject(Value);
        else
            hidden->SetObjects(ACol, Value);
        return;
    }
    SetObjectEx(ACol, RemapRow(ARow), Value);
}

int TKavStringGrid::GetAllColWidths(int ACol) const {
    // A hidden column's width is looked up by its real index in hiddenWidths_. A shown column's
    // width is read from the grid at its shown place.
    if (IsHiddenColumn(ACol)) return hiddenWidths_[ACol];
    return GetColWidths(RemapColInv(ACol));
}

void TKavStringGrid::SetAllColWidths(int ACol, int Value) {
    // hiddenWidths_ is written for any column in its range, hidden or not, so it already holds the
    // latest width when GetAllColWidths reads it after the column is hidden. Only a shown column
    // also resizes on screen.
    if (ACol >= 0 && ACol < static_cast<int>(hiddenWidths_.size())) hiddenWidths_[ACol] = Value;
    if (!IsHiddenColumn(ACol)) SetColWidths(RemapColInv(ACol), Value);
}

// The cell an edit of display cell (ACol, ARow) reads and writes: its real column, or the
// base cell of the merged area it lies in.
TPoint TKavStringGrid::EditedCell(int ACol, int ARow) {
    return BaseCell(RemapCol(ACol), ARow);
}

AnsiString TKavStringGrid::GetCurrentCell() {
    // GetCol and GetRow are shown positions. EditedCell turns them into the real cell, or the base
    // cell of a merged area.
    const TPoint b = EditedCell(GetCol(), GetRow());
    return GetGridCell(b.x, b.y);
}

void TKavStringGrid::SetCurrentCell(const AnsiString& Value) {
    const TPoint b = EditedCell(GetCol(), GetRow());
    SetCellEx(b.x, b.y, Value);
}

void TKavStringGrid::SetEditCell(const AnsiString& Value) {
    const TPoint b = EditedCell(GetCol(), GetRow());
    TStringGrid::SetEditText(b.x, b.y, Value);
}

AnsiString TKavStringGrid::GetEditText(int ACol, int ARow) {
    const TPoint b = EditedCell(ACol, ARow);
    // The text box shows the cell's text where the cell shows it: right-aligned cells edit
    // right-aligned.
    if (TKavInplaceEdit* e = GetKavInplaceEditor())
        e->SetVAlign((GetCellAlignment(b.x, b.y) & 0xFF) == taRightJustify);
    AnsiString s = TStringGrid::GetEditText(b.x, b.y);
    // Only a cell drawn as markup has tags to take out: a "<" in plain text is text, which
    // the edit would otherwise lose with all that follows it.
    if (!editWithTags_ && TextType(s, enableHTML_) == ttHTML) s = HTMLStrip(s);
    return s;
}

void TKavStringGrid::SetEditText(int ACol, int ARow, const AnsiString& Value) {
    const TPoint b = EditedCell(ACol, ARow);
    // Writes go to the same cell GetEditText read, so editing any cell of a merged area changes
    // its base cell.
    TStringGrid::SetEditText(b.x, b.y, Value);
}

AnsiString TKavStringGrid::GetStrippedCell(int ACol, int ARow) {
    // HTMLStrip is applied whatever TextType reports for the text, unlike in GetEditText.
    return HTMLStrip(GetCellEx(ACol, ARow));
}

// --- per-cell properties ---

TColor TKavStringGrid::GetColors(int ACol, int ARow) const {
    // Getters use FindCellProperties and give a fixed default when it yields null: clNone for
    // colours, empty for names and styles, 0 for size, taLeftJustify for alignment. Setters use
    // GetCellProperties without a null check.
    const TCellProperties* p = FindCellProperties(ACol, ARow);
    return p ? p->GetBrushColor() : clNone;
}

void TKavStringGrid::SetColors(int ACol, int ARow, TColor Value) {
    GetCellProperties(ACol, ARow)->SetBrushColor(Value);
    // ACol is a real column, so the repaint happens at its shown column. The row is passed
    // unchanged.
    RepaintCell(RemapColInv(ACol), ARow);
}

TColor TKavStringGrid::GetColorsTo(int ACol, int ARow) const {
    const TCellProperties* p = FindCellProperties(ACol, ARow);
    return p ? p->GetBrushColorTo() : clNone;
}

void TKavStringGrid::SetColorsTo(int ACol, int ARow, TColor Value) {
    GetCellProperties(ACol, ARow)->SetBrushColorTo(Value);
    RepaintCell(RemapColInv(ACol), ARow);
}

TColor TKavStringGrid::GetFontColors(int ACol, int ARow) const {
    const TCellProperties* p = FindCellProperties(ACol, ARow);
    return p ? p->GetFontColor() : clNone;
}

void TKavStringGrid::SetFontColors(int ACol, int ARow, TColor Value) {
    GetCellProperties(ACol, ARow)->SetFontColor(Value);
    RepaintCell(RemapColInv(ACol), ARow);
}

TFontStyles TKavStringGrid::GetFontStyles(int ACol, int ARow) const {
    const TCellProperties* p = FindCellProperties(ACol, ARow);
    return p ? p->GetFontStyle() : TFontStyles();
}

void TKavStringGrid::SetFontStyles(int ACol, int ARow, TFontStyles Value) {
    GetCellProperties(ACol, ARow)->SetFontStyle(Value);
    RepaintCell(RemapColInv(ACol), ARow);
}

AnsiString TKavStringGrid::GetFontNames(int ACol, int ARow) const {
    const TCellProperties* p = FindCellProperties(ACol, ARow);
    return p ? p->GetFontName() : AnsiString();
}

void TKavStringGrid::SetFontNames(int ACol, int ARow, const AnsiString& Value) {
    GetCellProperties(ACol, ARow)->SetFontName(Value);
    RepaintCell(RemapColInv(ACol), ARow);
}

int TKavStringGrid::GetFontSizes(int ACol, int ARow) const {
    const TCellProperties* p = FindCellProperties(ACol, ARow);
    return p ? p->GetFontSize() : 0;
}

void TKavStringGrid::SetFontSizes(int ACol, int ARow, int Value) {
    GetCellProperties(ACol, ARow)->SetFontSize(Value);
    RepaintCell(RemapColInv(ACol), ARow);
}

TAlignment TKavStringGrid::GetAlignments(int ACol, int ARow) const {
    const TCellProperties* p = FindCellProperties(ACol, ARow);
    return p ? p->GetAlignment() : taLeftJustify;
}

void TKavStringGrid::SetAlignments(int ACol, int ARow, TAlignment Value) {
    GetCellProperties(ACol, ARow)->SetAlignment(Value);
    RepaintCell(RemapColInv(ACol), ARow);
}

void TKavStringGrid::SetReadOnly(int ACol, int ARow, bool Value) {
    // Read-only and word wrap setters do not repaint the cell.
    GetCellProperties(ACol, ARow)->SetReadOnly(Value);
}

bool TKavStringGrid::GetWordWraps(int ACol, int ARow) const {
    const TCellProperties* p = FindCellProperties(ACol, ARow);
    // A cell without properties follows newCellWordWrap_, so SetWordWrapEx changes every such cell
    // at once.
    return p ? p->GetWordWrap() : newCellWordWrap_;
}

void TKavStringGrid::SetWordWraps(int ACol, int ARow, bool Value) {
    GetCellProperties(ACol, ARow)->SetWordWrap(Value);
}

namespace {

enum class RowColour { Brush, BrushTo, Font };

} // namespace

static void SetRowColour(TKavStringGrid& Grid, int ARow, TColor Value, RowColour Which) {
    // Columns run from the first non-fixed one up to GetAllColCount, so fixed columns keep their
    // properties. clNone does not reset one colour: it passes each cell to ClearPropCell instead.
    for (int c = Grid.GetFixedCols(), n = Grid.GetAllColCount(); c < n; ++c) {
        if (Value == clNone) {
            Grid.ClearPropCell(c, ARow);
            continue;
        }
        TCellProperties* p = Grid.GetCellProperties(c, ARow);
        switch (Which) {
        case RowColour::Brush:
            p->SetBrushColor(Value);
            break;
        case RowColour::BrushTo:
            p->SetBrushColorTo(Value);
            break;
        case RowColour::Font:
            p->SetFontColor(Value);
            break;
        }
    }
    // The row is repainted once, after every cell has been set, rather than once per cell.
    Grid.RepaintRow(ARow);
}

void TKavStringGrid::SetRowColor(int ARow, TColor Value) {
    SetRowColour(*this, ARow, Value, RowColour::Brush);
}

void TKavStringGrid::SetRowColorTo(int ARow, TColor Value) {
    SetRowColour(*this, ARow, Value, RowColour::BrushTo);
}

void TKavStringGrid::SetRowFontColor(int ARow, TColor Value) {
    SetRowColour(*this, ARow, Value, RowColour::Font);
}

TControl* TKavStringGrid::GetCellControls(int ACol, int ARow) const {
    const TCellProperties* p = FindCellProperties(ACol, ARow);
    return p ? p->GetControl() : nullptr;
}

void TKavStringGrid::SetCellControls(int ACol, int ARow, TControl* Value) {
    // The cell is (real column, shown row); the list keeps the real row, and the control is
    // drawn at the column's shown place, or hidden with its column.
    const int realRow = ARow >= 0 && ARow < GetRowCount() ? RemapRowInv(ARow) : ARow;
    const int idx = controlList_->ControlIndex(ACol, realRow);
    // Setting a control on a cell that already has one replaces the list entry without counting it
    // again. controlCells_ grows only for a cell that had no control, so setting a control twice
    // on one cell adds 1.
    if (Value) {
        if (idx >= 0)
            controlList_->RemoveControl(idx);
        else
            ++controlCells_;
        controlList_->AddControl(ACol, realRow, Value);
        GetCellProperties(ACol, ARow)->SetControl(Value);
        // The control is parented to the grid in every case. In a hidden column it is made
        // invisible and given no bounds.
        Value->SetParent(this);
        if (IsHiddenColumn(ACol)) {
            Value->SetVisible(false);
            return;
        }
        const TRect r = CellRect(RemapColInv(ACol), ARow);
        // The control is one pixel narrower and shorter than the cell rectangle, placed at the
        // column's shown position and the row as given.
        Value->SetBounds(r.Left, r.Top, r.Width() - 1, r.Height() - 1);
        return;
    }
    // Clearing lowers controlCells_ only when the cell was listed. The properties are looked up
    // with FindCellProperties, so clearing a cell that never had any sets nothing.
    if (idx >= 0) {
        controlList_->RemoveControl(idx);
        --controlCells_;
    }
    if (TCellProperties* p = FindCellProperties(ACol, ARow)) p->SetControl(nullptr);
}

// --- grid setters ---

void TKavStringGrid::SetFixedColWidth(int Value) {
    // Nothing is done while loading or when the value equals the default column width. Unlike the
    // fixed row height, the value is not stored.
    if (GetComponentState().Contains(csLoading) || Value == GetDefaultColWidth()) return;
    for (int c = 0; c < GetFixedCols(); ++c)
        SetColWidths(c, Value);
}

void TKavStringGrid::SetFixedRowHeight(int Value) {
    // The value is stored before the loading check, so a value read while loading is kept. A value
    // equal to the default row height is set as the default instead of on each fixed row.
    fixedRowHeight_ = Value;
    if (GetComponentState().Contains(csLoading)) return;
    if (Value != GetDefaultRowHeight()) {
        for (int r = 0; r < GetFixedRows(); ++r)
            SetRowHeights(r, Value);
    } else {
        SetDefaultRowHeight(Value);
    }
}

void TKavStringGrid::SetDefRowHeightEx(int Value) {
    SetDefaultRowHeight(Value);
    // At design time the fixed rows follow the default height. The floating footer's row height
    // always follows it.
    if (GetComponentState().Contains(csDesigning)) SetFixedRowHeight(Value);
    floatingFooter_->SetRowHeight(Value);
}

void TKavStringGrid::SetWordWrapEx(bool Value) {
    newCellWordWrap_ = Value;
    if (TKavInplaceEdit* e = GetKavInplaceEditor()) e->SetWordWrap(Value);
    // While updateCount_ is above zero the grid is not invalidated, so changes made inside an
    // update batch are not drawn one by one.
    if (updateCount_ == 0) Invalidate();
}

void TKavStringGrid::SetVAlignment(TVAlignment Value) {
    vAlignment_ = Value;
    // The DrawText flag is worked out once here. Any value other than vtaCenter or vtaBottom gives
    // DT_TOP.
    vAlignFlag_ = Value == vtaCenter ? DT_VCENTER : Value == vtaBottom ? DT_BOTTOM : DT_TOP;
    if (updateCount_ == 0) Invalidate();
}

void TKavStringGrid::SetFlat(bool Value) {
    flat_ = Value;
    if (!GetComponentState().Contains(csLoading)) Invalidate();
}

void TKavStringGrid::SetMaxEditLength(int Value) {
    maxEditLength_ = Value;
    if (TInplaceEdit* e = GetInplaceEditor()) e->SetMaxLength(Value);
}

void TKavStringGrid::SetIntegralHeight(bool Value) {
    integralHeight_ = Value;
    // SetBounds is called with the current bounds so that the new setting is applied through it.
    SetBounds(GetLeft(), GetTop(), GetWidth(), GetHeight());
}

void TKavStringGrid::SetCursorEx(TCursor Value) {
    SetCursor(Value);
    // The cursor is recorded after it is set, in rememberedCursor_.
    rememberedCursor_ = Value;
}

// --- load, save and export hooks ---

AnsiString TKavStringGrid::CalcCell(int ACol, int ARow) {
    return GetCellEx(ACol, ARow);
}

AnsiString TKavStringGrid::SaveCell(int ACol, int ARow) {
    // SaveFormatted chooses between the formatted text and the raw cell text. Both pass through
    // SavedText.
    return SavedText(ACol, ARow,
                     SaveFormatted ? GetFormattedCell(ACol, ARow) : GetGridCell(ACol, ARow));
}

AnsiString TKavStringGrid::SaveOwnCell(int ACol, int ARow) {
    // A base cell saves as a whole. Any other cell saves only its own text, formatted from that
    // text when SaveFormatted is set.
    if (IsBaseCell(ACol, ARow)) return SaveCell(ACol, ARow);
    const AnsiString own = GetGridCell(ACol, ARow);
    return SavedText(ACol, ARow, SaveFormatted ? FormatCellText(ACol, ARow, own) : own);
}

AnsiString TKavStringGrid::SavedText(int ACol, int ARow, AnsiString S) {
    // An empty checkbox cell saves as its check-true or check-false text. Markup is stripped next,
    // so OnSaveCell sees the final text and can still change it.
    if (S.IsEmpty()) {
        if (const TCellGraphic* g = GetCellGraphic(ACol, ARow); g && g->CellType == ctCheckBox)
            S = g->CellBoolean ? GetCheckTrue(ACol, ARow) : GetCheckFalse(ACol, ARow);
    }
    if (!SaveWithMarkup) S = HTMLStrip(S);
    if (OnSaveCell) OnSaveCell(this, ACol, ARow, S);
    return S;
}

void TKavStringGrid::LoadCell(int ACol, int ARow, const AnsiString& Value) {
    AnsiString s = Value;
    // OnLoadCell can rewrite the text before it is stored.
    if (OnLoadCell) OnLoadCell(this, ACol, ARow, s);
    SetGridCell(ACol, ARow, s);
}

void TKavStringGrid::CalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos,
                                     int& SizingOfs, TGridDrawInfo& FixedInfo) {
    // The base grid decides the sizing state first; the events below can only cancel it.
    TBaseGrid::CalcSizingState(X, Y, State, Index, SizingPos, SizingOfs, FixedInfo);
    bool allow = true;
    int c = -1, r = -1;
    // A column is probed a few pixels left of the pointer and a row a few pixels above it. A hit
    // in the fixed rows asks OnColumnSize; a hit in the fixed columns asks OnRowSize. Both share
    // one flag, so either can veto, and a veto returns the state to gsNormal.
    MouseToCell(X - 6, Y, c, r);
    if (r >= 0 && r < GetFixedRows() && OnColumnSize) OnColumnSize(this, c, allow);
    MouseToCell(X, Y - 6, c, r);
    if (c >= 0 && c < GetFixedCols() && OnRowSize) OnRowSize(this, r, allow);
    if (!allow) State = gsNormal;
}
