// TKavInplaceEdit: the advanced grid's text editor. The keys that end an edit validate the
// text first (a refused text is given back and the editor stays open); Return, the arrows
// and Tab move on through the grid; characters are filtered by the cell's editor kind.
#include "controles/grid/editing/kav_inplace_edit.h"

#include "controles/comun/text_utils.h"
#include "controles/grid/editing/grid_editors.h"
#include "controles/grid/kav_grid.h"
#include "plataforma/base/regional.h"
#include "plataforma/gui/input/mouse.h"
#include "plataforma/gui/kernel/screen.h"
#include "plataforma/gui/kernel/std_messages.h"
#include "plataforma/gui/services/clipboard.h"

#include <algorithm>

namespace {

// GetKeyState has its high bit set, so a negative value, while the key is down. The result is the
// shift state at the moment WMKeyDown runs, because the raw key message carries none.
TShiftState KeyShift() {
    TShiftState s;
    if (GetKeyState(VK_SHIFT) < 0) s << ssShift;
    if (GetKeyState(VK_CONTROL) < 0) s << ssCtrl;
    if (GetKeyState(VK_MENU) < 0) s << ssAlt;
    return s;
}

AnsiString Upper(const AnsiString& S) {
    return S.UpperCase();
}

} // namespace

// kavGrid_ stays null when the owner is not a TKavStringGrid. Every grid-dependent method checks
// it and then does nothing or falls back to the base editor, and CreateParams tries the cast
// again.
TKavInplaceEdit::TKavInplaceEdit(TComponent* AOwner)
    : TInplaceEdit(AOwner), kavGrid_(dynamic_cast<TKavStringGrid*>(AOwner)) {}

// ES_RIGHT is a creation style, so a change takes effect only through RecreateWnd. An equal value
// returns early and spares a recreation.
void TKavInplaceEdit::SetVAlign(bool Value) {
    if (rightAligned_ == Value) return;
    rightAligned_ = Value;
    if (HandleAllocated()) RecreateWnd();
}

// Dropping ES_AUTOHSCROLL, which makes the text wrap, is decided in CreateParams, so the window is
// made again when the handle exists.
void TKavInplaceEdit::SetWordWrap(bool Value) {
    if (wordWrap_ == Value) return;
    wordWrap_ = Value;
    if (HandleAllocated()) RecreateWnd();
}

// The style is built on the base parameters and refreshes wordWrap_ from the grid's WordWrapEx.
// The order matters: ES_WANTRETURN is added before the AllowCtrlEnter test, which can still take
// ES_MULTILINE away.
void TKavInplaceEdit::CreateParams(TCreateParams& Params) {
    TInplaceEdit::CreateParams(Params);
    if (!kavGrid_) kavGrid_ = dynamic_cast<TKavStringGrid*>(GetOwner());
    if (!kavGrid_) return;
    wordWrap_ = kavGrid_->GetWordWrapEx();
    if (rightAligned_) Params.Style |= ES_RIGHT;
    // ES_PASSWORD only masks characters in a single-line edit control, so a password cell never
    // gets a multiline window.
    if (kavGrid_->GetEditorType() == edPassword) {
        Params.Style |= ES_PASSWORD;
        Params.Style &= ~static_cast<DWORD>(ES_MULTILINE);
    }
    if (wordWrap_) Params.Style &= ~static_cast<DWORD>(ES_AUTOHSCROLL);
    Params.Style |= ES_WANTRETURN;
    if (!kavGrid_->GetNavigation()->GetAllowCtrlEnter())
        Params.Style &= ~static_cast<DWORD>(ES_MULTILINE);
    // Each new window may complete from the lookup list again, until a Backspace or Delete disarms
    // it.
    lookupArmed_ = true;
}

bool TKavInplaceEdit::EditsLines() const {
    return kavGrid_ && kavGrid_->GetMultilinecells();
}

// linesMade_ records the Multilinecells setting the window was built for. UpdateContents compares
// against it and recreates the window when the grid's setting has changed since.
void TKavInplaceEdit::CreateWnd() {
    linesMade_ = EditsLines();
    TInplaceEdit::CreateWnd();
    if (!kavGrid_) return;
    editLimit_ = kavGrid_->GetEditLimit();
    kavGrid_->SetCaretByClick(false);
}

