// The grid's spin edit, edit with a button and unit edit, check box and button editors: the
// keys that leave them, and what each hands to the grid on the way out.
#include "controles/grid/editing/grid_editors.h"

#include "controles/grid/kav_grid.h"
#include "plataforma/base/regional.h"
#include "plataforma/gui/kernel/screen.h"
#include "plataforma/gui/kernel/std_messages.h"

namespace {

// Scans the listed keys in order and stops at the first match; an empty list gives false.
bool IsOneOf(WORD Key, std::initializer_list<WORD> Keys) {
    for (WORD k : Keys)
        if (k == Key) return true;
    return false;
}

// The unit edit shows a cell text as its value and unit.
void ShowValueUnit(TKsgUnitEditBtn& Edit, const AnsiString& Text) {
    AnsiString value, unit;
    // For "12.5 cm" the value is "12.5" and the unit " cm", with the space kept, so the unit
    // selector gets the unit exactly as the cell holds it.
    SplitValueUnit(Text, value, unit);
    Edit.SetText(value);
    Edit.SetUnitID(unit);
}

} // namespace

// Both outputs are cleared first, so they hold only this text's characters. AnsiString is indexed
// from 1. Characters are sorted one by one, not split at one point: "1a2" gives value "12" and
// unit "a". An empty text leaves both empty.
void SplitValueUnit(const AnsiString& Text, AnsiString& Value, AnsiString& Unit) {
    Value = AnsiString();
    Unit = AnsiString();
    for (int i = 1; i <= Text.Length(); ++i) {
        const char c = Text[i];
        if ((c >= '0' && c <= '9') || c == ',' || c == '-' || c == '.')
            Value += c;
        else
            Unit += c;
    }
}

// --- spin edit ---

TGridSpin::TGridSpin(TKavStringGrid* AGrid) : TGridEditorOf<TKsgSpinEdit>(AGrid) {
    // Defaults of a newly made spin: range 0 to 100, step 1, no border of its own.
    SetMinValue(0);
    SetMaxValue(100);
    SetIncrement(1);
    SetBorderStyle(bsNone);
}

void TGridSpin::UpClick(TObject* Sender) {
    // The base click steps the value first, so SpinReport reports the value after the step.
    TGridEditorOf<TKsgSpinEdit>::UpClick(Sender);
    SpinReport(true);
}

void TGridSpin::DownClick(TObject* Sender) {
    TGridEditorOf<TKsgSpinEdit>::DownClick(Sender);
    SpinReport(false);
}

// Reports to the grid's current cell, with the value read as the spin type's own kind. Each event
// fires only when assigned. A spin type outside these four reports nothing.
void TGridSpin::SpinReport(bool Up) {
    if (!grid_) return;
    const int col = grid_->GetCol(), row = grid_->GetRow();
    switch (GetSpinType()) {
    case sptNormal:
        if (grid_->OnSpinClick) grid_->OnSpinClick(grid_, col, row, GetValue(), Up);
        break;
    case sptFloat:
        if (grid_->OnFloatSpinClick) grid_->OnFloatSpinClick(grid_, col, row, GetFloatValue(), Up);
        break;
    case sptDate:
        if (grid_->OnDateSpinClick) grid_->OnDateSpinClick(grid_, col, row, GetDateValue(), Up);
        break;
    case sptTime:
        if (grid_->OnTimeSpinClick) grid_->OnTimeSpinClick(grid_, col, row, GetTimeValue(), Up);
        break;
    }
}

// The base change runs first. OnEditChange then gets the spin's text after every change, whether
// it was typed or stepped.
void TGridSpin::Change() {
    TGridEditorOf<TKsgSpinEdit>::Change();
    if (grid_ && grid_->OnEditChange)
        grid_->OnEditChange(grid_, grid_->GetCol(), grid_->GetRow(), GetText());
}

void TGridSpin::Dispatch(TMessage& Message) {
    // The grid's keys go to KeyDown before the spin edit steps on them.
    const WPARAM key = Message.WParam;
    // Page Up and Page Down are taken from the spin edit only for the numeric types. Date and time
    // spins keep them, and without a grid every key goes the usual way.
    const bool paging = GetSpinType() == sptNormal || GetSpinType() == sptFloat;
    if (Message.Msg == WM_KEYDOWN && grid_ &&
        (key == VK_UP || key == VK_DOWN || (paging && (key == VK_PRIOR || key == VK_NEXT))))
        return TCustomMaskEdit::Dispatch(Message);
    TGridEditorOf<TKsgSpinEdit>::Dispatch(Message);
}

