// TEditListBox: in-place editing, insertion and deletion by keys, type-ahead search, focus
// colour, hovering, wide-item hints and persistence.

#include "controles/edit/edit_list_box.h"

#include "plataforma/gui/kernel/flat_scroll_bars.h"

#include "plataforma/base/ini_file.h"
#include "plataforma/base/numbers.h"
#include "plataforma/base/reg_ini_file.h"
#include "plataforma/gui/input/keys.h"
#include "plataforma/gui/input/mouse.h"
#include "plataforma/gui/kernel/flat_scroll_bars.h"
#include "plataforma/gui/kernel/scroll_bars.h"
#include "plataforma/gui/kernel/system_metrics.h"
#include "plataforma/gui/kernel/timers.h"
#include "plataforma/gui/painting/canvas.h"
#include "plataforma/gui/painting/control_canvas.h"
#include "plataforma/gui/painting/gdi.h"
#include "plataforma/gui/widgets/hint_window.h"

#include <algorithm>
#include <cstdlib>

namespace {
constexpr UINT_PTR kHoverTimer = 111;
// Posted to the list by its editor when the editor lost the focus to another control: the
// list takes the focus once that move is over.
constexpr UINT kTakeFocus = WM_USER + 0x130;
// Posted when the list was emptied during an edit: the step that could fill it again is over.
constexpr UINT kRefillOver = WM_USER + 0x131;

bool IsInput(UINT Msg) {
    return (Msg >= WM_KEYFIRST && Msg <= WM_KEYLAST) ||
           (Msg >= WM_MOUSEFIRST && Msg <= WM_MOUSELAST);
}

// The text an insertion or an addition puts in the list.
AnsiString InsertedText(const TMessage& Message) {
    return AnsiString(reinterpret_cast<const char*>(Message.LParam));
}

// After the program deleted the edited item at LostAt: anything but putting it back at once
// (its text, Held, anywhere, as a move does, or another text in its place, as a change of its
// text does) tells that the item is gone.
bool EndsLostEdit(const TMessage& Message, int LostAt, const AnsiString& Held) {
    switch (Message.Msg) {
    case LB_INSERTSTRING:
        return static_cast<int>(Message.WParam) != LostAt && InsertedText(Message) != Held;
    case LB_ADDSTRING:
        return InsertedText(Message) != Held;
    case LB_DELETESTRING:
    case LB_RESETCONTENT:
        return true;
    default:
        return IsInput(Message.Msg);
    }
}
} // namespace

// --- persistence settings ---

// --- the editor ---

TSizeEdit::TSizeEdit(TEditListBox* List) : TEdit(List), list_(List) {
    SetVisible(false);
    SetCtl3D(false);
    SetAutoSize(false);
    SetParent(List);
}

void TSizeEdit::Change() {
    TEdit::Change();
    // As wide as its text, but no wider than the list.
    TCanvas* c = list_->MeasureCanvas();
    c->SetFont(GetFont());
    const int w = std::min(c->TextWidth(GetText()) + 15, list_->GetClientWidth() + 1);
    if (w != GetWidth()) SetWidth(w);
}

int TSizeEdit::Locate() {
    if (editItem_ < 0) return -1;
    TStrings* items = list_->GetItems();
    const int n = items->GetCount();
    if (editItem_ < n && items->GetStrings(editItem_) == expected_) return editItem_;
    // Reordered without a change of the list: the nearest item holding that text (any of
    // several alike is the same to whoever sees the list).
    int found = -1;
    for (int i = 0; i < n; ++i)
        if (items->GetStrings(i) == expected_ &&
            (found < 0 || std::abs(i - editItem_) < std::abs(found - editItem_)))
            found = i;
    editItem_ = found;
    return found;
}