// Recreating first lets the base class load the text into the window that will stay. The edited
// cell's own brush and font, taken from GetVisualProperties, then make the editor look like that
// cell.
void TKavInplaceEdit::UpdateContents() {
    if (HandleAllocated() && linesMade_ != EditsLines()) RecreateWnd();
    TInplaceEdit::UpdateContents();
    if (!kavGrid_) return;
    // The password character follows the cell's kind without making the window again.
    SetPasswordChar(kavGrid_->GetEditorType() == edPassword ? kavGrid_->GetPasswordChar() : 0);
    editLimit_ = kavGrid_->GetEditLimit();
    TBrush brush;
    TFont font;
    font.Assign(kavGrid_->GetFont());
    brush.SetColor(kavGrid_->GetColor());
    TColor colorTo = clNone;
    TGridDrawState state;
    TAlignment ha = taLeftJustify;
    TVAlignment va = vtaTop;
    bool ww = false;
    const TPoint cell = kavGrid_->TextEditorCell();
    kavGrid_->GetVisualProperties(cell.x, cell.y, state, false, false, true, &brush, colorTo, &font,
                                  ha, va, ww);
    SetColor(brush.GetColor());
    GetFont()->Assign(&font);
}

// The editor is one pixel narrower and shorter than the cell's EditorRect, and an empty rect
// leaves the bounds unchanged. The formatting rect then insets the text 2 pixels left, top and
// right: an 80x20 editor draws text in (2,2,78,20). EM_SETRECTNP sets it without a redraw, and
// EM_SCROLLCARET keeps the caret visible.
void TKavInplaceEdit::BoundsChanged() {
    if (kavGrid_) {
        const TPoint cell = kavGrid_->TextEditorCell();
        const TRect r = kavGrid_->EditorRect(cell.x, cell.y);
        if (r.Right > r.Left && r.Bottom > r.Top)
            SetBounds(r.Left, r.Top, r.Right - r.Left - 1, r.Bottom - r.Top - 1);
    }
    if (!HandleAllocated()) return;
    TRect fr = Rect(2, 2, GetWidth() - 2, GetHeight());
    Perform(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&fr));
    Perform(EM_SCROLLCARET, 0, 0);
}

void TKavInplaceEdit::Change() {
    TInplaceEdit::Change();
    if (kavGrid_ && kavGrid_->OnEditChange) {
        const TPoint cell = kavGrid_->TextEditorCell();
        kavGrid_->OnEditChange(this, cell.x, cell.y, GetText());
    }
}

// --- caret and lines ---

int TKavInplaceEdit::CaretLine() {
    // EM_LINEFROMCHAR gives the zero-based line of a character index. In a single-line window
    // CaretLine and LastLine are both 0, so Up and Down always count as leaving the text.
    return static_cast<int>(Perform(EM_LINEFROMCHAR, GetSelStart(), 0));
}

int TKavInplaceEdit::LastLine() {
    return static_cast<int>(Perform(EM_LINEFROMCHAR, GetText().Length(), 0));
}

void TKavInplaceEdit::CaretToEnd() {
    SetSelStart(GetText().Length());
    SetSelLength(0);
}

// This is used after a refused validation: the session's current text replaces what was typed, and
// the selection follows EditSelectAll.
void TKavInplaceEdit::TakeBack(const AnsiString& Text) {
    SetText(Text);
    if (kavGrid_ && kavGrid_->GetNavigation()->GetEditSelectAll())
        SelectAll();
    else
        CaretToEnd();
}

// --- keys ---

