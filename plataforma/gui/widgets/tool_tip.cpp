/*
 * Emulates the tool-tip window: tools come from TTM_ADDTOOL, and with TTF_SUBCLASS the watched
 * control's WindowProc is wrapped so its mouse and key messages reach Relay before its own
 * handler. A mouse move inside a tool starts the show timer; its WM_TIMER makes ShowTip fetch the
 * text, lay out, place and show the tip and start the hide timer, while leaving the tool, clicks,
 * the wheel, keys, the hide timer or TTM_POP close it through Pop. Layout measures titleRect_,
 * iconRect_ and textRect_ and sizes the window, Outline gives the shape used for both the window
 * region and the painted border, and Paint draws into those rectangles. CreateWindowEx and
 * DestroyWindow make and free these windows by class name and handle.
 */
#include "plataforma/gui/widgets/tool_tip.h"

#include "plataforma/gui/input/mouse.h"
#include "plataforma/gui/kernel/screen.h"
#include "plataforma/gui/kernel/timers.h"
#include "plataforma/gui/painting/canvas.h"
#include "plataforma/gui/painting/draw_text.h"
#include "plataforma/gui/painting/gdi.h"

#include <algorithm>
#include <set>

namespace {

// The desktop's defaults, from a double-click time of 500 ms.
constexpr int kInitialDelay = 500;
constexpr int kStem = 12;  // height of the balloon's stem
constexpr int kStemX = 16; // the nearest the stem's tip comes to either side
// Title and text wrap at this width when measured.
constexpr int kMaxTextWidth = 400;
constexpr int kIconSize = 16;

// Windows made by CreateWindowEx, so DestroyWindow deletes only those.
std::set<TToolTipWindow*>& MadeWindows() {
    static std::set<TToolTipWindow*> w;
    return w;
}

} // namespace

// Colours start as the system's info colours, resolved to RGB so TTM_GETTIPBKCOLOR and
// TTM_GETTIPTEXTCOLOR return plain COLORREF values.
TToolTipWindow::TToolTipWindow(TComponent* AOwner)
    : THintWindow(AOwner), textColor_(ColorToRGB(clInfoText)), backColor_(ColorToRGB(clInfoBk)) {}

// Each watched control gets back its own procedure, since the installed wrapper captures this;
// controls already freed were cleared by Notification and are skipped.
TToolTipWindow::~TToolTipWindow() {
    for (Tool& t : tools_)
        if (t.watched) {
            t.watched->WindowProc = t.savedProc;
            t.watched->RemoveFreeNotification(this);
        }
    if (HandleAllocated()) KillTimersOf(GetHandle());
}

void TToolTipWindow::CreateParams(TCreateParams& Params) {
    THintWindow::CreateParams(Params);
    // Paint draws the outline itself, so the window has no border style.
    Params.Style &= ~static_cast<DWORD>(WS_BORDER);
    Params.WinClassName = TOOLTIPS_CLASS;
}

void TToolTipWindow::Notification(TComponent* AComponent, TOperation Operation) {
    THintWindow::Notification(AComponent, Operation);
    // Only removals matter: clearing watched keeps the destructor from restoring a procedure on a
    // freed control.
    if (Operation != opRemove) return;
    for (Tool& t : tools_)
        if (t.watched == AComponent) t.watched = nullptr;
}

void TToolTipWindow::AddTool(const TOOLINFO& Info) {
    Tool t;
    t.info = Info;
    // Callback and null texts store nothing; the callback marker stays in info, where ShowTip
    // checks it.
    if (Info.lpszText && Info.lpszText != LPSTR_TEXTCALLBACK) t.text = Info.lpszText;
    if (Info.uFlags & TTF_SUBCLASS) {
        const HWND watched =
            (Info.uFlags & TTF_IDISHWND) ? reinterpret_cast<HWND>(Info.uId) : Info.hwnd;
        t.watched = FindControl(watched);
    }
    tools_.push_back(t);
    Tool& added = tools_.back();
    if (!added.watched) return;
    // The watched window's messages pass here first, then to its own procedure.
    added.savedProc = added.watched->WindowProc;
    added.watched->FreeNotification(this);
    // The wrapper holds an index, not a reference, because later push_back calls may move tools_;
    // no shown code removes a tool, so the index keeps pointing at it.
    const size_t index = tools_.size() - 1;
    added.watched->WindowProc = [this, index](TMessage& Message) {
        // The control's own procedure is copied before Relay runs and called after it, so the tip
        // sees each message first.
        const TWndMethod own = tools_[index].savedProc;
        Relay(tools_[index], Message);
        own(Message);
    };
}

