// TControl: properties, messages and mouse handling of every control.

#include "plataforma/gui/kernel/controls.h"

#include "plataforma/gui/input/cursor_map.h"
#include "plataforma/gui/input/mouse.h"
#include "plataforma/gui/kernel/dispatch_frame.h"
#include "plataforma/gui/kernel/hooked_widget.h"
#include "plataforma/gui/kernel/qt_bridge.h"
#include "plataforma/gui/kernel/screen.h"
#include "plataforma/gui/kernel/window_frame.h"
#include "plataforma/gui/kernel/window_registry.h"
#include "plataforma/gui/painting/paint_context.h"

#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <cstring>

// Creating the control wires the owned font so that any change to it goes through FontChanged.
// WindowProc starts as WndProc, so every Perform runs through WndProc until a subclass or user
// replaces it. The starting style turns on capture on left press, click and double-click events,
// and caption setting.
TControl::TControl(TComponent* AOwner) : TComponent(AOwner), font_(std::make_unique<TFont>()) {
    font_->OnChange = [this](TObject* Sender) { FontChanged(Sender); };
    WindowProc = [this](TMessage& m) { WndProc(m); };
    controlStyle_ = {csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
}

TControl::~TControl() {
    // The steps run in a fixed order: the global capture is released and the control leaves its
    // parent's list before the widget is deleted, so neither still points at a control being torn
    // down. alive_ is reset last.
    Destroying();
    if (GetCaptureControl() == this) SetCaptureControl(nullptr);
    if (parent_) parent_->RemoveControl(this);
    DeleteWidget();
    alive_.reset();
}

void TControl::Loaded() {
    TComponent::Loaded();
    // Properties taken from the parent while loading settle now.
    if (parent_) {
        // With WParam 0 each parent notification handler reads the parent's own field, so values
        // the parent got while loading reach the child now.
        if (parentColor_) Perform(CM_PARENTCOLORCHANGED, 0, 0);
        if (parentFont_) Perform(CM_PARENTFONTCHANGED, 0, 0);
        if (parentShowHint_) Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
    }
}

// --- parent and geometry ---

void TControl::SetParent(TWinControl* AParent) {
    // Re-setting the same parent returns at once, so there is no remove and reinsert and no
    // realign.
    if (parent_ == AParent) return;
    if (AParent == this) throw EInvalidOperation("A control cannot have itself as its parent");
    // A windowed control may not move under one of its own descendants, because that would make
    // the parent chain a loop.
    if (auto* self = dynamic_cast<TWinControl*>(this);
        self && AParent && self->ContainsControl(AParent))
        throw EInvalidOperation("A control cannot have one of its children as its parent");
    if (parent_) {
        // The old parent unlinks the control first, so it is never listed in two parents.
        parent_->RemoveControl(this);
    } else if (auto* self = dynamic_cast<TWinControl*>(this); self && AParent) {
        // A window made while the control had no parent is a window of its own; it is made
        // again inside the new parent's, as a move from one parent to another remakes it.
        self->DestroyHandle();
    }
    // A null AParent leaves the control detached, with no parent at all.
    if (AParent) AParent->InsertControl(this);
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    // Negative sizes are clamped to zero, so SetBounds(10, 10, -5, 20) gives width 0 and height
    // 20.
    AWidth = std::max(AWidth, 0);
    AHeight = std::max(AHeight, 0);
    // Unchanged bounds return here, so neither Resize nor a realign runs.
    if (ALeft == left_ && ATop == top_ && AWidth == width_ && AHeight == height_) return;
    // The size change is worked out before the fields are overwritten. A pure move leaves sized
    // false, so OnResize does not fire.
    bool sized = AWidth != width_ || AHeight != height_;
    left_ = ALeft;
    top_ = ATop;
    width_ = AWidth;
    height_ = AHeight;
    if (widget_) PlaceWidget();
    BoundsChanged(sized);
    RequestAlign();
}

void TControl::BoundsChanged(bool Sized) {
    // OnResize is held back while the component is loading, so bounds read from a stream fire no
    // resize events.
    if (Sized && !GetComponentState().Contains(csLoading)) Resize();
}

void TControl::Resize() {
    if (OnResize) OnResize(this);
}

TRect TControl::GetClientRect() const {
    // The client area here is the whole control at origin (0, 0). Windowed subclasses may shrink
    // it by their border.
    return Rect(0, 0, width_, height_);
}

void TControl::SetClientWidth(int Value) {
    // The non-client part is kept. With width 100 and client width 96, SetClientWidth(200) sets
    // the width to 204.
    SetWidth(Value + width_ - GetClientWidth());
}
void TControl::SetClientHeight(int Value) {
    SetHeight(Value + height_ - GetClientHeight());
}

TPoint TControl::GetClientOrigin() const {
    int b = GetBorderWidth();
    // A pop-up's bounds are screen coordinates, whatever its parent.
    if (parent_ && !(widget_ && widget_->isWindow())) {
        // The origin is built up through the parents: the parent's client origin, plus this
        // control's position, minus the parent's scroll, plus this control's border. For parent
        // origin (100, 50), position (10, 20), scroll (0, 5) and border 2, this gives (112, 67).
        TPoint p = parent_->GetClientOrigin();
        const TPoint scroll = parent_->ChildScrollOffset();
        return {p.x + left_ - scroll.x + b, p.y + top_ - scroll.y + b};
    }
    // With no parent, or with a widget that is a window of its own, Qt gives the screen position
    // of the border corner.
    if (widget_) return FromQPoint(widget_->mapToGlobal(QPoint(b, b)));
    // With no widget, the bounds themselves are taken as screen coordinates.
    return {left_ + b, top_ + b};
}

TPoint TControl::ClientToScreen(const TPoint& Point) const {
    // This is the inverse of ScreenToClient. Both use the same origin, so a round trip returns the
    // point unchanged.
    TPoint o = GetClientOrigin();
    return {Point.x + o.x, Point.y + o.y};
}

TPoint TControl::ScreenToClient(const TPoint& Point) const {
    TPoint o = GetClientOrigin();
    return {Point.x - o.x, Point.y - o.y};
}

void TControl::SetAlign(TAlign Value) {
    if (align_ == Value) return;
    TAlign old = align_;
    align_ = Value;
    if (old != alNone || Value != alNone) RequestAlign();
}

void TControl::RequestAlign() {
    // The parent decides the layout. A control with no parent just keeps its bounds.
    if (parent_) parent_->ChildLayoutChanged(this);
}

// --- state ---

void TControl::SetEnabled(bool Value) {
    if (enabled_ == Value) return;
    enabled_ = Value;
    // The change goes through Perform, so a replaced WindowProc or a subclass handler sees it
    // before the widget is updated.
    Perform(CM_ENABLEDCHANGED, 0, 0);
}

void TControl::SetVisible(bool Value) {
    if (visible_ == Value) return;
    visible_ = Value;
    // WParam carries the new visibility, 1 or 0. The parent then realigns, because its children's
    // visibility has changed.
    Perform(CM_VISIBLECHANGED, Value ? 1 : 0, 0);
    RequestAlign();
}

bool TControl::IsShowing() const {
    // A control shows only when it and every ancestor are visible. A control at the top also needs
    // its Qt widget to be visible, so one without a widget is never showing.
    if (!visible_) return false;
    if (parent_) return parent_->IsShowing();
    return widget_ && widget_->isVisible();
}

void TControl::SetColor(TColor Value) {
    if (color_ == Value) return;
    color_ = Value;
    // An explicit colour breaks the link to the parent. CMParentColorChanged sets the link back
    // after it calls SetColor.
    parentColor_ = false;
    Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::SetParentColor(bool Value) {
    if (parentColor_ == Value) return;
    parentColor_ = Value;
    // Turning the link on pulls the parent's value at once. Turning it off keeps the current
    // value.
    if (parent_ && Value) Perform(CM_PARENTCOLORCHANGED, 0, 0);
}

void TControl::SetParentFont(bool Value) {
    if (parentFont_ == Value) return;
    parentFont_ = Value;
    if (parent_ && Value) Perform(CM_PARENTFONTCHANGED, 0, 0);
}

void TControl::FontChanged(TObject*) {
    // Any font change clears parentFont_, including a change made on the parent's behalf.
    // CMParentFontChanged sets it back afterwards.
    parentFont_ = false;
    Perform(CM_FONTCHANGED, 0, 0);
}

void TControl::SetShowHint(bool Value) {
    if (showHint_ == Value) return;
    showHint_ = Value;
    // An explicit hint setting breaks the link to the parent, just as SetColor does.
    parentShowHint_ = false;
    Perform(CM_SHOWHINTCHANGED, 0, 0);
}

void TControl::SetParentShowHint(bool Value) {
    if (parentShowHint_ == Value) return;
    parentShowHint_ = Value;
    if (parent_ && Value) Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
}

AnsiString TControl::GetText() const {
    auto* self = const_cast<TControl*>(this);
    // The text is read through messages, so subclasses that store their text elsewhere answer
    // here.
    LRESULT len = self->Perform(WM_GETTEXTLENGTH, 0, 0);
    if (len <= 0) return AnsiString();
    // The buffer has one extra byte for the terminator. For a length of 5 the buffer is 6 bytes,
    // and WM_GETTEXT copies at most 5 characters.
    std::string buf(static_cast<size_t>(len) + 1, '\0');
    LRESULT got = self->Perform(WM_GETTEXT, buf.size(), reinterpret_cast<LPARAM>(buf.data()));
    // A reply that is negative or longer than asked for is clamped into 0..len, so the string
    // never takes bytes that were not written.
    buf.resize(static_cast<size_t>(std::clamp<LRESULT>(got, 0, len)));
    return AnsiString(std::move(buf));
}

void TControl::SetText(const AnsiString& Value) {
    // Setting the same text sends nothing, so CM_TEXTCHANGED fires only on a real change.
    if (GetText() == Value) return;
    Perform(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Value.c_str()));
    Perform(CM_TEXTCHANGED, 0, 0);
}

void TControl::SetCursor(TCursor Value) {
    if (cursor_ == Value) return;
    cursor_ = Value;
    // The Qt widget's cursor follows at once when the widget exists. Otherwise ApplyWidgetState
    // applies it later.
    if (widget_) ApplyCursorToWidget(widget_, cursor_);
    Perform(CM_CURSORCHANGED, 0, 0);
}

bool TControl::GetMouseCapture() const {
    // Capture is one global control, and this control has it only when it is that control.
    return GetCaptureControl() == this;
}

void TControl::SetMouseCapture(bool Value) {
    // Releasing capture when this control does not hold it returns here, so it never clears
    // another control's capture.
    if (GetMouseCapture() == Value) return;
    SetCaptureControl(Value ? this : nullptr);
}

// --- painting and order ---

void TControl::Invalidate() {
    // The flag is kept even with no widget, so Update knows a repaint is owed.
    invalidated_ = true;
    if (widget_) widget_->update();
}

void TControl::Update() {
    // The repaint is synchronous, and only for a visible widget with pending invalidation.
    // Otherwise only the update that Invalidate scheduled remains.
    if (widget_ && invalidated_ && widget_->isVisible()) widget_->repaint();
}

void TControl::Repaint() {
    Invalidate();
    Update();
}

void TControl::BringToFront() {
    // A control with no parent reorders its own Qt window. A child asks its parent to reorder it
    // among its siblings.
    if (!parent_) {
        if (widget_) widget_->raise();
        return;
    }
    parent_->MoveChildInZOrder(this, true);
}

void TControl::SendToBack() {
    if (!parent_) {
        if (widget_) widget_->lower();
        return;
    }
    parent_->MoveChildInZOrder(this, false);
}

// --- widget ---

void TControl::SetWidget(QWidget* Widget, bool Native) {
    widget_ = Widget;
    nativeWidget_ = Native;
    // The widget is registered to this control before its state is applied. Properties set before
    // the widget existed are then pushed onto it.
    RegisterWidget(Widget, this);
    ApplyWidgetState();
}

void TControl::DeleteWidget() {
    if (!widget_) return;
    QWidget* w = widget_;
    // widget_ is cleared before anything else, so calls made during teardown see no widget. The
    // hook's control pointer is cleared so that late events do not reach this control.
    widget_ = nullptr;
    invalidated_ = false;
    UnregisterWidget(w);
    if (WidgetHook* hook = HookOf(w)) hook->control = nullptr;
    if (IsDispatching()) {
        // Qt may be inside this widget's own event: let it finish first.
        w->hide();
        w->deleteLater();
    } else {
        delete w;
    }
}

void TControl::PlaceWidget() {
    // A window of its own (a pop-up) takes screen coordinates.
    if (!parent_ || widget_->isWindow()) {
        widget_->setGeometry(left_, top_, width_, height_);
        return;
    }
    const int pb = parent_->GetBorderWidth();
    const TPoint scroll = parent_->ChildScrollOffset();
    // Children are placed inside the parent's border and shifted by its scroll. Left 10, parent
    // border 2 and scroll x 4 put the widget at x 8.
    const TRect g = Bounds(left_ + pb - scroll.x, top_ + pb - scroll.y, width_, height_);
    widget_->setGeometry(g.Left, g.Top, width_, height_);
    // Clipping runs when the parent scrolls its children, or when an earlier clip must be undone.
    if (parent_->ScrollsChildren() || clipped_) ClipToParentClient(g);
}

void TControl::ClipToParentClient(const TRect& Geometry) {
    const int pb = parent_->GetBorderWidth();
    const QRect client(pb, pb, parent_->GetClientWidth(), parent_->GetClientHeight());
    const QRect g(Geometry.Left, Geometry.Top, Geometry.Width(), Geometry.Height());
    const auto* self = dynamic_cast<const TWinControl*>(this);
    const WindowFrame* frame = self ? self->GetWindowFrame() : nullptr;
    // A frame shape is combined with the clip and restored when the clip goes, so a shaped window
    // keeps its outline.
    const bool shaped = frame && frame->shape;
    // Without scrolling, or when the widget lies wholly inside the client area, the clip is
    // dropped. Only a clipped widget needs its mask reset.
    if (!parent_->ScrollsChildren() || client.contains(g)) {
        if (!clipped_) return;
        clipped_ = false;
        if (shaped)
            widget_->setMask(*frame->shape);
        else
            widget_->clearMask();
        return;
    }
    // The visible part is the parent's client area intersected with the widget, in the widget's
    // own coordinates. With client (2, 2, 100, 100) and geometry (80, 10, 40, 20), the mask is (0,
    // 0, 22, 20): only the left 22 pixels show.
    QRegion shown(client.intersected(g).translated(-g.topLeft()));
    if (shaped) shown &= *frame->shape;
    // An empty mask is no mask at all: a widget wholly outside keeps one pixel beyond its
    // corner, which shows nothing.
    if (shown.isEmpty()) shown = QRegion(-1, -1, 1, 1);
    widget_->setMask(shown);
    clipped_ = true;
}

void TControl::ApplyWidgetState() {
    if (!widget_) return;
    // Placement comes first and visibility last, so the widget appears only once its geometry,
    // enabled state, font and cursor are set.
    PlaceWidget();
    widget_->setEnabled(enabled_);
    widget_->setFont(ToQFont(*font_));
    ApplyCursorToWidget(widget_, cursor_);
    widget_->setVisible(visible_);
}

void TControl::ParentWindowCreated() {
    // Nothing is made when there is already a widget, or when the parent has no widget to host
    // one.
    if (widget_ || !parent_ || !parent_->GetWidget()) return;
    // A windowless control gets a plain hooked child of the parent's widget. It is marked not
    // native and takes no focus.
    auto* w = new HookedWidget<QWidget>(this, parent_->GetWidget());
    w->setFocusPolicy(Qt::NoFocus);
    SetWidget(w, false);
    // Windowless controls lie below their windowed siblings.
    for (TWinControl* sibling : parent_->winControls_)
        if (sibling->GetWidget()) {
            // The new widget stacks under the first sibling in winControls_ that has a widget.
            w->stackUnder(sibling->GetWidget());
            break;
        }
}

void TControl::ParentWindowDestroying() {
    // The widget is a child of the parent's widget, so it goes before the parent's widget does.
    DeleteWidget();
}

// --- messages ---

LRESULT TControl::Perform(UINT Msg, WPARAM WParam, LPARAM LParam) {
    // Result starts at 0, so a message no handler answers returns 0.
    TMessage m{Msg, WParam, LParam, 0};
    // The frame lasts for the whole call, including handlers that Perform again.
    DispatchFrame frame(this);
    // A null WindowProc falls back to WndProc, so a message is never dropped.
    if (WindowProc)
        WindowProc(m);
    else
        WndProc(m);
    return m.Result;
}

void TControl::WndProc(TMessage& Message) {
    // The window system's double-click messages sit 2 above each press message: 0x203 to 0x201,
    // 0x206 to 0x204, and 0x209 to 0x207. One subtraction maps each of the three.
    if (Message.Msg >= WM_MOUSEFIRST && Message.Msg <= WM_MOUSELAST) {
        // Without csDoubleClicks a second click is just another press.
        if (!controlStyle_.Contains(csDoubleClicks) &&
            (Message.Msg == WM_LBUTTONDBLCLK || Message.Msg == WM_RBUTTONDBLCLK ||
             Message.Msg == WM_MBUTTONDBLCLK))
            Message.Msg -= WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
        // A left press on a control with automatic drag mode ends here. It is neither dispatched
        // nor recorded in controlState_.
        if ((Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_LBUTTONDBLCLK) &&
            dragMode_ == dmAutomatic) {
            // The press starts a drag once the pointer moves; the control sees no press.
            BeginDrag(false);
            return;
        }
        // The left-button state is updated before dispatch, so handlers already see it.
        if (Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_LBUTTONDBLCLK)
            controlState_ << csLButtonDown;
        else if (Message.Msg == WM_LBUTTONUP)
            controlState_ >> csLButtonDown;
    }
    Dispatch(Message);
}

void TControl::Dispatch(TMessage& Message) {
    // The listed messages go to their handlers. Any other message goes to DefaultHandler, which
    // subclasses can override.
    switch (Message.Msg) {
    case WM_LBUTTONDOWN:
        return CallMessageHandler(this, &TControl::WMLButtonDown, Message);
    case WM_LBUTTONUP:
        return CallMessageHandler(this, &TControl::WMLButtonUp, Message);
    case WM_LBUTTONDBLCLK:
        return CallMessageHandler(this, &TControl::WMLButtonDblClk, Message);
    case WM_RBUTTONDOWN:
        return CallMessageHandler(this, &TControl::WMRButtonDown, Message);
    case WM_RBUTTONUP:
        return CallMessageHandler(this, &TControl::WMRButtonUp, Message);
    case WM_RBUTTONDBLCLK:
        return CallMessageHandler(this, &TControl::WMRButtonDblClk, Message);
    case WM_MBUTTONDOWN:
        return CallMessageHandler(this, &TControl::WMMButtonDown, Message);
    case WM_MBUTTONUP:
        return CallMessageHandler(this, &TControl::WMMButtonUp, Message);
    case WM_MBUTTONDBLCLK:
        return CallMessageHandler(this, &TControl::WMMButtonDblClk, Message);
    case WM_MOUSEMOVE:
        return CallMessageHandler(this, &TControl::WMMouseMove, Message);
    case WM_MOUSEWHEEL:
        return CallMessageHandler(this, &TControl::WMMouseWheel, Message);
    case WM_CANCELMODE:
        return CallMessageHandler(this, &TControl::WMCancelMode, Message);
    case CM_ENABLEDCHANGED:
        return CallMessageHandler(this, &TControl::CMEnabledChanged, Message);
    case CM_VISIBLECHANGED:
        return CallMessageHandler(this, &TControl::CMVisibleChanged, Message);
    case CM_COLORCHANGED:
        return CallMessageHandler(this, &TControl::CMColorChanged, Message);
    case CM_FONTCHANGED:
        return CallMessageHandler(this, &TControl::CMFontChanged, Message);
    case CM_PARENTCOLORCHANGED:
        return CallMessageHandler(this, &TControl::CMParentColorChanged, Message);
    case CM_PARENTFONTCHANGED:
        return CallMessageHandler(this, &TControl::CMParentFontChanged, Message);
    case CM_PARENTSHOWHINTCHANGED:
        return CallMessageHandler(this, &TControl::CMParentShowHintChanged, Message);
    case CM_HINTSHOW:
        return CallMessageHandler(this, &TControl::CMHintShow, Message);
    case WM_CONTEXTMENU:
        return CallMessageHandler(this, &TControl::WMContextMenu, Message);
    default:
        DefaultHandler(Message);
    }
}

void TControl::DefaultHandler(TMessage& Message) {
    switch (Message.Msg) {
    case WM_SETTEXT: {
        const char* s = reinterpret_cast<const char*>(Message.LParam);
        // A null text pointer stores an empty string rather than failing.
        text_ = AnsiString(s ? s : "");
        Message.Result = TRUE;
        break;
    }
    case WM_GETTEXTLENGTH:
        Message.Result = text_.Length();
        break;
    case WM_GETTEXT: {
        char* buf = reinterpret_cast<char*>(Message.LParam);
        // A missing buffer or a zero size copies nothing and returns 0.
        if (!buf || Message.WParam == 0) {
            Message.Result = 0;
            break;
        }
        // At most WParam - 1 characters are copied, leaving room for the terminator. With WParam 4
        // and text "Hello", the buffer gets "Hel" and Result is 3.
        size_t n = std::min<size_t>(Message.WParam - 1, static_cast<size_t>(text_.Length()));
        std::memcpy(buf, text_.c_str(), n);
        buf[n] = '\0';
        Message.Result = static_cast<LRESULT>(n);
        break;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
    case WM_MOUSEWHEEL:
        DefaultMouseMessage(Message);
        break;
    case WM_PAINT:
        // Inside a paint, a native widget hands the current paint event to Qt's own painting.
        if (nativeWidget_ && widget_)
            if (PaintContext* pc = CurrentPaint(widget_)) HookOf(widget_)->CallBaseEvent(pc->event);
        break;
    default:
        break;
    }
}

// The widget's own handling of a mouse message; a wheel that a plain widget does not use
// goes on to the parent, as the window system's default does.
void TControl::DefaultMouseMessage(TMessage& Message) {
    // A windowless or non-native control has no Qt handling of its own. Only the wheel goes on, to
    // the parent.
    if (!widget_ || !nativeWidget_) {
        if (Message.Msg == WM_MOUSEWHEEL && parent_)
            Message.Result = parent_->Perform(WM_MOUSEWHEEL, Message.WParam, Message.LParam);
        return;
    }
    WidgetHook* hook = HookOf(widget_);
    if (!hook) return;
    // The low word of WParam holds the mouse-key flags. Alt is not among them, so it is read from
    // the key state.
    WORD keys = LOWORD(Message.WParam);
    Qt::MouseButtons buttons;
    if (keys & MK_LBUTTON) buttons |= Qt::LeftButton;
    if (keys & MK_RBUTTON) buttons |= Qt::RightButton;
    if (keys & MK_MBUTTON) buttons |= Qt::MiddleButton;
    Qt::KeyboardModifiers mods;
    if (keys & MK_SHIFT) mods |= Qt::ShiftModifier;
    if (keys & MK_CONTROL) mods |= Qt::ControlModifier;
    if (GetKeyState(VK_MENU) < 0) mods |= Qt::AltModifier;
    if (Message.Msg == WM_MOUSEWHEEL) {
        // A wheel message carries screen coordinates and a signed delta in the high word, so a
        // downward notch gives a negative delta.
        QPointF global(GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam));
        QPointF local = widget_->mapFromGlobal(global);
        int delta = static_cast<SHORT>(HIWORD(Message.WParam));
        QWheelEvent ev(local, global, QPoint(), QPoint(0, delta), buttons, mods, Qt::NoScrollPhase,
                       false);
        hook->CallBaseEvent(&ev);
        return;
    }
    int b = GetBorderWidth();
    // Other mouse messages carry client coordinates. Adding the border gives widget coordinates,
    // so client (5, 5) with border 2 becomes (7, 7).
    QPointF local(GET_X_LPARAM(Message.LParam) + b, GET_Y_LPARAM(Message.LParam) + b);
    QPointF global = widget_->mapToGlobal(local);
    // A move is the default case and carries no button.
    QEvent::Type type = QEvent::MouseMove;
    Qt::MouseButton button = Qt::NoButton;
    switch (Message.Msg) {
    case WM_LBUTTONDOWN:
        type = QEvent::MouseButtonPress, button = Qt::LeftButton;
        break;
    case WM_RBUTTONDOWN:
        type = QEvent::MouseButtonPress, button = Qt::RightButton;
        break;
    case WM_MBUTTONDOWN:
        type = QEvent::MouseButtonPress, button = Qt::MiddleButton;
        break;
    case WM_LBUTTONUP:
        type = QEvent::MouseButtonRelease, button = Qt::LeftButton;
        break;
    case WM_RBUTTONUP:
        type = QEvent::MouseButtonRelease, button = Qt::RightButton;
        break;
    case WM_MBUTTONUP:
        type = QEvent::MouseButtonRelease, button = Qt::MiddleButton;
        break;
    case WM_LBUTTONDBLCLK:
        type = QEvent::MouseButtonDblClick, button = Qt::LeftButton;
        break;
    case WM_RBUTTONDBLCLK:
        type = QEvent::MouseButtonDblClick, button = Qt::RightButton;
        break;
    case WM_MBUTTONDBLCLK:
        type = QEvent::MouseButtonDblClick, button = Qt::MiddleButton;
        break;
    default:
        break;
    }
    QMouseEvent ev(type, local, local, global, button, buttons, mods);
    hook->CallBaseEvent(&ev);
}

// --- mouse handlers ---

namespace {

// The control that has the focus inside the window of c, told to close what it has open
// (drop-down lists, in-place editors) when the mouse goes down elsewhere.
void SendCancelMode(TControl* sender) {
    TWinControl* focused = FocusedControl();
    // Nothing is sent when no control has focus, or when the sender itself has it.
    if (!focused || focused == sender) return;
    TControl* top = sender;
    while (top->GetParent())
        top = top->GetParent();
    auto* root = dynamic_cast<TWinControl*>(top);
    // Only a focused control inside the same top-level tree is told to close.
    if (root && root->ContainsControl(focused))
        focused->Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(sender));
}

} // namespace