void TSizeEdit::WriteBack() {
    if (Locate() < 0) return;
    list_->updating_ = true;
    AnsiString text = GetText();
    list_->GetItems()->SetStrings(editItem_, text);
    bool allow = true;
    if (list_->OnEditDone) list_->OnEditDone(list_, text, allow);
    list_->GetItems()->SetStrings(editItem_, allow ? text : savedText_);
    if (list_->GetMultiSelect()) list_->SetSelected(editItem_, true);
    list_->updating_ = false;
}

void TSizeEdit::Finish() {
    if (HandleAllocated() && GetCapture() == GetHandle()) ReleaseCapture();
    if (!Editing()) return;
    WriteBack();
    editItem_ = -1;
    savedText_ = AnsiString();
}

void TSizeEdit::Leave(int Select) {
    // Written back here: hiding the editor takes the focus from it without a message.
    Finish();
    SetVisible(false);
    if (list_->CanFocus()) list_->SetFocus();
    if (Select >= 0 && Select < list_->GetCount()) list_->SetItemIndex(Select);
}

void TSizeEdit::Dispatch(TMessage& Message) {
    // The program deleted the edited item and did not put it back: the edit is over.
    if (lostAt_ >= 0 && (IsInput(Message.Msg) || Message.Msg == WM_KILLFOCUS)) list_->AbandonEdit();
    switch (Message.Msg) {
    case WM_KILLFOCUS: {
        TEdit::Dispatch(Message);
        const int item = Locate();
        if (!Editing()) return;
        Finish();
        if (item >= 0 && item < list_->GetCount()) list_->SetItemIndex(item);
        SetVisible(false);
        // Focusing the list from here would be undone by the move under way.
        if (Message.WParam != 0 && list_->HandleAllocated())
            PostMessage(list_->GetHandle(), kTakeFocus, 0, 0);
        else if (list_->CanFocus())
            list_->SetFocus();
        return;
    }
    case WM_CHAR:
        if (Message.WParam == VK_RETURN) return; // swallowed, without a beep
        return TEdit::Dispatch(Message);
    case WM_KEYDOWN: {
        const int item = Locate();
        switch (Message.WParam) {
        case VK_RETURN:
            return Leave(item);
        case VK_ESCAPE:
            SetText(savedText_);
            return Leave(item);
        case VK_UP:
        case VK_DOWN: {
            const int to = Message.WParam == VK_UP ? std::max(0, item - 1)
                                                   : std::min(list_->GetCount() - 1, item + 1);
            Leave(to);
            WORD key = static_cast<WORD>(Message.WParam);
            if (list_->OnKeyDown) list_->OnKeyDown(list_, key, {});
            return;
        }
        default:
            return TEdit::Dispatch(Message);
        }
    }
    case WM_LBUTTONDOWN: {
        const TPoint p{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
        if (!PtInRect(GetClientRect(), p)) return Leave(editItem_);
        return TEdit::Dispatch(Message);
    }
    default:
        TEdit::Dispatch(Message);
    }
}

// --- the list ---

TEditListBox::TEditListBox(TComponent* AOwner)
    : TListBox(AOwner), persist_(std::make_unique<TELPersist>()),
      tabPositions_(std::make_unique<TTabPositionCollection>(this)),
      scrollWidth_(GetSystemMetrics(SM_CXVSCROLL)) {
    if (GetComponentState().Contains(csDesigning))
        allowEdit_ = false;
    else
        editor_ = new TSizeEdit(this);
}

TEditListBox::~TEditListBox() = default;

TCanvas* TEditListBox::MeasureCanvas() {
    if (!measure_) {
        measure_ = std::make_unique<TControlCanvas>();
        measure_->SetControl(this);
    }
    measure_->SetFont(GetFont());
    return measure_.get();
}

AnsiString TEditListBox::GetVersion() const {
    const int v = GetVersionNr();
    return IntToStr((v >> 24) & 0xFF) + "." + IntToStr((v >> 16) & 0xFF) + "." +
           IntToStr((v >> 8) & 0xFF) + "." + IntToStr(v & 0xFF);
}

void TEditListBox::CreateParams(TCreateParams& Params) {
    TListBox::CreateParams(Params);
    Params.Style |= LBS_USETABSTOPS;
}

void TEditListBox::Loaded() {
    TListBox::Loaded();
    UpdateWidth();
    UpdateStyle();
    UpdateColor();
    UpdateHScrollBar();
    UpdateVScrollBar();
    SetHeight(GetHeight() + 1);
    SetHeight(GetHeight() - 1);
}

void TEditListBox::CreateWnd() {
    TListBox::CreateWnd();
    // A new window has regular bars: a flat style set before takes effect now.
    if (scrollStyle_ != ssNormal) {
        InitializeFlatSB(GetHandle());
        UpdateWidth();
        UpdateStyle();
        UpdateColor();
    }
}

void TEditListBox::DestroyWnd() {
    if (HandleAllocated()) KillTimer(GetHandle(), kHoverTimer);
    TListBox::DestroyWnd();
}

void TEditListBox::SetAllowEdit(bool Value) {
    if (editor_ && editor_->GetVisible()) {
        editor_->Finish();
        editor_->SetVisible(false);
        if (CanFocus()) SetFocus();
    }
    allowEdit_ = Value;
}

void TEditListBox::SetHovering(bool Value) {
    hovering_ = Value;
    if (GetComponentState().Contains(csDesigning) || !GetParent()) return;
    HWND h = GetHandle();
    if (Value)
        SetTimer(h, kHoverTimer, 1000, nullptr);
    else
        KillTimer(h, kHoverTimer);
}

int TEditListBox::VisibleItems() const {
    const int h = const_cast<TEditListBox*>(this)->GetItemHeight();
    return h > 0 ? GetClientHeight() / h : 0;
}

void TEditListBox::SetIndexAndScroll(int Index) {
    SetItemIndex(Index);
    UpdateVScrollBar();
}

int TEditListBox::GetStringExtent(const AnsiString& Text) {
    TCanvas* c = MeasureCanvas();
    c->SetFont(GetFont());
    TEXTMETRIC tm{};
    GetTextMetrics(c->GetHandle(), &tm);
    return c->TextWidth(Text) + tm.tmAveCharWidth;
}

void TEditListBox::BeginUpdate() {
    ++updateCount_;
}

void TEditListBox::EndUpdate() {
    if (updateCount_ == 0) return;
    if (--updateCount_ == 0) UpdateHScrollBar();
}

// --- editing ---

void TEditListBox::ShowEdit() {
    if (!editor_ || GetItemIndex() < 0 || GetCount() == 0) return;
    const int index = GetItemIndex();
    bool allow = true;
    if (OnEditStart) OnEditStart(this, index, allow);
    if (!allow) return;
    Perform(WM_HSCROLL, SB_LEFT, 0);
    const int top = static_cast<int>(Perform(LB_GETTOPINDEX, 0, 0));
    const int ih = static_cast<int>(Perform(LB_GETITEMHEIGHT, 0, 0));
    updating_ = true;
    Repaint();
    const AnsiString text = GetItems()->GetStrings(index);
    editor_->SetBounds(0, (index - top) * ih, editor_->GetWidth(), ih);
    editor_->SetText(text);
    editor_->SetVisible(true);
    editor_->editItem_ = index;
    editor_->lostAt_ = editor_->blankAt_ = editor_->deletedAt_ = -1;
    editor_->hasPrevious_ = editor_->restorePending_ = false;
    editor_->expected_ = AnsiString();
    editor_->itemCount_ = GetCount();
    editor_->savedText_ = text;
    editor_->SetFocus();
    SetCapture(editor_->GetHandle());
    GetItems()->SetStrings(index, "");
    SetItemIndex(-1);
    editor_->Perform(EM_SETSEL, 0, -1);
    updating_ = false;
    editMode_ = true;
}

void TEditListBox::SetEditMode(bool Value) {
    if (Value) {
        if (!editor_ || !editor_->GetVisible()) ShowEdit();
        return;
    }
    editMode_ = false;
    if (!editor_ || !editor_->GetVisible()) return;
    const int item = editor_->Locate();
    if (!editor_->GetText().IsEmpty()) {
        editor_->WriteBack();
    } else if (item >= 0) {
        // Nothing typed to keep: the item gets its own text back, as a click in the list
        // gives it.
        WriteItem(item, editor_->savedText_);
    }
    editor_->editItem_ = -1;
    editor_->savedText_ = AnsiString();
    editor_->Finish();
    if (CanFocus()) SetFocus();
    editor_->SetVisible(false);
    if (item >= 0 && item < GetCount()) SetItemIndex(item);
}

void TEditListBox::WMLButtonDown(TWMMouse& Message) {
    lookupBuffer_ = AnsiString();
    if (!allowEdit_ || !editor_) return TListBox::Dispatch(Message.Message);
    const int ih = std::max(1, static_cast<int>(Perform(LB_GETITEMHEIGHT, 0, 0)));
    const int row = Message.YPos / ih + static_cast<int>(Perform(LB_GETTOPINDEX, 0, 0));
    const bool editing = editor_->GetVisible();
    if (editing && row == editor_->editItem_) return;
    const int before = GetItemIndex();
    auto alive = Watch();
    TListBox::Dispatch(Message.Message);
    if (alive.expired() || GetComponentState().Contains(csDesigning)) return;
    if (row == before && GetItemIndex() == row && !editing) {
        ShowEdit();
        return;
    }
    if (editing) {
        // Written back without events: the editor's text, or the item's own when empty.
        const int item = editor_->Locate();
        const AnsiString text =
            editor_->GetText().IsEmpty() ? editor_->savedText_ : editor_->GetText();
        editor_->editItem_ = -1;
        editor_->savedText_ = AnsiString();
        editor_->SetVisible(false);
        if (item >= 0) WriteItem(item, text);
    } else {
        editor_->SetVisible(false);
    }
}

// --- keys ---

void TEditListBox::KeyDown(WORD& Key, TShiftState Shift) {
    switch (Key) {
    case VK_INSERT:
        if (autoInsert_) {
            AnsiString text;
            if (OnAutoInsert) OnAutoInsert(this, text);
            const int i = GetItems()->Add(text);
            SetItemIndex(i);
            if (GetMultiSelect()) SetSelected(i, true);
            ShowEdit();
        }
        break;
    case VK_DELETE:
        if (autoDelete_ && GetCount() > 0 && GetItemIndex() >= 0) {
            const int i = GetItemIndex();
            AnsiString text = GetItems()->GetStrings(i);
            bool allow = true;
            if (OnAutoDelete) OnAutoDelete(this, text, allow);
            if (allow) {
                GetItems()->Delete(i);
                if (GetCount() > 0) SetItemIndex(std::min(i, GetCount() - 1));
            }
        }
        break;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_UP:
    case VK_DOWN:
    case VK_ESCAPE:
        lookupBuffer_ = AnsiString();
        break;
    case VK_RETURN:
        if (returnIsTab_) {
            Key = VK_TAB;
            if (HandleAllocated()) PostMessage(GetHandle(), WM_KEYDOWN, VK_TAB, 0);
        }
        if (returnIsClick_) Click();
        if (returnIsDblClick_) DblClick();
        break;
    default:
        break;
    }
    TListBox::KeyDown(Key, Shift);
}

void TEditListBox::KeyPress(char& Key) {
    if (Key == ' ' && allowEdit_) {
        ShowEdit();
        Key = 0;
        return;
    }
    if ((Key >= '0' && Key <= ':') || (Key >= 'A' && Key <= 'z'))
        lookupBuffer_ += AnsiUpperCase(AnsiString(std::string(1, Key)));
    TListBox::KeyPress(Key);
}

void TEditListBox::KeyUp(WORD& Key, TShiftState Shift) {
    TListBox::KeyUp(Key, Shift);
    if (!lookupBuffer_.IsEmpty()) Lookup();
}

void TEditListBox::Lookup() {
    if (GetCount() == 0 || !lookupIncr_) return;
    TStrings* items = GetItems();
    for (int i = 0; i < items->GetCount(); ++i)
        if (AnsiUpperCase(items->GetStrings(i)).SubString(1, lookupBuffer_.Length()) ==
            lookupBuffer_) {
            SetItemIndex(i);
            return;
        }
    if (lookupFull_)
        for (int i = 0; i < items->GetCount(); ++i)
            if (AnsiUpperCase(items->GetStrings(i)).Pos(lookupBuffer_) > 0) {
                SetItemIndex(i);
                return;
            }
    lookupBuffer_ = AnsiString();
}

// --- messages ---

void TEditListBox::SelectionChanged() {
    if (OnSelChange) OnSelChange(this, GetItemIndex());
    if (!hovering_ || GetItemIndex() < 0) return;
    POINT p;
    GetCursorPos(&p);
    const TPoint c = ScreenToClient(TPoint(p.x, p.y));
    if (!PtInRect(GetClientRect(), c)) return;
    const TRect r = ItemRect(GetItemIndex());
    const TPoint to = ClientToScreen(TPoint(c.x, (r.Top + r.Bottom) / 2));
    SetCursorPos(to.x, to.y);
}

void TEditListBox::WndProc(TMessage& Message) {
    auto alive = Watch();
    if (editor_ && editor_->lostAt_ >= 0 &&
        EndsLostEdit(Message, editor_->lostAt_, editor_->expected_))
        AbandonEdit();
    // The text of an item the program deletes during an edit: written back over the edited
    // item, it tells an exchange.
    AnsiString deleting;
    if (Message.Msg == LB_DELETESTRING && editor_ && !updating_ && editor_->editItem_ >= 0) {
        const int i = static_cast<int>(Message.WParam);
        if (i >= 0 && i < GetCount()) deleting = GetItems()->GetStrings(i);
    }
    TListBox::WndProc(Message);
    if (alive.expired()) return;
    if (Message.Msg == LB_DELETESTRING && editor_) editor_->deletedText_ = deleting;
    FollowEditedItem(Message);
    switch (Message.Msg) {
    case LB_SETCURSEL:
        if (!selChanging_) {
            selChanging_ = true;
            SelectionChanged();
            selChanging_ = false;
        }
        break;
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
    case LB_DELETESTRING:
    case LB_RESETCONTENT:
    case WM_SIZE:
        ListChanged(Message.Msg);
        break;
    default:
        break;
    }
}

void TEditListBox::FollowEditedItem(const TMessage& Message) {
    // The list's own writes of the edited item are no change of the list.
    if (!editor_ || updating_) return;
    TSizeEdit& e = *editor_;
    const int at = static_cast<int>(Message.Result);
    if (e.restorePending_ && (Message.Msg == LB_ADDSTRING || Message.Msg == LB_INSERTSTRING) &&
        at >= 0 && InsertedText(Message).IsEmpty()) {
        // The list emptied during an edit is filled again: the edited item is back.
        e.restorePending_ = false;
        WriteItem(at, e.restoreText_);
        return;
    }
    if (e.editItem_ < 0 && e.lostAt_ < 0) return;
    int& item = e.editItem_;
    switch (Message.Msg) {
    case LB_DELETESTRING: {
        if (at < 0) return;
        const int deleted = static_cast<int>(Message.WParam);
        // An exchange writes over the other item next: anything else ends what tells it.
        if (deleted != item) e.blankAt_ = -1;
        if (deleted == item || e.deletedText_ != e.expected_) e.hasPrevious_ = false;
        if (deleted < item) {
            --item;
        } else if (deleted == item) {
            e.lostAt_ = item;
            item = -1;
        }
        e.deletedAt_ = deleted;
        break;
    }
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
        if (at < 0) return;
        const AnsiString text = InsertedText(Message);
        // Another text written over the item deleted just before at the same place.
        const bool over = e.deletedAt_ == at && e.deletedText_ != text;
        e.deletedAt_ = -1;
        const int blankAt = e.blankAt_;
        e.blankAt_ = -1;
        const bool hadPrevious = e.hasPrevious_;
        e.hasPrevious_ = false;
        if (e.lostAt_ >= 0) {
            e.lostAt_ = -1;
            if (text == e.expected_) {
                // Its text put back, there or elsewhere: the item moved.
                item = at;
            } else if (blankAt >= 0 && text == e.blankOver_) {
                // The text its own replaced elsewhere: the two items were exchanged.
                item = blankAt;
            } else {
                // Another text in its place: the same item, its text changed.
                item = at;
                e.hasPrevious_ = true;
                e.previous_ = e.expected_;
                e.expected_ = text;
            }
        } else {
            if (at <= item) ++item;
            if (over && hadPrevious && text == e.previous_ && e.deletedText_ == e.expected_) {
                // The edited item's old text over the item that took its new one: the two
                // were exchanged.
                item = at;
                e.expected_ = e.previous_;
            } else if (over && text == e.expected_) {
                e.blankAt_ = at;
                e.blankOver_ = e.deletedText_;
            }
        }
        break;
    }
    case LB_RESETCONTENT:
        // The first blank put back in the same step gets the item's text (the program that
        // refills the list copied it with its blank).
        e.restorePending_ = item >= 0;
        e.restoreText_ = e.savedText_;
        if (e.restorePending_ && HandleAllocated()) PostMessage(GetHandle(), kRefillOver, 0, 0);
        AbandonEdit();
        break;
    default:
        break;
    }
}

