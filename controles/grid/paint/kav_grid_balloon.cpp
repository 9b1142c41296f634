// TKavStringGrid: the application's hint window class, the balloon tool tip over the grid
// (created, set up, removed, closed when the pointer changes cell) with the answer to its
// text request, and the repaint when the marking of modified cells changes.

#include "controles/comun/text_utils.h"
#include "controles/grid/kav_grid.h"
#include "controles/grid/markup/html_hint_window.h"
#include "controles/grid/markup/markup_helpers.h"
#include "plataforma/gui/input/mouse.h"
#include "plataforma/gui/kernel/layered_windows.h"
#include "plataforma/gui/widgets/date_time_picker.h"
#include "plataforma/gui/widgets/tool_tip.h"

#include <cstring>

namespace {

// Balloon text longer than this keeps this many characters plus "...". Titles are cut to 97
// characters plus "...", so they stay at 100.
constexpr int kMaxBalloonText = 1024;
constexpr int kMaxBalloonTitle = 100;

} // namespace

void TKavStringGrid::SetUseHTMLHints(bool Value) {
    useHTMLHints_ = Value;
    if (Value)
        SetHintWindowClass<THTMLHintWindow>();
    else
        SetHintWindowClass<THintWindow>();
}

void TKavStringGrid::CreateToolTip() {
    // The balloon window is parented to the grid only when the grid already has a window handle.
    toolTip_ =
        CreateWindowEx(0, TOOLTIPS_CLASS, nullptr, TTS_ALWAYSTIP | TTS_BALLOON, CW_USEDEFAULT,
                       CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                       HandleAllocated() ? GetHandle() : nullptr, nullptr, HInstance, nullptr);
    // Kept above other windows without being moved, resized or activated.
    if (toolTip_)
        SetWindowPos(toolTip_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TKavStringGrid::DestroyToolTip() {
    if (toolTip_) DestroyWindow(toolTip_);
    toolTip_ = nullptr;
}

// The text parameter is not used. The tool asks for its text through LPSTR_TEXTCALLBACK, which
// WMNotify answers on TTN_NEEDTEXT.
void TKavStringGrid::AddToolTip(int IconType, const AnsiString&, const AnsiString& Title) {
    if (!HandleAllocated()) return;
    TOOLINFO ti;
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = GetHandle();
    // A single tool covers the whole client area, identified by the grid's own handle.
    // TTF_SUBCLASS lets the tool tip see the grid's mouse messages.
    ti.uId = reinterpret_cast<UINT_PTR>(GetHandle());
    ti.rect = GetClientRect();
    ti.hinst = HInstance;
    ti.lpszText = LPSTR_TEXTCALLBACK;
    SendMessage(toolTip_, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti));
    char title[256] = {};
    std::strncpy(title, Title.c_str(), sizeof title - 1);
    // An icon outside TTI_NONE..TTI_ERROR becomes TTI_NONE. The title is copied into a 256-byte
    // buffer, so at most 255 characters reach the tool tip.
    const int icon =
        IconType >= static_cast<int>(TTI_NONE) && IconType <= static_cast<int>(TTI_ERROR)
            ? IconType
            : static_cast<int>(TTI_NONE);
    SendMessage(toolTip_, TTM_SETTITLE, static_cast<WPARAM>(icon), reinterpret_cast<LPARAM>(title));
}

void TKavStringGrid::BalloonInit() {
    // A balloon made before goes first: enabling again makes a new one, never a second.
    DestroyToolTip();
    CreateToolTip();
    AddToolTip(TTI_ERROR, "KavGrid", "ToolTipText");
    const std::pair<WPARAM, int> delays[] = {{TTDT_INITIAL, balloon_->GetInitialDelay()},
                                             {TTDT_RESHOW, balloon_->GetReshowDelay()},
                                             {TTDT_AUTOPOP, balloon_->GetAutoHideDelay()}};
    // A delay of -1 leaves that delay at the tool tip's default.
    for (const auto& [which, delay] : delays)
        if (delay != -1)
            SendMessage(toolTip_, TTM_SETDELAYTIME, which, MAKELPARAM(static_cast<WORD>(delay), 0));
    // Transparency is turned into opacity: a transparency of 55 gives an alpha of 200.
    if (balloon_->GetTransparency() > 0)
        SetLayeredWindowAttributes(toolTip_, 0,
                                   static_cast<BYTE>(255 - balloon_->GetTransparency()), LWA_ALPHA);
}

void TKavStringGrid::BalloonDone() {
    DestroyToolTip();
}

void TKavStringGrid::BalloonChange(TObject*) {
    // Settings changed while the form loads do not create or destroy the balloon.
    if (GetComponentState().Contains(csLoading)) return;
    if (balloon_->GetEnable())
        BalloonInit();
    else
        BalloonDone();
}

void TKavStringGrid::ModifiedChanged(TObject*) {
    RepaintCol(0);
}

void TKavStringGrid::TrackBalloonCell(TGridCoord Cell) {
    // Closing the balloon when the pointer reaches another cell makes the next showing request
    // text again, for the new cell.
    if (!balloon_->GetEnable() || Cell == balloonCell_) return;
    if (toolTip_) SendMessage(toolTip_, TTM_POP, 0, 0);
    balloonCell_ = Cell;
}

AnsiString TKavStringGrid::CellReadingText(int RealCol, int ARow, bool KeepMarkup) {
    const AnsiString raw = GetCellEx(RealCol, ARow);
    switch (TextType(raw, enableHTML_)) {
    case ttHTML:
        return KeepMarkup ? raw : HTMLStrip(raw);
    case ttRTF:
        return RichTextPlain(raw);
    case ttUnicode:
        return DecodeWideStr(raw).ToAnsiString();
    default:
        // Drawn as it is written: a "<" in plain text is text.
        return raw;
    }
}

bool TKavStringGrid::WMNotify(TWMNotify& Message) {
    const NMHDR* hdr = Message.NMHdr;
    if (!hdr) return false;
    if (hdr->code == DTN_DATETIMECHANGE) {
        if (OnDateTimeChange)
            OnDateTimeChange(
                this, GetCol(), GetRow(),
                SystemTimeToDateTime(reinterpret_cast<const NMDATETIMECHANGE*>(Message.NMHdr)->st));
        return false;
    }
    // These notifications are reported as handled without doing anything else.
    if (hdr->code == TTN_SHOW || hdr->code == TTN_POP) return true;
    if (hdr->code != TTN_NEEDTEXT || !balloon_->GetEnable()) return false;
    auto* info = reinterpret_cast<NMTTDISPINFO*>(Message.NMHdr);
    POINT p{};
    GetCursorPos(&p);
    // The pointer position is read at the time of the request, not taken from the message.
    const TPoint client = ScreenToClient(TPoint(p.x, p.y));
    const TGridCoord cell = MouseCoord(client.x, client.y);
    AnsiString text;
    // A merged block's balloon is its base cell's, by real column, as its hint is; a password
    // cell's text never shows.
    TPoint at(cell.X, cell.Y);
    if (cell.X >= 0 && cell.Y >= 0) {
        at = BaseCell(RemapCol(cell.X), cell.Y);
        if (!IsPassword(at.x, at.y)) text = CellReadingText(at.x, at.y, false);
    }
    // Leading tabs and line breaks are left out; the other tabs become blanks.
    int first = 1;
    // "\t\nabc\tdef" becomes "abc def": the leading tab and line break are dropped and the inner
    // tab becomes a blank.
    while (first <= text.Length() &&
           (text[first] == '\t' || text[first] == '\n' || text[first] == '\r'))
        ++first;
    std::string plain = text.SubString(first, text.Length()).str();
    for (char& ch : plain)
        if (ch == '\t') ch = ' ';
    text = AnsiString(plain);
    // Cut before the event, so the event sees and may replace the shortened text. The title is cut
    // after the event.
    if (text.Length() > kMaxBalloonText) text = text.SubString(1, kMaxBalloonText) + "...";
    int icon = TTI_INFO;
    AnsiString title = " ";
    // For a pointer outside any cell, the event receives the unmapped coordinates and an empty
    // text.
    if (OnCellBalloon) OnCellBalloon(this, at.x, at.y, title, text, icon);
    if (title.Length() > kMaxBalloonTitle) title = title.SubString(1, kMaxBalloonTitle - 3) + "...";
    // Kept in a member, so the pointer handed back stays valid after this call returns.
    balloonText_ = text;
    info->lpszText = const_cast<char*>(balloonText_.c_str());
    if (balloon_->GetTextColor() != clNone)
        SendMessage(hdr->hwndFrom, TTM_SETTIPTEXTCOLOR, ColorToRGB(balloon_->GetTextColor()), 0);
    if (balloon_->GetBackgroundColor() != clNone)
        SendMessage(hdr->hwndFrom, TTM_SETTIPBKCOLOR, ColorToRGB(balloon_->GetBackgroundColor()),
                    0);
    SendMessage(hdr->hwndFrom, TTM_SETTITLE, static_cast<WPARAM>(icon),
                reinterpret_cast<LPARAM>(title.c_str()));
    return true;
}