void TControl::DoMouseDown(TWMMouse& Message, TMouseButton Button, TShiftState Shift) {
    // With csNoStdEvents no mouse event reaches MouseDown. The message handling itself still runs.
    if (controlStyle_.Contains(csNoStdEvents)) return;
    // Extra flags such as ssDouble are added to the shift state read from the message.
    MouseDown(Button, KeysToShiftState(LOWORD(Message.Keys)) + Shift, Message.XPos, Message.YPos);
}

void TControl::DoMouseUp(TWMMouse& Message, TMouseButton Button) {
    if (controlStyle_.Contains(csNoStdEvents)) return;
    MouseUp(Button, KeysToShiftState(LOWORD(Message.Keys)), Message.XPos, Message.YPos);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
    if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}

void TControl::DblClick() {
    if (OnDblClick) OnDblClick(this);
}

void TControl::WMLButtonDown(TWMMouse& Message) {
    auto alive = Watch();
    // Closing what the focused control has open may destroy this control, so the handler stops if
    // it is gone.
    SendCancelMode(this);
    if (alive.expired()) return;
    DefaultHandler(Message);
    // Capture keeps the release coming here even when the pointer leaves. The clicked flag is what
    // WMLButtonUp tests before Click.
    if (controlStyle_.Contains(csCaptureMouse)) SetMouseCapture(true);
    if (controlStyle_.Contains(csClickEvents)) controlState_ << csClicked;
    DoMouseDown(Message, mbLeft, {});
}