bool TKavInplaceEdit::WMKeyDown(TMessage& Message) {
    // A true result means the key is consumed: Dispatch sets Result 0 and the base never sees it.
    // A false result passes the key on.
    TKavStringGrid* g = kavGrid_;
    if (!g) return false;
    const WORD key = static_cast<WORD>(Message.WParam);
    const TShiftState shift = KeyShift();
    TNavigation* nav = g->GetNavigation();
    TGridEditSession& session = g->GetEditSession();
    // Only the Return character right after a refused Return key is dropped, so the flag is
    // cleared on every key.
    dropReturn_ = false;
    if (key == VK_ESCAPE) {
        // The cell's text from before the edit comes back; the key goes on.
        const AnsiString opened = session.OpenedText();
        const TPoint cell = g->TextEditorCell();
        SetText(opened);
        session.Exit();
        // An editor that cannot hold that text (a mask it does not fit) wrote its own shape of
        // it: the cell takes its own text back, and it is the text the key restores. The
        // cell is the one the edit wrote: over a merged block, its base (the editor stands on
        // the block's first shown column, which is another one when the base column is hidden).
        const int col = g->RemapCol(cell.x);
        // RemapCol can give a negative column and the row can lie outside the grid. Either case
        // skips the write-back.
        if (col >= 0 && cell.y >= 0 && cell.y < g->GetRowCount()) {
            const TPoint b = g->BaseCell(col, cell.y);
            // Writing only when the stored text differs leaves an unchanged cell and the session's
            // cache untouched.
            if (g->GetCells(b.x, b.y) != opened) {
                g->SetCells(b.x, b.y, opened);
                session.SetCachedText(opened);
            }
        }
        return false;
    }
    // A refused text is put back and the editor stays open. An accepted one leaves the cell
    // through TabOut, going backward with Shift.
    if (key == VK_TAB && session.TabLeaves()) {
        if (!session.Validate(GetText())) {
            TakeBack(session.CurrentText());
            return true;
        }
        session.TabOut(shift.Contains(ssShift));
        return true;
    }
    // Up on the first line or Down on the last one ends the edit through Commit. The accepted text
    // is then shown and the key goes on to the base, which moves.
    const bool leaveUp = key == VK_UP && CaretLine() == 0;
    const bool leaveDown = key == VK_DOWN && CaretLine() == LastLine();
    if (leaveUp || leaveDown) {
        // A refused text: the cell holds what the validation put back.
        if (!session.Commit(GetText())) {
            TakeBack(session.CurrentText());
            Invalidate();
            return true;
        }
        SetText(session.CurrentText());
        return false;
    }
    // This path runs only for a plain Return when LineFeedOnEnter is off. Ctrl+Return and
    // line-feed grids are handled further down or by the character handlers.
    if (key == VK_RETURN && !shift.Contains(ssCtrl) && !nav->GetLineFeedOnEnter()) {
        if (!session.Validate(GetText())) {
            TakeBack(session.CurrentText());
            Invalidate();
            // The Return character that follows the key belongs to the refused edit.
            dropReturn_ = true;
            return true;
        }
        SetText(session.CurrentText());
        return false;
    }
    // Home and End jump to the start or end of the whole text, not of the caret's line, and the
    // key is consumed.
    if ((key == VK_HOME || key == VK_END) && !shift.Contains(ssCtrl) && !shift.Contains(ssShift)) {
        if (key == VK_HOME) {
            SetSelStart(0);
            SetSelLength(0);
        } else {
            CaretToEnd();
        }
        return true;
    }
    if (key == VK_RETURN && shift.Contains(ssCtrl) && nav->GetLineFeedOnEnter()) {
        // The mask's own filter sees the Return first. Only when it leaves the character standing
        // is a CR LF pair typed over the selection.
        char cr = '\r';
        TCustomMaskEdit::KeyPress(cr);
        if (cr) SetSelText("\r\n");
        return true;
    }
    return false;
}

void TKavInplaceEdit::WalkOut(bool Forward) {
    TKavStringGrid* g = kavGrid_;
    // Forward, the next column must lie before the fixed right columns. Backward, the current
    // column must lie right of the fixed left columns.
    const int next = g->GetCol() + (Forward ? 1 : -1);
    const bool inside = Forward ? next < g->GetColCount() - g->GetFixedRightCols()
                                : g->GetCol() > g->GetFixedCols();
    // A check box or button beside the cell is entered without an editor.
    if (inside && g->HasStaticEdit(g->RemapCol(next), g->GetRow())) {
        // A refused text leaves the editor open on the current cell with the typed text, without
        // taking it back.
        if (g->GetEditSession().Validate(GetText())) {
            g->GetEditSession().Exit();
            g->SetCol(next);
        }
        return;
    }
    // Otherwise the edit moves on along the row, whatever AdvanceDirection says.
    TNavigation* nav = g->GetNavigation();
    const TKavanceDirection dir = nav->GetAdvanceDirection();
    // AdvanceDirection is forced to left-right only for this advance and is restored afterwards,
    // also when AdvanceEdit throws.
    nav->SetAdvanceDirection(adLeftRight);
    try {
        g->AdvanceEdit(g->GetCol(), g->GetRow(), true, true, Forward);
    } catch (...) {
        nav->SetAdvanceDirection(dir);
        throw;
    }
    nav->SetAdvanceDirection(dir);
}