void TToolTipWindow::Relay(Tool& T, TMessage& Message) {
    switch (Message.Msg) {
    case WM_MOUSEMOVE: {
        // Coordinates are in the watched control's client area.
        const TPoint p(GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam));
        // A tool that is a whole window covers that window as it is now, whatever its size
        // when it was registered.
        const TRect r =
            (T.info.uFlags & TTF_IDISHWND) && T.watched ? T.watched->GetClientRect() : T.info.rect;
        const bool inside = p.x >= r.Left && p.x < r.Right && p.y >= r.Top && p.y < r.Bottom;
        if (!inside) {
            Pop();
            return;
        }
        // Once a tip is shown or pending, further moves inside neither restart the wait nor change
        // active_.
        if (shown_ || waiting_) return;
        // active_ is the tool's position in tools_, found from its address.
        active_ = static_cast<int>(&T - tools_.data());
        waiting_ = true;
        // Soon after a tip went away the next one comes sooner.
        const bool reshow = lastPop_ != 0 && GetTickCount() - lastPop_ < 2u * kInitialDelay;
        SetTimer(GetHandle(), ShowTimer,
                 static_cast<UINT>(std::max(10, Delay(reshow ? TTDT_RESHOW : TTDT_INITIAL))),
                 nullptr);
        return;
    }
    // Leaving the control, a button press, the wheel or a key closes the tip and cancels a pending
    // show.
    case CM_MOUSELEAVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_MOUSEWHEEL:
    case WM_KEYDOWN:
        Pop();
        return;
    default:
        return;
    }
}

// An entry of -1 in delays_ means unset; the defaults are then 5000 ms to stay shown, 100 ms to
// reshow and 500 ms otherwise.
int TToolTipWindow::Delay(WPARAM Which) const {
    const int set = delays_[Which];
    if (set >= 0) return set;
    switch (Which) {
    case TTDT_AUTOPOP:
        return 10 * kInitialDelay;
    case TTDT_RESHOW:
        return kInitialDelay / 5;
    default:
        return kInitialDelay;
    }
}

void TToolTipWindow::Timeout(UINT_PTR Id) {
    // Each timer fires once: it is killed on arrival and set again when next needed.
    KillTimer(GetHandle(), Id);
    if (Id == ShowTimer) {
        // The pointer may have left the tool since: nothing is waiting then.
        if (!waiting_) return;
        waiting_ = false;
        ShowTip();
    } else if (Id == HideTimer) {
        Pop();
    }
}