void TControl::WMLButtonUp(TWMMouse& Message) {
    auto alive = Watch();
    DefaultHandler(Message);
    // Capture is released before Click, so OnClick runs with no capture held.
    if (controlStyle_.Contains(csCaptureMouse)) SetMouseCapture(false);
    if (controlState_.Contains(csClicked)) {
        controlState_ >> csClicked;
        // A click counts only when the release is inside the client area. Releasing at (-3, 10)
        // skips Click, but the mouse-up event still fires.
        if (PtInRect(GetClientRect(), Message.Pos())) Click();
        // Click may destroy the control, so the mouse-up event is skipped if it is gone.
        if (alive.expired()) return;
    }
    DoMouseUp(Message, mbLeft);
}

void TControl::WMLButtonDblClk(TWMMouse& Message) {
    auto alive = Watch();
    SendCancelMode(this);
    if (alive.expired()) return;
    DefaultHandler(Message);
    if (controlStyle_.Contains(csCaptureMouse)) SetMouseCapture(true);
    // The double-click does not set csClicked. A double-click therefore gives one Click, from the
    // first press and release, then DblClick, then a mouse-down event with ssDouble.
    if (controlStyle_.Contains(csClickEvents)) DblClick();
    if (alive.expired()) return;
    DoMouseDown(Message, mbLeft, {ssDouble});
}