void TKavInplaceEdit::KeyDown(WORD& Key, TShiftState Shift) {
    TKavStringGrid* g = kavGrid_;
    if (!g) return TInplaceEdit::KeyDown(Key, Shift);
    TNavigation* nav = g->GetNavigation();
    const bool plain =
        !Shift.Contains(ssShift) && !Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt);
    const int len = GetText().Length();
    // With no selection, the caret at or past the text's end counts as atEnd, and at index 0 as
    // atStart. Only then can the arrow walk out of the editor.
    const bool atEnd = GetSelLength() == 0 && GetSelStart() >= len;
    const bool atStart = GetSelLength() == 0 && GetSelStart() == 0;
    if (plain && nav->GetCursorWalkEditor() &&
        ((Key == VK_RIGHT && atEnd) || (Key == VK_LEFT && atStart))) {
        WalkOut(Key == VK_RIGHT);
        // Zeroing the key keeps the arrow from being handled a second time by the editor or the
        // grid.
        Key = 0;
        return;
    }
    // Up and Down stay in the text while there are lines on that side of the caret.
    if (Key == VK_UP && CaretLine() > 0) {
        // The key goes straight to TCustomMaskEdit, bypassing TInplaceEdit::KeyDown, so the caret
        // moves between lines.
        TCustomMaskEdit::KeyDown(Key, Shift);
        return;
    }
    if (Key == VK_DOWN && CaretLine() < LastLine()) {
        TCustomMaskEdit::KeyDown(Key, Shift);
        return;
    }
    if (Key == VK_RETURN) {
        // Without AllowCtrlEnter the session stops being pending. The grid's Escape in KeyPress
        // then no longer restores the cached text.
        if (!nav->GetAllowCtrlEnter()) g->GetEditSession().SetPending(false);
        if ((Shift.Contains(ssShift) || Shift.Contains(ssCtrl)) &&
            g->GetSizeWhileTyping()->GetHeight() && g->GetMultilinecells()) {
            // The row is sized as though the new line were already in the text, before the
            // character reaches the control. BoundsChanged then stretches the editor to match.
            g->SizeRowWhileTyping(g->GetRow(), GetText() + "\r\n ");
            BoundsChanged();
        }
    }
    // After Backspace or Delete the KeyUp lookup does nothing, so a completion the user just
    // erased is not typed back.
    lookupArmed_ = Key != VK_BACK && Key != VK_DELETE;
    TInplaceEdit::KeyDown(Key, Shift);
}

void TKavInplaceEdit::KeyUp(WORD& Key, TShiftState Shift) {
    // Left and Right release skip lookup and sizing altogether, because caret moves change no
    // text.
    if (Key == VK_LEFT || Key == VK_RIGHT) return;
    TInplaceEdit::KeyUp(Key, Shift);
    if (!kavGrid_ || !GetVisible()) return;
    LookupComplete();
    TSizeWhileTyping* sw = kavGrid_->GetSizeWhileTyping();
    const TPoint cell = kavGrid_->TextEditorCell();
    if (sw->GetWidth()) kavGrid_->SizeToWidth(cell.x, true);
    // Empty text makes SizeRowWhileTyping fall back to AutoSizeRow for the row.
    if (sw->GetHeight() && wordWrap_) kavGrid_->SizeRowWhileTyping(cell.y, {});
    // The editor keeps covering its cell as the cell grows.
    if (sw->GetWidth() || (sw->GetHeight() && wordWrap_)) BoundsChanged();
}

void TKavInplaceEdit::WMKeyUp(TMessage& Message) {
    TInplaceEdit::Dispatch(Message);
    if (!kavGrid_) return;
    const AnsiString text = GetText();
    if (GetSelStart() > 0) {
        // EM_POSFROMCHAR gives the client position of the character before the caret. It is only
        // asked for once the caret is past the first character.
        const LRESULT pos = Perform(EM_POSFROMCHAR, GetSelStart() - 1, 0);
        kavGrid_->EditProgress(text, static_cast<int>(pos), GetSelStart());
    }
    // AnsiString indexes from 1, so text[1] is the first character. Cell-select mode is on exactly
    // while the text begins with '='.
    kavGrid_->SetCellSelectMode(!text.IsEmpty() && text[1] == '=');
}