void TEditListBox::WriteItem(int Index, const AnsiString& Text) {
    updating_ = true;
    GetItems()->SetStrings(Index, Text);
    updating_ = false;
}

void TEditListBox::AbandonEdit() {
    if (!editor_) return;
    // Where the item still is, its own text is back; a deleted item is gone with it.
    const int item = editor_->lostAt_ >= 0 ? -1 : editor_->Locate();
    if (item >= 0) WriteItem(item, editor_->savedText_);
    editor_->lostAt_ = editor_->blankAt_ = editor_->deletedAt_ = -1;
    editor_->hasPrevious_ = false;
    editor_->editItem_ = -1;
    editor_->savedText_ = AnsiString();
    if (editor_->HandleAllocated() && GetCapture() == editor_->GetHandle()) ReleaseCapture();
    editMode_ = false;
    if (!editor_->GetVisible()) return;
    const bool focused = editor_->Focused();
    editor_->SetVisible(false);
    if (focused && CanFocus()) SetFocus();
}

void TEditListBox::ListChanged(UINT Msg) {
    if (updating_ || updateCount_ > 0) return;
    if (GetCount() > VisibleItems()) FlatShowScrollBar(SB_VERT, true);
    UpdateHScrollBar();
    UpdateVScrollBar();
    UpdateWidth();
    UpdateStyle();
    UpdateColor();
    if (Msg == LB_RESETCONTENT) FlatShowScrollBar(SB_VERT, false);
}