void TControl::WMRButtonDown(TWMMouse& Message) {
    // Right and middle presses take no capture, and they do not send cancel mode.
    DefaultHandler(Message);
    DoMouseDown(Message, mbRight, {});
}

void TControl::WMRButtonUp(TWMMouse& Message) {
    auto alive = Watch();
    DefaultHandler(Message);
    if (alive.expired()) return;
    // Part of the window system's default for a released right button: the context menu,
    // asked for with the pointer in screen coordinates, before the mouse-up event.
    TPoint p = ClientToScreen(Message.Pos());
    // The context menu goes to this control's handle if it is windowed, otherwise to the parent's.
    // The handle is null when none is allocated.
    TWinControl* window = dynamic_cast<TWinControl*>(this);
    if (!window) window = parent_;
    HWND h = window && window->HandleAllocated() ? window->GetHandle() : nullptr;
    Perform(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(h), PointToLParam(p.x, p.y));
    if (alive.expired()) return;
    DoMouseUp(Message, mbRight);
}

void TControl::WMRButtonDblClk(TWMMouse& Message) {
    DefaultHandler(Message);
    DoMouseDown(Message, mbRight, {ssDouble});
}

void TControl::WMMButtonDown(TWMMouse& Message) {
    DefaultHandler(Message);
    DoMouseDown(Message, mbMiddle, {});
}