void TKavInplaceEdit::KeyPress(char& Key) {
    // The Return character is validated once more. A refused text is put back and the character is
    // swallowed by setting Key to 0.
    if (kavGrid_ && Key == '\r' && !kavGrid_->GetNavigation()->GetLineFeedOnEnter() &&
        !kavGrid_->GetEditSession().Validate(GetText())) {
        TakeBack(kavGrid_->GetEditSession().CurrentText());
        Key = 0;
        return;
    }
    TInplaceEdit::KeyPress(Key);
    if (kavGrid_ && Key != 0 && kavGrid_->GetNavigation()->GetAdvanceAuto() &&
        !GetEditMask().IsEmpty()) {
        const AnsiString text = GetText();
        // With AdvanceAuto and an edit mask, the grid advances as if Return were pressed once the
        // text holds no space and the caret sits at its end.
        if (text.Pos(" ") == 0 && GetSelStart() >= text.Length()) kavGrid_->PressReturn();
    }
}

// --- characters ---

bool TKavInplaceEdit::WMChar(TMessage& Message) {
    TKavStringGrid* g = kavGrid_;
    if (!g) return true;
    unsigned char ch = static_cast<unsigned char>(Message.WParam);
    if (dropReturn_ && ch == 13) {
        dropReturn_ = false;
        return false;
    }
    dropReturn_ = false;
    // The keypad's decimal key (its scan code) types the regional separator.
    const bool keypad = ((static_cast<DWORD>(Message.LParam) >> 16) & 0xFF) == 0x53;
    if (ch == '.' && keypad && g->GetExcelStyleDecimalSeparator()) {
        ch = static_cast<unsigned char>(GetDecimalSeparator());
        Message.WParam = ch;
    }
    const AnsiString text = GetText();
    // A full editor drops characters unless a selection will be replaced. With a limit of 5 and
    // text "12345", '6' is dropped, but with "34" selected it passes. Backspace, Escape and Return
    // always pass.
    if (editLimit_ > 0 && text.Length() >= editLimit_ && GetSelLength() == 0 && ch != 8 &&
        ch != 27 && ch != 13)
        return false;
    const TEditorType kind = g->GetEditorType();
    auto control = [&] { return ch == 8 || ch == 9 || ch == 13 || ch == 27; };
    auto digit = [&] { return ch >= '0' && ch <= '9'; };
    switch (kind) {
    case edNumeric:
        if (control() || digit()) return true;
        // A minus is taken only at index 0 and only while the text has none. Every other refused
        // character beeps.
        if (ch == '-' && text.Pos("-") == 0 && GetSelStart() == 0) return true;
        MessageBeep(0);
        return false;
    case edPositiveNumeric:
        if (control() || digit()) return true;
        MessageBeep(0);
        return false;
    case edFloat: {
        if (control() || digit()) return true;
        const char dec = GetDecimalSeparator();
        const AnsiString sel = GetSelText();
        // A separator is taken when the text has none yet or the selection holds the one it will
        // replace. Other refused characters in edFloat are dropped without a beep.
        if (ch == static_cast<unsigned char>(dec))
            return text.Pos(AnsiString(dec)) == 0 || sel.Pos(AnsiString(dec)) > 0;
        if (ch == '-') {
            if ((GetSelStart() == 0 && text.Pos("-") == 0) || sel.Pos("-") > 0) return true;
            MessageBeep(0);
            return false;
        }
        return false;
    }
    case edCapital:
    case edUpperCase:
        // The character is rewritten in the message itself, so the default handling inserts the
        // converted character. edCapital is treated exactly like edUpperCase here.
        if (ch >= 32)
            Message.WParam =
                static_cast<unsigned char>(AnsiString(static_cast<char>(ch)).UpperCase()[1]);
        return true;
    case edLowerCase:
        if (ch >= 32)
            Message.WParam =
                static_cast<unsigned char>(AnsiString(static_cast<char>(ch)).LowerCase()[1]);
        return true;
    default:
        return true;
    }
}