void TToolTipWindow::ShowTip() {
    // active_ is -1 until a mouse move picks a tool.
    if (active_ < 0 || active_ >= static_cast<int>(tools_.size())) return;
    const Tool& t = tools_[static_cast<size_t>(active_)];
    AnsiString text = t.text;
    if (t.info.lpszText == LPSTR_TEXTCALLBACK) {
        // lpszText starts at szText; the owner may fill szText or point lpszText at text of its
        // own, and a null answer or the callback marker means no text.
        NMTTDISPINFO request;
        request.hdr.hwndFrom = GetHandle();
        request.hdr.idFrom = t.info.uId;
        request.hdr.code = TTN_NEEDTEXT;
        request.lpszText = request.szText;
        request.lParam = t.info.lParam;
        SendMessage(t.info.hwnd, WM_NOTIFY, t.info.uId, reinterpret_cast<LPARAM>(&request));
        text = request.lpszText && request.lpszText != LPSTR_TEXTCALLBACK
                   ? AnsiString(request.lpszText)
                   : AnsiString();
    }
    // Without text no tip shows; Timeout already cleared waiting_, so the next move inside a tool
    // starts over.
    if (text.IsEmpty()) return;
    text_ = text;
    // Reset so the first Layout measures the full size of a tip opening below the pointer.
    stemDown_ = false;
    maxHeight_ = 0;
    Layout();
    POINT cursor{};
    GetCursorPos(&cursor);
    const bool balloon = style_ & TTS_BALLOON;
    const int w = GetWidth();
    int h = GetHeight();
    const int sw = Screen->GetWidth(), sh = Screen->GetHeight();
    // A plain tip opens 20 px under the pointer; a balloon 2 px under it, shifted left so its
    // stem's tip sits on the pointer.
    int left = cursor.x - (balloon ? kStemX : 0);
    int top = cursor.y + (balloon ? 2 : 20);
    if (top + h > sh) {
        // No room below the pointer: the tip opens above it, a balloon's stem pointing down.
        // One taller than the room on either side opens on the roomier side, cut to it.
        const int below = std::max(0, sh - top), above = std::max(0, int(cursor.y) - 2);
        // Example: screen 768 high, pointer at y 700, plain tip 100 high: top is 720, below is 48
        // and above 698, so it opens above, at 700 - 100 - 2 = 598.
        const bool up = h <= above || above >= below;
        const int room = up ? above : below;
        stemDown_ = up && balloon;
        if (h > room) maxHeight_ = std::max(1, room);
        // Layout runs again because a downward stem moves the content up and adds the stem under
        // the box, and a height cut shortens the text.
        if (stemDown_ || maxHeight_) {
            Layout();
            h = GetHeight();
        }
        if (up) top = cursor.y - h - 2;
    }
    // Clamping keeps the tip on screen; one wider or taller than the screen sits at 0.
    left = std::clamp(left, 0, std::max(0, sw - w));
    top = std::clamp(top, 0, std::max(0, sh - h));
    // The stem's tip at the pointer, as far as the box's corners allow.
    stemX_ = std::clamp(static_cast<int>(cursor.x) - left, kStemX, std::max(kStemX, w - kStemX));
    HandleNeeded();
    const std::vector<TPoint> outline = Outline();
    // The window region follows Outline, so the cut corners and the area beside the stem are not
    // part of the window.
    SetWindowRgn(GetHandle(), CreatePolygonRgn(outline.data(), static_cast<int>(outline.size()), 1),
                 FALSE);
    ShowAt(Bounds(left, top, w, h));
    shown_ = true;
    // The tool's window is told that the tip showed, with the tool's uId as the sender's id.
    NMHDR shown{GetHandle(), t.info.uId, TTN_SHOW};
    SendMessage(t.info.hwnd, WM_NOTIFY, t.info.uId, reinterpret_cast<LPARAM>(&shown));
    // The hide timer runs for the autopop delay, 5000 ms by default, then Timeout pops the tip.
    SetTimer(GetHandle(), HideTimer, static_cast<UINT>(std::max(10, Delay(TTDT_AUTOPOP))), nullptr);
}

void TToolTipWindow::Pop() {
    // With no handle there are no timers to kill.
    if (HandleAllocated()) {
        KillTimer(GetHandle(), ShowTimer);
        KillTimer(GetHandle(), HideTimer);
    }
    waiting_ = false;
    if (!shown_) return;
    shown_ = false;
    SetVisible(false);
    // At least 1, so a tick count of 0 still reads as a pop having happened.
    lastPop_ = std::max<DWORD>(1, GetTickCount());
    if (active_ >= 0 && active_ < static_cast<int>(tools_.size())) {
        const TOOLINFO& info = tools_[static_cast<size_t>(active_)].info;
        NMHDR popped{GetHandle(), info.uId, TTN_POP};
        SendMessage(info.hwnd, WM_NOTIFY, info.uId, reinterpret_cast<LPARAM>(&popped));
    }
}

// Sizes the window for text_, title_ and icon_ under the current stemDown_ and maxHeight_; only
// the size changes, the position stays.
void TToolTipWindow::Layout() {
    TCanvas* c = GetCanvas();
    const bool balloon = style_ & TTS_BALLOON;
    // The content starts under the stem when the balloon's stem is at the top.
    const int margin = balloon ? 8 : 3, top = (balloon && !stemDown_ ? kStem : 0) + margin;
    // DT_CALCRECT only measures: DrawText sets r to the text's extent, wrapping within 400 px.
    const UINT flags =
        DT_CALCRECT | DT_LEFT | DT_WORDBREAK | ((style_ & TTS_NOPREFIX) ? UINT(DT_NOPREFIX) : 0u);
    // The icon takes 16 px plus a 6 px gap before the title.
    const int iconWidth = icon_ != TTI_NONE ? kIconSize + 6 : 0;
    int headerWidth = iconWidth, headerHeight = icon_ != TTI_NONE ? kIconSize : 0;
    titleRect_ = TRect();
    if (!title_.IsEmpty()) {
        c->SetFont(GetFont());
        // The title is measured in bold; the font is reset to the plain one before the text is
        // measured.
        c->GetFont()->SetStyle({fsBold});
        TRect r(0, 0, kMaxTextWidth, 0);
        DrawText(c->GetHandle(), title_.c_str(), -1, &r, flags);
        titleRect_ = Bounds(margin + iconWidth, top, r.Width(), r.Height());
        headerWidth += r.Width();
        headerHeight = std::max(headerHeight, r.Height());
    }
    iconRect_ = icon_ != TTI_NONE ? Bounds(margin, top, kIconSize, kIconSize) : TRect();
    c->SetFont(GetFont());
    TRect r(0, 0, kMaxTextWidth, 0);
    DrawText(c->GetHandle(), text_.c_str(), -1, &r, flags);
    // A header of icon or title adds a 6 px gap above the text.
    const int textTop = top + headerHeight + (headerHeight ? 6 : 0);
    textRect_ = Bounds(margin, textTop, r.Width(), r.Height());
    int height = textTop + r.Height() + margin + (balloon && stemDown_ ? kStem : 0);
    // Example: a height of 300 cut to 200 shortens textRect_ by 100, but never by more than the
    // text's own height.
    if (maxHeight_ > 0 && height > maxHeight_) {
        // Taller than the room it has: the text is cut at the box's bottom.
        textRect_.Bottom -= std::min(height - maxHeight_, r.Height());
        height = maxHeight_;
    }
    // The width fits the wider of header and text, both margins and one pixel; Outline puts the
    // right edge at the width minus one.
    SetBounds(GetLeft(), GetTop(), std::max(headerWidth, r.Width()) + 2 * margin + 1, height);
}