void TControl::WMMButtonUp(TWMMouse& Message) {
    DefaultHandler(Message);
    DoMouseUp(Message, mbMiddle);
}

void TControl::WMMButtonDblClk(TWMMouse& Message) {
    DefaultHandler(Message);
    DoMouseDown(Message, mbMiddle, {ssDouble});
}

void TControl::WMMouseMove(TWMMouse& Message) {
    DefaultHandler(Message);
    if (!controlStyle_.Contains(csNoStdEvents))
        MouseMove(KeysToShiftState(LOWORD(Message.Keys)), Message.XPos, Message.YPos);
}

void TControl::WMMouseWheel(TWMMouseWheel& Message) {
    // Result is 1 only when a wheel handler took the message. Otherwise DefaultHandler may pass it
    // to the parent.
    Message.Result = 0;
    TShiftState shift = KeysToShiftState(Message.Keys);
    if (DoMouseWheel(shift, Message.WheelDelta, Message.Pos()))
        Message.Result = 1;
    else
        DefaultHandler(Message);
}

bool TControl::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    bool handled = false;
    // OnMouseWheel is asked first. Only when it leaves handled false is the message split by
    // direction.
    if (OnMouseWheel) OnMouseWheel(this, Shift, WheelDelta, MousePos, handled);
    if (handled) return true;
    // A negative delta goes to the wheel-down handler. Zero and positive deltas go to the wheel-up
    // handler.
    return WheelDelta < 0 ? DoMouseWheelDown(Shift, MousePos) : DoMouseWheelUp(Shift, MousePos);
}