void TEditListBox::Dispatch(TMessage& Message) {
    auto alive = Watch();
    switch (Message.Msg) {
    case kTakeFocus:
        if (CanFocus()) SetFocus();
        return;
    case kRefillOver:
        if (editor_) editor_->restorePending_ = false;
        return;
    case WM_LBUTTONDOWN:
        return CallMessageHandler(this, &TEditListBox::WMLButtonDown, Message);
    case WM_SETFOCUS:
        savedColor_ = GetColor();
        SetColor(focusColor_);
        lookupBuffer_ = AnsiString();
        return TListBox::Dispatch(Message);
    case WM_KILLFOCUS: {
        SetColor(savedColor_);
        const HWND to = reinterpret_cast<HWND>(Message.WParam);
        // Losing the focus to its own editor is the edit starting.
        if (editor_ && editor_->GetVisible() &&
            !(editor_->HandleAllocated() && to == editor_->GetHandle())) {
            editor_->Finish();
            editor_->SetVisible(false);
        }
        return TListBox::Dispatch(Message);
    }
    case WM_TIMER:
        if (Message.WParam == kHoverTimer) {
            if (selChanging_ || !Focused()) return;
            POINT p;
            GetCursorPos(&p);
            const TPoint c = ScreenToClient(TPoint(p.x, p.y));
            if (!PtInRect(GetClientRect(), c)) return;
            const LRESULT r = Perform(LB_ITEMFROMPOINT, 0, MAKELPARAM(c.x, c.y));
            if (HIWORD(r) == 0 && LOWORD(r) < GetCount()) SetItemIndex(LOWORD(r));
            return;
        }
        return TListBox::Dispatch(Message);
    case WM_HSCROLL:
    case WM_VSCROLL: {
        TListBox::Dispatch(Message);
        if (alive.expired() || !HandleAllocated()) return;
        const int bar = Message.Msg == WM_HSCROLL ? SB_HORZ : SB_VERT;
        const int pos = GetScrollPos(GetHandle(), bar);
        Message.WParam = MAKEWPARAM(LOWORD(Message.WParam), static_cast<WORD>(pos));
        FlatSetScrollPos(bar, pos, true);
        return;
    }
    case CN_COMMAND:
        TListBox::Dispatch(Message);
        if (!alive.expired() && HIWORD(Message.WParam) == LBN_SELCHANGE && !selChanging_) {
            selChanging_ = true;
            SelectionChanged();
            selChanging_ = false;
        }
        return;
    case CM_HINTSHOW:
        return CallMessageHandler(this, &TEditListBox::CMHintShow, Message);
    default:
        TListBox::Dispatch(Message);
    }
}

