// TKavSpeedButton, TKsgEditButton and TKsgEditBtn: the button, its container and the edit
// that carries them.

#include "controles/edit/edit_button.h"

#include "controles/edit/inner_button.h"
#include "plataforma/gui/images/graphics.h"
#include "plataforma/gui/input/keys.h"
#include "plataforma/gui/painting/canvas.h"
#include "plataforma/gui/painting/draw_edge.h"
#include "plataforma/gui/painting/draw_text.h"
#include "plataforma/gui/painting/themes.h"

// --- TKavSpeedButton ---

void TKavSpeedButton::SetIsWinXP(bool Value) {
    // Invalidate so the next Paint switches between the themed and the classic look.
    isWinXP_ = Value;
    Invalidate();
}

void TKavSpeedButton::Dispatch(TMessage& Message) {
    TSpeedButton::Dispatch(Message);
    // The base handles the message first; hot_ is true only between an enter and a leave, and the
    // repaint lets the themed button show its hot state.
    if (Message.Msg == CM_MOUSEENTER || Message.Msg == CM_MOUSELEAVE) {
        hot_ = Message.Msg == CM_MOUSEENTER;
        Invalidate();
    }
}

void TKavSpeedButton::Paint() {
    TCanvas* c = GetCanvas();
    TRect r = GetClientRect();
    // A button held down by a group (exclusive) is drawn pressed just like one being clicked.
    const bool down = GetState() == bsDown || GetState() == bsExclusive;
    bool drawn = false;
    if (isWinXP_) {
        // The theme is opened for the parent's window when it has one, otherwise for no window.
        HWND owner =
            GetParent() && GetParent()->HandleAllocated() ? GetParent()->GetHandle() : nullptr;
        // Without visual styles in effect there is no theme: the classic look below.
        if (HTHEME theme = OpenThemeData(owner, L"button")) {
            // Pressed wins over hot, and hot over normal.
            const int state = down ? PBS_PRESSED : hot_ ? PBS_HOT : PBS_NORMAL;
            DrawThemeBackground(theme, c->GetHandle(), BP_PUSHBUTTON, state, &r, nullptr);
            CloseThemeData(theme);
            drawn = true;
        }
    }
    // With DFCS_ADJUSTRECT the classic frame shrinks r to its inside, and the flat branch shrinks
    // it by one pixel itself, so a caption stays clear of the border. The themed path keeps the
    // full rectangle.
    if (!drawn && !GetFlat()) {
        DrawFrameControl(c->GetHandle(), &r, DFC_BUTTON,
                         DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (down ? DFCS_PUSHED : 0u));
    } else if (!drawn) {
        c->GetBrush()->SetColor(clBtnFace);
        DrawEdge(c->GetHandle(), &r, down ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT | BF_MIDDLE);
        r = InflateRect(r, -1, -1);
    }
    TBitmap* glyph = GetGlyph();
    if (glyph && !glyph->GetEmpty()) {
        glyph->SetTransparent(true);
        // Centred on each axis where it is smaller than the button.
        int x = glyph->GetWidth() < GetWidth() ? (GetWidth() - glyph->GetWidth()) / 2 : 0;
        int y = glyph->GetHeight() < GetHeight() ? (GetHeight() - glyph->GetHeight()) / 2 : 0;
        if (down) ++x, ++y;
        c->Draw(x, y, glyph);
    }
    const AnsiString caption = GetCaption();
    if (!caption.IsEmpty()) {
        c->SetFont(GetFont());
        c->GetBrush()->SetStyle(bsClear);
        if (down) r = OffsetRect(r, 1, 1);
        DrawText(c->GetHandle(), caption.c_str(), caption.Length(), &r,
                 DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

// --- TKsgEditButton ---

TKsgEditButton::TKsgEditButton(TComponent* AOwner) : TWinControl(AOwner) {
    TControlStyle style = GetControlStyle();
    // The container takes no child controls of its own and has no caption; it is framed and paints
    // all of its area.
    style >> csAcceptsControls >> csSetCaption;
    style << csFramed << csOpaque;
    SetControlStyle(style);
    // The container owns and parents the speed button, and AdjustSize stretches it over the whole
    // client area.
    button_ = new TKavSpeedButton(this);
    // The click itself does nothing: the container acts on the release.
    button_->OnMouseUp = [this](TObject*, TMouseButton b, TShiftState, int, int) { BtnMouseUp(b); };
    button_->SetVisible(true);
    button_->SetEnabled(true);
    button_->SetParent(this);
    button_->SetCaption("");
    // Goes through this class's SetBounds, so the button is fitted to the new 20 by 25 size at
    // once.
    SetBounds(GetLeft(), GetTop(), 20, 25);
}

TKsgEditButton::~TKsgEditButton() {
    // A focus control that outlives the container must not notify it afterwards.
    if (focusControl_) focusControl_->RemoveFreeNotification(this);
}

void TKsgEditButton::SetFocusControl(TWinControl* Value) {
    SetWatched(this, focusControl_, Value);
}

void TKsgEditButton::Notification(TComponent* AComponent, TOperation Operation) {
    TWinControl::Notification(AComponent, Operation);
    // Drops the pointer when the focus control is destroyed, so BtnMouseUp never touches it.
    if (Operation == opRemove && AComponent == focusControl_) focusControl_ = nullptr;
}

void TKsgEditButton::SetFlat(bool Value) {
    flat_ = Value;
    button_->SetFlat(Value);
}

void TKsgEditButton::AdjustSize() {
    // While loading, the bounds are not final; Loaded calls this again once they are.
    if (!button_ || GetComponentState().Contains(csLoading)) return;
    button_->SetBounds(0, 0, GetClientWidth(), GetClientHeight());
}

void TKsgEditButton::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    TWinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    AdjustSize();
}

void TKsgEditButton::Loaded() {
    TWinControl::Loaded();
    AdjustSize();
}

void TKsgEditButton::Dispatch(TMessage& Message) {
    TWinControl::Dispatch(Message);
    if (Message.Msg == WM_SIZE) AdjustSize();
}

void TKsgEditButton::BtnMouseUp(TMouseButton Button) {
    if (Button != mbLeft) return;
    // OnClick may destroy the container; once the watch has expired, no member may be touched.
    auto alive = Watch();
    if (OnClick) OnClick(this);
    if (alive.expired()) return;
    // The focus goes to the focus control when it can take it and does not have it yet; otherwise
    // it goes to the container itself, if that is a tab stop.
    if (focusControl_ && focusControl_->GetTabStop() && focusControl_->CanFocus() &&
        !focusControl_->Focused())
        focusControl_->SetFocus();
    else if (GetTabStop() && !Focused() && CanFocus())
        SetFocus();
}

// --- TKsgEditBtn and TKsgUniEditBtn ---

template <class Base> KsgEditBtnOf<Base>::KsgEditBtnOf(TComponent* AOwner) : Base(AOwner) {
    button_ = CreateInnerButton<TKsgEditButton>(this, 18, 18);
    // A click of the container reaches the edit's OnClickBtn, with the edit as sender.
    button_->OnClick = [this](TObject* s) { BtnClick(s); };
}

template <class Base> KsgEditBtnOf<Base>::~KsgEditBtnOf() {
    // The container goes with the edit's children; it must not call back into it meanwhile.
    button_->SetFocusControl(nullptr);
    button_->OnClick = nullptr;
    button_ = nullptr;
}

template <class Base> void KsgEditBtnOf<Base>::BtnClick(TObject*) {
    if (OnClickBtn) OnClickBtn(this);
}

template <class Base> void KsgEditBtnOf<Base>::SetButtonWidth(int Value) {
    buttonWidth_ = Value;
    button_->SetWidth(Value);
    // The wider or narrower button stays inside the right edge, the text before it.
    PlaceInsideRightEdge(this, button_);
    SetEditRect();
}

template <class Base> void KsgEditBtnOf<Base>::SetIsWinXP(bool Value) {
    isWinXP_ = Value;
    button_->GetButton()->SetIsWinXP(Value);
}

template <class Base> void KsgEditBtnOf<Base>::SetRightAlign(bool Value) {
    // ES_RIGHT only takes effect when the window is created, hence the recreation; an unchanged
    // value skips it.
    if (rightAlign_ == Value) return;
    rightAlign_ = Value;
    this->RecreateWnd();
}

template <class Base> void KsgEditBtnOf<Base>::CreateParams(TCreateParams& Params) {
    Base::CreateParams(Params);
    // Keeps the edit's painting from covering the button.
    Params.Style |= WS_CLIPCHILDREN;
    if (rightAlign_) Params.Style |= ES_RIGHT;
}

template <class Base> void KsgEditBtnOf<Base>::CreateWnd() {
    Base::CreateWnd();
    // Only now is there a handle to send EM_SETRECTNP to.
    SetEditRect();
}

template <class Base> void KsgEditBtnOf<Base>::SetEditRect() {
    if (!this->HandleAllocated() || !button_) return;
    // Example: a client width of 120 with an 18-pixel button and no unit gives right = 99; with
    // unitSize_ 20 and not kWide, it is 120 - 18 - 3 - 20 - 3 = 76.
    const int edge = this->GetBorderStyle() == bsSingle ? 1 : 2;
    int right = this->GetClientWidth() - button_->GetWidth() - 3 - unitSize_;
    if (!kWide && unitSize_ > 0) right -= 3;
    TRect r(edge, edge, right, this->GetClientHeight() + 1);
    // Sets the formatting rectangle without a redraw.
    this->Perform(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&r));
}

template <class Base> int KsgEditBtnOf<Base>::GetMinHeight() {
    int own = 0, smaller = 0;
    EditFontHeights(this, own, smaller);
    // Example: heights of 16 and 12 give 16 + 3 = 19.
    return own + smaller / 4;
}

template <class Base> void KsgEditBtnOf<Base>::WMSize(TMessage& Message) {
    Base::Dispatch(Message);
    // The rectangle is recomputed only when FitInnerButton reports that it moved the button.
    if (FitInnerButton(this, GetMinHeight(), button_)) SetEditRect();
}

template <class Base> void KsgEditBtnOf<Base>::KeyDown(WORD& Key, TShiftState Shift) {
    // Without the editor the value is not the user's to erase.
    if (Key == VK_DELETE && !editorEnabled_) Key = 0;
    Base::KeyDown(Key, Shift);
    // F4 is checked after the base, so a handler that zeroes Key suppresses the button action.
    if (Key == VK_F4) BtnClick(this);
}

template <class Base> void KsgEditBtnOf<Base>::Dispatch(TMessage& Message) {
    // When the locked-editor handling takes the message, nothing else runs.
    if (!editorEnabled_ && LockedEditorRequest(this, this->Backend(), Message)) return;
    switch (Message.Msg) {
    case WM_SIZE:
        return WMSize(Message);
    case WM_CHAR:
        // Without the editor, typed characters are dropped entirely.
        if (editorEnabled_) Base::Dispatch(Message);
        return;
    case WM_PASTE:
    case WM_CUT:
        if (!this->GetReadOnly()) Base::Dispatch(Message);
        return;
    case CM_ENTER:
        // A negative key state means the left button is down; only entering by keyboard selects
        // all, so a click can still place the caret.
        if (this->GetAutoSelect() && GetKeyState(VK_LBUTTON) >= 0) this->SelectAll();
        return Base::Dispatch(Message);
    default:
        Base::Dispatch(Message);
    }
}

// Explicit instantiation makes the member definitions in this file available for both edit bases.
template class KsgEditBtnOf<TCustomEdit>;
template class KsgEditBtnOf<TCustomUNIEdit>;

TKsgUniEditBtn::TKsgUniEditBtn(TComponent* AOwner) : KsgEditBtnOf<TCustomUNIEdit>(AOwner) {
    // Starts with an empty wide text.
    SetText(WideString());
}