bool TControl::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
    bool handled = false;
    if (OnMouseWheelDown) OnMouseWheelDown(this, Shift, MousePos, handled);
    return handled;
}

bool TControl::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
    bool handled = false;
    if (OnMouseWheelUp) OnMouseWheelUp(this, Shift, MousePos, handled);
    return handled;
}

void TControl::WMCancelMode(TMessage& Message) {
    // Cancel mode drops this control's capture, if it holds it.
    if (GetMouseCapture()) SetMouseCapture(false);
    DefaultHandler(Message);
}

// --- notifications ---

void TControl::CMEnabledChanged(TMessage&) {
    if (widget_) widget_->setEnabled(enabled_);
    // Invalidate is called even with no widget, so the pending flag records the change.
    Invalidate();
}

void TControl::CMVisibleChanged(TMessage&) {
    if (widget_) widget_->setVisible(visible_);
}

void TControl::CMColorChanged(TMessage&) {
    Invalidate();
}

void TControl::CMFontChanged(TMessage&) {
    if (widget_) widget_->setFont(ToQFont(*font_));
    Invalidate();
}

void TControl::CMParentColorChanged(TMessage& Message) {
    if (!parentColor_ || !parent_) return;
    // A nonzero WParam means LParam carries the colour. Otherwise the parent's own colour is used.
    // The link is set back afterwards because SetColor clears it.
    SetColor(Message.WParam ? static_cast<TColor>(Message.LParam) : parent_->color_);
    parentColor_ = true;
}

void TControl::CMParentFontChanged(TMessage& Message) {
    if (!parentFont_ || !parent_) return;
    // A nonzero WParam means LParam carries the font. Otherwise the parent's font is used.
    // parentFont_ is set back afterwards, since the font change clears it.
    SetFont(Message.WParam ? reinterpret_cast<TFont*>(Message.LParam) : parent_->font_.get());
    parentFont_ = true;
}

void TControl::CMParentShowHintChanged(TMessage&) {
    if (!parentShowHint_ || !parent_) return;
    SetShowHint(parent_->showHint_);
    // SetShowHint clears the link, so it is set back to keep following the parent.
    parentShowHint_ = true;
}

void TControl::CMHintShow(TCMHintShow& Message) {
    Message.Result = 0;
}