void TGridSpin::KeyPress(char& Key) {
    // Tab and Return already end the edit in KeyDown, so the characters they produce are dropped
    // rather than typed.
    if (Key == '\t' || Key == '\r') {
        Key = 0;
        return;
    }
    TGridEditorOf<TKsgSpinEdit>::KeyPress(Key);
}

void TGridSpin::KeyDown(WORD& Key, TShiftState Shift) {
    if (!grid_) return TGridEditorOf<TKsgSpinEdit>::KeyDown(Key, Shift);
    TGridEditSession& session = grid_->GetEditSession();
    const TKsgSpinType type = GetSpinType();
    // For the numeric types these four keys never leave the cell. Page Up and Page Down step only
    // when the result stays within the range, without clamping: at 98 with step 5 and max 100,
    // Page Up does nothing. Home sets the maximum and End sets the minimum.
    if ((type == sptNormal || type == sptFloat) &&
        IsOneOf(Key, {VK_PRIOR, VK_NEXT, VK_HOME, VK_END})) {
        if (type == sptNormal) {
            const int v = GetValue();
            if (Key == VK_PRIOR && v + GetIncrement() <= GetMaxValue())
                SetValue(v + GetIncrement());
            if (Key == VK_NEXT && v - GetIncrement() >= GetMinValue()) SetValue(v - GetIncrement());
            if (Key == VK_END) SetValue(GetMinValue());
            if (Key == VK_HOME) SetValue(GetMaxValue());
        } else {
            // The step is added as the spin buttons add it; only the bounds are compared
            // as the single-precision values they are.
            const double v = GetFloatValue();
            // A double sum such as 0.9 + 0.1 that lands a rounding error above a maximum of 1.0
            // equals it as a float, so the step is still taken.
            const double step = GetIncrementFloat();
            if (Key == VK_PRIOR &&
                static_cast<float>(v + step) <= static_cast<float>(GetMaxFloatValue()))
                SetFloatValue(v + step);
            if (Key == VK_NEXT &&
                static_cast<float>(v - step) >= static_cast<float>(GetMinFloatValue()))
                SetFloatValue(v - step);
            if (Key == VK_END) SetFloatValue(GetMinFloatValue());
            if (Key == VK_HOME) SetFloatValue(GetMaxFloatValue());
        }
        if (grid_->OnSpinClick)
            grid_->OnSpinClick(grid_, grid_->GetCol(), grid_->GetRow(), GetValue(), false);
        // The key is spent here, so neither the spin edit nor the grid acts on it again.
        Key = 0;
        return;
    }
    // Only Tab, Return, Escape, Up and Down end the edit. Each one goes to the session with
    // Value(), whatever LeaveBy answers, and the key is spent.
    if (!IsOneOf(Key, {VK_TAB, VK_RETURN, VK_ESCAPE, VK_UP, VK_DOWN}))
        return TGridEditorOf<TKsgSpinEdit>::KeyDown(Key, Shift);
    session.LeaveBy(Key, Shift, Value(), [this](const AnsiString& Text) { ShowValue(Text); });
    Key = 0;
}

AnsiString TGridSpin::Value() const {
    // A cell text of "150" filled into a 0..100 spin may show "100". If the user has not changed
    // it, "150" is what gets validated, so the cell keeps its text.
    return Changed() ? GetText() : grid_->GetEditSession().OpenedText();
}

void TGridSpin::ShowValue(const AnsiString& Text) {
    // An unchanged spin keeps its text: it is not written back as it hides.
    if (Changed()) SetText(Text);
}

// True when the value was accepted or no validation was owed. A refused value comes back through
// ShowValue.
bool TGridSpin::CommitOnExit() {
    return grid_->GetEditSession().CommitOnExit(
        Value(), [this](const AnsiString& Text) { ShowValue(Text); });
}

// --- edit with a button ---

TGridEditBtn::TGridEditBtn(TKavStringGrid* AGrid) : TGridEditorOf<TKsgEditBtn>(AGrid) {
    // The edit's button runs ExtClick.
    OnClickBtn = [this](TObject* Sender) { ExtClick(Sender); };
    SetButtonCaption("...");
    SetBorderStyle(bsNone);
}

void TGridEditBtn::ExtClick(TObject*) {
    if (!grid_) return;
    // EllipsClick gets the current text and returns the new one. The whole text is then selected,
    // so typing replaces it.
    SetText(grid_->EllipsClick(GetText()));
    SetSelStart(0);
    SetSelLength(GetText().Length());
    Invalidate();
}