void TKavInplaceEdit::WMPaste() {
    TKavStringGrid* g = kavGrid_;
    // The paste is done here in full, not by the control, and only text clipboard data is taken.
    // Either event can veto it, and the second can also change the value.
    if (!g || !Clipboard()->HasFormat(CF_TEXT)) return;
    bool allow = true;
    if (g->OnClipboardPaste) g->OnClipboardPaste(this, allow);
    if (!allow) return;
    AnsiString value = Clipboard()->GetAsText();
    if (g->OnClipboardBeforePasteCell)
        g->OnClipboardBeforePasteCell(this, g->GetCol(), g->GetRow(), value, allow);
    if (!allow) return;
    if (editLimit_ > 0 && value.Length() > editLimit_) return;
    const AnsiString text = GetText();
    const int start = GetSelStart(), length = GetSelLength();
    // This is the length after the selection is replaced. Pasting "XYZ" over a 2-character
    // selection in 8 characters of text makes 9, which a limit of 8 refuses.
    if (editLimit_ > 0 && text.Length() - length + value.Length() > editLimit_) return;
    const AnsiString result =
        text.SubString(1, start) + value + text.SubString(start + length + 1, text.Length());
    switch (g->GetEditorType()) {
    case edNumeric:
    case edPositiveNumeric:
        // The type check looks at the result built from the value before any case conversion.
        if (IsType(result) != atNumeric) return;
        break;
    case edFloat:
        if (IsType(result) != atNumeric && IsType(result) != atFloat) return;
        break;
    case edMixedCase:
        value = ShiftCase(value);
        break;
    case edLowerCase:
        value = value.LowerCase();
        break;
    case edUpperCase:
        value = value.UpperCase();
        break;
    default:
        break;
    }
    const AnsiString pasted =
        text.SubString(1, start) + value + text.SubString(start + length + 1, text.Length());
    SetText(pasted);
    g->SetEditCell(pasted);
    // A paste over a selection leaves the pasted text selected. Otherwise the caret goes after it:
    // pasting "X" into "abcd" at index 2 gives "abXcd" with the caret at 3.
    if (length > 0) {
        SetSelStart(start);
        SetSelLength(value.Length());
    } else {
        SetSelStart(start + value.Length());
        SetSelLength(0);
    }
}

// --- focus ---

void TKavInplaceEdit::WMSetFocus(TMessage& Message) {
    TCustomMaskEdit::Dispatch(Message);
    TKavStringGrid* g = kavGrid_;
    if (!g) return;
    TNavigation* nav = g->GetNavigation();
    // With ImproveMaskSel and focus not from a click, the first mask position is selected so
    // typing overwrites it.
    if (!GetEditMask().IsEmpty() && nav->GetImproveMaskSel() && !g->GetCaretByClick()) {
        SetSelStart(0);
        SetSelLength(1);
        return;
    }
    if (!nav->GetEditSelectAll()) CaretToEnd();
    if (g->GetCaretByClick()) {
        const int at = CharUnderMouse(*this);
        // The click flag is cleared only when a character lay under the mouse. Otherwise it stays
        // set for the next focus.
        if (at >= 0) {
            SetSelStart(at);
            SetSelLength(0);
            g->SetCaretByClick(false);
        }
    }
}

void TKavInplaceEdit::WMKillFocus(TMessage& Message) {
    TKavStringGrid* g = kavGrid_;
    if (!g) return TInplaceEdit::Dispatch(Message);
    // With LookupHistory, each distinct text the editor held when it lost focus is added once to
    // the lookup items.
    if (g->GetLookupHistory() && g->GetLookupItems()->IndexOf(GetText()) < 0)
        g->GetLookupItems()->Add(GetText());
    g->SetCellSelectMode(false);
    TCustomMaskEdit::Dispatch(Message);
    const TWMKillFocus m(Message);
    const bool toGrid = g->HandleAllocated() && m.FocusedWnd == g->GetHandle();
    TGridEditSession& session = g->GetEditSession();
    // Leaving to another window ends the edit unless goAlwaysShowEditor is set. The editor shows
    // the session's text whether validation accepted or refused it.
    if (!toGrid && !g->GetOptions().Contains(goAlwaysShowEditor)) {
        session.Validate(GetText());
        SetText(session.CurrentText());
        session.Close();
    }
    SetText(session.CurrentText());
    g->EditProgress(GetText(), -1, -1);
    // OnEditingDone fires on every loss of focus, including the one back to the grid.
    g->DoneEditing();
}