std::vector<TPoint> TToolTipWindow::Outline() const {
    // w and h are the coordinates of the last pixel column and row.
    const int w = GetWidth() - 1, h = GetHeight() - 1;
    if (!(style_ & TTS_BALLOON)) return {{0, 0}, {w, 0}, {w, h}, {0, h}};
    // k is the size of the cut corners; the stem spans from x - 4 to x + 8 along the box's edge,
    // with its tip at x.
    const int s = kStem, k = 4, x = stemX_;
    if (stemDown_) {
        // The box on top, the stem under it pointing down at the pointer.
        const int b = h - s;
        return {{k, 0}, {w - k, 0}, {w, k}, {w, b - k}, {w - k, b}, {x + 8, b},
                {x, h}, {x - 4, b}, {k, b}, {0, b - k}, {0, k}};
    }
    // Stem up: the box runs from y = s to h, and the stem rises to its tip at (x, 0).
    return {{k, s},     {x - 4, s}, {x, 0}, {x + 8, s}, {w - k, s}, {w, s + k},
            {w, h - k}, {w - k, h}, {k, h}, {0, h - k}, {0, s + k}};
}

void TToolTipWindow::Paint() {
    TCanvas* c = GetCanvas();
    // The outline is filled in the back colour and bordered in the text colour.
    c->GetBrush()->SetStyle(bsSolid);
    c->GetBrush()->SetColor(static_cast<TColor>(backColor_));
    c->GetPen()->SetColor(static_cast<TColor>(textColor_));
    const std::vector<TPoint> outline = Outline();
    c->Polygon(outline.data(), static_cast<int>(outline.size()));
    if (icon_ != TTI_NONE) {
        const TRect& r = iconRect_;
        // Indexed by icon_, which TTM_SETTITLE keeps between 0 and 3; entry 0 is never used, as
        // this branch needs an icon.
        static const TColor fill[] = {clNone, clBlue, clYellow, clRed};
        c->GetBrush()->SetColor(fill[icon_]);
        c->GetPen()->SetColor(icon_ == TTI_WARNING ? clOlive : fill[icon_]);
        // A warning is a triangle outlined in olive; info and error are filled circles.
        if (icon_ == TTI_WARNING)
            c->Polygon({TPoint((r.Left + r.Right) / 2, r.Top), TPoint(r.Right - 1, r.Bottom - 1),
                        TPoint(r.Left, r.Bottom - 1)});
        else
            c->Ellipse(r);
        const char* mark = icon_ == TTI_INFO ? "i" : icon_ == TTI_WARNING ? "!" : "x";
        c->SetFont(GetFont());
        c->GetFont()->SetStyle({fsBold});
        c->GetFont()->SetColor(icon_ == TTI_WARNING ? clBlack : clWhite);
        // A clear brush draws the mark, and below the title and text, without a background over
        // the fill.
        c->GetBrush()->SetStyle(bsClear);
        TRect m = r;
        DrawText(c->GetHandle(), mark, 1, &m, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    c->GetBrush()->SetStyle(bsClear);
    const UINT flags = DT_LEFT | DT_WORDBREAK | ((style_ & TTS_NOPREFIX) ? UINT(DT_NOPREFIX) : 0u);
    // Title and text are drawn into the rectangles Layout measured, so a height cut clips the text
    // there.
    if (!title_.IsEmpty()) {
        c->SetFont(GetFont());
        c->GetFont()->SetStyle({fsBold});
        c->GetFont()->SetColor(static_cast<TColor>(textColor_));
        TRect r = titleRect_;
        DrawText(c->GetHandle(), title_.c_str(), -1, &r, flags);
    }
    c->SetFont(GetFont());
    c->GetFont()->SetColor(static_cast<TColor>(textColor_));
    TRect r = textRect_;
    DrawText(c->GetHandle(), text_.c_str(), -1, &r, flags);
}

void TToolTipWindow::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case TTM_ADDTOOL:
        // Result is 1 when a TOOLINFO was given, 0 for a null pointer.
        if (Message.LParam) AddTool(*reinterpret_cast<const TOOLINFO*>(Message.LParam));
        Message.Result = Message.LParam != 0;
        return;
    case TTM_GETTOOLCOUNT:
        Message.Result = static_cast<LRESULT>(tools_.size());
        return;
    case TTM_SETTITLE: {
        // An icon beyond TTI_ERROR is taken as none; a null title clears it.
        icon_ = static_cast<int>(Message.WParam <= TTI_ERROR ? Message.WParam : TTI_NONE);
        const char* title = reinterpret_cast<const char*>(Message.LParam);
        title_ = title ? AnsiString(title) : AnsiString();
        Message.Result = TRUE;
        return;
    }
    case TTM_SETDELAYTIME: {
        // The delay is LParam's low word as a signed 16-bit value; a negative one restores the
        // default.
        const int value = static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(Message.LParam)));
        const int v = value < 0 ? -1 : value;
        // TTDT_AUTOMATIC sets all three from one value: 300 gives 300 ms initial, 3000 ms shown
        // and 60 ms reshow.
        if (Message.WParam == TTDT_AUTOMATIC) {
            delays_[TTDT_INITIAL] = v;
            delays_[TTDT_AUTOPOP] = v < 0 ? -1 : 10 * v;
            delays_[TTDT_RESHOW] = v < 0 ? -1 : v / 5;
        } else if (Message.WParam <= TTDT_INITIAL) {
            delays_[Message.WParam] = v;
        }
        return;
    }
    case TTM_GETDELAYTIME:
        // Unknown kinds answer 0.
        Message.Result = Message.WParam <= TTDT_INITIAL ? Delay(Message.WParam) : 0;
        return;
    case TTM_SETTIPBKCOLOR:
        backColor_ = static_cast<COLORREF>(Message.WParam);
        // Invalidate repaints a shown tip in the new colour.
        Invalidate();
        return;
    case TTM_SETTIPTEXTCOLOR:
        textColor_ = static_cast<COLORREF>(Message.WParam);
        Invalidate();
        return;
    case TTM_GETTIPBKCOLOR:
        Message.Result = backColor_;
        return;
    case TTM_GETTIPTEXTCOLOR:
        Message.Result = textColor_;
        return;
    case TTM_POP:
        // Closes a shown tip; one about to show still comes.
        if (shown_) Pop();
        return;
    case WM_TIMER:
        // Both tip timers arrive here, their id in WParam.
        Timeout(Message.WParam);
        return;
    default:
        THintWindow::Dispatch(Message);
    }
}

// Only the class name and style are used, the name compared without regard to case. The window has
// no owner, stays in MadeWindows until DestroyWindow, and gets its handle at once so it can be
// returned.
HWND CreateWindowEx(DWORD, const char* lpClassName, const char*, DWORD dwStyle, int, int, int, int,
                    HWND, void*, HINSTANCE, void*) {
    if (!lpClassName ||
        AnsiString(lpClassName).UpperCase() != AnsiString(TOOLTIPS_CLASS).UpperCase())
        return nullptr;
    auto* tip = new TToolTipWindow(nullptr);
    tip->SetStyle(dwStyle);
    tip->HandleNeeded();
    MadeWindows().insert(tip);
    return tip->GetHandle();
}

BOOL DestroyWindow(HWND hWnd) {
    auto* tip = dynamic_cast<TToolTipWindow*>(FindControl(hWnd));
    // A handle of another window, or of a tip not made by CreateWindowEx, gets FALSE and is not
    // deleted.
    if (!tip || !MadeWindows().erase(tip)) return FALSE;
    delete tip;
    return TRUE;
}