void TGridEditBtn::Change() {
    TGridEditorOf<TKsgEditBtn>::Change();
    // Reports every text change, typed or set by ExtClick, for the grid's current cell.
    if (grid_ && grid_->OnEditChange)
        grid_->OnEditChange(grid_, grid_->GetCol(), grid_->GetRow(), GetText());
}

bool TGridEditBtn::Accepts(char Key) {
    // Without a grid the kind counts as edEditBtn, which accepts every character. Backspace, Tab,
    // Return and Escape always pass the numeric and decimal kinds.
    const TEditorType kind = grid_ ? grid_->GetEditorType() : edEditBtn;
    const bool control = Key == 8 || Key == 9 || Key == 13 || Key == 27;
    const bool digit = Key >= '0' && Key <= '9';
    const AnsiString text = GetText(), sel = GetSelText();
    if (kind == edNumericEditBtn) {
        if (control || digit) return true;
        // A minus is accepted only as the first character, and only when the text has none yet.
        // Any other non-digit beeps.
        if (Key == '-' && text.Pos("-") == 0 && GetSelStart() == 0) return true;
        MessageBeep(0);
        return false;
    }
    if (kind == edFloatEditBtn) {
        if (control || digit) return true;
        const char dec = GetDecimalSeparator();
        // A thousands separator is dropped silently unless it is also the decimal separator.
        if (Key == GetThousandSeparator() && Key != dec) return false;
        // With ',' as the decimal separator and "1,5" in the edit, a new ',' is refused. It is
        // accepted when the selection it replaces is ",5", because the comma typed over that
        // selection stays the only one.
        if (Key == dec) return text.Pos(AnsiString(dec)) == 0 || sel.Pos(AnsiString(dec)) > 0;
        if (Key == '-') {
            if ((GetSelStart() == 0 && text.Pos("-") == 0) || sel.Pos("-") > 0) return true;
            MessageBeep(0);
            return false;
        }
        // Every other character is dropped silently for the decimal kind.
        return false;
    }
    return true;
}

void TGridEditBtn::KeyPress(char& Key) {
    // Return has already ended the edit in KeyDown, so its character is dropped, as are the
    // characters Accepts refuses.
    if (Key == '\r' || !Accepts(Key)) {
        Key = 0;
        return;
    }
    TGridEditorOf<TKsgEditBtn>::KeyPress(Key);
}

void TGridEditBtn::KeyUp(WORD& Key, TShiftState Shift) {
    // The release of Return is not passed on.
    if (Key == VK_RETURN) return;
    TGridEditorOf<TKsgEditBtn>::KeyUp(Key, Shift);
}

void TGridEditBtn::KeyDown(WORD& Key, TShiftState Shift) {
    // Ctrl combinations and keys that do not leave go the usual way.
    if (!grid_ || Shift.Contains(ssCtrl) ||
        !IsOneOf(Key, {VK_TAB, VK_RETURN, VK_ESCAPE, VK_PRIOR, VK_NEXT, VK_UP, VK_DOWN}))
        return TGridEditorOf<TKsgEditBtn>::KeyDown(Key, Shift);
    TGridEditSession& session = grid_->GetEditSession();
    // The base KeyDown is bypassed for leaving keys, so the control's own OnKeyDown handler is
    // called here before the edit ends.
    if (OnKeyDown) OnKeyDown(this, Key, Shift);
    session.LeaveBy(Key, Shift, GetText(), [this](const AnsiString& Text) { ShowText(Text); });
    Key = 0;
}

void TGridEditBtn::ShowText(const AnsiString& Text) {
    // Puts the caret after the text rather than selecting it.
    SetText(Text);
    SetSelStart(Text.Length());
    Invalidate();
}

bool TGridEditBtn::CommitOnExit() {
    return grid_->GetEditSession().CommitOnExit(GetText(),
                                                [this](const AnsiString& Text) { ShowText(Text); });
}

// --- unit edit ---

TGridUnitEditBtn::TGridUnitEditBtn(TKavStringGrid* AGrid) : TGridEditorOf<TKsgUnitEditBtn>(AGrid) {
    // No OnClickBtn is set here, so this button does what the base control does with it.
    SetButtonCaption("...");
    SetBorderStyle(bsNone);
}

void TGridUnitEditBtn::KeyPress(char& Key) {
    if (Key == '\r') {
        Key = 0;
        return;
    }
    TGridEditorOf<TKsgUnitEditBtn>::KeyPress(Key);
}