// --- lookup ---

void TKavInplaceEdit::LookupComplete() {
    TKavStringGrid* g = kavGrid_;
    // Completion needs an armed editor, no selection and Lookup enabled. It matches only the text
    // before the caret.
    if (!lookupArmed_ || GetSelLength() != 0 || !g->GetLookup()) return;
    TStrings* items = g->GetLookupItems();
    if (items->GetCount() == 0) return;
    const bool cs = g->GetLookupCaseSensitive();
    const AnsiString typed = GetText().SubString(1, GetSelStart());
    if (typed.IsEmpty()) return;
    const AnsiString key = cs ? typed : Upper(typed);
    for (int i = 0; i < items->GetCount(); ++i) {
        const AnsiString item = items->GetStrings(i);
        const AnsiString probe = cs ? item : Upper(item);
        if (probe.SubString(1, key.Length()) != key) continue;
        // The typed part keeps its own case and the rest comes from the item. With "ca" typed and
        // "Car" as the first match, the text becomes "car" with the completing "r" selected, at
        // 2..3, so further typing replaces it.
        const AnsiString rest = item.SubString(typed.Length() + 1, 255);
        const AnsiString text = typed + rest;
        // An unchanged text returns early, without a SetText that would raise Change again.
        if (text == GetText()) return;
        SetText(text);
        Perform(EM_SETSEL, typed.Length(), text.Length());
        return;
    }
}

// --- messages ---

void TKavInplaceEdit::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_KEYDOWN:
        // A consumed key ends with Result 0 and never reaches the base handler.
        if (WMKeyDown(Message)) {
            Message.Result = 0;
            return;
        }
        return TInplaceEdit::Dispatch(Message);
    case WM_KEYUP:
        return WMKeyUp(Message);
    case WM_CHAR: {
        if (!WMChar(Message)) {
            Message.Result = 0;
            return;
        }
        const TEditorType kind = kavGrid_ ? kavGrid_->GetEditorType() : edNormal;
        const bool caseKind = kind == edNormal || kind == edCapital || kind == edMixedCase ||
                              kind == edLowerCase || kind == edUpperCase;
        // With LineFeedOnEnter, Return in a plain or case-shaping editor inserts a line break
        // instead of passing on.
        if (kavGrid_ && Message.WParam == 13 && caseKind &&
            kavGrid_->GetNavigation()->GetLineFeedOnEnter()) {
            SetSelText("\r\n");
            return;
        }
        // The character is inserted first, then the whole text is reshaped by ShiftCase, and the
        // caret is clamped to the new length.
        if (kind == edMixedCase && Message.WParam >= 32) {
            TInplaceEdit::Dispatch(Message);
            const int caret = GetSelStart();
            SetText(ShiftCase(GetText()));
            SetSelStart(std::min(caret, GetText().Length()));
            return;
        }
        return TInplaceEdit::Dispatch(Message);
    }
    case WM_COPY:
    case WM_CUT: {
        bool allow = true;
        if (kavGrid_) {
            auto& ev =
                Message.Msg == WM_COPY ? kavGrid_->OnClipboardCopy : kavGrid_->OnClipboardCut;
            // The grid's copy or cut event can veto the operation before the control runs it.
            if (ev) ev(this, allow);
        }
        if (allow) TInplaceEdit::Dispatch(Message);
        return;
    }
    case WM_PASTE:
        WMPaste();
        return;
    case WM_GETDLGCODE:
        TInplaceEdit::Dispatch(Message);
        // With goTabs, DLGC_WANTTAB lets Tab reach the editor instead of moving the dialog focus.
        if (kavGrid_ && kavGrid_->GetOptions().Contains(goTabs)) Message.Result |= DLGC_WANTTAB;
        return;
    case WM_LBUTTONDBLCLK:
        TInplaceEdit::Dispatch(Message);
        // The handler receives the row first and then the column.
        if (kavGrid_ && kavGrid_->OnDblClickCell)
            kavGrid_->OnDblClickCell(kavGrid_, kavGrid_->GetRow(), kavGrid_->GetCol());
        return;
    case WM_SETFOCUS:
        return WMSetFocus(Message);
    case WM_KILLFOCUS:
        return WMKillFocus(Message);
    default:
        TInplaceEdit::Dispatch(Message);
    }
}