void TEditListBox::MouseMove(TShiftState Shift, int X, int Y) {
    TListBox::MouseMove(Shift, X, Y);
    const int ih = std::max(1, GetItemHeight());
    const int row = Y / ih;
    // Another row: the hint shown is for an item no longer under the pointer.
    if (hintItem_ != -1 && row != hintItem_) {
        hintItem_ = -1;
        CancelHint();
    }
}

void TEditListBox::CMHintShow(TCMHintShow& Message) {
    THintInfo* info = Message.HintInfo;
    if (!info) return;
    info->HintColor = hintColor_;
    const TPoint p = info->CursorPos;
    const LRESULT r = Perform(LB_ITEMFROMPOINT, 0, MAKELPARAM(p.x, p.y));
    const int index = LOWORD(r);
    if (HIWORD(r) != 0 || index >= GetCount()) return TListBox::Dispatch(Message.Message);
    const int top = static_cast<int>(Perform(LB_GETTOPINDEX, 0, 0));
    const int ih = std::max(1, GetItemHeight());
    hintItem_ = index - top;
    const AnsiString text = GetItems()->GetStrings(index);
    if (GetStringExtent(text) > GetWidth() - GetSystemMetrics(SM_CXVSCROLL)) {
        info->HintStr = text;
        info->HintPos = ClientToScreen(TPoint(0, hintItem_ * ih - 2));
        Message.Result = 0;
        return;
    }
    TListBox::Dispatch(Message.Message);
}

// --- persistence ---

void TEditListBox::LoadPersist() {
    BeginUpdate();
    persist_->Load(*GetItems());
    EndUpdate();
}

void TEditListBox::SavePersist() {
    persist_->Save(*GetItems());
}