void TGridUnitEditBtn::KeyDown(WORD& Key, TShiftState Shift) {
    if (!grid_ || !IsOneOf(Key, {VK_TAB, VK_RETURN, VK_ESCAPE, VK_PRIOR, VK_NEXT, VK_UP, VK_DOWN}))
        return TGridEditorOf<TKsgUnitEditBtn>::KeyDown(Key, Shift);
    TGridEditSession& session = grid_->GetEditSession();
    // The cell holds the value with its unit.
    session.LeaveBy(Key, Shift, GetText() + GetUnitID(),
                    [this](const AnsiString& Text) { ShowValueUnit(*this, Text); });
    Key = 0;
}

bool TGridUnitEditBtn::CommitOnExit() {
    return grid_->GetEditSession().CommitOnExit(
        GetText() + GetUnitID(), [this](const AnsiString& Text) { ShowValueUnit(*this, Text); });
}

// --- check box ---

TGridCheckBox::TGridCheckBox(TKavStringGrid* AGrid) : TGridEditorOf<TCheckBox>(AGrid) {}

bool TGridCheckBox::WantsKey(WORD Key) {
    // Return and the arrows are kept from dialog navigation so KeyDown gets them. Tab is not kept,
    // so it moves the focus as it usually does.
    return IsOneOf(Key, {VK_RETURN, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN});
}

void TGridCheckBox::KeyDown(WORD& Key, TShiftState Shift) {
    if (!grid_ ||
        !IsOneOf(Key, {VK_RETURN, VK_PRIOR, VK_NEXT, VK_END, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN}))
        return TGridEditorOf<TCheckBox>::KeyDown(Key, Shift);
    TGridEditSession& session = grid_->GetEditSession();
    // Each of these keys ends the edit and gives the grid the focus. Only Return (forward, or
    // backward with Shift) and Up or Down then move the grid. Left, Right, Page Up, Page Down and
    // End just end the edit.
    session.Exit();
    if (grid_->CanFocus()) grid_->SetFocus();
    if (Key == VK_RETURN)
        grid_->AdvanceEdit(grid_->GetCol(), grid_->GetRow(), !Shift.Contains(ssShift), true, true);
    if (Key == VK_UP || Key == VK_DOWN) session.Leave(Key, Shift);
    Key = 0;
}

// --- button ---

TGridButton::TGridButton(TKavStringGrid* AGrid) : TGridEditorOf<TButton>(AGrid) {}

bool TGridButton::WantsKey(WORD Key) {
    // Escape and the arrows are kept from dialog navigation so KeyDown handles them.
    return IsOneOf(Key, {VK_ESCAPE, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN});
}

void TGridButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // On a left release the caption is replaced by EllipsClick's answer before the base MouseUp
    // runs.
    if (Button == mbLeft && grid_) SetCaption(grid_->EllipsClick(GetCaption()));
    TGridEditorOf<TButton>::MouseUp(Button, Shift, X, Y);
}

void TGridButton::KeyUp(WORD& Key, TShiftState) {
    // Only the release of Space acts, running EllipsClick and refocusing the button. Other
    // releases are dropped without reaching the base KeyUp.
    if (Key != VK_SPACE || !grid_) return;
    SetCaption(grid_->EllipsClick(GetCaption()));
    if (CanFocus()) SetFocus();
    Invalidate();
}

void TGridButton::Leave() {
    // The edit ends as every editor's does: the grid hides the button and closes the edit,
    // so that the next one can open.
    grid_->GetEditSession().Exit();
    // The grid gets the focus, so keys passed on afterwards reach it.
    if (grid_->CanFocus()) grid_->SetFocus();
}

void TGridButton::KeyDown(WORD& Key, TShiftState Shift) {
    if (!grid_) return TGridEditorOf<TButton>::KeyDown(Key, Shift);
    if (IsOneOf(Key, {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN})) {
        // The key is saved before Leave. It is then replayed to the grid as a press and a release,
        // so the grid moves as if the arrow had been pressed on it.
        const WORD k = Key;
        Leave();
        grid_->Perform(WM_KEYDOWN, k, 0);
        grid_->Perform(WM_KEYUP, k, 0);
        Key = 0;
        return;
    }
    if (Key == VK_ESCAPE) {
        Leave();
        // RestoreCache puts back the text the cell had when the edit began, and then the grid
        // handles Escape itself.
        grid_->RestoreCache();
        grid_->Perform(WM_KEYDOWN, VK_ESCAPE, 0);
        Key = 0;
        return;
    }
    // Other keys, Return and Tab among them, go the usual way.
    TGridEditorOf<TButton>::KeyDown(Key, Shift);
}
